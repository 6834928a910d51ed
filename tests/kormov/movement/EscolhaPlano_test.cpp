// The rules of the plan list on their own, on the entry tests' database.
#include "kormov/movement/EscolhaPlano.h"
#include "tests/kormov/movement/RegrasDigitacaoFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace testsupport;
using kormov::EscolhaPlano;
using kormov::RetornoAoPlano;

using EscolhaPlanoTest = RegrasDigitacaoTest;

// Each case sets only the origin plan read for the window, builds a fresh EscolhaPlano and checks
// both the verdict of aceita and the exact warnings shown. An origin of 0 means no transfer, so
// even plan 42 passes with no warning. An origin of 99 is refused as invalid. Going from the
// job-title plan to the age plan is refused because of the spouse's optional cover, while staying
// on the same plan is accepted.
TEST_F(EscolhaPlanoTest, OnlyAPersonWhoCameByTransferIsCheckedAgainstTheTransferRules) {
    struct Caso {
        qint16 origem;  // the plan the person came from, 0 for none
        qint16 plano;
        double cpf;
        bool aceito;
        const char* aviso;  // the reason shown, "" for none
    };
    const Caso casos[] = {
        // No transfer: any plan, unchecked.
        {0, 42, kCpfTitular, true, ""},
        {99, kPlanoCargo, kVeio, false, "Plano de Origem Inválido"},
        // His spouse would lose her optional cover.
        {kPlanoCargo, kPlanoCargoIdade, kCpfTitular, false,
         "Plano de Origem possui Cônjuge/Dependentes"},
        {kPlanoCargo, kPlanoCargo, kCpfTitular, true, ""},
    };
    for (const Caso& c : casos) {
        // The seam is cleared before each case, so avisos() holds only the messages of that one
        // call.
        platform::ui::MessageBoxSeam::clear();
        janela.Plano_Origem_Lido = c.origem;
        // The double CPF goes through qlonglong, so QString::number writes plain digits with no
        // exponent or decimals.
        const bool aceito = EscolhaPlano(ctx, estado, janela)
                                .aceita(c.plano, QString::number(static_cast<qlonglong>(c.cpf)));
        EXPECT_EQ(aceito, c.aceito) << c.origem << " > " << c.plano;
        // An empty aviso expects no message at all, not a list holding one empty message.
        const QStringList esperados =
            *c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{};
        EXPECT_EQ(avisos(), esperados) << c.origem << " > " << c.plano;
    }
}

// zeraCapitais is true only for origin 0 together with a last-read movement type of 1. Types 0 and
// 2 keep the capitals, and so does origin 3 even with type 1.
TEST_F(EscolhaPlanoTest, APendingInclusionWithoutOriginStartsTheNewPlanFromZero) {
    struct Caso {
        qint16 origem;
        int lido;
        bool zera;
    };
    const Caso casos[] = {{0, 1, true}, {0, 0, false}, {0, 2, false}, {3, 1, false}};
    for (const Caso& c : casos) {
        janela.Plano_Origem_Lido = c.origem;
        estado.Tipo_Movimento_Lido = c.lido;
        EXPECT_EQ(EscolhaPlano(ctx, estado, janela).zeraCapitais(), c.zera)
            << c.origem << " " << c.lido;
    }
}

// fixo follows the sub-group's Plano_Unico. It is 0 by default, which leaves the choice free, and
// 8 fixes it.
TEST_F(EscolhaPlanoTest, ASinglePlanSubgroupsPlanIsFixed) {
    EXPECT_FALSE(EscolhaPlano(ctx, estado, janela).fixo());
    ctx.Subgrupo_Atual.Plano_Unico = 8;
    EXPECT_TRUE(EscolhaPlano(ctx, estado, janela).fixo());
}

// RetornoAoPlano works as a scope guard. While it lives, the origin plan and the last movement
// type read are both zero, so the person's own plan is accepted even with an empty CPF and the
// capitals are not reset. When the guard goes away, 99 and 1 come back.
TEST_F(EscolhaPlanoTest, ThePersonsOwnPlanIsChosenAgainUncheckedAndHisStateComesBack) {
    janela.Plano_Origem_Lido = 99;
    estado.Tipo_Movimento_Lido = 1;
    {
        const RetornoAoPlano retorno(estado, janela);
        EXPECT_EQ(janela.Plano_Origem_Lido, 0);
        EXPECT_EQ(estado.Tipo_Movimento_Lido, 0);
        const EscolhaPlano escolha(ctx, estado, janela);
        EXPECT_TRUE(escolha.aceita(kPlanoCargo, QString()));
        EXPECT_FALSE(escolha.zeraCapitais());
    }
    EXPECT_EQ(janela.Plano_Origem_Lido, 99);
    EXPECT_EQ(estado.Tipo_Movimento_Lido, 1);

    // Also when the choice ends in an error, shown by the window.
    try {
        // The values are put back during stack unwinding as well, because the guard's destructor
        // runs when the exception leaves the try block.
        const RetornoAoPlano retorno(estado, janela);
        throw std::runtime_error("falha na escolha");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(janela.Plano_Origem_Lido, 99);
    EXPECT_EQ(estado.Tipo_Movimento_Lido, 1);
}

}  // namespace
