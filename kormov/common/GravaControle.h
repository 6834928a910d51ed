#pragma once

#include <QDate>

namespace kormov {

struct Contexto;

// Inserts one CONTROLES row from ctx.Dados_Log, the current sub-group code and
// today's date, after advancing the sequence. LOG_TIPO is 2 (send) while the
// communication window's "Enviar Movimentação" is selected (OptEnviar), else 1.
// The remark is cut to 255 characters and trimmed; any other value longer
// than its column raises, as the database would refuse it, with the sequence
// already advanced. Opens no transaction of its own.
void Grava_Controle(Contexto& ctx, bool OptEnviar, const QDate& hoje = QDate::currentDate());

}  // namespace kormov
