#include "platform/ui/MessageBox.h"
#include "tests/kormov/startup/JanelaMestreFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace testsupport;
using platform::ui::MessageBoxSeam;

class FrmManutencaoTest : public JanelaMestreTest {
protected:
    void SetUp() override {
        JanelaMestreTest::SetUp();
        povoaDoisSubgrupos(conexao);
        carrega();
        mestre->defineRelogio([] { return QDate(2026, 12, 10); });
    }

    QWidget* abreMenu(const QString& codigo) {
        escolheSubgrupo(codigo);
        MessageBoxSeam::clear();
        clicaBarra(QStringLiteral("manutenção"));
        return janela("frmManutencao");
    }
    static QRadioButton* opcao(QWidget* menu, const char* nome) {
        return menu->findChild<QRadioButton*>(QString::fromLatin1(nome));
    }
};

const char* const kEmMassa[] = {"opcImportacao", "OpcTransfInd", "OpcTransfMassa", "OpcAltCap"};

TEST_F(FrmManutencaoTest, SubgrupoLivreTemTodasAsOpcoesDeMovimento) {
    QWidget* menu = abreMenu(kAlfa);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
    EXPECT_TRUE(opcao(menu, "opcDigitacao")->isChecked());
    EXPECT_TRUE(opcao(menu, "opcDigitacao")->isEnabled());
    for (const char* nome : kEmMassa) {
        EXPECT_TRUE(opcao(menu, nome)->isEnabled()) << nome;
    }
}

TEST_F(FrmManutencaoTest, SubgrupoAguardandoFaturaSoDigitacao) {
    QWidget* menu = abreMenu(kBeta);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    const auto& aviso = MessageBoxSeam::shown()[0];
    EXPECT_TRUE(aviso.text.startsWith(
        QStringLiteral("ATENÇÃO!\r\n\r\nApólice/grupo aguardando recepção de fatura.\r\n")));
    EXPECT_TRUE(aviso.text.contains(QStringLiteral("consulta,  impressão")));
    EXPECT_EQ(aviso.icon, platform::ui::Icon::Information);
    EXPECT_TRUE(opcao(menu, "opcDigitacao")->isEnabled());
    for (const char* nome : kEmMassa) {
        EXPECT_FALSE(opcao(menu, nome)->isEnabled()) << nome;
    }
}

TEST_F(FrmManutencaoTest, JanelasDoMenuVoltamAoMenu) {
    const struct {
        const char* opcao;
        const char* janela;
    } casos[] = {
        {"opcDigitacao", "frmPrincipal"}, {"opcImportacao", "frmImportacao"},
        {"OpcTransfInd", "frmTransfInd"}, {"OpcTransfMassa", "frmTransfMassa"},
        {"OpcAltCap", "frmAltCap"},
    };
    QWidget* menu = abreMenu(kAlfa);
    ASSERT_NE(menu, nullptr);
    for (const auto& caso : casos) {
        opcao(menu, caso.opcao)->setChecked(true);
        menu->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QWidget* aberta = janela(caso.janela);
        ASSERT_NE(aberta, nullptr) << caso.janela;
        EXPECT_EQ(aberta->geometry(), kormov::kColunaTrabalho);
        EXPECT_FALSE(mestre->isEnabled());
        aberta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_NE(janela("frmManutencao"), nullptr);  // the menu is uncovered
        EXPECT_FALSE(mestre->isEnabled()) << caso.janela;
    }
    menu->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(janela("frmManutencao"), nullptr);
    EXPECT_TRUE(mestre->isEnabled());
}

}  // namespace
