#pragma once

#include <QString>

#include <functional>

namespace kormov {

struct Contexto;

// The error the printer raises for a print the user cancelled: no fault.
inline constexpr int kErroImpressaoCancelada = 32755;

// Runs one part of a printed page. An error it raises (other than a
// cancelled print) ends the print job and goes on as the program's error
// with the source "Form Imprimir - " and the part's name.
void Executa_Parte_Impressao(Contexto& ctx, const QString& parte,
                             const std::function<void()>& corpo);

// Ends the print job after a failure, keeping the failure the one reported:
// an error of the ending itself is dropped.
void Encerra_Impressao_Apos_Erro(Contexto& ctx);

}  // namespace kormov
