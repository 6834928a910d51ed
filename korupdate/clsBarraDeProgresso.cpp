/*
 * Drives the shared progress window. Animar runs AnimarJanela so that a failure carries this
 * class's source. AnimarJanela fetches the window on first use, sets the bar, caption and label,
 * starts the clip once per switch-on, and with pAnimar false hides the window and forgets it.
 */
#include "korupdate/clsBarraDeProgresso.h"

#include "korconn/Falhas.h"
#include "korconn/frmBarraDeProgresso.h"
#include "korconn/modFuncao.h"
#include "korupdate/modFuncao.h"
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>

namespace korupdate {
namespace {

// The updater's window has no room below the bar.
constexpr QSize Cliente = platform::ui::twipsSize(5115, 1665);

}  // namespace

void clsBarraDeProgresso::Animar(const QString& pTipoDoAvi, const QString& pCaption,
                                 const QString& pLabel, std::int32_t pValue, bool pAnimar) {
    korconn::ComFonte(korconn::RotuloBarraDeProgresso, QStringLiteral("Animar"),
                      [&] { AnimarJanela(pTipoDoAvi, pCaption, pLabel, pValue, pAnimar); });
}

void clsBarraDeProgresso::AnimarJanela(const QString& pTipoDoAvi, const QString& pCaption,
                                       const QString& pLabel, std::int32_t pValue, bool pAnimar) {
    if (!janela_) {
        korconn::frmBarraDeProgresso& janela = korconn::frmBarraDeProgresso::Janela();
        janela_ = &janela;
        // The window is resized and centred only when its size differs, so a window already at
        // this size keeps its place.
        if (janela.size() != Cliente) {
            janela.setFixedSize(Cliente);
            korupdate::CentralizarFormulario(janela, QStringLiteral("HV"));
        }
        janela.ConfigurarBarraDeProgresso();
        janela.show();
    }
    QProgressBar& barra = janela_->pgbBarraDeProgresso();
    QLabel& rotulo = janela_->lblBarraDeProgresso();
    // The maximum is read on every call, so BarraDeProgressoMax must be set before Animar.
    barra.setMaximum(BarraDeProgressoMax_);
    barra.setValue(pValue);
    janela_->setWindowTitle(u' ' + pCaption);
    janela_->repaint();
    rotulo.setText(pLabel);
    rotulo.repaint();
    // The flag stops the clip from restarting on every call. Callers clear it to let a clip start.
    if (pAnimar && !BarraDeProgressoLigada_) {
        const QString clip = korconn::SemBrancos(pTipoDoAvi);
        if (!clip.isEmpty()) {
            janela_->TocarClip(CaminhoAplicacao() + clip);
        }
        BarraDeProgressoLigada_ = true;
    }
    if (!pAnimar) {
        barra.setValue(BarraDeProgressoMax_);
        rotulo.clear();
        rotulo.repaint();
        janela_->hide();
        // With the pointer cleared, the next call fetches the window, configures it and shows it
        // again.
        janela_.clear();
    }
}

}  // namespace korupdate
