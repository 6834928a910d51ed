#pragma once

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QScrollArea;
class QToolButton;

namespace platform::shell {
class SingleInstance;
}

namespace kormov {

struct Contexto;
class frmFigura;
class frmMestre;
class JanelasDoMestre;
class JanelasTrabalho;

// The frame that holds every other window: a white banner along the top with
// the help icon, and below it the client area with the main window in the
// left column and the placeholder or a working window in the right column.
class MDIForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Creating the frame first makes sure no other instance of the program
    // runs: when one does, the refusal is shown, the program ends and nothing
    // is returned.
    static std::unique_ptr<MDIForm1> cria(Contexto& contexto);
    ~MDIForm1() override;

    // Load and show: the placeholder in the right column, the frame maximised.
    void mostra();

    // The main window; it is loaded (its Form_Load runs) on first use, as
    // after an unload.
    frmMestre& mestre();
    bool mestreCarregado() const { return !mestre_.isNull(); }
    // Unloads the main window; safe to call from the main window's own code.
    void descarregaMestre();

    frmFigura& figura() { return *figura_; }
    JanelasTrabalho& janelas() { return *janelas_; }
    QWidget& areaCliente() { return *area_; }

protected:
    // Closing the frame ends the program, whatever other window is still open.
    void closeEvent(QCloseEvent* evento) override;

private:
    MDIForm1(Contexto& contexto, std::unique_ptr<platform::shell::SingleInstance> instancia);
    void MDIForm_Load();
    void Image1_Click();

    Contexto& contexto_;
    std::unique_ptr<platform::shell::SingleInstance> instancia_;
    QScrollArea* rolagem_ = nullptr;
    QWidget* area_ = nullptr;
    QToolButton* image1_ = nullptr;
    frmFigura* figura_ = nullptr;
    QPointer<frmMestre> mestre_;
    std::unique_ptr<JanelasTrabalho> janelas_;
    std::unique_ptr<JanelasDoMestre> lista_;
};

}  // namespace kormov
