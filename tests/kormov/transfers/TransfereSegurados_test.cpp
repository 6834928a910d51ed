/*
 * Exercises the insured-transfer engine against the fixture database. move() drives
 * TransfereSegurados alone and returns its count; executa() runs Transfere_Segurados with its
 * confirmation and closing boxes, queuing the answer to the first box through MessageBoxSeam. Each
 * test seeds people and capitals with the fixture helpers and runs one or more transfers. It then
 * reads rows back through tpmov, texto and capitais, and reads the box texts through textos.
 * Progress goes to the label and bar that SetUp hands to ctx, and several tests check that a run,
 * refused or not, leaves the label empty and the bar hidden.
 */
#include "kormov/transfers/TransfereSegurados.h"
#include "kormov/common/Mensagens.h"
#include "kormov/transfers/CPFAceito.h"
#include "tests/kormov/transfers/TransferenciaFixture.h"

#include <QDate>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

using platform::ui::Answer;
using platform::ui::MessageBoxSeam;
using testsupport::kConjuge;
using testsupport::kFilho1;
using testsupport::kFilho2;
using testsupport::kGrupo3;
using testsupport::kOutro;
using testsupport::kTitular;

// The engine on its own, its progress on a bare label and bar.
class TransfereSeguradosTest : public testsupport::TransferenciaTest {
protected:
    // Points ctx's progress label and bar at this fixture's own widgets so tests can check what a
    // run leaves on them.
    void SetUp() override {
        TransferenciaTest::SetUp();
        ctx.Label_Mensagem = &label;
        ctx.Barra_Progresso = &barra;
    }

    // Runs the engine with no confirmation or result box, so tests assert on the returned count.
    // Tests pass a CPF to move one titular with his family and leave it empty to move the whole
    // plan.
    kormov::ContagemTransferencia move(int grupoOrigem, int planoOrigem, int grupoDestino,
                                       int planoDestino, const QString& cpf = QString()) {
        return kormov::TransfereSegurados(ctx, grupoOrigem, planoOrigem, grupoDestino, planoDestino,
                                          cpf)
            .move();
    }
    // The whole run with its boxes; answers the confirmation first.
    void executa(int grupoOrigem, int planoOrigem, int grupoDestino, int planoDestino,
                 const QString& cpf = QString(), Answer resposta = Answer::Yes) {
        // Clears earlier boxes so textos() and shown() hold only this run's, then queues the
        // answer the confirmation box will receive.
        MessageBoxSeam::clear();
        MessageBoxSeam::setNextAnswer(resposta);
        kormov::Transfere_Segurados(ctx, grupoOrigem, planoOrigem, grupoDestino, planoDestino, cpf);
    }

    QLabel label;
    QProgressBar barra;
};

