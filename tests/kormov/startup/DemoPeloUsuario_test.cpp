// The demonstration group as scripts/demo gives it, its initial load received,
// and movement entry driven from the main window's toolbar with the pointer
// and the keyboard only, as a newcomer first tries it.
#include "kormov/common/regras/Capital.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/reception/Recepcao.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/JanelaMestreFixture.h"
#include "tests/support/demo/FaturaDemo.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace {

using namespace testsupport;
using platform::ui::Answer;
using platform::ui::MessageBoxSeam;

const QString kGrupoDaDemo = QStringLiteral("0123456780001");
// The other group of the demonstration's policy.
const QString kOutroGrupoDaDemo = QStringLiteral("0123456780002");

class DemoPeloUsuarioTest : public JanelaMestreTest {
protected:
    void SetUp() override {
        JanelaMestreTest::SetUp();
        carrega();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("REC"))));
        recebeCargaInicial(kGrupoDaDemo);
        escolheSubgrupo(kGrupoDaDemo);
        MessageBoxSeam::clear();
    }

    // A group's initial load as the demonstration insurer writes it, received
    // as the communication window receives a new group's.
    void recebeCargaInicial(const QString& grupo) {
        const QString arquivo = path(QStringLiteral("REC/C") + grupo + QStringLiteral(".TXT"));
        demo::cargaInicial(grupo).grava(arquivo);
        contexto.Subgrupo_Atual.Codigo = grupo;
        ASSERT_TRUE(kormov::Instancia_Recepcao(contexto).Recebe(arquivo, true));
        mestre->recarregaSubgrupos();
    }

    // The main capital the plan's rule gives a titular of plan 1 of the
    // group: its scale read and applied by the routines movement entry uses.
    double capitalDaRegra(const QString& grupo, double salario) {
        EXPECT_TRUE(kormov::Carrega_Dados_Plano(contexto, grupo, 1));
        EXPECT_TRUE(kormov::Obtem_Limites_Escala(contexto, grupo, 1, 40, QString(), salario));
        double capital = 0;
        kormov::Calcula_Capital(contexto, salario, capital);
        return capital;
    }
    // Each titular's salary and main (MN) capital in the group, by CPF.
    QStringList capitaisMn(const QString& grupo) {
        QStringList linhas;
        const auto rs = conexao.query(
            QStringLiteral("SELECT MOV_CPF, MOV_TPMOV, MOV_SALARIO, MOV_COB_VALOR FROM MOVIMENTO "
                           "JOIN MOVIMENTO_COB ON MOV_COB_CODSBG = MOV_CODSBG AND MOV_COB_CPF = "
                           "MOV_CPF AND MOV_COB_TIPO = MOV_TIPO WHERE MOV_CODSBG = ? AND "
                           "MOV_TIPO = 1 AND MOV_COB_RAMO = 930 AND MOV_COB_COD = 19 "
                           "ORDER BY MOV_CPF"),
            {grupo});
        for (int i = 0; i < rs.recordCount(); ++i) {
            linhas << QStringLiteral("%1|%2|%3|%4")
                          .arg(static_cast<qint64>(rs.at(i, 0).toDouble()))
                          .arg(rs.at(i, 1).toInt())
                          .arg(rs.at(i, 2).toDouble())
                          .arg(rs.at(i, 3).toDouble());
        }
        return linhas;
    }
    // An item of a drop-down list chosen with the arrow keys, as the user
    // reaches it from the keyboard.
    static void escolheComSetas(QComboBox* lista, const QString& item) {
        ASSERT_NE(lista, nullptr);
        ASSERT_NE(lista->findText(item), -1)
            << item.toStdString() << " not offered by " << lista->objectName().toStdString();
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Home);
        for (int i = 0; i < lista->count() && lista->currentText() != item; ++i) {
            QTest::keyClick(lista, Qt::Key_Down);
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(lista->currentText(), item);
    }
    // Manutenção > the option, then OK.
    void abreManutencao(const char* opcao) {
        clicaNaBarra("frmMestre", "Tbr_mestre", QStringLiteral("manutenção"));
        clica(em("frmManutencao", opcao));
        clica(em("frmManutencao", "Command1"));
    }

    QWidget* naArea(const char* nome) const {
        QWidget* w = area->findChild<QWidget*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    template <class T = QWidget>
    T* em(const char* janela, const char* nome) const {
        QWidget* j = naArea(janela);
        T* c = j ? j->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    static void clica(QWidget* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->isVisible() && c->isEnabled()) << c->objectName().toStdString();
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
        QCoreApplication::processEvents();
    }
    void clicaNaBarra(const char* janela, const char* barra, const QString& chave) {
        auto* ferramentas = em<QToolBar>(janela, barra);
        ASSERT_NE(ferramentas, nullptr);
        for (QAction* acao : ferramentas->actions()) {
            if (acao->objectName() == chave) {
                clica(ferramentas->widgetForAction(acao));
                return;
            }
        }
        ADD_FAILURE() << "no button " << chave.toStdString();
    }
    // A click into a box, its text chosen whole, the new one typed over it
    // and the box left with Tab.
    static void digitaPorCima(QLineEdit* caixa, const QString& texto) {
        ASSERT_NE(caixa, nullptr);
        clica(caixa);
        QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caixa, texto);
        QTest::keyClick(caixa, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static QStringList mensagens() {
        QStringList textos;
        for (const auto& m : MessageBoxSeam::shown()) {
            textos << m.text;
        }
        return textos;
    }
    QString valor(const QString& sql) {
        return conexao.scalar(sql, {kGrupoDaDemo}).toString().trimmed();
    }
};

TEST_F(DemoPeloUsuarioTest, AlterarUmSeguradoDaCargaInicialComSalarioECapitalIea) {
    // Manutenção > Digitação > OK, then Alterar.
    clicaNaBarra("frmMestre", "Tbr_mestre", QStringLiteral("manutenção"));
    clica(em("frmManutencao", "opcDigitacao"));
    clica(em("frmManutencao", "Command1"));
    clicaNaBarra("frmPrincipal", "Tbr_principal", QStringLiteral("alterar"));

    auto* cpf = em<QLineEdit>("frmPrincipal", "TxtCPF");
    ASSERT_NE(cpf, nullptr);
    ASSERT_TRUE(cpf->hasFocus());
    QTest::keyClicks(cpf, QStringLiteral("11144477735"));
    QTest::keyClick(cpf, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    ASSERT_EQ(em<QLineEdit>("frmPrincipal", "TxtNome")->text(), QStringLiteral("JOSE DA SILVA"));

    digitaPorCima(em<QLineEdit>("frmPrincipal", "txtSalario"), QStringLiteral("4000"));
    digitaPorCima(em<QLineEdit>("frmPrincipal", "TxtCap_2"), QStringLiteral("50000"));
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    clica(em("frmPrincipal", "picSalvar"));

    // A new optional coverage asks for the proposal, then the save.
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Providenciar a impressão e o envio da Proposta de "
                                          "Adesão à Vantora com urgência"),
                           QStringLiteral("Alteração efetuada com sucesso")}))
        << mensagens().join(u'|').toStdString();
    const QString pessoa = QStringLiteral(
        " FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = "
        "11144477735 AND MOV_TIPO = 1");
    EXPECT_EQ(valor(QStringLiteral("SELECT MOV_TPMOV") + pessoa), QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT MOV_SALARIO") + pessoa).toDouble(), 4000.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT MOV_NOME") + pessoa), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT MOV_COB_VALOR FROM MOVIMENTO_COB WHERE "
                                   "MOV_COB_CODSBG = ? AND MOV_COB_CPF = 11144477735 AND "
                                   "MOV_COB_COD = 27"))
                  .toDouble(),
              50000.0);
    // The other two lives of the load are left as they came.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO WHERE MOV_CODSBG = ? AND "
                                   "MOV_TPMOV = 0")),
              QStringLiteral("2"));
}

