#pragma once

#include "kormov/movement/CargaPessoa.h"
#include "kormov/movement/EscolhaTipo.h"
#include "kormov/movement/EstadoDigitacao.h"
#include "kormov/movement/GravacaoMovimento.h"
#include "kormov/movement/TelaDigitacao.h"
#include "kormov/movement/ValidacaoMovimento.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace kormov {

struct Contexto;

// Movement entry: one inclusion, alteration or exclusion (or the undo of a
// pending exclusion) of a titular, spouse or dependant of the current
// sub-group at a time. The rules it applies live beside it (the reset, the
// type and plan choice, the read and load of a person, status rules,
// validation, capital boxes, field table); the window reads its controls
// into them and shows what they decide.
//
// The events run in the order the program was built around: choosing an
// entry of the type or plan list from code runs that list's handling at
// once, inside the code that chose it; leaving the CPF box loads the person;
// leaving the titular CPF box looks the titular up; key filters rewrite or
// drop keys before the box sees them; Enter also moves the focus on.
class frmPrincipal : public QWidget {
    Q_OBJECT

public:
    frmPrincipal(Contexto& contexto, EstadoDigitacao& estado, QWidget* parent = nullptr);
    ~frmPrincipal() override;

    // The load: the plan and job-title lists, the toolbar locked while the
    // sub-group awaits its invoice.
    void Form_Load();

    void INICIALIZA();
    void Exibe_valores();
    void Recupera_valores();
    void EXIBE_CARGO();
    void LER_MOVIMENTO();

    // Chooses a person type or a plan from code; the list's handling runs at once.
    Q_INVOKABLE void selecionaTipo(int indice);
    void selecionaPlano(const QString& plano);

    // After the query or the print window leaves: the window and its
    // toolbar usable again (the entry buttons not while the sub-group awaits
    // its invoice).
    Q_INVOKABLE void reativa();

    // The save and the discard of the typed movement, run by their pictures.
    void picSalvar_Click();
    void PicDesprezar_Click();

