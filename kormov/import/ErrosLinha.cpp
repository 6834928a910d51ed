/*
 * Holds the two fixed tables of a line's validation: the label the import window shows for each
 * error flag, and the six capitals of the coverage map with their coverage code, fragment and
 * flag. Both are function-local statics, built on the first call and shared by every later one.
 */
#include "kormov/import/ErrosLinha.h"

namespace kormov {

QString rotuloFlagErro(FlagErro flag) {
    // One label per FlagErro member, in the enum's order, since the flag's value is the index: a
    // member added to the enum needs its label at the same place here, with kQuantidadeFlagsErro
    // raised to match.
    static const std::array<QString, kQuantidadeFlagsErro> rotulos = {
        QStringLiteral("Tipo de Movimento"),
        QStringLiteral("Tipo Titular/Cônjuge"),
        QStringLiteral("CPF"),
        QStringLiteral("Nome"),
        QStringLiteral("Data de Nascimento"),
        QStringLiteral("Idade"),
        QStringLiteral("Sexo"),
        QStringLiteral("Estado Civil"),
        QStringLiteral("Matrícula"),
        QStringLiteral("Num. Documento"),
        QStringLiteral("Dig. Documento"),
        QStringLiteral("Orgão Emissor"),
        QStringLiteral("Emissão"),
        QStringLiteral("Plano"),
        QStringLiteral("Cargo"),
        QStringLiteral("Admissão"),
        QStringLiteral("Salario"),
        QStringLiteral("Valor MN"),
        QStringLiteral("Valor MA"),
        QStringLiteral("Valor IP"),
        QStringLiteral("Valor DMH"),
        QStringLiteral("Valor DIT"),
        QStringLiteral("Valor MAJ"),
        QStringLiteral("Capital"),
        QStringLiteral("Data de Movimento"),
        QStringLiteral("Id.Titular/Cônjuge"),
        QStringLiteral("Num. Certificado"),
        QStringLiteral("Beneficiario"),
        QStringLiteral("Grupo DE"),
        QStringLiteral("Plano DE"),
    };
    // For example, FlagErro::Sexo has value 6 and gives "Sexo".
    return rotulos[static_cast<size_t>(flag)];
}

// The n-th entry is the n-th capital of a line: its coverage code, the fragment a failed check
// appends and the flag that check sets.
const std::array<CapitalMapa, 6>& capitaisMapa() {
    // The fifth capital goes to coverage 54 and the sixth to 55.
    static const std::array<CapitalMapa, 6> mapa = {{
        {19, QStringLiteral("Capital CB / "), FlagErro::Valor_MN},
        {27, QStringLiteral("Capital MA / "), FlagErro::Valor_MA},
        {35, QStringLiteral("Capital IP / "), FlagErro::Valor_IP},
        {51, QStringLiteral("Capital DMH / "), FlagErro::Valor_DMH},
        {54, QStringLiteral("Capital DIT / "), FlagErro::Valor_DIT},
        {55, QStringLiteral("Capital MAJ / "), FlagErro::Valor_MAJ},
    }};
    return mapa;
}

}  // namespace kormov
