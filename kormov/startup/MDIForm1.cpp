/*
 * Builds the program's frame once another running instance is ruled out, lays out the banner and a
 * scrolling grey client area, and wires the working-window frame and the window list to it. cria
 * takes the single-instance lock first and constructs the frame only when it is acquired; the lock
 * is then kept in instancia_ for the frame's lifetime. The main window is made lazily by mestre()
 * and dropped by descarregaMestre, and JanelasTrabalho reaches both through callbacks given in the
 * constructor, so a reloaded main window is found without rewiring. The destructor releases the
 * window list, then the frame helper, before the widgets go.
 */
#include "kormov/startup/MDIForm1.h"

#include "kormov/common/Contexto.h"
#include "kormov/startup/Figuras.h"
#include "kormov/startup/JanelasDoMestre.h"
#include "kormov/startup/JanelasTrabalho.h"
#include "kormov/startup/Textos.h"
#include "kormov/startup/frmFigura.h"
#include "kormov/startup/frmMestre.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/shell/ProgramEnd.h"
#include "platform/shell/SingleInstance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kormov {
namespace {

using platform::ui::twips;

// The banner: 855 twips high; the help icon 480 x 480 at left 11300, top 300.
constexpr int kAlturaBanner = twips(855);
// Twips are converted to pixels at compile time; the banner picture fills the width to the left of
// this rectangle.
constexpr QRect kImage1 = platform::ui::twipsRect(11300, 300, 480, 480);

// The "\r\n" pairs give the line breaks, a blank line between the two sentences.
QString mensagemOutraInstancia() {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Já existe uma instância deste programa sendo executada!") + crlf + crlf +
           QStringLiteral("O Kormov será encerrado.");
}

QString mensagemSemControle(const QString& caminho) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral(
               "Não foi possível verificar se outra instância do Kormov está sendo "
               "executada: o arquivo de controle não pôde ser gravado.") +
           crlf + caminho + crlf + crlf +
           QStringLiteral("Verifique a permissão de gravação na pasta do programa.") + crlf + crlf +
           QStringLiteral("O Kormov será encerrado.");
}

}  // namespace

std::unique_ptr<MDIForm1> MDIForm1::cria(Contexto& contexto) {
    auto instancia = std::make_unique<platform::shell::SingleInstance>(
        platform::shell::SingleInstance::defaultPath());
    // Acquired builds the frame; HeldByAnother shows its message and falls through to the refused
    // ending after the switch; Failed names the control file's path and ends with the failure
    // code.
    switch (instancia->tryAcquire()) {
        case platform::shell::SingleInstance::Result::Acquired:
            // The constructor is private, so make_unique cannot reach it and new is used inside
            // cria.
            return std::unique_ptr<MDIForm1>(new MDIForm1(contexto, std::move(instancia)));
        case platform::shell::SingleInstance::Result::HeldByAnother:
            platform::ui::msgBox(mensagemOutraInstancia(), platform::ui::Buttons::Ok,
                                 platform::ui::Icon::Critical, kTituloPrograma);
            break;
        case platform::shell::SingleInstance::Result::Failed:
            platform::ui::msgBox(mensagemSemControle(instancia->path()), platform::ui::Buttons::Ok,
                                 platform::ui::Icon::Critical, kTituloPrograma);
            platform::shell::endProgram(platform::shell::kExitFailure);
            // The caller receives null whenever the lock was not acquired.
            return nullptr;
    }
    platform::shell::endProgram(platform::shell::kExitRefused);
    return nullptr;
}

