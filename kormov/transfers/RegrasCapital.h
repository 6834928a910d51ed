#pragma once

namespace kormov {

struct Contexto;
struct LimitesEscala;

// The capital rules a transfer and a mass change both apply to a titular.

// A capital from the proposal threshold on marks the person as needing one.
void excedeProposta(Contexto& ctx, double capital);

// The capital the scale row last read gives for the salary when the row is a
// multiple of salary, whole; otherwise the capital as it is.
double capitalDoSalario(const Contexto& ctx, double salario, double capital);

// The capital held within the minimum and maximum of the scale row last read.
double dentroDaEscala(const LimitesEscala& limites, double capital);

// A titular's limits of one coverage of a plan; a minimum of 0 is none.
struct LimiteCobertura {
    double minimo = 0;
    double maximo = 0;

    double aplica(double capital) const;
};

}  // namespace kormov
