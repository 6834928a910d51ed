/*
 * Sends one movement file. The caller first sets the sub-group, which fixes the file name and its
 * archive name. Enviar then checks for a pending system update, compresses the file found in the
 * application's ENV folder, uploads the archive to the remote ENV folder, and moves the file into
 * BKP. MovimentoProntoParaUpload must run before UploadDoMovimento and ExclusaoDeArquivosSubGrupo,
 * because it sets caminhoEnvio_, which both of them read. Each private step runs under ComFonte
 * with its own source label and drives the shared progress window.
 */
#include "korconn/Movimento.h"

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

#include <QDir>
#include <QFile>

namespace korconn {
namespace {

// The clip used for most steps, and the one passed to FecharProgresso at the end.
const QString kFindComp = QStringLiteral("FindComp.avi");
const QString kPreparando = QStringLiteral("Preparando...");

// The movements are on the server once the upload ended: a local step that
// fails after it must not make the send count as failed (it would be sent
// twice), so it is told and logged instead.
const QString kAvisoLimpeza = QStringLiteral(
    "Os arquivos foram enviados à Vantora, mas não foi possível guardar a cópia do envio ou "
    "excluir os arquivos temporários:\r\n");

// Shown instead of sending when an update is waiting; the movement files in ENV are left
// untouched.
const QString kAvisoNaoEnviado = QStringLiteral(
    "A movimentação NÃO foi enviada.\r\n\r\n"
    "Foram encontradas atualizações do Sistema KorMov, que serão instaladas quando o computador "
    "for reiniciado.\r\n"
    "A movimentação continua pendente: depois da atualização, conecte-se novamente para "
    "enviá-la.");

}  // namespace

Movimento::Movimento(platform::com::ServerModule& modulo) : Object(modulo) {
    Inicializar();
}

HRESULT Movimento::put_SubGrupo(const QString& valor) {
    return platform::com::guarded([&] { SubGrupo(valor); });
}

// Returns the archive name, not the code that was set: after setting "M123.txt", this reads
// "M123.zsg".
HRESULT Movimento::get_SubGrupo(QString* valor) {
    return platform::com::readProperty(valor, arquivoZsg_);
}

HRESULT Movimento::raw_Enviar(bool* resultado) {
    return platform::com::guardedOut(resultado, [&] { return Enviar(); });
}

void Movimento::SubGrupo(const QString& pCodigoDoSubGrupo) {
    ComFonte(RotuloMovimento, QStringLiteral("Codigo do Sub Grupo"), [&] {
        // A code that is empty after SemBrancos raises before either field changes.
        if (SemBrancos(pCodigoDoSubGrupo).isEmpty()) {
            Levantar(platform::erroPrograma, MsgSubGrupoNaoInformado);
        }
        arquivoMovimento_.clear();
        arquivoZsg_.clear();
        arquivoMovimento_ = RetirarArquivoDoPath(pCodigoDoSubGrupo);
        // The first dot ends the stem, so "M1.2.txt" gives the archive "M1.zsg". With no dot, the
        // error leaves arquivoMovimento_ holding the new name and arquivoZsg_ empty.
        const qsizetype ponto = arquivoMovimento_.indexOf(u'.');
        if (ponto < 0) {
            LevantarErroExecucao(erroArgumentoInvalido);
        }
        arquivoZsg_ = arquivoMovimento_.left(ponto) + QStringLiteral(".zsg");
    });
}

bool Movimento::Enviar() {
    bool resultado = false;
    {
        // The Atualizar object lives only inside this block, so its reference is dropped before
        // any progress step or upload starts.
        auto atualizar = platform::com::Ptr<_Atualizar>::adopt(new Atualizar(Modulo()));
        // A locked system raises under this method's source, and nothing else runs.
        if (atualizar->SistemaTravado()) {
            Levantar(platform::erroPrograma, TextoAguardandoReinicio,
                     RotuloMovimento + QStringLiteral("Enviar"));
        }
        // Finding an update locks the system before the warning is shown, and the method returns
        // false without touching the progress bar.
        if (atualizar->ExisteUpdateDoSistema()) {
            atualizar->TravarSistema();
            // The computer is restarting to install the update, and a restart
            // that cuts the upload short could leave the movement on the
            // server without the program knowing it: nothing is sent now, and
            // the user is told that the movement waits.
            platform::ui::msgBox(kAvisoNaoEnviado, platform::ui::Buttons::Ok,
                                 platform::ui::Icon::Exclamation, NomeEmpresa);
            return false;
        }
    }
    // Every send starts the bar from the shared initial value, whatever an earlier operation left
    // in it.
    ReiniciarBarra();
    PassoDeProgresso(kFindComp, QStringLiteral("Conectando..."), QStringLiteral("Vantora..."));
    PassoDeProgresso(QStringLiteral("FindFile.avi"), QStringLiteral("Pesquisando..."),
                     QStringLiteral("Arquivos"));
    // Both steps either return true or raise, so an error leaves Enviar from here. resultado
    // becomes true only once the upload has ended.
    if (MovimentoProntoParaUpload()) {
        PassoDeProgresso(kFindComp, kPreparando, QStringLiteral("Arquivos para envio..."));
        if (UploadDoMovimento()) {
            resultado = true;
            PassoDeProgresso(kFindComp, kPreparando,
                             QStringLiteral("Arquivos temporários para exclusão..."));
            try {
                ExclusaoDeArquivosSubGrupo();
            } catch (const platform::Error& e) {
                // The folder that refused the copy may refuse the log as
                // well; the warning is shown all the same.
                try {
                    GravarArquivoDeLog(e.source(), e.description(), QString(QChar(u'\0')));
                } catch (const platform::Error&) {
                }
                platform::ui::msgBox(kAvisoLimpeza + e.description(), platform::ui::Buttons::Ok,
                                     platform::ui::Icon::Exclamation, NomeEmpresa);
            }
        }
    }
    // Reached only when no step raised; the window is closed before the final message is shown.
    FecharProgresso(kFindComp);
    platform::ui::msgBox(MsgEnvioConcluido, platform::ui::Buttons::Ok,
                         platform::ui::Icon::Exclamation, NomeEmpresa);
    return resultado;
}

bool Movimento::MovimentoProntoParaUpload() {
    return ComFonte(RotuloMovimento, QStringLiteral("Movimento Pronto Para Upload"), [&] {
        Compactador compactador;
        // Kept in the member so the upload and the cleanup use the same folder; that folder must
        // already exist.
        caminhoEnvio_ = Estado().CaminhoAplicacao + QStringLiteral("ENV") + SeparadorCaminho;
        if (!QDir(caminhoEnvio_).exists()) {
            Levantar(platform::erroPrograma, MsgDiretorioLocalInexistente);
        }
        QStringList encontrados;
        std::int32_t quantidade = 0;
        // With no sub-group set, the search is skipped, quantidade stays 0, and the missing-file
        // error is raised.
        if (!arquivoMovimento_.isEmpty()) {
            ListarArquivosEncontrados(caminhoEnvio_, arquivoMovimento_, encontrados, quantidade);
        }
        if (quantidade == 0) {
            Levantar(platform::erroPrograma, MsgArquivoInexistente);
        }
        // One progress step for each found file; only the file's name, without its folder, is
        // added to the archive.
        for (std::int32_t i = 1; i <= quantidade; ++i) {
            PassoDeProgresso(kFindComp, kPreparando,
                             QStringLiteral("Arquivos para compactação..."));
            compactador.AdicionarArquivo(RetirarArquivoDoPath(encontrados.at(i)));
        }
        PassoDeProgresso(kFindComp, QStringLiteral("Compactando..."),
                         QStringLiteral("Arquivos..."));
        // The archive is written next to the movement file in ENV under arquivoZsg_; any nonzero
        // result from Compactar counts as a failure.
        compactador.DefinirArquivo(caminhoEnvio_ + arquivoZsg_);
        if (compactador.Compactar(caminhoEnvio_) != 0) {
            Levantar(platform::erroPrograma, MsgFalhaCompactacao);
        }
        PassoDeProgressoCheio(kFindComp, QStringLiteral("Compactando..."), QStringLiteral("..."));
        return true;
    });
}

bool Movimento::UploadDoMovimento() {
    return ComFonte(RotuloMovimento, QStringLiteral("Upload Do Movimento"), [&] {
        const QString clip = QStringLiteral("DownNet.avi");
        PassoDeProgresso(clip, QStringLiteral("Enviando..."), QStringLiteral("Arquivos"));
        // Only the archive is uploaded, and it goes into the remote folder ENV.
        modFTP::UploadArquivoFTP(caminhoEnvio_, arquivoZsg_, QStringLiteral("ENV"));
        PassoDeProgressoCheio(clip, QStringLiteral("Enviando..."), QStringLiteral("Arquivos..."));
        return true;
    });
}

void Movimento::ExclusaoDeArquivosSubGrupo() {
    ComFonte(RotuloMovimento, QStringLiteral("Exclusao De Arquivos SubGrupo"), [&] {
        const QString clip = QStringLiteral("FileDelPermanente.avi");
        CriarDiretorio(QStringLiteral("BKP"));
        PassoDeProgresso(clip, QStringLiteral("Excluindo..."),
                         QStringLiteral("Arquivos temporários..."));
        const QString movimento = caminhoEnvio_ + arquivoMovimento_;
        const QString copia = Estado().CaminhoAplicacao + QStringLiteral("BKP") + SeparadorCaminho +
                              arquivoMovimento_;
        // QFile::copy does not overwrite an existing file, so any older copy in BKP is removed
        // first; if that removal fails, nothing is copied or deleted.
        if (QFile::exists(copia) && !QFile::remove(copia)) {
            LevantarErroExecucao(erroAcessoArquivo);
        }
        // When the copy fails, both the movement file and its archive stay in ENV.
        if (!QFile::copy(movimento, copia)) {
            LevantarErroExecucao(erroCaminhoNaoEncontrado);
        }
        // The movement file is removed before the archive; if removing the movement file fails,
        // removing the archive is not attempted.
        if (!QFile::remove(movimento) || !QFile::remove(caminhoEnvio_ + arquivoZsg_)) {
            LevantarErroExecucao(erroAcessoArquivo);
        }
        PassoDeProgressoCheio(clip, QStringLiteral("Excluindo..."),
                              QStringLiteral("Arquivos temporários..."));
    });
}

}  // namespace korconn
