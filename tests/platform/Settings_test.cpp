#include "platform/settings/Settings.h"
#include "platform/settings/ProgramFolder.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QFile>

class SettingsTest : public testsupport::ProgramFolderTest {};

TEST_F(SettingsTest, NewFileHoldsTheDefaultsAndIsPrivate) {
    EXPECT_EQ(platform::programFolder(), folder());
    platform::Settings s;
    EXPECT_EQ(s.path(), path(QStringLiteral("KORMOV.ini")));
    s.ensureFile();
    ASSERT_TRUE(QFile::exists(s.path()));
    const auto perms = QFile::permissions(s.path());
    EXPECT_TRUE(perms.testFlag(QFileDevice::ReadOwner) && perms.testFlag(QFileDevice::WriteOwner));
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther));
    EXPECT_EQ(s.databasePassword(), QStringLiteral("PZLWNE"));
    EXPECT_EQ(s.ftpUser(), QStringLiteral("KORMOV"));
    s.setValue(QStringLiteral("Banco/Senha"), QStringLiteral("OUTRA"));
    EXPECT_EQ(platform::Settings().databasePassword(), QStringLiteral("OUTRA"));
    s.ensureFile();  // never overwrites what is there
    EXPECT_EQ(platform::Settings().databasePassword(), QStringLiteral("OUTRA"));
}

TEST_F(SettingsTest, MissingFileReadsDefaults) {
    platform::Settings s;
    EXPECT_EQ(s.databasePassword(), QStringLiteral("PZLWNE"));
    EXPECT_FALSE(QFile::exists(s.path()));
}
