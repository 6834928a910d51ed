#pragma once

#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace platform::shell {

// The address a text stands for when the desktop is asked to open it: an
// address with a scheme (http, https, ftp, file) as it is, anything else a
// path of a file, made absolute. Nothing when the text is empty or names a
// scheme the program never opens (another program's handler, a script).
std::optional<QUrl> desktopAddress(const QString& fileOrAddress);

// Opens a file or an address with the desktop's handler for it (the PDF
// viewer, the browser), as a double click does. The text is passed as one
// value: no shell reads it. False when it was refused or nothing opened it.
bool openWithDesktop(const QString& fileOrAddress);

// The test double: while armed, nothing is opened; every address asked for is
// recorded and the armed answer returned.
class DesktopOpenSeam {
public:
    static void arm(bool answer = true);
    static void disarm();
    static bool armed();
    static const std::vector<QUrl>& opened();
    static void clear();
};

}  // namespace platform::shell
