#pragma once

#include "platform/ui/ControlKit.h"

#include <QAnyStringView>

class QLabel;
class QProgressBar;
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

}  // namespace kormov
