// Every printed document read back from its PDF with long, realistic data:
// no two words' boxes overlap, no two texts printed apart read as one word,
// and every word lies inside the page's margins.
#include "tests/kormov/invoices/BoletoFixture.h"
#include "tests/kormov/invoices/FaturaFixture.h"
#include "tests/kormov/invoices/ImpressaoFixture.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/FaturaTeste.h"
#include "tests/support/LeituraPdf.h"

#include "kormov/common/impressao/FonteBarras.h"
#include "kormov/common/impressao/ghost.h"
#include "kormov/invoices/EstadoImpressao.h"
#include "kormov/invoices/ImprimeBoleto.h"
#include "kormov/invoices/ImprimeFatura.h"
#include "platform/printer/PrinterInfo.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

using namespace kormov;
using testsupport::PalavraPdf;

namespace {

// The band along every edge of the sheet where nothing is printed; the
// statement's own layout begins 100 twips (5 points) in.
constexpr double kMargemPagina = 4.5;
// Boxes may touch by this much: the reader's boxes run from the font's
// ascent to its descent, beyond the letters themselves.
constexpr double kToqueTolerado = 0.5;
// Two texts on one line closer than this read as one word: less than the
// narrowest blank of the smallest print. A sign printed 20 twips (1 point)
// after its amount belongs to it.
constexpr double kEspacoMinimo = 0.9;

// Width and height of one PDF page in points, as pdfinfo reports them.
struct TamanhoPagina {
    double largura = 0;
    double altura = 0;
};

// Asks pdfinfo for every page from 1 to 9999, so that it prints one size line per page. Each "Page
// N size: W x H pts" line then becomes an entry keyed by N. A page missing from the output has no
// entry, and defeitosDoImpresso reports it.
std::map<int, TamanhoPagina> tamanhosDasPaginas(const QString& pdf) {
    const QString info = testsupport::executa(
        QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                    QStringLiteral("9999"), pdf});
    // Static, so the pattern is built once for all calls.
    static const QRegularExpression linha(
        QStringLiteral("Page +([0-9]+) size: +([0-9.]+) x ([0-9.]+) pts"));
    std::map<int, TamanhoPagina> tamanhos;
    for (auto it = linha.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        tamanhos[m.captured(1).toInt()] = {m.captured(2).toDouble(), m.captured(3).toDouble()};
    }
    return tamanhos;
}

// Gives a word's text, page and box to one decimal, e.g. "R" p.1 (10.0, 20.5)-(16.2, 30.1), so a
// failure names the exact place.
QString descreve(const PalavraPdf& p) {
    return QStringLiteral("\"%1\" p.%2 (%3, %4)-(%5, %6)")
        .arg(p.texto)
        .arg(p.pagina)
        .arg(p.xMin, 0, 'f', 1)
        .arg(p.yMin, 0, 'f', 1)
        .arg(p.xMax, 0, 'f', 1)
        .arg(p.yMax, 0, 'f', 1);
}

