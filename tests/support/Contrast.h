#pragma once

// Relative luminance and contrast ratio of sRGB colours (as WCAG defines them), for checks that
// text reads against what is drawn behind it: 4.5:1 is the least for text of ordinary size.

#include <algorithm>
#include <cmath>

namespace mirelock::test {

inline double RelativeLuminance(int red, int green, int blue) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

inline double ContrastRatio(double luminanceA, double luminanceB) {
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

} // namespace mirelock::test
