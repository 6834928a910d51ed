/*
 * Shows the program's local HTML help pages in one top-level window and opens it when a bare F1 is
 * pressed anywhere in the application. The constructor installs an application-wide event filter
 * and the destructor removes it, so the shortcut works only while an instance lives. eventFilter
 * forwards F1 to abre. abre checks that the first page exists, builds the window on its first use
 * only, and on every call points it back at that first page and brings it to the front.
 */
#include "kormov/startup/Ajuda.h"

#include "kormov/common/Mensagens.h"
#include "kormov/startup/Figuras.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kormov {

Ajuda::Ajuda() {
    // Filtering on qApp makes every event sent to any object in the program pass through
    // eventFilter first. The destructor removes the filter, so it is never called on a destroyed
    // instance.
    qApp->installEventFilter(this);
}

Ajuda::~Ajuda() {
    qApp->removeEventFilter(this);
}

QString Ajuda::pastaAjuda() {
    return platform::programPath(QStringLiteral("KORMOVHLP"));
}

QString Ajuda::paginaInicial() {
    return QDir(pastaAjuda()).filePath(QStringLiteral("index.html"));
}

void Ajuda::abre() {
    const QString pagina = paginaInicial();
    // When the first page is missing, the user is told so and the function returns before any
    // window is built.
    if (!QFileInfo(pagina).isFile()) {
        platform::ui::msgBox(
            QStringLiteral("Arquivo de ajuda não encontrado:") + QStringLiteral("\r\n") + pagina +
                QStringLiteral("\r\n\r\n") + kAjudaReinstalar,
            platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation, kTituloPrograma);
        return;
    }
    // The window is built on the first successful call only and reused afterwards. The lookup
    // below finds the browser by the object name "txtAjuda" that is set here.
    if (!janela_) {
        janela_ = std::make_unique<QWidget>(nullptr, Qt::Window);
        janela_->setObjectName(QStringLiteral("frmAjuda"));
        janela_->setWindowTitle(QStringLiteral("Ajuda do KORMOV"));
        janela_->setWindowIcon(QIcon(figuraEmblema(QSize(64, 64))));
        auto* layout = new QVBoxLayout(janela_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* texto = new QTextBrowser(janela_.get());
        texto->setObjectName(QStringLiteral("txtAjuda"));
        // The pages are ours and local; nothing outside them is followed.
        texto->setOpenExternalLinks(false);
        // Links inside the pages are loaded in this same browser. The search path resolves
        // relative names against the help folder.
        texto->setOpenLinks(true);
        texto->setSearchPaths({pastaAjuda()});
        layout->addWidget(texto);
        janela_->resize(640, 520);
    }
    auto* texto = janela_->findChild<QTextBrowser*>(QStringLiteral("txtAjuda"));
    // Each call goes back to the first page, even when the window is already open on another page.
    texto->setSource(QUrl::fromLocalFile(pagina));
    janela_->show();
    janela_->raise();
    janela_->activateWindow();
}

bool Ajuda::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType()) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // The modifiers must match exactly, so Shift+F1 or Ctrl+F1 pass through untouched.
        // Returning true consumes the key so the target widget never sees it. When a modal widget
        // is active, the key goes on to it.
        if (tecla->key() == Qt::Key_F1 && tecla->modifiers() == Qt::NoModifier &&
            QApplication::activeModalWidget() == nullptr) {
            abre();
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

}  // namespace kormov
