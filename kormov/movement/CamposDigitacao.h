#pragma once

#include "kormov/common/validacao/FiltrosTecla.h"

#include <QString>

#include <vector>

namespace kormov {

// How an entry box selects its text when it gains the focus.
enum class SelecaoFoco { Nenhuma, Tudo, DezPrimeiros };

// The key rule of an entry box.
enum class RegraTecla {
    Qualquer,
    Digitos,
    Letras,
    SemApostrofo,
    Alfanumerico,
    NomeMaiusculo,  // upper-cased, then no apostrophe, then alphanumeric
    Valor,          // digits and one decimal comma
};

// One entry control of the movement window, in focus order.
struct CampoDigitacao {
    QString nome;
    int tamanho = 0;             // maximum length, 0 for none
    bool tamanhoNoFoco = false;  // set again each time the box gains the focus
    QString dica;                // tooltip
    RegraTecla regra = RegraTecla::Qualquer;
    bool mascaraData = false;
    SelecaoFoco selecao = SelecaoFoco::Nenhuma;
    bool centrado = false;
    bool maiusculasAoSair = false;
};

// The entry controls in the order the focus (and Enter) moves through them.
// The capital boxes stand as "TxtCap_i": 1, 3, 5, 2, 4, 6 after the
// confirmation button, then 8 and 7 after the new-CPF box; boxes of a plan
// with more than eight coverages follow, in their order.
std::vector<CampoDigitacao> camposDigitacao(int caixasCapital = 8);

// The name of capital box i ("TxtCap_3") and of its label.
QString nomeCaixaCapital(int indice);
QString nomeRotuloCapital(int indice);

// The key filters of a rule, in the order they are applied.
std::vector<Filtro> filtrosDaRegra(RegraTecla regra);

}  // namespace kormov
