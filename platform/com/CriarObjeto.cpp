/*
 * Creates component objects from a ProgID. CriarObjeto checks the name's form, reads the class
 * identifier under the ProgID key and reads the library path under the class's InprocServer32 key.
 * It loads the library through a process-wide cache, looks up DllGetClassObject, takes the class
 * factory and creates the object through IUnknown. A failure at any of these steps raises error
 * 429 from CriarObjeto with the reason. The exception is the object's own creation, which raises
 * the library's error.
 */
#include "platform/com/CriarObjeto.h"

#include "platform/com/Registration.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include <dlfcn.h>

#include <map>

namespace platform::com {
namespace {

const QString kSource = QStringLiteral("CriarObjeto");

[[noreturn]] void refuse(const QString& progid, const QString& reason) {
    throw Error(
        erroCriacaoObjeto, kSource,
        QStringLiteral("O componente não pode criar o objeto \"%1\": %2.").arg(progid, reason));
}

// A library once loaded stays loaded for the life of the process: objects and
// windows it made may outlive any one caller's references.
void* loadedLibrary(const QString& path, QString& failure) {
    static QMutex mutex;
    static std::map<QString, void*> libraries;
    const QMutexLocker locker(&mutex);
    // The map is keyed by the canonical path, so one file reached by different paths is loaded
    // once.
    if (auto it = libraries.find(path); it != libraries.end()) {
        return it->second;
    }
    // RTLD_NOW resolves every symbol at load, so a library with a missing symbol fails here rather
    // than at a later call.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = dlerror();
        failure = text ? QString::fromLocal8Bit(text) : QString();
        // A failed load is not cached, so the next call tries again.
        return nullptr;
    }
    libraries.emplace(path, handle);
    return handle;
}

}  // namespace

bool validProgId(const QString& progid) {
    static const QRegularExpression form(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z0-9_]+)+$"));
    // "KorConn.Erro" passes; "Erro" fails for lacking a dot, and anything over 39 characters fails
    // before the pattern runs.
    return progid.size() <= 39 && form.match(progid).hasMatch();
}

Ptr<IUnknown> CriarObjeto(const QString& progid) {
    if (!validProgId(progid)) {
        refuse(progid, QStringLiteral("nome de classe inválido"));
    }
    const platform::registry::Registry reg;
    const auto clsidText = reg.text(progidKey(progid) + QStringLiteral("\\CLSID"), {});
    // Missing text and unparsable text both give a null identifier, which is reported as not
    // registered.
    const QUuid clsid = clsidText ? QUuid::fromString(*clsidText) : QUuid();
    if (clsid.isNull()) {
        refuse(progid, QStringLiteral("classe não registrada"));
    }
    const auto library = reg.text(clsidKey(clsid) + QStringLiteral("\\InprocServer32"), {});
    if (!library || library->isEmpty()) {
        refuse(progid, QStringLiteral("biblioteca da classe não registrada"));
    }
    const QFileInfo file(*library);
    if (!file.isAbsolute() || !file.isFile()) {
        refuse(progid, QStringLiteral("biblioteca não encontrada (%1)").arg(*library));
    }
    QString failure;
    void* handle = loadedLibrary(file.canonicalFilePath(), failure);
    if (!handle) {
        refuse(progid, QStringLiteral("biblioteca inválida (%1)").arg(failure));
    }
    const auto getClassObject =
        reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    if (!getClassObject) {
        refuse(progid, QStringLiteral("a biblioteca %1 não é um componente").arg(*library));
    }
    // An error the caller left pending for a report stays pending.
    Ptr<IClassFactory> factory;
    // A success that leaves no factory is refused as well.
    if (failed(getClassObject(clsid, IClassFactory::iid, factory.put())) || !factory) {
        refuse(progid, QStringLiteral("a biblioteca não serve a classe"));
    }
    Ptr<IUnknown> object;
    // A failing creation raises, through check, the error the library left pending, or one made
    // from its code.
    check(factory->CreateInstance(nullptr, IUnknown::iid, object.put()));
    return object;
}

}  // namespace platform::com
