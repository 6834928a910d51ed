#pragma once

#include "korconn/KorConn.h"
#include "platform/com/Object.h"

#include <QPointer>

class QLabel;
class QProgressBar;

namespace korconn {

class frmBarraDeProgresso;

// Drives the library's progress window (class "KorConn.BarraDeProgresso").
class BarraDeProgresso final : public platform::com::Object<_BarraDeProgresso> {
public:
    explicit BarraDeProgresso(platform::com::ServerModule& modulo);

    HRESULT get_BarraDeProgressoLigada(std::int16_t* valor) override;
    HRESULT put_BarraDeProgressoLigada(std::int16_t valor) override;
    HRESULT raw_Animar(const QString& pTipoDoAvi, const QString& pCaption, const QString& pLabel,
                       std::int32_t pValue, bool pAnimar) override;

private:
    void AnimarJanela(const QString& pTipoDoAvi, const QString& pCaption, const QString& pLabel,
                      std::int32_t pValue, bool pAnimar);

    // 0 until this step's clip is started, then 1; only callers put it back.
    std::int16_t BarraDeProgressoLigada_ = 0;
    // The window and its controls while this driver shows it.
    QPointer<frmBarraDeProgresso> janela_;
    QPointer<QLabel> lbl_;
    QPointer<QProgressBar> pgb_;
};

}  // namespace korconn
