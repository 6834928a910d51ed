/*
 * Converts a value into what is bound as an SQL parameter, under a column type letter. 'C' or 'H'
 * is a text with each single quote made a blank, 'D' is a date text, 'N' is a number, and 'V',
 * 'V1', 'V4' or 'X' is an amount with implied decimals. Amounts are read into an exact Decimal
 * (digits plus a decimal scale), so rounding to the four currency decimals works on digits rather
 * than on a double. Formata_Campo_SQL takes a QVariant and Formata_Valor_SQL a text, and each
 * tries short paths for the commonest inputs before the general rules. The date and separator
 * helpers at the end serve those conversions and are public too.
 */
#include "kormov/common/escrita/FormataCampoSQL.h"

#include "kormov/common/formatacao/Algarismos.h"
#include "platform/errors/Error.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace kormov {

namespace {

const QString kOrigem = QStringLiteral("Formata_Campo_SQL");

[[noreturn]] void tiposIncompativeis() {
    throw platform::Error(13, kOrigem, QStringLiteral("Tipos incompatíveis"));
}

// A decimal number held exactly: digitos * 10^-escala, with its sign.
struct Decimal {
    bool negativo = false;
    // Defaults to zero, so a value-initialised Decimal is 0. digitos may carry leading zeros,
    // which paraMoeda strips.
    std::string digitos = "0";
    int escala = 0;
};

bool eNumerico(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

// The 15 significant digits of a double, as the program's number-to-text
// conversions keep them.
Decimal doDouble(double valor) {
    // NaN and the infinities have no digits, so they raise error 6, as a value beyond the currency
    // range does.
    if (!std::isfinite(valor)) {
        throw platform::Error(6, kOrigem, QStringLiteral("Estouro"));
    }
    Decimal d;
    d.negativo = valor < 0;
    // Zero returns the default '0' at scale 0. This includes -0.0, which is not below zero and so
    // stays unsigned.
    if (valor == 0) {
        return d;
    }
    char buffer[64];
    // Scientific form with 14 digits after the point gives 15 significant digits. For 1234.5 the
    // text is '1.23450000000000e+03', so digitos is '123450000000000' and escala is 14 - 3 = 11,
    // which means 123450000000000 * 10^-11.
    const auto fim = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valor),
                                   std::chars_format::scientific, 14);
    const std::string texto(buffer, fim.ptr);
    const auto e = texto.find('e');
    d.digitos = texto.substr(0, 1) + texto.substr(2, e - 2);
    d.escala = 14 - std::stoi(texto.substr(e + 1));
    return d;
}

// A number typed or received as text, read under the regional settings:
// grouping separators are skipped, one decimal separator, an optional sign
// and exponent.
Decimal doTexto(const QString& original) {
    // Digits alone read the same under any regional settings.
    const QStringView aparado = QStringView(original).trimmed();
    // The digits are copied as they stand: '00150' keeps its leading zeros at scale 0.
    if (!aparado.isEmpty() && std::all_of(aparado.begin(), aparado.end(),
                                          [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        Decimal d;
        d.digitos.resize(static_cast<size_t>(aparado.size()));
        for (qsizetype i = 0; i < aparado.size(); ++i) {
            d.digitos[static_cast<size_t>(i)] = static_cast<char>(aparado[i].unicode());
        }
        return d;
    }
    const QLocale local;
    const QString decimal = local.decimalPoint();
    const QString grupo = local.groupSeparator();
    const QString texto = original.trimmed();
    Decimal d;
    d.digitos.clear();
    int i = 0;
    if (i < texto.size() && (texto[i] == u'-' || texto[i] == u'+')) {
        d.negativo = texto[i] == u'-';
        ++i;
    }
    // The loop takes digits, at most one decimal separator, and group separators anywhere before
    // it. Any other character, or a group separator after the decimal, stops the loop. With ',' as
    // decimal and '.' as grouping, '1.234,56' gives digitos '123456' at escala 2.
    bool viuDecimal = false;
    bool viuDigito = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c >= u'0' && c <= u'9') {
            d.digitos += static_cast<char>(c.unicode());
            viuDigito = true;
            if (viuDecimal) {
                ++d.escala;
            }
        } else if (QStringView(texto).mid(i, decimal.size()) == decimal && !viuDecimal) {
            viuDecimal = true;
            // Steps over the rest of a separator longer than one character; the loop's ++i then
            // moves past its last character.
            i += static_cast<int>(decimal.size()) - 1;
        } else if (!grupo.isEmpty() && QStringView(texto).mid(i, grupo.size()) == grupo &&
                   !viuDecimal) {
            i += static_cast<int>(grupo.size()) - 1;
        } else {
            break;
        }
    }
    // A text with no digit at all, such as '-' or ',', raises error 13.
    if (!viuDigito) {
        tiposIncompativeis();
    }
    // An exponent lowers the scale. '1,5e2' (comma decimal) reads as digitos '15' at escala 1, and
    // the exponent makes it escala -1, meaning 15 * 10^1 = 150. The bound of 400 limits how many
    // zeros paraMoeda appends.
    if (i < texto.size()) {
        // Only an exponent may follow the digits.
        if (texto[i] != u'e' && texto[i] != u'E') {
            tiposIncompativeis();
        }
        bool ok = false;
        const int expoente = texto.mid(i + 1).toInt(&ok);
        if (!ok || expoente > 400 || expoente < -400) {
            tiposIncompativeis();
        }
        d.escala -= expoente;
    }
    return d;
}

