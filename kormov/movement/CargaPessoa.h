#pragma once

#include "kormov/movement/LeituraPessoa.h"

#include <QString>

#include <optional>

namespace kormov {

struct Contexto;
struct DadosJanelaDigitacao;
struct EstadoDigitacao;

// How the dates of a loaded person are shown, by the mode, his person type
// and his stored movement type.
struct TelaCarregada {
    // Only a pending inclusion may still change its admission; the notice on
    // documents for an alteration is then hidden.
    bool admissaoLivre = false;
    // A titular's vigência: the health declaration's notice in its place
    // (true), or the notice hidden (false); a spouse's or dependant's stays.
    std::optional<bool> avisoProposta;
    // A titular's pending inclusion being altered shows its vigência, locked.
    bool vigenciaDaAlteracao = false;
    // A titular's exclusion: only his demission date can be typed.
    bool soDemissao = false;
    // An exclusion already pending offers its undo.
    bool perguntaDesfazer = false;
};

// The load of a stored person into movement entry, for the CPF typed and the
// movement's person type when it starts: the person, his titular, his plan
// and capitals taken over into the shared state, and how his screen looks.
class CargaPessoa {
public:
    CargaPessoa(Contexto& ctx, EstadoDigitacao& estado, DadosJanelaDigitacao& janela, double cpf);

    // The person, or nothing when the sub-group has no such row.
    std::optional<PessoaLida> pessoa() const;
    // His start of cover, the reference of his age.
    void assumeVigencia(const PessoaLida& p);
    // A single-plan sub-group alters or excludes only people of its plan.
    bool planoContratado(const PessoaLida& p) const;
    // His plan is the one a refused change goes back to, with the plan he
    // was transferred from.
    void assumePlano(const PessoaLida& p);
    // His capitals of the plan's coverages, into the coverage list and the
    // movement's slots, with his previous beneficiaries. Returns how many
    // coverage entries the boxes show.
    int assumeCapitais(const PessoaLida& p);
    // A spouse's or dependant's capitals derived again from his titular's,
    // into empty slots; how many entries were rewritten.
    int capitaisDoTitular(double cpfTitular);
    TelaCarregada tela(bool titular) const;
    // The end of cover an exclusion shows: the day before the period.
    QString fimDeVigencia() const;

private:
    Contexto& ctx_;
    EstadoDigitacao& estado_;
    DadosJanelaDigitacao& janela_;
    double cpf_;
    int tipo_;
};

// A provisional CPF, or one already replaced, shows the new CPF's box.
bool pedeCpfNovo(const PessoaLida& p);

// The refusal of a person of another plan in a single-plan sub-group.
QString mensagemPlanoNaoContratado();

}  // namespace kormov
