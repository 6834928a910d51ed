/*
 * Edits one person's movement, titular, spouse or dependant, for inclusion, alteration, exclusion
 * or undoing an exclusion, beside a plan and its capital boxes. The toolbar sets the mode in the
 * shared EstadoDigitacao; leaving the CPF box loads the person through LeituraMovimento and
 * CargaPessoa, and the type and plan lists drive EscolhaTipo and EscolhaPlano. Every check reads
 * the screen into a TelaDigitacao, lets validacao_ judge it and writes its outcome back through
 * aplicaTela; a save reads a TelaGravacao and hands it to gravacao_. An event filter turns Enter
 * into Tab and runs each control's leaving handler, and the window registers itself so the query
 * window it opens can reach its named controls.
 */
#include "kormov/movement/frmPrincipal.h"

#include "kormov/common/AbridorJanelas.h"
#include "kormov/common/ApresentaErro.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/common/regras/SubgrupoBloqueado.h"
#include "kormov/common/regras/ValidaTransferencia.h"
#include "kormov/common/validacao/FiltrosTecla.h"
#include "kormov/common/validacao/Validadores.h"
#include "kormov/movement/CaixasCapital.h"
#include "kormov/movement/CamposDigitacao.h"
#include "kormov/movement/CargaPessoa.h"
#include "kormov/movement/EscolhaPlano.h"
#include "kormov/movement/EscolhaTipo.h"
#include "kormov/movement/EstadoInicial.h"
#include "kormov/movement/LeituraMovimento.h"
#include "kormov/movement/LeituraPessoa.h"
#include "kormov/movement/RegrasStatus.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace kormov {
namespace {

using platform::ui::Buttons;
using platform::ui::Icon;
using platform::ui::makeFrame;
using platform::ui::makeLabel;
using platform::ui::makeTextBox;
using platform::ui::msgBox;
using platform::ui::twips;
using platform::ui::twipsRect;

// Capital boxes built with the window: four rows of two, exactly the rows shown, so (8 + 1) / 2 =
// 4 is not above kLinhasVisiveis and no scroll bar appears until more boxes are needed.
constexpr int kCaixasMinimas = 8;
// Rows of capital boxes the frame shows at once; more scroll.
constexpr int kLinhasVisiveis = 4;

const QString kMsgSalvarOuDesprezar = QStringLiteral(
    "Clique primeiro em Salvar ou Desprezar para depois acessar outro item do Menu ");
const QString kMsgAlteracaoAvisos = QStringLiteral(
    "Para a seguradora acatar qualquer alteração nos dados cadastrais do funcionário, será "
    "necessário o envio do documento comprobatório. Enquanto isso, a movimentação ficará "
    "bloqueada. ");
const QString kMsgVigenciaProposta =
    QStringLiteral("O início de vigência será definido após análise da Proposta de Adesão.");
const QString kMsgOutroSegurado = QStringLiteral(
    "Dados em Manutenção - Para selecionar outro segurado, clique no botão desprezar.");
const QString kAcompanhar = QStringLiteral("Acompanhar Digitação");
const QString kDesativarAcompanhamento = QStringLiteral("Desativar Acompanhamento");

// Keys of the toolbar's buttons, positions 1 to 8 (4 and 7 are separators).
// The entry modes' own keys: a button's key is the mode it sets.
using modo::kAlterar;
using modo::kConsultar;
using modo::kExcluir;
using modo::kImprimir;
using modo::kIncluir;
// The one key that is no entry mode: it leaves through retorna.
const QString kVoltar = QStringLiteral("voltar");

void aviso(const QString& texto, Icon icone = Icon::Exclamation) {
    msgBox(texto, Buttons::Ok, icone, kTituloPrograma);
}

// A drop-down filled with its entries and left with none chosen.
QComboBox* lista(QWidget* pai, const char* nome, platform::ui::TwipsArea area,
                 const QStringList& itens = {}) {
    QComboBox* c = platform::ui::makeComboBox(pai, nome, area);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

// A picture the user clicks, at `topo` twips down the selection frame.
QToolButton* figura(QWidget* pai, const char* nome, QStyle::StandardPixmap imagem, int topo) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(pai->style()->standardIcon(imagem));
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setGeometry(twipsRect(300, topo, 720, 630));
    return b;
}

// A stored whole number for a box: 0 (or NULL) leaves the box empty.
QString digitosNaCaixa(double valor) {
    // The value is truncated to a whole number: 12345.0 gives "12345", and 0 gives an empty text.
    return valor == 0 ? QString() : QString::number(static_cast<qlonglong>(valor));
}

// The CPF typed into a box, as the number the tables hold.
double cpfDaCaixa(const QLineEdit* caixaCpf) {
    // Blanks around the digits are ignored; a text that is no number reads as 0.
    return caixaCpf->text().trimmed().toDouble();
}

}  // namespace

frmPrincipal::frmPrincipal(Contexto& contexto, EstadoDigitacao& estado, QWidget* parent)
    : QWidget(parent),
      ctx_(contexto),
      estado_(estado),
      validacao_(contexto, estado, janela_),
      gravacao_(contexto, estado) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Movimentação"));
    setAutoFillBackground(true);
    // The captions were placed for a narrow face, as in the main window
    // beside it: "Nome" and the issuing body's caption stay whole.
    platform::ui::useNarrowFace(this);
    montaControles();
    // Registered only after montaControles, so whatever looks these controls up by name finds them
    // all built.
    estado_.Janela_Digitacao = this;
}

frmPrincipal::~frmPrincipal() = default;

// ---------------------------------------------------------------- layout

