/*
 * Decides whether a movement needs an enrolment proposal and stores that answer on its stored row.
 * Necessita_Proposta reads Subgrupo_Atual, Registro_Movimento, Beneficiario_Anterior and
 * Valores_Capital; Atualiza_Flag_Proposta then writes Registro_Movimento.Flag_Proposta.
 */
#include "kormov/common/regras/Proposta.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "platform/errors/Error.h"

namespace kormov {

bool Necessita_Proposta(const Contexto& ctx) {
    const auto& sbg = ctx.Subgrupo_Atual;
    const auto& registro = ctx.Registro_Movimento;
    // The sub-group settings decide first. SBG_DPS "S" with SBG_IMPRDPS "N" never needs a
    // proposal, whatever the capital; SBG_DPS "S" with any other SBG_IMPRDPS always does.
    if (sbg.SBG_IMPRDPS == QLatin1String("N") && sbg.SBG_DPS == QLatin1String("S")) {
        return false;
    }
    if (sbg.SBG_DPS == QLatin1String("S")) {
        return true;
    }
    const QString beneficiario = registro.Beneficiario;
    if (registro.Tipo_Movimento == QLatin1String("2")) {
        bool ok = false;
        // For type "2" the beneficiary text must be a whole number after trimming; empty or other
        // text raises an error instead of comparing as 0.
        const int indicador = beneficiario.trimmed().toInt(&ok);
        if (!ok) {
            throw platform::Error(kErroTiposIncompativeis, QStringLiteral("KORMOV"),
                                  QStringLiteral("Tipos incompatíveis: \"%1\"").arg(beneficiario));
        }
        if (indicador != ctx.Beneficiario_Anterior) {
            return true;
        }
    }
    if (registro.Tipo_Movimento == QLatin1String("1") && beneficiario == QLatin1String("2")) {
        return true;
    }
    return ctx.Valores_Capital.Capital_Excedido == QLatin1String("S");
}

void Atualiza_Flag_Proposta(Contexto& ctx, const platform::db::Recordset& Rs_Movimento) {
    // The row is matched by the recordset's current CPF and type, so the recordset must stand on a
    // row.
    ctx.Conexao_Banco.execute(
        QStringLiteral("UPDATE MOVIMENTO SET MOV_FLAG_PROPOSTA = ? "
                       "WHERE MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?"),
        {Formata_Campo_SQL(ctx.Registro_Movimento.Flag_Proposta.texto(), QStringLiteral("C")),
         ctx.Subgrupo_Atual.Codigo, numeroCampo(Rs_Movimento, QStringLiteral("MOV_CPF")),
         numeroCampo(Rs_Movimento, QStringLiteral("MOV_TIPO"))});
}

}  // namespace kormov
