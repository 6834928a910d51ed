#pragma once

#include "kormov/common/registros/DescricaoRegistros.h"

#include <QString>

#include <array>
#include <type_traits>

namespace kormov {

// The text of one field of a received line: `largura` columns from column
// `coluna` (1-based), taken as the type letter says (DescricaoRegistros.h).
// Columns past the end of a shorter line read as empty: a field wholly past
// it is a null text, except a field held at its width, which is blanks.
QString textoDoCampo(const QString& linha, int coluna, int largura, char tipo);

// Every field of a description from the line into the record;
// `deslocamento` moves all their columns (a repeated group).
template <typename Registro>
void leCampos(const QString& linha, CamposRecebidos<std::type_identity_t<Registro>> campos,
              Registro& registro, int deslocamento = 0) {
    for (const CampoRecebido<Registro>& c : campos) {
        registro.*c.campo = textoDoCampo(linha, c.coluna + deslocamento, c.largura, c.tipo);
    }
}

// Every group of a repeated description, in order.
template <typename Grupo, int N>
std::array<Grupo, N> leGrupos(const QString& linha, const GruposRecebidos<Grupo, N>& grupos) {
    std::array<Grupo, N> lidos;
    for (int i = 0; i < N; ++i) {
        leCampos(linha, grupos.campos, lidos[static_cast<size_t>(i)], i * grupos.passo);
    }
    return lidos;
}

}  // namespace kormov
