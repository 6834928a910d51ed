#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace kormov {

// Who opened a working window, which decides what its unload gives back.
enum class Origem {
    // Opened from the main window (maintenance menu, communication, log and
    // invoice choosers): its unload enables the main window again.
    JanelaPrincipal,
    // Opened over another working window (the maintenance menu's options, the
    // query window over movement entry, a log view over the communication
    // window): its unload only uncovers that window; the main window stays
    // disabled until the window beneath leaves.
    MenuManutencao,
};

// How any window opens another: by the other's name (its object name,
// "frmConsulta", "FrmVisFatura"...), without knowing its class or its
// library. The window is placed in the right column of the frame, shown in
// front, and the main window is disabled; it leaves with close() (its
// "Voltar"), after which the frame gives back what its origin says. The
// main program's window list implements it; the shared context holds it.
class AbridorJanelas {
public:
    virtual ~AbridorJanelas() = default;

    // Opens the named window and returns it, already loaded, for the caller's
    // own adjustments. ampulheta: the hourglass pointer while it loads.
    // Raises 0x80040001 for a name the program has no window for.
    virtual QWidget& abre(const QString& nome, Origem origem = Origem::JanelaPrincipal,
                          bool ampulheta = false) = 0;

    // Enables or disables the main window, for windows that give it back
    // another way than by leaving (the end of an initial load).
    virtual void habilitaMestre(bool habilitado) = 0;

protected:
    AbridorJanelas() = default;
    AbridorJanelas(const AbridorJanelas&) = delete;
    AbridorJanelas& operator=(const AbridorJanelas&) = delete;
};

}  // namespace kormov
