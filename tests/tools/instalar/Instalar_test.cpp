// The installation step run for real: the project is installed into an empty
// folder, the installed tool prepares it, and the database it made is opened
// with the sqlcipher command-line tool.
#include "kormov/database/Esquema64.h"
#include "platform/errors/Error.h"
#include "platform/settings/Settings.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <functional>

namespace {

// Outcome of one child process run: codigo is the exit code, or -1 when the process did not exit
// normally; texto and erro hold its standard output and standard error decoded as UTF-8.
struct Saida {
    int codigo = -1;
    QString texto;
    QString erro;
};

// Runs `programa` to its end, feeding `entrada` on standard input and then closing it so that a
// tool reading to end of input, as sqlcipher does here, stops. When `pasta` is given, KORMOV_PASTA
// is set to it on top of the inherited environment. The wait is capped at two minutes.
Saida executa(const QString& programa, const QStringList& argumentos,
              const QByteArray& entrada = {}, const QString& pasta = {}) {
    QProcess p;
    if (!pasta.isEmpty()) {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORMOV_PASTA"), pasta);
        p.setProcessEnvironment(env);
    }
    p.start(programa, argumentos);
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// SHA-256 of the file's whole content, or empty when the file can't be opened. Equal digests
// before and after a run show that the database bytes did not change.
QByteArray resumo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class InstalarTest : public testsupport::ProgramFolderTest {
protected:
    Saida sqlcipher(const QString& chave, const QString& comandos) {
        return executa(QStringLiteral("sqlcipher"), {path(QStringLiteral("KORMOV.mdb"))},
                       QStringLiteral("PRAGMA key='%1';\n%2\n").arg(chave, comandos).toUtf8());
    }
};

// Installs the build into the fixture's empty folder with cmake --install, then runs the installed
// tool with no argument, so it takes the folder from KORMOV_PASTA.
TEST_F(InstalarTest, PreparaPastaVaziaEMantemBancoExistente) {
    const Saida instalacao = executa(
        QStringLiteral("cmake"), {QStringLiteral("--install"), testsupport::buildPath(QString()),
                                  QStringLiteral("--prefix"), folder()});
    ASSERT_EQ(instalacao.codigo, 0) << instalacao.erro.toStdString();
    const QString ferramenta = path(QStringLiteral("kormov-instalar"));
    ASSERT_TRUE(QFileInfo(ferramenta).isExecutable());

    const Saida primeira = executa(ferramenta, {}, {}, folder());
    ASSERT_EQ(primeira.codigo, 0) << primeira.erro.toStdString();
    // The default key must not be echoed on standard output.
    EXPECT_FALSE(primeira.texto.contains(QStringLiteral("PZLWNE")));

    const QFileInfo ini(path(QStringLiteral("KORMOV.ini")));
    ASSERT_TRUE(ini.exists());
    // The settings file holds the database key, so no group or other permission bit may be set:
    // the masked value must be empty.
    EXPECT_EQ(ini.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                   QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());

    // Reads through the sqlcipher tool rather than the project's own connection, so the file is
    // checked as a standard SQLCipher database. The output is one line per query: the table count,
    // the version in FLAG row 1 and the RAMO_COBERTURA row count.
    const Saida certa =
        sqlcipher(QStringLiteral("PZLWNE"),
                  QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table';\n"
                                 "SELECT FLAG_VERSAO FROM FLAG WHERE CHAVE = 1;\n"
                                 "SELECT count(*) FROM RAMO_COBERTURA;"));
    EXPECT_EQ(certa.codigo, 0) << certa.erro.toStdString();
    EXPECT_EQ(certa.texto, QStringLiteral("22\n6.4\n16\n"));

    // Every wrong key, including one that differs only in case and the empty key, must be rejected
    // with SQLite's "not a database" error.
    for (const char* errada : {"pzlwne", "QB415M63", ""}) {
        const Saida recusada = sqlcipher(QString::fromLatin1(errada),
                                         QStringLiteral("SELECT count(*) FROM sqlite_master;"));
        EXPECT_NE(recusada.codigo, 0) << errada;
        EXPECT_TRUE(recusada.erro.contains(QStringLiteral("not a database"))) << errada;
    }

    // A second run (a reinstallation) leaves the data as it is.
    ASSERT_EQ(sqlcipher(QStringLiteral("PZLWNE"),
                        QStringLiteral("UPDATE FLAG SET FLAG_RESP = 7 WHERE CHAVE = 1;"))
                  .codigo,
              0);
    // The data is marked with a FLAG_RESP value the tool does not write, and then the digest is
    // taken. A second run that rewrote the file would change the digest or lose the 7.
    const QByteArray antes = resumo(path(QStringLiteral("KORMOV.mdb")));
    const Saida segunda = executa(ferramenta, {}, {}, folder());
    ASSERT_EQ(segunda.codigo, 0) << segunda.erro.toStdString();
    EXPECT_EQ(resumo(path(QStringLiteral("KORMOV.mdb"))), antes);
    EXPECT_EQ(
        sqlcipher(QStringLiteral("PZLWNE"), QStringLiteral("SELECT FLAG_RESP FROM FLAG;")).texto,
        QStringLiteral("7\n"));
}

// The tool gets a path under a parent that does not exist: it must exit with 1 and must not create
// the folder.
TEST_F(InstalarTest, PastaInexistenteFalhaSemCriarNada) {
    const QString inexistente = path(QStringLiteral("nao/existe"));
    const Saida r = executa(
        testsupport::buildPath(QStringLiteral("tools/instalar/kormov-instalar")), {inexistente});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_FALSE(QDir(inexistente).exists());
}

}  // namespace

