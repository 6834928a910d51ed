// The bank slip and the invoice statement printed to a real print queue: they
// arrive as jobs, and what the printer receives, read back, is the same
// document printed to "PDF_KORMOV" moved into the printer's printable area,
// with nothing in the border it cannot print on.
#include "tests/kormov/invoices/BoletoFixture.h"
#include "tests/support/CupsServer.h"
#include "tests/support/FaturaTeste.h"
#include "tests/support/LeituraPdf.h"

#include "kormov/common/impressao/ghost.h"
#include "kormov/invoices/ImprimeBoleto.h"
#include "kormov/invoices/ImprimeFatura.h"
#include "platform/printer/CupsQueue.h"
#include "platform/printer/PrinterInfo.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace kormov;
using testsupport::PalavraPdf;

namespace {

constexpr double kPontosPorMm = 72 / 25.4;

// The printer's border as the page is drawn, in millimetres.
struct MargensMm {
    double esquerda;
    double topo;
    double direita;
    double base;
};

// The A4 page in points as the orientation draws it.
struct PaginaA4 {
    double largura;
    double altura;
};

// What is wrong with the pages the queue received against the same document
// printed to "PDF_KORMOV": every word must stand moved by the page's left and
// top margins, and no word, line or picture may touch the printer's border.
QStringList defeitosNaFila(const QString& naFila, const QString& noPdf, const MargensMm& mm,
                           const PaginaA4& pagina) {
    QStringList defeitos;
    const std::vector<PalavraPdf> fila = testsupport::palavras(naFila);
    const std::vector<PalavraPdf> pdf = testsupport::palavras(noPdf);
    if (pdf.empty() || fila.size() != pdf.size()) {
        return {QStringLiteral("%1 palavras na fila, %2 no PDF").arg(fila.size()).arg(pdf.size())};
    }
    const double esquerda = mm.esquerda * kPontosPorMm;
    const double topo = mm.topo * kPontosPorMm;
    const double direita = pagina.largura - mm.direita * kPontosPorMm;
    const double base = pagina.altura - mm.base * kPontosPorMm;
    int paginas = 0;
    const auto descreve = [](const PalavraPdf& p) {
        return QStringLiteral("\"%1\" p.%2 (%3, %4)")
            .arg(p.texto)
            .arg(p.pagina)
            .arg(p.xMin, 0, 'f', 2)
            .arg(p.yMin, 0, 'f', 2);
    };
    // Each word of the PDF printer's pages has its moved copy on the queue's
    // (the reader may list words of a line in another order once moved).
    std::vector<bool> achadas(fila.size(), false);
    for (const PalavraPdf& p : pdf) {
        bool achada = false;
        for (size_t i = 0; i < fila.size() && !achada; ++i) {
            const PalavraPdf& f = fila[i];
            achada = !achadas[i] && f.texto == p.texto && f.pagina == p.pagina &&
                     std::abs(f.xMin - p.xMin - esquerda) < 0.05 &&
                     std::abs(f.yMin - p.yMin - topo) < 0.05;
            achadas[i] = achada;
        }
        if (!achada) {
            defeitos << QStringLiteral("sem a cópia deslocada na fila: ") + descreve(p);
        }
    }
    for (const PalavraPdf& f : fila) {
        paginas = std::max(paginas, f.pagina);
        if (f.xMin < esquerda || f.yMin < topo || f.xMax > direita || f.yMax > base) {
            defeitos << QStringLiteral("na margem: ") + descreve(f);
        }
    }
    // The border rendered: only white there.
    constexpr int kDpi = 100;
    const double escala = kDpi / 72.0;
    for (int n = 1; n <= paginas; ++n) {
        const QImage imagem =
            testsupport::pagina(naFila, n, kDpi).convertToFormat(QImage::Format_Grayscale8);
        if (imagem.isNull()) {
            defeitos << QStringLiteral("página %1 sem imagem").arg(n);
            continue;
        }
        const int x0 = int(std::floor(esquerda * escala)) - 1;
        const int y0 = int(std::floor(topo * escala)) - 1;
        const int x1 = int(std::ceil(direita * escala)) + 1;
        const int y1 = int(std::ceil(base * escala)) + 1;
        int tingidos = 0;
        for (int y = 0; y < imagem.height(); ++y) {
            const uchar* linha = imagem.constScanLine(y);
            for (int x = 0; x < imagem.width(); ++x) {
                const bool naBorda = x < x0 || x > x1 || y < y0 || y > y1;
                tingidos += naBorda && linha[x] < 250 ? 1 : 0;
            }
        }
        if (tingidos > 0) {
            defeitos
                << QStringLiteral("página %1: %2 pontos tingidos na margem").arg(n).arg(tingidos);
        }
    }
    return defeitos;
}

class ImpressaoNaFilaTest : public testsupport::BoletoTest {
protected:
    testsupport::CupsServer servidor;
    const QString fila = QStringLiteral("KORMOV_FILA");
    const QString codigoFatura = QStringLiteral("0001234560042");
    std::unique_ptr<testsupport::FaturaTeste> fatura;

