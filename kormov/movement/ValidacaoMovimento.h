#pragma once

#include "kormov/movement/EstadoDigitacao.h"
#include "kormov/movement/TelaDigitacao.h"

#include <QDate>
#include <QString>

#include <functional>

namespace kormov {

struct Contexto;

// The checks of the person on the entry window before a movement may be
// recorded, and the scale row of a titular with his main capital. Each
// refusal is shown in a box (exclamation icon) and answers false at once;
// where the focus goes is left in the screen's `foco`.
class ValidacaoMovimento {
public:
    ValidacaoMovimento(Contexto& ctx, EstadoDigitacao& estado, DadosJanelaDigitacao& janela);

    // The person's data in their fixed order, then the rule of the person
    // type; sets Dados_Confirmados when all pass.
    bool Dados_Func_OK(TelaDigitacao& tela);
    // Only after Dados_Func_OK passed in the same step: the titular's scale
    // row, its limits and the main capital; then the plan's conditions on the
    // main window.
    bool Dados_Plano_Escala_OK(TelaDigitacao& tela);

    // The clock of "a birth date after today" (tests fix it).
    void defineRelogio(std::function<QDateTime()> agora) { agora_ = std::move(agora); }

private:
    bool Titular_ok(TelaDigitacao& tela);
    bool Conjuge_OK(TelaDigitacao& tela);
    bool Dependente_OK(TelaDigitacao& tela);
    bool idadeOk();
    bool recusa(TelaDigitacao& tela, const QString& mensagem, Campo foco = Campo::Nenhum);
    void defineVigencia(TelaDigitacao& tela, const QDate& data);

    Contexto& ctx_;
    EstadoDigitacao& estado_;
    DadosJanelaDigitacao& janela_;
    std::function<QDateTime()> agora_;
};

// A date of the screen ("dd/mm/yyyy") rebuilt from its characters as year,
// month and day; invalid when it is no date.
QDate dataDaTela(const QString& texto);

// A salary as the entry window holds it: digits with one decimal mark, a
// comma or (after the rewrite for a point separator) a point. False when the
// text is no such number.
bool leSalario(const QString& texto, double& valor);

// Scale types whose main capital comes from the salary, where a salary of 0 is refused.
bool escalaExigeSalario(const QString& tipoEscala);
// Scale types whose row is chosen by job title.
bool escalaPorCargo(const QString& tipoEscala);

}  // namespace kormov
