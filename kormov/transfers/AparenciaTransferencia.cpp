/*
 * Gives the transfer and mass-change windows one look and one foot. aplicaAparencia sets a white
 * palette, a Verdana font and Enter-as-Tab, but only on the controls that already exist when it
 * runs, so a window calls it after building them. formataTitulo styles the big title. criaRodape
 * lays out the OK and Voltar buttons, the waiting line and a progress bar in twips, and it makes
 * that bar through criaBarraProgresso.
 */
#include "kormov/transfers/AparenciaTransferencia.h"

#include "kormov/common/validacao/FiltrosTecla.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

namespace kormov {

void aplicaAparencia(QWidget* janela) {
    // Auto-fill makes the widget paint its background in the palette's Window role, which is set
    // to white next.
    janela->setAutoFillBackground(true);
    QPalette paleta = janela->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    paleta.setColor(QPalette::WindowText, QColor(0, 0, 128));
    janela->setPalette(paleta);
    QFont fonte = janela->font();
    fonte.setFamily(QStringLiteral("Verdana"));
    janela->setFont(fonte);
    // findChildren searches recursively, so controls inside frames are reached too; a control
    // created after this call gets no Enter filter.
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

RodapeTransferencia criaRodape(QWidget* janela, int topoBotoes, int topoAguarde,
                               QAnyStringView nomeBarra) {
    RodapeTransferencia rodape;
    // Positions are in twips: OK starts at 1440 and Voltar at 3240, both 1335 wide, which leaves a
    // 465-twip gap between them.
    rodape.CmdOK = platform::ui::makeButton(janela, "CmdOK", QStringLiteral("OK"),
                                            {1440, topoBotoes, 1335, 420});
    rodape.CmdVoltar = platform::ui::makeButton(janela, "CmdVoltar", QStringLiteral("Voltar"),
                                                {3240, topoBotoes, 1335, 420});
    rodape.lblAguard =
        platform::ui::makeLabel(janela, "lblAguard", QString(), {240, topoAguarde, 5550, 300});
    rodape.lblAguard->setAlignment(Qt::AlignCenter);
    // The bar's top is 420 twips below the waiting line's top, so 120 below its 300-twip height,
    // and it spans the same 240 to 5790 width.
    rodape.barra = criaBarraProgresso(janela, nomeBarra, {240, topoAguarde + 420, 5550, 300});
    QObject::connect(rodape.CmdVoltar, &QPushButton::clicked, janela, &QWidget::close);
    return rodape;
}

}  // namespace kormov