// The initial load gives every life the main capital its plan's rule gives
// his salary, so that an alteration saved without a change keeps it.
TEST_F(DemoPeloUsuarioTest, CapitalDaCargaInicialSegueARegraEAlteracaoSemMudancaOMantem) {
    const QStringList carregados = capitaisMn(kGrupoDaDemo);
    ASSERT_EQ(carregados.size(), 3);
    for (const QString& vida : carregados) {
        const QStringList c = vida.split(u'|');
        EXPECT_EQ(c.at(3).toDouble(), capitalDaRegra(kGrupoDaDemo, c.at(2).toDouble()))
            << vida.toStdString();
    }
    escolheSubgrupo(kGrupoDaDemo);
    MessageBoxSeam::clear();

    clicaNaBarra("frmMestre", "Tbr_mestre", QStringLiteral("manutenção"));
    clica(em("frmManutencao", "opcDigitacao"));
    clica(em("frmManutencao", "Command1"));
    for (const QString& vida : carregados) {
        const QString cpf = vida.section(u'|', 0, 0);
        SCOPED_TRACE(cpf.toStdString());
        MessageBoxSeam::clear();
        clicaNaBarra("frmPrincipal", "Tbr_principal", QStringLiteral("alterar"));
        auto* caixa = em<QLineEdit>("frmPrincipal", "TxtCPF");
        ASSERT_NE(caixa, nullptr);
        ASSERT_TRUE(caixa->hasFocus());
        QTest::keyClicks(caixa, cpf);
        QTest::keyClick(caixa, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
        clica(em("frmPrincipal", "picSalvar"));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Alteração efetuada com sucesso")})
            << mensagens().join(u'|').toStdString();
    }
    // Each capital as it came; only the movement type tells the alteration.
    QStringList esperados;
    for (const QString& vida : carregados) {
        QStringList c = vida.split(u'|');
        c[1] = QStringLiteral("2");
        esperados << c.join(u'|');
    }
    EXPECT_EQ(capitaisMn(kGrupoDaDemo), esperados);
}

// The policy's second group is a destination the individual transfer offers:
// a titular moved there takes the capital of that group's own scale.
TEST_F(DemoPeloUsuarioTest, TransferenciaIndividualParaOOutroGrupoDaApolice) {
    recebeCargaInicial(kOutroGrupoDaDemo);
    escolheSubgrupo(kGrupoDaDemo);
    MessageBoxSeam::clear();

    abreManutencao("OpcTransfInd");
    auto* cpf = em<QLineEdit>("frmTransfInd", "TxtCPFInd");
    ASSERT_NE(cpf, nullptr);
    clica(cpf);
    QTest::keyClicks(cpf, QStringLiteral("52998224725"));
    QTest::keyClick(cpf, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(em<QLabel>("frmTransfInd", "LblNome")->text().trimmed(), QStringLiteral("ANA SOUZA"));
    escolheComSetas(em<QComboBox>("frmTransfInd", "CmbGrpParaMas"), QStringLiteral("0002"));
    escolheComSetas(em<QComboBox>("frmTransfInd", "CmbPlnParaMas"), QStringLiteral("0001"));
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    clica(em("frmTransfInd", "CmdOK"));

    ASSERT_FALSE(MessageBoxSeam::shown().empty());
    EXPECT_EQ(MessageBoxSeam::shown().front().text,
              QStringLiteral("ATENÇÃO, ESTA TRANSFERÊNCIA NÃO PODERÁ SER DESFEITA. DESEJA "
                             "CONTINUAR?"))
        << mensagens().join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT MOV_TPMOV FROM MOVIMENTO WHERE MOV_CODSBG = ? AND "
                                   "MOV_CPF = 52998224725 AND MOV_TIPO = 1")),
              QStringLiteral("5"));
    const double capital = capitalDaRegra(kOutroGrupoDaDemo, 4200);
    EXPECT_EQ(
        capitaisMn(kOutroGrupoDaDemo),
        (QStringList{
            QStringLiteral("48392017650|0|6100|%1").arg(capitalDaRegra(kOutroGrupoDaDemo, 6100)),
            QStringLiteral("52998224725|4|4200|%1").arg(capital)}));
    // The other group's scale, not the one the titular left.
    EXPECT_NE(capital, capitalDaRegra(kGrupoDaDemo, 4200));
}

