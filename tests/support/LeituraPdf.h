#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace testsupport {

// One word of a PDF page as poppler reads it, in points from the top left.
struct PalavraPdf {
    QString texto;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    int pagina = 0;
};

// Runs a tool of poppler-utils (or zbarimg); its standard output.
QString executa(const QString& programa, const QStringList& argumentos, int* saida = nullptr);

std::vector<PalavraPdf> palavras(const QString& pdf);
QString textoLayout(const QString& pdf);
// The lines of pdffonts after its two heading lines.
QStringList fontes(const QString& pdf);
// The page rendered at `dpi` as an image.
QImage pagina(const QString& pdf, int numero, int dpi);
// The interleaved 2 of 5 bar codes zbarimg reads on the first page, rendered
// at 300 dpi into `png`, in the order it reads them; throws when the page
// cannot be pictured.
QStringList codigosIntercalados(const QString& pdf, const QString& png);

}  // namespace testsupport
