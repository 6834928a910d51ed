/*
 * Exercises the registry store that keeps registry-style keys and values in KORMOV.reg inside the
 * fixture's program folder, and that mirrors values under the run key as autostart .desktop files.
 * Every call builds a fresh Registry, so each check sees what a new reader makes of the stored
 * data rather than state kept by an earlier object. SetUp points XDG_CONFIG_HOME at a private
 * temporary folder so autostart entries land there, and TearDown puts back what SetUp read. The
 * tests cover round trips, case-insensitive names, key validation, refusal to overwrite files not
 * read whole, byte-preserving rewrites and a one-mebibyte size limit.
 */
#include "platform/registry/Registry.h"
#include "platform/errors/Error.h"
#include "platform/registry/Autostart.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

using platform::registry::Registry;
using platform::registry::Type;
using platform::registry::Value;

// The key most tests write under; its upper- and lower-case spellings are used to show that keys
// match regardless of letter case.
const QString kKorMov = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Vantora\\KorMov");

class RegistryTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // config_ must exist before its path is exported, or autostart entries would go to an
        // undefined location.
        ASSERT_TRUE(config_.isValid());
        // Read before the override so TearDown can restore it; an unset variable reads as an empty
        // array.
        previousConfig_ = qgetenv("XDG_CONFIG_HOME");
        // Autostart entries are expected under XDG_CONFIG_HOME/autostart, as autostartFile
        // assumes, so this keeps every entry inside config_.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    }
    void TearDown() override {
        qputenv("XDG_CONFIG_HOME", previousConfig_);
        ProgramFolderTest::TearDown();
    }
    // Path the tests expect for a run value's entry, e.g. "KorMovUPD" gives
    // <config_>/autostart/KorMovUPD.desktop.
    QString autostartFile(const QString& name) const {
        return QDir(config_.path())
            .filePath(QStringLiteral("autostart/") + name + QStringLiteral(".desktop"));
    }

    QTemporaryDir config_;
    QByteArray previousConfig_;
};

// Each value is written by one Registry and compared by another; the cases cover the default
// (empty) value name, quotes and backslashes, CR LF and tab, an empty string, an expandable string
// and the largest dword, 0xFFFFFFFF.
TEST_F(RegistryTest, ValuesOfEveryTypeSurviveANewReader) {
    const struct {
        const char* name;
        Value value;
    } cases[] = {
        {"UPD", Value::sz(QStringLiteral("TRAV"))},
        {"", Value::sz(QStringLiteral("valor padrão"))},
        {"Aspas", Value::sz(QStringLiteral("a \"b\" \\c\\ d"))},
        {"Linhas", Value::sz(QStringLiteral("um\r\ndois\tfim"))},
        {"Vazio", Value::sz(QString())},
        {"Expandir", {Type::ExpandSz, QStringLiteral("%PASTA%\\x"), 0}},
        {"Numero", Value::dwordValue(0xFFFFFFFFu)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Registry().setValue(kKorMov, QString::fromUtf8(c.name), c.value)) << c.name;
    }
    for (const auto& c : cases) {
        EXPECT_EQ(Registry().value(kKorMov, QString::fromUtf8(c.name)), c.value) << c.name;
    }
    // The store keeps everything in this one file, whose path comes from the fixture's program
    // folder.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("KORMOV.reg"))));
}

// The second write uses an upper-case key and a lower-case value name, yet lands on the same
// value; the read uses a third spelling of each.
TEST_F(RegistryTest, KeysAndValueNamesIgnoreLetterCase) {
    ASSERT_TRUE(
        Registry().setValue(kKorMov, QStringLiteral("UPD"), Value::sz(QStringLiteral("TRAV"))));
    ASSERT_TRUE(Registry().setValue(kKorMov.toUpper(), QStringLiteral("upd"),
                                    Value::sz(QStringLiteral("DEST"))));
    EXPECT_EQ(Registry().text(kKorMov.toLower(), QStringLiteral("Upd")), QStringLiteral("DEST"));
    // Only one name remains, so the second write replaced "UPD" instead of adding "upd" beside it.
    EXPECT_EQ(Registry().valueNames(kKorMov).size(), 1);
}

