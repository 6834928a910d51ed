/*
 * Tests the print form's proposal option. A run prints one PDF page per holder whose movement
 * needs a proposal, and only after the job succeeds does it mark MOV_FLAG_PROPOSTA with S. The
 * tests read the PDF back as positioned words and check each field at twip coordinates through
 * trecho. They also check the message shown instead of printing when every proposal is already
 * flagged, when a movement flag holds an unexpected value, or when the sub-group uses a
 * pre-printed form. A run with imprime's second argument false, or one whose printer fails, leaves
 * the flags at N.
 */
#include "tests/kormov/invoices/ImpressaoFixture.h"

#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

namespace testsupport {
namespace {

using platform::ui::MessageBoxSeam;

// An empty subclass, so these tests share ImpressaoTest's setup under their own fixture name.
class PropostaTest : public ImpressaoTest {};

// The words of the line at `topo` twips between two lefts, joined.
QString trecho(const std::vector<PalavraPdf>& todas, int pagina, int topo, int de, int ate) {
    QStringList textos;
    for (const PalavraPdf& p : todas) {
        // The top must lie within 2 points of pt(topo). The left edge runs from 1 point before de
        // up to 1 point before ate, so a word starting at ate belongs to the next column. For
        // example, topo 800 is 40 points, so words with tops from 38 to 42 points count.
        if (p.pagina == pagina && std::abs(p.yMin - pt(topo)) <= 2 && p.xMin >= pt(de) - 1 &&
            p.xMin < pt(ate) - 1) {
            textos << p.texto;
        }
    }
    return textos.join(QLatin1Char(' '));
}

TEST_F(PropostaTest, UmaPaginaPorTitularEFlagsSoDepoisDoTrabalho) {
    imprime("OptProp");
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('\n')).toStdString();
    const QString arquivo = pdf();
    ASSERT_FALSE(arquivo.isEmpty());
    const std::vector<PalavraPdf> todas = palavras(arquivo);
    // Ana (inclusion) and Gustavo (transfer in) need one; Daniela has no movement.
    const PalavraPdf* ana = acha(todas, QStringLiteral("ANA"));
    const PalavraPdf* gustavo = acha(todas, QStringLiteral("GUSTAVO"));
    ASSERT_NE(ana, nullptr);
    ASSERT_NE(gustavo, nullptr);
    EXPECT_NE(ana->pagina, gustavo->pagina);
    EXPECT_EQ(acha(todas, QStringLiteral("DANIELA")), nullptr);
    // Takes the largest page number carried by any word.
    int paginas = 0;
    for (const PalavraPdf& p : todas) {
        paginas = std::max(paginas, p.pagina);
    }
    EXPECT_EQ(paginas, 2);

    EXPECT_EQ(flag(kAna), QStringLiteral("S"));
    EXPECT_EQ(flag(kGustavo), QStringLiteral("S"));
    EXPECT_EQ(flag(kDaniela), QStringLiteral("N"));
    EXPECT_EQ(flag(kBruno, 2), QStringLiteral("N"));  // the spouse keeps her own

    // Daniela still needs one, but has no movement: a run prints no page.
    imprime("OptProp");
    // A second run with only a holder who has no movement left prints nothing, shows nothing and
    // leaves that flag at N.
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(flag(kDaniela), QStringLiteral("N"));

    // Once every proposal is printed: the way to the second copy.
    conexao.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_FLAG_PROPOSTA = 'S' "
                                   "WHERE MOV_CODSBG = ?"),
                    {kGrupoImp});
    // The option is chosen and the button clicked directly. With every flag at S, the click only
    // yields the message below.
    w<QRadioButton>(imprimir, "OptProp")->setChecked(true);
    w<QPushButton>(imprimir, "Command1")->click();
    ASSERT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Proposta de Adesão já impressa! Para imprimi-la novamente, entre na opção '2ª "
                  "Via da Proposta de Adesão'.")});
    // The already-printed case is reported as information, not as an error.
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Information);
}

