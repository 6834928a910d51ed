#include "kormov/transfers/AparenciaTransferencia.h"

#include "kormov/common/validacao/FiltrosTecla.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>

namespace kormov {

void aplicaAparencia(QWidget* janela) {
    janela->setAutoFillBackground(true);
    QPalette paleta = janela->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    paleta.setColor(QPalette::WindowText, QColor(0, 0, 128));
    janela->setPalette(paleta);
    QFont fonte = janela->font();
    fonte.setFamily(QStringLiteral("Verdana"));
    janela->setFont(fonte);
    for (QWidget* controle : janela->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(controle) || qobject_cast<QComboBox*>(controle) ||
            qobject_cast<QAbstractButton*>(controle)) {
            instalaFiltro(controle, {Filtro::Enter_Tab});
        }
    }
}

void formataTitulo(QLabel* titulo, double pontos) {
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setWordWrap(true);
    platform::ui::applyTextStyle(titulo, {QStringLiteral("Verdana"), pontos, 0, true, {}});
}

QProgressBar* criaBarraProgresso(QWidget* janela, QAnyStringView nome,
                                 platform::ui::TwipsArea area) {
    auto* barra = new QProgressBar(janela);
    barra->setObjectName(nome.toString());
    barra->setGeometry(platform::ui::twipsRect(area.left, area.top, area.width, area.height));
    return barra;
}

}  // namespace kormov