// What is wrong with the pages of a printed document: words over words,
// words outside the margins, texts that run into one word.
QStringList defeitosDoImpresso(const QString& pdf, const QStringList& separadas = {}) {
    // The words are read once and reused by the margin, pair and separate-word checks. A PDF with
    // no words at all counts as a defect, so a blank or failed print cannot pass.
    const std::vector<PalavraPdf> palavras = testsupport::palavras(pdf);
    const auto tamanhos = tamanhosDasPaginas(pdf);
    QStringList defeitos;
    if (palavras.empty()) {
        defeitos << QStringLiteral("nenhuma palavra lida em ") + pdf;
    }
    for (const PalavraPdf& p : palavras) {
        const auto t = tamanhos.find(p.pagina);
        if (t == tamanhos.end()) {
            defeitos << QStringLiteral("página sem tamanho: ") + descreve(p);
            continue;
        }
        // A word fails if any edge enters the 4.5-point band. On a page 612 points wide, xMax must
        // stay at or below 607.5.
        if (p.xMin < kMargemPagina || p.yMin < kMargemPagina ||
            p.xMax > t->second.largura - kMargemPagina ||
            p.yMax > t->second.altura - kMargemPagina) {
            defeitos << QStringLiteral("fora das margens: ") + descreve(p);
        }
    }
    // Each unordered pair is compared once, so the number of checks grows with the square of the
    // word count.
    for (size_t i = 0; i < palavras.size(); ++i) {
        for (size_t j = i + 1; j < palavras.size(); ++j) {
            const PalavraPdf& a = palavras[i];
            const PalavraPdf& b = palavras[j];
            // The bar code is printed three times over itself on purpose.
            if (a.pagina != b.pagina || a.texto == b.texto) {
                continue;
            }
            // These are the overlaps of the two boxes on each axis, and a negative value is the
            // gap between them. For a spanning 10–20 and b spanning 19.8–30, x = 20 − 19.8 = 0.2.
            const double x = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            const double y = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            const double altura = std::min(a.yMax - a.yMin, b.yMax - b.yMin);
            // Boxes that overlap by more than the tolerated touch on both axes are reported as
            // overlapping. The else below keeps such a pair from also being reported as glued.
            if (x > kToqueTolerado && y > kToqueTolerado) {
                defeitos << QStringLiteral("sobrepostas: ") + descreve(a) + QStringLiteral(" e ") +
                                descreve(b);
            } else if (y > altura / 2 && x > -kEspacoMinimo) {
                defeitos << QStringLiteral("coladas: ") + descreve(a) + QStringLiteral(" e ") +
                                descreve(b);
            }
        }
    }
    // Texts printed apart that must read as words of their own.
    for (const QString& s : separadas) {
        // The match must be exact: if the reader merged "01/02/2010" and "à" into one word,
        // neither is found on its own.
        const bool achada = std::any_of(palavras.begin(), palavras.end(),
                                        [&s](const PalavraPdf& p) { return p.texto == s; });
        if (!achada) {
            defeitos << QStringLiteral("não se lê como palavra própria: \"%1\"").arg(s);
        }
    }
    return defeitos;
}

// A copy of the PDF for a reviewer's eye, when asked for.
void guardaParaVer(const QString& pdf, const QString& nome) {
    // This does nothing unless the environment variable names a folder. The old copy is removed
    // first because QFile::copy does not overwrite an existing file.
    const QString pasta = qEnvironmentVariable("KORMOV_GUARDA_PAGINAS");
    if (!pasta.isEmpty()) {
        const QString destino = pasta + QLatin1Char('/') + nome;
        QFile::remove(destino);
        QFile::copy(pdf, destino);
    }
}

// --- The bank slip ---------------------------------------------------------

class PaginaBoletoTest : public testsupport::BoletoTest {
protected:
    // A long-named employer with long address lines.
    void insereParametroDoBoleto() override {
        // The values bind to the placeholders in order. The last two columns are fixed in the SQL
        // itself.
        ctx.Conexao_Banco.execute(
            QStringLiteral(
                "INSERT INTO PARAMETRO (SBG_CODSBG, SBG_NOME, SBG_ENDERECO, SBG_CEP, SBG_CIDADE, "
                "SBG_ESTADO, SBG_ESTIPULANTE, SBG_ESTR_APOIO, SBG_ESTR_VENDA, "
                "SBG_TIPO_GRUPO_FAT, SBG_BLOQ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ' ', 0)"),
            {kGrupo, QStringLiteral("DISTRIBUIDORA DE ALIMENTOS SERRA AZUL LTDA"),
             QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK, 1909 - CONJ. 142"),
             QStringLiteral("04543011"), QStringLiteral("SÃO JOSÉ DOS CAMPOS"),
             QStringLiteral("SP"), QStringLiteral("COMPANHIA BRASILEIRA DE DISTRIBUIÇÃO"),
             QStringLiteral("000001002"), QStringLiteral("000001001")});
    }

