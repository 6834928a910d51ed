#pragma once

#include <QString>

namespace kormov {

struct Contexto;
struct DadosJanelaDigitacao;
struct EstadoDigitacao;

// The rules of the plan list of movement entry, for the person on screen.
class EscolhaPlano {
public:
    EscolhaPlano(Contexto& ctx, const EstadoDigitacao& estado, const DadosJanelaDigitacao& janela)
        : ctx_(ctx), estado_(estado), janela_(janela) {}

    // A single-plan sub-group's plan is never chosen.
    bool fixo() const;
    // A person who came by transfer may move only to a plan the transfer
    // rules accept (the refusal's reason is shown); anyone else to any.
    bool aceita(qint16 plano, const QString& cpf) const;
    // A pending inclusion that came by no transfer starts the new plan's
    // capitals from zero.
    bool zeraCapitais() const;

private:
    Contexto& ctx_;
    const EstadoDigitacao& estado_;
    const DadosJanelaDigitacao& janela_;
};

// While the person's own plan is chosen again after a refused change: it is
// not checked again (a refused plan of his own would refuse forever) and
// keeps his capitals. The person's origin and movement type come back at
// the end, however the choice ends.
class RetornoAoPlano {
public:
    RetornoAoPlano(EstadoDigitacao& estado, DadosJanelaDigitacao& janela);
    ~RetornoAoPlano();
    RetornoAoPlano(const RetornoAoPlano&) = delete;
    RetornoAoPlano& operator=(const RetornoAoPlano&) = delete;

private:
    EstadoDigitacao& estado_;
    DadosJanelaDigitacao& janela_;
    qint16 origem_;
    int lido_;
};

}  // namespace kormov
