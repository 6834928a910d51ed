// The seven stages of the pre-validation against a real database.
#include "kormov/exchange/PreValidacao.h"
#include "kormov/exchange/ErrosPreValidacao.h"
#include "tests/kormov/exchange/ConexaoFixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

namespace exchangetest {
namespace {

using platform::ui::MessageBoxSeam;

// Suffix appended to most stage messages; the tests compare whole texts, so its CRLF and exact
// wording matter.
const QString kRegularizar =
    QStringLiteral("\r\nProvidenciar regularização para que o movimento possa ser enviado");
const QString kDivergentes =
    QStringLiteral(" - Movimento de segurados com informações divergentes das contratadas ");
// Second box, shown after a stage that offers the error list; its doubled space and line breaks
// are part of the expected text.
const QString kAvisoLista = QStringLiteral(
    "Para melhor visualização dos itens  com erro imprimir \r\nrelação disponível na opção "
    "'Imprimir' do menu \r\n       de 'Digitação' do item 'Manutenção'");

// Runs PreValidacao on the database prepared by ConexaoTest, using a label and a progress bar that
// the tests own.
class PreValidacaoTest : public ConexaoTest {
protected:
    void SetUp() override {
        ConexaoTest::SetUp();
        // The run takes its wait label and progress bar from `ctx`, and the first test checks that
        // the label is not left visible.
        ctx.Label_Mensagem = &espera;
        ctx.Barra_Progresso = &barra;
    }

    // A titular whose capitals fit the plan: 10 times the salary.
    void titularValido(double cpf, const QString& matricula = QStringLiteral("M-1")) {
        Pessoa p;
        p.cpf = cpf;
        p.matricula = matricula;
        pessoa(p);
        // These are the capitals of the "valid" row in the capitals test, so a titular built here
        // passes stage 1.
        capital(cpf, 1, 930, 19, 30000);
        capital(cpf, 1, 930, 27, 10000);
    }

    // Replaces the list display with a counter so no window opens, and records the failed stage (0
    // when every stage passes) and that stage's error count.
    bool roda() {
        kormov::PreValidacao pv(ctx);
        pv.exibeErros = [this] { ++listasMostradas; };
        const bool ok = pv.PRE_VALIDACAO();
        estagio = pv.estagioFalho();
        erros = pv.errosEstagio();
        return ok;
    }

    QStringList textos() const {
        QStringList t;
        for (const auto& m : MessageBoxSeam::shown()) {
            t << m.text;
        }
        return t;
    }

