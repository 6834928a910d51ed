/*
 * Exercises the INI-style settings stored in KORMOV.ini in the fixture's program folder. When the
 * file or a key is missing, reads return defaults, and ensureFile creates a file only the owner
 * can read and write. Reads accept hand-edited files: a byte-order mark, comments, a repeated key
 * (the last one wins), CR LF or bare CR line ends, and bytes that are UTF-8 or otherwise
 * Windows-1252. Writes change only the affected line, keep the file's encoding, permissions and
 * symbolic link, and leave no other files. Values the encoding cannot hold are refused, and errors
 * name the file and line but never the value.
 */
#include "platform/settings/Settings.h"
#include "platform/settings/ProgramFolder.h"
#include "tests/support/ProgramFolderFixture.h"

#include "platform/errors/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <functional>
#include <initializer_list>

// The fixture alone supplies the program folder and its read, write and path helpers.
class SettingsTest : public testsupport::ProgramFolderTest {};

TEST_F(SettingsTest, NewFileHoldsTheDefaultsAndIsPrivate) {
    EXPECT_EQ(platform::programFolder(), folder());
    platform::Settings s;
    EXPECT_EQ(s.path(), path(QStringLiteral("KORMOV.ini")));
    // Creates the file with the default values; the checks below expect owner-only read and write
    // access.
    s.ensureFile();
    ASSERT_TRUE(QFile::exists(s.path()));
    const auto perms = QFile::permissions(s.path());
    EXPECT_TRUE(perms.testFlag(QFileDevice::ReadOwner) && perms.testFlag(QFileDevice::WriteOwner));
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther));
    EXPECT_EQ(s.databasePassword(), QStringLiteral("PZLWNE"));
    EXPECT_EQ(s.ftpUser(), QStringLiteral("KORMOV"));
    // Keys are given as "Section/Key"; this one holds what databasePassword returns.
    s.setValue(QStringLiteral("Banco/Senha"), QStringLiteral("OUTRA"));
    EXPECT_EQ(platform::Settings().databasePassword(), QStringLiteral("OUTRA"));
    s.ensureFile();  // never overwrites what is there
    EXPECT_EQ(platform::Settings().databasePassword(), QStringLiteral("OUTRA"));
}

TEST_F(SettingsTest, MissingFileReadsDefaults) {
    platform::Settings s;
    EXPECT_EQ(s.databasePassword(), QStringLiteral("PZLWNE"));
    // The installer of the PDF printer lies on the insurer's download server.
    EXPECT_EQ(QUrl(s.pdfPrinterInstallerAddress()).path(), QStringLiteral("/kormov/PDF.EXE"));
    // Reading defaults must not create the file.
    EXPECT_FALSE(QFile::exists(s.path()));
}

namespace {

// A file as a person leaves it after editing it by hand: a byte-order mark,
// a comment, a value with a comma, a name in Latin-1 (not UTF-8), a line
// without "=", a NUL, a key written twice and Windows line ends.
constexpr char kBytesEditadoAMao[] =
    "\xEF\xBB\xBF; configura\xC3\xA7\xC3\xB5"
    "es da filial\r\n"
    "[Banco]\r\n"
    "Senha=PZL,WNE\r\n"
    "Responsavel=Jos\xE9 Concei\xE7\xE3o\r\n"
    "linha sem sinal de igual\r\n"
    "[FTP]\r\n"
    "Servidor = ftp.filial.com.br\r\n"
    "Nota=a\0b\r\n"
    "TLSVisto=0\r\n"
    "TLSVisto = 0 \r\n"
    "Usuario=KORMOV\r\n";
// Building from sizeof - 1 drops only the terminating NUL and keeps the one inside "Nota=a\0b",
// where a plain char* constructor would stop.
const QByteArray kEditadoAMao(kBytesEditadoAMao, sizeof kBytesEditadoAMao - 1);

// The file's mode bits as the file system holds them.
QFileDevice::Permissions modo(const QString& arquivo) {
    // QFile::permissions also reports the current user's flags, so masking to owner, group and
    // other compares only the nine mode bits.
    return QFile::permissions(arquivo) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

}  // namespace

// Setting TLSVisto in the hand-edited file may change no other byte, must keep mode 0600, and may
// leave no temporary or backup file in the folder, hidden ones included.
TEST_F(SettingsTest, WriteChangesOnlyItsOwnLineAndSaysTheTruth) {
    write(QStringLiteral("KORMOV.ini"), kEditadoAMao);
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("KORMOV.ini")),
                                      QFile::ReadOwner | QFile::WriteOwner));
    platform::Settings s;
    EXPECT_NO_THROW(s.setFtpTlsSeen());
    QByteArray esperado = kEditadoAMao;
    // Reading takes the last of the two: that one changes, the value only.
    esperado.replace("TLSVisto = 0 \r\n", "TLSVisto = 1\r\n");
    EXPECT_EQ(read(QStringLiteral("KORMOV.ini")), esperado);
    EXPECT_TRUE(s.ftpTlsSeen());
    // The comma does not split the value; the password reads whole.
    EXPECT_EQ(s.databasePassword(), QStringLiteral("PZL,WNE"));
    EXPECT_EQ(modo(s.path()), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("KORMOV.ini")}));
}

