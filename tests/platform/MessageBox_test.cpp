#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

using namespace platform::ui;

TEST(MessageBoxSeam, QueuedAnswersAreUsedAndEveryBoxIsRecorded) {
    MessageBoxSeam::clear();
    MessageBoxSeam::setNextAnswer(Answer::No);
    EXPECT_EQ(msgBox(QStringLiteral("a\r\nb"), Buttons::YesNo, Icon::Question, QStringLiteral("T")),
              Answer::No);
    EXPECT_EQ(msgBox(QStringLiteral("c"), Buttons::YesNo), Answer::Yes);
    MessageBoxSeam::setNextInput(QStringLiteral("123"));
    EXPECT_EQ(inputBox(QStringLiteral("Código?")), QStringLiteral("123"));
    ASSERT_EQ(MessageBoxSeam::shown().size(), 3u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].title, QStringLiteral("T"));
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, Icon::Question);
    EXPECT_EQ(MessageBoxSeam::shown()[1].title, QStringLiteral("KORMOV"));
    EXPECT_TRUE(MessageBoxSeam::shown()[2].input);
    MessageBoxSeam::clear();
}
