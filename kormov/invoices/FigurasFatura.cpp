/*
 * Draws the statement's logo and block frames as lines and text straight onto the printer, inside
 * a rectangle given in twips. Each drawing function first creates an EstadoTexto, which reads the
 * printer's font name, size, bold flag, current X and Y and draw width, and writes them all back
 * when the function ends. Because of this, text printed after a picture keeps its own font and
 * position. Figura_Logo scales its name to the box it is given, and Figura_Moldura cuts a frame's
 * lower edge at a limit.
 */
#include "kormov/invoices/FigurasFatura.h"

#include "platform/printer/Printer.h"

#include <algorithm>

namespace kormov {

namespace {

// What drawing a picture must not change for the text that follows it.
class EstadoTexto {
public:
    explicit EstadoTexto(platform::printer::Printer& p)
        : p_(p),
          nome_(p.fontName()),
          tamanho_(p.fontSize()),
          negrito_(p.fontBold()),
          x_(p.currentX()),
          y_(p.currentY()),
          largura_(p.drawWidth()) {}
    // The destructor restores the saved state on every exit. That includes the early return in
    // Figura_Moldura and an exception thrown by a printer call while the stack unwinds.
    ~EstadoTexto() {
        p_.setFontName(nome_);
        p_.setFontSize(tamanho_);
        p_.setFontBold(negrito_);
        p_.setCurrentX(x_);
        p_.setCurrentY(y_);
        p_.setDrawWidth(largura_);
    }
    // Copying is deleted because a copy would write the same saved state back a second time when
    // it was destroyed.
    EstadoTexto(const EstadoTexto&) = delete;
    EstadoTexto& operator=(const EstadoTexto&) = delete;

private:
    platform::printer::Printer& p_;
    QString nome_;
    double tamanho_;
    bool negrito_;
    double x_;
    double y_;
    int largura_;
};

}  // namespace

void Figura_Logo(platform::printer::Printer& impressora, double x, double y, double largura,
                 double altura) {
    const EstadoTexto estado(impressora);
    impressora.setDrawWidth(3);
    impressora.box(x, y, x + largura, y + altura);
    // The name fills the box's width, its size measured in the box's font.
    impressora.setFontName(QStringLiteral("Arial"));
    impressora.setFontBold(true);
    const QString nome = QStringLiteral("VANTORA");
    impressora.setFontSize(10);
    const double larguraDez = impressora.textWidth(nome);
    // The size grows with the box width because text width is proportional to font size. For
    // example, if the name is 1000 twips wide at 10 points and the box is 2500 twips wide, the
    // size is 10 * 2000 / 1000 = 20 points. The upper bound divides the height by 20 to turn twips
    // into points and keeps 55% of it, so a 1000-twip box allows 27.5 points. The max with 1 keeps
    // a zero width from dividing by zero.
    const double tamanho =
        std::clamp(10.0 * (largura * 0.8) / std::max(larguraDez, 1.0), 4.0, altura / 20.0 * 0.55);
    impressora.setFontSize(tamanho);
    const double larguraNome = impressora.textWidth(nome);
    const double alturaNome = impressora.textHeight();
    impressora.setCurrentX(x + (largura - larguraNome) / 2);
    // The name's top sits 8% of the box height below the box's top. The motto goes right under it,
    // at the height measured at the name's own size.
    impressora.setCurrentY(y + altura * 0.08);
    impressora.print(nome);
    impressora.setFontBold(false);
    // The motto is 35% of the name's size, but never below 4 points. Its width is measured after
    // the size is set, so it is centred correctly.
    impressora.setFontSize(std::max(4.0, tamanho * 0.35));
    const QString lema = QStringLiteral("Seguros de Vida em Grupo");
    impressora.setCurrentX(x + (largura - impressora.textWidth(lema)) / 2);
    impressora.setCurrentY(y + altura * 0.08 + alturaNome);
    impressora.print(lema);
}

void Figura_Moldura(platform::printer::Printer& impressora, double x, double y, double largura,
                    double altura, double limite) {
    const EstadoTexto estado(impressora);
    impressora.setDrawWidth(2);
    // The lower edge is the block's bottom or the limit, whichever is higher on the page. For
    // example, y 9000, altura 2000 and limite 10585 give base 10585, which is above 11000, so the
    // frame is left open.
    const double base = std::min(y + altura, limite);
    // A block that starts at or below the limit draws nothing. The saved text state is still
    // restored.
    if (base <= y) {
        return;
    }
    if (base < y + altura) {
        // Open at the bottom: the block goes on below the cut.
        impressora.line(x, base, x, y);
        impressora.line(x, y, x + largura, y);
        impressora.line(x + largura, y, x + largura, base);
    } else {
        impressora.box(x, y, x + largura, base);
    }
}

}  // namespace kormov
