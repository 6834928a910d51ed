#pragma once

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>

namespace kormov {

// What the transfer engine and the mass change read of a movement row.

// A stored date ("yyyy/mm/dd"); one that is not a date raises a type
// mismatch in the name of `fonte`.
QDate dataGravada(const platform::db::Recordset& rs, const QString& campo, const QString& fonte);

}  // namespace kormov