    void SetUp() override {
        BoletoTest::SetUp();
        ASSERT_TRUE(servidor.error().isEmpty()) << servidor.error().toStdString();
        ASSERT_TRUE(servidor.addQueue(fila)) << servidor.error().toStdString();
        insereBoleto(123, 0);
        fatura =
            std::make_unique<testsupport::FaturaTeste>(ctx.Conexao_Banco, codigoFatura, 123, 0);
        fatura->parametro().fatura().plano(1, 3);
        fatura->cobertura(1, 1, 930, 19, 100, QStringLiteral("S"), QStringLiteral("S"),
                          QStringLiteral("MN"));
        fatura->cobertura(1, 1, 825, 35, 50, QStringLiteral("N"), QStringLiteral("N"),
                          QStringLiteral("IPA"));
        testsupport::FaturaTeste::Vida v;
        v.tpmov = 1;
        v.certificado = 104501;
        v.nome = QStringLiteral("MARIA APARECIDA DOS SANTOS FIGUEIREDO");
        v.premioVg = 1234.56;
        v.premioAp = 234.56;
        v.premioTotal = 1469.12;
        v.capitais = {{930, 19, 1250000, QStringLiteral(" ")},
                      {825, 35, 625000, QStringLiteral(" ")}};
        fatura->vida(v);
        testsupport::FaturaTeste::Total t;
        t.tpmov = 1;
        t.qtdeVg = t.qtdeAp = 1;
        t.prVg = 1234.56;
        t.prAp = 234.56;
        t.prTotal = 1469.12;
        t.capitais = {{930, 19, 1250000, {}}, {825, 35, 625000, {}}};
        fatura->total(t);
        testsupport::FaturaTeste::Resumo r;
        r.premioLiq = r.premioBruto = r.totalPagar = 1469.12;
        fatura->resumo(r);
    }

    void TearDown() override {
        fatura.reset();
        BoletoTest::TearDown();
    }

    platform::printer::PrinterInfo filaInstalada() const {
        for (const auto& p : platform::printer::cupsQueues()) {
            if (p.deviceName == fila) {
                return p;
            }
        }
        ADD_FAILURE() << "the queue is not listed";
        return {};
    }

    void imprimeBoleto() {
        Imprime_Boleto(ctx).IMPR_BOLETO(run);
        ctx.Printer.endDoc();
    }

    void imprimeFatura() {
        ctx.Printer.setOrientation(platform::printer::kPaisagem);
        ImpressaoFatura pedido;
        pedido.Codigo = codigoFatura;
        pedido.Fatura = {123, 0};
        Imprime_Fatura(ctx).IMPR_FATURA(pedido);
        ctx.Printer.endDoc();
    }
};

TEST_F(ImpressaoNaFilaTest, BoletoEExtratoChegamAFilaDeslocadosParaAAreaImprimivel) {
    struct Caso {
        const char* nome;
        std::function<void()> imprime;
        // The margins of the page as drawn, in mm: a landscape page's left
        // is the sheet's bottom, its top the sheet's left.
        MargensMm margens;
        PaginaA4 pagina;
    };
    using namespace testsupport;
    const Caso casos[] = {
        {"boleto",
         [this] { imprimeBoleto(); },
         {kMargemEsquerdaMm, kMargemSuperiorMm, kMargemDireitaMm, kMargemInferiorMm},
         {595, 842}},
        {"fatura",
         [this] { imprimeFatura(); },
         {kMargemInferiorMm, kMargemEsquerdaMm, kMargemSuperiorMm, kMargemDireitaMm},
         {842, 596}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString nome = QString::fromLatin1(caso.nome);

        ctx.Printer.select(platform::printer::pdfPrinter());
        caso.imprime();
        const QString noPdf = path(QStringLiteral("PDF/") + nome + QStringLiteral("-pdf.PDF"));
        ASSERT_TRUE(Converte_PS_PDF(platform::printer::pdfSpoolPath(), noPdf));

        ctx.Printer.select(filaInstalada());
        caso.imprime();
        ASSERT_GT(ctx.Printer.lastJobId(), 0);
        ASSERT_TRUE(servidor.waitForJob(fila, ctx.Printer.lastJobId()));
        const QString recebido = path(QStringLiteral("PDF/") + nome + QStringLiteral("-fila.ps"));
        {
            QFile ps(recebido);
            ASSERT_TRUE(ps.open(QIODevice::WriteOnly));
            ps.write(servidor.printed(fila));
        }
        const QString naFila = path(QStringLiteral("PDF/") + nome + QStringLiteral("-fila.PDF"));
        ASSERT_TRUE(Converte_PS_PDF(recebido, naFila));

        const QStringList defeitos = defeitosNaFila(naFila, noPdf, caso.margens, caso.pagina);
        EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
