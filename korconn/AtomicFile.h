#pragma once

#include <QFile>
#include <QString>

namespace korconn {

// A file written beside its final name under a fresh temporary name and
// renamed into place only when complete. The temporary file is created anew
// (never opened through an existing name), and the rename replaces whatever
// holds the final name, a link included, instead of writing through it: a
// link planted in the folder can never send the bytes elsewhere. Until the
// rename the folder shows nothing under the final name; a file dropped
// before it takes its temporary file with it.
class AtomicFile {
public:
    explicit AtomicFile(QString finalPath);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; false when the folder refuses it.
    bool open();
    QFile& device() { return file_; }

    // Writes everything out and closes the temporary file.
    bool finish();
    // Renames the finished file to the final name.
    bool publish();
    // finish() then publish().
    bool commit();

    const QString& finalPath() const { return final_; }

private:
    void discard();

    QString final_;
    QString temporary_;
    QFile file_;
    bool published_ = false;
};

}  // namespace korconn
