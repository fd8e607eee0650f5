// World motion: soft separation, the resting circle, the charging pig's scatter, trails, departures and the
// effects' clock.
#include <gtest/gtest.h>

#include <cmath>

#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using engine::Vec2;
using testing::GameRig;

// A running day with an empty field. The day has to start first, since that brings in its own
// herd, which is then removed. The serial goes back to 0 so that the animals a test puts in are
// numbered from 1, and the log is emptied so that it holds just the calls of the test.
struct MotionRig : GameRig {
    MotionRig() {
        start_day();
        game().spawner->clear_animals();
        game().serial = 0;
        log.clear();
    }
    Animal* put(int kind, Vec2 at) { return game().spawner->spawn(kind, at, 5.0); }
};

TEST(GameSeparation, PushesByOverlapWithinItsBounds) {
    struct Case {
        const char* what;
        int a, b;
        double gap;
        double accel;  // px/s², 0 for no push
    };
    // The push is 140 px/s² for each pixel of overlap, held between 28 and 150. Chickens keep
    // 11.16 px apart: at 5 px the overlap of 6.16 would give 862 and is cut to 150, at 11 px the
    // 22.4 is raised to 28, and at 11.2 px they no longer overlap. Cows at 19 px overlap by 0.84
    // and get 117.6, between the two bounds.
    const Case cases[] = {
        {"two chickens 5 px apart", SpriteArt::CHICKEN, SpriteArt::CHICKEN, 5.0, 150.0},
        {"two chickens 11 px apart", SpriteArt::CHICKEN, SpriteArt::CHICKEN, 11.0,
         28.0},  // 0.16 × 140 = 22.4
        {"two chickens 11.2 px apart", SpriteArt::CHICKEN, SpriteArt::CHICKEN, 11.2, 0.0},
        {"two cows 19 px apart", SpriteArt::COW, SpriteArt::COW, 19.0, 0.84 * 140.0},
        {"a chicken and a cow 20 px apart", SpriteArt::CHICKEN, SpriteArt::COW, 20.0, 0.0},
    };
    for (const Case& c : cases) {
        MotionRig rig;
        Animal* a = rig.put(c.a, {200, 150});
        Animal* b = rig.put(c.b, {200 + c.gap, 150});
        // One call adds acceleration × step to the steering of both animals, equal in size and
        // opposite in direction.
        rig.game()._apply_soft_separation(0.01);
        EXPECT_NEAR(a->steer.x, -c.accel * 0.01, 1e-9) << c.what;
        EXPECT_NEAR(b->steer.x, c.accel * 0.01, 1e-9) << c.what;
        EXPECT_NEAR(a->steer.y, 0.0, 1e-12) << c.what;
    }
}

TEST(GameSeparation, CoincidentAnimalsPartAlongTheirSerialAnglesAndZeroStepsPushNothing) {
    MotionRig rig;
    Animal* a = rig.put(SpriteArt::SHEEP, {200, 150});
    Animal* b = rig.put(SpriteArt::SHEEP, {200.3, 150});  // closer than 0.5 px
    // The angle below is made from both serials, so the numbering has to be certain first.
    ASSERT_EQ(a->serial, 1);
    ASSERT_EQ(b->serial, 2);
    rig.game()._apply_soft_separation(0.0);
    EXPECT_EQ(a->steer, (Vec2{}));
    EXPECT_EQ(b->steer, (Vec2{}));
    // Below 0.5 px the line between the two is not used as a direction. The angle from the serials
    // replaces it, so the same pair parts the same way each time.
    rig.game()._apply_soft_separation(0.1);
    const double angle = (1 * 37 + 2 * 17) * engine::PI / 180.0;  // 71°
    // min_d = 24 × 0.62 = 14.88 → 2083 px/s² clamped to 150, × 0.1 = 15 px/s.
    EXPECT_NEAR(b->steer.x, 15.0 * std::cos(angle), 1e-9);
    EXPECT_NEAR(b->steer.y, 15.0 * std::sin(angle), 1e-9);
    EXPECT_NEAR(a->steer.x, -b->steer.x, 1e-12);
    // The push is capped at 34 px/s.
    for (int i = 0; i < 5; ++i) rig.game()._apply_soft_separation(0.1);
    EXPECT_NEAR(b->steer.length(), 34.0, 1e-9);
}

