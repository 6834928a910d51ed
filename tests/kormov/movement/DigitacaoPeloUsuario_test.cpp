// The entry window driven only with the pointer and the keyboard, as a
// person at the desk drives it: clicks on the real controls, typed keys, Tab.
#include "tests/kormov/movement/DigitacaoFixture.h"

#include <qpa/qwindowsysteminterface.h>
#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace {

using namespace testsupport;
using platform::ui::MessageBoxSeam;

const QString kOutroSegurado = QStringLiteral(
    "Dados em Manutenção - Para selecionar outro segurado, clique no botão desprezar.");

class DigitacaoPeloUsuarioTest : public DigitacaoTest {
protected:
    void SetUp() override {
        DigitacaoTest::SetUp();
        // A number the identity check accepts: the stored one opens with a
        // sequence it refuses.
        conexao.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_DOCTO_NUM = '24681357'"));
        // The optional coverage of the job-title plan with its limits.
        conexao.execute(
            QStringLiteral("INSERT INTO PLANO_LIMITE_COB (PLL_CODSBG, PLL_PLANO, PLL_TIPO_DEP, "
                           "PLL_COD_RAMO, PLL_COD_COB, PLL_LIMITE_CAP_MIN, PLL_LIMITE_CAP_MAX) "
                           "VALUES (?, ?, 1, 930, 57, 0, 100000)"),
            {kGrupo, kPlanoCargo});
    }
    void clicaNoControle(const char* nome) {
        QWidget* c = w(nome);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->isVisible() && c->isEnabled()) << nome;
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
        QCoreApplication::processEvents();
    }
    // A click as the window system hands it over: press and release both
    // queued before the program sees the press, as they are when the
    // handlers of the press take longer than the finger on the button.
    void clicaComAFilaDoSistema(const char* nome) {
        QWidget* c = w(nome);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->isVisible() && c->isEnabled()) << nome;
        QWindow* janela = c->window()->windowHandle();
        ASSERT_NE(janela, nullptr);
        const QPoint local = c->mapTo(c->window(), c->rect().center());
        const QPoint global = c->mapToGlobal(c->rect().center());
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            janela, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            janela, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void clicaNaBarra(const QString& chave) {
        auto* barra = w<QToolBar>("Tbr_principal");
        for (QAction* a : barra->actions()) {
            if (a->objectName() == chave) {
                QWidget* b = barra->widgetForAction(a);
                ASSERT_NE(b, nullptr);
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no button " << chave.toStdString();
    }
    // A click into a box, its whole text chosen with a double click, the new
    // text typed over it and the box left with Tab.
    void digitaPorCima(const char* nome, const QString& t) {
        QLineEdit* e = caixa(nome);
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        QTest::mouseDClick(e, Qt::LeftButton, {}, e->rect().center());
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    QString coluna(double cpf, const char* nome) {
        return conexao
            .scalar(QStringLiteral("SELECT %1 FROM MOVIMENTO WHERE MOV_CODSBG = ? AND "
                                   "MOV_CPF = ? AND MOV_TIPO = 1")
                        .arg(QString::fromLatin1(nome)),
                    {kGrupo, cpf})
            .toString()
            .trimmed();
    }
};

TEST_F(DigitacaoPeloUsuarioTest, AnotherCpfTypedOverALoadedPersonNeverTakesHisData) {
    clicaNaBarra(QStringLiteral("alterar"));
    digitaPorCima("TxtCPF", cpfTexto(kCpfTitular));
    ASSERT_EQ(texto("TxtNome"), QStringLiteral("JOAO DA SILVA"));
    ASSERT_EQ(focado(), QStringLiteral("picSalvar"));

    // Another insured's CPF typed into the box while JOAO is on screen.
    limpaMensagens();
    digitaPorCima("TxtCPF", cpfTexto(kPendente));
    EXPECT_EQ(mensagens(), QStringList{kOutroSegurado});
    EXPECT_EQ(texto("TxtCPF"), cpfTexto(kCpfTitular));
    EXPECT_EQ(texto("TxtNome"), QStringLiteral("JOAO DA SILVA"));

    // The save writes JOAO's own row, and the other person's stays his.
    limpaMensagens();
    clicaNoControle("picSalvar");
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Alteração efetuada com sucesso")})
        << mensagens().join(u'|').toStdString();
    EXPECT_EQ(coluna(kPendente, "MOV_NOME"), QStringLiteral("PEDRO PENDENTE"));
    EXPECT_EQ(coluna(kPendente, "MOV_TPMOV"), QStringLiteral("1"));
    EXPECT_EQ(coluna(kCpfTitular, "MOV_NOME"), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(coluna(kCpfTitular, "MOV_TPMOV"), QStringLiteral("2"));

    // The same CPF typed again over its person asks nothing, as before.
    digitaPorCima("TxtCPF", cpfTexto(kCpfTitular));
    ASSERT_EQ(texto("TxtNome"), QStringLiteral("JOAO DA SILVA"));
    limpaMensagens();
    digitaPorCima("TxtCPF", cpfTexto(kCpfTitular));
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(texto("TxtNome"), QStringLiteral("JOAO DA SILVA"));
}

TEST_F(DigitacaoPeloUsuarioTest, TheSaveRefusesACpfThatIsNotThePersonsOnScreen) {
    clicaNaBarra(QStringLiteral("alterar"));
    digitaPorCima("TxtCPF", cpfTexto(kCpfTitular));
    ASSERT_EQ(texto("TxtNome"), QStringLiteral("JOAO DA SILVA"));
    // However the box came to hold another CPF, the save does not write under it.
    caixa("TxtCPF")->setText(cpfTexto(kPendente));
    limpaMensagens();
    clicaNoControle("picSalvar");
    EXPECT_EQ(mensagens(), QStringList{kOutroSegurado});
    EXPECT_EQ(texto("TxtCPF"), cpfTexto(kCpfTitular));
    EXPECT_EQ(coluna(kPendente, "MOV_NOME"), QStringLiteral("PEDRO PENDENTE"));
    EXPECT_EQ(coluna(kCpfTitular, "MOV_TPMOV"), QStringLiteral("0"));
}

TEST_F(DigitacaoPeloUsuarioTest, OneClickOnSalvarAfterTheConfirmationSaves) {
    clicaNaBarra(QStringLiteral("incluir"));
    digitaPorCima("TxtCPF", cpfTexto(kNovo));
    escolhePlano(kPlanoCargo);
    digitaPorCima("TxtNome", QStringLiteral("ana souza"));
    digitaPorCima("TxtDatanasc", QStringLiteral("15/06/1970"));
    escolhe("CmbSexo", 1);
    digitaPorCima("TxtMatricula", QStringLiteral("M-1"));
    escolhe("Cmb_Cargo", lista("Cmb_Cargo")->findText(QStringLiteral("GERENTE")));
    digitaPorCima("TxtAdmissao", QStringLiteral("01/04/2008"));
    digitaPorCima("txtSalario", QStringLiteral("2000"));
    limpaMensagens();
    clicaNoControle("cmdConfirma");
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    // The confirmation leaves the focus in the first capital box.
    ASSERT_EQ(focado(), QStringLiteral("TxtCap_1"));
    digitaPorCima("TxtCap_1", QStringLiteral("100000"));
    // Back into the optional one, left empty, and straight to Salvar.
    QTest::mouseClick(capital(2), Qt::LeftButton, {}, capital(2)->rect().center());
    ASSERT_EQ(focado(), QStringLiteral("TxtCap_2"));
    ASSERT_TRUE(texto("TxtCap_2").isEmpty());

    clicaComAFilaDoSistema("picSalvar");
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Inclusão efetuada com sucesso")})
        << mensagens().join(u'|').toStdString();
    EXPECT_EQ(coluna(kNovo, "MOV_NOME"), QStringLiteral("ANA SOUZA"));
    EXPECT_TRUE(texto("TxtCPF").isEmpty());
}

}  // namespace
