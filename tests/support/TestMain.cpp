// Every test executable runs inside a QApplication (offscreen platform), with
// the message-box seam armed so no real box can wait for a human, and the
// desktop-open double armed so no test starts a viewer or a browser.
#include "platform/shell/DesktopOpen.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>
#include <QApplication>

#include <clocale>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    std::setlocale(LC_ALL, "");
    QApplication app(argc, argv);
    platform::ui::MessageBoxSeam::arm();
    platform::shell::DesktopOpenSeam::arm();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
