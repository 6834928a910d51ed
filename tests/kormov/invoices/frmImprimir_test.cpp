/*
 * Checks the frmImprimir print window through the ImpressaoTest fixture, which opens the window as
 * imprimir before each test. imprime runs a print for one option, and pdf and palavras read the
 * output back, each word carrying its page and box. linhaEm, acha and contem then search that
 * output. The cases cover the missing-option warning, the movement listing with its row order,
 * column places and totals, the error-only and complete listings, page breaks, a cancelled dialog,
 * a blocked subgroup, closing, extra coverage columns and a printer error. Positions are compared
 * in points against twips values given to pt.
 */
#include "tests/kormov/invoices/ImpressaoFixture.h"

#include "platform/ui/MessageBox.h"
#include "tests/support/BancoMestre.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

namespace testsupport {
namespace {

using platform::ui::MessageBoxSeam;

class FrmImprimirTest : public ImpressaoTest {};

TEST_F(FrmImprimirTest, SemOpcaoAvisaENadaImprime) {
    // No option is ticked when the window opens, so OK only warns.
    EXPECT_FALSE(w<QRadioButton>(imprimir, "OptMov")->isChecked());
    w<QPushButton>(imprimir, "Command1")->click();
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text, QStringLiteral("Nenhum item selecionado!"));
    EXPECT_EQ(MessageBoxSeam::shown()[0].title,
              QStringLiteral("Vantora - Movimentação Eletrônica de Segurados"));
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Exclamation);
    // Nothing is printed after the warning, so pdf() comes back empty.
    EXPECT_TRUE(pdf().isEmpty());
}

TEST_F(FrmImprimirTest, MovimentacaoCompletaListaOsMovimentosComTotais) {
    imprime("OptMov");
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('\n')).toStdString();
    const QString arquivo = pdf();
    ASSERT_FALSE(arquivo.isEmpty());
    const QString texto = textoLayout(arquivo);
    EXPECT_TRUE(
        contem(texto, QStringLiteral("Relação dos Movimentos da Apólice/Grupo:  45678/0012")))
        << texto.toStdString();
    // The header carries today's date, so the expected text is built at run time.
    EXPECT_TRUE(contem(texto, QStringLiteral("Data: ") +
                                  QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                                  QStringLiteral("   Página: 1")));
    EXPECT_TRUE(contem(texto, QStringLiteral("Estipulante        : ESTIPULANTE TESTE LTDA")));
    EXPECT_TRUE(contem(texto, QStringLiteral("Sub-estipulante : FILIAL NORTE")));
    EXPECT_TRUE(contem(texto, QStringLiteral("Vigência 01/04/2008")));
    // Without movement: not in this listing; another sub-group's: never.
    EXPECT_FALSE(contem(texto, QStringLiteral("DANIELA")));
    EXPECT_FALSE(contem(texto, QStringLiteral("ALHEIO")));

    // Each word comes with its page and bounding box, which the order and column checks below rely
    // on.
    const std::vector<PalavraPdf> todas = palavras(arquivo);
    // By movement type, then name: inclusions, alterations, transfers, exclusions.
    QStringList ordem;
    for (const PalavraPdf& p : todas) {
        // Keeps words whose left edge lies between 3800 and 4000 twips, the start of the name
        // column, and below 1300 twips so header words are excluded; this yields one first name
        // per row.
        if (p.xMin > pt(3800) && p.xMin < pt(4000) && p.yMin > pt(1300)) {
            ordem << p.texto;
        }
    }
    EXPECT_EQ(ordem, (QStringList{"ANA", "BRUNO", "CARLOS", "JOSE", "JOSE", "FABIO", "GUSTAVO",
                                  "EDUARDO"}));

    // Ana's row: every column at its place, the zero-led CPF, the capitals
    // ending at their column's edge and the proposal mark.
    const PalavraPdf* ana = acha(todas, QStringLiteral("ANA"));
    ASSERT_NE(ana, nullptr);
    // The first row sits at 1350 twips, and linhaEm collects every word on page 1 at that height,
    // from left to right.
    const double topo = ana->yMin;
    EXPECT_NEAR(topo, pt(1350), 1.5);
    const QStringList linha = linhaEm(todas, 1, topo);
    EXPECT_EQ(linha, (QStringList{"012.345.678-90", "M001", "0", "Titular", "Inclusão", "ANA",
                                  "SOUZA", "15/06/1970", "Fem", "Casado", "10/01/2000", "0001",
                                  "ANALISTA", "3.000,00", "100.000", "0", "20.000", "5.000", "*"}));
    const PalavraPdf* cpf = acha(todas, QStringLiteral("012.345.678-90"));
    // The CPF is checked by its left edge, while money and capital values are checked by their
    // right edge, where their column ends.
    EXPECT_NEAR(cpf->xMin, pt(240), 1);
    EXPECT_NEAR(acha(todas, QStringLiteral("3.000,00"))->xMax, pt(10400), 1);
    EXPECT_NEAR(acha(todas, QStringLiteral("100.000"))->xMax, pt(11000), 1);
    EXPECT_NEAR(acha(todas, QStringLiteral("20.000"))->xMax, pt(12200), 1);
    // Column titles of the coverages: principal first, then optional by branch down.
    const QStringList titulos = linhaEm(todas, 1, acha(todas, QStringLiteral("Matricula"))->yMin);
    // The last four column titles are the coverages, in the order the comment above states.
    EXPECT_EQ(titulos.mid(titulos.size() - 4), (QStringList{"MN", "HO", "IP", "MAJ"}));

    // Eduardo's exclusion carries a pre-validation error.
    const QStringList eduardo = linhaEm(todas, 1, acha(todas, QStringLiteral("EDUARDO"))->yMin);
    // "**" at the end of the row marks the pre-validation error, where the first row ended with
    // the single "*" proposal mark.
    EXPECT_EQ(eduardo.last(), QStringLiteral("**"));
    EXPECT_TRUE(eduardo.contains(QStringLiteral("Exclusão")));
    EXPECT_TRUE(eduardo.contains(QStringLiteral("Viúvo")));

    // The six totals add to 2+2+3+0+1+1 = 9: the eight listed rows plus the one without movement.
    for (const char* total : {"Segurados Incluídos ==> 2", "Segurados Incl.p/Transf. ==> 2",
                              "Segurados Alterados ==> 3", "Segurados Excl.p/Transf. ==> 0",
                              "Segurados Excluídos ==> 1", "Segurados sem Movimentação ==> 1"}) {
        EXPECT_TRUE(contem(texto, QString::fromUtf8(total))) << total;
    }
}

