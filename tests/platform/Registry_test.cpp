#include "platform/registry/Registry.h"
#include "platform/registry/Autostart.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using platform::registry::Registry;
using platform::registry::Type;
using platform::registry::Value;

const QString kKorMov = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Vantora\\KorMov");

class RegistryTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(config_.isValid());
        previousConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    }
    void TearDown() override {
        qputenv("XDG_CONFIG_HOME", previousConfig_);
        ProgramFolderTest::TearDown();
    }
    QString autostartFile(const QString& name) const {
        return QDir(config_.path())
            .filePath(QStringLiteral("autostart/") + name + QStringLiteral(".desktop"));
    }

    QTemporaryDir config_;
    QByteArray previousConfig_;
};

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
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("KORMOV.reg"))));
}

TEST_F(RegistryTest, KeysAndValueNamesIgnoreLetterCase) {
    ASSERT_TRUE(
        Registry().setValue(kKorMov, QStringLiteral("UPD"), Value::sz(QStringLiteral("TRAV"))));
    ASSERT_TRUE(Registry().setValue(kKorMov.toUpper(), QStringLiteral("upd"),
                                    Value::sz(QStringLiteral("DEST"))));
    EXPECT_EQ(Registry().text(kKorMov.toLower(), QStringLiteral("Upd")), QStringLiteral("DEST"));
    EXPECT_EQ(Registry().valueNames(kKorMov).size(), 1);
}

TEST_F(RegistryTest, ParentsAreCreatedAndDeletingAKeyTakesItsSubKeys) {
    const QString sub = kKorMov + QStringLiteral("\\A\\B");
    ASSERT_TRUE(Registry().setValue(sub, QStringLiteral("x"), Value::dwordValue(1)));
    EXPECT_TRUE(Registry().keyExists(kKorMov));
    EXPECT_EQ(Registry().subKeys(kKorMov), QStringList{QStringLiteral("A")});
    ASSERT_TRUE(Registry().deleteKey(kKorMov + QStringLiteral("\\a")));
    EXPECT_FALSE(Registry().keyExists(sub));
    EXPECT_TRUE(Registry().keyExists(kKorMov));
    EXPECT_FALSE(Registry().value(sub, QStringLiteral("x")));
}

TEST_F(RegistryTest, DeletingAValueLeavesTheOthers) {
    ASSERT_TRUE(Registry().setValue(kKorMov, QStringLiteral("a"), Value::sz(QStringLiteral("1"))));
    ASSERT_TRUE(Registry().setValue(kKorMov, QStringLiteral("b"), Value::sz(QStringLiteral("2"))));
    EXPECT_TRUE(Registry().deleteValue(kKorMov, QStringLiteral("A")));
    EXPECT_FALSE(Registry().deleteValue(kKorMov, QStringLiteral("a")));
    EXPECT_EQ(Registry().valueNames(kKorMov), QStringList{QStringLiteral("b")});
    EXPECT_FALSE(Registry().text(kKorMov, QStringLiteral("a")));
}

TEST_F(RegistryTest, MalformedKeysAreRefused) {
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
    EXPECT_FALSE(Registry().deleteKey(QStringLiteral("HKEY_LOCAL_MACHINE")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("KORMOV.reg"))));
}

TEST_F(RegistryTest, AForeignFileReadsAsEmptyAndIsReplacedOnWrite) {
    QFile file(path(QStringLiteral("KORMOV.reg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("qualquer coisa\n[HKEY_LOCAL_MACHINE\\X]\n");
    file.close();
    EXPECT_FALSE(Registry().keyExists(QStringLiteral("HKEY_LOCAL_MACHINE\\X")));
    ASSERT_TRUE(
        Registry().setValue(kKorMov, QStringLiteral("UPD"), Value::sz(QStringLiteral("TRAV"))));
    EXPECT_EQ(Registry().text(kKorMov, QStringLiteral("UPD")), QStringLiteral("TRAV"));
}

TEST_F(RegistryTest, RunValuesBecomeAutostartEntries) {
    const QString program = folder() + QStringLiteral("/KORUPDATE \"novo\" $x %u.EXE");
    ASSERT_TRUE(Registry().setValue(platform::registry::kRunKey, QStringLiteral("KorMovUPD"),
                                    Value::sz(program)));
    QFile entry(autostartFile(QStringLiteral("KorMovUPD")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));
    const QString quoted = QStringLiteral("Exec=env \"KORMOV_PASTA=") + folder() +
                           QStringLiteral("\" \"") + folder() +
                           QStringLiteral("/KORUPDATE \\\\\"novo\\\\\" \\\\$x %%u.EXE\"\n");
    EXPECT_TRUE(text.contains(quoted)) << text.toStdString();

    ASSERT_TRUE(Registry().deleteValue(platform::registry::kRunKey, QStringLiteral("kormovupd")));
    EXPECT_FALSE(QFile::exists(autostartFile(QStringLiteral("KorMovUPD"))));
}

TEST_F(RegistryTest, DeletingTheRunKeyRemovesItsEntries) {
    ASSERT_TRUE(Registry().setValue(platform::registry::kRunKey, QStringLiteral("KorMovUPD"),
                                    Value::sz(QStringLiteral("/x/y"))));
    ASSERT_TRUE(QFile::exists(autostartFile(QStringLiteral("KorMovUPD"))));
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
    EXPECT_FALSE(QFile::exists(QDir(config_.path()).filePath(QStringLiteral("fora.desktop"))));
    const QDir autostart(platform::registry::autostartFolder());
    EXPECT_TRUE(!autostart.exists() || autostart.isEmpty());
}

}  // namespace
