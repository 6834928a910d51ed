/*
 * Drives the progress window for callers through Animar. The first call of a run takes the shared
 * window with its label and bar, configures it and shows it; later calls only update the maximum,
 * value, title and label. A clip plays once per step while BarraDeProgressoLigada_ is 0. A call
 * with pAnimar false fills the bar, hides the window and drops the pointers, so the next call
 * takes the window again. ObterBarraCompartilhada keeps one driver in the library's state and
 * creates it on first use.
 */
#include "korconn/BarraDeProgresso.h"

#include "korconn/Falhas.h"
#include "korconn/Servidor.h"
#include "korconn/frmBarraDeProgresso.h"
#include "korconn/modFuncao.h"
#include "korconn/modGeral.h"

#include <QLabel>
#include <QProgressBar>

namespace korconn {

_BarraDeProgresso& ObterBarraCompartilhada() {
    EstadoBiblioteca& e = Estado();
    if (!e.BarraCompartilhada) {
        e.BarraCompartilhada =
            platform::com::Ptr<_BarraDeProgresso>::adopt(new BarraDeProgresso(Modulo()));
    }
    return *e.BarraCompartilhada;
}

BarraDeProgresso::BarraDeProgresso(platform::com::ServerModule& modulo) : Object(modulo) {
    Inicializar();
}

HRESULT BarraDeProgresso::get_BarraDeProgressoLigada(std::int16_t* valor) {
    return platform::com::readProperty(valor, BarraDeProgressoLigada_);
}

HRESULT BarraDeProgresso::put_BarraDeProgressoLigada(std::int16_t valor) {
    BarraDeProgressoLigada_ = valor;
    return platform::com::S_OK;
}

HRESULT BarraDeProgresso::raw_Animar(const QString& pTipoDoAvi, const QString& pCaption,
                                     const QString& pLabel, std::int32_t pValue, bool pAnimar) {
    return platform::com::guarded([&] {
        ComFonte(RotuloBarraDeProgresso, QStringLiteral("Animar"),
                 [&] { AnimarJanela(pTipoDoAvi, pCaption, pLabel, pValue, pAnimar); });
    });
}

void BarraDeProgresso::AnimarJanela(const QString& pTipoDoAvi, const QString& pCaption,
                                    const QString& pLabel, std::int32_t pValue, bool pAnimar) {
    const EstadoBiblioteca& estado = Estado();
    if (!janela_) {
        frmBarraDeProgresso& janela = frmBarraDeProgresso::Janela();
        janela_ = &janela;
        lbl_ = &janela.lblBarraDeProgresso();
        pgb_ = &janela.pgbBarraDeProgresso();
        janela.ConfigurarBarraDeProgresso();
        janela.show();
    }
    // The maximum is read from the library's state on every call, so a change there takes effect
    // on the next step.
    pgb_->setMaximum(estado.ValorMaximoBarra);
    pgb_->setValue(pValue);
    janela_->setWindowTitle(u' ' + pCaption);
    janela_->repaint();
    lbl_->setText(pLabel);
    lbl_->repaint();
    // Example: with BarraDeProgressoLigada_ at 0 and pAnimar true, the clip plays once and the
    // flag becomes 1. Later steps play nothing until a caller puts it back to 0. A blank clip name
    // skips the clip but still sets the flag.
    if (pAnimar && BarraDeProgressoLigada_ == 0) {
        const QString clip = SemBrancos(pTipoDoAvi);
        if (!clip.isEmpty()) {
            janela_->TocarClip(estado.CaminhoAplicacao + clip);
        }
        BarraDeProgressoLigada_ = 1;
    }
    // Closing fills the bar before hiding the window. Clearing the pointers makes the next call
    // fetch and configure the window again.
    if (!pAnimar) {
        pgb_->setValue(estado.ValorMaximoBarra);
        lbl_->clear();
        lbl_->repaint();
        janela_->hide();
        janela_.clear();
        lbl_.clear();
        pgb_.clear();
    }
}

}  // namespace korconn
