/*
 * Links the capital boxes of movement entry to the coverages held in the context. Exibe_valores
 * decides for each plan coverage whether its box is shown and editable, and Recupera_valores
 * copies typed values from ctx.Coberturas_Movimento into ctx.Coberturas_Plano.
 * Monta_Cobert_Segurado loads one insured life's stored values, and Capitais_Do_Titular rebuilds
 * the coverage list from the titular's stored coverages. textoCapital and leCapital convert
 * between a box's grouped text and a number.
 */
#include "kormov/movement/CaixasCapital.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/Capital.h"
#include "kormov/common/regras/CoberturasPlano.h"
#include "kormov/movement/EstadoDigitacao.h"

#include <QRegularExpression>

namespace kormov {

// Box i-1 belongs to 1-based item i. Optional and principal coverages get a shown, enabled box. A
// principal with equal minimum and maximum, or under a CGMS, MS or FEMS scale, is shown but
// locked. Coverages of a non-zero branch are locked for dependants and in exclude mode, whatever
// was decided before.
std::vector<CaixaCapital> Exibe_valores(const CoberturasPlano& coberturas, bool titular,
                                        const QString& modo, const QString& tipoEscala) {
    std::vector<CaixaCapital> caixas(static_cast<size_t>(coberturas.count()));
    const bool escalaFixa = tipoEscala == QLatin1String("CGMS") ||
                            tipoEscala == QLatin1String("MS") ||
                            tipoEscala == QLatin1String("FEMS");
    for (int i = 1; i <= coberturas.count(); ++i) {
        const auto& c = coberturas.item(i);
        auto& caixa = caixas[static_cast<size_t>(i - 1)];
        const bool principal = c.Flag_Principal == QLatin1String("S");
        if (c.Flag_Obrigatoria == QLatin1String("N") || principal) {
            caixa.visivel = true;
            caixa.rotulo = QLatin1Char(' ') + c.Descricao;
            caixa.habilitada = true;
            if (principal && (c.Capital_Minimo == c.Capital_Maximo || escalaFixa)) {
                caixa.habilitada = false;
            }
        }
        if ((!titular || modo == modo::kExcluir) && c.Ramo != 0) {
            caixa.habilitada = false;
        }
    }
    return caixas;
}

std::vector<int> Recupera_valores(Contexto& ctx) {
    std::vector<int> recuperadas;
    // Each slot is matched to the plan coverage with the same coverage and branch. A slot whose
    // text does not parse is skipped and leaves that coverage's value unchanged. The returned
    // indices are 1-based; a coverage matched by two slots appears twice, and the later value is
    // kept.
    for (const auto& slot : ctx.Coberturas_Movimento) {
        for (int i = 1; i <= ctx.Coberturas_Plano.count(); ++i) {
            auto& c = ctx.Coberturas_Plano.item(i);
            if (slot.Cobertura == c.Cobertura && slot.Ramo == c.Ramo) {
                double valor = 0;
                if (leCapital(slot.Valor, valor)) {
                    c.Valor = valor;
                    recuperadas.push_back(i);
                }
            }
        }
    }
    return recuperadas;
}

void Monta_Cobert_Segurado(Contexto& ctx, double cpf, int tipo) {
    for (int i = 1; i <= ctx.Coberturas_Plano.count(); ++i) {
        auto& c = ctx.Coberturas_Plano.item(i);
        // One query per coverage. With no stored row the value becomes 0, while Valor_Anterior
        // keeps its old value.
        const auto rs = ctx.Conexao_Banco.query(
            QStringLiteral("SELECT MOV_COB_VALOR, MOV_COB_VALANT FROM MOVIMENTO_COB "
                           "INNER JOIN RAMO_COBERTURA ON MOV_COB_RAMO = RC_COD_RAMO "
                           "AND MOV_COB_COD = RC_COD_COB "
                           "WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? AND MOV_COB_TIPO = ? "
                           "AND MOV_COB_RAMO = ? AND MOV_COB_COD = ?"),
            {ctx.Subgrupo_Atual.Codigo, cpf, tipo, c.Ramo, c.Cobertura});
        if (rs.empty()) {
            c.Valor = 0;
        } else {
            c.Valor = numeroCampo(rs, QStringLiteral("MOV_COB_VALOR"));
            c.Valor_Anterior = numeroCampo(rs, QStringLiteral("MOV_COB_VALANT"));
        }
    }
}

// The plan is bound first because its placeholder sits in the join, before the WHERE clause. Each
// stored capital enters Calcula_Capital_Cobertura through Capital_Principal, and the result is
// read back from Capital_Cobertura.
int Capitais_Do_Titular(Contexto& ctx, double cpfTitular, qint16 planoTitular, int tipoDependente) {
    const auto codsbg = ctx.Subgrupo_Atual.Codigo;
    // In the plan's coverage order, as the boxes list them.
    auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, RC_DESCR "
                       "FROM MOVIMENTO_COB INNER JOIN RAMO_COBERTURA "
                       "ON MOV_COB_RAMO = RC_COD_RAMO AND MOV_COB_COD = RC_COD_COB "
                       "LEFT JOIN PLANO_COBERTURA ON COB_CODSBG = MOV_COB_CODSBG "
                       "AND COB_PLANO = ? AND COB_TIPO = 1 AND COB_FATURA = 0 "
                       "AND COB_REFATURA = 0 AND COB_COD_RAMO = MOV_COB_RAMO "
                       "AND COB_COD_COB = MOV_COB_COD "
                       "WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? AND MOV_COB_TIPO = 1 "
                       "ORDER BY COB_FLG_PRINC DESC, COB_FLG_OBRIG DESC, MOV_COB_RAMO DESC, "
                       "MOV_COB_COD"),
        {planoTitular, codsbg, cpfTitular});
    auto& itens = ctx.Coberturas_Plano.Itens;
    int n = 0;
    for (; !rs.atEnd(); rs.moveNext()) {
        ++n;
        auto& valores = ctx.Valores_Capital;
        valores.Capital_Principal =
            textoNumeroPrograma(numeroCampo(rs, QStringLiteral("MOV_COB_VALOR")));
        const qint16 ramo = inteiroCampo(rs, QStringLiteral("MOV_COB_RAMO"));
        const qint16 cobertura = inteiroCampo(rs, QStringLiteral("MOV_COB_COD"));
        Calcula_Capital_Cobertura(ctx, codsbg, planoTitular, tipoDependente, ramo, cobertura);
        // The coverage list grows as rows arrive. The movement slots are overwritten but never
        // added, so rows beyond their count update only the list.
        if (static_cast<int>(itens.size()) < n) {
            itens.resize(static_cast<size_t>(n));
        }
        auto& entrada = ctx.Coberturas_Plano.item(n);
        entrada.Descricao = textoCampo(rs, QStringLiteral("RC_DESCR")).trimmed();
        entrada.Ramo = ramo;
        entrada.Cobertura = cobertura;
        entrada.Valor = lerNumeroPrograma(valores.Capital_Cobertura);
        if (n <= static_cast<int>(ctx.Coberturas_Movimento.size())) {
            auto& slot = ctx.Coberturas_Movimento[static_cast<size_t>(n - 1)];
            slot.Ramo = ramo;
            slot.Cobertura = cobertura;
            slot.Valor = valores.Capital_Cobertura;
        }
    }
    // The list is cut to the rows read, dropping old entries. With no rows it keeps its old
    // contents and 0 is returned.
    if (n > 0) {
        itens.resize(static_cast<size_t>(n));
    }
    return n;
}

QString textoCapital(double valor) {
    // Grouped thousands with no decimal places, a form that leCapital reads back.
    return Format(valor, QStringLiteral("#,##0"));
}

bool leCapital(const QString& texto, double& valor) {
    const QString t = texto.trimmed();
    // Empty text reads as 0 and succeeds.
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    // Grouped as the boxes show it, or as typed: digits and one comma; a
    // grouping point the user left after deleting a digit is still grouping.
    static const QRegularExpression forma(QStringLiteral(R"(^[\d.]*\d[\d.]*(,\d*)?$|^,\d+$)"));
    if (!forma.match(t).hasMatch()) {
        return false;
    }
    // Points are dropped and the comma becomes the decimal point: "1.234,5" gives 1234.5, ",5"
    // gives 0.5, and "12.3" gives 123.
    QString numero = t;
    numero.remove(QLatin1Char('.'));
    numero.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = numero.toDouble(&ok);
    return ok;
}

}  // namespace kormov
