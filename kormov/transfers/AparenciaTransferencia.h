#pragma once

#include "platform/ui/ControlKit.h"

#include <QAnyStringView>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace kormov {

// The face the transfer and mass-change windows share.

// White, dark blue Verdana, and Enter moving on as Tab does in every control
// made so far.
void aplicaAparencia(QWidget* janela);

// The window's big title: centred, wrapped, bold Verdana of that size.
void formataTitulo(QLabel* titulo, double pontos);

// The bar a run shows its progress on, at its twips place on the window.
QProgressBar* criaBarraProgresso(QWidget* janela, QAnyStringView nome,
                                 platform::ui::TwipsArea area);

// The foot of the transfer windows, made after their other controls: OK and
// Voltar side by side at `topoBotoes`, the centred waiting line at
// `topoAguarde` and the progress bar `nomeBarra` beneath it. Voltar closes
// the window.
struct RodapeTransferencia {
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdVoltar = nullptr;
    QLabel* lblAguard = nullptr;
    QProgressBar* barra = nullptr;
};
RodapeTransferencia criaRodape(QWidget* janela, int topoBotoes, int topoAguarde,
                               QAnyStringView nomeBarra);

}  // namespace kormov
