#pragma once

#include "kormov/common/ArquivoTXT.h"
#include "kormov/import/AvisosImportacao.h"
#include "kormov/import/CacheEscala.h"
#include "kormov/import/EstadoImportacao.h"
#include "kormov/import/UltimoSerial.h"
#include "platform/db/Recordset.h"

#include <QPair>
#include <QSet>
#include <QString>

#include <optional>

namespace kormov {

struct Contexto;

// The second pass of an import: applies the intermediate file, record by
// record, to MOVIMENTO and MOVIMENTO_COB. A new person is included, a known
// one whose data differ is altered, an exclusion excludes, and a person met
// twice is rejected as a duplicate. The whole file is applied in one
// transaction: a failure leaves the tables as they were.
class Importacao {
public:
    Importacao(Contexto& ctx, EstadoImportacao& estado, AvisosImportacao& avisos);

    // Applies the intermediate file, reports the totals and deletes the file.
    // Also sets the run marks first: MOV_FLGDUPL "N" on every row of the
    // sub-group, and MOV_FLGIMPORT empty on every row when the file is the
    // whole population.
    void IMPORTACAO(const QString& caminho);

    // The person of the current record, whose stored row (if any) stands in
    // Rs_Movimento.
    void Trata_Inclusao();
    bool Existe_Alteracao();
    bool ComparaCobert();
    void Trata_Alteracao();
    void Trata_Exclusao();

    // Reads the stored row of the record's person into Rs_Movimento; false
    // when there is none.
    bool leSegurado();
    // Rs_Movimento positioned on a row read elsewhere (the exclusion of the
    // people absent from a whole-population file).
    platform::db::Recordset& Rs_Movimento() { return rs_; }

    // The columns of a stored row the import reads.
    static const QString& colunasSegurado();

private:
    void CALCULA_CAPITAL_TITULAR();
    void CALCULA_CAPITAL_DEPENDENTE();
    // The main capital of a titular from the scale into its slot.
    void capitalPrincipal(qint16 idade);
    void marcaExcedido();
    void aplicaLinha();
    void carregaPlano(qint16 plano);
    // The certificate and new CPF of a titular (0 and 0 when not stored);
    // true when stored, with its plan.
    bool leTitular(const QString& cpf, qint16* plano = nullptr);
    void excluiPessoa(const QString& cpf, int tipo, double tipoMovimento);
    // The record's person as the lookup of a stored row compares it.
    QPair<qint64, int> pessoaDoRegistro() const;

    Contexto& ctx_;
    EstadoImportacao& estado_;
    AvisosImportacao& avisos_;
    ArquivoTXT auxiliar_;
    platform::db::Recordset rs_;
    qint16 planoCarregado_ = -1;
    CacheEscala escala_;
    UltimoSerial inicio_;
    // While a file is applied: every person the sub-group may hold (its rows
    // when the pass starts and every person of a line applied since), so that
    // a person it cannot hold costs no lookup. A row deleted meanwhile stays
    // in: it only costs the lookup that finds nothing.
    std::optional<QSet<QPair<qint64, int>>> pessoas_;
};

}  // namespace kormov
