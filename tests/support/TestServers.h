#pragma once

#include <QByteArray>
#include <QString>

class QProcess;

namespace testsupport {

// What the tests' own servers (FTP, print) share of running a daemon.

// Asks the server to end, then ends it (a bounded wait each); leaves nothing
// running.
void terminateServer(QProcess& process);

// The whole file (a server's log, a queue's output); empty when unreadable.
QByteArray fileContents(const QString& path);

}  // namespace testsupport
