/*
 * Drives the program's main frame after the splash's first button is pressed. It checks where the
 * banner and help icon sit, the placeholder's labels, and how the frame's window list opens
 * working windows over the client area, locks the main window while they are open and gives it
 * back when the opener's window unloads. It also covers the hourglass option, reloading an
 * unloaded main window, closing the frame with help open, opening help by F1 or by the icon, the
 * help index's links, and the message shown when the help folder is missing. JanelaTeste plays a
 * working window, and FrameTest holds the frame and its two client-area children for each test.
 */
#include "tests/support/StartupFixture.h"

#include "kormov/startup/Ajuda.h"
#include "kormov/startup/JanelasTrabalho.h"
#include "kormov/startup/MDIForm1.h"
#include "kormov/startup/frmFigura.h"
#include "kormov/startup/frmMestre.h"
#include "kormov/startup/frmSplash.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

namespace {

using namespace startuptest;
using kormov::Origem;

// A working window as the program's windows are: its "Voltar" unloads it.
class JanelaTeste : public QWidget {
public:
    // Voltar closes the window; the tests expect this to unload it, so their QPointer is null once
    // the deferred deletes run.
    explicit JanelaTeste(const char* nome) {
        setObjectName(QString::fromLatin1(nome));
        auto* layout = new QVBoxLayout(this);
        auto* voltar = new QPushButton(QStringLiteral("Voltar"), this);
        voltar->setObjectName(QStringLiteral("cmdVoltar"));
        layout->addWidget(voltar);
        connect(voltar, &QPushButton::clicked, this, &QWidget::close);
    }

    // The pointer in force while the window showed (its load).
    Qt::CursorShape cursorAoMostrar = Qt::ArrowCursor;

protected:
    // Records the override cursor only when one is set, so a window shown without an override
    // keeps ArrowCursor. The hourglass test reads this value after the opener has already restored
    // the pointer.
    void showEvent(QShowEvent* e) override {
        if (const QCursor* c = QApplication::overrideCursor()) {
            cursorAoMostrar = c->shape();
        }
        QWidget::showEvent(e);
    }
};

class FrameTest : public StartupTest {
protected:
    // Starts the program in the fixture's folder, presses the splash's Command1 and flushes the
    // deferred deletes before the frame and its frmMestre and frmFigura children are looked up.
    void SetUp() override {
        StartupTest::SetUp();
        auto& inicio = inicia(folder());
        QTest::mouseClick(&inicio.splash()->Command1(), Qt::LeftButton);
        flushDeletes();
        frame_ = inicio.frame();
        ASSERT_NE(frame_, nullptr);
        mestre_ = child(frame_, "frmMestre");
        figura_ = child(frame_, "frmFigura");
        ASSERT_NE(mestre_, nullptr);
        ASSERT_NE(figura_, nullptr);
    }

    // True when `janela` lies over `baixo` in the client area.
    static bool sobre(QWidget* janela, QWidget* baixo) {
        // Qt keeps a parent's children in stacking order, with later ones on top, so an equal
        // geometry plus a later index means the window covers `baixo`.
        const QObjectList& filhos = janela->parentWidget()->children();
        return janela->geometry() == baixo->geometry() &&
               filhos.indexOf(janela) > filhos.indexOf(baixo);
    }

    // Presses the window's Voltar and flushes deferred deletes, so any QPointer to the window is
    // null afterwards.
    static void voltar(QWidget* janela) {
        QTest::mouseClick(child<QPushButton>(janela, "cmdVoltar"), Qt::LeftButton);
        flushDeletes();
    }

