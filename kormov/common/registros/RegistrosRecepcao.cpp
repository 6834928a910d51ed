/*
 * Counts and releases the thirty members of the reception's record set, which are created only
 * when first used.
 */
#include "kormov/common/registros/RegistrosRecepcao.h"

namespace kormov {

int RegistrosRecepcao::membrosCriados() const {
    int criados = 0;
// Each kind adds one for its current record and one for its collection, so the count runs from 0
// to 30.
#define KORMOV_CONTA(Nome, Registro, Colecao) \
    criados += objTab##Nome##_ ? 1 : 0;       \
    criados += col##Nome##_ ? 1 : 0;
    KORMOV_TIPOS_RECEPCAO(KORMOV_CONTA)
#undef KORMOV_CONTA
    return criados;
}

void Cria_Objetos_Recepcao(RegistrosRecepcao& r) {
#define KORMOV_LIBERA(Nome)    \
    r.objTab##Nome##_.reset(); \
    r.col##Nome##_.reset();
    // Resetting empties each pointer, so the next objTabX() or colX() creates a fresh object.
    KORMOV_LIBERA(ArqTxtEnv)
    KORMOV_LIBERA(Boleto)
    KORMOV_LIBERA(Chave)
    KORMOV_LIBERA(Cobertura)
    KORMOV_LIBERA(Escala)
    KORMOV_LIBERA(Layout)
    KORMOV_LIBERA(Mestre)
    KORMOV_LIBERA(Plano)
    KORMOV_LIBERA(Totalizador)
    KORMOV_LIBERA(Resumo)
    KORMOV_LIBERA(Taxas)
    KORMOV_LIBERA(Faturas)
    KORMOV_LIBERA(Historico)
    KORMOV_LIBERA(Vida)
    KORMOV_LIBERA(Susep)
#undef KORMOV_LIBERA
}

}  // namespace kormov
