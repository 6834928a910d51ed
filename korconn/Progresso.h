#pragma once

#include <QString>

// The steps with which the library's long operations drive the one shared
// progress window: the event loop runs once, the clip is played anew, and the
// bar takes the next value (or its maximum).
namespace korconn {

// Back to the value every operation starts from.
void ReiniciarBarra();

void PassoDeProgresso(const QString& clip, const QString& titulo, const QString& rotulo);

// A step at the bar's maximum.
void PassoDeProgressoCheio(const QString& clip, const QString& titulo, const QString& rotulo);

// Fills the bar and hides the window.
void FecharProgresso(const QString& clip);

}  // namespace korconn
