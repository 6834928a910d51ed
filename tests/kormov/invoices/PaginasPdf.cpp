/*
 * Gathers the words read back from a printed statement's PDF into lines per page, and reads text,
 * words and numbers at twip positions on those lines. linhas sorts the words by page, then by top
 * edge. It groups them into Linha rows and orders each row's words by left edge. The Linha lookups
 * then compare word edges with pt() of a twip position within small point tolerances, and numero
 * turns the printed text into a double.
 */
#include "tests/kormov/invoices/PaginasPdf.h"

#include <algorithm>
#include <cmath>

namespace testinvoices {

using testsupport::PalavraPdf;

QString Linha::texto() const {
    QStringList partes;
    for (const PalavraPdf& p : palavras) {
        partes << p.texto;
    }
    return partes.join(QLatin1Char(' '));
}

const PalavraPdf* Linha::comecaEm(double x) const {
    for (const PalavraPdf& p : palavras) {
        // The tolerance is 0.6 points, about 12 twips, so only a word starting at that column
        // matches; the first such word from the left wins.
        if (std::fabs(p.xMin - pt(x)) < 0.6) {
            return &p;
        }
    }
    return nullptr;
}

std::optional<double> Linha::valorEm(double direita) const {
    const double borda = pt(direita);
    for (const PalavraPdf& p : palavras) {
        QString t = p.texto;
        const bool colado = t.endsWith(QLatin1Char('-')) && t.size() > 1;
        if (colado) {
            t.chop(1);
        }
        // The number ends at the edge; a sign glued to it by the reader ends
        // one sign's width after the edge plus the 20-twip gap.
        const bool termina = colado ? (p.xMax > borda + 0.5 && p.xMax < borda + 4.5)
                                    : std::fabs(p.xMax - borda) < 1.0;
        // A word starting at or past the edge cannot be a number ending there, so it is skipped
        // even when its right edge fits.
        if (!termina || p.xMin >= borda) {
            continue;
        }
        const double v = numero(t);
        // For example, with direita 5000 the sign is looked for as a separate "-" word near 5020
        // twips, that is, 251 points.
        return (colado || sinalEm(direita + 20)) ? -v : v;
    }
    return std::nullopt;
}

bool Linha::sinalEm(double x) const {
    for (const PalavraPdf& p : palavras) {
        if (p.texto == QLatin1String("-") && std::fabs(p.xMin - pt(x)) < 1.0) {
            return true;
        }
    }
    return false;
}

std::vector<Linha> linhas(const std::vector<PalavraPdf>& palavras) {
    std::vector<PalavraPdf> ordem = palavras;
    std::stable_sort(ordem.begin(), ordem.end(), [](const PalavraPdf& a, const PalavraPdf& b) {
        return a.pagina != b.pagina ? a.pagina < b.pagina : a.yMin < b.yMin;
    });
    std::vector<Linha> resultado;
    for (const PalavraPdf& p : ordem) {
        // New words are compared with the top of the line's first word, not the previous word, so
        // a run of slightly lower words cannot drift into one line.
        if (resultado.empty() || resultado.back().pagina != p.pagina ||
            p.yMin - resultado.back().y > 1.2) {
            resultado.push_back(Linha{p.pagina, p.yMin, {}});
        }
        resultado.back().palavras.push_back(p);
    }
    for (Linha& l : resultado) {
        std::sort(l.palavras.begin(), l.palavras.end(),
                  [](const PalavraPdf& a, const PalavraPdf& b) { return a.xMin < b.xMin; });
    }
    return resultado;
}

double numero(QString texto) {
    // With a comma, dots are grouping and the comma is decimal: "1.234,56" becomes "1234,56", then
    // "1234.56".
    if (texto.contains(QLatin1Char(','))) {
        texto.remove(QLatin1Char('.'));
        texto.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (texto.count(QLatin1Char('.')) > 1 ||
               (texto.contains(QLatin1Char('.')) &&
                texto.section(QLatin1Char('.'), -1).size() == 3 &&
                !texto.startsWith(QLatin1String("0.")))) {
        // Grouping dots of a whole number ("50.000").
        texto.remove(QLatin1Char('.'));
    }
    // Text that still does not parse gives NaN, which compares unequal to every value, so a test
    // expecting a number fails.
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok ? v : std::nan("");
}

}  // namespace testinvoices
