#include "kormov/common/CriaDiretorio.h"

#include "platform/errors/Error.h"

#include <QDir>
#include <QFileInfo>

namespace kormov {

void Cria_Diretorio(const QString& Caminho) {
    const QFileInfo entrada(Caminho);
    if (entrada.exists() || entrada.isSymLink()) {
        return;
    }
    if (!QDir().mkdir(Caminho)) {
        // The file system's "path not found", as the folder call raises it.
        throw platform::Error(76, QStringLiteral("Cria_Diretorio"),
                              QStringLiteral("Caminho não encontrado: %1").arg(Caminho));
    }
}

}  // namespace kormov