    QLabel espera;
    QProgressBar barra;
    int listasMostradas = 0;
    // Stays at -1 until `roda` runs, which keeps "not run" apart from stage 0.
    int estagio = -1;
    int erros = -1;
};

TEST_F(PreValidacaoTest, ValidMovementsPassEveryStageAndLeaveNoMark) {
    titularValido(11144477735);
    Pessoa conjuge;
    // A spouse (type 2) linked to the titular by `titular`, with its own registration number so
    // stage 3 finds no duplicate.
    conjuge.cpf = 52998224725;
    conjuge.tipo = 2;
    conjuge.titular = 11144477735;
    conjuge.matricula = QStringLiteral("M-2");
    pessoa(conjuge);
    capital(52998224725, 2, 930, 19, 15000);

    EXPECT_TRUE(roda());
    EXPECT_EQ(estagio, 0);
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
    EXPECT_EQ(listasMostradas, 0);
    EXPECT_EQ(flag(11144477735), QStringLiteral("S"));
    // The label must end hidden, whether the check is made against the top level or on its own.
    EXPECT_FALSE(espera.isVisibleTo(nullptr) && espera.isVisible());
}

TEST_F(PreValidacaoTest, CapitalsOfTitularsAreCheckedAgainstThePlan) {
    // Each row gives salary, birth date, plan, capitals as (coverage, value), whether stage 1
    // should fail and how many errors it should count.
    const struct {
        const char* caso;
        double salario;
        QString nascimento;
        int plano;
        std::vector<std::pair<int, double>> capitais;
        bool erro;
        int contagem;
    } casos[] = {
        {"valid", 3000, QStringLiteral("1980/06/15"), 1, {{19, 30000}, {27, 10000}}, false, 0},
        {"main capital not the scale's",
         3000,
         QStringLiteral("1980/06/15"),
         1,
         {{19, 25000}},
         true,
         1},
        {"main capital missing", 3000, QStringLiteral("1980/06/15"), 1, {{27, 10000}}, true, 1},
        {"optional above its maximum",
         3000,
         QStringLiteral("1980/06/15"),
         1,
         {{19, 30000}, {27, 60000}},
         true,
         1},
        {"optional below its minimum",
         3000,
         QStringLiteral("1980/06/15"),
         1,
         {{19, 30000}, {27, 500}},
         true,
         1},
        {"age 18 passes", 3000, QStringLiteral("2008/01/01"), 1, {{19, 30000}}, false, 0},
        {"age 17 fails", 3000, QStringLiteral("2008/01/02"), 1, {{19, 30000}}, true, 1},
        {"salary wider than its field",
         1000000,
         QStringLiteral("1980/06/15"),
         1,
         {{19, 500000}},
         true,
         1},
        {"salary 999999.99 fits",
         999999.99,
         QStringLiteral("1980/06/15"),
         1,
         {{19, 500000}},
         false,
         0},
        {"no salary on a salary scale", 0, QStringLiteral("1980/06/15"), 1, {{19, 10000}}, true, 1},
        {"plan without its row", 3000, QStringLiteral("1980/06/15"), 9, {{19, 30000}}, true, 1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Emptying both tables makes each row see only its own person.
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB"));
        // Clearing the boxes leaves `textos()` with only this row's messages.
        MessageBoxSeam::clear();
        Pessoa p;
        p.salario = caso.salario;
        p.nascimento = caso.nascimento;
        p.plano = caso.plano;
        p.flag = QStringLiteral("N");
        pessoa(p);
        for (const auto& [cob, valor] : caso.capitais) {
            capital(p.cpf, 1, 930, cob, valor);
        }
        EXPECT_EQ(roda(), !caso.erro);
        EXPECT_EQ(estagio, caso.erro ? 1 : 0);
        EXPECT_EQ(erros, caso.contagem);
        // A passing run clears the proposal no longer needed (stage 7).
        EXPECT_EQ(flag(p.cpf), caso.erro ? QStringLiteral("Y") : QStringLiteral("S"));
        if (caso.erro) {
            QStringList mostrados = textos();
            // Plan 9 has no plan row, so an extra "Plano Inválido!" box comes first; it is removed
            // so the rest compares as in the other failing rows.
            if (caso.plano == 9) {
                ASSERT_FALSE(mostrados.isEmpty());
                EXPECT_TRUE(mostrados.takeFirst().startsWith(QStringLiteral("Plano Inválido!")));
            }
            QStringList esperado;
            esperado << QStringLiteral("Há movimentos com idade/capital/salário inválidos") +
                            kDivergentes + kRegularizar
                     << kAvisoLista;
            EXPECT_EQ(mostrados, esperado);
            EXPECT_EQ(MessageBoxSeam::shown().back().title, QStringLiteral("KORMOV"));
            EXPECT_EQ(MessageBoxSeam::shown().back().icon, platform::ui::Icon::None);
            // The second-to-last box is the stage message, with the information icon and the long
            // title; the last is the list notice, titled "KORMOV" with no icon.
            const auto& estagio1 = MessageBoxSeam::shown()[MessageBoxSeam::shown().size() - 2];
            EXPECT_EQ(estagio1.icon, platform::ui::Icon::Information);
            EXPECT_EQ(estagio1.title,
                      QStringLiteral("Vantora - Movimentação Eletrônica de Segurados"));
        }
    }
}

TEST_F(PreValidacaoTest, MissingRegistrationNumbersIncludingNullAreMarked) {
    // The titular gets an empty number; the two rows below cover a null value and an empty string
    // on a row with MOV_TPMOV 5.
    titularValido(11144477735, QString());
    Pessoa semValor;
    semValor.cpf = 52998224725;
    semValor.tpmov = 0;
    semValor.matricula = QVariant();
    pessoa(semValor);
    Pessoa saiu;
    saiu.cpf = 39053344705;
    saiu.tpmov = 5;
    saiu.matricula = QString();
    pessoa(saiu);

    // Stage 2 counts two rows: the titular and the null-number row are marked "X", while the
    // MOV_TPMOV 5 row keeps "S".
    EXPECT_FALSE(roda());
    EXPECT_EQ(estagio, 2);
    EXPECT_EQ(erros, 2);
    EXPECT_EQ(flag(11144477735), QStringLiteral("X"));
    EXPECT_EQ(flag(52998224725), QStringLiteral("X"));
    EXPECT_EQ(flag(39053344705), QStringLiteral("S"));
    EXPECT_EQ(textos().front(),
              QStringLiteral("Há movimentação sem matrículas") + kDivergentes + kRegularizar);
    // The row without a pending movement is counted but not listed.
    const auto linhas = kormov::linhasErrosPreValidacao(ctx);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0], QStringLiteral("11144477735"));
}

// Three titulars share "M-9": all three are marked, but only two errors are counted.
TEST_F(PreValidacaoTest, ThreeEqualRegistrationNumbersGiveThreeMarksAndTwoErrorsEveryRun) {
    titularValido(11144477735, QStringLiteral("M-9"));
    titularValido(52998224725, QStringLiteral("M-9"));
    titularValido(39053344705, QStringLiteral("M-9"));
    Pessoa conjuge;  // same number, other person type: no error
    conjuge.cpf = 12345678909;
    conjuge.tipo = 2;
    conjuge.titular = 11144477735;
    conjuge.matricula = QStringLiteral("M-9");
    conjuge.certificadoTit = 1;
    pessoa(conjuge);
    capital(12345678909, 2, 930, 19, 15000);

    // Running twice checks that marks from the first run do not change the second run's count, and
    // that the list is offered each time.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        MessageBoxSeam::clear();
        EXPECT_FALSE(roda());
        EXPECT_EQ(estagio, 3);
        EXPECT_EQ(erros, 2);
        for (double cpf : {11144477735., 52998224725., 39053344705.}) {
            EXPECT_EQ(flag(cpf), QStringLiteral("X"));
        }
        EXPECT_EQ(flag(12345678909, 2), QStringLiteral("S"));
        EXPECT_EQ(textos(),
                  (QStringList{QStringLiteral("Há movimentação com matrículas duplicadas") +
                                   kDivergentes + kRegularizar,
                               kAvisoLista}));
        EXPECT_EQ(listasMostradas, vez + 1);
    }
}

