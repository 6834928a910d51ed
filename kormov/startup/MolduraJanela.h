#pragma once

class QWidget;

namespace kormov {

// Gives a working window a body and a fixed single-line border, as the frame's
// child windows have. A window that chose its own background keeps it; any
// other gets the system's window colour instead of the frame's dark backdrop,
// which it would otherwise inherit. The border is drawn on the window's edge
// under its controls.
void aplicaMoldura(QWidget& janela);

}  // namespace kormov
