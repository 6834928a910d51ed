#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <initializer_list>

namespace platform::ui {

// Controls a window shows, hides or enables together, named once where the
// window says which they are. A control already destroyed is passed over.
class ControlGroup {
public:
    ControlGroup() = default;
    ControlGroup(std::initializer_list<QWidget*> controls);
    ControlGroup(std::initializer_list<ControlGroup> groups);

    void show() const { setVisible(true); }
    void hide() const { setVisible(false); }
    void setVisible(bool visible) const;
    void setEnabled(bool enabled) const;

    // The members in the order they were named.
    QList<QWidget*> controls() const;

private:
    QList<QPointer<QWidget>> controls_;
};

}  // namespace platform::ui
