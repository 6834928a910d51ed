/*
 * Drives the frmAltCap window through JanelaTransferenciaTest. altera() picks a plan, what to
 * change (capital or salary) and how (factor or single value), types the figure, ticks coverage
 * boxes and presses Command1. Tests then read the boxes shown and the group 1 movement rows. They
 * cover how the controls lock one another, the order in which bad input is refused, and factor and
 * single-value arithmetic against scales and coverage limits. They also check that a failure rolls
 * the database back and leaves the window usable.
 */
#include "kormov/common/Mensagens.h"
#include "tests/kormov/transfers/TransferenciaFixture.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QRadioButton>

namespace {

using namespace testsupport;
using platform::ui::MessageBoxSeam;

// Plan 1 of group 1 by age band ("FE", a band of 18 to 70 years), so every
// coverage has its box; plan 2 by salary multiple ("MS").
class FrmAltCapTest : public JanelaTransferenciaTest {
protected:
    // Plan 1 becomes an age-band scale of 18 to 70 with a 400000 maximum; plan 2's rows are not
    // touched here.
    void SetUp() override {
        JanelaTransferenciaTest::SetUp();
        ctx.Conexao_Banco.execute(
            QStringLiteral("UPDATE PLANO SET PLA_TIPO_ESCALA = 'FE' WHERE PLA_CODSBG = ? AND "
                           "PLA_PLANO = 1"),
            {kGrupo1});
        ctx.Conexao_Banco.execute(
            QStringLiteral("UPDATE ESCALA SET ESC_IDADE_MIN = 18, ESC_IDADE_MAX = 70, "
                           "ESC_CAPMAX = 400000 WHERE ESC_CODSBG = ? AND ESC_PLANO = 1"),
            {kGrupo1});
    }

    // Boxes are named Chk_Cap_1 onwards; the tests read up to number 8.
    QCheckBox* caixa(int i) const {
        return janela->findChild<QCheckBox*>(QStringLiteral("Chk_Cap_%1").arg(i));
    }
    void marca(int i) { caixa(i)->setChecked(true); }
    void opcao(const char* nome) {
        w<QRadioButton>(nome)->click();
        QCoreApplication::processEvents();
    }
    // Chooses the plan, what to change and how, and presses OK.
    void altera(const char* plano, const char* alterar, const char* aplicando, const QString& valor,
                std::initializer_list<int> caixas = {}) {
        escolhe("CmbPlano", QString::fromLatin1(plano));
        opcao(alterar);
        opcao(aplicando);
        // The figure goes to txtFator for a factor and to txtVlUnico otherwise.
        digita(QLatin1String(aplicando) == QLatin1String("optFator") ? "txtFator" : "txtVlUnico",
               valor);
        for (int i : caixas) {
            marca(i);
        }
        // Cleared before pressing OK so mensagens() holds only this press's boxes.
        MessageBoxSeam::clear();
        clica("Command1");
    }
};

// Before a plan is chosen, only the combo is usable and it starts with no selection.
TEST_F(FrmAltCapTest, PlanoMostraUmaCaixaPorCobertura) {
    abre("frmAltCap");
    EXPECT_EQ(itens("CmbPlano"), QStringList({"0001", "0002"}));
    EXPECT_EQ(w<QComboBox>("CmbPlano")->currentIndex(), -1);
    EXPECT_FALSE(visivel("FrOpcoes"));
    EXPECT_FALSE(visivel("PrgAltCap"));
    EXPECT_FALSE(visivel("Lblmensa"));
    EXPECT_FALSE(w<QWidget>("txtFator")->isEnabled());
    EXPECT_FALSE(w<QWidget>("txtVlUnico")->isEnabled());

    escolhe("CmbPlano", "0001");
    EXPECT_TRUE(w<QRadioButton>("optCapital")->isChecked());
    EXPECT_TRUE(visivel("FrOpcoes"));
    const char* rotulos[] = {"MN", "IEA", "IPD"};
    // Each box's tag holds branch and coverage, four digits each, as passed to cobertura in the
    // fixture.
    const char* tags[] = {"0930,0019", "0930,0027", "0930,0043"};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(caixa(i)->isVisibleTo(janela)) << i;
        EXPECT_TRUE(caixa(i)->isEnabled()) << i;
        EXPECT_EQ(caixa(i)->text(), QLatin1String(rotulos[i - 1]));
        EXPECT_EQ(caixa(i)->property("tag").toString(), QLatin1String(tags[i - 1]));
    }
    for (int i = 4; i <= 8; ++i) {
        EXPECT_FALSE(caixa(i)->isVisibleTo(janela)) << i;
    }

