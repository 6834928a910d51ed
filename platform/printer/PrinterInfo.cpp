/*
 * Lists the printers the program offers: the CUPS queues, plus a PDF printer that writes into the
 * spool file under the program folder.
 */
#include "platform/printer/PrinterInfo.h"

#include "platform/printer/CupsQueue.h"
#include "platform/settings/ProgramFolder.h"

namespace platform::printer {

QString pdfSpoolPath() {
    return programPath(QStringLiteral("PDF/PADRAO.PRN"));
}

PrinterInfo pdfPrinter() {
    PrinterInfo info;
    info.deviceName = kImpressoraPdf;
    info.driverName = QStringLiteral("KORMOV PostScript");
    info.port = pdfSpoolPath();
    info.pdfSpool = true;
    info.colorCapable = true;
    return info;
}

std::vector<PrinterInfo> installedPrinters() {
    std::vector<PrinterInfo> printers = cupsQueues();
    // The PDF printer is always last, after every CUPS queue.
    printers.push_back(pdfPrinter());
    return printers;
}

// CUPS's default queue first, then the first queue, and the PDF printer only when no queue exists.
PrinterInfo defaultPrinter() {
    const std::vector<PrinterInfo> queues = cupsQueues();
    for (const PrinterInfo& queue : queues) {
        if (queue.isDefault) {
            return queue;
        }
    }
    return queues.empty() ? pdfPrinter() : queues.front();
}

}  // namespace platform::printer
