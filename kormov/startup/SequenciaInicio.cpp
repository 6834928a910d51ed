#include "kormov/startup/SequenciaInicio.h"

#include "kormov/startup/Ajuda.h"
#include "kormov/startup/MDIForm1.h"
#include "kormov/startup/PastaPrograma.h"
#include "kormov/startup/Textos.h"
#include "kormov/startup/frmMestre.h"
#include "kormov/startup/frmSplash.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/shell/ProgramEnd.h"
#include "platform/ui/MessageBox.h"

#include <QPushButton>

namespace kormov {

SequenciaInicio::SequenciaInicio(Contexto& contexto, QString pastaExecutavel)
    : contexto_(contexto),
      pastaExecutavel_(std::move(pastaExecutavel)),
      ajuda_(std::make_unique<Ajuda>()) {}

SequenciaInicio::~SequenciaInicio() {
    // Windows first, while the context and the help still exist.
    frame_.reset();
    delete splash_.data();
}

void SequenciaInicio::mostraSplash() {
    if (splash_.isNull()) {
        splash_ = new frmSplash;
        connect(&splash_->Command1(), &QPushButton::clicked, this,
                &SequenciaInicio::Command1_Click);
    }
    splash_->mostra();
}

void SequenciaInicio::Command1_Click() {
    // 1. Nothing else may happen in a program started from another folder.
    const QString pasta = platform::programFolder();
    if (!pastaProgramaCorreta(pastaExecutavel_, pasta)) {
        platform::ui::msgBox(mensagemPastaIncorreta(pasta), platform::ui::Buttons::Ok,
                             platform::ui::Icon::Information, kTituloPrograma);
        platform::shell::endProgram(platform::shell::kExitRefused);
        return;
    }

    // 2. The frame, refused when another instance runs, with the placeholder.
    splash_->hide();
    frame_ = MDIForm1::cria(contexto_);
    if (!frame_) {
        return;
    }
    frame_->mostra();

    // 3. The splash goes; its button is still inside this click.
    splash_->deleteLater();
    splash_.clear();

    // 4. The main window, whose load does the rest.
    frame_->mestre();
}

}  // namespace kormov
