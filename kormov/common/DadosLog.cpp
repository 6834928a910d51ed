/*
 * Resets the per-run fields of DadosLog; LOG_STATUS and LOG_OBS are left untouched, so they carry
 * over until a caller sets them.
 */
#include "kormov/common/DadosLog.h"

#include "kormov/common/formatacao/NumerosEDatas.h"

namespace kormov {

void DadosLog::iniciaExecucao(const QTime& agora) {
    LOG_SEQUENCIA = 0;
    LOG_HORA = Format(agora, QStringLiteral("hh:mm:ss"));
    const QString branco = QStringLiteral(" ");
    LOG_CPF = branco;
    LOG_NOME = branco;
    LOG_TITCONJ = branco;
    LOG_ENVIADO = branco;
    LOG_RECEBIDO = branco;
}

}  // namespace kormov
