#include "kormov/exchange/frmLOG.h"

#include "kormov/common/Contexto.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kormov {

using platform::ui::twipsRect;

namespace {
QPointer<frmLOG> escolhaAberta;
}  // namespace

frmLOG* frmLOG::aberta() {
    return escolhaAberta.data();
}

frmLOG::~frmLOG() {
    if (escolhaAberta == this) {
        escolhaAberta = nullptr;
    }
}

frmLOG::frmLOG(Contexto& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    escolhaAberta = this;
    setObjectName(QStringLiteral("frmLOG"));
    setWindowTitle(QStringLiteral("Controles"));
    setAutoFillBackground(true);
    resize(platform::ui::twipsSize(6300, 7380));
    QFont fonte = font();
    fonte.setFamily(QStringLiteral("Verdana"));
    setFont(fonte);

    auto* Label1 = new QLabel(QStringLiteral("Controles"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont titulo = fonte;
    titulo.setPointSize(titulo.pointSize() + 4);
    titulo.setBold(true);
    Label1->setFont(titulo);
    Label1->setGeometry(twipsRect(0, 300, 6300, 500));

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(500, 1500, 5300, 2300));
    OptControle = new QRadioButton(QStringLiteral("Controle dos Envios e Recepções"), Frame1);
    OptControle->setObjectName(QStringLiteral("OptControle"));
    OptControle->setGeometry(twipsRect(300, 400, 4800, 400));
    OptTXT = new QRadioButton(QStringLiteral("Histórico das Movimentações Enviadas"), Frame1);
    OptTXT->setObjectName(QStringLiteral("OptTXT"));
    OptTXT->setGeometry(twipsRect(300, 1000, 4800, 400));
    OptValida =
        new QRadioButton(QStringLiteral("Verificação da Validação da Movimentação"), Frame1);
    OptValida->setObjectName(QStringLiteral("OptValida"));
    OptValida->setGeometry(twipsRect(300, 1600, 4800, 400));

    auto* Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(1500, 4500, 1300, 450));
    auto* Command2 = new QPushButton(QStringLiteral("Voltar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twipsRect(3500, 4500, 1300, 450));
    connect(Command1, &QPushButton::clicked, this, &frmLOG::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmLOG::Command2_Click);
}

void frmLOG::Command1_Click() {
    // The view opens over the chooser, which it uncovers when it goes.
    if (ctx_.Janelas) {
        ctx_.Janelas->abre(QStringLiteral("frmLogTXT"), Origem::MenuManutencao);
    }
}

void frmLOG::Command2_Click() {
    close();
}

}  // namespace kormov
