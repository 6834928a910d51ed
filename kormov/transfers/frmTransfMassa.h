#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kormov {

struct Contexto;

// "Transferência de Grupo/Plano em Massa": every insured of one plan of the
// current sub-group moves to another plan of the group or to a plan of
// another group of the policy.
class frmTransfMassa : public QWidget {
    Q_OBJECT

public:
    explicit frmTransfMassa(Contexto& contexto, QWidget* parent = nullptr);

    void Form_Load();

private:
    void CmbGrpParaMas_Click();
    void CmdOK_Click();
    void executaOK();

    Contexto& contexto_;
    QLabel* LblGrpDeMas = nullptr;
    QComboBox* CmbPlnDeMas = nullptr;
    QComboBox* CmbGrpParaMas = nullptr;
    QComboBox* CmbPlnParaMas = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdVoltar = nullptr;
    QLabel* lblAguard = nullptr;
    QProgressBar* PrgTransf = nullptr;
};

}  // namespace kormov
