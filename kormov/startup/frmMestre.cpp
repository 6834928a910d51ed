#include "kormov/startup/frmMestre.h"

#include "kormov/common/Contexto.h"
#include "kormov/startup/JanelasTrabalho.h"

#include <QApplication>

namespace kormov {

frmMestre::frmMestre(Contexto& contexto, JanelasTrabalho& janelas, QWidget* parent)
    : QFrame(parent), contexto_(contexto), janelas_(janelas) {
    setObjectName(QStringLiteral("frmMestre"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Its own face colour, not the grey of the client area it lies on.
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    setPalette(face);
}

frmMestre::~frmMestre() = default;

void frmMestre::Form_Load() {
    QApplication::processEvents();
    janelas_.coloca(*this, kColunaPrincipal);
    show();
}

}  // namespace kormov
