// The complete statement of an invoice of 50,000 lives printed to PDF (the
// statement on the printer surface, the PostScript spool file and its
// conversion), beside cairo drawing the same pages straight onto a
// PostScript surface and converting them, in the same run. The two sides run
// in turns; prints the pages per second of both, each side's fastest round,
// their ratio and the median of the rounds' ratios.
#include "bench/support/Cronometro.h"
#include "bench/support/Principal.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/impressao/ghost.h"
#include "kormov/database/Esquema64.h"
#include "kormov/invoices/ImprimeFatura.h"
#include "platform/printer/PrinterInfo.h"
#include "platform/settings/Settings.h"
#include "tests/support/FaturaTeste.h"

#include <benchmark/benchmark.h>
#include <cairo-ps.h>
#include <cairo.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Lives written into the invoice. The cairo side also stops drawing rows at this count.
constexpr int kVidas = 50000;
const QString kGrupo = QStringLiteral("1234567890001");

// A program folder with a fresh database holding the invoice.
struct Instalacao {
    QTemporaryDir pasta;
    QString banco() const { return pasta.filePath(QStringLiteral("KORMOV.mdb")); }
    QString senha() const {
        return platform::Settings(pasta.filePath(QStringLiteral("KORMOV.ini"))).databasePassword();
    }
    Instalacao() {
        // Set before the settings file is made, pointing the program at this temporary folder.
        qputenv("KORMOV_PASTA", QFile::encodeName(pasta.path()));
        platform::Settings(pasta.filePath(QStringLiteral("KORMOV.ini"))).ensureFile();
        // The database takes the password stored in the freshly ensured settings file, the same
        // one senha later gives to extrato.
        platform::db::Connection c = kormov::criaBancoNovo(banco(), senha());
        platform::db::Transaction t(c);
        testsupport::FaturaTeste f(c, kGrupo, 1234, 0);
        f.parametro().fatura().plano(1, 3);
        f.cobertura(1, 1, 930, 19, 100, QStringLiteral("S"), QStringLiteral("S"),
                    QStringLiteral("MN"));
        f.cobertura(1, 1, 930, 27, 100, QStringLiteral("N"), QStringLiteral("S"),
                    QStringLiteral("IEA"));
        f.cobertura(1, 1, 825, 35, 50, QStringLiteral("N"), QStringLiteral("N"),
                    QStringLiteral("IPA"));
        f.taxa(1, 1, 31, 3.5, 32, 1.25);
        testsupport::FaturaTeste::Vida v;
        v.serv1 = 31;
        v.assist1 = 3.5;
        v.serv2 = 32;
        v.assist2 = 1.25;
        for (int i = 0; i < kVidas; ++i) {
            // The first 48,000 lives get movement type 0, the next 1,000 get 1, and the last 1,000
            // get 11. For example, 48500 gives 1 and 49500 gives 11.
            v.tpmov = i < kVidas - 2000 ? 0 : (i < kVidas - 1000 ? 1 : 11);
            v.certificado = i + 1;
            v.nome = QStringLiteral("SEGURADO DE TESTE %1").arg(i, 5, 10, QLatin1Char('0'));
            v.premioVg = 10 + i % 50;
            v.premioAp = 1 + i % 7;
            // Life 0 gives 10 + 1 + 4.75 = 15.75. The cairo rows show these same texts, "10,00",
            // "1,00" and "15,75".
            v.premioTotal = v.premioVg + v.premioAp + 4.75;
            v.capitais = {{930, 19, 10000.0 * (i % 9 + 1), QStringLiteral(" ")},
                          {825, 35, 5000.0 * (i % 3 + 1), QStringLiteral(" ")}};
            f.vida(v);
        }
        // One totals row for each of five movement types, all with the same amounts.
        for (int tipo : {0, 1, 5, 10, 11}) {
            testsupport::FaturaTeste::Total total;
            total.tpmov = tipo;
            total.qtdeVg = total.qtdeAp = 1000;
            total.prVg = total.prTotal = 12345.67;
            f.total(total);
        }
        // Committed and closed, so each extrato call opens the file on its own.
        t.commit();
        c.close();
    }
};

// The statement once; answers its pages.
int extrato(const Instalacao& instalacao) {
    kormov::Contexto ctx;
    ctx.Conexao_Banco.open(instalacao.banco(), instalacao.senha());
    ctx.Printer.select(platform::printer::pdfPrinter());
    ctx.Printer.setOrientation(platform::printer::kPaisagem);
    kormov::ImpressaoFatura pedido;
    pedido.Codigo = kGrupo;
    pedido.Fatura.Numero_Fatura = 1234;
    pedido.Gerar_PDF = true;
    pedido.Sufixo_Vigencia = QStringLiteral(" vigência 01022010");
    kormov::Imprime_Fatura(ctx).IMPR_FATURA(pedido);
    return pedido.Pagina_Atual;
}

