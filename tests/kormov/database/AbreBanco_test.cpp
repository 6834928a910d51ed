/*
 * Runs the two database openers, Abre_Banco_JET and Abre_Banco_Access, against the fixture's
 * KORMOV.mdb, with the password read from the Banco/Senha setting in KORMOV.ini. Each test drives
 * both through the same function pointer type. The cases are a correct and a wrong password, a
 * missing database, unreadable settings, and passwords written by hand into the settings file.
 */
#include "kormov/database/AbreBanco.h"
#include "kormov/database/Esquema64.h"
#include "platform/settings/Settings.h"
#include "tests/support/BancoTeste.h"

#include <QDir>
#include <QFile>

namespace {

class AbreBancoTest : public testsupport::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // The base fixture's own connection is closed, so every open connection a test checks is
        // one an opener made.
        conexao.close();
    }
};

using Abertura = bool (*)(platform::db::Connection&);

TEST_F(AbreBancoTest, AbreComASenhaConfigurada) {
    // Both openers take a Connection by reference and return bool, so each case is run against
    // both and they must agree.
    for (Abertura abre : {&kormov::Abre_Banco_JET, &kormov::Abre_Banco_Access}) {
        platform::db::Connection Conexao_Banco;
        ASSERT_TRUE(abre(Conexao_Banco));
        EXPECT_TRUE(Conexao_Banco.isOpen());
        EXPECT_EQ(Conexao_Banco.path(), path(QStringLiteral("KORMOV.mdb")));
        // Opening again replaces the connection it held.
        ASSERT_TRUE(abre(Conexao_Banco));
        // A query after the second open shows that the replacing connection is usable, not just
        // reported open.
        auto flag = Conexao_Banco.query(
            QStringLiteral("SELECT FLAG_RESP, FLAG_VERSAO FROM FLAG WHERE CHAVE = 1"));
        EXPECT_EQ(flag.recordCount(), 1);
    }
}

TEST_F(AbreBancoTest, SenhaErradaOuArquivoAusenteDaoFalso) {
    platform::Settings().setValue(QStringLiteral("Banco/Senha"), QStringLiteral("OUTRA"));
    for (Abertura abre : {&kormov::Abre_Banco_JET, &kormov::Abre_Banco_Access}) {
        platform::db::Connection Conexao_Banco;
        EXPECT_FALSE(abre(Conexao_Banco));
        EXPECT_FALSE(Conexao_Banco.isOpen());
    }
    // The setting is put back before the file is removed, so the failures that follow come from
    // the missing file alone; the openers must not create it.
    platform::Settings().setValue(QStringLiteral("Banco/Senha"), QStringLiteral("PZLWNE"));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("KORMOV.mdb"))));
    for (Abertura abre : {&kormov::Abre_Banco_JET, &kormov::Abre_Banco_Access}) {
        platform::db::Connection Conexao_Banco;
        EXPECT_FALSE(abre(Conexao_Banco));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("KORMOV.mdb"))));
    }
}

TEST_F(AbreBancoTest, ConfiguracaoQueNaoSeLeNaoCaiNaSenhaPadrao) {
    // The database uses the built-in password, which unreadable settings
    // would silently give.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("KORMOV.ini"))));
    // A directory named KORMOV.ini means the settings path exists but cannot be read as a file.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("KORMOV.ini")));
    for (Abertura abre : {&kormov::Abre_Banco_JET, &kormov::Abre_Banco_Access}) {
        platform::db::Connection Conexao_Banco;
        EXPECT_FALSE(abre(Conexao_Banco));
        EXPECT_FALSE(Conexao_Banco.isOpen());
    }
}

TEST_F(AbreBancoTest, SenhaSaiDaConfiguracao) {
    // A database made with another password opens once the setting holds it.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("KORMOV.mdb"))));
    platform::Settings().setValue(QStringLiteral("Banco/Senha"), QStringLiteral("N0VA-senha"));
    // criaBancoTeste makes the database while the setting holds the new password; only the JET
    // opener is tried here.
    testsupport::criaBancoTeste(folder()).close();
    platform::db::Connection Conexao_Banco;
    EXPECT_TRUE(kormov::Abre_Banco_JET(Conexao_Banco));
}

TEST_F(AbreBancoTest, ASenhaEscritaAMaoAbreOBancoFeitoComEla) {
    const struct {
        const char* caso;
        QByteArray configuracoes;
        QString senha;
    } casos[] = {
        {"ponto e vírgula", "[Banco]\r\nSenha=Segr3do;Custom\r\n",
         QStringLiteral("Segr3do;Custom")},
        {"Windows-1252", "[Banco]\r\nSenha=Segr3d\xF3.Custom\r\n",
         QStringLiteral("Segr3dó.Custom")},
        {"Windows-1252 com ponto e vírgula", "[Banco]\r\nSenha=Segr3d\xF3;Custom\r\n",
         QStringLiteral("Segr3dó;Custom")},
        {"barra no fim", "[Banco]\nSenha=Segr3do\\\n[FTP]\nServidor=x\n",
         QStringLiteral("Segr3do\\")},
    };
    // The settings bytes are written exactly as given. The reader must keep a semicolon inside the
    // value and read byte 0xF3 as the Windows-1252 ó. It must accept LF as well as CRLF line ends,
    // and keep a trailing backslash without joining the following [FTP] line into the value.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("KORMOV.mdb"))));
        write(QStringLiteral("KORMOV.ini"), c.configuracoes);
        // criaBancoNovo is given the expected password directly, so success shows that the openers
        // read the same text back from the settings file.
        kormov::criaBancoNovo(path(QStringLiteral("KORMOV.mdb")), c.senha).close();
        for (Abertura abre : {&kormov::Abre_Banco_JET, &kormov::Abre_Banco_Access}) {
            platform::db::Connection Conexao_Banco;
            EXPECT_TRUE(abre(Conexao_Banco));
        }
    }
    // A byte that is no character in either reading opens nothing, not even
    // a database made with the character it would stand for.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("KORMOV.mdb"))));
    write(QStringLiteral("KORMOV.ini"), "[Banco]\r\nSenha=Segr3d\x81\r\n");
    // U+FFFD is the replacement character a lenient decoder would put for the byte, and a database
    // made with it must still fail to open.
    kormov::criaBancoNovo(path(QStringLiteral("KORMOV.mdb")), QStringLiteral("Segr3d\uFFFD"))
        .close();
    platform::db::Connection Conexao_Banco;
    EXPECT_FALSE(kormov::Abre_Banco_JET(Conexao_Banco));
}

}  // namespace
