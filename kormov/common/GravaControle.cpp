/*
 * Writes one CONTROLES row. The sequence is advanced first. Each text column is then checked
 * against its width, so a value that is too long raises an error that names the column. The twelve
 * values are bound, in column order, to an insert shape built on the first call, and the statement
 * runs on the context's connection inside any transaction the caller holds.
 */
#include "kormov/common/GravaControle.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/ComandoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "platform/errors/Error.h"

#include <span>

namespace kormov {
namespace {

// Only the remark is cut to this width; every other text column raises when it is too long.
constexpr int kTamanhoObservacao = 255;

// Raises kErroCampoPequeno when valor is longer than largura; for example, a 41-character LOG_NOME
// checked against 40 raises with 41 and 40 in the message.
void cabeNaColuna(const QString& coluna, const QString& valor, int largura) {
    if (valor.size() > largura) {
        throw platform::Error(
            kErroCampoPequeno, QStringLiteral("Grava_Controle"),
            QStringLiteral("O campo %1 é pequeno demais para aceitar a quantidade de dados que "
                           "você tentou adicionar (%2 caracteres; cabem %3).")
                .arg(coluna)
                .arg(valor.size())
                .arg(largura));
    }
}

}  // namespace

void Grava_Controle(Contexto& ctx, bool OptEnviar, const QDate& hoje) {
    DadosLog& log = ctx.Dados_Log;
    ++log.LOG_SEQUENCIA;
    const qint16 tipo = OptEnviar ? 2 : 1;
    // The cut comes before the trim: a 300-character remark keeps its first 255 characters and
    // then loses its outer blanks, so it can end up shorter than 255.
    const QString observacao = log.LOG_OBS.left(kTamanhoObservacao).trimmed();

    // Holds references to the context's strings, not copies; the array is used only by the checks
    // below.
    const struct {
        const char* coluna;
        const QString& valor;
        int largura;
    } larguras[] = {
        {"LOG_CODSBG", ctx.Subgrupo_Atual.Codigo, 14},
        {"LOG_HORA", log.LOG_HORA, 8},
        {"LOG_CPF", log.LOG_CPF, 12},
        {"LOG_NOME", log.LOG_NOME, 40},
        {"LOG_TITCONJ", log.LOG_TITCONJ, 1},
        {"LOG_ENVIADO", log.LOG_ENVIADO, 100},
        {"LOG_RECEBIDO", log.LOG_RECEBIDO, 100},
    };
    for (const auto& l : larguras) {
        cabeNaColuna(QLatin1String(l.coluna), l.valor, l.largura);
    }

    // Texts go in as they are: an apostrophe in a name or an error text is
    // stored unchanged. A run writes a row per remark (one per life at a
    // reception), through a shape made once.
    using platform::db::Value;
    // Static, so it is built once and reused for every later row; the order of the values in linha
    // must match this column list.
    static const auto forma = FormaComando::de(
        FormaComando::Tipo::Insercao, QStringLiteral("CONTROLES"),
        {QStringLiteral("LOG_CODSBG"), QStringLiteral("LOG_DATA"), QStringLiteral("LOG_HORA"),
         QStringLiteral("LOG_SEQUENCIA"), QStringLiteral("LOG_TIPO"), QStringLiteral("LOG_STATUS"),
         QStringLiteral("LOG_OBS"), QStringLiteral("LOG_CPF"), QStringLiteral("LOG_NOME"),
         QStringLiteral("LOG_TITCONJ"), QStringLiteral("LOG_ENVIADO"),
         QStringLiteral("LOG_RECEBIDO")});
    // The integers are widened to qint64 for binding, in the same order as the columns of forma.
    const Value linha[] = {
        Value(ctx.Subgrupo_Atual.Codigo),
        Value(QVariant(hoje)),
        Value(log.LOG_HORA),
        Value(static_cast<qint64>(log.LOG_SEQUENCIA)),
        Value(static_cast<qint64>(tipo)),
        Value(static_cast<qint64>(log.LOG_STATUS)),
        Value(observacao),
        Value(log.LOG_CPF),
        Value(log.LOG_NOME),
        Value(log.LOG_TITCONJ),
        Value(log.LOG_ENVIADO),
        Value(log.LOG_RECEBIDO),
    };
    const std::span<const Value> valores(linha);
    forma->confereLarguras(valores);
    ctx.Conexao_Banco.executeValues(forma->texto(), valores);
}

}  // namespace kormov