TEST_F(SettingsTest, AMissingKeyJoinsItsSectionAndAMissingSectionTheEnd) {
    const struct {
        const char* caso;
        QByteArray antes;
        QByteArray depois;
    } casos[] = {
        {"chave nova na seção", "[FTP]\nServidor=x\n\n[Banco]\nSenha=S\n",
         "[FTP]\nServidor=x\nTLSVisto=1\n\n[Banco]\nSenha=S\n"},
        {"seção repetida: a última", "[FTP]\nA=1\n[Banco]\nSenha=S\n[FTP]\nB=2",
         "[FTP]\nA=1\n[Banco]\nSenha=S\n[FTP]\nB=2\nTLSVisto=1\n"},
        {"seção nova", "[Banco]\r\nSenha=S\r\n", "[Banco]\r\nSenha=S\r\n[FTP]\r\nTLSVisto=1\r\n"},
        {"só CR", "[Banco]\rSenha=S\r[FTP]\rTLSVisto=0\r", "[Banco]\rSenha=S\r[FTP]\rTLSVisto=1\r"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        write(QStringLiteral("KORMOV.ini"), c.antes);
        platform::Settings().setFtpTlsSeen();
        EXPECT_EQ(read(QStringLiteral("KORMOV.ini")), c.depois);
        EXPECT_TRUE(platform::Settings().ftpTlsSeen());
    }
}

TEST_F(SettingsTest, EveryValueReadsBackAsWritten) {
    platform::Settings s;
    s.ensureFile();
    for (const QString& valor :
         {QStringLiteral("PZL,WNE"), QStringLiteral("a;b"), QStringLiteral("com \"aspas\""),
          QStringLiteral("barra\\invertida"), QStringLiteral(" espaços "),
          QStringLiteral("@arroba"), QStringLiteral("Avenida das Nações, 1200"),
          QStringLiteral("x=y"), QStringLiteral("#1"), QString(),
          QStringLiteral("ftp.vantora.com.br"), QStringLiteral("\"entre aspas\""),
          QStringLiteral("'simples'"), QStringLiteral("\"\""), QStringLiteral("\""),
          QStringLiteral("\tcom tabulação"), QStringLiteral("C:\\KORMOV\\"),
          QStringLiteral("; parece comentário"), QStringLiteral("[Banco]")}) {
        SCOPED_TRACE(valor.toStdString());
        s.setValue(QStringLiteral("FTP/Servidor"), valor);
        EXPECT_EQ(platform::Settings().ftpHost(), valor);
    }
    // Every other key kept its default line.
    EXPECT_EQ(s.databasePassword(), QStringLiteral("PZLWNE"));
    EXPECT_EQ(s.ftpUser(), QStringLiteral("KORMOV"));
}

TEST_F(SettingsTest, ThroughALinkTheTargetChangesAndTheLinkStays) {
    // The real file lives under another name with mode 0640, and KORMOV.ini is a symbolic link to
    // it.
    write(QStringLiteral("compartilhado.ini"), "[Banco]\nSenha=S\n[FTP]\nTLSVisto=0\n");
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("compartilhado.ini")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(
        QFile::link(path(QStringLiteral("compartilhado.ini")), path(QStringLiteral("KORMOV.ini"))));
    platform::Settings().setFtpTlsSeen();
    // The write goes through the link to its target instead of replacing the link with a plain
    // file.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("KORMOV.ini"))).isSymLink());
    EXPECT_EQ(read(QStringLiteral("compartilhado.ini")), "[Banco]\nSenha=S\n[FTP]\nTLSVisto=1\n");
    EXPECT_EQ(modo(path(QStringLiteral("compartilhado.ini"))),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

// checkFile accepts only a non-empty Senha under [Banco], spelled with exactly that case;
// otherwise it throws an Error that mentions the database password and the [Banco] section.
// Checking never changes the file.
TEST_F(SettingsTest, APasswordUnderAnotherNameIsNoPassword) {
    const struct {
        const char* caso;
        QByteArray conteudo;
        bool aceito;
    } casos[] = {
        {"seção em minúsculas", "[banco]\nsenha=MINHA\n", false},
        {"chave com erro", "[Banco]\nSenhaa=MINHA\n", false},
        {"senha vazia", "[Banco]\nSenha=\n", false},
        {"só o FTP", "[FTP]\nServidor=x\n", false},
        {"certa", "[Banco]\nSenha=MINHA\n", true},
        {"certa com vírgula", "[Banco]\nSenha=MI,NHA\n", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        write(QStringLiteral("KORMOV.ini"), c.conteudo);
        if (c.aceito) {
            EXPECT_NO_THROW(platform::Settings().checkFile());
        } else {
            try {
                platform::Settings().checkFile();
                ADD_FAILURE() << "aceito";
            } catch (const platform::Error& e) {
                EXPECT_TRUE(e.description().contains(QStringLiteral("senha do banco de dados")))
                    << e.description().toStdString();
                EXPECT_TRUE(e.description().contains(QStringLiteral("[Banco]")));
            }
        }
        EXPECT_EQ(read(QStringLiteral("KORMOV.ini")), c.conteudo);
    }
}

namespace {

// A file with the database password written by hand, as a person leaves it
// in a Windows editor.
struct SenhaEscrita {
    const char* caso;
    QByteArray arquivo;
    QString senha;
};

}  // namespace

// Passwords are read whole: a semicolon starts no comment, spaces around "=" and at the ends are
// trimmed while inner ones stay, quotes and backslashes are literal, and a trailing backslash does
// not join the next line. A non-UTF-8 file is decoded as Windows-1252, and a UTF-8 file may start
// with a byte-order mark.
TEST_F(SettingsTest, APasswordIsReadWholeAsWindowsReadsIt) {
    const SenhaEscrita casos[] = {
        {"ponto e vírgula", "[Banco]\r\nSenha=Segr3do;Custom\r\n",
         QStringLiteral("Segr3do;Custom")},
        {"ponto e vírgula e espaço", "[Banco]\nSenha = Segr3do ; Custom \n",
         QStringLiteral("Segr3do ; Custom")},
        {"aspas no meio", "[Banco]\nSenha=Seg\"r3do\n", QStringLiteral("Seg\"r3do")},
        {"barra e letra", "[Banco]\nSenha=Segr3do\\tCustom\n", QStringLiteral("Segr3do\\tCustom")},
        {"barra no fim", "[Banco]\nSenha=Segr3do\\\n[FTP]\nServidor=x\n",
         QStringLiteral("Segr3do\\")},
        {"Windows-1252", "[Banco]\r\nSenha=Segr3d\xF3.Custom\r\n",
         QStringLiteral("Segr3dó.Custom")},
        {"Windows-1252 com ponto e vírgula",
         "; senha da filial de S\xE3o Paulo\r\n[Banco]\r\nSenha=Segr3d\xF3;Custom\r\n",
         QStringLiteral("Segr3dó;Custom")},
        {"marca UTF-8 antes da seção", "\xEF\xBB\xBF[Banco]\nSenha=Segr3d\xC3\xB3;Custom\n",
         QStringLiteral("Segr3dó;Custom")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        write(QStringLiteral("KORMOV.ini"), c.arquivo);
        EXPECT_NO_THROW(platform::Settings().checkFile());
        EXPECT_EQ(platform::Settings().databasePassword(), c.senha);
        // Checking and reading left the file untouched.
        EXPECT_EQ(read(QStringLiteral("KORMOV.ini")), c.arquivo);
    }
}

TEST_F(SettingsTest, AByteThatStandsForNoCharacterIsRefusedNamingItsLine) {
    // Not UTF-8, so Windows-1252; and 0x81, 0x8D, 0x8F, 0x90, 0x9D are no
    // character there either.
    for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        // The byte is traced as an unsigned number, e.g. 0x81 as 129.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(byte)));
        const QByteArray arquivo = QByteArray(
                                       "; Configura\xE7\xF5"
                                       "es\r\n[Banco]\r\nSenha=Segr3d") +
                                   byte + "\r\n[FTP]\r\nUsuario=KORMOV\r\n";
        write(QStringLiteral("KORMOV.ini"), arquivo);
        for (const auto& le : std::initializer_list<std::function<void()>>{
                 [] { platform::Settings().checkFile(); },
                 [] { (void)platform::Settings().databasePassword(); }}) {
            try {
                le();
                ADD_FAILURE() << "lida";
            } catch (const platform::Error& e) {
                const QString d = e.description();
                EXPECT_TRUE(d.contains(QStringLiteral("linha 3"))) << d.toStdString();
                EXPECT_TRUE(d.contains(QStringLiteral("Banco/Senha"))) << d.toStdString();
                EXPECT_TRUE(d.contains(path(QStringLiteral("KORMOV.ini")))) << d.toStdString();
                EXPECT_FALSE(d.contains(QStringLiteral("Segr3d"))) << d.toStdString();
            }
        }
        // The other lines still read.
        EXPECT_EQ(platform::Settings().ftpUser(), QStringLiteral("KORMOV"));
        EXPECT_EQ(read(QStringLiteral("KORMOV.ini")), arquivo);
    }
}

// A written value takes the file's encoding. A value is refused, with the file unchanged, when
// that encoding cannot hold it, when it holds a line break, or when writing it would turn a
// Windows-1252 file into valid UTF-8 and change how other lines read.
TEST_F(SettingsTest, AValueIsWrittenInTheFileEncodingOrRefused) {
    const struct {
        const char* caso;
        QByteArray antes;
        QString valor;
        QByteArray depois;  // empty: refused, the file as it was
    } casos[] = {
        {"Windows-1252", "[Banco]\r\nSenha=S\r\nResponsavel=Jos\xE9\r\n", QStringLiteral("João €"),
         "[Banco]\r\nSenha=Jo\xE3o \x80\r\nResponsavel=Jos\xE9\r\n"},
        {"Windows-1252, a senha nova com aspas e espaços",
         "[Banco]\nSenha=S\nResponsavel=Jos\xE9\n", QStringLiteral(" sé "),
         "[Banco]\nSenha=\" s\xE9 \"\nResponsavel=Jos\xE9\n"},
        {"UTF-8", "[Banco]\nSenha=S\nResponsavel=Jos\xC3\xA9\n", QStringLiteral("João"),
         "[Banco]\nSenha=Jo\xC3\xA3o\nResponsavel=Jos\xC3\xA9\n"},
        {"letra que Windows-1252 não tem",
         "[Banco]\nSenha=S\nResponsavel=Jos\xE9\n",
         QStringLiteral("Ωmega"),
         {}},
        {"caractere que Windows-1252 não define",
         "[Banco]\nSenha=S\nResponsavel=Jos\xE9\n",
         QStringLiteral("a") + QChar(0x81),
         {}},
        {"quebra de linha", "[Banco]\nSenha=S\n", QStringLiteral("um\ndois"), {}},
        {"Windows-1252 que passaria a UTF-8",
         "[Banco]\nSenha=Segr3d\xF3\nResponsavel=Jos\xC3\xA9\n",
         QStringLiteral("Segr3do"),
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        write(QStringLiteral("KORMOV.ini"), c.antes);
        if (c.depois.isEmpty()) {
            try {
                platform::Settings().setValue(QStringLiteral("Banco/Senha"), c.valor);
                ADD_FAILURE() << "gravado";
            } catch (const platform::Error& e) {
                EXPECT_TRUE(e.description().contains(path(QStringLiteral("KORMOV.ini"))))
                    << e.description().toStdString();
                // The refused value must not appear in the error text.
                EXPECT_FALSE(e.description().contains(c.valor)) << e.description().toStdString();
            }
            EXPECT_EQ(read(QStringLiteral("KORMOV.ini")), c.antes);
        } else {
            platform::Settings().setValue(QStringLiteral("Banco/Senha"), c.valor);
            EXPECT_EQ(read(QStringLiteral("KORMOV.ini")), c.depois);
            EXPECT_EQ(platform::Settings().databasePassword(), c.valor);
        }
        // No temporary or backup file is left beside the settings file.
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("KORMOV.ini")}));
    }
}
