/*
 * Tests the rules that allow or refuse moving a plan's people to a plan of another sub-group.
 * SetUp builds plans in two sub-groups, each with a coverage kind, a scale kind and a spouse
 * setting. It adds age, job and salary scale rows and people in several origin plans.
 * `Valida_Transferencia` is expected to report the first reason for refusal in one information
 * box, or to allow the move silently. Two smaller tests check `Plano_Possui_Dependentes` and that
 * `Valida_Escala_Salario` stores the salary it examined.
 */
#include "kormov/common/regras/ValidaTransferencia.h"
#include "tests/support/RegrasPlanoFixture.h"

#include <gtest/gtest.h>

using platform::ui::MessageBoxSeam;

namespace {

class ValidaTransferenciaTest : public testsupport::RegrasPlanoTest {
protected:
    void SetUp() override {
        RegrasPlanoTest::SetUp();
        struct P {
            const QString& codsbg;
            int plano;
            const char* cobertura;
            const char* escala;
            int tpconj;
        };
        // Each entry gives the sub-group, plan number, coverage kind, scale kind and tpconj.
        // Scales "XX" and "ZZ" are the invalid ones the cases expect to be refused.
        const P planos[] = {
            {kGrupo1, 1, "VG", "CG", 2},   {kGrupo1, 2, "VG", "FE", 1}, {kGrupo1, 3, "AP", "CP", 1},
            {kGrupo1, 4, "LE", "MS", 1},   {kGrupo1, 5, "VG", "CG", 1}, {kGrupo1, 6, "VG", "XX", 1},
            {kGrupo1, 7, "VG", "CGFE", 1}, {kGrupo1, 8, "VG", "FE", 1}, {kGrupo1, 9, "VG", "MS", 1},
            {kGrupo1, 10, "VG", "CG", 1},  {kGrupo2, 1, "VG", "CG", 1}, {kGrupo2, 2, "VG", "FE", 2},
            {kGrupo2, 3, "AP", "CP", 1},   {kGrupo2, 4, "CN", "MS", 1}, {kGrupo2, 5, "VG", "FS", 1},
            {kGrupo2, 6, "LE", "CGFE", 1}, {kGrupo2, 7, "VG", "ZZ", 1}, {kGrupo2, 8, "VG", "MS", 2},
            {kGrupo2, 9, "VG", "FEMS", 1},
        };
        for (const auto& p : planos) {
            plano(p.codsbg, {.plano = p.plano,
                             .escala = QString::fromLatin1(p.escala),
                             .cobertura = QString::fromLatin1(p.cobertura),
                             .tpconj = p.tpconj});
        }
        escala(kGrupo1, {.plano = 2, .idadeMin = 18, .idadeMax = 65});
        // Plan 1 of group 2 accepts only the listed jobs. Plan 5 accepts salaries of 0..1000 or
        // 1500..5000, leaving a gap that 1200 falls into.
        escala(kGrupo2, {.plano = 1, .cargo = "ANALISTA"});
        escala(kGrupo2, {.plano = 1, .cargo = "GERENTE"});
        escala(kGrupo2, {.plano = 2, .idadeMin = 18, .idadeMax = 40});
        escala(kGrupo2, {.plano = 2, .idadeMin = 41, .idadeMax = 65});
        escala(kGrupo2, {.plano = 5, .salarioMin = 0, .salarioMax = 1000});
        escala(kGrupo2, {.plano = 5, .salarioMin = 1500, .salarioMax = 5000});
        escala(kGrupo2, {.plano = 6, .cargo = "ANALISTA", .idadeMin = 18, .idadeMax = 65});
        escala(kGrupo2, {.plano = 9, .idadeMin = 18, .idadeMax = 65});

        // Ages on 2005/01/01: 34 for the default birth date, 69 for 1935.
        pessoa(kGrupo1, {.cpf = 1001, .plano = 1});
        // This spouse is what makes plan 1 of group 1 count as having dependants.
        pessoa(kGrupo1, {.cpf = 1002, .tipo = 2, .titular = 1001, .plano = 1});
        pessoa(kGrupo1, {.cpf = 2001, .plano = 2, .salario = 1500});
        pessoa(kGrupo1, {.cpf = 5001, .plano = 5});
        pessoa(kGrupo1, {.cpf = 5002, .tipo = 2, .titular = 5001, .plano = 5, .cargo = " "});
        // The DIRETOR job and the zero salary make this person fail the job and salary checks when
        // the whole plan moves.
        pessoa(kGrupo1, {.cpf = 5003, .plano = 5, .cargo = "DIRETOR", .salario = 0});
        pessoa(kGrupo1, {.cpf = 7001, .plano = 7, .nascimento = "1935/03/01", .salario = 2000});
        pessoa(kGrupo1, {.cpf = 8001, .plano = 8, .nascimento = "1935/03/01"});
        pessoa(kGrupo1, {.cpf = 9001, .plano = 9, .salario = 1000});
        // A salary of 1200 lies between group 2 plan 5's two ranges.
        pessoa(kGrupo1, {.cpf = 9002, .plano = 9, .salario = 1200});
    }
};

TEST_F(ValidaTransferenciaTest, PrimeiroMotivoDeRecusaOuPermissao) {
    struct Caso {
        int planoOrigem, grupoDestino, planoDestino;
        const char* cpf;
        const char* motivo;  // empty: allowed
    };
    // An empty CPF moves the whole origin plan, so any person can cause a refusal. Naming 5001 or
    // 9001 checks only that person. Plan 10 has nobody in it, yet a salary-range destination still
    // refuses it. Moving FE to CG is allowed while CG to FE is not. Group 3 has no plans, so every
    // destination there is invalid.
    const Caso casos[] = {
        {99, 2, 1, "", "Plano de Origem Inválido"},
        {1, 2, 99, "", "Plano de Destino Inválido"},
        {1, 3, 1, "", "Plano de Destino Inválido"},
        {6, 2, 1, "", "Escala de Origem Invalida"},
        {1, 2, 7, "", "Escala de Destino Invalida"},
        {1, 2, 1, "", "Plano de Origem possui Cônjuge/Dependentes"},
        {1, 2, 8, "", ""},
        {2, 2, 3, "", "Transferencia não permitida devido tipo de cobertura incompativel"},
        {3, 2, 3, "", ""},
        {4, 2, 4, "", ""},
        {4, 2, 3, "", "Transferencia não permitida devido tipo de cobertura incompativel"},
        {1, 2, 2, "", "Transferencia não permitida devido incompatibilidade entre escalas CG e FE"},
        {2, 2, 1, "", ""},
        {5, 2, 1, "", "Transferencia não permitida devido a cargos incompatíveis"},
        {5, 2, 1, "5001", ""},
        {5, 2, 1, "5003", "Transferencia não permitida devido a cargos incompatíveis"},
        {5, 2, 8, "", "Transferencia não permitida devido a salarios incompatíveis"},
        {5, 2, 8, "5001", ""},
        {9, 2, 5, "9001", ""},
        {9, 2, 5, "9002", "Transferencia não permitida devido a salarios incompatíveis"},
        {9, 2, 5, "", "Transferencia não permitida devido a salarios incompatíveis"},
        {10, 2, 5, "", "Transferencia não permitida devido a salarios incompatíveis"},
        {10, 2, 4, "", ""},  // nobody to move needs no salary for a multiple scale
        {10, 2, 1, "", ""},
        {7, 2, 6, "",
         "Transferencia não permitida devido a cargo e/ou faixa etárias incompatíveis"},
        {8, 2, 2, "", "Transferencia não permitida devido a faixa etárias incompatíveis"},
        {2, 1, 2, "", ""},
        {2, 2, 9, "", ""},
        {7, 2, 4, "",
         "Transferencia não permitida devido incompatibilidade entre escalas CGFE e MS"},
    };
    for (const auto& c : casos) {
        // The recorded boxes are cleared per case, so the count below covers only this call.
        MessageBoxSeam::clear();
        const bool permitida = kormov::Valida_Transferencia(
            ctx, 1, static_cast<qint16>(c.planoOrigem), static_cast<qint16>(c.grupoDestino),
            static_cast<qint16>(c.planoDestino), QString::fromLatin1(c.cpf));
        const QString motivo = QString::fromUtf8(c.motivo);
        const QString contexto = QStringLiteral("%1 -> %2/%3 cpf '%4'")
                                     .arg(c.planoOrigem)
                                     .arg(c.grupoDestino)
                                     .arg(c.planoDestino)
                                     .arg(QString::fromLatin1(c.cpf));
        EXPECT_EQ(permitida, motivo.isEmpty()) << contexto.toStdString();
        if (motivo.isEmpty()) {
            EXPECT_TRUE(MessageBoxSeam::shown().empty()) << contexto.toStdString();
        } else {
            // A refusal must show exactly one box, with the Information icon and this title.
            ASSERT_EQ(MessageBoxSeam::shown().size(), 1u) << contexto.toStdString();
            const auto& aviso = MessageBoxSeam::shown().front();
            EXPECT_EQ(aviso.text, motivo) << contexto.toStdString();
            EXPECT_EQ(aviso.icon, platform::ui::Icon::Information);
            EXPECT_EQ(aviso.title,
                      QStringLiteral("Vantora - Movimentação Eletrônica de Segurados"));
        }
    }
}

TEST_F(ValidaTransferenciaTest, PessoasComDependentesEmQualquerSituacao) {
    // Plan 1 of the current sub-group has spouse 1002, and plan 2 has only its titular.
    EXPECT_TRUE(kormov::Plano_Possui_Dependentes(ctx, 1));
    EXPECT_FALSE(kormov::Plano_Possui_Dependentes(ctx, 2));
    ctx.Subgrupo_Atual.Codigo = kGrupo2;
    // Switching the context to group 2 makes the same plan number answer for that sub-group, where
    // nobody is on plan 1.
    EXPECT_FALSE(kormov::Plano_Possui_Dependentes(ctx, 1));
}

TEST_F(ValidaTransferenciaTest, SalarioExaminadoFicaGuardado) {
    // Person 9001's salary of 1000 fits the 0..1000 range, and the call leaves that salary in
    // Salario_Calculo.
    EXPECT_TRUE(kormov::Valida_Escala_Salario(ctx, 1, 9, QStringLiteral("FS"), 5, 2, 9001));
    EXPECT_EQ(ctx.Valores_Capital.Salario_Calculo, 1000);
}

}  // namespace
