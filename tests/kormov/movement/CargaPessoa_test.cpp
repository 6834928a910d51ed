// The load of a stored person on its own, on the entry tests' database.
#include "kormov/movement/CargaPessoa.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/movement/TelaDigitacao.h"
#include "tests/kormov/movement/RegrasDigitacaoFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;
using kormov::CargaPessoa;
using kormov::PessoaLida;
using kormov::TelaCarregada;
namespace modo = kormov::modo;

// Builds on RegrasDigitacaoTest's shared ctx, estado and janela. Every CargaPessoa made here reads
// and writes that same state, so assertions check ctx after the call.
class CargaPessoaTest : public RegrasDigitacaoTest {
protected:
    // The load of a CPF as the window starts it: the movement's type chosen,
    // the person's plan and its coverage list loaded.
    CargaPessoa carga(double cpf, const char* tipo, qint16 plano = kPlanoCargo) {
        // The type goes in before the plan and coverage loads, and the CargaPessoa is built last.
        ctx.Registro_Movimento.Tipo = QString::fromLatin1(tipo);
        kormov::Carrega_Dados_Plano(ctx, kGrupo, plano);
        kormov::Carrega_Coberturas_Plano(ctx, plano);
        return CargaPessoa(ctx, estado, janela, cpf);
    }
};

// Reloading with type "1" finds nobody, because the spouse's row is stored with type 2.
TEST_F(CargaPessoaTest, ThePersonOfTheTypeTheLoadStartedWith) {
    const CargaPessoa conjuge = carga(kCpfConjuge, "2");
    // The plan choice during the load sets the type again; the load keeps its own.
    ctx.Registro_Movimento.Tipo = QStringLiteral("1");
    const auto p = conjuge.pessoa();
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->nome, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(p->cpfTitular, kCpfTitular);
    EXPECT_FALSE(carga(kCpfConjuge, "1").pessoa().has_value());
}

TEST_F(CargaPessoaTest, HisCapitalsFillTheCoverageListAndTheMovementsSlots) {
    CargaPessoa titular = carga(kCpfTitular, "1");
    auto p = titular.pessoa();
    ASSERT_TRUE(p.has_value());
    p->beneficiarioAnterior = 2;
    // Slot 5 is dirtied first to show that assumeCapitais clears every slot past the person's
    // capitals.
    ctx.Coberturas_Movimento[5].Ramo = 817;  // a slot left from the last person
    // The titular's two stored capitals land in list items 1 and 2 and in slots 0 and 1, with the
    // values as text.
    ASSERT_EQ(titular.assumeCapitais(*p), 2);
    EXPECT_EQ(ctx.Coberturas_Plano.item(1).Valor, 100000);
    EXPECT_EQ(ctx.Coberturas_Plano.item(2).Valor, 40000);
    const auto& vagas = ctx.Coberturas_Movimento;
    EXPECT_EQ(vagas[0].Ramo, 930);
    EXPECT_EQ(vagas[0].Cobertura, 19);
    EXPECT_EQ(vagas[0].Valor, QStringLiteral("100000"));
    EXPECT_EQ(vagas[1].Cobertura, 57);
    EXPECT_EQ(vagas[1].Valor, QStringLiteral("40000"));
    EXPECT_EQ(vagas[2].Ramo, 0);
    EXPECT_EQ(vagas[5].Ramo, 0);
    EXPECT_EQ(ctx.Beneficiario_Anterior, 2);

    // Someone without stored capitals gets zeros.
    CargaPessoa semCapitais = carga(kPendente, "1");
    ASSERT_EQ(semCapitais.assumeCapitais(*semCapitais.pessoa()), 2);
    EXPECT_EQ(ctx.Coberturas_Plano.item(1).Valor, 0);
    EXPECT_EQ(vagas[0].Valor, QStringLiteral("0"));
}

TEST_F(CargaPessoaTest, ASpousesCapitalsComeFromHerTitularsIntoEmptySlots) {
    // The titular's plan is set before the load.
    ctx.Dados_Titular.Plano = kPlanoCargo;
    CargaPessoa conjuge = carga(kCpfConjuge, "2");
    ctx.Coberturas_Movimento[5].Ramo = 817;
    // Half the titular's 100.000 and a quarter of his 40.000.
    ASSERT_EQ(conjuge.capitaisDoTitular(kCpfTitular), 2);
    EXPECT_EQ(ctx.Coberturas_Plano.item(1).Valor, 50000);
    EXPECT_EQ(ctx.Coberturas_Plano.item(2).Valor, 10000);
    EXPECT_EQ(ctx.Coberturas_Movimento[0].Cobertura, 19);
    EXPECT_EQ(ctx.Coberturas_Movimento[5].Ramo, 0);
    // A titular without capitals rewrites nothing.
    EXPECT_EQ(conjuge.capitaisDoTitular(kNovo), 0);
    EXPECT_EQ(ctx.Coberturas_Plano.count(), 2);
}