    QString imprimeBoletoLongo();
};

// The slip of a long-named employer, every instruction line filled, as a PDF.
QString PaginaBoletoTest::imprimeBoletoLongo() {
    // The amounts are given already formatted as printed, so the widest values reach the page as
    // they are.
    QVariantMap dados{
        {QStringLiteral("BOL_LOCPGTO_1"),
         QStringLiteral("PAGÁVEL PREFERENCIALMENTE NAS AGÊNCIAS DO BANCO VANTORA")},
        {QStringLiteral("BOL_LOCPGTO_2"),
         QStringLiteral("APÓS O VENCIMENTO PAGÁVEL SOMENTE NAS AGÊNCIAS DO BANCO VANTORA")},
        {QStringLiteral("BOL_VAL_TOTAL"), QStringLiteral("1.235.755,55")},
        {QStringLiteral("BOL_VAL_DOCTO"), QStringLiteral("1.235.755,55")},
    };
    const char* instrucoes[] = {
        "SR. CAIXA: NÃO RECEBER APÓS 30 DIAS DO VENCIMENTO.",
        "APÓS O VENCIMENTO COBRAR MULTA DE 2% E JUROS DE 0,033% AO DIA.",
        "PRÊMIO REFERENTE À FATURA 123/0 DO SEGURO DE VIDA EM GRUPO.",
        "PERÍODO DE COBERTURA: 01/02/2010 A 28/02/2010.",
        "O NÃO PAGAMENTO ATÉ O VENCIMENTO SUSPENDE AS COBERTURAS DO SEGURO.",
        "EM CASO DE DÚVIDAS LIGUE PARA A CENTRAL DE ATENDIMENTO 0800 123 4567.",
        "ESTE BOLETO SUBSTITUI QUALQUER OUTRO EMITIDO ANTERIORMENTE.",
        "VALORES EXPRESSOS EM REAIS, ACRESCIDOS DE IOF À ALÍQUOTA VIGENTE.",
        "QUITAÇÃO CONDICIONADA À COMPENSAÇÃO BANCÁRIA DESTE DOCUMENTO.",
    };
    // Fills BOL_DESCR_1 to BOL_DESCR_9, one key per entry of the nine-line array.
    for (int i = 0; i < 9; ++i) {
        dados[QStringLiteral("BOL_DESCR_%1").arg(i + 1)] = QString::fromUtf8(instrucoes[i]);
    }
    insereBoleto(123, 0, dados);

    Imprime_Boleto(ctx).IMPR_BOLETO(run);
    // Ends the print job, so the spool file is complete before it is converted.
    ctx.Printer.endDoc();
    const QString pdf = path(QStringLiteral("PDF/boleto-lido.PDF"));
    // EXPECT rather than ASSERT, so the path is still returned. A failed conversion then also
    // shows up as "nenhuma palavra lida" in the callers' checks.
    EXPECT_TRUE(Converte_PS_PDF(platform::printer::pdfSpoolPath(), pdf));
    guardaParaVer(pdf, QStringLiteral("boleto.pdf"));
    return pdf;
}

