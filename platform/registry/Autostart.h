#pragma once

#include <QString>

namespace platform::registry {

// The XDG autostart entries that stand for the values of the machine's "Run"
// key: "$XDG_CONFIG_HOME/autostart/<name>.desktop" (~/.config when unset),
// starting the value's program at the next logon.
QString autostartFolder();

// A value name becomes a file name only when it is a plain name: letters,
// digits, '.', '_' and '-', not starting with '.'.
bool validAutostartName(const QString& name);

QString autostartPath(const QString& name);

// Writes (atomically) the entry that runs `program` (one path, quoted as the
// desktop entry rules ask) for the installation in `programFolder` (passed to
// it as KORMOV_PASTA when not empty); false when the name is not plain or the
// write fails.
bool writeAutostart(const QString& name, const QString& program,
                    const QString& programFolder = QString());

// Removes the entry; true when none is left.
bool removeAutostart(const QString& name);

}  // namespace platform::registry