    // A salary-multiple scale fixes the main capital: only its box, locked.
    escolhe("CmbPlano", "0002");
    EXPECT_TRUE(caixa(1)->isVisibleTo(janela));
    EXPECT_FALSE(caixa(1)->isEnabled());
    EXPECT_FALSE(caixa(2)->isVisibleTo(janela));
    EXPECT_FALSE(caixa(3)->isVisibleTo(janela));
}

// Picking salary unticks the coverage boxes, hides their frame and forces a factor.
TEST_F(FrmAltCapTest, OpcoesSeTravam) {
    abre("frmAltCap");
    escolhe("CmbPlano", "0001");
    marca(2);
    opcao("OptSalario");
    EXPECT_FALSE(caixa(2)->isChecked());
    EXPECT_FALSE(visivel("FrOpcoes"));
    EXPECT_TRUE(w<QRadioButton>("optFator")->isChecked());
    EXPECT_TRUE(w<QWidget>("txtFator")->isEnabled());
    // A salary changes by a factor only.
    opcao("optValor");
    EXPECT_TRUE(w<QRadioButton>("optFator")->isChecked());
    EXPECT_FALSE(w<QWidget>("txtVlUnico")->isEnabled());

    opcao("optCapital");
    EXPECT_TRUE(visivel("FrOpcoes"));
    digita("txtFator", "1,5");
    opcao("optValor");
    // Switching to a single value empties and locks the factor box.
    EXPECT_TRUE(texto("txtFator").isEmpty());
    EXPECT_FALSE(w<QWidget>("txtFator")->isEnabled());
    digita("txtVlUnico", "350000");
    // Leaving the box formats the value with dot thousands, and an empty box becomes 0.
    EXPECT_EQ(texto("txtVlUnico"), "350.000");
    digita("txtVlUnico", "");
    EXPECT_EQ(texto("txtVlUnico"), "0");
    // Letters and a second comma never reach the boxes.
    digita("txtVlUnico", "1a2,3,4");
    EXPECT_EQ(texto("txtVlUnico"), "12");
}

