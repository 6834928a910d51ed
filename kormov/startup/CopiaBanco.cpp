/*
 * Copies and compacts the database file, telling the user how each went. Both operations take the
 * caller's progress callback or, when none is given, a `JanelaProgresso` whose callback repaints
 * the dialog and reports a cancel. That window is destroyed before any result message.
 * `Copia_Banco` copies while the connection stays open. `Compacta_Banco` closes the connection,
 * compacts into temp.mdb, reopens, then reports the first that applies of: reopen failure, error,
 * interruption, success.
 */
#include "kormov/startup/CopiaBanco.h"

#include "kormov/common/ApresentaErro.h"
#include "kormov/common/Contexto.h"
#include "kormov/database/AbreBanco.h"
#include "kormov/startup/Textos.h"
#include "platform/errors/Error.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/settings/Settings.h"
#include "platform/shell/ProgramEnd.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>

#include <memory>

namespace kormov {
namespace {

using platform::ui::Buttons;
using platform::ui::Icon;

// `platform::Error` gives its description; other exceptions give `what()` decoded in the local
// 8-bit encoding.
QString descricao(const std::exception& erro) {
    if (const auto* e = dynamic_cast<const platform::Error*>(&erro)) {
        return e->description();
    }
    return QString::fromLocal8Bit(erro.what());
}

// A progress window with "Cancelar" while the file is copied, as the shell's
// own copy shows one.
class JanelaProgresso {
public:
    // The range 0..100 holds only until the first callback sets the real maximum. A minimum
    // duration of 0 shows the dialog at once. With auto-close and auto-reset off, reaching the
    // maximum neither hides nor resets it, so it stays until its owner destroys it.
    explicit JanelaProgresso(const QString& texto) {
        janela_ = std::make_unique<QProgressDialog>(texto, QStringLiteral("Cancelar"), 0, 100);
        janela_->setObjectName(QStringLiteral("ProgressoCopia"));
        janela_->setWindowTitle(kTituloPrograma);
        janela_->setWindowModality(Qt::ApplicationModal);
        janela_->setMinimumDuration(0);
        janela_->setAutoClose(false);
        janela_->setAutoReset(false);
        janela_->setValue(0);
    }

