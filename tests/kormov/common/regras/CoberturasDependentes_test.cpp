/*
 * Tests the refresh that copies a titular's coverages onto spouses or dependants. The fixture
 * gives plan 1 percentage and limit rules for spouses (tipo 2) and dependants (tipo 3), and gives
 * the titular three capitals. Each test then adds linked people and checks their movement rows and
 * coverage capitals, read back through `linha` and `capitais`. The cases cover idempotence, which
 * people are chosen by movement type and `PLA_TPDEPEND`, the per-coverage arithmetic of
 * `Gera_Coberturas_Dependente`, and whether the caller's transaction still holds.
 */
#include "kormov/common/regras/CoberturasDependentes.h"
#include "tests/support/RegrasPlanoFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr double kTitular = 11144477735;
constexpr double kOutroTitular = 22233344405;

class CoberturasDependentesTest : public testsupport::RegrasPlanoTest {
protected:
    void SetUp() override {
        RegrasPlanoTest::SetUp();
        // Spouse rules of plan 1: 50% of the titular's capital within limits;
        // 817/27 has no limit row for spouses, so spouses do not get it.
        cobertura(kGrupo1, {.plano = 1, .tipo = 2, .ramo = 930, .cob = 19, .perc = 50});
        // The 0..300 limit caps the spouse's 930/19 capital. Half of the titular's 800 is 400, and
        // the expected rows show 300.
        limite(kGrupo1, 1, 2, 930, 19, 0, 300);
        cobertura(kGrupo1, {.plano = 1, .tipo = 2, .ramo = 930, .cob = 27, .perc = 50});
        limite(kGrupo1, 1, 2, 930, 27, 0, 100000);
        cobertura(kGrupo1, {.plano = 1, .tipo = 2, .ramo = 817, .cob = 27, .perc = 50});
        // Dependants of plan 1 get 10%.
        cobertura(kGrupo1, {.plano = 1, .tipo = 3, .ramo = 930, .cob = 19, .perc = 10});
        // Dependants get 10% of the titular's 800 at 930/19, which is 80. That is well inside this
        // limit.
        limite(kGrupo1, 1, 3, 930, 19, 0, 100000);

        pessoa(kGrupo1, {.cpf = kTitular, .tipo = 1, .plano = 1, .tpmov = 2});
        capitalPessoa(kGrupo1, kTitular, 1, 930, 19, 800);
        capitalPessoa(kGrupo1, kTitular, 1, 930, 27, 1000);
        capitalPessoa(kGrupo1, kTitular, 1, 817, 27, 500);

        // The expected rows show 4321 landing in MOV_CERTIFIC_TIT and 99988877766 in MOV_CPF_NOVO
        // of each refreshed person. A person that already has a new CPF of its own keeps it.
        ctx.Dados_Titular = {kTitular, 1, 4321, 99988877766};
        // With 2 the refresh works on spouses and leaves tipo 3 rows alone. A test sets 3 to reach
        // dependants instead.
        ctx.Dados_Plano.PLA_TPDEPEND = 2;
    }

    // Builds a spouse on plan 9 with one 930/43 capital of 7000/6000, a coverage no plan 1 rule
    // names. A refreshed spouse loses that row, while an untouched one keeps it.
    void conjuge(double cpf, int tpmov, double cpfNovo = 0, double titular = kTitular) {
        pessoa(kGrupo1, {.cpf = cpf,
                         .tipo = 2,
                         .titular = titular,
                         .plano = 9,
                         .tpmov = tpmov,
                         .salario = 1234.56,
                         .cpfNovo = cpfNovo});
        capitalPessoa(kGrupo1, cpf, 2, 930, 43, 7000, 6000);
    }

    // The columns the refresh writes, as one text.
    QString linha(double cpf, int tipo) {
        QStringList l;
        for (const char* coluna : {"MOV_TPMOV", "MOV_PLANO", "MOV_FLAG_PROPOSTA",
                                   "MOV_CERTIFIC_TIT", "MOV_CPF_NOVO", "MOV_SALARIO"}) {
            // Each column is printed with two decimals and then has ".00" removed. Plan 1 becomes
            // "1", while 1234.56 stays whole.
            l << QString::number(valorMovimento(kGrupo1, cpf, tipo, coluna).toDouble(), 'f', 2)
                     .replace(QStringLiteral(".00"), QString());
            // The flag is a letter, which reads as 0 when taken as a number, so its slot is
            // replaced by the raw text.
            if (QLatin1String(coluna) == QLatin1String("MOV_FLAG_PROPOSTA")) {
                l.last() = valorMovimento(kGrupo1, cpf, tipo, coluna).toString();
            }
        }
        return l.join(QLatin1Char(' '));
    }
};

