#pragma once

#include <QRect>
#include <QSize>

namespace platform::ui {

// The original's forms measure in twips; the screen here has 15 twips to a pixel.
inline constexpr int kTwipsPorPixel = 15;

constexpr int twips(int t) {
    return (t >= 0 ? t + kTwipsPorPixel / 2 : t - kTwipsPorPixel / 2) / kTwipsPorPixel;
}

constexpr QSize twipsSize(int width, int height) {
    return {twips(width), twips(height)};
}

// A rectangle given as VB gives it: left, top, width, height.
constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

}  // namespace platform::ui
