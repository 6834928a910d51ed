/*
 * Lays a text into a mask in one walk of the mask. Literal characters are copied, and each '@' or
 * '&' placeholder gets a character of the text, a blank or nothing. A leading '!' switches from
 * right fill to left fill. The count of placeholders decides how many characters overflow.
 */
#include "kormov/common/formatacao/FormataMascara.h"

#include <algorithm>

namespace kormov {
namespace {

bool marcador(QChar c) {
    return c == u'@' || c == u'&';
}

}  // namespace

QString Formata_Mascara(const QString& texto, const QString& mascara) {
    const bool daEsquerda = mascara.startsWith(u'!');
    const QString m = daEsquerda ? mascara.mid(1) : mascara;
    qsizetype lugares = 0;
    for (const QChar c : m) {
        lugares += marcador(c) ? 1 : 0;
    }
    if (lugares == 0) {
        // With no placeholders, the whole text comes first and the mask follows it.
        return texto + m;
    }
    // What does not fit goes before the first placeholder (right fill) or
    // after the last one (left fill).
    const qsizetype sobra = std::max<qsizetype>(0, texto.size() - lugares);
    QString resultado;
    resultado.reserve(m.size() + sobra);
    if (!daEsquerda) {
        // Placeholders left without a character: "1234567890" in the CPF mask has sobra 0 and
        // faltam 1, so the first '@' gets a blank and the ten digits fill the rest, giving "
        // 12.345.678-90".
        const qsizetype faltam = lugares - (texto.size() - sobra);
        qsizetype lugar = 0;
        qsizetype proximo = 0;
        bool primeiro = true;
        for (const QChar c : m) {
            if (!marcador(c)) {
                resultado += c;
                continue;
            }
            if (primeiro) {
                resultado += texto.left(sobra);
                proximo = sobra;
                primeiro = false;
            }
            // An unfilled '&' adds nothing at all.
            if (lugar < faltam) {
                if (c == u'@') {
                    resultado += u' ';
                }
            } else {
                resultado += texto.at(proximo++);
            }
            ++lugar;
        }
        return resultado;
    }
    qsizetype proximo = 0;
    qsizetype lugar = 0;
    for (const QChar c : m) {
        if (!marcador(c)) {
            resultado += c;
            continue;
        }
        if (proximo < texto.size() && proximo < lugares) {
            resultado += texto.at(proximo++);
        } else if (c == u'@') {
            resultado += u' ';
        }
        // Overflow follows the last placeholder: "12345" in "!@@-@@" gives "12-34" and then "5",
        // that is "12-345".
        if (++lugar == lugares) {
            resultado += texto.mid(proximo, sobra);
        }
    }
    return resultado;
}

}  // namespace kormov
