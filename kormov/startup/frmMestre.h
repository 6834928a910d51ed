#pragma once

#include <QFrame>

namespace kormov {

struct Contexto;
class JanelasTrabalho;

// The main window: the left column of the frame, from which the user chooses
// the sub-group and opens every other window. It opens working windows
// through the frame's JanelasTrabalho, which disables it while one is loaded.
class frmMestre : public QFrame {
    Q_OBJECT

public:
    frmMestre(Contexto& contexto, JanelasTrabalho& janelas, QWidget* parent = nullptr);
    ~frmMestre() override;

    // The window's load: runs when the frame first shows it, and again when
    // it is used after an unload (a database compaction unloads it).
    void Form_Load();

protected:
    Contexto& contexto_;
    JanelasTrabalho& janelas_;
};

}  // namespace kormov
