// The live scenery (blades, smoke, fever lamps, glints) and the villagers on the road, driven step by step
// with fixed seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/scene_tree.hpp"
#include "scenery/live_scenery.hpp"
#include "scenery/road_life.hpp"
#include "scenery/scenery_geometry.hpp"

namespace wendleby {
namespace {

using engine::Canvas;
using engine::Color;
using engine::DrawKind;
using engine::Vec2;

// Keeps the point order, so distance along the route grows from left to right. An unknown theme
// gives the route of "qinghe".
std::vector<Vec2> route_of(std::string_view theme) {
    std::vector<Vec2> out;
    for (const auto& p : scenery_geometry::workday_road(theme)) out.emplace_back(p.x, p.y);
    return out;
}

// --- live scenery ---

TEST(LiveScenery, BladesSpeedUpInTheFeverAtTheNextStep) {
    // A real tree is needed here because the test frees a sprite, which takes a processed frame.
    // The other live scenery tests use a bare node.
    engine::SceneTree tree;
    auto* live = tree.root()->make_child<LiveSceneryNode>();
    auto* blades = tree.root()->make_child<engine::Sprite>("Blades");
    live->configure("qinghe", Vec2(150, 10), {}, Vec2(397, -10), blades);
    live->step_live(1.0, false);
    EXPECT_NEAR(live->blade_angle, 0.75, 1e-12);
    live->step_live(1.0, true);
    // The flag applies to the whole step it is passed with: 0.75 rad for the calm second plus 1.85
    // rad for the fever second.
    EXPECT_NEAR(live->blade_angle, 0.75 + 1.85, 1e-12);
    EXPECT_DOUBLE_EQ(blades->rotation(), live->blade_angle);
    // Ten more fever seconds bring the sum to 2.6 + 18.5 = 21.1 rad, more than three full turns,
    // so the range checks below fail unless the angle is wrapped.
    for (int i = 0; i < 10; ++i) live->step_live(1.0, true);
    EXPECT_GE(live->blade_angle, 0.0);
    EXPECT_LT(live->blade_angle, engine::TAU);
    // A step of no time changes nothing.
    const double angle = live->blade_angle, clock = live->clock;
    live->step_live(0.0, false);
    live->step_live(-1.0, false);
    EXPECT_EQ(live->blade_angle, angle);
    EXPECT_EQ(live->clock, clock);
    // Both steps passed false, yet the fever stays on: a step of zero or negative time returns
    // before it takes over the flag.
    EXPECT_TRUE(live->is_fever);
    // A new blade sprite turns to the current angle at once; a freed one is left alone.
    auto* fresh = tree.root()->make_child<engine::Sprite>("Fresh");
    live->configure("qinghe", Vec2(150, 10), {}, Vec2(397, -10), fresh);
    EXPECT_DOUBLE_EQ(fresh->rotation(), angle);
    fresh->queue_free();
    // The free is only queued, so a frame has to pass before the next step meets a sprite that is
    // really gone.
    tree.process_frame(0.0);
    live->step_live(0.5, false);  // no crash on the freed sprite
}

TEST(LiveScenery, SmokeStaysWithinItsCapAndLifeAndRestartsOnlyWhenTheChimneyMoves) {
    LiveSceneryNode live;
    live.configure("qinghe", Vec2(100, 20), {}, std::nullopt, nullptr);
    size_t most = 0;
    // Ten seconds is more than three times the longest life of 2.7 s, so puffs are born and expire
    // many times while the limits are checked.
    for (int i = 0; i < 600; ++i) {
        live.step_live(1.0 / 60, false);
        most = std::max(most, live.puff_count());
        for (size_t k = 0; k < live.puff_count(); ++k) {
            EXPECT_LE(live.puff(k).life, 2.7);
            // Strictly less: a puff that reaches its life is gone by the end of the same step and
            // is never seen expired.
            EXPECT_LT(live.puff(k).age, live.puff(k).life);
            EXPECT_LT(live.puff(k).pos.y, 20.0 + 1e-9);  // rising
        }
    }
    // Shows that the loop above had puffs to check, as its inner loop would pass with none.
    EXPECT_GT(most, 3u);
    EXPECT_LE(most, LiveSceneryNode::MAX_PUFFS);
    const size_t n = live.puff_count();
    ASSERT_GT(n, 0u);
    // Configuring again with the same chimney must not clear the smoke, so a repeated call leaves
    // no visible gap.
    live.configure("qinghe", Vec2(100, 20), {}, std::nullopt, nullptr);
    EXPECT_EQ(live.puff_count(), n);
    live.configure("creek_valley", Vec2(101, 20), {}, std::nullopt, nullptr);
    EXPECT_EQ(live.puff_count(), 0u);
    // A timer at zero makes the next puff due at once, which is why a step of just 0.01 s is
    // enough below.
    EXPECT_EQ(live.smoke_timer, 0.0);
    live.step_live(0.01, false);
    EXPECT_EQ(live.puff_count(), 1u);  // the next step puffs
    // Without a chimney, no smoke; two absent chimneys are equal.
    live.configure("qinghe", std::nullopt, {}, std::nullopt, nullptr);
    for (int i = 0; i < 60; ++i) live.step_live(1.0 / 30, false);
    EXPECT_EQ(live.puff_count(), 0u);
}

TEST(LiveScenery, FeverLampsLightTheFenceAndStepColoursSixTimesASecond) {
    LiveSceneryNode live;
    live.configure("qinghe", std::nullopt, {}, std::nullopt, nullptr);
    // Sets the clock directly and draws into a fresh canvas, so each call shows one instant,
    // independent of earlier steps. The rows are told apart by y 100, which lies between the top
    // lamps at 67 and the bottom ones at 238.
    auto lamps = [&live](double clock) {
        live.clock = clock;
        Canvas canvas;
        live._draw(canvas);
        std::vector<std::pair<Vec2, Color>> top, bottom;
        for (const engine::DrawCommand& c : canvas.commands())
            if (c.kind == DrawKind::RECT) (c.rect.position.y < 100 ? top : bottom).push_back({c.rect.position, c.color});
        return std::pair(top, bottom);
    };
    EXPECT_TRUE(lamps(0.1).first.empty());  // no fever, no lamps
    // The tiny step serves to switch the fever on; the time it adds does not matter, since the
    // helper overwrites the clock.
    live.step_live(0.001, true);
    const auto [top, bottom] = lamps(0.1);
    ASSERT_EQ(top.size(), 10u);
    ASSERT_EQ(bottom.size(), 11u);
    // The gate is centred on x 240 and the top row keeps 15 px clear on both sides, which is why
    // it has one lamp fewer than the bottom row.
    for (const auto& [at, c] : top) EXPECT_GT(std::abs(at.x + 1 - 240), 15) << "none over the open gate";
    EXPECT_EQ(top[0].first, Vec2(56, 67));
    EXPECT_EQ(bottom[0].first, Vec2(56, 238));
    // k = floor(6 clock): 0 at 0.1 and 1 at 0.2; the bottom row runs two colours ahead.
    EXPECT_EQ(top[0].second, LiveSceneryNode::FEVER_LAMP_COLORS[0]);
    EXPECT_EQ(bottom[0].second, LiveSceneryNode::FEVER_LAMP_COLORS[2]);
    const auto [top2, bottom2] = lamps(0.2);
    EXPECT_EQ(top2[0].second, LiveSceneryNode::FEVER_LAMP_COLORS[1]);
    EXPECT_EQ(bottom2[0].second, LiveSceneryNode::FEVER_LAMP_COLORS[3]);
}

TEST(LiveScenery, GlintsAndCloudsMoveInEveryThemeAndTheGlintBendIsCapped) {
    LiveSceneryNode a, b;
    a.configure("creek_valley", std::nullopt, {}, std::nullopt, nullptr);
    b.configure("qinghe", std::nullopt, {}, std::nullopt, nullptr);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.water_glints[i].x, b.water_glints[i].x);  // the same draws at creation
        EXPECT_GE(a.water_glints[i].x, -16);
        EXPECT_LT(a.water_glints[i].x, 500);
    }
    const double x0 = b.water_glints[0].x, cloud0 = b.clouds[0].pos.x;
    b.step_live(0.5, false);
    EXPECT_GT(b.water_glints[0].x, x0);
    // Clouds drift at 7.5 px per second, so half a second gives 3.75.
    EXPECT_NEAR(b.clouds[0].pos.x, cloud0 + 3.75, 1e-12);
    // Over the field no glint lies more than 2 px below y 59; at the bridge the creek is straight.
    for (double x = 55; x <= 425; x += 0.5) EXPECT_LE(LiveSceneryNode::glint_point({x, 0, 10, 5}).y, 61.0 + 1e-9);
    EXPECT_DOUBLE_EQ(scenery_geometry::creek_bend(240), 0.0);
    // At x 500 the cap is 2 + 72 / 4 = 20 while the two waves add up to about -1.25, so the waves
    // decide here and the cap does not bite.
    EXPECT_NEAR(scenery_geometry::creek_bend(500), std::min(6 * std::sin(500 / 55.0) + 4 * std::sin(500 / 101.0 + 0.4),
                                                             2 + (75 - 3) / 4.0), 1e-12);
}

