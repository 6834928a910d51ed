/*
 * Builds and drives the import window. The user picks a drive, a folder and, by double click, a
 * .TXT file; OK then hands the path to ImportacaoArquivo::executa, which reports back through the
 * AvisosImportacao callbacks this window implements: progress, counter, wait text, rejected lines
 * and event pumping. Because processaEventos lets Qt deliver events during a pass, ocupado()
 * disables the controls and every button handler returns early while ocupado_ is set. After an
 * applied pass the selection controls are hidden and up to three tabs are enabled: rejected lines,
 * people missing from a whole-population file, and the sub-group's own layout. "Continuar" buttons
 * lead from one tab to the next, and Cmd_Excluir deletes the missing people.
 */
#include "kormov/import/frmImportacao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/RelataErro.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/impressao/ListViewAtual.h"
#include "kormov/import/ExibeLayoutProprio.h"
#include "platform/errors/Error.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <limits>
#include <optional>

namespace kormov {
namespace {

using platform::ui::Buttons;
using platform::ui::ControlKind;
using platform::ui::ControlTable;
using platform::ui::Icon;
using platform::ui::makeButton;
using platform::ui::twipsRect;

// Initial text of lblArquivo. Command1_Click compares the label against it to tell that no file
// has been double-clicked yet.
const QString kArquivoNaoEscolhido = QStringLiteral("arquivo selecionado");
// The window repaints its counter and bar this often during a pass.
constexpr qint64 kIntervaloEventosMs = 40;

// The three explanations under the tabs are red and wrap.
void explicacao(QLabel* l) {
    l->setWordWrap(true);
    QPalette paleta = l->palette();
    paleta.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(paleta);
}

QTreeWidget* lista(QWidget* pai, const char* nome) {
    auto* l = new QTreeWidget(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The size is relative to the base font: a base of 8 points with aumento 4 gives 12. Bold is
// always set from negrito, so a bold base comes out plain unless asked.
QFont fonteVerdana(const QFont& base, int aumento = 0, bool negrito = false) {
    QFont f = base;
    f.setFamily(QStringLiteral("Verdana"));
    f.setPointSize(f.pointSize() + aumento);
    f.setBold(negrito);
    return f;
}

}  // namespace

ListaPastas::ListaPastas(QWidget* parent) : QListWidget(parent) {
    // Items show indented names, so the full path is read from the UserRole data set in setPath
    // rather than from the text.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        setPath(item->data(Qt::UserRole).toString());
        emit mudou();
    });
}

void ListaPastas::setPath(const QString& pasta) {
    pasta_ = QDir(pasta).absolutePath();
    clear();
    QStringList caminho;
    // Walks upwards from the folder, prepending each level, so "/a/b" yields "/", "/a", "/a/b".
    // The isRoot test is the only exit from the loop.
    for (QDir d(pasta_);; d.cdUp()) {
        caminho.prepend(d.absolutePath());
        if (d.isRoot()) {
            break;
        }
    }
    int nivel = 0;
    for (const QString& p : caminho) {
        // The root is shown whole; every other level shows only its last component, indented two
        // spaces per level (0, 2, 4 for the example above).
        const QString nome = QDir(p).isRoot() ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(QString(nivel * 2, u' ') + nome, this);
        item->setData(Qt::UserRole, p);
        ++nivel;
    }
    // Called before the sub-folders are added, so the selected row is the current folder itself,
    // the last level of the chain.
    setCurrentRow(count() - 1);
    // Sub-folders are indented one level deeper than the current folder: 6 spaces under "/a/b".
    // Their UserRole holds the full child path for activation.
    const QStringList filhas = QDir(pasta_).entryList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : filhas) {
        auto* item = new QListWidgetItem(QString(nivel * 2, u' ') + f, this);
        item->setData(Qt::UserRole, QDir(pasta_).filePath(f));
    }
}

ListaArquivos::ListaArquivos(QWidget* parent) : QListWidget(parent) {}

void ListaArquivos::setPath(const QString& pasta) {
    pasta_ = pasta;
    preenche();
}

