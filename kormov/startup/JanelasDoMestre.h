#pragma once

#include "kormov/common/AbridorJanelas.h"
#include "kormov/movement/EstadoDigitacao.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

namespace kormov {

struct Contexto;
class JanelasTrabalho;

// The program's window list: every window another window can open, made
// here by name in one place, and opened through the frame's working-window
// protocol. It sets itself into the shared context for its lifetime.
class JanelasDoMestre : public AbridorJanelas {
public:
    // Makes the window; runs after it is placed and shown (a load that needs
    // the window on screen), may be empty.
    struct Janela {
        std::function<std::unique_ptr<QWidget>(Contexto&)> cria;
        std::function<void(QWidget&)> carrega;
    };

    JanelasDoMestre(Contexto& contexto, JanelasTrabalho& trabalho);
    ~JanelasDoMestre() override;

    QWidget& abre(const QString& nome, Origem origem = Origem::JanelaPrincipal,
                  bool ampulheta = false) override;
    void habilitaMestre(bool habilitado) override;

    // Adds or replaces a window of the list (a test's own way of making or
    // loading one).
    void registra(const QString& nome, Janela janela);

    // The state movement entry shares with the query and transfer windows.
    EstadoDigitacao& estadoDigitacao() { return estadoDigitacao_; }

private:
    Contexto& contexto_;
    JanelasTrabalho& trabalho_;
    std::map<QString, Janela> janelas_;
    // What movement entry keeps from one opening of its window to the next.
    EstadoDigitacao estadoDigitacao_;
};

}  // namespace kormov