TEST_F(CargaPessoaTest, HisPlanVigenciaAndOriginAreKept) {
    // kVeio copies t's default vigência, so janela gets that date, while plan 1 and the stored
    // origin 99 go to estado and janela.
    CargaPessoa veio = carga(kVeio, "1");
    const auto p = veio.pessoa();
    ASSERT_TRUE(p.has_value());
    veio.assumeVigencia(*p);
    veio.assumePlano(*p);
    EXPECT_EQ(janela.Data_Vigencia, QStringLiteral("2005/01/01"));
    EXPECT_EQ(estado.Plano_Anterior, kPlanoCargo);
    EXPECT_EQ(janela.Plano_Origem_Lido, 99);
}

TEST_F(CargaPessoaTest, ASinglePlanSubgroupLoadsOnlyPeopleOfItsPlan) {
    PessoaLida p;
    p.plano = 3;
    // kNovo is used because planoContratado checks only the PessoaLida passed in.
    const CargaPessoa qualquer = carga(kNovo, "1");
    EXPECT_TRUE(qualquer.planoContratado(p));
    ctx.Subgrupo_Atual.Plano_Unico = 8;
    // Once Plano_Unico is 8, plan 3 is refused and only plan 8 passes.
    EXPECT_FALSE(qualquer.planoContratado(p));
    p.plano = 8;
    EXPECT_TRUE(qualquer.planoContratado(p));
}

TEST_F(CargaPessoaTest, TheNewCpfBoxForAProvisionalOrReplacedCpf) {
    const auto provisorio = carga(kProvisorio, "1").pessoa();
    ASSERT_TRUE(provisorio.has_value());
    EXPECT_TRUE(kormov::pedeCpfNovo(*provisorio));
    auto titular = carga(kCpfTitular, "1").pessoa();
    ASSERT_TRUE(titular.has_value());
    EXPECT_FALSE(kormov::pedeCpfNovo(*titular));
    // A nonzero cpfNovo on an ordinary CPF also asks for the new-CPF box.
    titular->cpfNovo = kNovo;
    EXPECT_TRUE(kormov::pedeCpfNovo(*titular));
}

TEST_F(CargaPessoaTest, HowTheLoadedPersonsDatesAreShown) {
    struct Caso {
        bool titular;
        QString modo;
        bool dps;
        int lido;
        bool admissaoLivre;
        int avisoProposta;  // -1: left as it is
        bool vigenciaDaAlteracao;
        bool soDemissao;
        bool perguntaDesfazer;
    };
    // Each row sets the mode, whether the sub-group asks for a health declaration, and the
    // movement type read. For example, a titular in alterar mode with DPS 'S' and type 1 gets a
    // free admission date, notice 1 and the change's vigência. A non-titular never gets a notice,
    // which is shown as -1.
    const Caso casos[] = {
        {true, modo::kAlterar, false, 0, false, 0, false, false, false},
        {true, modo::kAlterar, false, 1, true, 0, true, false, false},
        {true, modo::kAlterar, true, 1, true, 1, true, false, false},
        {true, modo::kAlterar, true, 2, false, 0, false, false, false},
        {false, modo::kAlterar, true, 1, true, -1, false, false, false},
        {true, modo::kExcluir, false, 0, false, 0, false, true, false},
        {true, modo::kExcluir, false, 7, false, 0, false, true, true},
        {false, modo::kExcluir, false, 7, false, -1, false, false, true},
        {true, modo::kDesfazer, false, 7, false, 0, false, false, false},
    };
    for (const Caso& c : casos) {
        estado.Modo_Digitacao = c.modo;
        estado.Tipo_Movimento_Lido = c.lido;
        ctx.Subgrupo_Atual.SBG_DPS = c.dps ? QStringLiteral("S") : QStringLiteral("N");
        // Every case loads kNovo, so only estado and the sub-group flag shape the screen.
        const TelaCarregada t = carga(kNovo, "1").tela(c.titular);
        const std::string caso = std::to_string(c.titular) + " " + c.modo.toStdString() + " " +
                                 std::to_string(c.dps) + " " + std::to_string(c.lido);
        EXPECT_EQ(t.admissaoLivre, c.admissaoLivre) << caso;
        EXPECT_EQ(t.avisoProposta.has_value() ? int(*t.avisoProposta) : -1, c.avisoProposta)
            << caso;
        EXPECT_EQ(t.vigenciaDaAlteracao, c.vigenciaDaAlteracao) << caso;
        EXPECT_EQ(t.soDemissao, c.soDemissao) << caso;
        EXPECT_EQ(t.perguntaDesfazer, c.perguntaDesfazer) << caso;
    }
}

TEST_F(CargaPessoaTest, AnExclusionEndsTheCoverTheDayBeforeThePeriod) {
    // The expected end is the day before SBG_INICVIG, the period start that parametro stores.
    EXPECT_EQ(carga(kCpfTitular, "1").fimDeVigencia(), QStringLiteral("31/03/2008"));
}

}  // namespace
