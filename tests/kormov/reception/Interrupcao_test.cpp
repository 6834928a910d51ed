#include "tests/kormov/reception/RecepcaoFixture.h"

#include "platform/settings/Settings.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>

namespace {

using testsupport::ArquivoRecebidoTeste;

class InterrupcaoTest : public testsupport::RecepcaoTest {
protected:
    // Starts the loading program on the file and kills it (SIGKILL: no
    // handler, no destructor runs) once it is half way through the step
    // whose wait caption is `etapa`. The database must be closed.
    void cargaMorta(const QString& caminho, const QString& etapa) {
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("KORMOV_PASTA"), folder());
        filho.setProcessEnvironment(ambiente);
        filho.start(QStringLiteral(CARGA_INTERROMPIDA), {folder(), caminho, kGrupo, etapa});
        ASSERT_TRUE(filho.waitForStarted(10000));
        QByteArray saida;
        while (!saida.contains("meio\n") && filho.state() == QProcess::Running) {
            filho.waitForReadyRead(1000);
            saida += filho.readAllStandardOutput();
        }
        ASSERT_TRUE(saida.contains("meio\n")) << etapa.toStdString() << ": " << saida.toStdString()
                                              << filho.readAllStandardError().toStdString();
        filho.kill();
        ASSERT_TRUE(filho.waitForFinished(10000));
        EXPECT_EQ(filho.exitStatus(), QProcess::CrashExit);
        // It died with the load's transaction open: its rollback journal is there.
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("KORMOV.mdb-journal"))));
    }

    // An invoice of `quantas` lives of plan 1, told apart by CPF and
    // certificate, each with a salary of its own.
    ArquivoRecebidoTeste fatura(qint64 numero, int quantas, int aumento) const {
        std::vector<ArquivoRecebidoTeste::Vida> vidas;
        for (int i = 0; i < quantas; ++i) {
            ArquivoRecebidoTeste::Vida v;
            v.cpf = QString::number(20000000000LL + i);
            v.certificado = QStringLiteral("%1").arg(i + 1, 9, 10, QLatin1Char('0'));
            v.nome = QStringLiteral("SEGURADO %1").arg(i);
            v.salario = QStringLiteral("%1").arg(300000 + i + aumento, 8, 10, QLatin1Char('0'));
            vidas.push_back(v);
        }
        ArquivoRecebidoTeste a = arquivo(true, numero);
        a.faturaCompleta(vidas);
        return a;
    }
};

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

// The same for an invoice: killed while its lines are stored and while the
// reconciliation rebuilds the movement tables, the database opens as it was
// (the earlier invoice, its movements and log rows) and the invoice can be
// received again.
TEST_F(InterrupcaoTest, FaturaMortaNaCargaOuNaConferenciaDeixaOBancoComoAntes) {
    constexpr int kVidas = 4000;
    ASSERT_TRUE(recebe(fatura(1000, kVidas, 0)));
    const QString caminho = gravaRecebido(fatura(1001, kVidas, 100));
    const QStringList antes = testsupport::despejoTabelas(ctx.Conexao_Banco);
    ctx.Conexao_Banco.close();

    for (const QString& etapa : {QStringLiteral("Aguarde. Processando Arquivo Recebido."),
                                 QStringLiteral("Aguarde. Verificando Movimento."),
                                 QStringLiteral("Aguarde. Atualizando Movimento.")}) {
        SCOPED_TRACE(etapa.toStdString());
        cargaMorta(caminho, etapa);
        ctx.Conexao_Banco.open(path(QStringLiteral("KORMOV.mdb")),
                               platform::Settings().databasePassword());
        EXPECT_EQ(testsupport::despejoTabelas(ctx.Conexao_Banco), antes);
        EXPECT_EQ(ctx.Conexao_Banco.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
        ctx.Conexao_Banco.close();
    }

    ctx.Conexao_Banco.open(path(QStringLiteral("KORMOV.mdb")),
                           platform::Settings().databasePassword());
    EXPECT_TRUE(kormov::Instancia_Recepcao(ctx).Recebe(caminho));
    const auto contagem = [this](const char* sql) {
        return ctx.Conexao_Banco.scalar(QString::fromLatin1(sql)).toInt();
    };
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM VIDAS WHERE VIDA_FATURA = 1001"), kVidas);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM BOLETO WHERE BOL_FATURA = 1001"), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIMENTO WHERE MOV_TPMOV = 0"), kVidas);
    // Every salary changed by one real: one log row per life.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTROLES WHERE LOG_OBS = 'SALARIO DIFERENTE'"),
              kVidas);
}

}  // namespace
