#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace kormov {

struct Contexto;

// What the transfer windows offer and check: groups of the current policy,
// plans of a group, and the vigência a destination must share.

// The sub-group code of a group of the current policy.
QString codigoDoGrupo(const Contexto& ctx, qint16 grupo);
QString codigoDoGrupo(const Contexto& ctx, const QString& grupo);

// Every group of the current policy ("0000"), the current one among them,
// in the database's order.
QStringList gruposDaApolice(Contexto& ctx);

// The plans of a sub-group ("0000"), in the database's order.
QStringList planosDoSubgrupo(Contexto& ctx, const QString& codsbg);

// True when the group's sub-group starts its vigência on the current one's day.
bool mesmaVigencia(Contexto& ctx, const QString& grupo);

// A group or plan text of a list as its number.
qint16 numeroDaLista(const QString& texto);

}  // namespace kormov
