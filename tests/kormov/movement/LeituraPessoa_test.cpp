// The reads behind loading a person in movement entry, on their own: the
// entry tests' database, no window.
#include "kormov/movement/LeituraPessoa.h"
#include "kormov/common/Contexto.h"
#include "tests/kormov/movement/RegrasDigitacaoFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;
using kormov::LeituraPessoa;

using LeituraPessoaTest = RegrasDigitacaoTest;

// linha(cpf, tipo, nome) returns whether the row exists, its tpmov and its certificate, and writes
// the stored name into nome. A missing row gives false, zeros and an empty name.
TEST_F(LeituraPessoaTest, TheRowTheStatusRulesSee) {
    struct Caso {
        double cpf;
        int tipo;
        bool encontrada;
        int tpmov;
        double certificado;
        const char* nome;
    };
    const Caso casos[] = {
        {kCpfTitular, 1, true, 0, 100, "JOAO DA SILVA"},
        {kPendente, 1, true, 1, 0, "PEDRO PENDENTE"},
        {kExcluindo, 1, true, 7, 100, "EM EXCLUSAO"},
        {kCpfConjuge, 2, true, 0, 101, "MARIA DA SILVA"},
        {kCpfConjuge, 1, false, 0, 0, ""},  // the person type is part of the key
        {kNovo, 1, false, 0, 0, ""},
    };
    for (const Caso& c : casos) {
        // Declared inside the loop so a name written by one case cannot satisfy the next case's
        // empty expectation.
        QString nome;
        const kormov::LinhaLida l = LeituraPessoa(ctx).linha(c.cpf, c.tipo, nome);
        EXPECT_EQ(l.encontrada, c.encontrada) << c.cpf;
        EXPECT_EQ(l.tpmov, c.tpmov) << c.cpf;
        EXPECT_EQ(l.certificado, c.certificado) << c.cpf;
        EXPECT_EQ(nome.toStdString(), c.nome);
    }
}

// pessoa turns the stored row into the window's fields, dates as dd/MM/yyyy text and codes as
// ints.
TEST_F(LeituraPessoaTest, APersonAsTheWindowShowsHim) {
    const auto p = LeituraPessoa(ctx).pessoa(kCpfTitular, 1);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->nome, QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(p->numeroDocumento, QStringLiteral("12345678"));
    EXPECT_EQ(p->digitoDocumento, QStringLiteral("9"));
    EXPECT_EQ(p->orgao, QStringLiteral("SSP"));
    EXPECT_EQ(p->emissao, QStringLiteral("10/02/1990"));
    EXPECT_EQ(p->nascimento, QStringLiteral("15/06/1970"));
    EXPECT_EQ(p->admissao, QStringLiteral("10/01/2000"));
    EXPECT_EQ(p->sexo, 0);
    EXPECT_EQ(p->estadoCivil, 1);
    EXPECT_EQ(p->beneficiario, 0);
    EXPECT_EQ(p->matricula, QStringLiteral("M-77"));
    // Two decimals, with the mark the formatting takes from the system.
    EXPECT_TRUE(p->salario == QStringLiteral("3000,00") || p->salario == QStringLiteral("3000.00"))
        << p->salario.toStdString();
    EXPECT_TRUE(p->demissao.isEmpty());
    EXPECT_EQ(p->vigencia, QStringLiteral("01/01/2005"));
    // The same date as vigencia, but ordered year/month/day.
    EXPECT_EQ(p->dataVigencia, QStringLiteral("2005/01/01"));
    EXPECT_EQ(p->plano, 1);
    EXPECT_EQ(p->planoDe, 0);
    EXPECT_EQ(p->cargo.trimmed(), QStringLiteral("GERENTE"));
    EXPECT_EQ(p->certificado, 100);
    // An ordinary CPF is not marked as accepted; kProvisorio below is.
    EXPECT_FALSE(p->cpfAceito);
    EXPECT_EQ(p->cpfTitular, 0);

    // A spouse row carries its titular's CPF in cpfTitular, while the titular's own is 0.
    const auto conjuge = LeituraPessoa(ctx).pessoa(kCpfConjuge, 2);
    ASSERT_TRUE(conjuge.has_value());
    EXPECT_EQ(conjuge->cpfTitular, kCpfTitular);
    // The provisional CPF of policy 1234 and certificate 12345.
    EXPECT_TRUE(LeituraPessoa(ctx).pessoa(kProvisorio, 1)->cpfAceito);
    // A CPF with no row gives an empty optional rather than a blank person.
    EXPECT_FALSE(LeituraPessoa(ctx).pessoa(kNovo, 1).has_value());
}