// Numbers alike but for case sort together in the engine's order, but are not
// the same number; a type stored as text makes every stage read through its
// own statement, with the same outcome.
TEST_F(PreValidacaoTest, RegistrationNumbersAlikeButForCaseAndTextTypesPass) {
    for (const bool tipoTexto : {false, true}) {
        SCOPED_TRACE(tipoTexto);
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB"));
        // "m-9", "M-9" and "m-9 " differ only in case or a trailing space, and none of them may
        // count as a duplicate.
        titularValido(11144477735, QStringLiteral("m-9"));
        titularValido(52998224725, QStringLiteral("M-9"));
        titularValido(39053344705, QStringLiteral("m-9 "));
        if (tipoTexto) {
            Pessoa estranho;
            estranho.cpf = 12345678909;
            estranho.tipo = 3;
            estranho.titular = 11144477735;
            estranho.certificadoTit = 1;
            estranho.matricula = QStringLiteral("D-1");
            pessoa(estranho);
            // Stores text in MOV_TPMOV on one extra row, so the column holds a text value.
            ctx.Conexao_Banco.execute(
                QStringLiteral("UPDATE MOVIMENTO SET MOV_TPMOV = 'x' WHERE MOV_CPF = ?"),
                {estranho.cpf});
        }
        MessageBoxSeam::clear();
        EXPECT_TRUE(roda());
        EXPECT_EQ(estagio, 0);
        for (double cpf : {11144477735., 52998224725., 39053344705.}) {
            EXPECT_EQ(flag(cpf), QStringLiteral("S"));
        }
    }
}