// The whole plan of the first group moved to the second by the mass transfer.
TEST_F(DemoPeloUsuarioTest, TransferenciaEmMassaParaOOutroGrupoDaApolice) {
    recebeCargaInicial(kOutroGrupoDaDemo);
    escolheSubgrupo(kGrupoDaDemo);
    MessageBoxSeam::clear();

    abreManutencao("OpcTransfMassa");
    escolheComSetas(em<QComboBox>("frmTransfMassa", "CmbPlnDeMas"), QStringLiteral("0001"));
    escolheComSetas(em<QComboBox>("frmTransfMassa", "CmbGrpParaMas"), QStringLiteral("0002"));
    escolheComSetas(em<QComboBox>("frmTransfMassa", "CmbPlnParaMas"), QStringLiteral("0001"));
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    clica(em("frmTransfMassa", "CmdOK"));

    ASSERT_FALSE(MessageBoxSeam::shown().empty());
    EXPECT_EQ(MessageBoxSeam::shown().front().text,
              QStringLiteral("ATENÇÃO, ESTA TRANSFERÊNCIA NÃO PODERÁ SER DESFEITA. DESEJA "
                             "CONTINUAR?"))
        << mensagens().join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO WHERE MOV_CODSBG = ? AND "
                                   "MOV_TPMOV = 5")),
              QStringLiteral("3"));
    QStringList esperados;
    const std::pair<const char*, int> vidas[] = {
        {"11144477735", 3500}, {"39053344705", 2800}, {"48392017650", 6100}, {"52998224725", 4200}};
    for (const auto& [cpf, salario] : vidas) {
        // MARIA was there already; the others came by the transfer.
        const bool jaEstava = QString::fromLatin1(cpf) == u"48392017650";
        esperados << QStringLiteral("%1|%2|%3|%4")
                         .arg(QString::fromLatin1(cpf))
                         .arg(jaEstava ? 0 : 4)
                         .arg(salario)
                         .arg(capitalDaRegra(kOutroGrupoDaDemo, salario));
    }
    EXPECT_EQ(capitaisMn(kOutroGrupoDaDemo), esperados);
}

}  // namespace
