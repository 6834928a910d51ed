/*
 * Builds and parses the fixed-width lines of the second-copy list: 31 name characters, then 11 CPF
 * digits read back from offset 31.
 */
#include "kormov/invoices/ListaProposta.h"

#include "kormov/common/formatacao/NumerosEDatas.h"

namespace kormov {

namespace {

constexpr int kLarguraNome = 31;

}  // namespace

QString MONTA_LISTA_PROP(const QString& nome, double cpf) {
    return nome.trimmed().leftJustified(kLarguraNome, QLatin1Char(' '), true) +
           Format(cpf, QStringLiteral("00000000000"));
}

double cpfDaLinha(const QString& linha) {
    return linha.mid(kLarguraNome, 11).toDouble();
}

}  // namespace kormov
