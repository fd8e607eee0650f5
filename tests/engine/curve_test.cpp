/*
 * Checks a polyline addressed by arc length: sampling a point at an offset, and projecting a point
 * back to its offset.
 */
#include <gtest/gtest.h>

#include "engine/curve.hpp"

using namespace wendleby::engine;

TEST(PolylineCurve, SamplesByLengthAndFindsClosestOffsets) {
    const PolylineCurve c({{0, 0}, {30, 0}, {30, 40}});
    EXPECT_DOUBLE_EQ(c.length(), 70.0);
    struct Case {
        double offset;
        Vec2 point;
    } cases[] = {{-5, {0, 0}}, {0, {0, 0}}, {15, {15, 0}}, {30, {30, 0}}, {50, {30, 20}}, {70, {30, 40}}, {99, {30, 40}}};
    // Offsets outside 0 to 70 clamp to the ends; 50 is the 30 of the first leg plus 20 up the
    // second.
    for (const Case& k : cases) EXPECT_EQ(c.sample(k.offset), k.point) << k.offset;
    EXPECT_EQ(c.direction(40), Vec2(0, 1));
    EXPECT_DOUBLE_EQ(c.closest_offset({10, -7}), 10.0);
    // The nearest point is (30, 25), hence 30 + 25 = 55.
    EXPECT_DOUBLE_EQ(c.closest_offset({36, 25}), 55.0);
    EXPECT_DOUBLE_EQ(c.closest_offset({-10, -10}), 0.0);
    // Degenerate routes never divide by zero.
    EXPECT_EQ(PolylineCurve({{4, 4}, {4, 4}}).sample(3), Vec2(4, 4));
    EXPECT_EQ(PolylineCurve().sample(3), Vec2(0, 0));
}
