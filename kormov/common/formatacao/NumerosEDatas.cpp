#include "kormov/common/formatacao/NumerosEDatas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace kormov {

namespace {

// A whole number of at most 15 digits (a zero too): exact in a double and in
// the 15 significant digits the roundings below work on.
bool inteiroExato(double magnitude) {
    return magnitude < 1e15 && magnitude == std::trunc(magnitude);
}

// |value| rounded to `decimals` places, halves away from zero, as a string of
// digits whose last `decimals` are the fraction (at least decimals + 1 long).
// Working on the 15 significant digits of the value makes the rounding act on
// the decimal the value was written as, not on its binary neighbour.
std::string digitosArredondados(double value, int decimals) {
    std::string result;
    const double magnitude = std::fabs(value);
    if (inteiroExato(magnitude)) {
        // Its 15 significant digits are the number itself: nothing to round.
        result = std::to_string(static_cast<long long>(magnitude));
        result.append(static_cast<size_t>(decimals), '0');
        return result;
    }
    if (std::isfinite(magnitude) && magnitude != 0.0) {
        char buffer[64];
        const auto done = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                        std::chars_format::scientific, 14);
        // "d.dddddddddddddde+xx", read where it lies: the leading digit and
        // those after the point, then the exponent with its sign.
        const char* const e = std::find(buffer, done.ptr, 'e');
        std::string mantissa;
        mantissa.reserve(static_cast<size_t>(e - buffer));
        mantissa.push_back(buffer[0]);
        mantissa.append(buffer + 2, static_cast<size_t>(e - (buffer + 2)));
        const char* inicioExpoente = e + 1;
        const bool expoenteNegativo = *inicioExpoente == '-';
        if (*inicioExpoente == '-' || *inicioExpoente == '+') {
            ++inicioExpoente;
        }
        int exponent = 0;
        std::from_chars(inicioExpoente, done.ptr, exponent);
        if (expoenteNegativo) {
            exponent = -exponent;
        }
        // Digits to keep: those before the point plus the decimals.
        const int keep = exponent + 1 + decimals;
        if (keep >= 0) {
            if (keep >= static_cast<int>(mantissa.size())) {
                mantissa.append(static_cast<size_t>(keep) - mantissa.size(), '0');
                result = mantissa;
            } else {
                const bool roundUp = mantissa[static_cast<size_t>(keep)] >= '5';
                result.reserve(static_cast<size_t>(keep) + 1);
                result.push_back('0');
                result.append(mantissa, 0, static_cast<size_t>(keep));
                if (roundUp) {
                    size_t i = result.size();
                    while (i > 0) {
                        --i;
                        if (result[i] == '9') {
                            result[i] = '0';
                        } else {
                            ++result[i];
                            break;
                        }
                    }
                }
            }
        }
    }
    const size_t first = result.find_first_not_of('0');
    if (first == std::string::npos) {
        result.clear();
    } else {
        result.erase(0, first);
    }
    const size_t minimum = static_cast<size_t>(decimals) + 1;
    if (result.size() < minimum) {
        result.insert(0, minimum - result.size(), '0');
    }
    return result;
}

bool ePlaceholder(QChar c) {
    return c == u'0' || c == u'#';
}

QString doisDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString Format(double value, const QString& pattern) {
    int primeiro = -1;
    int ultimo = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        if (ePlaceholder(pattern[i])) {
            if (primeiro < 0) {
                primeiro = i;
            }
            ultimo = i;
        }
    }
    if (primeiro < 0) {
        return pattern;
    }
    const QString prefixo = pattern.left(primeiro);
    const QString sufixo = pattern.mid(ultimo + 1);
    const QString corpo = pattern.mid(primeiro, ultimo - primeiro + 1);

    const int ponto = corpo.indexOf(u'.');
    const QString inteira = ponto < 0 ? corpo : corpo.left(ponto);
    const QString fracao = ponto < 0 ? QString() : corpo.mid(ponto + 1);

    const int zerosInteira = static_cast<int>(inteira.count(u'0'));
    const bool agrupa = inteira.contains(u',');
    int decimais = 0;
    int decimaisMinimos = 0;
    for (int i = 0; i < fracao.size(); ++i) {
        if (ePlaceholder(fracao[i])) {
            ++decimais;
            if (fracao[i] == u'0') {
                decimaisMinimos = decimais;
            }
        }
    }

    const std::string digitos = digitosArredondados(value, decimais);
    QString parteInteira =
        QString::fromStdString(digitos.substr(0, digitos.size() - static_cast<size_t>(decimais)));
    QString parteFracao =
        QString::fromStdString(digitos.substr(digitos.size() - static_cast<size_t>(decimais)));
    const bool zero = digitos.find_first_not_of('0') == std::string::npos;

    if (parteInteira == u"0") {
        parteInteira.clear();
    }
    if (parteInteira.size() < zerosInteira) {
        parteInteira = QString(zerosInteira - parteInteira.size(), u'0') + parteInteira;
    }
    if (agrupa) {
        for (int i = static_cast<int>(parteInteira.size()) - 3; i > 0; i -= 3) {
            parteInteira.insert(i, u'.');
        }
    }
    while (parteFracao.size() > decimaisMinimos && parteFracao.endsWith(u'0')) {
        parteFracao.chop(1);
    }

    QString texto = prefixo;
    if (value < 0 && !zero) {
        texto += u'-';
    }
    texto += parteInteira;
    if (ponto >= 0) {
        texto += u',' + parteFracao;
    }
    return texto + sufixo;
}