Decimal leNumero(const QVariant& valor) {
    if (eNumerico(valor)) {
        if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
            return doDouble(valor.toDouble());
        }
        const qlonglong n = valor.toLongLong();
        Decimal d;
        d.negativo = n < 0;
        // Negating through unsigned long long keeps the magnitude of the smallest qlonglong, which
        // has no positive qlonglong counterpart.
        d.digitos = std::to_string(n < 0 ? -static_cast<unsigned long long>(n)
                                         : static_cast<unsigned long long>(n));
        return d;
    }
    // Only an empty text stands for 0: a blank is not a number.
    const QString texto = valor.toString();
    if (texto.isEmpty()) {
        return {};
    }
    return doTexto(texto);
}

// Four decimals, halves to the even neighbour, within the currency range;
// the result as its SQL text.
QString paraMoeda(Decimal d) {
    // Pads to at least four decimals. For 1234.5 (digitos '123450000000000' at escala 11), seven
    // digits are cut instead, leaving '12345000', which is then written '1234.5'.
    if (d.escala < 4) {
        d.digitos.append(static_cast<size_t>(4 - d.escala), '0');
        d.escala = 4;
    }
    std::string inteiros = d.digitos;  // the value in ten-thousandths
    // Extra decimals are cut and rounded half to even on the discarded digits. 2.00005 (digitos
    // '200005', escala 5) keeps '20000' and drops an exact half on an even digit, so it stays at
    // 2. 2.00015 rounds up to '20002'.
    if (d.escala > 4) {
        const size_t corte = static_cast<size_t>(d.escala - 4);
        std::string descartados;
        // When every digit is discarded, the kept part is '0' and the discarded part is
        // zero-padded to the cut's length. 0.00005 (digitos '5', escala 5) drops '5', a half on
        // the even 0, and stays 0.
        if (corte >= inteiros.size()) {
            descartados = std::string(corte - inteiros.size(), '0') + inteiros;
            inteiros = "0";
        } else {
            descartados = inteiros.substr(inteiros.size() - corte);
            inteiros.resize(inteiros.size() - corte);
        }
        const char primeiro = descartados[0];
        const bool restoNaoZero = descartados.find_first_not_of('0', 1) != std::string::npos;
        const bool impar = (inteiros.back() - '0') % 2 == 1;
        if (primeiro > '5' || (primeiro == '5' && (restoNaoZero || impar))) {
            // Carries through nines and adds a leading '1' when every digit was 9: '9999' rounded
            // up becomes '10000'.
            size_t i = inteiros.size();
            while (true) {
                if (i == 0) {
                    inteiros.insert(0, 1, '1');
                    break;
                }
                --i;
                if (inteiros[i] == '9') {
                    inteiros[i] = '0';
                } else {
                    ++inteiros[i];
                    break;
                }
            }
        }
    }
    const size_t primeiro = inteiros.find_first_not_of('0');
    inteiros = primeiro == std::string::npos ? std::string("0") : inteiros.substr(primeiro);
    // 922 337 203 685 477.5807 is the largest currency value.
    const std::string limite = "9223372036854775807";
    // Text comparison is used only at equal length, where text order equals numeric order.
    if (inteiros.size() > limite.size() ||
        (inteiros.size() == limite.size() && inteiros > limite)) {
        throw platform::Error(6, kOrigem, QStringLiteral("Estouro"));
    }
    // Pads to five digits so at least one integer digit precedes the four decimals: '5' becomes
    // '00005', which is written '0.0005'.
    if (inteiros.size() < 5) {
        inteiros.insert(0, 5 - inteiros.size(), '0');
    }
    std::string parteInteira = inteiros.substr(0, inteiros.size() - 4);
    std::string fracao = inteiros.substr(inteiros.size() - 4);
    while (!fracao.empty() && fracao.back() == '0') {
        fracao.pop_back();
    }
    // A result that rounds to zero drops its sign, so -0.00001 gives '0', not '-0'.
    const bool zero = parteInteira == "0" && fracao.empty();
    std::string texto = (d.negativo && !zero ? "-" : "") + parteInteira;
    if (!fracao.empty()) {
        texto += "." + fracao;
    }
    return QString::fromStdString(texto);
}

