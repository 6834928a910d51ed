/*
 * Drives start-up from the splash: inicia shows the splash, and only pressing its OK, by click,
 * Return or keypad Enter, runs the start-up checks. The tests fix the order seen from outside: the
 * folder check comes first and ends with an information box before any lock is taken, the
 * single-instance lock is checked next, and only then does the frame appear with the picture
 * window and the main window side by side. SingleInstance objects made by the tests probe whether
 * the running program holds the lock.
 */
#include "tests/support/StartupFixture.h"

#include "kormov/startup/JanelasTrabalho.h"
#include "kormov/startup/MDIForm1.h"
#include "kormov/startup/frmFigura.h"
#include "kormov/startup/frmMestre.h"
#include "kormov/startup/frmSplash.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/shell/SingleInstance.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <string>

namespace {

using namespace startuptest;
using platform::shell::SingleInstance;
using platform::ui::Icon;

// Title of the boxes the splash's checks show.
const QString kTitulo = QStringLiteral("Vantora - Movimentação Eletrônica de Segurados");

// The ways a user presses the splash's OK.
enum class ComoOk { Clique, Return, Enter };

// Return and keypad Enter are separate keys; keypad Enter needs KeypadModifier to arrive as the
// keypad key.
void pressionaOk(kormov::frmSplash& splash, ComoOk como) {
    switch (como) {
        case ComoOk::Clique:
            QTest::mouseClick(&splash.Command1(), Qt::LeftButton);
            break;
        case ComoOk::Return:
            QTest::keyClick(&splash, Qt::Key_Return);
            break;
        case ComoOk::Enter:
            QTest::keyClick(&splash, Qt::Key_Enter, Qt::KeypadModifier);
            break;
    }
}

class SplashOk : public StartupTest, public ::testing::WithParamInterface<ComoOk> {};

TEST_P(SplashOk, FromAnotherFolderShowsTheInstallationMessageAndEnds) {
    // The build folder is not the program folder, so the folder check fails.
    auto& inicio = inicia(testsupport::buildPath(QStringLiteral("kormov")));
    ASSERT_TRUE(inicio.splash() != nullptr);
    EXPECT_TRUE(inicio.splash()->isVisible());

    pressionaOk(*inicio.splash(), GetParam());

    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, kTitulo);
    EXPECT_EQ(shown()[0].icon, Icon::Information);
    EXPECT_EQ(shown()[0].buttons, platform::ui::Buttons::Ok);
    // The same text mensagemPastaIncorreta builds, with the real program folder spliced in.
    EXPECT_EQ(shown()[0].text,
              QStringLiteral("ATENÇÃO!\r\n\r\nPara que o KORMOV funcione, o mesmo deverá ser "
                             "instalado no diretório ") +
                  platform::programFolder() +
                  QStringLiteral(", que é o seu diretório padrão.\r\n\r\nQualquer dúvida, favor "
                                 "entrar em contato com o nosso Departamento de Informática - "
                                 "HelpKor.\r\nTelefone: 0800-3141500"));
    EXPECT_TRUE(platform::shell::programEnded());
    // Nothing else has happened: no frame, and no lock taken.
    EXPECT_EQ(inicio.frame(), nullptr);
    // The lock is still free, which shows the folder check ended the program before the instance
    // check ran.
    SingleInstance outra(SingleInstance::defaultPath());
    EXPECT_EQ(outra.tryAcquire(), SingleInstance::Result::Acquired);
}

TEST_P(SplashOk, FromTheProgramFolderShowsFramePlaceholderAndMainWindow) {
    auto& inicio = inicia(folder());
    // QPointer turns null once the splash is deleted, so the check after OK does not touch a dead
    // object.
    QPointer<kormov::frmSplash> splash = inicio.splash();

    pressionaOk(*splash, GetParam());
    // The splash is deleted later, so deferred deletes must be processed before asking whether it
    // is gone.
    flushDeletes();

    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(platform::shell::programEnded());
    EXPECT_TRUE(splash.isNull()) << "the splash is unloaded";
    kormov::MDIForm1* frame = inicio.frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("KORMOV 6.4"));

    auto* figura = child(frame, "frmFigura");
    ASSERT_NE(figura, nullptr);
    EXPECT_TRUE(figura->isVisible());
    // The picture window starts where the main window ends: the main window spans x 0 to 372
    // (width 373), the picture window x 373 to 792 (width 420), both 492 high.
    EXPECT_EQ(figura->geometry(), QRect(373, 0, 420, 492));

    auto* mestre = child(frame, "frmMestre");
    ASSERT_NE(mestre, nullptr);
    EXPECT_TRUE(mestre->isVisible());
    EXPECT_TRUE(mestre->isEnabled());
    EXPECT_EQ(mestre->geometry(), QRect(0, 0, 373, 492));
}

