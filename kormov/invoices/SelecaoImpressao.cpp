/*
 * Builds and runs the MOVIMENTO queries behind the print options and proposal screens, always for
 * ctx.Subgrupo_Atual.Codigo through ctx.Conexao_Banco. Each query starts from a shared text and
 * appends fragments, so every fragment ends in a space. The proposal flag drives the selections:
 * 'N' is still to print, 'S' is printed, and 'X' or 'Y' are errors. Active titulars exclude
 * movement types 5 and 7 and keep only person type 1.
 */
#include "kormov/invoices/SelecaoImpressao.h"

#include "kormov/common/Contexto.h"

namespace kormov {

namespace {

const QString kDoSubgrupo = QStringLiteral("SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? ");
// Titulars whose movement is still in the group.
const QString kTitularesAtivos =
    QStringLiteral("AND MOV_TPMOV <> 7 AND MOV_TPMOV <> 5 AND MOV_TIPO = 1 ");

// The text with the pattern characters of LIKE and the escape itself escaped.
QString literalLike(const QString& texto) {
    // Example: "50%_A" becomes "50\%\_A", which matches the ESCAPE '\' clause in
    // Titulares_Com_Proposta. The reserve is only a size hint.
    QString saida;
    saida.reserve(texto.size() + 2);
    for (const QChar c : texto) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) {
            saida += QLatin1Char('\\');
        }
        saida += c;
    }
    return saida;
}

}  // namespace

// Nenhuma returns an empty Recordset without querying. For example, Proposta yields the base, the
// 'N' flag, the active-titular filter, and then ordering by name and CPF.
platform::db::Recordset Selecao_Impressao(Contexto& ctx, OpcaoImpressao opcao) {
    QString sql = kDoSubgrupo;
    switch (opcao) {
        case OpcaoImpressao::MovimentacaoCompleta:
            sql += QStringLiteral("AND MOV_TPMOV <> 0 ORDER BY MOV_TPMOV, MOV_NOME");
            break;
        case OpcaoImpressao::MovimentacaoComErro:
            sql += QStringLiteral(
                "AND MOV_TPMOV <> 0 AND MOV_FLAG_PROPOSTA IN ('X', 'Y') ORDER BY MOV_TPMOV, "
                "MOV_NOME");
            break;
        case OpcaoImpressao::RelacaoAlfabetica:
            sql += QStringLiteral("ORDER BY MOV_NOME");
            break;
        case OpcaoImpressao::RelacaoMovimento:
            sql += QStringLiteral("ORDER BY MOV_TPMOV, MOV_NOME");
            break;
        case OpcaoImpressao::Proposta:
            sql += QStringLiteral("AND MOV_FLAG_PROPOSTA = 'N' ") + kTitularesAtivos +
                   QStringLiteral("ORDER BY MOV_NOME, MOV_CPF");
            break;
        case OpcaoImpressao::SegundaVia:
            sql += QStringLiteral("AND MOV_FLAG_PROPOSTA = 'S' ") + kTitularesAtivos +
                   QStringLiteral("ORDER BY MOV_NOME, MOV_CPF");
            break;
        case OpcaoImpressao::Nenhuma:
            return {};
    }
    return ctx.Conexao_Banco.query(sql, {ctx.Subgrupo_Atual.Codigo});
}

platform::db::Recordset Titulares_Com_Proposta(Contexto& ctx, const QString& prefixo) {
    QString sql = QStringLiteral(
                      "SELECT MOV_NOME, MOV_CPF FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                      "AND MOV_FLAG_PROPOSTA = 'S' ") +
                  kTitularesAtivos;
    QVariantList parametros{ctx.Subgrupo_Atual.Codigo};
    // A blank prefix adds no LIKE clause. A nonblank one is used untrimmed, so "SIL" becomes the
    // pattern "SIL%".
    if (!prefixo.trimmed().isEmpty()) {
        sql += QStringLiteral("AND MOV_NOME LIKE ? ESCAPE '\\' ");
        parametros << literalLike(prefixo) + QLatin1Char('%');
    }
    sql += QStringLiteral("ORDER BY MOV_NOME, MOV_CPF");
    return ctx.Conexao_Banco.query(sql, parametros);
}

// A null scalar means no row with flag 'Y' exists.
bool Proposta_Com_Erro(Contexto& ctx) {
    return !ctx.Conexao_Banco
                .scalar(QStringLiteral("SELECT 1 FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                                       "AND MOV_FLAG_PROPOSTA = 'Y' LIMIT 1"),
                        {ctx.Subgrupo_Atual.Codigo})
                .isNull();
}

QString Mensagem_Sem_Proposta(const Contexto& ctx) {
    // The first message is chosen only when SBG_DPS is "S" and SBG_IMPRDPS is "N"; any other pair
    // gives the already-printed message.
    if (ctx.Subgrupo_Atual.SBG_DPS == QLatin1String("S") &&
        ctx.Subgrupo_Atual.SBG_IMPRDPS == QLatin1String("N")) {
        return QStringLiteral(
            "Você optou por utilizar formulário pré-impresso (padrão Vantora). Caso deseje "
            "imprimir a Proposta de Adesão entre na opção '2ª Via da Proposta de Adesão'.");
    }
    return QStringLiteral(
        "Proposta de Adesão já impressa! Para imprimi-la novamente, entre na opção '2ª Via da "
        "Proposta de Adesão'.");
}

std::array<int, 8> Totais_Por_Movimento(Contexto& ctx) {
    // Value-initialised, so types with no rows stay 0. Rows whose type falls outside 0 to 7 are
    // dropped.
    std::array<int, 8> totais{};
    platform::db::Recordset rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_TPMOV, COUNT(*) AS QTD FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                       "GROUP BY MOV_TPMOV"),
        {ctx.Subgrupo_Atual.Codigo});
    for (; !rs.atEnd(); rs.moveNext()) {
        const int tipo = rs.value(QStringLiteral("MOV_TPMOV")).toInt();
        if (tipo >= 0 && tipo < static_cast<int>(totais.size())) {
            totais[static_cast<size_t>(tipo)] = rs.value(QStringLiteral("QTD")).toInt();
        }
    }
    return totais;
}

// Filters person type 1 and the given CPF, bound as a double. The result can be empty.
platform::db::Recordset Titular_Por_CPF(Contexto& ctx, double cpf) {
    return ctx.Conexao_Banco.query(
        QStringLiteral("SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_TIPO = 1 "
                       "AND MOV_CPF = ?"),
        {ctx.Subgrupo_Atual.Codigo, cpf});
}

}  // namespace kormov
