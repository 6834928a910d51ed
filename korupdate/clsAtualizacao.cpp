#include "korupdate/clsAtualizacao.h"

#include "korconn/Falhas.h"
#include "korconn/Mensagens.h"
#include "korconn/modFuncao.h"
#include "korconn/modGeral.h"
#include "korconn/modRegistry.h"
#include "korupdate/Componentes.h"
#include "korupdate/StepObserver.h"
#include "korupdate/modFile.h"
#include "korupdate/modFuncao.h"
#include "korupdate/modGeral.h"
#include "korupdate/modRegisterServer.h"
#include "korupdate/modRegistry.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace korupdate {
namespace {

const QString kOrigem = QStringLiteral("Atualizacao - KorMov");
const QString kOrigemAplicar = QStringLiteral("Atualizacao - Aplicar Arquivo");
const QString kTitulo = QStringLiteral("KorMov - Atualização do Sistema...");
const QString kExcluindo = QStringLiteral("Excluindo arquivos temporários...");
const QString kFileDel = QStringLiteral("FileDelPermanente.avi");

QString descricaoViolacao(const QString& local) {
    return QStringLiteral(
               "Não foi possível localizar os arquivos de Atualização do Sistema\r\nou\r\n"
               "ocorreu violação de arquivos ") +
           local;
}

// A package is applied only when it is a plain file lying in the update
// folder itself: a link or a name that leads elsewhere is not a package.
bool pacoteDaPasta(const QString& pacote, const QString& pasta) {
    const QFileInfo info(pacote);
    return !info.isSymLink() && info.isFile() &&
           QFileInfo(info.absolutePath()).canonicalFilePath() ==
               QFileInfo(pasta).canonicalFilePath();
}

}  // namespace

int clsAtualizacao::KorMov() {
    espera_ = platform::Settings().value(QStringLiteral("Atualizacao/Espera")).toInt();
    substituicoes_.emplace(CaminhoAplicacao());
    std::optional<platform::Error> erro;
    bool concluido = false;
    bool semPacotes = false;
    try {
        RecuperarExecucaoInterrompida();
        Animacao(QStringLiteral("FindComp.avi"),
                 QStringLiteral("Procurando Atualizações disponíveis em seu computador..."));
        Esperar();
        Animacao(QStringLiteral("FindFile.avi"),
                 QStringLiteral("Procurando arquivos de atualização..."));
        Esperar();
        // Packages are taken only from a folder of the program's own: through
        // a link they would be applied from, and deleted in, another place.
        if (QFileInfo(PastaAtualizacao()).isSymLink() ||
            (QFileInfo::exists(PastaAtualizacao()) && !modFile::PastaComum(PastaAtualizacao()))) {
            semPacotes = true;
            throw platform::Error(platform::erroPrograma, kOrigem,
                                  descricaoViolacao(QStringLiteral("no local de Atualização")) +
                                      QStringLiteral("\r\n\r\n") +
                                      korconn::MsgPastaAtualizacaoInvalida);
        }
        QStringList pacotes;
        if (!modGeral::ListarArquivos(PastaAtualizacao(), QStringLiteral("*.*"), pacotes)) {
            semPacotes = true;
            throw platform::Error(platform::erroPrograma, kOrigem,
                                  descricaoViolacao(QStringLiteral("no local de Atualização")));
        }
        Esperar();
        const auto n = static_cast<std::int32_t>(pacotes.size() - 1);
        for (std::int32_t i = 1; i <= n; ++i) {
            Progresso(n, QStringLiteral("FileMove.avi"),
                      QStringLiteral("Atualizando o Sistema com os arquivos encontrados..."), i);
            Esperar();
            if (!AplicarArquivo(PastaAtualizacao() + u'/' + pacotes.at(i))) {
                throw platform::Error(platform::erroPrograma, kOrigem,
                                      descricaoViolacao(QStringLiteral("de Atualização")));
            }
            Esperar();
        }
        Animacao(kFileDel, kExcluindo);
        Esperar();
        substituicoes_->commit();
        DestravarSistema();
        notifyStep(QStringLiteral("DEST"));
        modGeral::MensagemDeSucesso(QStringLiteral("Atualização do Sistema KorMov"));
        concluido = true;
    } catch (const platform::Error& e) {
        erro = e;
    } catch (const std::exception& e) {
        erro = korconn::ComoErro(e);
    }
    if (!concluido) {
        // The previous files are back before the user reads the report.
        Restaurar();
    }
    try {
        QCoreApplication::processEvents();
        Progresso(100, kFileDel, kExcluindo, 0, false);
    } catch (const std::exception&) {
        // The window could not be hidden: it goes with the process.
    }
    if (erro) {
        modGeral::TratarErro(*erro);
    }
    // After a failure the packages and the autostart entry stay for the next
    // logon; only an update folder without packages has nothing to retry.
    if (concluido || semPacotes) {
        modGeral::Finalizar(PastaAtualizacao());
        notifyStep(QStringLiteral("pasta"));
        modRegistry::ApagarExecucaoAutomatica();
        notifyStep(QStringLiteral("execucao"));
    }
    return concluido ? 0 : 1;
}

