#pragma once

#include "kormov/movement/RegrasStatus.h"

#include <QString>

namespace kormov {

struct Contexto;
struct EstadoDigitacao;

// What leaving the CPF box asks for, before anything is read.
enum class CpfDigitado {
    Vazio,           // nothing typed: nothing happens
    Invalido,        // "CPF inválido"
    DaPessoaNaTela,  // the CPF of the person on screen: nothing changes
    // Another CPF typed over the person on screen: refused, or the save
    // would write his data under it.
    OutroSobrePessoa,
    Novo,  // the stored movement of the CPF is read
};

// cpfNaTela: the CPF the last load put on screen (empty for none);
// nomeNaTela: the name box holds text.
CpfDigitado avaliaCpf(const QString& texto, const QString& cpfNaTela, bool nomeNaTela);

// The read behind leaving the CPF box: the stored row of the CPF and of the
// movement's person type in the current sub-group, read at construction,
// and the status rules on it.
class LeituraMovimento {
public:
    LeituraMovimento(Contexto& ctx, EstadoDigitacao& estado, double cpf);

    // An exclusion of a person the insurer never registered is asked first.
    bool pergunta() const;
    // The stored name, for the refusal of a CPF already registered.
    const QString& nome() const { return nome_; }
    // What the load does (nomeNaTela: the name box holds text). Where the
    // person will be loaded, or his pending exclusion was found, his
    // certificate is kept; where he is loaded, his movement type too. Every
    // outcome that goes on starts with no previous beneficiaries.
    AcaoStatus decide(bool nomeNaTela);

private:
    Contexto& ctx_;
    EstadoDigitacao& estado_;
    LinhaLida linha_;
    QString nome_;
};

}  // namespace kormov