MDIForm1::MDIForm1(Contexto& contexto, std::unique_ptr<platform::shell::SingleInstance> instancia)
    : contexto_(contexto), instancia_(std::move(instancia)) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(kTituloFrame);
    setWindowIcon(QIcon(figuraEmblema(QSize(64, 64))));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* banner = new QWidget(central);
    banner->setObjectName(QStringLiteral("picBanner"));
    banner->setFixedHeight(kAlturaBanner);
    banner->setAutoFillBackground(true);
    QPalette branco = banner->palette();
    branco.setColor(QPalette::Window, Qt::white);
    banner->setPalette(branco);
    auto* figuraBannerLabel = new QLabel(banner);
    figuraBannerLabel->setObjectName(QStringLiteral("picLogo"));
    // The picture's width is the help icon's left edge less 20 pixels, so it ends short of the
    // icon.
    figuraBannerLabel->setPixmap(figuraBanner(QSize(kImage1.left() - 20, kAlturaBanner)));
    figuraBannerLabel->setGeometry(0, 0, kImage1.left() - 20, kAlturaBanner);
    image1_ = new QToolButton(banner);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(kImage1);
    image1_->setIcon(QIcon(figuraAjuda(kImage1.size())));
    image1_->setIconSize(kImage1.size());
    image1_->setAutoRaise(true);
    image1_->setFocusPolicy(Qt::NoFocus);
    image1_->setCursor(Qt::PointingHandCursor);
    image1_->setToolTip(QStringLiteral("Ajuda"));
    image1_->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    // A click forwards an F1 key press (see Image1_Click).
    connect(image1_, &QToolButton::clicked, this, &MDIForm1::Image1_Click);
    layout->addWidget(banner);

    // The client area scrolls when the screen is smaller than the two columns.
    rolagem_ = new QScrollArea(central);
    rolagem_->setObjectName(QStringLiteral("areaMDI"));
    rolagem_->setFrameShape(QFrame::NoFrame);
    rolagem_->setWidgetResizable(true);
    // Made without a parent; setWidget below makes the scroll area its owner.
    area_ = new QWidget;
    area_->setObjectName(QStringLiteral("areaCliente"));
    // QRect::right() and bottom() are the last pixel inside, so adding 1 gives the full size both
    // columns need; below that the scroll area scrolls.
    area_->setMinimumSize(kColunaTrabalho.right() + 1, kColunaTrabalho.bottom() + 1);
    area_->setAutoFillBackground(true);
    QPalette cinza = area_->palette();
    cinza.setColor(QPalette::Window, QColor(0xab, 0xab, 0xab));
    area_->setPalette(cinza);
    rolagem_->setWidget(area_);
    layout->addWidget(rolagem_, 1);
    setCentralWidget(central);

    // Kept hidden until MDIForm_Load places and shows it through mostraFigura.
    figura_ = new frmFigura(area_);
    figura_->hide();
    // The callbacks read mestre_ and figura_ on each call; mestre_ is a QPointer, so a deleted
    // main window yields null and enabling it does nothing.
    janelas_ = std::make_unique<JanelasTrabalho>(
        *area_, [this]() -> QWidget* { return mestre_.data(); },
        [this]() -> QWidget* { return figura_; });
    // Lets the frame helper unload and reload the main window through this frame's own mestre()
    // and descarregaMestre.
    janelas_->defineCargaMestre([this] { descarregaMestre(); },
                                [this]() -> QWidget* { return &mestre(); });
    // Made after janelas_ because it keeps a reference to it; its constructor sets it into the
    // context.
    lista_ = std::make_unique<JanelasDoMestre>(contexto_, *janelas_);
}

MDIForm1::~MDIForm1() {
    // Working windows still open go with the frame; none may give the main
    // window back while it is being torn down.
    lista_.reset();
    janelas_.reset();
}

void MDIForm1::mostra() {
    // The placeholder is placed before the frame is shown.
    MDIForm_Load();
    // Maximised; where no window manager maximises, cover the screen anyway.
    if (QScreen* tela = screen()) {
        // Sets the full available geometry before showMaximized, so the frame covers the screen
        // even where maximising is ignored.
        setGeometry(tela->availableGeometry());
    }
    showMaximized();
    raise();
    activateWindow();
}

void MDIForm1::closeEvent(QCloseEvent* evento) {
    // The base handler decides; only an accepted close ends the program.
    QMainWindow::closeEvent(evento);
    if (evento->isAccepted()) {
        platform::shell::endProgram();
    }
}

void MDIForm1::MDIForm_Load() {
    // The hourglass lasts until MDIForm_Load returns.
    platform::ui::WaitCursor ampulheta;
    janelas_->mostraFigura();
}

frmMestre& MDIForm1::mestre() {
    // Null when the main window was never made, after descarregaMestre, or after it was deleted in
    // any other way; each of these leads to a fresh load.
    if (mestre_.isNull()) {
        mestre_ = new frmMestre(contexto_, *janelas_, area_);
        // Form_Load runs once per load, right after construction.
        mestre_->Form_Load();
    }
    return *mestre_;
}

void MDIForm1::descarregaMestre() {
    if (!mestre_.isNull()) {
        frmMestre* antigo = mestre_.data();
        // Cleared before deletion, so mestreCarregado() is false at once and the next mestre()
        // builds a new window; deleteLater defers the deletion to the event loop, so a call from
        // the main window's own code does not delete it while that code still runs.
        mestre_.clear();
        antigo->hide();
        antigo->deleteLater();
    }
}

void MDIForm1::Image1_Click() {
    // The icon stands for the F1 key, sent to whatever window is active.
    QWidget* alvo = QApplication::focusWidget();
    // Falls back from the focused widget to the active window, then to the frame itself, so the
    // key always has a target.
    if (alvo == nullptr) {
        alvo = QApplication::activeWindow();
    }
    if (alvo == nullptr) {
        alvo = this;
    }
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers synchronously; only a key press is sent, no release.
    QApplication::sendEvent(alvo, &f1);
}

}  // namespace kormov
