/*
 * Checks that RegistroMovimento's fixed-width fields pad short text with trailing blanks to their
 * declared width and cut longer text to it. It also checks that limpaCamposLinha resets only the
 * fields tied to one input line. Its flag decides whether Capital_1 is cleared as well.
 */
#include "kormov/common/registros/RegistroMovimento.h"
#include "kormov/common/Contexto.h"

#include <gtest/gtest.h>

namespace kormov {
namespace {

TEST(RegistroMovimento, FixedFieldsPadAndCut) {
    RegistroMovimento r;
    // 45 characters go in and 40 come out, because the excess is cut from the end to fit the width
    // of Nome.
    r.Nome = QString(45, QLatin1Char('N'));
    EXPECT_EQ(r.Nome.texto(), QString(40, QLatin1Char('N')));
    r.Cargo = QStringLiteral("ABC");
    // "ABC" gets seven trailing blanks to reach the width of 10, and trimmed() gives the value
    // back without them.
    EXPECT_EQ(r.Cargo.texto(), QStringLiteral("ABC       "));
    EXPECT_EQ(r.Cargo.trimmed(), QStringLiteral("ABC"));
    // Widths count characters, not bytes of any encoding.
    r.Documento_Orgao = QStringLiteral("SSPÇÃ");
    // Five characters in a width of 6 leave room for exactly one padding blank.
    EXPECT_EQ(r.Documento_Orgao.texto(), QStringLiteral("SSPÇÃ "));
}

TEST(RegistroMovimento, DeclaredWidths) {
    RegistroMovimento r;
    struct Caso {
        const QString* texto;
        int largura;
    };
    // Each entry points at the padded text of a record that was never assigned, so a field's size
    // already equals its width before any write.
    const Caso casos[] = {
        {&r.Nome.texto(), 40},
        {&r.Matricula.texto(), 15},
        {&r.Documento_Numero.texto(), 12},
        {&r.Documento_Digito.texto(), 1},
        {&r.Documento_Orgao.texto(), 6},
        {&r.Cargo.texto(), 10},
        {&r.Beneficiario.texto(), 1},
        {&r.Flag_Proposta.texto(), 1},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.texto->size(), c.largura);
    }
}

TEST(RegistroMovimento, LineClearKeepsFieldsNoLayoutCarries) {
    Contexto ctx;
    // The record is taken from a Contexto, so the clearing is tested on the instance the context
    // owns.
    RegistroMovimento& r = ctx.Registro_Movimento;
    r.Inicio_Vigencia = QStringLiteral("2005/05/14");
    r.Salario_Anterior = QStringLiteral("150000");
    r.Flag_Proposta = QStringLiteral("N");
    r.Flag_Importacao = QStringLiteral("S");
    r.Flag_Duplicado = QStringLiteral("S");
    r.Certificado_Titular_Auxiliar = QStringLiteral("9");
    r.CPF_Novo_Auxiliar = QStringLiteral("8");
    r.Nome = QStringLiteral("FULANO");
    r.CPF = QStringLiteral("12345678909");
    r.Capital_1 = QStringLiteral("1000");

    // With false, the eight fields asserted first keep what was set, while Nome returns to 40
    // blanks, CPF is emptied, CPF_Titular and Certificado read "0" and Beneficiario is a single
    // blank.
    r.limpaCamposLinha(false);
    EXPECT_EQ(r.Inicio_Vigencia, QStringLiteral("2005/05/14"));
    EXPECT_EQ(r.Salario_Anterior, QStringLiteral("150000"));
    EXPECT_EQ(r.Flag_Proposta.texto(), QStringLiteral("N"));
    EXPECT_EQ(r.Flag_Importacao, QStringLiteral("S"));
    EXPECT_EQ(r.Flag_Duplicado, QStringLiteral("S"));
    EXPECT_EQ(r.Certificado_Titular_Auxiliar, QStringLiteral("9"));
    EXPECT_EQ(r.CPF_Novo_Auxiliar, QStringLiteral("8"));
    EXPECT_EQ(r.Capital_1, QStringLiteral("1000"));
    EXPECT_EQ(r.Nome.texto(), QString(40, QLatin1Char(' ')));
    EXPECT_TRUE(r.CPF.isEmpty());
    EXPECT_EQ(r.CPF_Titular, QStringLiteral("0"));
    EXPECT_EQ(r.Certificado, QStringLiteral("0"));
    EXPECT_EQ(r.Beneficiario.texto(), QStringLiteral(" "));

    // Passing true also empties Capital_1, which the call with false kept.
    r.limpaCamposLinha(true);
    EXPECT_TRUE(r.Capital_1.isEmpty());
}

}  // namespace
}  // namespace kormov
