#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace platform::registry {

// The machine's registry as the program sees it: keys named by their whole path
// from a root ("HKEY_LOCAL_MACHINE\Software\Vantora\KorMov"), each holding typed
// values and sub-keys. Key and value names compare without regard to letter
// case. The empty value name is the key's default value.
//
// The store is one file, "KORMOV.reg" in the program folder, rewritten whole
// and atomically on every change under a lock file, so the program and the
// updater never see half a change. Values under
// "HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Run" are also
// written as XDG autostart entries, so the desktop starts them at the next
// logon as Windows does, for the installation whose folder holds the store.
//
// A change is checked whole before anything is written: a refused one (false)
// changes neither the store nor the autostart entries. A store file that
// cannot be read entirely is never written over: every change to it raises
// platform::Error, naming the file, and the file stays as it is. A change
// rewrites the lines of the keys and values it touches; every other line is
// written back byte for byte as it was read.
//
// The file is kept to 1 MiB, far beyond the short words and paths it holds:
// a larger one (damaged, or not the store) raises platform::Error on every
// read and change without being read, and a change that would make it larger
// raises platform::Error and writes nothing.
enum class Type { Sz, ExpandSz, Dword };

struct Value {
    Type type = Type::Sz;
    QString text;             // Sz and ExpandSz
    std::uint32_t dword = 0;  // Dword

    static Value sz(const QString& text) { return {Type::Sz, text, 0}; }
    static Value dwordValue(std::uint32_t v) { return {Type::Dword, {}, v}; }
    bool operator==(const Value&) const = default;
};

inline const QString kLocalMachine = QStringLiteral("HKEY_LOCAL_MACHINE");
inline const QString kClassesRoot = QStringLiteral("HKEY_CLASSES_ROOT");
inline const QString kCurrentUser = QStringLiteral("HKEY_CURRENT_USER");
inline const QString kRunKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");

class Registry {
public:
    // The registry of the program folder in force.
    Registry();
    explicit Registry(QString filePath);

    const QString& path() const { return path_; }

    // A key path is valid when it starts with one of the three roots and has no
    // empty part; every operation refuses (false / nothing) an invalid one.
    static bool validKey(const QString& key);

    bool createKey(const QString& key) const;
    bool keyExists(const QString& key) const;
    // Removes the key with its values and every sub-key below it.
    bool deleteKey(const QString& key) const;
    QStringList subKeys(const QString& key) const;
    QStringList valueNames(const QString& key) const;

    // Creates the key when missing.
    bool setValue(const QString& key, const QString& name, const Value& value) const;
    std::optional<Value> value(const QString& key, const QString& name) const;
    // The text of a Sz/ExpandSz value; nothing for a missing or numeric one.
    std::optional<QString> text(const QString& key, const QString& name) const;
    bool deleteValue(const QString& key, const QString& name) const;

private:
    QString path_;
};

}  // namespace platform::registry
