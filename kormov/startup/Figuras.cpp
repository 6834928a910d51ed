/*
 * Draws the program's pictures with QPainter at any requested size. Every shape is placed as a
 * fraction of the target rectangle, so it scales with it. `desenhaEmblema` is shared by the
 * splash, the banner and the standalone emblem, with fill and stroke colours swapped to suit each
 * background. The help icon is a separate shaded disc with a question mark. Each function returns
 * a new pixmap and keeps no state.
 */
#include "kormov/startup/Figuras.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace kormov {
namespace {

const QColor kAzulEscuro(0x0b, 0x2a, 0x5b);
const QColor kAzul(0x1d, 0x5f, 0xa8);
const QColor kVerdeAgua(0x2b, 0xa8, 0x9c);

// The emblem: a shield whose face holds a stylised "V" over three arcs, the
// sheltering roof of a group policy.
void desenhaEmblema(QPainter& p, const QRectF& r, const QColor& fundo, const QColor& traco) {
    const qreal w = r.width();
    const qreal h = r.height();
    // The outline starts at the top middle, curves to the right shoulder, runs straight down to
    // half height, curves to the bottom point, and mirrors the same path up the left side. Every x
    // fraction is symmetric about `w * 0.5`.
    QPainterPath escudo;
    escudo.moveTo(r.left() + w * 0.5, r.top());
    escudo.cubicTo(r.left() + w * 0.75, r.top() + h * 0.08, r.right(), r.top() + h * 0.08,
                   r.right(), r.top() + h * 0.12);
    escudo.lineTo(r.right(), r.top() + h * 0.5);
    escudo.cubicTo(r.right(), r.top() + h * 0.78, r.left() + w * 0.7, r.bottom() - h * 0.06,
                   r.left() + w * 0.5, r.bottom());
    escudo.cubicTo(r.left() + w * 0.3, r.bottom() - h * 0.06, r.left(), r.top() + h * 0.78,
                   r.left(), r.top() + h * 0.5);
    escudo.lineTo(r.left(), r.top() + h * 0.12);
    escudo.cubicTo(r.left(), r.top() + h * 0.08, r.left() + w * 0.25, r.top() + h * 0.08,
                   r.left() + w * 0.5, r.top());
    p.setPen(Qt::NoPen);
    p.setBrush(fundo);
    p.drawPath(escudo);

    // The stroke width scales with the width but never drops below 1.5 pixels, so small emblems
    // keep a visible line. The arcs use half that width, with a floor of 1.
    QPen pen(traco, qMax<qreal>(1.5, w * 0.07), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath v;
    v.moveTo(r.left() + w * 0.26, r.top() + h * 0.28);
    v.lineTo(r.left() + w * 0.5, r.top() + h * 0.74);
    v.lineTo(r.left() + w * 0.74, r.top() + h * 0.28);
    p.drawPath(v);
    pen.setWidthF(qMax<qreal>(1.0, w * 0.035));
    p.setPen(pen);
    // Each arc is inset 0.07 w more on each side and sits 0.05 h lower. With w = 100, the insets
    // are 16, 23 and 30, giving widths 68, 54 and 40. `drawArc` takes sixteenths of a degree: each
    // arc starts at 30° and spans 120°, the top part of its ellipse.
    for (int i = 0; i < 3; ++i) {
        const qreal inset = w * (0.16 + 0.07 * i);
        const QRectF arco(r.left() + inset, r.top() + h * (0.17 + 0.05 * i), w - 2 * inset,
                          h * 0.3);
        p.drawArc(arco, 30 * 16, 120 * 16);
    }
}

}  // namespace

QPixmap figuraSplash(const QSize& tamanho) {
    QPixmap pix(tamanho);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(tamanho));

    QLinearGradient fundo(r.topLeft(), r.bottomRight());
    fundo.setColorAt(0.0, kAzulEscuro);
    fundo.setColorAt(0.65, kAzul);
    fundo.setColorAt(1.0, kVerdeAgua);
    // The gradient fill covers the whole pixmap, which is never filled beforehand.
    p.fillRect(r, fundo);