void frmPrincipal::montaControles() {
    // Each entry carries its key as the action's data, which Tbr_principal_ButtonClick reads back;
    // the two empty entries are the separators at positions 4 and 7.
    Tbr_principal = platform::ui::makeToolBar(
        this, "Tbr_principal", {0, 0, 6300, 600},
        {
            {QStringLiteral("    Incluir      "), kIncluir, QStyle::SP_FileDialogNewFolder},
            {QStringLiteral("Alterar"), kAlterar, QStyle::SP_FileDialogContentsView},
            {QStringLiteral("Excluir"), kExcluir, QStyle::SP_TrashIcon},
            {},
            {QStringLiteral("Consultar"), kConsultar, QStyle::SP_FileDialogDetailedView},
            {QStringLiteral("Imprimir"), kImprimir, QStyle::SP_FileDialogListView},
            {},
            {QStringLiteral("Voltar"), kVoltar, QStyle::SP_ArrowBack},
        });
    // Typing goes from field to field; the toolbar is for the mouse and its keys.
    for (QAction* acao : Tbr_principal->actions()) {
        // botoes_ keeps the actions in toolbar order, so habilitaBotoes(1, 3, …) reaches Incluir,
        // Alterar and Excluir.
        botoes_.push_back(acao);
        if (QWidget* botao = Tbr_principal->widgetForAction(acao)) {
            botao->setFocusPolicy(Qt::NoFocus);
        }
    }
    connect(Tbr_principal, &QToolBar::actionTriggered, this,
            &frmPrincipal::Tbr_principal_ButtonClick);

    frDadosFunc = makeFrame(this, "frDadosFunc", QStringLiteral("Dados do Funcionário"),
                            {60, 600, 6180, 3660});
    QWidget* f = frDadosFunc;
    // The first row lies below the frame's caption and border line.
    makeLabel(f, "lblTipo", QStringLiteral("Tipo"), {120, 300, 450, 240});
    // This list's index is the movement type throughout the window: first entry titular, then
    // spouse, then dependant; the query window's pick relies on the same order.
    CmbTipo =
        lista(f, "CmbTipo", {600, 285, 1500, 300},
              {QStringLiteral("Titular"), QStringLiteral("Cônjuge"), QStringLiteral("Dependente")});
    lblTpMov = makeLabel(f, "lblTpMov", QString(), {2250, 300, 1800, 240});
    platform::ui::TextStyle negrito;
    negrito.bold = true;
    platform::ui::applyTextStyle(lblTpMov, negrito);

    makeLabel(f, "lblCPF", QStringLiteral("CPF"), {120, 630, 450, 240});
    TxtCPF = makeTextBox(f, "TxtCPF", {600, 600, 1425, 300});
    LblidTitConj = makeLabel(f, "LblidTitConj", QStringLiteral("Titular"), {2130, 630, 600, 240});
    TxtidTitConj = makeTextBox(f, "TxtidTitConj", {2730, 600, 1425, 300});
    LblCPFnovo = makeLabel(f, "LblCPFnovo", QStringLiteral("CPF novo"), {4230, 630, 675, 240});
    TxtCPFnovo = makeTextBox(f, "TxtCPFnovo", {4920, 600, 1170, 300});

    makeLabel(f, "lblNome", QStringLiteral("Nome"), {120, 990, 450, 240});
    TxtNome = makeTextBox(f, "TxtNome", {600, 960, 5490, 300});

    makeLabel(f, "lblRG", QStringLiteral("RG"), {120, 1350, 450, 240});
    txtNumdoc = makeTextBox(f, "txtNumdoc", {600, 1320, 1200, 300});
    txtDocDig = makeTextBox(f, "txtDocDig", {1845, 1320, 270, 300});
    makeLabel(f, "lblOrgao", QStringLiteral("Emissão> Orgão"), {2175, 1350, 1320, 240});
    txtOrgao = makeTextBox(f, "txtOrgao", {3510, 1320, 720, 300});
    makeLabel(f, "lblEmissao", QStringLiteral("Data "), {4290, 1350, 450, 240});
    txtEmissao = makeTextBox(f, "txtEmissao", {4740, 1320, 1350, 300});

    makeLabel(f, "lblDatanasc", QStringLiteral("Data Nasc."), {120, 1710, 900, 240});
    TxtDatanasc = makeTextBox(f, "TxtDatanasc", {1050, 1680, 1140, 300});
    makeLabel(f, "lblSexo", QStringLiteral("Sexo"), {2310, 1710, 420, 240});
    CmbSexo = lista(f, "CmbSexo", {2760, 1680, 1500, 300},
                    {QStringLiteral("Masculino"), QStringLiteral("Feminino")});

    makeLabel(f, "lblEstcivil", QStringLiteral("Estado Civil"), {120, 2070, 1020, 240});
    // The fifth entry, all blanks, is the one limpaPessoa picks through index 4, so a cleared
    // person shows no civil status.
    CmbEstcivil =
        lista(f, "CmbEstcivil", {1170, 2040, 1560, 300},
              {QStringLiteral("Solteiro"), QStringLiteral("Casado"), QStringLiteral("Viúvo"),
               QStringLiteral("Desq/Divorc"), QString(18, u' ')});
    makeLabel(f, "lblBenef", QStringLiteral("Beneficiários"), {2820, 2070, 1140, 240});
    CmbBenef = lista(f, "CmbBenef", {3990, 2040, 1560, 300},
                     {QStringLiteral("Conf.Contrato"), QStringLiteral("Informados")});

    lblMatricula = makeLabel(f, "lblMatricula", QStringLiteral("Matricula"), {120, 2430, 900, 240});
    TxtMatricula = makeTextBox(f, "TxtMatricula", {1050, 2400, 1560, 300});
    lblCargo = makeLabel(f, "lblCargo", QStringLiteral("Cargo"), {2730, 2430, 525, 240});
    // The cargo list and the cargo box share one rectangle, as lblbenef shares the matrícula row;
    // EXIBE_CARGO and mostraCamposDoTipo decide which of each pair shows.
    Cmb_Cargo = lista(f, "Cmb_Cargo", {3270, 2400, 1800, 300});
    txtCargo = makeTextBox(f, "txtCargo", {3270, 2400, 1800, 300});
    lblbenef = makeLabel(f, "lblbenef", QString(), {120, 2430, 5970, 240});

    LblAdmissao = makeLabel(f, "LblAdmissao", QStringLiteral("Admissão"), {120, 2790, 900, 240});
    TxtAdmissao = makeTextBox(f, "TxtAdmissao", {1050, 2760, 1140, 300});
    lblSalario =
        makeLabel(f, "lblSalario", QStringLiteral("Salário Base"), {2310, 2790, 1080, 240});
    txtSalario = makeTextBox(f, "txtSalario", {3420, 2760, 1350, 300});

    lblmsgalt = makeLabel(f, "lblmsgalt", kMsgAlteracaoAvisos, {120, 3090, 5970, 540});
    lblmsgalt->setWordWrap(true);
    platform::ui::TextStyle aviso;
    aviso.points = 7;
    aviso.bold = true;
    aviso.colour = Qt::red;
    platform::ui::applyTextStyle(lblmsgalt, aviso);

    frDadosFatura =
        makeFrame(this, "frDadosFatura", QStringLiteral("Dados da Fatura"), {60, 4290, 4800, 3030});
    QWidget* g = frDadosFatura;
    // The first row lies below the frame's caption and border line.
    makeLabel(g, "lblPlano", QStringLiteral("Plano"), {120, 300, 450, 240});
    CmbPlano = lista(g, "CmbPlano", {600, 285, 1050, 285});
    LblDataVig = makeLabel(g, "LblDataVig", QStringLiteral("Vigência"), {1800, 300, 750, 240});
    TxtDataVig = makeTextBox(g, "TxtDataVig", {2580, 285, 1140, 285});
    // Wide enough for the whole caption, the box just after it.
    LblDtMovim = makeLabel(g, "LblDtMovim", QStringLiteral("Dt.Demissão"), {120, 630, 990, 240});
    TxtDatamov = makeTextBox(g, "TxtDatamov", {1140, 600, 1140, 300});
    // The proposal notice lies over the demissão row's place, 570 to 960 twips down against 600 to
    // 900.
    lblVIGENCIA = makeLabel(g, "lblVIGENCIA", kMsgVigenciaProposta, {120, 570, 4560, 390});
    lblVIGENCIA->setWordWrap(true);

    // The panel inside has a fixed size, set by montaCaixasCapital, and horizontal scrolling is
    // off, so only a vertical bar can appear.
    areaCapitais_ = new QScrollArea(g);
    areaCapitais_->setObjectName(QStringLiteral("areaCapitais"));
    areaCapitais_->setFrameShape(QFrame::NoFrame);
    areaCapitais_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    areaCapitais_->setGeometry(twipsRect(60, 960, 4680, 1575));
    painelCapitais_ = new QWidget;
    painelCapitais_->setObjectName(QStringLiteral("painelCapitais"));
    areaCapitais_->setWidget(painelCapitais_);
    areaCapitais_->setWidgetResizable(false);
    montaCaixasCapital(kCaixasMinimas);

    // cmdConfirma and CmdAcomp take the same place; INICIALIZA shows one of them and
    // cmdConfirma_Click swaps them.
    cmdConfirma = platform::ui::makeButton(
        g, "cmdConfirma", QStringLiteral("Confirmar Dados do Funcionário"), {120, 2580, 3000, 360});
    CmdAcomp = platform::ui::makeButton(g, "CmdAcomp", kAcompanhar, {120, 2580, 3000, 360});

    FrSelecao = makeFrame(this, "FrSelecao", QString(), {4920, 4290, 1320, 3030});
    picSalvar = figura(FrSelecao, "picSalvar", QStyle::SP_DialogSaveButton, 300);
    picSalvar->setToolTip(QStringLiteral("Gravar os dados"));
    lblFuncao = makeLabel(FrSelecao, "lblFuncao", QStringLiteral("Salvar"), {30, 960, 1260, 390});
    lblFuncao->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblFuncao->setWordWrap(true);
    PicDesprezar = figura(FrSelecao, "PicDesprezar", QStyle::SP_DialogDiscardButton, 1560);
    lblDesprezar =
        makeLabel(FrSelecao, "lblDesprezar", QStringLiteral("Desprezar"), {30, 2220, 1260, 255});
    lblDesprezar->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    for (QLabel* r : {lblTpMov, LblidTitConj, LblCPFnovo}) {
        r->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The window sees every key and every focus change of its controls first.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
            w->installEventFilter(this);
        }
    }
    // Rules and tab order come after every control exists, since both find the boxes by object
    // name.
    instalaRegrasCampos();
    montaOrdemFoco();

    // activated fires only for the user's choice; programmatic choices reach these handlers
    // through selecionaTipo and selecionaPlano.
    connect(CmbTipo, &QComboBox::activated, this,
            [this] { trataErros([this] { CmbTipo_Click(); }); });
    connect(CmbPlano, &QComboBox::activated, this,
            [this] { trataErros([this] { CmbPlano_Click(); }); });
    connect(Cmb_Cargo, &QComboBox::activated, this,
            [this] { trataErros([this] { Cmb_Cargo_Click(); }); });
    connect(cmdConfirma, &QPushButton::clicked, this,
            [this] { trataErros([this] { cmdConfirma_Click(); }); });
    connect(CmdAcomp, &QPushButton::clicked, this,
            [this] { trataErros([this] { CmdAcomp_Click(); }); });
    // picSalvar_Click wraps itself in trataErros, so its connection does not.
    connect(picSalvar, &QToolButton::clicked, this, [this] { picSalvar_Click(); });
    connect(PicDesprezar, &QToolButton::clicked, this,
            [this] { trataErros([this] { PicDesprezar_Click(); }); });
}