namespace {

// Unlike Saida, keeps the exit status itself, because the interruption test must tell a SIGKILL
// crash from a normal exit. The defaults describe a crash.
struct Execucao {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int codigo = -1;
    QString erro;
};

// The tool of the build on `pasta`, killed after its `interrompe`-th step when
// that is not 0.
Execucao instala(const QString& pasta, int interrompe = 0) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORMOV_PASTA"), pasta);
    // Only a positive count sets KORMOV_INSTALAR_INTERROMPE. The tool kills itself once that many
    // steps have passed; for example, 3 stops it right after its third step.
    if (interrompe > 0) {
        env.insert(QStringLiteral("KORMOV_INSTALAR_INTERROMPE"), QString::number(interrompe));
    }
    p.setProcessEnvironment(env);
    // The folder is passed both as the argument and in KORMOV_PASTA; when an argument is given,
    // the tool uses it.
    p.start(testsupport::buildPath(QStringLiteral("tools/instalar/kormov-instalar")), {pasta});
    p.waitForFinished(120000);
    return {p.exitStatus(), p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// Empty when the folder's database opens with the default key at the current
// version with every table; otherwise what is wrong.
QString bancoCompleto(const QString& banco) {
    // A wrong key or a damaged file raises platform::Error while opening or querying, and its
    // description is returned, so the caller gets a non-empty string.
    try {
        platform::db::Connection c;
        c.open(banco, QStringLiteral("PZLWNE"));
        const QString versao = c.scalar(QStringLiteral("SELECT FLAG_VERSAO FROM FLAG")).toString();
        const qlonglong tabelas =
            c.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"))
                .toLongLong();
        const qlonglong catalogo =
            c.scalar(QStringLiteral("SELECT count(*) FROM RAMO_COBERTURA")).toLongLong();
        // The message lists all three values, so a failure shows which one differs.
        if (versao != QStringLiteral("6.4") || tabelas != 22 || catalogo != 16) {
            return QStringLiteral("versão %1, %2 tabelas, %3 coberturas")
                .arg(versao)
                .arg(tabelas)
                .arg(catalogo);
        }
        return {};
    } catch (const platform::Error& e) {
        return e.description();
    }
}

using InstalacaoInterrompidaTest = testsupport::ProgramFolderTest;

// Kills the tool after step 1, 2, 3 and so on, until a run exits normally. Each stop gets its own
// folder, so the leftovers of one run can't affect another.
TEST_F(InstalacaoInterrompidaTest, UmaParadaEmQualquerPassoDeixaNadaOuTudoEAProximaCompleta) {
    int paradas = 0;
    for (int passo = 1; passo < 100; ++passo) {
        SCOPED_TRACE(passo);
        const QString pasta = path(QStringLiteral("p%1").arg(passo));
        ASSERT_TRUE(QDir().mkpath(pasta));
        const Execucao parada = instala(pasta, passo);
        // A normal exit means the kill count passed the number of steps, so this run is the
        // complete installation and the loop ends.
        if (parada.status == QProcess::NormalExit) {
            // Past the last step: the installation ran to its end.
            EXPECT_EQ(parada.codigo, 0) << parada.erro.toStdString();
            EXPECT_EQ(bancoCompleto(QDir(pasta).filePath(QStringLiteral("KORMOV.mdb"))), QString());
            break;
        }
        ++paradas;
        const QString banco = QDir(pasta).filePath(QStringLiteral("KORMOV.mdb"));
        // After a stop the database is either absent or complete: a half-made one must never sit
        // under the final name.
        if (QFileInfo::exists(banco)) {
            EXPECT_EQ(bancoCompleto(banco), QString());
        }
        const QString ini = QDir(pasta).filePath(QStringLiteral("KORMOV.ini"));
        // A settings file left by a stop must already hold the default key and the restart
        // command; a partly written one would not.
        if (QFileInfo::exists(ini)) {
            const QSettings s(ini, QSettings::IniFormat);
            EXPECT_EQ(s.value(QStringLiteral("Banco/Senha")).toString(), QStringLiteral("PZLWNE"));
            EXPECT_EQ(s.value(QStringLiteral("Sistema/ComandoReinicio")).toString(),
                      QStringLiteral("systemctl reboot"));
        }

        // The next run, with no interruption, must finish the job from whatever the stop left.
        const Execucao seguinte = instala(pasta);
        ASSERT_EQ(seguinte.status, QProcess::NormalExit);
        EXPECT_EQ(seguinte.codigo, 0) << seguinte.erro.toStdString();
        EXPECT_EQ(bancoCompleto(banco), QString());
        // Exactly two files, the settings and the database, even counting hidden ones:
        // KORMOV.mdb.novo, its journal and any temporary settings file must all be gone. GST is a
        // folder and is not counted.
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), 2)
            << QDir(pasta).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
    }
    // Settings, leftovers, every table, the commit, the check, the rename.
    EXPECT_GT(paradas, 25);
}

