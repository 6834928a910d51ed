#include "kormov/transfers/CamposMovimento.h"

#include "kormov/common/FieldValues.h"
#include "platform/errors/Error.h"

namespace kormov {

QDate dataGravada(const platform::db::Recordset& rs, const QString& campo, const QString& fonte) {
    const QString t = textoCampo(rs, campo).trimmed();
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid()) {
        throw platform::Error(kErroTiposIncompativeis, fonte,
                              QStringLiteral("Data inválida em %1: \"%2\"").arg(campo, t));
    }
    return d;
}

}  // namespace kormov
