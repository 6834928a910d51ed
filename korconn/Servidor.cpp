/*
 * Exposes the library's five classes to a component loader. DllGetClassObject matches a class
 * identifier to a factory for that class, and every factory is bound to the single ServerModule
 * from Modulo(), which DllCanUnloadNow consults. Registration and unregistration both build their
 * entries with Registro, from the path of the library file that holds this code.
 */
#include "korconn/Servidor.h"

#include "korconn/Atualizar.h"
#include "korconn/BarraDeProgresso.h"
#include "korconn/Erro.h"
#include "korconn/Fatura.h"
#include "korconn/KorConn.h"
#include "korconn/Movimento.h"
#include "platform/com/ErrorInfo.h"

namespace korconn {
namespace {

using platform::com::ClassFactory;
using platform::com::HRESULT;
using platform::com::IClassFactory;

// Only its address matters: modulePath uses it to find the file this code was loaded from.
const char MarcadorDoServidor = 0;

template <class Classe>
HRESULT Fabrica(const QUuid& iid, void** object) {
    // The creating reference is dropped right after the query, whether the query succeeded or not.
    auto* fabrica = new ClassFactory<Classe>(Modulo());
    const HRESULT resultado = fabrica->QueryInterface(iid, object);
    fabrica->Release();
    return resultado;
}

}  // namespace

platform::com::ServerModule& Modulo() {
    // A function-local static, built on first call and shared by every factory and entry point.
    static platform::com::ServerModule modulo;
    return modulo;
}

platform::com::ServerEntries Registro(const QString& caminho) {
    platform::com::ServerEntries e;
    e.libraryPath = caminho;
    e.libid = LIBID_KorConn;
    e.libraryName = QStringLiteral("KorConn");
    e.version = QString::fromLatin1(VersaoBibliotecaTipos);
    e.classes = {
        {CLSID_BarraDeProgresso, QString::fromLatin1(ProgIdBarraDeProgresso),
         QStringLiteral("BarraDeProgresso")},
        {CLSID_Movimento, QString::fromLatin1(ProgIdMovimento), QStringLiteral("Movimento")},
        {CLSID_Atualizar, QString::fromLatin1(ProgIdAtualizar), QStringLiteral("Atualizar")},
        {CLSID_Fatura, QString::fromLatin1(ProgIdFatura), QStringLiteral("Fatura")},
        {CLSID_Erro, QString::fromLatin1(ProgIdErro), QStringLiteral("Erro")},
    };
    // The name _Fatura is written for two identifiers: the current interface and IID__Fatura_1_0.
    e.interfaces = {
        {_BarraDeProgresso::iid, QStringLiteral("_BarraDeProgresso")},
        {_Movimento::iid, QStringLiteral("_Movimento")},
        {_Atualizar::iid, QStringLiteral("_Atualizar")},
        {_Fatura::iid, QStringLiteral("_Fatura")},
        {IID__Fatura_1_0, QStringLiteral("_Fatura")},
        {_Erro::iid, QStringLiteral("_Erro")},
    };
    return e;
}

}  // namespace korconn

extern "C" {

platform::com::HRESULT DllGetClassObject(const QUuid& clsid, const QUuid& iid, void** object) {
    using namespace korconn;
    // A null out-pointer fails at once; otherwise it is cleared first, so an unknown class returns
    // with it null.
    if (!object) {
        return platform::com::E_POINTER;
    }
    *object = nullptr;
    if (clsid == CLSID_BarraDeProgresso) {
        return Fabrica<BarraDeProgresso>(iid, object);
    }
    if (clsid == CLSID_Movimento) {
        return Fabrica<Movimento>(iid, object);
    }
    if (clsid == CLSID_Atualizar) {
        return Fabrica<Atualizar>(iid, object);
    }
    if (clsid == CLSID_Fatura) {
        return Fabrica<Fatura>(iid, object);
    }
    if (clsid == CLSID_Erro) {
        return Fabrica<Erro>(iid, object);
    }
    return platform::com::CLASS_E_CLASSNOTAVAILABLE;
}

platform::com::HRESULT DllCanUnloadNow() {
    return korconn::Modulo().canUnload() ? platform::com::S_OK : platform::com::S_FALSE;
}

platform::com::HRESULT DllRegisterServer() {
    const QString caminho = platform::com::modulePath(&korconn::MarcadorDoServidor);
    // With no module path, nothing is registered and SELFREG_E_CLASS is returned; unregistration
    // does not make this check.
    if (caminho.isEmpty()) {
        return platform::com::SELFREG_E_CLASS;
    }
    return platform::com::registerServer(korconn::Registro(caminho));
}

platform::com::HRESULT DllUnregisterServer() {
    return platform::com::unregisterServer(
        korconn::Registro(platform::com::modulePath(&korconn::MarcadorDoServidor)));
}

}  // extern "C"