// Four people move (titular, spouse and two children), hence Transferidos = 4 in the closing box.
TEST_F(TransfereSeguradosTest, TitularComFamiliaVaiParaOutroGrupo) {
    familia();
    // Destination-only maxima for IEA and IPD: the seeded 200000 is cut to 150000, while 1000
    // stays under 5000.
    limite(kGrupo2, 1, 1, 930, 27, 0, 150000);
    limite(kGrupo2, 1, 1, 930, 43, 0, 5000);
    // Puts the widgets in a used state so the final asserts show that the run itself hides the bar
    // and empties the label.
    barra.show();
    label.setText(QStringLiteral("x"));

    executa(1, 1, 2, 1, QStringLiteral("11144477735"));

    ASSERT_EQ(textos(),
              QStringList({kormov::kTituloPrograma +
                               QStringLiteral(" | ATENÇÃO, ESTA TRANSFERÊNCIA NÃO PODERÁ SER "
                                              "DESFEITA. DESEJA CONTINUAR?"),
                           kormov::kTituloPrograma +
                               QStringLiteral(" | Transferência realizada. Transferidos = 4")}));
    // Destination: transferred in, an unsent inclusion stays an inclusion.
    EXPECT_EQ(tpmov(kGrupo2, kTitular, 1), "4");
    EXPECT_EQ(tpmov(kGrupo2, kConjuge, 2), "4");
    // kFilho1 was seeded with tpmov 1, the unsent inclusion, and keeps that value in the
    // destination.
    EXPECT_EQ(tpmov(kGrupo2, kFilho1, 3), "1");
    EXPECT_EQ(tpmov(kGrupo2, kFilho2, 3), "4");
    for (const auto& [cpf, tipo] : std::initializer_list<std::pair<double, int>>{
             {kTitular, 1}, {kConjuge, 2}, {kFilho1, 3}, {kFilho2, 3}}) {
        // Every moved row records origin group 1 and plan 1, and the current date as its movement
        // date.
        EXPECT_EQ(texto(kGrupo2, cpf, tipo, "MOV_GRUPO_DE"), "1");
        EXPECT_EQ(texto(kGrupo2, cpf, tipo, "MOV_PLANO_DE"), "1");
        EXPECT_EQ(texto(kGrupo2, cpf, tipo, "MOV_PLANO"), "1");
        EXPECT_EQ(texto(kGrupo2, cpf, tipo, "MOV_FLAG_PROPOSTA"), "S");
        EXPECT_EQ(texto(kGrupo2, cpf, tipo, "MOV_DTMOV"),
                  QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    }
    EXPECT_EQ(texto(kGrupo2, kTitular, 1, "MOV_SALARIO"), "3000");
    // Origin: transferred out at the start of the vigência; the inclusion is gone.
    EXPECT_EQ(tpmov(kGrupo1, kTitular, 1), "5");
    EXPECT_EQ(tpmov(kGrupo1, kConjuge, 2), "5");
    EXPECT_EQ(tpmov(kGrupo1, kFilho2, 3), "5");
    // The unsent inclusion has no origin row left at all, and no origin capitals either.
    EXPECT_EQ(tpmov(kGrupo1, kFilho1, 3), "-");
    EXPECT_TRUE(capitais(kGrupo1, kFilho1, 3).isEmpty());
    // The origin date is the group's vigência start, set in the fixture SetUp, rather than today.
    EXPECT_EQ(texto(kGrupo1, kTitular, 1, "MOV_DTMOV"), "2005/01/01");
    EXPECT_EQ(texto(kGrupo1, kTitular, 1, "MOV_FLAG_PROPOSTA"), "S");
    // Main capital raised to the scale's minimum, one capital lowered to its
    // maximum, one within its limits; spouse and children derived again.
    EXPECT_EQ(capitais(kGrupo2, kTitular, 1),
              QStringList({"930/19=100000/70000", "930/27=150000/190000", "930/43=1000/0"}));
    // Spouse 50% and each child 10% of the new 100000 give 50000 and 10000, replacing their seeded
    // 40000.
    EXPECT_EQ(capitais(kGrupo2, kConjuge, 2), QStringList({"930/19=50000/0"}));
    EXPECT_EQ(capitais(kGrupo2, kFilho1, 3), QStringList({"930/19=10000/0"}));
    EXPECT_EQ(capitais(kGrupo2, kFilho2, 3), QStringList({"930/19=10000/0"}));
    // The origin keeps what it had.
    EXPECT_EQ(capitais(kGrupo1, kTitular, 1),
              QStringList({"930/19=80000/70000", "930/27=200000/190000", "930/43=1000/0"}));
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_TRUE(barra.isHidden());
}

// Plan 2's only scale row becomes 50000 to 300000: a row is added after the fixture's row, which
// is then deleted.
TEST_F(TransfereSeguradosTest, MudancaDePlanoNoMesmoGrupo) {
    familia();
    pessoa(kGrupo1, {.cpf = kOutro, .tipo = 1, .plano = 1, .tpmov = 1});
    capitalPessoa(kGrupo1, kOutro, 1, 930, 19, 500000);
    escala(kGrupo1, {.plano = 2, .capmin = 50000, .capmax = 300000});  // not the first row
    // Removes the fixture's 100000-minimum row for plan 2, so only the 50000 to 300000 row can
    // match.
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM ESCALA WHERE ESC_CODSBG = ? AND "
                                             "ESC_PLANO = 2 AND ESC_CAPMIN = 100000"),
                              {kGrupo1});

    const auto contagem = move(1, 1, 1, 2);

    // Titular, kOutro, spouse and both children make five.
    EXPECT_EQ(contagem.Transferidos, 5);
    EXPECT_EQ(contagem.Duplicados, 0);
    // Rows at 0 end at 2, while rows at tpmov 1 (kOutro, kFilho1) stay 1.
    EXPECT_EQ(tpmov(kGrupo1, kTitular, 1), "2");
    EXPECT_EQ(tpmov(kGrupo1, kOutro, 1), "1");
    EXPECT_EQ(tpmov(kGrupo1, kConjuge, 2), "2");
    EXPECT_EQ(tpmov(kGrupo1, kFilho1, 3), "1");
    EXPECT_EQ(texto(kGrupo1, kTitular, 1, "MOV_PLANO"), "2");
    EXPECT_EQ(texto(kGrupo1, kFilho2, 3, "MOV_PLANO"), "2");
    EXPECT_EQ(texto(kGrupo1, kTitular, 1, "MOV_SALARIO"), "3000");
    // A plan change inside one group rewrites rows in place: no row exists in any other group.
    EXPECT_EQ(ctx.Conexao_Banco
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO WHERE MOV_CODSBG <> ?"),
                          {kGrupo1})
                  .toInt(),
              0);
    // 80000 now meets the 50000 minimum and is kept; kOutro's 500000 is cut to the 300000 maximum.
    EXPECT_EQ(capitais(kGrupo1, kTitular, 1),
              QStringList({"930/19=80000/70000", "930/27=200000/190000", "930/43=1000/0"}));
    EXPECT_EQ(capitais(kGrupo1, kOutro, 1), QStringList({"930/19=300000/0"}));
    // The spouse stays at 40000, which is 50% of the unchanged 80000.
    EXPECT_EQ(capitais(kGrupo1, kConjuge, 2), QStringList({"930/19=40000/0"}));
}