// Fixture for a database already present in the folder. bancoReal builds a complete one as
// outro.mdb and returns its raw bytes for a case to spoil and write as KORMOV.mdb.
class BancoExistenteTest : public testsupport::ProgramFolderTest {
protected:
    // A complete database under another name, to be spoiled by the case.
    QByteArray bancoReal(const QString& chave = QStringLiteral("PZLWNE")) {
        const QString outro = path(QStringLiteral("outro.mdb"));
        // Removed first, so that a second call with another key does not reopen the file from the
        // first call.
        QFile::remove(outro);
        kormov::criaBancoNovo(outro, chave).close();
        QFile f(outro);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(BancoExistenteTest, DanificadoOuDeOutraChaveFazAInstalacaoFalharSemTocarNele) {
    // Settings exist before the run, so the only thing under test is the check of the existing
    // database.
    platform::Settings(path(QStringLiteral("KORMOV.ini"))).ensureFile();
    const QByteArray real = bancoReal();
    QByteArray aleatorio(8192, '\0');
    for (qsizetype i = 0; i < aleatorio.size(); ++i) {
        // A repeatable pattern of byte values below 251, so this case fails the same way on every
        // run.
        aleatorio[i] = static_cast<char>((i * 7919 + 13) % 251);
    }
    QByteArray semFlag;
    {
        const QString outro = path(QStringLiteral("semflag.mdb"));
        platform::db::Connection c = kormov::criaBancoNovo(outro, QStringLiteral("PZLWNE"));
        // A well-formed database with its FLAG table emptied: it opens with the key but fails the
        // tool's FLAG row count.
        c.execute(QStringLiteral("DELETE FROM FLAG"));
        c.close();
        QFile f(outro);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        semFlag = f.readAll();
    }
    // The cases are an empty file, truncations at half and at 1024 bytes, non-database bytes, a
    // valid file under another key, and one with no FLAG row.
    const struct {
        const char* caso;
        QByteArray bytes;
    } casos[] = {
        {"vazio", QByteArray()},
        {"cortado", real.left(real.size() / 2)},
        {"primeira pagina", real.left(1024)},
        {"aleatorio", aleatorio},
        {"outra chave", bancoReal(QStringLiteral("OUTRA"))},
        {"sem FLAG", semFlag},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        write(QStringLiteral("KORMOV.mdb"), c.bytes);
        const Execucao r = instala(folder());
        EXPECT_EQ(r.status, QProcess::NormalExit);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.erro.contains(QStringLiteral("danificado"))) << r.erro.toStdString();
        // Untouched means byte-identical, not merely still openable.
        EXPECT_EQ(read(QStringLiteral("KORMOV.mdb")), c.bytes);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("KORMOV.mdb.novo"))));
    }
    // The same file whole is kept without a word against it.
    write(QStringLiteral("KORMOV.mdb"), real);
    // The intact file passes with exit 0 and is kept exactly as it was.
    const Execucao inteiro = instala(folder());
    EXPECT_EQ(inteiro.codigo, 0) << inteiro.erro.toStdString();
    EXPECT_EQ(read(QStringLiteral("KORMOV.mdb")), real);
}

