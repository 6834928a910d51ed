#pragma once

#include "tests/support/LeituraPdf.h"

#include <QString>

#include <optional>
#include <vector>

// The words of a printed statement read back from its PDF, gathered into the
// lines of each page, with the statement's twips turned into points.
namespace testinvoices {

inline double pt(double twips) {
    return twips / 20.0;
}

struct Linha {
    int pagina = 0;
    double y = 0;
    std::vector<testsupport::PalavraPdf> palavras;  // left to right

    QString texto() const;
    // The word that starts at X (twips).
    const testsupport::PalavraPdf* comecaEm(double x) const;
    // The number right-aligned at X (twips), with the sign printed 20 twips
    // after it ("-" negative); nothing when the place is empty.
    std::optional<double> valorEm(double direita) const;
    // The sign character printed at X (twips) as a word of its own.
    bool sinalEm(double x) const;
};

std::vector<Linha> linhas(const std::vector<testsupport::PalavraPdf>& palavras);

// "1.234,56" (grouping dots, decimal comma) or a plain "1234.5" / "1234,5".
double numero(QString texto);

}  // namespace testinvoices