TEST_F(PropostaTest, PaginaComMascaraDadosConjugeECoberturas) {
    imprime("OptProp");
    const QString arquivo = pdf();
    ASSERT_FALSE(arquivo.isEmpty());
    const std::vector<PalavraPdf> todas = palavras(arquivo);
    // All field checks below use the proponent's own page.
    const int p = acha(todas, QStringLiteral("ANA"))->pagina;
    const QString texto = textoLayout(arquivo);
    for (const char* fixo :
         {"Proposta de Adesão", "Declaração de Saúde e Atividade", "Respostas Sim/Não",
          "1ª Testemunha", "2ª Testemunha", "Visto do Estipulante",
          "todas as cláusulas das Condições Gerais", "Já foi seqüestrado ou sofreu ameaças"}) {
        // The fixed texts are searched in the layout text, so they are checked regardless of their
        // position.
        EXPECT_TRUE(contem(texto, QString::fromUtf8(fixo))) << fixo;
    }
    // The group line.
    EXPECT_EQ(trecho(todas, p, 800, 350, 1700), QStringLiteral("0321"));
    EXPECT_EQ(trecho(todas, p, 800, 1700, 3250), QStringLiteral("45678"));
    EXPECT_EQ(trecho(todas, p, 800, 3250, 4400), QStringLiteral("0012"));
    EXPECT_EQ(trecho(todas, p, 800, 4400, 5800), QStringLiteral("1"));
    EXPECT_EQ(trecho(todas, p, 800, 5800, 11000), QStringLiteral("FILIAL NORTE"));
    // The proponent.
    EXPECT_EQ(trecho(todas, p, 1350, 350, 5800), QStringLiteral("ANA SOUZA"));
    // The CPF is looked for at top 1370 rather than 1350. Within trecho's 2-point tolerance, both
    // tops match words between 66.5 and 69.5 points.
    EXPECT_EQ(trecho(todas, p, 1370, 5800, 7700), QStringLiteral("012.345.678-90"));
    EXPECT_EQ(trecho(todas, p, 1350, 7780, 9000), QStringLiteral("15/06/1970"));
    EXPECT_EQ(trecho(todas, p, 1730, 350, 1700), QStringLiteral("Inclusão"));
    EXPECT_EQ(trecho(todas, p, 1730, 1700, 4400), QStringLiteral("ANALISTA"));
    EXPECT_EQ(trecho(todas, p, 1730, 4400, 5800), QStringLiteral("10/01/2000"));
    // The salary is printed with a decimal comma but no grouping dots.
    EXPECT_EQ(trecho(todas, p, 1730, 5800, 7700), QStringLiteral("3000,00"));
    EXPECT_EQ(trecho(todas, p, 1730, 9890, 11500), QStringLiteral("01/04/2008"));
    // The spouse.
    EXPECT_EQ(trecho(todas, p, 2310, 350, 5800), QStringLiteral("BRUNO SOUZA"));
    EXPECT_EQ(trecho(todas, p, 2310, 5800, 7700), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(trecho(todas, p, 2650, 350, 1700), QStringLiteral("Inclusão"));

    // Coverages by code: the obligatory ones are shares of the principal,
    // the one coded before it too; an optional one without capital is left
    // out; the fifth line opens the right column.
    struct Linha {
        int topo;
        int esquerda;
        const char* susep;
        const char* descricao;
        const char* capital;
    };
    // Rows with left 300 are in the left column and rows with left 5770 in the right one. Within a
    // column, each row sits 150 twips below the previous one.
    const Linha linhas[] = {
        {3950, 300, "15414.000003/03-33", "AUXFUN", "30.000,00"},
        {4100, 300, "15414.000001/01-11", "MN", "100.000,00"},
        {4250, 300, "15414.000002/02-22", "IEA", "50.000,00"},
        {4400, 300, "15414.000004/04-44", "IP", "20.000,00"},
        {3950, 5770, "15414.000006/06-66", "MAJ", "5.000,00"},
    };
    for (const Linha& l : linhas) {
        // The column bounds depend on the side: the description starts at 1845 or 7355, and the
        // capital at 4545 or 10055.
        const int descricao = l.esquerda == 300 ? 1845 : 7355;
        const int capital = l.esquerda == 300 ? 4545 : 10055;
        EXPECT_EQ(trecho(todas, p, l.topo, l.esquerda, descricao), QString::fromUtf8(l.susep));
        EXPECT_EQ(trecho(todas, p, l.topo, descricao, capital), QString::fromUtf8(l.descricao));
        // The capital's window ends at 5700 on the left side, before the right column's 5770, or
        // at 11500 on the right side.
        EXPECT_EQ(trecho(todas, p, l.topo, capital, l.esquerda == 300 ? 5700 : 11500),
                  QString::fromUtf8(l.capital));
    }
    // The right column's second row is empty, since only one coverage reaches that column.
    EXPECT_EQ(trecho(todas, p, 4100, 5770, 11500), QString());
    // acha is limited to the proponent's page, so the word may still appear on the other holder's
    // page.
    EXPECT_EQ(acha(todas, QStringLiteral("HO"), p), nullptr);

    // Gustavo: principal 200000, the share capped at the maximum; no spouse, no salary box.
    const int g = acha(todas, QStringLiteral("GUSTAVO"))->pagina;
    // Only the capital column is read on the second holder's page.
    EXPECT_EQ(trecho(todas, g, 4250, 4545, 5700), QStringLiteral("80.000,00"));
    EXPECT_EQ(trecho(todas, g, 3950, 4545, 5700), QStringLiteral("60.000,00"));
    // The whole width of the spouse's row is empty on that page.
    EXPECT_EQ(trecho(todas, g, 2310, 350, 11500), QString());
    EXPECT_EQ(trecho(todas, g, 1730, 350, 1700), QStringLiteral("Incl.p/Transf."));
}

TEST_F(PropostaTest, MovimentoComErroImpedeAsPropostas) {
    // One holder's flag is set to a value other than S or N. The check then refuses the whole run
    // before printing.
    conexao.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_FLAG_PROPOSTA = 'Y' "
                                   "WHERE MOV_CODSBG = ? AND MOV_CPF = ?"),
                    {kGrupoImp, kDaniela});
    auto* opcao = w<QRadioButton>(imprimir, "OptProp");
    opcao->setChecked(true);
    w<QPushButton>(imprimir, "Command1")->click();
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Há movimento com necessidade de impressão da Proposta de Adesão mas eles "
                  "possuem erros. Favor corrigí-los primeiro.")});
    // No PDF is produced, and the flags of the other holders stay unchanged.
    EXPECT_TRUE(pdf().isEmpty());
    EXPECT_EQ(flag(kAna), QStringLiteral("N"));
}