// A row already at 4 keeps 4 through a plan change, unlike the 0 to 2 seen in the test above.
TEST_F(TransfereSeguradosTest, TransferidoParaCaMantemTipoQuatro) {
    pessoa(kGrupo1, {.cpf = kTitular, .tipo = 1, .plano = 1, .tpmov = 4});
    capitalPessoa(kGrupo1, kTitular, 1, 930, 19, 200000);
    move(1, 1, 1, 2);
    EXPECT_EQ(tpmov(kGrupo1, kTitular, 1), "4");
}

// The main capital against the destination scale.
TEST_F(TransfereSeguradosTest, CapitalPrincipalSegueAEscalaDoDestino) {
    // Each case rebuilds the destination scale and one titular; esperado is the resulting
    // destination main capital.
    struct Caso {
        double capital;
        double salario;
        double multsal;
        double capmin;
        double capmax;
        const char* esperado;
    };
    // 80000 rises to the 100000 minimum, and 500000 falls to the 300000 maximum. 150000 stays as
    // it is. With multsal 20, the capital becomes 20 × 3000 = 60000 whatever was held. 20 × 100 =
    // 2000 rises to the 10000 minimum. 360000 fits within 350000 to 400000.
    const Caso casos[] = {
        {80000, 3000, 0, 100000, 300000, "930/19=100000/0"},
        {500000, 3000, 0, 100000, 300000, "930/19=300000/0"},
        {150000, 3000, 0, 100000, 300000, "930/19=150000/0"},
        {500000, 3000, 20, 10000, 300000, "930/19=60000/0"},
        {5000, 100, 20, 10000, 300000, "930/19=10000/0"},
        {360000, 3000, 0, 350000, 400000, "930/19=360000/0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        // Both movement tables are emptied on each pass so every case starts from a single
        // titular.
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB"));
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM ESCALA WHERE ESC_CODSBG = ?"),
                                  {kGrupo2});
        escala(kGrupo2, {.plano = 1, .multsal = c.multsal, .capmin = c.capmin, .capmax = c.capmax});
        pessoa(kGrupo1, {.cpf = kTitular, .tipo = 1, .plano = 1, .salario = c.salario});
        capitalPessoa(kGrupo1, kTitular, 1, 930, 19, c.capital);
        // Reset before each move so the assert below sees only what this move sets.
        ctx.Valores_Capital.Capital_Excedido = QStringLiteral("N");
        EXPECT_EQ(move(1, 1, 2, 1).Transferidos, 1);
        EXPECT_EQ(capitais(kGrupo2, kTitular, 1), QStringList({QString::fromLatin1(c.esperado)}));
        // Only the case with a 350000 minimum turns Capital_Excedido to S, and even there the
        // proposal flag still reads S.
        EXPECT_EQ(ctx.Valores_Capital.Capital_Excedido,
                  c.capmin >= 350000 ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(texto(kGrupo2, kTitular, 1, "MOV_FLAG_PROPOSTA"), "S");
    }
}

// kOutro, a GERENTE, finds no row on a job-title scale that lists only ANALISTA, so the whole move
// is refused, including the family that did fit.
TEST_F(TransfereSeguradosTest, DestinoSemEscalaRecusaTudo) {
    familia();
    pessoa(kGrupo1, {.cpf = kOutro, .tipo = 1, .plano = 1, .cargo = "GERENTE"});
    capitalPessoa(kGrupo1, kOutro, 1, 930, 19, 100000);
    // By job title: only the analyst's title has a row.
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE PLANO SET PLA_TIPO_ESCALA = 'CG' WHERE "
                                             "PLA_CODSBG = ?"),
                              {kGrupo2});
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE ESCALA SET ESC_CARGO = 'ANALISTA' WHERE "
                                             "ESC_CODSBG = ?"),
                              {kGrupo2});
    // Snapshot of both movement tables; equality afterwards shows that nothing stayed written.
    const QStringList antes = tabelas();
    label.setText(QStringLiteral("x"));

    executa(1, 1, 2, 1);

    EXPECT_EQ(tabelas(), antes);
    // The confirmation box comes first, then the refusal naming kOutro's CPF.
    ASSERT_EQ(MessageBoxSeam::shown().size(), 2u);
    EXPECT_EQ(MessageBoxSeam::shown()[1].text,
              QStringLiteral("O plano de destino não tem faixa de escala para o segurado de CPF "
                             "55566677708. Transferência não realizada!"));
    EXPECT_EQ(MessageBoxSeam::shown()[1].title, kormov::kTituloPrograma);
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_TRUE(barra.isHidden());
    // The refusal must not leave a transaction open.
    EXPECT_FALSE(ctx.Conexao_Banco.inTransaction());
}

