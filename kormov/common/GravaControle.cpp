#include "kormov/common/GravaControle.h"

#include "kormov/common/ComandoSQL.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/FormatoVB.h"
#include "platform/errors/Error.h"

namespace kormov {
namespace {

constexpr int kTamanhoObservacao = 255;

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
    const QString observacao = log.LOG_OBS.left(kTamanhoObservacao).trimmed();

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
    // stored unchanged.
    CamposSQL campos;
    campos.valor(QStringLiteral("LOG_CODSBG"), ctx.Subgrupo_Atual.Codigo)
        .valor(QStringLiteral("LOG_DATA"), hoje)
        .valor(QStringLiteral("LOG_HORA"), log.LOG_HORA)
        .valor(QStringLiteral("LOG_SEQUENCIA"), log.LOG_SEQUENCIA)
        .valor(QStringLiteral("LOG_TIPO"), tipo)
        .valor(QStringLiteral("LOG_STATUS"), log.LOG_STATUS)
        .valor(QStringLiteral("LOG_OBS"), observacao)
        .valor(QStringLiteral("LOG_CPF"), log.LOG_CPF)
        .valor(QStringLiteral("LOG_NOME"), log.LOG_NOME)
        .valor(QStringLiteral("LOG_TITCONJ"), log.LOG_TITCONJ)
        .valor(QStringLiteral("LOG_ENVIADO"), log.LOG_ENVIADO)
        .valor(QStringLiteral("LOG_RECEBIDO"), log.LOG_RECEBIDO);
    campos.insere(ctx.Conexao_Banco, QStringLiteral("CONTROLES"));
}

}  // namespace kormov