TEST(GameSeparation, WalkInAnimalsPassThroughTheCrowd) {
    MotionRig rig;
    Animal* a = rig.put(SpriteArt::CHICKEN, {200, 150});
    // The last argument gives this chicken a place to walk to. At 3 px the two overlap clearly,
    // yet neither gets a push: the walking one is left out on both sides of the pair.
    Animal* b = rig.game().spawner->spawn(SpriteArt::CHICKEN, {203, 150}, 0.0, 0, Vec2{300, 150});
    rig.game()._apply_soft_separation(0.1);
    EXPECT_EQ(a->steer, (Vec2{}));
    EXPECT_EQ(b->steer, (Vec2{}));
}

TEST(GameMotion, TheRestingCircleIsAvoidedOnlyAfterThreeQuartersOfASecondAndOneAndAHalfOfTheDay) {
    MotionRig rig;
    Game& g = rig.game();
    struct Case {
        double idle, elapsed;
        bool avoided;
    };
    // The idle time counts from 0.75 s on, including that value, while the day must be past 1.5 s:
    // 1.5 is still too early and 1.51 is enough.
    const Case cases[] = {
        {0.74, 5.0, false}, {0.75, 1.5, false}, {0.75, 1.51, true}, {3.0, 1.0, false}, {3.0, 20.0, true}};
    for (const Case& c : cases) {
        g.cursor_idle_time = c.idle;
        g.elapsed = c.elapsed;
        const Vec2 p = g._idle_circle_point();
        // A point that is not finite means there is no circle to avoid, so callers can test the
        // coordinate instead of a separate flag.
        EXPECT_EQ(std::isfinite(p.x), c.avoided) << c.idle << " s at " << c.elapsed;
        if (c.avoided) {
            EXPECT_EQ(p, g.tool);
        }
    }
}

TEST(GameMotion, AZeroSubStepMovesNoAnimalButStillCountsDown) {
    MotionRig rig;
    Game& g = rig.game();
    Animal* a = rig.put(SpriteArt::CHICKEN, {200, 150});
    // A heading change is already due, so a step that ignored its zero length could draw a random
    // number; the unchanged generator state shows that none was drawn.
    a->next_heading = 0.0;
    a->steer = {20, 0};
    const Vec2 before = a->position();
    const uint64_t state = g.rng.state();
    g._move_world(0.0);
    EXPECT_EQ(a->position(), before);
    EXPECT_EQ(a->steer, (Vec2{20, 0}));
    EXPECT_EQ(g.rng.state(), state);
    g.sweep_remaining = 0.2;
    g.shake_remaining = 0.05;
    g._move_world(0.1);
    EXPECT_EQ(g.sweep_remaining, 0.1);
    // The countdown stops at zero instead of running on to −0.05.
    EXPECT_EQ(g.shake_remaining, 0.0);
    EXPECT_NE(a->position(), before);
}

TEST(GameMotion, AChargingPigScattersSmallAnimalsWithinFifteenPixels) {
    MotionRig rig;
    Game& g = rig.game();
    Animal* pig = rig.put(SpriteArt::PIG, {200, 150});
    Animal* near = rig.put(SpriteArt::CHICKEN, {215, 150});
    Animal* far = rig.put(SpriteArt::RABBIT, {200, 165.5});
    Animal* big = rig.put(SpriteArt::SHEEP, {190, 150});
    pig->behavior = Animal::Behavior::PIG_CHARGE;
    // The charge has to outlast the 0.01 s step, or the pig would stop being a scatterer while it
    // is tested.
    pig->behavior_timer = 0.5;
    ASSERT_TRUE(pig->is_charging_pig());
    // The steering starts from zero, so a positive x afterwards was gained in the step itself and
    // points away from the pig.
    for (Animal* a : {near, far, big}) a->steer = {};
    // One sub-step: the push lands on the chicken's steering before it moves (it decays a little in its
    // step).
    g._move_world(0.01);
    EXPECT_GT(near->steer.x, 0.0);
    EXPECT_NEAR(near->steer.y, 0.0, 1e-9);
}

