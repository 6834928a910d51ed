#pragma once

#include "platform/db/Recordset.h"

#include <QString>

namespace kormov {

// A line of the second-copy list: the name, trimmed, blank-filled and cut to
// 31 characters, then the CPF as 11 zero-filled digits.
QString MONTA_LISTA_PROP(const QString& nome, double cpf);

// The CPF of a line: its characters 32 to 42.
double cpfDaLinha(const QString& linha);

}  // namespace kormov
