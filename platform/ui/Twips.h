#pragma once

#include <QRect>
#include <QSize>

namespace platform::ui {

// Window positions and sizes are given in twips, 15 to a pixel; a conversion
// rounds to the nearest pixel.
inline constexpr int kTwipsPorPixel = 15;

constexpr int twips(int t) {
    return (t >= 0 ? t + kTwipsPorPixel / 2 : t - kTwipsPorPixel / 2) / kTwipsPorPixel;
}

constexpr QSize twipsSize(int width, int height) {
    return {twips(width), twips(height)};
}

// A rectangle given as the windows' layouts give it: left, top, width, height.
constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

}  // namespace platform::ui