// Each press of Command1 must stop at exactly one box, in this order, and at the end nothing has
// been written.
TEST_F(FrmAltCapTest, RecusasNaOrdem) {
    familia();
    // IEA limits of 1000 to 120000, so 120001 and 999 fall just outside them.
    limite(kGrupo1, 1, 1, 930, 27, 1000, 120000);
    abre("frmAltCap");
    const QStringList antes = tabelas();
    MessageBoxSeam::clear();
    clica("Command1");
    EXPECT_EQ(mensagens(), QStringList({"Plano não informado"}));
    EXPECT_EQ(focado(), "CmbPlano");

    escolhe("CmbPlano", "0001");
    MessageBoxSeam::clear();
    clica("Command1");
    EXPECT_EQ(mensagens(), QStringList({"Fator ou Valor Único não informado"}));

    // A null titulo means the box carries kTituloPrograma.
    struct Caso {
        const char* aplicando;
        const char* valor;
        std::initializer_list<int> caixas;
        const char* mensagem;
        const char* titulo;
    };
    const Caso casos[] = {
        {"optValor", "", {}, "Valor não informado", nullptr},
        {"optValor", "0", {2}, "Valor não pode ser 0", nullptr},
        {"optValor", "5000", {}, "Capital a alterar não foi selecionado", "KORMOV"},
        {"optValor", "120001", {2}, "Capital IEA maior que o máximo permitido", "KORMOV"},
        {"optValor", "999", {2}, "Capital IEA menor que o mínimo permitido", "KORMOV"},
        {"optFator", "", {2}, "Fator não informado", nullptr},
        {"optFator", "0", {2}, "Fator não pode ser 0", nullptr},
        {"optFator", "1,5", {}, "Capital a alterar não foi selecionado", "KORMOV"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        for (int i = 1; i <= 3; ++i) {
            caixa(i)->setChecked(false);
        }
        opcao(c.aplicando);
        const char* caixaTexto =
            QLatin1String(c.aplicando) == QLatin1String("optFator") ? "txtFator" : "txtVlUnico";
        digita(caixaTexto, QString::fromLatin1(c.valor));
        // Leaving an empty box writes 0, so the box is emptied again to reach the "not informed"
        // check instead of the zero check.
        if (QLatin1String(c.aplicando) == QLatin1String("optValor") && *c.valor == '\0') {
            w<QLineEdit>("txtVlUnico")->clear();  // as typed, before leaving the box
        }
        for (int i : c.caixas) {
            marca(i);
        }
        MessageBoxSeam::clear();
        clica("Command1");
        ASSERT_EQ(mensagens(), QStringList({QString::fromUtf8(c.mensagem)}));
        EXPECT_EQ(MessageBoxSeam::shown().front().title,
                  c.titulo ? QString::fromLatin1(c.titulo) : kormov::kTituloPrograma);
    }
    EXPECT_EQ(tabelas(), antes);
}

TEST_F(FrmAltCapTest, CapitaisPorFatorDentroDosLimites) {
    // The titular is at tpmov 2 and kOutro is an inclusion at 1; both keep those values.
    familia(2);
    limite(kGrupo1, 1, 1, 930, 27, 0, 250000);
    pessoa(kGrupo1, {.cpf = kOutro, .tipo = 1, .plano = 1, .tpmov = 1, .salario = 1000});
    capitalPessoa(kGrupo1, kOutro, 1, 930, 19, 250000);
    capitalPessoa(kGrupo1, kOutro, 1, 930, 27, 100000);
    abre("frmAltCap");

    altera("0001", "optCapital", "optFator", "1,5", {1, 2});

    EXPECT_EQ(mensagens().last(), "Alterações realizadas com Sucesso");
    // Main: 80.000 and 250.000 by 1,5 within the scale (100.000 to 400.000);
    // IEA: 200.000 and 100.000 by 1,5 under its maximum of 250.000.
    EXPECT_EQ(capitais(kGrupo1, kTitular, 1),
              QStringList({"930/19=120000/70000", "930/27=250000/190000", "930/43=1000/0"}));
    EXPECT_EQ(capitais(kGrupo1, kOutro, 1), QStringList({"930/19=375000/0", "930/27=150000/0"}));
    EXPECT_EQ(texto(kGrupo1, kTitular, 1, "MOV_FLAG_PROPOSTA"), "S");
    EXPECT_EQ(texto(kGrupo1, kOutro, 1, "MOV_FLAG_PROPOSTA"), "N");  // 375.000 needs a proposal
    EXPECT_EQ(tpmov(kGrupo1, kTitular, 1), "2");
    EXPECT_EQ(tpmov(kGrupo1, kOutro, 1), "1");
    // Family derived from the titular's new main capital.
    EXPECT_EQ(capitais(kGrupo1, kConjuge, 2), QStringList({"930/19=60000/0"}));
    // 60000 is 50% and 12000 is 10% of the new 120000.
    EXPECT_EQ(capitais(kGrupo1, kFilho1, 3), QStringList({"930/19=12000/0"}));
    // The spouse goes from 0 to 2, while the inclusion stays at 1.
    EXPECT_EQ(tpmov(kGrupo1, kConjuge, 2), "2");
    EXPECT_EQ(tpmov(kGrupo1, kFilho1, 3), "1");
    EXPECT_EQ(texto(kGrupo1, kConjuge, 2, "MOV_FLAG_PROPOSTA"), "S");
    EXPECT_FALSE(visivel("PrgAltCap"));
    EXPECT_FALSE(visivel("Lblmensa"));
    // The run leaves no override cursor behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The window keeps its choices: a second OK applies the factor again.
    MessageBoxSeam::clear();
    clica("Command1");
    // 120000 × 1,5 = 180000, while IEA's 250000 × 1,5 comes back down to its 250000 maximum.
    EXPECT_EQ(capitais(kGrupo1, kTitular, 1),
              QStringList({"930/19=180000/70000", "930/27=250000/190000", "930/43=1000/0"}));
}

TEST_F(FrmAltCapTest, ValorUnicoNoLimiteDaProposta) {
    pessoa(kGrupo1, {.cpf = kTitular, .tipo = 1, .plano = 1, .salario = 3000});
    capitalPessoa(kGrupo1, kTitular, 1, 930, 19, 100000);
    pessoa(kGrupo1, {.cpf = kOutro, .tipo = 1, .plano = 1, .salario = 3000});
    capitalPessoa(kGrupo1, kOutro, 1, 930, 19, 100000);
    capitalPessoa(kGrupo1, kOutro, 1, 930, 27, 100000);
    // The IEA maximum is set to exactly 349999 for the boundary case below.
    limite(kGrupo1, 1, 1, 930, 27, 0, 349999);
    abre("frmAltCap");

    altera("0001", "optCapital", "optValor", "350000", {1});
    EXPECT_EQ(capitais(kGrupo1, kTitular, 1), QStringList({"930/19=350000/0"}));
    EXPECT_EQ(texto(kGrupo1, kTitular, 1, "MOV_FLAG_PROPOSTA"), "N");

    // A value equal to a coverage's maximum passes; 349.999 needs no proposal.
    for (int i = 1; i <= 3; ++i) {
        caixa(i)->setChecked(false);
    }
    marca(2);
    digita("txtVlUnico", "349999");
    MessageBoxSeam::clear();
    clica("Command1");
    EXPECT_EQ(mensagens().last(), "Alterações realizadas com Sucesso");
    EXPECT_EQ(capitais(kGrupo1, kOutro, 1), QStringList({"930/19=350000/0", "930/27=349999/0"}));
    EXPECT_EQ(texto(kGrupo1, kOutro, 1, "MOV_FLAG_PROPOSTA"), "S");
    // A titular without the coverage gets no row for it.
    EXPECT_EQ(capitais(kGrupo1, kTitular, 1), QStringList({"930/19=350000/0"}));
}

// Salary 2345,67 × 1,10 = 2580,237, stored as 2580.24. The main capital becomes 20 × 2580,24 =
// 51604,8, giving 51605, within 10000 to 300000. The spouse's main is 50% of that: 25802,5, giving
// 25803.
TEST_F(FrmAltCapTest, SalarioPorFatorMoveOCapitalPrincipal) {
    // Plan 2 by salary multiple: 20 salaries within 10.000 and 300.000.
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE ESCALA SET ESC_MULTSAL = 20, ESC_CAPMIN = "
                                             "10000 WHERE ESC_CODSBG = ? AND ESC_PLANO = 2"),
                              {kGrupo1});
    pessoa(kGrupo1, {.cpf = kTitular, .tipo = 1, .plano = 2, .salario = 2345.67});
    capitalPessoa(kGrupo1, kTitular, 1, 930, 19, 46913);
    capitalPessoa(kGrupo1, kTitular, 1, 930, 27, 1000);
    pessoa(kGrupo1, {.cpf = kConjuge, .tipo = 2, .titular = kTitular, .plano = 2, .salario = 1000});
    capitalPessoa(kGrupo1, kConjuge, 2, 930, 19, 1);
    // No spouse percentage for IEA: the row goes. The titular has no IPD:
    // the spouse's row of it is left alone.
    capitalPessoa(kGrupo1, kConjuge, 2, 930, 27, 1);
    capitalPessoa(kGrupo1, kConjuge, 2, 930, 43, 1);
    abre("frmAltCap");

    altera("0002", "OptSalario", "optFator", "1,10");

    EXPECT_EQ(mensagens().last(), "Alterações realizadas com Sucesso");
    EXPECT_EQ(texto(kGrupo1, kTitular, 1, "MOV_SALARIO"), "2580.24");
    EXPECT_EQ(capitais(kGrupo1, kTitular, 1), QStringList({"930/19=51605/0", "930/27=1000/0"}));
    EXPECT_EQ(capitais(kGrupo1, kConjuge, 2), QStringList({"930/19=25803/0", "930/43=1/0"}));
    // Only the titular's salary is changed.
    EXPECT_EQ(texto(kGrupo1, kConjuge, 2, "MOV_SALARIO"), "1000");
}

