#pragma once

#include "korconn/KorConn.h"
#include "platform/com/Ptr.h"
#include "platform/ui/ControlGroup.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace kormov {

struct Contexto;
class frmLOG;

// One of the three views of frmLOG, fixed when it loads: the history of the
// sent files kept in "BKP" (pick one and see its movements), the control log
// of send and reception runs, or the remarks the receptions logged.
class frmLogTXT : public QWidget {
    Q_OBJECT

public:
    // escolha: the chooser whose option gives the view; without one no view
    // is set up.
    frmLogTXT(Contexto& ctx, frmLOG* escolha, QWidget* parent = nullptr);

    void CmdOK_Click();
    void CmdVoltar_Click();
    void CmdFechar_Click();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    enum class Visao { Nenhuma, Historico, Controle, Valida };

    void mostraArquivos();
    void CarregarHistoricoMovEnv();
    void CARREGA_LISTVIEW_CONTROLE();
    void CARREGA_LISTVIEW_VALIDA();
    void reportaErro(const std::exception& erro);

    Contexto& ctx_;
    QPointer<frmLOG> escolha_;
    Visao visao_ = Visao::Nenhuma;

    QLabel* lblOpcao;
    QListWidget* FileMoviment;
    QLabel* lblArqTxt;
    QPushButton* CmdOK;
    QPushButton* CmdVoltar;
    QPushButton* CmdFechar;
    QTreeWidget* ListView1;
    QLabel* lblLogTxt;
    QProgressBar* PrgLogTXT;
    // The file list with its label, OK and Voltar; the wait label with its bar.
    platform::ui::ControlGroup historico_;
    platform::ui::ControlGroup espera_;

    platform::com::Ptr<korconn::_Erro> Objeto_Erro;
};

}  // namespace kormov