    ProgressoCopia funcao() {
        // The lambda captures `this`, so it must not be called after the JanelaProgresso is gone;
        // both callers reset the window only once the copy call has returned. A total of 0 is
        // clamped to 1, so feitas 7 with total 0 becomes maximum 1 and value 1. `processEvents`
        // lets the Cancelar click be handled, and returning false asks the copy to stop.
        return [this](int feitas, int total) {
            janela_->setMaximum(std::max(total, 1));
            janela_->setValue(std::min(feitas, std::max(total, 1)));
            QApplication::processEvents();
            return !janela_->wasCanceled();
        };
    }

private:
    std::unique_ptr<QProgressDialog> janela_;
};

}  // namespace

void Copia_Banco(Contexto& contexto, const QString& nome, const ProgressoCopia& progresso) {
    // Declared outside the try so the catch can close the window before the error box.
    std::unique_ptr<JanelaProgresso> janela;
    ProgressoCopia acompanha = progresso;
    if (!acompanha) {
        janela = std::make_unique<JanelaProgresso>(
            QStringLiteral("Copiando o Banco de Dados para %1...").arg(nome));
        acompanha = janela->funcao();
    }
    ResultadoCopia resultado;
    try {
        resultado = copiaBancoAberto(contexto.Conexao_Banco, platform::programPath(nome),
                                     platform::Settings().databasePassword(), acompanha);
    } catch (const std::exception& erro) {
        janela.reset();
        platform::ui::msgBox(descricao(erro), Buttons::Ok, Icon::Critical);
        return;
    }
    janela.reset();
    // Only Interrompido counts as failure; any other result is reported as success.
    if (resultado == ResultadoCopia::Interrompido) {
        platform::ui::msgBox(QStringLiteral("Falha na cópia!!!"), Buttons::Ok, Icon::Critical);
        return;
    }
    platform::ui::msgBox(
        QStringLiteral("Banco de Dados copiado com sucesso!\r\nCaso seja necessário retornar o "
                       "backup do Banco de Dados, entrar em contato com o nosso Departamento de "
                       "Informática - HelpKor.\r\nTelefone: 0800-3141500"),
        Buttons::Ok, Icon::Information, kTituloPrograma);
}

bool Compacta_Banco(Contexto& contexto, const QString& pasta,
                    const std::function<void()>& descarregaMestre,
                    const ProgressoCopia& progresso) {
    // The wait cursor stays until return, including while the confirmation box is open.
    platform::ui::WaitCursor ampulheta;
    if (platform::ui::msgBox(
            QStringLiteral("Tecle 'SIM' para Confirmar a Compactação do Banco de Dados"),
            Buttons::YesNo, Icon::None, kTituloPrograma) != platform::ui::Answer::Yes) {
        return false;
    }
    // The main window is unloaded before the connection closes.
    if (descarregaMestre) {
        descarregaMestre();
    }
    contexto.Conexao_Banco.close();

    const QDir dir(pasta);
    std::unique_ptr<JanelaProgresso> janela;
    ProgressoCopia acompanha = progresso;
    if (!acompanha) {
        janela =
            std::make_unique<JanelaProgresso>(QStringLiteral("Compactando o Banco de Dados..."));
        acompanha = janela->funcao();
    }
    ResultadoCopia resultado = ResultadoCopia::Interrompido;
    QString textoFalha;
    try {
        // The source keeps the database's file name but is looked up in `pasta`; the compacted
        // copy goes to temp.mdb in the same folder.
        resultado = compactaArquivoBanco(dir.filePath(QFileInfo(caminhoBanco()).fileName()),
                                         dir.filePath(QStringLiteral("temp.mdb")),
                                         platform::Settings().databasePassword(), acompanha);
    } catch (const std::exception& erro) {
        // The error is kept rather than shown, so the database is reopened first.
        textoFalha = textoErro(erro);
    }
    janela.reset();

    // Whatever happened, the file in place is a whole database: open it again.
    if (!Abre_Banco_JET(contexto.Conexao_Banco) && !Abre_Banco_Access(contexto.Conexao_Banco)) {
        platform::ui::msgBox(
            QStringLiteral("Falha na Abertura do Banco de Dados - \r\n") +
                QStringLiteral("O arquivo %1 não pôde ser aberto.").arg(caminhoBanco()),
            Buttons::Ok, Icon::Critical, kTituloPrograma);
        platform::shell::endProgram(platform::shell::kExitFailure);
        return true;
    }
    // The error is checked before the result: after an exception, `resultado` keeps its
    // Interrompido start value, and this order gives it the failure message instead of the
    // interruption one.
    if (!textoFalha.isEmpty()) {
        platform::ui::msgBox(QStringLiteral("Falha na compactação do Banco de Dados. O Banco de "
                                            "Dados não foi alterado.\r\n") +
                                 textoFalha + QStringLiteral("\r\n\r\n") + kAjudaAnotarTela,
                             Buttons::Ok, Icon::Critical, kTituloPrograma);
        return true;
    }
    if (resultado == ResultadoCopia::Interrompido) {
        platform::ui::msgBox(QStringLiteral("Compactação interrompida. O Banco de Dados não foi "
                                            "alterado."),
                             Buttons::Ok, Icon::Exclamation, kTituloPrograma);
        return true;
    }
    platform::ui::msgBox(QStringLiteral("Banco de dados compactado com sucesso"), Buttons::Ok,
                         Icon::Information, QStringLiteral("Compactação Banco de Dados"));
    return true;
}

}  // namespace kormov
