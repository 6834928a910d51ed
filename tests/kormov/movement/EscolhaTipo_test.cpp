// The rules of the person-type list on their own: a plain shared context,
// the plan's conditions and the sub-group's declaration set by each case.
#include "kormov/movement/EscolhaTipo.h"
#include "kormov/common/Contexto.h"
#include "kormov/movement/EstadoDigitacao.h"
#include "kormov/movement/TelaDigitacao.h"

#include <gtest/gtest.h>

namespace kormov {
namespace {

// permitido maps the type chosen in the list to the type the mode allows. In inclusion the result
// depends on the loaded plan's PLA_TPCONJ and PLA_TPDEPEND. With both 0 nothing is restricted.
// Each other row pairs a choice with the type the list must land on for those two plan values.
// Alteration and exclusion hand the choice back untouched whatever the plan says, and -1 (nothing
// chosen) stays -1.
TEST(EscolhaTipo, AnInclusionTakesOnlyTheTypesTheLoadedPlanCovers) {
    struct Caso {
        QString modo;
        qint16 tpconj;
        qint16 tpdepend;
        int escolha;
        int permitido;
    };
    const Caso casos[] = {
        // No plan loaded yet: nothing to restrict by.
        {modo::kIncluir, 0, 0, kDependente, kDependente},
        {modo::kIncluir, 1, 2, kConjuge, kTitular},     // spouse automatic
        {modo::kIncluir, 3, 3, kDependente, kTitular},  // spouse not contracted
        {modo::kIncluir, 2, 2, kDependente, kConjuge},
        {modo::kIncluir, 2, 3, kConjuge, kDependente},
        {modo::kIncluir, 2, 2, kConjuge, kConjuge},
        {modo::kIncluir, 1, 2, -1, -1},  // nothing chosen
        // A stored person keeps the type he has.
        {modo::kAlterar, 1, 2, kConjuge, kConjuge},
        {modo::kExcluir, 3, 2, kDependente, kDependente},
    };
    for (const Caso& c : casos) {
        // A fresh context and state for each case, so no case sees the plan or mode left by the
        // one before.
        Contexto ctx;
        EstadoDigitacao estado;
        estado.Modo_Digitacao = c.modo;
        ctx.Dados_Plano.PLA_TPCONJ = c.tpconj;
        ctx.Dados_Plano.PLA_TPDEPEND = c.tpdepend;
        // The streamed mode, plan values and choice identify which row of the table failed.
        EXPECT_EQ(EscolhaTipo(ctx, estado).permitido(c.escolha), c.permitido)
            << c.modo.toStdString() << " " << c.tpconj << "/" << c.tpdepend << " " << c.escolha;
    }
}

// assume writes the chosen type into the movement record as the text "1", "2" or "3". A choice of
// -1 is recorded as "1". atual() reports the choice but never less than kTitular, so -1 comes back
// as the titular type.
TEST(EscolhaTipo, TheChosenTypeIsTheMovementsAndARefusalGoesBackToIt) {
    Contexto ctx;
    const EstadoDigitacao estado;
    // One EscolhaTipo is reused across all four calls, so each assume also overrides the state
    // left by the previous one.
    EscolhaTipo escolha(ctx, estado);
    for (const auto& [tipo, registro] :
         {std::pair{kTitular, "1"}, {kConjuge, "2"}, {kDependente, "3"}, {-1, "1"}}) {
        escolha.assume(tipo);
        EXPECT_EQ(ctx.Registro_Movimento.Tipo, QLatin1String(registro)) << tipo;
        EXPECT_EQ(escolha.atual(), std::max(tipo, kTitular));
    }
}

// titularDoTipo needs no context. Titular and -1 ask for no titular and carry an empty note.
// Spouse and dependant both ask for one, and each gets its own note naming the titular as
// beneficiary.
TEST(EscolhaTipo, ASpouseOrDependantAsksForHisTitular) {
    EXPECT_FALSE(titularDoTipo(kTitular).pedeTitular);
    EXPECT_FALSE(titularDoTipo(-1).pedeTitular);
    EXPECT_TRUE(titularDoTipo(kTitular).notaBeneficiario.isEmpty());
    const TitularDoTipo conjuge = titularDoTipo(kConjuge);
    EXPECT_TRUE(conjuge.pedeTitular);
    EXPECT_EQ(conjuge.notaBeneficiario,
              QStringLiteral("O beneficiário do cônjuge é o segurado titular."));
    EXPECT_EQ(titularDoTipo(kDependente).notaBeneficiario,
              QStringLiteral("O beneficiário do dependente é o segurado titular."));
}

// campos derives four display flags from the type, the mode, the sub-group's SBG_DPS and the last
// movement type read. Only the exclusion of a titular locks the job title. Spouses and dependants
// hide the vigência except in exclusion. The proposal notice needs DPS "S" and either an inclusion
// or a reloaded pending inclusion (lido 1) in alteration or undo. With lido 0 in alteration, with
// DPS "N", or in exclusion there is no notice.
TEST(EscolhaTipo, TheFieldsOfEachTypeByModeAndHealthDeclaration) {
    struct Caso {
        int tipo;
        QString modo;
        bool dps;
        int lido;  // the movement type of the person last loaded
        bool titular;
        bool bloqueiaCargo;
        bool escondeVigencia;
        bool avisoProposta;
    };
    const Caso casos[] = {
        {kTitular, modo::kIncluir, false, 0, true, false, false, false},
        {-1, modo::kIncluir, false, 0, true, false, false, false},
        {kTitular, modo::kExcluir, false, 0, true, true, false, false},
        {kConjuge, modo::kIncluir, false, 0, false, false, true, false},
        {kDependente, modo::kAlterar, false, 0, false, false, true, false},
        // An exclusion's vigência shows the end of cover, also a spouse's.
        {kConjuge, modo::kExcluir, false, 0, false, false, false, false},
        // With the health declaration a new person waits for the proposal...
        {kTitular, modo::kIncluir, true, 0, true, false, false, true},
        {kConjuge, modo::kIncluir, true, 7, false, false, true, true},
        // ... and so does a pending inclusion loaded again, but for its exclusion.
        {kTitular, modo::kAlterar, true, 1, true, false, false, true},
        {kTitular, modo::kDesfazer, true, 1, true, false, false, true},
        {kTitular, modo::kExcluir, true, 1, true, true, false, false},
        {kTitular, modo::kAlterar, true, 0, true, false, false, false},
        {kTitular, modo::kAlterar, false, 1, true, false, false, false},
    };
    for (const Caso& c : casos) {
        Contexto ctx;
        EstadoDigitacao estado;
        estado.Modo_Digitacao = c.modo;
        estado.Tipo_Movimento_Lido = c.lido;
        // SBG_DPS is a text flag holding "S" or "N", not a bool, so the case's bool is turned into
        // that letter.
        ctx.Subgrupo_Atual.SBG_DPS = c.dps ? QStringLiteral("S") : QStringLiteral("N");
        const CamposDoTipo campos = EscolhaTipo(ctx, estado).campos(c.tipo);
        // The case label joins type, mode, DPS and last type read, so a failing row can be found
        // in the table.
        const std::string caso = std::to_string(c.tipo) + " " + c.modo.toStdString() + " " +
                                 std::to_string(c.dps) + " " + std::to_string(c.lido);
        EXPECT_EQ(campos.titular, c.titular) << caso;
        EXPECT_EQ(campos.bloqueiaCargo, c.bloqueiaCargo) << caso;
        EXPECT_EQ(campos.escondeVigencia, c.escondeVigencia) << caso;
        EXPECT_EQ(campos.avisoProposta, c.avisoProposta) << caso;
    }
}

// cargo decides how the job title is entered. A titular gets the list for the scales CG, CGMS and
// CGFE. A titular gets free text for MS, FE and an empty scale. Spouse, dependant and -1 get no
// job field at all, whatever the scale.
TEST(EscolhaTipo, OnlyATitularOfAJobTitleScaleChoosesHisJobFromTheList) {
    struct Caso {
        int tipo;
        const char* escala;
        CampoCargo cargo;
    };
    const Caso casos[] = {
        {kTitular, "CG", CampoCargo::Lista},   {kTitular, "CGMS", CampoCargo::Lista},
        {kTitular, "CGFE", CampoCargo::Lista}, {kTitular, "MS", CampoCargo::Texto},
        {kTitular, "FE", CampoCargo::Texto},   {kTitular, "", CampoCargo::Texto},
        {kConjuge, "CG", CampoCargo::Nenhum},  {kDependente, "FS", CampoCargo::Nenhum},
        {-1, "CG", CampoCargo::Nenhum},
    };
    for (const Caso& c : casos) {
        Contexto ctx;
        // The state is left const and default, since the cases vary only the type and the plan's
        // scale.
        const EstadoDigitacao estado;
        ctx.Dados_Plano.PLA_TIPO_ESCALA = QString::fromLatin1(c.escala);
        EXPECT_EQ(EscolhaTipo(ctx, estado).cargo(c.tipo), c.cargo) << c.tipo << " " << c.escala;
    }
}

}  // namespace
}  // namespace kormov