// Rows at 5 (kOutro) and 7 (the spouse) keep their capitals and tpmov. The titular doubles to
// 160000, and kFilho2 gets 10% of that, 16000.
TEST_F(FrmAltCapTest, TransferidosEExcluidosFicamComoEstao) {
    familia();
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_TPMOV = 7 WHERE "
                                             "MOV_CPF = ?"),
                              {kConjuge});
    pessoa(kGrupo1, {.cpf = kOutro, .tipo = 1, .plano = 1, .tpmov = 5, .salario = 1000});
    capitalPessoa(kGrupo1, kOutro, 1, 930, 19, 200000);
    abre("frmAltCap");

    altera("0001", "optCapital", "optFator", "2", {1});

    EXPECT_EQ(capitais(kGrupo1, kTitular, 1).first(), "930/19=160000/70000");
    EXPECT_EQ(capitais(kGrupo1, kOutro, 1), QStringList({"930/19=200000/0"}));
    EXPECT_EQ(tpmov(kGrupo1, kOutro, 1), "5");
    EXPECT_EQ(capitais(kGrupo1, kConjuge, 2), QStringList({"930/19=40000/0"}));
    EXPECT_EQ(tpmov(kGrupo1, kConjuge, 2), "7");
    EXPECT_EQ(capitais(kGrupo1, kFilho2, 3), QStringList({"930/19=16000/0"}));
}

