#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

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

TEST(MessageBoxSeam, RealBoxesShowTheirButtonsInPortuguese) {
    struct Case {
        Buttons buttons;
        QStringList texts;
    };
    struct Rearm {
        ~Rearm() { MessageBoxSeam::arm(); }
    } rearm;
    for (const Case& c : {Case{Buttons::Ok, {"OK"}}, Case{Buttons::OkCancel, {"OK", "Cancelar"}},
                          Case{Buttons::YesNo, {"Sim", "Não"}},
                          Case{Buttons::YesNoCancel, {"Sim", "Não", "Cancelar"}},
                          Case{Buttons::RetryCancel, {"Repetir", "Cancelar"}},
                          Case{Buttons::AbortRetryIgnore, {"Anular", "Repetir", "Ignorar"}}}) {
        MessageBoxSeam::disarm();
        QStringList seen;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box->buttons().isEmpty()) {
                return;
            }
            for (QAbstractButton* b : box->buttons()) {
                seen << b->text().remove(u'&');
            }
            box->buttons().constLast()->click();
        });
        answerer.start(10);
        msgBox(QStringLiteral("Tecle 'SIM' para Confirmar"), c.buttons, Icon::Question,
               QStringLiteral("T"));
        answerer.stop();
        QStringList expected = c.texts;
        expected.sort();
        seen.sort();
        EXPECT_EQ(seen, expected) << expected.join(u'/').toStdString();

        // The record says what the box showed, in its order.
        MessageBoxSeam::arm();
        msgBox(QStringLiteral("(S/N)?"), c.buttons);
        EXPECT_EQ(MessageBoxSeam::shown().back().buttonTexts, c.texts);
        MessageBoxSeam::clear();
    }
}

TEST(MessageBoxSeam, ARealInputBoxShowsItsButtonsInPortuguese) {
    struct Rearm {
        ~Rearm() { MessageBoxSeam::arm(); }
    } rearm;
    MessageBoxSeam::disarm();
    QStringList seen;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) {
            return;
        }
        for (QPushButton* b : box->findChildren<QPushButton*>()) {
            seen << b->text().remove(u'&');
        }
        seen.sort();
        box->close();
    });
    answerer.start(10);
    EXPECT_TRUE(inputBox(QStringLiteral("Código?")).isEmpty());
    EXPECT_EQ(seen, QStringList({"Cancelar", "OK"}));
}

// The window manager draws the title in its own bold font beside its icon
// and buttons: a box with a short text is made wide enough for the whole
// title there, not only for its text.
TEST(MessageBoxSeam, ARealBoxIsWideEnoughForItsWholeTitle) {
    struct Rearm {
        ~Rearm() { MessageBoxSeam::arm(); }
    } rearm;
    MessageBoxSeam::disarm();
    const QString title = QStringLiteral("Vantora - Movimentação Eletrônica de Segurados");
    int width = 0;
    int needed = 0;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->buttons().isEmpty()) {
            return;
        }
        QFont bold = box->font();
        bold.setBold(true);
        needed = QFontMetrics(bold).horizontalAdvance(title) + kTitleFrameMargin;
        width = box->width();
        box->buttons().constFirst()->click();
    });
    answerer.start(10);
    msgBox(QStringLiteral("Processamento OK."), Buttons::Ok, Icon::Information, title);
    answerer.stop();
    ASSERT_GT(needed, kTitleFrameMargin);
    EXPECT_GE(width, needed);
}

namespace {

// How a person tries to leave a box without pressing one of its buttons.
enum class Exit { Esc, CloseButton };

struct ExitAttempt {
    // Whether the box was still open after the attempt, and the answer it gave.
    bool stayedOpen = false;
    Answer answer = Answer::Ok;
};

// Shows a real box, tries to leave it as `how` says and, if it is still
// open on the next turn of the event loop, presses its button `button` with
// the pointer.
ExitAttempt tryToLeave(Buttons buttons, Exit how, const QString& button) {
    struct Rearm {
        ~Rearm() { MessageBoxSeam::arm(); }
    } rearm;
    MessageBoxSeam::disarm();
    ExitAttempt t;
    bool tried = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->buttons().isEmpty()) {
            return;
        }
        if (!tried) {
            tried = true;
            if (how == Exit::Esc) {
                // The key goes where the keyboard is: the box's focused button.
                QWidget* focus = box->focusWidget();
                QTest::keyClick(focus != nullptr ? focus : box, Qt::Key_Escape);
            } else {
                // As the window manager's close button asks the window to close.
                box->windowHandle()->close();
            }
            return;
        }
        t.stayedOpen = true;
        for (QAbstractButton* b : box->buttons()) {
            if (b->text().remove(u'&') == button) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << button.toStdString();
        box->buttons().constFirst()->click();
    });
    answerer.start(10);
    t.answer = msgBox(QStringLiteral("Considerar conteúdo do arquivo como 'MASSA TODA' ? "),
                      buttons, Icon::Question, QStringLiteral("T"));
    answerer.stop();
    return t;
}

}  // namespace

// A Yes/No question offers no way back: Esc, meant to back out, must not
// answer "Não" for the user. The box waits until one of its buttons is pressed.
TEST(MessageBoxSeam, EscLeavesARealYesNoBoxOpenUntilSimIsPressed) {
    const ExitAttempt t = tryToLeave(Buttons::YesNo, Exit::Esc, QStringLiteral("Sim"));
    EXPECT_TRUE(t.stayedOpen);
    EXPECT_EQ(t.answer, Answer::Yes);
}

// What Esc and the window's close button give on each set of buttons: the
// box's Cancelar where it has one, OK on a box of OK alone, and nothing at
// all on a box whose buttons all go forward: there the answer is the button
// then pressed (the second one shown).
TEST(MessageBoxSeam, EscAndTheCloseButtonOnEachSetOfButtons) {
    struct Case {
        Buttons buttons;
        bool staysOpen;
        Answer answer;
    };
    for (const Exit how : {Exit::Esc, Exit::CloseButton}) {
        for (const Case& c :
             {Case{Buttons::Ok, false, Answer::Ok}, Case{Buttons::OkCancel, false, Answer::Cancel},
              Case{Buttons::YesNoCancel, false, Answer::Cancel},
              Case{Buttons::RetryCancel, false, Answer::Cancel},
              Case{Buttons::YesNo, true, Answer::No},
              Case{Buttons::AbortRetryIgnore, true, Answer::Retry}}) {
            const QStringList texts = buttonTexts(c.buttons);
            const ExitAttempt t = tryToLeave(c.buttons, how, texts.value(1).remove(u'&'));
            const std::string name =
                texts.join(u'/').toStdString() + (how == Exit::Esc ? ", Esc" : ", close button");
            EXPECT_EQ(t.stayedOpen, c.staysOpen) << name;
            EXPECT_EQ(t.answer, c.answer) << name;
        }
    }
}
