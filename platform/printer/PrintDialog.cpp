/*
 * Builds the print dialog from a list of printers and an initial setup, and reads the chosen setup
 * back. The constructor fills a printer combo, a label with the selected printer's driver and
 * port, a copies spin box and setting combos whose item data hold the setting values. choice()
 * reads the printer's displayed text and each combo's data, so it returns whatever the controls
 * show at the moment it is called. showPrintDialog runs the dialog modally over the installed
 * printers and returns choice() only when the user accepts.
 */
#include "platform/printer/PrintDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace platform::printer {

namespace {

// Each item shows its text and keeps its int value as item data; the current item is found by
// value, and a value not in the list selects the first item, e.g. an initial duplex of 7 shows
// "Somente frente".
QComboBox* combo(QWidget* parent, const char* name,
                 std::initializer_list<std::pair<const char*, int>> items, int current) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (const auto& [text, value] : items) {
        box->addItem(QString::fromUtf8(text), value);
    }
    const int index = box->findData(current);
    box->setCurrentIndex(index < 0 ? 0 : index);
    return box;
}

}  // namespace

PrintDialog::PrintDialog(std::vector<PrinterInfo> printers, const PrintSetup& initial,
                         QWidget* owner)
    : QDialog(owner), printers_(std::move(printers)) {
    setObjectName(QStringLiteral("dlgImprimir"));
    setWindowTitle(QStringLiteral("Imprimir"));

    impressora_ = new QComboBox(this);
    impressora_->setObjectName(QStringLiteral("cmbImpressora"));
    for (const PrinterInfo& printer : printers_) {
        impressora_->addItem(printer.deviceName);
    }
    // MatchFixedString compares case-insensitively; an unknown or empty device name selects the
    // first printer.
    const int chosen = impressora_->findText(initial.deviceName, Qt::MatchFixedString);
    impressora_->setCurrentIndex(chosen < 0 ? 0 : chosen);

    auto* detalhe = new QLabel(this);
    detalhe->setObjectName(QStringLiteral("lblImpressora"));
    // The index is checked because currentIndexChanged can report -1 when the combo has no item
    // selected; the label then keeps its old text.
    auto mostraDetalhe = [this, detalhe](int index) {
        if (index >= 0 && index < int(printers_.size())) {
            detalhe->setText(QStringLiteral("%1\n%2").arg(printers_[std::size_t(index)].driverName,
                                                          printers_[std::size_t(index)].port));
        }
    };
    // Called once by hand so the label is filled before any change of selection.
    mostraDetalhe(impressora_->currentIndex());
    connect(impressora_, &QComboBox::currentIndexChanged, this, mostraDetalhe);

    copias_ = new QSpinBox(this);
    copias_->setObjectName(QStringLiteral("txtCopias"));
    // The same range Printer::setCopies accepts; QSpinBox clamps an initial value outside it.
    copias_->setRange(1, 9999);
    copias_->setValue(initial.copies);

    frenteVerso_ = combo(this, "cmbFrenteVerso",
                         {{"Somente frente", kSimplex},
                          {"Frente e verso (borda longa)", kDuplexLongo},
                          {"Frente e verso (borda curta)", kDuplexCurto}},
                         initial.duplex);
    orientacao_ = combo(this, "cmbOrientacao", {{"Retrato", kRetrato}, {"Paisagem", kPaisagem}},
                        initial.orientation);
    papel_ =
        combo(this, "cmbPapel", {{"A4", kPapelA4}, {"Carta", 1}, {"Ofício", 5}}, initial.paperSize);
    qualidade_ = combo(this, "cmbQualidade",
                       {{"Padrão da impressora", kQualidadePadrao},
                        {"Alta", -4},
                        {"Média", -3},
                        {"Baixa", -2},
                        {"Rascunho", -1}},
                       initial.printQuality);
    cor_ = combo(this, "cmbCor", {{"Colorido", kColorido}, {"Preto e branco", kMonocromatico}},
                 initial.colorMode);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Impressora:"), impressora_);
    form->addRow(QString(), detalhe);
    form->addRow(QStringLiteral("Cópias:"), copias_);
    form->addRow(QStringLiteral("Frente e verso:"), frenteVerso_);
    form->addRow(QStringLiteral("Orientação:"), orientacao_);
    form->addRow(QStringLiteral("Papel:"), papel_);
    form->addRow(QStringLiteral("Qualidade:"), qualidade_);
    form->addRow(QStringLiteral("Cor:"), cor_);

    auto* botoes = new QDialogButtonBox(this);
    QPushButton* ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton* cancelar =
        botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(botoes);
}

PrintSetup PrintDialog::choice() const {
    PrintSetup setup;
    // The name comes from the combo's text; with an empty printer list it is an empty string.
    setup.deviceName = impressora_->currentText();
    setup.copies = copias_->value();
    setup.duplex = frenteVerso_->currentData().toInt();
    setup.orientation = orientacao_->currentData().toInt();
    setup.paperSize = papel_->currentData().toInt();
    setup.printQuality = qualidade_->currentData().toInt();
    setup.colorMode = cor_->currentData().toInt();
    return setup;
}

std::optional<PrintSetup> showPrintDialog(QWidget* owner, const PrintSetup& initial) {
    // installedPrinters() always appends the PDF printer, so the combo here never starts empty.
    PrintDialog dialog(installedPrinters(), initial, owner);
    // Cancel, closing the window or any other rejection all give no setup.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.choice();
}

}  // namespace platform::printer
