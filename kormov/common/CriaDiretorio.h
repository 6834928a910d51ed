#pragma once

#include <QString>

namespace kormov {

// Creates the folder Caminho when nothing of that name exists (a file of that
// name is left alone). One level only: a missing parent raises.
void Cria_Diretorio(const QString& Caminho);

}  // namespace kormov