TEST_F(RegistryTest, ParentsAreCreatedAndDeletingAKeyTakesItsSubKeys) {
    const QString sub = kKorMov + QStringLiteral("\\A\\B");
    // Writing two levels below KorMov creates both A and B on the way.
    ASSERT_TRUE(Registry().setValue(sub, QStringLiteral("x"), Value::dwordValue(1)));
    EXPECT_TRUE(Registry().keyExists(kKorMov));
    // subKeys lists only direct children, so B does not appear.
    EXPECT_EQ(Registry().subKeys(kKorMov), QStringList{QStringLiteral("A")});
    // The lower-case "a" still finds A; deleting it must take B and B's value with it, while
    // KorMov itself stays.
    ASSERT_TRUE(Registry().deleteKey(kKorMov + QStringLiteral("\\a")));
    EXPECT_FALSE(Registry().keyExists(sub));
    EXPECT_TRUE(Registry().keyExists(kKorMov));
    EXPECT_FALSE(Registry().value(sub, QStringLiteral("x")));
}

TEST_F(RegistryTest, DeletingAValueLeavesTheOthers) {
    ASSERT_TRUE(Registry().setValue(kKorMov, QStringLiteral("a"), Value::sz(QStringLiteral("1"))));
    ASSERT_TRUE(Registry().setValue(kKorMov, QStringLiteral("b"), Value::sz(QStringLiteral("2"))));
    // The name matches "a" regardless of case, so this succeeds; the repeat then finds nothing and
    // reports false.
    EXPECT_TRUE(Registry().deleteValue(kKorMov, QStringLiteral("A")));
    EXPECT_FALSE(Registry().deleteValue(kKorMov, QStringLiteral("a")));
    EXPECT_EQ(Registry().valueNames(kKorMov), QStringList{QStringLiteral("b")});
    EXPECT_FALSE(Registry().text(kKorMov, QStringLiteral("a")));
}

TEST_F(RegistryTest, MalformedKeysAreRefused) {
    // Refused in turn: empty key, no root, unknown root, an empty segment from a doubled
    // backslash, a trailing backslash and an embedded newline.
    const char* keys[] = {"",
                          "Software\\Vantora",
                          "HKEY_OUTRA\\Software",
                          "HKEY_LOCAL_MACHINE\\\\Software",
                          "HKEY_LOCAL_MACHINE\\Software\\",
                          "HKEY_LOCAL_MACHINE\\Soft\nware"};
    for (const char* key : keys) {
        EXPECT_FALSE(Registry().setValue(QString::fromUtf8(key), QStringLiteral("x"),
                                         Value::sz(QStringLiteral("y"))))
            << key;
    }
    // A bare root key cannot be deleted.
    EXPECT_FALSE(Registry().deleteKey(QStringLiteral("HKEY_LOCAL_MACHINE")));
    // None of the refused calls creates the store file.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("KORMOV.reg"))));
}