// The trigger's CPF is kFilho2. Whatever the run wrote before reaching that row must be rolled
// back, and the database's own text reaches the second box.
TEST_F(TransfereSeguradosTest, FalhaNoMeioDesfazTudo) {
    familia();
    pessoa(kGrupo1, {.cpf = kOutro, .tipo = 1, .plano = 1});
    capitalPessoa(kGrupo1, kOutro, 1, 930, 19, 100000);
    // The database refuses the last spouse's or dependant's row in the destination.
    ctx.Conexao_Banco.execute(QStringLiteral(
        "CREATE TRIGGER recusa BEFORE INSERT ON MOVIMENTO WHEN NEW.MOV_CPF = 44455566602 "
        "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    const QStringList antes = tabelas();

    executa(1, 1, 2, 1);

    EXPECT_EQ(tabelas(), antes);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 2u);
    EXPECT_TRUE(MessageBoxSeam::shown()[1].text.contains(QStringLiteral("disco cheio")));
    EXPECT_FALSE(ctx.Conexao_Banco.inTransaction());
}

// Answering No stops the run before any write, so only the confirmation box appears.
TEST_F(TransfereSeguradosTest, ConfirmacaoNegadaNaoMudaNada) {
    familia();
    const QStringList antes = tabelas();
    executa(1, 1, 2, 1, QString(), Answer::No);
    EXPECT_EQ(tabelas(), antes);
    EXPECT_EQ(MessageBoxSeam::shown().size(), 1u);
}

// Three runs in one test, each adding rows and boxes, so each assert reads only the last box.
TEST_F(TransfereSeguradosTest, MensagensFinais) {
    // An empty plan.
    executa(1, 2, 2, 1);
    EXPECT_EQ(textos().last(), QStringLiteral("KORMOV | Não Houveram Transferências.  "));
    // A titular already in the destination, alone.
    pessoa(kGrupo1, {.cpf = kTitular, .tipo = 1, .plano = 1});
    capitalPessoa(kGrupo1, kTitular, 1, 930, 19, 100000);
    // The titular already has a destination row (plan 3, tpmov 5). He is counted as a duplicate,
    // keeps tpmov 0 in the origin and gets no destination capitals.
    pessoa(kGrupo2, {.cpf = kTitular, .tipo = 1, .plano = 3, .tpmov = 5});
    executa(1, 1, 2, 1);
    EXPECT_EQ(textos().last(),
              QStringLiteral("KORMOV | Não Houveram Transferências. Duplicados = 1"));
    EXPECT_EQ(tpmov(kGrupo1, kTitular, 1), "0");
    EXPECT_TRUE(capitais(kGrupo2, kTitular, 1).isEmpty());
    // With another who moves.
    pessoa(kGrupo1, {.cpf = kOutro, .tipo = 1, .plano = 1});
    capitalPessoa(kGrupo1, kOutro, 1, 930, 19, 100000);
    // The titular is still a duplicate while kOutro moves, so the closing box reports duplicates
    // rather than transfers.
    executa(1, 1, 2, 1);
    EXPECT_EQ(textos().last(),
              kormov::kTituloPrograma +
                  QStringLiteral(" | Transferência não realizadas. Duplicados = 1"));
    EXPECT_EQ(tpmov(kGrupo2, kOutro, 1), "4");
}

// A titular at tpmov 4 whose MOV_GRUPO_DE and MOV_PLANO_DE name group 2, plan 3 cannot be sent to
// group 2, and his row stays at 4.
TEST_F(TransfereSeguradosTest, QuemVeioDoDestinoNaoVolta) {
    pessoa(kGrupo1, {.cpf = kTitular, .tipo = 1, .plano = 1, .tpmov = 4});
    // No WHERE clause is needed, since the titular's row is the only one so far.
    ctx.Conexao_Banco.execute(
        QStringLiteral("UPDATE MOVIMENTO SET MOV_GRUPO_DE = 2, "
                       "MOV_PLANO_DE = 3"));
    capitalPessoa(kGrupo1, kTitular, 1, 930, 19, 100000);
    executa(1, 1, 2, 1, QStringLiteral("11144477735"));
    EXPECT_EQ(textos().last(), QStringLiteral("KORMOV | Segurado indisponível p/ Transferência"));
    EXPECT_EQ(tpmov(kGrupo1, kTitular, 1), "4");

    // On to a third group: the destination row names the first origin.
    executa(1, 1, 3, 1, QStringLiteral("11144477735"));
    EXPECT_EQ(tpmov(kGrupo3, kTitular, 1), "4");
    EXPECT_EQ(texto(kGrupo3, kTitular, 1, "MOV_GRUPO_DE"), "2");
    EXPECT_EQ(texto(kGrupo3, kTitular, 1, "MOV_PLANO_DE"), "3");
    // The group 1 row is then marked as transferred out, as in any other move.
    EXPECT_EQ(tpmov(kGrupo1, kTitular, 1), "5");
}

// The spouse already sits in group 2 under kOutro. The titular moves, the spouse counts as a
// duplicate, and both of her rows keep their values.
TEST_F(TransfereSeguradosTest, ConjugeJaNoDestinoFicaComoEstava) {
    familia();
    // The warning quotes this MOV_CERTIFIC_TIT, joined to the next word exactly as the assert
    // spells it.
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_CERTIFIC_TIT = 4321 "
                                             "WHERE MOV_CPF = ?"),
                              {kConjuge});
    pessoa(kGrupo2, {.cpf = kConjuge, .tipo = 2, .titular = kOutro, .plano = 1});
    capitalPessoa(kGrupo2, kConjuge, 2, 930, 19, 12345);

    executa(1, 1, 2, 1, QStringLiteral("11144477735"));

    EXPECT_TRUE(textos().contains(
        QStringLiteral("KORMOV | Titular 4321transferido mas cônjuge não pois havia dupl. CPF ")));
    EXPECT_EQ(textos().last(),
              kormov::kTituloPrograma +
                  QStringLiteral(" | Transferência não realizadas. Duplicados = 1"));
    // The origin row is untouched, and the destination keeps capital 12345 and IDTITCONJ kOutro.
    EXPECT_EQ(tpmov(kGrupo1, kConjuge, 2), "0");
    EXPECT_EQ(capitais(kGrupo2, kConjuge, 2), QStringList({"930/19=12345/0"}));
    EXPECT_EQ(texto(kGrupo2, kConjuge, 2, "MOV_IDTITCONJ"), QString::number(kOutro, 'f', 0));
}

