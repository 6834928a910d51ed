#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;
class QRadioButton;

namespace kormov {

struct Contexto;
class frmLogTXT;

// "Controles": the chooser of the three views of the exchanges of the
// current sub-group. It stays open under the view its OK opens.
class frmLOG : public QWidget {
    Q_OBJECT

public:
    explicit frmLOG(Contexto& ctx, QWidget* parent = nullptr);
    ~frmLOG() override;

    // The chooser open now, whose options the view reads; none when closed.
    static frmLOG* aberta();

    void Command1_Click();
    void Command2_Click();

    QRadioButton* OptControle;
    QRadioButton* OptTXT;
    QRadioButton* OptValida;

private:
    Contexto& ctx_;
};

}  // namespace kormov