void frmPrincipal::montaCaixasCapital(int quantas) {
    // Only boxes past those already built are added, numbered from 1; box i sits in row (i - 1) /
    // 2, column (i - 1) % 2. Box 5 lands in row 2, column 0, at 0 and 780 twips, its entry box
    // 1410 twips right of its label.
    for (int i = static_cast<int>(TxtCap.size()) + 1; i <= quantas; ++i) {
        const int linha = (i - 1) / 2;
        const int coluna = (i - 1) % 2;
        const int x = coluna * 2340;
        const int y = linha * 390;
        auto* r = new QLabel(painelCapitais_);
        r->setObjectName(nomeRotuloCapital(i));
        r->setGeometry(twipsRect(x, y, 1380, 300));
        r->setFrameStyle(QFrame::Box | QFrame::Plain);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // New labels and boxes start hidden, the box holding "0"; Exibe_valores decides which
        // show.
        r->hide();
        auto* c = new QLineEdit(QStringLiteral("0"), painelCapitais_);
        c->setObjectName(nomeCaixaCapital(i));
        c->setGeometry(twipsRect(x + 1410, y, 870, 300));
        c->setAlignment(Qt::AlignCenter);
        c->hide();
        c->installEventFilter(this);
        LblCap.push_back(r);
        TxtCap.push_back(c);
    }
    // Two boxes per row, rounded up: 11 boxes need 6 rows, a 2340-twips panel, and since 6 is
    // above kLinhasVisiveis the scroll bar appears as needed.
    const int linhas = (static_cast<int>(TxtCap.size()) + 1) / 2;
    painelCapitais_->resize(twips(4650), twips(linhas * 390));
    areaCapitais_->setVerticalScrollBarPolicy(linhas > kLinhasVisiveis ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
}

// Enough boxes leave everything as it is; new ones get their rules and a rebuilt tab order that
// includes them.
void frmPrincipal::garanteCaixas(int quantas) {
    if (quantas <= static_cast<int>(TxtCap.size())) {
        return;
    }
    montaCaixasCapital(quantas);
    instalaRegrasCampos();
    montaOrdemFoco();
}

// Rules come from camposDigitacao, one entry per box name. The money pattern takes digits and
// dots, then at most one comma with digits after it: "1.234,56" and "12," pass, "12,3,4" and "1a"
// do not.
void frmPrincipal::instalaRegrasCampos() {
    // Money boxes hold digits and one decimal comma, or the grouping the
    // window writes itself; a paste cannot bring anything else in.
    static const QRegularExpression valor(QStringLiteral(R"(^[\d.]*(,\d*)?$)"));
    for (const CampoDigitacao& c : camposDigitacao(caixasCapital())) {
        auto* linha = findChild<QLineEdit*>(c.nome);
        // The regrasInstaladas property marks a box already done, so the repeated call from
        // garanteCaixas adds filters and validators only to new boxes; a name without a box is
        // skipped.
        if (linha == nullptr || linha->property("regrasInstaladas").toBool()) {
            continue;
        }
        linha->setProperty("regrasInstaladas", true);
        // A size of 0 or less leaves the length free; a date mask is added after the rule's own
        // filters.
        if (c.tamanho > 0) {
            linha->setMaxLength(c.tamanho);
        }
        linha->setToolTip(c.dica);
        if (c.centrado) {
            linha->setAlignment(Qt::AlignCenter);
        }
        std::vector<Filtro> filtros = filtrosDaRegra(c.regra);
        if (c.mascaraData) {
            filtros.push_back(Filtro::Mascara_Data);
        }
        if (!filtros.empty()) {
            instalaFiltro(linha, std::move(filtros));
        }
        if (c.regra == RegraTecla::Valor) {
            linha->setValidator(new QRegularExpressionValidator(valor, linha));
        }
        // The window sees every key before the box's own filters.
        linha->installEventFilter(this);
    }
    Cmb_Cargo->setToolTip(QStringLiteral("Descrição do Cargo"));
    CmbPlano->setToolTip(QStringLiteral("Número do Plano"));
}

// Controls are chained in camposDigitacao order; a name without a control is skipped and the chain
// joins its neighbours across it.
void frmPrincipal::montaOrdemFoco() {
    QWidget* anterior = nullptr;
    for (const CampoDigitacao& c : camposDigitacao(caixasCapital())) {
        auto* w = findChild<QWidget*>(c.nome);
        if (w == nullptr) {
            continue;
        }
        if (anterior != nullptr) {
            setTabOrder(anterior, w);
        }
        anterior = w;
    }
}

// ---------------------------------------------------------------- events

bool frmPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
    // Only Enter, focus-out and focus-in are handled; everything else, and each of these but the
    // Enter cases, goes on to QWidget::eventFilter.
    switch (evento->type()) {
        case QEvent::KeyPress: {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) {
                break;
            }
            // Enter moves on to the next control, as Tab does; on a button it
            // also presses it, once the focus has moved on.
            auto* w = qobject_cast<QWidget*>(objeto);
            // Moving the focus first gives the control being left its FocusOut, and with it any
            // leaving handler, before a button's click runs.
            focusNextChild();
            if (auto* botao = qobject_cast<QAbstractButton*>(w)) {
                if (w->isEnabled() && w->isVisible()) {
                    botao->click();
                }
                // A button's Enter stops here, and presses it only when it is enabled and visible.
                return true;
            }
            // The list keeps its Enter: a drop-down list has nothing to do with it.
            return qobject_cast<QComboBox*>(w) != nullptr;
        }
        case QEvent::FocusOut: {
            const auto* foco = static_cast<QFocusEvent*>(evento);
            // A box or a list popping up takes the focus without the control
            // being left; a control the focus only passed on its way to
            // another (a handler moved it on) was never entered.
            if (foco->reason() == Qt::ActiveWindowFocusReason ||
                foco->reason() == Qt::PopupFocusReason || objeto != comFoco_) {
                break;
            }
            // Only the control last given the focus counts as left; it is unmarked before its
            // handler runs.
            comFoco_ = nullptr;
            aoSair(objeto);
            break;
        }
        case QEvent::FocusIn:
            // Every focus-in marks its control, even one the focus only passes through, and runs
            // aoEntrar for it.
            comFoco_ = objeto;
            aoEntrar(objeto);
            break;
        default:
            break;
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmPrincipal::aoEntrar(QObject* campo) {
    // Only line boxes have entry rules; the first rule whose name matches the box applies.
    auto* linha = qobject_cast<QLineEdit*>(campo);
    if (linha == nullptr) {
        return;
    }
    for (const CampoDigitacao& c : camposDigitacao(caixasCapital())) {
        if (c.nome != linha->objectName()) {
            continue;
        }
        if (c.tamanhoNoFoco && c.tamanho > 0) {
            linha->setMaxLength(c.tamanho);
        }
        if (c.selecao == SelecaoFoco::Nenhuma) {
            return;
        }
        const bool dez = c.selecao == SelecaoFoco::DezPrimeiros;
        // After the box's own handling of the focus, which moves the caret.
        QTimer::singleShot(0, linha, [linha, dez] {
            // The deferred selection is dropped when the focus moved on meanwhile; with linha as
            // context it is dropped with the box too.
            if (!linha->hasFocus()) {
                return;
            }
            const int n = dez ? std::min<int>(10, static_cast<int>(linha->text().size()))
                              : static_cast<int>(linha->text().size());
            // Selecting n characters backwards from position n leaves the caret at 0: with
            // DezPrimeiros a 14-character text gets its first 10 selected, an 8-character one all
            // 8.
            linha->setSelection(n, -n);
        });
        return;
    }
}

void frmPrincipal::aoSair(QObject* campo) {
    // A handler that moves the focus away from its own control again does
    // not run itself a second time.
    if (std::find(saindo_.begin(), saindo_.end(), campo) != saindo_.end()) {
        return;
    }
    // saindo_ holds the controls whose handlers are running, innermost last; a handler that moves
    // the focus may run other controls' handlers nested inside its own.
    saindo_.push_back(campo);
    const QString nome = campo->objectName();
    trataErros([&] {
        if (campo == TxtCPF) {
            LER_MOVIMENTO();
        } else if (campo == TxtidTitConj) {
            TxtidTitConj_LostFocus();
        } else if (campo == TxtCPFnovo) {
            TxtCPFnovo_LostFocus();
        } else if (campo == TxtAdmissao) {
            TxtAdmissao_LostFocus();
        } else if (campo == TxtDatanasc) {
            TxtDatanasc_LostFocus();
        } else if (campo == Cmb_Cargo) {
            Cmb_Cargo_LostFocus();
        } else if (campo == txtSalario) {
            txtSalario_LostFocus();
        } else if (campo == TxtNome || campo == txtOrgao || campo == txtCargo) {
            auto* linha = static_cast<QLineEdit*>(campo);
            linha->setText(linha->text().toUpper());
        } else if (nome.startsWith(QLatin1String("TxtCap_"))) {
            // A capital box's number follows "TxtCap_" in its object name: a name "TxtCap_3" gives
            // 3.
            TxtCap_LostFocus(nome.mid(7).toInt());
        }
    });
    saindo_.pop_back();
}

// Campo::Nenhum moves no focus; every other value names the control that takes it.
void frmPrincipal::focaCampo(Campo campo) {
    QWidget* w = nullptr;
    switch (campo) {
        case Campo::Nenhum:
            return;
        case Campo::CmbTipo:
            w = CmbTipo;
            break;
        case Campo::TxtCPF:
            w = TxtCPF;
            break;
        case Campo::TxtNome:
            w = TxtNome;
            break;
        case Campo::TxtDatanasc:
            w = TxtDatanasc;
            break;
        case Campo::CmbSexo:
            w = CmbSexo;
            break;
        case Campo::CmbEstcivil:
            w = CmbEstcivil;
            break;
        case Campo::CmbPlano:
            w = CmbPlano;
            break;
        case Campo::TxtAdmissao:
            w = TxtAdmissao;
            break;
        case Campo::Cmb_Cargo:
            w = Cmb_Cargo;
            break;
    }
    w->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- load and toolbar

void frmPrincipal::Form_Load() {
    // The three frames stay hidden until a toolbar mode shows them; the plan and cargo lists are
    // filled silently from EstadoInicial.
    trataErros([this] {
        frDadosFunc->hide();
        frDadosFatura->hide();
        FrSelecao->hide();
        TxtCPF->clear();
        TxtidTitConj->hide();
        LblidTitConj->hide();

        const EstadoInicial inicial(ctx_, estado_, janela_);
        preencheLista(CmbPlano, inicial.planos());
        preencheLista(Cmb_Cargo, inicial.cargos());

        // Each session here starts with movement type "1" and no follow list.
        ctx_.Registro_Movimento.Tipo = QStringLiteral("1");
        estado_.Acompanhamento_Ativo = 0;
        CmdAcomp->setText(kAcompanhar);
        // A blocked sub-group disables positions 1 to 3: Incluir, Alterar and Excluir.
        if (Subgrupo_Bloqueado(ctx_)) {
            habilitaBotoes(1, 3, false);
        }
    });
}

// A list's entries replaced, none chosen, without running its handling.
void frmPrincipal::preencheLista(QComboBox* lista, const QStringList& itens) {
    // With the list's signals held, emptying and refilling it runs none of its handlers.
    const QSignalBlocker bloqueio(lista);
    lista->clear();
    lista->addItems(itens);
    lista->setCurrentIndex(-1);
}

void frmPrincipal::habilitaBotoes(int primeiro, int ultimo, bool habilitado) {
    for (int i = primeiro; i <= ultimo; ++i) {
        // Positions count from 1 and both ends are included; at() throws std::out_of_range for a
        // position past botoes_.
        botoes_.at(static_cast<size_t>(i - 1))->setEnabled(habilitado);
    }
}

// Runs when the query or listing window is destroyed and when the query window's exit asks for it;
// the three editing buttons return only for a sub-group not blocked, the rest always.
void frmPrincipal::reativa() {
    trataErros([this] {
        setEnabled(true);
        show();
        habilitaBotoes(1, 3, !Subgrupo_Bloqueado(ctx_));
        habilitaBotoes(4, 8, true);
    });
}

void frmPrincipal::Tbr_principal_ButtonClick(QAction* botao) {
    trataErros([this, botao] {
        // Any toolbar press is refused while a CPF is in its box: the person on screen must be
        // saved or discarded first.
        if (!TxtCPF->text().isEmpty()) {
            aviso(kMsgSalvarOuDesprezar, Icon::Information);
            return;
        }
        const QString chave = botao->data().toString();
        if (chave == kIncluir || chave == kAlterar || chave == kExcluir) {
            modoEntrada(chave);
        } else if (chave == kConsultar) {
            estado_.Modo_Digitacao = modo::kConsultar;
            frDadosFunc->hide();
            frDadosFatura->hide();
            FrSelecao->hide();
            // In query mode the follow list closes before the query window opens over this one.
            fechaAcompanhamento();
            abreConsulta();
        } else if (chave == kImprimir) {
            estado_.Modo_Digitacao = modo::kImprimir;
            frDadosFunc->hide();
            frDadosFatura->hide();
            FrSelecao->hide();
            // The listing opens before the follow list closes; both paths leave all three frames
            // hidden.
            abreImpressao();
            fechaAcompanhamento();
        } else if (chave == kVoltar) {
            retorna();
        }
    });
}

void frmPrincipal::modoEntrada(const QString& chave) {
    // The key is stored as the mode and fixes the captions: Excluir shows "EXCLUSÃO" with an
    // "Excluir" function, the others "Salvar". Admissão is editable only on inclusion, the
    // alteration notice shows only on alteration, and the vigência and demissão rows start hidden.
    estado_.Modo_Digitacao = chave;
    if (chave == kIncluir) {
        lblTpMov->setText(QStringLiteral("INCLUSÃO"));
    } else if (chave == kAlterar) {
        lblTpMov->setText(QStringLiteral("ALTERAÇÃO"));
    } else {
        lblTpMov->setText(QStringLiteral("EXCLUSÃO"));
    }
    lblFuncao->setText(chave == kExcluir ? QStringLiteral("Excluir") : QStringLiteral("Salvar"));
    frDadosFunc->show();
    frDadosFatura->show();
    FrSelecao->show();
    TxtidTitConj->hide();
    LblidTitConj->hide();
    TxtAdmissao->setEnabled(chave == kIncluir);
    lblmsgalt->setVisible(chave == kAlterar);
    TxtDatamov->hide();
    LblDtMovim->hide();
    LblDataVig->hide();
    LblDataVig->setText(chave == kExcluir ? QStringLiteral("Term. Vig.")
                                          : QStringLiteral("Vigência"));
    TxtDataVig->hide();
    TxtDataVig->setEnabled(false);
    // The proposal notice appears for an inclusion only when the sub-group's SBG_DPS is "S".
    lblVIGENCIA->setVisible(chave == kIncluir && ctx_.Subgrupo_Atual.SBG_DPS == QLatin1String("S"));
    if (chave == kIncluir) {
        fechaAcompanhamento();
    }
    // The person and plan are reset for the new mode before the CPF box takes the focus and the
    // type returns to titular.
    INICIALIZA();
    TxtCPF->clear();
    TxtCPF->setEnabled(true);
    TxtCPF->setFocus(Qt::OtherFocusReason);
    selecionaTipo(kTitular);
}

void frmPrincipal::fechaAcompanhamento() {
    estado_.Acompanhamento_Ativo = 0;
    CmdAcomp->setText(kAcompanhar);
    if (consulta_) {
        consulta_->close();
    }
}

void frmPrincipal::abreConsulta() {
    // All toolbar buttons and the window itself are disabled while the query is open; with no
    // window to open, reativa undoes both at once.
    habilitaBotoes(1, 8, false);
    setEnabled(false);
    QWidget* janela = abreJanela(QStringLiteral("frmConsulta"));
    if (janela == nullptr) {
        reativa();
        return;
    }
    consulta_ = janela;
    janela->setGeometry(twipsRect(5650, 950, 6200, 6420));
    janela->show();
    janela->raise();
    // Whatever way the query window leaves, the entry window comes back.
    connect(janela, &QObject::destroyed, this, [this] { reativa(); });
}

// The same course as abreConsulta, but the listing window is not kept in consulta_, so
// fechaAcompanhamento and retorna leave it alone.
void frmPrincipal::abreImpressao() {
    habilitaBotoes(1, 8, false);
    setEnabled(false);
    QWidget* janela = abreJanela(QStringLiteral("frmImprimir"));
    if (janela == nullptr) {
        reativa();
        return;
    }
    janela->setGeometry(twipsRect(5650, 950, 6200, 6420));
    janela->show();
    janela->raise();
    connect(janela, &QObject::destroyed, this, [this] { reativa(); });
}

void frmPrincipal::retorna() {
    // The query window closes and the main window's plan panel is restored before this window
    // closes.
    if (consulta_) {
        consulta_->close();
    }
    if (ctx_.frmMestre) {
        ctx_.frmMestre->restauraPainelPlanos();
    }
    close();
}

// ---------------------------------------------------------------- reset

void frmPrincipal::INICIALIZA() {
    // EstadoInicial forgets the person first; an empty cpfNaTela_ leaves avaliaCpf no person on
    // screen to compare the next CPF with.
    EstadoInicial inicial(ctx_, estado_, janela_);
    inicial.esquecePessoa();
    cpfNaTela_.clear();
    TxtCPF->clear();
    selecionaTipo(kTitular);
    limpaPessoa();
    const TelaInicial tela = inicial.tela();
    lblFuncao->setText(tela.funcao);
    // Entry is unlocked only when the screen state says so; otherwise a lock from deixaSoDemissao
    // stays.
    if (tela.liberaEntrada) {
        bloqueiaEntrada(false);
    }
    // Every capital box returns to "0", hidden with its label.
    for (size_t i = 0; i < TxtCap.size(); ++i) {
        TxtCap[i]->setText(QStringLiteral("0"));
        TxtCap[i]->hide();
        LblCap[i]->hide();
    }
    // Coverages are forgotten before mostraPlanoInicial may load a single plan's data again.
    inicial.esqueceCoberturas();
    mostraPlanoInicial(tela.planoUnico);
    // The follow and confirm buttons share a place, so exactly one of them shows.
    CmdAcomp->setVisible(tela.acompanhamento);
    cmdConfirma->setVisible(!tela.acompanhamento);
    // An alteration locks admissão and vigência and shows the notice that changes need a
    // supporting document.
    if (tela.alteracao) {
        TxtAdmissao->setEnabled(false);
        TxtDataVig->setEnabled(false);
        lblmsgalt->show();
    }
    if (tela.tipoLivre) {
        CmbTipo->setEnabled(true);
    }
}

void frmPrincipal::limpaPessoa() {
    // Every person field empties; the beneficiary list returns to its first entry, civil status to
    // the blank fifth entry, sex and cargo to none, and the new-CPF row hides.
    for (QLineEdit* c :
         {TxtidTitConj, TxtNome, TxtDatanasc, TxtMatricula, TxtDatamov, txtNumdoc, txtDocDig,
          txtOrgao, txtEmissao, TxtAdmissao, txtSalario, txtCargo, TxtDataVig, TxtCPFnovo}) {
        c->clear();
    }
    CmbBenef->setCurrentIndex(0);
    CmbEstcivil->setCurrentIndex(4);
    Cmb_Cargo->setCurrentIndex(-1);
    CmbSexo->setCurrentIndex(-1);
    TxtCPFnovo->hide();
    LblCPFnovo->hide();
}

// A single plan is chosen and shown at once; without one the list waits
// for the user's choice.
void frmPrincipal::mostraPlanoInicial(qint16 unico) {
    // 0 means no single plan: the list loses its choice silently, waits for the user, and the main
    // window's plan frames hide. Otherwise the first entry is chosen silently and the plan loaded;
    // a failed load leaves cargo and the main window as they were.
    if (unico == 0) {
        {
            const QSignalBlocker bloqueio(CmbPlano);
            CmbPlano->setCurrentIndex(-1);
        }
        CmbPlano->setEnabled(true);
        escondeFramesPlanoMestre();
        return;
    }
    {
        const QSignalBlocker bloqueio(CmbPlano);
        CmbPlano->setCurrentIndex(CmbPlano->count() > 0 ? 0 : -1);
    }
    if (Carrega_Dados_Plano(ctx_, ctx_.Subgrupo_Atual.Codigo, unico)) {
        EXIBE_CARGO();
        mostraPlanoNoMestre(unico);
    }
}

void frmPrincipal::bloqueiaEntrada(bool bloqueia) {
    // Every entry control and every capital box take the same state; TxtDatamov is not among them,
    // so deixaSoDemissao's demissão box stays editable.
    for (QWidget* w : std::initializer_list<QWidget*>{
             TxtCPF,      TxtCPFnovo, TxtidTitConj, TxtNome,     txtNumdoc,
             txtDocDig,   txtOrgao,   txtEmissao,   TxtDatanasc, CmbSexo,
             CmbEstcivil, CmbBenef,   TxtMatricula, Cmb_Cargo,   txtCargo,
             TxtAdmissao, txtSalario, CmbPlano,     TxtDataVig,  CmbTipo}) {
        w->setEnabled(!bloqueia);
    }
    for (QLineEdit* c : TxtCap) {
        c->setEnabled(!bloqueia);
    }
}

// The main window's plan area, which shows the conditions of the plan chosen here.
void frmPrincipal::mostraPlanoNoMestre(qint16 plano) {
    if (ctx_.frmMestre) {
        ctx_.frmMestre->Exibe_Dados_Plano(plano);
    }
}

void frmPrincipal::escondeFramesPlanoMestre() {
    if (ctx_.frmMestre) {
        ctx_.frmMestre->mostraFramesPlano(false);
    }
}

// The query and listing windows open over this one, by name.
QWidget* frmPrincipal::abreJanela(const QString& nome) {
    // No window opener in the context means nothing opens and the caller gets null.
    if (ctx_.Janelas == nullptr) {
        return nullptr;
    }
    return &ctx_.Janelas->abre(nome, Origem::MenuManutencao);
}

// ---------------------------------------------------------------- type and plan

int frmPrincipal::tipoEscolhido() const {
    // -1 when no type is chosen.
    return CmbTipo->currentIndex();
}

qint16 frmPrincipal::planoEscolhido() const {
    // The plan is the list's text read as a number: "12" gives 12, an empty or non-numeric text 0.
    return static_cast<qint16>(CmbPlano->currentText().toInt());
}

// The index is set with signals held and the handler then called directly, so a programmatic
// choice runs CmbTipo_Click once.
void frmPrincipal::selecionaTipo(int indice) {
    {
        const QSignalBlocker bloqueio(CmbTipo);
        CmbTipo->setCurrentIndex(indice);
    }
    CmbTipo_Click();
}

// A plan not in the list leaves index -1, which CmbPlano_Click ignores.
void frmPrincipal::selecionaPlano(const QString& plano) {
    {
        const QSignalBlocker bloqueio(CmbPlano);
        CmbPlano->setCurrentIndex(CmbPlano->findText(plano));
    }
    CmbPlano_Click();
}

void frmPrincipal::CmbTipo_Click() {
    EscolhaTipo escolha(ctx_, estado_);
    // With a person on screen the type cannot change: the message shows and the list returns to
    // the type EscolhaTipo holds.
    if (!TxtCPF->text().isEmpty() && !TxtNome->text().isEmpty()) {
        aviso(kMsgOutroSegurado, Icon::Information);
        const QSignalBlocker bloqueio(CmbTipo);
        CmbTipo->setCurrentIndex(escolha.atual());
        return;
    }
    // A type EscolhaTipo does not allow is replaced by the one it allows; selecionaTipo then runs
    // this handler again for that type and this call ends.
    const int permitido = escolha.permitido(tipoEscolhido());
    if (permitido != tipoEscolhido()) {
        selecionaTipo(permitido);
        return;
    }
    // The type is taken into the state and the titular row shown or hidden before the CPF is read
    // again.
    escolha.assume(tipoEscolhido());
    mostraTitularDoTipo(titularDoTipo(tipoEscolhido()));
    LER_MOVIMENTO();
    // The load may have reset the window: what follows works with the type
    // the list holds now.
    mostraCamposDoTipo(escolha.campos(tipoEscolhido()));
    // With a plan chosen, its data reload for the type and the screen is checked again, which
    // revalida does only once the data were confirmed.
    if (CmbPlano->currentIndex() >= 0 && mostraPlano(planoEscolhido())) {
        revalida();
    }
}

void frmPrincipal::mostraTitularDoTipo(const TitularDoTipo& t) {
    // Types that ask for a titular show his CPF row and the beneficiary note; the others lose
    // whatever titular CPF was typed.
    if (t.pedeTitular) {
        lblbenef->setText(t.notaBeneficiario);
    } else {
        TxtidTitConj->clear();
    }
    TxtidTitConj->setVisible(t.pedeTitular);
    LblidTitConj->setVisible(t.pedeTitular);
}

void frmPrincipal::mostraCamposDoTipo(const CamposDoTipo& c) {
    // A titular gets the employment rows back, the cargo list left to EXIBE_CARGO; bloqueiaCargo
    // locks the cargo text and the beneficiary list. A spouse or dependant loses those rows and
    // the demissão row and sees the beneficiary note instead.
    if (c.titular) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 lblMatricula, TxtMatricula, lblCargo, txtCargo, LblAdmissao, TxtAdmissao,
                 lblSalario, txtSalario, TxtDataVig, LblDataVig}) {
            w->show();
        }
        Cmb_Cargo->hide();
        lblbenef->hide();
        CmbBenef->setEnabled(true);
        if (c.bloqueiaCargo) {
            txtCargo->setEnabled(false);
            CmbBenef->setEnabled(false);
        }
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 lblMatricula, TxtMatricula, lblCargo, txtCargo, Cmb_Cargo, LblAdmissao,
                 TxtAdmissao, lblSalario, txtSalario, LblDtMovim, TxtDatamov}) {
            w->hide();
        }
        lblbenef->show();
        CmbBenef->setEnabled(false);
    }
    if (c.escondeVigencia) {
        TxtDataVig->hide();
        LblDataVig->hide();
    }
    mostraAvisoProposta(c.avisoProposta);
}

