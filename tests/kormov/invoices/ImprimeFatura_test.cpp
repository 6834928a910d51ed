/*
 * Checks Imprime_Fatura::IMPR_FATURA, which prints an invoice statement into a PDF file. Each case
 * builds the invoice's rows with FaturaTeste, prints, and reads the file back as lines of
 * positioned words. Expected totals come from totalDe, which sums the same lives the test inserts,
 * so each printed total can be compared with the sum of the rows printed above it. The helper
 * methods find lines by their top (perto) or their opening text (acha), or single words (palavra).
 * Linha's comecaEm, valorEm and sinalEm then read a line at a column given in twips. The cases
 * cover the lives list, the header and blocks, page breaks, the summary and totalizer modes, the
 * billing summary, the prestamista layout and the failure paths.
 */
#include "kormov/invoices/ImprimeFatura.h"

#include "kormov/common/Contexto.h"
#include "kormov/invoices/TextosFatura.h"
#include "platform/errors/Error.h"
#include "platform/printer/PrinterInfo.h"
#include "platform/ui/MessageBox.h"
#include "tests/kormov/invoices/PaginasPdf.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/FaturaTeste.h"
#include "tests/support/LeituraPdf.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <map>

using namespace kormov;
using testinvoices::Linha;
using testinvoices::pt;
using testsupport::FaturaTeste;
using testsupport::PalavraPdf;

namespace {

// Invoice code passed as Codigo and used in the PDF's name.
const QString kCodigo = QStringLiteral("0001234560042");
// Invoice number; with re-invoice 0, the file name reads "n.1230".
constexpr qint32 kFatura = 123;

// Columns of the lives list and of its totals lines, in twips.
constexpr double kCapitalMN = 6300;
constexpr double kCapitalIPA = 7100;
// Columns of the two assistance values, assist1 and assist2 of the lives built below.
constexpr double kAssist1 = 13350;
constexpr double kAssist2 = 13900;
// Premium columns: life group, personal accident and the total.
constexpr double kPremioVG = 14580;
constexpr double kPremioAP = 15260;
constexpr double kPremioTotal = 16000;

// Factor applied to a magnitude whose sign string is "-".
double sinal(bool negativo) {
    return negativo ? -1.0 : 1.0;
}

// The insurer's totals of a set of lives: magnitudes and signs.
FaturaTeste::Total totalDe(int tpmov, const std::vector<FaturaTeste::Vida>& vidas) {
    // Each life adds +1 to the count, or −1 for an exit (tpmov 6 or 11). Premiums add with their
    // own signs and assistances without one; capitals go to mn for branch 930 and to ipa
    // otherwise.
    double qtde = 0, vg = 0, ap = 0, a24 = 0, afun = 0, total = 0, mn = 0, ipa = 0;
    for (const auto& v : vidas) {
        const bool saida = v.tpmov == 6 || v.tpmov == 11;
        qtde += saida ? -1 : 1;
        vg += v.premioVg * sinal(v.sinalVg == QLatin1String("-"));
        ap += v.premioAp * sinal(v.sinalAp == QLatin1String("-"));
        total += v.premioTotal * sinal(v.sinalTot == QLatin1String("-"));
        a24 += v.assist1;
        afun += v.assist2;
        for (const auto& c : v.capitais) {
            (c.ramo == 930 ? mn : ipa) += c.valor;
        }
    }
    FaturaTeste::Total t;
    t.tpmov = tpmov;
    // Sign string of a result: "-" when negative, a space otherwise.
    auto s = [](double x) { return x < 0 ? QStringLiteral("-") : QStringLiteral(" "); };
    // Both counts carry the same magnitude and sign; e.g. the two lives of group 11 give qtde −2,
    // stored as 2 with "-".
    t.qtdeVg = std::fabs(qtde);
    t.qtdeAp = std::fabs(qtde);
    t.sinalQVg = t.sinalQAp = s(qtde);
    // E.g. group 11's VG premiums −11 and −5.55 sum to −16.55, stored as 16.55 with "-".
    t.prVg = std::fabs(vg);
    t.sinalVVg = s(vg);
    t.prAp = std::fabs(ap);
    t.sinalVAp = s(ap);
    t.a24hs = a24;
    t.afun = afun;
    t.prTotal = std::fabs(total);
    t.sinalVTot = s(total);
    // One capital entry per branch, with the same branch and coverage pairs as the lives'
    // capitals.
    t.capitais = {{930, 19, mn, {}}, {825, 35, ipa, {}}};
    return t;
}

// Fixture that moves the database connection into the context and selects a PDF printer in
// landscape. fatura builds the rows for code kCodigo, invoice 123 and re-invoice 0 over that
// connection.
class ImprimeFaturaTest : public testsupport::BancoTeste {
protected:
    Contexto ctx;
    std::unique_ptr<FaturaTeste> fatura;

    void SetUp() override {
        BancoTeste::SetUp();
        // The connection from BancoTeste now lives in ctx, where both the printing code and the
        // builder reach it.
        ctx.Conexao_Banco = std::move(conexao);
        ctx.Printer.select(platform::printer::pdfPrinter());
        ctx.Printer.setOrientation(platform::printer::kPaisagem);
        // Built after the move, so it works over ctx.Conexao_Banco.
        fatura = std::make_unique<FaturaTeste>(ctx.Conexao_Banco, kCodigo, kFatura, 0);
    }

