#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/registros/LeituraRegistro.h"
#include "kormov/reception/Recepcao.h"

namespace kormov {

// The five lines of a bank slip fill one shared slip record, in order; the
// integrity pass has made sure every slip of the file is whole. The values
// stay texts exactly as received: the slip is printed as it stands.

void Recepcao::Registro_12() {
    auto& b = *ctx_.Registros_Recepcao.objTabBoleto();
    leCampos(Linha_Atual, kRegistro12, b);
    // The slip belongs to the sub-group and invoice of its first line.
    chaveDoRegistro(b, b.Key);
}

void Recepcao::Registro_13() {
    leCampos(Linha_Atual, kRegistro13, *ctx_.Registros_Recepcao.objTabBoleto());
}

void Recepcao::Registro_14() {
    leCampos(Linha_Atual, kRegistro14, *ctx_.Registros_Recepcao.objTabBoleto());
}

void Recepcao::Registro_15() {
    leCampos(Linha_Atual, kRegistro15, *ctx_.Registros_Recepcao.objTabBoleto());
}

void Recepcao::Registro_16() {
    auto& registros = ctx_.Registros_Recepcao;
    leCampos(Linha_Atual, kRegistro16, *registros.objTabBoleto());
    // Storing it releases the shared record: the next slip starts empty.
    registros.colBoleto().Add(registros.objTabBoleto(), ctx_.Chave_Registro);
    ctx_.Chave_Boleto = ctx_.Chave_Registro;
    Atualizacao(ctx_).ATUALIZA_BOLETO();
}

}  // namespace kormov
