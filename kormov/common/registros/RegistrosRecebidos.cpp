/*
 * Defines campos() for each record class, the list of field names and members built from the same
 * field tables that declare those members.
 */
#include "kormov/common/registros/RegistrosRecebidos.h"

namespace kormov {

// One entry: the field's name as text and a pointer to its member.
#define KORMOV_DESCREVE_CAMPO(Classe, nome) {#nome, &Classe::nome},

// The list is a function-local static, built on the first call and shared after that; Key always
// leads, then the table's fields in table order.
#define KORMOV_CAMPOS(Classe)                                                              \
    const std::vector<CampoRegistro<Classe>>& Classe::campos() {                           \
        static const std::vector<CampoRegistro<Classe>> lista = {                          \
            {"Key", &Classe::Key}, KORMOV_CAMPOS_##Classe(KORMOV_DESCREVE_CAMPO, Classe)}; \
        return lista;                                                                      \
    }

KORMOV_CAMPOS(CPY_Chave)
KORMOV_CAMPOS(CPY_Mestre)
KORMOV_CAMPOS(CPY_Cobertura)
KORMOV_CAMPOS(CPY_Plano)
KORMOV_CAMPOS(CPY_Escala)
KORMOV_CAMPOS(CPY_Taxas)
KORMOV_CAMPOS(CPY_Vida)
KORMOV_CAMPOS(CPY_Totalizador)
KORMOV_CAMPOS(CPY_Resumo)
KORMOV_CAMPOS(CPY_Faturas)
KORMOV_CAMPOS(CPY_LAYOUT)
KORMOV_CAMPOS(CPY_Boleto)
KORMOV_CAMPOS(CPY_Historico)
KORMOV_CAMPOS(CPY_Susep)
KORMOV_CAMPOS(CPY_ArqTxtEnv)

#undef KORMOV_CAMPOS
#undef KORMOV_DESCREVE_CAMPO

}  // namespace kormov
