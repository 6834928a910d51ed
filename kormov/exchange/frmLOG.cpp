/*
 * Builds the "Controles" chooser: a title, three option buttons inside a frame, and OK and Voltar,
 * all placed from a control table in twips. A file-scope pointer remembers the chooser built last,
 * so that the view window can read which option is checked. The destructor clears that pointer
 * only while it still names this chooser. OK asks the context's window manager to open "frmLogTXT"
 * as if it came from the maintenance menu, and the chooser stays open underneath. Voltar only
 * closes the chooser.
 */
#include "kormov/exchange/frmLOG.h"

#include "kormov/common/Contexto.h"
#include "kormov/exchange/JanelaControles.h"
#include "platform/ui/ControlKit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kormov {

using platform::ui::ControlKind;

namespace {
// Being a QPointer, it reads null once the chooser's QObject has been destroyed.
QPointer<frmLOG> escolhaAberta;
}  // namespace

frmLOG* frmLOG::aberta() {
    return escolhaAberta.data();
}

frmLOG::~frmLOG() {
    // A chooser built later has replaced this one here and must stay reachable, so the pointer is
    // cleared only while it still names this instance.
    if (escolhaAberta == this) {
        escolhaAberta = nullptr;
    }
}

frmLOG::frmLOG(Contexto& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    // The newest chooser takes over as the one aberta() returns.
    escolhaAberta = this;
    setObjectName(QStringLiteral("frmLOG"));
    formaJanelaControles(*this);

    // clang-format off
    const platform::ui::ControlTable c(this, {
        {ControlKind::Label, "Label1", QStringLiteral("Controles"), {0, 300, 6300, 500}},
        {ControlKind::Frame, "Frame1", {}, {500, 1500, 5300, 2300}},
        {ControlKind::OptionButton, "OptControle", QStringLiteral("Controle dos Envios e Recepções"), {300, 400, 4800, 400}, "Frame1"},
        {ControlKind::OptionButton, "OptTXT", QStringLiteral("Histórico das Movimentações Enviadas"), {300, 1000, 4800, 400}, "Frame1"},
        {ControlKind::OptionButton, "OptValida", QStringLiteral("Verificação da Validação da Movimentação"), {300, 1600, 4800, 400}, "Frame1"},
        {ControlKind::Button, "Command1", QStringLiteral("OK"), {1500, 4500, 1300, 450}},
        {ControlKind::Button, "Command2", QStringLiteral("Voltar"), {3500, 4500, 1300, 450}},
    });
    // clang-format on
    auto* Label1 = c.get<QLabel>("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    platform::ui::applyTextStyle(
        Label1, {QStringLiteral("Verdana"), font().pointSizeF() + 4, 0, true, QColor()});
    // These three stay as public members because frmLogTXT reads their checked state directly,
    // both when it opens and when Fechar is pressed.
    OptControle = c.get<QRadioButton>("OptControle");
    OptTXT = c.get<QRadioButton>("OptTXT");
    OptValida = c.get<QRadioButton>("OptValida");
    auto* Command1 = c.get<QPushButton>("Command1");
    auto* Command2 = c.get<QPushButton>("Command2");
    connect(Command1, &QPushButton::clicked, this, &frmLOG::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmLOG::Command2_Click);
}

void frmLOG::Command1_Click() {
    // The view opens over the chooser, which it uncovers when it goes.
    if (ctx_.Janelas) {
        // When the context has no window manager, OK does nothing.
        ctx_.Janelas->abre(QStringLiteral("frmLogTXT"), Origem::MenuManutencao);
    }
}

void frmLOG::Command2_Click() {
    close();
}

}  // namespace kormov
