/*
 * Lists the pending movements in a read-only grid, with a count per kind beside the options that
 * filter it. The constructor builds every control from one twips table, adds the grid and wires
 * the name box, the eight options, the grid and the exit button, each handler run inside
 * trataErros. Form_Load and every later change end in Carrega_Grid, which turns the checked
 * options into a FiltroConsulta, reads the rows through Carrega_Linhas and rebuilds the grid. A
 * picked row goes to whichever window the shared EstadoDigitacao names: its CPF to the transfer
 * window, or CPF and type to the entry window, through their named children.
 */
#include "kormov/movement/frmConsulta.h"

#include "kormov/common/ApresentaErro.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/validacao/FiltrosTecla.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>

namespace kormov {
namespace {

using platform::ui::ControlKind;

// The hourglass while the grid or the counts are read.
class Ampulheta {
public:
    // The override cursor is set on construction and restored in the destructor, so every way out
    // of the scope, a thrown error included, puts the pointer back; copying is deleted so each set
    // is matched by exactly one restore.
    Ampulheta() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

// A dotted leader runs up to the count beside its option: as many of its
// dots as the option's width holds, never a cut name.
void ajustaPontilhado(QRadioButton* opcao) {
    // The style option copies the button's state and caption so that subElementRect returns the
    // room the caption really gets beside the round indicator.
    QStyleOptionButton estilo;
    estilo.initFrom(opcao);
    estilo.text = opcao->text();
    const int largura =
        opcao->style()->subElementRect(QStyle::SE_RadioButtonContents, &estilo, opcao).width();
    // A blank's width is left before the count.
    const int espaco = opcao->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    QString texto = opcao->text();
    while (texto.endsWith(QLatin1String("..")) &&
           opcao->fontMetrics().horizontalAdvance(texto) > largura - espaco) {
        texto.chop(1);
    }
    opcao->setText(texto);
}

// A count in the shared Format's grouped whole-number pattern; the 64-bit count is passed to it as
// a double.
QString contagem(qint64 n) {
    return Format(static_cast<double>(n), QStringLiteral("###,##0"));
}

}  // namespace

// The navy-on-white palette and the small font are set before montaControles, so every child built
// there inherits them and ajustaPontilhado measures the captions in the font they will be drawn
// with.
frmConsulta::frmConsulta(Contexto& contexto, EstadoDigitacao& estado, QWidget* parent)
    : QWidget(parent), ctx_(contexto), estado_(estado) {
    setObjectName(QStringLiteral("frmConsulta"));
    setWindowTitle(QStringLiteral("Consulta"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowTitleHint));
    setAutoFillBackground(true);
    QPalette cores = palette();
    cores.setColor(QPalette::Window, Qt::white);
    cores.setColor(QPalette::WindowText, QColor(0, 0, 128));
    cores.setColor(QPalette::Text, QColor(0, 0, 128));
    cores.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(cores);
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPointSizeF(6.75);
    setFont(fonte);
    montaControles();
}

void frmConsulta::montaControles() {
    const platform::ui::ControlTable controles(
        this,
        {
            {ControlKind::Frame, "Frame2", QString(), {60, 0, 6015, 615}},
            {ControlKind::Label, "Label1", QStringLiteral("Nome"), {120, 270, 600, 240}, "Frame2"},
            {ControlKind::TextBox, "TxtNome", QString(), {720, 225, 5175, 300}, "Frame2"},
            {ControlKind::Frame, "Frame1", QStringLiteral("Exibir"), {60, 4800, 4335, 1455}},
            {ControlKind::OptionButton,
             "OptTodos",
             QStringLiteral("Todos ....................."),
             {120, 270, 1320, 255},
             "Frame1"},
            {ControlKind::Label,
             "LblTodos",
             QStringLiteral("ZZZ.ZZ9"),
             {1470, 270, 600, 255},
             "Frame1"},
            {ControlKind::OptionButton,
             "OptIncl",
             QStringLiteral("Incluídos ................."),
             {120, 630, 1320, 255},
             "Frame1"},
            {ControlKind::Label,
             "lblIncl",
             QStringLiteral("ZZZ.ZZ9"),
             {1470, 630, 600, 255},
             "Frame1"},
            {ControlKind::OptionButton,
             "OptAlter",
             QStringLiteral("Alterados ..............."),
             {120, 990, 1320, 255},
             "Frame1"},
            {ControlKind::Label,
             "lblAlter",
             QStringLiteral("ZZZ.ZZ9"),
             {1470, 990, 600, 255},
             "Frame1"},
            {ControlKind::OptionButton,
             "OptExcl",
             QStringLiteral("Excluídos ................"),
             {2100, 270, 1590, 255},
             "Frame1"},
            {ControlKind::Label,
             "lblExcl",
             QStringLiteral("ZZZ.ZZ9"),
             {3690, 270, 600, 255},
             "Frame1"},
            {ControlKind::OptionButton,
             "OptItransf",
             QStringLiteral("Incluídos p/ Transf."),
             {2100, 630, 1590, 255},
             "Frame1"},
            {ControlKind::Label,
             "lblInclT",
             QStringLiteral("ZZZ.ZZ9"),
             {3690, 630, 600, 255},
             "Frame1"},
            {ControlKind::OptionButton,
             "OptStransf",
             QStringLiteral("Excluídos p/Transf."),
             {2100, 990, 1590, 255},
             "Frame1"},
            {ControlKind::Label,
             "lblExclT",
             QStringLiteral("ZZZ.ZZ9"),
             {3690, 990, 600, 255},
             "Frame1"},
            {ControlKind::Frame, "Frame3", QStringLiteral("Ordenar"), {4455, 4800, 1620, 900}},
            {ControlKind::OptionButton,
             "optnome",
             QStringLiteral("Nome"),
             {120, 270, 1300, 255},
             "Frame3"},
            {ControlKind::OptionButton,
             "Optcpf",
             QStringLiteral("CPF"),
             {120, 570, 1300, 255},
             "Frame3"},
            {ControlKind::Button, "Command1", QStringLiteral("Sair"), {4455, 5760, 1620, 495}},
        });
    Frame2 = controles.get<QGroupBox>("Frame2");
    TxtNome = controles.get<QLineEdit>("TxtNome");
    OptTodos = controles.get<QRadioButton>("OptTodos");
    OptIncl = controles.get<QRadioButton>("OptIncl");
    OptAlter = controles.get<QRadioButton>("OptAlter");
    OptExcl = controles.get<QRadioButton>("OptExcl");
    OptItransf = controles.get<QRadioButton>("OptItransf");
    OptStransf = controles.get<QRadioButton>("OptStransf");
    LblTodos = controles.get<QLabel>("LblTodos");
    lblIncl = controles.get<QLabel>("lblIncl");
    lblAlter = controles.get<QLabel>("lblAlter");
    lblExcl = controles.get<QLabel>("lblExcl");
    lblInclT = controles.get<QLabel>("lblInclT");
    lblExclT = controles.get<QLabel>("lblExclT");
    optnome = controles.get<QRadioButton>("optnome");
    Optcpf = controles.get<QRadioButton>("Optcpf");
    Command1 = controles.get<QPushButton>("Command1");
    // Radio buttons in one frame exclude each other, so "Exibir" and "Ordenar" keep one choice
    // each; setChecked emits no clicked, so these defaults load nothing.
    OptTodos->setChecked(true);
    optnome->setChecked(true);
    // Only these four captions end in a dotted leader; the two transfer captions stay as written.
    for (QRadioButton* opcao : {OptTodos, OptIncl, OptAlter, OptExcl}) {
        ajustaPontilhado(opcao);
    }

    // Built outside the table: read-only, whole-row and single selection, with rows four pixels
    // taller than the font.
    Spr = new QTableWidget(this);
    Spr->setObjectName(QStringLiteral("Spr"));
    Spr->setGeometry(platform::ui::twipsRect(60, 660, 6015, 4095));
    Spr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Spr->setSelectionBehavior(QAbstractItemView::SelectRows);
    Spr->setSelectionMode(QAbstractItemView::SingleSelection);
    Spr->verticalHeader()->setDefaultSectionSize(Spr->fontMetrics().height() + 4);

    // Every typed letter reaches the box in upper case.
    instalaFiltro(TxtNome, {Filtro::Maiusculas});
    // textChanged fires for typing and for defineBusca's setText alike, so both reload the grid.
    connect(TxtNome, &QLineEdit::textChanged, this,
            [this] { trataErros([this] { TxtNome_Change(); }); });
    // Every option of either group reloads on clicked, which a user click emits and setChecked
    // does not.
    for (QRadioButton* opcao :
         {OptTodos, OptIncl, OptAlter, OptExcl, OptItransf, OptStransf, optnome, Optcpf}) {
        connect(opcao, &QRadioButton::clicked, this,
                [this] { trataErros([this] { Carrega_Grid(TxtNome->text()); }); });
    }
    // cellClicked gives row then column while Spr_Click takes column first, hence the swap.
    connect(Spr, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        trataErros([this, linha, coluna] { Spr_Click(coluna, linha); });
    });
    connect(Command1, &QPushButton::clicked, this,
            [this] { trataErros([this] { Command1_Click(); }); });
}

void frmConsulta::Form_Load() {
    trataErros([this] {
        const bool consulta = estado_.Modo_Digitacao == modo::kConsultar;
        if (!consulta) {
            OptTodos->setChecked(true);
        }
        if (consulta) {
            Obtem_Qtde_Movim();
        }
        optnome->setChecked(true);
        Carrega_Grid(TxtNome->text());
    });
}

FiltroConsulta frmConsulta::filtro() const {
    FiltroConsulta f;
    const std::pair<const QRadioButton*, int> tipos[] = {
        {OptIncl, 1}, {OptAlter, 2}, {OptExcl, 7}, {OptItransf, 4}, {OptStransf, 5}};
    for (const auto& [opcao, tipo] : tipos) {
        if (opcao->isChecked()) {
            f.tipoMovimento = tipo;
        }
    }
    f.ordem = Optcpf->isChecked() ? OrdemConsulta::CPF : OrdemConsulta::Nome;
    return f;
}

void frmConsulta::Carrega_Grid(const QString& texto) {
    const Ampulheta ampulheta;
    FiltroConsulta f = filtro();
    f.busca = texto;
    const GradeConsulta grade = Carrega_Linhas(ctx_, f);

    // clear drops the header labels along with the cells, so they are written again once the new
    // column count is set.
    Spr->clear();
    Spr->setRowCount(0);
    Spr->setColumnCount(static_cast<int>(grade.colunas.size()));
    const int larguraLetra = Spr->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    QStringList titulos;
    for (const auto& c : grade.colunas) {
        titulos << c.titulo;
    }
    Spr->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < static_cast<int>(grade.colunas.size()); ++i) {
        const auto& c = grade.colunas[static_cast<size_t>(i)];
        // Width is the column's character count plus one, in widths of the digit 0: 11 characters
        // at 7 pixels give 84 pixels; a count of 0 or less takes the header's default.
        Spr->setColumnWidth(i, c.largura > 0 ? (c.largura + 1) * larguraLetra
                                             : Spr->horizontalHeader()->defaultSectionSize());
    }
    Spr->setRowCount(static_cast<int>(grade.linhas.size()));
    for (int r = 0; r < static_cast<int>(grade.linhas.size()); ++r) {
        const QStringList& linha = grade.linhas[static_cast<size_t>(r)];
        // Values past the last column are dropped and a short row leaves its last cells empty;
        // each cell takes its column's alignment.
        for (int c = 0; c < linha.size() && c < Spr->columnCount(); ++c) {
            auto* celula = new QTableWidgetItem(linha.at(c));
            celula->setTextAlignment(grade.colunas[static_cast<size_t>(c)].alinhamento);
            Spr->setItem(r, c, celula);
        }
    }
    // A CPF or a name cut with an ellipsis cannot be read back.
    platform::ui::widenColumnsToContents(*Spr);
    // No cell is current after a reload, so no row looks picked until the user clicks one.
    Spr->setCurrentCell(-1, -1);
}