// Indexed by the enum's value, so the order here must follow ComoOk's declaration.
std::string nomeComoOk(const ::testing::TestParamInfo<ComoOk>& info) {
    static const char* const nomes[] = {"Clique", "Return", "Enter"};
    return nomes[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Formas, SplashOk,
                         ::testing::Values(ComoOk::Clique, ComoOk::Return, ComoOk::Enter),
                         nomeComoOk);

// With the lock already held the splash still appears and shows no box; the refusal comes only
// after OK.
TEST_F(StartupTest, ASecondInstanceShowsItsSplashAndIsRefusedAfterOk) {
    SingleInstance primeira(SingleInstance::defaultPath());
    ASSERT_EQ(primeira.tryAcquire(), SingleInstance::Result::Acquired);

    auto& inicio = inicia(folder());
    ASSERT_NE(inicio.splash(), nullptr);
    EXPECT_TRUE(inicio.splash()->isVisible());
    EXPECT_TRUE(shown().empty());

    QTest::mouseClick(&inicio.splash()->Command1(), Qt::LeftButton);

    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, kTitulo);
    EXPECT_EQ(shown()[0].icon, Icon::Critical);
    EXPECT_EQ(shown()[0].text,
              QStringLiteral("Já existe uma instância deste programa sendo executada!\r\n\r\n"
                             "O Kormov será encerrado."));
    EXPECT_TRUE(platform::shell::programEnded());
    EXPECT_EQ(inicio.frame(), nullptr);
}

// Both checks would fail here, yet exactly one box appears, and it is the folder box.
TEST_F(StartupTest, ASecondInstanceFromAnotherFolderFailsTheFolderCheckFirst) {
    SingleInstance primeira(SingleInstance::defaultPath());
    ASSERT_EQ(primeira.tryAcquire(), SingleInstance::Result::Acquired);

    auto& inicio = inicia(folder() + QStringLiteral("2"));
    QTest::mouseClick(&inicio.splash()->Command1(), Qt::LeftButton);

    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].icon, Icon::Information);
    EXPECT_TRUE(shown()[0].text.startsWith(QStringLiteral("ATENÇÃO!")));
    EXPECT_TRUE(platform::shell::programEnded());
}

// The lock is held while the frame exists and released only once the start-up object is reset and
// its widgets are actually deleted.
TEST_F(StartupTest, TheRunningProgramHoldsTheInstanceUntilItsFrameGoes) {
    auto& inicio = inicia(folder());
    QTest::mouseClick(&inicio.splash()->Command1(), Qt::LeftButton);
    ASSERT_NE(inicio.frame(), nullptr);
    {
        SingleInstance outra(SingleInstance::defaultPath());
        EXPECT_EQ(outra.tryAcquire(), SingleInstance::Result::HeldByAnother);
    }
    inicio_.reset();
    flushDeletes();
    SingleInstance depois(SingleInstance::defaultPath());
    EXPECT_EQ(depois.tryAcquire(), SingleInstance::Result::Acquired);
}

// Escape is ignored by the splash: it stays open and shows nothing.
TEST_F(StartupTest, EscapeDoesNotCloseTheSplash) {
    auto& inicio = inicia(folder());
    QTest::keyClick(inicio.splash(), Qt::Key_Escape);
    ASSERT_NE(inicio.splash(), nullptr);
    EXPECT_TRUE(inicio.splash()->isVisible());
    EXPECT_TRUE(shown().empty());
}

}  // namespace
