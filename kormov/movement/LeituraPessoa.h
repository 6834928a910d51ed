#pragma once

#include "kormov/movement/EstadoDigitacao.h"
#include "kormov/movement/RegrasStatus.h"

#include <QString>

#include <optional>

namespace kormov {

struct Contexto;

// The titular of a spouse or dependant, as movement entry takes him over.
struct TitularLido {
    int sexo = 0;
    int estadoCivil = 0;
    double certificado = 0;
    double cpfNovo = 0;
    qint16 plano = 0;
    // An inclusion not yet sent: his own start and end of cover count.
    bool inclusaoPendente = false;
    QString vigencia;  // "dd/mm/yyyy"
    QString demissao;  // "dd/mm/yyyy", empty for none
};

// The stored movement of one person as the entry window shows it: texts as
// its boxes hold them, list entries as positions (-1 for none).
struct PessoaLida {
    double cpfTitular = 0;
    double certificado = 0;
    double cpfNovo = 0;
    // The CPF is the provisional one the insurer made for the person.
    bool cpfAceito = false;
    QString nome;
    QString numeroDocumento;
    QString digitoDocumento;
    QString orgao;
    QString emissao;
    QString nascimento;
    QString admissao;
    int sexo = -1;
    int estadoCivil = -1;
    int beneficiario = -1;
    QString matricula;
    QString salario;
    QString demissao;
    QString vigencia;
    QString dataVigencia;  // "yyyy/mm/dd"
    qint16 plano = 0;
    qint16 planoDe = 0;
    QString cargo;
    quint8 beneficiarioAnterior = 0;
};

// The reads behind loading a person in movement entry, in the current
// sub-group: what the status rules look at, the person and his titular.
class LeituraPessoa {
public:
    explicit LeituraPessoa(Contexto& ctx) : ctx_(ctx) {}

    // The row of `cpf` and person type `tipo` as the status rules see it;
    // `nome` takes its name, trimmed.
    LinhaLida linha(double cpf, int tipo, QString& nome) const;
    // The person, or nothing when the sub-group has no such row.
    std::optional<PessoaLida> pessoa(double cpf, int tipo) const;
    // The CPF of the spouse row of `cpf`, or nothing when the sub-group has none.
    std::optional<qlonglong> conjuge(double cpf) const;
    // The titular row of `cpf`, whatever its movement type.
    std::optional<TitularLido> titular(double cpf) const;
    // The titular taken over: the shared titular data and the window's. A
    // titular already sent starts at the period's start and leaves the
    // demission as it was.
    void assumeTitular(double cpf, const TitularLido& t, DadosJanelaDigitacao& janela) const;
    // The titular of `cpf` read and taken over; false when the sub-group has none.
    bool assumeTitular(double cpf, DadosJanelaDigitacao& janela) const;

private:
    Contexto& ctx_;
};

}  // namespace kormov