void frmConsulta::Obtem_Qtde_Movim() {
    const Ampulheta ampulheta;
    // The five per-kind labels read 0 before the query, so a failed read leaves no earlier counts
    // beside the options.
    for (QLabel* l : {lblIncl, lblAlter, lblExcl, lblInclT, lblExclT}) {
        l->setText(QStringLiteral("0"));
    }
    const QuantidadesMovimento q = kormov::Obtem_Qtde_Movim(ctx_);
    lblIncl->setText(contagem(q.incluidos));
    lblAlter->setText(contagem(q.alterados));
    lblInclT->setText(contagem(q.inclTransf));
    lblExclT->setText(contagem(q.exclTransf));
    lblExcl->setText(contagem(q.excluidos));
    LblTodos->setText(contagem(q.todos));
}

void frmConsulta::selecionaTodos() {
    // OptTodos emits nothing while it is checked here; the group itself unchecks the other options
    // of its frame.
    const QSignalBlocker bloqueio(OptTodos);
    OptTodos->setChecked(true);
}

void frmConsulta::TxtNome_Change() {
    if (estado_.Modo_Digitacao != modo::kConsultar) {
        selecionaTodos();
    }
    Carrega_Grid(TxtNome->text());
}

void frmConsulta::defineBusca(const QString& texto) {
    trataErros([this, &texto] {
        // Setting the text the box already holds brings no textChanged, so the reload is called
        // directly; any other text reloads through that signal.
        if (TxtNome->text() == texto) {
            TxtNome_Change();
        } else {
            TxtNome->setText(texto);
        }
    });
}

