#pragma once

#include <QString>

class QWidget;

namespace kormov {

struct Contexto;

// What movement entry asks of the rest of the program: open one of the
// windows it leads to (the query window, the listings window), and set the
// main window's plan area.

// Opens a window by name over the entry window; null when there is none.
QWidget* abreJanelaDigitacao(Contexto& ctx, const QString& nome);

// Chooses the plan in the main window's plan list, which loads its
// coverages, data and conditions.
void escolhePlanoNoMestre(Contexto& ctx, const QString& plano);

// Hides the main window's plan-condition frames.
void escondeFramesPlano(Contexto& ctx);

}  // namespace kormov
