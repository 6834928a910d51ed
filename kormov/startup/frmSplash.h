#pragma once

#include <QDialog>

class QPushButton;

namespace kormov {

// The program's first window: no border, centred on the screen, the
// insurer's name, the version and the help-desk notice over a full-size
// picture. Its OK button (Command1) is the default button, so Enter presses
// it; what OK does belongs to the start-up sequence.
class frmSplash : public QDialog {
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);

    QPushButton& Command1() { return *command1_; }

    // Centred on the screen, in front, with the keyboard.
    void mostra();

public slots:
    // Escape would close the only window and leave the program running with
    // nothing on screen: the splash leaves only through OK.
    void reject() override {}

private:
    QPushButton* command1_ = nullptr;
};

}  // namespace kormov
