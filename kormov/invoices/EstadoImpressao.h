#pragma once

#include "platform/db/Recordset.h"

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <functional>

namespace kormov {

// The state of one print run of an invoice's documents: the dispatcher makes
// it afresh for every run, so nothing of an earlier run (a PDF run cut short
// above all) is ever taken for this one; the printers read it and the
// statement clears Impressao_PDF at the end of a PDF run.
struct EstadoImpressao {
    // The statement leaves out the lives without movement.
    bool Impressao_Resumida = false;
    // The statement prints the totals only, no lives.
    bool Impressao_Totalizadora = false;
    // A PDF run: the slip and the statement each end their own document and
    // convert it into their PDF file.
    bool Impressao_PDF = false;
    // The end of the PDF file names: " vigência " and the validity start as ddmmyyyy.
    QString Sufixo_Vigencia;
    qint16 Pagina_Atual = 0;
    qint32 Linha_Impressao = 0;
    // The sub-group's PARAMETRO row, read for the run.
    platform::db::Recordset Rs_Parametro;
    // The pictures of the printed documents by their 1-based number (the
    // chooser's picture list), and the chooser's hidden work fields the slip
    // builds its bar code in (left alone when the window has gone).
    std::function<QImage(int)> imgBoleto;
    QPointer<QLineEdit> Text1;
    QPointer<QLineEdit> Text2;
    QPointer<QLineEdit> Text3;
    // Told while the statement prints its lives (lives done, lives in all);
    // without it the statement shows its own progress box.
    std::function<void(int feitas, int total)> Progresso;
    // The PDF files the run wrote, complete, in the order written.
    QStringList Arquivos_PDF;
};

}  // namespace kormov
