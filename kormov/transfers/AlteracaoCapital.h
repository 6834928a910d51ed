#pragma once

#include "platform/errors/Error.h"

#include <QString>

#include <optional>
#include <vector>

namespace kormov {

struct Contexto;

// One request of the mass change of a plan's capitals or salary, as the
// window's choices give it.
struct PedidoAlteracao {
    enum class Alterar { Capital, Salario };
    enum class Aplicando { Nenhum, Fator, ValorUnico };

    qint16 plano = 0;
    Alterar alterar = Alterar::Capital;
    Aplicando aplicando = Aplicando::Nenhum;
    double fator = 0;
    double valorUnico = 0;
    // Entry i of the plan's coverage list (Coberturas_Plano) is ticked when
    // element i - 1 is true.
    std::vector<bool> marcadas;

    bool marcada(int entrada) const {
        return entrada >= 1 && entrada <= static_cast<int>(marcadas.size()) &&
               marcadas[static_cast<size_t>(entrada - 1)];
    }
};

// The run of a mass change over the plan loaded in Dados_Plano and
// Coberturas_Plano: the titulars' salaries and capitals as asked, then
// every spouse and dependant derived again from his titular, all in one
// transaction. People transferred out or being excluded keep their rows.
class AlteracaoCapital {
public:
    explicit AlteracaoCapital(Contexto& ctx) : ctx_(ctx) {}

    enum class Resultado { SemSegurados, Alterado };

    // Commits and answers, or rolls back and raises: a failing statement, a
    // stored value that is no number; RecusaAlteracao for a spouse or
    // dependant without titular, or a main capital to be held within a
    // scale that has no row for the titular.
    Resultado executa(const PedidoAlteracao& pedido);

    // The limit a single value breaks for a ticked coverage other than the
    // main one ("Capital X maior que o máximo permitido"...), if any.
    std::optional<QString> limiteValorUnico(const PedidoAlteracao& pedido);

private:
    void alteraTitulares(const PedidoAlteracao& pedido);
    void alteraDependentes(const PedidoAlteracao& pedido);

    Contexto& ctx_;
};

// The text of the run's refusal of a spouse or dependant without a titular.
inline const QString kConjugeSemTitular = QStringLiteral("ERRO GRAVE CONJUGE SEM TITULAR");

// A run the data refuses (a spouse or dependant without titular, a main
// capital without a scale row): rolled back, and said in the window's words
// rather than reported as a failure.
class RecusaAlteracao : public platform::Error {
public:
    using platform::Error::Error;
};

}  // namespace kormov
