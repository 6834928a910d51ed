#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The conversions the received-file writers apply to the texts of a record
// before a value is bound, and the error form they share.
namespace kormov {

// A whole number as the program's integer conversions read a text: blanks
// around allowed, an optional sign, digits only. Anything else (blank
// included) raises 13; a value outside `bits` (16 or 32) raises 6.
qint32 inteiroRecebido(const QString& texto, int bits = 32);

// The number formed by the leading digits of a text, blanks and an optional
// sign first skipped; 0 when there is none ("" and "  " are 0, "12AB" is 12).
double numeroInicial(const QString& texto);

// The date of a record's 8-digit day serial; raises 13 for anything else.
QDate dataRecebida(const QString& serial);

// Runs a writer's body; a failure leaves it as error 0x80040001 with the
// source "ATUALIZACAO - " and the writer's title, keeping its description.
void comFonteAtualizacao(const QString& titulo, const std::function<void()>& corpo);

}  // namespace kormov
