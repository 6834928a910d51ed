#pragma once

#include "kormov/common/Contexto.h"
#include "kormov/startup/JanelasDoMestre.h"
#include "kormov/startup/JanelasTrabalho.h"
#include "kormov/startup/frmMestre.h"
#include "tests/support/BancoMestre.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace testsupport {

// A program folder with its database and the connection library installed
// and registered there, a client area standing for the frame, and the main
// window loaded into it on demand.
class JanelaMestreTest : public BancoTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window in the client area and runs its load.
    kormov::frmMestre& carrega();

    template <class T = QWidget>
    T* controle(const char* nome) const {
        return mestre ? mestre->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
    }
    // A working window open in the client area, by its name.
    QWidget* janela(const char* nome) const;
    // Chooses an item of a list as the user does.
    void escolhe(const char* lista, int indice);
    void escolheSubgrupo(const QString& codigo);
    void clicaBarra(const QString& chave);

    kormov::Contexto contexto;
    std::unique_ptr<QWidget> area;
    std::unique_ptr<kormov::JanelasTrabalho> janelas;
    // The program's window list over the client area, in contexto.Janelas.
    std::unique_ptr<kormov::JanelasDoMestre> lista;
    QPointer<kormov::frmMestre> mestre;
};

}  // namespace testsupport
