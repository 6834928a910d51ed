/*
 * Lists the titulars whose proposal was printed, each row with a tick box, filters them by a typed
 * prefix, and prints the proposals of the ticked rows again. Form_Load and every change to txtgrid
 * call LISTA_PROPOSTA. That function rebuilds the whole list from Titulares_Com_Proposta for the
 * prefix, so each refresh clears every tick. cmdExecutar_Click recovers each ticked row's CPF from
 * its text and passes the list to Imprime_Segunda_Via. Handlers that reach the database or the
 * printer run inside trataErros, which receives whatever they throw.
 */
#include "kormov/invoices/FrmImpDSA.h"

#include "kormov/common/ApresentaErro.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/invoices/ImpressaoMovimento.h"
#include "kormov/invoices/ListaProposta.h"
#include "kormov/invoices/SelecaoImpressao.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kormov {

using platform::ui::ControlKind;

FrmImpDSA::FrmImpDSA(Contexto& contexto, QWidget* parent) : QWidget(parent), ctx_(contexto) {
    setObjectName(QStringLiteral("FrmImpDSA"));
    setWindowTitle(QStringLiteral("2ª Via da Proposta de Adesão"));
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);
    // Sizes and positions are given in twips and converted by twipsRect.
    resize(platform::ui::twipsRect(0, 0, 6525, 7260).size());

    // clang-format off
    const platform::ui::ControlTable c(this, {
        {ControlKind::Label, "Label3", QStringLiteral("Segurado"), {30, 60, 3000, 255}},
        {ControlKind::Label, "Label4", QStringLiteral("CPF"), {3960, 60, 1200, 255}},
        {ControlKind::Frame, "Frame1", {}, {30, 4980, 6000, 735}},
        {ControlKind::Label, "lblProponente", QStringLiteral("Proponente"), {120, 300, 1200, 255}, "Frame1"},
        {ControlKind::TextBox, "txtgrid", {}, {1320, 255, 4500, 315}, "Frame1"},
        {ControlKind::Button, "cmdMarcar", QStringLiteral("&Marcar Todos"), {30, 5835, 2900, 420}},
        {ControlKind::Button, "cmdDesmarcar", QStringLiteral("&Desmarcar Todos"), {3130, 5835, 2900, 420}},
        {ControlKind::Button, "cmdExecutar", QStringLiteral("&Imprimir Seleção"), {30, 6375, 2900, 420}},
        {ControlKind::Button, "CmdVoltar", QStringLiteral("&Voltar"), {3130, 6375, 2900, 420}},
    });
    // clang-format on
    LstItens = new QListWidget(this);
    LstItens->setObjectName(QStringLiteral("LstItens"));
    LstItens->setGeometry(platform::ui::twipsRect(30, 330, 6000, 4560));
    // Selection and ticking are separate: only one row can be highlighted, but any number can be
    // ticked, and printing reads the ticks.
    LstItens->setSelectionMode(QAbstractItemView::SingleSelection);
    platform::ui::applyTextStyle(LstItens,
                                 {QStringLiteral("Courier New"), 9.75, 0, true, QColor()});

    txtgrid = c.get<QLineEdit>("txtgrid");
    // At most 35 characters can be typed as the name prefix.
    txtgrid->setMaxLength(35);
    platform::ui::applyTextStyle(txtgrid, {QStringLiteral("Verdana"), 6.75, 0, false, QColor()});
    // Each keystroke runs a new query and rebuilds the list.
    connect(txtgrid, &QLineEdit::textChanged, this, [this] { txtgrid_Change(); });
    connect(c.get<QPushButton>("cmdMarcar"), &QPushButton::clicked, this,
            [this] { cmdMarcar_Click(); });
    connect(c.get<QPushButton>("cmdDesmarcar"), &QPushButton::clicked, this,
            [this] { cmdDesmarcar_Click(); });
    connect(c.get<QPushButton>("cmdExecutar"), &QPushButton::clicked, this,
            [this] { cmdExecutar_Click(); });
    connect(c.get<QPushButton>("CmdVoltar"), &QPushButton::clicked, this,
            [this] { CmdVoltar_Click(); });
}

void FrmImpDSA::Form_Load() {
    // An empty prefix lists every titular with a printed proposal.
    trataErros([this] { LISTA_PROPOSTA(QString()); });
}

void FrmImpDSA::LISTA_PROPOSTA(const QString& prefixo) {
    LstItens->clear();
    platform::db::Recordset rs = Titulares_Com_Proposta(ctx_, prefixo);
    for (; !rs.atEnd(); rs.moveNext()) {
        // The row text is built from the name and the CPF, with the CPF read as a double.
        // cmdExecutar_Click later gets the CPF back from this text through cpfDaLinha, so the two
        // must stay in agreement.
        auto* item =
            new QListWidgetItem(MONTA_LISTA_PROP(rs.text(QStringLiteral("MOV_NOME")),
                                                 rs.value(QStringLiteral("MOV_CPF")).toDouble()),
                                LstItens);
        // Every rebuilt row starts unticked. Typing in the filter therefore drops ticks made
        // before.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void FrmImpDSA::txtgrid_Change() {
    trataErros([this] {
        LISTA_PROPOSTA(txtgrid->text());
        // Emptying the filter, or leaving only blanks in it, moves the window back to 5600, 0 and
        // shows it. The list itself was still built with the blanks as the prefix.
        if (txtgrid->text().trimmed().isEmpty()) {
            setGeometry(platform::ui::twipsRect(5600, 0, 6300, 7380));
            show();
        }
    });
}

void FrmImpDSA::cmdMarcar_Click() {
    for (int i = 0; i < LstItens->count(); ++i) {
        LstItens->item(i)->setCheckState(Qt::Checked);
    }
}

void FrmImpDSA::cmdDesmarcar_Click() {
    for (int i = 0; i < LstItens->count(); ++i) {
        LstItens->item(i)->setCheckState(Qt::Unchecked);
    }
}

void FrmImpDSA::cmdExecutar_Click() {
    trataErros([this] {
        std::vector<double> cpfs;
        for (int i = 0; i < LstItens->count(); ++i) {
            if (LstItens->item(i)->checkState() == Qt::Checked) {
                // The highlight moves to each ticked row in turn and ends on the last one.
                LstItens->setCurrentRow(i);
                cpfs.push_back(cpfDaLinha(LstItens->item(i)->text()));
            }
        }
        // If nothing is ticked, only the message appears; the printer dialog is never opened.
        if (cpfs.empty()) {
            platform::ui::msgBox(QStringLiteral("Nenhum item selecionado!"),
                                 platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation,
                                 kTituloPrograma);
            return;
        }
        // The CPFs go out in list order, so the proposals print in that order.
        Imprime_Segunda_Via(ctx_, this, cpfs);
    });
}

void FrmImpDSA::CmdVoltar_Click() {
    close();
}

}  // namespace kormov
