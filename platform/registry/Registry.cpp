#include "platform/registry/Registry.h"

#include "platform/errors/Error.h"
#include "platform/registry/Autostart.h"
#include "platform/settings/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <map>
#include <utility>
#include <vector>

namespace platform::registry {
namespace {

const QByteArray kHeader = "KORMOV-REGISTRO 1";

// The store holds short words, paths and command lines; a file past this
// size is a damaged or foreign one, refused before it is read into memory.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

const QString kSource = QStringLiteral("Registro");

// A value or key keeps the line it was read from, byte for byte, until it
// changes: a text that is no valid UTF-8 would come back re-encoded.
struct NamedValue {
    QString name;
    Value value;
    QByteArray line;  // as read; empty for one written here
};

struct Key {
    QString path;  // as first written
    std::vector<NamedValue> values;
    QByteArray line;  // as read; empty for one written here
};

// Every key by its path in lower case; parents always exist for a child.
using Tree = std::map<QString, Key>;

QString canonical(const QString& key) {
    return key.toLower();
}

QStringList parts(const QString& key) {
    return key.split(u'\\');
}

bool isRoot(const QString& part) {
    return part.compare(kLocalMachine, Qt::CaseInsensitive) == 0 ||
           part.compare(kClassesRoot, Qt::CaseInsensitive) == 0 ||
           part.compare(kCurrentUser, Qt::CaseInsensitive) == 0;
}

QString escaped(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        } else {
            out += c;
        }
    }
    return out;
}

// Reads a quoted text starting at `pos` (on the opening quote); leaves `pos`
// after the closing quote.
std::optional<QString> unquoted(const QString& line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != u'"') {
        return std::nullopt;
    }
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return out;
        }
        if (c == u'\\' && pos + 1 < line.size()) {
            const QChar next = line[++pos];
            if (next == u'u' && pos + 4 < line.size()) {
                bool ok = false;
                const ushort code = line.mid(pos + 1, 4).toUShort(&ok, 16);
                if (!ok) {
                    return std::nullopt;
                }
                out += QChar(code);
                pos += 4;
            } else {
                out += next;
            }
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

QByteArray valueLine(const NamedValue& v) {
    QString text = v.name.isEmpty() ? QStringLiteral("@") : u'"' + escaped(v.name) + u'"';
    switch (v.value.type) {
        case Type::Sz:
            text += QStringLiteral("=sz:\"") + escaped(v.value.text) + u'"';
            break;
        case Type::ExpandSz:
            text += QStringLiteral("=expand_sz:\"") + escaped(v.value.text) + u'"';
            break;
        case Type::Dword:
            text += QStringLiteral("=dword:%1").arg(v.value.dword, 8, 16, QChar(u'0'));
            break;
    }
    return text.toUtf8();
}

QByteArray serialised(const Tree& tree) {
    QByteArray bytes = kHeader + '\n';
    for (const auto& [id, key] : tree) {
        bytes += key.line.isEmpty() ? '[' + key.path.toUtf8() + ']' : key.line;
        bytes += '\n';
        for (const auto& v : key.values) {
            bytes += v.line.isEmpty() ? valueLine(v) : v.line;
            bytes += '\n';
        }
    }
    return bytes;
}

std::optional<NamedValue> parsedValue(const QString& line) {
    NamedValue nv;
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        pos = 1;
    } else if (auto name = unquoted(line, pos)) {
        nv.name = *name;
    } else {
        return std::nullopt;
    }
    const QString rest = line.mid(pos);
    if (rest.startsWith(QStringLiteral("=sz:")) || rest.startsWith(QStringLiteral("=expand_sz:"))) {
        nv.value.type = rest.startsWith(QStringLiteral("=sz:")) ? Type::Sz : Type::ExpandSz;
        qsizetype at = rest.indexOf(u':') + 1;
        auto text = unquoted(rest, at);
        if (!text) {
            return std::nullopt;
        }
        nv.value.text = *text;
        return nv;
    }
    if (rest.startsWith(QStringLiteral("=dword:"))) {
        bool ok = false;
        nv.value.type = Type::Dword;
        nv.value.dword = rest.mid(7).toUInt(&ok, 16);
        return ok ? std::optional<NamedValue>(nv) : std::nullopt;
    }
    return std::nullopt;
}

// What a file holds, and whether all of it was understood: a file that was
// not is never written over, or whatever could not be read would be lost.
struct Loaded {
    Tree tree;
    bool intact = true;
};

[[noreturn]] void tooLarge(const QString& path) {
    throw Error(erroPrograma, kSource,
                QStringLiteral("O arquivo de registro %1 passa de %2 bytes, o tamanho que ele "
                               "pode ter; ele não foi lido nem alterado.")
                    .arg(path)
                    .arg(kMaxFileBytes));
}

