/*
 * Checks endProgram both inside a running event loop, where it ends exec with the given code, and
 * before any loop, where it only records that the end was asked for and with which code.
 * resetProgramEnd runs before and after each test so the recorded state doesn't carry over.
 */
#include "platform/shell/ProgramEnd.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

using namespace platform::shell;

class ProgramEndTest : public ::testing::Test {
protected:
    void SetUp() override { resetProgramEnd(); }
    void TearDown() override { resetProgramEnd(); }
};

TEST_F(ProgramEndTest, EndingInsideTheEventLoopStopsItWithTheCode) {
    // Exits with 99 after five seconds, so a broken endProgram fails the test instead of hanging
    // it.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    // A zero timer fires only once exec is running, so the request is made from inside the loop.
    QTimer::singleShot(0, [] { endProgram(3); });
    EXPECT_EQ(QCoreApplication::exec(), 3);
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(programExitCode(), 3);
}

TEST_F(ProgramEndTest, EndingBeforeAnyLoopOnlyRecordsTheRequest) {
    endProgram(2);
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(programExitCode(), 2);

    // A loop started afterwards still runs: nothing was left behind that
    // would make it return at once.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 7);
}

}  // namespace
