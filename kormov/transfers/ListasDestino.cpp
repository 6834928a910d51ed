#include "kormov/transfers/ListasDestino.h"

#include "kormov/transfers/GruposPlanos.h"

#include <QComboBox>

namespace kormov {

// A list is emptied before the database is asked, so that a failed query
// leaves no stale choice behind.

void mostraGrupos(Contexto& ctx, QComboBox* grupos) {
    grupos->clear();
    grupos->addItems(gruposDaApolice(ctx));
    grupos->setCurrentIndex(-1);
}

void mostraPlanosDoGrupo(Contexto& ctx, const QString& grupo, QComboBox* planos) {
    planos->clear();
    planos->addItems(planosDoSubgrupo(ctx, codigoDoGrupo(ctx, grupo)));
    planos->setCurrentIndex(-1);
}

}  // namespace kormov
