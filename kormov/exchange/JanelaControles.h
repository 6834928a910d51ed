#pragma once

class QWidget;

namespace kormov {

// The frame the two views of the controls share (the choice of a view and
// the view itself, one after the other in the same place): the title
// "Controles", the working column's size and Verdana for every control.
void formaJanelaControles(QWidget& janela);

}  // namespace kormov
