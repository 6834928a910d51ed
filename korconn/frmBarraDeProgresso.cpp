/*
 * Builds the single progress window and keeps it behind a guarded pointer. Janela creates and
 * centres the window on first use and registers its deletion for application shutdown. TocarClip
 * swaps the animation shown in the window's top label.
 */
#include "korconn/frmBarraDeProgresso.h"

#include "korconn/Falhas.h"
#include "korconn/modFuncao.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QProgressBar>

namespace korconn {
namespace {

using platform::ui::twipsRect;
using platform::ui::twipsSize;

// The window's layout, in twips.
constexpr QSize Cliente = twipsSize(5115, 2355);
constexpr QRect Animacao = twipsRect(60, 60, 5000, 800);
constexpr QRect Rotulo = twipsRect(60, 945, 4995, 400);
constexpr QRect Barra = twipsRect(60, 1400, 4995, 255);

// The QPointer becomes null if the window is deleted, so Janela then builds a new one.
QPointer<frmBarraDeProgresso>& Unica() {
    static QPointer<frmBarraDeProgresso> janela;
    return janela;
}

// The window lives as long as the application: it goes with it, before the
// widgets' world is gone.
void Descartar() {
    delete Unica().data();
}

}  // namespace

frmBarraDeProgresso& frmBarraDeProgresso::Janela() {
    if (!Unica()) {
        // Each new window registers Descartar again; deleting through a null pointer does nothing,
        // so the extra calls delete nothing.
        Unica() = new frmBarraDeProgresso();
        qAddPostRoutine(Descartar);
        CentralizarFormulario(*Unica(), QStringLiteral("HV"));
    }
    return *Unica();
}

frmBarraDeProgresso::frmBarraDeProgresso()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmBarraDeProgresso"));
    setFixedSize(Cliente);
    ani_ = new QLabel(this);
    ani_->setObjectName(QStringLiteral("aniBarraDeProgresso"));
    ani_->setGeometry(Animacao);
    ani_->setAlignment(Qt::AlignCenter);
    lbl_ = new QLabel(this);
    lbl_->setObjectName(QStringLiteral("lblBarraDeProgresso"));
    lbl_->setGeometry(Rotulo);
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPointSizeF(8.25);
    lbl_->setFont(fonte);
    pgb_ = new QProgressBar(this);
    pgb_->setObjectName(QStringLiteral("pgbBarraDeProgresso"));
    pgb_->setGeometry(Barra);
    pgb_->setTextVisible(false);
}

void frmBarraDeProgresso::ConfigurarBarraDeProgresso() {
    setWindowTitle(QString());
}

void frmBarraDeProgresso::TocarClip(const QString& caminho) {
    // The new clip is fully checked before the old one is touched, so a raise leaves the current
    // clip playing.
    if (!QFileInfo(caminho).isFile()) {
        LevantarErroExecucao(erroArquivoNaoEncontrado);
    }
    auto novo = std::make_unique<QMovie>(caminho);
    if (!novo->isValid() || novo->frameCount() == 0) {
        LevantarErroExecucao(erroFormatoInvalido);
    }
    if (clip_) {
        clip_->stop();
        // deleteLater is used rather than delete because the label still shows this movie until
        // setMovie below.
        clip_->deleteLater();
    }
    clip_ = novo.release();
    clip_->setParent(this);
    ani_->setMovie(clip_);
    clip_->start();
}

QString frmBarraDeProgresso::ClipAtual() const {
    return clip_ ? clip_->fileName() : QString();
}

void frmBarraDeProgresso::closeEvent(QCloseEvent* event) {
    // Every close request is refused, whether it comes from the user or from the system.
    event->ignore();
}

}  // namespace korconn
