#pragma once

namespace platform::printer {

// The border of a sheet of A4 that a printer cannot print on, in twips from
// each edge of the sheet held upright (portrait). Pages are drawn from the
// top left of what lies inside it, as the program's Printer object counts.
struct PageMargins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const PageMargins&) const = default;
};

// The margins as a page drawn in the orientation sees them. A landscape
// page reaches the sheet turned a quarter turn counter-clockwise, as IPP and
// PostScript printers turn it: its top runs along the sheet's left edge and
// its left along the sheet's bottom edge.
PageMargins marginsInOrientation(const PageMargins& portrait, int orientation);

}  // namespace platform::printer