// A number text in SQL form bound as the number it is.
QVariant numeroParaVincular(const QString& texto) {
    if (!texto.contains(u'.')) {
        // Up to 18 digits always fit a whole number: no text conversion needed.
        const bool negativo = texto.startsWith(u'-');
        const qsizetype digitos = texto.size() - (negativo ? 1 : 0);
        if (digitos > 0 && digitos <= 18) {
            qlonglong n = 0;
            bool soDigitos = true;
            // A non-digit ends the loop and its partial sum is not used; such a text goes on to
            // toLongLong.
            for (qsizetype i = negativo ? 1 : 0; i < texto.size() && soDigitos; ++i) {
                const char16_t c = texto[i].unicode();
                soDigitos = c >= u'0' && c <= u'9';
                n = n * 10 + (c - u'0');
            }
            if (soDigitos) {
                return negativo ? -n : n;
            }
        }
        // Texts of 19 digits or more end here. A value past the qlonglong range fails here and is
        // read as a double below.
        bool ok = false;
        const qlonglong n = texto.toLongLong(&ok);
        if (ok) {
            return n;
        }
    }
    double v = 0;
    char curto[64];
    // A text shorter than the buffer is copied onto the stack; a longer one goes through a Latin-1
    // byte array.
    if (texto.size() < static_cast<qsizetype>(sizeof curto)) {
        // A literal is plain ASCII: no need to make a byte array of it.
        for (qsizetype i = 0; i < texto.size(); ++i) {
            curto[i] = static_cast<char>(texto[i].unicode());
        }
        std::from_chars(curto, curto + texto.size(), v);
        return v;
    }
    const QByteArray b = texto.toLatin1();
    std::from_chars(b.constData(), b.constData() + b.size(), v);
    return v;
}

// An optional "-", digits, and optionally "." and digits.
bool literalNumerico(const QString& texto) {
    qsizetype i = 0;
    if (i < texto.size() && texto[i] == u'-') {
        ++i;
    }
    const auto digitos = [&] {
        const qsizetype inicio = i;
        while (i < texto.size() && texto[i] >= u'0' && texto[i] <= u'9') {
            ++i;
        }
        return i > inicio;
    };
    if (!digitos()) {
        return false;
    }
    if (i < texto.size() && texto[i] == u'.') {
        ++i;
        if (!digitos()) {
            return false;
        }
    }
    // Anything left over makes the text no literal: '1e5', '1,5' and '+1' are all refused.
    return i == texto.size();
}

// Gives the implied decimal places of each amount rule, or -1 for any other letter. The match is
// case-sensitive: Formata_Decimal_SQL upper-cases first, while a lower-case letter in
// Formata_Valor_SQL misses its short path and reaches Formata_Campo_SQL.
int casasImplicitas(const QString& tipo) {
    if (tipo == u"V") {
        return 2;
    }
    if (tipo == u"V1") {
        return 1;
    }
    if (tipo == u"V4") {
        return 4;
    }
    if (tipo == u"X") {
        return 0;
    }
    return -1;
}

// Produces a value's text before its rule is applied. comoDataSQL selects the year-first date text
// instead of the day-first one. A null value of any other type gives an empty text.
QString textoDoValor(const QVariant& valor, bool comoDataSQL) {
    if (valor.typeId() == QMetaType::QString) {
        return *static_cast<const QString*>(valor.constData());
    }
    if (valor.typeId() == QMetaType::QDate) {
        return comoDataSQL ? Formata_Data_AMD(valor.toDate()) : Formata_Data_DMA(valor.toDate());
    }
    if (valor.typeId() == QMetaType::QDateTime) {
        return comoDataSQL ? Formata_Data_AMD(valor.toDateTime().date())
                           : Formata_Data_DMA(valor.toDateTime().date());
    }
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
        // As the regional settings write a number: no grouping, their decimal separator.
        return QString::number(valor.toDouble(), 'g', 15).replace(u'.', Separador_Decimal());
    }
    return valor.isNull() ? QString() : valor.toString();
}

}  // namespace

