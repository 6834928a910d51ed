#pragma once

#include "korconn/KorConn.h"
#include "platform/com/Object.h"

#include <QString>

namespace korconn {

// Sends a movement file to the insurer (class "KorConn.Movimento").
class Movimento final : public platform::com::Object<_Movimento> {
public:
    explicit Movimento(platform::com::ServerModule& modulo);

    HRESULT put_SubGrupo(const QString& valor) override;
    HRESULT get_SubGrupo(QString* valor) override;
    HRESULT raw_Enviar(bool* resultado) override;

private:
    void SubGrupo(const QString& pCodigoDoSubGrupo);
    bool Enviar();
    bool MovimentoProntoParaUpload();
    bool UploadDoMovimento();
    void ExclusaoDeArquivosSubGrupo();

    // The send file's name (no folder) and its archive's name.
    QString arquivoMovimento_;
    QString arquivoZsg_;
    QString caminhoEnvio_;
};

}  // namespace korconn