// Each case is a file the store cannot read whole: no header line, an unknown value type, an
// unknown root, or a value before any key. Every write must throw an Error naming the file and
// leave its bytes unchanged.
TEST_F(RegistryTest, AFileNotReadWholeIsNeverWrittenOver) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"foreign", "qualquer coisa\n[HKEY_LOCAL_MACHINE\\X]\n"},
        {"bad line",
         "KORMOV-REGISTRO 1\n[HKEY_LOCAL_MACHINE\\Software\\Vantora\\KorMov]\n"
         "\"A\"=sz:\"1\"\n\"B\"=binario:00\n"},
        {"bad key", "KORMOV-REGISTRO 1\n[HKEY_OUTRA\\X]\n\"A\"=sz:\"1\"\n"},
        {"value before any key", "KORMOV-REGISTRO 1\n\"A\"=sz:\"1\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(QStringLiteral("KORMOV.reg"), c.bytes);
        // The key present in the foreign file is not reported; in the other cases it never
        // appears.
        EXPECT_FALSE(Registry().keyExists(QStringLiteral("HKEY_LOCAL_MACHINE\\X")));
        // try/catch instead of EXPECT_THROW so the message can be checked for the file's path.
        try {
            Registry().setValue(kKorMov, QStringLiteral("UPD"), Value::sz(QStringLiteral("TRAV")));
            ADD_FAILURE() << "the write went through";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.description().contains(path(QStringLiteral("KORMOV.reg"))))
                << e.description().toStdString();
        }
        EXPECT_THROW(Registry().deleteKey(kKorMov), platform::Error);
        EXPECT_THROW(Registry().deleteValue(kKorMov, QStringLiteral("A")), platform::Error);
        EXPECT_THROW(Registry().createKey(kKorMov), platform::Error);
        // Byte-for-byte comparison shows that no failed write touched the file.
        EXPECT_EQ(read(QStringLiteral("KORMOV.reg")), c.bytes);
    }
    // What can be read is still there for the readers.
    write(QStringLiteral("KORMOV.reg"), cases[1].bytes);
    // Readers still get the lines that parse: "A" from the bad-line case, before its unknown type.
    EXPECT_EQ(Registry().text(kKorMov, QStringLiteral("A")), QStringLiteral("1"));

    QFile::remove(path(QStringLiteral("KORMOV.reg")));
    // A folder in the file's place makes the write fail, and the folder is left as it was.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("KORMOV.reg")));
    EXPECT_THROW(
        Registry().setValue(kKorMov, QStringLiteral("UPD"), Value::sz(QStringLiteral("TRAV"))),
        platform::Error);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("KORMOV.reg"))).isDir());
}

// The same editor-style file is tried with and without a UTF-8 byte-order mark and with CR LF or
// LF ends; it holds a default value ("@") under another root. After a write under KorMov, the
// other root's value and the dword are still there.
TEST_F(RegistryTest, AFileSavedByAnEditorKeepsEveryValueOnTheNextWrite) {
    const QByteArray lines[] = {
        "KORMOV-REGISTRO 1",          "[HKEY_CLASSES_ROOT\\KorConn.Atualizar]",
        "@=sz:\"KorConn.Atualizar\"", "[HKEY_LOCAL_MACHINE\\Software\\Vantora\\KorMov]",
        "\"Numero\"=dword:0000002a",  "\"Texto\"=sz:\"com \\\"aspas\\\"\"",
    };
    for (const char* bom : {"", "\xEF\xBB\xBF"}) {
        for (const char* end : {"\r\n", "\n"}) {
            // The label is the mark's byte count plus the line end, e.g. "3 CR LF" or "0 LF".
            SCOPED_TRACE(std::to_string(std::string(bom).size()) +
                         (end[0] == '\r' ? " CR LF" : " LF"));
            QByteArray file = bom;
            for (const QByteArray& line : lines) {
                file += line + end;
            }
            write(QStringLiteral("KORMOV.reg"), file);
            EXPECT_EQ(Registry().text(QStringLiteral("HKEY_CLASSES_ROOT\\KorConn.Atualizar"), {}),
                      QStringLiteral("KorConn.Atualizar"));
            EXPECT_EQ(Registry().text(kKorMov, QStringLiteral("Texto")),
                      QStringLiteral("com \"aspas\""));
            ASSERT_TRUE(Registry().setValue(kKorMov, QStringLiteral("UPD"),
                                            Value::sz(QStringLiteral("TRAV"))));
            EXPECT_EQ(Registry().text(QStringLiteral("HKEY_CLASSES_ROOT\\KorConn.Atualizar"), {}),
                      QStringLiteral("KorConn.Atualizar"));
            // "dword:0000002a" is hexadecimal, so it reads back as 42.
            EXPECT_EQ(Registry().value(kKorMov, QStringLiteral("Numero")), Value::dwordValue(42));
            EXPECT_EQ(Registry().text(kKorMov, QStringLiteral("UPD")), QStringLiteral("TRAV"));
        }
    }
}

