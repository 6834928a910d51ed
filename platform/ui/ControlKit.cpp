/*
 * Builds a window's controls from twips geometry. Each maker constructs its widget with the given
 * parent, which owns it through Qt, then names and places it through place. ControlTable runs the
 * makers over a table's rows in order and keeps every made control under its row's name. That lets
 * a later row sit on an earlier frame, and lets the window fetch controls by name afterwards. The
 * style helpers change the font and colour of controls already made.
 */
#include "platform/ui/ControlKit.h"

#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace platform::ui {
namespace {

// twipsRect rounds each value to the nearest pixel, so an area 1200 twips wide and 300 high
// becomes 80 by 20 pixels.
template <class T>
T* place(T* control, QAnyStringView name, TwipsArea area) {
    control->setObjectName(name.toString());
    control->setGeometry(twipsRect(area.left, area.top, area.width, area.height));
    return control;
}

}  // namespace

QLabel* makeLabel(QWidget* parent, QAnyStringView name, const QString& text, TwipsArea area) {
    return place(new QLabel(text, parent), name, area);
}

QGroupBox* makeFrame(QWidget* parent, QAnyStringView name, const QString& caption, TwipsArea area) {
    return place(new QGroupBox(caption, parent), name, area);
}

QPushButton* makeButton(QWidget* parent, QAnyStringView name, const QString& caption,
                        TwipsArea area) {
    return place(new QPushButton(caption, parent), name, area);
}

QToolBar* makeToolBar(QWidget* parent, QAnyStringView name, TwipsArea area,
                      std::initializer_list<ToolButtonRow> buttons) {
    auto* barra = place(new QToolBar(parent), name, area);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setIconSize(QSize(16, 16));
    // Every action carries its key as data, separators included. A handler reading the data
    // therefore gets an empty key from a separator.
    for (const ToolButtonRow& botao : buttons) {
        QAction* acao =
            botao.key.isEmpty()
                ? barra->addSeparator()
                : barra->addAction(parent->style()->standardIcon(botao.picture), botao.text);
        acao->setObjectName(botao.key.isEmpty() ? QStringLiteral("separator") : botao.key);
        acao->setData(botao.key);
    }
    return barra;
}

QLineEdit* makeTextBox(QWidget* parent, QAnyStringView name, TwipsArea area) {
    return place(new QLineEdit(parent), name, area);
}

QComboBox* makeComboBox(QWidget* parent, QAnyStringView name, TwipsArea area) {
    return place(new QComboBox(parent), name, area);
}

QRadioButton* makeOptionButton(QWidget* parent, QAnyStringView name, const QString& caption,
                               TwipsArea area) {
    return place(new QRadioButton(caption, parent), name, area);
}

QCheckBox* makeCheckBox(QWidget* parent, QAnyStringView name, const QString& caption,
                        TwipsArea area) {
    return place(new QCheckBox(caption, parent), name, area);
}

void applyTextStyle(QWidget* control, const TextStyle& style) {
    QFont font = control->font();
    if (!style.family.isEmpty()) {
        font.setFamily(style.family);
    }
    // A pixel size wins when both sizes are set. With neither positive, the control keeps its
    // current size.
    if (style.pixels > 0) {
        font.setPixelSize(style.pixels);
    } else if (style.points > 0) {
        font.setPointSizeF(style.points);
    }
    // Bold is always written, so a style with bold false clears a bold the control had inherited.
    font.setBold(style.bold);
    control->setFont(font);
    if (style.colour.isValid()) {
        QPalette colours = control->palette();
        colours.setColor(QPalette::WindowText, style.colour);
        control->setPalette(colours);
    }
}

void useNarrowFace(QWidget* window) {
    QFont font = window->font();
    font.setFamily(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    window->setFont(font);
}

ControlTable::ControlTable(QWidget* window, std::initializer_list<ControlRow> rows)
    : window_(window) {
    for (const ControlRow& row : rows) {
        // A frame must be made by an earlier row, because get stops the program when the name is
        // not yet in made_.
        QWidget* parent = row.frame != nullptr ? get(row.frame) : window_;
        QWidget* made = nullptr;
        switch (row.kind) {
            case ControlKind::Label:
                made = makeLabel(parent, row.name, row.text, row.area);
                break;
            case ControlKind::Frame:
                made = makeFrame(parent, row.name, row.text, row.area);
                break;
            case ControlKind::Button:
                made = makeButton(parent, row.name, row.text, row.area);
                break;
            case ControlKind::TextBox:
                made = makeTextBox(parent, row.name, row.area);
                break;
            case ControlKind::ComboBox:
                made = makeComboBox(parent, row.name, row.area);
                break;
            case ControlKind::OptionButton:
                made = makeOptionButton(parent, row.name, row.text, row.area);
                break;
            case ControlKind::CheckBox:
                made = makeCheckBox(parent, row.name, row.text, row.area);
                break;
        }
        // Rows are kept in table order. With a duplicate name both rows are kept, and find returns
        // the first.
        made_.emplace_back(QString::fromLatin1(row.name), made);
    }
}

void ControlTable::missing(const char* name) {
    qFatal("ControlTable: no control named %s of the right type", name);
}

// This is a linear scan comparing the requested name, read as Latin-1, with each row's name. It
// returns null when no row matches, and get turns that into a fatal stop.
QWidget* ControlTable::find(const char* name) const {
    const QString wanted = QString::fromLatin1(name);
    for (const auto& [made, control] : made_) {
        if (made == wanted) {
            return control;
        }
    }
    return nullptr;
}

}  // namespace platform::ui
