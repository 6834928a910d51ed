#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/reception/Recepcao.h"

namespace kormov {

// The five lines of a bank slip fill one shared slip record, in order; the
// integrity pass has made sure every slip of the file is whole. The values
// stay texts exactly as received: the slip is printed as it stands.

void Recepcao::Registro_12() {
    auto& b = *ctx_.Registros_Recepcao.objTabBoleto();
    b.PRODUTO = corta(4);
    b.COD_BCO = corta(5);
    b.PARCELA = corta(2);
    b.PARCELA_TOT = corta(2);
    b.ACEITE = corta(5);
    b.CARTEIRA = corta(10);
    b.ESPECIE = corta(10);
    b.MOEDA = corta(4);
    b.QTDE_MOEDA = corta(10);
    b.VAL_MOEDA = corta(15);
    b.CEDENTE = corta(16);
    b.NUMDOCTO = corta(16);
    b.REF_CLI = corta(16);
    b.ENDOSSO = corta(9);
    b.DTVCTO = corta(10);
    b.OBS_VCTO = corta(15);
    b.DTEMIS = corta(10);
    b.DTPROC = corta(10);
    b.BAIXA_BCO = corta(10);
    b.VAL_DOCTO = corta(13);
    b.VAL_DESC = corta(13);
    b.VAL_MULTA = corta(13);
    b.VAL_DEDUCAO = corta(13);
    b.VAL_ACRESC = corta(13);
    b.VAL_TOTAL = corta(13);
    // The slip belongs to the sub-group and invoice of its first line.
    chaveDoRegistro(b, b.Key);
}

void Recepcao::Registro_13() {
    auto& b = *ctx_.Registros_Recepcao.objTabBoleto();
    b.LANCAM_FINANC = corta(11);
    b.LOCPGTO1 = corta(65);
    b.LOCPGTO2 = corta(65);
    b.CODIGO_BARRA = corta(56);
    b.COD_BARRA = corta(44);
}

void Recepcao::Registro_14() {
    auto& b = *ctx_.Registros_Recepcao.objTabBoleto();
    b.DESCRICAO_1 = corta(71);
    b.DESCRICAO_2 = corta(71);
    b.DESCRICAO_3 = corta(71);
}

void Recepcao::Registro_15() {
    auto& b = *ctx_.Registros_Recepcao.objTabBoleto();
    b.DESCRICAO_4 = corta(71);
    b.DESCRICAO_5 = corta(71);
    b.DESCRICAO_6 = corta(71);
}

void Recepcao::Registro_16() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& b = *registros.objTabBoleto();
    b.DESCRICAO_7 = corta(71);
    b.DESCRICAO_8 = corta(71);
    b.DESCRICAO_9 = corta(71);
    // Storing it releases the shared record: the next slip starts empty.
    registros.colBoleto().Add(registros.objTabBoleto(), ctx_.Chave_Registro);
    ctx_.Chave_Boleto = ctx_.Chave_Registro;
    Atualizacao(ctx_).ATUALIZA_BOLETO();
}

}  // namespace kormov