// kConjuge's titular is being excluded (tpmov 7), so she stays. kFilho1's titular kOutro is active
// in destination plan 1, so she moves alone: Transferidos = 1.
TEST_F(TransfereSeguradosTest, DependenteSoSegueTitularAtivoNoDestino) {
    // The titular has asked to leave: his plan's mass move leaves his family too.
    pessoa(kGrupo1, {.cpf = kTitular, .tipo = 1, .plano = 1, .tpmov = 7});
    dependente(kConjuge, 2, 0);
    // A spouse whose titular already is an active insured of the destination plan follows him.
    pessoa(kGrupo2, {.cpf = kOutro, .tipo = 1, .plano = 1});
    capitalPessoa(kGrupo2, kOutro, 1, 930, 19, 200000);
    dependente(kFilho1, 3, 0, kOutro);

    const auto contagem = move(1, 1, 2, 1);

    EXPECT_EQ(contagem.Transferidos, 1);
    EXPECT_EQ(tpmov(kGrupo1, kConjuge, 2), "0");
    EXPECT_EQ(tpmov(kGrupo2, kConjuge, 2), "-");
    EXPECT_EQ(tpmov(kGrupo2, kFilho1, 3), "4");
    // 10% of kOutro's 200000 in the destination.
    EXPECT_EQ(capitais(kGrupo2, kFilho1, 3), QStringList({"930/19=20000/0"}));
}

