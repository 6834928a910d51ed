#include "korconn/Movimento.h"

#include "korconn/Falhas.h"
#include "korconn/modGeral.h"

namespace korconn {

Movimento::Movimento(platform::com::ServerModule& modulo) : Object(modulo) {
    Inicializar();
}

HRESULT Movimento::put_SubGrupo(const QString&) {
    return platform::com::guarded([] { NaoDisponivel(QStringLiteral("Movimento.SubGrupo")); });
}

HRESULT Movimento::get_SubGrupo(QString* valor) {
    if (!valor) {
        return platform::com::E_POINTER;
    }
    return platform::com::guarded([] { NaoDisponivel(QStringLiteral("Movimento.SubGrupo")); });
}

HRESULT Movimento::raw_Enviar(bool* resultado) {
    if (!resultado) {
        return platform::com::E_POINTER;
    }
    *resultado = false;
    return platform::com::guarded([] { NaoDisponivel(QStringLiteral("Movimento.Enviar")); });
}

}  // namespace korconn
