/*
 * Keeps spouses' and dependants' pending movements in step with their titular.
 * Atualiza_Coberturas_Dependentes goes through the titular's dependants of the plan's dependant
 * type. For each one it fills Registro_Movimento from that row and the titular, has
 * Gera_Coberturas_Dependente rebuild the person's coverage rows, then writes the movement through
 * Atualizacao. Gera_Coberturas_Dependente deletes the person's rows. It then takes each of the
 * titular's rows (type 1) through Calcula_Capital_Cobertura, which works through Valores_Capital.
 * Both run on the caller's connection and change Registro_Movimento and Valores_Capital as they
 * go.
 */
#include "kormov/common/regras/CoberturasDependentes.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/Capital.h"

namespace kormov {
namespace {

// These are the movement types a dependant's row keeps when the titular changes: 3, 5 and 7 mark a
// pending exclusion or transfer out.
bool exclusaoOuTransferenciaPendente(double tipoMovimento) {
    return tipoMovimento == 3 || tipoMovimento == 5 || tipoMovimento == 7;
}

}  // namespace

void Atualiza_Coberturas_Dependentes(Contexto& ctx, const QString& codsbg) {
    const auto& titular = ctx.Dados_Titular;
    const qint16 tipoDependente = ctx.Dados_Plano.PLA_TPDEPEND;
    auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_TPMOV, MOV_CPF, MOV_SALARIO, MOV_CPF_NOVO FROM MOVIMENTO "
                       "WHERE MOV_CODSBG = ? AND MOV_IDTITCONJ = ? AND MOV_TIPO = ?"),
        {codsbg, titular.CPF, tipoDependente});
    // Each row fills the one shared Registro_Movimento, so the record must be complete before
    // PLANO_VALORES_MOVIMENTO writes it; the next row overwrites it.
    for (; !rs.atEnd(); rs.moveNext()) {
        const double tipoMovimento = numeroCampo(rs, QStringLiteral("MOV_TPMOV"));
        // An alteration of the titular must not undo a pending exclusion or transfer.
        if (exclusaoOuTransferenciaPendente(tipoMovimento)) {
            continue;
        }
        const double cpfNovo = numeroCampo(rs, QStringLiteral("MOV_CPF_NOVO"));
        auto& r = ctx.Registro_Movimento;
        r.Tipo_Movimento = digitos(tipoMovimento);
        r.CPF = digitos(numeroCampo(rs, QStringLiteral("MOV_CPF")));
        r.Plano = QString::number(titular.Plano);
        r.Flag_Proposta = QStringLiteral("S");
        r.Tipo = QString::number(tipoDependente);
        r.Salario = textoMontante(numeroCampo(rs, QStringLiteral("MOV_SALARIO")));
        r.Certificado_Titular = digitos(titular.Certificado);
        // The dependant's own new CPF wins; only when it is 0 does the titular's go in.
        r.CPF_Novo = digitos(cpfNovo != 0 ? cpfNovo : titular.CPF_Novo);

        // r.CPF is passed as the person, so the coverage rows are keyed the same way as the
        // movement written right after.
        Gera_Coberturas_Dependente(ctx, codsbg, digitos(titular.CPF), titular.Plano, r.CPF,
                                   tipoDependente);
        Atualizacao(ctx).PLANO_VALORES_MOVIMENTO(codsbg);
    }
}

void Gera_Coberturas_Dependente(Contexto& ctx, const QString& codsbg, const QString& cpfTitular,
                                qint16 plano, const QString& cpfPessoa, qint16 tipoPessoa) {
    auto& banco = ctx.Conexao_Banco;
    const QVariant pessoa = Formata_Campo_SQL(cpfPessoa, QStringLiteral("N"));
    // The person's old rows go first, so a coverage the titular no longer has leaves no row
    // behind, and running this again gives the same rows.
    banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? "
                                 "AND MOV_COB_CPF = ? AND MOV_COB_TIPO = ?"),
                  {codsbg, pessoa, tipoPessoa});
    auto rs = banco.query(
        QStringLiteral("SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR FROM MOVIMENTO_COB "
                       "WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? AND MOV_COB_TIPO = 1"),
        {codsbg, Formata_Campo_SQL(cpfTitular, QStringLiteral("N"))});
    auto& valores = ctx.Valores_Capital;
    for (; !rs.atEnd(); rs.moveNext()) {
        const qint16 ramo = inteiroCampo(rs, QStringLiteral("MOV_COB_RAMO"));
        const qint16 cobertura = inteiroCampo(rs, QStringLiteral("MOV_COB_COD"));
        // Calcula_Capital_Cobertura takes its base from Valores_Capital.Capital_Principal, so the
        // titular's value is placed there, in the program's number form, before each call.
        valores.Capital_Principal =
            textoNumeroPrograma(numeroCampo(rs, QStringLiteral("MOV_COB_VALOR")));
        Calcula_Capital_Cobertura(ctx, codsbg, plano, tipoPessoa, ramo, cobertura);
        // Capital_Cobertura comes formatted with '.' grouping thousands; dropping the dots gives
        // the plain number, e.g. "150.000" becomes 150000, while "0" stays 0.
        const double capital =
            QString(valores.Capital_Cobertura).remove(QLatin1Char('.')).toDouble();
        // A derived capital of 0 writes no row; MOV_COB_VALANT starts at 0 for each new row.
        if (capital > 0) {
            banco.execute(QStringLiteral("INSERT INTO MOVIMENTO_COB (MOV_COB_CODSBG, MOV_COB_CPF, "
                                         "MOV_COB_TIPO, MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, "
                                         "MOV_COB_VALANT) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                          {codsbg, pessoa, tipoPessoa, ramo, cobertura, capital});
        }
    }
}

}  // namespace kormov