// The marks of an earlier run are cleared on every kind of stored flag (empty,
// lower case, unknown) exactly as one statement over the group clears them.
TEST_F(PreValidacaoTest, ClearingMarksGivesWhatOneStatementGives) {
    // Null, empty, the known flags, their lower case forms and an unknown letter, each tried with
    // MOV_TPMOV 0, 3 and 5.
    const QVariant flags[] = {QVariant(),          QStringLiteral(""),  QStringLiteral("S"),
                              QStringLiteral("N"), QStringLiteral("X"), QStringLiteral("Y"),
                              QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("Z")};
    // Every combination gets its own CPF and number, 3 × 9 = 27 rows, so no duplicate errors
    // arise.
    double cpf = 10000000001;
    for (const int tpmov : {0, 3, 5}) {
        for (const QVariant& f : flags) {
            titularValido(cpf, QStringLiteral("M-%1").arg(static_cast<qint64>(cpf)));
            ctx.Conexao_Banco.execute(
                QStringLiteral("UPDATE MOVIMENTO SET MOV_TPMOV = ?, MOV_FLAG_PROPOSTA = ? "
                               "WHERE MOV_CPF = ?"),
                {tpmov, f, cpf});
            cpf += 1;
        }
    }
    // Reads each row as "type/flag/storage type" in insertion order; typeof shows null, empty and
    // text values as different.
    const auto guardadas = [this] {
        QStringList saida;
        const auto rs = ctx.Conexao_Banco.query(QStringLiteral(
            "SELECT MOV_TPMOV, MOV_FLAG_PROPOSTA, typeof(MOV_FLAG_PROPOSTA) FROM MOVIMENTO "
            "ORDER BY rowid"));
        for (int i = 0; i < rs.recordCount(); ++i) {
            saida << rs.at(i, 0).toString() + u'/' + rs.at(i, 1).toString() + u'/' +
                         rs.at(i, 2).toString();
        }
        return saida;
    };
    QStringList esperadas;
    {
        // The reference update runs inside this block; the assertion after it shows the table is
        // back as before, so `esperadas` comes from a change that was not kept.
        platform::db::Transaction desfeita(ctx.Conexao_Banco);
        // Rows with MOV_TPMOV 0 or flag "X" become "S", and other movements with "Y" become "N". A
        // row with MOV_TPMOV 3 and "y" matches neither, so it stays "y".
        ctx.Conexao_Banco.execute(
            QStringLiteral("UPDATE MOVIMENTO SET MOV_FLAG_PROPOSTA = CASE WHEN MOV_TPMOV = 0 "
                           "OR MOV_FLAG_PROPOSTA = 'X' THEN 'S' ELSE 'N' END "
                           "WHERE MOV_CODSBG = ? AND (MOV_TPMOV = 0 OR (MOV_TPMOV <> 0 AND "
                           "MOV_FLAG_PROPOSTA IN ('X', 'Y')))"),
            {kGrupo});
        esperadas = guardadas();
    }
    ASSERT_NE(esperadas, guardadas());
    // The run must pass and leave every row equal to the reference, storage type included.
    EXPECT_TRUE(roda());
    EXPECT_EQ(guardadas(), esperadas);
}

TEST_F(PreValidacaoTest, ProvisionalCpfsNotReplacedAreMarked) {
    // Policy 1234: 1234 followed by the certificate in five digits.
    Pessoa provisorio;
    provisorio.cpf = 12340012345;
    provisorio.certificado = 123;
    provisorio.tpmov = 2;
    provisorio.flag = QStringLiteral("N");
    pessoa(provisorio);
    capital(provisorio.cpf, 1, 930, 19, 30000);
    // The copy differs in certificate, number and a replacement CPF; only the copy without
    // `cpfNovo` is marked "Y".
    Pessoa trocado = provisorio;
    trocado.cpf = 12340012400;
    trocado.certificado = 124;
    trocado.cpfNovo = 11144477735;
    trocado.matricula = QStringLiteral("M-2");
    pessoa(trocado);
    capital(trocado.cpf, 1, 930, 19, 30000);

    EXPECT_FALSE(roda());
    EXPECT_EQ(estagio, 4);
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(flag(12340012345), QStringLiteral("Y"));
    EXPECT_EQ(flag(12340012400), QStringLiteral("N"));
    // Unlike the other stages, this message carries no divergence suffix.
    EXPECT_EQ(textos(),
              (QStringList{QStringLiteral("Há segurados sem alteração do CPF"), kAvisoLista}));
}

TEST_F(PreValidacaoTest, SpousesAndDependantsNeedTheirTitularsItem) {
    titularValido(11144477735);
    Pessoa dependente;
    dependente.cpf = 52998224725;
    dependente.tipo = 3;
    dependente.titular = 11144477735;
    dependente.tpmov = 2;
    dependente.matricula = QStringLiteral("M-3");
    // Unlike the spouses in the other tests, this dependant sets no `certificadoTit`, which is
    // what stops the run at stage 5.
    pessoa(dependente);

    EXPECT_FALSE(roda());
    EXPECT_EQ(estagio, 5);
    EXPECT_EQ(flag(52998224725, 3), QStringLiteral("X"));
    EXPECT_EQ(textos().front(),
              QStringLiteral("Há conjuge/dependente sem o numero item do titular") + kDivergentes +
                  kRegularizar);
}

