#pragma once

#include <QString>

namespace kormov {

// The scale row chosen for the movement at hand; all 0 when none was found.
struct LimitesEscala {
    double CAPMIN = 0;
    double CAPMAX = 0;
    double MULTSAL = 0;  // 0: the capital is not derived from the salary
};

// In and out values of the capital computations, kept between movements.
struct ValoresCapital {
    double Salario_Calculo = 0;
    double Capital_Calculo = 0;
    // Base capital of a coverage computation, in the program's number form
    // ("100.000" or "1500,5": '.' groups thousands, ',' marks decimals).
    QString Capital_Principal;
    // A coverage capital formatted "#,##0", or "0".
    QString Capital_Cobertura;
    // "S" once a capital of the movement reached the proposal threshold.
    QString Capital_Excedido;
};

// Capital from which an enrolment proposal with health declaration is required.
inline constexpr double kLimiteCapitalProposta = 350000;

}  // namespace kormov
