#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kormov {

struct Contexto;
struct EstadoDigitacao;

// "Transferência entre Grupos (Individual)": one titular of the current
// sub-group, with his spouse and dependants, moves to a plan of another
// group of the policy. The movement query window can stand beside it as a
// side list from which a row's CPF is picked.
class frmTransfInd : public QWidget {
    Q_OBJECT

public:
    frmTransfInd(Contexto& contexto, EstadoDigitacao& estado, QWidget* parent = nullptr);
    ~frmTransfInd() override;

    void Form_Load();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void TxtCPFInd_LostFocus();
    void ACESSA_SEGURADO();
    void txtNovoCPF_LostFocus();
    void CmbGrpParaMas_Click();
    void CmdOK_Click();
    void executaOK();
    void CmdAcomp_Click();
    void fechaAcompanhamento();
    void aviso(const QString& texto);

    Contexto& contexto_;
    EstadoDigitacao& estado_;
    // "S" once a destination group or plan was clicked.
    QString Destino_Alterado = QStringLiteral("N");
    // The trimmed CPF the CPF box handled last.
    QString Ultimo_CPF;
    // The side list while it is open.
    QPointer<QWidget> consulta_;

    QLineEdit* TxtCPFInd = nullptr;
    QPushButton* CmdAcomp = nullptr;
    QLabel* LblNome = nullptr;
    QGroupBox* FrmCPFnovo = nullptr;
    QLineEdit* txtNovoCPF = nullptr;
    QGroupBox* FrGrupoPlano = nullptr;
    QLabel* LblGrpDeInd = nullptr;
    QLabel* LblPlanDeInd = nullptr;
    QComboBox* CmbGrpParaMas = nullptr;
    QComboBox* CmbPlnParaMas = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdVoltar = nullptr;
    QLabel* lblAguard = nullptr;
    QProgressBar* Prgtransfind = nullptr;
};

}  // namespace kormov
