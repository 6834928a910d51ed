#pragma once

#include <QString>

namespace testsupport {

// A CPF with valid check digits, made from up to nine base digits, so that
// fixtures can number their people without two of them meeting.
inline QString cpfValido(qint64 base) {
    QString cpf = QString::number(base).rightJustified(9, QLatin1Char('0'));
    for (const int tamanho : {9, 10}) {
        int soma = 0;
        for (int i = 0; i < tamanho; ++i) {
            soma += cpf[i].digitValue() * (tamanho + 1 - i);
        }
        const int resto = soma % 11;
        cpf += QString::number(resto < 2 ? 0 : 11 - resto);
    }
    return cpf;
}

}  // namespace testsupport
