#pragma once

#include <QString>
#include <QStringList>

namespace kormov {

// Converts the PostScript file Arquivo_PS into the PDF file Arquivo_PDF with
// the Ghostscript interpreter, in-process. True when the job succeeded; a
// failed job leaves no PDF of its own behind and gives False.
bool Converte_PS_PDF(const QString& Arquivo_PS, const QString& Arquivo_PDF);

// Runs one interpreter job with Argumentos as its argument vector; True when
// the interpreter accepted it.
bool Executa_Ghostscript(const QStringList& Argumentos);

// The interpreter's standard input (always empty), output and error (taken
// whole and discarded: nothing it writes is shown or logged).
int Callback_Entrada(void* Chamador, char* Buffer, int Tamanho);
int Callback_Saida(void* Chamador, const char* Buffer, int Tamanho);
int Callback_Erro(void* Chamador, const char* Buffer, int Tamanho);

}  // namespace kormov
