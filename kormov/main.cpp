// The program has no start routine of its own: it shows the splash, and the
// splash's OK runs everything else inside the event loop.
#include "kormov/common/Contexto.h"
#include "kormov/startup/SequenciaInicio.h"
#include "platform/shell/ProgramEnd.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    kormov::Contexto contexto;
    kormov::SequenciaInicio inicio(contexto, QCoreApplication::applicationDirPath());
    inicio.mostraSplash();
    if (platform::shell::programEnded()) {
        return platform::shell::programExitCode();
    }
    const int codigo = app.exec();
    return platform::shell::programEnded() ? platform::shell::programExitCode() : codigo;
}