TEST_F(PreValidacaoTest, ATitularWithTwoSpousesIsMarkedWithBoth) {
    titularValido(11144477735);
    for (const auto& [cpf, tpmov, matricula] :
         {std::tuple{52998224725., 1, "M-2"}, {39053344705., 0, "M-3"}, {12345678909., 7, "M-4"}}) {
        Pessoa c;
        c.cpf = cpf;
        c.tipo = 2;
        c.titular = 11144477735;
        c.tpmov = tpmov;
        c.matricula = QString::fromLatin1(matricula);
        c.certificadoTit = 1;
        pessoa(c);
    }

    EXPECT_FALSE(roda());
    EXPECT_EQ(estagio, 6);
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(flag(11144477735), QStringLiteral("X"));
    EXPECT_EQ(flag(52998224725, 2), QStringLiteral("X"));
    EXPECT_EQ(flag(39053344705, 2), QStringLiteral("X"));
    EXPECT_EQ(flag(12345678909, 2), QStringLiteral("S"));
    EXPECT_EQ(textos().front(),
              QStringLiteral("Há titular com mais de um conjuge") + kDivergentes + kRegularizar);
}

TEST_F(PreValidacaoTest, ProposalsStillToPrintStopTheRunWithoutAList) {
    // With both parameters at "S", a row whose flag is "N" stops stage 7 with one box and no list.
    defineParametro(QStringLiteral("SBG_DPS"), QStringLiteral("S"));
    defineParametro(QStringLiteral("SBG_IMPRDPS"), QStringLiteral("S"));
    titularValido(11144477735);
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_FLAG_PROPOSTA = 'N'"));

    EXPECT_FALSE(roda());
    EXPECT_EQ(estagio, 7);
    EXPECT_EQ(listasMostradas, 0);
    EXPECT_EQ(flag(11144477735), QStringLiteral("N"));
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_TRUE(textos().front().startsWith(
        QStringLiteral("Há movimentação sem impressão de Proposta de Adesão.\r\n")));

    // Once no proposal is asked for, the stored "N" becomes "S".
    defineParametro(QStringLiteral("SBG_DPS"), QStringLiteral("N"));
    MessageBoxSeam::clear();
    EXPECT_TRUE(roda());
    EXPECT_EQ(flag(11144477735), QStringLiteral("S"));
}

TEST_F(PreValidacaoTest, TheErrorListShowsTheMarkedMovementsInTheirWords) {
    titularValido(11144477735, QStringLiteral("M-9"));
    Pessoa outro;
    outro.cpf = 52998224725;
    outro.nome = QStringLiteral("ANA");
    outro.matricula = QStringLiteral("M-9");
    outro.tpmov = 7;
    outro.sexo = 2;
    outro.estadoCivil = 5;
    // ANA's MOV_TPMOV is 7, the exclusion request that stage 3 ignores, so only the titular and
    // BRUNO are marked for the shared "M-9".
    pessoa(outro);
    Pessoa dep;
    dep.cpf = 39053344705;
    dep.tipo = 1;
    dep.nome = QStringLiteral("BRUNO");
    dep.matricula = QStringLiteral("M-9");
    dep.tpmov = 3;
    pessoa(dep);
    capital(39053344705, 1, 930, 19, 30000);
    // Stage 3 ignores the exclusion request (7); the exclusion (3) joins.
    EXPECT_FALSE(roda());
    EXPECT_EQ(estagio, 3);

    QTreeWidget lista;
    // Fills the tree from the marked rows: one row each for the titular and BRUNO, in that order.
    kormov::CARREGA_LISTVIEW_CONTROLE(ctx, lista);
    ASSERT_EQ(lista.columnCount(), 10);
    EXPECT_EQ(lista.headerItem()->text(7), QStringLiteral("Est.Civil."));
    ASSERT_EQ(lista.topLevelItemCount(), 2);
    const QTreeWidgetItem* a = lista.topLevelItem(0);
    EXPECT_EQ(a->text(0), QStringLiteral("11144477735"));
    EXPECT_EQ(a->text(1), QStringLiteral("Tit"));
    EXPECT_EQ(a->text(5), QStringLiteral("Inclusao"));
    // The birth date shows as day/month/year, which is how the stored "1980/06/15" appears in the
    // list.
    EXPECT_EQ(a->text(6), QStringLiteral("15/06/1980"));
    EXPECT_EQ(a->text(7), QStringLiteral("Casado"));
    EXPECT_EQ(a->text(8), QStringLiteral("Masc"));
    EXPECT_EQ(a->text(9), QString());
    const QTreeWidgetItem* b = lista.topLevelItem(1);
    EXPECT_EQ(b->text(2), QStringLiteral("BRUNO"));
    // BRUNO's row, with MOV_TPMOV 3, has an empty movement column, unlike the titular's
    // "Inclusao".
    EXPECT_EQ(b->text(5), QString());
}

}  // namespace
}  // namespace exchangetest
