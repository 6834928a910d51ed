/*
 * Turns the stored QVariant values of the invoice tables into the numbers and texts the statement
 * prints. numeroDe is the parser the numeric helpers share: NULL fails, a string is trimmed and
 * read as a double, and any other type goes through QVariant's own conversion.
 */
#include "kormov/invoices/ValoresFatura.h"

#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"

#include <QDate>
#include <QDateTime>

namespace kormov {

namespace {

bool numeroDe(const QVariant& valor, double& numero) {
    if (valor.isNull()) {
        return false;
    }
    if (valor.typeId() == QMetaType::QString) {
        bool ok = false;
        numero = valor.toString().trimmed().toDouble(&ok);
        return ok;
    }
    bool ok = false;
    numero = valor.toDouble(&ok);
    return ok;
}

}  // namespace

double numeroValor(const QVariant& valor) {
    double numero = 0;
    return numeroDe(valor, numero) ? numero : 0.0;
}

QString formataValor(const QVariant& valor, const QString& padrao) {
    double numero = 0;
    if (numeroDe(valor, numero)) {
        return Format(numero, padrao);
    }
    return valor.isNull() ? QString() : valor.toString();
}

QString textoValor(const QVariant& valor) {
    if (valor.isNull()) {
        return QString();
    }
    switch (valor.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            // Doubles and floats go through textoMontante instead of QVariant::toString.
            return textoMontante(valor.toDouble());
        default:
            return valor.toString();
    }
}

QString dataValor(const QVariant& valor) {
    if (valor.isNull()) {
        return QString();
    }
    if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime) {
        return Formata_Data_DMA(valor.toDate());
    }
    // Only the first ten characters are kept, so a stored "yyyy-MM-dd hh:mm:ss" text parses by its
    // date part; a text that matches neither pattern is returned trimmed and cut to those ten.
    const QString texto = valor.toString().trimmed().left(10);
    for (const QString& padrao : {QStringLiteral("yyyy/MM/dd"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate data = QDate::fromString(texto, padrao);
        if (data.isValid()) {
            return Formata_Data_DMA(data);
        }
    }
    return texto;
}

bool sinalNegativo(const QVariant& sinal) {
    // Surrounding blanks are ignored, so " - " also counts as the minus sign.
    return sinal.toString().trimmed() == QLatin1String("-");
}

}  // namespace kormov