// --- road life ---

TEST(RoadLife, OpeningsNeverRepeatTheLastOne) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        RoadLife road(seed);
        road.configure(route_of("qinghe"));
        // No opening has the number -1, so the first one passes the comparison whatever it is.
        int last = -1;
        for (int i = 0; i < 6; ++i) {
            road.start_workday();
            ASSERT_GE(road._last_opening, 0);
            ASSERT_LE(road._last_opening, 5);
            EXPECT_NE(road._last_opening, last) << "seed " << seed;
            last = road._last_opening;
            // The start lies on the gate's far side, heading for it.
            const double x = road.route.sample(road._start_distance).x;
            // A positive direction means growing distance, from left to right, so such a walker
            // must start left of the gate at x 240, and one going back must start right of it.
            if (road._direction > 0) EXPECT_LT(x, 240); else EXPECT_GT(x, 240);
            EXPECT_GE(road._speed, 17);
            EXPECT_LE(road._speed, 23);
        }
    }
}

TEST(RoadLife, ADelayedOpeningWaitsHiddenThenFadesIn) {
    int delayed = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        RoadLife road(seed);
        road.configure(route_of("creek_valley"));
        road.start_workday();
        // The delay is kept as a negative elapsed time that counts up to zero. An opening at zero
        // or more has no delay and must show at once.
        if (road._elapsed >= 0) {
            EXPECT_TRUE(road.visible());
            continue;
        }
        ++delayed;
        const double wait = -road._elapsed;
        EXPECT_GE(wait, 2.0);
        EXPECT_LE(wait, 4.5);
        EXPECT_FALSE(road.visible());
        road.step(wait - 0.01);
        EXPECT_FALSE(road.visible());
        // Carries the time to 0.35 s past the entrance, where the fade is half done.
        road.step(0.01 + 0.35);
        EXPECT_TRUE(road.visible());
        EXPECT_NEAR(road.modulate().a, 0.5, 1e-5);
    }
    // Around 17 of the 60 seeds should be delayed, so this low bound just makes sure that the
    // checks above ran.
    EXPECT_GT(delayed, 5);  // about 28 % of openings
}

