#pragma once

namespace platform::printer {
class Printer;
}

namespace kormov {

// The statement's pictures, drawn with lines and text straight onto the page
// in the rectangle (twips) the statement gives them: a picture as an outline
// stays sharp at any size and costs a few bytes a page, where a bitmap frame
// over the whole page would weigh on every page of a long statement. The font
// and the current position of the printer are kept.

// The insurer's logo.
void Figura_Logo(platform::printer::Printer& impressora, double x, double y, double largura,
                 double altura);

// The footer frame's top line: frames above it stop there. The footer's place
// begins at 10585, but the summary's refund history line, printed at 10450
// in its 7 points, reaches below that; the line is drawn under it, inside the
// footer's place, above the footer's first legends at 10710.
inline constexpr double kTopoLugarRodape = 10585;
inline constexpr double kTopoRodape = 10630;

// The frame of a block, its lower edge cut at `limite` (the footer's top
// line) so that a frame taller than what is left of the page never crosses
// the footer.
void Figura_Moldura(platform::printer::Printer& impressora, double x, double y, double largura,
                    double altura, double limite);

}  // namespace kormov
