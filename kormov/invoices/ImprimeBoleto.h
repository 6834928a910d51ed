#pragma once

#include "platform/db/Recordset.h"

#include <QString>

namespace kormov {

struct Contexto;
struct EstadoImpressao;

// The bank slip ("ficha de compensação") of ctx.Fatura_Atual for the current
// sub-group, printed on the current printer in portrait at fixed places in
// twips: the payer's receipt above the cut line, the compensation part with
// the typeable line and the Interleaved 2 of 5 bar code below it. The data
// is the invoice's BOLETO row and the sub-group's PARAMETRO row (the run's
// Rs_Parametro); the frame and logo are the run's pictures 2 and 1.
//
// Outside a PDF run the document stays open for the dispatcher to end. In a
// PDF run the slip is a document of its own: ended, converted into
// "PDF/Boleto <code> ref.fat.<invoice><re-invoice><suffix>.PDF" and checked
// complete, after which the statement follows in landscape.
//
// Every failure ends the printer document and is raised again with its own
// number and description and the source "Classe Imprime Boleto -" and the
// step ("IMPR_BOLETO", "Máscara Boleto").
class Imprime_Boleto {
public:
    explicit Imprime_Boleto(Contexto& ctx);

    void IMPR_BOLETO(EstadoImpressao& Impressao);

    // The slip's PDF file of the invoice in hand, with the run's suffix.
    QString Arquivo_PDF(const EstadoImpressao& Impressao) const;

private:
    // Prints the slip when the invoice has one; false when it has none.
    bool imprime(EstadoImpressao& Impressao);
    void Mascara_Boleto(const EstadoImpressao& Impressao);
    void dados(const platform::db::Recordset& boleto, const platform::db::Recordset& parametro);
    void codigoBarras(EstadoImpressao& Impressao, const QString& codigo);
    void converte(EstadoImpressao& Impressao);

    void fonte(const QString& nome, double tamanho, bool negrito);
    void texto(int y, int x, const QString& t);
    // Ends at the slip's right edge, 11000 twips.
    void direita(int y, const QString& t);
    // The document ends, and a failure to end it hides nothing of the error
    // that ended the run.
    void encerraDocumento();

    Contexto& ctx_;
};

}  // namespace kormov