TEST(RoadLife, AShortStopFromARouteEndStopsWithinItsReach) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        RoadLife road(seed);
        road.configure(route_of("maple_wheat"));
        road._begin(RoadLife::SHORT_STOP, 1, 0.0, 0.0);
        // The pause is stored as a time, so multiplying by the speed gives the pixels walked
        // before the stop.
        const double travel = road._pause_at * road._speed;
        EXPECT_GE(travel, 34 - 1e-9);
        EXPECT_LE(travel, 78 + 1e-9);
        EXPECT_GE(road._pause_duration, 1.0);
        EXPECT_LE(road._pause_duration, 2.0);
        // An opening-style start near the end: at most 55 % of what is left.
        road._begin(RoadLife::SHORT_STOP, -1, 50.0, 0.0);
        // Going left from distance 50 leaves 50 px, so the stop comes within 27.5 px. On such a
        // short remainder this limit overrides the usual minimum of 34.
        EXPECT_LE(road._pause_at * road._speed, 0.55 * 50 + 1e-9);
    }
}

TEST(RoadLife, AStopDipsOnFrameZeroFreezesTheCartAndResumesExactly) {
    RoadLife road(3);
    road.configure(route_of("qinghe"));
    road._begin(RoadLife::CART, 1, 200.0, 0.0);
    // Overwritten after _begin, which picks its own values, so that the stop runs from exactly 1.0
    // s to 2.5 s.
    road._pause_at = 1.0;
    road._pause_duration = 1.5;
    road.step(0.999);
    road.step(0.001);
    const double stop_distance = road._distance;
    EXPECT_NEAR(stop_distance, 200.0 + road._speed, 1e-9);
    road.step(0.2);
    const int cart_frame = road.rolling_cart->frame();
    // Now at 1.75 s, the middle of the stop, where the dip reaches its full 3 px. The dip is added
    // to y before rounding, so the node stays on whole pixels.
    road.step(0.55);  // mid-stop
    EXPECT_EQ(road.walk->frame(), 0);
    EXPECT_DOUBLE_EQ(road._dip, 3.0);
    const Vec2 on_road = road.route.sample(stop_distance);
    EXPECT_EQ(road.position(), Vec2(std::round(on_road.x), std::round(on_road.y + 3)));
    EXPECT_EQ(road.rolling_cart->frame(), cart_frame);
    EXPECT_EQ(road._distance, stop_distance);
    // This one step crosses the end of the stop and reaches 3.0 s. Only the 0.5 s after 2.5 s may
    // count as walking, so the pause must be taken out exactly, however the steps fall.
    road.step(0.75 + 0.5);  // 0.5 s after the stop
    EXPECT_NEAR(road._distance, stop_distance + 0.5 * road._speed, 1e-9);
    EXPECT_EQ(road._dip, 0.0);
}

