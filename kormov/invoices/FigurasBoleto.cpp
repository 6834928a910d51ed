#include "kormov/invoices/FigurasBoleto.h"

#include <QFont>
#include <QPainter>
#include <QPen>

namespace kormov {
namespace {

// Twips of the page to a pixel of the frame picture.
constexpr int kTwipsPorPonto = 10;

QPointF ponto(double x, double y) {
    return {(x - kMolduraEsquerda) / kTwipsPorPonto, (y - kMolduraTopo) / kTwipsPorPonto};
}

// The slip's boxes, in twips of the page. The right edge stays inside A4
// portrait (11906 twips), the bar-code band (from 7650 down) is left clear
// so that nothing touches the bars' quiet zones.
void desenhaMoldura(QPainter& p) {
    constexpr double esquerda = 430;
    constexpr double direita = 11150;
    constexpr double colunaDireita = 9150;
    auto linha = [&p](double x1, double y1, double x2, double y2) {
        p.drawLine(ponto(x1, y1), ponto(x2, y2));
    };

    QPen fina(Qt::black, 2);
    QPen grossa(Qt::black, 4);
    QPen corte(Qt::black, 2, Qt::DashLine);

    // Receipt for the payer: two rows of boxes under the bank's line.
    p.setPen(grossa);
    linha(esquerda, 740, direita, 740);
    p.setPen(fina);
    linha(esquerda, 1200, direita, 1200);
    linha(esquerda, 1720, direita, 1720);
    linha(esquerda, 740, esquerda, 1720);
    linha(direita, 740, direita, 1720);
    linha(6300, 740, 6300, 1720);
    linha(9800, 740, 9800, 1720);
    linha(8350, 1200, 8350, 1720);
    // Bank code box of the receipt.
    linha(3450, 330, 3450, 740);
    linha(4700, 330, 4700, 740);

    p.setPen(corte);
    linha(esquerda, 2700, direita, 2700);

    // Compensation part: the bank's line, then the boxes. The rule under the
    // bank's line lies in the narrow gap between the 17-point bank code's
    // digits and the first caption's letters, so it is a fine one.
    constexpr double ficha = 3310;
    p.setPen(fina);
    linha(3350, 2930, 3350, ficha);
    linha(4350, 2930, 4350, ficha);
    linha(esquerda, ficha, direita, ficha);
    // The payment place's box closes below its second line's descenders.
    for (double y : {3705.0, 4080.0, 4530.0, 4870.0, 6770.0}) {
        linha(esquerda, y, direita, y);
    }
    for (double y : {5245.0, 5595.0, 5990.0, 6355.0}) {
        linha(colunaDireita, y, direita, y);
    }
    p.setPen(grossa);
    linha(esquerda, 7620, direita, 7620);
    p.setPen(fina);
    linha(esquerda, ficha, esquerda, 7620);
    linha(direita, ficha, direita, 7620);
    linha(colunaDireita, ficha, colunaDireita, 6770);
    for (double x : {1700.0, 5700.0, 6750.0, 7750.0}) {
        linha(x, 4080, x, 4530);
    }
    for (double x : {2700.0, 3900.0, 5100.0, 6500.0}) {
        linha(x, 4530, x, 4870);
    }

    p.setPen(corte);
    linha(esquerda, 8520, direita, 8520);
}

QImage moldura() {
    QImage figura(kMolduraLargura / kTwipsPorPonto, kMolduraAltura / kTwipsPorPonto,
                  QImage::Format_RGB32);
    figura.fill(Qt::white);
    {
        QPainter p(&figura);
        desenhaMoldura(p);
    }
    return figura.convertToFormat(QImage::Format_Grayscale8);
}

// The insurer's mark: a dark blue band with the name in white.
QImage logo() {
    QImage figura(250, 74, QImage::Format_RGB32);
    figura.fill(Qt::white);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor azul(0x00, 0x00, 0x80);
    p.setPen(Qt::NoPen);
    p.setBrush(azul);
    p.drawRoundedRect(QRectF(2, 6, 246, 62), 10, 10);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(14, 17, 40, 40));
    p.setBrush(azul);
    p.drawEllipse(QRectF(24, 27, 20, 20));
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(34);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(QRectF(62, 6, 182, 62), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("VANTORA"));
    return figura;
}

}  // namespace

QImage Figura_Boleto(int Indice) {
    switch (Indice) {
        case 1:
            return logo();
        case 2:
            return moldura();
        default:
            return {};
    }
}

}  // namespace kormov