// Coverages are taken from destination plan 3, which has the same three; 200000 lies inside its
// scale, so both capitals keep their values.
TEST_F(TransfereSeguradosTest, CoberturasVemDoPlanoDoDestino) {
    // Plan 3 exists only in group 2.
    pessoa(kGrupo1, {.cpf = kTitular, .tipo = 1, .plano = 1});
    capitalPessoa(kGrupo1, kTitular, 1, 930, 19, 200000);
    capitalPessoa(kGrupo1, kTitular, 1, 930, 27, 1000);
    move(1, 1, 2, 3);
    EXPECT_EQ(capitais(kGrupo2, kTitular, 1), QStringList({"930/19=200000/0", "930/27=1000/0"}));
}

// Five titulars, one bar step each, give the values 0 to 5 in order; later values may follow,
// hence ASSERT_GE and mid.
TEST_F(TransfereSeguradosTest, ProgressoAcompanhaAsPassagens) {
    for (int i = 0; i < 5; ++i) {
        const double cpf = 10000000000 + i;
        pessoa(kGrupo1, {.cpf = cpf, .tipo = 1, .plano = 1});
        capitalPessoa(kGrupo1, cpf, 1, 930, 19, 100000);
    }
    QList<int> valores;
    QObject::connect(&barra, &QProgressBar::valueChanged, [&](int v) { valores << v; });
    move(1, 1, 2, 1);
    ASSERT_GE(valores.size(), 6);
    EXPECT_EQ(valores.mid(0, 6), QList<int>({0, 1, 2, 3, 4, 5}));
}

// The first two cases differ only in the last two digits and both pass; the third differs only in
// the certificate and fails. The last three vary the length of the group code.
TEST_F(TransfereSeguradosTest, CPFAceito) {
    struct Caso {
        const char* codigo;
        double certificado;
        double cpf;
        bool esperado;
    };
    const Caso casos[] = {
        {"0000012340001", 567, 12340056701, true},  {"0000012340001", 567, 12340056799, true},
        {"0000012340001", 568, 12340056701, false}, {"0000123450001", 567, 12345056701, true},
        {"0000123450001", 567, 12345005670, false}, {"0001234560001", 567, 12345605670, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cpf);
        EXPECT_EQ(kormov::CPF_Provisorio(QString::fromLatin1(c.codigo), c.certificado, c.cpf),
                  c.esperado);
    }

    // Rows are seeded under ctx's current group code, the same code the first CPF_Provisorio cases
    // use.
    ctx.Subgrupo_Atual.Codigo = QStringLiteral("0000012340001");
    const QString g = ctx.Subgrupo_Atual.Codigo;
    pessoa(g, {.cpf = 11144477735, .tipo = 1, .plano = 1});
    EXPECT_FALSE(kormov::Plano_Possui_CPF_Aceito(ctx, 1));
    // Each UPDATE after a seed has no WHERE clause, so every row gets certificate 567.
    pessoa(g, {.cpf = 12340056701, .tipo = 2, .plano = 1, .tpmov = 7});
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_CERTIFIC = 567"));
    EXPECT_FALSE(kormov::Plano_Possui_CPF_Aceito(ctx, 1));  // being excluded
    // Same CPF as a type-3 row, but with cpfNovo set; it is this row that counts once MOV_CPF_NOVO
    // is zeroed at the end.
    pessoa(g, {.cpf = 12340056701, .tipo = 3, .plano = 1, .cpfNovo = 11144477735});
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_CERTIFIC = 567"));
    EXPECT_FALSE(kormov::Plano_Possui_CPF_Aceito(ctx, 1));  // has its new CPF
    // Plan 2 has no rows.
    EXPECT_FALSE(kormov::Plano_Possui_CPF_Aceito(ctx, 2));
    // With no new CPF left, the type-3 row's CPF is accepted for plan 1.
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_CPF_NOVO = 0"));
    EXPECT_TRUE(kormov::Plano_Possui_CPF_Aceito(ctx, 1));
}

}  // namespace
