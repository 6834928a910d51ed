/*
 * Finds, loads and unloads the bar-code font file kept in the program folder, through the
 * platform's printer font resources. Loading checks first that the file exists.
 */
#include "kormov/common/impressao/FonteBarras.h"

#include "platform/errors/Error.h"
#include "platform/printer/FontResources.h"
#include "platform/settings/ProgramFolder.h"

#include <QFileInfo>

namespace kormov {

QString Caminho_Fonte_Barras() {
    return platform::programPath(QStringLiteral("I2of5nt.ttf"));
}

bool Instala_Fonte_Barras() {
    const QString fonte = Caminho_Fonte_Barras();
    if (!QFileInfo::exists(fonte)) {
        // The source is the two texts joined without a separator.
        throw platform::Error(
            platform::erroPrograma,
            QStringLiteral("Módulo KORMOV Geral") + QStringLiteral("Install BarCode Font"),
            QStringLiteral("Fonte para Código de Barras não está instalada"));
    }
    // Each call adds a load, so each one needs its own Remove_Fonte_Barras.
    platform::printer::addFontResource(fonte);
    return true;
}

void Remove_Fonte_Barras() {
    platform::printer::removeFontResource(Caminho_Fonte_Barras());
}

}  // namespace kormov
