/*
 * Turns a user's text into a URL the desktop may open, then hands it to the desktop or to a test
 * seam. Texts containing "://" stay addresses, limited to four schemes, and any other text becomes
 * an absolute file URL. One process-wide Seam is shared by openWithDesktop and DesktopOpenSeam;
 * while it is armed, URLs are recorded instead of opened.
 */
#include "platform/shell/DesktopOpen.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace platform::shell {
namespace {

// Recorded URLs pile up across arm and disarm until clear() empties them.
struct Seam {
    bool armed = false;
    bool answer = true;
    std::vector<QUrl> opened;
};

Seam& seam() {
    static Seam s;
    return s;
}

// The caller lowercases the scheme, so "HTTPS" passes too.
bool schemeAllowed(const QString& scheme) {
    for (const char* allowed : {"http", "https", "ftp", "file"}) {
        if (scheme == QLatin1String(allowed)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<QUrl> desktopAddress(const QString& fileOrAddress) {
    const QString text = fileOrAddress.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // "C:" or "a:b" without "//" is no address; only "scheme://" is one.
    if (text.contains(QLatin1String("://"))) {
        const QUrl url(text, QUrl::TolerantMode);
        if (!url.isValid() || !schemeAllowed(url.scheme().toLower())) {
            return std::nullopt;
        }
        return url;
    }
    // A relative path is resolved against the current working directory.
    return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

bool openWithDesktop(const QString& fileOrAddress) {
    const std::optional<QUrl> url = desktopAddress(fileOrAddress);
    if (!url) {
        return false;
    }
    if (seam().armed) {
        seam().opened.push_back(*url);
        return seam().answer;
    }
    return QDesktopServices::openUrl(*url);
}

void DesktopOpenSeam::arm(bool answer) {
    seam().armed = true;
    seam().answer = answer;
}

void DesktopOpenSeam::disarm() {
    seam().armed = false;
}

bool DesktopOpenSeam::armed() {
    return seam().armed;
}

const std::vector<QUrl>& DesktopOpenSeam::opened() {
    return seam().opened;
}

void DesktopOpenSeam::clear() {
    seam().opened.clear();
}

}  // namespace platform::shell
