/*
 * Kills the upgrade helper program partway through a large "4.0" upgrade and checks that the
 * database is still at "4.0" with its data intact, then that a later full run upgrades it. The
 * fixture fills the file and closes its own connection. The helper, started through QProcess,
 * prints each stage on stdout and prints "parado" once it reaches the stage named in its argument,
 * then sleeps until it is killed. The test reopens the file after each helper run to inspect it.
 */
#include "tests/kormov/startup/versao/VersaoFixture.h"

#include <QProcess>

#include <csignal>

namespace {

using namespace versaotest;

// A "4.0" database large enough that the upgrade writes into the file before
// it ends: a sub-group with many lives on two invoices and pending movements.
class AtualizacaoInterrompidaTest : public VersaoTest {
protected:
    // All inserts run in one transaction committed at the end. Each life gets a VIDAS row on
    // invoices 1 and 2, with MN 50000 and MA 25000, plus one movement with CPF 10000000000 + i.
    void povoa(int vidas) {
        platform::db::Transaction t(contexto.Conexao_Banco);
        const QString s = QStringLiteral("0000000010001");
        insere(QStringLiteral("PARAMETRO"), {"SBG_CODSBG", "SBG_RAMO"}, {s, 817});
        for (int i = 0; i < vidas; ++i) {
            for (int fatura : {1, 2}) {
                insere(QStringLiteral("VIDAS"),
                       {"VIDA_CODSBG", "VIDA_FATURA", "VIDA_REFAT", "VIDA_CERTIFIC", "VIDA_TPMOV",
                        "VIDA_NOME", "VIDA_CAP_COBERT_MN", "VIDA_CAP_COBERT_MA"},
                       {s, fatura, 0, i, 1, QStringLiteral("SEGURADO NUMERO %1").arg(i), 50000,
                        25000});
            }
            insere(QStringLiteral("MOVIMENTO"),
                   {"MOV_CODSBG", "MOV_CPF", "MOV_TIPO", "MOV_NOME", "MOV_VALOR_MN"},
                   {s, 10000000000.0 + i, 1, QStringLiteral("SEGURADO NUMERO %1").arg(i), 50000});
        }
        t.commit();
    }
};

TEST_F(AtualizacaoInterrompidaTest, MortaNoMeioDeixaOBancoNaVersaoAntiga) {
    criaAntigo(QStringLiteral("4.0"));
    // 20000 lives means 40000 VIDAS rows and 20000 MOVIMENTO rows, enough for the open transaction
    // to write into the file.
    constexpr int kVidas = 20000;
    povoa(kVidas);
    // Closed so that the helper process opens the file on its own.
    contexto.Conexao_Banco.close();

    QProcess programa;
    programa.setProcessChannelMode(QProcess::SeparateChannels);
    // Stage 10 comes after the conversion has written every new row and
    // while it rebuilds the old tables.
    programa.start(QStringLiteral(ATUALIZACAO_INTERROMPIDA),
                   {QStringLiteral("Etapa 10 - Atualizando Campos desativados")});
    ASSERT_TRUE(programa.waitForStarted(10000));
    QByteArray saida;
    // Output can arrive in pieces, so it is gathered until the helper's "parado" line appears.
    // Each wait allows 120 s.
    while (!saida.contains("parado")) {
        ASSERT_TRUE(programa.waitForReadyRead(120000))
            << "the upgrade never reached the stage: " << saida.toStdString()
            << programa.readAllStandardError().toStdString();
        saida += programa.readAllStandardOutput();
    }
    EXPECT_TRUE(saida.contains("Etapa 9 - Atualizando Demais Tabelas"));
    // The transaction is open and has spilled into the file: its journal is there.
    EXPECT_TRUE(QFile::exists(banco() + QStringLiteral("-journal")));
    ::kill(static_cast<pid_t>(programa.processId()), SIGKILL);
    // SIGKILL gives the helper no chance to commit or clean up, so the process must end as a
    // crash.
    ASSERT_TRUE(programa.waitForFinished(10000));
    EXPECT_EQ(programa.exitStatus(), QProcess::CrashExit);

    contexto.Conexao_Banco.open(banco(), senha);
    // SQLite rolls back the hot journal when the file is reopened, so the version flag, the old
    // tables and every row are expected exactly as povoa left them.
    EXPECT_EQ(valor(QStringLiteral("SELECT FLAG_VERSAO FROM FLAG WHERE CHAVE = 1")).toString(),
              QStringLiteral("4.0"));
    EXPECT_EQ(valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN "
                                   "('VIDAS_COB', 'RAMO_COBERTURA')"))
                  .toInt(),
              0);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM VIDAS WHERE VIDA_CAP_COBERT_MA = 25000"))
                  .toInt(),
              2 * kVidas);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM MOVIMENTO")).toInt(), kVidas);

    // The next start upgrades it in full.
    contexto.Conexao_Banco.close();
    QProcess outra;
    // "nenhuma" matches no stage text, so this run goes to the end and exits 0 only if
    // confereVersaoBanco reports success.
    outra.start(QStringLiteral(ATUALIZACAO_INTERROMPIDA), {QStringLiteral("nenhuma")});
    ASSERT_TRUE(outra.waitForFinished(300000));
    EXPECT_EQ(outra.exitCode(), 0) << outra.readAllStandardError().toStdString();
    contexto.Conexao_Banco.open(banco(), senha);
    EXPECT_EQ(valor(QStringLiteral("SELECT FLAG_VERSAO FROM FLAG")).toString(),
              QStringLiteral("6.4"));
    // Each of the 20000 lives has two invoices with two nonzero capitals, so 20000 × 2 × 2 = 80000
    // rows are expected.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM VIDAS_COB")).toInt(), 4 * kVidas);
}

}  // namespace
