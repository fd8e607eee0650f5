// A polyline route measured by length: sample the point at a distance along it, and find the distance of
// the route point closest to a given point.
#pragma once

#include <vector>

#include "engine/math.hpp"

namespace wendleby::engine {

class PolylineCurve {
public:
    PolylineCurve() = default;
    explicit PolylineCurve(std::vector<Vec2> points);

    const std::vector<Vec2>& points() const { return points_; }
    double length() const { return cumulative_.empty() ? 0.0 : cumulative_.back(); }
    // The point at `offset` px along the route, clamped to its ends.
    Vec2 sample(double offset) const;
    // The direction of travel at `offset` (unit vector; (1, 0) for a route without length).
    Vec2 direction(double offset) const;
    // The offset along the route of the route point closest to `p`.
    double closest_offset(Vec2 p) const;

private:
    size_t segment_at(double offset) const;

    std::vector<Vec2> points_;
    std::vector<double> cumulative_;  // length from the start to each point
};

}  // namespace wendleby::engine
