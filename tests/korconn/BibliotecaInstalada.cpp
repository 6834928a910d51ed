/*
 * Sets up each test's own installed library. After the base program-folder setup, it copies the
 * built library and its four clips into the folder and registers that copy by running the built
 * korregsvr with -s. Any failed copy, or an exit code other than 0, stops SetUp.
 */
#include "tests/korconn/BibliotecaInstalada.h"

#include <QFile>
#include <QProcess>

namespace korconn::teste {

void BibliotecaInstalada::SetUp() {
    ProgramFolderTest::SetUp();
    const QStringList arquivos = {QStringLiteral("libKorConn.so"), QStringLiteral("FindComp.avi"),
                                  QStringLiteral("FindFile.avi"), QStringLiteral("DownNet.avi"),
                                  QStringLiteral("FileDelPermanente.avi")};
    for (const QString& arquivo : arquivos) {
        ASSERT_TRUE(QFile::copy(testsupport::buildPath(QStringLiteral("korconn/") + arquivo),
                                path(arquivo)))
            << arquivo.toStdString();
    }
    ASSERT_EQ(korregsvr({QStringLiteral("-s"), biblioteca()}), 0);
}

int BibliotecaInstalada::korregsvr(const QStringList& argumentos) {
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(testsupport::buildPath(QStringLiteral("tools/korregsvr/korregsvr")), argumentos);
    // A process that does not start, runs past 60 seconds or crashes gives -1, so it can never
    // pass for exit code 0.
    if (!processo.waitForFinished(60000) || processo.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return processo.exitCode();
}

}  // namespace korconn::teste
