#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "kormov/common/registros/LeituraRegistro.h"
#include "kormov/reception/Recepcao.h"

namespace kormov {

void Recepcao::Registro_10_Antigo() {
    auto& l = *ctx_.Registros_Recepcao.objTabLayout();
    chaveDoRegistro(l, l.Key);
    leCampos(Linha_Atual, kRegistro10, l);
}

void Recepcao::Registro_10_Novo() {
    Registro_10_Antigo();
    leCampos(Linha_Atual, kPlanoASalario10Novo, *ctx_.Registros_Recepcao.objTabLayout());
}

void Recepcao::Registro_11_Antigo() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& l = *registros.objTabLayout();
    leCampos(Linha_Atual, kRegistro11Antigo, l);
    struct Coluna {
        QString CPY_LAYOUT::*pos;
        QString CPY_LAYOUT::*tam;
        QString CPY_LAYOUT::*dec;
        QString CPY_LAYOUT::*formato;
        int ramo;  // 0: the sub-group's accident branch
        int cobertura;
    };
    // Each entry names the position, width, decimals and format fields of one capital column, plus
    // its branch and coverage. Branch 0 takes Ramo_AP when the column is written.
    const Coluna colunas[] = {
        {&CPY_LAYOUT::LAY_POS_CAPMN, &CPY_LAYOUT::LAY_TAM_CAPMN, &CPY_LAYOUT::LAY_DEC_CAPMN,
         &CPY_LAYOUT::LAY_FOR_CAPMN, 930, 19},
        {&CPY_LAYOUT::LAY_POS_CAPMA, &CPY_LAYOUT::LAY_TAM_CAPMA, &CPY_LAYOUT::LAY_DEC_CAPMA,
         &CPY_LAYOUT::LAY_FOR_CAPMA, 0, 27},
        {&CPY_LAYOUT::LAY_POS_CAPIP, &CPY_LAYOUT::LAY_TAM_CAPIP, &CPY_LAYOUT::LAY_DEC_CAPIP,
         &CPY_LAYOUT::LAY_FOR_CAPIP, 0, 35},
        {&CPY_LAYOUT::LAY_POS_CAPDMH, &CPY_LAYOUT::LAY_TAM_CAPDMH, &CPY_LAYOUT::LAY_DEC_CAPDMH,
         &CPY_LAYOUT::LAY_FOR_CAPDMH, 0, 51},
        {&CPY_LAYOUT::LAY_POS_CAPDIT, &CPY_LAYOUT::LAY_TAM_CAPDIT, &CPY_LAYOUT::LAY_DEC_CAPDIT,
         &CPY_LAYOUT::LAY_FOR_CAPDIT, 0, 55},
        {&CPY_LAYOUT::LAY_POS_CAPMAJ, &CPY_LAYOUT::LAY_TAM_CAPMAJ, &CPY_LAYOUT::LAY_DEC_CAPMAJ,
         &CPY_LAYOUT::LAY_FOR_CAPMAJ, 0, 54},
    };
    chaveDoRegistro(l, l.Key);
    // Add returns the stored record, and the column values below are read from it rather than from
    // l.
    const auto leiaute = registros.colLayout().Add(registros.objTabLayout(), ctx_.Chave_Registro);

    Atualizacao atualizacao(ctx_);
    atualizacao.ATUALIZA_LAYOUT();
    for (const Coluna& c : colunas) {
        // A column whose width is not above 0 is absent from the file. For example, a DIT width of
        // "0" writes no layout for coverage 55.
        if (numeroInicial((*leiaute).*c.tam) <= 0) {
            continue;
        }
        // A column the file declares must say where and how it is read.
        atualizacao.ATUALIZA_LAYOUT_COB(
            c.ramo == 0 ? ctx_.Subgrupo_Atual.Ramo_AP : c.ramo, c.cobertura,
            inteiroRecebido((*leiaute).*c.pos), inteiroRecebido((*leiaute).*c.tam),
            inteiroRecebido((*leiaute).*c.dec), inteiroRecebido((*leiaute).*c.formato));
    }
}

