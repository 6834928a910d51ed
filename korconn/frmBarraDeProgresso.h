#pragma once

#include <QWidget>

class QLabel;
class QMovie;
class QProgressBar;

namespace korconn {

// The library's small progress window: an animation, one line of text and a
// progress bar. One window for the library's life, shown during an operation
// and hidden between operations; nobody can close it.
class frmBarraDeProgresso : public QWidget {
    Q_OBJECT
public:
    // The one window, created (and centred) on first use.
    static frmBarraDeProgresso& Janela();

    // Clears the caption and leaves the animation still until a clip is started.
    void ConfigurarBarraDeProgresso();

    QLabel& aniBarraDeProgresso() const { return *ani_; }
    QLabel& lblBarraDeProgresso() const { return *lbl_; }
    QProgressBar& pgbBarraDeProgresso() const { return *pgb_; }

    // Plays the animated clip at `caminho` in the animation control; raises when
    // it is missing or not an animation.
    void TocarClip(const QString& caminho);
    // The clip now playing (empty when none).
    QString ClipAtual() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmBarraDeProgresso();

    QLabel* ani_ = nullptr;
    QLabel* lbl_ = nullptr;
    QProgressBar* pgb_ = nullptr;
    QMovie* clip_ = nullptr;
};

}  // namespace korconn
