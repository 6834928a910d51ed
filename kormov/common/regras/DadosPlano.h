#pragma once

#include <QString>

#include <array>

namespace kormov {

// One assistance service of a plan: its name (empty for an unknown code) and value.
struct Assistencia {
    QString Nome;
    double Valor = 0;
};

// The conditions of the plan a window works on. They change only when a plan
// load finds its plan (the reception also overwrites the age and dependant
// fields while it loads received plans).
struct DadosPlano {
    QString PLA_TIPO_ESCALA;    // how the scale row is found: "CG", "CGMS", "FE", "FS", ...
    QString PLA_TIPO_COBERT;    // "VG", "AP", "CN" or "LE"
    qint16 PLA_TPCONJ = 0;      // spouse: 1 automatic, 2 optional, 3 not contracted
    qint16 PLA_TPDEPEND = 0;    // person type of the dependants the plan covers
    QString PLA_IDC_COB_FILHO;  // "A" automatic, "F" optional, anything else not contracted
    qint16 Idade_Minima = 0;
    qint16 Idade_Maxima = 0;
    // Age the scale lookup caps the insured's age at.
    qint16 Idade_Limite = 0;
    std::array<Assistencia, 2> Assistencias;
    qint16 Ramo_Principal = 0;
    qint16 Cobertura_Principal = 0;
    QString Descricao_Principal;
};

}  // namespace kormov