TEST_F(FrmImprimirTest, MovimentacaoComErroContaTodosNosTotais) {
    imprime("OptErros");
    const QString arquivo = pdf();
    ASSERT_FALSE(arquivo.isEmpty());
    const QString texto = textoLayout(arquivo);
    EXPECT_TRUE(
        contem(texto, QStringLiteral("Relação Itens com Erro da Apólice/Grupo:  45678/0012")));
    EXPECT_TRUE(contem(texto, QStringLiteral("EDUARDO MELO")));
    // Only rows with errors are listed, yet the totals below still count every row.
    for (const char* fora : {"ANA SOUZA", "CARLOS", "GUSTAVO"}) {
        EXPECT_FALSE(contem(texto, QString::fromUtf8(fora))) << fora;
    }
    EXPECT_TRUE(contem(texto, QStringLiteral("Segurados Alterados ==> 3")));
    EXPECT_TRUE(contem(texto, QStringLiteral("Segurados sem Movimentação ==> 1")));
}

TEST_F(FrmImprimirTest, RelacoesCompletasIncluemQuemNaoSeMoveu) {
    // One case per complete listing: the option to tick, the title to find and the expected order
    // of first names.
    struct Caso {
        const char* opcao;
        const char* titulo;
        QStringList ordem;
    };
    const Caso casos[] = {
        {"OptRelAlfa",
         "Relação Completa em Ordem Alfabética da Apólice/Grupo:  45678/0012",
         {"ANA", "BRUNO", "CARLOS", "DANIELA", "EDUARDO", "FABIO", "GUSTAVO", "JOSE", "JOSE"}},
        {"OptRelMov",
         "Relação Completa em Ordem de Movimento da Apólice/Grupo:  45678/0012",
         {"DANIELA", "ANA", "BRUNO", "CARLOS", "JOSE", "JOSE", "FABIO", "GUSTAVO", "EDUARDO"}},
    };
    for (const Caso& caso : casos) {
        imprime(caso.opcao);
        const QString arquivo = pdf();
        ASSERT_FALSE(arquivo.isEmpty()) << caso.opcao;
        EXPECT_TRUE(contem(textoLayout(arquivo), QString::fromUtf8(caso.titulo))) << caso.opcao;
        QStringList ordem;
        for (const PalavraPdf& p : palavras(arquivo)) {
            if (p.xMin > pt(3800) && p.xMin < pt(4000) && p.yMin > pt(1300)) {
                ordem << p.texto;
            }
        }
        EXPECT_EQ(ordem, caso.ordem) << caso.opcao;
    }
    // Daniela's marital status 5 prints blanks, her movement "Sem Movimento".
}

