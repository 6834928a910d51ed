/*
 * Tests Grava_Controle, which writes one row to CONTROLES from the context's DadosLog, the current
 * subgroup code and a given date. The fixture moves the test database connection into a Contexto,
 * so the function and linhas() use the same database, and it fixes the date at 2006/01/05. Each
 * run begins with iniciaExecucao, whose time is stored on every row of that run. The tests cover
 * how LOG_SEQUENCIA and LOG_TIPO are set, how the remark is cut and then trimmed, what an
 * over-wide value does, and that the insert belongs to the caller's transaction.
 */
#include "kormov/common/GravaControle.h"

#include "kormov/common/Contexto.h"
#include "platform/errors/Error.h"
#include "tests/support/BancoTeste.h"

#include <gtest/gtest.h>

namespace kormov {
namespace {

class GravaControle : public testsupport::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // After the move every query goes through ctx.Conexao_Banco, including the ones linhas()
        // and the tests run.
        ctx.Conexao_Banco = std::move(conexao);
        ctx.Subgrupo_Atual.Codigo = QStringLiteral("0000000010001");
    }
    void TearDown() override {
        // The context holds the connection after the move, so it is closed here before the base
        // fixture tears down.
        ctx.Conexao_Banco.close();
        BancoTeste::TearDown();
    }

    platform::db::Recordset linhas() {
        // Ordering by rowid returns rows in the order they were written, which the tests then walk
        // with moveNext.
        return ctx.Conexao_Banco.query(QStringLiteral("SELECT * FROM CONTROLES ORDER BY rowid"));
    }

    Contexto ctx;
    const QDate hoje{2006, 1, 5};
};

TEST_F(GravaControle, RowsOfARunAreNumberedAndShareTheStartTime) {
    DadosLog& log = ctx.Dados_Log;
    log.iniciaExecucao(QTime(14, 5, 9));
    for (int i = 0; i < 3; ++i) {
        log.LOG_STATUS = 3;
        log.LOG_OBS = QStringLiteral("NOME DIFERENTE");
        // With the flag false each row gets LOG_TIPO 1, and the three calls are numbered 1, 2 and
        // 3 under the one start time 14:05:09.
        Grava_Controle(ctx, false, hoje);
    }
    // A new iniciaExecucao restarts the numbering at 1 and brings its own time; the true flag
    // below gives LOG_TIPO 2.
    log.iniciaExecucao(QTime(15, 0, 0));
    log.LOG_STATUS = 1;
    log.LOG_OBS = QStringLiteral("OK");
    Grava_Controle(ctx, true, hoje);

    auto rs = linhas();
    ASSERT_EQ(rs.recordCount(), 4);
    const struct {
        int sequencia;
        const char* hora;
        int tipo;
    } esperado[] = {{1, "14:05:09", 1}, {2, "14:05:09", 1}, {3, "14:05:09", 1}, {1, "15:00:00", 2}};
    for (const auto& e : esperado) {
        EXPECT_EQ(rs.number(QStringLiteral("LOG_SEQUENCIA")), e.sequencia);
        EXPECT_EQ(rs.text(QStringLiteral("LOG_HORA")), e.hora);
        EXPECT_EQ(rs.number(QStringLiteral("LOG_TIPO")), e.tipo);
        EXPECT_EQ(rs.text(QStringLiteral("LOG_CODSBG")), "0000000010001");
        EXPECT_EQ(rs.text(QStringLiteral("LOG_DATA")), "2006/01/05");
        // An unset CPF is stored as a single blank, not as empty text.
        EXPECT_EQ(rs.text(QStringLiteral("LOG_CPF")), " ");
        rs.moveNext();
    }
}

TEST_F(GravaControle, RunWithoutResetContinuesAndIsNotInTheHistory) {
    DadosLog& log = ctx.Dados_Log;
    log.iniciaExecucao(QTime(9, 0, 0));
    log.LOG_STATUS = 1;
    log.LOG_OBS = QStringLiteral("OK");
    Grava_Controle(ctx, true, hoje);
    log.LOG_OBS = QStringLiteral("OUTRA EXECUÇÃO");
    // No iniciaExecucao between the calls, so this row continues the run as sequence 2 even though
    // its date is the next day.
    Grava_Controle(ctx, false, hoje.addDays(1));
    EXPECT_EQ(log.LOG_SEQUENCIA, 2);
    // Looking for the first row of each run by subgroup finds only the run's opening row, not the
    // continuation.
    const auto historico = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT LOG_OBS FROM CONTROLES WHERE LOG_CODSBG = ? AND LOG_SEQUENCIA = 1 "
                       "ORDER BY LOG_DATA, LOG_HORA"),
        {ctx.Subgrupo_Atual.Codigo});
    ASSERT_EQ(historico.recordCount(), 1);
    EXPECT_EQ(historico.text(QStringLiteral("LOG_OBS")), "OK");
}

