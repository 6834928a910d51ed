#pragma once

#include <QString>
#include <QVariant>

// Stored values of the invoice tables as the statement prints them. A NULL
// prints nothing; numbers held as text (policy numbers, sales-structure
// codes) go through the number formats as the numbers they spell.
namespace kormov {

// The value as a number; NULL or a text that spells none gives 0.
double numeroValor(const QVariant& valor);
// The value through a number pattern ("#,##0.00", "###0", "#########"...);
// NULL gives an empty text, a text that spells no number is printed as it is.
QString formataValor(const QVariant& valor, const QString& padrao);
// The value as it is stored: a number in its plain form, a text unchanged.
QString textoValor(const QVariant& valor);
// A stored date as dd/mm/yyyy; empty when there is none.
QString dataValor(const QVariant& valor);
// Whether a sign column holds the minus sign.
bool sinalNegativo(const QVariant& sinal);

}  // namespace kormov