    void TearDown() override {
        // Released before the connection it was built over is closed.
        fatura.reset();
        ctx.Conexao_Banco.close();
        BancoTeste::TearDown();
    }

    // Plan 1 with a main life-group coverage, a mandatory one without a
    // capital column and an optional personal-accident one; two services.
    void coberturasPadrao(const FaturaTeste::Parametro& p = {}) {
        // Calls chain on the builder; p defaults to an empty parameter set.
        fatura->parametro(p).fatura().plano(1, 3);
        fatura->cobertura(1, 1, 930, 19, 100, QStringLiteral("S"), QStringLiteral("S"),
                          QStringLiteral("MN"));
        fatura->cobertura(1, 1, 930, 27, 100, QStringLiteral("N"), QStringLiteral("S"),
                          QStringLiteral("IEA"));
        fatura->cobertura(1, 1, 825, 35, 50, QStringLiteral("N"), QStringLiteral("N"),
                          QStringLiteral("IPA"));
        fatura->cobertura(1, 3, 930, 19, 50, QStringLiteral("S"), QStringLiteral("S"),
                          QStringLiteral("MN"));
        // Service values 3.5 and 1.25 match assist1 and assist2 of the lives, and appear in the
        // plan's line as 3,50 and 1,25.
        fatura->taxa(1, 1, 31, 3.5, 32, 1.25);
    }

    // One life with both services and two capitals; negativo puts "-" on all three premium signs.
    FaturaTeste::Vida vida(int tpmov, qint64 certificado, const QString& nome, double vg, double ap,
                           bool negativo) {
        FaturaTeste::Vida v;
        v.tpmov = tpmov;
        v.certificado = certificado;
        v.nome = nome;
        v.serv1 = 31;
        v.assist1 = 3.5;
        v.serv2 = 32;
        v.assist2 = 1.25;
        v.premioVg = vg;
        v.premioAp = ap;
        // The total premium includes the assistances: 3.5 + 1.25 = 4.75.
        v.premioTotal = vg + ap + 4.75;
        const QString s = negativo ? QStringLiteral("-") : QStringLiteral(" ");
        v.sinalVg = v.sinalAp = v.sinalTot = s;
        // Capitals vary with the certificate: certificate 101 gives 10000 × (101 % 7 + 1) = 40000
        // and 5000 × (101 % 3 + 1) = 15000.
        v.capitais = {{930, 19, 10000.0 * double(certificado % 7 + 1), QStringLiteral(" ")},
                      {825, 35, 5000.0 * double(certificado % 3 + 1), QStringLiteral(" ")}};
        return v;
    }

    // Lives of five groups and the insurer's totals of each, of the
    // sub-total (groups below 5) and of the total.
    void vidasPadrao() {
        // Keyed by tpmov, so the loop below inserts the groups in ascending order: 0, 1, 3, 6, 11.
        std::map<int, std::vector<FaturaTeste::Vida>> grupos;
        // Incremented before use, so certificates run from 101.
        qint64 certificado = 100;
        auto junta = [&](int tpmov, const QString& nome, double vg, double ap, bool negativo) {
            grupos[tpmov].push_back(vida(tpmov, ++certificado, nome, vg, ap, negativo));
        };
        junta(0, QStringLiteral("ANA SEM MOVIMENTO"), 10.1, 2.2, false);
        junta(0, QStringLiteral("BRUNO SEM MOVIMENTO"), 20.25, 3.3, false);
        junta(0, QStringLiteral("CARLA SEM MOVIMENTO"), 15, 1.5, false);
        junta(1, QStringLiteral("DANIEL INCLUIDO"), 12.34, 2.66, false);
        junta(1, QStringLiteral("ELISA INCLUIDA"), 7.5, 1, false);
        junta(3, QStringLiteral("FABIO ALTERADO"), 3.2, 0.8, true);
        junta(6, QStringLiteral("GABI EXCLUIDA RETRO"), 9.9, 1.1, true);
        junta(11, QStringLiteral("HUGO EXCLUIDO"), 11, 2, true);
        junta(11, QStringLiteral("IARA EXCLUIDA"), 5.55, 0.45, true);
        std::vector<FaturaTeste::Vida> abaixoDe5, todas;
        // Each group's lives go in first, then the group's total row.
        for (const auto& [tpmov, vidas] : grupos) {
            for (const auto& v : vidas) {
                fatura->vida(v);
                todas.push_back(v);
                // Groups below 5 feed the sub-total (tpmov 5); every life feeds the total (tpmov
                // 10).
                if (tpmov < 5) {
                    abaixoDe5.push_back(v);
                }
            }
            fatura->total(totalDe(tpmov, vidas));
        }
        fatura->total(totalDe(5, abaixoDe5));
        fatura->total(totalDe(10, todas));
    }

    // Request for the invoice under test; Gerar_PDF is on by default, so the output lands at
    // arquivoPdf.
    ImpressaoFatura pedido(bool pdf = true) {
        ImpressaoFatura p;
        p.Codigo = kCodigo;
        p.Fatura.Numero_Fatura = kFatura;
        p.Fatura.Numero_Refatura = 0;
        p.Gerar_PDF = pdf;
        p.Sufixo_Vigencia = QStringLiteral(" vigência 01022010");
        return p;
    }

    // Name a PDF run writes: the code, the invoice and re-invoice number, then the suffix.
    QString arquivoPdf() const {
        return path(QStringLiteral("PDF/Fatura ") + kCodigo +
                    QStringLiteral(" n.1230 vigência 01022010.PDF"));
    }