TEST_F(GravaControle, RemarkIsCutThenTrimmedAndPersonFieldsRepeat) {
    DadosLog& log = ctx.Dados_Log;
    log.iniciaExecucao(QTime(23, 59, 58));
    log.LOG_STATUS = 3;
    log.LOG_CPF = QStringLiteral("12345678909");
    log.LOG_NOME = QStringLiteral("JOANA D'ARC");
    log.LOG_TITCONJ = QStringLiteral("1");
    log.LOG_ENVIADO = QStringLiteral("01/01/1970");
    log.LOG_RECEBIDO = QStringLiteral("02/01/1970");
    const QString longa = QString(300, QLatin1Char('X'));
    const QString comBrancos = QStringLiteral("  DATA NASC.DIFERENTE  ");
    // Cut to 255 characters, this text ends in the blank, so trimming after the cut leaves 254 Ys;
    // trimming before the cut would keep that trailing blank.
    const QString brancoNoCorte = QString(254, QLatin1Char('Y')) + QStringLiteral(" ZZZ");
    for (const QString& obs : {longa, comBrancos, brancoNoCorte}) {
        log.LOG_OBS = obs;
        Grava_Controle(ctx, false, hoje.addDays(1));  // after midnight: new date, old time
    }
    auto rs = linhas();
    ASSERT_EQ(rs.recordCount(), 3);
    const QString esperadas[] = {QString(255, QLatin1Char('X')),
                                 QStringLiteral("DATA NASC.DIFERENTE"),
                                 QString(254, QLatin1Char('Y'))};
    for (const QString& obs : esperadas) {
        EXPECT_EQ(rs.text(QStringLiteral("LOG_OBS")), obs);
        // Fields set once on the log are repeated on every row the run writes, whatever remark
        // each row has.
        EXPECT_EQ(rs.text(QStringLiteral("LOG_NOME")), QStringLiteral("JOANA D'ARC"));
        EXPECT_EQ(rs.text(QStringLiteral("LOG_CPF")), "12345678909");
        EXPECT_EQ(rs.text(QStringLiteral("LOG_RECEBIDO")), "02/01/1970");
        EXPECT_EQ(rs.text(QStringLiteral("LOG_DATA")), "2006/01/06");
        EXPECT_EQ(rs.text(QStringLiteral("LOG_HORA")), "23:59:58");
        rs.moveNext();
    }
}

TEST_F(GravaControle, ValueLongerThanItsColumnRaisesAfterTheSequenceAdvanced) {
    DadosLog& log = ctx.Dados_Log;
    log.iniciaExecucao(QTime(8, 0, 0));
    log.LOG_STATUS = 3;
    log.LOG_OBS = QStringLiteral("NOME DIFERENTE");
    // Forty-one characters, one more than the name column accepts, so this insert is refused.
    log.LOG_NOME = QString(41, QLatin1Char('N'));
    EXPECT_THROW(Grava_Controle(ctx, false, hoje), platform::Error);
    // The sequence reads 1 after the throw, so it was advanced before the write failed, and no row
    // was written.
    EXPECT_EQ(log.LOG_SEQUENCIA, 1);
    EXPECT_EQ(linhas().recordCount(), 0);
}

TEST_F(GravaControle, RowBelongsToTheCallersTransaction) {
    ctx.Dados_Log.iniciaExecucao(QTime(8, 0, 0));
    ctx.Dados_Log.LOG_OBS = QStringLiteral("OK");
    {
        // The transaction is destroyed without commit, so the row written inside it is rolled
        // back; the count of 0 shows Grava_Controle does not commit on its own.
        platform::db::Transaction t(ctx.Conexao_Banco);
        Grava_Controle(ctx, false, hoje);
    }  // not committed
    EXPECT_EQ(linhas().recordCount(), 0);
}

}  // namespace
}  // namespace kormov
