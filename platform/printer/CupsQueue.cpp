/*
 * Talks to the CUPS server through libcups: it lists the queues, turns the program's printer
 * settings into IPP job options, reads the printable border of A4 for a queue, and submits a file
 * as a job. The options cupsJobOptions builds are what submitToCups passes on. Each object libcups
 * allocates is freed here, through the unique_ptr deleters or by explicit frees.
 */
#include "platform/printer/CupsQueue.h"

#include "platform/printer/PrinterError.h"

#include <QFile>

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace platform::printer {

namespace {

// An option the destination lacks gives an empty text.
QString option(const cups_dest_t& dest, const char* name) {
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

// Frees the single destination that cupsGetNamedDest returns.
struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

struct DestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoDeleter>;

// Empty when the server does not know the queue or gives no answer; callers test it before use.
Dest namedDest(const QString& queue) {
    return Dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr));
}

// The server reports margins in hundredths of a millimetre.
double twipsFromHundredthsOfMm(int hundredths) {
    // There are 1440 twips and 2540 hundredths of a millimetre to the inch, so 635 (6.35 mm) gives
    // 360 twips; a negative margin counts as zero.
    return std::max(hundredths, 0) * 1440.0 / 2540.0;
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
        // printer-type is a decimal bitmask; when it is absent toUInt gives 0, and the queue
        // counts as neither duplex nor colour.
        const unsigned type = option(dest, "printer-type").toUInt();
        info.duplexCapable = (type & CUPS_PRINTER_DUPLEX) != 0;
        info.colorCapable = (type & CUPS_PRINTER_COLOR) != 0;
        info.isDefault = dest.is_default != 0;
        queues.push_back(std::move(info));
    }
    // Freed only after every name has been copied into a QString.
    cupsFreeDests(count, dests);
    return queues;
}

// Media is always A4. Duplex 2 is long edge, 3 is short edge and any other value one-sided;
// colorMode 2 is colour and any other value monochrome.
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
        // -4 gives 5, -3 gives 4, -1 or -2 gives 3, 300 gives 4, and 600 or more gives 5.
        const int quality = printQuality == -4   ? 5
                            : printQuality == -3 ? 4
                            : printQuality < 0   ? 3
                            : printQuality < 600 ? 4
                                                 : 5;
        options.emplace_back(QStringLiteral("print-quality"), QString::number(quality));
    }
    return options;
}

PageMargins cupsQueueMargins(const QString& queue) {
    const Dest dest = namedDest(queue);
    if (!dest) {
        return {};
    }
    // Asks the server for what the queue supports; null when it fails.
    const DestInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    cups_size_t a4{};
    // The A4 entry holds its margins in hundredths of a millimetre, measured on the portrait
    // sheet.
    if (!info || !cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest.get(), info.get(),
                                         "iso_a4_210x297mm", CUPS_MEDIA_FLAGS_DEFAULT, &a4)) {
        return {};
    }
    return PageMargins{twipsFromHundredthsOfMm(a4.left), twipsFromHundredthsOfMm(a4.top),
                       twipsFromHundredthsOfMm(a4.right), twipsFromHundredthsOfMm(a4.bottom)};
}

int submitToCups(const QString& queue, const QString& file, const QString& title,
                 const JobOptions& options) {
    // A stopped queue takes the job and holds it until someone starts the
    // queue again: the user would wait for paper that never comes.
    if (const Dest dest = namedDest(queue);
        dest && option(*dest, "printer-state").toInt() == IPP_PSTATE_STOPPED) {
        // The check runs only when the queue was found; an unknown queue goes on to cupsPrintFile,
        // which reports its own error.
        const QString reason = option(*dest, "printer-state-message");
        throw printerError(
            reason.isEmpty()
                ? QStringLiteral("a impressora %1 está parada").arg(queue)
                : QStringLiteral("a impressora %1 está parada (%2)").arg(queue, reason));
    }
    cups_option_t* cupsOptions = nullptr;
    int count = 0;
    for (const auto& [name, value] : options) {
        // cupsAddOption may reallocate the array and returns the new count, so both are threaded
        // through each call.
        count = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), count,
                              &cupsOptions);
    }
    // The path uses the file system's encoding; the queue name and title use UTF-8.
    const int job = cupsPrintFile(queue.toUtf8().constData(), QFile::encodeName(file).constData(),
                                  title.toUtf8().constData(), count, cupsOptions);
    // Freed before the result is checked, so the failing path releases the options too.
    cupsFreeOptions(count, cupsOptions);
    if (job <= 0) {
        // A job id of 0 means failure; cupsLastErrorString holds the server's reason.
        throw printerError(QString::fromUtf8(cupsLastErrorString()));
    }
    return job;
}

}  // namespace platform::printer
