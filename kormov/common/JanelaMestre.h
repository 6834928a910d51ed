#pragma once

#include <QFrame>
#include <QString>

namespace kormov {

// What the other windows reach of the main window, which sits above them in
// the build: the main window implements it and the shared context holds it.
class JanelaMestre : public QFrame {
    Q_OBJECT

public:
    using QFrame::QFrame;

    // Loads the context of the sub-group shown in the list (the reception
    // calls it again after loading a received file).
    virtual void EXIBE_SUBGRUPO() = 0;
    // Shows a plan's conditions in the left column; Dados_Plano and
    // Registro_Movimento.Tipo are set by the caller beforehand.
    virtual void Exibe_Dados_Plano(qint16 plano) = 0;
    // After the initial load of new groups: empties the sub-group list, hides
    // the new-code frame and fills the list again.
    virtual void recarregaSubgrupos() = 0;
    // The text the sub-group list shows ("Novas Apólices/Grupos" after a
    // registration).
    virtual QString textoSubgrupos() const = 0;
    // On leaving movement entry: the period, plan list and adhesion shown again
    // and, without a single plan, the plan-condition frames hidden.
    virtual void restauraPainelPlanos() = 0;
};

}  // namespace kormov
