/*
 * Runs the main window: it opens the database at load, lists the sub-groups, shows the chosen
 * sub-group's parameters and plans, and turns toolbar clicks into working windows. Form_Load must
 * run once after construction. It shows the empty face, creates the update component, opens the
 * database, handles a locked system, checks the schema version and only then fills the list. A
 * sub-group choice leads through CmbSubgrupos_Click and EXIBE_SUBGRUPO to the labels and the plan
 * list. A plan choice leads through cmbPLANOS_Click to Exibe_Dados_Plano, with Contexto carrying
 * the current sub-group, plan and movement type between the steps.
 */
#include "kormov/startup/frmMestre.h"

#include "kormov/common/ApresentaErro.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/common/validacao/FiltrosTecla.h"
#include "kormov/database/AbreBanco.h"
#include "kormov/startup/Ajuda.h"
#include "kormov/startup/CondicoesPlano.h"
#include "kormov/startup/JanelasTrabalho.h"
#include "kormov/startup/ListaSubgrupos.h"
#include "kormov/startup/NovoSubgrupo.h"
#include "kormov/startup/ParametrosSubgrupo.h"
#include "kormov/startup/Textos.h"
#include "kormov/startup/VersaoBanco.h"
#include "platform/com/CriarObjeto.h"
#include "platform/errors/Error.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/shell/ProgramEnd.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>

