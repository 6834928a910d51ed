#pragma once

#include "kormov/common/registros/CamposRegistrosRecebidos.h"

#include <QString>

#include <vector>

namespace kormov {

// The record classes of a received file: plain carriers of the texts the
// reception cuts from a line, between the line handler and the writer. They
// trim, pad and convert nothing.

// One text field of a record class, for code that walks a record's fields.
template <typename Registro>
struct CampoRegistro {
    const char* nome;
    QString Registro::*campo;
};

// A read-write text property, as the classes expose the parts of a line's
// key: nome() reads, nome(pstrValor) writes.
#define KORMOV_PROPRIEDADE(nome)          \
public:                                   \
    const QString& nome() const {         \
        return mvar##nome##_;             \
    }                                     \
    void nome(const QString& pstrValor) { \
        mvar##nome##_ = pstrValor;        \
    }                                     \
                                          \
private:                                  \
    QString mvar##nome##_;

// The five parts of the 33-character key that opens every received line.
class ChaveLinha {
    KORMOV_PROPRIEDADE(CODSBG)
    KORMOV_PROPRIEDADE(NUMFAT)
    KORMOV_PROPRIEDADE(NUMREFAT)
    KORMOV_PROPRIEDADE(TIPO_REGISTRO)
    KORMOV_PROPRIEDADE(SEQUENCIA)
};

// Coverage records are keyed further by the dependant type they apply to.
class ChaveLinhaTipoDep : public ChaveLinha {
    KORMOV_PROPRIEDADE(TIPO_DEP)
};

// Summary records are keyed further by their summary group, "1" to "3".
class ChaveLinhaTipo : public ChaveLinha {
    KORMOV_PROPRIEDADE(TIPO)
};

// A send-file line's record has its own three properties instead of the key's.
class PropriedadesArqTxtEnv {
    KORMOV_PROPRIEDADE(TIPMOV_TXT)
    KORMOV_PROPRIEDADE(IDENT_TXT)
    KORMOV_PROPRIEDADE(TITCONJ_TXT)
};

#undef KORMOV_PROPRIEDADE

#define KORMOV_DECLARA_CAMPO(Classe, nome) QString nome;

// A record class: Key, its fields from the table, and campos(), which lists
// Key first and then the fields in their declared order.
// clang-format off
#define KORMOV_REGISTRO(Classe, Base)                                  \
    struct Classe : Base {                                             \
        QString Key;                                                   \
        KORMOV_CAMPOS_##Classe(KORMOV_DECLARA_CAMPO, Classe)           \
        static const std::vector<CampoRegistro<Classe>>& campos();     \
    };
// clang-format on

KORMOV_REGISTRO(CPY_Chave, ChaveLinha)
KORMOV_REGISTRO(CPY_Mestre, ChaveLinha)
KORMOV_REGISTRO(CPY_Cobertura, ChaveLinhaTipoDep)
KORMOV_REGISTRO(CPY_Plano, ChaveLinha)
KORMOV_REGISTRO(CPY_Escala, ChaveLinha)
KORMOV_REGISTRO(CPY_Taxas, ChaveLinha)
KORMOV_REGISTRO(CPY_Vida, ChaveLinha)
KORMOV_REGISTRO(CPY_Totalizador, ChaveLinha)
KORMOV_REGISTRO(CPY_Resumo, ChaveLinhaTipo)
KORMOV_REGISTRO(CPY_Faturas, ChaveLinha)
KORMOV_REGISTRO(CPY_LAYOUT, ChaveLinha)
KORMOV_REGISTRO(CPY_Boleto, ChaveLinha)
KORMOV_REGISTRO(CPY_Historico, ChaveLinha)
KORMOV_REGISTRO(CPY_Susep, ChaveLinha)
KORMOV_REGISTRO(CPY_ArqTxtEnv, PropriedadesArqTxtEnv)

#undef KORMOV_REGISTRO
#undef KORMOV_DECLARA_CAMPO

}  // namespace kormov
