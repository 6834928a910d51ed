#include "kormov/common/escrita/DataBanco.h"

namespace kormov {
namespace {

int digito(QChar c) {
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

}  // namespace

QDate dataBanco(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDate) {
        return valor.toDate();
    }
    const QString texto = valor.toString();
    // The stored form is read digit by digit: the date parser costs more
    // than the rest of a send file's line. Any other form goes to the parser.
    if (texto.size() >= 10 && texto[4] == u'/' && texto[7] == u'/') {
        int partes[8];
        const int posicoes[8] = {0, 1, 2, 3, 5, 6, 8, 9};
        bool digitos = true;
        for (int i = 0; i < 8 && digitos; ++i) {
            partes[i] = digito(texto[posicoes[i]]);
            digitos = partes[i] >= 0;
        }
        if (digitos) {
            return QDate(partes[0] * 1000 + partes[1] * 100 + partes[2] * 10 + partes[3],
                         partes[4] * 10 + partes[5], partes[6] * 10 + partes[7]);
        }
    }
    return QDate::fromString(texto.left(10), QStringLiteral("yyyy/MM/dd"));
}

QDate dataGravada(const QVariant& valor) {
    const QDate data = dataBanco(valor);
    return data.isValid()
               ? data
               : QDate::fromString(valor.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace kormov
