#include "korconn/Atualizar.h"

#include "korconn/Falhas.h"
#include "korconn/Mensagens.h"
#include "korconn/Progresso.h"
#include "korconn/modFTP.h"
#include "korconn/modFindFile.h"
#include "korconn/modFuncao.h"
#include "korconn/modGeral.h"
#include "korconn/modRegistry.h"
#include "platform/shell/Restart.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace korconn {
namespace {

const QString kPastaAtualizacao = QStringLiteral("UPD");
const QString kValorTrava = QStringLiteral("UPD");
const QString kTravado = QStringLiteral("TRAV");

const QString kAtualizadorAusente = QStringLiteral(
    "Existem atualizações disponíveis para o Sistema KorMov\r\n"
    "Entretanto, em seu computador não existe o aplicativo necessário\r\n"
    "para executar esta operação.\r\n"
    "\r\n"
    "Você deverá solicitar imediatamente o aplicativo: KORUPDATE junto ao Vantora\r\n"
    "Caso contrário, o sistema não poderá executar perfeitamente todas as suas tarefas\r\n"
    "\r\n"
    "Após a instalação do KorUpdate, você deverá acessar novamente o KORMOV para"
    "processamento das atualizações do sistema");

const QString kRecusaReinicio = QStringLiteral(
    "\r\n\r\n"
    "Atenção...\r\n"
    "\r\n"
    "Você decidiu não reiniciar o computador\r\n"
    "\r\n"
    "O Sistema KorMov não poderá executar todas as operações\r\n"
    "necessárias para seu perfeito funcionamento até que você\r\n"
    "reinicie o computador");

QString perguntaReinicio() {
    return QStringLiteral("Cliente: ") + NomeEmpresa + QStringLiteral("\r\n") +
           QStringLiteral("Sistema: ") + NomeSistema +
           QStringLiteral(
               "\r\n"
               "\r\n"
               "Existem atualizações para o Sistema KorMov\r\n"
               "Estas atualizações já estão disponíveis em seu computador\r\n"
               "\r\n"
               "É de vital importância que você reinicie-o para que\r\n"
               "o KorMov complete a instalação das atualizações\r\n"
               "\r\n"
               "Lembramos que enquanto esta operação não for concluída,\r\n"
               "o KorMov não funcionará corretamente, podendo causar erros\r\n"
               "de diversas naturezas.\r\n"
               "\r\n"
               "Em caso de dúvidas, entre em contato com nosso Suporte Técnico\r\n") +
           MsgTelefoneSuporte +
           QStringLiteral(
               "\r\n"
               "\r\n"
               "Deseja reiniciar o computador agora ?\r\n"
               "\r\n"
               "Em caso afirmativo, SALVE todos os aplicativos abertos em seu computador\r\n");
}

QString pastaAtualizacao() {
    return Estado().CaminhoAplicacao + kPastaAtualizacao;
}

// Puts a downloaded updater in place of the installed one. The new program is
// copied beside the old under a temporary name and renamed over it, so a copy
// that fails (a full disk) leaves the installed updater whole: without it the
// installation would stay locked for good.
void substituirAtualizador(const QString& pacote, const QString& atualizador) {
    const QString temporario = atualizador + QStringLiteral(".novo");
    QFile::remove(temporario);
    const bool copiado =
        QFile::copy(pacote, temporario) &&
        QFile::setPermissions(temporario, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
    std::error_code erro;
    if (copiado) {
        std::filesystem::rename(QFile::encodeName(temporario).toStdString(),
                                QFile::encodeName(atualizador).toStdString(), erro);
    }
    if (!copiado || erro) {
        QFile::remove(temporario);
        LevantarErroExecucao(erroAcessoArquivo);
    }
}

// Removes the update folder only when nothing was saved in it.
void removerPastaVazia() {
    QDir().rmdir(pastaAtualizacao());
}

// What holds the name of the update folder, looked at without following a
// link.
enum class PastaDeAtualizacao { Ausente, Pasta, Link, Outra };

PastaDeAtualizacao examinarPastaAtualizacao() {
    std::error_code erro;
    const auto estado =
        std::filesystem::symlink_status(QFile::encodeName(pastaAtualizacao()).toStdString(), erro);
    switch (estado.type()) {
        case std::filesystem::file_type::not_found:
            return PastaDeAtualizacao::Ausente;
        case std::filesystem::file_type::directory:
            return PastaDeAtualizacao::Pasta;
        case std::filesystem::file_type::symlink:
            return PastaDeAtualizacao::Link;
        default:
            return erro ? PastaDeAtualizacao::Ausente : PastaDeAtualizacao::Outra;
    }
}

QString encontrar(const QString& nome) {
    QStringList lista;
    std::int32_t quantidade = 0;
    ListarArquivosEncontrados(Estado().CaminhoAplicacao, nome, lista, quantidade);
    return quantidade > 0 ? lista.at(1) : QString();
}

}  // namespace

QString ArquivoDoComponente(const QString& componente) {
    static const struct {
        const char* componente;
        const char* arquivo;
    } tabela[] = {
        {"KorMov", "kormov"},       {"KorUpdate", "korupdate"},     {"KOrConn", "libKorConn.so"},
        {"VantZip", "vantzip.dll"}, {"KorMovHlp", "kormovhlp.chm"}, {"Dovoruv", "dovoruv.dll"},
    };
    for (const auto& linha : tabela) {
        if (componente.compare(QLatin1String(linha.componente), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(linha.arquivo);
        }
    }
    return {};
}

Atualizar::Atualizar(platform::com::ServerModule& modulo) : Object(modulo) {
    Inicializar();
}

HRESULT Atualizar::raw_ExisteUpdateDoSistema(bool* resultado) {
    return platform::com::guardedOut(resultado, [&] { return ExisteUpdateDoSistema(); });
}

HRESULT Atualizar::raw_TravarSistema() {
    return platform::com::guarded([&] { TravarSistema(); });
}

HRESULT Atualizar::raw_SistemaTravado(bool* resultado) {
    return platform::com::guardedOut(resultado, [&] { return SistemaTravado(); });
}

bool Atualizar::ExisteUpdateDoSistema() {
    return ComFonte(RotuloAtualizacao, QStringLiteral("Existe Update do Sistema"), [&] {
        bool resultado = false;
        // Packages are saved only into a folder of the program's own: through
        // a link they would land, and later be applied and deleted, elsewhere.
        const PastaDeAtualizacao pasta = examinarPastaAtualizacao();
        if (pasta == PastaDeAtualizacao::Link || pasta == PastaDeAtualizacao::Outra) {
            Levantar(platform::erroPrograma, MsgPastaAtualizacaoInvalida);
        }
        ReiniciarBarra();
        PassoDeProgresso(QStringLiteral("FindComp.avi"), QStringLiteral("Conectando..."),
                         QStringLiteral("Vantora..."));
        if (!ListarAtualizacoes()) {
            // An update folder left empty holds nothing to apply; without this
            // it would keep the installation locked while the server offers
            // no package.
            removerPastaVazia();
            return false;
        }
        CriarDiretorio(kPastaAtualizacao);
        // A check that saved no package, because none was newer or because it
        // failed first, leaves the lock as it found it (a package arrives in
        // the folder whole, so the folder is empty until then).
        struct RemoverSeVazia {
            ~RemoverSeVazia() { removerPastaVazia(); }
        } limpeza;
        for (const QString& pacote : pacotes_) {
            PassoDeProgresso(QStringLiteral("FindFile.avi"), QStringLiteral("Analisando..."),
                             QStringLiteral("Arquivos do Sistema KorMov em seu computador..."));
            const qsizetype sublinhado = pacote.indexOf(u'_');
            if (sublinhado < 0) {
                LevantarErroExecucao(erroArgumentoInvalido);
            }
            const QString componente = pacote.left(sublinhado);
            const QString versao = pacote.mid(sublinhado + 1, 12);
            QString arquivoLocal;
            if (!VerificarVersaoArquivo(componente, versao, arquivoLocal)) {
                continue;
            }
            if (encontrar(ProgramaAtualizador).isEmpty()) {
                Levantar(platform::erroPrograma, kAtualizadorAusente);
            }
            arquivoLocal = RetirarArquivoDoPath(arquivoLocal);
            DownloadDeAtualizacaoDoSistema(pacote, arquivoLocal);
            if (componente.compare(QLatin1String("KorUpdate"), Qt::CaseInsensitive) == 0) {
                // The updater never has to replace itself: its new program is
                // put in place now, before the Run entry that starts it.
                substituirAtualizador(pastaAtualizacao() + SeparadorCaminho + arquivoLocal,
                                      Estado().CaminhoAplicacao + ProgramaAtualizador);
            }
            resultado = true;
        }
        return resultado;
    });
}

bool Atualizar::ListarAtualizacoes() {
    return ComFonte(RotuloAtualizacao, QStringLiteral("Listar Atualizações"), [&] {
        PassoDeProgresso(QStringLiteral("FindFile.avi"), QStringLiteral("Pesquisando..."),
                         QStringLiteral("Atualizações do Sistema..."));
        QStringList encontrados;
        QString nome;
        bool primeira = true;
        while (modFTP::ListarArquivosVantora(QStringLiteral("ATIVA"), QStringLiteral(".upd"), nome,
                                             primeira)) {
            encontrados.append(nome);
            primeira = false;
        }
        if (encontrados.isEmpty()) {
            return false;
        }
        pacotes_ = encontrados;
        return true;
    });
}

bool Atualizar::VerificarVersaoArquivo(const QString& componente, const QString& versao,
                                       QString& arquivoLocal) {
    const QString arquivo = ArquivoDoComponente(componente);
    // A package of no known component has nothing to replace: it is not fetched.
    if (arquivo.isEmpty()) {
        return false;
    }
    QStringList lista;
    if (!MontarListaDeArquivosAntigos(lista, arquivo)) {
        arquivoLocal = arquivo.toLower() + u'_';
        return true;
    }
    const QString instalado =
        QFileInfo(lista.at(1)).lastModified().toString(QStringLiteral("yyyyMMddHHmm"));
    if (instalado < versao) {
        arquivoLocal = lista.at(1).toLower() + u'_';
        return true;
    }
    return false;
}

bool Atualizar::MontarListaDeArquivosAntigos(QStringList& lista, const QString& arquivo) {
    return ComFonte(RotuloAtualizacao, QStringLiteral("Montar Lista de Arquivos Antigos"), [&] {
        GravarArquivoDeLog(RotuloAtualizacao + QStringLiteral("Montar Lista De Arquivos Antigos"),
                           QStringLiteral("Capturando arquivo ") + arquivo, QString(QChar(u'\0')));
        std::int32_t quantidade = 0;
        ListarArquivosEncontrados(Estado().CaminhoAplicacao, arquivo, lista, quantidade);
        return quantidade > 0;
    });
}

bool Atualizar::DownloadDeAtualizacaoDoSistema(const QString& arquivoRemoto,
                                               const QString& arquivoLocal) {
    return ComFonte(RotuloAtualizacao, QStringLiteral("Download de Atualização do Sistema"), [&] {
        PassoDeProgresso(QStringLiteral("DownNet.avi"), QStringLiteral("Downloading Update..."),
                         QStringLiteral("Downloading arquivos atualizados..."));
        // The package arrives beside the folder and moves in only when whole:
        // "UPD" never holds a partial package, which the updater would apply.
        const QString parcial =
            Estado().CaminhoAplicacao + u'.' + arquivoLocal + QStringLiteral(".parcial");
        const QString destino = pastaAtualizacao() + SeparadorCaminho + arquivoLocal;
        modFTP::DownloadArquivoFTP(arquivoRemoto, QStringLiteral("ATIVA"), parcial);
        std::error_code erro;
        std::filesystem::rename(QFile::encodeName(parcial).toStdString(),
                                QFile::encodeName(destino).toStdString(), erro);
        if (erro) {
            QFile::remove(parcial);
            LevantarErroExecucao(erroAcessoArquivo);
        }
        return true;
    });
}

void Atualizar::TravarSistema() {
    modRegistry::GravarConfiguracao(kValorTrava, kTravado);
    modRegistry::GravarExecucaoAutomatica(Estado().CaminhoAplicacao + ProgramaAtualizador);
    // Enter must not restart the computer: No is the default.
    const auto resposta = platform::ui::msgBox(
        perguntaReinicio(), platform::ui::Buttons::YesNo, platform::ui::Icon::Exclamation,
        NomeEmpresa + QStringLiteral(" - ") + NomeSistema, platform::ui::DefaultButton::Second);
    if (resposta != platform::ui::Answer::Yes) {
        Levantar(platform::erroPrograma, kRecusaReinicio,
                 RotuloAtualizacao + QStringLiteral("Travar Sistema"));
    }
    platform::shell::restartComputer();
}

bool Atualizar::SistemaTravado() {
    if (SemBrancos(modRegistry::LerConfiguracao(kValorTrava)) == kTravado) {
        return true;
    }
    // The folder locks whatever it holds; a link under its name locks too,
    // and the update check then refuses it.
    const PastaDeAtualizacao pasta = examinarPastaAtualizacao();
    return pasta == PastaDeAtualizacao::Pasta || pasta == PastaDeAtualizacao::Link;
}

}  // namespace korconn
