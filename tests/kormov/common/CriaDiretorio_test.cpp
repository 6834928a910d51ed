/*
 * Checks Cria_Diretorio against a throwaway program folder. It creates a missing folder. A second
 * call leaves an existing folder and its contents untouched, and a file already holding the name
 * is left as a file. When the parent is missing it raises platform::Error instead of creating
 * intermediate folders.
 */
#include "kormov/common/CriaDiretorio.h"

#include "platform/errors/Error.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QFile>
#include <QFileInfo>

namespace {

class CriaDiretorioTest : public testsupport::ProgramFolderTest {};

TEST_F(CriaDiretorioTest, CriaSoOQueFalta) {
    const QString env = path(QStringLiteral("ENV"));
    kormov::Cria_Diretorio(env);
    EXPECT_TRUE(QFileInfo(env).isDir());

    // A file placed inside the new folder shows whether the second call below recreated or emptied
    // the folder.
    QFile marca(env + QStringLiteral("/marca.txt"));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    kormov::Cria_Diretorio(env);  // an existing folder is left as it is
    EXPECT_TRUE(marca.exists());

    // A plain file takes the name here, so the call meets something that exists but is not a
    // folder.
    const QString arquivo = path(QStringLiteral("BKP"));
    QFile ocupado(arquivo);
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    kormov::Cria_Diretorio(arquivo);  // a file of that name is left alone
    EXPECT_TRUE(QFileInfo(arquivo).isFile());
}

TEST_F(CriaDiretorioTest, UmNivelSo) {
    EXPECT_THROW(kormov::Cria_Diretorio(path(QStringLiteral("NAO/EXISTE"))), platform::Error);
    // The failed call leaves no partial parent folder behind, so nothing of the path was created
    // before the error.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("NAO"))));
}

}  // namespace
