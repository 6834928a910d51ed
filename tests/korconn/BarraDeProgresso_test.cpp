// The progress window driven through the library's BarraDeProgresso class.
#include "korconn/KorConn.h"
#include "platform/com/CriarObjeto.h"
#include "tests/korconn/BibliotecaInstalada.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QScreen>

#include <cmath>

namespace korconn::teste {
namespace {

using platform::Error;
using platform::com::CriarObjeto;
using platform::com::Ptr;

// Fixture that loads its own library copy. It records the top-level widgets before creating the
// _BarraDeProgresso object, so Janela finds only the window this copy makes. The other helpers
// dereference Janela() and its children without checking, so call them only after Animar has
// created the window.
class BarraDeProgressoTeste : public BibliotecaInstalada {
protected:
    void SetUp() override {
        BibliotecaInstalada::SetUp();
        antes_ = QApplication::topLevelWidgets();
        barra_ = CriarObjeto<_BarraDeProgresso>(ProgIdBarraDeProgresso);
    }

    // The window of this test's copy of the library.
    QWidget* Janela() const {
        // Both tests are needed: windows left by other tests can still be top-level widgets with
        // the same object name.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!antes_.contains(w) && w->objectName() == QLatin1String("frmBarraDeProgresso")) {
                return w;
            }
        }
        return nullptr;
    }
    QString Clip() const {
        const QMovie* filme =
            Janela()->findChild<QLabel*>(QStringLiteral("aniBarraDeProgresso"))->movie();
        // With no movie set this gives an empty string, which
        // AnEmptyClipNameSetsTheFlagWithoutAClip relies on.
        return filme ? QFileInfo(filme->fileName()).fileName() : QString();
    }
    QProgressBar& Progresso() const {
        return *Janela()->findChild<QProgressBar*>(QStringLiteral("pgbBarraDeProgresso"));
    }
    QString Rotulo() const {
        return Janela()->findChild<QLabel*>(QStringLiteral("lblBarraDeProgresso"))->text();
    }

    QWidgetList antes_;
    Ptr<_BarraDeProgresso> barra_;
};

// Animar takes the clip name (trimmed, so " FindComp.avi " plays FindComp.avi), the title (shown
// with a leading blank), the label and a value on a 0 to 100 bar. The flag goes from 0 to 1 once a
// step is shown.
TEST_F(BarraDeProgressoTeste, AnimarShowsTheStepAndStartsItsClip) {
    EXPECT_EQ(barra_->GetBarraDeProgressoLigada(), 0);
    barra_->Animar(QStringLiteral(" FindComp.avi "), QStringLiteral("Conectando..."),
                   QStringLiteral("Conectando ao servidor"), 6);
    ASSERT_NE(Janela(), nullptr);
    EXPECT_TRUE(Janela()->isVisible());
    EXPECT_EQ(Janela()->windowTitle(), QStringLiteral(" Conectando..."));
    EXPECT_EQ(Rotulo(), QStringLiteral("Conectando ao servidor"));
    EXPECT_EQ(Progresso().maximum(), 100);
    EXPECT_EQ(Progresso().value(), 6);
    EXPECT_EQ(Clip(), QStringLiteral("FindComp.avi"));
    EXPECT_EQ(barra_->GetBarraDeProgressoLigada(), 1);
}

TEST_F(BarraDeProgressoTeste, TheWindowIsCentredOnTheScreenWhenCreated) {
    barra_->Animar(QStringLiteral("FindFile.avi"), QStringLiteral("Pesquisando..."), {}, 6);
    const QSize tela = QGuiApplication::primaryScreen()->geometry().size();
    // Centred at creation, before the window system adds its frame.
    const QSize janela = Janela()->size();
    // The expected position is worked out at 15 units per pixel: half the screen less half the
    // window, rounded to nearest even, 0 if below 1, then divided by 15 and truncated. Example:
    // screen 1920 and window 401 give 14400 − 3007.5 = 11392.5, which rounds to 11392 and divides
    // to 759.
    const auto centro = [](int referencia, int tamanho) {
        const double x = std::nearbyint(referencia * 15 / 2.0 - tamanho * 15 / 2.0);
        return x < 1 ? 0 : static_cast<int>(x) / 15;
    };
    EXPECT_EQ(Janela()->pos(),
              QPoint(centro(tela.width(), janela.width()), centro(tela.height(), janela.height())));
}

