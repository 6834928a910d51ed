/*
 * Writes and removes the registry entries by which a component library is found from a ProgID.
 * registerServer writes the type library key and one key per interface. For each class it writes
 * the CLSID key with its in-process server, threading model, ProgID, type library and version,
 * plus a ProgID key pointing back to the class. unregisterServer deletes those keys. Both turn a
 * raised platform::Error into a warning and SELFREG_E_CLASS, so nothing is thrown past the
 * library's entry point.
 */
#include "platform/com/Registration.h"

#include "platform/errors/Error.h"
#include "platform/registry/Registry.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace platform::com {
namespace {

using platform::registry::Registry;
using platform::registry::Value;

QString classesKey(const QString& rest) {
    return platform::registry::kClassesRoot + u'\\' + rest;
}

// Declared ahead so the public wrappers can call them; they are defined further down.
HRESULT registerEntries(const ServerEntries& e);
HRESULT unregisterEntries(const ServerEntries& e);

}  // namespace

QString uuidText(const QUuid& id) {
    // Braced and upper case, the same form CriarObjeto reads back with QUuid::fromString.
    return id.toString(QUuid::WithBraces).toUpper();
}

QString clsidKey(const QUuid& clsid) {
    return classesKey(QStringLiteral("CLSID\\") + uuidText(clsid));
}

QString progidKey(const QString& progid) {
    return classesKey(progid);
}

HRESULT registerServer(const ServerEntries& e) {
    try {
        return registerEntries(e);
    } catch (const platform::Error& erro) {
        // Nothing raised may cross the library's entry point.
        qWarning("%s", qUtf8Printable(erro.description()));
        return SELFREG_E_CLASS;
    }
}

HRESULT unregisterServer(const ServerEntries& e) {
    try {
        return unregisterEntries(e);
    } catch (const platform::Error& erro) {
        qWarning("%s", qUtf8Printable(erro.description()));
        return SELFREG_E_CLASS;
    }
}

namespace {

HRESULT registerEntries(const ServerEntries& e) {
    const Registry reg;
    const QString libid = uuidText(e.libid);
    const QString typelib = classesKey(QStringLiteral("TypeLib\\") + libid + u'\\' + e.version);
    // The writes are chained with &&: after the first failure every later write, including those
    // in the loops, is skipped.
    bool ok = reg.setValue(typelib, {}, Value::sz(e.libraryName)) &&
              reg.setValue(typelib + QStringLiteral("\\0\\linux"), {}, Value::sz(e.libraryPath)) &&
              reg.setValue(typelib + QStringLiteral("\\FLAGS"), {}, Value::sz(QStringLiteral("0")));
    for (const InterfaceEntry& i : e.interfaces) {
        const QString key = classesKey(QStringLiteral("Interface\\") + uuidText(i.iid));
        ok = ok && reg.setValue(key, {}, Value::sz(i.name)) &&
             reg.setValue(key + QStringLiteral("\\TypeLib"), {}, Value::sz(libid)) &&
             reg.setValue(key + QStringLiteral("\\TypeLib"), QStringLiteral("Version"),
                          Value::sz(e.version));
    }
    for (const ClassEntry& c : e.classes) {
        const QString key = clsidKey(c.clsid);
        // The class key's default value is the ProgID, and the ProgID key's CLSID subkey holds the
        // class identifier, so each side names the other.
        ok = ok && reg.setValue(key, {}, Value::sz(c.progid)) &&
             reg.setValue(key + QStringLiteral("\\InprocServer32"), {}, Value::sz(e.libraryPath)) &&
             reg.setValue(key + QStringLiteral("\\InprocServer32"),
                          QStringLiteral("ThreadingModel"), Value::sz(e.threadingModel)) &&
             reg.setValue(key + QStringLiteral("\\ProgID"), {}, Value::sz(c.progid)) &&
             reg.setValue(key + QStringLiteral("\\TypeLib"), {}, Value::sz(libid)) &&
             reg.setValue(key + QStringLiteral("\\VERSION"), {}, Value::sz(e.version)) &&
             reg.setValue(progidKey(c.progid), {}, Value::sz(c.progid)) &&
             reg.setValue(progidKey(c.progid) + QStringLiteral("\\CLSID"), {},
                          Value::sz(uuidText(c.clsid)));
    }
    return ok ? S_OK : SELFREG_E_CLASS;
}

HRESULT unregisterEntries(const ServerEntries& e) {
    const Registry reg;
    bool ok = true;
    const auto remove = [&](const QString& key) {
        if (reg.keyExists(key)) {
            // deleteKey is evaluated before the &&, so every removal is tried even after one
            // fails; a key that is absent does not count as a failure.
            ok = reg.deleteKey(key) && ok;
        }
    };
    for (const ClassEntry& c : e.classes) {
        remove(clsidKey(c.clsid));
        remove(progidKey(c.progid));
    }
    for (const InterfaceEntry& i : e.interfaces) {
        remove(classesKey(QStringLiteral("Interface\\") + uuidText(i.iid)));
    }
    // The type library is removed at the libid key, above the version subkey that registration
    // wrote.
    remove(classesKey(QStringLiteral("TypeLib\\") + uuidText(e.libid)));
    return ok ? S_OK : SELFREG_E_CLASS;
}

}  // namespace

QString modulePath(const void* address) {
    Dl_info info{};
    // An address in no loaded object, or one without a file name, gives an empty path.
    if (dladdr(address, &info) == 0 || !info.dli_fname) {
        return {};
    }
    // The path is canonical, like the path CriarObjeto keys its loaded libraries by.
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

}  // namespace platform::com
