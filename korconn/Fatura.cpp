/*
 * Receives an invoice or initial-load file from the Vantora server. SubGrupo derives the expected
 * file name from the subgroup code. Receber then refuses while an update waits for a restart, or
 * starts the update when one exists. Otherwise it lists the remote folder, downloads the file and,
 * for an invoice, extracts the archive and deletes it. The CargaInicial flag in the library's
 * state chooses the folder and extension for every step, so it must be set before SubGrupo and
 * Receber.
 */
#include "korconn/Fatura.h"

#include "korconn/Atualizar.h"
#include "korconn/Compactador.h"
#include "korconn/Falhas.h"
#include "korconn/Mensagens.h"
#include "korconn/Progresso.h"
#include "korconn/Servidor.h"
#include "korconn/modFTP.h"
#include "korconn/modFindFile.h"
#include "korconn/modFuncao.h"
#include "korconn/modGeral.h"
#include "platform/ui/MessageBox.h"

#include <QFile>

namespace korconn {
namespace {

const QString kFindComp = QStringLiteral("FindComp.avi");
const QString kFindFile = QStringLiteral("FindFile.avi");
const QString kDownNet = QStringLiteral("DownNet.avi");

const QString kAtualizacaoEncontrada = QStringLiteral(
    "ATENÇÃO!\r\n"
    "Foi encontrada uma versão mais recente do Sistema Kormov.\r\n"
    "O Kormov fará o download automaticamente.\r\n"
    "\r\n"
    "IMPORTANTE!\r\n"
    " - Após a atualização, será necessário efetuar uma nova conexão para recepção da Carga "
    "Inicial ou Fatura.\r\n"
    " - O fechamento do Kormov antes do término da atualização pode ocasionar sérios problemas.");

// The remote and local folder of a reception, and its archive's extension.
QString pastaDoModo() {
    return Estado().CargaInicial ? QStringLiteral("ATIVA") : QStringLiteral("REC");
}

QString extensaoDoModo() {
    return Estado().CargaInicial ? QStringLiteral(".exe") : QStringLiteral(".zsg");
}

QString pastaLocal() {
    return Estado().CaminhoAplicacao + pastaDoModo();
}

}  // namespace

Fatura::Fatura(platform::com::ServerModule& modulo) : Object(modulo, {IID__Fatura_1_0}) {
    Inicializar();
}

HRESULT Fatura::raw_DownLoadOCX(QVariant* StrFile, QVariant* StrDirServ, QVariant* StrDirWin,
                                bool* resultado) {
    // Null variants are refused before anything runs; a download failure reaches the caller
    // through guardedOut.
    if (!StrFile || !StrDirServ || !StrDirWin) {
        return platform::com::E_POINTER;
    }
    return platform::com::guardedOut(resultado, [&] {
        modFTP::DownloadArquivoFTPParaDiretorio(StrFile->toString(), StrDirServ->toString(),
                                                StrDirWin->toString());
        return true;
    });
}

HRESULT Fatura::put_CargaInicial(bool valor) {
    Estado().CargaInicial = valor;
    return platform::com::S_OK;
}

HRESULT Fatura::put_SubGrupo(const QString& valor) {
    return platform::com::guarded([&] { SubGrupo(valor); });
}

HRESULT Fatura::get_SubGrupo(QString* valor) {
    return platform::com::readProperty(valor, arquivoEsperado_);
}

HRESULT Fatura::raw_Receber(bool* resultado) {
    return platform::com::guardedOut(resultado, [&] { return Receber(); });
}

HRESULT Fatura::raw_ExcluirFaturasDoVantora() {
    return platform::com::guarded([&] { ExcluirFaturasDoVantora(); });
}

void Fatura::SubGrupo(const QString& nome) {
    ComFonte(RotuloFatura, QStringLiteral("Codigo do Sub Grupo"), [&] {
        // A blank code raises the program error with its message before the length is checked.
        if (SemBrancos(nome).isEmpty()) {
            Levantar(platform::erroPrograma, MsgSubGrupoNaoInformado);
        }
        // With fewer than four characters there is nothing to strip, so the call raises the
        // invalid-argument error.
        if (nome.size() < 4) {
            LevantarErroExecucao(erroArgumentoInvalido);
        }
        // The last four characters are replaced by the mode's extension. Example: "M1234.txt"
        // gives "M1234.zsg" with CargaInicial off, and "M1234.exe" with it on.
        arquivoEsperado_ = nome.left(nome.size() - 4) + extensaoDoModo();
    });
}

bool Fatura::Receber() {
    {
        auto atualizar = platform::com::Ptr<_Atualizar>::adopt(new Atualizar(Modulo()));
        if (atualizar->SistemaTravado()) {
            Levantar(platform::erroPrograma, TextoAguardandoReinicio,
                     RotuloFatura + QStringLiteral("Receber"));
        }
        // When an update exists, the system is locked and the reception ends with false. The user
        // must connect again once the update is done, as the message says.
        if (atualizar->ExisteUpdateDoSistema()) {
            atualizar->TravarSistema();
            platform::ui::msgBox(kAtualizacaoEncontrada, platform::ui::Buttons::Ok,
                                 platform::ui::Icon::Information,
                                 QStringLiteral("Kormov - Movimentação Eletrônica de Segurados!"));
            return false;
        }
    }
    ReiniciarBarra();
    PassoDeProgresso(kFindComp, QStringLiteral("Conectando..."), QStringLiteral("Vantora..."));
    // A false result without an error means no file was found and the expected name starts with
    // neither M nor C.
    if (!ListaDeFaturas()) {
        return false;
    }
    if (!ArquivoValidoParaDownload()) {
        Levantar(platform::erroNaoLiberado, MsgSemArquivosLiberados,
                 RotuloFatura + QStringLiteral("Receber"));
    }
    PassoDeProgresso(kDownNet, QStringLiteral("Download..."),
                     QStringLiteral("Iniciando download dos arquivos encontrados..."));
    DownloadDeFaturas();
    PassoDeProgresso(kFindComp, QStringLiteral("Preparando..."),
                     QStringLiteral("Arquivos para descompactação..."));
    if (!Estado().CargaInicial) {
        DescompactarFaturas();
    }
    PassoDeProgresso(kFindComp, QStringLiteral("Preparando..."),
                     QStringLiteral("Arquivos para exclusão..."));
    FecharProgresso(kFindFile);
    platform::ui::msgBox(MsgDownloadConcluido, platform::ui::Buttons::Ok,
                         platform::ui::Icon::Information, NomeEmpresa);
    return true;
}

bool Fatura::ListaDeFaturas() {
    return ComFonte(RotuloFatura, QStringLiteral("Lista De Faturas"), [&] {
        bool resultado = false;
        PassoDeProgresso(kFindFile, QStringLiteral("Pesquisando..."),
                         QStringLiteral("Arquivo encontrado: ") + QStringLiteral(" ..."));
        QString nome;
        // Only the one name the server returns is kept, and the validity check later compares it
        // with the expected name.
        if (modFTP::ListarArquivosVantora(pastaDoModo(), arquivoEsperado_, nome, true)) {
            listaFaturas_ = QStringList{nome};
            resultado = true;
        }
        ReiniciarBarra();
        PassoDeProgressoCheio(kFindFile, QStringLiteral("Pesquisando..."), QStringLiteral("..."));
        if (!resultado) {
            // The message depends on the expected name's first letter: M for an invoice, C for an
            // initial load. Any other letter returns false without raising.
            const QString prefixo = arquivoEsperado_.left(1).toUpper();
            if (prefixo == QLatin1String("M")) {
                Levantar(platform::erroSemArquivo, MsgFalhaDownloadFatura);
            }
            if (prefixo == QLatin1String("C")) {
                Levantar(platform::erroSemArquivo, MsgFalhaDownloadCargaInicial);
            }
        }
        return resultado;
    });
}

bool Fatura::ArquivoValidoParaDownload() {
    // Compares every listed name with the expected one; a false result here makes Receber raise
    // the not-released error.
    return ComFonte(RotuloFatura, QStringLiteral("arquivo Válido para Download"), [&] {
        for (const QString& nome : listaFaturas_) {
            PassoDeProgresso(kFindFile, QStringLiteral("Pesquisando..."),
                             QStringLiteral("Arquivos"));
            if (nome == arquivoEsperado_) {
                return true;
            }
        }
        return false;
    });
}

bool Fatura::DownloadDeFaturas() {
    return ComFonte(RotuloFatura, QStringLiteral("Download De Faturas"), [&] {
        // The local folder named after the mode is created before the download writes into it.
        CriarDiretorio(pastaDoModo());
        PassoDeProgresso(
            kDownNet, QStringLiteral("Downloading..."),
            QStringLiteral("Arquivo: ") + arquivoEsperado_ + QStringLiteral(" de Vantora..."));
        // An invoice archive is extracted next, which checks it whole; the
        // initial load's file is used as it arrives.
        modFTP::DownloadArquivoFTP(arquivoEsperado_, pastaDoModo(),
                                   pastaLocal() + SeparadorCaminho + arquivoEsperado_,
                                   !Estado().CargaInicial);
        ReiniciarBarra();
        PassoDeProgressoCheio(kDownNet, QStringLiteral("Downloading..."),
                              QStringLiteral("Arquivo: ..."));
        return true;
    });
}

void Fatura::DescompactarFaturas() {
    ComFonte(RotuloFatura, QStringLiteral("Descompactar Faturas"), [&] {
        QStringList encontrados;
        std::int32_t quantidade = 0;
        ListarArquivosEncontrados(pastaLocal(), arquivoEsperado_, encontrados, quantidade);
        // If no local file matches the expected name, the download left nothing to extract.
        if (quantidade == 0) {
            Levantar(platform::erroPrograma, MsgArquivoCompactadoInexistente);
        }
        for (std::int32_t i = 1; i <= quantidade; ++i) {
            PassoDeProgresso(
                kFindComp, QStringLiteral("Descompactando..."),
                QStringLiteral("Arquivo: ") + arquivoEsperado_ + QStringLiteral(" ..."));
            // A damaged or crafted archive is kept for inspection and the
            // reception fails: the program must not look for a file that
            // never arrived.
            QString motivo;
            // DescompactarArquivo fills motivo with the component's reason, which is appended to
            // the message on its own line.
            if (!DescompactarArquivo(encontrados.at(i), pastaLocal(), &motivo)) {
                Levantar(platform::erroPrograma,
                         QStringLiteral("Não foi possível descompactar o arquivo ") +
                             arquivoEsperado_ + QStringLiteral("\r\n") + motivo);
            }
            // The archive is deleted only after a successful extraction.
            QFile::remove(encontrados.at(i));
        }
        ReiniciarBarra();
        PassoDeProgressoCheio(kFindComp, QStringLiteral("Descompactando..."),
                              QStringLiteral("Arquivo: ..."));
    });
}

void Fatura::ExcluirFaturasDoVantora() {
    ComFonte(RotuloFatura, QStringLiteral("Excluir Faturas Da Vantora"), [&] {
        try {
            // A file already missing on the server (the not-found error) counts as deleted. Any
            // other failure is raised again under this routine's source.
            modFTP::ExcluirArquivoFTP(arquivoEsperado_, pastaDoModo());
        } catch (const platform::Error& e) {
            if (e.number() != erroArquivoNaoEncontrado) {
                throw;
            }
        }
    });
}

}  // namespace korconn
