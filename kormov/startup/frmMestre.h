#pragma once

#include "korconn/KorConn.h"
#include "kormov/common/JanelaMestre.h"
#include "kormov/startup/BarraMestre.h"
#include "platform/com/Ptr.h"
#include "platform/ui/ControlGroup.h"

#include <QDate>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;

namespace kormov {

struct Contexto;
class JanelasTrabalho;

// The main window: the left column of the frame. The user chooses the
// sub-group here, sees its period, adhesion and the chosen plan's conditions,
// registers a new sub-group code, and reaches every other window through the
// toolbar.
class frmMestre : public JanelaMestre {
    Q_OBJECT

public:
    frmMestre(Contexto& contexto, JanelasTrabalho& janelas, QWidget* parent = nullptr);
    ~frmMestre() override;

    // The load: database, update lock, version, sub-group list. Ends the
    // program (platform::shell::endProgram) where the start-up cannot go on.
    void Form_Load();

    void EXIBE_SUBGRUPO() override;
    void Exibe_Dados_Plano(qint16 plano) override;
    void recarregaSubgrupos() override;
    QString textoSubgrupos() const override;
    void restauraPainelPlanos() override;
    void escolhePlano(const QString& plano) override;
    void mostraFramesPlano(bool visiveis) override;
    void mostraEtapa(const QString& texto) override;
    void escondeEtapa() override;

    // Selects an item of the sub-group list as a click on it does.
    void selecionaSubgrupo(int indice);
    int subgrupoSelecionado() const;

    const QDate& Data_Limite_Envio() const { return Data_Limite_Envio_; }
    // The toolbar's date rules read today's date through this clock.
    void defineRelogio(BarraMestre::Relogio hoje);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaControles();
    void montaPainelPlano();
    void escondeControlesIniciais();
    void mostraJanelaVazia();
    bool criaComponenteAtualizar();
    bool abreBanco();
    void trataSistemaTravado();
    void escondeFramesPlano();
    void Carrega_Subgrupos();
    void CmbSubgrupos_Click();
    void cmbPLANOS_Click();
    void Tbr_mestre_ButtonClick(QAction* botao);
    void Command1_Click();
    void exibeNovoSubgrupo();
    void abreConexao();
    void preencheEscala(const struct CondicoesPlano& condicoes);

    Contexto& contexto_;
    JanelasTrabalho& janelas_;
    BarraMestre barra_;
    QDate Data_Limite_Envio_;
    // The connection library's update object, kept for the window's lifetime.
    platform::com::Ptr<korconn::_Atualizar> atualizar_;

    QToolBar* Tbr_mestre = nullptr;
    QComboBox* CmbSubgrupos = nullptr;
    QComboBox* cmbPLANOS = nullptr;
    QLabel* lbletapa = nullptr;
    QLabel* lblEnviar = nullptr;
    QLabel* lblDtproxenv = nullptr;
    QLabel* lblPlanos = nullptr;
    QGroupBox* Frvigfat = nullptr;
    QLabel* lblInicVig = nullptr;
    QLabel* lblTermVig = nullptr;
    QGroupBox* FrAdesao = nullptr;
    QLabel* lblAdesao = nullptr;
    QLabel* lblContrib = nullptr;
    QGroupBox* FrPlano = nullptr;
    QTableWidget* Spr_Esc = nullptr;
    QGroupBox* FrmVG = nullptr;
    QList<QLabel*> Lbl_CapVG;
    QList<QLabel*> Lbl_PercVG;
    QGroupBox* FrmAP = nullptr;
    QList<QLabel*> Lbl_CapAp;
    QList<QLabel*> Lbl_CobValAp;
    QGroupBox* FrDiv = nullptr;
    QLabel* lblConj = nullptr;
    QLabel* lbltpConj = nullptr;
    QLabel* lbltpFil = nullptr;
    QGroupBox* FrOutros = nullptr;
    QLabel* lblIdadeMin = nullptr;
    QLabel* lblIdadeMax = nullptr;
    QGroupBox* FrmServ = nullptr;
    QLabel* lblServ1 = nullptr;
    QLabel* LblAssist1 = nullptr;
    QLabel* lblServ2 = nullptr;
    QLabel* lblAssist2 = nullptr;
    QGroupBox* FrNovoSubgrupo = nullptr;
    // The plan-condition frames; the period, plan list and adhesion; those
    // and the deadline, shown once a sub-group is loaded.
    platform::ui::ControlGroup framesPlano_;
    platform::ui::ControlGroup painelPlanos_;
    platform::ui::ControlGroup dadosSubgrupo_;
    // The plan-condition frames the last plan shown left visible.
    QList<QWidget*> framesArranjados_;
    QLineEdit* txtCodsbg = nullptr;
    QPushButton* Command1 = nullptr;
};

}  // namespace kormov
