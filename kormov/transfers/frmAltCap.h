#pragma once

#include "korconn/KorConn.h"
#include "platform/com/Ptr.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kormov {

struct Contexto;
struct PedidoAlteracao;

// "Alteração de Capital em Massa": the capitals of chosen coverages, or the
// salary, of every insured of one plan changed by a factor or set to one
// value; spouses and dependants follow their titulars.
class frmAltCap : public QWidget {
    Q_OBJECT

public:
    explicit frmAltCap(Contexto& contexto, QWidget* parent = nullptr);

    void Form_Load();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CmbPlano_Click();
    void Exibe_opcoes();
    void optCapital_Click();
    void OptSalario_Click();
    void optFator_Click();
    void optValor_Click();
    void txtVlUnico_LostFocus();
    void Command1_Click();
    // The checks of OK; false when one refused (it said why).
    bool verifica(PedidoAlteracao& pedido);
    void executa(const PedidoAlteracao& pedido);
    void reportaErro(const std::exception& erro);
    // Box i (1-based) of the coverage list, made when the plan has more entries.
    QCheckBox* caixa(int indice);

    Contexto& contexto_;
    // The connection library's error object, from load to unload.
    platform::com::Ptr<korconn::_Erro> Objeto_Erro;
    QComboBox* CmbPlano = nullptr;
    QRadioButton* optCapital = nullptr;
    QRadioButton* OptSalario = nullptr;
    QRadioButton* optFator = nullptr;
    QRadioButton* optValor = nullptr;
    QLineEdit* txtFator = nullptr;
    QLineEdit* txtVlUnico = nullptr;
    QGroupBox* FrOpcoes = nullptr;
    std::vector<QCheckBox*> Chk_Cap;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdVoltar = nullptr;
    QLabel* Lblmensa = nullptr;
    QProgressBar* PrgAltCap = nullptr;
};

}  // namespace kormov