TEST_F(CoberturasDependentesTest, ConjugesSeguemOTitularUmaVezEDeNovoIgual) {
    conjuge(1, 1);               // inclusion not yet sent
    conjuge(2, 4, 55566677788);  // transferred in, with a new CPF of its own
    conjuge(3, 3);               // exclusion pending
    conjuge(5, 5);               // transferred out
    conjuge(7, 7);               // exclusion requested
    // This spouse hangs off another titular, so the refresh must skip it.
    conjuge(8, 1, 0, kOutroTitular);
    // This is a tipo 3 dependant, which is out of scope while PLA_TPDEPEND is 2.
    pessoa(kGrupo1, {.cpf = 9, .tipo = 3, .titular = kTitular, .plano = 9, .tpmov = 1});

    // The second pass must leave exactly the rows of the first, neither adding nor changing any.
    for (int vez = 0; vez < 2; ++vez) {
        kormov::Atualiza_Coberturas_Dependentes(ctx, kGrupo1);

        // Spouse 1 keeps movement 1, and spouse 2 goes from 4 to 2 while keeping its own new CPF.
        // Both move to plan 1 with flag S.
        EXPECT_EQ(linha(1, 2), "1 1 S 4321 99988877766 1234.56");
        // 930/27 is half of 1000, which is 500. 817/27 has no limit row, so it is absent, and the
        // old 930/43 row is gone.
        EXPECT_EQ(capitais(kGrupo1, 1, 2), QStringList({"930/19=300/0", "930/27=500/0"}));
        EXPECT_EQ(linha(2, 2), "2 1 S 4321 55566677788 1234.56");
        EXPECT_EQ(capitais(kGrupo1, 2, 2), QStringList({"930/19=300/0", "930/27=500/0"}));
        // Movements 3, 5 and 7 and the other titular's spouse stay on plan 9 with flag N and their
        // original capital.
        for (const double intocado : {3.0, 5.0, 7.0, 8.0}) {
            EXPECT_EQ(valorMovimento(kGrupo1, intocado, 2, "MOV_PLANO").toInt(), 9) << intocado;
            EXPECT_EQ(valorMovimento(kGrupo1, intocado, 2, "MOV_FLAG_PROPOSTA").toString(), "N");
            EXPECT_EQ(capitais(kGrupo1, intocado, 2), QStringList({"930/43=7000/6000"}));
        }
        EXPECT_EQ(valorMovimento(kGrupo1, 9, 3, "MOV_PLANO").toInt(), 9);
        EXPECT_EQ(capitais(kGrupo1, kTitular, 1),
                  QStringList({"817/27=500/0", "930/19=800/0", "930/27=1000/0"}));
    }
    // The context's movement record is left holding CPF "2".
    EXPECT_EQ(ctx.Registro_Movimento.CPF, QStringLiteral("2"));
}

TEST_F(CoberturasDependentesTest, PlanoComDependentesRenovaSoOsDependentes) {
    conjuge(1, 1);
    pessoa(kGrupo1, {.cpf = 9, .tipo = 3, .titular = kTitular, .plano = 9, .tpmov = 0});
    // Value 3 switches the refresh from spouses to tipo 3 dependants.
    ctx.Dados_Plano.PLA_TPDEPEND = 3;

    kormov::Atualiza_Coberturas_Dependentes(ctx, kGrupo1);

    // The dependant starts at movement 0 and is expected to end at 2, on plan 1, with flag S.
    EXPECT_EQ(linha(9, 3), "2 1 S 4321 99988877766 1000");
    EXPECT_EQ(capitais(kGrupo1, 9, 3), QStringList({"930/19=80/0"}));
    // The spouse is not touched under value 3.
    EXPECT_EQ(valorMovimento(kGrupo1, 1, 2, "MOV_PLANO").toInt(), 9);
}

TEST_F(CoberturasDependentesTest, TitularSemDependentesNadaMuda) {
    kormov::Atualiza_Coberturas_Dependentes(ctx, kGrupo1);
    // The three rows are the titular's own from SetUp, so the refresh added none.
    EXPECT_EQ(
        ctx.Conexao_Banco.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO_COB")).toInt(), 3);
}

TEST_F(CoberturasDependentesTest, LinhasDoDependenteRefletemAsDoTitular) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, double>> titular;  // coverage code of branch 930, capital
        QStringList esperado;
    };
    // The expected results work out as follows. 800 at 50% is 400, capped to 300. 0.8 at 50% is
    // 0.4, which leaves no row. Coverage 35 has no spouse rule. 3000 at 50% is 1500, inside the
    // 100000 limit.
    const Caso casos[] = {
        {"titular sem linhas", {}, {}},
        {"capital limitado", {{19, 800}}, {"930/19=300/0"}},
        {"capital que arredonda a zero", {{19, 0.8}}, {}},
        {"cobertura sem percentual", {{35, 5000}}, {}},
        {"cobertura perdida", {{27, 3000}}, {"930/27=1500/0"}},
    };
    for (const auto& c : casos) {
        // Clearing the table resets both the titular's and the spouse's rows before each case.
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB"));
        for (const auto& [cob, valor] : c.titular) {
            capitalPessoa(kGrupo1, kTitular, 1, 930, cob, valor);
        }
        // The spouse's two existing rows appear in no expected list, so each call must replace the
        // spouse's rows rather than add to them.
        capitalPessoa(kGrupo1, 1, 2, 930, 19, 123, 100);
        capitalPessoa(kGrupo1, 1, 2, 930, 43, 456, 400);

        kormov::Gera_Coberturas_Dependente(ctx, kGrupo1, QStringLiteral("11144477735"), 1,
                                           QStringLiteral("1"), 2);
        EXPECT_EQ(capitais(kGrupo1, 1, 2), c.esperado) << c.nome;
    }
}

TEST_F(CoberturasDependentesTest, TransacaoDoChamadorDesfazTudo) {
    conjuge(1, 1);
    // The refresh runs inside the caller's open transaction. After rollback the spouse is back on
    // plan 9 with its old capital, so the refresh leaves committing to its caller.
    ctx.Conexao_Banco.beginTrans();
    kormov::Atualiza_Coberturas_Dependentes(ctx, kGrupo1);
    ctx.Conexao_Banco.rollbackTrans();

    EXPECT_EQ(valorMovimento(kGrupo1, 1, 2, "MOV_PLANO").toInt(), 9);
    EXPECT_EQ(capitais(kGrupo1, 1, 2), QStringList({"930/43=7000/6000"}));
}

}  // namespace