// A missing or empty file is an empty registry. Lines may end in CR LF and the
// file may start with a UTF-8 byte-order mark, as an editor saves it. Reading
// goes on past a line that does not parse, so readers still see the rest. A
// file past the size limit raises platform::Error, its size told before any
// of it is read (and no more than the limit read if it grows meanwhile).
Loaded load(const QString& path) {
    Loaded loaded;
    QFile file(path);
    if (!file.exists()) {
        return loaded;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.intact = false;
        return loaded;
    }
    if (file.size() > kMaxFileBytes) {
        tooLarge(path);
    }
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        tooLarge(path);
    }
    if (bytes.isEmpty()) {
        return loaded;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
    }
    if (lines.front().trimmed() != kHeader) {
        loaded.intact = false;
        return loaded;
    }
    Key* current = nullptr;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        if (line.isEmpty()) {
            continue;
        }
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString path = line.mid(1, line.size() - 2);
            if (!Registry::validKey(path)) {
                current = nullptr;
                loaded.intact = false;
                continue;
            }
            Key& key = loaded.tree[canonical(path)];
            key.path = path;
            key.line = lines[i];
            current = &key;
        } else if (auto nv = current ? parsedValue(line) : std::nullopt) {
            nv->line = lines[i];
            current->values.push_back(std::move(*nv));
        } else {
            loaded.intact = false;
        }
    }
    return loaded;
}

Tree read(const QString& path) {
    return load(path).tree;
}

void ensureKey(Tree& tree, const QString& key) {
    const QStringList p = parts(key);
    QString path;
    for (const QString& part : p) {
        path = path.isEmpty() ? part : path + u'\\' + part;
        Key& k = tree[canonical(path)];
        if (k.path.isEmpty()) {
            k.path = path;
        }
    }
}

[[noreturn]] void wouldBeTooLarge(const QString& path) {
    throw Error(erroPrograma, kSource,
                QStringLiteral("A alteração faria o arquivo de registro %1 passar de %2 "
                               "bytes, o tamanho que ele pode ter; nada foi gravado nele.")
                    .arg(path)
                    .arg(kMaxFileBytes));
}

bool save(const QString& path, const Tree& tree) {
    const QByteArray bytes = serialised(tree);
    if (bytes.size() > kMaxFileBytes) {
        wouldBeTooLarge(path);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(bytes);
    return file.commit();
}

// Runs `change` on the loaded tree under the lock and saves the result when
// `change` says something changed.
template <class Change>
bool modify(const QString& path, Change&& change) {
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(10000)) {
        return false;
    }
    Loaded loaded = load(path);
    if (!loaded.intact) {
        throw Error(erroPrograma, kSource,
                    QStringLiteral("O arquivo de registro %1 não pôde ser lido por inteiro; "
                                   "nada foi gravado nele e ele foi mantido como está.")
                        .arg(path));
    }
    if (!change(loaded.tree)) {
        return false;
    }
    return save(path, loaded.tree);
}

bool isRunKey(const QString& key) {
    return key.compare(kRunKey, Qt::CaseInsensitive) == 0;
}

bool isUnder(const QString& key, const QString& ancestor) {
    return key.compare(ancestor, Qt::CaseInsensitive) == 0 ||
           key.startsWith(ancestor + u'\\', Qt::CaseInsensitive);
}

std::vector<NamedValue>::const_iterator find(const Key& key, const QString& name) {
    for (auto it = key.values.begin(); it != key.values.end(); ++it) {
        if (it->name.compare(name, Qt::CaseInsensitive) == 0) {
            return it;
        }
    }
    return key.values.end();
}

bool mirrorsRun(const Value& v) {
    return v.type == Type::Sz || v.type == Type::ExpandSz;
}

}  // namespace

Registry::Registry() : Registry(programPath(QStringLiteral("KORMOV.reg"))) {}

Registry::Registry(QString filePath) : path_(std::move(filePath)) {}

bool Registry::validKey(const QString& key) {
    const QStringList p = parts(key);
    if (p.isEmpty() || !isRoot(p.front())) {
        return false;
    }
    for (const QString& part : p) {
        if (part.isEmpty()) {
            return false;
        }
        for (const QChar c : part) {
            if (c.unicode() < 0x20) {
                return false;
            }
        }
    }
    return true;
}

bool Registry::createKey(const QString& key) const {
    if (!validKey(key)) {
        return false;
    }
    return modify(path_, [&](Tree& tree) {
        ensureKey(tree, key);
        return true;
    });
}

bool Registry::keyExists(const QString& key) const {
    if (!validKey(key)) {
        return false;
    }
    return parts(key).size() == 1 || read(path_).count(canonical(key)) > 0;
}