void Recepcao::Registro_11_Novo() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& matriz = ctx_.Coberturas_Movimento;
    matriz = CoberturasMovimento{};
    const auto colunas = leGrupos(Linha_Atual, kColunasCapital);
    // Ties the matrix size to the group count, so colunas[i] exists for every slot.
    static_assert(std::tuple_size_v<CoberturasMovimento> == kColunasCapital.vezes);
    for (size_t i = 0; i < matriz.size(); ++i) {
        const GrupoColunaCapital& c = colunas[i];
        auto& s = matriz[i];
        s.Ramo = static_cast<qint16>(inteiroRecebido(c.ramo, 16));
        s.Cobertura = static_cast<qint16>(inteiroRecebido(c.cobertura, 16));
        s.Posicao = inteiroRecebido(c.posicao);
        s.Tamanho = static_cast<qint16>(inteiroRecebido(c.tamanho, 16));
        s.Decimais = static_cast<qint16>(inteiroRecebido(c.decimais, 16));
        s.Formato = static_cast<qint16>(inteiroRecebido(c.formato, 16));
        s.Valor = QStringLiteral("0");
    }
    auto& l = *registros.objTabLayout();
    leCampos(Linha_Atual, kDataMovimento11Novo, l);
    chaveDoRegistro(l, l.Key);

    // A field the employer's file does not hold has start column 0; its
    // width goes in as 0 so the import takes the field's default instead of
    // cutting at column 0. The movement date never has a start here.
    const std::pair<QString CPY_LAYOUT::*, QString CPY_LAYOUT::*> campos[] = {
        {&CPY_LAYOUT::LAY_POS_TPMOV, &CPY_LAYOUT::LAY_TAM_TPMOV},
        {&CPY_LAYOUT::LAY_POS_TIPSEG, &CPY_LAYOUT::LAY_TAM_TIPSEG},
        {&CPY_LAYOUT::LAY_POS_CPF, &CPY_LAYOUT::LAY_TAM_CPF},
        {&CPY_LAYOUT::LAY_POS_NOMSEG, &CPY_LAYOUT::LAY_TAM_NOMSEG},
        {&CPY_LAYOUT::LAY_POS_DATNAS, &CPY_LAYOUT::LAY_TAM_DATNAS},
        {&CPY_LAYOUT::LAY_POS_SEXO, &CPY_LAYOUT::LAY_TAM_SEXO},
        {&CPY_LAYOUT::LAY_POS_ESTCV, &CPY_LAYOUT::LAY_TAM_ESTCV},
        {&CPY_LAYOUT::LAY_POS_MATR, &CPY_LAYOUT::LAY_TAM_MATR},
        {&CPY_LAYOUT::LAY_POS_RG, &CPY_LAYOUT::LAY_TAM_RG},
        {&CPY_LAYOUT::LAY_POS_ORGEMI, &CPY_LAYOUT::LAY_TAM_ORGEMI},
        {&CPY_LAYOUT::LAY_POS_DATEMI, &CPY_LAYOUT::LAY_TAM_DATEMI},
        {&CPY_LAYOUT::LAY_POS_PLANO, &CPY_LAYOUT::LAY_TAM_PLANO},
        {&CPY_LAYOUT::LAY_POS_CARGO, &CPY_LAYOUT::LAY_TAM_CARGO},
        {&CPY_LAYOUT::LAY_POS_DATADM, &CPY_LAYOUT::LAY_TAM_DATADM},
        {&CPY_LAYOUT::LAY_POS_SALARIO, &CPY_LAYOUT::LAY_TAM_SALARIO},
        {&CPY_LAYOUT::LAY_POS_DATMOV, &CPY_LAYOUT::LAY_TAM_DATMOV},
    };
    // For example, a CPF start of "0" with a width of "11" is stored with width "0". A field with
    // a nonzero start keeps its width.
    for (const auto& [pos, tam] : campos) {
        if (numeroInicial(l.*pos) == 0) {
            l.*tam = QStringLiteral("0");
        }
    }
    registros.colLayout().Add(registros.objTabLayout(), ctx_.Chave_Registro);

    Atualizacao atualizacao(ctx_);
    atualizacao.ATUALIZA_LAYOUT();
    for (const auto& s : matriz) {
        // Only columns with both a nonzero width and a nonzero start get a coverage layout.
        if (s.Tamanho != 0 && s.Posicao != 0) {
            atualizacao.ATUALIZA_LAYOUT_COB(s.Ramo, s.Cobertura, s.Posicao, s.Tamanho, s.Decimais,
                                            s.Formato);
        }
    }
}

}  // namespace kormov
