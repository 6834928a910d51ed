#include "kormov/invoices/Demonstrativo.h"

#include "kormov/invoices/EstadoImpressao.h"

namespace kormov {

// The statement is not part of the program yet: nothing is printed, and a PDF
// run ends with the slip's file alone.
void Imprime_Demonstrativo(Contexto& /*ctx*/, EstadoImpressao& Impressao) {
    Impressao.Impressao_PDF = false;
}

bool Demonstrativo_Disponivel() {
    return false;
}

}  // namespace kormov
