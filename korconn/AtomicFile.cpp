/*
 * Writes a file under a fresh temporary name in the final file's folder and renames it over the
 * final name only once flushed and synced. The call order is open, then writes through device(),
 * then finish (flush, sync, close), then publish (rename). commit does finish then publish.
 * discard closes and deletes the temporary, and the destructor calls it unless publish succeeded.
 */
#include "korconn/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace korconn {
namespace {

// The permissions an ordinary new file gets (mkstemp gives 0600).
mode_t permissoesDeArquivoNovo() {
    // The umask can only be read by setting it, so it is set to 0 and at once restored; the static
    // makes this happen once per process.
    static const mode_t mascara = [] {
        const mode_t atual = ::umask(0);
        ::umask(atual);
        return atual;
    }();
    // Example: a umask of 022 gives 0666 & ~022 = 0644.
    return 0666 & ~mascara;
}

}  // namespace

AtomicFile::AtomicFile(QString finalPath) : final_(std::move(finalPath)) {}

AtomicFile::~AtomicFile() {
    if (!published_) {
        discard();
    }
}

bool AtomicFile::open() {
    // Calling open again drops the temporary of an earlier open first.
    discard();
    const QFileInfo info(final_);
    // mkstemp creates with O_EXCL: an existing name, a link among them, is
    // never opened.
    QByteArray modelo =
        QFile::encodeName(QDir(info.absolutePath()).filePath(QStringLiteral(".novo.XXXXXX")));
    // mkstemp rewrites the XXXXXX in modelo in place, so modelo then holds the name actually
    // created.
    const int fd = ::mkstemp(modelo.data());
    if (fd < 0) {
        return false;
    }
    temporary_ = QFile::decodeName(modelo);
    // On either failure the descriptor is closed and the temporary is unlinked. On success file_
    // owns the descriptor and closes it itself.
    if (::fchmod(fd, permissoesDeArquivoNovo()) != 0 ||
        !file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        discard();
        return false;
    }
    return true;
}

bool AtomicFile::finish() {
    if (!file_.isOpen()) {
        return false;
    }
    // Qt's buffer must reach the kernel before fsync. close runs even when a step fails, and
    // error() checked after it also catches a failed close.
    const bool ok = file_.flush() && ::fsync(file_.handle()) == 0;
    file_.close();
    return ok && file_.error() == QFileDevice::NoError;
}

bool AtomicFile::publish() {
    // Refused before open, while the file is still open (finish not yet called), and after a
    // publish has already cleared temporary_.
    if (temporary_.isEmpty() || file_.isOpen()) {
        return false;
    }
    if (std::rename(QFile::encodeName(temporary_).constData(),
                    QFile::encodeName(final_).constData()) != 0) {
        return false;
    }
    // Clearing the name keeps discard from unlinking what is now the final file.
    temporary_.clear();
    published_ = true;
    return true;
}

bool AtomicFile::commit() {
    return finish() && publish();
}

void AtomicFile::discard() {
    if (file_.isOpen()) {
        file_.close();
    }
    if (!temporary_.isEmpty()) {
        ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }
}

}  // namespace korconn