TEST(RoadLife, TitleModeOpensWithAFullyVisibleCartAndTheRigHoldsTheHandle) {
    RoadLife road(5);
    road.configure(route_of("qinghe"));
    EXPECT_NEAR(road._length, 761.7, 0.5);
    road.start_title();
    EXPECT_TRUE(road.visible());
    EXPECT_EQ(road._passage, RoadLife::CART);
    EXPECT_EQ(road._direction, -1);
    EXPECT_NEAR(road._distance, 0.69 * road._length, 1e-9);
    EXPECT_FLOAT_EQ(road.modulate().a, 1.0f);
    EXPECT_TRUE(road.rolling_cart->visible());
    // The rig: the handle about axle + (-17.76 dir, -6.84), the villager at the handle minus the grip.
    for (int dir : {-1, 1}) {
        road._begin(RoadLife::CART, dir, 380.0, 0.0);
        road.step(0.5);
        // Positions of the cart and the walker are relative to the road node, which is why the
        // height check below subtracts the node's own y.
        const Vec2 axle = road.rolling_cart->position();
        const Vec2 handle = road.raised_handle();
        EXPECT_NEAR(handle.x - axle.x, -17.76 * dir, 0.02) << dir;
        EXPECT_NEAR(handle.y - axle.y, -6.84, 0.02) << dir;
        // The grip is mirrored with the walker, who is flipped when going right, so the hand stays
        // on the handle in both directions.
        const Vec2 grip = dir > 0 ? Vec2(6, -9) : Vec2(-6, -9);
        EXPECT_EQ(road.walk->position(), handle - grip);
        EXPECT_EQ(road.walk->flip_h(), dir > 0);
        EXPECT_DOUBLE_EQ(road.rolling_cart->scale().x, -dir * 0.58);
        // The cart takes the road height 23 px ahead of the villager in the direction of travel,
        // not the height under the villager's feet.
        const Vec2 ahead = road.route.sample(road._distance + 23 * dir);
        EXPECT_NEAR(axle.y, std::round(ahead.y) - road.position().y - 3.48, 1e-9);
    }
    // At speed 20 after 0.997 s the cart shows frame 0 (12 fps would give 11).
    road._begin(RoadLife::CART, 1, 100.0, 0.0);
    road._speed = 20.0;
    road.step(0.997);
    EXPECT_EQ(road.rolling_cart->frame(), 0);
    // The walk runs on time at 7 frames per second: 0.997 * 7 is 6.979, floored to 6, which is
    // frame 2 of 4. The cart's frame above does not follow such a clock.
    EXPECT_EQ(road.walk->frame(), static_cast<int>(std::floor(0.997 * 7)) % 4);
}

TEST(RoadLife, TitlePassagesAlternateAndARouteWithoutLengthHides) {
    RoadLife road(9);
    const std::vector<Vec2> line{{0, 100}, {200, 100}};
    road.configure(line);
    road.start_title();
    // The cart runs out at the left end; a walker enters there 7 s later going right.
    road.step(0.69 * 200 / 20 + 0.01);
    // The cart starts at 0.69 * 200 = 138 px and needs 6.9 s at speed 20 to reach the left end, so
    // the step ends just after it has left.
    EXPECT_FALSE(road.visible());
    EXPECT_EQ(road._passage, RoadLife::WALK);
    EXPECT_EQ(road._direction, 1);
    road.step(6.98);
    EXPECT_FALSE(road.visible());
    // Together with the 6.98 s before, this makes 7.35 s: the 7 s wait and then half of the fade.
    road.step(0.35 + 0.02);
    EXPECT_TRUE(road.visible());
    EXPECT_NEAR(road.modulate().a, 0.5, 0.01);
    EXPECT_FALSE(road.rolling_cart->visible());

    RoadLife lonely(1);
    // A single point gives a route of no length. Neither the steps nor a title start on an empty
    // route may bring the villager into view.
    const std::vector<Vec2> one{{10, 10}};
    lonely.configure(one);
    lonely.start_workday();
    for (int i = 0; i < 100; ++i) lonely.step(0.1);
    EXPECT_FALSE(lonely.visible());
    lonely.configure({});
    lonely.start_title();
    EXPECT_FALSE(lonely.visible());
}

}  // namespace
}  // namespace wendleby
