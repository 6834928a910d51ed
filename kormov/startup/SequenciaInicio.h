#pragma once

#include "kormov/startup/frmSplash.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace kormov {

struct Contexto;
class Ajuda;
class MDIForm1;

// The start-up: the splash is the program's first window, and its OK runs the
// rest: the program-folder check, the frame (refused when another instance
// runs) with the placeholder, the end of the splash, the main window. The
// windows it creates live as long as this object.
class SequenciaInicio : public QObject {
    Q_OBJECT

public:
    // pastaExecutavel: the folder the executable was started from.
    SequenciaInicio(Contexto& contexto, QString pastaExecutavel);
    ~SequenciaInicio() override;

    void mostraSplash();

    // The splash's OK.
    void Command1_Click();

    frmSplash* splash() const { return splash_.data(); }
    MDIForm1* frame() const { return frame_.get(); }
    Ajuda& ajuda() { return *ajuda_; }

private:
    Contexto& contexto_;
    QString pastaExecutavel_;
    std::unique_ptr<Ajuda> ajuda_;
    std::unique_ptr<MDIForm1> frame_;
    QPointer<frmSplash> splash_;
};

}  // namespace kormov
