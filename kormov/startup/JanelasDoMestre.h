#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace kormov {

struct Contexto;

// The windows the main window and the maintenance menu open. Each is made
// here, in one place; a window whose own work is not in the program yet
// opens as a plain child titled with its name, with its "Voltar".
std::unique_ptr<QWidget> criaFrmConexao(Contexto& contexto);
std::unique_ptr<QWidget> criaFrmLOG(Contexto& contexto);
std::unique_ptr<QWidget> criaFrmFatura(Contexto& contexto);
std::unique_ptr<QWidget> criaFrmPrincipal(Contexto& contexto);
std::unique_ptr<QWidget> criaFrmImportacao(Contexto& contexto);
std::unique_ptr<QWidget> criaFrmTransfInd(Contexto& contexto);
std::unique_ptr<QWidget> criaFrmTransfMassa(Contexto& contexto);
std::unique_ptr<QWidget> criaFrmAltCap(Contexto& contexto);

// A working window not yet built: its name as title and a "Voltar" that unloads it.
std::unique_ptr<QWidget> janelaProvisoria(const QString& nome);

}  // namespace kormov