// The health declaration's notice in the vigência's place, or no notice.
void frmPrincipal::mostraAvisoProposta(bool aviso) {
    // The notice takes the vigência row's place; without it only the notice hides and the vigência
    // row keeps its state.
    if (aviso) {
        TxtDataVig->hide();
        LblDataVig->hide();
        lblVIGENCIA->show();
    } else {
        lblVIGENCIA->hide();
    }
}

void frmPrincipal::CmbPlano_Click() {
    const EscolhaPlano escolha(ctx_, estado_, janela_);
    // A plan fixed by EscolhaPlano, or no plan chosen, leaves the click without effect.
    if (escolha.fixo() || CmbPlano->currentIndex() < 0) {
        return;
    }
    const QString texto = CmbPlano->currentText();
    const qint16 plano = planoEscolhido();
    // A plan EscolhaPlano refuses for this CPF puts the previous plan back.
    if (!escolha.aceita(plano, TxtCPF->text())) {
        voltaAoPlanoAnterior(plano);
        return;
    }
    // Changing plan may reset every capital box to "0".
    if (escolha.zeraCapitais()) {
        for (QLineEdit* c : TxtCap) {
            c->setText(QStringLiteral("0"));
        }
    }
    if (ctx_.frmMestre) {
        ctx_.frmMestre->escolhePlano(texto);
    }
    // The main window gets the plan by its list text, and the type is assumed again under the new
    // plan before the plan's data load.
    EscolhaTipo(ctx_, estado_).assume(tipoEscolhido());
    if (!mostraPlano(plano)) {
        return;
    }
    // Only confirmed data are checked again: the person first, then his stored values are
    // recovered and shown only if the scale passes.
    if (estado_.Dados_Confirmados && validaPessoa()) {
        Recupera_valores();
        if (validaEscala()) {
            Exibe_valores();
        }
    }
}