// An empty list always refills, even for the same pattern, so a call after the folder had no
// matching files looks again.
void ListaArquivos::setPattern(const QString& padrao) {
    // The same pattern again leaves the list as it is: refilling it under the
    // pointer would drop the file just clicked, and with it the double click.
    if (padrao == padrao_ && count() > 0) {
        return;
    }
    padrao_ = padrao;
    preenche();
}

QString ListaArquivos::fileName() const {
    const QListWidgetItem* item = currentItem();
    // Items here hold the bare file name with no indentation, so the text is usable directly as
    // the name.
    return item ? item->text() : QString();
}

void ListaArquivos::preenche() {
    clear();
    if (pasta_.isEmpty()) {
        return;
    }
    QDir dir(pasta_);
    dir.setNameFilters({padrao_});
    dir.setFilter(QDir::Files | QDir::CaseSensitive);
    // Names match the pattern whatever their case ("mov.txt" and "MOV.TXT").
    dir.setFilter(QDir::Files);
    // Listed by name with case ignored, so "b.txt" sorts between "A.TXT" and "C.TXT".
    addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

frmImportacao::frmImportacao(Contexto& contexto, QWidget* parent)
    : QWidget(parent), contexto_(contexto), importacao_(contexto, *this) {
    setObjectName(QStringLiteral("frmImportacao"));
    setWindowTitle(QStringLiteral("Importação de Arquivo"));
    setAutoFillBackground(true);
    // Every child control inherits this Verdana font unless given its own.
    setFont(fonteVerdana(font()));

    // clang-format off
    const ControlTable c(this, {
        {ControlKind::Label, "Label1", QStringLiteral("Importação de Arquivo"), {0, 120, 6300, 450}},
        {ControlKind::Frame, "FrImportacao", {}, {120, 660, 6060, 4980}},
        {ControlKind::Label, "Label4", QStringLiteral("Selecione o drive :"), {120, 180, 2700, 255}, "FrImportacao"},
        {ControlKind::ComboBox, "DrvImportacao", {}, {120, 450, 2700, 330}, "FrImportacao"},
        {ControlKind::Label, "Label2", QStringLiteral("Selecione o diretório : "), {120, 900, 2700, 255}, "FrImportacao"},
        {ControlKind::Label, "Label3", QStringLiteral("Selecione o arquivo (clique 2 vezes):"), {2940, 645, 3060, 510}, "FrImportacao"},
        {ControlKind::Label, "Label5", QStringLiteral("Arquivo Selecionado :"), {120, 4560, 2100, 255}, "FrImportacao"},
        {ControlKind::Label, "lblArquivo", kArquivoNaoEscolhido, {2220, 4560, 3720, 255}, "FrImportacao"},
        {ControlKind::Label, "lblMsgImport", QStringLiteral("Aguarde..."), {120, 6000, 6060, 285}},
        {ControlKind::Label, "Lbl_Qtd", {}, {2400, 6330, 1500, 285}},
        {ControlKind::Label, "lbllayout", QStringLiteral("Layout Cadastrado na Vantora"), {120, 120, 6060, 700}},
        {ControlKind::Label, "Label6", QStringLiteral("SEGURADOS DESPREZADOS: Exibe os segurados que não foram importados devido inconsistência de informações ou layout do arquivo"), {120, 4620, 6060, 660}},
        {ControlKind::Label, "Label7", QStringLiteral("EXCLUIR: No caso de importação por massa toda exibe os segurados que não constavam no arquivo para confirmação da exclusão"), {120, 5280, 6060, 660}},
        {ControlKind::Label, "Label8", QStringLiteral("LAYOUT PRÓPRIO: Exibe os parâmetros do layout próprio para consulta em caso de inconsistência no layout do arquivo."), {120, 5940, 6060, 660}},
    });
    // clang-format on
    Label1 = c.get<QLabel>("Label1");
    // Title: base size plus 4 points, bold, centred.
    Label1->setFont(fonteVerdana(font(), 4, true));
    Label1->setAlignment(Qt::AlignCenter);

    FrImportacao = c.get<QGroupBox>("FrImportacao");
    DrvImportacao = c.get<QComboBox>("DrvImportacao");
    DirImportacao = new ListaPastas(FrImportacao);
    DirImportacao->setObjectName(QStringLiteral("DirImportacao"));
    DirImportacao->setGeometry(twipsRect(120, 1170, 2700, 3240));
    auto* Label3 = c.get<QLabel>("Label3");
    Label3->setFont(fonteVerdana(font(), 0, true));
    // In bold the caption is wider than the file list: it wraps upwards into
    // the free space beside the drive list and ends just above the files.
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    QPalette vermelho = Label3->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    Label3->setPalette(vermelho);
    FileImportacao = new ListaArquivos(FrImportacao);
    FileImportacao->setObjectName(QStringLiteral("FileImportacao"));
    FileImportacao->setGeometry(twipsRect(2940, 1170, 3000, 3240));
    lblArquivo = c.get<QLabel>("lblArquivo");

    PrgImport = new QProgressBar(this);
    PrgImport->setObjectName(QStringLiteral("PrgImport"));
    PrgImport->setGeometry(twipsRect(120, 5700, 6060, 255));
    PrgImport->setTextVisible(false);
    lblMsgImport = c.get<QLabel>("lblMsgImport");
    lblMsgImport->setAlignment(Qt::AlignCenter);
    lblMsgImport->setFont(fonteVerdana(font(), 0, true));
    Lbl_Qtd = c.get<QLabel>("Lbl_Qtd");
    Lbl_Qtd->setAlignment(Qt::AlignCenter);
    Lbl_Qtd->setFrameShape(QFrame::Box);

    lbllayout = c.get<QLabel>("lbllayout");
    lbllayout->setFont(fonteVerdana(font(), 2, true));
    lbllayout->setWordWrap(true);
    lbllayout->setAlignment(Qt::AlignCenter);

    Label6 = c.get<QLabel>("Label6");
    Label7 = c.get<QLabel>("Label7");
    Label8 = c.get<QLabel>("Label8");
    for (QLabel* texto : {Label6, Label7, Label8}) {
        explicacao(texto);
    }

    STab = new QTabWidget(this);
    STab->setObjectName(QStringLiteral("STab"));
    STab->setGeometry(twipsRect(60, 900, 6180, 3660));
    auto* aba0 = new QWidget(STab);
    Lsw_Rejeitados = lista(aba0, "Lsw_Rejeitados");
    STab->addTab(aba0, QStringLiteral("Desprezados"));
    auto* aba1 = new QWidget(STab);
    Lsw_Excluir = lista(aba1, "Lsw_Excluir");
    Cmd_Excluir = makeButton(aba1, "Cmd_Excluir", QStringLiteral("Excluir Segurados"),
                             {1980, 2940, 2000, 420});
    STab->addTab(aba1, QStringLiteral("Excluir"));
    auto* aba2 = new QWidget(STab);
    Lsw_Proprio = lista(aba2, "Lsw_Proprio");
    Lsw_Proprio->setGeometry(twipsRect(60, 210, 5655, 2655));
    STab->addTab(aba2, QStringLiteral("LayOut Próprio"));

    // Made after the lists, so that the keyboard reaches them in the order of the work.
    Command1 = makeButton(this, "Command1", QStringLiteral("OK"), {1560, 6700, 1335, 420});
    Command2 = makeButton(this, "Command2", QStringLiteral("Voltar"), {3360, 6700, 1335, 420});
    // cmdContinua and cmdcontdespr share one position; EXIBE_ITENS_ERRO shows exactly one of them,
    // chosen by whether duplicates were found.
    cmdContinua =
        makeButton(this, "cmdContinua", QStringLiteral("Continuar"), {2500, 6700, 1335, 420});
    cmdcontdespr =
        makeButton(this, "cmdcontdespr", QStringLiteral("Continuar"), {2500, 6700, 1335, 420});

    connect(Command1, &QPushButton::clicked, this, &frmImportacao::Command1_Click);
    // Goes through closeEvent, which refuses while a pass runs.
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdContinua, &QPushButton::clicked, this, &frmImportacao::cmdContinua_Click);
    connect(cmdcontdespr, &QPushButton::clicked, this, &frmImportacao::cmdcontdespr_Click);
    connect(Cmd_Excluir, &QPushButton::clicked, this, &frmImportacao::Cmd_Excluir_Click);
    connect(DrvImportacao, &QComboBox::currentIndexChanged, this,
            &frmImportacao::DrvImportacao_Change);
    connect(DirImportacao, &ListaPastas::mudou, this, &frmImportacao::DirImportacao_Change);
    connect(FileImportacao, &QListWidget::itemClicked, this, &frmImportacao::FileImportacao_Click);
    connect(FileImportacao, &QListWidget::itemDoubleClicked, this,
            &frmImportacao::FileImportacao_DblClick);

    Form_Load();
}

