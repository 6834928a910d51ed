#pragma once

#include <QtGlobal>

namespace kormov {

// The invoice in hand: set while a received file loads (from its header and
// life records) and by the invoice chooser; read by the reconciliation, the
// viewer and the printed documents.
struct FaturaAtual {
    qint32 Numero_Fatura = 0;
    qint16 Numero_Refatura = 0;
};

}  // namespace kormov
