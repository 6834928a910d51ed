#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kormov {

struct Contexto;

// What the invoice viewer shows of ctx.Fatura_Atual of the current sub-group,
// read afresh from the database at every call; the viewer only reads.

// The upper band: the sub-group and the invoice.
struct CabecalhoFatura {
    QString Codigo;       // policy without leading zeros, ".", the four-digit group
    QString Nome;         // SBG_NOME
    QString Estipulante;  // SBG_ESTIPULANTE
    QString Fatura;       // "<invoice>/<re-invoice>"
    QString Valor;        // amount to pay, two decimals, no grouping
    QString Inicio;
    QString Termino;
    QString Vencimento;
    QString Emissao;
};
CabecalhoFatura Cabecalho_Fatura(Contexto& ctx);

// Alignment of a grid column.
enum class Alinhamento { Esquerda, Direita, Centro };

// A table as the viewer fills its grid or its summary list.
struct TabelaFatura {
    QStringList Cabecalhos;
    std::vector<Alinhamento> Alinhamentos;
    std::vector<QStringList> Linhas;
    // Whether the columns are fitted to their contents once filled.
    bool Ajusta_Colunas = true;
};

// The movement types the options of "Exibir" let through; all of them
// ("Todos") for kTodosMovimentos.
inline constexpr int kTodosMovimentos = -1;

// The lives of the invoice whose names begin with `prefixo` (literally,
// whatever the letter case) and, unless all, of the movement type, ordered by
// movement type, name and sequence; one capital column per coverage of the
// sub-group's plans. The grid holds at most 50 columns: coverages beyond
// what fits are left out.
TabelaFatura Grade_Vidas(Contexto& ctx, int tipoMovimento, const QString& prefixo);

// The movement totals per type, and the charge summary per branch with the
// invoice's own totals.
TabelaFatura Resumo_Totalizador(Contexto& ctx);
TabelaFatura Resumo_Cobranca(Contexto& ctx);

// The label of a life's movement type and the letter of a multiple movement's kind.
QString Rotulo_Movimento(int tipo);
QString Letra_Movimento(int tipo);
// A stored amount as plain text: decimal comma, no grouping, no trailing zeros.
QString Numero_Simples(double valor);

inline constexpr int kMaximoColunas = 50;

}  // namespace kormov
