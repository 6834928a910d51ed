#pragma once

#include <QString>

#include <vector>

namespace kormov {

struct TextoMascara {
    int topo;
    int esquerda;
    QString texto;
};

// The fixed captions and texts of the proposal page (Tahoma 5.5, not bold).
const std::vector<TextoMascara>& textosMascaraProposta();

// Who the insurer is, printed at the page's top left.
inline const QString kRazaoSocialSeguradora = QStringLiteral("Vantora Seguros S.A.");
inline const QString kCnpjSeguradora = QStringLiteral("CNPJ: 00.000.000/0001-00");

}  // namespace kormov