// The flag decides the clip: Animar starts a new clip only when the flag is 0. Left at 1 after the
// first step, the second call still updates the value and the label but keeps the first clip.
TEST_F(BarraDeProgressoTeste, TheFlagDecidesWhetherANewClipStarts) {
    const struct {
        const char* caso;
        bool zerarFlag;
        const char* clipFinal;
    } casos[] = {
        {"flag put to 0 between steps", true, "DownNet.avi"},
        {"flag left at 1", false, "FindComp.avi"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        barra_->PutBarraDeProgressoLigada(0);
        barra_->Animar(QStringLiteral("FindComp.avi"), QStringLiteral("Preparando..."), {}, 7);
        if (caso.zerarFlag) {
            barra_->PutBarraDeProgressoLigada(0);
        }
        barra_->Animar(QStringLiteral("DownNet.avi"), QStringLiteral("Enviando..."),
                       QStringLiteral("arquivo"), 8);
        EXPECT_EQ(Clip(), QString::fromLatin1(caso.clipFinal));
        EXPECT_EQ(Progresso().value(), 8);
        EXPECT_EQ(Rotulo(), QStringLiteral("arquivo"));
    }
}

// An empty clip name still sets the flag to 1, so the next call does not start its clip and no
// movie is ever set.
TEST_F(BarraDeProgressoTeste, AnEmptyClipNameSetsTheFlagWithoutAClip) {
    barra_->Animar(QString(), QStringLiteral("Pesquisando..."), {}, 6);
    EXPECT_EQ(barra_->GetBarraDeProgressoLigada(), 1);
    barra_->Animar(QStringLiteral("FindFile.avi"), QStringLiteral("Pesquisando..."), {}, 7);
    EXPECT_EQ(Clip(), QString());
}

// A missing file fails with 53 and a file that is not an animation fails with 321, both under
// Animar's source. The flag stays 0 after the failure, and it is reset before each case.
TEST_F(BarraDeProgressoTeste, AClipThatCannotBePlayedFailsUnderTheSourceOfAnimar) {
    QFile falso(path(QStringLiteral("Falso.avi")));
    ASSERT_TRUE(falso.open(QIODevice::WriteOnly));
    falso.write("isto não é uma animação");
    falso.close();
    const struct {
        const char* clip;
        std::int32_t numero;
    } casos[] = {{"Ausente.avi", 53}, {"Falso.avi", 321}};
    for (const auto& caso : casos) {
        barra_->PutBarraDeProgressoLigada(0);
        try {
            barra_->Animar(QString::fromLatin1(caso.clip), QStringLiteral("x"), {}, 6);
            ADD_FAILURE() << caso.clip << " played";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), caso.numero) << caso.clip;
            EXPECT_EQ(e.source(), QStringLiteral("Barra De Progresso - Animar"));
        }
        EXPECT_EQ(barra_->GetBarraDeProgressoLigada(), 0);
    }
}

// A false final argument stops the bar: the bar is filled to 100, the window is hidden and the
// flag is set to 0. The next Animar reuses the same window, shows it again and, since the flag is
// 0, starts its clip.
TEST_F(BarraDeProgressoTeste, StoppingFillsTheBarAndHidesTheWindowForTheNextOperation) {
    barra_->Animar(QStringLiteral("FindFile.avi"), {}, {}, 100, false);
    ASSERT_NE(Janela(), nullptr);
    EXPECT_FALSE(Janela()->isVisible());
    EXPECT_EQ(Progresso().value(), 100);
    EXPECT_EQ(barra_->GetBarraDeProgressoLigada(), 0);

    QWidget* primeira = Janela();
    barra_->Animar(QStringLiteral("FileDelPermanente.avi"), QStringLiteral("Excluindo..."), {}, 6);
    EXPECT_EQ(Janela(), primeira);
    EXPECT_TRUE(Janela()->isVisible());
    EXPECT_EQ(Clip(), QStringLiteral("FileDelPermanente.avi"));
}

// close() returns false: the window refuses to close and stays visible.
TEST_F(BarraDeProgressoTeste, TheWindowCannotBeClosed) {
    barra_->Animar(QStringLiteral("FindComp.avi"), QStringLiteral("Conectando..."), {}, 6);
    EXPECT_FALSE(Janela()->close());
    EXPECT_TRUE(Janela()->isVisible());
}

}  // namespace
}  // namespace korconn::teste
