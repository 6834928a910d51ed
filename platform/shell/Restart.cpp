/*
 * Runs the restart command from the settings as a detached program with arguments and no shell.
 */
#include "platform/shell/Restart.h"

#include "platform/settings/Settings.h"

#include <QProcess>
#include <QStringList>

namespace platform::shell {

bool restartComputer() {
    QStringList parts = QProcess::splitCommand(Settings().restartCommand());
    // An empty or blank command splits into nothing, so the call reports failure.
    if (parts.isEmpty()) {
        return false;
    }
    const QString program = parts.takeFirst();
    return QProcess::startDetached(program, parts);
}

}  // namespace platform::shell
