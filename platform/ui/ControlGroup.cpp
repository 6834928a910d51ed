/*
 * Keeps a group's controls as guarded pointers, filled once by a constructor, so that showing,
 * hiding, enabling or listing them skips any control Qt has already deleted.
 */
#include "platform/ui/ControlGroup.h"

namespace platform::ui {

ControlGroup::ControlGroup(std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) {
        controls_.append(control);
    }
}

ControlGroup::ControlGroup(std::initializer_list<ControlGroup> groups) {
    for (const ControlGroup& group : groups) {
        // Appends the inner group's guarded list in order, so a control named in two groups is
        // held, and acted on, twice.
        controls_.append(group.controls_);
    }
}

void ControlGroup::setVisible(bool visible) const {
    for (const QPointer<QWidget>& control : controls_) {
        if (control) {
            control->setVisible(visible);
        }
    }
}

void ControlGroup::setEnabled(bool enabled) const {
    for (const QPointer<QWidget>& control : controls_) {
        if (control) {
            control->setEnabled(enabled);
        }
    }
}

QList<QWidget*> ControlGroup::controls() const {
    QList<QWidget*> list;
    for (const QPointer<QWidget>& control : controls_) {
        if (control) {
            list.append(control.data());
        }
    }
    return list;
}

}  // namespace platform::ui
