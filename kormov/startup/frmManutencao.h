#pragma once

#include <QWidget>

class QPushButton;
class QRadioButton;

namespace kormov {

struct Contexto;
class JanelasTrabalho;

// The maintenance menu: movement entry, import, transfers, mass capital
// change and the database chores. The windows it opens go over it; only its
// own "Voltar" gives the main window back.
class frmManutencao : public QWidget {
    Q_OBJECT

public:
    frmManutencao(Contexto& contexto, JanelasTrabalho& janelas, QWidget* parent = nullptr);

    // Preselects "Digitação" and switches off the bulk options while the
    // sub-group awaits its invoice.
    void Form_Load();

private:
    void Command1_Click();
    // Compacts the database and gives the main window back with the same
    // sub-group chosen.
    void Opt_Compact_OK();

    Contexto& contexto_;
    // The frame's working windows: the compaction unloads and reloads the main window.
    JanelasTrabalho& janelas_;
    QRadioButton* opcDigitacao = nullptr;
    QRadioButton* opcImportacao = nullptr;
    QRadioButton* OpcTransfInd = nullptr;
    QRadioButton* OpcTransfMassa = nullptr;
    QRadioButton* OpcAltCap = nullptr;
    QRadioButton* Opt_BckBanco = nullptr;
    QRadioButton* Opt_Compact = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

}  // namespace kormov
