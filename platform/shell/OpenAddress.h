#pragma once

#include <QString>
#include <QStringList>

namespace platform::shell {

// Asks the desktop to open an address (a web page, a download) with the
// handler the user chose for it, as the system's "open" verb does. Only http
// and https addresses are handed over: the program never runs what it is
// given. False when the address was refused or no handler took it.
bool openAddress(const QString& address);

// Tests arm the seam so that nothing is really opened; the addresses asked
// for are recorded instead.
class OpenAddressSeam {
public:
    static void arm();
    static void disarm();
    static bool armed();
    static const QStringList& opened();
};

}  // namespace platform::shell
