/*
 * Measures the running length up to each point once, in the constructor, and answers later queries
 * from that table. Sampling and direction clamp the offset and find its segment by binary search,
 * while the closest-point query walks the segments in order.
 */
#include "engine/curve.hpp"

#include <algorithm>

namespace wendleby::engine {

PolylineCurve::PolylineCurve(std::vector<Vec2> points) : points_(std::move(points)) {
    cumulative_.reserve(points_.size());
    double total = 0.0;
    for (size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += points_[i].distance_to(points_[i - 1]);
        cumulative_.push_back(total);
    }
}

// Needs at least two points, as size() - 2 is unsigned and would wrap; both callers return early
// otherwise. With running lengths 0, 3, 3, 7, offset 3 gives segment 2, past the zero-length one,
// and offset 7 is cut from 3 to 2.
size_t PolylineCurve::segment_at(double offset) const {
    // The segment i runs from point i to point i + 1.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), offset);
    size_t i = it == cumulative_.begin() ? 0 : size_t(it - cumulative_.begin()) - 1;
    return std::min(i, points_.size() - 2);
}

Vec2 PolylineCurve::sample(double offset) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || length() <= 0.0) return points_.front();
    offset = clamp(offset, 0.0, length());
    const size_t i = segment_at(offset);
    const double seg = cumulative_[i + 1] - cumulative_[i];
    const double w = seg > 0.0 ? (offset - cumulative_[i]) / seg : 0.0;
    return lerp(points_[i], points_[i + 1], w);
}

Vec2 PolylineCurve::direction(double offset) const {
    if (points_.size() < 2 || length() <= 0.0) return {1, 0};
    const size_t i = segment_at(clamp(offset, 0.0, length()));
    const Vec2 d = (points_[i + 1] - points_[i]).normalized();
    return d == Vec2{} ? Vec2{1, 0} : d;
}

double PolylineCurve::closest_offset(Vec2 p) const {
    if (points_.size() < 2) return 0.0;
    double best = INF, best_offset = 0.0;
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vec2 a = points_[i], ab = points_[i + 1] - a;
        const double len2 = ab.length_squared();
        // Projects p onto the segment, held to its ends: from (0, 0) to (10, 0), p (4, 3) gives t
        // 0.4 and d 9.
        const double t = len2 > 0.0 ? clamp((p - a).dot(ab) / len2, 0.0, 1.0) : 0.0;
        const double d = (a + ab * t - p).length_squared();
        // The strict comparison keeps the earliest offset on a tie.
        if (d < best) {
            best = d;
            best_offset = cumulative_[i] + t * (cumulative_[i + 1] - cumulative_[i]);
        }
    }
    return best_offset;
}

}  // namespace wendleby::engine
