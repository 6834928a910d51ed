#pragma once

#include "kormov/invoices/EscolhaFatura.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kormov {

struct Contexto;

// The invoice chooser ("Fatura"): the user picks a received invoice of the
// sub-group and views it, prints its statement in one of three forms, prints
// its bank slip, or saves slip and statement as PDF files. It is also the
// print dispatcher: it chooses the printer, loads the bar-code font for the
// run and calls the document's printer with a fresh run state.
class frmFatura : public QWidget {
    Q_OBJECT

public:
    explicit frmFatura(Contexto& contexto, QWidget* parent = nullptr);
    ~frmFatura() override;

    // The invoice chosen in the list, if any.
    const std::optional<ItemFatura>& Fatura_Escolhida() const { return Fatura_Escolhida_; }

private:
    void Form_Load();
    void CmbFatura_Click();
    void Command1_Click();
    void Iniciar_Impressao();
    bool SETDEFAULTPRINTER(const QString& Nome);
    QString GETDEFAULTPRINTER();

    Contexto& contexto_;
    // The listed invoices, in the list's order: each item's numbers.
    std::vector<ItemFatura> itensFatura_;
    std::optional<ItemFatura> Fatura_Escolhida_;
    QString Impressora_Padrao;
    bool Impressora_PDF_Encontrada = false;

    QRadioButton* OptVisFat = nullptr;
    QRadioButton* OptFatura = nullptr;
    QRadioButton* OptFaturaRes = nullptr;
    QRadioButton* OptFaturaTot = nullptr;
    QRadioButton* OptFicha = nullptr;
    QRadioButton* OptFatDemPDF = nullptr;
    QComboBox* CmbFatura = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
};

}  // namespace kormov
