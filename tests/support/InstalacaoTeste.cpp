/*
 * Installs the files a program folder needs besides its database, then registers the copied
 * connection library by running the built registration tool. Each step is checked with a gtest
 * assertion.
 */
#include "tests/support/InstalacaoTeste.h"

#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace testsupport {

// Each ASSERT returns from this function on failure, so the later steps are skipped and the caller
// must check for a fatal failure itself.
void instalaArquivosDoPrograma(const QString& pasta) {
    const QDir destino(pasta);
    const QDir ajuda(sourcePath(QStringLiteral("assets/help")));
    ASSERT_TRUE(destino.mkpath(QStringLiteral("KORMOVHLP")));
    // PDF output is built in, as the installer marks it.
    ASSERT_TRUE(destino.mkpath(QStringLiteral("GST")));
    for (const QString& nome : ajuda.entryList(QDir::Files)) {
        const QString alvo = destino.filePath(QStringLiteral("KORMOVHLP/") + nome);
        // Help pages already present are kept, so installing twice into one folder passes here.
        // The library copy below has no such check and fails if the file exists.
        ASSERT_TRUE(QFile::exists(alvo) || QFile::copy(ajuda.filePath(nome), alvo));
    }
    // The updater as a copy from a read-only medium leaves it.
    QFile atualizador(destino.filePath(QStringLiteral("korupdate")));
    ASSERT_TRUE(atualizador.open(QIODevice::WriteOnly));
    atualizador.close();
    atualizador.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    const QString biblioteca = destino.filePath(QStringLiteral("libKorConn.so"));
    ASSERT_TRUE(QFile::copy(buildPath(QStringLiteral("korconn/libKorConn.so")), biblioteca));
    QProcess registro;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KORMOV_PASTA"), pasta);
    registro.setProcessEnvironment(ambiente);
    registro.start(buildPath(QStringLiteral("tools/korregsvr/korregsvr")),
                   {QStringLiteral("-s"), biblioteca});
    ASSERT_TRUE(registro.waitForFinished(60000));
    ASSERT_EQ(registro.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(registro.exitCode(), 0);
}

}  // namespace testsupport
