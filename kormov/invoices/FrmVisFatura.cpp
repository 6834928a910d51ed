/*
 * Shows one invoice read-only: its header in the upper band, the billed lives in the Spr grid, and
 * a summary in ListView1. The constructor builds the controls from a twips table, styles them in
 * navy Verdana and connects the signals, then calls Form_Load. Form_Load fills the header labels
 * and checks the first "Exibir" option and "Resumo Totalizador". Those checks fire the toggled
 * handlers, so the grid and the summary are first filled by the same path a user's click takes.
 * DATAGRID_VIDAS rebuilds the grid for the checked movement type and the typed name prefix, and
 * mostraResumo fills the list from a summary table. Every handler runs inside trataErros.
 */
#include "kormov/invoices/FrmVisFatura.h"

#include "kormov/common/ApresentaErro.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/impressao/ListViewAtual.h"
#include "kormov/invoices/VisualizaFatura.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace kormov {
namespace {

using platform::ui::ControlKind;
using platform::ui::twipsRect;

// A dark blue shared by the window's text colour and every text style made by verdana.
const QColor kAzul(0x00, 0x00, 0x80);

// Builds a text style with only family, points, bold and colour set. The other fields keep their
// defaults.
platform::ui::TextStyle verdana(qreal pontos, bool negrito = false) {
    platform::ui::TextStyle estilo;
    estilo.family = QStringLiteral("Verdana");
    estilo.points = pontos;
    estilo.bold = negrito;
    estilo.colour = kAzul;
    return estilo;
}

// Direita and Centro have their own alignment. Esquerda, and any value the switch does not name,
// fall through to left alignment.
Qt::Alignment alinhamento(Alinhamento a) {
    switch (a) {
        case Alinhamento::Direita:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Alinhamento::Centro:
            return Qt::AlignCenter;
        case Alinhamento::Esquerda:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

FrmVisFatura::FrmVisFatura(Contexto& contexto, QWidget* parent)
    : QWidget(parent), contexto_(contexto) {
    setObjectName(QStringLiteral("FrmVisFatura"));
    setWindowTitle(QStringLiteral("Fatura"));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    paleta.setColor(QPalette::WindowText, kAzul);
    setPalette(paleta);
    // This is the base style for the whole window. The frame captions and field titles are made
    // bold below.
    platform::ui::applyTextStyle(this, verdana(6.75));

    // The first rows of "Exibir" and "Visualizar" start below the frames'
    // border line: this toolkit draws a frame's caption above the line, not
    // across it.
    // clang-format off
    const platform::ui::ControlTable c(this, {
        {ControlKind::Frame, "FraGrupo", QStringLiteral("Apólice / Grupo"), {30, 0, 5265, 795}},
        {ControlKind::Label, "lblCodigo", {}, {60, 270, 1395, 255}, "FraGrupo"},
        {ControlKind::Label, "lblNome", {}, {1500, 270, 3645, 195}, "FraGrupo"},
        {ControlKind::Label, "lblEstipulante", {}, {1500, 510, 3675, 195}, "FraGrupo"},
        {ControlKind::Frame, "FraFatura", {}, {5340, 0, 5775, 795}},
        {ControlKind::Label, "Label1", QStringLiteral("Fatura:"), {60, 210, 570, 195}, "FraFatura"},
        {ControlKind::Label, "lblFatura", {}, {630, 210, 1350, 195}, "FraFatura"},
        {ControlKind::Label, "Label2", QStringLiteral("Valor  :"), {60, 510, 570, 195}, "FraFatura"},
        {ControlKind::Label, "lblValor", {}, {630, 510, 1350, 195}, "FraFatura"},
        {ControlKind::Label, "Label3", QStringLiteral("Início Vig.:"), {2040, 210, 900, 195}, "FraFatura"},
        {ControlKind::Label, "lblInicio", {}, {2940, 210, 930, 195}, "FraFatura"},
        {ControlKind::Label, "Label4", QStringLiteral("Térm. Vig. :"), {2040, 510, 900, 195}, "FraFatura"},
        {ControlKind::Label, "lblTermino", {}, {2940, 510, 930, 195}, "FraFatura"},
        {ControlKind::Label, "Label5", QStringLiteral("Vencto  :"), {3990, 210, 720, 195}, "FraFatura"},
        {ControlKind::Label, "lblVencto", {}, {4710, 210, 930, 195}, "FraFatura"},
        {ControlKind::Label, "Label6", QStringLiteral("Emissão:"), {3990, 510, 720, 195}, "FraFatura"},
        {ControlKind::Label, "lblEmissao", {}, {4710, 510, 930, 195}, "FraFatura"},
        {ControlKind::Button, "Command1", QStringLiteral("Voltar"), {11190, 90, 675, 675}},
        {ControlKind::Frame, "FraNome", {}, {30, 4980, 5625, 555}},
        {ControlKind::Label, "Label7", QStringLiteral("Nome"), {120, 240, 500, 195}, "FraNome"},
        {ControlKind::TextBox, "TxtNome", {}, {660, 180, 4905, 285}, "FraNome"},
        {ControlKind::Frame, "FraExibir", QStringLiteral("Exibir"), {30, 5580, 5625, 1095}},
        {ControlKind::OptionButton, "OptTodos", QStringLiteral("Todos"), {90, 270, 1320, 255}, "FraExibir"},
        {ControlKind::OptionButton, "OptSemM", QStringLiteral("Sem Movimentação"), {1440, 270, 1800, 255}, "FraExibir"},
        {ControlKind::OptionButton, "OptMultiplas", QStringLiteral("Movimentações Diversas"), {3270, 270, 2300, 255}, "FraExibir"},
        {ControlKind::OptionButton, "OptIncl", QStringLiteral("Incluídos"), {90, 540, 1320, 255}, "FraExibir"},
        {ControlKind::OptionButton, "OptAlter", QStringLiteral("Alterados"), {1440, 540, 1800, 255}, "FraExibir"},
        {ControlKind::OptionButton, "OptAltRet", QStringLiteral("Alterados c/retroatividade"), {3270, 540, 2300, 255}, "FraExibir"},
        {ControlKind::OptionButton, "OptReab", QStringLiteral("Reabilitados"), {90, 810, 1320, 255}, "FraExibir"},
        {ControlKind::OptionButton, "OptExcl", QStringLiteral("Excluídos"), {1440, 810, 1800, 255}, "FraExibir"},
        {ControlKind::OptionButton, "OptExcRet", QStringLiteral("Excluídos c/retroatividade"), {3270, 810, 2300, 255}, "FraExibir"},
        {ControlKind::Frame, "FraVisualizar", QStringLiteral("Visualizar"), {30, 6720, 5625, 600}},
        {ControlKind::OptionButton, "OptResTOT", QStringLiteral("Resumo Totalizador"), {120, 270, 1815, 255}, "FraVisualizar"},
        {ControlKind::OptionButton, "OptResCOB", QStringLiteral("Resumo da Cobrança"), {1980, 270, 1965, 255}, "FraVisualizar"},
    });
    // clang-format on
    for (const char* nome : {"FraGrupo", "FraExibir", "FraVisualizar", "Label1", "Label2", "Label3",
                             "Label4", "Label5", "Label6", "Label7"}) {
        // The frame captions and the field titles are the only bold text at 6.75 points.
        platform::ui::applyTextStyle(c.get(nome), verdana(6.75, true));
    }
    auto* voltar = c.get<QPushButton>("Command1");
    platform::ui::applyTextStyle(voltar, verdana(8.25));
    lblCodigo = c.get<QLabel>("lblCodigo");
    lblCodigo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNome = c.get<QLabel>("lblNome");
    lblEstipulante = c.get<QLabel>("lblEstipulante");
    lblFatura = c.get<QLabel>("lblFatura");
    lblValor = c.get<QLabel>("lblValor");
    lblInicio = c.get<QLabel>("lblInicio");
    lblTermino = c.get<QLabel>("lblTermino");
    lblVencto = c.get<QLabel>("lblVencto");
    lblEmissao = c.get<QLabel>("lblEmissao");
    // A blank's width between a field's title and its value.
    for (QLabel* valor : {lblFatura, lblValor}) {
        // The indent is one blank's width measured in the label's own font. It separates the value
        // from the title to its left.
        valor->setIndent(valor->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    }
    for (QLabel* data : {lblInicio, lblTermino, lblVencto, lblEmissao}) {
        data->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    TxtNome = c.get<QLineEdit>("TxtNome");
    OptResTOT = c.get<QRadioButton>("OptResTOT");
    OptResCOB = c.get<QRadioButton>("OptResCOB");
    // The first pair must stay OptTodos. Form_Load checks the front entry, and tipoSelecionado
    // falls back to kTodosMovimentos. The numbers are the movement types passed to Grade_Vidas.
    exibir_ = {{c.get<QRadioButton>("OptTodos"), kTodosMovimentos},
               {c.get<QRadioButton>("OptSemM"), 0},
               {c.get<QRadioButton>("OptMultiplas"), 7},
               {c.get<QRadioButton>("OptIncl"), 1},
               {c.get<QRadioButton>("OptAlter"), 3},
               {c.get<QRadioButton>("OptAltRet"), 4},
               {c.get<QRadioButton>("OptReab"), 2},
               {c.get<QRadioButton>("OptExcl"), 11},
               {c.get<QRadioButton>("OptExcRet"), 6}};

    Spr = new QTableWidget(this);
    Spr->setObjectName(QStringLiteral("Spr"));
    Spr->setGeometry(twipsRect(60, 840, 11805, 4110));
    // The grid is only for reading: cells cannot be edited.
    Spr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row height is 16 pixels and column width 72 pixels until DATAGRID_VIDAS sets the widths.
    Spr->verticalHeader()->setDefaultSectionSize(16);
    Spr->horizontalHeader()->setDefaultSectionSize(72);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    // mostraResumo passes these same numbers to Formata_ListView, with 2200 and 6000 in the other
    // order. The two places must be changed together.
    ListView1->setGeometry(twipsRect(5750, 5000, 6000, 2200));

    for (const auto& [opcao, tipo] : exibir_) {
        // toggled fires both for the option being cleared and for the one being checked. Acting
        // only on true rebuilds the grid once per change.
        connect(opcao, &QRadioButton::toggled, this, [this](bool marcada) {
            if (marcada) {
                // The rebuild reads the current prefix from TxtNome, so changing the type keeps
                // the name filter.
                trataErros([this] { DATAGRID_VIDAS(TxtNome->text()); });
            }
        });
    }
    connect(TxtNome, &QLineEdit::textChanged, this,
            [this](const QString& texto) { trataErros([&] { DATAGRID_VIDAS(texto); }); });
    connect(OptResTOT, &QRadioButton::toggled, this, [this](bool marcada) {
        if (marcada) {
            trataErros([this] { LISTVIEW_TOTALIZADOR(); });
        }
    });
    connect(OptResCOB, &QRadioButton::toggled, this, [this](bool marcada) {
        if (marcada) {
            trataErros([this] { LISTVIEW_COBRANCA(); });
        }
    });
    connect(voltar, &QPushButton::clicked, this, &QWidget::close);
    // Form_Load comes last because it needs every member assigned and every signal connected: the
    // checks it sets are what fill the grid and the summary.
    trataErros([this] { Form_Load(); });
}

void FrmVisFatura::Form_Load() {
    const CabecalhoFatura c = Cabecalho_Fatura(contexto_);
    lblCodigo->setText(c.Codigo);
    lblNome->setText(c.Nome);
    lblEstipulante->setText(c.Estipulante);
    lblFatura->setText(c.Fatura);
    lblValor->setText(c.Valor);
    lblInicio->setText(c.Inicio);
    lblTermino->setText(c.Termino);
    lblVencto->setText(c.Vencimento);
    lblEmissao->setText(c.Emissao);
    // Checking OptTodos fires its toggled handler, which builds the first grid. A button that is
    // already checked would emit nothing.
    exibir_.front().first->setChecked(true);
    // Checking OptResTOT fires its handler, which shows the totalizing summary first.
    OptResTOT->setChecked(true);
}

int FrmVisFatura::tipoSelecionado() const {
    for (const auto& [opcao, tipo] : exibir_) {
        if (opcao->isChecked()) {
            return tipo;
        }
    }
    // This fallback covers the case where no option is checked yet.
    return kTodosMovimentos;
}

void FrmVisFatura::DATAGRID_VIDAS(const QString& Nome) {
    // The wait cursor stays up until the function returns or throws.
    platform::ui::WaitCursor ampulheta;
    // The grid is emptied before the query. If Grade_Vidas throws, an empty grid is left rather
    // than the rows of the previous filter.
    Spr->setRowCount(0);
    Spr->setColumnCount(0);
    const TabelaFatura grade = Grade_Vidas(contexto_, tipoSelecionado(), Nome);
    Spr->setColumnCount(int(grade.Cabecalhos.size()));
    Spr->setHorizontalHeaderLabels(grade.Cabecalhos);
    Spr->setRowCount(int(grade.Linhas.size()));
    for (int linha = 0; linha < int(grade.Linhas.size()); ++linha) {
        const QStringList& valores = grade.Linhas[size_t(linha)];
        for (int coluna = 0; coluna < valores.size(); ++coluna) {
            auto* celula = new QTableWidgetItem(valores[coluna]);
            // Alinhamentos is read by column index, so it needs at least as many entries as the
            // longest row.
            celula->setTextAlignment(alinhamento(grade.Alinhamentos[size_t(coluna)]));
            Spr->setItem(linha, coluna, celula);
        }
    }
    // The insured's name is 20 characters wide; the others keep the default.
    Spr->setColumnWidth(3, Spr->fontMetrics().horizontalAdvance(QLatin1Char('N')) * 20);
    // Those widths are the least: a movement label or an amount is never cut.
    platform::ui::widenColumnsToContents(*Spr);
}

void FrmVisFatura::mostraResumo(const TabelaFatura& resumo) {
    // The helpers called next receive only the context, so they reach this list through
    // ListView_Atual, which must be set first.
    contexto_.ListView_Atual = ListView1;
    ListView1->show();
    Formata_ListView(contexto_, 5750, 5000, 2200, 6000, resumo.Cabecalhos);
    for (const QStringList& valores : resumo.Linhas) {
        new QTreeWidgetItem(ListView1, valores);
    }
    // Columns are fitted to their contents only when the summary table asks for it.
    if (resumo.Ajusta_Colunas) {
        Ajusta_Colunas_ListView(contexto_, true);
    }
}

void FrmVisFatura::LISTVIEW_TOTALIZADOR() {
    mostraResumo(Resumo_Totalizador(contexto_));
}

void FrmVisFatura::LISTVIEW_COBRANCA() {
    mostraResumo(Resumo_Cobranca(contexto_));
}

}  // namespace kormov
