/*
 * Checks the SingleInstance lock file kept in the fixture's program folder. The lock is contended
 * by a second holder in the same process and by a separate holder program, which prints "held"
 * once it has the lock and keeps it until its standard input closes. The cases cover release on
 * destruction, release when the other process ends, takeover of a file left by a killed process,
 * and an unwritable path. That last case must give Failed and not HeldByAnother.
 */
#include "platform/shell/SingleInstance.h"

#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QProcess>

namespace {

using platform::shell::SingleInstance;

class SingleInstanceTest : public testsupport::ProgramFolderTest {
protected:
    // Another process holding the lock at `path`.
    void startOther(QProcess& other, const QString& path) {
        other.start(QStringLiteral(SINGLE_INSTANCE_HOLDER), {path});
        ASSERT_TRUE(other.waitForStarted(10000));
        // Reads until the holder reports the lock, so the test never runs ahead of the other
        // process's acquire; each wait gives up after ten seconds.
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

    // Closing its input ends the holder's read loop, so it exits and gives the lock up.
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(10000));
    EXPECT_EQ(mine.tryAcquire(), SingleInstance::Result::Acquired);
}

TEST_F(SingleInstanceTest, ALockLeftByAKilledProcessIsTakenOver) {
    QProcess other;
    startOther(other, SingleInstance::defaultPath());
    // A killed process gets no chance to remove its file, and the next line checks that the file
    // is still there, so the takeover can't rest on the file being gone.
    other.kill();
    ASSERT_TRUE(other.waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(SingleInstance::defaultPath()));

    SingleInstance mine(SingleInstance::defaultPath());
    EXPECT_EQ(mine.tryAcquire(), SingleInstance::Result::Acquired);
}

TEST_F(SingleInstanceTest, AFolderThatCannotBeWrittenIsAFailureNotAnotherInstance) {
    // The lock path sits under a folder that doesn't exist, so the file can't be created.
    SingleInstance mine(path(QStringLiteral("no-such-folder/kormov.lock")));
    EXPECT_EQ(mine.tryAcquire(), SingleInstance::Result::Failed);
}

}  // namespace