    EstadoDigitacao& estado() { return estado_; }
    // The validation, for the save path and for tests that fix its clock.
    ValidacaoMovimento& validacao() { return validacao_; }
    DadosJanelaDigitacao& dadosJanela() { return janela_; }
    // How many capital boxes the window has (at least eight).
    int caixasCapital() const { return static_cast<int>(TxtCap.size()); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaControles();
    void montaCaixasCapital(int quantas);
    void montaOrdemFoco();
    void instalaRegrasCampos();

    void Tbr_principal_ButtonClick(QAction* botao);
    void modoEntrada(const QString& chave);
    void abreConsulta();
    void abreImpressao();
    void fechaAcompanhamento();
    void retorna();

    void CmbTipo_Click();
    void mostraTitularDoTipo(const TitularDoTipo& t);
    void mostraCamposDoTipo(const CamposDoTipo& c);
    void mostraAvisoProposta(bool aviso);
    void CmbPlano_Click();
    // Back to the person's own plan after a refused change.
    void voltaAoPlanoAnterior(qint16 recusado);
    bool mostraPlano(qint16 plano);
    void TxtidTitConj_LostFocus();
    void cmdConfirma_Click();
    void CmdAcomp_Click();
    // The follow list beside the window, opened when it is not.
    QWidget* abreAcompanhamento(int esquerda);
    TelaGravacao leGravacao() const;
    bool salva();
    void recusaGravacao(const QString& mensagem, QWidget* foco);
    void TxtCap_LostFocus(int indice);
    void TxtCPFnovo_LostFocus();
    void TxtAdmissao_LostFocus();
    void TxtDatanasc_LostFocus();
    void Cmb_Cargo_LostFocus();
    void Cmb_Cargo_Click();
    void txtSalario_LostFocus();
    void aoSair(QObject* campo);
    void aoEntrar(QObject* campo);

    void carregaPessoa();
    bool mostraTitularDaPessoa(double cpfTitular);
    void mostraPessoa(const PessoaLida& p);
    void mostraDatasCarregadas(const TelaCarregada& tela);
    bool confereCarregada();
    // A titular's exclusion: only the demission date can be typed.
    void deixaSoDemissao();
    bool desfazExclusao();
    void terminaCarga(const CargaPessoa& carga, bool titular);
    // The CPF box emptied for another CPF.
    void recomecaCpf();
    // Another CPF typed over the person on screen: refused, his CPF put back.
    void recusaOutroCpf();
    void reiniciaParaCpf();
    void mostraCapitais(int quantos);
    // The validation pair while the data are confirmed; true when both passed.
    bool revalida();
    bool validaPessoa();
    bool validaEscala();
    TelaDigitacao leTela() const;
    void aplicaTela(const TelaDigitacao& tela);
    void focaCampo(Campo campo);
    void bloqueiaEntrada(bool bloqueia);
    void habilitaBotoes(int primeiro, int ultimo, bool habilitado);
    void preencheLista(QComboBox* lista, const QStringList& itens);
    void mostraPlanoNoMestre(qint16 plano);
    void escondeFramesPlanoMestre();
    QWidget* abreJanela(const QString& nome);
    void garanteCaixas(int quantas);
    void limpaPessoa();
    void mostraPlanoInicial(qint16 unico);
    int tipoEscolhido() const;
    qint16 planoEscolhido() const;

    Contexto& ctx_;
    EstadoDigitacao& estado_;
    DadosJanelaDigitacao janela_;
    ValidacaoMovimento validacao_;
    GravacaoMovimento gravacao_;
    // The CPF whose person the load put on screen (empty when none): a save
    // writes under that CPF only, whatever the box holds by then.
    QString cpfNaTela_;
    // The control the focus last entered; only it can be left.
    QPointer<QObject> comFoco_;
    // The controls whose leaving is being handled.
    std::vector<QObject*> saindo_;
    QPointer<QWidget> consulta_;

    QToolBar* Tbr_principal = nullptr;
    std::vector<QAction*> botoes_;
    QGroupBox* frDadosFunc = nullptr;
    QGroupBox* frDadosFatura = nullptr;
    QGroupBox* FrSelecao = nullptr;
    QComboBox* CmbTipo = nullptr;
    QLabel* lblTpMov = nullptr;
    QLineEdit* TxtCPF = nullptr;
    QLineEdit* TxtidTitConj = nullptr;
    QLabel* LblidTitConj = nullptr;
    QLineEdit* TxtCPFnovo = nullptr;
    QLabel* LblCPFnovo = nullptr;
    QLineEdit* TxtNome = nullptr;
    QLineEdit* txtNumdoc = nullptr;
    QLineEdit* txtDocDig = nullptr;
    QLineEdit* txtOrgao = nullptr;
    QLineEdit* txtEmissao = nullptr;
    QLineEdit* TxtDatanasc = nullptr;
    QComboBox* CmbSexo = nullptr;
    QComboBox* CmbEstcivil = nullptr;
    QComboBox* CmbBenef = nullptr;
    QLineEdit* TxtMatricula = nullptr;
    QLabel* lblMatricula = nullptr;
    QComboBox* Cmb_Cargo = nullptr;
    QLineEdit* txtCargo = nullptr;
    QLabel* lblCargo = nullptr;
    QLineEdit* TxtAdmissao = nullptr;
    QLabel* LblAdmissao = nullptr;
    QLineEdit* txtSalario = nullptr;
    QLabel* lblSalario = nullptr;
    QLabel* lblbenef = nullptr;
    QLabel* lblmsgalt = nullptr;
    QComboBox* CmbPlano = nullptr;
    QLineEdit* TxtDataVig = nullptr;
    QLabel* LblDataVig = nullptr;
    QLineEdit* TxtDatamov = nullptr;
    QLabel* LblDtMovim = nullptr;
    QLabel* lblVIGENCIA = nullptr;
    QScrollArea* areaCapitais_ = nullptr;
    QWidget* painelCapitais_ = nullptr;
    std::vector<QLineEdit*> TxtCap;
    std::vector<QLabel*> LblCap;
    QPushButton* cmdConfirma = nullptr;
    QPushButton* CmdAcomp = nullptr;
    QToolButton* picSalvar = nullptr;
    QLabel* lblFuncao = nullptr;
    QToolButton* PicDesprezar = nullptr;
    QLabel* lblDesprezar = nullptr;
};

}  // namespace kormov
