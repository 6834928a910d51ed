/*
 * Keeps a sub-group's send/receive state both in its PARAMETRO row and in memory. It also answers
 * the two date questions about the invoice's forecast emission. Finally, it reads the list of
 * codes for the initial load and rejects the whole file at its first bad line.
 */
#include "kormov/exchange/EstadoEnvio.h"

#include "kormov/common/ArquivoTXT.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/validacao/CodigoSubgrupo.h"
#include "platform/errors/Error.h"

namespace kormov {

int estadoGuardado(const Contexto& ctx) {
    // A number with spaces around it, such as " 2 ", reads as 2; text that is not a number reads
    // as 0.
    return ctx.Subgrupo_Atual.SBG_BLOQ.trimmed().toInt();
}

// The database row is written first, so if the update throws, the held text still shows the old
// state.
void gravaEstado(Contexto& ctx, int estado) {
    ctx.Conexao_Banco.execute(
        QStringLiteral("UPDATE PARAMETRO SET SBG_BLOQ = ? WHERE SBG_CODSBG = ?"),
        {estado, ctx.Subgrupo_Atual.Codigo});
    ctx.Subgrupo_Atual.SBG_BLOQ = QString::number(estado);
}

// On the forecast emission day itself, neither this nor emissaoFutura is true, because both
// comparisons are strict.
bool emissaoVencida(const Contexto& ctx, const QDate& hoje) {
    const auto& sbg = ctx.Subgrupo_Atual;
    return sbg.SBG_DTULTFAT.isValid() && sbg.SBG_DTULTFAT > inicioRegraEmissao() &&
           sbg.SBG_DAT_EMIS_FATURA.isValid() && hoje > sbg.SBG_DAT_EMIS_FATURA;
}

bool emissaoFutura(const Contexto& ctx, const QDate& hoje) {
    const auto& sbg = ctx.Subgrupo_Atual;
    return sbg.SBG_DTULTFAT.isValid() && sbg.SBG_DTULTFAT > inicioRegraEmissao() &&
           sbg.SBG_DAT_EMIS_FATURA.isValid() && sbg.SBG_DAT_EMIS_FATURA > hoje;
}

QStringList codigosLiberados(const QString& caminho) {
    ArquivoTXT arquivo;
    arquivo.AbrirArquivo(caminho, ArquivoTXT::ParaLeitura, false);
    QStringList codigos;
    int numero = 0;
    while (!arquivo.AtEndOfStream()) {
        const QString linha = arquivo.LerLinha();
        // Lines are counted from 1, so the error names the line as a user would count it.
        ++numero;
        // The line becomes part of SQL values and file names: only a code
        // of 13 digits goes on.
        if (!codigoSubgrupoValido(linha)) {
            // The file is closed before the error leaves, and no code of the file is returned.
            arquivo.FecharArquivo();
            throw platform::Error(
                platform::erroPrograma, QStringLiteral("FrmConexao - Carga Inicial"),
                QStringLiteral("A linha %1 do arquivo LIBERADO.TXT não é um código de "
                               "Apólice/Grupo.")
                    .arg(numero));
        }
        codigos << linha;
    }
    arquivo.FecharArquivo();
    return codigos;
}

}  // namespace kormov
