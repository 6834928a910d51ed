/*
 * Tests the database backup copy and the compaction against a real database file opened with the
 * password from the settings. Each copy reports progress through a callback that returns false to
 * stop. A failure, forced by capping file size with LimiteDeArquivo or by that callback, must
 * leave the previous backup or the original file byte-identical, with no temporary file behind.
 * Compaction asks for confirmation first and, once confirmed, calls the release callback once and
 * leaves the program's connection open.
 */
#include "kormov/startup/CopiaBanco.h"

#include "kormov/common/Contexto.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/BancoTeste.h"

#include <QFile>

#include <sys/resource.h>
#include <csignal>

namespace {

using platform::ui::Answer;
using platform::ui::Icon;
using platform::ui::MessageBoxSeam;

// Files this process writes cannot grow past `bytes` while it lives: a disk
// that fills up half-way through a copy.
class LimiteDeArquivo {
public:
    // Keeps the whole previous limit and ignores SIGXFSZ, so a write past the cap fails with an
    // error instead of killing the test process. Only the soft limit is lowered; the hard limit
    // stays, so the destructor can raise the soft one back.
    explicit LimiteDeArquivo(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &anterior_);
        sinal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = anterior_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    // Puts back the limit before the signal disposition, so no write made under the old limit can
    // raise SIGXFSZ with the default action restored.
    ~LimiteDeArquivo() {
        setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, sinal_);
    }
    // A copy would restore the limit and the signal twice.
    LimiteDeArquivo(const LimiteDeArquivo&) = delete;
    LimiteDeArquivo& operator=(const LimiteDeArquivo&) = delete;

private:
    rlimit anterior_{};
    void (*sinal_)(int) = nullptr;
};

class CopiaBancoTest : public testsupport::BancoTeste {
protected:
    // The program's connection is opened on the test folder's KORMOV.mdb before each test body
    // runs.
    void SetUp() override {
        BancoTeste::SetUp();
        senha = platform::Settings().databasePassword();
        contexto.Conexao_Banco.open(path(QStringLiteral("KORMOV.mdb")), senha);
    }
    void TearDown() override {
        contexto.Conexao_Banco.close();
        BancoTeste::TearDown();
    }

    // Enough rows that the file spans many pages.
    void povoa(int linhas, const QString& codigo) {
        // All inserts commit once. LOG_OBS is 200 copies of one letter cycling through the
        // alphabet: row 27 gets 27 % 26 = 1, so 'B'.
        platform::db::Transaction t(contexto.Conexao_Banco);
        for (int i = 0; i < linhas; ++i) {
            contexto.Conexao_Banco.execute(
                QStringLiteral("INSERT INTO CONTROLES (LOG_CODSBG, LOG_SEQUENCIA, LOG_OBS) VALUES "
                               "(?, ?, ?)"),
                {codigo, i, QString(200, QChar(u'A' + i % 26))});
        }
        t.commit();
    }

    // A separate connection opened with the same password shows the copy is a readable database,
    // not just a file of the same size.
    int linhasDe(const QString& arquivo, const QString& codigo) {
        platform::db::Connection c;
        c.open(path(arquivo), senha);
        return c
            .scalar(QStringLiteral("SELECT count(*) FROM CONTROLES WHERE LOG_CODSBG = ?"), {codigo})
            .toInt();
    }

    static const std::vector<MessageBoxSeam::Shown>& mostradas() { return MessageBoxSeam::shown(); }

    kormov::Contexto contexto;
    QString senha;
};

const QString kBackup = QStringLiteral("KORMOV_BCK.MDB");

