#pragma once

#include <QDate>
#include <QString>

namespace kormov {

struct Contexto;

// The shared checks of the person data the entry windows accept. None shows a
// message: each answers, and the calling window says what is wrong.

// True for a date typed "dd/mm/yyyy" (day 1-2, month 4-5, year 7-10; the
// separators are not examined) that exists in the calendar, from 1900 on.
// A whole number as a file or a field holds it: blanks around, an optional
// sign, digits.
bool ehNumerico(const QString& texto);

bool Valida_Data(const QString& Texto);

// Age in whole years on the reference date (negative for a birth after it).
qint16 calculaIdade(const QDate& Nascimento, const QDate& Referencia);
// The same, also left in ctx.Idade_Calculada for the callers that read it there.
qint16 Calcula_Idade(Contexto& ctx, const QDate& Nascimento, const QDate& Referencia);

// True for a CPF of 11 digits with both check digits right. A number of 5
// to 10 characters is first rewritten in Numero_CPF with leading zeros to 11
// digits; a CPF whose first eight digits are all equal is refused.
bool Valida_CPF(QString& Numero_CPF);

// True when the identity document is acceptable or not given at all (number,
// digit and issuing body empty, issue date "00000000"). A birth date that is
// not a date raises the type-mismatch error (13) once the issue date has read
// as a date. `hoje` is the day the issue date may not pass.
bool Valida_Documento(const QString& Numero, const QString& Digito, const QString& Orgao,
                      const QString& Emissao, const QString& Nascimento,
                      const QDate& hoje = QDate::currentDate());

// A date text read as the user's Brazilian settings read it: day first,
// "d/m/yyyy" or "dd/mm/yyyy". Invalid when it is no such date.
QDate leDataDMA(const QString& texto);

}  // namespace kormov
