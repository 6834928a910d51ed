#pragma once

#include <QWidget>

#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTreeWidget;

namespace kormov {

struct Contexto;
struct TabelaFatura;

// The invoice viewer: the sub-group and invoice in its upper band, the lives
// billed in the grid, narrowed by movement type and by the beginning of the
// name, and one of two summaries in the list at the lower right. It only
// reads; "Voltar" leaves the user in the chooser beneath.
class FrmVisFatura : public QWidget {
    Q_OBJECT

public:
    explicit FrmVisFatura(Contexto& contexto, QWidget* parent = nullptr);

    // Rebuilds the lives grid for the selected option of "Exibir" and the prefix.
    void DATAGRID_VIDAS(const QString& Nome);
    void LISTVIEW_TOTALIZADOR();
    void LISTVIEW_COBRANCA();

private:
    void Form_Load();
    // The movement type the selected option of "Exibir" lets through.
    int tipoSelecionado() const;
    void mostraResumo(const TabelaFatura& resumo);

    Contexto& contexto_;
    QLabel* lblCodigo = nullptr;
    QLabel* lblNome = nullptr;
    QLabel* lblEstipulante = nullptr;
    QLabel* lblFatura = nullptr;
    QLabel* lblValor = nullptr;
    QLabel* lblInicio = nullptr;
    QLabel* lblTermino = nullptr;
    QLabel* lblVencto = nullptr;
    QLabel* lblEmissao = nullptr;
    QTableWidget* Spr = nullptr;
    QLineEdit* TxtNome = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QRadioButton* OptResTOT = nullptr;
    QRadioButton* OptResCOB = nullptr;
    // The options of "Exibir" and the movement type each lets through.
    std::vector<std::pair<QRadioButton*, int>> exibir_;
};

}  // namespace kormov