    // Prints, checks the file name reported back in Arquivo_PDF, and reads the file's words
    // grouped into lines.
    std::vector<Linha> imprime(ImpressaoFatura p) {
        Imprime_Fatura(ctx).IMPR_FATURA(p);
        EXPECT_EQ(p.Arquivo_PDF, arquivoPdf());
        // When KORMOV_GUARDA_PDF is set, the file is also copied there. The old copy is removed
        // first because QFile::copy does not overwrite.
        if (qEnvironmentVariableIsSet("KORMOV_GUARDA_PDF")) {
            QFile::remove(qEnvironmentVariable("KORMOV_GUARDA_PDF"));
            QFile::copy(arquivoPdf(), qEnvironmentVariable("KORMOV_GUARDA_PDF"));
        }
        return testinvoices::linhas(testsupport::palavras(arquivoPdf()));
    }

    // Every word of the page whose top lies at Y (twips), as one line.
    static Linha perto(const std::vector<Linha>& ls, int pagina, double y) {
        // Gathers words from all lines of the page, not just one, so every word whose top is
        // within 0.6 of pt(y) joins.
        Linha junta{pagina, pt(y), {}};
        for (const Linha& l : ls) {
            for (const PalavraPdf& p : l.palavras) {
                if (l.pagina == pagina && std::fabs(p.yMin - pt(y)) < 0.6) {
                    junta.palavras.push_back(p);
                }
            }
        }
        // Sorted left to right so that texto() reads in page order.
        std::sort(junta.palavras.begin(), junta.palavras.end(),
                  [](const PalavraPdf& a, const PalavraPdf& b) { return a.xMin < b.xMin; });
        return junta;
    }

    // For checks where the spacing between words varies.
    static QString semEspacos(const Linha& l) { return l.texto().remove(QLatin1Char(' ')); }

    // First word with exactly this text on the page, or nullptr.
    static const PalavraPdf* palavra(const std::vector<Linha>& ls, const QString& texto,
                                     int pagina) {
        for (const Linha& l : ls) {
            for (const PalavraPdf& p : l.palavras) {
                if (l.pagina == pagina && p.texto == texto) {
                    return &p;
                }
            }
        }
        return nullptr;
    }

