#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace kormov {

struct Contexto;

// One received invoice as the chooser lists it. The numbers travel with the
// item, never cut back out of its text, so any invoice number works.
struct ItemFatura {
    QString texto;
    qint32 numero = 0;
    qint16 refatura = 0;
    // " vigência " and the validity start as ddmmyyyy: the end of the PDF names.
    QString sufixoVigencia;
};

// The invoices of the current sub-group, newest validity first:
// "000123/0 vigência 01/02/2005 à 28/02/2005", with " Fat.Cancelada" for a
// cancelled one. A single invoice is written with "." after its number and
// never with the cancelled mark.
std::vector<ItemFatura> Lista_Faturas(Contexto& ctx);

// True when the invoice of the current sub-group is marked cancelled.
bool Fatura_Cancelada(Contexto& ctx, qint32 numero, qint16 refatura);

// " vigência " followed by the date as ddmmyyyy.
QString Sufixo_Vigencia(const QDate& inicio);

}  // namespace kormov
