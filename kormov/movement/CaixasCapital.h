#pragma once

#include <QString>

#include <vector>

namespace kormov {

struct Contexto;
struct CoberturasPlano;

// What one capital box of the entry window shows: box i stands for entry i
// of the plan's coverage list, so the window has as many boxes as the plan
// has coverages.
struct CaixaCapital {
    bool visivel = false;
    bool habilitada = false;
    QString rotulo;  // a blank, then the coverage's description
};

// The capital boxes as they are shown and locked for the coverage list: the
// main and the optional coverages are shown; the main one is locked when its
// scale fixes it; a spouse's or dependant's boxes and those of an exclusion
// are locked but for the coverages without a branch.
std::vector<CaixaCapital> Exibe_valores(const CoberturasPlano& coberturas, bool titular,
                                        const QString& modo, const QString& tipoEscala);

// After the coverage list was reloaded: the values typed into the movement's
// slots go back onto the entries of the same coverage. Returns the numbers
// of the entries that took a value.
std::vector<int> Recupera_valores(Contexto& ctx);

// The value and previous value of every coverage list entry from the
// person's stored capitals; an entry without one gets the value 0 and keeps
// its previous value.
void Monta_Cobert_Segurado(Contexto& ctx, double cpf, int tipo);

// A spouse's or dependant's capitals derived from his titular's: the
// coverage list's first entries become the titular's coverages, each with
// the percentage of the titular's capital the plan gives the person type,
// within its limits; the movement's slots take the same. Returns how many
// entries were rewritten (0 when the titular has no capitals: the list
// stays as it was).
int Capitais_Do_Titular(Contexto& ctx, double cpfTitular, qint16 planoTitular, int tipoDependente);

// The whole capital as the boxes show it ("10.000").
QString textoCapital(double valor);
// A capital box's text as a number: '.' groups thousands, ',' marks the
// decimals; an empty box is 0. False when it is no such number.
bool leCapital(const QString& texto, double& valor);

}  // namespace kormov
