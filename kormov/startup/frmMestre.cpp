#include "kormov/startup/frmMestre.h"

#include "kormov/common/Contexto.h"
#include "kormov/startup/JanelasTrabalho.h"

#include <QCoreApplication>

namespace kormov {

frmMestre::frmMestre(Contexto& contexto, JanelasTrabalho& janelas, QWidget* parent)
    : QFrame(parent), contexto_(contexto), janelas_(janelas) {
    setObjectName(QStringLiteral("frmMestre"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
}

frmMestre::~frmMestre() = default;

void frmMestre::Form_Load() {
    QCoreApplication::processEvents();
    janelas_.coloca(*this, kColunaPrincipal);
    show();
}

}  // namespace kormov