QString Format(const QDateTime& moment, const QString& pattern) {
    if (!moment.isValid()) {
        return QString();
    }
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString texto;
    bool depoisDeHora = false;
    int i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i].toLower();
        int n = 1;
        while (i + n < pattern.size() && pattern[i + n].toLower() == c) {
            ++n;
        }
        bool eHora = false;
        switch (c.unicode()) {
            case u'd':
                texto += n >= 2 ? doisDigitos(date.day()) : QString::number(date.day());
                break;
            case u'y':
                texto += n >= 3 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                                : doisDigitos(date.year() % 100);
                break;
            case u'm': {
                // Minutes when an hour comes just before or seconds come just after.
                int j = i + n;
                while (j < pattern.size() && !pattern[j].isLetter()) {
                    ++j;
                }
                const bool minuto =
                    depoisDeHora || (j < pattern.size() && pattern[j].toLower() == u's');
                const int v = minuto ? time.minute() : date.month();
                texto += n >= 2 ? doisDigitos(v) : QString::number(v);
                break;
            }
            case u'h':
                texto += n >= 2 ? doisDigitos(time.hour()) : QString::number(time.hour());
                eHora = true;
                break;
            case u'n':
                texto += n >= 2 ? doisDigitos(time.minute()) : QString::number(time.minute());
                break;
            case u's':
                texto += n >= 2 ? doisDigitos(time.second()) : QString::number(time.second());
                break;
            default:
                texto += pattern.mid(i, n);
                i += n;
                continue;
        }
        depoisDeHora = eHora;
        i += n;
    }
    return texto;
}

QString Format(const QDate& date, const QString& pattern) {
    if (!date.isValid()) {
        return QString();
    }
    // Only the date's fields are written: a moment without a time zone reads
    // them back unchanged, where a local one asks the zone database each time.
    return Format(QDateTime(date, QTime(0, 0), Qt::UTC), pattern);
}

QString Format(const QTime& time, const QString& pattern) {
    if (!time.isValid()) {
        return QString();
    }
    return Format(QDateTime(inicioSerial(), time), pattern);
}

double arredonda(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    decimals = std::max(decimals, 0);
    if (inteiroExato(std::fabs(value))) {
        // Rounds to itself; a negative zero comes back as zero.
        return value == 0 ? 0.0 : value;
    }
    const std::string digitos = digitosArredondados(value, decimals);
    if (decimals == 0 && digitos.size() <= 15) {
        // A whole result of up to 15 digits is exact: no text to read back.
        long long inteiro = 0;
        for (const char c : digitos) {
            inteiro = inteiro * 10 + (c - '0');
        }
        const double magnitude = static_cast<double>(inteiro);
        return value < 0 ? -magnitude : magnitude;
    }
    // from_chars reads the point whatever the C locale says.
    const std::string texto = digitos.substr(0, digitos.size() - static_cast<size_t>(decimals)) +
                              "." + digitos.substr(digitos.size() - static_cast<size_t>(decimals)) +
                              "0";
    double magnitude = 0.0;
    std::from_chars(texto.data(), texto.data() + texto.size(), magnitude);
    return value < 0 ? -magnitude : magnitude;
}

QString serialData(const QDate& date) {
    const qint64 dias = date.isValid() ? inicioSerial().daysTo(date) : 0;
    return QStringLiteral("%1").arg(dias, 8, 10, QLatin1Char('0'));
}

QDate dataDoSerial(const QString& serial) {
    // Read where it lies: every line of an import asks for several.
    const QStringView texto = QStringView(serial).trimmed();
    if (texto.isEmpty() || texto.size() > 8) {
        return QDate();
    }
    qint64 dias = 0;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9') {
            return QDate();
        }
        dias = dias * 10 + (c.unicode() - u'0');
    }
    return inicioSerial().addDays(dias);
}

}  // namespace kormov