// Settings that exist but can't be read as a regular file must stop the tool, because falling back
// to defaults would give the database the default key.
TEST_F(InstalacaoInterrompidaTest, ConfiguracoesQueNaoSeLeemSaoErroNuncaAChavePadrao) {
    const QString fora = path(QStringLiteral("fora"));
    ASSERT_TRUE(QDir().mkpath(fora));
    const struct {
        const char* caso;
        std::function<void(const QString&)> prepara;
    } casos[] = {
        {"pasta", [](const QString& ini) { QDir().mkpath(ini); }},
        {"link para nada",
         [&](const QString& ini) {
             QFile::link(QDir(fora).filePath(QStringLiteral("nada.ini")), ini);
         }},
        {"link para pasta", [&](const QString& ini) { QFile::link(fora, ini); }},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case has its own folder (c1, c2, c3), so one case's leftovers can't mask another.
        const QString pasta = path(QStringLiteral("c%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(pasta));
        c.prepara(QDir(pasta).filePath(QStringLiteral("KORMOV.ini")));
        const Execucao r = instala(pasta);
        EXPECT_EQ(r.status, QProcess::NormalExit);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.erro.contains(QStringLiteral("KORMOV.ini"))) << r.erro.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("KORMOV.mdb"))));
        // Following the dangling link would have created its target outside the folder.
        EXPECT_FALSE(QFileInfo::exists(QDir(fora).filePath(QStringLiteral("nada.ini"))));
    }
}

