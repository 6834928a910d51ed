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
    // Chooses a plan in the plan list as the user does, as when another
    // window sets the list's text: Registro_Movimento.Tipo becomes "1" and the
    // plan's coverages, data and conditions are loaded and shown. A plan the
    // list lacks chooses nothing.
    virtual void escolhePlano(const QString& plano) = 0;
    // Hides the plan-condition frames, or shows again those the last plan
    // shown arranged.
    virtual void mostraFramesPlano(bool visiveis) = 0;
    // The stage label of a long conversion: the text in front of the window,
    // painted at once; escondeEtapa (or an empty text) hides it.
    virtual void mostraEtapa(const QString& texto) = 0;
    virtual void escondeEtapa() = 0;
};

}  // namespace kormov