TEST(GameMotion, TrailsBehindFleeingAnimalsAndLeadersOnTheirOwnCountdowns) {
    MotionRig rig;
    Game& g = rig.game();
    Animal* leader = g.spawner->spawn(SpriteArt::LEADER, {240, 123}, 5.0, 1);
    Animal* chicken = rig.put(SpriteArt::CHICKEN, {100, 150});
    ASSERT_TRUE(leader && chicken);
    rig.log.clear();
    // The fifth trail would be due at 0.73 s, well after the 0.6 s run here, so a small rounding
    // of the steps does not change the count.
    for (int i = 0; i < 60; ++i) g._move_world(0.01);  // 0.6 s
    const std::string leader_trail = "vfx.emit_animal_trail(" + std::to_string(leader->serial) + ")";
    const std::string chicken_trail = "vfx.emit_animal_trail(" + std::to_string(chicken->serial) + ")";
    // Every 0.18 s from the first sub-step: at 0.01, 0.19, 0.37 and 0.55 s.
    EXPECT_EQ(rig.log.count(leader_trail), 4u);
    EXPECT_EQ(rig.log.count(chicken_trail), 0u);  // a calm chicken leaves none
}

TEST(GameMotion, DepartingAnimalsFadeAndReturnToThePoolLastFirst) {
    MotionRig rig;
    Game& g = rig.game();
    Animal* a = rig.put(SpriteArt::CHICKEN, {100, 150});
    Animal* b = rig.put(SpriteArt::CHICKEN, {120, 150});
    g.animals.clear();
    // Both animals are moved by hand from the live list to the departing one, as the test needs no
    // real hit.
    g.departing = {a, b};
    a->hit_age = 0.0;  // both just finished by a hit
    b->hit_age = 0.0;
    // The pool may already hold animals from the cleared herd, so the test measures growth and not
    // an absolute size.
    const size_t pool = g.animal_pool.size();
    g._move_world(0.1);
    EXPECT_EQ(g.departing.size(), 2u);
    // After 0.1 s both are still fading; at 0.3 s in total the fade is over and they leave the
    // list.
    g._move_world(0.2);
    EXPECT_TRUE(g.departing.empty());
    ASSERT_EQ(g.animal_pool.size(), pool + 2);
    // Going backwards through the list hands over b first and a second, which leaves a at the end
    // of the pool.
    EXPECT_EQ(g.animal_pool.back(), a);  // handed back from the last to the first
    EXPECT_FALSE(a->visible());
}

TEST(GameMotion, TheEffectsAgeOncePerSubStepWithItsLength) {
    MotionRig rig;
    Game& g = rig.game();
    const int steps = rig.vfx->steps;
    const double stepped = rig.vfx->stepped;
    g.next_pulse = 0.005;  // a beat inside the tick splits it in two sub-steps
    rig.tick();
    // The tick of 1/60 s is cut at the beat into 0.005 s and about 0.0117 s. The effects are
    // stepped once for each piece, and the pieces must add up to the whole tick, or the effects
    // would drift from the day's clock.
    EXPECT_EQ(rig.vfx->steps, steps + 2);
    EXPECT_NEAR(rig.vfx->stepped - stepped, 1.0 / 60.0, 1e-12);
    EXPECT_NEAR(g.elapsed, 1.0 / 60.0, 1e-12);
}

}  // namespace
}  // namespace wendleby
