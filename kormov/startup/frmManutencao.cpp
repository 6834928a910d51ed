#include "kormov/startup/frmManutencao.h"

#include "kormov/startup/CopiaBanco.h"
#include "kormov/startup/JanelasDoMestre.h"
#include "kormov/startup/JanelasTrabalho.h"
#include "kormov/startup/RestricaoManutencao.h"
#include "kormov/startup/Textos.h"
#include "kormov/startup/frmMestre.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/shell/ProgramEnd.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kormov {
namespace {

using platform::ui::twipsRect;

QRadioButton* opcao(QWidget* pai, const char* nome, const QString& texto, int topo) {
    auto* botao = new QRadioButton(texto, pai);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setGeometry(twipsRect(240, topo, 5200, 330));
    return botao;
}

}  // namespace

frmManutencao::frmManutencao(Contexto& contexto, JanelasTrabalho& janelas, QWidget* parent)
    : QWidget(parent), contexto_(contexto), janelas_(janelas) {
    setObjectName(QStringLiteral("frmManutencao"));
    setWindowTitle(QStringLiteral("Manutenção"));
    setAutoFillBackground(true);

    auto* titulo = new QLabel(QStringLiteral("Opções de Manutenção"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 2);
    titulo->setFont(fonte);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setGeometry(twipsRect(0, 360, 6300, 420));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipsRect(240, 1080, 5760, 3600));
    opcDigitacao = opcao(frame, "opcDigitacao", QStringLiteral("Digitação"), 300);
    opcImportacao = opcao(frame, "opcImportacao", QStringLiteral("Importação de Arquivo"), 750);
    OpcTransfInd =
        opcao(frame, "OpcTransfInd", QStringLiteral("Transferência de Grupo (Individual)"), 1200);
    OpcTransfMassa = opcao(frame, "OpcTransfMassa",
                           QStringLiteral("Transferência de Grupo / Plano em Massa"), 1650);
    OpcAltCap = opcao(frame, "OpcAltCap", QStringLiteral("Alteração de Capital em Massa"), 2100);
    Opt_BckBanco = opcao(frame, "Opt_BckBanco", QStringLiteral("Backup do Banco de Dados"), 2550);
    Opt_Compact = opcao(frame, "Opt_Compact", QStringLiteral("Compactar Banco de Dados"), 3000);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(1560, 5160, 1335, 420));
    Command2 = new QPushButton(QStringLiteral("Voltar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twipsRect(3360, 5160, 1335, 420));
    connect(Command1, &QPushButton::clicked, this, &frmManutencao::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void frmManutencao::Form_Load() {
    opcDigitacao->setChecked(true);
    if (restringeManutencao(contexto_)) {
        OpcAltCap->setEnabled(false);
        opcImportacao->setEnabled(false);
        OpcTransfInd->setEnabled(false);
        OpcTransfMassa->setEnabled(false);
    }
}

void frmManutencao::Opt_Compact_OK() {
    // The main window is unloaded by the compaction; the sub-group chosen
    // there is chosen again in the one loaded afterwards.
    auto* mestre = qobject_cast<frmMestre*>(janelas_.carregaMestre());
    const int posicao = mestre ? mestre->subgrupoSelecionado() : -1;
    Compacta_Banco(contexto_, platform::programFolder(), [this] { janelas_.descarregaMestre(); });
    if (platform::shell::programEnded()) {
        return;
    }
    mestre = qobject_cast<frmMestre*>(janelas_.carregaMestre());
    if (mestre && posicao >= 0) {
        mestre->selecionaSubgrupo(posicao);
    }
}

void frmManutencao::Command1_Click() {
    if (opcDigitacao->isChecked()) {
        janelas_.abre(criaFrmPrincipal(contexto_), Origem::MenuManutencao);
    } else if (opcImportacao->isChecked()) {
        QWidget& janela = janelas_.abre(criaFrmImportacao(contexto_), Origem::MenuManutencao);
        for (const char* nome : {"Label6", "Label7", "Label8"}) {
            if (auto* rotulo = janela.findChild<QWidget*>(QString::fromLatin1(nome))) {
                rotulo->hide();
            }
        }
    } else if (OpcTransfMassa->isChecked()) {
        janelas_.abre(criaFrmTransfMassa(contexto_), Origem::MenuManutencao);
    } else if (OpcTransfInd->isChecked()) {
        janelas_.abre(criaFrmTransfInd(contexto_), Origem::MenuManutencao);
    } else if (OpcAltCap->isChecked()) {
        janelas_.abre(criaFrmAltCap(contexto_), Origem::MenuManutencao);
    } else if (Opt_BckBanco->isChecked()) {
        platform::ui::WaitCursor ampulheta;
        if (platform::ui::msgBox(
                QStringLiteral("Tecle 'SIM' para Confirmar o backup do Banco de Dados"),
                platform::ui::Buttons::YesNo, platform::ui::Icon::None,
                kTituloMensagem) == platform::ui::Answer::Yes) {
            Copia_Banco(contexto_, QStringLiteral("KORMOV_BCK.MDB"));
        }
    } else if (Opt_Compact->isChecked()) {
        Opt_Compact_OK();
    }
    janelas_.habilitaMestre(false);
}

}  // namespace kormov
