/*
 * Builds one detail line of the old fixed layout for the import tests: a line of 354 blanks on
 * which each field is written at its place and width. Defaults describe an INC line with the
 * values shown, so a test sets only the fields it examines; cpf and the capital and document
 * fields start empty.
 */
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace importtest {

// One detail line of the old fixed layout, field by field; each field is
// written at its 1-based place, padded or cut to its width, blanks between.
struct LinhaAntiga {
    QString registro = QStringLiteral("1");
    QString mov = QStringLiteral("INC");
    QString plano = QStringLiteral("0001");
    QString matricula = QStringLiteral("M-100");
    QString tipo = QStringLiteral("00");
    QString cpf{};
    QString nome = QStringLiteral("JOAO DA SILVA");
    QString nascimento = QStringLiteral("15061980");
    QString sexo = QStringLiteral("M");
    QString estadoCivil = QStringLiteral("C");
    QString cargo = QStringLiteral("ANALISTA");
    QString salario = QStringLiteral("500000");
    QString admissao = QStringLiteral("01032020");
    // First to fourth capitals, then the ones at 298 and 313.
    QString capital1{};
    QString capital2{};
    QString capital3{};
    QString capital4{};
    QString capital298{};
    QString capital313{};
    QString documento{};
    QString digito{};
    QString orgao{};
    QString emissao{};

    // The width 354 is the end of the last field: emissao starts at 347 and is 8 wide, and 347 + 8
    // - 1 = 354.
    QString monta() const {
        QString l(354, QLatin1Char(' '));
        // Each entry is a 1-based position, then the width and a pointer to the field; the
        // pointers live only while monta runs. Positions 156 to 162 and 178 to 252 are never
        // written and stay blank.
        const std::vector<std::pair<int, std::pair<int, const QString*>>> campos = {
            {1, {1, &registro}},      {2, {3, &mov}},          {34, {4, &plano}},
            {44, {10, &matricula}},   {54, {2, &tipo}},        {62, {11, &cpf}},
            {73, {40, &nome}},        {113, {8, &nascimento}}, {121, {1, &sexo}},
            {122, {1, &estadoCivil}}, {123, {10, &cargo}},     {133, {15, &salario}},
            {148, {8, &admissao}},    {163, {15, &capital1}},  {253, {15, &capital2}},
            {268, {15, &capital3}},   {283, {15, &capital4}},  {298, {15, &capital298}},
            {313, {15, &capital313}}, {328, {12, &documento}}, {340, {1, &digito}},
            {341, {6, &orgao}},       {347, {8, &emissao}},
        };
        for (const auto& [posicao, campo] : campos) {
            const auto& [largura, valor] = campo;
            // left cuts a longer value and leftJustified pads a shorter one, so replace always
            // swaps exactly largura characters and the line keeps its 354.
            l.replace(posicao - 1, largura, valor->left(largura).leftJustified(largura));
        }
        return l;
    }
};

}  // namespace importtest
