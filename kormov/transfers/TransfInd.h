#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace kormov {

struct Contexto;

// What the individual transfer window knows of the titular typed in.
struct TitularTransferencia {
    QString Nome;
    qint16 Plano = 0;
    // MOV_CPF_NOVO as the new-CPF box shows it: empty when the row holds none.
    QString CPF_Novo;
    // The CPF is provisional: the new-CPF frame is shown.
    bool Provisorio = false;
};

// The titular of a CPF of the current sub-group, or the message refusing
// him (not found, transferred out, just included or being excluded). The
// CPF must have passed the CPF check.
std::variant<TitularTransferencia, QString> acessaSegurado(Contexto& ctx, const QString& cpf);

// The controls the checks of OK send the focus to.
enum class FocoTransfInd { GrupoDestino, PlanoDestino, NovoCPF };

struct RecusaTransfInd {
    QString mensagem;
    FocoTransfInd foco;
};

// The checks of OK before the compatibility check, in their order: a
// destination group and plan, another group with the same vigência, the
// CPF (and a typed new CPF, when the sub-group accepts provisional CPFs)
// not yet in the destination.
std::optional<RecusaTransfInd> verificaDestino(Contexto& ctx, const QString& grupoOrigem,
                                               const QString& grupoDestino,
                                               const QString& planoDestino, const QString& cpf,
                                               const QString& novoCPF);

}  // namespace kormov