TEST_F(PaginaBoletoTest, BoletoSemPalavrasSobrepostasNemForaDasMargens) {
    const QString pdf = imprimeBoletoLongo();

    const QStringList defeitos = defeitosDoImpresso(pdf);
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PaginaBoletoTest, NenhumaLinhaDaMolduraAtravessaUmTexto) {
    const QString pdf = imprimeBoletoLongo();
    // At 200 dpi one point is 200 / 72 ≈ 2.78 pixels, the factor that maps the reader's point
    // boxes onto the picture.
    constexpr int kDpi = 200;
    const QImage imagem =
        testsupport::pagina(pdf, 1, kDpi).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(imagem.isNull());
    const double escala = kDpi / 72.0;
    // A rule through a text darkens a whole row of the picture from the
    // text's first letter to its last, between the capitals' top and the
    // baseline; letters alone never do, unless the word is a single stroke.
    QStringList riscadas;
    for (const PalavraPdf& p : testsupport::palavras(pdf)) {
        const double altura = p.yMax - p.yMin;
        // ceil and floor plus one pixel inward keep the scan strictly inside the box, clear of
        // neighbouring ink at its edges.
        const int x0 = int(std::ceil(p.xMin * escala)) + 1;
        const int x1 = int(std::floor(p.xMax * escala)) - 1;
        // Only the band from 17% to 80% of the box height is scanned. For a box 10 points high
        // with yMin 100, the rows run from ceil(101.7 × 2.78) = 283 to floor(108 × 2.78) = 300.
        const int y0 = int(std::ceil((p.yMin + 0.17 * altura) * escala));
        const int y1 = int(std::floor((p.yMin + 0.80 * altura) * escala));
        // Words under 8 pixels wide (about 2.9 points) are skipped, since a single-stroke letter
        // would darken its own rows. Rows are clipped to the picture's height.
        for (int y = std::max(y0, 0); x1 - x0 >= 8 && y <= y1 && y < imagem.height(); ++y) {
            const uchar* linha = imagem.constScanLine(y);
            bool escura = true;
            // A row counts as dark only if every pixel in it is below 128 on the 0–255 grey scale.
            // The scan stops at the first light pixel.
            for (int x = std::max(x0, 0); escura && x <= x1 && x < imagem.width(); ++x) {
                escura = linha[x] < 128;
            }
            // One dark row is enough to report the word, so each word appears at most once.
            if (escura) {
                riscadas << descreve(p);
                break;
            }
        }
    }
    EXPECT_TRUE(riscadas.isEmpty()) << riscadas.join(QLatin1Char('\n')).toStdString();
}

// --- The invoice statement -------------------------------------------------

class PaginasFaturaTest : public testsupport::BancoTeste {
protected:
    // ctx carries the database connection and the printer that Imprime_Fatura uses. fatura writes
    // the test invoice's rows under codigo.
    Contexto ctx;
    std::unique_ptr<testsupport::FaturaTeste> fatura;
    const QString codigo = QStringLiteral("0001234560042");

    // The base SetUp opens the connection, which is then moved into ctx, so only ctx.Conexao_Banco
    // is used afterwards. The printer writes PDF in landscape. The invoice builder is made on that
    // connection as invoice 123, reissue 0, the numbers every request below asks for.
    void SetUp() override {
        BancoTeste::SetUp();
        ctx.Conexao_Banco = std::move(conexao);
        ctx.Printer.select(platform::printer::pdfPrinter());
        ctx.Printer.setOrientation(platform::printer::kPaisagem);
        fatura = std::make_unique<testsupport::FaturaTeste>(ctx.Conexao_Banco, codigo, 123, 0);
    }

    // The invoice builder is released before the connection it was given is closed, then the base
    // class tears down.
    void TearDown() override {
        fatura.reset();
        ctx.Conexao_Banco.close();
        BancoTeste::TearDown();
    }

