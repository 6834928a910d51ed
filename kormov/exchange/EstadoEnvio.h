#pragma once

#include <QDate>
#include <QStringList>

namespace kormov {

struct Contexto;

// The send/receive state of a sub-group (PARAMETRO.SBG_BLOQ): 0 free, 1 sent
// and awaiting the invoice, 2 the invoice's forecast emission passed
// unreceived, 3 a reception was tried in state 2.
namespace estado_envio {
inline constexpr int kLivre = 0;
inline constexpr int kEnviado = 1;
inline constexpr int kFaturaAtrasada = 2;
inline constexpr int kRecepcaoTentada = 3;
}  // namespace estado_envio

// The held state as a number; an empty text counts as 0.
int estadoGuardado(const Contexto& ctx);

// Writes the state into the current sub-group's PARAMETRO row and holds it.
void gravaEstado(Contexto& ctx, int estado);

// The date rules apply only to sub-groups invoiced after this day.
inline QDate inicioRegraEmissao() {
    return QDate(2005, 6, 21);
}

// Whether the invoice's forecast emission date has passed (today later than
// it) for a sub-group the date rules apply to.
bool emissaoVencida(const Contexto& ctx, const QDate& hoje);

// Whether the invoice's forecast emission date is still ahead.
bool emissaoFutura(const Contexto& ctx, const QDate& hoje);

// The codes of "LIBERADO.TXT", every line checked to be a sub-group code
// before anything is received: a line that is not one raises (0x80040001)
// naming its number, and nothing is loaded. A missing file raises 53.
QStringList codigosLiberados(const QString& caminho);

}  // namespace kormov
