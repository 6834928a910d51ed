#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korconn {

// Lists the entries of one folder (files and folders, never entering them)
// whose names match `padrao` ('*' and '?', letter case ignored). The list
// starts afresh with an empty entry 0; each match adds 1 to `quantidade` and
// is stored at that index as the folder followed by its name. A folder that
// cannot be read yields nothing.
void ListarArquivosEncontrados(QString pasta, const QString& padrao, QStringList& lista,
                               std::int32_t& quantidade);

}  // namespace korconn
