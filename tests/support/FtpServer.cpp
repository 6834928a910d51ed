/*
 * Runs a throwaway pure-ftpd server for one test. The constructor prepares a temporary folder
 * holding the FTP root, optionally makes a certificate, and writes a password database with one
 * user. It then starts the daemon on a probed loopback port and waits for its greeting. Any
 * failing step records its reason in error_ and ends the chain, so callers check error() rather
 * than a return value. The destructor terminates the daemon.
 */
#include "tests/support/FtpServer.h"

#include "tests/support/TestServers.h"

#include "platform/settings/Settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {
namespace {

// Virtual users of a server started by root act as "nobody"; an unprivileged
// run can only map them to its own account.
constexpr unsigned kNobody = 65534;

// Searches PATH first and then the system folders, where daemons and admin tools often sit outside
// an ordinary user's PATH; returns an empty string when neither search finds the program.
QString program(const QString& name) {
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty()) {
        return found;
    }
    return QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

// Binds port 0 on loopback so the kernel picks a free port, reads that port back and closes the
// socket. The port is free only at that moment, which is why start retries. Returns 0 when any
// call fails.
quint16 freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return 0;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// True when something on the port sends an FTP greeting within a second.
bool greets(quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    bool greeted = false;
    // Waits for exactly three bytes, so a reply split across packets still compares as "220". A
    // server slower than the one-second poll counts as not greeting.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        pollfd wait{fd, POLLIN, 0};
        char reply[3] = {};
        greeted = ::poll(&wait, 1, 1000) == 1 &&
                  ::recv(fd, reply, sizeof reply, MSG_WAITALL) == 3 &&
                  QByteArray(reply, 3) == "220";
        // QUIT lets the server end the session at once. MSG_NOSIGNAL stops a peer that has already
        // closed from raising SIGPIPE, and the send result does not affect the answer.
        static const char quit[] = "QUIT\r\n";
        [[maybe_unused]] const auto sent = ::send(fd, quit, sizeof quit - 1, MSG_NOSIGNAL);
    }
    ::close(fd);
    return greeted;
}

bool answersWithGreeting(quint16 port, const QProcess& process) {
    // Retries every 50 ms for up to five seconds, and gives up early once the daemon has exited,
    // since it can no longer answer.
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        if (greets(port)) {
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

}  // namespace

FtpServer::FtpServer(Tls tls, const QString& user, const QString& password) {
    // As root, files are handed to nobody so that the daemon's virtual user can use them.
    // Otherwise the running account is used and nothing is chowned.
    const bool root = ::geteuid() == 0;
    ftpUid_ = root ? kNobody : ::geteuid();
    ftpGid_ = root ? kNobody : ::getegid();
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    // The temporary folder is created for its owner only. Opening read and search to group and
    // others lets a daemon running as another account reach the root below it.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup);
    QDir dir(dir_.path());
    for (const char* folder : {"root", "root/ENV", "root/REC", "root/ATIVA"}) {
        dir.mkpath(QString::fromLatin1(folder));
        ownByFtpUser(dir.filePath(QString::fromLatin1(folder)));
    }
    // The certificate is made only when TLS is used, and the user database must exist before the
    // daemon starts. If either fails, error_ is set and the server is never started.
    if ((tls == Tls::Off || makeCertificate()) && makeUser(user, password)) {
        start(tls);
    }
}

FtpServer::~FtpServer() {
    stop();
}

QString FtpServer::root() const {
    return QDir(dir_.path()).filePath(QStringLiteral("root"));
}

QString FtpServer::path(const QString& relative) const {
    return QDir(root()).filePath(relative);
}

void FtpServer::configure(const platform::Settings& settings) const {
    settings.setValue(QStringLiteral("FTP/Servidor"), QStringLiteral("127.0.0.1"));
    settings.setValue(QStringLiteral("FTP/Porta"), port_);
    settings.setValue(QStringLiteral("FTP/CertificadoCA"), certificate_);
    settings.setValue(QStringLiteral("FTP/TempoConexao"), 5);
    settings.setValue(QStringLiteral("FTP/TempoTransferencia"), 30);
}

void FtpServer::put(const QString& relative, const QByteArray& bytes) const {
    const QString file = path(relative);
    QFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out.write(bytes);
    }
    out.close();
    ownByFtpUser(file);
}

QByteArray FtpServer::read(const QString& relative) const {
    return fileContents(path(relative));
}

bool FtpServer::exists(const QString& relative) const {
    return QFile::exists(path(relative));
}

void FtpServer::ownByFtpUser(const QString& path) const {
    // Only root may change ownership. An unprivileged run already owns what it creates, which in
    // that case matches ftpUid_ and ftpGid_.
    if (::geteuid() == 0) {
        const QByteArray p = QFile::encodeName(path);
        [[maybe_unused]] const int ignored = ::chown(p.constData(), ftpUid_, ftpGid_);
    }
}

