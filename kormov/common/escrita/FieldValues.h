#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

// Reading stored values as the program's variables take them: a NULL where a
// number or a text is expected is an error, not a silent 0 or "".
namespace kormov {

// Numbers of the errors these conversions raise: overflow, type mismatch,
// invalid use of Null.
inline constexpr int kErroEstouro = 6;
inline constexpr int kErroTiposIncompativeis = 13;
inline constexpr int kErroUsoInvalidoNull = 94;

double numeroCampo(const platform::db::Recordset& rs, const QString& campo);
// A whole number that must fit 16 bits.
qint16 inteiroCampo(const platform::db::Recordset& rs, const QString& campo);
QString textoCampo(const platform::db::Recordset& rs, const QString& campo);

// A number in the program's own text form: '.' groups thousands and ','
// marks decimals ("100.000", "1.500,5", "1500"). Anything else raises.
double lerNumeroPrograma(const QString& texto);
// The same form without grouping: 1500.5 -> "1500,5", 100000 -> "100000".
QString textoNumeroPrograma(double valor);

// An amount in currency units as a typed amount is held: the regional
// decimal separator, no grouping (what the "X" column rule reads back).
QString textoMontante(double valor);

}  // namespace kormov