frmImportacao::~frmImportacao() = default;

void frmImportacao::Form_Load() {
    // Without the connection library the window reports failures itself.
    Objeto_Erro = criaObjetoErro();
    // The shared context gets this bar, so code holding only the Contexto can reach the window's
    // progress bar.
    contexto_.Barra_Progresso = PrgImport;
    for (QWidget* w : std::initializer_list<QWidget*>{PrgImport, Lbl_Qtd, cmdContinua, cmdcontdespr,
                                                      lblMsgImport, lbllayout, STab}) {
        w->hide();
    }
    // Tabs stay disabled until a pass enables the ones that have content.
    for (int aba = 0; aba < STab->count(); ++aba) {
        STab->setTabEnabled(aba, false);
    }
    // The drives of this system are its root; the folder list starts at the
    // user's own folder.
    const QSignalBlocker bloqueio(DrvImportacao);
    for (const QFileInfo& drive : QDir::drives()) {
        DrvImportacao->addItem(drive.absolutePath());
    }
    DirImportacao->setPath(QDir::homePath());
    FileImportacao->setPattern(QStringLiteral("*.TXT"));
    FileImportacao->setPath(DirImportacao->path());
    // The rejected list gets its two columns now because rejeitado adds rows to it during the
    // pass. The other two lists are formatted only when they are shown.
    formataLista(*Lsw_Rejeitados, 60, 450, 2715, 5865,
                 {QStringLiteral("Nome"), QStringLiteral("Local dos Erros")});
}

