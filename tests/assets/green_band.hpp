// How strongly the foliage recolour acts on a colour, shared by the picture tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wendleby::test {

// Fully over hue 0.21 to 0.41 with saturation of 0.20 or more, not at all below hue 0.14, above 0.49 or
// under saturation 0.10; px points at r, g, b.
inline double greenness(const uint8_t* px) {
    const double r = px[0] / 255.0, g = px[1] / 255.0, b = px[2] / 255.0;
    const double v = std::max({r, g, b}), d = v - std::min({r, g, b});
    const double s = d / (v + 0.00001), div = 6.0 * d + 0.00001;
    double h;
    if (v == r) {
        h = (g - b) / div;
        h -= std::floor(h);
    } else if (v == g) {
        h = (b - r) / div + 1.0 / 3.0;
    } else {
        h = (r - g) / div + 2.0 / 3.0;
    }
    auto step = [](double a, double c, double x) {
        const double t = std::clamp((x - a) / (c - a), 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    return step(0.14, 0.21, h) * (1 - step(0.41, 0.49, h)) * step(0.10, 0.20, s);
}

}  // namespace wendleby::test
