/*
 * Builds the borderless splash dialog: a background picture the size of the window, four
 * word-wrapped labels laid over it, and an OK button in the bottom-right corner. The constructor
 * only lays out the controls. mostra then centres the dialog on the screen's available area,
 * brings it to the front and gives the keyboard to OK.
 */
#include "kormov/startup/frmSplash.h"

#include "kormov/startup/Figuras.h"
#include "kormov/startup/Textos.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kormov {
namespace {

// The size is given in twips and converted at compile time. The window and the background picture
// both use it, so the picture covers the whole dialog.
constexpr QSize kTamanho = platform::ui::twipsSize(7635, 5595);

// The texts over the picture: white Verdana, sized in pixels to the picture.
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, int pixels, bool negrito,
               const QRect& onde, Qt::Alignment alinhamento) {
    auto* label = platform::ui::makeLabel(pai, nome, texto, {});
    platform::ui::applyTextStyle(label, {QStringLiteral("Verdana"), 0, pixels, negrito, Qt::white});
    label->setAlignment(alinhamento);
    label->setWordWrap(true);
    label->setGeometry(onde);
    return label;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("KORMOV"));
    setFixedSize(kTamanho);
    setModal(false);

    auto* fundo = new QLabel(this);
    fundo->setObjectName(QStringLiteral("imgFundo"));
    fundo->setPixmap(figuraSplash(kTamanho));
    fundo->setGeometry(QRect(QPoint(0, 0), kTamanho));

    const int w = kTamanho.width();
    const int h = kTamanho.height();
    // The top three labels sit in the right three fifths of the window, less a 24-pixel right
    // margin. For a width of 500 they start at x = 200 and are 276 wide.
    rotulo(this, "lblEmpresa", QStringLiteral("Vantora"), 40, true,
           QRect(w * 2 / 5, 60, w * 3 / 5 - 24, 56), Qt::AlignLeft | Qt::AlignVCenter);
    rotulo(this, "lblProduto", QStringLiteral("KORMOV - Movimentação Eletrônica de Segurados"), 13,
           false, QRect(w * 2 / 5, 120, w * 3 / 5 - 24, 40), Qt::AlignLeft | Qt::AlignTop);
    rotulo(this, "lblVersao", kVersao, 14, true, QRect(w * 2 / 5, 170, w * 3 / 5 - 24, 24),
           Qt::AlignLeft | Qt::AlignVCenter);
    // The notice spans the full width less 24 pixels on each side, and starts 110 pixels above the
    // bottom edge.
    rotulo(this, "lblAviso", kAvisoHelpKor, 11, false, QRect(24, h - 110, w - 48, 44),
           Qt::AlignLeft | Qt::AlignTop);

    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    // The button is 96×30 pixels, placed 24 pixels in from the right and bottom edges.
    command1_->setGeometry(w - 24 - 96, h - 24 - 30, 96, 30);
    command1_->setDefault(true);
    command1_->setAutoDefault(true);
    command1_->setFocus();
}

void frmSplash::mostra() {
    // When the dialog has no screen, it is shown wherever it already is.
    if (QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    // Focus is taken again after activation so that Enter reaches OK.
    command1_->setFocus();
}

}  // namespace kormov
