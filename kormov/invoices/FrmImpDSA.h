#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kormov {

struct Contexto;

// The second copies of the enrolment proposals: the titulars of the current
// sub-group whose proposal was printed, a name filter, and the proposals of
// the ticked ones printed again. Opens over the print-options window.
class FrmImpDSA : public QWidget {
public:
    explicit FrmImpDSA(Contexto& contexto, QWidget* parent = nullptr);

    // Fills the list with every titular whose proposal was printed.
    void Form_Load();
    // The list from a selection of MOV_NOME and MOV_CPF.
    void LISTA_PROPOSTA(const QString& prefixo);

    void txtgrid_Change();
    void cmdMarcar_Click();
    void cmdDesmarcar_Click();
    void cmdExecutar_Click();
    void CmdVoltar_Click();

private:
    Contexto& ctx_;
    QListWidget* LstItens = nullptr;
    QLineEdit* txtgrid = nullptr;
};

}  // namespace kormov
