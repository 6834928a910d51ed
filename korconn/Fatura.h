#pragma once

#include "korconn/KorConn.h"
#include "platform/com/Object.h"

#include <QString>
#include <QStringList>

namespace korconn {

// Receives the insurer's files (class "KorConn.Fatura"); also answers the
// identifier of the interface's version 1.0.
class Fatura final : public platform::com::Object<_Fatura> {
public:
    explicit Fatura(platform::com::ServerModule& modulo);

    HRESULT raw_DownLoadOCX(QVariant* StrFile, QVariant* StrDirServ, QVariant* StrDirWin,
                            bool* resultado) override;
    HRESULT put_CargaInicial(bool valor) override;
    HRESULT put_SubGrupo(const QString& valor) override;
    HRESULT get_SubGrupo(QString* valor) override;
    HRESULT raw_Receber(bool* resultado) override;
    HRESULT raw_ExcluirFaturasDoVantora() override;

private:
    void SubGrupo(const QString& nome);
    bool Receber();
    bool ListaDeFaturas();
    bool ArquivoValidoParaDownload();
    bool DownloadDeFaturas();
    void DescompactarFaturas();
    void ExcluirFaturasDoVantora();

    // The archive expected on the server, and what the listing found.
    QString arquivoEsperado_;
    QStringList listaFaturas_;
};

}  // namespace korconn