    // First line whose text starts with comeco, on the given page or, when pagina is negative, on
    // any page.
    static const Linha* acha(const std::vector<Linha>& ls, const QString& comeco, int pagina = -1) {
        for (const Linha& l : ls) {
            if ((pagina < 0 || l.pagina == pagina) && l.texto().startsWith(comeco)) {
                return &l;
            }
        }
        return nullptr;
    }
};

// What one group of the printed list holds: the sums of its life rows and
// its totals line.
struct GrupoLido {
    // Life rows counted under the group's title.
    int vidas = 0;
    std::map<double, double> somas;  // column (twips) -> signed sum of the rows
    // The group's totals line, found by its label; null until seen.
    const Linha* totais = nullptr;
};

// Walks the lives list up to the billing summary. It checks each group's totals line, the
// sub-total and the total against the signed sums of the rows printed above them, and checks their
// order on the pages.
TEST_F(ImprimeFaturaTest, CadaTotalDaListaEASomaDeSuasVidasComSinais) {
    coberturasPadrao();
    vidasPadrao();
    const std::vector<Linha> ls = imprime(pedido());

    const std::vector<double> colunas{kCapitalMN, kCapitalIPA, kAssist1,    kAssist2,
                                      kPremioVG,  kPremioAP,   kPremioTotal};
    // Group title mapped to the label that opens its totals line.
    const std::map<QString, QString> rotulos{
        {QStringLiteral("Sem Movimentação"), QStringLiteral("Vidas s/ Movim.")},
        {QStringLiteral("Incluídos"), QStringLiteral("Vidas Incluídas")},
        {QStringLiteral("Alterados"), QStringLiteral("Vidas Alteradas")},
        {QStringLiteral("Excluidos com Retroatividade"), QStringLiteral("Vidas Excl.c/Retr.")},
        {QStringLiteral("Excluídos"), QStringLiteral("Vidas Excluidas")}};
    std::vector<QString> ordem;
    std::map<QString, GrupoLido> grupos;
    QString atual;
    const Linha* subTotal = nullptr;
    const Linha* total = nullptr;
    // Each life row is credited to the last title seen before it.
    for (const Linha& l : ls) {
        const QString t = l.texto();
        // The summary area's figures are not part of the list.
        if (t.startsWith(QLatin1String("RESUMO DA COBRANÇA"))) {
            break;
        }
        // A title is a line whose text equals a key exactly and starts at 800 twips.
        if (rotulos.count(t) && l.comecaEm(800)) {
            atual = t;
            ordem.push_back(t);
            continue;
        }
        // Life rows start at 200 twips; column headers starting with "TP " are skipped.
        if (l.comecaEm(200) && !atual.isEmpty() && !t.startsWith(QLatin1String("TP "))) {
            GrupoLido& g = grupos[atual];
            ++g.vidas;
            for (double c : colunas) {
                // A column left blank on a row adds 0.
                g.somas[c] += l.valorEm(c).value_or(0);
            }
            continue;
        }
        // Totals lines are recognised by their label's opening text and recorded under the group's
        // title.
        for (const auto& [titulo, rotulo] : rotulos) {
            if (t.startsWith(rotulo)) {
                grupos[titulo].totais = &l;
            }
        }
        if (t.startsWith(QLatin1String("SUB-TOTAL")) && l.comecaEm(800)) {
            subTotal = &l;
        }
        if (t.startsWith(QLatin1String("TOTAL ")) && l.comecaEm(800)) {
            total = &l;
        }
    }

    // Titles appear once each, in ascending tpmov order.
    ASSERT_EQ(ordem, (std::vector<QString>{QStringLiteral("Sem Movimentação"),
                                           QStringLiteral("Incluídos"), QStringLiteral("Alterados"),
                                           QStringLiteral("Excluidos com Retroatividade"),
                                           QStringLiteral("Excluídos")}));
    std::map<double, double> somaAbaixoDe5, somaTodas;
    int vidasAbaixoDe5 = 0, vidasTodas = 0;
    for (const QString& titulo : ordem) {
        const GrupoLido& g = grupos[titulo];
        ASSERT_NE(g.totais, nullptr) << titulo.toStdString();
        // Exit groups (tpmov 6 and 11) have titles beginning with "Exclu".
        const bool saida = titulo.startsWith(QLatin1String("Exclu"));
        SCOPED_TRACE(g.totais->texto().toStdString());
        // Lives counted under "VG:" and "AP:", the sign of an exit before them.
        EXPECT_EQ(g.totais->valorEm(2700).value_or(-1), g.vidas);
        // The AP count of an exit group reads as negative, hence the flip.
        EXPECT_EQ(g.totais->valorEm(3330).value_or(-1) * (saida ? -1 : 1), g.vidas);
        // The sign at 2520 is printed only on exit groups.
        EXPECT_EQ(g.totais->sinalEm(2520), saida);
        for (double c : colunas) {
            ASSERT_TRUE(g.totais->valorEm(c).has_value()) << c;
            // Exits add into somaTodas and the others into somaAbaixoDe5, the same split that
            // totalDe uses.
            EXPECT_NEAR(*g.totais->valorEm(c), g.somas.at(c), 0.005) << c;
            (saida ? somaTodas : somaAbaixoDe5)[c] += g.somas.at(c);
        }
        (saida ? vidasTodas : vidasAbaixoDe5) += g.vidas * (saida ? -1 : 1);
    }
    ASSERT_NE(subTotal, nullptr);
    ASSERT_NE(total, nullptr);
    // The total's count is the lives below 5 less the exits: 6 − 3 = 3 with vidasPadrao's data.
    vidasTodas += vidasAbaixoDe5;
    EXPECT_EQ(subTotal->valorEm(2700).value_or(-1), vidasAbaixoDe5);
    // The total's count prints without a sign, so only its magnitude is compared.
    EXPECT_EQ(std::abs(vidasTodas), total->valorEm(2700).value_or(-1));
    for (double c : colunas) {
        EXPECT_NEAR(subTotal->valorEm(c).value_or(-1), somaAbaixoDe5[c], 0.005) << c;
        // The total line adds the exits' sums to the sub-total's.
        EXPECT_NEAR(total->valorEm(c).value_or(-1), somaAbaixoDe5[c] + somaTodas[c], 0.005) << c;
    }
    // The sub-total closes the groups below 5 and the total the groups below
    // 10, before the next group's title.
    const auto posicao = [&](const Linha* l) { return std::pair(l->pagina, l->y); };
    EXPECT_LT(posicao(grupos[QStringLiteral("Alterados")].totais), posicao(subTotal));
    EXPECT_LT(posicao(subTotal), posicao(acha(ls, QStringLiteral("Excluidos com Retroatividade"))));
    EXPECT_LT(posicao(grupos[QStringLiteral("Excluidos com Retroatividade")].totais),
              posicao(total));
    EXPECT_LT(posicao(total), posicao(acha(ls, QStringLiteral("Excluídos"))));
}

// With a history row added, checks the two notices of a PDF run, the header texts at their places
// on page 1 and the policy and coverage block. It also checks the summary, the history and the
// footer on the last page.
TEST_F(ImprimeFaturaTest, CabecalhoBlocosEArquivoPdfComOsAvisos) {
    coberturasPadrao();
    vidasPadrao();
    fatura->historico(QStringLiteral("COBRANÇA DE DIFERENÇA"), QStringLiteral("DEVOLUÇÃO SIAPE"));
    const std::vector<Linha> ls = imprime(pedido());

    // The notices of a PDF run, after the file is whole.
    const auto& avisos = platform::ui::MessageBoxSeam::shown();
    // The success notice, then the folder notice, both with the program's title and an exclamation
    // icon.
    ASSERT_EQ(avisos.size(), 2u);
    EXPECT_EQ(avisos[0].text,
              QStringLiteral("Geração do Boleto/Fatura em PDF Gerados c/ Sucesso!!"));
    EXPECT_EQ(avisos[1].text, QStringLiteral("Os Arquivos Encontram-se no Diretório ") +
                                  QDir::toNativeSeparators(path(QStringLiteral("PDF"))));
    for (const auto& a : avisos) {
        EXPECT_EQ(a.title, QStringLiteral("Vantora S/A - Movimentação Eletrônica de Segurados"));
        EXPECT_EQ(a.icon, platform::ui::Icon::Exclamation);
    }

    struct Lugar {
        const char* comeco;
        double x;
        double y;
    };
    // Texts at their places (top left, twips) on the first page.
    for (const Lugar& l : std::vector<Lugar>{
             {"VANTORA SEGUROS S/A", 100, 150},
             {"APÓLICE", 6000, 550},
             {"DADOS DO ESTIPULANTE", 160, 950},
             {"Estipulante", 160, 1300},
             {"Cep", 160, 1900},
             {"Ap.VG/AP", 5200, 1300},
             {"Data de Emissão", 13150, 1300},
             {"DADOS DO SEGURO", 160, 2400},
             {"Nº do Plano", 300, 2700},
         }) {
        // Each entry's first word must start at x, and the line must hold the whole text.
        const Linha linha = perto(ls, 1, l.y);
        const PalavraPdf* p = linha.comecaEm(l.x);
        ASSERT_NE(p, nullptr) << l.comeco << " | " << linha.texto().toStdString();
        EXPECT_EQ(p->texto, QString::fromUtf8(l.comeco).section(QLatin1Char(' '), 0, 0));
        EXPECT_TRUE(linha.texto().contains(QString::fromUtf8(l.comeco))) << l.comeco;
    }
    // The APÓLICE line; its numbers start at fixed columns.
    const Linha apolice = perto(ls, 1, 550);
    // Policy and group numbers without their leading zeros, the invoice in decimal.
    ASSERT_NE(apolice.comecaEm(6900), nullptr);
    EXPECT_EQ(apolice.comecaEm(6900)->texto, QStringLiteral("123456"));
    EXPECT_EQ(apolice.comecaEm(8800)->texto, QStringLiteral("42"));
    EXPECT_EQ(apolice.comecaEm(10900)->texto, QStringLiteral("123"));

    // Spaces are removed, so only the characters and their order matter.
    EXPECT_TRUE(semEspacos(perto(ls, 1, 1300)).contains(QStringLiteral("Ap.VG/AP:12345/67890")));
    EXPECT_TRUE(semEspacos(perto(ls, 1, 1900)).contains(QStringLiteral("01001-000")));
    EXPECT_TRUE(semEspacos(perto(ls, 1, 1500)).contains(QStringLiteral("01/02/2010à28/02/2010")));
    EXPECT_TRUE(semEspacos(perto(ls, 1, 1700)).contains(QStringLiteral("10/03/2010")));

    // Coverage block: one percentage column per titular coverage, right-aligned
    // 700 twips apart, and the plan's line below with its service values.
    const Linha colunas = perto(ls, 1, 2950);
    // Percentage column captions of the coverages, in plan order.
    EXPECT_TRUE(colunas.texto().contains(QStringLiteral("MN IEA IP")))
        << colunas.texto().toStdString();
    // Plan line: 1 at 500 and at 1700, then the service values and the coverage percentages.
    const Linha plano = perto(ls, 1, 3100);
    ASSERT_NE(plano.comecaEm(500), nullptr);
    EXPECT_EQ(plano.comecaEm(500)->texto, QStringLiteral("1"));
    ASSERT_NE(plano.comecaEm(1700), nullptr);
    EXPECT_EQ(plano.comecaEm(1700)->texto, QStringLiteral("1"));
    // Services first, then one percentage per coverage, the last three 700 twips apart.
    for (const auto& [x, valor] : std::vector<std::pair<double, const char*>>{
             {2500, "3,50"}, {3450, "1,25"}, {4480, "100,00"}, {5180, "100,00"}, {5880, "50,00"}}) {
        ASSERT_NE(plano.comecaEm(x), nullptr) << x;
        EXPECT_EQ(plano.comecaEm(x)->texto, QString::fromUtf8(valor));
    }

    // Summary area and footer on the last page.
    const int ultima = ls.back().pagina;
    // ultima is the page of the last line read.
    EXPECT_NE(acha(ls, QStringLiteral("RESUMO DA COBRANÇA (valores expressos em reais)"), ultima),
              nullptr);
    const Linha* historico = nullptr;
    // Keeps the last matching line on that page.
    for (const Linha& l : ls) {
        if (l.pagina == ultima && l.texto().contains(QStringLiteral("COBRANÇA DE DIFERENÇA"))) {
            historico = &l;
        }
    }
    ASSERT_NE(historico, nullptr);
    // The history row sits near pt(10180), within 3.
    EXPECT_NEAR(historico->y, pt(10180), 3);
    const Linha* pagina = acha(ls, QStringLiteral("Página: "), ultima);
    ASSERT_NE(pagina, nullptr);
    // The footer shows the page's own number.
    EXPECT_EQ(pagina->texto(), QStringLiteral("Página: %1").arg(ultima));
}

// Four hundred lives of one group force page breaks. Checks the progress callback, that every row
// is printed above the footer, and that each page repeats the frame, the footer and the column
// header.
TEST_F(ImprimeFaturaTest, SubgrupoGrandeQuebraPaginasRepetindoMolduraECabecalhos) {
    coberturasPadrao();
    std::vector<FaturaTeste::Vida> vidas;
    // One transaction around the 400 inserts, committed before printing.
    platform::db::Transaction transacao(ctx.Conexao_Banco);
    for (int i = 0; i < 400; ++i) {
        vidas.push_back(vida(0, 1000 + i,
                             QStringLiteral("SEGURADO %1").arg(i, 4, 10, QLatin1Char('0')), 10, 1,
                             false));
        fatura->vida(vidas.back());
    }
    fatura->total(totalDe(0, vidas));
    fatura->total(totalDe(5, vidas));
    fatura->total(totalDe(10, vidas));
    transacao.commit();

    ImpressaoFatura p = pedido();
    std::vector<std::pair<int, int>> progresso;
    // Records every (done, total) call.
    p.Progresso = [&](int feitas, int total) { progresso.emplace_back(feitas, total); };
    const std::vector<Linha> ls = imprime(p);
    // One call per life, the last one reporting 400 of 400.
    ASSERT_EQ(progresso.size(), 400u);
    EXPECT_EQ(progresso.back(), std::pair(400, 400));

    int paginas = 0;
    std::map<int, int> vidasPorPagina;
    int vidasLidas = 0;
    for (const Linha& l : ls) {
        paginas = std::max(paginas, l.pagina);
        // Life rows read "1 " first and carry a SEGURADO name.
        if (l.texto().startsWith(QLatin1String("1 ")) &&
            l.texto().contains(QLatin1String("SEGURADO"))) {
            ++vidasPorPagina[l.pagina];
            ++vidasLidas;
            // Every row above the footer.
            EXPECT_LT(l.y, pt(10585));
        }
    }
    EXPECT_EQ(vidasLidas, 400);
    ASSERT_GE(paginas, 6);
    for (int n = 1; n <= paginas; ++n) {
        SCOPED_TRACE(n);
        // Each page repeats the APÓLICE frame, a footer near pt(11050) numbered with its page, and
        // the column header.
        EXPECT_NE(palavra(ls, QStringLiteral("APÓLICE"), n), nullptr);
        const Linha* rodape = acha(ls, QStringLiteral("Página: "), n);
        ASSERT_NE(rodape, nullptr);
        EXPECT_EQ(rodape->texto(), QStringLiteral("Página: %1").arg(n));
        EXPECT_NEAR(rodape->y, pt(11050), 3);
        EXPECT_NE(acha(ls, QStringLiteral("TP Ítem Nome do Segurado"), n), nullptr);
    }
    // A continuation page starts its lives right below the header.
    const Linha* cabecalho = acha(ls, QStringLiteral("TP Ítem Nome do Segurado"), 2);
    ASSERT_NE(cabecalho, nullptr);
    // On page 2 the header's top is at pt(950 + 150 + 80 + 200 + 150) = pt(1530), within 3.
    EXPECT_NEAR(cabecalho->y, pt(950 + 150 + 80 + 200 + 150), 3);
    // A continuation page holds more than 60 lives.
    EXPECT_GT(vidasPorPagina[2], 60);
    EXPECT_NE(acha(ls, QStringLiteral("RESUMO DA COBRANÇA"), paginas), nullptr);
}

TEST_F(ImprimeFaturaTest, ResumidaDeixaAsVidasSemMovimentoETotalizadoraSoOsTotais) {
    coberturasPadrao();
    vidasPadrao();
    ImpressaoFatura resumida = pedido();
    resumida.Relatorio_Resumido = true;
    std::vector<Linha> ls = imprime(resumida);
    QString tudo;
    for (const Linha& l : ls) {
        tudo += l.texto() + QLatin1Char('\n');
    }
    EXPECT_FALSE(tudo.contains(QStringLiteral("ANA SEM MOVIMENTO")));
    // The title stands alone on its line.
    EXPECT_TRUE(tudo.contains(QStringLiteral("\nSem Movimentação\n")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("Vidas s/ Movim.")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("DANIEL INCLUIDO")));

    ImpressaoFatura totalizadora = pedido();
    totalizadora.Relatorio_Totalizador = true;
    ls = imprime(totalizadora);
    tudo.clear();
    std::vector<double> ysTotais;
    for (const Linha& l : ls) {
        tudo += l.texto() + QLatin1Char('\n');
        // Totals lines start at 800: five group totals, the sub-total and the total.
        if (l.comecaEm(800) && (l.texto().startsWith(QLatin1String("Vidas")) ||
                                l.texto().startsWith(QLatin1String("SUB-TOTAL")) ||
                                l.texto().startsWith(QLatin1String("TOTAL ")))) {
            ysTotais.push_back(l.y);
        }
    }
    for (const char* ausente :
         {"ANA SEM MOVIMENTO", "HUGO EXCLUIDO", "\nIncluídos\n", "\nSem Movimentação\n"}) {
        EXPECT_FALSE(tudo.contains(QString::fromUtf8(ausente))) << ausente;
    }
    ASSERT_EQ(ysTotais.size(), 7u);
    for (size_t i = 1; i < ysTotais.size(); ++i) {
        EXPECT_NEAR(ysTotais[i] - ysTotais[i - 1], pt(350), 0.6);
    }
}

// Total rows of types 1, 2, 3, 4 and 6 feed the totalizing summary, which merges pairs of types
// into one line with one net sign.
TEST_F(ImprimeFaturaTest, ResumoTotalizadorSomaDoisTiposComSinaisEImprimeUmSinal) {
    coberturasPadrao();
    // Rows with two lives per branch and fixed assistances of 1 and 0.5.
    auto total = [](int tpmov, double vg, const char* sinalVg, double tot, const char* sinalTot) {
        FaturaTeste::Total t;
        t.tpmov = tpmov;
        t.qtdeVg = t.qtdeAp = 2;
        t.prVg = vg;
        t.sinalVVg = QString::fromUtf8(sinalVg);
        t.prTotal = tot;
        t.sinalVTot = QString::fromUtf8(sinalTot);
        t.a24hs = 1;
        t.afun = 0.5;
        return t;
    };
    fatura->total(total(1, 100.25, " ", 120, " "));
    fatura->total(total(2, 50, "-", 60, "-"));
    fatura->total(total(3, 20, " ", 20, " "));
    fatura->total(total(4, 30, "-", 30, "-"));
    fatura->total(total(6, 7.5, "-", 7.5, "-"));

    const std::vector<Linha> ls = imprime(pedido());
    const int ultima = ls.back().pagina;
    auto linhaEm = [&](double y) { return perto(ls, ultima, y); };
    struct Caso {
        const char* linha;
        double y;
        double premioVG;
        double premioTotal;
    };
    // "Incl. + Reabilit" nets types 1 and 2: 100.25 − 50 = 50.25 and 120 − 60 = 60. "Alterados"
    // nets types 3 and 4: 20 − 30 = −10. "Excl. Retroativ" is type 6 alone: −7.5.
    for (const Caso& c : std::vector<Caso>{{"Incl. + Reabilit", 8900, 50.25, 60},
                                           {"Alterados", 9200, -10, -10},
                                           {"Excl. Retroativ", 9700, -7.5, -7.5}}) {
        SCOPED_TRACE(c.linha);
        const Linha linha = linhaEm(c.y);
        const Linha* l = &linha;
        EXPECT_NEAR(l->valorEm(13090).value_or(-999), c.premioVG, 0.001);
        EXPECT_NEAR(l->valorEm(15830).value_or(-999), c.premioTotal, 0.001);
        // One sign, and only the result's.
        int sinais = 0;
        for (const PalavraPdf& p : l->palavras) {
            // Counts words right of pt(10600) that hold a minus sign.
            sinais += p.xMin > pt(10600) && p.texto.contains(QLatin1Char('-'));
        }
        // One sign per negative figure: none on the first line, two on the others.
        EXPECT_EQ(sinais, (c.premioVG < 0) + (c.premioTotal < 0));
    }
    // The assistances of both types added up, without sign.
    EXPECT_NEAR(linhaEm(8900).valorEm(14900).value_or(-1), 3, 0.001);
}

// Billing summary with VG, AP and service rows and a SIAPE amount. Checks the signed premiums, the
// service total on the VG line only, the amounts to pay and the notes.
TEST_F(ImprimeFaturaTest, ResumoDaCobrancaComServicoTotalENotas) {
    FaturaTeste::Fatura f;
    // 12.5 shows as "R$ 12,50" in the SIAPE note.
    f.siape = 12.5;
    f.totalPagar = 1234.5;
    fatura->parametro().fatura(f).plano(1, 3);
    fatura->cobertura(1, 1, 930, 19, 100, QStringLiteral("S"), QStringLiteral("S"),
                      QStringLiteral("MN"));
    fatura->cobertura(1, 1, 825, 35, 50, QStringLiteral("N"), QStringLiteral("N"),
                      QStringLiteral("IPA"));
    fatura->taxa(1, 1, 31, 3.5, 0, 0);
    FaturaTeste::Resumo vg;
    vg.tipo = 1;
    vg.premioLiq = 1000;
    vg.sinalLiq = QStringLiteral("-");
    vg.iof = 3.83;
    vg.totalPagar = 1003.83;
    // AP copies vg's IOF, then takes its own type, premium, sign and total.
    FaturaTeste::Resumo ap = vg;
    ap.tipo = 2;
    ap.premioLiq = 200;
    ap.sinalLiq = QStringLiteral(" ");
    ap.totalPagar = 203.83;
    FaturaTeste::Resumo servico;
    servico.tipo = 3;
    servico.totalPagar = 26.84;
    fatura->resumo(vg).resumo(ap).resumo(servico);

    const std::vector<Linha> ls = imprime(pedido());
    const int ultima = ls.back().pagina;
    const Linha vgLinha = perto(ls, ultima, 8650);
    const Linha apLinha = perto(ls, ultima, 8950);
    const Linha* linhaVG = &vgLinha;
    const Linha* linhaAP = &apLinha;
    // The "-" of the VG row comes out as a negative number.
    EXPECT_NEAR(linhaVG->valorEm(3900).value_or(0), -1000, 0.001);
    EXPECT_NEAR(linhaAP->valorEm(3900).value_or(0), 200, 0.001);
    // The service total, 26.84, shows on the VG line only.
    EXPECT_EQ(linhaVG->valorEm(5600), std::optional<double>(26.84));
    EXPECT_FALSE(linhaAP->valorEm(5600).has_value());
    // The invoice's total to pay, on its own line at 9200.
    EXPECT_EQ(perto(ls, ultima, 9200).valorEm(9350), std::optional<double>(1234.5));
    EXPECT_NEAR(linhaVG->valorEm(9350).value_or(0), 1003.83, 0.001);

    QString tudo;
    for (const Linha& l : ls) {
        if (l.pagina == ultima) {
            tudo += l.texto() + QLatin1Char('\n');
        }
    }
    EXPECT_TRUE(
        tudo.contains(QStringLiteral("O Premio Liquido e o IOF do ramo principal "
                                     "contemplam os serviços.")));
    EXPECT_TRUE(
        tudo.contains(QStringLiteral("Do valor de acerto de devolução, considerar R$ 12,50 "
                                     "referente ao desconto SIAPE")));
    EXPECT_TRUE(
        tudo.contains(QStringLiteral("RESUMO TOTALIZADOR (valores em reais acrescido de "
                                     "IOF)")));
    // No history row: the captions stand alone.
    EXPECT_TRUE(tudo.contains(QStringLiteral("\nHistórico Acerto Cobrança:")));
}

// Prestamista grouping (tipoGrupoFat "P") with another company code. Expects a different company
// name, the policy at a different place, and one Prestamista line with the netted premium and the
// larger count. Also expects the "TP =" legend and no Prêmios caption.
TEST_F(ImprimeFaturaTest, PrestamistaNumaSoLinhaComSomasComSinal) {
    FaturaTeste::Parametro p;
    p.tipoGrupoFat = QStringLiteral("P");
    p.cia = QStringLiteral("09999");
    coberturasPadrao(p);
    FaturaTeste::Resumo vg;
    vg.tipo = 1;
    vg.premioLiq = 100;
    vg.sinalLiq = QStringLiteral("-");
    FaturaTeste::Resumo ap;
    ap.tipo = 2;
    ap.premioLiq = 30;
    fatura->resumo(vg).resumo(ap);
    FaturaTeste::Total t;
    t.tpmov = 0;
    t.qtdeVg = 8;
    t.qtdeAp = 11;
    fatura->total(t);

    const std::vector<Linha> ls = imprime(pedido());
    // The other legal entity for another company code.
    EXPECT_NE(acha(ls, QStringLiteral("VANTORA VIDA E PREVIDÊNCIA S/A"), 1), nullptr);
    const Linha apolice = perto(ls, 1, 1300);
    EXPECT_TRUE(apolice.texto().contains(QStringLiteral("Apólice :")));
    ASSERT_NE(apolice.comecaEm(6000), nullptr);
    EXPECT_EQ(apolice.comecaEm(6000)->texto, QStringLiteral("123456"));
    const int ultima = ls.back().pagina;
    const Linha prestamista = perto(ls, ultima, 8650);
    ASSERT_NE(perto(ls, ultima, 8670).comecaEm(180), nullptr);
    EXPECT_EQ(perto(ls, ultima, 8670).comecaEm(180)->texto, QStringLiteral("Prestamista"));
    // −100 + 30 = −70.
    EXPECT_NEAR(prestamista.valorEm(3900).value_or(0), -70, 0.001);
    // The larger count of the two.
    EXPECT_EQ(prestamista.valorEm(11150), std::optional<double>(11));
    // Legend line on page 1, naming "TP =" and "Coberturas =".
    const Linha* rodape = acha(ls, QStringLiteral("TP ="), 1);
    ASSERT_NE(rodape, nullptr);
    EXPECT_TRUE(rodape->texto().contains(QStringLiteral("Coberturas =")));
    QString tudo;
    for (const Linha& l : ls) {
        tudo += l.texto() + QLatin1Char('\n');
    }
    EXPECT_FALSE(tudo.contains(QStringLiteral("Prêmios")));
}

// With the FATURA rows deleted, the print raises an error from this source that names invoice 123.
// It closes the document, clears Gerar_PDF, and writes no file and no notice.
TEST_F(ImprimeFaturaTest, FalhaDuranteOExtratoEncerraODocumentoEChegaComAOrigem) {
    coberturasPadrao();
    vidasPadrao();
    // Lives and totals stay; only the invoice rows are gone.
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM FATURA"));
    ImpressaoFatura p = pedido();
    try {
        Imprime_Fatura(ctx).IMPR_FATURA(p);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.source(), QStringLiteral("Classe Imprime Fatura -IMPR_FATURA"));
        EXPECT_TRUE(e.description().contains(QStringLiteral("123")));
    }
    EXPECT_FALSE(ctx.Printer.documentOpen());
    EXPECT_FALSE(p.Gerar_PDF);
    EXPECT_TRUE(platform::ui::MessageBoxSeam::shown().empty());
    EXPECT_FALSE(QFile::exists(arquivoPdf()));
}

