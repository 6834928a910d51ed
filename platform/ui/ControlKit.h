#pragma once

#include <QAnyStringView>
#include <QColor>
#include <QString>
#include <QStyle>

#include <initializer_list>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QWidget;

namespace platform::ui {

// Where a control lies on its parent, in twips (15 to a pixel), as the
// windows' layouts give it.
struct TwipsArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The controls of a window, each made with its object name (the name tests
// and other windows find it by) at its twips geometry on its parent.
QLabel* makeLabel(QWidget* parent, QAnyStringView name, const QString& text, TwipsArea area);
QGroupBox* makeFrame(QWidget* parent, QAnyStringView name, const QString& caption, TwipsArea area);
QPushButton* makeButton(QWidget* parent, QAnyStringView name, const QString& caption,
                        TwipsArea area);
QLineEdit* makeTextBox(QWidget* parent, QAnyStringView name, TwipsArea area);
QComboBox* makeComboBox(QWidget* parent, QAnyStringView name, TwipsArea area);
QRadioButton* makeOptionButton(QWidget* parent, QAnyStringView name, const QString& caption,
                               TwipsArea area);
QCheckBox* makeCheckBox(QWidget* parent, QAnyStringView name, const QString& caption,
                        TwipsArea area);

// One button of a window's toolbar: its caption, the key its action carries
// (object name and data, what the click handler tells the buttons apart by) and
// its picture. A row without a key is a separator.
struct ToolButtonRow {
    QString text;
    QString key;
    QStyle::StandardPixmap picture = QStyle::SP_CustomBase;
};
// The toolbar with its buttons in order, captions under their pictures.
QToolBar* makeToolBar(QWidget* parent, QAnyStringView name, TwipsArea area,
                      std::initializer_list<ToolButtonRow> buttons);

// A control's font and text colour where it has its own. A size in points
// (or, where the window fixes it in pixels, in pixels); an invalid colour
// keeps the palette's.
struct TextStyle {
    QString family;
    qreal points = 0;
    int pixels = 0;
    bool bold = false;
    QColor colour;
};
void applyTextStyle(QWidget* control, const TextStyle& style);

// The face of a window whose twips layout was drawn for Arial's narrow
// widths: Liberation Sans at 8 points, for the window and every control on it
// without a face of its own, so that captions and names stay whole.
void useNarrowFace(QWidget* window);

enum class ControlKind { Label, Frame, Button, TextBox, ComboBox, OptionButton, CheckBox };

// One row of a window's table of controls. A control lies on the frame named
// in `frame` (made by an earlier row of the same table), else on the window.
struct ControlRow {
    ControlKind kind;
    const char* name;
    QString text;
    TwipsArea area;
    const char* frame = nullptr;
};

// Makes the controls of a table, row by row, where a window lays out many of
// them; the window then takes the ones it keeps by name.
class ControlTable {
public:
    ControlTable(QWidget* window, std::initializer_list<ControlRow> rows);

    // The control a row made; a name the table lacks or a wrong type is a
    // programming error and stops the program at once.
    template <class T = QWidget>
    T* get(const char* name) const {
        auto* control = qobject_cast<T*>(find(name));
        if (control == nullptr) {
            missing(name);
        }
        return control;
    }

private:
    QWidget* find(const char* name) const;
    [[noreturn]] static void missing(const char* name);

    QWidget* window_;
    std::vector<std::pair<QString, QWidget*>> made_;
};

}  // namespace platform::ui