TEST_F(PropostaTest, TrabalhoCanceladoOuFalhoDeixaAsFlags) {
    // Every flag stays N and no message is shown.
    imprime("OptProp", false);
    EXPECT_EQ(flag(kAna), QStringLiteral("N"));
    EXPECT_EQ(flag(kGustavo), QStringLiteral("N"));
    EXPECT_TRUE(mensagens().isEmpty());

    // A file where the spool folder should be: the printer fails.
    QFile::remove(path(QStringLiteral("PDF/PADRAO.PRN")));
    QDir(path(QStringLiteral("PDF"))).removeRecursively();
    QFile bloqueio(path(QStringLiteral("PDF")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    imprime("OptProp");
    // Exactly one message is shown: a critical one naming the form's mask.
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Critical);
    EXPECT_TRUE(
        MessageBoxSeam::shown()[0].text.contains(QStringLiteral("Form Imprimir - Máscara DSA")))
        << MessageBoxSeam::shown()[0].text.toStdString();
    EXPECT_EQ(flag(kAna), QStringLiteral("N"));
    EXPECT_EQ(flag(kGustavo), QStringLiteral("N"));
}

TEST_F(PropostaTest, FormularioPreImpressoIndicaASegundaVia) {
    // Every proposal is flagged as printed, and the sub-group is switched to the pre-printed form
    // in both the table and the in-memory current sub-group.
    conexao.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_FLAG_PROPOSTA = 'S' "
                                   "WHERE MOV_CODSBG = ?"),
                    {kGrupoImp});
    conexao.execute(QStringLiteral("UPDATE PARAMETRO SET SBG_DPS = 'S', SBG_IMPRDPS = 'N' "
                                   "WHERE SBG_CODSBG = ?"),
                    {kGrupoImp});
    contexto.Subgrupo_Atual.SBG_DPS = QStringLiteral("S");
    contexto.Subgrupo_Atual.SBG_IMPRDPS = QStringLiteral("N");
    auto* opcao = w<QRadioButton>(imprimir, "OptProp");
    opcao->setChecked(true);
    w<QPushButton>(imprimir, "Command1")->click();
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Você optou por utilizar formulário pré-impresso (padrão Vantora). Caso deseje "
                  "imprimir a Proposta de Adesão entre na opção '2ª Via da Proposta de Adesão'.")});
}

// The form's fixed lines were drawn for Tahoma's widths: with a wider stand-in
// the longest ones ran past the page's right edge.
TEST_F(PropostaTest, TextosFixosCabemNaLarguraDaPagina) {
    // Without that face the widths would differ, so the test is skipped rather than failed.
    if (!QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) {
        GTEST_SKIP() << "Tahoma's metric-compatible face (fonts-wine) is not installed";
    }
    imprime("OptProp");
    const QString arquivo = pdf();
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_TRUE(fontes(arquivo).join(u'\n').contains(QStringLiteral("Tahoma")));
    // A4 is 595 points wide; a quarter of an inch stays free at its right.
    constexpr double kDireitaUtil = 595 - 18;
    for (const PalavraPdf& p : palavras(arquivo)) {
        // Every word on every page must end at or before 577 points.
        EXPECT_LE(p.xMax, kDireitaUtil) << p.texto.toStdString() << " na página " << p.pagina;
    }
}

}  // namespace
}  // namespace testsupport