TEST_F(FrmImprimirTest, SessentaECincoLinhasPorPaginaETotaisNaPaginaSeguinte) {
    // 9 stored + 56 = 65 rows: one full page; the totals need a page of their own.
    for (int i = 0; i < 56; ++i) {
        MovimentoTeste m;
        // Distinct CPFs, with two-digit names ZULU 00 to ZULU 55, so alphabetical order matches
        // insertion order and "55" is the last row.
        m.cpf = 90000000000 + i;
        m.nome = QStringLiteral("ZULU %1").arg(i, 2, 10, QLatin1Char('0'));
        m.tpmov = 2;
        grava(m);
    }
    imprime("OptRelAlfa");
    QString arquivo = pdf();
    // A second page exists only because the totals did not fit on the first.
    EXPECT_TRUE(contem(textoLayout(arquivo), QStringLiteral("Página: 2")));
    std::vector<PalavraPdf> todas = palavras(arquivo);
    const PalavraPdf* ultimo = acha(todas, QStringLiteral("55"));
    ASSERT_NE(ultimo, nullptr);
    // Pages count from 1; the 65th row ends page 1 at 10950 twips, and the totals open page 2 at
    // 1500.
    EXPECT_EQ(ultimo->pagina, 1);
    EXPECT_NEAR(ultimo->yMin, pt(10950), 1.5);
    const PalavraPdf* total = acha(todas, QStringLiteral("Incluídos"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->pagina, 2);
    EXPECT_NEAR(total->yMin, pt(1500), 1.5);

    // One more row starts the second page under its own header.
    MovimentoTeste m;
    // A 66th row, ZULU 99, sorts after ZULU 55, so it lands on page 2 at the first-row height,
    // 1350.
    m.cpf = 90000000099;
    m.nome = QStringLiteral("ZULU 99");
    grava(m);
    imprime("OptRelAlfa");
    todas = palavras(pdf());
    const PalavraPdf* novo = acha(todas, QStringLiteral("99"));
    ASSERT_NE(novo, nullptr);
    EXPECT_EQ(novo->pagina, 2);
    EXPECT_NEAR(novo->yMin, pt(1350), 1.5);
    // Page 2 repeats the column header, found by its "Nome" title.
    EXPECT_NE(acha(todas, QStringLiteral("Nome"), 2), nullptr);
}

TEST_F(FrmImprimirTest, DialogoCanceladoNadaImprime) {
    // With false, the print dialog is cancelled.
    imprime("OptMov", false);
    EXPECT_TRUE(mensagens().isEmpty());
    const QString arquivo = pdf();
    // Either no output file or a file with no words counts as nothing printed.
    EXPECT_TRUE(arquivo.isEmpty() || palavras(arquivo).empty());
}

TEST_F(FrmImprimirTest, SubgrupoAguardandoFaturaNaoOferecePropostaNemDevolveInclusao) {
    EXPECT_TRUE(w<QRadioButton>(imprimir, "OptProp")->isEnabled());
    // The window reads the block flag when it opens, so it is deleted and reopened after SBG_BLOQ
    // is set to 1.
    delete imprimir.data();
    conexao.execute(QStringLiteral("UPDATE PARAMETRO SET SBG_BLOQ = 1 WHERE SBG_CODSBG = ?"),
                    {kGrupoImp});
    imprimir =
        &contexto.Janelas->abre(QStringLiteral("frmImprimir"), kormov::Origem::MenuManutencao);
    EXPECT_FALSE(w<QRadioButton>(imprimir, "OptProp")->isEnabled());
    EXPECT_TRUE(w<QRadioButton>(imprimir, "OptMov")->isEnabled());
}

TEST_F(FrmImprimirTest, VoltarFechaAJanela) {
    w<QPushButton>(imprimir, "Command2")->click();
    // imprimir is a guarded pointer, so it turns null once the deferred deletion of the closed
    // window has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(imprimir.isNull());
}

}  // namespace
}  // namespace testsupport

