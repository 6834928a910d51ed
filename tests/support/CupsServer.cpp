/*
 * Runs a private cupsd for the test process and lets tests inspect its queues. The constructor
 * remembers CUPS_SERVER and calls start. start writes cupsd.conf and cups-files.conf into the
 * temporary folder, points this process's libcups at the folder's socket, launches cupsd in the
 * foreground and polls until the socket accepts. Queues are added and disabled through the CUPS
 * admin tools run as children, jobs are read back through libcups, and stop ends the server and
 * restores the old CUPS_SERVER. Failures leave their reason in error_.
 */
#include "tests/support/CupsServer.h"

#include "tests/support/TestServers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>

#include <grp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstring>

namespace testsupport {
namespace {

// Looks on PATH first, then in /usr/sbin and /sbin, which a user's PATH may lack; returns empty
// when none of them has the tool.
QString sbinTool(const QString& name) {
    const QString found = QStandardPaths::findExecutable(name);
    return !found.isEmpty() ? found
                            : QStandardPaths::findExecutable(
                                  name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text) == text.size() && file.flush();
}

// True when something accepts connections on the unix socket.
bool accepts(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // The length check keeps a byte of sun_path free, so the zero-initialised address still ends
    // in a zero after the copy. A path too long to address reports false.
    if (name.size() >= qsizetype(sizeof address.sun_path)) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        return false;
    }
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// For example, 4 mm is 400 hundredths, and 400 × 1440 / 2540 ≈ 226.77 twips, since 25.4 mm is one
// inch of 1440 twips.
double twipsDeMm(double mm) {
    // As the server reports them: whole hundredths of a millimetre.
    return std::round(mm * 100) * 1440.0 / 2540.0;
}

}  // namespace

platform::printer::PageMargins margensDaImpressoraTeste() {
    return {twipsDeMm(kMargemEsquerdaMm), twipsDeMm(kMargemSuperiorMm), twipsDeMm(kMargemDireitaMm),
            twipsDeMm(kMargemInferiorMm)};
}

// previousServer_ is read before start changes CUPS_SERVER. An unset variable gives a null array,
// which stop tells apart from a set but empty value. start's result is not kept, so callers check
// error().
CupsServer::CupsServer() : previousServer_(qgetenv("CUPS_SERVER")) {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    start();
}

CupsServer::~CupsServer() {
    stop();
}

QString CupsServer::socket() const {
    return QDir(dir_.path()).filePath(QStringLiteral("cups.sock"));
}

QString CupsServer::output(const QString& queue) const {
    return QDir(dir_.path()).filePath(QStringLiteral("saida/") + queue + QStringLiteral(".ps"));
}

QString CupsServer::log() const {
    return QString::fromLocal8Bit(
        fileContents(QDir(dir_.path()).filePath(QStringLiteral("log/error_log"))));
}

bool CupsServer::start() {
    const QString daemon = sbinTool(QStringLiteral("cupsd"));
    if (daemon.isEmpty()) {
        error_ = QStringLiteral("cupsd is not installed (scripts/setup installs it)");
        return false;
    }
    const QDir dir(dir_.path());
    // The server drops to the user lp for its filters, which read the spool
    // and the queues' PPD files under this folder.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
    for (const char* folder :
         {"spool", "spool/tmp", "state", "cache", "log", "ppd", "saida", "ssl"}) {
        dir.mkpath(QString::fromLatin1(folder));
    }
    const QByteArray root = QFile::encodeName(dir_.path());
    // The server listens on the socket only and lets every request through. MaxLogSize 0 turns off
    // log rotation, so log() reads a single error_log.
    const QByteArray cupsd = "Listen " + QFile::encodeName(socket()) +
                             "\n"
                             "Browsing No\n"
                             "BrowseLocalProtocols none\n"
                             "DefaultShared No\n"
                             "WebInterface No\n"
                             "LogLevel warn\n"
                             "MaxLogSize 0\n"
                             "<Location />\n"
                             "  Order allow,deny\n"
                             "  Allow all\n"
                             "</Location>\n";
    // Every file the server writes stays in this folder: none of the
    // machine's own print service is read or changed.
    QByteArray files = "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " + root +
                       "/spool/tmp\nStateDir " + root + "/state\nCacheDir " + root +
                       "/cache\nServerKeychain " + root + "/ssl\nPrintcap " + root +
                       "/printcap\nAccessLog " + root + "/log/access_log\nErrorLog " + root +
                       "/log/error_log\nPageLog " + root +
                       "/log/page_log\nFileDevice Yes\nServerBin /usr/lib/cups\n";
    // As root, cupsd runs its filters as lp. Otherwise SystemGroup is the caller's group, and no
    // SystemGroup line is written when that group cannot be looked up.
    if (::geteuid() == 0) {
        files += "User lp\nGroup lp\nSystemGroup root\n";
    } else if (const group* own = ::getgrgid(::getegid())) {
        // Run by a user, the server runs its filters as that user, who
        // administers it.
        files += QByteArray("SystemGroup ") + own->gr_name + '\n';
    }
    if (!writeFile(dir.filePath(QStringLiteral("cupsd.conf")), cupsd) ||
        !writeFile(dir.filePath(QStringLiteral("cups-files.conf")), files)) {
        error_ = QStringLiteral("the server's configuration could not be written");
        return false;
    }

    // From here on this process's libcups asks this server only (libcups
    // keeps the server it read first, hence cupsSetServer as well).
    const QByteArray address = QFile::encodeName(socket());
    // Children inherit the variable, so lpadmin and cupsdisable started by runTool also reach this
    // server.
    qputenv("CUPS_SERVER", address);
    cupsSetServer(address.constData());

    process_ = std::make_unique<QProcess>();
    // A test process that dies (a crash, a time-out) takes its server along.
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setStandardOutputFile(dir.filePath(QStringLiteral("log/cupsd.out")));
    // -f keeps cupsd in the foreground, so QProcess owns the daemon itself. Its stdout and stderr
    // both land in log/cupsd.out.
    process_->start(daemon, {QStringLiteral("-f"), QStringLiteral("-c"),
                             dir.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                             dir.filePath(QStringLiteral("cups-files.conf"))});
    if (!process_->waitForStarted(5000)) {
        error_ = QStringLiteral("cupsd did not start: ") + process_->errorString();
        return false;
    }
    // Polls every 20 ms for up to 10 s. If cupsd exits meanwhile, the loop ends at once and the
    // error carries error_log and cupsd.out.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && process_->state() == QProcess::Running) {
        if (accepts(socket())) {
            return true;
        }
        QThread::msleep(20);
    }
    error_ = QStringLiteral("cupsd did not answer: ") + log() +
             QString::fromLocal8Bit(fileContents(dir.filePath(QStringLiteral("log/cupsd.out"))));
    return false;
}

