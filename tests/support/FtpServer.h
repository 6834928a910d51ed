#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace platform {
class Settings;
}

namespace testsupport {

// A real FTP server for one test: Debian's pure-ftpd on 127.0.0.1, a free
// port, a fresh root holding "ENV", "REC" and "ATIVA", and one virtual user
// (by default the account the settings ship with). TLS is offered with a
// certificate made for the run, or refused, or demanded on control and data
// alike. The server stops when the object goes.
class FtpServer {
public:
    enum class Tls { Off, Offered, Required };

    explicit FtpServer(Tls tls = Tls::Offered, const QString& user = QStringLiteral("KORMOV"),
                       const QString& password = QStringLiteral("QB415M63"));
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    // Empty when the server runs; otherwise why it could not start.
    const QString& error() const { return error_; }
    quint16 port() const { return port_; }

    // The server's files, as the FTP user sees them under "/".
    QString root() const;
    QString path(const QString& relative) const;
    // The certificate the server presents (PEM); empty without TLS.
    QString certificate() const { return certificate_; }

    // Points the FTP settings at this server: host, port, account, the
    // certificate to trust and short time-outs.
    void configure(const platform::Settings& settings) const;

    // Places a file on the server, owned by the FTP user so that it can be
    // replaced and deleted through FTP.
    void put(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;

private:
    bool makeCertificate();
    bool makeUser(const QString& user, const QString& password);
    bool start(Tls tls);
    void stop();
    void ownByFtpUser(const QString& path) const;

    QTemporaryDir dir_;
    QString certificate_;
    QString database_;
    std::unique_ptr<QProcess> process_;
    quint16 port_ = 0;
    unsigned ftpUid_ = 0;
    unsigned ftpGid_ = 0;
    QString error_;
};

}  // namespace testsupport
