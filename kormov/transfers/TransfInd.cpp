/*
 * Backs the individual transfer window. acessaSegurado finds the titular of a typed CPF in the
 * current sub-group and returns either the window's refusal text or what the form shows about him.
 * verificaDestino runs OK's checks in order and stops at the first refusal, naming the control to
 * focus. Both read typed CPFs through numeroCPF, so a blank box counts as 0, and the destination
 * probes share existeTitular.
 */
#include "kormov/transfers/TransfInd.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/transfers/CPFAceito.h"
#include "kormov/transfers/GruposPlanos.h"

namespace kormov {
namespace {

double numeroCPF(const QString& cpf) {
    const QString t = cpf.trimmed();
    // A blank box is 0; anything else goes through Formata_Campo_SQL's numeric form before it
    // becomes a double.
    return t.isEmpty() ? 0 : Formata_Campo_SQL(t, QStringLiteral("N")).toDouble();
}

bool existeTitular(Contexto& ctx, const QString& codigo, const char* coluna, double valor) {
    return !ctx.Conexao_Banco
                .scalar(QStringLiteral("SELECT 1 FROM MOVIMENTO WHERE MOV_CODSBG = ? AND "
                                       "MOV_TIPO = 1 AND %1 = ? LIMIT 1")
                            .arg(QLatin1String(coluna)),
                        {codigo, valor})
                .isNull();
}

}  // namespace

std::variant<TitularTransferencia, QString> acessaSegurado(Contexto& ctx, const QString& cpf) {
    const QString& codigo = ctx.Subgrupo_Atual.Codigo;
    const auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_NOME, MOV_TPMOV, MOV_PLANO, MOV_CPF, MOV_CERTIFIC, "
                       "MOV_CPF_NOVO FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ? "
                       "AND MOV_TIPO = 1"),
        {codigo, numeroCPF(cpf)});
    // There is no titular row for this CPF in the current sub-group.
    if (rs.empty()) {
        return QStringLiteral("Identificação não encontrada");
    }
    // Only the first row's movement type decides: types 5, 1 and 7 are refused, and any other type
    // goes on to build the titular.
    switch (static_cast<int>(numeroCampo(rs, QStringLiteral("MOV_TPMOV")))) {
        case 5:
            return QStringLiteral("Segurado transferido para outro grupo");
        case 1:
            return QStringLiteral("Segurado acaba de ser incluído, transferência não permitida.");
        case 7:
            return QStringLiteral("Segurado acaba de ser excluído, transferência não permitida.");
        default:
            break;
    }
    TitularTransferencia t;
    t.Nome = rs.text(QStringLiteral("MOV_NOME")).trimmed();
    t.Plano = inteiroCampo(rs, QStringLiteral("MOV_PLANO"));
    // A null column leaves the box empty rather than showing 0; 'f' with 0 decimals keeps an
    // eleven-digit CPF out of exponent form.
    if (!rs.isNull(QStringLiteral("MOV_CPF_NOVO"))) {
        t.CPF_Novo = QString::number(rs.number(QStringLiteral("MOV_CPF_NOVO")), 'f', 0);
    }
    // This is decided from the stored CPF and certificate, so the window knows whether to show the
    // new-CPF frame.
    t.Provisorio = CPF_Provisorio(codigo, rs.number(QStringLiteral("MOV_CERTIFIC")),
                                  rs.number(QStringLiteral("MOV_CPF")));
    return t;
}

std::optional<RecusaTransfInd> verificaDestino(Contexto& ctx, const QString& grupoOrigem,
                                               const QString& grupoDestino,
                                               const QString& planoDestino, const QString& cpf,
                                               const QString& novoCPF) {
    if (grupoDestino.trimmed().isEmpty()) {
        return RecusaTransfInd{QStringLiteral("Grupo de Destino não informado"),
                               FocoTransfInd::GrupoDestino};
    }
    if (planoDestino.trimmed().isEmpty()) {
        return RecusaTransfInd{QStringLiteral("Plano de Destino não informado"),
                               FocoTransfInd::PlanoDestino};
    }
    // Groups are compared as numbers, so "0003" and "3" are the same group. From here on, every
    // refusal except the new-CPF ones sends the focus to the plan list.
    if (numeroDaLista(grupoDestino) == numeroDaLista(grupoOrigem)) {
        return RecusaTransfInd{
            QStringLiteral("Grupo de Destino deve ser diferente do Grupo de Origem"),
            FocoTransfInd::PlanoDestino};
    }
    if (!mesmaVigencia(ctx, grupoDestino)) {
        return RecusaTransfInd{
            QStringLiteral("Grupo de Destino deve ter a mesma vigência do Grupo de Origem"),
            FocoTransfInd::PlanoDestino};
    }
    const QString destino = codigoDoGrupo(ctx, grupoDestino);
    // The typed CPF is looked up only among the destination's titular rows.
    if (existeTitular(ctx, destino, "MOV_CPF", numeroCPF(cpf))) {
        return RecusaTransfInd{
            QStringLiteral("Já existe segurado com este CPF no grupo de destino"),
            FocoTransfInd::PlanoDestino};
    }
    const double novo = numeroCPF(novoCPF);
    // The new CPF is checked against both the CPF and the new-CPF columns, but only when the
    // sub-group accepts provisional CPFs and a non-zero new CPF was typed.
    if (ctx.Subgrupo_Atual.SBG_FLG_ACEITO == QLatin1String("S") && novo != 0) {
        if (existeTitular(ctx, destino, "MOV_CPF", novo)) {
            return RecusaTransfInd{
                QStringLiteral("Já existe segurado com este novo CPF no grupo de destino"),
                FocoTransfInd::NovoCPF};
        }
        if (existeTitular(ctx, destino, "MOV_CPF_NOVO", novo)) {
            return RecusaTransfInd{
                QStringLiteral("Já existe segurado com este CPF novo no grupo de destino"),
                FocoTransfInd::NovoCPF};
        }
    }
    return std::nullopt;
}

}  // namespace kormov
