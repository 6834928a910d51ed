/*
 * Drives the mass transfer window, which moves a whole origin plan to a destination group and
 * plan. It checks the lists filled on opening, the order in which OK refuses incomplete or
 * forbidden choices, and the stop on provisional CPFs. It also checks the rows and capitals a
 * confirmed run leaves in the database. Tests choose with escolhe(), press CmdOK with clica(),
 * answer the confirmation through MessageBoxSeam and read rows back with tpmov(), texto() and
 * capitais().
 */
#include "kormov/common/Mensagens.h"
#include "tests/kormov/transfers/TransferenciaFixture.h"

#include <QProgressBar>

namespace {

using namespace testsupport;
using platform::ui::Answer;
using platform::ui::MessageBoxSeam;

// The shared window fixture is used as it is.
class FrmTransfMassaTest : public JanelaTransferenciaTest {};

// The origin group is shown as a label, and every list opens with no entry chosen.
TEST_F(FrmTransfMassaTest, CarregaListasSemEscolha) {
    abre("frmTransfMassa");
    EXPECT_EQ(texto("LblGrpDeMas"), "0001");
    EXPECT_EQ(itens("CmbPlnDeMas"), QStringList({"0001", "0002"}));
    EXPECT_EQ(itens("CmbPlnParaMas"), QStringList({"0001", "0002"}));
    EXPECT_EQ(itens("CmbGrpParaMas"), QStringList({"0001", "0002", "0003"}));
    for (const char* lista : {"CmbPlnDeMas", "CmbPlnParaMas", "CmbGrpParaMas"}) {
        EXPECT_EQ(w<QComboBox>(lista)->currentIndex(), -1) << lista;
    }
    EXPECT_FALSE(visivel("PrgTransf"));
    // While open, the window lends its bar and its wait label to the shared context.
    EXPECT_EQ(ctx.Barra_Progresso.data(), w<QProgressBar>("PrgTransf"));
    EXPECT_EQ(ctx.Label_Mensagem.data(), w<QLabel>("lblAguard"));
}

// OK refuses in this order: destination group, origin plan, destination plan, same group and plan,
// then a different term. None of these refusals writes to a table.
TEST_F(FrmTransfMassaTest, RecusasNaOrdem) {
    familia();
    ctx.Conexao_Banco.execute(
        QStringLiteral("UPDATE PARAMETRO SET SBG_INICVIG = '2005/02/01' WHERE SBG_CODSBG = ?"),
        {kGrupo3});
    abre("frmTransfMassa");
    const QStringList antes = tabelas();
    // foco is optional: the last two refusals are not checked for focus.
    const auto ok = [&](const QString& esperado, const char* foco = nullptr) {
        MessageBoxSeam::clear();
        clica("CmdOK");
        EXPECT_EQ(mensagens(), QStringList({esperado}));
        if (foco) {
            EXPECT_EQ(focado(), QLatin1String(foco));
        }
    };
    // With nothing chosen the group is reported first and focused.
    ok("Grupo de Destino não informado", "CmbGrpParaMas");
    // A destination plan chosen before the group is lost when the group is chosen.
    escolhe("CmbPlnParaMas", "0002");
    escolhe("CmbGrpParaMas", "0002");
    EXPECT_EQ(itens("CmbPlnParaMas"), QStringList({"0001", "0003"}));
    // The origin plan is checked after the group and before the destination plan.
    ok("Plano de Origem não informado", "CmbPlnDeMas");
    escolhe("CmbPlnDeMas", "0001");
    ok("Plano de Destino não informado", "CmbPlnParaMas");
    escolhe("CmbGrpParaMas", "0001");
    escolhe("CmbPlnParaMas", "0001");
    // Only the exact same group and plan is refused; another plan of the same group is allowed.
    ok("Transferência para o mesmo Grupo/Plano não é permitida");
    escolhe("CmbGrpParaMas", "0003");
    escolhe("CmbPlnParaMas", "0001");
    ok("Grupo de Destino deve ter a mesma vigência do Grupo de Origem");
    EXPECT_EQ(tabelas(), antes);
    // Only the first box's title and icon are checked.
    EXPECT_EQ(MessageBoxSeam::shown().front().title, kormov::kTituloPrograma);
    EXPECT_EQ(MessageBoxSeam::shown().front().icon, platform::ui::Icon::Exclamation);
}

// When the sub-group accepts provisional CPFs, an origin plan holding one stops the run with two
// boxes; with N the run reaches the confirmation.
TEST_F(FrmTransfMassaTest, CPFAceitoNoPlanoImpedeQuandoOSubgrupoAceita) {
    // Policy 123456789 is above 99999: no CPF of it can be provisional, so
    // this policy's group 1 gets a small policy number of its own.
    ctx.Subgrupo_Atual.Codigo = QStringLiteral("0000012340001");
    ctx.Subgrupo_Atual.Prefixo_Apolice = QStringLiteral("000001234");
    // Both groups get equal terms and the same plan rules, so no other refusal comes first.
    for (const char* g : {"0000012340001", "0000012340002"}) {
        parametro(QString::fromLatin1(g), 930);
        ctx.Conexao_Banco.execute(QStringLiteral("UPDATE PARAMETRO SET SBG_INICVIG = "
                                                 "'2005/01/01' WHERE SBG_CODSBG = ?"),
                                  {QString::fromLatin1(g)});
        regrasDoPlano(QString::fromLatin1(g), 1);
    }
    const QString g1 = ctx.Subgrupo_Atual.Codigo;
    // A dependent of kTitular whose CPF counts as provisional under this policy.
    pessoa(g1, {.cpf = 12340056701, .tipo = 3, .titular = kTitular, .plano = 1, .salario = 100});
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_CERTIFIC = 567"));
    pessoa(g1, {.cpf = kTitular, .tipo = 1, .plano = 1, .salario = 3000});
    capitalPessoa(g1, kTitular, 1, 930, 19, 100000);

    ctx.Subgrupo_Atual.SBG_FLG_ACEITO = QStringLiteral("S");
    abre("frmTransfMassa");
    escolhe("CmbPlnDeMas", "0001");
    escolhe("CmbGrpParaMas", "0002");
    escolhe("CmbPlnParaMas", "0001");
    clica("CmdOK");
    EXPECT_EQ(mensagens(),
              QStringList({"Grupo/Plano de origem possui segurados com CPF aceitos. Favor informar "
                           "o CPF novo ou solicitar transferencia em massa à Vantora.",
                           "Transferencia não realizada!"}));

    // A sub-group that does not work with provisional CPFs is not stopped.
    ctx.Subgrupo_Atual.SBG_FLG_ACEITO = QStringLiteral("N");
    MessageBoxSeam::clear();
    // Answering No ends the run after the confirmation box.
    MessageBoxSeam::setNextAnswer(Answer::No);
    clica("CmdOK");
    EXPECT_EQ(mensagens(), QStringList({"ATENÇÃO, ESTA TRANSFERÊNCIA NÃO PODERÁ SER DESFEITA. "
                                        "DESEJA CONTINUAR?"}));
}

// Plan 1 of group 1 moves to plan 3 of group 2. Five rows move, each origin row is marked 5, and
// the capital goes along.
TEST_F(FrmTransfMassaTest, PlanoInteiroParaOutroGrupo) {
    familia();
    pessoa(kGrupo1, {.cpf = kOutro, .tipo = 1, .plano = 1, .salario = 2000});
    capitalPessoa(kGrupo1, kOutro, 1, 930, 19, 150000);
    abre("frmTransfMassa");
    escolhe("CmbPlnDeMas", "0001");
    escolhe("CmbGrpParaMas", "0002");
    escolhe("CmbPlnParaMas", "0003");
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    clica("CmdOK");

    EXPECT_EQ(mensagens().last(), "Transferência realizada. Transferidos = 5");
    // Each of these rows has tpmov 4 and plan 3 in the destination and tpmov 5 in the origin.
    for (const auto& [cpf, tipo] : std::initializer_list<std::pair<double, int>>{
             {kTitular, 1}, {kOutro, 1}, {kConjuge, 2}, {kFilho2, 3}}) {
        EXPECT_EQ(tpmov(kGrupo2, cpf, tipo), "4");
        EXPECT_EQ(tpmov(kGrupo1, cpf, tipo), "5");
        EXPECT_EQ(texto(kGrupo2, cpf, tipo, "MOV_PLANO"), "3");
    }
    // kFilho1 also arrives, one of the 5, but with tpmov 1 instead of 4.
    EXPECT_EQ(tpmov(kGrupo2, kFilho1, 3), "1");
    EXPECT_EQ(capitais(kGrupo2, kOutro, 1), QStringList({"930/19=150000/0"}));
    // The choices stay for the next run.
    EXPECT_EQ(texto("CmbPlnDeMas"), "0001");
    EXPECT_EQ(texto("CmbGrpParaMas"), "0002");
    EXPECT_EQ(texto("CmbPlnParaMas"), "0003");
    // After the run the bar is hidden, the wait label empty, OK enabled and no override cursor
    // left.
    EXPECT_FALSE(visivel("PrgTransf"));
    EXPECT_TRUE(texto("lblAguard").isEmpty());
    EXPECT_TRUE(w<QWidget>("CmdOK")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Within one group the plan changes without the 5/4 pair, and a plan whose scale needs job titles
// refuses the way back.
TEST_F(FrmTransfMassaTest, OutroPlanoDoMesmoGrupoERecusaDaCompatibilidade) {
    familia();
    abre("frmTransfMassa");
    escolhe("CmbPlnDeMas", "0001");
    escolhe("CmbGrpParaMas", "0001");
    escolhe("CmbPlnParaMas", "0002");
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    clica("CmdOK");
    EXPECT_EQ(mensagens().last(), "Transferência realizada. Transferidos = 4");
    EXPECT_EQ(texto(kGrupo1, kTitular, 1, "MOV_PLANO"), "2");
    // The titular's row in group 1 now reads plan 2 and tpmov 2.
    EXPECT_EQ(tpmov(kGrupo1, kTitular, 1), "2");

    // Back to plan 1, whose scale now wants job titles nobody has.
    ctx.Conexao_Banco.execute(
        QStringLiteral(
            "UPDATE PLANO SET PLA_TIPO_ESCALA = 'CG' WHERE PLA_CODSBG = ? AND PLA_PLANO = 1"),
        {kGrupo1});
    escolhe("CmbPlnDeMas", "0002");
    escolhe("CmbPlnParaMas", "0001");
    const QStringList antes = tabelas();
    MessageBoxSeam::clear();
    clica("CmdOK");
    EXPECT_EQ(mensagens(),
              QStringList({"Transferencia não permitida devido a cargos incompatíveis"}));
    // The refusal writes nothing and restores the cursor.
    EXPECT_EQ(tabelas(), antes);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