TEST_F(CopiaBancoTest, CopiaInteiraComOBancoAbertoEASenha) {
    povoa(500, QStringLiteral("A"));
    std::vector<int> passos;
    // Returning true lets the copy go on; each report must not exceed the total.
    kormov::Copia_Banco(contexto, kBackup, [&](int feitas, int total) {
        passos.push_back(feitas);
        EXPECT_LE(feitas, total);
        return true;
    });
    // More than one report shows progress comes in steps, not only at the end.
    EXPECT_GT(passos.size(), 1u);
    EXPECT_EQ(linhasDe(kBackup, QStringLiteral("A")), 500);
    EXPECT_FALSE(QFile::exists(path(kBackup + QStringLiteral(".tmp"))));
    ASSERT_EQ(mostradas().size(), 1u);
    EXPECT_EQ(mostradas()[0].text,
              QStringLiteral("Banco de Dados copiado com sucesso!\r\nCaso seja necessário retornar "
                             "o backup do Banco de Dados, entrar em contato com o nosso "
                             "Departamento de Informática - HelpKor.\r\nTelefone: 0800-3141500"));
    EXPECT_EQ(mostradas()[0].icon, Icon::Information);
    EXPECT_EQ(mostradas()[0].title,
              QStringLiteral("Vantora - Movimentação Eletrônica de Segurados"));
    // The connection goes on working.
    EXPECT_NO_THROW(povoa(1, QStringLiteral("B")));
}

TEST_F(CopiaBancoTest, CopiaQueFalhaOuEInterrompidaGuardaACopiaAnterior) {
    povoa(10, QStringLiteral("ANTES"));
    kormov::Copia_Banco(contexto, kBackup, [](int, int) { return true; });
    // The bytes of a small backup, compared after each failing copy below.
    const QByteArray anterior = read(kBackup);
    ASSERT_FALSE(anterior.isEmpty());
    povoa(3000, QStringLiteral("DEPOIS"));
    // The database must be over four times the old backup, so a cap of twice its size is hit
    // mid-copy.
    ASSERT_GT(QFile(path(QStringLiteral("KORMOV.mdb"))).size(), 4 * anterior.size());

    // The disk fills up half-way through the copy.
    MessageBoxSeam::clear();
    {
        // With a backup of 100 KB the cap is 200 KB while the database exceeds 400 KB: the copy
        // fails part-way, while the old backup, under the cap, stays readable.
        const LimiteDeArquivo limite(static_cast<rlim_t>(anterior.size() * 2));
        kormov::Copia_Banco(contexto, kBackup, [](int, int) { return true; });
    }
    ASSERT_EQ(mostradas().size(), 1u);
    EXPECT_EQ(mostradas()[0].icon, Icon::Critical);
    EXPECT_EQ(mostradas()[0].title, QStringLiteral("KORMOV"));
    EXPECT_FALSE(mostradas()[0].text.isEmpty());
    // Byte-identical, so the copy goes to the ".tmp" file and replaces the backup only on success.
    EXPECT_EQ(read(kBackup), anterior);
    EXPECT_FALSE(QFile::exists(path(kBackup + QStringLiteral(".tmp"))));

    // The user stops it half-way.
    MessageBoxSeam::clear();
    // With 40 steps in all the callback returns false at step 20 and the copy stops there.
    kormov::Copia_Banco(contexto, kBackup,
                        [](int feitas, int total) { return feitas < total / 2; });
    ASSERT_EQ(mostradas().size(), 1u);
    EXPECT_EQ(mostradas()[0].text, QStringLiteral("Falha na cópia!!!"));
    EXPECT_EQ(mostradas()[0].icon, Icon::Critical);
    EXPECT_EQ(read(kBackup), anterior);
    EXPECT_FALSE(QFile::exists(path(kBackup + QStringLiteral(".tmp"))));
}

class CompactaBancoTest : public CopiaBancoTest {
protected:
    void SetUp() override {
        CopiaBancoTest::SetUp();
        conexao.close();  // only the program's connection stays on the file
        // 3000 rows with only 100 kept leave many free pages, so a compacted file ends up under
        // half the size.
        povoa(3000, QStringLiteral("X"));
        contexto.Conexao_Banco.execute(
            QStringLiteral("DELETE FROM CONTROLES WHERE LOG_SEQUENCIA >= 100"));
    }

    // The release callback only counts its calls; the default progress never stops.
    bool compacta(const kormov::ProgressoCopia& progresso = [](int, int) { return true; }) {
        return kormov::Compacta_Banco(
            contexto, folder(), [this] { ++descargas; }, progresso);
    }

    int descargas = 0;
};

