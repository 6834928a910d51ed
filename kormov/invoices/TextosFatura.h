#pragma once

#include <QString>

// The invoice statement's own texts.
namespace kormov {

inline const QString kPdfGerado =
    QStringLiteral("Geração do Boleto/Fatura em PDF Gerados c/ Sucesso!!");
// Followed by the PDF folder of the program folder.
inline const QString kPdfPasta = QStringLiteral("Os Arquivos Encontram-se no Diretório ");

// Title of a lives group by movement type; empty for a type that has none.
QString tituloMovimento(int tipo);
// Label of the insurer's totals line of a movement type; empty for none.
QString rotuloTotal(int tipo);
// Letter of a "various movements" life by the kind of its movement.
QString letraMovimentoMultiplo(int tipo);
// Assistance services: the coverage block's title and the lives list's short
// name of a service code (31 to 34); empty for any other code.
QString tituloServico(int codigo);
QString nomeCurtoServico(int codigo);

}  // namespace kormov
