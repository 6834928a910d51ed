#pragma once

#include <QString>

namespace kormov {

struct Contexto;

// The writers of the local tables: every caller fills the shared record
// (Registro_Movimento, Coberturas_Plano, ...), opens a transaction on
// Conexao_Banco, calls the writers and commits, or rolls back. The writers
// open no transaction and show nothing; a failure is raised.
class Atualizacao {
public:
    explicit Atualizacao(Contexto& ctx) : ctx_(ctx) {}

    // --- Pending movements (MOVIMENTO, MOVIMENTO_COB) ---

    // Inserts the MOVIMENTO row of a new movement. Normalises the record in
    // place first: dates become "yyyy/mm/dd", the salaries (in cents) become
    // currency units written with a point, the job title is trimmed, an
    // issue date without digits becomes "00/00/0000", empty certificate,
    // previous salary and new CPF become "0".
    void TABELA_MOVIM_INCL(const QString& lclsCODSBG);
    // Updates the person's data in the current sub-group's row of the
    // record's CPF and person type; the salary is in currency units.
    void TABELA_MOVIM_ALTER();
    // Updates plan, salary (currency units), titular's certificate, new CPF
    // and proposal flag of the record's person; a pending inclusion stays an
    // inclusion, any other movement becomes an alteration.
    void PLANO_VALORES_MOVIMENTO(const QString& acodsbg);
    // Inserts one MOVIMENTO_COB row per entry of Coberturas_Plano whose value
    // is not 0, for the record's CPF and person type.
    void TABELA_MOVIM_COB_INCL(const QString& lclsCODSBG);
    // The same rows, after the caller deleted the person's old ones.
    void TABELA_MOVIM_COB_ALTER(const QString& Ws_codsbg);

private:
    void insereCoberturas(const QString& codsbg);

    Contexto& ctx_;
};

}  // namespace kormov
