#pragma once

#include "korconn/KorConn.h"
#include "platform/com/Ptr.h"
#include "platform/errors/Error.h"
#include "platform/ui/ControlGroup.h"

#include <QWidget>

#include <optional>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace kormov {

struct Contexto;

// The communication window: pre-validation, sending the pending movements
// and receiving the invoice of the current sub-group, and the two special
// modes chosen before it opens (the initial load of newly registered groups,
// and an update waiting for a restart). Only this window moves the
// sub-group's send/receive state, besides the reception's load.
class FrmConexao : public QWidget {
    Q_OBJECT

public:
    explicit FrmConexao(Contexto& ctx, QWidget* parent = nullptr);
    ~FrmConexao() override;

    // OK: runs the chosen option from beginning to end.
    void Command1_Click();
    // Voltar.
    void Command2_Click();

private:
    // How a road ended: back to the user at once, through the closing step,
    // or with the program ended.
    enum class Fim { Retorna, Fechamento, Encerrado };

    void Form_Load();
    void criaObjetos();
    void liberaObjetos();
    Fim recebeFatura();
    Fim enviaMovimento();
    Fim RecebeNovasApolices();
    // Loads a received file with this window's progress bar and wait label;
    // the current sub-group's code names the file's group.
    bool recebe(const QString& caminho, bool novoSubgrupo);
    void fechamento(const std::optional<platform::Error>& erro);
    void reportaErro(const platform::Error& erro);
    void ExibeErrosPreValidacao();
    void BaixaInstaladorPDF();

    Contexto& ctx_;

    QLabel* Label1;
    QGroupBox* frmTipo;
    QRadioButton* OptPre;
    QRadioButton* OptEnviar;
    QRadioButton* OptReceber;
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* lblMens;
    QLabel* lblAguard;
    QProgressBar* PrgMovim;
    QLabel* Label2;
    QTreeWidget* ListView2;
    // The wait label with its bar; the error list with its title; OK and Voltar.
    platform::ui::ControlGroup espera_;
    platform::ui::ControlGroup listaErros_;
    platform::ui::ControlGroup botoes_;

    platform::com::Ptr<korconn::_Atualizar> Objeto_Atualizar;
    platform::com::Ptr<korconn::_Fatura> Objeto_Fatura;
    platform::com::Ptr<korconn::_Movimento> Objeto_Movimento;
    platform::com::Ptr<korconn::_Erro> Objeto_Erro;

    // What the OK button should show when a run ends: a good reception
    // leaves it disabled until the window opens again.
    bool okLiberado_ = true;
    bool rodando_ = false;
};

}  // namespace kormov