// Refused run values, whether their names are not plain file names or their text holds a NUL, must
// leave KORMOV.reg byte for byte as it was.
TEST_F(RegistryTest, ARefusedRunValueChangesNothing) {
    ASSERT_TRUE(
        Registry().setValue(kKorMov, QStringLiteral("UPD"), Value::sz(QStringLiteral("TRAV"))));
    ASSERT_TRUE(Registry().setValue(platform::registry::kRunKey, QStringLiteral("KorMovUPD"),
                                    Value::sz(QStringLiteral("/antigo"))));
    const QByteArray before = read(QStringLiteral("KORMOV.reg"));
    for (const char* name : {"../fora", ".oculto", "a/b", ""}) {
        EXPECT_FALSE(Registry().setValue(platform::registry::kRunKey, QString::fromUtf8(name),
                                         Value::sz(QStringLiteral("/x"))))
            << name;
    }
    EXPECT_FALSE(Registry().setValue(platform::registry::kRunKey, QStringLiteral("KorMovUPD"),
                                     Value::sz(QStringLiteral("/x") + QChar(0) + u'y')));
    EXPECT_EQ(read(QStringLiteral("KORMOV.reg")), before);

    // The entry cannot be written (its folder's name is taken by a file): the
    // store keeps the value it had, and a new value is not left behind.
    const QString autostart = platform::registry::autostartFolder();
    // The folder is removed first so a plain file can take its name, making every entry write
    // fail.
    ASSERT_TRUE(QDir(autostart).removeRecursively());
    QFile blocker(autostart);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(Registry().setValue(platform::registry::kRunKey, QStringLiteral("KorMovUPD"),
                                     Value::sz(QStringLiteral("/novo"))));
    // A value that does not exist yet is refused the same way, and the read below shows it was not
    // stored.
    EXPECT_FALSE(Registry().setValue(platform::registry::kRunKey, QStringLiteral("Outro"),
                                     Value::sz(QStringLiteral("/novo"))));
    EXPECT_EQ(Registry().text(platform::registry::kRunKey, QStringLiteral("KorMovUPD")),
              QStringLiteral("/antigo"));
    EXPECT_FALSE(Registry().value(platform::registry::kRunKey, QStringLiteral("Outro")));
}

TEST_F(RegistryTest, RunValuesBecomeAutostartEntries) {
    // The program path holds a double quote, a dollar sign and a percent sign, each of which needs
    // escaping in an Exec line.
    const QString program = folder() + QStringLiteral("/KORUPDATE \"novo\" $x %u.EXE");
    ASSERT_TRUE(Registry().setValue(platform::registry::kRunKey, QStringLiteral("KorMovUPD"),
                                    Value::sz(program)));
    QFile entry(autostartFile(QStringLiteral("KorMovUPD")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));
    // Expected Exec line: env sets KORMOV_PASTA to the folder, and the program path is quoted.
    // Each " and $ is preceded by two backslashes and % is doubled, so "novo" becomes \\"novo\\",
    // $x becomes \\$x and %u becomes %%u.
    const QString quoted = QStringLiteral("Exec=env \"KORMOV_PASTA=") + folder() +
                           QStringLiteral("\" \"") + folder() +
                           QStringLiteral("/KORUPDATE \\\\\"novo\\\\\" \\\\$x %%u.EXE\"\n");
    EXPECT_TRUE(text.contains(quoted)) << text.toStdString();

    // Deleting by the lower-case name still removes the file named with the spelling used when it
    // was set.
    ASSERT_TRUE(Registry().deleteValue(platform::registry::kRunKey, QStringLiteral("kormovupd")));
    EXPECT_FALSE(QFile::exists(autostartFile(QStringLiteral("KorMovUPD"))));
}

