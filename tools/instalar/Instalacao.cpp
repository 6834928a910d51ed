#include "tools/instalar/Instalacao.h"

#include "kormov/startup/database/Esquema64.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace kormov::instalar {

Resultado preparaPasta(const QString& pasta) {
    const QDir dir(pasta);
    const platform::Settings settings(dir.filePath(QStringLiteral("KORMOV.ini")));
    settings.ensureFile();

    const QString banco = dir.filePath(QStringLiteral("KORMOV.mdb"));
    // A dangling link or any other entry under that name is left alone too.
    if (QFileInfo::exists(banco) || QFileInfo(banco).isSymLink()) {
        return Resultado::BancoMantido;
    }
    criaBancoNovo(banco, settings.databasePassword()).close();
    return Resultado::BancoCriado;
}

}  // namespace kormov::instalar
