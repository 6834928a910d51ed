#include "kormov/invoices/Demonstrativo.h"

#include "kormov/common/Contexto.h"
#include "kormov/invoices/EstadoImpressao.h"
#include "kormov/invoices/ImprimeFatura.h"

#include <QApplication>
#include <QProgressDialog>

#include <memory>

namespace kormov {

namespace {

// Lives between two repaints of the progress: often enough to look alive,
// seldom enough to cost nothing beside the printing.
constexpr int kPassoProgresso = 200;

}  // namespace

void Imprime_Demonstrativo(Contexto& ctx, EstadoImpressao& Impressao) {
    ImpressaoFatura run;
    run.Codigo = ctx.Subgrupo_Atual.Codigo;
    run.Fatura = ctx.Fatura_Atual;
    run.Relatorio_Resumido = Impressao.Impressao_Resumida;
    run.Relatorio_Totalizador = Impressao.Impressao_Totalizadora;
    run.Gerar_PDF = Impressao.Impressao_PDF;
    run.Sufixo_Vigencia = Impressao.Sufixo_Vigencia;
    run.Pagina_Atual = Impressao.Pagina_Atual;
    run.Linha_Impressao = Impressao.Linha_Impressao;

    // A statement of a large sub-group prints for minutes: its progress shows
    // in a box of its own that takes no input, so nothing starts another run.
    std::unique_ptr<QProgressDialog> progresso;
    if (Impressao.Progresso) {
        run.Progresso = Impressao.Progresso;
    } else if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        run.Progresso = [&progresso](int feitas, int total) {
            if (feitas % kPassoProgresso != 0 && feitas != total) {
                return;
            }
            if (!progresso) {
                progresso = std::make_unique<QProgressDialog>(
                    QStringLiteral("Imprimindo o demonstrativo da fatura..."), QString(), 0, total);
                progresso->setWindowTitle(QStringLiteral("KORMOV"));
                progresso->setWindowModality(Qt::ApplicationModal);
                progresso->setMinimumDuration(500);
                progresso->setAutoClose(false);
            }
            progresso->setValue(feitas);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }

    auto devolve = [&] {
        Impressao.Pagina_Atual = run.Pagina_Atual;
        Impressao.Linha_Impressao = run.Linha_Impressao;
        Impressao.Impressao_PDF = run.Gerar_PDF;
    };
    try {
        Imprime_Fatura(ctx).IMPR_FATURA(run);
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
    if (!run.Arquivo_PDF.isEmpty()) {
        Impressao.Arquivos_PDF << run.Arquivo_PDF;
    }
}

}  // namespace kormov