void frmImportacao::DrvImportacao_Change() {
    const QString drive = DrvImportacao->currentText();
    const QDir dir(drive);
    // A drive that is missing or unreadable leaves the folder and file lists as they were.
    if (!dir.exists() || !dir.isReadable()) {
        platform::ui::msgBox(QStringLiteral("A unidade selecionada não possui arquivos para "
                                            "leitura.\r\n\r\nFavor verificar."),
                             Buttons::Ok, Icon::Critical, kTituloPrograma);
        return;
    }
    DirImportacao->setPath(drive);
    // Called directly because setPath does not emit mudou; only activation in the list does.
    DirImportacao_Change();
}

void frmImportacao::DirImportacao_Change() {
    FileImportacao->setPath(DirImportacao->path());
}

void frmImportacao::FileImportacao_Click() {
    // Usually a no-op, since the pattern is unchanged and the list is filled. It refills only when
    // the list is empty.
    FileImportacao->setPattern(QStringLiteral("*.TXT"));
}

void frmImportacao::FileImportacao_DblClick() {
    const QString nome = FileImportacao->fileName();
    if (!nome.isEmpty()) {
        // Only a double click records the choice, and an empty name keeps the previous one.
        lblArquivo->setText(nome);
    }
}

void frmImportacao::ocupado(bool sim) {
    ocupado_ = sim;
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, cmdContinua, cmdcontdespr,
                                                      Cmd_Excluir, FrImportacao}) {
        w->setEnabled(!sim);
    }
}

