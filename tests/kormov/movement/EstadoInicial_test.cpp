// The state the entry starts each person from, on its own.
#include "kormov/movement/EstadoInicial.h"
#include "tests/kormov/movement/RegrasDigitacaoFixture.h"
#include "tests/support/BancoMestre.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;
using kormov::EstadoInicial;
using kormov::TelaInicial;
namespace modo = kormov::modo;

using EstadoInicialTest = RegrasDigitacaoTest;

// tela() maps the mode to the screen the entry opens with. That covers the function caption,
// whether the entry is freed, whether follow-up and alteration controls apply, and whether the
// type list is free. Undo and an empty mode fall to the last rule: caption Salvar and every flag
// false. planoUnico copies the sub-group's Plano_Unico, 0 unless it is set.
TEST_F(EstadoInicialTest, TheScreenEachModeStartsFrom) {
    struct Caso {
        QString modo;
        const char* funcao;
        bool liberaEntrada;
        bool acompanhamento;
        bool alteracao;
        bool tipoLivre;
    };
    const Caso casos[] = {
        {modo::kIncluir, "Salvar", false, false, false, true},
        {modo::kAlterar, "Salvar", false, true, true, true},
        {modo::kExcluir, "Excluir", true, true, false, false},
        // Any other mode: the save caption, the confirmation, the type list as it was.
        {modo::kDesfazer, "Salvar", false, false, false, false},
        {QString(), "Salvar", false, false, false, false},
    };
    for (const Caso& c : casos) {
        // The fixture's state is reused across cases and only the mode changes between them.
        estado.Modo_Digitacao = c.modo;
        const TelaInicial t = EstadoInicial(ctx, estado, janela).tela();
        EXPECT_EQ(t.funcao, QLatin1String(c.funcao)) << c.modo.toStdString();
        EXPECT_EQ(t.liberaEntrada, c.liberaEntrada) << c.modo.toStdString();
        EXPECT_EQ(t.acompanhamento, c.acompanhamento) << c.modo.toStdString();
        EXPECT_EQ(t.alteracao, c.alteracao) << c.modo.toStdString();
        EXPECT_EQ(t.tipoLivre, c.tipoLivre) << c.modo.toStdString();
        EXPECT_EQ(t.planoUnico, 0);
    }
    ctx.Subgrupo_Atual.Plano_Unico = 8;
    // Setting Plano_Unico after the loop shows that tela() reads it at call time.
    EXPECT_EQ(EstadoInicial(ctx, estado, janela).tela().planoUnico, 8);
}

// The two resets are separate. esquecePessoa clears the confirmation and puts the record back to
// type "1" and CPF "0", but leaves the previous plan. esqueceCoberturas zeroes each coverage value
// and previous value while keeping the plan's list and each item's branch. It also zeroes the
// first movement coverage and clears both the origin plan and the previous plan.
TEST_F(EstadoInicialTest, ThePersonAndHisCoveragesAreForgotten) {
    estado.Dados_Confirmados = true;
    estado.Plano_Anterior = 2;
    estado.Tipo_Movimento_Lido = 7;
    janela.Plano_Origem_Lido = 99;
    ctx.Registro_Movimento.Tipo = QStringLiteral("3");
    ctx.Registro_Movimento.CPF = QStringLiteral("11144477735");
    ctx.Coberturas_Plano.Itens.resize(2);
    for (auto& c : ctx.Coberturas_Plano.Itens) {
        c.Ramo = 930;
        c.Valor = 1000;
        c.Valor_Anterior = 500;
    }
    ctx.Coberturas_Movimento[0].Ramo = 930;
    ctx.Coberturas_Movimento[0].Valor = QStringLiteral("1000");

    // A single EstadoInicial runs both resets in turn, so the second call sees what the first
    // left.
    EstadoInicial inicial(ctx, estado, janela);
    inicial.esquecePessoa();
    EXPECT_FALSE(estado.Dados_Confirmados);
    EXPECT_EQ(ctx.Registro_Movimento.Tipo, QStringLiteral("1"));
    // The CPF reset is the text "0", not an empty string.
    EXPECT_EQ(ctx.Registro_Movimento.CPF, QStringLiteral("0"));
    EXPECT_EQ(estado.Plano_Anterior, 2) << "the coverages are forgotten on their own";

    inicial.esqueceCoberturas();
    ASSERT_EQ(ctx.Coberturas_Plano.count(), 2) << "the plan's list stays";
    for (const auto& c : ctx.Coberturas_Plano.Itens) {
        EXPECT_EQ(c.Ramo, 930);
        EXPECT_EQ(c.Valor, 0);
        EXPECT_EQ(c.Valor_Anterior, 0);
    }
    EXPECT_EQ(ctx.Coberturas_Movimento[0].Ramo, 0);
    // The movement coverage value is text, so its reset is "0".
    EXPECT_EQ(ctx.Coberturas_Movimento[0].Valor, QStringLiteral("0"));
    EXPECT_EQ(janela.Plano_Origem_Lido, 0);
    EXPECT_EQ(estado.Plano_Anterior, 0);
    // The last loaded movement type outlives every reset.
    EXPECT_EQ(estado.Tipo_Movimento_Lido, 7);
}

// planos() and cargos() read the database for the context's current sub-group at each call, so
// changing Codigo on the same object changes what they return. Plans sort by number, not as text,
// and job titles are trimmed, listed once each and sorted. A title made only of blanks is dropped.
TEST_F(EstadoInicialTest, TheListsOfTheSubgroupsPlansAndJobTitles) {
    inserePlano(ctx.Conexao_Banco, kGrupo, 10, QStringLiteral("CG"));
    // " DIRETOR " comes back trimmed, and "   " leaves no entry.
    insereEscala(ctx.Conexao_Banco, kGrupo, {.plano = 10, .cargo = QStringLiteral(" DIRETOR ")});
    insereEscala(ctx.Conexao_Banco, kGrupo, {.plano = 10, .cargo = QStringLiteral("   ")});
    const EstadoInicial inicial(ctx, estado, janela);
    // By number, 10 after 9; each job title once, without its blanks.
    EXPECT_EQ(inicial.planos(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "9", "10"}));
    EXPECT_EQ(inicial.cargos(), (QStringList{"ANALISTA", "DIRETOR", "GERENTE"}));
    // Another sub-group's plans and scales are not offered.
    ctx.Subgrupo_Atual.Codigo = kUnico;
    EXPECT_EQ(inicial.planos(), QStringList{"8"});
    EXPECT_EQ(inicial.cargos(), QStringList{"GERENTE"});
}

}  // namespace
