#pragma once

#include "kormov/invoices/SelecaoImpressao.h"

#include <QWidget>

class QPushButton;
class QRadioButton;

namespace kormov {

struct Contexto;

// The window "Imprimir" of movement entry: one of four listings of the
// pending movements, the enrolment proposals of the titulars that need one,
// or the second-copy window. Its OK can run any number of times; only
// "Voltar" closes it.
class frmImprimir : public QWidget {
public:
    explicit frmImprimir(Contexto& contexto, QWidget* parent = nullptr);

    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    // The option chosen, Nenhuma when none.
    OpcaoImpressao opcao() const;

private:
    void executa();

    Contexto& ctx_;
    QRadioButton* OptMov = nullptr;
    QRadioButton* OptErros = nullptr;
    QRadioButton* OptRelAlfa = nullptr;
    QRadioButton* OptRelMov = nullptr;
    QRadioButton* OptProp = nullptr;
    QRadioButton* Opt2via = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

}  // namespace kormov
