/*
 * Gives the controls window its title, a filled background, a size converted from twips and
 * Verdana, keeping the font's other settings.
 */
#include "kormov/exchange/JanelaControles.h"

#include "platform/ui/Twips.h"

#include <QWidget>

namespace kormov {

void formaJanelaControles(QWidget& janela) {
    janela.setWindowTitle(QStringLiteral("Controles"));
    janela.setAutoFillBackground(true);
    janela.resize(platform::ui::twipsSize(6300, 7380));
    QFont fonte = janela.font();
    fonte.setFamily(QStringLiteral("Verdana"));
    janela.setFont(fonte);
}

}  // namespace kormov
