/*
 * Writes the settings file before the database, because the database is keyed with its password
 * setting. The fixture opens the database after the folder exists and closes it before the folder
 * goes.
 */
#include "tests/support/BancoTeste.h"

#include "kormov/database/Esquema64.h"
#include "platform/settings/Settings.h"

#include <QDir>

namespace testsupport {

platform::db::Connection criaBancoTeste(const QString& folder) {
    const platform::Settings settings(QDir(folder).filePath(QStringLiteral("KORMOV.ini")));
    settings.ensureFile();
    return kormov::criaBancoNovo(QDir(folder).filePath(QStringLiteral("KORMOV.mdb")),
                                 settings.databasePassword());
}

void BancoTeste::SetUp() {
    ProgramFolderTest::SetUp();
    conexao = criaBancoTeste(folder());
}

void BancoTeste::TearDown() {
    conexao.close();
    ProgramFolderTest::TearDown();
}

}  // namespace testsupport
