// The one guarded unit vector of the game: "along the direction from A to B" for pushes, pulls, hit
// reactions and effects. When the two points coincide there is no direction, so the animal's serial
// picks one (the golden angle times the serial), the same on every run and never NaN.
#pragma once

#include <cmath>

#include "engine/math.hpp"

namespace wendleby {

// Radians between the fallback directions of consecutive serials.
constexpr double SERIAL_ANGLE_STEP = 2.39996;

// The unit vector at the serial's fallback angle.
inline engine::Vec2 serial_direction(int serial) {
    return engine::Vec2::from_angle(static_cast<double>(serial) * SERIAL_ANGLE_STEP);
}

// The unit vector from `from` to `to`; the serial's direction when the points coincide or their
// difference is not a finite vector (a point at infinity), so the result is always finite and of length 1.
inline engine::Vec2 direction_or_serial(engine::Vec2 from, engine::Vec2 to, int serial) {
    const engine::Vec2 d = to - from;
    const double len = d.length();
    if (len > 0.0 && std::isfinite(len)) {
        const engine::Vec2 u = d / len;
        if (u.is_finite()) return u;
    }
    return serial_direction(serial);
}

}  // namespace wendleby