// When the new file cannot be made, the error leaves the earlier PDF as it was and shows no
// notice. It also clears Gerar_PDF and reports no file.
TEST_F(ImprimeFaturaTest, ConversaoFalhaSemAvisoDeSucessoEGuardaOPdfAnterior) {
    coberturasPadrao();
    vidasPadrao();
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("PDF"))));
    // The earlier file's content, read back at the end.
    write(QStringLiteral("PDF/Fatura ") + kCodigo + QStringLiteral(" n.1230 vigência 01022010.PDF"),
          "anterior");
    // Where the new file would be made stands a folder.
    ASSERT_TRUE(QDir().mkpath(arquivoPdf() + QStringLiteral(".novo")));
    ImpressaoFatura p = pedido();
    // Any platform::Error will do here; only its side effects are checked.
    EXPECT_THROW(Imprime_Fatura(ctx).IMPR_FATURA(p), platform::Error);
    EXPECT_TRUE(platform::ui::MessageBoxSeam::shown().empty());
    EXPECT_EQ(read(QStringLiteral("PDF/Fatura ") + kCodigo +
                   QStringLiteral(" n.1230 vigência 01022010.PDF")),
              QByteArray("anterior"));
    EXPECT_FALSE(p.Gerar_PDF);
    EXPECT_TRUE(p.Arquivo_PDF.isEmpty());
}

}  // namespace