    // A soft band of light across the picture.
    QPainterPath faixa;
    faixa.moveTo(r.width() * 0.35, 0);
    faixa.lineTo(r.width() * 0.62, 0);
    faixa.lineTo(r.width() * 0.30, r.height());
    faixa.lineTo(r.width() * 0.03, r.height());
    faixa.closeSubpath();
    // Alpha 18 out of 255 keeps the band faint.
    p.fillPath(faixa, QColor(255, 255, 255, 18));

    // Concentric rings behind the emblem.
    const QPointF centro(r.width() * 0.2, r.height() * 0.36);
    QRadialGradient brilho(centro, r.height() * 0.4);
    brilho.setColorAt(0.0, QColor(255, 255, 255, 60));
    brilho.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(brilho);
    p.drawEllipse(centro, r.height() * 0.4, r.height() * 0.4);

    // The emblem is 1.1 times as tall as it is wide. Its top is set by `lado` alone, so it reaches
    // a little below the glow's centre.
    const qreal lado = r.height() * 0.34;
    desenhaEmblema(p, QRectF(centro.x() - lado / 2, centro.y() - lado / 2, lado, lado * 1.1),
                   QColor(255, 255, 255, 235), kAzulEscuro);

    // A thin frame, since the splash has no border of its own.
    p.setPen(QPen(QColor(255, 255, 255, 120), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1, 1, -1, -1));
    return pix;
}

QPixmap figuraBanner(const QSize& tamanho) {
    QPixmap pix(tamanho);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal h = tamanho.height();
    const qreal lado = h * 0.8;
    // Example with h = 100: `lado` is 80, so the emblem sits at x 20 with width 72 and height 80,
    // and ends at x 92.
    desenhaEmblema(p, QRectF(h * 0.2, h * 0.08, lado * 0.9, lado), kAzulEscuro, Qt::white);

    QFont nome(QStringLiteral("Verdana"));
    nome.setPixelSize(qRound(h * 0.42));
    nome.setBold(true);
    p.setFont(nome);
    p.setPen(kAzulEscuro);
    // With h = 100, the text starts at x 110. The name is bottom-aligned in the top 62 % and the
    // subtitle top-aligned below it, so the two meet at 0.62 h.
    const qreal x = h * 0.3 + lado;
    p.drawText(QRectF(x, 0, tamanho.width() - x, h * 0.62), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Vantora"));
    QFont sub(QStringLiteral("Verdana"));
    sub.setPixelSize(qRound(h * 0.2));
    p.setFont(sub);
    p.setPen(kAzul);
    p.drawText(QRectF(x, h * 0.62, tamanho.width() - x, h * 0.38), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("KORMOV - Movimentação Eletrônica de Segurados"));
    return pix;
}

QPixmap figuraAjuda(const QSize& tamanho) {
    QPixmap pix(tamanho);
    // The transparent fill lets the corners outside the disc show through.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The 1-pixel inset keeps the disc's outline inside the pixmap.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(tamanho)).adjusted(1, 1, -1, -1);
    // Moving the gradient centre up and left, with a radius of the full width, shades the disc
    // like a lit sphere.
    QRadialGradient disco(r.center() - QPointF(r.width() * 0.15, r.height() * 0.15), r.width());
    disco.setColorAt(0.0, QColor(0x4a, 0x90, 0xd9));
    disco.setColorAt(1.0, kAzulEscuro);
    p.setPen(QPen(kAzulEscuro, 1));
    p.setBrush(disco);
    p.drawEllipse(r);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(qRound(r.height() * 0.7));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
    return pix;
}

QPixmap figuraEmblema(const QSize& tamanho) {
    QPixmap pix(tamanho);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Margins of 2 pixels at the sides and 1 at the top and bottom keep the anti-aliased edges
    // inside the pixmap.
    desenhaEmblema(p, QRectF(QPointF(0, 0), QSizeF(tamanho)).adjusted(2, 1, -2, -1), kAzulEscuro,
                   Qt::white);
    return pix;
}

}  // namespace kormov
