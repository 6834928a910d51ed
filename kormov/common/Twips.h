#pragma once

namespace kormov {

// Window positions and sizes are kept in twips, 15 to a pixel.
constexpr int kTwipsPorPixel = 15;

constexpr int deTwips(int twips) {
    return twips / kTwipsPorPixel;
}
constexpr int emTwips(int pixels) {
    return pixels * kTwipsPorPixel;
}

}  // namespace kormov
