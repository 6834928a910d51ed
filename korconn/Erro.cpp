/*
 * Reports the error pending on the calling thread. Tratar takes the error and turns its source
 * into the place shown. It then writes the error to the log, closes the shared progress window and
 * shows the report in a message box. raw_Tratar only wraps Tratar so that a failure becomes an
 * HRESULT.
 */
#include "korconn/Erro.h"

#include "korconn/Mensagens.h"
#include "korconn/modGeral.h"
#include "platform/com/ErrorInfo.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

namespace korconn {

Erro::Erro(platform::com::ServerModule& modulo) : Object(modulo) {
    Inicializar();
}

HRESULT Erro::raw_Tratar() {
    return platform::com::guarded([] { korconn::Tratar(); });
}

QString TextoDoRelatorio(std::int32_t numero, const QString& local, const QString& descricao) {
    const QString fim = QStringLiteral("\r\n");
    return MsgCabecalhoErro + fim + QStringLiteral("Número do Erro: ") + QString::number(numero) +
           fim + QStringLiteral("Local do Erro: ") + local + fim +
           QStringLiteral("Descrição do Erro: ") + descricao + fim + fim + MsgContatoSuporte + fim +
           MsgTelefoneSuporte + fim + fim + MsgNotificacaoGravada + fim;
}

QString LocalDoErro(const QString& fonte) {
    QString local = fonte;
    // Example: the source "Fatura - Receber" reads "Carga Inicial - Receber" while the
    // initial-load mode is on.
    if (Estado().CargaInicial) {
        local.replace(QStringLiteral("Fatura -"), QStringLiteral("Carga Inicial -"));
    }
    return local;
}

void Tratar() {
    // Read once: the report consumes the pending error, as the routines it
    // runs would clear it anyway.
    const auto pendente = platform::com::takeErrorInfo();
    if (!pendente || pendente->number() == 0) {
        return;
    }
    const QString local = LocalDoErro(pendente->source());
    const QString relatorio = TextoDoRelatorio(pendente->number(), local, pendente->description());
    try {
        GravarArquivoDeLog(local, pendente->description(), QString(QChar(u'\0')));
    } catch (const platform::Error&) {
        // The report matters more than its copy in the log: it is shown anyway.
    }
    QCoreApplication::processEvents();
    // Animar with pAnimar false fills the bar, hides the window and releases it before the modal
    // box appears.
    ObterBarraCompartilhada().Animar(QStringLiteral("FindFile.avi"), QString(), QString(),
                                     Estado().ValorMaximoBarra, false);
    platform::ui::msgBox(relatorio, platform::ui::Buttons::Ok, platform::ui::Icon::Critical,
                         TituloEmpresa);
}

}  // namespace korconn