TEST_F(RegistryTest, DeletingTheRunKeyRemovesItsEntries) {
    ASSERT_TRUE(Registry().setValue(platform::registry::kRunKey, QStringLiteral("KorMovUPD"),
                                    Value::sz(QStringLiteral("/x/y"))));
    ASSERT_TRUE(QFile::exists(autostartFile(QStringLiteral("KorMovUPD"))));
    // Deleting a key above the run key must remove the entries of the run values it held.
    ASSERT_TRUE(Registry().deleteKey(
        QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion")));
    EXPECT_FALSE(QFile::exists(autostartFile(QStringLiteral("KorMovUPD"))));
}

TEST_F(RegistryTest, RunValueNamesThatAreNoPlainFileNameWriteNoFile) {
    const char* names[] = {"../fora", ".oculto", "a/b", ""};
    for (const char* name : names) {
        EXPECT_FALSE(Registry().setValue(platform::registry::kRunKey, QString::fromUtf8(name),
                                         Value::sz(QStringLiteral("/x"))))
            << name;
    }
    // "../fora" would resolve to config_/fora.desktop if the name were used as given; no such file
    // may appear.
    EXPECT_FALSE(QFile::exists(QDir(config_.path()).filePath(QStringLiteral("fora.desktop"))));
    const QDir autostart(platform::registry::autostartFolder());
    // Either no autostart folder was made or it holds nothing.
    EXPECT_TRUE(!autostart.exists() || autostart.isEmpty());
}

// A value changed in a hand-written file must rewrite only its own line, keeping Latin-1 bytes and
// unusual escapes elsewhere exactly as they were.
TEST_F(RegistryTest, AWriteKeepsEveryUntouchedLineByteForByte) {
    // Latin-1 bytes (no UTF-8) in a key, a value's name and a value's text,
    // and an escape written otherwise than the store writes it.
    const QByteArray antes =
        "KORMOV-REGISTRO 1\n"
        "[HKEY_LOCAL_MACHINE]\n"
        "[HKEY_LOCAL_MACHINE\\Software]\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Jos\xE9]\n"
        "@=sz:\"Concei\xE7\xE3o\"\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Vantora]\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Vantora\\KorMov]\n"
        "\"Dono\"=sz:\"Jos\xE9\"\n"
        "\"Nom\xE9\"=dword:0000002A\n"
        "\"Linhas\"=sz:\"um\\u000Ados\\x\"\n"
        "\"UPD\"=sz:\"DEST\"\n";
    write(QStringLiteral("KORMOV.reg"), antes);
    ASSERT_TRUE(
        Registry().setValue(kKorMov, QStringLiteral("UPD"), Value::sz(QStringLiteral("TRAV"))));
    QByteArray esperado = antes;
    // The only expected difference is the UPD line's text.
    esperado.replace("\"UPD\"=sz:\"DEST\"", "\"UPD\"=sz:\"TRAV\"");
    EXPECT_EQ(read(QStringLiteral("KORMOV.reg")), esperado);

    // A new value joins its key; a changed one is written as the store writes.
    ASSERT_TRUE(
        Registry().setValue(kKorMov, QStringLiteral("dono"), Value::sz(QStringLiteral("Maria"))));
    ASSERT_TRUE(Registry().setValue(kKorMov, QStringLiteral("Novo"), Value::dwordValue(7)));
    esperado.replace("\"Dono\"=sz:\"Jos\xE9\"", "\"Dono\"=sz:\"Maria\"");
    // KorMov is the last key in the file, so a value joining it lands at the end of the file.
    esperado += "\"Novo\"=dword:00000007\n";
    EXPECT_EQ(read(QStringLiteral("KORMOV.reg")), esperado);
    EXPECT_EQ(Registry().text(kKorMov, QStringLiteral("Linhas")), QStringLiteral("um\ndosx"));
}

TEST_F(RegistryTest, AFileBeyondOneMebibyteIsRefusedUnread) {
    // 1024 * 1024 = 1048576 bytes, the largest file the store reads.
    constexpr qint64 kLimite = 1024 * 1024;
    const QByteArray cabeca =
        "KORMOV-REGISTRO 1\n[HKEY_LOCAL_MACHINE\\Software\\Vantora\\KorMov]\n\"Grande\"=sz:\"";
    // A file of the given size, its one value filled up to the end.
    const auto arquivoDe = [&](qint64 tamanho) {
        QByteArray bytes = cabeca;
        // The filler is the size minus the header and the closing quote and newline, so the file
        // has exactly the requested size.
        bytes += QByteArray(tamanho - cabeca.size() - 2, 'x');
        bytes += "\"\n";
        return bytes;
    };
    // A file of exactly the limit is still read, and its value holds every filler byte.
    write(QStringLiteral("KORMOV.reg"), arquivoDe(kLimite));
    EXPECT_EQ(Registry().text(kKorMov, QStringLiteral("Grande"))->size(),
              kLimite - cabeca.size() - 2);

    // Runs an operation that must throw an Error whose description names the file and the limit
    // 1048576.
    const auto confereRecusa = [&](const std::function<void()>& operacao) {
        try {
            operacao();
            ADD_FAILURE() << "aceito";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.description().contains(path(QStringLiteral("KORMOV.reg"))))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QString::number(kLimite)))
                << e.description().toStdString();
        }
    };
    // One byte more, and the 64 MiB a damaged file held (sparse: no disk
    // space, and never read).
    for (const qint64 tamanho : {kLimite + 1, qint64{64} * 1024 * 1024}) {
        SCOPED_TRACE(tamanho);
        write(QStringLiteral("KORMOV.reg"), cabeca);
        // Growing the file with resize avoids writing the bytes, and the refusal must come from
        // the size alone.
        ASSERT_TRUE(QFile::resize(path(QStringLiteral("KORMOV.reg")), tamanho));
        confereRecusa([] { (void)Registry().text(kKorMov, QStringLiteral("Grande")); });
        confereRecusa([] { (void)Registry().keyExists(kKorMov); });
        confereRecusa([] {
            Registry().setValue(kKorMov, QStringLiteral("UPD"), Value::sz(QStringLiteral("TRAV")));
        });
        // The refused write did not shrink or rewrite the oversized file.
        EXPECT_EQ(QFileInfo(path(QStringLiteral("KORMOV.reg"))).size(), tamanho);
    }

    // A value that would take the file past the limit is not written.
    QFile::remove(path(QStringLiteral("KORMOV.reg")));
    ASSERT_TRUE(
        Registry().setValue(kKorMov, QStringLiteral("UPD"), Value::sz(QStringLiteral("TRAV"))));
    // The file holds only UPD = "TRAV", so subtracting those 4 letters gives its size with an
    // empty value; a value of kLimite - semValor one-byte letters then fills the file to exactly
    // the limit.
    const qint64 semValor = QFileInfo(path(QStringLiteral("KORMOV.reg"))).size() - 4;
    const QByteArray antes = read(QStringLiteral("KORMOV.reg"));
    // One letter over the limit, and a value far beyond it, are both refused with the file
    // unchanged.
    for (const qint64 tamanho : {kLimite - semValor + 1, qint64{64} * 1024 * 1024}) {
        SCOPED_TRACE(tamanho);
        confereRecusa([&] {
            Registry().setValue(kKorMov, QStringLiteral("UPD"), Value::sz(QString(tamanho, u'x')));
        });
        EXPECT_EQ(read(QStringLiteral("KORMOV.reg")), antes);
    }
    ASSERT_TRUE(Registry().setValue(kKorMov, QStringLiteral("UPD"),
                                    Value::sz(QString(kLimite - semValor, u'x'))));
    EXPECT_EQ(QFileInfo(path(QStringLiteral("KORMOV.reg"))).size(), kLimite);
    EXPECT_EQ(Registry().text(kKorMov, QStringLiteral("UPD"))->size(), kLimite - semValor);
}

}  // namespace
