#pragma once

#include <QApplication>
#include <QCursor>

namespace platform::ui {

// The hourglass pointer for the lifetime of the object, restored on every
// path out (also when an error is raised).
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace platform::ui
