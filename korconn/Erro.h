#pragma once

#include "korconn/KorConn.h"
#include "platform/com/Object.h"

#include <QString>

namespace korconn {

// Reports the error pending on the calling thread (class "KorConn.Erro").
class Erro final : public platform::com::Object<_Erro> {
public:
    explicit Erro(platform::com::ServerModule& modulo);

    HRESULT raw_Tratar() override;
};

// The report's text for an error with these number, place and description.
QString TextoDoRelatorio(std::int32_t numero, const QString& local, const QString& descricao);

// The place shown for a source: while the initial-load mode is on, every
// "Fatura -" reads "Carga Inicial -".
QString LocalDoErro(const QString& fonte);

// Shows the report of the pending error (which is then no longer pending),
// logs it and stops the progress window; nothing when no error (or one
// numbered 0) is pending.
void Tratar();

}  // namespace korconn
