#pragma once

#include "korconn/KorConn.h"
#include "platform/com/Object.h"

namespace korconn {

// Update check and update lock (class "KorConn.Atualizar").
class Atualizar final : public platform::com::Object<_Atualizar> {
public:
    explicit Atualizar(platform::com::ServerModule& modulo);

    HRESULT raw_ExisteUpdateDoSistema(bool* resultado) override;
    HRESULT raw_TravarSistema() override;
    HRESULT raw_SistemaTravado(bool* resultado) override;
};

}  // namespace korconn