    // An invoice of a large employer: long names, two services, every
    // movement group, and groups the insurer sent no totals for.
    void faturaLonga() {
        testsupport::FaturaTeste::Parametro p;
        p.estipulante = QStringLiteral("COMPANHIA BRASILEIRA DE DISTRIBUIÇÃO");
        p.nome = QStringLiteral("DISTRIBUIDORA DE ALIMENTOS SERRA AZUL LTDA");
        p.endereco = QStringLiteral("AV. PRESIDENTE JUSCELINO KUBITSCHEK, 1909 CJ 142");
        p.email = QStringLiteral("beneficios.rh@serraazul.com.br");
        p.corretor = QStringLiteral("CORRETORA DE SEGUROS BOA FÉ E ASSOCIADOS");
        p.emailCorretor = QStringLiteral("atendimento@boafecorretora.com.br");
        p.cidade = QStringLiteral("SÃO JOSÉ DOS CAMPOS");
        // Chained calls set the employer's data, the invoice, and two plans, which the coverage
        // loop below then fills one by one.
        fatura->parametro(p).fatura().plano(1, 3).plano(2, 3);
        for (int plano : {1, 2}) {
            fatura->cobertura(plano, 1, 930, 19, 100, QStringLiteral("S"), QStringLiteral("S"),
                              QStringLiteral("MN"));
            fatura->cobertura(plano, 1, 930, 27, 100, QStringLiteral("N"), QStringLiteral("S"),
                              QStringLiteral("IEA"));
            fatura->cobertura(plano, 1, 825, 35, 50, QStringLiteral("N"), QStringLiteral("N"),
                              QStringLiteral("IPA"));
            fatura->cobertura(plano, 3, 930, 19, 50, QStringLiteral("S"), QStringLiteral("S"),
                              QStringLiteral("MN"));
            fatura->taxa(plano, 1, 31, 3.5, 32, 1.25);
        }
        const QString nomes[] = {
            QStringLiteral("MARIA APARECIDA DOS SANTOS FIGUEIREDO"),
            QStringLiteral("JOSÉ CARLOS DE OLIVEIRA MAGALHÃES FILHO"),
            QStringLiteral("ANA CAROLINA VASCONCELOS DE ALBUQUERQUE"),
            QStringLiteral("ROBERTO WAGNER MONTEIRO DA CUNHA NETO"),
            QStringLiteral("FRANCISCA DAS CHAGAS PEREIRA BITTENCOURT"),
        };
        qint64 certificado = 104500;
        int n = 0;
        // Eight movement types with four lives each make 32 lives. Names cycle through the five
        // with n++ % 5, so the same names recur across groups.
        for (int tpmov : {0, 1, 2, 3, 4, 6, 7, 11}) {
            for (int i = 0; i < 4; ++i) {
                testsupport::FaturaTeste::Vida v;
                v.tpmov = tpmov;
                // The fourth life of each group is type 2, and plans alternate 1, 2, 1, 2.
                v.tipo = i == 3 ? 2 : 1;
                v.certificado = ++certificado;
                // Only lives of movement 7 carry a second movement type, here 3.
                v.tpMovMult = tpmov == 7 ? 3 : 0;
                v.nome = nomes[n++ % 5];
                v.matricula = QStringLiteral("000123456789012");
                v.plano = 1 + i % 2;
                v.qm = 12;
                v.serv1 = 31;
                v.assist1 = 3.5;
                v.serv2 = 32;
                v.assist2 = 1.25;
                // Movements 6 and 11 are printed with a "-" beside every amount, and the others
                // with a blank. The totals of those two groups below are signed the same way.
                const bool saida = tpmov == 6 || tpmov == 11;
                const QString sinal = saida ? QStringLiteral("-") : QStringLiteral(" ");
                v.premioVg = 1234.56;
                v.sinalVg = sinal;
                v.premioAp = 234.56;
                v.sinalAp = sinal;
                v.premioTotal = 1473.87;
                v.sinalTot = sinal;
                v.capitais = {{930, 19, 1250000, sinal}, {825, 35, 625000, sinal}};
                fatura->vida(v);
            }
            // The insurer sends no totals for some groups: their lines are left out.
            if (tpmov == 0 || tpmov == 3) {
                continue;
            }
            testsupport::FaturaTeste::Total t;
            t.tpmov = tpmov;
            // Reached only for movements 1, 2, 4, 6, 7 and 11, since 0 and 3 skip to the next
            // group.
            t.qtdeVg = t.qtdeAp = 1234;
            if (tpmov == 6 || tpmov == 11) {
                t.sinalQVg = t.sinalQAp = t.sinalVVg = t.sinalVAp = t.sinalVTot =
                    QStringLiteral("-");
            }
            t.prVg = 123456.78;
            t.prAp = 23456.78;
            t.a24hs = 14.0;
            t.afun = 5.0;
            t.prTotal = 146932.56;
            t.capitais = {{930, 19, 125000000, {}}, {825, 35, 62500000, {}}};
            fatura->total(t);
        }
        // Groups 5 and 10 get totals but no lives, with figures an order of magnitude larger to
        // widen their columns.
        for (int tpmov : {5, 10}) {
            testsupport::FaturaTeste::Total t;
            t.tpmov = tpmov;
            t.qtdeVg = t.qtdeAp = 12345;
            t.prVg = 1234567.89;
            t.prAp = 234567.89;
            t.prTotal = 1469135.78;
            t.capitais = {{930, 19, 1250000000, {}}, {825, 35, 625000000, {}}};
            fatura->total(t);
        }
        // One summary per type, 1 to 3, each with seven-digit amounts.
        for (int tipo : {1, 2, 3}) {
            testsupport::FaturaTeste::Resumo r;
            r.tipo = tipo;
            r.acertoCobr = 1234.56;
            r.acertoDevol = 234.56;
            r.premioLiq = 1234567.89;
            r.iof = 4567.89;
            r.premioBruto = 1239135.78;
            r.totalPagar = 1239135.78;
            fatura->resumo(r);
        }
        fatura->historico(QStringLiteral("ACERTO DE COBRANÇA REFERENTE A INCLUSÕES RETROATIVAS"),
                          QStringLiteral("DEVOLUÇÃO DE PRÊMIO POR EXCLUSÕES COM RETROATIVIDADE"));
    }
};

