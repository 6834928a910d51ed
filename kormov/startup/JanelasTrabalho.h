#pragma once

#include "kormov/common/AbridorJanelas.h"
#include "platform/ui/Twips.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace kormov {

// The frame's two columns: the main window on the left, exactly one working
// window at a time on the right, over the placeholder.
inline constexpr QRect kColunaPrincipal = platform::ui::twipsRect(0, 0, 5600, 7380);
inline constexpr QRect kColunaTrabalho = platform::ui::twipsRect(5600, 0, 6300, 7380);

// Opening and leaving working windows. A working window is handed over here,
// placed in the right column of the frame's client area, shown and brought to
// the front, and the main window is disabled so that nothing of it reacts.
// The window leaves with close() (its "Voltar"): that unloads it, and the
// frame then gives the main window back as its origin says. Windows of the
// other subsystems need not know the main window at all.
class JanelasTrabalho : public QObject {
    Q_OBJECT

public:
    // mestre gives the main window in force (it is reloaded after a
    // compaction); figura gives the placeholder of the right column.
    JanelasTrabalho(QWidget& areaCliente, std::function<QWidget*()> mestre,
                    std::function<QWidget*()> figura);

    // Takes the window over and returns it; it lives until it is closed.
    // ampulheta: the hourglass pointer while the window loads and shows.
    QWidget& abre(std::unique_ptr<QWidget> janela, Origem origem = Origem::JanelaPrincipal,
                  bool ampulheta = false);

    template <class Janela>
    Janela& abre(std::unique_ptr<Janela> janela, Origem origem = Origem::JanelaPrincipal,
                 bool ampulheta = false) {
        Janela& j = *janela;
        abre(std::unique_ptr<QWidget>(std::move(janela)), origem, ampulheta);
        return j;
    }

    // Places a child of the client area in a column (twips already converted).
    void coloca(QWidget& janela, const QRect& coluna);

    // The placeholder placed and shown again in the right column.
    void mostraFigura();

    // Enables or disables the main window (for windows that leave other ways).
    void habilitaMestre(bool habilitado);

    // How the frame unloads its main window and loads it again (its load
    // runs anew), for the database chores that close the connection under it.
    void defineCargaMestre(std::function<void()> descarrega, std::function<QWidget*()> carrega);
    void descarregaMestre();
    // The main window, loaded again if it was unloaded.
    QWidget* carregaMestre();

    QWidget& areaCliente() { return area_; }

    // The working window in front, if one is loaded.
    QWidget* janelaAtual() const;

private:
    QWidget& area_;
    std::function<QWidget*()> mestre_;
    std::function<QWidget*()> figura_;
    std::function<void()> descarrega_;
    std::function<QWidget*()> carrega_;
    std::vector<QPointer<QWidget>> abertas_;
};

}  // namespace kormov
