/*
 * Opens only valid http or https addresses, through the desktop or, in tests, a recording seam.
 * The armed flag and the list of recorded addresses are file-level state shared with
 * OpenAddressSeam.
 */
#include "platform/shell/OpenAddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform::shell {

namespace {

bool seamArmed = false;

QStringList& openedAddresses() {
    static QStringList addresses;
    return addresses;
}

}  // namespace

bool openAddress(const QString& address) {
    // Strict parsing turns a malformed address into an invalid URL, which is then refused below.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return false;
    }
    // While armed, the call always reports success.
    if (seamArmed) {
        openedAddresses() << url.toString();
        return true;
    }
    return QDesktopServices::openUrl(url);
}

// Both arm and disarm empty the record, so each test starts with an empty list.
void OpenAddressSeam::arm() {
    seamArmed = true;
    openedAddresses().clear();
}

void OpenAddressSeam::disarm() {
    seamArmed = false;
    openedAddresses().clear();
}

bool OpenAddressSeam::armed() {
    return seamArmed;
}

const QStringList& OpenAddressSeam::opened() {
    return openedAddresses();
}

}  // namespace platform::shell
