/*
 * Builds sub-group codes from the current policy's nine-character prefix plus a four-digit group,
 * and lists groups and plans as zero-padded texts that numeroDaLista turns back into numbers.
 * Every lookup goes through ctx.Subgrupo_Atual, so the results follow whichever sub-group the
 * context holds at the time.
 */
#include "kormov/transfers/GruposPlanos.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/formatacao/NumerosEDatas.h"

namespace kormov {

QString codigoDoGrupo(const Contexto& ctx, qint16 grupo) {
    // For example, group 7 under a code starting "123456789" gives "1234567890007".
    return ctx.Subgrupo_Atual.Codigo.left(9) + Format(grupo, QStringLiteral("0000"));
}

QString codigoDoGrupo(const Contexto& ctx, const QString& grupo) {
    return codigoDoGrupo(ctx, numeroDaLista(grupo));
}

QStringList gruposDaApolice(Contexto& ctx) {
    const QString& prefixo = ctx.Subgrupo_Atual.Prefixo_Apolice;
    // Compared as a prefix, not as a pattern: the code is the user's data.
    auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT SBG_CODSBG FROM PARAMETRO WHERE SUBSTR(SBG_CODSBG, 1, ?) = ?"),
        {prefixo.size(), prefixo});
    QStringList grupos;
    for (; !rs.atEnd(); rs.moveNext()) {
        const QString codigo = textoCampo(rs, QStringLiteral("SBG_CODSBG")).trimmed();
        grupos << Format(codigo.right(4).toDouble(), QStringLiteral("0000"));
    }
    return grupos;
}

QStringList planosDoSubgrupo(Contexto& ctx, const QString& codsbg) {
    auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT PLA_PLANO FROM PLANO WHERE PLA_CODSBG = ?"), {codsbg});
    QStringList planos;
    for (; !rs.atEnd(); rs.moveNext()) {
        planos << Format(numeroCampo(rs, QStringLiteral("PLA_PLANO")), QStringLiteral("0000"));
    }
    return planos;
}

bool mesmaVigencia(Contexto& ctx, const QString& grupo) {
    const QVariant inicio = ctx.Conexao_Banco.scalar(
        QStringLiteral("SELECT SBG_INICVIG FROM PARAMETRO WHERE SBG_CODSBG = ?"),
        {codigoDoGrupo(ctx, grupo)});
    // A missing row, or a value that is not a 'yyyy/MM/dd' date, gives an invalid QDate; that
    // equals the current start only when the current start is invalid too.
    const QDate dia = QDate::fromString(inicio.toString().left(10), QStringLiteral("yyyy/MM/dd"));
    return dia == ctx.Subgrupo_Atual.SBG_INICVIG;
}

qint16 numeroDaLista(const QString& texto) {
    // A text that is not a number gives 0.
    return static_cast<qint16>(texto.trimmed().toInt());
}

}  // namespace kormov
