#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <deque>

namespace platform::ui {
namespace {

struct SeamState {
    bool armed = false;
    std::deque<Answer> answers;
    std::deque<QString> inputs;
    std::vector<MessageBoxSeam::Shown> shown;
};

SeamState& seam() {
    static SeamState s;
    return s;
}

// The box's buttons in the order they are shown.
std::vector<Answer> buttonOrder(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return {Answer::Ok};
        case Buttons::OkCancel:
            return {Answer::Ok, Answer::Cancel};
        case Buttons::AbortRetryIgnore:
            return {Answer::Abort, Answer::Retry, Answer::Ignore};
        case Buttons::YesNoCancel:
            return {Answer::Yes, Answer::No, Answer::Cancel};
        case Buttons::YesNo:
            return {Answer::Yes, Answer::No};
        case Buttons::RetryCancel:
            return {Answer::Retry, Answer::Cancel};
    }
    return {Answer::Ok};
}

// A default beyond the box's last button falls back to its first.
Answer defaultAnswer(Buttons buttons, DefaultButton defaultButton) {
    const std::vector<Answer> order = buttonOrder(buttons);
    const auto index = static_cast<std::size_t>(defaultButton);
    return index < order.size() ? order[index] : order.front();
}

QMessageBox::StandardButton toStandard(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Abort:
            return QMessageBox::Abort;
        case Answer::Retry:
            return QMessageBox::Retry;
        case Answer::Ignore:
            return QMessageBox::Ignore;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons standardButtons(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return QMessageBox::Ok;
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

Answer fromStandard(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Abort:
            return Answer::Abort;
        case QMessageBox::Retry:
            return Answer::Retry;
        case QMessageBox::Ignore:
            return Answer::Ignore;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

QString buttonText(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return QStringLiteral("OK");
        case Answer::Cancel:
            return QStringLiteral("Cancelar");
        case Answer::Abort:
            return QStringLiteral("&Anular");
        case Answer::Retry:
            return QStringLiteral("&Repetir");
        case Answer::Ignore:
            return QStringLiteral("&Ignorar");
        case Answer::Yes:
            return QStringLiteral("&Sim");
        case Answer::No:
            return QStringLiteral("&Não");
    }
    return QStringLiteral("OK");
}

QStringList shownTexts(Buttons buttons) {
    QStringList texts = buttonTexts(buttons);
    for (QString& t : texts) {
        t.remove(u'&');
    }
    return texts;
}

// Qt sizes a box by its text and leaves the title to the window manager,
// which draws it in its own, often bold, font beside its buttons and cuts
// it short. The box keeps room for the whole title: the program's name.
// (The box fixes its own size on showing, so the room is a spacer across
// its layout.)
void widenForTitle(QMessageBox& box, const QString& title) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(title) + kTitleFrameMargin -
                      grid->contentsMargins().left() - grid->contentsMargins().right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// A box of several buttons none of which backs out (Yes and No; Abort, Retry
// and Ignore) waits for one of them to be pressed, as the boxes the program
// was written for did: Esc and the window's close button leave it open. Qt
// would take "No" or "Abort" as the way out and answer for the user, who
// pressed Esc to back out. A box with Cancelar, or with OK alone, still
// takes that button.
bool waitsForAButton(Buttons buttons) {
    const std::vector<Answer> order = buttonOrder(buttons);
    return order.size() > 1 && std::find(order.begin(), order.end(), Answer::Cancel) == order.end();
}

// Qt's box, holding back Esc and the close button where it waits for a button.
class AnswerBox : public QMessageBox {
public:
    AnswerBox(QMessageBox::Icon icon, const QString& title, const QString& text, Buttons buttons,
              QWidget* parent)
        : QMessageBox(icon, title, text, ui::standardButtons(buttons), parent),
          waitsForAButton_(waitsForAButton(buttons)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (waitsForAButton_ && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        if (waitsForAButton_) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    const bool waitsForAButton_;
};

QString displayText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

}  // namespace

QStringList buttonTexts(Buttons buttons) {
    QStringList texts;
    for (const Answer answer : buttonOrder(buttons)) {
        texts << buttonText(answer);
    }
    return texts;
}

void MessageBoxSeam::arm() {
    seam().armed = true;
}

void MessageBoxSeam::disarm() {
    seam() = SeamState{};
}

bool MessageBoxSeam::armed() {
    return seam().armed;
}

void MessageBoxSeam::setNextAnswer(Answer answer) {
    seam().answers.push_back(answer);
}

void MessageBoxSeam::setNextInput(const QString& text) {
    seam().inputs.push_back(text);
}

const std::vector<MessageBoxSeam::Shown>& MessageBoxSeam::shown() {
    return seam().shown;
}

void MessageBoxSeam::clear() {
    seam().shown.clear();
    seam().answers.clear();
    seam().inputs.clear();
}

std::optional<Answer> MessageBoxSeam::takeAnswer(Buttons buttons, DefaultButton defaultButton) {
    auto& s = seam();
    if (!s.answers.empty()) {
        const Answer a = s.answers.front();
        s.answers.pop_front();
        return a;
    }
    if (s.armed) {
        return defaultAnswer(buttons, defaultButton);
    }
    return std::nullopt;
}

std::optional<QString> MessageBoxSeam::takeInput(const QString& defaultText) {
    auto& s = seam();
    if (!s.inputs.empty()) {
        QString t = s.inputs.front();
        s.inputs.pop_front();
        return t;
    }
    if (s.armed) {
        return defaultText;
    }
    return std::nullopt;
}

void MessageBoxSeam::record(Shown shown) {
    if (seam().armed) {
        seam().shown.push_back(std::move(shown));
    }
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
              DefaultButton defaultButton) {
    Answer answer;
    if (auto given = MessageBoxSeam::takeAnswer(buttons, defaultButton)) {
        answer = *given;
    } else {
        AnswerBox box(standardIcon(icon), title, displayText(text), buttons,
                      QApplication::activeWindow());
        // Qt's own button texts follow its translations, which the program
        // does not load: the boxes speak the program's language as they are.
        for (const Answer a : buttonOrder(buttons)) {
            box.button(toStandard(a))->setText(buttonText(a));
        }
        box.setDefaultButton(toStandard(defaultAnswer(buttons, defaultButton)));
        widenForTitle(box, title);
        answer = fromStandard(box.exec());
    }
    MessageBoxSeam::record(
        {title, text, icon, buttons, false, answer, defaultButton, shownTexts(buttons)});
    return answer;
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    QString result;
    if (auto given = MessageBoxSeam::takeInput(defaultText)) {
        result = *given;
    } else {
        QInputDialog box(QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setLabelText(displayText(prompt));
        box.setTextValue(defaultText);
        box.setOkButtonText(buttonText(Answer::Ok));
        box.setCancelButtonText(buttonText(Answer::Cancel));
        if (box.exec() == QDialog::Accepted) {
            result = box.textValue();
        }
    }
    MessageBoxSeam::record({title, prompt, Icon::None, Buttons::OkCancel, true, Answer::Ok,
                            DefaultButton::First, shownTexts(Buttons::OkCancel)});
    return result;
}

}  // namespace platform::ui
