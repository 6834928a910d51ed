#pragma once

#include "kormov/import/AvisosImportacao.h"
#include "kormov/import/EstadoImportacao.h"
#include "kormov/import/LayoutProprio.h"
#include "kormov/import/ValidacaoImportacao.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace kormov {

struct Contexto;

// The first pass of a file in the employer's own layout: each line is cut by
// the sub-group's layout, its coded values turned into the system's codes,
// its CPFs, dates, salary and coverage values checked and brought to the
// forms of the intermediate record, and then it goes through the checks all
// layouts share and is written or listed as rejected.
class ValidacaoLayoutProprio {
public:
    ValidacaoLayoutProprio(Contexto& ctx, EstadoImportacao& estado, AvisosImportacao& avisos);

    // Reads `caminho` into "LAYOUT_PROPRIO_" + code + ".txt" (private to its
    // owner), left in Arquivo_Caminho. False, after telling the user why,
    // when the sub-group has no layout or one with more coverage columns
    // than a movement carries, and when the file holds no line at all.
    bool LAYOUT_PROPRIO_OK(const QString& caminho);

    // The layout's coverage columns into the coverage slots.
    void Matriz_Import_Cobert();

    // The checks of the own layout on the line in Registro_Movimento.
    void Valida_Layout_Proprio();

    // The layout the pass holds (empty before it ran or when there is none).
    const std::optional<LayoutProprio>& layout() const { return layout_; }

private:
    void validaDatas();
    void validaValores();
    void validaTitular();

    Contexto& ctx_;
    EstadoImportacao& estado_;
    AvisosImportacao& avisos_;
    ValidacaoImportacao comum_;
    std::optional<LayoutProprio> layout_;
    // No date may pass the moment the pass started.
    QDateTime agora_;
};

}  // namespace kormov