// Adds the implied decimals to the scale: '12345' under 'V' becomes 12345 * 10^-2, written
// '123.45'. An unknown letter raises error 5.
QString Formata_Decimal_SQL(const QVariant& Valor_Campo, const QString& Tipo_Campo) {
    const int casas = casasImplicitas(Tipo_Campo.toUpper());
    if (casas < 0) {
        throw platform::Error(5, kOrigem,
                              QStringLiteral("Tipo de campo inválido: %1").arg(Tipo_Campo));
    }
    Decimal d = leNumero(Valor_Campo);
    d.escala += casas;
    return paraMoeda(d);
}

QVariant Formata_Campo_SQL(const QVariant& Valor_Campo, const QString& Tipo_Campo) {
    // A text under the text rule, the commonest case, needs no copy at all.
    if (Tipo_Campo.size() == 1 && Valor_Campo.typeId() == QMetaType::QString) {
        const char16_t letra = Tipo_Campo.front().unicode();
        if (letra == u'C' || letra == u'c' || letra == u'H' || letra == u'h') {
            const QString& texto = *static_cast<const QString*>(Valor_Campo.constData());
            // A text containing a quote falls through to the general rule, which makes each quote
            // a blank.
            if (!texto.contains(u'\'')) {
                return texto;
            }
        }
    }
    // A whole number given as digits, the commonest number, is read at once.
    if (Tipo_Campo.size() == 1 && (Tipo_Campo.front() == u'N' || Tipo_Campo.front() == u'n') &&
        Valor_Campo.typeId() == QMetaType::QString) {
        if (const auto n =
                soAlgarismos(*static_cast<const QString*>(Valor_Campo.constData()), 18)) {
            return qlonglong{*n};
        }
    }
    // The letter counts whatever its case: "v4" is "V4".
    const QString tipo = Tipo_Campo.toUpper();
    // Dates come out day-first and doubles in the regional form, with each quote made a blank:
    // "O'Neil" becomes "O Neil".
    if (tipo == u"C" || tipo == u"H") {
        return textoDoValor(Valor_Campo, false).replace(u'\'', u' ');
    }
    // An empty text, including that of a null value, binds NULL. Points become slashes, so a
    // point-separated date takes the slash form.
    if (tipo == u"D") {
        QString texto = textoDoValor(Valor_Campo, true);
        if (texto.isEmpty()) {
            return QVariant();
        }
        Troca_Ponto_Barra(texto);
        return texto.replace(u'\'', u' ');
    }
    // A numeric variant keeps its kind: a double or float binds as a double, and every other
    // number binds as qlonglong. An empty text binds 0.
    if (tipo == u"N") {
        if (eNumerico(Valor_Campo)) {
            return Valor_Campo.typeId() == QMetaType::Double ||
                           Valor_Campo.typeId() == QMetaType::Float
                       ? QVariant(Valor_Campo.toDouble())
                       : QVariant(Valor_Campo.toLongLong());
        }
        const QString original = textoDoValor(Valor_Campo, false);
        if (original.isEmpty()) {
            return qlonglong{0};
        }
        // Blanks around a number are allowed; blanks alone are not a number.
        const QString texto = original.trimmed();
        if (!literalNumerico(texto)) {
            tiposIncompativeis();
        }
        // '  -12.50 ' trims to '-12.50', a literal with a point, bound as the double -12.5.
        return numeroParaVincular(texto);
    }
    // Every other letter goes through Formata_Decimal_SQL, and its text is bound as a number. '15'
    // under 'V4' gives '0.0015', which binds as a double.
    return numeroParaVincular(Formata_Decimal_SQL(Valor_Campo, tipo));
}

