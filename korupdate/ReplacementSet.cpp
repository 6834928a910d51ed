/*
 * Applies an update's file replacements so that the update either lands whole or is undone.
 * replace() copies the source beside its target as name.novo, writes the journal before the target
 * is touched, hard-links an existing target to name.anterior, and only then renames the copy over
 * the target. commit() deletes the journal first and then the .anterior names. rollback() undoes
 * the entries from the last one back, and recover() rebuilds the entries from a journal left
 * behind and rolls them back. The steps of replace() and commit() each end with notifyStep, so the
 * tests can stop the process at any of them.
 */
#include "korupdate/ReplacementSet.h"

#include "korconn/Falhas.h"
#include "korupdate/StepObserver.h"
#include "korupdate/modFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace korupdate {
namespace {

const QString kOrigem = QStringLiteral("Atualizacao - Aplicar Arquivo");

// Every failed step ends here. The description names the target path, not the temporary name.
[[noreturn]] void falhaDeAcesso(const QString& alvo) {
    throw platform::Error(korconn::erroAcessoArquivo, kOrigem,
                          QStringLiteral("Erro de acesso ao caminho/arquivo\r\n") + alvo);
}

// A rename or link is only durable once the folder itself is on the disk.
void sincronizarPasta(const QString& pasta) {
    // O_DIRECTORY makes open fail on anything but a folder. A folder that cannot be opened is
    // skipped without error, so this sync never raises.
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// std::rename replaces an existing destination in one step, where QFile::rename refuses when the
// destination exists.
bool renomear(const QString& de, const QString& para) {
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

// QFileInfo::exists follows links, so a dangling link would count as absent. isSymLink still
// counts it as a previous file to keep.
bool existe(const QString& caminho) {
    const QFileInfo info(caminho);
    return info.exists() || info.isSymLink();
}

// Keeps a journal name to a single entry inside the folder, so an edited record cannot make
// recover() reach another path.
bool nomeSimples(const QString& nome) {
    return !nome.isEmpty() && !nome.contains(u'/') && nome != QLatin1String(".") &&
           nome != QLatin1String("..") && !nome.contains(QChar(u'\0'));
}

}  // namespace

// cleanPath removes a trailing slash, so path() joins with exactly one separator: "/opt/kormov/"
// becomes "/opt/kormov", and path("a.so") gives "/opt/kormov/a.so".
ReplacementSet::ReplacementSet(QString folder) : folder_(QDir::cleanPath(folder)) {}

QString ReplacementSet::path(const QString& name) const {
    return folder_ + u'/' + name;
}

// Writes one line per entry, for example "a.so\t1\t0\n" for an existing file that is not
// registered. QSaveFile only replaces the record on commit(), and a failed open or write skips
// commit(), so the record on disk is always a whole one.
void ReplacementSet::writeJournal() const {
    QSaveFile arquivo(path(journalName()));
    bool ok = arquivo.open(QIODevice::WriteOnly);
    for (const Entry& e : entries_) {
        const QString linha = e.name + u'\t' + (e.existed ? u'1' : u'0') + u'\t' +
                              (e.registered ? u'1' : u'0') + u'\n';
        ok = ok && arquivo.write(linha.toUtf8()) >= 0;
    }
    if (!ok || !arquivo.commit()) {
        falhaDeAcesso(path(journalName()));
    }
    sincronizarPasta(folder_);
}

void ReplacementSet::replace(const QString& source, const QString& name, bool registered) {
    const QString alvo = path(name);
    const QString novo = alvo + newSuffix();
    const QString anterior = alvo + previousSuffix();
    // A .novo copy left by an earlier failure is removed first, because CopiarArquivo refuses a
    // destination that already exists.
    QFile::remove(novo);
    if (!modFile::CopiarArquivo(source, novo)) {
        falhaDeAcesso(alvo);
    }
    const QFileInfo atual(alvo);
    // The new file takes the target's permissions, or 0755 when there is no target yet.
    const QFileDevice::Permissions permissoes =
        atual.exists() ? atual.permissions()
                       : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                             QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                             QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (!QFile::setPermissions(novo, permissoes)) {
        QFile::remove(novo);
        falhaDeAcesso(alvo);
    }
    notifyStep(QStringLiteral("copia ") + name);

    // When the same name is replaced twice in one run, the first entry and its .anterior are kept,
    // so rollback restores the file from before the run and not the intermediate copy.
    const bool jaSubstituido = std::any_of(entries_.begin(), entries_.end(),
                                           [&](const Entry& e) { return e.name == name; });
    if (!jaSubstituido) {
        // The entry is recorded before the target changes, so a run that dies from here on is
        // known to recover(). existed is measured now, while the previous file is still in place.
        entries_.push_back({name, existe(alvo), registered});
        try {
            writeJournal();
        } catch (...) {
            // Withdrawing the entry and the copy keeps entries_ equal to the record on disk.
            entries_.pop_back();
            QFile::remove(novo);
            throw;
        }
        notifyStep(QStringLiteral("registro ") + name);
        if (entries_.back().existed) {
            // The previous file stays reachable under a second name: the rename
            // below then only moves the name, never the previous contents.
            QFile::remove(anterior);
            // link() fails when the name exists, which is why a stale .anterior is removed first.
            // The link shares the file's data and copies nothing.
            if (::link(QFile::encodeName(alvo).constData(),
                       QFile::encodeName(anterior).constData()) != 0) {
                QFile::remove(novo);
                falhaDeAcesso(alvo);
            }
            sincronizarPasta(folder_);
            notifyStep(QStringLiteral("anterior ") + name);
        }
    }
    if (!renomear(novo, alvo)) {
        QFile::remove(novo);
        falhaDeAcesso(alvo);
    }
    sincronizarPasta(folder_);
    notifyStep(QStringLiteral("substituido ") + name);
}

// The journal goes first. If the process dies before the .anterior names are removed, recover()
// finds no record and only clears the leftovers.
void ReplacementSet::commit() {
    // Once the record is gone the new files are the installation's.
    QFile::remove(path(journalName()));
    sincronizarPasta(folder_);
    notifyStep(QStringLiteral("confirmado"));
    for (const Entry& e : entries_) {
        QFile::remove(path(e.name) + previousSuffix());
    }
    entries_.clear();
}

std::vector<ReplacementSet::Entry> ReplacementSet::rollback() {
    std::vector<Entry> devolvidos;
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
        const QString alvo = path(e->name);
        const QString anterior = alvo + previousSuffix();
        if (e->existed) {
            // A missing .anterior means the run stopped before the link, so the target is still
            // the previous file and the entry counts as put back. A failed rename skips the entry
            // and leaves it out of the result.
            if (existe(anterior) && !renomear(anterior, alvo)) {
                continue;
            }
            // When the previous name still points at the target's own file
            // (cut short before the new file came in), the rename leaves it.
            QFile::remove(anterior);
        } else {
            // If the run stopped before its rename, there is no target yet and this removal does
            // nothing.
            QFile::remove(alvo);
        }
        QFile::remove(alvo + newSuffix());
        devolvidos.push_back(*e);
    }
    sincronizarPasta(folder_);
    // Something that could not be put back keeps the record, so the next run
    // tries again.
    if (devolvidos.size() == entries_.size()) {
        QFile::remove(path(journalName()));
    }
    // The entries are cleared in every case, so a later commit() or rollback() on this object
    // changes nothing.
    entries_.clear();
    return devolvidos;
}

std::vector<ReplacementSet::Entry> ReplacementSet::recover(const QString& folder,
                                                           const QStringList& knownNames) {
    ReplacementSet conjunto(folder);
    QFile registro(conjunto.path(journalName()));
    if (registro.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> linhas = registro.readAll().split('\n');
        for (const QByteArray& linha : linhas) {
            const QList<QByteArray> campos = linha.split('\t');
            // Lines without exactly three tab-separated fields are skipped, including the empty
            // piece after the final newline.
            if (campos.size() != 3) {
                continue;
            }
            const QString nome = QString::fromUtf8(campos[0]);
            if (!nomeSimples(nome) || !knownNames.contains(nome)) {
                continue;
            }
            // Only the exact text "1" means true. Any other flag text reads as false.
            conjunto.entries_.push_back({nome, campos[1] == "1", campos[2] == "1"});
        }
        registro.close();
        // A record that yields no usable entry is deleted, so the cleanup below runs.
        if (conjunto.entries_.empty()) {
            QFile::remove(conjunto.path(journalName()));
        }
    }
    std::vector<Entry> devolvidos = conjunto.rollback();
    // Without a record, what is left beside the files is the rest of a
    // complete run or a copy never put in place.
    if (!QFileInfo::exists(conjunto.path(journalName()))) {
        for (const QString& nome : knownNames) {
            QFile::remove(conjunto.path(nome) + newSuffix());
            QFile::remove(conjunto.path(nome) + previousSuffix());
        }
    }
    return devolvidos;
}

}  // namespace korupdate
