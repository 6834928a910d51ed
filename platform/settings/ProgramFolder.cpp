/*
 * Resolves the installation folder and paths inside it. If the environment variable is set and not
 * empty, its folder is used; otherwise the build-time default is used.
 */
#include "platform/settings/ProgramFolder.h"

#include <QDir>

#ifndef KORMOV_PASTA_PADRAO
#error "KORMOV_PASTA_PADRAO must be defined by the build"
#endif

namespace platform {

QString programFolder() {
    const QString fromEnvironment = qEnvironmentVariable("KORMOV_PASTA");
    const QString folder =
        fromEnvironment.isEmpty() ? QStringLiteral(KORMOV_PASTA_PADRAO) : fromEnvironment;
    // A relative folder is resolved against the current directory, and cleanPath drops "." and
    // ".." parts and any trailing separator.
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QString programPath(const QString& relative) {
    return QDir(programFolder()).filePath(relative);
}

}  // namespace platform
