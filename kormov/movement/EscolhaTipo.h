#pragma once

#include <QString>

namespace kormov {

struct Contexto;
struct EstadoDigitacao;

// What a spouse or dependant chosen in the type list shows before his load:
// the titular's CPF box, and the note that the titular is his beneficiary.
struct TitularDoTipo {
    bool pedeTitular = false;
    QString notaBeneficiario;  // empty for a titular, whose note keeps its text
};

// The fields of the person type once his load has run.
struct CamposDoTipo {
    // A titular's own fields (registration, job title, admission, salary and
    // vigência) shown, the beneficiary note hidden and the beneficiaries
    // open; a spouse or dependant has the note instead and none of them.
    bool titular = true;
    // A titular being excluded keeps his job title and beneficiaries.
    bool bloqueiaCargo = false;
    // A spouse's or dependant's vigência is hidden, but in an exclusion,
    // where it shows the end of his cover.
    bool escondeVigencia = false;
    // With the health declaration, the vigência of a new person waits for
    // the proposal: the notice takes the date's place.
    bool avisoProposta = false;
};

// Where the job title is typed: chosen from the scale's list, typed freely,
// or nowhere (a spouse or dependant has none).
enum class CampoCargo { Lista, Texto, Nenhum };

// The rules of the person-type list of movement entry (positions of the
// list, -1 for nothing chosen), under the window's mode and the plan loaded.
class EscolhaTipo {
public:
    EscolhaTipo(Contexto& ctx, const EstadoDigitacao& estado) : ctx_(ctx), estado_(estado) {}

    // The type the movement holds, which a refused choice goes back to.
    int atual() const;
    // The type an inclusion may take under the loaded plan's spouse and
    // dependant rules; any other choice stands (another mode, no plan
    // loaded yet, nothing chosen).
    int permitido(int escolha) const;
    // The chosen type becomes the movement's; nothing chosen is a titular.
    void assume(int tipo);
    CamposDoTipo campos(int tipo) const;
    CampoCargo cargo(int tipo) const;

private:
    Contexto& ctx_;
    const EstadoDigitacao& estado_;
};

TitularDoTipo titularDoTipo(int tipo);

}  // namespace kormov