// Settings without a usable [Banco] Senha are refused. The cases are a section name in the wrong
// case, a misspelt key, an empty value and a missing section. The tool must exit 1 with a message
// naming the section.
TEST_F(InstalacaoInterrompidaTest, ConfiguracoesSemASenhaDoBancoSaoRecusadasENadaECriado) {
    const struct {
        const char* caso;
        QByteArray conteudo;
    } casos[] = {
        {"seção em minúsculas", "[banco]\nsenha=MINHA-CHAVE\n"},
        {"chave com erro", "[Banco]\nSenhaa=MINHA-CHAVE\n"},
        {"senha vazia", "[Banco]\nSenha=\n"},
        {"sem a seção", "[FTP]\nServidor=127.0.0.1\n"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString pasta = path(QStringLiteral("s%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(pasta));
        const QString ini = QDir(pasta).filePath(QStringLiteral("KORMOV.ini"));
        {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.conteudo);
        }
        const Execucao r = instala(pasta);
        EXPECT_EQ(r.status, QProcess::NormalExit);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.erro.contains(QStringLiteral("senha do banco de dados")))
            << r.erro.toStdString();
        EXPECT_TRUE(r.erro.contains(QStringLiteral("[Banco]"))) << r.erro.toStdString();
        // Not even GST may appear, because the key is read before that folder is created; only the
        // unchanged settings file remains.
        EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({QStringLiteral("KORMOV.ini")}));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.conteudo);
    }

    // Written as the settings ask, the database gets that key.
    const QString pasta = path(QStringLiteral("certa"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    {
        QFile f(QDir(pasta).filePath(QStringLiteral("KORMOV.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Banco]\nSenha=MINHA-CHAVE\n");
    }
    // With a key written in the settings, the database is made under that key, and opening it with
    // the key yields the current schema version.
    const Execucao r = instala(pasta);
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    platform::db::Connection c;
    c.open(QDir(pasta).filePath(QStringLiteral("KORMOV.mdb")), QStringLiteral("MINHA-CHAVE"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT FLAG_VERSAO FROM FLAG")).toString(),
              kormov::kVersaoEsquema);
}

// Settings reached through a symbolic link are read, and the tool's 0600 rule is not applied to
// the shared target: its group and other read bits survive.
TEST_F(InstalacaoInterrompidaTest, ConfiguracoesPorLinkSaoLidasSemMudarOModoDoAlvo) {
    const QString alvo = path(QStringLiteral("compartilhado.ini"));
    platform::Settings(alvo).ensureFile();
    ASSERT_TRUE(QFile::setPermissions(
        alvo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString pasta = path(QStringLiteral("pasta"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(QFile::link(alvo, QDir(pasta).filePath(QStringLiteral("KORMOV.ini"))));
    const Execucao r = instala(pasta);
    EXPECT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_EQ(QFile::permissions(alvo) & (QFile::ReadGroup | QFile::ReadOther),
              QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(bancoCompleto(QDir(pasta).filePath(QStringLiteral("KORMOV.mdb"))), QString());
}

TEST_F(InstalacaoInterrompidaTest, ASenhaEscritaNoWindowsChaveiaOBancoInteira) {
    // Windows-1252, a ";" inside the password, a comment line of its own.
    const QString pasta = path(QStringLiteral("windows"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const auto grava = [](const QString& em, const QByteArray& bytes) {
        QFile f(QDir(em).filePath(QStringLiteral("KORMOV.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The comment line and the password are in Windows-1252 with CRLF line ends. The ';' after the
    // '=' stays part of the value.
    grava(pasta, "; senha da filial de S\xE3o Paulo\r\n[Banco]\r\nSenha=Segr3d\xF3;Custom\r\n");
    const Execucao r = instala(pasta);
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    platform::db::Connection c;
    // The expected key is the decoded value with the ';' and everything after it included.
    c.open(QDir(pasta).filePath(QStringLiteral("KORMOV.mdb")), QStringLiteral("Segr3dó;Custom"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT FLAG_VERSAO FROM FLAG")).toString(),
              kormov::kVersaoEsquema);
    c.close();

    // A byte Windows-1252 leaves undefined stops the installation before a
    // database is made, naming the line.
    const QString outra = path(QStringLiteral("indefinido"));
    ASSERT_TRUE(QDir().mkpath(outra));
    grava(outra, "[Banco]\r\nSenha=Segr3d\x81\r\n");
    const Execucao recusada = instala(outra);
    EXPECT_EQ(recusada.status, QProcess::NormalExit);
    EXPECT_EQ(recusada.codigo, 1);
    EXPECT_TRUE(recusada.erro.contains(QStringLiteral("linha 2"))) << recusada.erro.toStdString();
    // The message names the line but must not echo any part of the password.
    EXPECT_FALSE(recusada.erro.contains(QStringLiteral("Segr3d"))) << recusada.erro.toStdString();
    // The refusal comes before anything is made: only the settings file remains.
    EXPECT_EQ(QDir(outra).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("KORMOV.ini")}));
}

}  // namespace
