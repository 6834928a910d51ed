/*
 * Places handed-over working windows in the right column of the client area, keeps them in a list
 * of guarded pointers, and turns the main window off while one is open. The main window and the
 * placeholder are reached through callbacks on every use, so a main window reloaded after
 * descarregaMestre is found again. carregaMestre prefers the loader set by defineCargaMestre and
 * falls back to the mestre callback.
 */
#include "kormov/startup/JanelasTrabalho.h"

#include "kormov/startup/MolduraJanela.h"
#include "platform/ui/WaitCursor.h"

#include <optional>
#include <vector>

namespace kormov {

JanelasTrabalho::JanelasTrabalho(QWidget& areaCliente, std::function<QWidget*()> mestre,
                                 std::function<QWidget*()> figura)
    : area_(areaCliente), mestre_(std::move(mestre)), figura_(std::move(figura)) {}

QWidget& JanelasTrabalho::abre(std::unique_ptr<QWidget> janela, Origem origem, bool ampulheta) {
    // Holds the hourglass only when asked; it is released when abre returns, after show and raise.
    std::optional<platform::ui::WaitCursor> cursor;
    if (ampulheta) {
        cursor.emplace();
    }
    QWidget& j = *janela;
    // close() then deletes the window, which emits destroyed.
    j.setAttribute(Qt::WA_DeleteOnClose);
    // A window of any other origin must give the main window back itself through habilitaMestre.
    if (origem == Origem::JanelaPrincipal) {
        // The main window comes back when the window is really gone, whatever
        // way it left; the frame (this) outlives every window it opened.
        connect(&j, &QObject::destroyed, this, [this] { habilitaMestre(true); });
    }
    coloca(j, kColunaTrabalho);
    aplicaMoldura(j);
    // Released only after coloca has made area_ the parent, so Qt's parent ownership takes over
    // with no gap.
    janela.release();  // owned by the client area from here on
    // Entries whose window is gone are dropped first; for example [A deleted, B] plus a new C
    // becomes [B, C].
    std::erase_if(abertas_, [](const QPointer<QWidget>& w) { return w.isNull(); });
    abertas_.emplace_back(&j);
    j.show();
    j.raise();
    habilitaMestre(false);
    return j;
}

void JanelasTrabalho::coloca(QWidget& janela, const QRect& coluna) {
    // setParent hides a widget, so it is called only when the parent actually changes.
    if (janela.parentWidget() != &area_) {
        janela.setParent(&area_);
    }
    janela.setGeometry(coluna);
}

void JanelasTrabalho::mostraFigura() {
    // With no callback, or a null result, the column is left as it is.
    if (QWidget* figura = figura_ ? figura_() : nullptr) {
        coloca(*figura, kColunaTrabalho);
        figura->show();
    }
}

void JanelasTrabalho::habilitaMestre(bool habilitado) {
    if (QWidget* mestre = mestre_ ? mestre_() : nullptr) {
        mestre->setEnabled(habilitado);
    }
}

void JanelasTrabalho::defineCargaMestre(std::function<void()> descarrega,
                                        std::function<QWidget*()> carrega) {
    descarrega_ = std::move(descarrega);
    carrega_ = std::move(carrega);
}

void JanelasTrabalho::descarregaMestre() {
    if (descarrega_) {
        descarrega_();
    }
}

QWidget* JanelasTrabalho::carregaMestre() {
    if (carrega_) {
        return carrega_();
    }
    return mestre_ ? mestre_() : nullptr;
}

QWidget* JanelasTrabalho::janelaAtual() const {
    // Scans from the newest opening back; hidden or deleted windows are skipped, so with [A, B]
    // and B hidden the result is A.
    for (auto it = abertas_.rbegin(); it != abertas_.rend(); ++it) {
        if (!it->isNull() && (*it)->isVisible()) {
            return it->data();
        }
    }
    return nullptr;
}

}  // namespace kormov