void frmConsulta::Envia_CPF_TransfInd(int linha, int coluna) {
    QWidget* transferencia = estado_.Janela_TransfInd;
    const QTableWidgetItem* celula = Spr->item(linha, coluna);
    if (transferencia == nullptr || celula == nullptr) {
        return;
    }
    // The transfer window's box is found by its object name; a window without it gets nothing.
    auto* caixa = transferencia->findChild<QLineEdit*>(QStringLiteral("TxtCPFInd"));
    if (caixa == nullptr) {
        return;
    }
    // The grid text goes through cpfDaGrade before it reaches the box, and the focus follows it
    // there.
    caixa->setText(cpfDaGrade(celula->text()));
    caixa->setFocus(Qt::OtherFocusReason);
}

void frmConsulta::Spr_Click(int coluna, int linha) {
    Q_UNUSED(coluna);
    if (linha < 0 || linha >= Spr->rowCount()) {
        return;
    }
    // In the transfer use the CPF always comes from column 0, wherever the click fell.
    if (estado_.Modo_TransfInd == QLatin1String("TransfInd")) {
        Envia_CPF_TransfInd(linha, 0);
        return;
    }
    const QString& modo = estado_.Modo_Digitacao;
    // Only alteration and exclusion take a pick into the entry window; inclusion, query and the
    // rest ignore it.
    if (modo != modo::kAlterar && modo != modo::kExcluir) {
        return;
    }
    // Both target controls are found by object name in the window EstadoDigitacao names; without
    // either the pick is dropped.
    QWidget* entrada = estado_.Janela_Digitacao;
    auto* cpf =
        entrada != nullptr ? entrada->findChild<QLineEdit*>(QStringLiteral("TxtCPF")) : nullptr;
    auto* tipo =
        entrada != nullptr ? entrada->findChild<QComboBox*>(QStringLiteral("CmbTipo")) : nullptr;
    if (cpf == nullptr || tipo == nullptr) {
        return;
    }
    // A CPF already in the entry box means a person is kept there, so the pick is refused until
    // the user discards him.
    if (!cpf->text().isEmpty()) {
        platform::ui::msgBox(
            QStringLiteral("Dados em Manutenção - Para selecionar outro segurado, ") +
                QStringLiteral("clique no botão desprezar."),
            platform::ui::Buttons::Ok, platform::ui::Icon::Information, kTituloPrograma);
        return;
    }
    const QTableWidgetItem* celulaCpf = Spr->item(linha, 0);
    const QTableWidgetItem* celulaTipo = Spr->item(linha, 1);
    cpf->setText(celulaCpf != nullptr ? cpfDaGrade(celulaCpf->text()) : QString());
    const QString texto = celulaTipo != nullptr ? celulaTipo->text() : QString();
    // The type text of column 1 sets Tipo_Movimento_Lido to 1, 2 or 3; any other text leaves the
    // earlier value. "Cônjuge" gives 2, so indice is 1, the list's second entry.
    if (texto == QLatin1String("Titular")) {
        estado_.Tipo_Movimento_Lido = 1;
    } else if (texto == QStringLiteral("Cônjuge")) {
        estado_.Tipo_Movimento_Lido = 2;
    } else if (texto == QLatin1String("Dependente")) {
        estado_.Tipo_Movimento_Lido = 3;
    }
    const int indice = estado_.Tipo_Movimento_Lido - 1;
    {
        // The list is emptied with its signals held, so no handler runs until the invoked method
        // sets the chosen entry.
        const QSignalBlocker bloqueio(tipo);
        tipo->setCurrentIndex(-1);
    }
    if (indice >= 0 && indice < tipo->count()) {
        // Choosing the entry runs the entry window's type handling, which loads the person.
        QMetaObject::invokeMethod(entrada, "selecionaTipo", Q_ARG(int, indice));
    }
}

void frmConsulta::Command1_Click() {
    // The follow state is cleared and the entry window, found through EstadoDigitacao, is asked by
    // name to reactivate before this window closes.
    estado_.Acompanhamento_Ativo = 0;
    if (QWidget* entrada = estado_.Janela_Digitacao) {
        QMetaObject::invokeMethod(entrada, "reativa");
    }
    close();
}

}  // namespace kormov
