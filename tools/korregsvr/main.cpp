// korregsvr [-u] [-s] LIBRARY
// Loads a component library and calls its DllRegisterServer (or, with -u, its
// DllUnregisterServer). Exit status: 0 done, 1 bad arguments, 3 the library
// cannot be loaded, 4 it has no such entry point, 5 the call failed. -s prints
// nothing on success.
#include "platform/com/Com.h"
#include "platform/com/ErrorInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <dlfcn.h>

namespace {

enum Status { Done = 0, BadArguments = 1, LoadFailed = 3, NoEntry = 4, CallFailed = 5 };

int usage() {
    QTextStream(stderr) << "uso: korregsvr [-u] [-s] BIBLIOTECA\n";
    return BadArguments;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool unregister = false;
    bool silent = false;
    QString library;
    const QStringList args = app.arguments().mid(1);
    for (const QString& a : args) {
        if (a == QLatin1String("-u") || a == QLatin1String("/u")) {
            unregister = true;
        } else if (a == QLatin1String("-s") || a == QLatin1String("/s")) {
            silent = true;
        } else if (library.isEmpty() && !a.startsWith(u'-')) {
            library = a;
        } else {
            return usage();
        }
    }
    if (library.isEmpty()) {
        return usage();
    }
    QTextStream err(stderr);
    const QFileInfo file(library);
    // A missing path is reported with its own message but still exits with the load-failure
    // status.
    if (!file.isFile()) {
        err << "korregsvr: biblioteca não encontrada: " << library << '\n';
        return LoadFailed;
    }
    // The absolute path keeps dlopen from searching the library path for a bare name. RTLD_NOW
    // resolves every symbol at load, so unresolved symbols fail here rather than later inside the
    // call.
    void* handle =
        dlopen(QFile::encodeName(file.absoluteFilePath()).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = dlerror();
        err << "korregsvr: não foi possível carregar " << library << ": "
            << (text ? QString::fromLocal8Bit(text) : QString()) << '\n';
        return LoadFailed;
    }
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    // Both entry points are cast to the same function type, so one call path serves register and
    // unregister.
    const auto call = reinterpret_cast<platform::com::DllRegisterServerFn>(dlsym(handle, entry));
    if (!call) {
        err << "korregsvr: " << library << " não tem o ponto de entrada " << entry << '\n';
        return NoEntry;
    }
    // Cleared first so error info left from earlier is not reported as this call's failure.
    platform::com::clearErrorInfo();
    const platform::com::HRESULT result = call();
    if (platform::com::failed(result)) {
        // The library's own error info is preferred; without it the description is derived from
        // the HRESULT alone.
        const auto error = platform::com::takeErrorInfo();
        err << "korregsvr: " << entry << " falhou em " << library << ": "
            << (error ? error->description()
                      : platform::com::errorFromHresult(result).description())
            << '\n';
        return CallFailed;
    }
    // -s silences only the success line; every error message above is still written to stderr.
    if (!silent) {
        QTextStream(stdout) << entry << " executado com sucesso em " << library << '\n';
    }
    return Done;
}
