// The roaming step: walk-ins, reactions, foraging, idle pauses, wandering, the fence, the resting circle,
// facing hysteresis and the repaint requests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "workday/animal.hpp"

namespace wendleby {
namespace {

using Behavior = Animal::Behavior;
using engine::Rng;
using engine::Vec2;

// The fixed tick. Expected distances below are a speed times DT, so a 74 px/s walk-in covers 74 /
// 60 = 1.2333 px in one step.
constexpr double DT = 1.0 / 60.0;
constexpr int CHICKEN = SpriteArt::CHICKEN, SHEEP = SpriteArt::SHEEP, COW = SpriteArt::COW,
              PIG = SpriteArt::PIG, GOOSE = SpriteArt::GOOSE, LEADER = SpriteArt::LEADER,
              RABBIT = SpriteArt::RABBIT;

// Gold is fixed to false here, so the tests that need a golden animal call setup themselves. Tests
// that want an undisturbed heading must also overwrite next_heading after this call.
std::unique_ptr<Animal> make(int kind, Vec2 at, int serial = 4, double rest = 0.5, int tier = 0) {
    auto a = std::make_unique<Animal>();
    a->setup(kind, serial, at, rest, false, tier);
    return a;
}

// Both edges count as inside, because the fence can leave an animal exactly on its limit. A NaN
// coordinate fails these comparisons and so counts as outside.
bool inside_field(Vec2 p) {
    const engine::Rect2& f = Animal::FIELD;
    return p.x >= f.position.x && p.x <= f.end().x && p.y >= f.position.y && p.y <= f.end().y;
}

// The rest is 1.25 s, which is 75 steps. Checking after 74 (1.2333 s) stays one step short of the
// boundary, where the rounding of summed sixtieths could tip the result either way.
TEST(AnimalRoaming, AnOpeningAnimalStandsUntilItsFirstDecision) {
    Rng rng(7);
    auto a = make(CHICKEN, {240, 150}, 1, 1.25);
    a->direction = {};
    for (int i = 0; i < 74; ++i) a->advance(DT, rng, {});  // 1.23 s
    EXPECT_EQ(a->position(), Vec2(240, 150));
    // Four more seconds carry it well past the decision. By then it must have left its place with
    // a heading of unit length, although it started with a zero one.
    for (int i = 0; i < 240; ++i) a->advance(DT, rng, {});
    EXPECT_NE(a->position(), Vec2(240, 150));
    EXPECT_NEAR(a->direction.length(), 1.0, 1e-9);
}

// The reaction sets the behavior at once, but its timer and its dash stay on hold until the
// walk-in has ended. If the timer ran down on the way, the rabbit would arrive with little or
// nothing left of its dash.
TEST(AnimalRoaming, AReactionDuringTheWalkInWaitsForTheArrival) {
    Rng rng(3);
    auto rabbit = make(RABBIT, {240, 73});
    rabbit->arrival_target = {240, 120};
    rabbit->trigger_reaction({240, 60}, {});
    ASSERT_EQ(rabbit->behavior, Behavior::RABBIT_DASH);
    for (int i = 0; i < 10; ++i) rabbit->advance(DT, rng, {});
    // Ten steps at the walk-in speed make 12.33 px, so the 114 px/s dash has had no part in the
    // movement yet.
    EXPECT_NEAR(rabbit->position().y, 73 + 74 * 10 * DT, 1e-9);
    EXPECT_DOUBLE_EQ(rabbit->behavior_timer, 0.5);
    // Counts the ten steps already taken. The way is 47 px, about 39 steps at 74 px/s, so the
    // limit of 100 is reached only if the arrival fails, and then the distance check reports it
    // instead of the loop hanging.
    int steps = 10;
    while (rabbit->has_arrival_target() && steps < 100) rabbit->advance(DT, rng, {}), ++steps;
    // Arrived within a pixel of its target.
    EXPECT_LE((rabbit->position() - Vec2(240, 120)).length_squared(), 1.0);
    // Arriving makes a new heading due at once, yet the pending reaction comes first on the next
    // step.
    EXPECT_DOUBLE_EQ(rabbit->next_heading, 0.0);
    const double y = rabbit->position().y;
    rabbit->advance(DT, rng, {});
    EXPECT_TRUE(rabbit->is_fleeing());
    EXPECT_NEAR(rabbit->position().y, y + 114 * DT, 1e-9);  // the dash, straight away from the gate
}

// The target lies 200 px away, so one step can't reach it and the distance shows the bare speed:
// 74 * 1.15 / 60 = 1.418 px in a fever, 74 * 0.35 / 60 = 0.432 px asleep. The walking animation
// plays in the sleeping cases too.
TEST(AnimalRoaming, WalkInSpeedFollowsFeverAndSleep) {
    struct Case {
        const char* what;
        int kind, tier;
        bool sleeping;
        double fever, factor;
    };
    const Case cases[] = {
        {"plain", CHICKEN, 0, false, 1.0, 1.0},
        {"fever walks in 15 % faster", CHICKEN, 0, false, 1.15, 1.15},
        {"asleep at 0.35", CHICKEN, 0, true, 1.0, 0.35},
        {"a sleeping leader at 0.6", LEADER, 2, true, 1.0, 0.6},
    };
    for (const Case& c : cases) {
        Rng rng(1);
        auto a = make(c.kind, {100, 150}, 4, 0.5, c.tier);
        a->arrival_target = {300, 150};
        a->set_sleeping(c.sleeping);
        a->advance(DT, rng, {}, {}, c.fever);
        EXPECT_NEAR(a->position().x, 100 + 74 * c.factor * DT, 1e-9) << c.what;
        EXPECT_EQ(a->sprite->animation(), "walk_right") << c.what;
    }
}

// The fever factor 1.15 is passed in both runs and must not show. Awake, the rabbit covers 114 /
// 60 = 1.9 px; asleep, 0.35 of that, 0.665 px.
TEST(AnimalRoaming, ReactionsKeepTheirSpeedInAFeverButNotInSleep) {
    for (bool sleeping : {false, true}) {
        Rng rng(1);
        auto a = make(RABBIT, {200, 150});
        // The source is 10 px to the left at the same height, so the flight is purely along +x and
        // one coordinate is enough to measure it.
        a->trigger_reaction({190, 150}, {});
        a->set_sleeping(sleeping);
        a->advance(DT, rng, {}, {}, 1.15);
        EXPECT_NEAR(a->position().x, 200 + 114 * (sleeping ? 0.35 : 1.0) * DT, 1e-9) << sleeping;
    }
}

// Three separate effects: a gradual turn while the animal nears the fence, a hard stop at the
// limit, and a reversal of the heading on contact.
TEST(AnimalRoaming, TheFenceTurnsTheHeadingInwardAndBouncesIt) {
    Rng rng(1);
    auto a = make(CHICKEN, {60, 150});
    a->direction = {-0.8, 0.6};
    // A far-off next decision and a zero turn rate keep random changes out of the step, which
    // leaves the fence as the one thing that can alter the heading. The tests below use the same
    // pair of settings.
    a->next_heading = 10;
    a->wander_turn_rate = 0;
    a->advance(DT, rng, {});
    // p.x = (71 - 60) / 16 = 0.6875, times 3.6 per second.
    const Vec2 want = (Vec2{-0.8, 0.6} + Vec2{0.6875 * 3.6 * DT, 0}).normalized();
    EXPECT_NEAR(a->direction.x, want.x, 1e-12);
    EXPECT_NEAR(a->direction.y, want.y, 1e-12);

    // Only 0.2 px from the limit, so one step overshoots and is cut back to exactly 55. The
    // gradual push is worth just 0.9875 * 0.06 = 0.059 here, far too little to turn a heading of
    // -1 positive, so the new sign proves the bounce.
    auto b = make(CHICKEN, {55.2, 150});
    b->direction = {-1, 0};
    b->next_heading = 10;
    b->wander_turn_rate = 0;
    b->advance(DT, rng, {});
    EXPECT_DOUBLE_EQ(b->position().x, 55.0);
    EXPECT_GT(b->direction.x, 0.0);

    // The same at the lower limit with a cow, which starts 0.1 px short of it.
    auto c = make(COW, {300, 227.9});
    c->direction = {0, 1};
    c->next_heading = 10;
    c->wander_turn_rate = 0;
    c->advance(DT, rng, {});
    EXPECT_DOUBLE_EQ(c->position().y, 228.0);
    EXPECT_LT(c->direction.y, 0.0);
}

TEST(AnimalRoaming, HerdAndCircle) {
    // A sheep far from its herd leans toward it.
    for (bool herd : {false, true}) {
        // Each run gets a fresh generator with the same seed, so the herd point is the only
        // difference between them.
        Rng rng(1);
        auto s = make(SHEEP, {200, 150});
        s->direction = {1, 0};
        s->next_heading = 10;
        s->wander_turn_rate = 0;
        // A zero vector stands for no herd. If it were taken as a real point at the origin, the
        // sheep would lean upward in that run as well, and the exact check on y = 150 would fail.
        s->advance(DT, rng, herd ? Vec2{200, 100} : Vec2{});
        if (herd)
            EXPECT_LT(s->position().y, 150.0);
        else
            EXPECT_DOUBLE_EQ(s->position().y, 150.0);
    }
    // Beside a resting circle most animals edge sideways; cows and leaders walk on.
    struct Case {
        int kind, tier;
        bool sidesteps;
    };
    for (const Case c :
         {Case{CHICKEN, 0, true}, Case{SHEEP, 0, true}, Case{COW, 0, false}, Case{LEADER, 1, false}}) {
        // Slot 0 holds the heading without a circle, slot 1 the one with it. An infinite point
        // means that no circle is there.
        Vec2 dirs[2];
        for (int with = 0; with < 2; ++with) {
            Rng rng(5);
            auto a = make(c.kind, {200, 150}, 4, 0.5, c.tier);
            a->direction = {1, 0};
            a->next_heading = 10;
            a->wander_turn_rate = 0;
            a->advance(DT, rng, {}, {}, 1.0, with ? Vec2{190, 152} : Vec2::inf(), 30.0);
            dirs[with] = a->direction;
        }
        // Compared exactly: with equal seeds, a cow or leader that ignores the circle must end
        // with the very same heading, to the last bit.
        EXPECT_EQ(dirs[0] != dirs[1], c.sidesteps) << c.kind;
    }
}

TEST(AnimalRoaming, AForagingPigIsNotWandering) {
    Rng rng(2);
    auto pig = make(PIG, {200, 150});
    // Shorter than one tick, so the pig starts eating on the first step and all 30 steps count
    // toward the bonus.
    pig->forage_timer = 0.001;
    pig->next_heading = 0.3;
    for (int i = 0; i < 30; ++i) pig->advance(DT, rng, {});
    EXPECT_TRUE(pig->foraging);
    // Half a second has passed, more than the 0.3 s that were left, so an unchanged value shows
    // that the heading countdown stands still while the pig eats.
    EXPECT_DOUBLE_EQ(pig->next_heading, 0.3);
    EXPECT_DOUBLE_EQ(pig->idle_timer, 0.0);
    // A prefix test: rfind from position 0 returns 0 only if the name starts with "eat_", so every
    // facing is accepted.
    EXPECT_EQ(pig->sprite->animation().rfind("eat_", 0), 0u);
    EXPECT_NEAR(pig->forage_bonus, 0.6 * 30 * DT, 1e-9);
    // A pushed pig drifts and keeps eating.
    pig->steer = {40, 0};
    const double x = pig->position().x;
    pig->advance(DT, rng, {});
    EXPECT_GT(pig->position().x, x);
    EXPECT_EQ(pig->sprite->animation().rfind("eat_", 0), 0u);
}

TEST(AnimalRoaming, AnIdlePauseDriftsWithTheSteerAndEndsWithAFreshHeading) {
    Rng rng(9);
    auto a = make(GOOSE, {200, 150});
    // 0.04 s is 2.4 steps, so the pause runs out during the third step. The timer must then read
    // exactly 0 rather than the -0.01 left by plain subtraction.
    a->idle_timer = 0.04;
    a->steer = {30, 0};
    a->advance(DT, rng, {});
    // The step moves with the steer as it was before fading: 30 / 60 = 0.5 px, and only afterwards
    // is the steer down to 29. With the order swapped, the drift would be 0.483 px.
    EXPECT_NEAR(a->position().x, 200 + 30 * DT, 1e-9);
    EXPECT_NEAR(a->steer.x, 29, 1e-9);
    a->advance(DT, rng, {});
    a->advance(DT, rng, {});
    EXPECT_DOUBLE_EQ(a->idle_timer, 0.0);
    EXPECT_NEAR(a->direction.length(), 1.0, 1e-9);
    EXPECT_GE(a->next_heading, 0.45);
    EXPECT_LE(a->next_heading, 0.95);
}

TEST(AnimalRoaming, AHitFreezesTheStep) {
    Rng rng(1);
    auto a = make(CHICKEN, {200, 150});
    a->direction = {1, 0};
    a->next_heading = 10;
    a->collect(1, {}, true);  // a heavy hit stops it for 0.06 s
    // The blink clock runs on through the freeze, while position and animation stand still.
    const double blink = a->pulse_blink;
    a->advance(DT, rng, {});
    a->advance(DT, rng, {});
    EXPECT_EQ(a->position(), Vec2(200, 150));
    EXPECT_FALSE(a->sprite->is_playing());
    EXPECT_GT(a->pulse_blink, blink);
    for (int i = 0; i < 3; ++i) a->advance(DT, rng, {});
    EXPECT_TRUE(a->sprite->is_playing());
    EXPECT_GT(a->position().x, 200.0);
    // A step of no length moves nothing.
    const Vec2 p = a->position();
    a->advance(0.0, rng, {});
    EXPECT_EQ(a->position(), p);
}

// The facings are 0 up, 1 left, 2 down and 3 right. A turn needs enough speed, an expired cooldown
// and one axis clearly ahead: 7 against 6 is too close, 7 against 5 is enough. Without that margin
// an animal on a near-diagonal path would flicker between two sprites.
TEST(AnimalRoaming, FacingChangesOnlyOnAClearAxisAndNotTooOften) {
    struct Case {
        const char* what;
        int kind, facing;
        double cooldown;
        Vec2 movement;
        Vec2 heading;
    };
    const Case cases[] = {
        {"(-6, 7) keeps facing left", CHICKEN, 1, 0, {-6, 7}, {}},
        {"(-5, 7) turns down", CHICKEN, 1, 0, {-5, 7}, {0, 1}},
        {"but not during the cooldown", CHICKEN, 1, 0.1, {-5, 7}, {}},
        {"6 px/s never turns", CHICKEN, 2, 0, {6, 0}, {}},
        {"facing down, clearly right", SHEEP, 2, 0, {10, 7}, {1, 0}},
        {"facing down, not clearly right: stays", SHEEP, 2, 0, {8, 7}, {}},
        {"facing up, moving down", COW, 0, 0, {5, 7}, {0, 1}},
        {"facing right, moving left", COW, 3, 0, {-9, 1}, {-1, 0}},
        {"a goose turns only sideways", GOOSE, 3, 0, {-7, 20}, {-1, 0}},
        {"a goose moving down keeps its facing", GOOSE, 2, 0, {0, 20}, {}},
    };
    for (const Case& c : cases) {
        auto a = make(c.kind, {200, 150});
        a->facing = c.facing;
        a->facing_cooldown = c.cooldown;
        // A zero vector as the answer means "keep the facing".
        EXPECT_EQ(a->_stabilized_heading(c.movement), c.heading) << c.what;
        // Only an actual turn starts the 0.14 s cooldown; a refused one leaves the old value
        // alone.
        EXPECT_DOUBLE_EQ(a->facing_cooldown, c.heading == Vec2{} ? c.cooldown : 0.14) << c.what;
    }
    // Through the move: facing left, moving at (-5, 7) px/s, it turns to face down.
    auto a = make(CHICKEN, {200, 150});
    a->facing = 1;
    a->_move_and_clamp({-5, 7}, DT, true);
    EXPECT_EQ(a->facing, 2);
    EXPECT_EQ(a->sprite->animation(), "walk_down");
}

// Starting to walk takes more speed than keeping it up: at 3 px/s a walking animal goes on
// walking, while at 5 px/s a standing one still stands. Speeds in between keep the previous state,
// so small changes don't make the animation flip. With moving false it idles even at 10 px/s.
TEST(AnimalRoaming, WalkOrIdleWithHysteresis) {
    struct Case {
        bool moving, before;
        double speed;
        bool after;
    };
    const Case cases[] = {
        {false, true, 10, false},  {true, true, 2.0, false}, {true, true, 3.0, true},
        {true, false, 5.0, false}, {true, false, 6.0, true}, {true, false, 2.0, false},
    };
    for (const Case& c : cases) {
        auto a = make(SHEEP, {200, 150});
        a->is_moving_anim = c.before;
        a->_move_and_clamp({c.speed, 0}, DT, c.moving);
        EXPECT_EQ(a->is_moving_anim, c.after) << c.moving << c.before << c.speed;
    }
}

// Each reaction comes from the animal's own position, so there is no direction away from it, and
// normalizing that zero difference can't supply one. The serial has to provide the angle, which
// also sends the two different ways.
TEST(AnimalRoaming, TwoAnimalsOnOnePointPartAlongTheirSerialAngles) {
    Rng rng(11);
    auto a = make(CHICKEN, {200, 150}, 3);
    auto b = make(CHICKEN, {200, 150}, 4);
    a->trigger_reaction(a->position(), {});
    b->trigger_reaction(b->position(), {});
    for (int i = 0; i < 10; ++i) {
        a->advance(DT, rng, {});
        b->advance(DT, rng, {});
    }
    EXPECT_TRUE(a->position().is_finite());
    EXPECT_TRUE(b->position().is_finite());
    EXPECT_GT(a->position().distance_to(b->position()), 5.0);
}

TEST(AnimalRoaming, RepaintsOnlyWhenAsked) {
    Rng rng(1);
    struct Case {
        const char* what;
        int kind, tier;
        bool golden, glow;
        bool repaints;
    };
    const Case cases[] = {
        {"an ordinary walker", CHICKEN, 0, false, false, false},
        {"a newcomer's glow", CHICKEN, 0, false, true, true},
        {"a golden animal", SHEEP, 0, true, false, true},
        {"a leader", LEADER, 1, false, false, true},
    };
    for (const Case& c : cases) {
        auto a = std::make_unique<Animal>();
        a->setup(c.kind, 4, {200, 150}, 0.5, c.golden, c.tier);
        a->entry_glow_timer = c.glow ? 2.6 : 0.0;
        // The first step and drawing use up the request left by setup. What is pending after the
        // second step was asked for by that step alone.
        a->advance(DT, rng, {});
        a->update_drawing();
        a->advance(DT, rng, {});
        EXPECT_EQ(a->redraw_pending(), c.repaints) << c.what;
    }
    auto a = make(CHICKEN, {200, 150});
    a->update_drawing();
    a->collect(1, {});
    EXPECT_TRUE(a->redraw_pending());
    a->update_drawing();
    a->set_sleeping(true);
    EXPECT_TRUE(a->redraw_pending());
    a->update_drawing();
    // Setting the state it already has must not ask for a repaint; random_run calls this on each
    // tick.
    a->set_sleeping(true);
    EXPECT_FALSE(a->redraw_pending());
    // The step on which the just-hit state ends.
    auto b = make(CHICKEN, {200, 150});
    b->collect(1, {});
    // Clears the request made by the hit itself, so the loop counts only what the steps ask for.
    // 40 steps are 0.67 s, long enough for the flash to run out.
    b->update_drawing();
    int repaints = 0;
    for (int i = 0; i < 40; ++i) {
        b->advance(DT, rng, {});
        if (b->redraw_pending()) ++repaints, b->update_drawing();
    }
    EXPECT_EQ(repaints, 1);
    EXPECT_DOUBLE_EQ(b->gather_flash, 0.0);
}

// Every kind of animal, struck, pushed, pulled, slept and hurried at random for a minute and a half of
// ticks: every position stays finite and inside the field, and the same seed repeats the same run.
std::vector<Vec2> random_run(uint64_t seed) {
    // Two generators: one feeds the decisions of the animals, the other the disturbances. Both
    // derive from the seed, which is what makes a run repeatable.
    Rng rng(seed), chaos(seed + 1);
    std::vector<std::unique_ptr<Animal>> herd;
    const int kinds[] = {CHICKEN, RABBIT, GOOSE, SHEEP, SpriteArt::LLAMA, PIG, COW};
    for (int i = 0; i < 58; ++i) {
        auto a = std::make_unique<Animal>();
        // Indices 0, 19, 38 and 57 become leaders, with tiers 1, 2, 3 and 1, so each tier takes
        // part.
        const bool leader = i % 19 == 0;
        a->setup(leader ? LEADER : kinds[i % 7], i + 1,
                 {chaos.randf_range(55, 425), chaos.randf_range(73, 228)}, chaos.randf_range(0, 1.2),
                 i % 11 == 0, leader ? 1 + i % 3 : 0);
        if (i % 5 == 0) a->arrival_target = {chaos.randf_range(73, 407), chaos.randf_range(93, 208)};
        herd.push_back(std::move(a));
    }
    for (int tick = 0; tick < 5400; ++tick) {
        // The states overlap on different periods: fever switches every 10 s, the circle every 5
        // s, and sleep fills the last 15 s of each 45 s. While the circle is there, it jumps to a
        // new place on each tick.
        const bool fever = (tick / 600) % 2 == 1;
        const Vec2 cursor =
            (tick / 300) % 2 ? Vec2{chaos.randf_range(80, 400), chaos.randf_range(90, 210)} : Vec2::inf();
        for (auto& a : herd) {
            // At 0.004 per tick an animal is struck about 5400 * 0.004 = 22 times in a run. The
            // reaction starts within 3 px of it, close to the case where the direction away
            // vanishes.
            if (chaos.randf() < 0.004) {
                a->collect(1, Vec2::from_angle(chaos.randf_range(0, 6.3)) * 5.0, chaos.randf() < 0.25,
                           chaos.randf_range(0.3, 0.7));
                a->trigger_reaction(a->position() + Vec2{chaos.randf_range(-3, 3), 0}, {240, 150},
                                    chaos.randf() < 0.3);
            }
            if (chaos.randf() < 0.01)
                a->steer += Vec2{chaos.randf_range(-40, 40), chaos.randf_range(-40, 40)};
            a->set_sleeping((tick / 900) % 3 == 2);
            a->advance(DT, rng, {240, 150}, {0.3, -0.2}, fever ? 1.15 : 1.0, cursor, 28.0);
        }
    }
    std::vector<Vec2> out;
    for (auto& a : herd) out.push_back(a->position());
    return out;
}

TEST(AnimalRoaming, ALongRandomRunStaysFiniteInsideTheFieldAndRepeats) {
    const std::vector<Vec2> first = random_run(42);
    for (const Vec2& p : first) {
        EXPECT_TRUE(p.is_finite());
        EXPECT_TRUE(inside_field(p)) << p.x << "," << p.y;
    }
    // An exact comparison, so a result that depends on anything besides the seeds, such as state
    // kept between runs, fails here.
    EXPECT_EQ(first, random_run(42));
}

}  // namespace
}  // namespace wendleby
