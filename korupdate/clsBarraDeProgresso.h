#pragma once

#include "korconn/frmBarraDeProgresso.h"

#include <QPointer>
#include <QString>

#include <cstdint>

namespace korupdate {

// The updater's driver of the progress window: the library's, with the bar's
// maximum set by the caller and a window lower than the library's.
class clsBarraDeProgresso {
public:
    bool BarraDeProgressoLigada() const { return BarraDeProgressoLigada_; }
    void setBarraDeProgressoLigada(bool valor) { BarraDeProgressoLigada_ = valor; }
    void BarraDeProgressoMax(std::int32_t vlngValor) { BarraDeProgressoMax_ = vlngValor; }

    // Shows the window (made on first use), the bar at `pValue`, the caption
    // and the label, and starts the clip `pTipoDoAvi` of the program folder
    // once per switch-on; with `pAnimar` false fills the bar and hides the
    // window. A failure is raised again from "Barra De Progresso - Animar".
    void Animar(const QString& pTipoDoAvi, const QString& pCaption, const QString& pLabel,
                std::int32_t pValue, bool pAnimar = true);

    // The window while it is shown, for those who watch it.
    korconn::frmBarraDeProgresso* Janela() const { return janela_; }

private:
    void AnimarJanela(const QString& pTipoDoAvi, const QString& pCaption, const QString& pLabel,
                      std::int32_t pValue, bool pAnimar);

    bool BarraDeProgressoLigada_ = false;
    std::int32_t BarraDeProgressoMax_ = 100;
    QPointer<korconn::frmBarraDeProgresso> janela_;
};

}  // namespace korupdate
