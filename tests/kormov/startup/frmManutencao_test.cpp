/*
 * Tests the maintenance menu frmManutencao, opened from the main window's toolbar. A sub-group
 * awaiting its invoice (kBeta) gets an information box and loses the bulk-movement options but
 * keeps typing and the backup options, while kAlfa keeps them all. Each option's OK opens its
 * window over the work column, and the main window stays disabled until the menu itself closes.
 * SetUp gives janelas the frame's unload and reload callbacks so compaction can replace the main
 * window, and fixes the main window's clock so date-dependent behaviour repeats.
 */
#include "platform/settings/Settings.h"
#include "platform/shell/ProgramEnd.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/JanelaMestreFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace testsupport;
using platform::ui::MessageBoxSeam;

class FrmManutencaoTest : public JanelaMestreTest {
protected:
    void SetUp() override {
        JanelaMestreTest::SetUp();
        // ALFA, free for movement, and BETA, awaiting its invoice.
        povoaDoisSubgrupos(conexao);
        // As the frame does: the main window unloaded and loaded anew.
        janelas->defineCargaMestre(
            [this] {
                // Unload: hide at once, delete later, and clear mestre so the reload callback
                // knows a new window is needed.
                if (mestre) {
                    mestre->hide();
                    mestre->deleteLater();
                    mestre = nullptr;
                }
            },
            [this]() -> QWidget* {
                // Reload only when unloaded; otherwise the current window is handed back, so a
                // reload without an unload reuses the same window.
                if (!mestre) {
                    carrega();
                }
                return mestre.data();
            });
        carrega();
        // A fixed clock so deadlines and warnings do not depend on the day the tests run.
        mestre->defineRelogio([] { return QDate(2026, 12, 10); });
    }

    // The sub-group is chosen before opening, since the menu's options depend on it, and the seam
    // is cleared so only the menu's own boxes are counted.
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

// The options expected to be disabled while an invoice is awaited.
const char* const kEmMassa[] = {"opcImportacao", "OpcTransfInd", "OpcTransfMassa", "OpcAltCap"};

TEST_F(FrmManutencaoTest, SubgrupoLivreTemTodasAsOpcoesDeMovimento) {
    QWidget* menu = abreMenu(kAlfa);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
    // Typing is the option checked when the menu opens.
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
    // The double space is part of the expected text.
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
    // Each window, once closed, uncovers the menu, and the main window stays disabled throughout
    // because the menu is still open.
    for (const auto& caso : casos) {
        opcao(menu, caso.opcao)->setChecked(true);
        menu->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QWidget* aberta = janela(caso.janela);
        ASSERT_NE(aberta, nullptr) << caso.janela;
        EXPECT_EQ(aberta->geometry(), kormov::kColunaTrabalho);
        EXPECT_FALSE(mestre->isEnabled());
        aberta->close();
        // Closing deletes the window later; processing deferred deletes makes it disappear before
        // the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_NE(janela("frmManutencao"), nullptr);  // the menu is uncovered
        EXPECT_FALSE(mestre->isEnabled()) << caso.janela;
    }
    // Command2 closes the menu itself, and only then is the main window enabled again.
    menu->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(janela("frmManutencao"), nullptr);
    EXPECT_TRUE(mestre->isEnabled());
}

TEST_F(FrmManutencaoTest, BackupPeloMenu) {
    // Awaiting an invoice blocks movements, not the backup or compaction.
    QWidget* menu = abreMenu(kBeta);  // awaiting its invoice: the backup stays
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(opcao(menu, "Opt_BckBanco")->isEnabled());
    EXPECT_TRUE(opcao(menu, "Opt_Compact")->isEnabled());
    opcao(menu, "Opt_BckBanco")->setChecked(true);
    auto* ok = menu->findChild<QPushButton*>(QStringLiteral("Command1"));

    MessageBoxSeam::clear();
    // Answering No to the confirmation copies nothing.
    MessageBoxSeam::setNextAnswer(platform::ui::Answer::No);
    ok->click();
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text,
              QStringLiteral("Tecle 'SIM' para Confirmar o backup do Banco de Dados"));
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::None);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("KORMOV_BCK.MDB"))));

    MessageBoxSeam::clear();
    MessageBoxSeam::setNextAnswer(platform::ui::Answer::Yes);
    ok->click();
    // The confirmation and then the success report.
    ASSERT_EQ(MessageBoxSeam::shown().size(), 2u);
    EXPECT_TRUE(MessageBoxSeam::shown()[1].text.startsWith(
        QStringLiteral("Banco de Dados copiado com sucesso!")));
    // The copy opens as a database with the same password and holds the same two PARAMETRO rows.
    platform::db::Connection copia;
    copia.open(path(QStringLiteral("KORMOV_BCK.MDB")), platform::Settings().databasePassword());
    EXPECT_EQ(copia.scalar(QStringLiteral("SELECT count(*) FROM PARAMETRO")).toInt(), 2);
    EXPECT_FALSE(mestre->isEnabled());
    EXPECT_NE(janela("frmManutencao"), nullptr);
}

TEST_F(FrmManutencaoTest, CompactacaoDevolveOMesmoSubgrupo) {
    QWidget* menu = abreMenu(kBeta);
    ASSERT_NE(menu, nullptr);
    // Remembered so the reloaded main window can be compared with it.
    const int escolhido = mestre->subgrupoSelecionado();
    const QPointer<kormov::frmMestre> antigo = mestre;
    // The file is held only by the program's own connection while it is compacted.
    conexao.close();  // only the program's connection stays on the file
    opcao(menu, "Opt_Compact")->setChecked(true);
    MessageBoxSeam::clear();
    MessageBoxSeam::setNextAnswer(platform::ui::Answer::Yes);
    menu->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // Lets the old main window's deferred deletion take effect.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(platform::shell::programEnded());
    // The old window is gone and a new one was loaded through the callbacks set up in SetUp, with
    // the same sub-group selected and the context still on BETA.
    EXPECT_TRUE(antigo.isNull());  // the main window was loaded anew
    ASSERT_NE(mestre, nullptr);
    EXPECT_EQ(mestre->subgrupoSelecionado(), escolhido);
    EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, kBeta);
    EXPECT_FALSE(mestre->isEnabled());
    EXPECT_NE(janela("frmManutencao"), nullptr);
    ASSERT_TRUE(contexto.Conexao_Banco.isOpen());
    EXPECT_EQ(
        contexto.Conexao_Banco.scalar(QStringLiteral("SELECT count(*) FROM PARAMETRO")).toInt(), 2);
    // Other boxes may precede the success report, so every recorded box is searched.
    bool compactado = false;
    for (const auto& m : MessageBoxSeam::shown()) {
        compactado =
            compactado || m.text == QStringLiteral("Banco de dados compactado com sucesso");
    }
    EXPECT_TRUE(compactado);

    // Declined: the same sub-group chosen again in the same main window.
    const QPointer<kormov::frmMestre> atual = mestre;
    // Declining the compaction reloads nothing: the same window stays, with the same sub-group.
    MessageBoxSeam::clear();
    MessageBoxSeam::setNextAnswer(platform::ui::Answer::No);
    menu->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(mestre, atual);
    EXPECT_EQ(mestre->subgrupoSelecionado(), escolhido);
    EXPECT_FALSE(mestre->isEnabled());
}

}  // namespace
