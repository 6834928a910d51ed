/*
 * Checks the table returned by camposDigitacao, which lists each entry field with its focus
 * position, length, key rule, date mask, selection on focus and tooltip. It also checks how
 * filtrosDaRegra expands a key rule into key filters. The tests compare whole lists, so both the
 * order and the contents count.
 */
#include "kormov/movement/CamposDigitacao.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kormov {
namespace {

// Only names are kept, so the first test checks tab order alone.
QStringList nomes(const std::vector<CampoDigitacao>& campos) {
    QStringList t;
    for (const auto& c : campos) {
        t << c.nome;
    }
    return t;
}

// The default list has 33 entries. Capital boxes come after cmdConfirma as odd numbers then even
// (1,3,5,2,4,6), and boxes 8 and 7 sit at the very end, after TxtCPFnovo.
TEST(CamposDigitacao, FocusOrderPutsBoxesSevenAndEightLast) {
    EXPECT_EQ(
        nomes(camposDigitacao()),
        (QStringList{"CmbTipo",     "TxtCPF",     "TxtidTitConj", "TxtNome",     "txtNumdoc",
                     "txtDocDig",   "txtOrgao",   "txtEmissao",   "TxtDatanasc", "CmbSexo",
                     "CmbEstcivil", "CmbBenef",   "TxtMatricula", "Cmb_Cargo",   "txtCargo",
                     "TxtAdmissao", "txtSalario", "CmbPlano",     "TxtDataVig",  "cmdConfirma",
                     "TxtCap_1",    "TxtCap_3",   "TxtCap_5",     "TxtCap_2",    "TxtCap_4",
                     "TxtCap_6",    "picSalvar",  "PicDesprezar", "CmdAcomp",    "TxtDatamov",
                     "TxtCPFnovo",  "TxtCap_8",   "TxtCap_7"}));
    // A plan of more coverages adds its boxes at the end, in their order.
    const QStringList onze = nomes(camposDigitacao(11));
    // With 11 coverages, the three extra boxes follow 8 and 7 in ascending order, so the last five
    // names are checked.
    EXPECT_EQ(onze.mid(onze.size() - 5),
              (QStringList{"TxtCap_8", "TxtCap_7", "TxtCap_9", "TxtCap_10", "TxtCap_11"}));
}

TEST(CamposDigitacao, LengthsRulesAndTooltips) {
    struct Esperado {
        const char* nome;
        int tamanho;
        RegraTecla regra;
        bool mascara;
        SelecaoFoco selecao;
        const char* dica;
    };
    // Only the fields listed here are checked. Focus-order entries such as combos and buttons are
    // left out.
    const Esperado esperados[] = {
        {"TxtCPF", 12, RegraTecla::Digitos, false, SelecaoFoco::Tudo, "Número do CPF"},
        {"TxtidTitConj", 12, RegraTecla::Digitos, false, SelecaoFoco::Tudo,
         "Número do CPF do Titular"},
        {"TxtNome", 40, RegraTecla::NomeMaiusculo, false, SelecaoFoco::Tudo, "Nome do Segurado"},
        {"txtNumdoc", 12, RegraTecla::SemApostrofo, false, SelecaoFoco::Tudo, "Número do RG"},
        {"txtDocDig", 1, RegraTecla::Qualquer, false, SelecaoFoco::Tudo, "Dígito do RG"},
        {"txtOrgao", 6, RegraTecla::Letras, false, SelecaoFoco::Tudo, "Orgão Emissor"},
        {"txtEmissao", 10, RegraTecla::Digitos, true, SelecaoFoco::DezPrimeiros,
         "Data de Emissão  (DD/MM/AAAA)"},
        {"TxtDatanasc", 10, RegraTecla::Digitos, true, SelecaoFoco::DezPrimeiros,
         "Data de Nascimento (DD/MM/AAAA)"},
        {"TxtMatricula", 15, RegraTecla::SemApostrofo, false, SelecaoFoco::Tudo,
         "Número da Matrícula"},
        {"txtCargo", 10, RegraTecla::Alfanumerico, false, SelecaoFoco::Tudo, "Descrição do Cargo"},
        {"TxtAdmissao", 10, RegraTecla::Digitos, true, SelecaoFoco::DezPrimeiros,
         "Data de Admissão (DD/MM/AAAA)"},
        {"txtSalario", 10, RegraTecla::Valor, false, SelecaoFoco::DezPrimeiros, "Valor do Salário"},
        {"TxtDataVig", 10, RegraTecla::Qualquer, true, SelecaoFoco::DezPrimeiros,
         "Data de Vigência"},
        {"TxtDatamov", 10, RegraTecla::Digitos, true, SelecaoFoco::DezPrimeiros,
         "Data de Demissão (DD/MM/AAAA)"},
        {"TxtCPFnovo", 12, RegraTecla::Digitos, false, SelecaoFoco::Tudo, "Número do CPF"},
        {"TxtCap_4", 10, RegraTecla::Valor, false, SelecaoFoco::Tudo, ""},
    };
    const auto campos = camposDigitacao();
    for (const Esperado& e : esperados) {
        // Fields are looked up by name, not position, so this table does not depend on the focus
        // order tested above.
        const auto it = std::find_if(campos.begin(), campos.end(), [&](const CampoDigitacao& c) {
            return c.nome == QLatin1String(e.nome);
        });
        // ASSERT_NE ends the whole test at the first missing name, and the remaining rows go
        // unchecked.
        ASSERT_NE(it, campos.end()) << e.nome;
        EXPECT_EQ(it->tamanho, e.tamanho) << e.nome;
        EXPECT_EQ(it->regra, e.regra) << e.nome;
        EXPECT_EQ(it->mascaraData, e.mascara) << e.nome;
        EXPECT_EQ(it->selecao, e.selecao) << e.nome;
        // The tooltips hold accented text, so the expected text is decoded as UTF-8.
        EXPECT_EQ(it->dica, QString::fromUtf8(e.dica)) << e.nome;
    }
}

TEST(CamposDigitacao, MoneyTakesDigitsAndOneCommaOnly) {
    // The vector comparison counts order, so NomeMaiusculo must give uppercase first, then the
    // apostrophe block, then alphanumerics.
    EXPECT_EQ(filtrosDaRegra(RegraTecla::Valor), std::vector<Filtro>{Filtro::Somente_Valor});
    EXPECT_EQ(filtrosDaRegra(RegraTecla::NomeMaiusculo),
              (std::vector<Filtro>{Filtro::Maiusculas, Filtro::Bloqueia_Apostrofo,
                                   Filtro::Somente_Alfanumerico}));
    EXPECT_TRUE(filtrosDaRegra(RegraTecla::Qualquer).empty());
}

}  // namespace
}  // namespace kormov