void frmImportacao::closeEvent(QCloseEvent* evento) {
    // Nothing closes the window under a running pass.
    if (ocupado_) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

void frmImportacao::reportaErro(const platform::Error& erro) {
    // Drops any wait cursor still active so the error box is shown with a normal pointer.
    QGuiApplication::restoreOverrideCursor();
    relataErro(Objeto_Erro.get(), erro, CaixaErro::Detalhes);
}

void frmImportacao::Command1_Click() {
    // processEvents during a pass can deliver a click here; this guard keeps a second pass from
    // starting inside the first.
    if (ocupado_) {
        return;
    }
    if (lblArquivo->text() == kArquivoNaoEscolhido) {
        platform::ui::msgBox(QStringLiteral("Favor selecionar o arquivo a importar"), Buttons::Ok,
                             Icon::Exclamation, kTituloPrograma);
        return;
    }
    // The path joins the folder currently listed with the name held in lblArquivo.
    const QString caminho = QDir(FileImportacao->path()).filePath(lblArquivo->text());
    // QFileInfo also reports 0 for a file that does not exist, so a vanished file gets the same
    // "blank" message.
    if (QFileInfo(caminho).size() == 0) {
        platform::ui::msgBox(QStringLiteral("O arquivo está em branco.\r\n\r\nFavor verificar."),
                             Buttons::Ok, Icon::Information, kTituloPrograma);
        return;
    }
    bool massaToda = false;
    // With type 3 the question is never asked and massaToda stays false.
    if (contexto_.Subgrupo_Atual.SBG_TPIMPORT != 3) {
        massaToda =
            platform::ui::msgBox(
                QStringLiteral("Considerar conteúdo do arquivo como 'MASSA TODA' ? "),
                Buttons::YesNo, Icon::Information, kTituloPrograma) == platform::ui::Answer::Yes;
    }

    for (int aba = 0; aba < STab->count(); ++aba) {
        STab->setTabEnabled(aba, false);
    }
    ocupado(true);
    // Held in an optional so the wait cursor can be dropped early, before a message box, and
    // dropped again safely at the end.
    std::optional<platform::ui::WaitCursor> ampulheta(std::in_place);
    mensagemEspera(QStringLiteral("Aguarde - Validando..."));
    // Starting the timer here makes the first processaEventos call of the pass wait a full
    // interval.
    relogio_.start();
    try {
        const auto resultado = importacao_.executa(caminho, massaToda);
        const EstadoImportacao& estado = importacao_.estado();
        if (resultado == ImportacaoArquivo::Resultado::Aplicada) {
            lblMsgImport->hide();
            // With duplicates the exclusion list is not built here; cmdcontdespr_Click builds it
            // after the user has seen the rejected lines.
            if (!estado.Existe_Duplicado && estado.Massa_Toda) {
                EXIBE_SEGURADOS_EXCLUIR();
            }
            // Runs after EXIBE_SEGURADOS_EXCLUIR because it re-shows one Continuar button, which
            // that method hides.
            if (estado.Qtd_Desprezados > 0) {
                MONTA_RESUMO_ERROS();
            }
            if (contexto_.Subgrupo_Atual.SBG_TPIMPORT == 2) {
                // Runs after the rejected-lines view because it tests which Continuar button that
                // view made visible.
                EXIBE_LAYOUT_PROPRIO();
            }
            // Tab preference: rejected lines first, then the people to exclude, then the layout.
            if (estado.Qtd_Desprezados > 0) {
                STab->setCurrentIndex(0);
            } else if (STab->isTabEnabled(1)) {
                STab->setCurrentIndex(1);
            } else if (STab->isTabEnabled(2)) {
                STab->setCurrentIndex(2);
            }
            // Uses the flag the pass left in its state, not the local answer. For a
            // whole-population run the exclusion view takes the place of this message.
            if (!estado.Massa_Toda) {
                ampulheta.reset();
                platform::ui::msgBox(QStringLiteral("Processo de Importação finalizado!"),
                                     Buttons::Ok, Icon::Information, kTituloPrograma);
            }
        }
    } catch (const platform::Error& erro) {
        ampulheta.reset();
        reportaErro(erro);
    }
    // Shared end of success, a non-applied result and a caught error: the progress widgets go away
    // and the controls come back.
    ampulheta.reset();
    lblMsgImport->hide();
    PrgImport->hide();
    Lbl_Qtd->hide();
    ocupado(false);
}

void frmImportacao::MONTA_RESUMO_ERROS() {
    EXIBE_ITENS_ERRO();
}

void frmImportacao::EXIBE_ITENS_ERRO() {
    const bool duplicado = importacao_.estado().Existe_Duplicado;
    for (QWidget* w : std::initializer_list<QWidget*>{FrImportacao, Command1, Command2, Label1}) {
        w->hide();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Label6, Label7, Label8, STab}) {
        w->show();
    }
    STab->setTabEnabled(0, true);
    // Puts cmdContinua back at its place under the lists.
    cmdContinua->setGeometry(twipsRect(2500, 6700, 1335, 420));
    // Duplicates change only the caption and which Continuar button appears: cmdcontdespr then
    // leads on to the exclusion list.
    lbllayout->setText(duplicado ? QStringLiteral("Segurados Desprezados ")
                                 : QStringLiteral("Segurados com erro no arquivo a ser importado"));
    lbllayout->move(lbllayout->x(), platform::ui::twips(200));
    lbllayout->show();
    ajustaColunas(*Lsw_Rejeitados, true);
    cmdContinua->setVisible(!duplicado);
    cmdcontdespr->setVisible(duplicado);
}

