#include "korconn/Atualizar.h"

#include "korconn/Falhas.h"
#include "korconn/modGeral.h"

namespace korconn {

Atualizar::Atualizar(platform::com::ServerModule& modulo) : Object(modulo) {
    Inicializar();
}

HRESULT Atualizar::raw_ExisteUpdateDoSistema(bool* resultado) {
    if (!resultado) {
        return platform::com::E_POINTER;
    }
    *resultado = false;
    return platform::com::guarded(
        [] { NaoDisponivel(QStringLiteral("Atualizar.ExisteUpdateDoSistema")); });
}

HRESULT Atualizar::raw_TravarSistema() {
    return platform::com::guarded([] { NaoDisponivel(QStringLiteral("Atualizar.TravarSistema")); });
}

HRESULT Atualizar::raw_SistemaTravado(bool* resultado) {
    if (!resultado) {
        return platform::com::E_POINTER;
    }
    *resultado = false;
    return platform::com::guarded(
        [] { NaoDisponivel(QStringLiteral("Atualizar.SistemaTravado")); });
}

}  // namespace korconn
