#pragma once

#include <QString>

#include <optional>

namespace kormov {

// Positions of the person-type list: position + 1 is MOV_TIPO.
inline constexpr int kTitular = 0;
inline constexpr int kConjuge = 1;
inline constexpr int kDependente = 2;
// Positions of the other lists whose codes the rules compare.
inline constexpr int kMasculino = 0;
inline constexpr int kFeminino = 1;
inline constexpr int kCasado = 1;

// The entry controls a rule may send the focus to.
enum class Campo {
    Nenhum,
    CmbTipo,
    TxtCPF,
    TxtNome,
    TxtDatanasc,
    CmbSexo,
    CmbEstcivil,
    CmbPlano,
    TxtAdmissao,
    Cmb_Cargo,
};

// The main capital the scale computed, for the capital box of its coverage.
struct CapitalPrincipal {
    int indice = 0;  // number of the coverage and of its box, from 1
    QString texto;   // "#,##0"
    bool bloqueia = false;
};

// What the validation reads of the entry window, and what it changes there.
// The window fills it from its controls before a rule runs and puts the
// changes back afterwards; the rules never touch a widget.
struct TelaDigitacao {
    // Read.
    int tipo = kTitular;  // -1: nothing chosen
    QString idTitConj;
    QString nome;
    QString dataNascimento;  // "dd/mm/yyyy"
    int sexo = -1;
    int estadoCivil = -1;
    QString salario;  // rewritten: "0" for empty, the decimal mark of the settings
    QString plano;
    QString admissao;
    QString cargo;  // the job-title list's text

    // Written.
    std::optional<QString> dataVigencia;
    std::optional<bool> dataVigenciaVisivel;  // shown (and disabled) or hidden
    std::optional<CapitalPrincipal> capitalPrincipal;
    // After a refusal: where the focus goes, and whether the type list goes
    // back to "Titular" (which runs its own handling).
    Campo foco = Campo::Nenhum;
    bool voltaTitular = false;
};

}  // namespace kormov
