/*
 * Builds the ordered list of entry controls of the movement window and maps each key rule to its
 * key filters. camposDigitacao lays out the fixed controls and slots the capital boxes in at fixed
 * points of the focus order. Each capital box is built by caixaCapital, and any box numbered above
 * the count asked for is left out; campo fills every other control from its arguments. The capital
 * box and label names come only from nomeCaixaCapital and nomeRotuloCapital, so any code that
 * looks a box up by name must build the name with the same function.
 */
#include "kormov/movement/CamposDigitacao.h"

namespace kormov {
namespace {

// A capital box takes at most ten characters, set again on each focus, and accepts value keys
// only; its whole text is selected on focus and it is centred, with no tooltip, no date mask and
// no upper-casing on leaving.
CampoDigitacao caixaCapital(int indice) {
    CampoDigitacao c;
    c.nome = nomeCaixaCapital(indice);
    c.tamanho = 10;
    c.tamanhoNoFoco = true;
    c.regra = RegraTecla::Valor;
    c.selecao = SelecaoFoco::Tudo;
    c.centrado = true;
    return c;
}

// Used for every control but the capital boxes; the three trailing flags default to false, so a
// call that needs upper-casing on leaving must also spell out the centred and mask flags before
// it.
CampoDigitacao campo(const char* nome, int tamanho, bool noFoco, const char* dica, RegraTecla regra,
                     SelecaoFoco selecao, bool centrado = false, bool mascara = false,
                     bool maiusculas = false) {
    CampoDigitacao c;
    c.nome = QString::fromLatin1(nome);
    c.tamanho = tamanho;
    c.tamanhoNoFoco = noFoco;
    c.dica = QString::fromUtf8(dica);
    c.regra = regra;
    c.selecao = selecao;
    c.centrado = centrado;
    c.mascaraData = mascara;
    c.maiusculasAoSair = maiusculas;
    return c;
}

}  // namespace

// The index is written in decimal with no padding: 12 gives "TxtCap_12", 3 gives "TxtCap_3".
QString nomeCaixaCapital(int indice) {
    return QStringLiteral("TxtCap_%1").arg(indice);
}

QString nomeRotuloCapital(int indice) {
    return QStringLiteral("LblCap_%1").arg(indice);
}

std::vector<CampoDigitacao> camposDigitacao(int caixasCapital) {
    using R = RegraTecla;
    using S = SelecaoFoco;
    // The fixed part of the focus order, up to the confirmation button; the first capital boxes
    // are pushed right after it, before the save button.
    std::vector<CampoDigitacao> campos = {
        campo("CmbTipo", 0, false, "", R::Qualquer, S::Nenhuma),
        campo("TxtCPF", 12, true, "Número do CPF", R::Digitos, S::Tudo),
        campo("TxtidTitConj", 12, false, "Número do CPF do Titular", R::Digitos, S::Tudo),
        campo("TxtNome", 40, false, "Nome do Segurado", R::NomeMaiusculo, S::Tudo, false, false,
              true),
        campo("txtNumdoc", 12, false, "Número do RG", R::SemApostrofo, S::Tudo, true),
        campo("txtDocDig", 1, false, "Dígito do RG", R::Qualquer, S::Tudo),
        campo("txtOrgao", 6, false, "Orgão Emissor", R::Letras, S::Tudo, true, false, true),
        campo("txtEmissao", 10, true, "Data de Emissão  (DD/MM/AAAA)", R::Digitos, S::DezPrimeiros,
              true, true),
        campo("TxtDatanasc", 10, true, "Data de Nascimento (DD/MM/AAAA)", R::Digitos,
              S::DezPrimeiros, false, true),
        campo("CmbSexo", 0, false, "", R::Qualquer, S::Nenhuma),
        campo("CmbEstcivil", 0, false, "", R::Qualquer, S::Nenhuma),
        campo("CmbBenef", 0, false, "", R::Qualquer, S::Nenhuma),
        campo("TxtMatricula", 15, false, "Número da Matrícula", R::SemApostrofo, S::Tudo),
        campo("Cmb_Cargo", 0, false, "Descrição do Cargo", R::Qualquer, S::Nenhuma),
        campo("txtCargo", 10, false, "Descrição do Cargo", R::Alfanumerico, S::Tudo, false, false,
              true),
        campo("TxtAdmissao", 10, true, "Data de Admissão (DD/MM/AAAA)", R::Digitos, S::DezPrimeiros,
              false, true),
        campo("txtSalario", 10, true, "Valor do Salário", R::Valor, S::DezPrimeiros, true),
        campo("CmbPlano", 0, false, "Número do Plano", R::Qualquer, S::Nenhuma),
        campo("TxtDataVig", 10, false, "Data de Vigência", R::Qualquer, S::DezPrimeiros, false,
              true),
        campo("cmdConfirma", 0, false, "", R::Qualquer, S::Nenhuma),
    };
    // Boxes 1 to 6 go in the order 1, 3, 5, 2, 4, 6, each only if within the count: with
    // caixasCapital 4 only 1, 3, 2, 4 are added, and with 0 or less none at all.
    for (int i : {1, 3, 5, 2, 4, 6}) {
        if (i <= caixasCapital) {
            campos.push_back(caixaCapital(i));
        }
    }
    campos.push_back(campo("picSalvar", 0, false, "Gravar os dados", R::Qualquer, S::Nenhuma));
    campos.push_back(campo("PicDesprezar", 0, false, "", R::Qualquer, S::Nenhuma));
    campos.push_back(campo("CmdAcomp", 0, false, "", R::Qualquer, S::Nenhuma));
    campos.push_back(campo("TxtDatamov", 10, false, "Data de Demissão (DD/MM/AAAA)", R::Digitos,
                           S::DezPrimeiros, false, true));
    campos.push_back(campo("TxtCPFnovo", 12, true, "Número do CPF", R::Digitos, S::Tudo));
    // Boxes 8 then 7 follow the new-CPF box; with caixasCapital 7 only box 7 lands here.
    for (int i : {8, 7}) {
        if (i <= caixasCapital) {
            campos.push_back(caixaCapital(i));
        }
    }
    // Every box from 9 on, in rising order, at the very end; the loop adds nothing unless the
    // count is at least 9, and a count of 10 appends boxes 9 and 10.
    for (int i = 9; i <= caixasCapital; ++i) {
        campos.push_back(caixaCapital(i));
    }
    return campos;
}

std::vector<Filtro> filtrosDaRegra(RegraTecla regra) {
    switch (regra) {
        case RegraTecla::Digitos:
            return {Filtro::Somente_Numeros};
        case RegraTecla::Letras:
            return {Filtro::Somente_Letras};
        case RegraTecla::SemApostrofo:
            return {Filtro::Bloqueia_Apostrofo};
        case RegraTecla::Alfanumerico:
            return {Filtro::Somente_Alfanumerico};
        case RegraTecla::NomeMaiusculo:
            return {Filtro::Maiusculas, Filtro::Bloqueia_Apostrofo, Filtro::Somente_Alfanumerico};
        case RegraTecla::Valor:
            return {Filtro::Somente_Valor};
        case RegraTecla::Qualquer:
            // A box with the Qualquer rule gets an empty filter list and takes any key.
            break;
    }
    return {};
}

}  // namespace kormov