    kormov::MDIForm1* frame_ = nullptr;
    QWidget* mestre_ = nullptr;
    QWidget* figura_ = nullptr;
};

// The banner is 57 pixels high across the central widget's top, and the icon sits inside it at
// (753,20) with a size of 32×32; the placeholder starts at y 57, just below the banner.
TEST_F(FrameTest, BannerAndHelpIconArePlacedAsTheFormSays) {
    auto* banner = child(frame_, "picBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->height(), 57);
    EXPECT_EQ(banner->mapTo(frame_->centralWidget(), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(banner->width(), frame_->centralWidget()->width());
    auto* image1 = child(frame_, "Image1");
    ASSERT_NE(image1, nullptr);
    EXPECT_EQ(image1->parentWidget(), banner);
    EXPECT_EQ(image1->geometry(), QRect(753, 20, 32, 32));
    // The client area begins under the banner.
    EXPECT_EQ(figura_->mapTo(frame_->centralWidget(), QPoint(0, 0)).y(), 57);
}

// Each label is checked for text, Verdana size and weight, and the dark blue 0x000080 text colour,
// and the placeholder's background is checked for white.
TEST_F(FrameTest, ThePlaceholderShowsTheProgramsNameInDarkBlueVerdana) {
    struct Rotulo {
        const char* nome;
        const char* texto;
        qreal pontos;
        bool negrito;
    };
    for (const Rotulo& r : {Rotulo{"Label1", "Kormov", 18, true},
                            Rotulo{"Label2", "Movimentação Eletrônica de Segurados", 9.75, false},
                            Rotulo{"Label3", "Versão 6.4", 9.75, true}}) {
        auto* label = child<QLabel>(figura_, r.nome);
        ASSERT_NE(label, nullptr) << r.nome;
        EXPECT_EQ(label->text(), QString::fromUtf8(r.texto));
        EXPECT_EQ(label->font().family(), QStringLiteral("Verdana"));
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), r.pontos);
        EXPECT_EQ(label->font().bold(), r.negrito);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    }
    EXPECT_EQ(figura_->palette().color(QPalette::Window), QColor(Qt::white));
}

// The default origin is the main window. The new window sits at x 373, just right of frmMestre's
// 373-pixel width, covers the placeholder and disables frmMestre; Voltar gives both back and
// clears janelaAtual.
TEST_F(FrameTest, AWindowOpenedFromTheMainWindowCoversThePlaceholderAndLocksTheMainWindow) {
    QPointer<QWidget> janela = &frame_->janelas().abre(std::make_unique<JanelaTeste>("FrmConexao"));

    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->geometry(), QRect(373, 0, 420, 492));
    EXPECT_TRUE(sobre(janela, figura_));
    EXPECT_FALSE(mestre_->isEnabled());
    EXPECT_EQ(frame_->janelas().janelaAtual(), janela.data());

    voltar(janela);

    EXPECT_TRUE(janela.isNull()) << "Voltar unloads the window";
    EXPECT_TRUE(mestre_->isEnabled());
    EXPECT_TRUE(figura_->isVisible());
    EXPECT_EQ(frame_->janelas().janelaAtual(), nullptr);
}

// A window opened from the maintenance menu stacks on the menu. Unloading it makes the menu
// current again, but the main window stays locked until the menu itself leaves.
TEST_F(FrameTest, AWindowOpenedFromTheMenuLeavesTheMainWindowLockedUntilTheMenuLeaves) {
    QPointer<QWidget> menu =
        &frame_->janelas().abre(std::make_unique<JanelaTeste>("frmManutencao"));
    QPointer<QWidget> entrada = &frame_->janelas().abre(
        std::make_unique<JanelaTeste>("frmPrincipal"), Origem::MenuManutencao);

    EXPECT_TRUE(sobre(entrada, menu));
    EXPECT_FALSE(mestre_->isEnabled());

    voltar(entrada);
    EXPECT_TRUE(entrada.isNull());
    ASSERT_FALSE(menu.isNull());
    EXPECT_TRUE(menu->isVisible()) << "leaving uncovers the menu";
    EXPECT_EQ(frame_->janelas().janelaAtual(), menu.data());
    EXPECT_FALSE(mestre_->isEnabled()) << "only the menu's Voltar gives the main window back";

    voltar(menu);
    EXPECT_TRUE(menu.isNull());
    EXPECT_TRUE(mestre_->isEnabled());
}

// The main window is disabled while a working window is open, so the click count stays 0 then and
// reaches 1 after Voltar.
TEST_F(FrameTest, TheLockedMainWindowIgnoresClicks) {
    auto* botao = new QPushButton(QStringLiteral("Manutenção"), mestre_);
    botao->show();
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&cliques] { ++cliques; });

    QPointer<QWidget> janela = &frame_->janelas().abre(std::make_unique<JanelaTeste>("frmLOG"));
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(cliques, 0);

    voltar(janela);
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(cliques, 1);
}

