/*
 * A window that moves one titular, found by CPF, from the current sub-group's plan to a chosen
 * destination group and plan. Leaving the CPF box validates the CPF, looks the insured up through
 * acessaSegurado, shows name, origin group and plan, and loads the destination groups. Picking a
 * group loads its plans. OK then runs verificaDestino, Valida_Transferencia and
 * Transfere_Segurados for that one CPF. The window points the shared Contexto progress bar and
 * message label at its own footer, and registers itself in EstadoDigitacao. The Acompanhar button
 * opens or closes the frmConsulta side list and keeps the EstadoDigitacao flags in step with it.
 */
#include "kormov/transfers/frmTransfInd.h"

#include "kormov/common/ApresentaErro.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/ValidaTransferencia.h"
#include "kormov/common/validacao/FiltrosTecla.h"
#include "kormov/common/validacao/Validadores.h"
#include "kormov/movement/EstadoDigitacao.h"
#include "kormov/transfers/AparenciaTransferencia.h"
#include "kormov/transfers/GruposPlanos.h"
#include "kormov/transfers/ListasDestino.h"
#include "kormov/transfers/TransfInd.h"
#include "kormov/transfers/TransfereSegurados.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace kormov {
namespace {

using platform::ui::ControlKind;

const QString kModoTransfInd = QStringLiteral("TransfInd");
const QString kAcompanhar = QStringLiteral("Acompanhar Digitação");
const QString kDesativar = QStringLiteral("Desativar Acompanhamento");

// Converts a twips size to pixels by integer division by 15, so 1380 gives 92 and 50 gives 3.
constexpr int twips(int valor) {
    return valor / 15;
}

}  // namespace