// A spouse pointing at a CPF with no titular row aborts the run. One error box appears, no row
// changes, the transaction is closed and the window stays open for another try.
TEST_F(FrmAltCapTest, ConjugeSemTitularDesfazTudoEAJanelaFica) {
    familia();
    dependente(kOutro, 2, 0, 99988877766);
    abre("frmAltCap");
    const QStringList antes = tabelas();

    altera("0001", "optCapital", "optFator", "2", {1});

    EXPECT_EQ(textos(), QStringList({"KORMOV | ERRO GRAVE CONJUGE SEM TITULAR"}));
    EXPECT_EQ(tabelas(), antes);
    EXPECT_FALSE(ctx.Conexao_Banco.inTransaction());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(w<QWidget>("Command1")->isEnabled());
    EXPECT_FALSE(visivel("PrgAltCap"));
}

// With the band's minimum age raised to 40 the titular matches no band, so a run touching the main
// capital is refused and undone.
TEST_F(FrmAltCapTest, CapitalPrincipalSemFaixaDeEscalaDesfazTudo) {
    familia();
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE ESCALA SET ESC_IDADE_MIN = 40 WHERE "
                                             "ESC_CODSBG = ? AND ESC_PLANO = 1"),
                              {kGrupo1});
    abre("frmAltCap");
    const QStringList antes = tabelas();

    altera("0001", "optCapital", "optFator", "2", {1, 2});

    EXPECT_EQ(textos(), QStringList({kormov::kTituloPrograma +
                                     QStringLiteral(" | O plano não tem faixa de escala para o "
                                                    "segurado de CPF 11144477735. Alteração não "
                                                    "realizada!")}));
    EXPECT_EQ(tabelas(), antes);

    // Only the other coverages: the scale is not needed.
    caixa(1)->setChecked(false);
    MessageBoxSeam::clear();
    clica("Command1");
    EXPECT_EQ(mensagens(), QStringList({"Alterações realizadas com Sucesso"}));
    EXPECT_EQ(capitais(kGrupo1, kTitular, 1),
              QStringList({"930/19=80000/70000", "930/27=400000/190000", "930/43=1000/0"}));
}

// The trigger stops the UPDATE of kFilho2's row. The run's earlier updates are rolled back, and
// the database text reaches the single box.
TEST_F(FrmAltCapTest, FalhaNoMeioDesfazTudo) {
    familia();
    ctx.Conexao_Banco.execute(QStringLiteral(
        "CREATE TRIGGER recusa BEFORE UPDATE ON MOVIMENTO WHEN NEW.MOV_CPF = 44455566602 "
        "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    abre("frmAltCap");
    const QStringList antes = tabelas();

    altera("0001", "optCapital", "optFator", "2", {1, 2});

    EXPECT_EQ(tabelas(), antes);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_TRUE(MessageBoxSeam::shown()[0].text.contains(QStringLiteral("disco cheio")));
    EXPECT_FALSE(ctx.Conexao_Banco.inTransaction());
    EXPECT_FALSE(visivel("PrgAltCap"));
}

TEST_F(FrmAltCapTest, PlanoSemSeguradosEPlanoUnico) {
    abre("frmAltCap");
    // Plan 2 has nobody to change.
    altera("0002", "optCapital", "optFator", "2", {1});
    EXPECT_EQ(mensagens(), QStringList({"Não há segurados para este plano"}));

    // The first window is closed before reopening with Plano_Unico set.
    delete janela.data();
    // With a single plan, the combo lists only that plan, selects it and locks it, and its boxes
    // show at once.
    ctx.Subgrupo_Atual.Plano_Unico = 2;
    abre("frmAltCap");
    EXPECT_EQ(itens("CmbPlano"), QStringList({"0002"}));
    EXPECT_EQ(texto("CmbPlano"), "0002");
    EXPECT_FALSE(w<QWidget>("CmbPlano")->isEnabled());
    EXPECT_TRUE(caixa(1)->isVisibleTo(janela));
}

}  // namespace