// Resetting process_ makes a second stop harmless. A null previousServer_ means the variable was
// unset, so libcups goes back to its default server.
void CupsServer::stop() {
    if (process_) {
        terminateServer(*process_);
    }
    process_.reset();
    if (previousServer_.isNull()) {
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    } else {
        qputenv("CUPS_SERVER", previousServer_);
        cupsSetServer(previousServer_.constData());
    }
}

// Fails after 20 s, on a crash or on a nonzero exit, keeping the tool's merged output in error_. A
// tool sbinTool cannot find fails to start and lands here too, with QProcess's message.
bool CupsServer::runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(sbinTool(tool), arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error_ = tool + QStringLiteral(": ") +
                 QString::fromLocal8Bit(process.readAllStandardOutput()) + process.errorString();
        return false;
    }
    return true;
}

bool CupsServer::addQueue(const QString& name) {
    // KORMOV_SOURCE_DIR overrides the compiled-in source folder, so the PPD is found when the
    // tests run elsewhere.
    const QString ppd =
        QDir(qEnvironmentVariable("KORMOV_SOURCE_DIR", QStringLiteral(KORMOV_TEST_SOURCE_DIR)))
            .filePath(QStringLiteral("tests/support/ImpressoraTeste.ppd"));
    // -E enables the queue and makes it accept jobs, -v sends each job to output(name) under
    // saida, and -P gives the queue the test printer's PPD.
    return runTool(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("file://") + output(name), QStringLiteral("-P"), ppd});
}

// The queue still accepts jobs but stops printing them, so they stay among pendingJobs.
bool CupsServer::disable(const QString& queue) {
    return runTool(QStringLiteral("cupsdisable"), {queue});
}

std::vector<int> CupsServer::pendingJobs(const QString& queue) const {
    cups_job_t* jobs = nullptr;
    // The 0 asks for every user's jobs; a count of zero or less adds nothing.
    const int count = cupsGetJobs(&jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) {
        ids.push_back(jobs[i].id);
    }
    cupsFreeJobs(count, jobs);
    return ids;
}

bool CupsServer::waitForJob(const QString& queue, int job, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    do {
        cups_job_t* jobs = nullptr;
        // Finished jobs are listed too, so a completed job is still found. A job absent from the
        // list counts as pending, and waiting goes on until the deadline.
        const int count = cupsGetJobs(&jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        ipp_jstate_t state = IPP_JSTATE_PENDING;
        for (int i = 0; i < count; ++i) {
            if (jobs[i].id == job) {
                state = jobs[i].state;
            }
        }
        cupsFreeJobs(count, jobs);
        // Job states from canceled upward are final: canceled and aborted return false, completed
        // returns true.
        if (state >= IPP_JSTATE_CANCELED) {
            return state == IPP_JSTATE_COMPLETED;
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

QByteArray CupsServer::printed(const QString& queue) const {
    return fileContents(output(queue));
}

}  // namespace testsupport