bool FtpServer::makeCertificate() {
    const QDir dir(dir_.path());
    const QString key = dir.filePath(QStringLiteral("server.key"));
    certificate_ = dir.filePath(QStringLiteral("server.crt"));
    QProcess openssl;
    openssl.start(program(QStringLiteral("openssl")),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate_,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        error_ =
            QStringLiteral("openssl: ") + QString::fromLocal8Bit(openssl.readAllStandardError());
        certificate_.clear();
        return false;
    }
    // pure-ftpd reads the key and the certificate from one file.
    QFile pem(dir.filePath(QStringLiteral("pure-ftpd.pem")));
    QFile keyFile(key);
    QFile certFile(certificate_);
    if (!pem.open(QIODevice::WriteOnly) || !keyFile.open(QIODevice::ReadOnly) ||
        !certFile.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("certificate files");
        return false;
    }
    pem.write(keyFile.readAll());
    pem.write(certFile.readAll());
    return true;
}

bool FtpServer::makeUser(const QString& user, const QString& password) {
    // pure-pw hashes with a deliberately slow argon2id; a SHA-512 crypt hash
    // (which pure-ftpd checks as well) keeps every login quick.
    QProcess openssl;
    // The password goes in on standard input, so it never appears among the process arguments; -6
    // selects a SHA-512 crypt hash.
    openssl.start(program(QStringLiteral("openssl")),
                  {QStringLiteral("passwd"), QStringLiteral("-6"), QStringLiteral("-stdin")});
    openssl.write(password.toUtf8() + '\n');
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(10000) || openssl.exitCode() != 0) {
        error_ = QStringLiteral("openssl passwd: ") +
                 QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    const QByteArray hash = openssl.readAllStandardOutput().trimmed();
    const QDir dir(dir_.path());
    const QString passwd = dir.filePath(QStringLiteral("users.passwd"));
    QFile lines(passwd);
    if (!lines.open(QIODevice::WriteOnly)) {
        error_ = QStringLiteral("users.passwd");
        return false;
    }
    // Writes one line in pure-ftpd's passwd format: user, hash, uid, gid, an empty field and the
    // home folder. The /./ suffix confines the user to root.
    lines.write(user.toUtf8() + ':' + hash + ':' + QByteArray::number(ftpUid_) + ':' +
                QByteArray::number(ftpGid_) + "::" + QFile::encodeName(root()) +
                "/./::::::::::::\n");
    lines.close();
    database_ = dir.filePath(QStringLiteral("users.pdb"));
    QProcess purePw;
    // Compiles the text file into users.pdb, which start hands to the daemon as its puredb login
    // source.
    purePw.start(program(QStringLiteral("pure-pw")),
                 {QStringLiteral("mkdb"), database_, QStringLiteral("-f"), passwd});
    if (!purePw.waitForFinished(10000) || purePw.exitCode() != 0) {
        error_ =
            QStringLiteral("pure-pw: ") + QString::fromLocal8Bit(purePw.readAllStandardError());
        return false;
    }
    return true;
}

bool FtpServer::start(Tls tls) {
    const QString daemon = program(QStringLiteral("pure-ftpd"));
    if (daemon.isEmpty()) {
        error_ = QStringLiteral("pure-ftpd is not installed");
        return false;
    }
    // Off, Offered and Required map to TLS levels 0, 1 and 3 for -Y. With TLS on, the combined PEM
    // file is passed as well.
    const char* level = tls == Tls::Off ? "0" : tls == Tls::Offered ? "1" : "3";
    // Another test may take the probed port before the server binds it: try again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = freePort();
        QStringList args{
            QStringLiteral("-l"), QStringLiteral("puredb:") + database_,
            QStringLiteral("-S"), QStringLiteral("127.0.0.1,") + QString::number(port_),
            QStringLiteral("-E"), QStringLiteral("-H"),
            QStringLiteral("-Y"), QString::fromLatin1(level)};
        if (tls != Tls::Off) {
            args << QStringLiteral("-2")
                 << QDir(dir_.path()).filePath(QStringLiteral("pure-ftpd.pem"));
        }
        process_ = std::make_unique<QProcess>();
        // A file, not a pipe: a server that writes much can never block on it.
        const QString log = QDir(dir_.path()).filePath(QStringLiteral("pure-ftpd.log"));
        process_->setProcessChannelMode(QProcess::MergedChannels);
        process_->setStandardOutputFile(log);
        process_->start(daemon, args);
        if (process_->waitForStarted(5000) && answersWithGreeting(port_, *process_)) {
            error_.clear();
            return true;
        }
        error_ = QStringLiteral("pure-ftpd did not answer: ") +
                 QString::fromLocal8Bit(fileContents(log));
        // The failed daemon is terminated before the next attempt; after the last attempt, error_
        // keeps the final log.
        stop();
    }
    return false;
}

void FtpServer::stop() {
    // process_ is null after a failed start or an earlier stop, so in those cases the destructor's
    // call only resets an empty pointer.
    if (process_) {
        terminateServer(*process_);
    }
    process_.reset();
}

}  // namespace testsupport
