#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace platform {

// The installation's settings, "KORMOV.ini" in the program folder. The file
// holds secrets (database and FTP passwords), so it is created and kept with
// mode 0600; no value read here is ever logged or shown.
//
// Every key and its default lives in Settings.cpp; a missing key reads as its
// default, and ensureFile() writes the defaults of a new installation. The
// file is read as Windows reads its settings files (IniValue.h): a value is
// its line's whole text after "=", a ";" inside it included; a file that is
// not UTF-8 is Windows-1252. A value with a byte that stands for no character
// raises platform::Error naming its line, never reads as something else.
class Settings {
public:
    // The settings of the program folder in force.
    Settings();
    explicit Settings(QString iniPath);

    const QString& path() const { return path_; }

    // Creates the file with every default when it does not exist; always
    // leaves it at mode 0600 (a symbolic link is never followed for that).
    // The file appears whole or not at all: the defaults are written under a
    // temporary name, `beforeRename` (when set) runs, and the rename follows.
    void ensureFile(const std::function<void()>& beforeRename = {}) const;

    // Raises platform::Error when a file of that name exists but is not a
    // regular file, cannot be read as settings or holds no database password
    // under its own key: reading it would give the defaults, the database
    // password among them, without a word.
    void checkFile() const;

    QString databasePassword() const;
    QString ftpHost() const;
    int ftpPort() const;
    QString ftpUser() const;
    QString ftpPassword() const;
    // "auto": TLS when the server offers it; "require": refuse plain FTP.
    QString ftpTlsMode() const;
    // In "auto" mode: the server completed TLS once for this installation, so
    // plain FTP is refused from then on. Set by the transfer layer; the user
    // clears it by setting the key back to 0.
    bool ftpTlsSeen() const;
    void setFtpTlsSeen() const;
    // The certificates that vouch for the server's TLS certificate (a PEM
    // file); empty: the system's store.
    QString ftpCaCertificate() const;
    int ftpConnectTimeoutSeconds() const;
    int ftpTransferTimeoutSeconds() const;
    QString pdfPrinterInstallerAddress() const;
    QString restartCommand() const;

    QVariant value(const QString& key) const;
    // Changes the key's line and no other byte of the file (a missing key is
    // added to its section); the file is replaced whole, through a temporary
    // file, keeping its mode, and the value is written in the file's encoding.
    // Raises platform::Error when it was not written: a value no line can
    // hold (a line break, a character the file's code page lacks) among them.
    void setValue(const QString& key, const QVariant& value) const;

private:
    QString path_;
};

}  // namespace platform