// titular(cpf) finds only titular rows; assumeTitular then copies the result into
// ctx.Dados_Titular and the window's titular fields.
TEST_F(LeituraPessoaTest, TheTitularTakenOverBySpouseOrDependant) {
    const LeituraPessoa leitura(ctx);
    EXPECT_FALSE(leitura.titular(kNovo).has_value());
    EXPECT_FALSE(leitura.titular(kCpfConjuge).has_value());  // only a titular row

    // Preset so the test shows an already-sent titular keeps the window's demission untouched.
    janela.Demissao_Titular = QStringLiteral("01/01/2001");
    const auto enviado = leitura.titular(kCpfTitular);
    ASSERT_TRUE(enviado.has_value());
    EXPECT_EQ(enviado->sexo, 1);
    EXPECT_EQ(enviado->estadoCivil, 2);
    EXPECT_FALSE(enviado->inclusaoPendente);
    leitura.assumeTitular(kCpfTitular, *enviado, janela);
    EXPECT_EQ(ctx.Dados_Titular.CPF, kCpfTitular);
    EXPECT_EQ(ctx.Dados_Titular.Certificado, 100);
    EXPECT_EQ(ctx.Dados_Titular.Plano, 1);
    EXPECT_EQ(janela.Sexo_Titular, 1);
    EXPECT_EQ(janela.Estado_Civil_Titular, 2);
    // Already sent: the period's start, and the demission as it was.
    EXPECT_EQ(janela.Vigencia_Titular, QStringLiteral("01/04/2008"));
    EXPECT_EQ(janela.Demissao_Titular, QStringLiteral("01/01/2001"));

    // An inclusion not yet sent brings his own dates.
    const auto pendente = leitura.titular(kPendente);
    ASSERT_TRUE(pendente.has_value());
    EXPECT_TRUE(pendente->inclusaoPendente);
    leitura.assumeTitular(kPendente, *pendente, janela);
    EXPECT_EQ(ctx.Dados_Titular.Certificado, 0);
    EXPECT_EQ(janela.Vigencia_Titular, QStringLiteral("01/03/2008"));
    EXPECT_TRUE(janela.Demissao_Titular.isEmpty());
}

// The one-step overload reads and takes over together, returning false when the CPF has no titular
// row.
TEST_F(LeituraPessoaTest, TheTitularReadAndTakenOverAtOnce) {
    const LeituraPessoa leitura(ctx);
    for (const double nenhum : {kNovo, kCpfConjuge}) {
        EXPECT_FALSE(leitura.assumeTitular(nenhum, janela)) << nenhum;
        // Still the fixture's fresh default, so a failed call wrote nothing into Dados_Titular.
        EXPECT_EQ(ctx.Dados_Titular.CPF, 0) << "nothing taken over";
    }
    ASSERT_TRUE(leitura.assumeTitular(kCpfTitular, janela));
    EXPECT_EQ(ctx.Dados_Titular.CPF, kCpfTitular);
    EXPECT_EQ(ctx.Dados_Titular.Plano, 1);
    EXPECT_EQ(janela.Estado_Civil_Titular, 2);
    EXPECT_EQ(janela.Vigencia_Titular, QStringLiteral("01/04/2008"));
}

// conjuge returns, as a qlonglong, the spouse CPF for a spouse row in the current subgroup. A
// titular row, a missing CPF, or switching the subgroup to kUnico all give an empty optional.
TEST_F(LeituraPessoaTest, OnlyASpouseRowNamesAnIncludedSpouse) {
    const LeituraPessoa leitura(ctx);
    EXPECT_EQ(leitura.conjuge(kCpfConjuge), qlonglong(52998224725));
    EXPECT_FALSE(leitura.conjuge(kCpfTitular).has_value());  // a titular row
    EXPECT_FALSE(leitura.conjuge(kNovo).has_value());
    ctx.Subgrupo_Atual.Codigo = kUnico;
    EXPECT_FALSE(leitura.conjuge(kCpfConjuge).has_value());
}

}  // namespace
