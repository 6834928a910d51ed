#pragma once

#include "kormov/movement/EstadoDigitacao.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kormov {

struct Contexto;

// What the save reads of the entry window, as the window shows it.
struct TelaGravacao {
    int tipo = 0;  // position of the person-type list, -1: nothing chosen
    QString cpf;
    QString cpfNovo;
    QString idTitConj;
    QString nome;
    QString dataNascimento;  // "dd/mm/yyyy"
    QString admissao;
    QString dataVigencia;
    QString emissao;
    QString sexo;  // the sex list's text
    int estadoCivil = -1;
    int beneficiario = -1;
    QString matricula;
    QString numeroDocumento;
    QString digitoDocumento;
    QString orgao;
    QString plano;
    QString cargo;
    QString salario;
    // Box i of the capitals is element i - 1.
    std::vector<QString> capitais;
};

// A refusal of the save: its message and the capital box that gets the
// focus (0: the focus stays where it is).
struct RecusaGravacao {
    QString mensagem;
    int caixa = 0;
};

// The save of a typed movement: the checks that need the tables, the move of
// the screen into the shared movement record and the three writing routines,
// each in one transaction. The window shows what it decides.
class GravacaoMovimento {
public:
    GravacaoMovimento(Contexto& ctx, EstadoDigitacao& estado);

    // The capital limits of an accident plan, box by box (rótulos: the
    // boxes' captions). Only runs when the first caption is not blank.
    std::optional<RecusaGravacao> limitesAcidentes(const TelaGravacao& tela,
                                                   const QStringList& rotulos) const;
    // The new CPF that replaces a provisional one, when the loaded CPF is
    // one; the person's own row does not count as another insured.
    std::optional<QString> cpfNovoRecusado(const TelaGravacao& tela) const;
    // The capitals of a titular against the scale's limits (main coverage)
    // and the plan's coverage limits (the others).
    // Leaves the main capital in Valores_Capital.Capital_Calculo.
    std::optional<RecusaGravacao> capitaisTitular(const TelaGravacao& tela);
    // The demission date of a titular's exclusion; the message or nothing.
    std::optional<QString> dataDemissaoRecusada(const QString& texto) const;

    void MOVE_CAMPOS(const TelaGravacao& tela, const QString& modo);
    // False when the person is already stored (the refusal shown, nothing written).
    bool ROT_INCLUIR(bool titular);
    void ROT_ALTERAR(bool titular);
    void ROT_EXCLUIR(bool titular);

    // The reminders of the enrolment proposal after a save in that mode (not
    // an exclusion), in the order they are shown.
    QStringList lembretesProposta(const QString& modo) const;

private:
    void regraProposta();
    void capitalExcedido();
    bool algumCapitalMudou() const;

    Contexto& ctx_;
    EstadoDigitacao& estado_;
    // The proposal flag of the person saved: the cascade to a titular's
    // dependants leaves the shared record holding the last dependant's.
    QString flagPropostaGravada_;
};

// A capital box's text as a number (the program's form, "10.000"); an empty
// or unreadable box is 0.
double valorCaixa(const QString& texto);

}  // namespace kormov