// Applies the same rules as Formata_Campo_SQL to a text and returns a Value. A one-letter text or
// number rule is handled here without building a QVariant.
platform::db::Value Formata_Valor_SQL(const QString& Valor_Campo, const QString& Tipo_Campo) {
    if (Tipo_Campo.size() == 1) {
        const char16_t letra = Tipo_Campo.front().unicode();
        if (letra == u'C' || letra == u'c' || letra == u'H' || letra == u'h') {
            if (!Valor_Campo.contains(u'\'')) {
                return platform::db::Value(Valor_Campo);
            }
            return platform::db::Value(QString(Valor_Campo).replace(u'\'', u' '));
        }
        if (letra == u'N' || letra == u'n') {
            if (Valor_Campo.isEmpty()) {
                return platform::db::Value(qint64{0});
            }
            if (const auto n = soAlgarismos(Valor_Campo, 18)) {
                return platform::db::Value(*n);
            }
            // Blanks around the number are trimmed, while blanks alone fail the literal check and
            // raise error 13.
            const QString texto = QStringView(Valor_Campo).trimmed().toString();
            if (!literalNumerico(texto)) {
                tiposIncompativeis();
            }
            return platform::db::Value(numeroParaVincular(texto));
        }
    }
    // Digits under a scaled rule, the commonest number of a received file,
    // divided at once. Below 10^14 the value is within the currency range,
    // and the quotient of two exact doubles is the double nearest the
    // decimal, as reading the decimal's text gives it.
    if (const int casas = casasImplicitas(Tipo_Campo); casas >= 0) {
        if (const auto n = soAlgarismos(Valor_Campo, 14)) {
            static constexpr qint64 kDivisores[] = {1, 10, 100, 1000, 10000};
            // casas is 0, 1, 2 or 4, each an index into kDivisores. '12345' under 'V' leaves a
            // remainder mod 100, so it binds the double 123.45; '12300' under 'V' binds the whole
            // number 123.
            const qint64 divisor = kDivisores[casas];
            return *n % divisor == 0 ? platform::db::Value(*n / divisor)
                                     : platform::db::Value(static_cast<double>(*n) /
                                                           static_cast<double>(divisor));
        }
    }
    return platform::db::Value(Formata_Campo_SQL(Valor_Campo, Tipo_Campo));
}

namespace {

// "yyyy/mm/dd" or "dd/mm/yyyy" for the four-digit years every stored date has,
// written straight into its ten characters; empty for any other date. The
// date's parts are taken at once: each of year(), month() and day() works
// the whole calendar out again.
QString dataDezCaracteres(const QDate& data, bool anoPrimeiro) {
    int ano = 0;
    int mes = 0;
    int dia = 0;
    data.getDate(&ano, &mes, &dia);
    // A date that is invalid, or whose year is outside 1000 to 9999, gives an empty text, and the
    // caller then uses the slower padded form.
    if (!data.isValid() || ano < 1000 || ano > 9999) {
        return QString();
    }
    // All ten characters start as '/', so the separators, at 4 and 7 year-first or at 2 and 5
    // day-first, need no writing.
    QString t(10, u'/');
    QChar* p = t.data();
    // Writes valor right to left in exactly casas digits with leading zeros: month 3 in two places
    // is '03'.
    const auto poe = [](QChar* onde, int valor, int casas) {
        for (int i = casas - 1; i >= 0; --i) {
            onde[i] = QChar(u'0' + valor % 10);
            valor /= 10;
        }
    };
    const int inicioAno = anoPrimeiro ? 0 : 6;
    const int inicioDia = anoPrimeiro ? 8 : 0;
    poe(p + inicioAno, ano, 4);
    poe(p + (anoPrimeiro ? 5 : 3), mes, 2);
    poe(p + inicioDia, dia, 2);
    return t;
}

}  // namespace

QString Formata_Data_AMD(const QDate& Data) {
    QString t = dataDezCaracteres(Data, true);
    if (!t.isEmpty()) {
        return t;
    }
    // Reached for an invalid date, which gives an empty text, or for a year outside 1000 to 9999,
    // which is zero-padded to at least four digits.
    return Data.isValid() ? QStringLiteral("%1/%2/%3")
                                .arg(Data.year(), 4, 10, QLatin1Char('0'))
                                .arg(Data.month(), 2, 10, QLatin1Char('0'))
                                .arg(Data.day(), 2, 10, QLatin1Char('0'))
                          : QString();
}

QString Formata_Data_DMA(const QDate& Data) {
    QString t = dataDezCaracteres(Data, false);
    if (!t.isEmpty()) {
        return t;
    }
    return Data.isValid() ? QStringLiteral("%1/%2/%3")
                                .arg(Data.day(), 2, 10, QLatin1Char('0'))
                                .arg(Data.month(), 2, 10, QLatin1Char('0'))
                                .arg(Data.year(), 4, 10, QLatin1Char('0'))
                          : QString();
}

QString Separador_Decimal() {
    // Reads the default locale on every call and keeps only its first character, so callers
    // replace one character with one.
    return QLocale().decimalPoint().left(1);
}

void Troca_Ponto_Barra(QString& Texto) {
    // Every point becomes a slash, not only those between date parts.
    Texto.replace(u'.', u'/');
}

void Retira_Ponto_Virgula(QString& Texto) {
    // Removes both separators: '1.234,56' becomes '123456'.
    Texto.remove(u'.');
    Texto.remove(u',');
}

}  // namespace kormov
