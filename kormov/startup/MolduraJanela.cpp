/*
 * Gives a working window a background of its own and a one-pixel dark outline, painted by an event
 * filter that the window owns, so the filter goes when the window does. A dynamic property marks a
 * window as already framed, so repeated calls add nothing.
 */
#include "kormov/startup/MolduraJanela.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace kormov {
namespace {

const QColor kCorMoldura(0x40, 0x40, 0x40);
constexpr const char* kPropriedade = "kormovMoldura";

// Paints the border before the window's own painting, which leaves the edge alone.
class Moldura : public QObject {
public:
    using QObject::QObject;

protected:
    // Runs before the widget's own paintEvent; returning false lets the event go on, so the window
    // paints its contents over the outline.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) {
            auto* janela = static_cast<QWidget*>(alvo);
            QPainter p(janela);
            p.setPen(kCorMoldura);
            p.setBrush(Qt::NoBrush);
            // With a one-pixel pen drawRect covers one pixel more than the rectangle's size, so
            // shrinking by 1 keeps the right and bottom edges inside the window.
            p.drawRect(janela->rect().adjusted(0, 0, -1, -1));
        }
        return false;
    }
};

}  // namespace

void aplicaMoldura(QWidget& janela) {
    // A window opened again keeps the one border it has.
    if (janela.property(kPropriedade).toBool()) {
        return;
    }
    janela.setProperty(kPropriedade, true);
    const QWidget* pai = janela.parentWidget();
    const QColor herdada = pai ? pai->palette().color(QPalette::Window) : QColor();
    // The colour is replaced when the window set no palette, or when its window colour equals the
    // parent's; a window set to the area's grey thus still gets the system colour.
    if (!janela.testAttribute(Qt::WA_SetPalette) ||
        janela.palette().color(QPalette::Window) == herdada) {
        QPalette paleta = janela.palette();
        paleta.setBrush(QPalette::Window, QApplication::palette().brush(QPalette::Window));
        janela.setPalette(paleta);
    }
    janela.setAutoFillBackground(true);
    // The filter is a child of the window and is deleted with it.
    janela.installEventFilter(new Moldura(&janela));
}

}  // namespace kormov
