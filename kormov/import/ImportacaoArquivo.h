#pragma once

#include "kormov/import/AvisosImportacao.h"
#include "kormov/import/EstadoImportacao.h"

#include <QString>

#include <vector>

namespace kormov {

struct Contexto;

// The run of an import as the import window drives it, without the window:
// the first pass of the sub-group's layout, the second pass that applies
// the accepted lines, and, after a whole-population file, the people it did
// not name and their exclusion.
class ImportacaoArquivo {
public:
    ImportacaoArquivo(Contexto& ctx, AvisosImportacao& avisos);

    EstadoImportacao& estado() { return estado_; }
    const EstadoImportacao& estado() const { return estado_; }

    enum class Resultado {
        // The first pass found nothing to apply (and told the user why).
        Interrompida,
        // Both passes ran.
        Aplicada,
    };
    // Imports `caminho`; `massaToda` when the user declared it the whole
    // insured population.
    Resultado executa(const QString& caminho, bool massaToda);

    // One person of the sub-group a whole-population file did not name.
    struct Ausente {
        QString CPF;
        QString Tipo;
        QString Nome;
    };
    // The people the last whole-population run did not name, in name order.
    // People whose line was rejected, and rows of a transfer out or of an
    // exclusion already requested, are spared: they are marked present and
    // never reach the exclusion.
    std::vector<Ausente> segurosAusentes();

    // Excludes everyone segurosAusentes() listed, in one transaction.
    void excluiAusentes();

private:
    void carregaCoberturas();

    Contexto& ctx_;
    AvisosImportacao& avisos_;
    EstadoImportacao estado_;
};

}  // namespace kormov
