#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kormov {

struct Contexto;

// What the main window shows of the chosen sub-group's parameters.
struct ExibicaoSubgrupo {
    QString lblDtproxenv;
    QString lblInicVig;
    QString lblTermVig;
    QString lblAdesao;
    // Empty when the contribution flag is none of "N", "S", "P": the label
    // keeps what it showed.
    std::optional<QString> lblContrib;
    // The send deadline, kept by the main window for the toolbar.
    QDate Data_Limite_Envio;
};

// Loads the PARAMETRO row of Codigo into Subgrupo_Atual (fields, dates and the
// dates derived from them) and returns the labels. A code without a row
// raises, with the message to show.
ExibicaoSubgrupo carregaParametrosSubgrupo(Contexto& contexto);

// The plans of the current sub-group in ascending order, as the plan list
// shows them. Sets Plano_Unico to the only plan, or 0.
QStringList carregaPlanosSubgrupo(Contexto& contexto);

// A date column as its calendar date (no time of day); empty gives an invalid date.
QDate dataDoCampo(const QVariant& valor);

}  // namespace kormov
