#pragma once

#include "kormov/common/ArquivoTXT.h"
#include "kormov/common/registros/LinhasMovimento.h"
#include "kormov/import/AvisosImportacao.h"
#include "kormov/import/ErrosLinha.h"

#include <QString>

namespace kormov {

struct Contexto;

// The intermediate file of an import: one fixed-width record per accepted
// line, in the layout of the long movement line, which the second pass reads
// back with Separa_Linha_Movimento_Cob. Birth, admission and movement dates
// are 8-digit day serials; an exclusion record stops after the name.

// The file of a layout tag ("VNV_", "PROPRIO_", "ANTIGO_") and sub-group in
// the program folder.
QString caminhoRegistroAuxiliar(const QString& tag, const QString& codsbg);

// However a first pass ends, its progress display stops and the input and
// intermediate files it opened are closed.
class FechaPassagem {
public:
    FechaPassagem(ArquivoTXT& entrada, ArquivoTXT& auxiliar, AvisosImportacao& avisos)
        : entrada_(entrada), auxiliar_(auxiliar), avisos_(avisos) {}
    FechaPassagem(const FechaPassagem&) = delete;
    FechaPassagem& operator=(const FechaPassagem&) = delete;
    ~FechaPassagem() {
        avisos_.terminaProgresso();
        if (entrada_.aberto()) {
            entrada_.FecharArquivo();
        }
        if (auxiliar_.aberto()) {
            auxiliar_.FecharArquivo();
        }
    }

private:
    ArquivoTXT& entrada_;
    ArquivoTXT& auxiliar_;
    AvisosImportacao& avisos_;
};

// The record of the line in Registro_Movimento and the first eight slots of
// Coberturas_Movimento. A value that does not fit its field, or a numeric
// field holding no number, raises ValorNaoCabe naming the field.
QString Monta_Registro_Auxiliar(const Contexto& ctx);

// The fragment and flag with which a line is rejected for a field that did
// not fit its place in the record.
struct FalhaCampo {
    QString fragmento;
    FlagErro flag;
};
FalhaCampo falhaDoCampo(const ValorNaoCabe& erro);

}  // namespace kormov
