/*
 * Builds the maintenance menu and sends its OK to the chosen work. Positions are in twips; the
 * option buttons inside Frame1 are placed relative to that frame. Form_Load must run after
 * construction to preselect an option and apply the invoice-wait restriction. Command1_Click opens
 * a working window through the shared opener, runs a backup, or compacts the database through
 * Opt_Compact_OK, which reloads the main window through janelas_.
 */
#include "kormov/startup/frmManutencao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/startup/CopiaBanco.h"
#include "kormov/startup/JanelasTrabalho.h"
#include "kormov/startup/RestricaoManutencao.h"
#include "kormov/startup/frmMestre.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/shell/ProgramEnd.h"
#include "platform/ui/ControlGroup.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kormov {
namespace {

using platform::ui::ControlKind;

}  // namespace

frmManutencao::frmManutencao(Contexto& contexto, JanelasTrabalho& janelas, QWidget* parent)
    : QWidget(parent), contexto_(contexto), janelas_(janelas) {
    setObjectName(QStringLiteral("frmManutencao"));
    setWindowTitle(QStringLiteral("Manutenção"));
    setAutoFillBackground(true);

    // clang-format off
    const platform::ui::ControlTable c(this, {
        {ControlKind::Label, "Label1", QStringLiteral("Opções de Manutenção"), {0, 360, 6300, 420}},
        {ControlKind::Frame, "Frame1", {}, {240, 1080, 5760, 3600}},
        {ControlKind::OptionButton, "opcDigitacao", QStringLiteral("Digitação"), {240, 300, 5200, 330}, "Frame1"},
        {ControlKind::OptionButton, "opcImportacao", QStringLiteral("Importação de Arquivo"), {240, 750, 5200, 330}, "Frame1"},
        {ControlKind::OptionButton, "OpcTransfInd", QStringLiteral("Transferência de Grupo (Individual)"), {240, 1200, 5200, 330}, "Frame1"},
        {ControlKind::OptionButton, "OpcTransfMassa", QStringLiteral("Transferência de Grupo / Plano em Massa"), {240, 1650, 5200, 330}, "Frame1"},
        {ControlKind::OptionButton, "OpcAltCap", QStringLiteral("Alteração de Capital em Massa"), {240, 2100, 5200, 330}, "Frame1"},
        {ControlKind::OptionButton, "Opt_BckBanco", QStringLiteral("Backup do Banco de Dados"), {240, 2550, 5200, 330}, "Frame1"},
        {ControlKind::OptionButton, "Opt_Compact", QStringLiteral("Compactar Banco de Dados"), {240, 3000, 5200, 330}, "Frame1"},
        {ControlKind::Button, "Command1", QStringLiteral("OK"), {1560, 5160, 1335, 420}},
        {ControlKind::Button, "Command2", QStringLiteral("Voltar"), {3360, 5160, 1335, 420}},
    });
    // clang-format on
    auto* titulo = c.get<QLabel>("Label1");
    // The title uses the default font made bold and two points larger, so it follows the system
    // font instead of a fixed size.
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 2);
    titulo->setFont(fonte);
    titulo->setAlignment(Qt::AlignCenter);
    // The option buttons sit 450 twips apart inside Frame1, from 300 down to 3000.
    opcDigitacao = c.get<QRadioButton>("opcDigitacao");
    opcImportacao = c.get<QRadioButton>("opcImportacao");
    OpcTransfInd = c.get<QRadioButton>("OpcTransfInd");
    OpcTransfMassa = c.get<QRadioButton>("OpcTransfMassa");
    OpcAltCap = c.get<QRadioButton>("OpcAltCap");
    Opt_BckBanco = c.get<QRadioButton>("Opt_BckBanco");
    Opt_Compact = c.get<QRadioButton>("Opt_Compact");
    Command1 = c.get<QPushButton>("Command1");
    Command2 = c.get<QPushButton>("Command2");
    connect(Command1, &QPushButton::clicked, this, &frmManutencao::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void frmManutencao::Form_Load() {
    // Digitação is preselected before any option is disabled, so the checked option is always one
    // that stays enabled.
    opcDigitacao->setChecked(true);
    if (restringeManutencao(contexto_)) {
        // Digitação, backup and compaction stay usable.
        platform::ui::ControlGroup{OpcAltCap, opcImportacao, OpcTransfInd, OpcTransfMassa}
            .setEnabled(false);
    }
}

void frmManutencao::Opt_Compact_OK() {
    // The main window is unloaded by the compaction; the sub-group chosen
    // there is chosen again in the one loaded afterwards.
    auto* mestre = qobject_cast<frmMestre*>(janelas_.carregaMestre());
    // The value is -1 when the main window could not be loaded or has no sub-group chosen; in that
    // case nothing is reselected.
    const int posicao = mestre ? mestre->subgrupoSelecionado() : -1;
    Compacta_Banco(contexto_, platform::programFolder(), [this] { janelas_.descarregaMestre(); });
    // When the program was ended during the compaction, no window is reloaded.
    if (platform::shell::programEnded()) {
        return;
    }
    // A fresh pointer is needed because the callback may have unloaded the earlier window.
    mestre = qobject_cast<frmMestre*>(janelas_.carregaMestre());
    if (mestre && posicao >= 0) {
        mestre->selecionaSubgrupo(posicao);
    }
}

void frmManutencao::Command1_Click() {
    // Every branch uses the shared opener in the context, with MenuManutencao as the origin.
    AbridorJanelas& janelas = *contexto_.Janelas;
    const Origem sobreMenu = Origem::MenuManutencao;
    if (opcDigitacao->isChecked()) {
        janelas.abre(QStringLiteral("frmPrincipal"), sobreMenu);
    } else if (opcImportacao->isChecked()) {
        QWidget& janela = janelas.abre(QStringLiteral("frmImportacao"), sobreMenu);
        // The import window opened from this menu hides three of its labels; any label that is
        // missing is skipped.
        for (const char* nome : {"Label6", "Label7", "Label8"}) {
            if (auto* rotulo = janela.findChild<QWidget*>(QString::fromLatin1(nome))) {
                rotulo->hide();
            }
        }
    } else if (OpcTransfMassa->isChecked()) {
        janelas.abre(QStringLiteral("frmTransfMassa"), sobreMenu);
    } else if (OpcTransfInd->isChecked()) {
        janelas.abre(QStringLiteral("frmTransfInd"), sobreMenu);
    } else if (OpcAltCap->isChecked()) {
        janelas.abre(QStringLiteral("frmAltCap"), sobreMenu);
    } else if (Opt_BckBanco->isChecked()) {
        // The wait cursor is already on while the question is asked, and it stays on until the
        // copy ends.
        platform::ui::WaitCursor ampulheta;
        if (platform::ui::msgBox(
                QStringLiteral("Tecle 'SIM' para Confirmar o backup do Banco de Dados"),
                platform::ui::Buttons::YesNo, platform::ui::Icon::None,
                kTituloPrograma) == platform::ui::Answer::Yes) {
            // The backup file name is fixed, so every backup is written under the same name.
            Copia_Banco(contexto_, QStringLiteral("KORMOV_BCK.MDB"));
        }
    } else if (Opt_Compact->isChecked()) {
        Opt_Compact_OK();
    }
    // Runs after every branch, including a declined backup, so the main window stays disabled
    // while this menu is up.
    janelas.habilitaMestre(false);
}

}  // namespace kormov
