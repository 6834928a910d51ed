#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace platform::ui {

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
// Values as the program's code compares them (vbOK = 1 ... vbNo = 7).
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
// Which of the box's buttons, in the order shown, Enter presses.
enum class DefaultButton { First, Second, Third };

// The title of a box shown without one.
inline const QString kTituloPadrao = QStringLiteral("KORMOV");

// The room, in pixels, a window manager's title bar takes beside the title
// itself: the window's icon, its three buttons and their spacing.
inline constexpr int kTitleFrameMargin = 110;

// A modal message box, as the program's MsgBox. Lines are separated by "\r\n"
// in the text the program builds; the box shows them as lines.
Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = kTituloPadrao,
              DefaultButton defaultButton = DefaultButton::First);

// The texts of a box's buttons in the order shown, in the program's language
// whatever the system's; "&" marks the key that presses the button.
QStringList buttonTexts(Buttons buttons);

// A modal input box; an empty text when cancelled, as the program's InputBox.
QString inputBox(const QString& prompt, const QString& title = kTituloPadrao,
                 const QString& defaultText = QString());

// The one seam through which tests answer boxes in advance and read what was shown.
// While armed, no real box is ever opened: a queued answer is used, or else the
// box's default button (the first unless the box names another) and, for an
// input box, its default text.
class MessageBoxSeam {
public:
    struct Shown {
        QString title;
        QString text;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        bool input = false;
        Answer answer = Answer::Ok;
        DefaultButton defaultButton = DefaultButton::First;
        // The buttons' texts in the order shown ("Sim", "Não"...).
        QStringList buttonTexts;
    };

    static void arm();
    static void disarm();
    static bool armed();
    static void setNextAnswer(Answer answer);
    static void setNextInput(const QString& text);
    static const std::vector<Shown>& shown();
    static void clear();

    // Used by msgBox/inputBox.
    static std::optional<Answer> takeAnswer(Buttons buttons,
                                            DefaultButton defaultButton = DefaultButton::First);
    static std::optional<QString> takeInput(const QString& defaultText);
    static void record(Shown shown);
};

}  // namespace platform::ui
