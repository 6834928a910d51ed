#pragma once

#include "kormov/movement/Consulta.h"
#include "kormov/movement/EstadoDigitacao.h"

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kormov {

struct Contexto;

// The pending movements of the current sub-group in a grid, filtered by kind
// and by the beginning of a name or a CPF. One window, three uses told apart
// by the movement state: the query of the entry window ("consultar", with
// the counts of each kind and its "Sair"), the follow list beside the entry
// window (a pick puts the person into it while it alters or excludes), and
// the side list of the individual transfer (a pick hands the CPF over). The
// caller places and sizes it.
class frmConsulta : public QWidget {
    Q_OBJECT

public:
    frmConsulta(Contexto& contexto, EstadoDigitacao& estado, QWidget* parent = nullptr);

    void Form_Load();
    // Fills the grid anew for the search text and the options chosen.
    void Carrega_Grid(const QString& texto);
    void Obtem_Qtde_Movim();
    // The CPF of a grid cell into the transfer window's CPF box.
    void Envia_CPF_TransfInd(int linha, int coluna);
    // A new search text (the entry window empties it after a save).
    Q_INVOKABLE void defineBusca(const QString& texto);

    // A row picked in the grid (0: the first movement).
    void Spr_Click(int coluna, int linha);

private:
    void montaControles();
    FiltroConsulta filtro() const;
    void TxtNome_Change();
    void Command1_Click();
    void selecionaTodos();

    Contexto& ctx_;
    EstadoDigitacao& estado_;

    QGroupBox* Frame2 = nullptr;
    QLineEdit* TxtNome = nullptr;
    QTableWidget* Spr = nullptr;
    QRadioButton* OptTodos = nullptr;
    QRadioButton* OptIncl = nullptr;
    QRadioButton* OptAlter = nullptr;
    QRadioButton* OptExcl = nullptr;
    QRadioButton* OptItransf = nullptr;
    QRadioButton* OptStransf = nullptr;
    QLabel* LblTodos = nullptr;
    QLabel* lblIncl = nullptr;
    QLabel* lblAlter = nullptr;
    QLabel* lblExcl = nullptr;
    QLabel* lblInclT = nullptr;
    QLabel* lblExclT = nullptr;
    QRadioButton* optnome = nullptr;
    QRadioButton* Optcpf = nullptr;
    QPushButton* Command1 = nullptr;
};

}  // namespace kormov