TEST_F(CompactaBancoTest, CompactaEReabreAConexao) {
    // A leftover temp.mdb from an earlier run must not block the compaction and must be gone
    // afterwards.
    write(QStringLiteral("temp.mdb"), "restos de uma compactação interrompida");
    const qint64 antes = QFile(path(QStringLiteral("KORMOV.mdb"))).size();
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    EXPECT_TRUE(compacta());
    EXPECT_EQ(descargas, 1);
    EXPECT_LT(QFile(path(QStringLiteral("KORMOV.mdb"))).size(), antes / 2);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("temp.mdb"))));
    ASSERT_TRUE(contexto.Conexao_Banco.isOpen());
    EXPECT_EQ(
        contexto.Conexao_Banco.scalar(QStringLiteral("SELECT count(*) FROM CONTROLES")).toInt(),
        100);
    ASSERT_EQ(mostradas().size(), 2u);
    EXPECT_EQ(mostradas()[0].text,
              QStringLiteral("Tecle 'SIM' para Confirmar a Compactação do Banco de Dados"));
    EXPECT_EQ(mostradas()[0].icon, Icon::None);
    EXPECT_EQ(mostradas()[0].buttons, platform::ui::Buttons::YesNo);
    EXPECT_EQ(mostradas()[1].text, QStringLiteral("Banco de dados compactado com sucesso"));
    EXPECT_EQ(mostradas()[1].title, QStringLiteral("Compactação Banco de Dados"));
    EXPECT_EQ(mostradas()[1].icon, Icon::Information);
}

TEST_F(CompactaBancoTest, RecusaNaoMudaNada) {
    // The bytes are read with the file closed, then the program's connection is reopened as the
    // fixture left it.
    contexto.Conexao_Banco.close();
    const QByteArray antes = read(QStringLiteral("KORMOV.mdb"));
    contexto.Conexao_Banco.open(path(QStringLiteral("KORMOV.mdb")), senha);
    MessageBoxSeam::setNextAnswer(Answer::No);
    // Refusing returns false, and the release callback is never called.
    EXPECT_FALSE(compacta());
    EXPECT_EQ(descargas, 0);
    EXPECT_TRUE(contexto.Conexao_Banco.isOpen());
    contexto.Conexao_Banco.close();
    EXPECT_EQ(read(QStringLiteral("KORMOV.mdb")), antes);
}

TEST_F(CompactaBancoTest, CopiaQueFalhaGuardaOOriginal) {
    contexto.Conexao_Banco.close();
    const QByteArray antes = read(QStringLiteral("KORMOV.mdb"));
    contexto.Conexao_Banco.open(path(QStringLiteral("KORMOV.mdb")), senha);
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    {
        // A cap of a quarter of the database makes the compacted copy fail.
        const LimiteDeArquivo limite(static_cast<rlim_t>(antes.size() / 4));
        // The result is true once confirmed, even when the copy fails; the outcome is told only by
        // the second message.
        EXPECT_TRUE(compacta());
    }
    EXPECT_EQ(descargas, 1);
    ASSERT_EQ(mostradas().size(), 2u);
    EXPECT_TRUE(mostradas()[1].text.startsWith(QStringLiteral(
        "Falha na compactação do Banco de Dados. O Banco de Dados não foi alterado.")));
    EXPECT_TRUE(mostradas()[1].text.endsWith(QStringLiteral("Telefone: 0800-3141500")));
    EXPECT_EQ(mostradas()[1].icon, Icon::Critical);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("temp.mdb"))));
    ASSERT_TRUE(contexto.Conexao_Banco.isOpen());
    contexto.Conexao_Banco.close();
    EXPECT_EQ(read(QStringLiteral("KORMOV.mdb")), antes);

    // Stopped by the user: the same.
    contexto.Conexao_Banco.open(path(QStringLiteral("KORMOV.mdb")), senha);
    MessageBoxSeam::clear();
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    // The same half-way stop as in the copy test, now in the compaction.
    EXPECT_TRUE(compacta([](int feitas, int total) { return feitas < total / 2; }));
    ASSERT_EQ(mostradas().size(), 2u);
    EXPECT_EQ(mostradas()[1].text,
              QStringLiteral("Compactação interrompida. O Banco de Dados não foi alterado."));
    EXPECT_TRUE(contexto.Conexao_Banco.isOpen());
    contexto.Conexao_Banco.close();
    EXPECT_EQ(read(QStringLiteral("KORMOV.mdb")), antes);
}

}  // namespace
