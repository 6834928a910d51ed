/*
 * Moves the one shared progress window through an operation's steps, keeping the bar's current
 * value in the shared Estado().
 */
#include "korconn/Progresso.h"

#include "korconn/modGeral.h"

#include <QCoreApplication>

namespace korconn {
namespace {

void passo(const QString& clip, const QString& titulo, const QString& rotulo, std::int32_t valor) {
    // Events queued so far are handled before the bar is touched.
    QCoreApplication::processEvents();
    _BarraDeProgresso& barra = ObterBarraCompartilhada();
    barra.PutBarraDeProgressoLigada(0);
    barra.Animar(clip, titulo, rotulo, valor, true);
}

}  // namespace

void ReiniciarBarra() {
    // Only the current value changes; the initial and maximum values in Estado() stay as they are.
    Estado().ValorAtualBarra = Estado().ValorInicialBarra;
}

void PassoDeProgresso(const QString& clip, const QString& titulo, const QString& rotulo) {
    passo(clip, titulo, rotulo, ProximoValorBarra());
}

void PassoDeProgressoCheio(const QString& clip, const QString& titulo, const QString& rotulo) {
    passo(clip, titulo, rotulo, Estado().ValorMaximoBarra);
}

void FecharProgresso(const QString& clip) {
    QCoreApplication::processEvents();
    ObterBarraCompartilhada().Animar(clip, QString(), QString(), Estado().ValorMaximoBarra, false);
}

}  // namespace korconn
