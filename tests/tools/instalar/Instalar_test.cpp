// The installation step run for real: the project is installed into an empty
// folder, the installed tool prepares it, and the database it made is opened
// with the sqlcipher command-line tool.
#include "tests/support/ProgramFolderFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

struct Saida {
    int codigo = -1;
    QString texto;
    QString erro;
};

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

TEST_F(InstalarTest, PreparaPastaVaziaEMantemBancoExistente) {
    const Saida instalacao = executa(
        QStringLiteral("cmake"), {QStringLiteral("--install"), testsupport::buildPath(QString()),
                                  QStringLiteral("--prefix"), folder()});
    ASSERT_EQ(instalacao.codigo, 0) << instalacao.erro.toStdString();
    const QString ferramenta = path(QStringLiteral("kormov-instalar"));
    ASSERT_TRUE(QFileInfo(ferramenta).isExecutable());

    const Saida primeira = executa(ferramenta, {}, {}, folder());
    ASSERT_EQ(primeira.codigo, 0) << primeira.erro.toStdString();
    EXPECT_FALSE(primeira.texto.contains(QStringLiteral("PZLWNE")));

    const QFileInfo ini(path(QStringLiteral("KORMOV.ini")));
    ASSERT_TRUE(ini.exists());
    EXPECT_EQ(ini.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                   QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());

    const Saida certa =
        sqlcipher(QStringLiteral("PZLWNE"),
                  QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table';\n"
                                 "SELECT FLAG_VERSAO FROM FLAG WHERE CHAVE = 1;\n"
                                 "SELECT count(*) FROM RAMO_COBERTURA;"));
    EXPECT_EQ(certa.codigo, 0) << certa.erro.toStdString();
    EXPECT_EQ(certa.texto, QStringLiteral("22\n6.4\n16\n"));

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
    const QByteArray antes = resumo(path(QStringLiteral("KORMOV.mdb")));
    const Saida segunda = executa(ferramenta, {}, {}, folder());
    ASSERT_EQ(segunda.codigo, 0) << segunda.erro.toStdString();
    EXPECT_EQ(resumo(path(QStringLiteral("KORMOV.mdb"))), antes);
    EXPECT_EQ(
        sqlcipher(QStringLiteral("PZLWNE"), QStringLiteral("SELECT FLAG_RESP FROM FLAG;")).texto,
        QStringLiteral("7\n"));
}

TEST_F(InstalarTest, PastaInexistenteFalhaSemCriarNada) {
    const QString inexistente = path(QStringLiteral("nao/existe"));
    const Saida r = executa(
        testsupport::buildPath(QStringLiteral("tools/instalar/kormov-instalar")), {inexistente});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_FALSE(QDir(inexistente).exists());
}

}  // namespace
