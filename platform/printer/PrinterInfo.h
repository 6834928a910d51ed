#pragma once

#include <QString>

#include <vector>

namespace platform::printer {

// The built-in PostScript printer whose output is the spool file
// "PDF/PADRAO.PRN" of the program folder, converted into PDF by the program.
inline const QString kImpressoraPdf = QStringLiteral("PDF_KORMOV");

// One installed printer, as the program's Printers collection lists it.
struct PrinterInfo {
    QString deviceName;
    QString driverName;
    QString port;
    bool pdfSpool = false;  // the built-in "PDF_KORMOV"
    bool duplexCapable = false;
    bool colorCapable = false;
    bool isDefault = false;
};

// The installed printers: the CUPS queues in their order, then "PDF_KORMOV".
std::vector<PrinterInfo> installedPrinters();

// The printer a new print job goes to when none was chosen: the CUPS default
// queue, else the first queue, else "PDF_KORMOV".
PrinterInfo defaultPrinter();

// The built-in PDF printer.
PrinterInfo pdfPrinter();

// Where "PDF_KORMOV" writes a finished document.
QString pdfSpoolPath();

}  // namespace platform::printer
