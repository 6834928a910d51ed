#include "tests/kormov/reception/RecepcaoFixture.h"

#include "platform/settings/Settings.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>

namespace {

using testsupport::ArquivoRecebidoTeste;

class InterrupcaoTest : public testsupport::RecepcaoTest {};

// kill -9 of the program in the middle of a large load: the database opens
// again exactly as before the load, and the file can be received again.
TEST_F(InterrupcaoTest, CargaMortaNoMeioDeixaOBancoComoAntes) {
    ArquivoRecebidoTeste anterior = arquivo(true, 1000);
    anterior.definicaoMinima();
    ASSERT_TRUE(recebe(anterior));

    ArquivoRecebidoTeste grande = arquivo(true, 1001);
    grande.definicaoMinima();
    for (int linha = 2; linha <= 20000; ++linha) {
        ArquivoRecebidoTeste::Escala e;
        e.plano = 2 + linha % 5000;
        grande.registro04(e);
    }
    const QString caminho = gravaRecebido(grande);
    const QStringList antes = testsupport::despejoTabelas(ctx.Conexao_Banco);
    ctx.Conexao_Banco.close();

    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("KORMOV_PASTA"), folder());
    filho.setProcessEnvironment(ambiente);
    filho.start(QStringLiteral(CARGA_INTERROMPIDA), {folder(), caminho, kGrupo});
    ASSERT_TRUE(filho.waitForStarted(10000));
    QByteArray saida;
    while (!saida.contains("meio\n") && filho.state() == QProcess::Running) {
        filho.waitForReadyRead(1000);
        saida += filho.readAllStandardOutput();
    }
    ASSERT_TRUE(saida.contains("meio\n"))
        << saida.toStdString() << filho.readAllStandardError().toStdString();
    filho.kill();  // SIGKILL: no handler, no destructor runs
    ASSERT_TRUE(filho.waitForFinished(10000));
    EXPECT_EQ(filho.exitStatus(), QProcess::CrashExit);
    // It died with the load's transaction open: its rollback journal is there.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("KORMOV.mdb-journal"))));

    ctx.Conexao_Banco.open(path(QStringLiteral("KORMOV.mdb")),
                           platform::Settings().databasePassword());
    EXPECT_EQ(testsupport::despejoTabelas(ctx.Conexao_Banco), antes);
    EXPECT_EQ(ctx.Conexao_Banco.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));

    // The same file loads whole afterwards.
    EXPECT_TRUE(kormov::Instancia_Recepcao(ctx).Recebe(caminho));
    EXPECT_EQ(ctx.Conexao_Banco.scalar(QStringLiteral("SELECT COUNT(*) FROM ESCALA")).toInt(),
              20000);
}

}  // namespace