bool clsAtualizacao::AplicarArquivo(const QString& pacote) {
    const QString caminho = korconn::SemBrancos(pacote);
    const QString nome = RetirarArquivoDoPath(caminho);
    const qsizetype sublinhado = nome.indexOf(u'_');
    if (sublinhado < 0) {
        try {
            korconn::LevantarErroExecucao(korconn::erroArgumentoInvalido);
        } catch (const platform::Error& e) {
            throw e.withSource(kOrigemAplicar);
        }
    }
    const std::optional<Componente> componente = ComponenteDoAlvo(nome.left(sublinhado));
    if (!componente || !pacoteDaPasta(caminho, PastaAtualizacao())) {
        return false;
    }
    switch (componente->tratamento) {
        case Tratamento::ProprioAtualizador:
            // The library put the new updater in place when it fetched it.
            modFile::ExcluirArquivo(caminho);
            break;
        case Tratamento::SemArquivoNesteSistema:
            modFile::ExcluirArquivo(caminho);
            try {
                korconn::GravarArquivoDeLog(
                    kOrigemAplicar,
                    QStringLiteral("Pacote sem arquivo neste sistema excluído: ") + nome,
                    QString(QChar(u'\0')));
            } catch (const platform::Error&) {
                // A log that cannot be written does not stop the update.
            }
            break;
        case Tratamento::Substituicao:
            substituicoes_->replace(caminho, componente->arquivo, false);
            break;
        case Tratamento::SubstituicaoComRegistro:
            substituicoes_->replace(caminho, componente->arquivo, true);
            // Registered over the previous registration under the same path: at
            // no moment can the classes not be created.
            modRegisterServer::RegistrarComponente(CaminhoAplicacao() + componente->arquivo, true);
            notifyStep(QStringLiteral("registrado ") + componente->arquivo);
            break;
    }
    return true;
}

void clsAtualizacao::DestravarSistema() {
    korconn::modRegistry::GravarConfiguracao(QStringLiteral("UPD"), QStringLiteral("DEST"));
}

void clsAtualizacao::RecuperarExecucaoInterrompida() {
    const auto devolvidos = ReplacementSet::recover(CaminhoAplicacao(), ArquivosSubstituiveis());
    for (const ReplacementSet::Entry& e : devolvidos) {
        if (e.registered && e.existed) {
            modRegisterServer::RegistrarComponente(CaminhoAplicacao() + e.name, true);
        }
    }
}

void clsAtualizacao::Restaurar() {
    if (!substituicoes_) {
        return;
    }
    for (const ReplacementSet::Entry& e : substituicoes_->rollback()) {
        if (e.registered && e.existed) {
            try {
                modRegisterServer::RegistrarComponente(CaminhoAplicacao() + e.name, true);
            } catch (const platform::Error&) {
                // The previous registration was never removed: it still names
                // the same file.
            }
        }
    }
}

void clsAtualizacao::Progresso(std::int32_t maximo, const QString& clip, const QString& rotulo,
                               std::int32_t valor, bool animar) {
    QCoreApplication::processEvents();
    barra_.setBarraDeProgressoLigada(false);
    barra_.BarraDeProgressoMax(maximo);
    barra_.Animar(clip, kTitulo, rotulo, valor, animar);
}

void clsAtualizacao::Animacao(const QString& clip, const QString& rotulo) {
    for (std::int32_t valor = 1; valor <= 100; ++valor) {
        Progresso(100, clip, rotulo, valor);
        QCoreApplication::processEvents();
    }
}

void clsAtualizacao::Esperar() const {
    modRegisterServer::Esperar(espera_);
}

QString clsAtualizacao::PastaAtualizacao() const {
    return CaminhoAplicacao() + QStringLiteral("UPD");
}

}  // namespace korupdate
