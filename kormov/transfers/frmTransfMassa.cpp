/*
 * A window that moves every insured of one plan of the current sub-group to a destination group
 * and plan. Form_Load fills both plan lists with the sub-group's plans and the destination list
 * with the groups. Choosing a group reloads the destination plans. OK checks for empty fields, the
 * same group and plan, the validity period and accepted CPFs, then runs Valida_Transferencia under
 * a wait cursor. Transfere_Segurados is then called with an empty CPF, where the individual window
 * passes the titular's. Like that window, it points the shared progress bar and message label at
 * its own footer.
 */
#include "kormov/transfers/frmTransfMassa.h"

#include "kormov/common/ApresentaErro.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/regras/ValidaTransferencia.h"
#include "kormov/transfers/AparenciaTransferencia.h"
#include "kormov/transfers/CPFAceito.h"
#include "kormov/transfers/GruposPlanos.h"
#include "kormov/transfers/ListasDestino.h"
#include "kormov/transfers/TransfereSegurados.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <optional>

namespace kormov {
namespace {

using platform::ui::ControlKind;

void aviso(const QString& texto) {
    platform::ui::msgBox(texto, platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation,
                         kTituloPrograma);
}

}  // namespace

frmTransfMassa::frmTransfMassa(Contexto& contexto, QWidget* parent)
    : QWidget(parent), contexto_(contexto) {
    setObjectName(QStringLiteral("frmTransfMassa"));
    setWindowTitle(QStringLiteral("Transferência de Grupo/Plano em Massa"));

    // clang-format off
    const platform::ui::ControlTable c(this, {
        {ControlKind::Label, "Label1", QStringLiteral("Transferência de Grupo/Plano em Massa"), {120, 240, 5790, 840}},
        {ControlKind::Frame, "Frame1", {}, {240, 1200, 5550, 3480}},
        {ControlKind::Frame, "Frame3", QStringLiteral("Origem"), {240, 240, 5070, 1320}, "Frame1"},
        {ControlKind::Label, "LblGrupo", QStringLiteral("Grupo:"), {360, 360, 900, 255}, "Frame3"},
        {ControlKind::Label, "LblGrpDeMas", {}, {1320, 360, 900, 255}, "Frame3"},
        {ControlKind::Label, "Label4", QStringLiteral("Plano:"), {360, 840, 900, 255}, "Frame3"},
        {ControlKind::ComboBox, "CmbPlnDeMas", {}, {1320, 780, 1500, 315}, "Frame3"},
        {ControlKind::Frame, "Frame2", QStringLiteral("Destino"), {240, 1800, 5070, 1440}, "Frame1"},
        {ControlKind::Label, "Label7", QStringLiteral("Grupo: "), {360, 420, 900, 255}, "Frame2"},
        {ControlKind::ComboBox, "CmbGrpParaMas", {}, {1320, 360, 1500, 315}, "Frame2"},
        {ControlKind::Label, "Label5", QStringLiteral("Plano:"), {360, 900, 900, 255}, "Frame2"},
        {ControlKind::ComboBox, "CmbPlnParaMas", {}, {1320, 840, 1500, 315}, "Frame2"},
    });
    // clang-format on
    formataTitulo(c.get<QLabel>("Label1"), 15.75);
    // Both group boxes get the same small bold Verdana caption style.
    for (const char* moldura : {"Frame3", "Frame2"}) {
        platform::ui::applyTextStyle(c.get<QGroupBox>(moldura),
                                     {QStringLiteral("Verdana"), 6.75, 0, true, {}});
    }
    LblGrpDeMas = c.get<QLabel>("LblGrpDeMas");
    CmbPlnDeMas = c.get<QComboBox>("CmbPlnDeMas");
    CmbGrpParaMas = c.get<QComboBox>("CmbGrpParaMas");
    CmbPlnParaMas = c.get<QComboBox>("CmbPlnParaMas");
    const RodapeTransferencia rodape = criaRodape(this, 4920, 5640, "PrgTransf");
    CmdOK = rodape.CmdOK;
    CmdVoltar = rodape.CmdVoltar;
    lblAguard = rodape.lblAguard;
    PrgTransf = rodape.barra;
    aplicaAparencia(this);

    connect(CmbGrpParaMas, &QComboBox::activated, this, [this] { CmbGrpParaMas_Click(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    Form_Load();
}

void frmTransfMassa::Form_Load() {
    contexto_.Barra_Progresso = PrgTransf;
    contexto_.Label_Mensagem = lblAguard;
    PrgTransf->hide();
    // The origin group label holds the raw last four characters of the sub-group code, with no
    // numeric formatting.
    LblGrpDeMas->setText(contexto_.Subgrupo_Atual.Codigo.right(4));
    trataErros([&] {
        const QStringList planos = planosDoSubgrupo(contexto_, contexto_.Subgrupo_Atual.Codigo);
        // Both plan lists get the same plans, with no row selected, so an unchosen list reads as
        // empty text and OK refuses it.
        for (QComboBox* lista : {CmbPlnDeMas, CmbPlnParaMas}) {
            lista->clear();
            lista->addItems(planos);
            lista->setCurrentIndex(-1);
        }
        mostraGrupos(contexto_, CmbGrpParaMas);
    });
}

// Unlike the individual window, nothing here gates OK; executaOK checks each field itself.
void frmTransfMassa::CmbGrpParaMas_Click() {
    trataErros(
        [&] { mostraPlanosDoGrupo(contexto_, CmbGrpParaMas->currentText(), CmbPlnParaMas); });
}

void frmTransfMassa::CmdOK_Click() {
    trataErros([&] { executaOK(); });
}

// The checks run in a fixed order and stop at the first failure, so the user fixes one field at a
// time.
void frmTransfMassa::executaOK() {
    const QString grupoDestino = CmbGrpParaMas->currentText().trimmed();
    const QString planoOrigem = CmbPlnDeMas->currentText().trimmed();
    const QString planoDestino = CmbPlnParaMas->currentText().trimmed();
    if (grupoDestino.isEmpty()) {
        aviso(QStringLiteral("Grupo de Destino não informado"));
        CmbGrpParaMas->setFocus();
        return;
    }
    if (planoOrigem.isEmpty()) {
        aviso(QStringLiteral("Plano de Origem não informado"));
        CmbPlnDeMas->setFocus();
        return;
    }
    if (planoDestino.isEmpty()) {
        aviso(QStringLiteral("Plano de Destino não informado"));
        CmbPlnParaMas->setFocus();
        return;
    }
    // Compared as text, so the same group and plan count as equal only when the label and list
    // texts match exactly.
    if (grupoDestino == LblGrpDeMas->text() && planoDestino == planoOrigem) {
        aviso(QStringLiteral("Transferência para o mesmo Grupo/Plano não é permitida"));
        return;
    }
    if (!mesmaVigencia(contexto_, grupoDestino)) {
        aviso(QStringLiteral("Grupo de Destino deve ter a mesma vigência do Grupo de Origem"));
        return;
    }
    const qint16 grupoO = numeroDaLista(LblGrpDeMas->text());
    const qint16 planoO = numeroDaLista(planoOrigem);
    const qint16 grupoD = numeroDaLista(grupoDestino);
    const qint16 planoD = numeroDaLista(planoDestino);
    // When the sub-group is flagged "S" and the origin plan has accepted CPFs, the user sees two
    // messages and nothing moves.
    if (contexto_.Subgrupo_Atual.SBG_FLG_ACEITO == QLatin1String("S") &&
        Plano_Possui_CPF_Aceito(contexto_, planoO)) {
        aviso(
            QStringLiteral("Grupo/Plano de origem possui segurados com CPF aceitos. Favor "
                           "informar o CPF novo ou solicitar transferencia em massa à "
                           "Vantora."));
        aviso(QStringLiteral("Transferencia não realizada!"));
        return;
    }
    {
        // The wait cursor lasts only for validation and is restored on either exit from the block.
        // The transfer itself reports through the footer's progress bar.
        platform::ui::WaitCursor ampulheta;
        if (!Valida_Transferencia(contexto_, grupoO, planoO, grupoD, planoD, QString())) {
            return;
        }
    }
    Transfere_Segurados(contexto_, grupoO, planoO, grupoD, planoD, QString());
}

}  // namespace kormov
