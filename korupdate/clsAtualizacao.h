#pragma once

#include "korupdate/ReplacementSet.h"
#include "korupdate/clsBarraDeProgresso.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace korupdate {

// The update sequence: applies every package of "UPD" to the program folder
// and clears the update lock. All or nothing: a failure puts every replaced
// file back and keeps the packages and the autostart entry, so the updater
// tries again at the next logon.
class clsAtualizacao {
public:
    // Runs the sequence on the program folder SetarAppPath stored; the
    // program's exit status, 0 after a complete update.
    int KorMov();

    clsBarraDeProgresso& Barra() { return barra_; }

private:
    // Applies one package (its full path); false when the package is none of
    // the installation's components or not a plain file of "UPD".
    bool AplicarArquivo(const QString& pacote);
    void DestravarSistema();

    // Puts back what a run cut short left replaced.
    void RecuperarExecucaoInterrompida();
    // Puts back what this run replaced, and registers again the libraries
    // put back.
    void Restaurar();

    void Progresso(std::int32_t maximo, const QString& clip, const QString& rotulo,
                   std::int32_t valor, bool animar = true);
    void Animacao(const QString& clip, const QString& rotulo);
    void Esperar() const;

    QString PastaAtualizacao() const;

    clsBarraDeProgresso barra_;
    std::optional<ReplacementSet> substituicoes_;
    std::int32_t espera_ = 10;
};

}  // namespace korupdate
