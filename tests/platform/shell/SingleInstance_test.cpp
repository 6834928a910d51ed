#include "platform/shell/SingleInstance.h"

#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <iostream>
#include <string>

namespace {

using platform::shell::SingleInstance;

constexpr char kHolderVariable[] = "KORMOV_TEST_HOLD_LOCK";

// Not a test of its own: the other process of the tests below. It takes the
// lock named in the environment, says so, and keeps it until its input ends.
TEST(SingleInstanceOtherProcess, HoldsTheLock) {
    const QString path = qEnvironmentVariable(kHolderVariable);
    if (path.isEmpty()) {
        GTEST_SKIP() << "run only as the other process";
    }
    SingleInstance other(path);
    ASSERT_EQ(other.tryAcquire(), SingleInstance::Result::Acquired);
    std::cout << "held" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

class SingleInstanceTest : public testsupport::ProgramFolderTest {
protected:
    // Another process of the same program holding the lock at `path`.
    void startOther(QProcess& other, const QString& path) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kHolderVariable), path);
        other.setProcessEnvironment(env);
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SingleInstanceOtherProcess.*")});
        ASSERT_TRUE(other.waitForStarted(10000));
        while (!other.readAllStandardOutput().contains("held")) {
            ASSERT_TRUE(other.waitForReadyRead(10000)) << "the other process never took the lock";
        }
    }
};

TEST_F(SingleInstanceTest, TheLockLiesInTheProgramFolder) {
    EXPECT_EQ(QFileInfo(SingleInstance::defaultPath()).absolutePath(),
              QFileInfo(folder()).absoluteFilePath());
}

TEST_F(SingleInstanceTest, ASecondHolderInTheSameProcessIsRefusedUntilTheFirstGoes) {
    const QString path = SingleInstance::defaultPath();
    {
        SingleInstance first(path);
        ASSERT_EQ(first.tryAcquire(), SingleInstance::Result::Acquired);
        EXPECT_TRUE(first.held());
        SingleInstance second(path);
        EXPECT_EQ(second.tryAcquire(), SingleInstance::Result::HeldByAnother);
        EXPECT_FALSE(second.held());
    }
    SingleInstance afterwards(path);
    EXPECT_EQ(afterwards.tryAcquire(), SingleInstance::Result::Acquired);
}

TEST_F(SingleInstanceTest, AnotherRunningProcessHoldsTheLock) {
    QProcess other;
    startOther(other, SingleInstance::defaultPath());
    SingleInstance mine(SingleInstance::defaultPath());
    EXPECT_EQ(mine.tryAcquire(), SingleInstance::Result::HeldByAnother);

    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(10000));
    EXPECT_EQ(mine.tryAcquire(), SingleInstance::Result::Acquired);
}

TEST_F(SingleInstanceTest, ALockLeftByAKilledProcessIsTakenOver) {
    QProcess other;
    startOther(other, SingleInstance::defaultPath());
    other.kill();
    ASSERT_TRUE(other.waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(SingleInstance::defaultPath()));

    SingleInstance mine(SingleInstance::defaultPath());
    EXPECT_EQ(mine.tryAcquire(), SingleInstance::Result::Acquired);
}

TEST_F(SingleInstanceTest, AFolderThatCannotBeWrittenIsAFailureNotAnotherInstance) {
    SingleInstance mine(path(QStringLiteral("no-such-folder/kormov.lock")));
    EXPECT_EQ(mine.tryAcquire(), SingleInstance::Result::Failed);
}

}  // namespace
