#include "platform/printer/CupsQueue.h"

#include "platform/printer/PrinterError.h"

#include <QFile>

#include <cups/cups.h>

namespace platform::printer {

namespace {

QString option(const cups_dest_t& dest, const char* name) {
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

}  // namespace

std::vector<PrinterInfo> cupsQueues() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests(&dests);
    std::vector<PrinterInfo> queues;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        if (dest.instance != nullptr) {
            continue;  // an instance is the same queue with other defaults
        }
        PrinterInfo info;
        info.deviceName = QString::fromUtf8(dest.name);
        info.driverName = option(dest, "printer-make-and-model");
        info.port = option(dest, "device-uri");
        const unsigned type = option(dest, "printer-type").toUInt();
        info.duplexCapable = (type & CUPS_PRINTER_DUPLEX) != 0;
        info.colorCapable = (type & CUPS_PRINTER_COLOR) != 0;
        info.isDefault = dest.is_default != 0;
        queues.push_back(std::move(info));
    }
    cupsFreeDests(count, dests);
    return queues;
}

JobOptions cupsJobOptions(int copies, int duplex, int printQuality, int colorMode) {
    JobOptions options;
    options.emplace_back(QStringLiteral("copies"), QString::number(copies));
    options.emplace_back(QStringLiteral("media"), QStringLiteral("iso_a4_210x297mm"));
    options.emplace_back(QStringLiteral("sides"),
                         duplex == 2   ? QStringLiteral("two-sided-long-edge")
                         : duplex == 3 ? QStringLiteral("two-sided-short-edge")
                                       : QStringLiteral("one-sided"));
    options.emplace_back(QStringLiteral("print-color-mode"),
                         colorMode == 2 ? QStringLiteral("color") : QStringLiteral("monochrome"));
    // The printer's own quality unless one was chosen: draft and low map to
    // IPP draft, medium (and resolutions under 600 dpi) to normal, the rest
    // to high.
    if (printQuality != 0) {
        const int quality = printQuality == -4   ? 5
                            : printQuality == -3 ? 4
                            : printQuality < 0   ? 3
                            : printQuality < 600 ? 4
                                                 : 5;
        options.emplace_back(QStringLiteral("print-quality"), QString::number(quality));
    }
    return options;
}

int submitToCups(const QString& queue, const QString& file, const QString& title,
                 const JobOptions& options) {
    cups_option_t* cupsOptions = nullptr;
    int count = 0;
    for (const auto& [name, value] : options) {
        count = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), count,
                              &cupsOptions);
    }
    const int job = cupsPrintFile(queue.toUtf8().constData(), QFile::encodeName(file).constData(),
                                  title.toUtf8().constData(), count, cupsOptions);
    cupsFreeOptions(count, cupsOptions);
    if (job <= 0) {
        throw printerError(QString::fromUtf8(cupsLastErrorString()));
    }
    return job;
}

}  // namespace platform::printer