// cairo's write callback: a short write is reported to cairo as a write error.
cairo_status_t escreve(void* arquivo, const unsigned char* dados, unsigned int tamanho) {
    return std::fwrite(dados, 1, tamanho, static_cast<FILE*>(arquivo)) == tamanho
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

// The same pages drawn with cairo alone: A4 landscape in twips, the header's
// and the footer's texts on every page, the lives' rows of the same texts at
// the same places, as many rows a page as the statement puts there.
void mesmasPaginasNoCairo(const QTemporaryDir& pasta, int paginas) {
    const QString ps = pasta.filePath(QStringLiteral("paginas.ps"));
    const QString pdf = pasta.filePath(QStringLiteral("paginas.pdf"));
    {
        FILE* arquivo = std::fopen(QFile::encodeName(ps).constData(), "wb");
        cairo_surface_t* superficie =
            cairo_ps_surface_create_for_stream(escreve, arquivo, 841.89, 595.28);
        cairo_t* cr = cairo_create(superficie);
        cairo_scale(cr, 1.0 / 20, 1.0 / 20);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        auto texto = [&](double x, double y, double tamanho, const char* t) {
            cairo_set_font_size(cr, tamanho * 20);
            cairo_move_to(cr, x, y + tamanho * 18);
            cairo_show_text(cr, t);
        };
        auto molduraECabecalho = [&](double topoVidas) {
            cairo_set_line_width(cr, 5);
            // The frame starts 1070 twips above the first row and reaches 10585, where the
            // 900-twip footer box begins.
            cairo_rectangle(cr, 100, topoVidas, 16060, 10585 - topoVidas);
            cairo_rectangle(cr, 120, 10585, 16000, 900);
            cairo_stroke(cr);
            texto(100, 150, 12, "VANTORA SEGUROS S/A");
            for (int i = 0; i < 16; ++i) {
                texto(200 + i * 1000, topoVidas + 430, 5, "Coluna");
            }
            for (int i = 0; i < 9; ++i) {
                texto(120 + i * 1700, 10710 + (i % 3) * 100, 6, "Legenda do rodape");
            }
            texto(15000, 11050, 7, "Pagina: 1");
        };
        char linha[64];
        int vida = 0;
        for (int pagina = 0; pagina < paginas; ++pagina) {
            double y = pagina == 0 ? 4320 : 2020;
            molduraECabecalho(y - 1070);
            for (; vida < kVidas && y <= 10350; ++vida, y += 120) {
                std::snprintf(linha, sizeof linha, "SEGURADO DE TESTE %05d", vida);
                texto(200, y, 5, "1");
                texto(600, y, 5, "12345");
                texto(800, y, 5, linha);
                texto(3500, y, 5, "17/05/1970");
                texto(4100, y, 5, "12345");
                texto(4800, y, 5, "01/02/2010");
                texto(5600, y, 5, "1");
                texto(6000, y, 5, "70.000");
                texto(6300, y, 5, " ");
                texto(6800, y, 5, "10.000");
                texto(7100, y, 5, " ");
                texto(12800, y, 5, "1");
                texto(13200, y, 5, "3,50");
                texto(13750, y, 5, "1,25");
                texto(14400, y, 5, "10,00");
                texto(14600, y, 5, " ");
                texto(15100, y, 5, "1,00");
                texto(15280, y, 5, " ");
                texto(15800, y, 5, "15,75");
                texto(16020, y, 5, " ");
            }
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(superficie);
        cairo_surface_destroy(superficie);
        std::fclose(arquivo);
        // The conversion is part of the cairo side's time, as the spool conversion is part of the
        // statement's.
        kormov::Converte_PS_PDF(ps, pdf);
    }
}

void ExtratoAoLadoDoCairo(benchmark::State& state) {
    // The database of 50,000 lives is built once, before any round is timed.
    const Instalacao instalacao;
    const QTemporaryDir pasta;
    for (auto _ : state) {
        bench::Tempos doExtrato;
        bench::Tempos doCairo;
        int paginas = 0;
        for (int rodada = 0; rodada < bench::kRodadas; ++rodada) {
            // The statement runs first in the first round: the cairo side
            // draws as many pages as it printed.
            bench::emTurnos(
                rodada,
                [&] {
                    const bench::Cronometro c;
                    paginas = extrato(instalacao);
                    doExtrato.conta(c);
                },
                [&] {
                    const bench::Cronometro c;
                    mesmasPaginasNoCairo(pasta, paginas);
                    doCairo.conta(c);
                });
        }
        // The manual time is the statement's wall time. parede is in milliseconds, so pages per
        // second is pages divided by parede, times 1e3.
        state.SetIterationTime(doExtrato.parede / 1e3);
        state.counters["paginas"] = paginas;
        state.counters["razao"] = doExtrato.parede / doCairo.parede;
        state.counters["razao_mediana"] =
            bench::medianaDasRazoes(doExtrato.paredes, doCairo.paredes);
        std::printf("paginas: %d; extrato %.1f paginas/s, cairo direto %.1f paginas/s\n", paginas,
                    paginas / doExtrato.parede * 1e3, paginas / doCairo.parede * 1e3);
        bench::imprimeRazoes("extrato", doExtrato, "cairo direto", doCairo);
        // The target is only printed; nothing here checks it.
        std::printf("alvo: razao 1.5 ou menos\n");
    }
}

}  // namespace

BENCHMARK(ExtratoAoLadoDoCairo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Set before QApplication is created so it runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::rodaBenchmarks(argc, argv);
}
