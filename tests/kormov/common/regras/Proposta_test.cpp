/*
 * Tests the proposal rules. `Subgrupo_Bloqueado` reads a sub-group's lock parameter into the
 * context. `Necessita_Proposta` decides from sub-group settings, movement type, beneficiary change
 * and capital excess whether a proposal is required. `Atualiza_Flag_Proposta` writes the context's
 * proposal flag to the movement row under a recordset's cursor. Tables of cases pin the outcome
 * for each combination.
 */
#include "kormov/common/regras/Proposta.h"
#include "kormov/common/regras/SubgrupoBloqueado.h"
#include "platform/errors/Error.h"
#include "tests/support/RegrasPlanoFixture.h"

#include <gtest/gtest.h>

namespace {

class PropostaTest : public testsupport::RegrasPlanoTest {};

TEST_F(PropostaTest, SubgrupoBloqueadoSoQuandoEnviadoOuSemParametros) {
    struct Caso {
        const char* codigo;
        QVariant bloq;
        bool bloqueado;
        const char* lido;
    };
    // Four sub-groups hold lock values 0 to 3 under branch 930. A fifth code used below has no
    // parameter at all.
    parametro(QStringLiteral("1234567890010"), 930, 0);
    parametro(QStringLiteral("1234567890011"), 930, 1);
    parametro(QStringLiteral("1234567890012"), 930, 2);
    parametro(QStringLiteral("1234567890013"), 930, 3);
    const Caso casos[] = {
        {"1234567890010", 0, false, "0"},
        {"1234567890011", 1, true, "1"},
        {"1234567890012", 2, false, "2"},
        {"1234567890013", 3, false, "3"},
        {"1234567890099", QVariant(), true, "anterior"},  // no parameters: locked, state kept
    };
    // SBG_BLOQ is reset to "anterior" before each call. This shows whether the call overwrote it
    // with the stored value or left it as it was.
    for (const auto& c : casos) {
        ctx.Subgrupo_Atual.Codigo = QString::fromLatin1(c.codigo);
        ctx.Subgrupo_Atual.SBG_BLOQ = QStringLiteral("anterior");
        // Only the stored value 1 counts as locked. The missing-parameter case is locked too.
        EXPECT_EQ(kormov::Subgrupo_Bloqueado(ctx), c.bloqueado) << c.codigo;
        EXPECT_EQ(ctx.Subgrupo_Atual.SBG_BLOQ, QString::fromLatin1(c.lido)) << c.codigo;
    }
}

TEST(NecessitaProposta, RegrasNaOrdem) {
    struct Caso {
        const char* dps;
        const char* imprdps;
        const char* tipoMovimento;
        const char* beneficiario;
        quint8 anterior;
        const char* excedido;
        bool proposta;
    };
    // The fields are SBG_DPS, SBG_IMPRDPS, movement type, beneficiary, previous beneficiary,
    // capital excess and the expected answer. With DPS "N", an alteration with beneficiary 2 asks
    // for a proposal when the previous value was 1. It also asks when the previous value was 2 but
    // the capital is exceeded.
    const Caso casos[] = {
        {"S", "N", "1", "2", 1, "S", false},  // the sub-group never asks for it
        {"S", "S", "3", "1", 1, "N", true},   // the sub-group always asks, exclusions too
        {"S", "", "3", "1", 1, "N", true},   {"N", "S", "1", "1", 0, "N", false},
        {"N", "S", "1", "2", 0, "N", true},  // inclusion naming its beneficiaries
        {"N", "S", "2", "2", 1, "N", true},  // beneficiaries changed
        {"N", "S", "2", "2", 2, "N", false}, {"N", "S", "2", "2", 2, "S", true},
        {"N", "S", "3", "2", 0, "S", true},  // capital over the threshold
        {"N", "S", "3", "2", 0, "N", false}, {"N", "N", "1", "1", 0, "N", false},
    };
    // A default context is enough here, because the rule reads only the fields set in the loop.
    kormov::Contexto ctx;
    for (const auto& c : casos) {
        ctx.Subgrupo_Atual.SBG_DPS = QString::fromLatin1(c.dps);
        ctx.Subgrupo_Atual.SBG_IMPRDPS = QString::fromLatin1(c.imprdps);
        ctx.Registro_Movimento.Tipo_Movimento = QString::fromLatin1(c.tipoMovimento);
        ctx.Registro_Movimento.Beneficiario = QString::fromLatin1(c.beneficiario);
        ctx.Beneficiario_Anterior = c.anterior;
        ctx.Valores_Capital.Capital_Excedido = QString::fromLatin1(c.excedido);
        EXPECT_EQ(kormov::Necessita_Proposta(ctx), c.proposta)
            << c.dps << c.imprdps << " mov " << c.tipoMovimento << " benef " << c.beneficiario
            << "/" << int(c.anterior) << " exc " << c.excedido;
    }
}

TEST(NecessitaProposta, BeneficiarioQueNaoEhNumeroNaAlteracaoEhErro) {
    kormov::Contexto ctx;
    ctx.Subgrupo_Atual.SBG_DPS = QStringLiteral("N");
    ctx.Registro_Movimento.Tipo_Movimento = QStringLiteral("2");
    // The beneficiary of an alteration is apparently read as a number, so a blank one is expected
    // to throw `platform::Error` rather than answer.
    ctx.Registro_Movimento.Beneficiario = QStringLiteral(" ");
    EXPECT_THROW(kormov::Necessita_Proposta(ctx), platform::Error);
}

TEST_F(PropostaTest, FlagGravadaSoNaPessoaDaLinhaAtual) {
    pessoa(kGrupo1, {.cpf = 11144477735, .tipo = 1});
    pessoa(kGrupo1, {.cpf = 11144477735, .tipo = 2, .titular = 11144477735});
    pessoa(kGrupo2, {.cpf = 11144477735, .tipo = 2, .titular = 11144477735});
    // Three rows share one CPF: the titular and spouse in group 1, and a spouse in group 2.
    // Ordering by MOV_TIPO puts the titular first.
    auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_CPF, MOV_TIPO FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                       "ORDER BY MOV_TIPO"),
        {kGrupo1});
    rs.moveNext();
    ctx.Registro_Movimento.Flag_Proposta = QStringLiteral("S");

    kormov::Atualiza_Flag_Proposta(ctx, rs);

    // Only the group 1 spouse row gets "S". The row with the same CPF but another type and the
    // other sub-group's row both stay "N".
    EXPECT_EQ(valorMovimento(kGrupo1, 11144477735, 2, "MOV_FLAG_PROPOSTA").toString(), "S");
    EXPECT_EQ(valorMovimento(kGrupo1, 11144477735, 1, "MOV_FLAG_PROPOSTA").toString(), "N");
    EXPECT_EQ(valorMovimento(kGrupo2, 11144477735, 2, "MOV_FLAG_PROPOSTA").toString(), "N");
}

}  // namespace
