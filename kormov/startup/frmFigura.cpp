/*
 * Builds the white, boxed placeholder with three dark-blue Verdana labels stacked by a vertical
 * layout.
 */
#include "kormov/startup/frmFigura.h"

#include "kormov/startup/Textos.h"
#include "platform/ui/ControlKit.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kormov {
namespace {

// pontos is a fractional point size and is passed on unrounded, for example 9.75 for the two
// smaller labels.
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, qreal pontos, bool negrito,
               Qt::Alignment alinhamento) {
    // Placed by the layout, not by twips.
    auto* label = platform::ui::makeLabel(pai, nome, texto, {});
    platform::ui::applyTextStyle(
        label, {QStringLiteral("Verdana"), pontos, 0, negrito, QColor(0x00, 0x00, 0x80)});
    label->setAlignment(alinhamento);
    return label;
}

}  // namespace

frmFigura::frmFigura(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("frmFigura"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    // The stretches of 3 and 4 share the spare height: three sevenths go above the name and four
    // sevenths between the subtitle and the version, which leaves the pair a little above the
    // middle.
    layout->addStretch(3);
    layout->addWidget(rotulo(this, "Label1", QStringLiteral("Kormov"), 18, true, Qt::AlignCenter));
    layout->addSpacing(6);
    layout->addWidget(rotulo(this, "Label2", QStringLiteral("Movimentação Eletrônica de Segurados"),
                             9.75, false, Qt::AlignCenter));
    layout->addStretch(4);
    layout->addWidget(
        rotulo(this, "Label3", kVersao, 9.75, true, Qt::AlignRight | Qt::AlignBottom));
}

}  // namespace kormov