namespace kormov {
namespace {

using platform::ui::Buttons;
using platform::ui::ControlKind;
using platform::ui::Icon;
using platform::ui::makeButton;
using platform::ui::makeFrame;
using platform::ui::makeLabel;
using platform::ui::makeTextBox;
using platform::ui::msgBox;
using platform::ui::twips;
using platform::ui::twipsRect;

// The key code of Enter, as the key filters take it.
constexpr int kTeclaEnter = 13;

// Only the vertical position changes; the value is in twips, and an empty value leaves the window
// where it is.
void moveTopo(QWidget* janela, const std::optional<int>& topo) {
    if (topo) {
        janela->move(janela->x(), twips(*topo));
    }
}

// The files the updater replaces must stay writable: read-only, as a copy
// from a CD or an archive may leave them, would block the next update.
void normalizaAtributos(const QString& caminho) {
    // A missing file is reported and skipped, and start-up goes on.
    if (!QFileInfo::exists(caminho)) {
        msgBox(QStringLiteral("Arquivo não encontrado:\r\n%1\r\n\r\nO KORMOV continuará sem ele. ")
                       .arg(caminho) +
                   kAjudaReinstalar,
               Buttons::Ok, Icon::Exclamation, kTituloPrograma);
        return;
    }
    QFile arquivo(caminho);
    // Owner read and write are added to the bits the file already has; no bit is removed.
    arquivo.setPermissions(arquivo.permissions() | QFileDevice::ReadOwner |
                           QFileDevice::WriteOwner);
}

}  // namespace

frmMestre::frmMestre(Contexto& contexto, JanelasTrabalho& janelas, QWidget* parent)
    : JanelaMestre(parent), contexto_(contexto), janelas_(janelas), barra_(contexto) {
    setObjectName(QStringLiteral("frmMestre"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Its own face colour, not the grey of the client area it lies on.
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    setPalette(face);
    // The sub-group names and captions were placed for a narrow face.
    platform::ui::useNarrowFace(this);
    montaControles();
    // The context points to this window only once every control exists, so any code that reaches
    // the window through the context finds its controls built.
    contexto_.frmMestre = this;
}

frmMestre::~frmMestre() = default;

void frmMestre::montaControles() {
    // Tbr_mestre_ButtonClick tells the buttons apart only through the action's data, which it
    // reads as text and passes to barra_.
    Tbr_mestre = platform::ui::makeToolBar(
        this, "Tbr_mestre", {0, 0, 5600, 630},
        {
            {QStringLiteral("Manutenção"), kBotaoManutencao, QStyle::SP_FileDialogDetailedView},
            {QStringLiteral("Conexão"), kBotaoConexao, QStyle::SP_DriveNetIcon},
            {QStringLiteral("Controles"), kBotaoLog, QStyle::SP_FileDialogInfoView},
            {QStringLiteral("Fatura"), kBotaoFatura, QStyle::SP_FileIcon},
            {QStringLiteral("Sair"), kBotaoSair, QStyle::SP_DialogCloseButton},
        });
    connect(Tbr_mestre, &QToolBar::actionTriggered, this, &frmMestre::Tbr_mestre_ButtonClick);

    // clang-format off
    const platform::ui::ControlTable c(this, {
        {ControlKind::Label, "Label1", QStringLiteral("Apólice/Grupo"), {60, 720, 1140, 255}},
        {ControlKind::ComboBox, "CmbSubgrupos", {}, {1230, 660, 4320, 345}},
        {ControlKind::Label, "lbletapa", {}, {120, 1035, 5360, 255}},
        {ControlKind::Label, "lblEnviar", QStringLiteral("Enviar próximo movimento até"), {120, 1035, 2820, 255}},
        {ControlKind::Label, "lblDtproxenv", {}, {2955, 1035, 1400, 255}},
        {ControlKind::Frame, "Frvigfat", QStringLiteral("Vigência"), {60, 1275, 2700, 540}},
        {ControlKind::Label, "Label3", QStringLiteral("De"), {90, 240, 300, 255}, "Frvigfat"},
        {ControlKind::Label, "lblInicVig", {}, {390, 240, 1050, 255}, "Frvigfat"},
        {ControlKind::Label, "Label4", QStringLiteral("a"), {1440, 240, 180, 255}, "Frvigfat"},
        {ControlKind::Label, "lblTermVig", {}, {1620, 240, 1050, 255}, "Frvigfat"},
        {ControlKind::Frame, "FrAdesao", QStringLiteral("Adesão"), {2820, 1275, 2720, 540}},
        {ControlKind::Label, "lblAdesao", {}, {90, 240, 960, 255}, "FrAdesao"},
        {ControlKind::Label, "lblContrib", {}, {1065, 240, 1560, 255}, "FrAdesao"},
        {ControlKind::Label, "lblPlanos", QStringLiteral("Plano"), {120, 1860, 600, 255}},
        {ControlKind::ComboBox, "cmbPLANOS", {}, {720, 1830, 1300, 315}},
    });
    // clang-format on
    CmbSubgrupos = c.get<QComboBox>("CmbSubgrupos");
    // lbletapa shares its place with lblEnviar; it stays hidden until mostraEtapa moves it down
    // and raises it over the other controls.
    lbletapa = c.get<QLabel>("lbletapa");
    lblEnviar = c.get<QLabel>("lblEnviar");
    lblDtproxenv = c.get<QLabel>("lblDtproxenv");
    Frvigfat = c.get<QGroupBox>("Frvigfat");
    lblInicVig = c.get<QLabel>("lblInicVig");
    lblTermVig = c.get<QLabel>("lblTermVig");
    FrAdesao = c.get<QGroupBox>("FrAdesao");
    lblAdesao = c.get<QLabel>("lblAdesao");
    lblContrib = c.get<QLabel>("lblContrib");
    lblPlanos = c.get<QLabel>("lblPlanos");
    cmbPLANOS = c.get<QComboBox>("cmbPLANOS");
    QFont negrito = lblDtproxenv->font();
    negrito.setBold(true);
    lblDtproxenv->setFont(negrito);
    // activated fires only when the user makes a choice. The code's own index changes block
    // signals and call the handlers directly, so each handler runs once per change.
    connect(CmbSubgrupos, &QComboBox::activated, this, [this] { CmbSubgrupos_Click(); });
    connect(cmbPLANOS, &QComboBox::activated, this, [this] { cmbPLANOS_Click(); });

    montaPainelPlano();

    FrNovoSubgrupo =
        makeFrame(this, "FrNovoSubgrupo", QStringLiteral("Informe dados da nova Apólice/Grupo"),
                  {1300, 1800, 3495, 2115});
    makeLabel(FrNovoSubgrupo, "Label5", QStringLiteral("Apólice/Grupo"), {240, 420, 2000, 255});
    txtCodsbg = makeTextBox(FrNovoSubgrupo, "txtCodsbg", {240, 720, 3000, 345});
    // Thirteen is also the length at which eventFilter moves the focus on by itself.
    txtCodsbg->setMaxLength(13);
    Command1 =
        makeButton(FrNovoSubgrupo, "Command1", QStringLiteral("OK"), {1200, 1380, 1095, 405});
    connect(Command1, &QPushButton::clicked, this, &frmMestre::Command1_Click);
    // Enter moves the focus on but still reaches the button, which it presses.
    Command1->setAutoDefault(true);

    // The window sees every key before its controls (Enter moves on).
    for (QWidget* filho : findChildren<QWidget*>()) {
        // Only the widgets that exist at this point are filtered, including the plan panel built
        // above.
        filho->installEventFilter(this);
    }
}

void frmMestre::montaPainelPlano() {
    // FrPlano holds the scale grid that preencheEscala fills; its caption comes from the plan's
    // conditions.
    FrPlano = makeFrame(this, "FrPlano", QString(), {60, 2170, 5480, 1680});
    Spr_Esc = new QTableWidget(FrPlano);
    Spr_Esc->setObjectName(QStringLiteral("Spr_Esc"));
    // Below the caption and the border line the frame draws under it.
    Spr_Esc->setGeometry(twipsRect(90, 300, 5300, 1320));
    Spr_Esc->verticalHeader()->hide();
    // The grid is for display only: it allows no editing and no selection.
    Spr_Esc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Spr_Esc->setSelectionMode(QAbstractItemView::NoSelection);
    Spr_Esc->verticalHeader()->setDefaultSectionSize(18);

    // The rows of a captioned frame start below its caption and border line.
    FrmVG = makeFrame(this, "FrmVG", QString(), {60, 3880, 5480, 1010});
    // Six pairs go on each row, 890 twips apart, and each row is 360 twips tall. For i = 7, the
    // name label sits at left 980 and top 630, and its percentage sits 180 twips lower.
    for (int i = 0; i < kMaxProporcionais; ++i) {
        const int esquerda = 90 + (i % 6) * 890;
        const int topo = 270 + (i / 6) * 360;
        auto* nome = makeLabel(FrmVG, QStringLiteral("Lbl_CapVG_%1").arg(i), QString(),
                               {esquerda, topo, 860, 180});
        auto* percentual = makeLabel(FrmVG, QStringLiteral("Lbl_PercVG_%1").arg(i), QString(),
                                     {esquerda, topo + 180, 860, 180});
        nome->setAlignment(Qt::AlignCenter);
        percentual->setAlignment(Qt::AlignCenter);
        Lbl_CapVG << nome;
        Lbl_PercVG << percentual;
    }

    FrmAP = makeFrame(this, "FrmAP", QString(), {60, 4920, 5480, 990});
    // Three coverages go on each row, 1800 twips apart, and each row is 225 twips tall. For i = 4,
    // the name sits at left 1890 and top 495, and its amount starts 700 twips further right, at
    // 2590.
    for (int i = 0; i < kMaxLimites; ++i) {
        const int esquerda = 90 + (i % 3) * 1800;
        const int topo = 270 + (i / 3) * 225;
        Lbl_CapAp << makeLabel(FrmAP, QStringLiteral("Lbl_CapAp_%1").arg(i), QString(),
                               {esquerda, topo, 700, 225});
        auto* valor = makeLabel(FrmAP, QStringLiteral("Lbl_CobValAp_%1").arg(i), QString(),
                                {esquerda + 700, topo, 1050, 225});
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Keeps a right-aligned amount off the next coverage's name.
        valor->setIndent(8);
        Lbl_CobValAp << valor;
    }

    // clang-format off
    const platform::ui::ControlTable c(this, {
        {ControlKind::Frame, "FrDiv", {}, {60, 5925, 3300, 620}},
        {ControlKind::Label, "lblConj", {}, {90, 150, 1950, 225}, "FrDiv"},
        {ControlKind::Label, "lbltpConj", {}, {2070, 150, 1200, 225}, "FrDiv"},
        {ControlKind::Label, "lblFil", QStringLiteral("Cobertura Filhos"), {90, 375, 1950, 225}, "FrDiv"},
        {ControlKind::Label, "lbltpFil", {}, {2070, 375, 1200, 225}, "FrDiv"},
        {ControlKind::Frame, "FrOutros", {}, {3420, 5925, 2120, 620}},
        {ControlKind::Label, "Label10", QStringLiteral("Idade Mínima"), {90, 150, 1300, 225}, "FrOutros"},
        {ControlKind::Label, "lblIdadeMin", {}, {1440, 150, 600, 225}, "FrOutros"},
        {ControlKind::Label, "Label11", QStringLiteral("Idade Máxima"), {90, 375, 1300, 225}, "FrOutros"},
        {ControlKind::Label, "lblIdadeMax", {}, {1440, 375, 600, 225}, "FrOutros"},
        {ControlKind::Frame, "FrmServ", QStringLiteral("Serviços"), {60, 6565, 5480, 640}},
        {ControlKind::Label, "lblServ1", {}, {90, 270, 2400, 180}, "FrmServ"},
        {ControlKind::Label, "LblAssist1", {}, {2520, 270, 1500, 180}, "FrmServ"},
        {ControlKind::Label, "lblServ2", {}, {90, 450, 2400, 180}, "FrmServ"},
        {ControlKind::Label, "lblAssist2", {}, {2520, 450, 1500, 180}, "FrmServ"},
    });
    // clang-format on
    FrDiv = c.get<QGroupBox>("FrDiv");
    lblConj = c.get<QLabel>("lblConj");
    lbltpConj = c.get<QLabel>("lbltpConj");
    lbltpFil = c.get<QLabel>("lbltpFil");
    FrOutros = c.get<QGroupBox>("FrOutros");
    lblIdadeMin = c.get<QLabel>("lblIdadeMin");
    lblIdadeMax = c.get<QLabel>("lblIdadeMax");
    FrmServ = c.get<QGroupBox>("FrmServ");
    lblServ1 = c.get<QLabel>("lblServ1");
    LblAssist1 = c.get<QLabel>("LblAssist1");
    lblServ2 = c.get<QLabel>("lblServ2");
    lblAssist2 = c.get<QLabel>("lblAssist2");

    // framesPlano_ is the set that escondeFramesPlano hides and that Exibe_Dados_Plano scans for
    // visible frames.
    framesPlano_ = {FrmAP, FrmVG, FrmServ, FrPlano, FrDiv, FrOutros};
    // painelPlanos_ and dadosSubgrupo_ overlap: Frvigfat, cmbPLANOS, lblPlanos and FrAdesao belong
    // to both, so hiding either group hides them.
    painelPlanos_ = {Frvigfat, cmbPLANOS, lblPlanos, FrAdesao};
    dadosSubgrupo_ = {lblEnviar, Frvigfat, cmbPLANOS, lblPlanos, FrAdesao, lblDtproxenv};
}

void frmMestre::escondeFramesPlano() {
    // Clearing the record first means mostraFramesPlano(true) shows nothing until a plan is
    // displayed again.
    framesArranjados_.clear();
    framesPlano_.hide();
}

void frmMestre::escondeControlesIniciais() {
    // Hides every sub-group and plan control and the new-code frame; the toolbar and the sub-group
    // combo stay.
    dadosSubgrupo_.hide();
    FrNovoSubgrupo->hide();
    escondeFramesPlano();
}

void frmMestre::Form_Load() {
    mostraJanelaVazia();
    // The database is opened only after the update component exists; either failure ends the
    // program after showing its own message.
    if (!criaComponenteAtualizar() || !abreBanco()) {
        platform::shell::endProgram(platform::shell::kExitFailure);
        return;
    }
    try {
        // The lock is checked before the version, so a locked system never reaches the schema
        // upgrade.
        if (atualizar_->SistemaTravado()) {
            trataSistemaTravado();
            return;
        }
        if (!confereVersaoBanco(contexto_, [this](const QString& texto) { mostraEtapa(texto); })) {
            // A declined or failed upgrade may already have ended the program, so the program is
            // ended here only when it has not been.
            if (!platform::shell::programEnded()) {
                platform::shell::endProgram(platform::shell::kExitFailure);
            }
            return;
        }
        Carrega_Subgrupos();
    } catch (const std::exception& erro) {
        // The program cannot start on a database or library it cannot read.
        mostraErro(erro);
        platform::shell::endProgram(platform::shell::kExitFailure);
    }
}

void frmMestre::mostraJanelaVazia() {
    // Pending events are handled before the window is placed in the main column and shown.
    QApplication::processEvents();
    lbletapa->hide();
    janelas_.coloca(*this, kColunaPrincipal);
    escondeControlesIniciais();
    show();

    // Both files are checked on every start, before the database is opened.
    normalizaAtributos(Ajuda::paginaInicial());
    normalizaAtributos(platform::programPath(QStringLiteral("korupdate")));
}

bool frmMestre::criaComponenteAtualizar() {
    try {
        atualizar_ = platform::com::CriarObjeto<korconn::_Atualizar>(
            QString::fromLatin1(korconn::ProgIdAtualizar));
    } catch (const platform::Error& erro) {
        msgBox(QStringLiteral("Falha na criação do componente KorConn.Atualizar!\r\n%1\r\n\r\n")
                       .arg(erro.description()) +
                   kAjudaAnotarTela,
               Buttons::Ok, Icon::Critical, kTituloPrograma);
        return false;
    }
    // The current code is set to kNenhum only once the component exists, before the database is
    // opened.
    contexto_.Subgrupo_Atual.Codigo = SubgrupoAtual::kNenhum;
    return true;
}

bool frmMestre::abreBanco() {
    // A fresh connection replaces any earlier one, and the Access opening is tried only when the
    // JET one fails.
    contexto_.Conexao_Banco = platform::db::Connection();
    if (Abre_Banco_JET(contexto_.Conexao_Banco) || Abre_Banco_Access(contexto_.Conexao_Banco)) {
        return true;
    }
    msgBox(QStringLiteral("Falha na Abertura do Banco de Dados!\r\n") + kAjudaAnotarTela,
           Buttons::Ok, Icon::Critical, kTituloPrograma);
    return false;
}

// Updates fetched earlier wait for a restart; only a new connection can apply them, so the
// program offers nothing but the communication window until then.
void frmMestre::trataSistemaTravado() {
    const auto resposta =
        msgBox(QStringLiteral("ATENÇÃO...\r\n\r\nO Sistema KORMOV possui atualizações a "
                              "efetivar.\r\nCaso você já tenha reiniciado o computador e\r\n"
                              "ainda continua recebendo esta mensagem, será\r\nnecessário tentar "
                              "efetuar uma nova conexão para\r\nque estas atualizações sejam "
                              "efetivadas.\r\n\r\nVocê já reiniciou o computador ? "),
               Buttons::YesNo, Icon::Critical,
               QStringLiteral("Vantora - KORMOV - Movimentação Eletrônica de Segurados"));
    // Yes marks the sub-group as kTravado and opens the connection window; the sub-group list is
    // then not loaded.
    if (resposta == platform::ui::Answer::No) {
        msgBox(QStringLiteral("Favor reiniciar seu computador"), Buttons::Ok, Icon::Exclamation,
               kTituloPrograma);
        platform::shell::endProgram(platform::shell::kExitRefused);
        return;
    }
    contexto_.Subgrupo_Atual.Codigo = SubgrupoAtual::kTravado;
    abreConexao();
}

void frmMestre::Carrega_Subgrupos() {
    const ItensSubgrupos lista = kormov::Carrega_Subgrupos(contexto_);
    {
        // Items are added with signals blocked and no current item, so nothing is shown until a
        // selection is made below.
        const QSignalBlocker bloqueio(CmbSubgrupos);
        CmbSubgrupos->addItems(lista.itens);
        CmbSubgrupos->setCurrentIndex(-1);
    }
    if (lista.selecionado >= 0) {
        selecionaSubgrupo(lista.selecionado);
        // With exactly two items and the test code chosen, the frame's caption marks the test
        // version. When this window is itself top-level, window() returns it and the caption is
        // left alone.
        if (lista.itens.size() == 2 &&
            contexto_.Subgrupo_Atual.Codigo == SubgrupoAtual::kCodigoTeste) {
            if (QWidget* frame = window(); frame != nullptr && frame != this) {
                frame->setWindowTitle(kCaptionVersaoTeste);
            }
        }
    }
}

void frmMestre::recarregaSubgrupos() {
    {
        const QSignalBlocker bloqueio(CmbSubgrupos);
        // The old items are removed without calling the handler; Carrega_Subgrupos then fills and
        // selects again.
        CmbSubgrupos->clear();
    }
    FrNovoSubgrupo->hide();
    Carrega_Subgrupos();
}

QString frmMestre::textoSubgrupos() const {
    return CmbSubgrupos->currentText();
}

void frmMestre::selecionaSubgrupo(int indice) {
    {
        const QSignalBlocker bloqueio(CmbSubgrupos);
        CmbSubgrupos->setCurrentIndex(indice);
    }
    // The handler is called directly, so it runs exactly once even when the index did not change.
    CmbSubgrupos_Click();
}

int frmMestre::subgrupoSelecionado() const {
    return CmbSubgrupos->currentIndex();
}

void frmMestre::defineRelogio(BarraMestre::Relogio hoje) {
    barra_.defineRelogio(std::move(hoje));
}

void frmMestre::CmbSubgrupos_Click() {
    const QString texto = CmbSubgrupos->currentText();
    // An empty text, as at index -1, asks for a choice and leaves the current code unchanged.
    if (texto.isEmpty()) {
        msgBox(QStringLiteral("Selecione a Apólice/Grupo desejado"), Buttons::Ok, Icon::Exclamation,
               kTituloPrograma);
        return;
    }
    contexto_.Subgrupo_Atual.Codigo = codigoDoItem(texto);
    EXIBE_SUBGRUPO();
}

void frmMestre::EXIBE_SUBGRUPO() {
    // The item for new policies opens the code entry instead of loading parameters.
    if (CmbSubgrupos->currentText() == kItemNovasApolices) {
        exibeNovoSubgrupo();
        return;
    }
    FrNovoSubgrupo->hide();
    painelPlanos_.show();
    // The plan frames are hidden before loading, so a previous plan's figures never show beside
    // this sub-group's labels.
    escondeFramesPlano();
    try {
        // Because it is declared inside the try, the wait cursor is gone before the catch shows an
        // error.
        platform::ui::WaitCursor ampulheta;
        const ExibicaoSubgrupo exibicao = carregaParametrosSubgrupo(contexto_);
        lblDtproxenv->setText(exibicao.lblDtproxenv);
        lblInicVig->setText(exibicao.lblInicVig);
        lblTermVig->setText(exibicao.lblTermVig);
        lblAdesao->setText(exibicao.lblAdesao);
        if (exibicao.lblContrib) {
            lblContrib->setText(*exibicao.lblContrib);
        }
        // The deadline is kept for the toolbar, which receives it on every click.
        Data_Limite_Envio_ = exibicao.Data_Limite_Envio;
        dadosSubgrupo_.show();

        const QStringList planos = carregaPlanosSubgrupo(contexto_);
        {
            const QSignalBlocker bloqueio(cmbPLANOS);
            cmbPLANOS->clear();
        }
        // Read only now, because carregaPlanosSubgrupo has just set it.
        const qint16 unico = contexto_.Subgrupo_Atual.Plano_Unico;
        if (planos.isEmpty()) {
            msgBox(QStringLiteral("Grupo sem Plano!\r\n") + kAjudaContato, Buttons::Ok,
                   Icon::Information, kTituloPrograma);
        } else {
            if (unico != 0) {
                // With a single plan, the coverages are loaded by its number before the list is
                // filled.
                Carrega_Coberturas_Plano(contexto_, unico);
            }
            const QSignalBlocker bloqueio(cmbPLANOS);
            cmbPLANOS->addItems(planos);
            // The list starts with no current plan; a user click or the single-plan branch below
            // picks one.
            cmbPLANOS->setCurrentIndex(-1);
        }
        // A single plan is chosen at once: index 0 is set silently and the click handler is
        // called, so the plan's frames appear without any user action.
        if (unico != 0) {
            contexto_.Registro_Movimento.Tipo = QStringLiteral("1");
            {
                const QSignalBlocker bloqueio(cmbPLANOS);
                cmbPLANOS->setCurrentIndex(0);
            }
            cmbPLANOS_Click();
            Carrega_Dados_Plano(contexto_, contexto_.Subgrupo_Atual.Codigo, unico);
        }
    } catch (const std::exception& erro) {
        // A failure while loading is shown here, and the controls already filled keep their new
        // texts.
        mostraErro(erro);
    }
}

void frmMestre::exibeNovoSubgrupo() {
    dadosSubgrupo_.hide();
    escondeFramesPlano();
    // Only the left edge is reset, to 1300 twips; the vertical position is kept.
    FrNovoSubgrupo->move(twips(1300), FrNovoSubgrupo->y());
    FrNovoSubgrupo->show();
    txtCodsbg->clear();
}

void frmMestre::cmbPLANOS_Click() {
    // The movement type is set even when no plan is chosen.
    contexto_.Registro_Movimento.Tipo = QStringLiteral("1");
    const QString texto = cmbPLANOS->currentText();
    if (texto.isEmpty()) {
        return;
    }
    try {
        Carrega_Coberturas_Plano(contexto_, texto);
        // A text that is not a number gives plan 0.
        const auto plano = static_cast<qint16>(texto.toInt());
        // The frames are refilled only when the plan data has loaded.
        if (Carrega_Dados_Plano(contexto_, contexto_.Subgrupo_Atual.Codigo, plano)) {
            Exibe_Dados_Plano(plano);
        }
    } catch (const std::exception& erro) {
        mostraErro(erro);
    }
}

void frmMestre::Exibe_Dados_Plano(qint16 plano) {
    // FrPlano and FrmServ start hidden and come back only when the conditions ask for them, so a
    // plan with no scale or services shows neither.
    FrPlano->hide();
    const CondicoesPlano c = calculaCondicoesPlano(contexto_, plano);
    lblConj->setText(c.lblConj);
    // Without a spouse type, the previous text stays even though the label is shown.
    if (c.lbltpConj) {
        lbltpConj->setText(*c.lbltpConj);
    }
    lblConj->show();
    lbltpConj->show();
    lbltpFil->setText(c.lbltpFil);
    lblIdadeMin->setText(c.lblIdadeMin);
    lblIdadeMax->setText(c.lblIdadeMax);
    FrmServ->hide();

    FrPlano->setTitle(c.captionFrPlano);
    FrmVG->setTitle(c.captionFrmVG);
    FrmAP->setTitle(c.captionFrmAP);
    // Slots past the conditions' count are blanked, so no figures from a previous plan remain;
    // entries beyond the number of slots are not shown.
    for (int i = 0; i < kMaxProporcionais; ++i) {
        const bool tem = i < static_cast<int>(c.proporcionais.size());
        Lbl_CapVG[i]->setText(tem ? c.proporcionais[static_cast<size_t>(i)].nome : QString());
        Lbl_PercVG[i]->setText(tem ? c.proporcionais[static_cast<size_t>(i)].valor : QString());
    }
    for (int i = 0; i < kMaxLimites; ++i) {
        const bool tem = i < static_cast<int>(c.limites.size());
        Lbl_CapAp[i]->setText(tem ? c.limites[static_cast<size_t>(i)].nome : QString());
        Lbl_CobValAp[i]->setText(tem ? c.limites[static_cast<size_t>(i)].valor : QString());
    }
    FrDiv->show();
    FrOutros->show();
    moveTopo(FrPlano, c.arranjo.FrPlano);
    moveTopo(FrmVG, c.arranjo.FrmVG);
    moveTopo(FrmAP, c.arranjo.FrmAP);
    moveTopo(FrDiv, c.arranjo.FrDiv);
    // FrOutros sits beside FrDiv, so both take FrDiv's top.
    moveTopo(FrOutros, c.arranjo.FrDiv);
    moveTopo(FrmServ, c.arranjo.FrmServ);
    FrmVG->setVisible(c.arranjo.mostraVG);
    FrmAP->setVisible(c.arranjo.mostraAP);

    if (c.servico1) {
        lblServ1->setText(c.servico1->nome);
        LblAssist1->setText(c.servico1->valor);
        if (c.servico2) {
            lblServ2->setText(c.servico2->nome);
            lblAssist2->setText(c.servico2->valor);
        }
        // The second service's labels show only when there is a second service; the first service
        // decides whether the frame shows at all.
        lblServ2->setVisible(c.servico2.has_value());
        lblAssist2->setVisible(c.servico2.has_value());
        FrmServ->show();
    }

    if (c.mostraEscala) {
        FrPlano->show();
        preencheEscala(c);
    }
    // isHidden reflects only explicit hiding, so the record is correct even while the window
    // itself is not shown.
    framesArranjados_.clear();
    for (QWidget* frame : framesPlano_.controls()) {
        if (!frame->isHidden()) {
            framesArranjados_ << frame;
        }
    }
}

void frmMestre::preencheEscala(const CondicoesPlano& c) {
    Spr_Esc->clear();
    Spr_Esc->setRowCount(0);
    // At least one column is kept, so a plan with no scale columns still has a header cell, which
    // is given an empty label below.
    Spr_Esc->setColumnCount(std::max<int>(1, static_cast<int>(c.colunas.size())));
    // The grid's width unit is a character of its font with the cell's margins.
    const double caractere = Spr_Esc->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 1.3;
    QStringList cabecalhos;
    for (int i = 0; i < static_cast<int>(c.colunas.size()); ++i) {
        const ColunaEscala& coluna = c.colunas[static_cast<size_t>(i)];
        cabecalhos << coluna.cabecalho;
        // The width is rounded to the nearest pixel. With a 7-pixel digit the unit is 9.1, so a
        // width of 10 gives 91.5, which is stored as 91.
        Spr_Esc->setColumnWidth(i, static_cast<int>(coluna.largura * caractere + 0.5));
    }
    Spr_Esc->setHorizontalHeaderLabels(cabecalhos.isEmpty() ? QStringList{QString()} : cabecalhos);
    Spr_Esc->setRowCount(static_cast<int>(c.linhas.size()));
    for (int linha = 0; linha < static_cast<int>(c.linhas.size()); ++linha) {
        const QStringList& celulas = c.linhas[static_cast<size_t>(linha)];
        for (int coluna = 0; coluna < celulas.size(); ++coluna) {
            auto* item = new QTableWidgetItem(celulas[coluna]);
            // Each cell is aligned by its column's direita flag and is always centred vertically.
            item->setTextAlignment(
                (c.colunas[static_cast<size_t>(coluna)].direita ? Qt::AlignRight : Qt::AlignLeft) |
                Qt::AlignVCenter);
            Spr_Esc->setItem(linha, coluna, item);
        }
    }
}

void frmMestre::restauraPainelPlanos() {
    // With a single plan, the panel is left as it is, including its frames.
    if (contexto_.Subgrupo_Atual.Plano_Unico != 0) {
        return;
    }
    painelPlanos_.show();
    escondeFramesPlano();
}

void frmMestre::escolhePlano(const QString& plano) {
    // Only an exact item text is chosen; an unknown plan changes nothing.
    const int indice = cmbPLANOS->findText(plano);
    if (indice < 0) {
        return;
    }
    {
        const QSignalBlocker bloqueio(cmbPLANOS);
        cmbPLANOS->setCurrentIndex(indice);
    }
    cmbPLANOS_Click();
}

// Showing restores only the frames recorded by the last Exibe_Dados_Plano, so any frames it hid
// stay hidden.
void frmMestre::mostraFramesPlano(bool visiveis) {
    if (!visiveis) {
        framesPlano_.hide();
        return;
    }
    for (QWidget* frame : framesArranjados_) {
        frame->show();
    }
}

void frmMestre::mostraEtapa(const QString& texto) {
    // Painted now: the conversion holds the event loop between its stages.
    QApplication::processEvents();
    // An empty text hides the stage label, which is what escondeEtapa relies on.
    if (texto.isEmpty()) {
        lbletapa->hide();
        return;
    }
    lbletapa->setText(texto);
    lbletapa->move(twips(1000), twips(3500));
    lbletapa->raise();
    lbletapa->show();
    // A second pass paints the new text before the caller's next step holds the loop.
    QApplication::processEvents();
}

void frmMestre::escondeEtapa() {
    mostraEtapa(QString());
}

void frmMestre::Tbr_mestre_ButtonClick(QAction* botao) {
    try {
        // barra_ decides the action from the button key and the sub-group's send deadline.
        switch (barra_.clique(botao->data().toString(), Data_Limite_Envio_)) {
            case AcaoBarra::Nada:
                break;
            case AcaoBarra::Encerrar:
                platform::shell::endProgram();
                break;
            case AcaoBarra::AbrirManutencao:
                contexto_.Janelas->abre(QStringLiteral("frmManutencao"), Origem::JanelaPrincipal,
                                        true);
                break;
            case AcaoBarra::AbrirConexao: {
                QWidget& janela = contexto_.Janelas->abre(QStringLiteral("FrmConexao"),
                                                          Origem::JanelaPrincipal, true);
                // The connection window opened from the toolbar hides these two controls when it
                // has them.
                for (const char* nome : {"Label2", "ListView2"}) {
                    if (auto* controle = janela.findChild<QWidget*>(QString::fromLatin1(nome))) {
                        controle->hide();
                    }
                }
                break;
            }
            case AcaoBarra::AbrirLog:
                contexto_.Janelas->abre(QStringLiteral("frmLOG"), Origem::JanelaPrincipal, true);
                break;
            case AcaoBarra::AbrirFatura:
                contexto_.Janelas->abre(QStringLiteral("frmFatura"), Origem::JanelaPrincipal, true);
                break;
        }
    } catch (const std::exception& erro) {
        // A failure in any branch is shown without ending the program.
        mostraErro(erro);
    }
}

void frmMestre::Command1_Click() {
    try {
        switch (registraNovoSubgrupo(contexto_, txtCodsbg->text())) {
            // Recusado changes nothing here and leaves the typed code in the entry.
            case ResultadoNovoSubgrupo::Recusado:
                break;
            case ResultadoNovoSubgrupo::Encerrar:
                platform::shell::endProgram(platform::shell::kExitRefused);
                break;
            case ResultadoNovoSubgrupo::AbrirConexao:
                abreConexao();
                break;
        }
    } catch (const std::exception& erro) {
        mostraErro(erro);
    }
}

// Opened without an origin, unlike the toolbar's connection window, so its two controls are not
// hidden here.
void frmMestre::abreConexao() {
    contexto_.Janelas->abre(QStringLiteral("FrmConexao"));
}

bool frmMestre::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Both Return and the keypad Enter count.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            Enter_Tab(kTeclaEnter);
        }
    } else if (evento->type() == QEvent::KeyRelease && objeto == txtCodsbg &&
               txtCodsbg->text().size() == 13) {
        Enter_Tab(kTeclaEnter);
    }
    return JanelaMestre::eventFilter(objeto, evento);
}

}  // namespace kormov