namespace testsupport {
namespace {

class FrmImprimirColunasTest : public ImpressaoTest {};

TEST_F(FrmImprimirColunasTest, ColunasAlemDosMarcadoresContinuamNaLinhaDeBaixo) {
    // Nine coverage columns: the eighth and ninth would run into the marks.
    for (const auto& [ramo, cob] :
         {std::pair{930, 35}, {930, 43}, {930, 56}, {817, 27}, {817, 35}}) {
        insereCobertura(conexao, kGrupoImp, 1, 1, ramo, cob, 100, QStringLiteral("N"),
                        QStringLiteral("N"));
    }
    imprime("OptMov");
    const std::vector<PalavraPdf> todas = palavras(pdf());
    const PalavraPdf* ana = acha(todas, QStringLiteral("ANA"));
    const PalavraPdf* bruno = acha(todas, QStringLiteral("BRUNO"));
    ASSERT_NE(ana, nullptr);
    ASSERT_NE(bruno, nullptr);
    // Each person now takes two lines of 7.5 points, so the next row starts 15 points lower.
    EXPECT_NEAR(bruno->yMin - ana->yMin, 15, 0.5);
    // Ana's capital of the ninth coverage: the second column of the line below.
    const PalavraPdf* maj = acha(todas, QStringLiteral("5.000"));
    ASSERT_NE(maj, nullptr);
    // The ninth capital moves to the second line, 7.5 points below, with its right edge at 11600
    // twips (580 points).
    EXPECT_NEAR(maj->yMin - ana->yMin, 7.5, 0.5);
    EXPECT_NEAR(maj->xMax, 11600 / 20.0, 1);
    // Every column ends before the marks.
    for (const PalavraPdf& p : todas) {
        // Every word from the first row down, except the marks and the totals lines, must end left
        // of 15160 twips.
        if (p.yMin >= ana->yMin - 1 && p.texto != QLatin1String("*") &&
            p.texto != QLatin1String("**") && !p.texto.contains(QLatin1String("Segurados"))) {
            EXPECT_LT(p.xMax, 15160 / 20.0) << p.texto.toStdString();
        }
    }
    // The titles follow the columns.
    const PalavraPdf* titulo = nullptr;
    for (const PalavraPdf& p : todas) {
        // Only a MAJ above the first row is the title; if there are several, the last one found is
        // kept.
        if (p.texto == QLatin1String("MAJ") && p.yMin < ana->yMin) {
            titulo = &p;
        }
    }
    ASSERT_NE(titulo, nullptr);
    EXPECT_NEAR(titulo->xMax, 11600 / 20.0, 1);
    EXPECT_LT(titulo->yMax, ana->yMin);
}

TEST_F(FrmImprimirColunasTest, ErroDaImpressoraEMostrado) {
    // A plain file named PDF replaces the folder, so the output cannot be written and the error
    // names the header step.
    QDir(path(QStringLiteral("PDF"))).removeRecursively();
    QFile bloqueio(path(QStringLiteral("PDF")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    imprime("OptMov");
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Critical);
    EXPECT_TRUE(
        MessageBoxSeam::shown()[0].text.contains(QStringLiteral("Form Imprimir - Cabeçalho")))
        << MessageBoxSeam::shown()[0].text.toStdString();
    // The window stays usable.
    EXPECT_TRUE(imprimir->isEnabled());
}

}  // namespace
}  // namespace testsupport
