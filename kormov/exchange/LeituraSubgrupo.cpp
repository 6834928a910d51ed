/*
 * Reads a sub-group's MOVIMENTO and MOVIMENTO_COB rows with one statement each and finds the
 * column positions the checks use. It then inspects every movement row's CPF, person type,
 * movement type, titular, registration number and flag to decide whether the conditions can be
 * decided in memory. When all are of the expected kinds, numeros holds one entry per row, in row
 * order. The first row of another kind stops the scan and empties numeros.
 */
#include "kormov/exchange/LeituraSubgrupo.h"

#include "platform/db/Connection.h"

namespace kormov {
namespace {

// An invalid variant, as a NULL cell reads, counts as empty; a value stored as a whole or a real
// number passes, while a text such as "12" does not.
bool numeroOuVazio(const QVariant& v) {
    if (!v.isValid()) {
        return true;
    }
    const int tipo = v.typeId();
    return tipo == QMetaType::LongLong || tipo == QMetaType::Double;
}

bool textoOuVazio(const QVariant& v) {
    return !v.isValid() || v.typeId() == QMetaType::QString;
}

}  // namespace

// Whole and real numbers both become double, so a stored 5 and 5.0 compare equal.
std::optional<double> numeroGuardado(const QVariant& valor) {
    if (!valor.isValid()) {
        return std::nullopt;
    }
    return valor.toDouble();
}

LeituraSubgrupo LeituraSubgrupo::le(platform::db::Connection& banco, const QString& codigo) {
    LeituraSubgrupo l;
    l.movimentos = banco.query(
        QStringLiteral("SELECT rowid, MOV_CPF, MOV_TIPO, MOV_IDTITCONJ, MOV_NOME, MOV_DTNASC, "
                       "MOV_SEXO, MOV_ESTCIVIL, MOV_TPMOV, MOV_DTINICVIG, MOV_MATRICULA, "
                       "MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, MOV_DOCTO_EMISS, "
                       "MOV_PLANO, MOV_CARGO, MOV_ADMISSAO, MOV_SALARIO, MOV_CERTIFIC, "
                       "MOV_FLAG_PROPOSTA, MOV_DTMOV, MOV_GRUPO_DE, MOV_PLANO_DE, MOV_BENEF, "
                       "MOV_BENEFANT, MOV_CERTIFIC_TIT, MOV_CPF_NOVO FROM MOVIMENTO "
                       "WHERE MOV_CODSBG = ?"),
        {codigo});
    l.coberturas = banco.query(
        QStringLiteral("SELECT MOV_COB_CPF, MOV_COB_TIPO, MOV_COB_RAMO, MOV_COB_COD, "
                       "MOV_COB_VALOR, MOV_COB_VALANT FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ?"),
        {codigo});
    auto& m = l.movimentos;
    // rowid is the first selected column, hence position 0.
    l.rowid = 0;
    l.cpf = m.fieldIndex(QStringLiteral("MOV_CPF"));
    l.tipo = m.fieldIndex(QStringLiteral("MOV_TIPO"));
    l.tpmov = m.fieldIndex(QStringLiteral("MOV_TPMOV"));
    l.idtitconj = m.fieldIndex(QStringLiteral("MOV_IDTITCONJ"));
    l.matricula = m.fieldIndex(QStringLiteral("MOV_MATRICULA"));
    l.flag = m.fieldIndex(QStringLiteral("MOV_FLAG_PROPOSTA"));
    l.comparavel = true;
    l.numeros.reserve(static_cast<size_t>(m.recordCount()));
    for (int i = 0; i < m.recordCount() && l.comparavel; ++i) {
        const QVariant cpf = m.at(i, l.cpf);
        const QVariant tipo = m.at(i, l.tipo);
        const QVariant tpmov = m.at(i, l.tpmov);
        const QVariant titular = m.at(i, l.idtitconj);
        l.comparavel = numeroOuVazio(cpf) && numeroOuVazio(tipo) && numeroOuVazio(tpmov) &&
                       numeroOuVazio(titular) && textoOuVazio(m.at(i, l.matricula)) &&
                       textoOuVazio(m.at(i, l.flag));
        // The row that fails the check is still pushed, but numeros is cleared just below.
        l.numeros.push_back({numeroGuardado(cpf), numeroGuardado(tipo), numeroGuardado(tpmov),
                             numeroGuardado(titular)});
    }
    if (!l.comparavel) {
        l.numeros.clear();
    }
    return l;
}

}  // namespace kormov
