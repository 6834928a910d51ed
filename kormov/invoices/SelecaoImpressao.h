#pragma once

#include "platform/db/Recordset.h"

#include <QString>

#include <array>

namespace kormov {

struct Contexto;

// What the print-options window prints.
enum class OpcaoImpressao {
    Nenhuma,
    MovimentacaoCompleta,
    MovimentacaoComErro,
    RelacaoAlfabetica,
    RelacaoMovimento,
    Proposta,
    SegundaVia,
};

inline bool ehListagem(OpcaoImpressao opcao) {
    return opcao == OpcaoImpressao::MovimentacaoCompleta ||
           opcao == OpcaoImpressao::MovimentacaoComErro ||
           opcao == OpcaoImpressao::RelacaoAlfabetica || opcao == OpcaoImpressao::RelacaoMovimento;
}

// The current sub-group's MOVIMENTO rows an option prints, every column, in
// its order. For the second copies: the titulars whose proposal was printed.
platform::db::Recordset Selecao_Impressao(Contexto& ctx, OpcaoImpressao opcao);

// The titulars of the current sub-group whose proposal was printed and whose
// name begins with `prefixo` (MOV_NOME, MOV_CPF), by name then CPF. The
// prefix matches only its own characters; an empty or blank one matches all.
platform::db::Recordset Titulares_Com_Proposta(Contexto& ctx, const QString& prefixo);

// Whether some movement of the current sub-group needs a proposal but failed
// the pre-validation.
bool Proposta_Com_Erro(Contexto& ctx);

// The information shown when no titular needs a proposal.
QString Mensagem_Sem_Proposta(const Contexto& ctx);

// The number of the current sub-group's MOVIMENTO rows of each movement type,
// all person types, indexed by the type (0 to 7).
std::array<int, 8> Totais_Por_Movimento(Contexto& ctx);

// One MOVIMENTO row of the current sub-group: the titular of that CPF.
platform::db::Recordset Titular_Por_CPF(Contexto& ctx, double cpf);

}  // namespace kormov