bool Registry::deleteKey(const QString& key) const {
    if (!validKey(key) || parts(key).size() == 1) {
        return false;
    }
    QStringList runNames;
    const bool saved = modify(path_, [&](Tree& tree) {
        bool found = false;
        for (auto it = tree.begin(); it != tree.end();) {
            if (isUnder(it->second.path, key)) {
                if (isRunKey(it->second.path)) {
                    for (const auto& v : it->second.values) {
                        if (validAutostartName(v.name)) {
                            runNames << v.name;
                        }
                    }
                }
                it = tree.erase(it);
                found = true;
            } else {
                ++it;
            }
        }
        return found;
    });
    bool mirrored = true;
    for (const QString& name : runNames) {
        mirrored = removeAutostart(name) && mirrored;
    }
    return saved && mirrored;
}

QStringList Registry::subKeys(const QString& key) const {
    QStringList names;
    if (!validKey(key)) {
        return names;
    }
    const qsizetype depth = parts(key).size();
    for (const auto& [id, k] : read(path_)) {
        const QStringList p = parts(k.path);
        if (p.size() == depth + 1 && isUnder(k.path, key)) {
            names << p.back();
        }
    }
    return names;
}

QStringList Registry::valueNames(const QString& key) const {
    QStringList names;
    if (!validKey(key)) {
        return names;
    }
    const Tree tree = read(path_);
    if (auto it = tree.find(canonical(key)); it != tree.end()) {
        for (const auto& v : it->second.values) {
            names << v.name;
        }
    }
    return names;
}

bool Registry::setValue(const QString& key, const QString& name, const Value& value) const {
    if (!validKey(key) || name.contains(QChar(0))) {
        return false;
    }
    // Each character takes a byte at least: no need to build the file to
    // know that one this large does not fit.
    if (name.size() + value.text.size() > kMaxFileBytes) {
        wouldBeTooLarge(path_);
    }
    // A Run value is also an autostart entry: everything that entry needs is
    // checked before the store changes, so a refusal leaves both as they were.
    const bool mirrored = isRunKey(key) && mirrorsRun(value);
    if (mirrored && (!validAutostartName(name) || value.text.contains(QChar(0)))) {
        return false;
    }
    QString storedName = name;  // a value keeps the name it was first written with
    std::optional<NamedValue> previous;
    const bool saved = modify(path_, [&](Tree& tree) {
        ensureKey(tree, key);
        Key& k = tree[canonical(key)];
        auto it = find(k, name);
        if (it != k.values.end()) {
            auto& existing = k.values[static_cast<std::size_t>(it - k.values.begin())];
            storedName = existing.name;
            previous = existing;
            existing.value = value;
            existing.line.clear();
        } else {
            k.values.push_back({name, value, {}});
        }
        return true;
    });
    if (!saved || !mirrored) {
        return saved;
    }
    if (writeAutostart(storedName, value.text, QFileInfo(path_).absolutePath())) {
        return true;
    }
    // The entry could not be written: the store goes back to what it held.
    modify(path_, [&](Tree& tree) {
        Key& k = tree[canonical(key)];
        const auto it = find(k, storedName);
        if (it == k.values.end()) {
            return false;
        }
        const auto index = static_cast<std::size_t>(it - k.values.begin());
        if (previous) {
            k.values[index] = *previous;
        } else {
            k.values.erase(k.values.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return true;
    });
    return false;
}

std::optional<Value> Registry::value(const QString& key, const QString& name) const {
    if (!validKey(key)) {
        return std::nullopt;
    }
    const Tree tree = read(path_);
    const auto it = tree.find(canonical(key));
    if (it == tree.end()) {
        return std::nullopt;
    }
    const auto v = find(it->second, name);
    if (v == it->second.values.end()) {
        return std::nullopt;
    }
    return v->value;
}

std::optional<QString> Registry::text(const QString& key, const QString& name) const {
    const auto v = value(key, name);
    if (!v || v->type == Type::Dword) {
        return std::nullopt;
    }
    return v->text;
}

bool Registry::deleteValue(const QString& key, const QString& name) const {
    if (!validKey(key)) {
        return false;
    }
    QString storedName;  // the autostart entry carries the name as first written
    const bool saved = modify(path_, [&](Tree& tree) {
        const auto it = tree.find(canonical(key));
        if (it == tree.end()) {
            return false;
        }
        auto& values = it->second.values;
        const auto v = find(it->second, name);
        if (v == values.end()) {
            return false;
        }
        storedName = v->name;
        values.erase(v);
        return true;
    });
    // A name that is no plain file name never had an entry to remove.
    if (saved && isRunKey(key) && validAutostartName(storedName)) {
        return removeAutostart(storedName);
    }
    return saved;
}

}  // namespace platform::registry
