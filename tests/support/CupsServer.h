#pragma once

#include "platform/printer/PageMargins.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace testsupport {

// The border the test queues' printer (tests/support/ImpressoraTeste.ppd)
// cannot print on, in millimetres from the edges of the upright sheet.
inline constexpr double kMargemEsquerdaMm = 4;
inline constexpr double kMargemSuperiorMm = 6;
inline constexpr double kMargemDireitaMm = 3;
inline constexpr double kMargemInferiorMm = 5;

// Those margins in twips, as a queue's server reports them.
platform::printer::PageMargins margensDaImpressoraTeste();

// A real print server for one test process: Debian's cupsd in a fresh folder
// of its own (configuration, spool, state, cache and logs there), listening
// only on a unix socket there, without browsing, sharing or web interface.
// While it runs, this process's libcups talks to it and to nothing else;
// it stops when the object goes.
class CupsServer {
public:
    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Empty when the server runs; otherwise why it could not start.
    const QString& error() const { return error_; }
    QString socket() const;

    // Adds an enabled queue of the test printer that writes its jobs, as the
    // PostScript the printer would receive, into output(name). False (and
    // error() says why) when the server refuses it.
    bool addQueue(const QString& name);
    QString output(const QString& queue) const;
    // Stops the queue, as an administrator's cupsdisable does.
    bool disable(const QString& queue);

    // Waits (a bounded time) until the job has left the queue; true when it
    // was printed to the end.
    bool waitForJob(const QString& queue, int job, int timeoutMs = 20000) const;
    // The ids of the queue's jobs not yet finished.
    std::vector<int> pendingJobs(const QString& queue) const;
    // The queue's output file.
    QByteArray printed(const QString& queue) const;

private:
    bool start();
    void stop();
    bool runTool(const QString& tool, const QStringList& arguments);
    QString log() const;

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> process_;
    QByteArray previousServer_;
    QString error_;
};

}  // namespace testsupport
