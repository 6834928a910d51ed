/*
 * Keeps one XDG autostart desktop entry per plain name under the user's config folder.
 * writeAutostart checks the name and both arguments, creates the folder, builds the Exec value
 * through quotedArgument, execLine and singleLine, and replaces the file atomically.
 * removeAutostart deletes the entry. autostartPath joins autostartFolder and the name, so every
 * call reads the environment again.
 */
#include "platform/registry/Autostart.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace platform::registry {
namespace {

// Inside a desktop entry's Exec, an argument with reserved characters is
// double-quoted with '"', '`', '$' and '\' escaped by a backslash; the whole
// value is then a desktop-entry string, where '\' itself is written "\\", and
// a literal '%' is written "%%" so that it is never read as a field code.
QString quotedArgument(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        // These four are the characters the Exec rules escape inside double quotes; for example,
        // /opt/a$b becomes "/opt/a\$b".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        }
        quoted += c;
    }
    return u'"' + quoted + u'"';
}

QString execLine(const QString& program, const QString& programFolder) {
    QString line = quotedArgument(program);
    if (!programFolder.isEmpty()) {
        line = QStringLiteral("env ") +
               quotedArgument(QStringLiteral("KORMOV_PASTA=") + programFolder) + u' ' + line;
    }
    // This runs after quoting, so the backslashes that quoting added are doubled as well:
    // "/opt/a\$b" is written "/opt/a\\$b", and the string layer undoes this first.
    line.replace(u'\\', QStringLiteral("\\\\"));
    line.replace(u'%', QStringLiteral("%%"));
    return line;
}

// A line break inside Exec would end the line and start a new key, so CR and LF become spaces.
QString singleLine(QString text) {
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

}  // namespace

QString autostartFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is ignored, and ~/.config is used instead.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        base = QDir::home().filePath(QStringLiteral(".config"));
    }
    return QDir(base).filePath(QStringLiteral("autostart"));
}

bool validAutostartName(const QString& name) {
    // The first character cannot be '.' and '/' is not allowed, so the file stays a visible file
    // inside the folder.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    return plain.match(name).hasMatch();
}

QString autostartPath(const QString& name) {
    return QDir(autostartFolder()).filePath(name + QStringLiteral(".desktop"));
}

bool writeAutostart(const QString& name, const QString& program, const QString& programFolder) {
    if (!validAutostartName(name) || program.contains(QChar(0)) ||
        programFolder.contains(QChar(0))) {
        return false;
    }
    if (!QDir().mkpath(autostartFolder())) {
        return false;
    }
    // QSaveFile replaces the entry only on commit, so a failed write leaves the old entry in
    // place.
    QSaveFile file(autostartPath(name));
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QString entry = QStringLiteral(
                              "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=%1\n"
                              "Exec=%2\n"
                              "Terminal=false\n"
                              "X-GNOME-Autostart-enabled=true\n")
                              .arg(name, singleLine(execLine(program, programFolder)));
    file.write(entry.toUtf8());
    return file.commit();
}

bool removeAutostart(const QString& name) {
    if (!validAutostartName(name)) {
        return false;
    }
    const QString path = autostartPath(name);
    // An entry that is already absent counts as removed.
    return !QFile::exists(path) || QFile::remove(path);
}

}  // namespace platform::registry