// With the flag set, WaitCursor is in force while the window shows, and the override is removed by
// the time abre returns; without the flag, no override is ever set.
TEST_F(FrameTest, TheOpenerMayShowTheHourglassWhileTheWindowLoads) {
    for (const bool ampulheta : {true, false}) {
        auto& janela = frame_->janelas().abre(std::make_unique<JanelaTeste>("frmFatura"),
                                              Origem::JanelaPrincipal, ampulheta);
        EXPECT_EQ(janela.cursorAoMostrar, ampulheta ? Qt::WaitCursor : Qt::ArrowCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is back to the default";
        voltar(&janela);
    }
}

// descarregaMestre deletes the main window (deferred, hence flushDeletes); the next mestre() call
// builds a new, visible one at (0,0,373,492) as the frame's frmMestre child.
TEST_F(FrameTest, AnUnloadedMainWindowIsLoadedAgainOnItsNextUse) {
    QPointer<kormov::frmMestre> antigo = &frame_->mestre();
    frame_->descarregaMestre();
    flushDeletes();
    EXPECT_TRUE(antigo.isNull());
    EXPECT_FALSE(frame_->mestreCarregado());

    kormov::frmMestre& novo = frame_->mestre();
    EXPECT_TRUE(novo.isVisible());
    EXPECT_EQ(novo.geometry(), QRect(0, 0, 373, 492));
    EXPECT_EQ(child(frame_, "frmMestre"), &novo);
}

// Closing the frame ends the program even while the help window opened by F1 is still up.
TEST_F(FrameTest, ClosingTheFrameEndsTheProgramEvenWithHelpOpen) {
    installHelp();
    QTest::keyClick(frame_, Qt::Key_F1);
    ASSERT_NE(inicio_->ajuda().janela(), nullptr);
    EXPECT_FALSE(platform::shell::programEnded());

    frame_->close();

    EXPECT_TRUE(platform::shell::programEnded());
}

// Where the user asks for help.
enum class Onde { F1NoFrame, F1NaJanelaPrincipal, F1NaJanelaDeTrabalho, IconeDeAjuda };

class Help : public FrameTest, public ::testing::WithParamInterface<Onde> {};

// Whichever place the request comes from, help opens frmAjuda at the start page with no message
// box, and the working window stays shown.
TEST_P(Help, OpensOurOwnPagesInTheProgram) {
    installHelp();
    auto& janela = frame_->janelas().abre(std::make_unique<JanelaTeste>("FrmConexao"));
    switch (GetParam()) {
        case Onde::F1NoFrame:
            QTest::keyClick(frame_, Qt::Key_F1);
            break;
        case Onde::F1NaJanelaPrincipal:
            QTest::keyClick(mestre_, Qt::Key_F1);
            break;
        case Onde::F1NaJanelaDeTrabalho:
            QTest::keyClick(child(&janela, "cmdVoltar"), Qt::Key_F1);
            break;
        case Onde::IconeDeAjuda:
            QTest::mouseClick(child(frame_, "Image1"), Qt::LeftButton);
            break;
    }

    QWidget* ajuda = inicio_->ajuda().janela();
    ASSERT_NE(ajuda, nullptr);
    EXPECT_EQ(ajuda->objectName(), QStringLiteral("frmAjuda"));
    EXPECT_TRUE(ajuda->isVisible());
    auto* texto = child<QTextBrowser>(ajuda, "txtAjuda");
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->source().toLocalFile(), kormov::Ajuda::paginaInicial());
    EXPECT_EQ(texto->documentTitle(), QStringLiteral("Ajuda do KORMOV"));
    EXPECT_TRUE(
        texto->toPlainText().contains(QStringLiteral("Movimentação Eletrônica de Segurados")));
    EXPECT_TRUE(shown().empty());
    // The key went to the help, not to the window it was pressed in.
    EXPECT_TRUE(janela.isVisible());
}

// The names are indexed by the enum's value, so their order must follow Onde's declaration.
std::string nomeOnde(const ::testing::TestParamInfo<Onde>& info) {
    static const char* const nomes[] = {"F1NoFrame", "F1NaJanelaPrincipal", "F1NaJanelaDeTrabalho",
                                        "IconeDeAjuda"};
    return nomes[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Lugares, Help,
                         ::testing::Values(Onde::F1NoFrame, Onde::F1NaJanelaPrincipal,
                                           Onde::F1NaJanelaDeTrabalho, Onde::IconeDeAjuda),
                         nomeOnde);

// For each page, the test goes back to the start page, checks that its HTML names the file, then
// loads the file by its relative URL and compares the title.
TEST_F(FrameTest, EveryPageTheIndexLinksToIsThere) {
    installHelp();
    QTest::keyClick(frame_, Qt::Key_F1);
    auto* texto = child<QTextBrowser>(inicio_->ajuda().janela(), "txtAjuda");
    ASSERT_NE(texto, nullptr);
    struct Pagina {
        const char* arquivo;
        const char* titulo;
    };
    for (const Pagina& p : {Pagina{"inicio.html", "Início do programa"},
                            Pagina{"janela-principal.html", "Janela principal"},
                            Pagina{"manutencao.html", "Opções de manutenção"},
                            Pagina{"comunicacao.html", "Comunicação com a Vantora"},
                            Pagina{"faturas.html", "Faturas e impressos"}}) {
        texto->setSource(QUrl::fromLocalFile(kormov::Ajuda::paginaInicial()));
        ASSERT_TRUE(texto->toHtml().contains(QString::fromLatin1(p.arquivo))) << p.arquivo;
        texto->setSource(QUrl(QString::fromLatin1(p.arquivo)));
        EXPECT_EQ(texto->documentTitle(), QString::fromUtf8(p.titulo));
    }
}

// With the KORMOVHLP folder removed, F1 opens no help window and instead shows exactly one
// exclamation box that names the missing start page.
TEST_F(FrameTest, MissingHelpPagesAreReported) {
    ASSERT_TRUE(QDir(path(QStringLiteral("KORMOVHLP"))).removeRecursively());
    QTest::keyClick(mestre_, Qt::Key_F1);

    EXPECT_EQ(inicio_->ajuda().janela(), nullptr);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, QStringLiteral("Vantora - Movimentação Eletrônica de Segurados"));
    EXPECT_EQ(shown()[0].icon, platform::ui::Icon::Exclamation);
    EXPECT_EQ(shown()[0].text,
              QStringLiteral("Arquivo de ajuda não encontrado:\r\n") +
                  kormov::Ajuda::paginaInicial() +
                  QStringLiteral("\r\n\r\nFavor reinstalar o KORMOV ou entrar em contato com o "
                                 "nosso Departamento de Informática - HelpKor.\r\n"
                                 "Telefone: 0800-3141500"));
}

}  // namespace
