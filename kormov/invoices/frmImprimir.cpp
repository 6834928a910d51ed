/*
 * Builds the "Imprimir" window and dispatches its OK. opcao maps the checked button to an
 * OpcaoImpressao, and executa checks that choice and fetches the records through
 * Selecao_Impressao. It then either opens the second-copy window or passes the records to
 * IniciarImpressao. Form_Load, which the constructor does not call, disables the proposal option
 * for a blocked sub-group.
 */
#include "kormov/invoices/frmImprimir.h"

#include "kormov/common/ApresentaErro.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/regras/SubgrupoBloqueado.h"
#include "kormov/invoices/ImpressaoMovimento.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <utility>

namespace kormov {

using platform::ui::ControlKind;
using platform::ui::Icon;

namespace {

// Shows a box with one OK button and the program title; the icon defaults to exclamation, and the
// empty-proposal case passes Information.
void aviso(const QString& texto, Icon icone = Icon::Exclamation) {
    platform::ui::msgBox(texto, platform::ui::Buttons::Ok, icone, kTituloPrograma);
}

}  // namespace

// Both buttons are wired directly; Command1_Click adds the error handling itself. Sizes are in
// twips, and the window takes the size of a 5925 by 7350 twip rectangle.
frmImprimir::frmImprimir(Contexto& contexto, QWidget* parent) : QWidget(parent), ctx_(contexto) {
    setObjectName(QStringLiteral("frmImprimir"));
    setWindowTitle(QStringLiteral("Imprimir"));
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);
    resize(platform::ui::twipsRect(0, 0, 5925, 7350).size());

    // clang-format off
    const platform::ui::ControlTable c(this, {
        {ControlKind::Label, "Label1", QStringLiteral("Imprimir"), {240, 120, 3000, 555}},
        {ControlKind::Frame, "Frame1", {}, {240, 840, 5445, 3420}},
        {ControlKind::OptionButton, "OptMov", QStringLiteral("Movimentação Completa"), {240, 300, 4995, 375}, "Frame1"},
        {ControlKind::OptionButton, "OptErros", QStringLiteral("Movimentação com erro"), {240, 825, 4995, 375}, "Frame1"},
        {ControlKind::OptionButton, "OptRelAlfa", QStringLiteral("Relação Completa em ordem alfabética"), {240, 1350, 4995, 375}, "Frame1"},
        {ControlKind::OptionButton, "OptRelMov", QStringLiteral("Relação Completa em ordem de movimento"), {240, 1875, 4995, 375}, "Frame1"},
        {ControlKind::OptionButton, "OptProp", QStringLiteral("Proposta de Adesão"), {240, 2400, 4995, 375}, "Frame1"},
        {ControlKind::OptionButton, "Opt2via", QStringLiteral("2ª Via da Proposta de Adesão"), {240, 2925, 4995, 375}, "Frame1"},
        {ControlKind::Button, "Command1", QStringLiteral("OK"), {1200, 4560, 1500, 495}},
        {ControlKind::Button, "Command2", QStringLiteral("Voltar"), {3240, 4560, 1500, 495}},
    });
    // clang-format on
    platform::ui::applyTextStyle(c.get("Label1"),
                                 {QStringLiteral("Verdana"), 20.25, 0, false, QColor()});
    OptMov = c.get<QRadioButton>("OptMov");
    OptErros = c.get<QRadioButton>("OptErros");
    OptRelAlfa = c.get<QRadioButton>("OptRelAlfa");
    OptRelMov = c.get<QRadioButton>("OptRelMov");
    OptProp = c.get<QRadioButton>("OptProp");
    Opt2via = c.get<QRadioButton>("Opt2via");
    for (QRadioButton* opcao : {OptMov, OptErros, OptRelAlfa, OptRelMov, OptProp, Opt2via}) {
        platform::ui::applyTextStyle(opcao, {QStringLiteral("Verdana"), 6.75, 0, true, QColor()});
    }
    Command1 = c.get<QPushButton>("Command1");
    Command2 = c.get<QPushButton>("Command2");
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frmImprimir::Form_Load() {
    // If the block check fails, trataErros reports it and the option stays as it was.
    trataErros([this] { OptProp->setEnabled(!Subgrupo_Bloqueado(ctx_)); });
}

OpcaoImpressao frmImprimir::opcao() const {
    // Table order decides: the first checked button wins, and no checked button gives Nenhuma.
    const std::pair<QRadioButton*, OpcaoImpressao> opcoes[] = {
        {OptMov, OpcaoImpressao::MovimentacaoCompleta},
        {OptErros, OpcaoImpressao::MovimentacaoComErro},
        {OptRelAlfa, OpcaoImpressao::RelacaoAlfabetica},
        {OptRelMov, OpcaoImpressao::RelacaoMovimento},
        {OptProp, OpcaoImpressao::Proposta},
        {Opt2via, OpcaoImpressao::SegundaVia},
    };
    for (const auto& [botao, valor] : opcoes) {
        if (botao->isChecked()) {
            return valor;
        }
    }
    return OpcaoImpressao::Nenhuma;
}

void frmImprimir::Command1_Click() {
    trataErros([this] { executa(); });
}

void frmImprimir::executa() {
    const OpcaoImpressao escolha = opcao();
    if (escolha == OpcaoImpressao::Nenhuma) {
        aviso(QStringLiteral("Nenhum item selecionado!"));
        return;
    }
    // Held in an optional so the wait cursor can be dropped before each message box and before
    // handing over to the next window or print run.
    std::optional<platform::ui::WaitCursor> ampulheta;
    ampulheta.emplace();
    // A proposal run is refused before any selection when a movement that needs a proposal has
    // errors.
    if (escolha == OpcaoImpressao::Proposta && Proposta_Com_Erro(ctx_)) {
        ampulheta.reset();
        aviso(
            QStringLiteral("Há movimento com necessidade de impressão da Proposta de Adesão mas "
                           "eles possuem erros. Favor corrigí-los primeiro."));
        return;
    }
    // One selection serves every option. For the second copy it only shows whether anything
    // exists, since the window opened below is not given the records.
    platform::db::Recordset Rs_Movimento = Selecao_Impressao(ctx_, escolha);
    if (escolha == OpcaoImpressao::SegundaVia) {
        ampulheta.reset();
        if (Rs_Movimento.empty()) {
            aviso(QStringLiteral("Não há itens a imprimir"));
            return;
        }
        QWidget& segundaVia =
            ctx_.Janelas->abre(QStringLiteral("FrmImpDSA"), Origem::MenuManutencao);
        // The second-copy window opens at 5600 twips from the left, 6300 by 7380.
        segundaVia.setGeometry(platform::ui::twipsRect(5600, 0, 6300, 7380));
        segundaVia.show();
        segundaVia.raise();
        return;
    }
    if (Rs_Movimento.empty()) {
        ampulheta.reset();
        // An empty proposal selection gets its own message from Mensagem_Sem_Proposta, shown as
        // information; the other options get the generic one.
        if (escolha == OpcaoImpressao::Proposta) {
            aviso(Mensagem_Sem_Proposta(ctx_), Icon::Information);
        } else {
            aviso(QStringLiteral("Não há itens a imprimir"));
        }
        return;
    }
    ampulheta.reset();
    // The cursor is already back to normal when IniciarImpressao receives the option and the
    // selected records.
    IniciarImpressao(ctx_, this, escolha, Rs_Movimento);
}

void frmImprimir::Command2_Click() {
    // The entry window takes itself back up when this one is gone.
    close();
}

}  // namespace kormov
