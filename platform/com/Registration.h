#pragma once

#include "platform/com/Com.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace platform::com {

// What a component library writes into the registry to be found by class name:
// for each class its ProgID and the library as its in-process server, its type
// library and interfaces.
struct ClassEntry {
    QUuid clsid;
    QString progid;
    QString name;
};

struct InterfaceEntry {
    QUuid iid;
    QString name;
};

struct ServerEntries {
    QString libraryPath;
    QUuid libid;
    QString libraryName;
    QString version;  // of the type library ("1.1")
    QString threadingModel = QStringLiteral("Apartment");
    QList<ClassEntry> classes;
    QList<InterfaceEntry> interfaces;
};

// Registry key of a class identifier: "HKEY_CLASSES_ROOT\CLSID\{...}".
QString clsidKey(const QUuid& clsid);
QString progidKey(const QString& progid);
QString uuidText(const QUuid& id);

// Both return S_OK or SELFREG_E_CLASS when the registry could not be written.
HRESULT registerServer(const ServerEntries& entries);
HRESULT unregisterServer(const ServerEntries& entries);

// The absolute path of the library (or program) file that holds `address`.
QString modulePath(const void* address);

}  // namespace platform::com
