#include "kormov/transfers/CamposMovimento.h"

#include "kormov/common/escrita/FieldValues.h"
#include "platform/errors/Error.h"

namespace kormov {
namespace {

// The stored 'yyyy/MM/dd' read digit by digit: the date parser costs a
// moved row's writes over again. Anything else (or no such day) is left to
// the parser, which has the last word.
QDate diaGravado(QStringView t) {
    if (t.size() < 10 || t[4] != u'/' || t[7] != u'/') {
        return QDate();
    }
    int n[8];
    const int posicoes[8] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const QChar c = t[posicoes[i]];
        if (c < u'0' || c > u'9') {
            return QDate();
        }
        n[i] = c.unicode() - u'0';
    }
    return QDate(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
}

}  // namespace

QDate dataGravada(const platform::db::Recordset& rs, const QString& campo, const QString& fonte) {
    const QString t = textoCampo(rs, campo).trimmed();
    QDate d = diaGravado(t);
    if (!d.isValid()) {
        d = QDate::fromString(t.left(10), QStringLiteral("yyyy/MM/dd"));
    }
    if (!d.isValid()) {
        throw platform::Error(kErroTiposIncompativeis, fonte,
                              QStringLiteral("Data inválida em %1: \"%2\"").arg(campo, t));
    }
    return d;
}

}  // namespace kormov
