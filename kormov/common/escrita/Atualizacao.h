#pragma once

#include <QString>
#include <QVariant>

namespace kormov {

struct Contexto;
struct CPY_Vida;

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
    // previous salary and new CPF become "0". The fixed-width texts keep
    // the blanks that fill them to their width, or, for the people of a
    // received file, are stored as the insurer's database holds them,
    // without that fill (the send file fills them again).
    enum class Preenchimento { ComBrancos, SemBrancos };
    void TABELA_MOVIM_INCL(const QString& lclsCODSBG,
                           Preenchimento textos = Preenchimento::ComBrancos);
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

    // --- Received file: header and parameters ---
    // All of them run inside the reception's transaction and read the line's
    // records from Registros_Recepcao under Chave_Registro.

    // Record 00: refuses a file of another sub-group and an invoice already
    // loaded, sets Fatura_Atual, keeps the send date the new parameter row
    // will carry, deletes the sub-group's PARAMETRO row and its contract
    // definition (plans, plan coverages of invoice 0/0, limits, scales,
    // import layout).
    void MESTRE_0();
    // Record 01: inserts the new PARAMETRO row and brings Subgrupo_Atual up to
    // date from it.
    void ATUALIZA_PARAMETRO();

    // --- Received file: coverages, plans, scales ---

    // One PLANO_COBERTURA row of the plan coverage; for invoice 0 also the
    // coverage's catalogue row in RAMO_COBERTURA.
    void ATUALIZA_COBERTURA(const QString& Plano, const QString& Dep, const QString& Ramo,
                            const QString& Cob, const QString& PerCob, const QString& Fl_Princ,
                            const QString& Fl_Obrig, const QString& Ds_Cob);
    // One PLANO_LIMITE_COB row; every value but the code is read by its
    // leading digits (blank is 0).
    void Atualiza_LimiteCobertura(const QString& Ws_codsbg, const QString& Ws_Plano,
                                  const QString& Ws_TpDep, const QString& Ws_Ramo,
                                  const QString& Ws_CodCob, const QString& Ws_LimCapMin,
                                  const QString& Ws_LimCapMax);
    // The registration number of the record 20 stored under the line's key,
    // on every PLANO_COBERTURA row of its plan coverage.
    void Atualiza_Susep();
    // The PLANO row of the plan record under the line's key; sets the plan
    // conditions of Dados_Plano from it.
    void ATUALIZA_PLANO();
    // The ESCALA row of the scale record under the line's key.
    void ATUALIZA_ESCALA();

    // --- Received file: the employer's own import layout ---

    // The LAYOUT row of the layout record under the line's key.
    void ATUALIZA_LAYOUT();
    // One LAYOUT_COB row of the current sub-group: a capital column of the
    // employer's file. The movement has 12 coverage slots: a thirteenth
    // column is refused.
    void ATUALIZA_LAYOUT_COB(qint32 Ws_Ramo, qint32 WS_COB, qint32 WS_POS, qint32 WS_TAM,
                             qint32 WS_DEC, qint32 WS_FOR);

    // --- Received file: the invoice, its totals, summary, history, rates ---

    void ATUALIZA_TOTALIZADOR();
    void ATUALIZA_RESUMO();
    void ATUALIZA_FATURA();
    // Marks cancelled (re-invoice 0 only) the invoices of Faturas_Canceladas.
    void MARCA_FATURA_CANCELADA();
    void ATUALIZA_HISTORICO();
    // The TAXAS row of the rate record under the line's key and one TAXAS_COB
    // row per positive rate of Coberturas_Plano.
    void ATUALIZA_TAXAS();

    // --- Received file: the bank slip ---

    // The BOLETO row of the slip stored under Chave_Boleto.
    void ATUALIZA_BOLETO();

    // --- Received file: lives of an invoice ---

    // The key values a life's VIDAS_COB rows were stored under, as bound.
    struct ChaveCoberturasVida {
        QVariant certificado;
        QVariant movimento;
        QVariant sequencia;
    };
    // The VIDAS row of the received life and one VIDAS_COB row per coverage
    // of Coberturas_Plano with a positive capital; sets Fatura_Atual from the
    // life's key.
    ChaveCoberturasVida ATUALIZA_VIDAS(const CPY_Vida& vida);

private:
    void insereCoberturas(const QString& codsbg);
    bool FATURA_NAO_PROCESSADA();

    Contexto& ctx_;
};

}  // namespace kormov
