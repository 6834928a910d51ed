/*
 * Returns the path of LIBERADO.TXT in the program folder.
 */
#include "kormov/common/CaminhoLiberado.h"

#include "platform/settings/ProgramFolder.h"

namespace kormov {

QString caminhoLiberado() {
    return platform::programPath(QStringLiteral("LIBERADO.TXT"));
}

}  // namespace kormov
