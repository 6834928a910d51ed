/*
 * Maps a sheet's portrait margins to the margins a landscape page sees.
 */
#include "platform/printer/PageMargins.h"

#include "platform/printer/Printer.h"

namespace platform::printer {

PageMargins marginsInOrientation(const PageMargins& portrait, int orientation) {
    // Every value other than kPaisagem keeps the portrait margins.
    if (orientation != kPaisagem) {
        return portrait;
    }
    return PageMargins{portrait.bottom, portrait.left, portrait.top, portrait.right};
}

}  // namespace platform::printer
