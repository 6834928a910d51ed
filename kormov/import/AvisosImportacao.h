#pragma once

#include <QString>

namespace kormov {

// What the passes of an import show while they run; the import window
// implements it with its progress bar, counter, wait label and rejected
// list. Every member does nothing by default, so a caller without a window
// (a test, a benchmark) overrides only what it watches.
class AvisosImportacao {
public:
    virtual ~AvisosImportacao() = default;

    // The progress bar shown, with its maximum (bytes of the file read).
    virtual void iniciaProgresso(qint64 maximo) { (void)maximo; }
    virtual void progresso(qint64 valor) { (void)valor; }
    // The progress bar and the counter hidden again.
    virtual void terminaProgresso() {}
    // The line counter of the pass.
    virtual void contador(qint32 linhas) { (void)linhas; }
    // The wait label's text.
    virtual void mensagemEspera(const QString& texto) { (void)texto; }
    // A line rejected: the person's name and the error text.
    virtual void rejeitado(const QString& nome, const QString& erro) {
        (void)nome;
        (void)erro;
    }
    // Called after every line: the window lets its pending events run.
    virtual void processaEventos() {}
    // The second pass met a duplicate and ended: the window shows the
    // rejected list.
    virtual void exibeItensErro() {}
};

}  // namespace kormov