void frmImportacao::EXIBE_SEGURADOS_EXCLUIR() {
    try {
        platform::ui::WaitCursor ampulheta;
        STab->show();
        const auto ausentes = importacao_.segurosAusentes();
        // With nobody missing, the exclusion tab stays disabled, and cmdContinua_Click will close
        // the window instead of going there.
        if (ausentes.empty()) {
            platform::ui::msgBox(QStringLiteral("Não há segurados para excluir"));
        } else {
            STab->setTabEnabled(1, true);
            STab->setCurrentIndex(1);
        }
        FrImportacao->hide();
        Command1->hide();
        // Command2 is moved across here and down at the end, ending at (4800, 6700) twips since
        // this runs only while the selection frame is still shown.
        Command2->move(platform::ui::twips(4800), Command2->y());
        Command2->show();
        formataLista(*Lsw_Excluir, 60, 210, 2655, 5655,
                     {QStringLiteral("CPF"), QStringLiteral("Tipo"), QStringLiteral("Nome")});
        for (const auto& pessoa : ausentes) {
            new QTreeWidgetItem(Lsw_Excluir, {pessoa.CPF, pessoa.Tipo, pessoa.Nome});
        }
        ajustaColunas(*Lsw_Excluir, false);
        cmdContinua->hide();
        cmdcontdespr->hide();
        Command2->move(Command2->x(), platform::ui::twips(6700));
        for (QWidget* w : std::initializer_list<QWidget*>{Label6, Label7, Label8}) {
            w->show();
        }
    } catch (const platform::Error& erro) {
        reportaErro(erro);
    }
}

void frmImportacao::EXIBE_LAYOUT_PROPRIO() {
    const auto linhas =
        kormov::EXIBE_LAYOUT_PROPRIO(contexto_.Conexao_Banco, contexto_.Subgrupo_Atual.Codigo);
    FrImportacao->hide();
    Command1->hide();
    Label1->hide();
    // Under the rejected list its "Continuar" leads on from this place.
    if (!cmdContinua->isVisible() && !cmdcontdespr->isVisible()) {
        Command2->setGeometry(twipsRect(2500, 6700, 1335, 420));
        Command2->show();
    }
    lbllayout->move(lbllayout->x(), platform::ui::twips(200));
    lbllayout->show();
    STab->show();
    STab->setTabEnabled(2, true);
    formataLista(*Lsw_Proprio, 60, 450, 2715, 5865,
                 {QStringLiteral("CAMPO"), QStringLiteral("Pos.Inicial"), QStringLiteral("Tam."),
                  QStringLiteral("Tipo"), QStringLiteral("Descrição")});
    for (const LinhaLayoutProprio& l : linhas) {
        new QTreeWidgetItem(Lsw_Proprio, {l.Campo, l.Posicao, l.Tamanho, l.Tipo, l.Descricao});
    }
    ajustaColunas(*Lsw_Proprio, true);
}

void frmImportacao::avisoDesprezados() {
    // Shown by both Continuar buttons, and only when lines were rejected.
    if (importacao_.estado().Qtd_Desprezados > 0) {
        platform::ui::msgBox(QStringLiteral("Prezado cliente, favor corrigir os segurados "
                                            "desprezados no arquivo de importação e realizar um "
                                            "novo processamento. Caso o erro não seja corrigido, "
                                            "os desprezados não serão transmitidos à Vantora."),
                             Buttons::Ok, Icon::Information, kTituloPrograma);
    }
}

