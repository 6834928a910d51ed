#pragma once

#include "platform/printer/PageMargins.h"
#include "platform/printer/PrinterInfo.h"

#include <QString>

#include <utility>
#include <vector>

namespace platform::printer {

using JobOptions = std::vector<std::pair<QString, QString>>;

// The queues of the CUPS server in use; none when no server answers.
std::vector<PrinterInfo> cupsQueues();

// The IPP options of a job with the program's printer settings.
JobOptions cupsJobOptions(int copies, int duplex, int printQuality, int colorMode);

// The border of A4 the queue cannot print on, as its server reports it; none
// when the queue or its server does not answer or reports no A4.
PageMargins cupsQueueMargins(const QString& queue);

// Submits a PostScript file to the queue; returns the job id. Raises the
// printer error (482) when the server refuses it or the queue is stopped.
int submitToCups(const QString& queue, const QString& file, const QString& title,
                 const JobOptions& options);

}  // namespace platform::printer