TEST_F(PaginasFaturaTest, ExtratoSemPalavrasSobrepostasNemForaDasMargens) {
    faturaLonga();
    // Invoice 123, reissue 0 and codigo match what SetUp built. Gerar_PDF makes IMPR_FATURA fill
    // Arquivo_PDF, which is checked next.
    ImpressaoFatura pedido;
    pedido.Codigo = codigo;
    pedido.Fatura.Numero_Fatura = 123;
    pedido.Fatura.Numero_Refatura = 0;
    pedido.Gerar_PDF = true;
    pedido.Sufixo_Vigencia = QStringLiteral(" vigência 01022010");
    Imprime_Fatura(ctx).IMPR_FATURA(pedido);
    ASSERT_FALSE(pedido.Arquivo_PDF.isEmpty());
    guardaParaVer(pedido.Arquivo_PDF, QStringLiteral("fatura.pdf"));

    // The period's two dates with the word between them.
    const QStringList defeitos = defeitosDoImpresso(
        pedido.Arquivo_PDF,
        {QStringLiteral("01/02/2010"), QStringLiteral("à"), QStringLiteral("28/02/2010")});
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
}

// A life of several movements prints its movement's letter beside its type:
// certificates of up to nine digits, the widest the insurer sends, stay
// apart from both.
TEST_F(PaginasFaturaTest, MovimentacoesDiversasComCertificadosDeNoveDigitos) {
    faturaLonga();
    // Five more lives are added to the long invoice, with certificates of 7, 8 and 9 digits. Four
    // are movement 7 with different second movements, and one is an inclusion without one.
    const struct {
        int tpmov;
        int tpMovMult;
        qint64 certificado;
    } vidas[] = {{7, 1, 1234567},
                 {7, 2, 12345678},
                 {7, 4, 123456789},
                 {7, 11, 987654321},
                 {1, 0, 876543219}};
    for (const auto& c : vidas) {
        testsupport::FaturaTeste::Vida v;
        v.tpmov = c.tpmov;
        v.tpMovMult = c.tpMovMult;
        v.certificado = c.certificado;
        v.nome = QStringLiteral("ANA CAROLINA VASCONCELOS DE ALBUQUERQUE");
        v.premioTotal = 1473.87;
        fatura->vida(v);
    }
    ImpressaoFatura pedido;
    pedido.Codigo = codigo;
    pedido.Fatura.Numero_Fatura = 123;
    pedido.Fatura.Numero_Refatura = 0;
    pedido.Gerar_PDF = true;
    Imprime_Fatura(ctx).IMPR_FATURA(pedido);
    ASSERT_FALSE(pedido.Arquivo_PDF.isEmpty());
    guardaParaVer(pedido.Arquivo_PDF, QStringLiteral("fatura-certificados.pdf"));

    // Each certificate, and the letters "R" and "E", must be read as words of their own, so a
    // certificate printed against its letter or its type fails.
    const QStringList defeitos =
        defeitosDoImpresso(pedido.Arquivo_PDF,
                           {QStringLiteral("1234567"), QStringLiteral("12345678"),
                            QStringLiteral("123456789"), QStringLiteral("987654321"),
                            QStringLiteral("876543219"), QStringLiteral("R"), QStringLiteral("E")});
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
}

