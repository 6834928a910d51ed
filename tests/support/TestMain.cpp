// Every test executable runs inside a QApplication (offscreen platform), with
// the message-box seam armed so no real box can wait for a human, and the
// desktop-open double armed so no test starts a viewer or a browser. No test
// reaches the machine's own print server: libcups is pointed at a socket
// that does not exist until a test starts a server of its own (CupsServer).
#include "platform/shell/DesktopOpen.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <clocale>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    std::setlocale(LC_ALL, "");
    const QTemporaryDir semServidorDeImpressao;
    qputenv("CUPS_SERVER",
            QFile::encodeName(
                QDir(semServidorDeImpressao.path()).filePath(QStringLiteral("cups.sock"))));
    QApplication app(argc, argv);
    platform::ui::MessageBoxSeam::arm();
    platform::shell::DesktopOpenSeam::arm();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
