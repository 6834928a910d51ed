#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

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

TEST(MessageBoxSeam, TheNamedDefaultButtonAnswersAnUnqueuedBox) {
    struct Case {
        Buttons buttons;
        DefaultButton defaultButton;
        Answer answer;
    };
    MessageBoxSeam::clear();
    for (const Case& c : {Case{Buttons::YesNo, DefaultButton::First, Answer::Yes},
                          Case{Buttons::YesNo, DefaultButton::Second, Answer::No},
                          Case{Buttons::YesNoCancel, DefaultButton::Third, Answer::Cancel},
                          Case{Buttons::Ok, DefaultButton::Second, Answer::Ok}}) {
        EXPECT_EQ(msgBox(QStringLiteral("?"), c.buttons, Icon::Question, QStringLiteral("T"),
                         c.defaultButton),
                  c.answer);
        EXPECT_EQ(MessageBoxSeam::shown().back().defaultButton, c.defaultButton);
    }
    MessageBoxSeam::clear();
}

TEST(MessageBoxSeam, ARealBoxHasTheNamedDefaultButton) {
    // Only here a real box opens: it is answered by pressing its default button.
    struct Rearm {
        ~Rearm() { MessageBoxSeam::arm(); }
    } rearm;
    MessageBoxSeam::disarm();
    QString pressed;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        if (box->defaultButton() != nullptr) {
            pressed = box->defaultButton()->text();
            box->defaultButton()->click();
        } else {
            box->done(0);
        }
    });
    answerer.start(10);
    EXPECT_EQ(msgBox(QStringLiteral("Reiniciar?"), Buttons::YesNo, Icon::Exclamation,
                     QStringLiteral("T"), DefaultButton::Second),
              Answer::No);
    EXPECT_FALSE(pressed.isEmpty());
}