// --- The movement listing and the proposal ---------------------------------

class PaginasMovimentoTest : public testsupport::ImpressaoTest {
protected:
    void SetUp() override {
        ImpressaoTest::SetUp();
        // People of long names, every sex and marital state, the widest job title.
        const QString nomes[] = {
            QStringLiteral("MARIA APARECIDA DOS SANTOS FIGUEIREDO"),
            QStringLiteral("JOSÉ CARLOS DE OLIVEIRA MAGALHÃES FILHO"),
            QStringLiteral("ANA CAROLINA VASCONCELOS DE ALBUQUERQUE"),
            QStringLiteral("ROBERTO WAGNER MONTEIRO DA CUNHA NETO"),
        };
        // CPFs start at 70000000000 and step by 1000, so each has all 11 digits.
        double cpf = 70000000000;
        for (int i = 0; i < 4; ++i) {
            testsupport::MovimentoTeste m;
            m.cpf = cpf + 1000 * i;
            m.nome = nomes[i];
            m.tpmov = 1;
            m.flag = QStringLiteral("N");
            // Sex alternates between 1 and 2, and marital states run 1 to 4. Through TRATA_LIT
            // these print as Masc/Fem and Solteiro, Casado, Viúvo, Desq/Divorc, the texts the
            // listing test expects as separate words.
            m.sexo = 1 + i % 2;
            m.estadoCivil = 1 + i;
            m.certificado = 45123456 + i;
            m.salarioCentavos = QStringLiteral("9876543");
            m.matricula = QStringLiteral("2023004517");
            m.cargo = QStringLiteral("COORDENADO");
            m.capitais = {{930, 19, 1250000}, {825, 35, 625000}, {817, 54, 125000}};
            grava(m);
        }
    }
};

TEST_F(PaginasMovimentoTest, ListagemSemPalavrasSobrepostasNemForaDasMargens) {
    // Prints the listing for the four rows written in SetUp. pdf() returns an empty string when no
    // file was produced, which the ASSERT catches.
    imprime("OptRelAlfa");
    const QString arquivo = pdf();
    ASSERT_FALSE(arquivo.isEmpty());
    guardaParaVer(arquivo, QStringLiteral("listagem.pdf"));

    // Sex and marital state stand side by side in their columns.
    const QStringList defeitos =
        defeitosDoImpresso(arquivo, {QStringLiteral("Masc"), QStringLiteral("Fem"),
                                     QStringLiteral("Casado"), QStringLiteral("Solteiro"),
                                     QStringLiteral("Viúvo"), QStringLiteral("Desq/Divorc")});
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PaginasMovimentoTest, PropostaSemPalavrasSobrepostasNemForaDasMargens) {
    // Prints the proposal from the same four rows and checks it for overlaps and margins only.
    imprime("OptProp");
    const QString arquivo = pdf();
    ASSERT_FALSE(arquivo.isEmpty());
    guardaParaVer(arquivo, QStringLiteral("proposta.pdf"));

    const QStringList defeitos = defeitosDoImpresso(arquivo);
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
