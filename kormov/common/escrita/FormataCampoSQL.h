#pragma once

#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The conversions every writer of the local database applies to a column
// value before it reaches a statement, and the small date and separator
// helpers around them. Values always travel as bound parameters (see
// ComandoSQL.h); these routines only decide what value is bound.
namespace kormov {

// The value of one column converted by its type letter (upper or lower case
// alike), ready to bind:
//   "C", "H"  text with every apostrophe turned into a blank ("" stays "")
//   "D"       text with every "." turned into "/" and apostrophes into
//             blanks; an empty value is NULL (a null QVariant). A QDate is
//             taken as its 'yyyy/mm/dd' text.
//   "N"       a plain number literal (optional "-", digits, optionally "."
//             and digits, blanks around), bound as that number; empty is 0
//   "V", "V1", "V4", "X"  the value read as a number under the regional
//             settings, divided by 100, 10, 10000 or not at all, taken to four
//             decimals (halves to even); empty is 0
// Only an empty text is 0: a text of blanks alone is not a number and raises
// 13 like any other. Callers that read a blank field as 0 say so themselves.
// A text that is not a number raises error 13 ("Tipos incompatíveis"), a
// result out of the currency range error 6 ("Estouro"), an unknown letter
// error 5: nothing outside the rules ever reaches a statement.
QVariant Formata_Campo_SQL(const QVariant& Valor_Campo, const QString& Tipo_Campo);

// The same conversion of a text, as the typed value it binds as (the
// writers' path, with no QVariant per value).
platform::db::Value Formata_Valor_SQL(const QString& Valor_Campo, const QString& Tipo_Campo);

// The decimal form of "V", "V1", "V4" and "X" as text: no grouping, a point
// as decimal separator, at most four decimals without trailing zeros, no
// separator when whole ("123.45", "0.5", "20"). Raises as above.
QString Formata_Decimal_SQL(const QVariant& Valor_Campo, const QString& Tipo_Campo);

// "yyyy/mm/dd" and "dd/mm/yyyy" with a fixed "/" whatever the machine's date
// separator; an invalid date gives an empty text.
QString Formata_Data_AMD(const QDate& Data);
QString Formata_Data_DMA(const QDate& Data);

// The decimal separator of the regional settings in force (QLocale()), one
// character.
QString Separador_Decimal();

// Every "." becomes "/".
void Troca_Ponto_Barra(QString& Texto);

// Every "." and "," is removed ("1.234,56" becomes "123456").
void Retira_Ponto_Virgula(QString& Texto);

}  // namespace kormov
