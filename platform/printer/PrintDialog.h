#pragma once

#include "platform/printer/Printer.h"
#include "platform/printer/PrinterInfo.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QSpinBox;

namespace platform::printer {

// What the print dialog shows and returns: the printer and its settings.
struct PrintSetup {
    QString deviceName;
    int copies = 1;
    int duplex = kSimplex;
    int orientation = kRetrato;
    int paperSize = kPapelA4;
    int printQuality = kQualidadePadrao;
    int colorMode = kColorido;
};

// The print dialog ("Imprimir"): the installed printers and the settings of
// a print job. Controls: cmbImpressora, txtCopias, cmbFrenteVerso,
// cmbOrientacao, cmbPapel, cmbQualidade, cmbCor, cmdOK, cmdCancelar.
class PrintDialog : public QDialog {
public:
    PrintDialog(std::vector<PrinterInfo> printers, const PrintSetup& initial, QWidget* owner);

    PrintSetup choice() const;

private:
    std::vector<PrinterInfo> printers_;
    QComboBox* impressora_;
    QSpinBox* copias_;
    QComboBox* frenteVerso_;
    QComboBox* orientacao_;
    QComboBox* papel_;
    QComboBox* qualidade_;
    QComboBox* cor_;
};

// Shows the dialog over `owner` with the installed printers; the choice, or
// nothing when the user cancelled.
std::optional<PrintSetup> showPrintDialog(QWidget* owner, const PrintSetup& initial);

}  // namespace platform::printer