frmTransfInd::frmTransfInd(Contexto& contexto, EstadoDigitacao& estado, QWidget* parent)
    : QWidget(parent), contexto_(contexto), estado_(estado) {
    setObjectName(QStringLiteral("frmTransfInd"));
    setWindowTitle(QStringLiteral("Transferência entre Grupos (Individual)"));

    // clang-format off
    const platform::ui::ControlTable c(this, {
        {ControlKind::Label, "Label1", QStringLiteral("Transferência entre Grupos (Individual)"), {120, 120, 5790, 840}},
        {ControlKind::Frame, "Frame1", QStringLiteral("Funcionário"), {240, 1080, 5550, 1200}},
        {ControlKind::Label, "Label2", QStringLiteral("CPF"), {180, 390, 500, 255}, "Frame1"},
        {ControlKind::TextBox, "TxtCPFInd", {}, {720, 330, 1700, 315}, "Frame1"},
        {ControlKind::Button, "CmdAcomp", kAcompanhar, {2640, 300, 2730, 375}, "Frame1"},
        {ControlKind::Label, "LblNome", {}, {180, 810, 5190, 255}, "Frame1"},
        {ControlKind::Frame, "FrmCPFnovo", {}, {240, 2340, 5550, 600}},
        {ControlKind::Label, "Label5", QStringLiteral("CPF Novo"), {180, 240, 1000, 255}, "FrmCPFnovo"},
        {ControlKind::TextBox, "txtNovoCPF", {}, {1260, 180, 1700, 315}, "FrmCPFnovo"},
        {ControlKind::Frame, "FrGrupoPlano", {}, {240, 3000, 5550, 2160}},
        {ControlKind::Frame, "Frame4", QStringLiteral("Origem"), {120, 180, 2520, 1800}, "FrGrupoPlano"},
        {ControlKind::Label, "Label3", QStringLiteral("Grupo : "), {120, 420, 900, 255}, "Frame4"},
        {ControlKind::Label, "LblGrpDeInd", {}, {1080, 420, 1200, 255}, "Frame4"},
        {ControlKind::Label, "Label4", QStringLiteral("Plano :"), {120, 960, 900, 255}, "Frame4"},
        {ControlKind::Label, "LblPlanDeInd", {}, {1080, 960, 1200, 255}, "Frame4"},
        {ControlKind::Frame, "Frame3", QStringLiteral("Destino"), {2880, 180, 2520, 1800}, "FrGrupoPlano"},
        {ControlKind::Label, "LblGrupoDes", QStringLiteral("Grupo"), {120, 420, 800, 255}, "Frame3"},
        {ControlKind::ComboBox, "CmbGrpParaMas", {}, {960, 360, 1400, 315}, "Frame3"},
        {ControlKind::Label, "LblPlanoDes", QStringLiteral("Plano"), {120, 960, 800, 255}, "Frame3"},
        {ControlKind::ComboBox, "CmbPlnParaMas", {}, {960, 900, 1400, 315}, "Frame3"},
    });
    // clang-format on
    formataTitulo(c.get<QLabel>("Label1"), 15.75);
    platform::ui::applyTextStyle(c.get<QGroupBox>("Frame1"),
                                 {QStringLiteral("Verdana"), 8.25, 0, true, {}});
    TxtCPFInd = c.get<QLineEdit>("TxtCPFInd");
    CmdAcomp = c.get<QPushButton>("CmdAcomp");
    LblNome = c.get<QLabel>("LblNome");
    FrmCPFnovo = c.get<QGroupBox>("FrmCPFnovo");
    txtNovoCPF = c.get<QLineEdit>("txtNovoCPF");
    FrGrupoPlano = c.get<QGroupBox>("FrGrupoPlano");
    LblGrpDeInd = c.get<QLabel>("LblGrpDeInd");
    LblPlanDeInd = c.get<QLabel>("LblPlanDeInd");
    CmbGrpParaMas = c.get<QComboBox>("CmbGrpParaMas");
    CmbPlnParaMas = c.get<QComboBox>("CmbPlnParaMas");
    // The footer supplies OK, Voltar, the waiting label and the progress bar. Form_Load later
    // hands the label and the bar to the shared context.
    const RodapeTransferencia rodape = criaRodape(this, 5400, 6060, "Prgtransfind");
    CmdOK = rodape.CmdOK;
    CmdVoltar = rodape.CmdVoltar;
    lblAguard = rodape.lblAguard;
    Prgtransfind = rodape.barra;
    // Both CPF boxes take at most 12 characters and send their focus events to eventFilter, which
    // is what drives the lookups.
    for (QLineEdit* cpf : {TxtCPFInd, txtNovoCPF}) {
        cpf->setMaxLength(12);
        cpf->setToolTip(QStringLiteral("Número do CPF"));
        cpf->installEventFilter(this);
    }
    aplicaAparencia(this);
    for (QLineEdit* cpf : {TxtCPFInd, txtNovoCPF}) {
        // Only digits can be typed into either CPF box.
        instalaFiltro(cpf, {Filtro::Somente_Numeros});
    }

    connect(CmbGrpParaMas, &QComboBox::activated, this, [this] { CmbGrpParaMas_Click(); });
    // Choosing a destination plan also unlocks OK, just as choosing a group does.
    connect(CmbPlnParaMas, &QComboBox::activated, this,
            [this] { Destino_Alterado = QStringLiteral("S"); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdAcomp, &QPushButton::clicked, this, [this] { CmdAcomp_Click(); });
    // A row picked in the side list writes into this window's CPF box.
    estado_.Janela_TransfInd = this;
    Form_Load();
}

frmTransfInd::~frmTransfInd() {
    // The side list never outlives the window it serves.
    if (consulta_) {
        fechaAcompanhamento();
    }
}

// Points the shared progress bar and message label at this window, so long operations report here.
// Destino_Alterado goes back to "N", so OK stays inert until a destination is picked again.
// Ultimo_CPF is cleared so the next CPF typed is looked up.
void frmTransfInd::Form_Load() {
    contexto_.Barra_Progresso = Prgtransfind;
    contexto_.Label_Mensagem = lblAguard;
    Prgtransfind->hide();
    Destino_Alterado = QStringLiteral("N");
    FrGrupoPlano->show();
    LblNome->hide();
    Ultimo_CPF.clear();
    FrmCPFnovo->hide();
}

void frmTransfInd::aviso(const QString& texto) {
    platform::ui::msgBox(texto, platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation,
                         kTituloPrograma);
}

// Focus in re-applies the 12-character limit and selects all the text, so typing replaces the old
// CPF. A real focus-out runs the matching LostFocus handler. The event is always passed on to the
// base class and never consumed.
bool frmTransfInd::eventFilter(QObject* objeto, QEvent* evento) {
    auto* caixa = qobject_cast<QLineEdit*>(objeto);
    if (caixa == TxtCPFInd || caixa == txtNovoCPF) {
        if (evento->type() == QEvent::FocusIn) {
            caixa->setMaxLength(12);
            caixa->selectAll();
        } else if (evento->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            // A message box or a list popping up is no leaving of the box.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
                if (caixa == TxtCPFInd) {
                    TxtCPFInd_LostFocus();
                } else {
                    txtNovoCPF_LostFocus();
                }
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmTransfInd::TxtCPFInd_LostFocus() {
    const QString cpf = TxtCPFInd->text().trimmed();
    // Leaving the box again with unchanged text does nothing, so tabbing through a loaded CPF does
    // not reload it. Because Ultimo_CPF starts empty, an empty box only warns after it held a CPF.
    if (cpf == Ultimo_CPF) {
        return;
    }
    Ultimo_CPF = cpf;
    if (cpf.isEmpty()) {
        aviso(QStringLiteral("CPF não informado"));
        TxtCPFInd->setFocus();
        return;
    }
    ACESSA_SEGURADO();
}

// A failed CPF check keeps Ultimo_CPF at the typed value. acessaSegurado returns either a refusal
// text or a TitularTransferencia.
void frmTransfInd::ACESSA_SEGURADO() {
    QString cpf = TxtCPFInd->text().trimmed();
    if (cpf.isEmpty()) {
        return;
    }
    if (!Valida_CPF(cpf)) {
        aviso(QStringLiteral("Identificação é um CPF inválido"));
        TxtCPFInd->setFocus();
        return;
    }
    trataErros([&] {
        const auto lido = acessaSegurado(contexto_, cpf);
        if (const auto* recusa = std::get_if<QString>(&lido)) {
            aviso(*recusa);
            // On a refusal the box and Ultimo_CPF are both cleared, so retyping the same CPF
            // triggers a new lookup.
            TxtCPFInd->clear();
            Ultimo_CPF.clear();
            TxtCPFInd->setFocus();
            return;
        }
        const auto& titular = std::get<TitularTransferencia>(lido);
        LblNome->setText(titular.Nome);
        LblNome->show();
        // The origin group is the last four characters of the current sub-group code, made numeric
        // and padded back. For example "...0012" gives 12, which prints as "0012".
        LblGrpDeInd->setText(
            Format(contexto_.Subgrupo_Atual.Codigo.right(4).toDouble(), QStringLiteral("0000")));
        LblPlanDeInd->setText(Format(titular.Plano, QStringLiteral("0000")));
        // Both destination lists are emptied, so a destination picked for an earlier titular never
        // carries over.
        CmbGrpParaMas->clear();
        CmbPlnParaMas->clear();
        txtNovoCPF->setText(titular.CPF_Novo);
        // The new-CPF frame only appears when the titular is provisional, and it comes pre-filled
        // with the new CPF already on record.
        FrmCPFnovo->setVisible(titular.Provisorio);
        mostraGrupos(contexto_, CmbGrpParaMas);
    });
}

// Only warns and returns focus. The new CPF is not stored here; executaOK reads it from the box.
void frmTransfInd::txtNovoCPF_LostFocus() {
    QString cpf = txtNovoCPF->text().trimmed();
    if (cpf.isEmpty()) {
        aviso(QStringLiteral("Favor informar o CPF novo"));
        txtNovoCPF->setFocus();
        return;
    }
    if (!Valida_CPF(cpf)) {
        aviso(QStringLiteral("Favor informar um CPF Novo correto"));
        txtNovoCPF->setFocus();
    }
}

void frmTransfInd::CmbGrpParaMas_Click() {
    trataErros(
        [&] { mostraPlanosDoGrupo(contexto_, CmbGrpParaMas->currentText(), CmbPlnParaMas); });
    // Set after the plan-list load returns, so OK becomes possible once a group was chosen.
    Destino_Alterado = QStringLiteral("S");
}

void frmTransfInd::CmdOK_Click() {
    // OK is silently ignored until a destination group or plan was clicked.
    if (Destino_Alterado == QLatin1String("N")) {
        return;
    }
    // An empty CPF would move the whole plan: OK needs a titular on screen.
    if (TxtCPFInd->text().trimmed().isEmpty() || LblNome->isHidden()) {
        aviso(QStringLiteral("CPF não informado"));
        TxtCPFInd->setFocus();
        return;
    }
    trataErros([&] { executaOK(); });
}

// verificaDestino returns an optional refusal that names the control to focus. On any refusal
// nothing is transferred.
void frmTransfInd::executaOK() {
    const QString cpf = TxtCPFInd->text().trimmed();
    const auto recusa =
        verificaDestino(contexto_, LblGrpDeInd->text(), CmbGrpParaMas->currentText(),
                        CmbPlnParaMas->currentText(), cpf, txtNovoCPF->text());
    if (recusa) {
        aviso(recusa->mensagem);
        switch (recusa->foco) {
            case FocoTransfInd::GrupoDestino:
                CmbGrpParaMas->setFocus();
                break;
            case FocoTransfInd::PlanoDestino:
                CmbPlnParaMas->setFocus();
                break;
            case FocoTransfInd::NovoCPF:
                txtNovoCPF->setFocus();
                break;
        }
        return;
    }
    // All four codes, the two labels and the two list selections, go through numeroDaLista to
    // become numbers.
    const qint16 grupoO = numeroDaLista(LblGrpDeInd->text());
    const qint16 planoO = numeroDaLista(LblPlanDeInd->text());
    const qint16 grupoD = numeroDaLista(CmbGrpParaMas->currentText());
    const qint16 planoD = numeroDaLista(CmbPlnParaMas->currentText());
    // When Valida_Transferencia returns false, the window is left as it is.
    if (!Valida_Transferencia(contexto_, grupoO, planoO, grupoD, planoD, cpf)) {
        return;
    }
    Transfere_Segurados(contexto_, grupoO, planoO, grupoD, planoD, cpf);
    // Hiding the name makes a second OK fail the titular check in CmdOK_Click until a CPF is
    // loaded again.
    LblNome->hide();
    TxtCPFInd->clear();
}

// Toggles the side list. Acompanhamento_Ativo 0 means closed, 1 means open.
void frmTransfInd::CmdAcomp_Click() {
    if (estado_.Acompanhamento_Ativo == 0) {
        trataErros([&] {
            QWidget& consulta =
                contexto_.Janelas->abre(QStringLiteral("frmConsulta"), Origem::MenuManutencao);
            consulta_ = &consulta;
            estado_.Acompanhamento_Ativo = 1;
            estado_.Modo_Digitacao.clear();
            // Switches the shared typing mode to TransfInd, so the side list works for this
            // window.
            estado_.Modo_TransfInd = kModoTransfInd;
            CmdAcomp->setText(kDesativar);
            // Beside this window, in the frame's free left column.
            consulta.setGeometry(twips(50), twips(1380), twips(5500), twips(5200));
            // Widens named children of the side list to fit the narrow column. An altura of 0
            // keeps the child's current height, and names the side list lacks are skipped.
            const struct {
                const char* nome;
                int largura;
                int altura;
            } ajustes[] = {{"Frame2", 5305, 0}, {"Spr", 5430, 4570}, {"TxtNome", 4405, 0}};
            for (const auto& a : ajustes) {
                if (auto* w = consulta.findChild<QWidget*>(QString::fromLatin1(a.nome))) {
                    w->resize(twips(a.largura), a.altura ? twips(a.altura) : w->height());
                }
            }
            consulta.show();
            consulta.raise();
        });
        return;
    }
    fechaAcompanhamento();
}

void frmTransfInd::fechaAcompanhamento() {
    // Resets the shared flags before closing, so they are already cleared whatever runs when the
    // side list closes.
    estado_.Acompanhamento_Ativo = 0;
    if (CmdAcomp) {
        CmdAcomp->setText(kAcompanhar);
    }
    estado_.Modo_Digitacao.clear();
    estado_.Modo_TransfInd.clear();
    if (consulta_) {
        // consulta_ is cleared before close(), so a nested call into this method during the close
        // finds no side list and does not close it twice.
        QPointer<QWidget> consulta = consulta_;
        consulta_.clear();
        consulta->close();
    }
}

void frmTransfInd::closeEvent(QCloseEvent* evento) {
    // Closing the window also closes the side list and clears the typing-mode flags it set.
    fechaAcompanhamento();
    QWidget::closeEvent(evento);
}

}  // namespace kormov
