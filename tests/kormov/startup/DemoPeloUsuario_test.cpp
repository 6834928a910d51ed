// The demonstration group as scripts/demo gives it, its initial load received,
// and movement entry driven from the main window's toolbar with the pointer
// and the keyboard only, as a newcomer first tries it.
#include "kormov/reception/Recepcao.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/JanelaMestreFixture.h"
#include "tests/support/demo/FaturaDemo.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using namespace testsupport;
using platform::ui::MessageBoxSeam;

const QString kGrupoDaDemo = QStringLiteral("0123456780001");

class DemoPeloUsuarioTest : public JanelaMestreTest {
protected:
    void SetUp() override {
        JanelaMestreTest::SetUp();
        carrega();
        // The initial load as the demonstration insurer writes it, received
        // as the communication window receives a new group's.
        const QString arquivo =
            path(QStringLiteral("REC/C") + kGrupoDaDemo + QStringLiteral(".TXT"));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("REC"))));
        demo::cargaInicial(kGrupoDaDemo).grava(arquivo);
        contexto.Subgrupo_Atual.Codigo = kGrupoDaDemo;
        ASSERT_TRUE(kormov::Instancia_Recepcao(contexto).Recebe(arquivo, true));
        mestre->recarregaSubgrupos();
        escolheSubgrupo(kGrupoDaDemo);
        MessageBoxSeam::clear();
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

}  // namespace