void frmImportacao::cmdContinua_Click() {
    if (ocupado_) {
        return;
    }
    avisoDesprezados();
    // The exclusion tab is enabled only when EXIBE_SEGURADOS_EXCLUIR found missing people.
    if (STab->isTabEnabled(1)) {
        STab->setCurrentIndex(1);
        Command2->setGeometry(twipsRect(2500, 6700, 1335, 420));
        Command2->show();
        cmdContinua->hide();
    } else {
        close();
    }
}

void frmImportacao::cmdcontdespr_Click() {
    if (ocupado_) {
        return;
    }
    avisoDesprezados();
    const EstadoImportacao& estado = importacao_.estado();
    // This is the case Command1_Click skipped, so the exclusion list is built only now.
    if (estado.Existe_Duplicado && estado.Massa_Toda) {
        EXIBE_SEGURADOS_EXCLUIR();
    } else {
        close();
    }
}

void frmImportacao::Cmd_Excluir_Click() {
    if (ocupado_) {
        return;
    }
    const auto resposta = platform::ui::msgBox(
        QStringLiteral("ATENÇÃO!\r\n\r\nAo clicar na opção EXCLUIR, o(s) segurado(s) listados "
                       "serão excluídos da sua massa segurada.\r\n\r\nDeseja realmente efetuar "
                       "a exclusão do(s) segurado(s)?"),
        Buttons::YesNo, Icon::Question, kTituloPrograma);
    if (resposta != platform::ui::Answer::Yes) {
        return;
    }
    ocupado(true);
    try {
        {
            // Scoped so the wait cursor ends before the success message appears.
            platform::ui::WaitCursor ampulheta;
            relogio_.start();
            importacao_.excluiAusentes();
        }
        // Cleared before close() below, since closeEvent ignores the close while ocupado_ is set.
        ocupado(false);
        platform::ui::msgBox(QStringLiteral("Segurado(s) Excluído(s) com Sucesso!"), Buttons::Ok,
                             Icon::Information, kTituloPrograma);
        close();
    } catch (const platform::Error& erro) {
        ocupado(false);
        reportaErro(erro);
    }
}

void frmImportacao::iniciaProgresso(qint64 maximo) {
    escala_ = 1;
    // Halves the scale until the maximum fits an int. For 5,000,000,000 bytes, scale 1 and 2 are
    // too big, 4 gives a range of 1,250,000,000.
    while (maximo / escala_ > std::numeric_limits<int>::max()) {
        escala_ *= 2;
    }
    PrgImport->setRange(0, static_cast<int>(maximo / escala_));
    PrgImport->setValue(0);
    PrgImport->show();
    Lbl_Qtd->show();
}

void frmImportacao::progresso(qint64 valor) {
    // Uses the same scale as iniciaProgresso; a value past the maximum is clamped to a full bar.
    PrgImport->setValue(static_cast<int>(qMin(valor / escala_, qint64{PrgImport->maximum()})));
}

void frmImportacao::terminaProgresso() {
    PrgImport->hide();
    Lbl_Qtd->hide();
}

void frmImportacao::contador(qint32 linhas) {
    Lbl_Qtd->setText(Format(static_cast<double>(linhas), QStringLiteral("###,000")));
}

void frmImportacao::mensagemEspera(const QString& texto) {
    lblMsgImport->setText(texto);
    // An empty text hides the label instead of leaving an empty strip.
    lblMsgImport->setVisible(!texto.isEmpty());
}

void frmImportacao::rejeitado(const QString& nome, const QString& erro) {
    // Adds one row under the two columns Form_Load set: the person's name and where the errors
    // are.
    new QTreeWidgetItem(Lsw_Rejeitados, {nome, erro});
}

void frmImportacao::processaEventos() {
    // The counter and bar repaint, and the window answers, a few times a
    // second; its buttons are off meanwhile.
    if (!relogio_.isValid() || relogio_.elapsed() >= kIntervaloEventosMs) {
        QCoreApplication::processEvents();
        relogio_.start();
    }
}

void frmImportacao::exibeItensErro() {
    // The pass asks for the rejected-lines view through this callback; it shows the same screen as
    // MONTA_RESUMO_ERROS.
    EXIBE_ITENS_ERRO();
}

}  // namespace kormov
