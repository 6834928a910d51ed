#pragma once

#include "kormov/common/registros/ColecaoRegistros.h"
#include "kormov/common/registros/RegistrosRecebidos.h"

#include <memory>

namespace kormov {

// The keyed collections, one class per record kind.
using COL_Chave = ColecaoRegistros<CPY_Chave>;
using COL_Mestre = ColecaoRegistros<CPY_Mestre>;
using COL_Cobertura = ColecaoRegistros<CPY_Cobertura>;
using COL_Plano = ColecaoRegistros<CPY_Plano>;
using COL_Escala = ColecaoRegistros<CPY_Escala>;
using COL_Taxas = ColecaoRegistros<CPY_Taxas>;
using COL_Vida = ColecaoRegistros<CPY_Vida>;
using COL_Totalizador = ColecaoRegistros<CPY_Totalizador>;
using COL_Resumo = ColecaoRegistros<CPY_Resumo>;
using COL_Faturas = ColecaoRegistros<CPY_Faturas>;
using COL_Layout = ColecaoRegistros<CPY_LAYOUT>;
using COL_Boleto = ColecaoRegistros<CPY_Boleto>;
using COL_Historico = ColecaoRegistros<CPY_Historico>;
using COL_ArqTxtEnv = ColecaoRegistros<CPY_ArqTxtEnv>;
using COL_Susep = ColecaoRegistros<CPY_Susep>;

// The fifteen kinds in their declared order: name, record class, collection.
#define KORMOV_TIPOS_RECEPCAO(X)                     \
    X(Chave, CPY_Chave, COL_Chave)                   \
    X(Mestre, CPY_Mestre, COL_Mestre)                \
    X(Cobertura, CPY_Cobertura, COL_Cobertura)       \
    X(Plano, CPY_Plano, COL_Plano)                   \
    X(Escala, CPY_Escala, COL_Escala)                \
    X(Taxas, CPY_Taxas, COL_Taxas)                   \
    X(Vida, CPY_Vida, COL_Vida)                      \
    X(Totalizador, CPY_Totalizador, COL_Totalizador) \
    X(Resumo, CPY_Resumo, COL_Resumo)                \
    X(Faturas, CPY_Faturas, COL_Faturas)             \
    X(Layout, CPY_LAYOUT, COL_Layout)                \
    X(Boleto, CPY_Boleto, COL_Boleto)                \
    X(Historico, CPY_Historico, COL_Historico)       \
    X(ArqTxtEnv, CPY_ArqTxtEnv, COL_ArqTxtEnv)       \
    X(Susep, CPY_Susep, COL_Susep)

// What the reception holds of a received file: for each kind, the current
// record its line handler fills and the collection the records go to. Every
// member is created empty on its first use: objTabMestre() and colMestre()
// create what they return when it holds none. Pass objTabX() to colX().Add
// and the current record is empty again afterwards.
class RegistrosRecepcao {
public:
#define KORMOV_MEMBROS_PUBLICOS(Nome, Registro, Colecao)    \
    std::shared_ptr<Registro>& objTab##Nome() {             \
        if (!objTab##Nome##_) {                             \
            objTab##Nome##_ = std::make_shared<Registro>(); \
        }                                                   \
        return objTab##Nome##_;                             \
    }                                                       \
    Colecao& col##Nome() {                                  \
        if (!col##Nome##_) {                                \
            col##Nome##_ = std::make_unique<Colecao>();     \
        }                                                   \
        return *col##Nome##_;                               \
    }
    KORMOV_TIPOS_RECEPCAO(KORMOV_MEMBROS_PUBLICOS)
#undef KORMOV_MEMBROS_PUBLICOS

    // How many of the thirty members hold an object now (none at the start
    // and after Cria_Objetos_Recepcao).
    int membrosCriados() const;

private:
    friend void Cria_Objetos_Recepcao(RegistrosRecepcao& registros);

#define KORMOV_MEMBROS_PRIVADOS(Nome, Registro, Colecao) \
    std::shared_ptr<Registro> objTab##Nome##_;           \
    std::unique_ptr<Colecao> col##Nome##_;
    KORMOV_TIPOS_RECEPCAO(KORMOV_MEMBROS_PRIVADOS)
#undef KORMOV_MEMBROS_PRIVADOS
};

// Releases every member of the record set, kind by kind, each kind's current
// record before its collection; the next reception finds all empty.
void Cria_Objetos_Recepcao(RegistrosRecepcao& registros);

}  // namespace kormov
