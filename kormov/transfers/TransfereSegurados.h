#pragma once

#include <QString>

namespace platform::db {
class Recordset;
}

namespace kormov {

struct Contexto;

// What one transfer run did: people moved (titulars, spouses and dependants
// together) and people left out because the destination already held them.
struct ContagemTransferencia {
    int Transferidos = 0;
    int Duplicados = 0;
};

// Moves insured people of one plan of the current sub-group to a plan of
// another group of the same policy (a transferred-in row there, the origin
// row marked transferred out) or to another plan of the same group (the row
// changes plan). An empty CPF moves the whole plan; otherwise the titular of
// that CPF with his spouse and dependants. The main capital follows the
// destination scale, the other capitals its limits, and the coverages of
// spouses and dependants are derived from their titular's again.
class TransfereSegurados {
public:
    TransfereSegurados(Contexto& ctx, qint16 grupoOrigem, qint16 planoOrigem, qint16 grupoDestino,
                       qint16 planoDestino, const QString& cpf);

    // The run as the windows start it: the confirmation, the move and the
    // final message with the counts. A failure is rolled back and shown.
    void executa();

    // The move alone, in one transaction on the shared connection: commits
    // and answers the counts, or rolls back and raises. A destination plan
    // without a scale row for a moved titular is such a failure.
    ContagemTransferencia move();

    // The text and title of the final message for the counts of a run.
    struct Mensagem {
        QString texto;
        QString titulo;
    };
    Mensagem mensagemFinal(const ContagemTransferencia& contagem) const;

private:
    class Andamento;
    void passaTitulares(ContagemTransferencia& contagem, Andamento& andamento);
    void passaDependentes(ContagemTransferencia& contagem, Andamento& andamento);
    // The origin group and plan the moved person's destination row names.
    void anotaOrigem(const platform::db::Recordset& rs, double tpmov);

    Contexto& ctx_;
    qint16 grupoOrigem_;
    qint16 planoOrigem_;
    qint16 grupoDestino_;
    qint16 planoDestino_;
    double cpf_;
    QString codigoDestino_;
    bool mesmoGrupo_;
    QString dataMovimento_;
};

// The program's entry to a transfer: builds a TransfereSegurados and runs it (executa).
void Transfere_Segurados(Contexto& ctx, qint16 grupoOrigem, qint16 planoOrigem, qint16 grupoDestino,
                         qint16 planoDestino, const QString& cpf);

// True when the destination sub-group holds a titular row with this CPF,
// whatever its movement.
bool Verifica_CPF_Destino(Contexto& ctx, const QString& codigoOrigem, const QString& codigoDestino,
                          const QString& cpf);

}  // namespace kormov
