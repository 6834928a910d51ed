/*
 * Recognises provisional CPFs by rebuilding their nine-digit prefix from the policy and the
 * certificate, and scans a plan's movement rows for one that still has no new CPF.
 */
#include "kormov/transfers/CPFAceito.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/formatacao/NumerosEDatas.h"

namespace kormov {

bool CPF_Provisorio(const QString& codigoSubgrupo, double certificado, double cpf) {
    // The policy is the code's first nine characters read as a number; for example, policy 1234
    // with certificate 56 gives "1234" + "00056" = "123400056".
    const double apolice = codigoSubgrupo.left(9).toDouble();
    const QString prefixo =
        Format(apolice, apolice <= 9999 ? QStringLiteral("0000") : QStringLiteral("00000")) +
        Format(certificado, apolice < 10000 ? QStringLiteral("00000") : QStringLiteral("0000"));
    // The check digits are not compared; a policy above 99999 makes a prefix
    // longer than nine digits, which never matches.
    return Format(cpf, QStringLiteral("00000000000")).left(9) == prefixo;
}

bool Plano_Possui_CPF_Aceito(Contexto& ctx, qint16 plano) {
    const QString& codigo = ctx.Subgrupo_Atual.Codigo;
    auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_CPF, MOV_CERTIFIC, MOV_CPF_NOVO FROM MOVIMENTO "
                       "WHERE MOV_CODSBG = ? AND MOV_PLANO = ? AND MOV_TPMOV <> 7"),
        {codigo, plano});
    for (; !rs.atEnd(); rs.moveNext()) {
        // Only rows whose new CPF reads as 0 are tested, and the first provisional one found ends
        // the scan.
        if (rs.number(QStringLiteral("MOV_CPF_NOVO")) == 0 &&
            CPF_Provisorio(codigo, rs.number(QStringLiteral("MOV_CERTIFIC")),
                           rs.number(QStringLiteral("MOV_CPF")))) {
            return true;
        }
    }
    return false;
}

}  // namespace kormov
