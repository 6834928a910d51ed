#pragma once

#include <QString>
#include <QStringList>

namespace kormov {

struct Contexto;
struct DadosJanelaDigitacao;
struct EstadoDigitacao;

// How the reset leaves the entry window for its mode.
struct TelaInicial {
    QString funcao;  // the save picture's caption
    // An exclusion opens every entry control again: the load of the last
    // excluded titular locked them.
    bool liberaEntrada = false;
    // An alteration or exclusion follows the list; an inclusion is confirmed.
    bool acompanhamento = false;
    // An alteration locks the admission and vigência and shows the notice on
    // documents.
    bool alteracao = false;
    bool tipoLivre = false;  // the type list open
    // The sub-group's single plan, chosen at every reset; 0: the list is free.
    qint16 planoUnico = 0;
};

// The state movement entry starts each person from.
class EstadoInicial {
public:
    EstadoInicial(Contexto& ctx, EstadoDigitacao& estado, DadosJanelaDigitacao& janela)
        : ctx_(ctx), estado_(estado), janela_(janela) {}

    // Nothing confirmed; the movement is a titular's, with no CPF.
    void esquecePessoa();
    // The coverage values and previous values at zero, the movement's slots
    // empty, no plan of origin nor previous plan.
    void esqueceCoberturas();
    TelaInicial tela() const;

    // What the window's lists offer from its load on: the sub-group's plans
    // by number, and the job titles of its scales, each once.
    QStringList planos() const;
    QStringList cargos() const;

private:
    Contexto& ctx_;
    EstadoDigitacao& estado_;
    DadosJanelaDigitacao& janela_;
};

}  // namespace kormov