void frmPrincipal::voltaAoPlanoAnterior(qint16 recusado) {
    // The previous plan returns silently. If it differs from the refused one and is in the list,
    // its handling runs again while a RetornoAoPlano lives for the call; when the refused plan is
    // the previous one, nothing runs again.
    const QSignalBlocker bloqueio(CmbPlano);
    CmbPlano->setCurrentIndex(CmbPlano->findText(QString::number(estado_.Plano_Anterior)));
    if (recusado != estado_.Plano_Anterior && CmbPlano->currentIndex() >= 0) {
        const RetornoAoPlano retorno(estado_, janela_);
        CmbPlano_Click();
    }
}

// The plan's data loaded and its conditions shown; false when the plan is
// gone (its loading said so).
bool frmPrincipal::mostraPlano(qint16 plano) {
    // The main window and the cargo field change only after the plan loaded.
    if (!Carrega_Dados_Plano(ctx_, ctx_.Subgrupo_Atual.Codigo, plano)) {
        return false;
    }
    mostraPlanoNoMestre(plano);
    EXIBE_CARGO();
    return true;
}

void frmPrincipal::EXIBE_CARGO() {
    // Lista shows the list, Texto the box; any other answer hides both.
    const CampoCargo cargo = EscolhaTipo(ctx_, estado_).cargo(tipoEscolhido());
    Cmb_Cargo->setVisible(cargo == CampoCargo::Lista);
    txtCargo->setVisible(cargo == CampoCargo::Texto);
}

// ---------------------------------------------------------------- titular and confirmation

