/*
 * Stops a test server's process, first politely and then by force, waiting up to five seconds each
 * time, and reads a whole file, which is empty when it cannot be opened.
 */
#include "tests/support/TestServers.h"

#include <QFile>
#include <QProcess>

namespace testsupport {

void terminateServer(QProcess& process) {
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

QByteArray fileContents(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

}  // namespace testsupport
