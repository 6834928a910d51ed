#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace korupdate {

// Replaces installed files of the program folder so that an update is all or
// nothing. Each new file is copied beside its target under a temporary name
// ("<name>.novo"), checked against its source, and renamed over the target;
// the previous file stays as "<name>.anterior" until commit(). Before each
// replacement a record of the run ("korupdate.andamento") is rewritten whole,
// so that a run cut short (a crash, a power cut) is put back by recover() at
// the start of the next one. At every moment each target is either its
// previous file or its new one, never a partial copy.
class ReplacementSet {
public:
    struct Entry {
        QString name;     // file name inside the program folder
        bool existed;     // there was a previous file to put back
        bool registered;  // a component library, registered after a change
        bool operator==(const Entry&) const = default;
    };

    explicit ReplacementSet(QString folder);

    // Puts a checked copy of `source` in place of the file `name`. Raises
    // platform::Error (file access, the target named in the description) when
    // the copy cannot be made whole or put in place; the target is then the
    // file it was before this call.
    void replace(const QString& source, const QString& name, bool registered);

    const std::vector<Entry>& entries() const { return entries_; }

    // The run is complete: the previous files are deleted.
    void commit();

    // Puts every previous file back (the last replaced first) and deletes
    // files that did not exist before; the entries that were put back.
    std::vector<Entry> rollback();

    // Puts back what the record of a run cut short lists, and clears what such
    // a run left beside the files `knownNames`; the entries put back. Only
    // known names are ever touched.
    static std::vector<Entry> recover(const QString& folder, const QStringList& knownNames);

    static QString journalName() { return QStringLiteral("korupdate.andamento"); }
    static QString newSuffix() { return QStringLiteral(".novo"); }
    static QString previousSuffix() { return QStringLiteral(".anterior"); }

private:
    QString path(const QString& name) const;
    void writeJournal() const;

    QString folder_;
    std::vector<Entry> entries_;
};

}  // namespace korupdate
