#pragma once

#include "korconn/KorConn.h"
#include "platform/com/Object.h"

namespace korconn {

// Sends a movement file to the insurer (class "KorConn.Movimento").
class Movimento final : public platform::com::Object<_Movimento> {
public:
    explicit Movimento(platform::com::ServerModule& modulo);

    HRESULT put_SubGrupo(const QString& valor) override;
    HRESULT get_SubGrupo(QString* valor) override;
    HRESULT raw_Enviar(bool* resultado) override;
};

}  // namespace korconn