void frmPrincipal::TxtidTitConj_LostFocus() {
    // Without a CPF the focus returns to the CPF box before anything else is checked.
    if (TxtCPF->text().isEmpty()) {
        TxtCPF->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (TxtidTitConj->text().isEmpty()) {
        aviso(QStringLiteral("CPF do Titular é obrigatorio"));
        TxtCPF->setFocus(Qt::OtherFocusReason);
        return;
    }
    // On inclusion a CPF already registered as a spouse is refused, with the number LeituraPessoa
    // returns in the message.
    if (estado_.Modo_Digitacao == modo::kIncluir) {
        if (const auto conjuge = LeituraPessoa(ctx_).conjuge(cpfDaCaixa(TxtCPF))) {
            aviso(QStringLiteral("Cônjuge já cadastrado - ") + QString::number(*conjuge));
            TxtCPF->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // assumeTitular takes the titular named in the box; one not found sends the focus back to the
    // CPF, and on success ctx_.Dados_Titular gives his plan.
    if (!LeituraPessoa(ctx_).assumeTitular(cpfDaCaixa(TxtidTitConj), janela_)) {
        aviso(QStringLiteral("Titular não encontrado"));
        TxtCPF->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An inclusion takes the titular's plan; in every mode the plan list locks once a titular is
    // found.
    if (estado_.Modo_Digitacao == modo::kIncluir) {
        selecionaPlano(QString::number(ctx_.Dados_Titular.Plano));
    }
    CmbPlano->setEnabled(false);
    // A plan whose PLA_TPCONJ is 2 lets entry go on to the name; any other value sends it back to
    // the CPF with a message.
    if (ctx_.Dados_Plano.PLA_TPCONJ == 2) {
        TxtNome->setFocus(Qt::OtherFocusReason);
    } else {
        aviso(QStringLiteral("Plano do titular não permite conjuge/dependente"), Icon::Information);
        TxtCPF->setFocus(Qt::OtherFocusReason);
    }
}

void frmPrincipal::cmdConfirma_Click() {
    // Both checks must pass; validaEscala is not reached when validaPessoa fails.
    if (!validaPessoa() || !validaEscala()) {
        return;
    }
    // A spouse or dependant takes the titular's capitals, by the titular's plan and the plan's
    // PLA_TPDEPEND, one box per coverage read.
    if (tipoEscolhido() != kTitular) {
        Capitais_Do_Titular(ctx_, cpfDaCaixa(TxtidTitConj), ctx_.Dados_Titular.Plano,
                            ctx_.Dados_Plano.PLA_TPDEPEND);
        mostraCapitais(ctx_.Coberturas_Plano.count());
        // On inclusion vigência and admissão both take the titular's vigência, and the demissão
        // box his demissão.
        if (estado_.Modo_Digitacao == modo::kIncluir) {
            TxtDataVig->setText(janela_.Vigencia_Titular);
            TxtAdmissao->setText(janela_.Vigencia_Titular);
            TxtDatamov->setText(janela_.Demissao_Titular);
        }
    }
    Exibe_valores();
    // Once confirmed, the confirm button gives way to the follow button in the same place.
    CmdAcomp->show();
    cmdConfirma->hide();
}

void frmPrincipal::mostraCapitais(int quantos) {
    // Boxes are built up to quantos; each of the first quantos boxes with a coverage gets its
    // value, coverage i into TxtCap[i - 1].
    garanteCaixas(quantos);
    for (int i = 1; i <= quantos && i <= ctx_.Coberturas_Plano.count(); ++i) {
        TxtCap[static_cast<size_t>(i - 1)]->setText(
            textoCapital(ctx_.Coberturas_Plano.item(i).Valor));
    }
}

void frmPrincipal::CmdAcomp_Click() {
    // A click while the follow list is active closes it and restores the caption.
    if (estado_.Acompanhamento_Ativo == 1) {
        fechaAcompanhamento();
        return;
    }
    estado_.Acompanhamento_Ativo = 1;
    CmdAcomp->setText(kDesativarAcompanhamento);
    // The list opens 45 twips from the left here; salva reopens it at 50.
    abreAcompanhamento(45);
}

QWidget* frmPrincipal::abreAcompanhamento(int esquerda) {
    // An open query window is reused; otherwise a new one opens and is kept in consulta_, and null
    // returns when none opens.
    QWidget* janela = consulta_;
    if (janela == nullptr) {
        janela = abreJanela(QStringLiteral("frmConsulta"));
        if (janela == nullptr) {
            return nullptr;
        }
        consulta_ = janela;
    }
    // The list is laid out narrower than the query use, 5500 twips wide, its search frame, grid
    // and name box resized by their object names; this window stays enabled beside it.
    janela->setGeometry(twipsRect(esquerda, 1370, 5500, 5200));
    if (auto* w = janela->findChild<QWidget*>(QStringLiteral("Frame2"))) {
        w->resize(twips(5305), w->height());
    }
    if (auto* w = janela->findChild<QWidget*>(QStringLiteral("Spr"))) {
        w->resize(twips(5440), twips(4570));
    }
    if (auto* w = janela->findChild<QWidget*>(QStringLiteral("TxtNome"))) {
        w->resize(twips(4405), w->height());
    }
    janela->show();
    janela->raise();
    return janela;
}

// ---------------------------------------------------------------- capital boxes

void frmPrincipal::Exibe_valores() {
    // Every box is first hidden and disabled; kormov::Exibe_valores then decides box by box, for
    // the type, mode and scale kind, whether it shows, with which label, and whether it takes
    // input.
    const auto& lista = ctx_.Coberturas_Plano;
    garanteCaixas(lista.count());
    const bool titular = tipoEscolhido() == kTitular;
    const auto caixas = kormov::Exibe_valores(lista, titular, estado_.Modo_Digitacao,
                                              ctx_.Dados_Plano.PLA_TIPO_ESCALA);
    for (size_t i = 0; i < TxtCap.size(); ++i) {
        TxtCap[i]->setEnabled(false);
        TxtCap[i]->hide();
        LblCap[i]->hide();
    }
    for (size_t i = 0; i < caixas.size(); ++i) {
        if (caixas[i].visivel) {
            LblCap[i]->setText(caixas[i].rotulo);
            LblCap[i]->show();
            TxtCap[i]->show();
        }
        TxtCap[i]->setEnabled(caixas[i].habilitada);
    }
    // A spouse or dependant keeps the titular's plan, so the plan list locks.
    if (!titular) {
        CmbPlano->setEnabled(false);
    }
}

void frmPrincipal::Recupera_valores() {
    // kormov::Recupera_valores answers the 1-based numbers of the coverages it recovered; only
    // those boxes are rewritten.
    garanteCaixas(ctx_.Coberturas_Plano.count());
    for (int i : kormov::Recupera_valores(ctx_)) {
        TxtCap[static_cast<size_t>(i - 1)]->setText(
            textoCapital(ctx_.Coberturas_Plano.item(i).Valor));
    }
}

// ---------------------------------------------------------------- loading a person

void frmPrincipal::reiniciaParaCpf() {
    // A full reset for the next CPF; recomecaCpf below only empties the CPF box and keeps the
    // rest.
    INICIALIZA();
    TxtCPF->clear();
    selecionaTipo(kTitular);
    TxtCPF->setFocus(Qt::OtherFocusReason);
}

void frmPrincipal::recomecaCpf() {
    TxtCPF->clear();
    TxtCPF->setFocus(Qt::OtherFocusReason);
}

void frmPrincipal::LER_MOVIMENTO() {
    const QString texto = TxtCPF->text();
    // avaliaCpf compares the typed text with the CPF of the person on screen, knowing whether a
    // name is filled. An empty box or that same CPF does nothing; OutroSobrePessoa puts the loaded
    // CPF back through recusaOutroCpf.
    switch (avaliaCpf(texto, cpfNaTela_, !TxtNome->text().isEmpty())) {
        case CpfDigitado::Vazio:
        case CpfDigitado::DaPessoaNaTela:
            return;
        case CpfDigitado::Invalido:
            aviso(QStringLiteral("CPF inválido"));
            TxtCPF->setFocus(Qt::OtherFocusReason);
            return;
        case CpfDigitado::OutroSobrePessoa:
            recusaOutroCpf();
            return;
        case CpfDigitado::Novo:
            break;
    }
    LeituraMovimento leitura(ctx_, estado_, cpfDaCaixa(TxtCPF));
    // A No to the question LeituraMovimento asks for empties the CPF box and loads nothing.
    if (leitura.pergunta() && msgBox(textoPerguntaSemCertificado(), Buttons::YesNo, Icon::Question,
                                     kTituloPrograma) == platform::ui::Answer::No) {
        recomecaCpf();
        return;
    }
    // decide picks the course: a new inclusion only empties the capital boxes, an unknown or
    // already registered CPF is named in the message and emptied, and the transfer and exclusion
    // cases reset the window, the requested exclusion with an information icon.
    const AcaoStatus acao = leitura.decide(!TxtNome->text().isEmpty());
    switch (acao) {
        case AcaoStatus::NovaInclusao:
            for (QLineEdit* c : TxtCap) {
                c->clear();
            }
            return;
        case AcaoStatus::CpfJaRegistrado:
        case AcaoStatus::CpfNaoEncontrado:
            aviso(mensagemStatus(acao, leitura.nome()));
            recomecaCpf();
            return;
        case AcaoStatus::TransferidoSaida:
        case AcaoStatus::ExclusaoTransferido:
        case AcaoStatus::ExclusaoSolicitada:
            aviso(mensagemStatus(acao),
                  acao == AcaoStatus::ExclusaoSolicitada ? Icon::Information : Icon::Exclamation);
            INICIALIZA();
            TxtCPF->setFocus(Qt::OtherFocusReason);
            return;
        case AcaoStatus::PessoaNaTela:
            return;
        case AcaoStatus::Carrega:
            break;
    }
    // The trimmed CPF is recorded as the person on screen before the load, so the next avaliaCpf
    // sees it as his.
    cpfNaTela_ = texto.trimmed();
    carregaPessoa();
}

void frmPrincipal::recusaOutroCpf() {
    aviso(kMsgOutroSegurado, Icon::Information);
    // The box gets back the CPF of the person on screen.
    TxtCPF->setText(cpfNaTela_);
}

// The person of the typed CPF and type onto the screen, with his plan,
// coverages and titular, checked as a save would check him.
void frmPrincipal::carregaPessoa() {
    // Nothing loads when CargaPessoa finds no person; for a spouse or dependant the titular is
    // loaded and his plan locked before any field is filled.
    CargaPessoa carga(ctx_, estado_, janela_, cpfDaCaixa(TxtCPF));
    const auto lida = carga.pessoa();
    if (!lida) {
        return;
    }
    const PessoaLida& p = *lida;
    const int tipo = tipoEscolhido();
    const bool titular = tipo == kTitular;
    if (!titular && !mostraTitularDaPessoa(p.cpfTitular)) {
        return;
    }
    mostraPessoa(p);
    carga.assumeVigencia(p);
    // A person whose plan is not contracted resets the window for the next CPF.
    if (!carga.planoContratado(p)) {
        aviso(mensagemPlanoNaoContratado(), Icon::Information);
        reiniciaParaCpf();
        return;
    }
    // The person's plan is chosen through the list, running its handling, and then taken into
    // CargaPessoa.
    selecionaPlano(QString::number(p.plano));
    carga.assumePlano(p);
    // The cargo goes into the list, matched by its trimmed text, when the type's cargo field is
    // the list, and into the box otherwise.
    if (EscolhaTipo(ctx_, estado_).cargo(tipo) == CampoCargo::Lista) {
        Cmb_Cargo->setCurrentIndex(Cmb_Cargo->findText(p.cargo.trimmed()));
    } else {
        txtCargo->setText(p.cargo);
    }
    // assumeCapitais answers how many boxes to fill; for a spouse or dependant they are replaced
    // after the check by the titular's capitals.
    mostraCapitais(carga.assumeCapitais(p));
    const TelaCarregada tela = carga.tela(titular);
    mostraDatasCarregadas(tela);
    if (!confereCarregada()) {
        return;
    }
    if (!titular) {
        mostraCapitais(carga.capitaisDoTitular(cpfDaCaixa(TxtidTitConj)));
    }
    Exibe_valores();
    // soDemissao leaves only the demissão date open; perguntaDesfazer asks to undo a pending
    // exclusion, and a No ends the load with the window reset.
    if (tela.soDemissao) {
        deixaSoDemissao();
    }
    if (tela.perguntaDesfazer && !desfazExclusao()) {
        return;
    }
    terminaCarga(carga, titular);
}

// Where the loaded person leaves the focus: on the save, or in an exclusion
// with the end of cover shown.
void frmPrincipal::terminaCarga(const CargaPessoa& carga, bool titular) {
    // Outside exclusion the focus goes to the save picture; an exclusion shows the end of cover
    // from CargaPessoa, read-only. Either way the proposal notice hides, and a spouse or dependant
    // shows no cargo.
    if (estado_.Modo_Digitacao != modo::kExcluir) {
        picSalvar->setFocus(Qt::OtherFocusReason);
    } else {
        TxtDataVig->setText(carga.fimDeVigencia());
        TxtDataVig->show();
        TxtDataVig->setEnabled(false);
        LblDataVig->setText(QStringLiteral("Term.Vig."));
        LblDataVig->show();
    }
    lblVIGENCIA->hide();
    if (!titular) {
        Cmb_Cargo->hide();
        txtCargo->hide();
    }
}

// A spouse's or dependant's titular, whose plan he takes; false when the
// sub-group has no such titular.
bool frmPrincipal::mostraTitularDaPessoa(double cpfTitular) {
    // A titular CPF of 0 leaves the box empty; a found titular's plan is chosen and locked.
    TxtidTitConj->setText(digitosNaCaixa(cpfTitular));
    if (!LeituraPessoa(ctx_).assumeTitular(cpfTitular, janela_)) {
        aviso(QStringLiteral("Titular não encontrado"));
        TxtCPF->setFocus(Qt::OtherFocusReason);
        return false;
    }
    selecionaPlano(QString::number(ctx_.Dados_Titular.Plano));
    CmbPlano->setEnabled(false);
    return true;
}

void frmPrincipal::mostraPessoa(const PessoaLida& p) {
    // The new-CPF row shows only when pedeCpfNovo says so; the three lists take the stored indices
    // directly, and the salary is editable after every load.
    TxtCPFnovo->setText(digitosNaCaixa(p.cpfNovo));
    TxtCPFnovo->setVisible(pedeCpfNovo(p));
    LblCPFnovo->setVisible(pedeCpfNovo(p));
    TxtNome->setText(p.nome);
    txtNumdoc->setText(p.numeroDocumento);
    txtDocDig->setText(p.digitoDocumento);
    txtOrgao->setText(p.orgao);
    txtEmissao->setText(p.emissao);
    TxtDatanasc->setText(p.nascimento);
    TxtAdmissao->setText(p.admissao);
    CmbSexo->setCurrentIndex(p.sexo);
    CmbEstcivil->setCurrentIndex(p.estadoCivil);
    CmbBenef->setCurrentIndex(p.beneficiario);
    TxtMatricula->setText(p.matricula);
    txtSalario->setText(p.salario);
    txtSalario->setEnabled(true);
    TxtDatamov->setText(p.demissao);
    TxtDataVig->setText(p.vigencia);
}

void frmPrincipal::mostraDatasCarregadas(const TelaCarregada& tela) {
    // Each optional part of TelaCarregada applies only when set; a free admissão also hides the
    // alteration notice.
    TxtAdmissao->setEnabled(tela.admissaoLivre);
    if (tela.admissaoLivre) {
        lblmsgalt->hide();
    }
    if (tela.avisoProposta) {
        mostraAvisoProposta(*tela.avisoProposta);
    }
    if (tela.vigenciaDaAlteracao) {
        TxtDataVig->show();
        TxtDataVig->setEnabled(false);
        LblDataVig->setText(QStringLiteral("Vigência"));
        LblDataVig->show();
    }
}

// The loaded person checked as a save would check him; a refusal resets
// the window for the next CPF.
bool frmPrincipal::confereCarregada() {
    // Pending events are handled before each check; each refusal names the cause and resets the
    // window.
    QCoreApplication::processEvents();
    if (!validaPessoa()) {
        aviso(QStringLiteral("Alteração/exclusão não permitida"), Icon::Information);
        reiniciaParaCpf();
        return false;
    }
    QCoreApplication::processEvents();
    if (!validaEscala()) {
        aviso(QStringLiteral("Alteração/Exclusão não permitida"), Icon::Information);
        reiniciaParaCpf();
        return false;
    }
    return true;
}

void frmPrincipal::deixaSoDemissao() {
    // Only the demissão date is left to type: its box starts empty, enabled, and takes the focus.
    TxtDatamov->clear();
    TxtDatamov->show();
    TxtDatamov->setEnabled(true);
    LblDtMovim->show();
    bloqueiaEntrada(true);
    TxtDatamov->setFocus(Qt::OtherFocusReason);
    lblVIGENCIA->hide();
}

// The pending exclusion on screen undone on Yes; on No the window waits for
// the next CPF, and the answer is false.
bool frmPrincipal::desfazExclusao() {
    // Yes switches the mode to kDesfazer, which salva writes as an alteration and then turns back
    // into exclusion.
    if (msgBox(QStringLiteral("Exclusão já efetuada. Deseja desfazê-la?"), Buttons::YesNo,
               Icon::Exclamation, kTituloPrograma) != platform::ui::Answer::Yes) {
        reiniciaParaCpf();
        return false;
    }
    estado_.Modo_Digitacao = modo::kDesfazer;
    lblFuncao->setText(QStringLiteral("Desfazer Exclusão"));
    picSalvar->setFocus(Qt::OtherFocusReason);
    return true;
}

// ---------------------------------------------------------------- validation

TelaDigitacao frmPrincipal::leTela() const {
    // The screen as validation reads it; validacao_ may also fill the optional outputs that
    // aplicaTela writes back.
    TelaDigitacao tela;
    tela.tipo = CmbTipo->currentIndex();
    tela.idTitConj = TxtidTitConj->text();
    tela.nome = TxtNome->text();
    tela.dataNascimento = TxtDatanasc->text();
    tela.sexo = CmbSexo->currentIndex();
    tela.estadoCivil = CmbEstcivil->currentIndex();
    tela.salario = txtSalario->text();
    tela.plano = CmbPlano->currentText();
    tela.admissao = TxtAdmissao->text();
    tela.cargo = Cmb_Cargo->currentText();
    return tela;
}

void frmPrincipal::aplicaTela(const TelaDigitacao& tela) {
    // The salary is written back only for a titular and only when validation changed it.
    if (txtSalario->text() != tela.salario && tela.tipo == kTitular) {
        txtSalario->setText(tela.salario);
    }
    if (tela.dataVigencia) {
        TxtDataVig->setText(*tela.dataVigencia);
    }
    // A vigência row made visible is always read-only.
    if (tela.dataVigenciaVisivel) {
        TxtDataVig->setVisible(*tela.dataVigenciaVisivel);
        LblDataVig->setVisible(*tela.dataVigenciaVisivel);
        if (*tela.dataVigenciaVisivel) {
            TxtDataVig->setEnabled(false);
        }
    }
    // The principal capital's box is 1-based; boxes are built first when it lies past the last
    // one.
    if (tela.capitalPrincipal) {
        const CapitalPrincipal& c = *tela.capitalPrincipal;
        garanteCaixas(c.indice);
        QLineEdit* box = TxtCap[static_cast<size_t>(c.indice - 1)];
        box->setText(c.texto);
        if (c.bloqueia) {
            box->setEnabled(false);
        }
    }
    // The focus goes where validation asked, and a requested return to titular reruns the type
    // handling.
    focaCampo(tela.foco);
    if (tela.voltaTitular) {
        selecionaTipo(kTitular);
    }
}

bool frmPrincipal::validaPessoa() {
    TelaDigitacao tela = leTela();
    const bool ok = validacao_.Dados_Func_OK(tela);
    // The outcome is applied even after a refusal, so the focus and fields validation set show
    // either way; validaEscala does the same.
    aplicaTela(tela);
    return ok;
}

bool frmPrincipal::validaEscala() {
    TelaDigitacao tela = leTela();
    const bool ok = validacao_.Dados_Plano_Escala_OK(tela);
    aplicaTela(tela);
    return ok;
}

bool frmPrincipal::revalida() {
    // Nothing is checked before the data were confirmed, and the answer is then false, so callers
    // that act on success do nothing until confirmation.
    if (!estado_.Dados_Confirmados) {
        return false;
    }
    return validaPessoa() && validaEscala();
}

// ---------------------------------------------------------------- leaving the fields

void frmPrincipal::TxtCap_LostFocus(int indice) {
    // Numbers outside 1 to caixasCapital() are ignored; an empty box reads as 0.
    if (indice < 1 || indice > caixasCapital()) {
        return;
    }
    QLineEdit* box = TxtCap[static_cast<size_t>(indice - 1)];
    if (box->text().isEmpty()) {
        box->setText(QStringLiteral("0"));
    }
    double valor = 0;
    // An unreadable value keeps the focus in the box and changes nothing.
    if (!leCapital(box->text(), valor)) {
        aviso(QStringLiteral("Valor inválido"));
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The value goes to the plan's coverage as a number and to the movement's as the box's text,
    // each only where that coverage exists.
    if (indice <= ctx_.Coberturas_Plano.count()) {
        ctx_.Coberturas_Plano.item(indice).Valor = valor;
    }
    if (indice <= static_cast<int>(ctx_.Coberturas_Movimento.size())) {
        ctx_.Coberturas_Movimento[static_cast<size_t>(indice - 1)].Valor = box->text();
    }
    revalida();
    // The window catches up with its painting, but the pointer's and the
    // keyboard's events wait their turn: the click that took the focus from
    // this box is still to come, and delivered now its release would reach
    // the button before its press.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmPrincipal::TxtCPFnovo_LostFocus() {
    // Only a box the user can type into holds him there.
    if (!TxtCPFnovo->isVisible() || !TxtCPFnovo->isEnabled()) {
        return;
    }
    if (TxtCPFnovo->text().isEmpty()) {
        aviso(QStringLiteral("Favor informar o CPF novo"));
        TxtCPFnovo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Valida_CPF gets a copy, so the box keeps the text as typed.
    QString copia = TxtCPFnovo->text();
    if (!Valida_CPF(copia)) {
        aviso(QStringLiteral("Favor informar um CPF Novo correto"));
        TxtCPFnovo->setFocus(Qt::OtherFocusReason);
    }
}

void frmPrincipal::TxtAdmissao_LostFocus() {
    if (TxtAdmissao->text().trimmed().isEmpty()) {
        // An empty admissão takes the sub-group's start of cover, formatted by Formata_Data_DMA.
        TxtAdmissao->setText(Formata_Data_DMA(ctx_.Subgrupo_Atual.SBG_INICVIG));
    }
    revalida();
}

void frmPrincipal::TxtDatanasc_LostFocus() {
    // A refusal keeps the focus where it sent it; only a date that passed
    // (or was not checked) moves on to the sex.
    if (estado_.Dados_Confirmados && !revalida()) {
        return;
    }
    CmbSexo->setFocus(Qt::OtherFocusReason);
}

void frmPrincipal::Cmb_Cargo_LostFocus() {
    // Leaving the list copies its trimmed text into the cargo box; a click copies it untrimmed.
    txtCargo->setText(Cmb_Cargo->currentText().trimmed());
    revalida();
}

void frmPrincipal::Cmb_Cargo_Click() {
    txtCargo->setText(Cmb_Cargo->currentText());
    revalida();
}

void frmPrincipal::txtSalario_LostFocus() {
    // The values show again only after a passing check, and so never before confirmation.
    if (revalida()) {
        Exibe_valores();
    }
}

// ---------------------------------------------------------------- save and discard

namespace {

// The hourglass while the save works, the default pointer again on every way out.
class Ampulheta {
public:
    // One override cursor set per object, restored by its destructor on every way out of the save.
    Ampulheta() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

}  // namespace

// Sex goes as its list text while civil status and beneficiary go as indices; the cargo comes from
// the text box only, and every capital box, hidden or not, adds its text in order.
TelaGravacao frmPrincipal::leGravacao() const {
    TelaGravacao t;
    t.tipo = CmbTipo->currentIndex();
    t.cpf = TxtCPF->text();
    t.cpfNovo = TxtCPFnovo->text();
    t.idTitConj = TxtidTitConj->text();
    t.nome = TxtNome->text();
    t.dataNascimento = TxtDatanasc->text();
    t.admissao = TxtAdmissao->text();
    t.dataVigencia = TxtDataVig->text();
    t.emissao = txtEmissao->text();
    t.sexo = CmbSexo->currentText();
    t.estadoCivil = CmbEstcivil->currentIndex();
    t.beneficiario = CmbBenef->currentIndex();
    t.matricula = TxtMatricula->text();
    t.numeroDocumento = txtNumdoc->text();
    t.digitoDocumento = txtDocDig->text();
    t.orgao = txtOrgao->text();
    t.plano = CmbPlano->currentText();
    t.cargo = txtCargo->text();
    t.salario = txtSalario->text();
    for (const QLineEdit* c : TxtCap) {
        t.capitais.push_back(c->text());
    }
    return t;
}

void frmPrincipal::recusaGravacao(const QString& mensagem, QWidget* foco) {
    aviso(mensagem);
    // A null control leaves the focus where it is.
    if (foco != nullptr) {
        foco->setFocus(Qt::OtherFocusReason);
    }
}

void frmPrincipal::picSalvar_Click() {
    // A failed write is shown with its number, source and description; it
    // was rolled back, and the window keeps what was typed.
    trataErros([this] { salva(); });
}

bool frmPrincipal::salva() {
    // desfazendo keeps the undo mode from entry, for the success message after Modo_Digitacao is
    // turned back to exclusion.
    const bool desfazendo = estado_.Modo_Digitacao == modo::kDesfazer;
    {
        QStringList rotulos;
        for (const QLabel* r : LblCap) {
            rotulos << r->text();
        }
        // The accident limits are checked first, against the capital labels in box order; a
        // refusal names a 1-based box.
        if (const auto recusa = gravacao_.limitesAcidentes(leGravacao(), rotulos)) {
            recusaGravacao(recusa->mensagem, TxtCap[static_cast<size_t>(recusa->caixa - 1)]);
            return false;
        }
    }
    // The hourglass covers everything from here, refusals included.
    const Ampulheta ampulheta;
    // An empty CPF only takes the focus back, with no message.
    if (TxtCPF->text().isEmpty()) {
        TxtCPF->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!estado_.Dados_Confirmados) {
        recusaGravacao(QStringLiteral("Faltou Confirmar os Dados do Funcionário"), cmdConfirma);
        return false;
    }
    QString copia = TxtCPF->text();
    if (!Valida_CPF(copia)) {
        recusaGravacao(QStringLiteral("CPF inválido, ou não informado"), TxtCPF);
        return false;
    }
    // modo is a copy of the mode on entry; a CPF changed after loading, say 123 loaded and 124
    // typed, is refused just below and 123 put back.
    const QString modo = estado_.Modo_Digitacao;
    // Only an inclusion writes under a CPF that was not loaded.
    if (modo != modo::kIncluir && cpfDaCaixa(TxtCPF) != cpfNaTela_.toDouble()) {
        recusaOutroCpf();
        return false;
    }
    const bool titular = tipoEscolhido() == kTitular;
    // Exclusion and undo skip the person's checks; only the other modes reach them.
    if (modo != modo::kExcluir && modo != modo::kDesfazer) {
        if (!validaPessoa()) {
            return false;
        }
        if (const auto recusa = gravacao_.cpfNovoRecusado(leGravacao())) {
            recusaGravacao(*recusa, TxtCPFnovo);
            return false;
        }
        // The RG is checked only when any of its four parts holds more than blanks; then all parts
        // and the birth date go to Valida_Documento.
        const bool documento =
            !txtNumdoc->text().trimmed().isEmpty() || !txtDocDig->text().trimmed().isEmpty() ||
            !txtOrgao->text().trimmed().isEmpty() || !txtEmissao->text().trimmed().isEmpty();
        if (documento && !Valida_Documento(txtNumdoc->text(), txtDocDig->text(), txtOrgao->text(),
                                           txtEmissao->text(), TxtDatanasc->text())) {
            recusaGravacao(QStringLiteral("RG Inválido ou Incompleto"), txtNumdoc);
            return false;
        }
        // Only where the box is on screen: a spouse or dependant has none to fill.
        if (ctx_.Subgrupo_Atual.SBG_MATR == QLatin1String("S") && TxtMatricula->isVisibleTo(this) &&
            TxtMatricula->text().trimmed().isEmpty()) {
            recusaGravacao(QStringLiteral("Matrícula é obrigatória"), TxtMatricula);
            return false;
        }
        // Empty capital boxes become "0" before the scale check reads them.
        for (QLineEdit* c : TxtCap) {
            if (c->text().trimmed().isEmpty()) {
                c->setText(QStringLiteral("0"));
            }
        }
        if (!validaEscala()) {
            return false;
        }
        // A capital refusal with box 0 shows its message without moving the focus.
        if (const auto recusa = gravacao_.capitaisTitular(leGravacao())) {
            recusaGravacao(recusa->mensagem, recusa->caixa > 0
                                                 ? TxtCap[static_cast<size_t>(recusa->caixa - 1)]
                                                 : nullptr);
            return false;
        }
    }
    // Only a titular's exclusion checks the demissão date.
    if (modo == modo::kExcluir && titular) {
        if (const auto recusa = gravacao_.dataDemissaoRecusada(TxtDatamov->text())) {
            recusaGravacao(*recusa, TxtDatamov);
            return false;
        }
    }

    // With the cargo list shown, its text is copied into the cargo box, the only cargo leGravacao
    // reads.
    if (Cmb_Cargo->isVisibleTo(this)) {
        txtCargo->setText(Cmb_Cargo->currentText());
    }
    // MOVE_CAMPOS takes the screen before the mode's routine runs; a refused inclusion returns
    // false with the screen kept, and alteration and undo share ROT_ALTERAR.
    gravacao_.MOVE_CAMPOS(leGravacao(), modo);
    if (modo == modo::kIncluir) {
        if (!gravacao_.ROT_INCLUIR(titular)) {
            return false;
        }
    } else if (modo == modo::kAlterar || modo == modo::kDesfazer) {
        gravacao_.ROT_ALTERAR(titular);
    } else if (modo == modo::kExcluir) {
        gravacao_.ROT_EXCLUIR(titular);
    }
    // Each proposal reminder for the mode shows as its own message.
    for (const QString& lembrete : gravacao_.lembretesProposta(modo)) {
        aviso(lembrete, Icon::Information);
    }
    if (modo == modo::kDesfazer) {
        estado_.Modo_Digitacao = modo::kExcluir;
    }
    // With the follow list active it is reopened 50 twips from the left and its search emptied
    // through defineBusca, called by name, which reloads its grid.
    if (estado_.Acompanhamento_Ativo == 1) {
        TxtNome->clear();
        CmdAcomp->setText(kDesativarAcompanhamento);
        if (QWidget* lista = abreAcompanhamento(50)) {
            QMetaObject::invokeMethod(lista, "defineBusca", Q_ARG(QString, QString()));
        }
    }
    // The window resets for the next CPF before the success message shows.
    INICIALIZA();
    selecionaTipo(kTitular);
    if (modo == modo::kIncluir) {
        aviso(QStringLiteral("Inclusão efetuada com sucesso"));
    } else if (modo == modo::kAlterar) {
        aviso(QStringLiteral("Alteração efetuada com sucesso"));
    } else if (desfazendo) {
        aviso(QStringLiteral("Exclusão desfeita com sucesso."));
        lblFuncao->setText(QStringLiteral("Excluir"));
    } else if (modo == modo::kExcluir) {
        aviso(QStringLiteral("Exclusão efetuada com sucesso"));
    }
    return true;
}

void frmPrincipal::PicDesprezar_Click() {
    // Discarding an undo returns to exclusion mode; INICIALIZA then writes its own function
    // caption over "Excluir", and the CPF box is emptied, enabled and focused.
    if (estado_.Modo_Digitacao == modo::kDesfazer) {
        estado_.Modo_Digitacao = modo::kExcluir;
    }
    lblFuncao->setText(QStringLiteral("Excluir"));
    INICIALIZA();
    TxtCPF->clear();
    TxtCPF->setEnabled(true);
    TxtCPF->setFocus(Qt::OtherFocusReason);
}

}  // namespace kormov
