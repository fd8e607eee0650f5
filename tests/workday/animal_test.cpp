// The animal record: set-up, hits counted in product steps, the hit clock, reactions and departures.
#include "workday/animal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/direction.hpp"

namespace wendleby {
namespace {

using Behavior = Animal::Behavior;
using engine::Vec2;

// These are aliases of the SpriteArt kinds, so a renumbering there carries through to every table
// below.
constexpr int CHICKEN = SpriteArt::CHICKEN, SHEEP = SpriteArt::SHEEP, COW = SpriteArt::COW,
              PIG = SpriteArt::PIG, LLAMA = SpriteArt::LLAMA, GOOSE = SpriteArt::GOOSE,
              LEADER = SpriteArt::LEADER, RABBIT = SpriteArt::RABBIT;

// Builds a ready animal whose first heading is 0.5. The defaults matter to later tests: serial 4
// is even, so the side signs start at +1, and (200, 150) leaves room to be pushed before the fence
// at x = 425.
std::unique_ptr<Animal> make(int kind, int serial = 4, Vec2 at = {200, 150}, bool rare = false, int tier = 0,
                             double hp_mult = 1.0) {
    auto a = std::make_unique<Animal>();
    a->setup(kind, serial, at, 0.5, rare, tier, hp_mult);
    return a;
}

// The total is steps times products for a plain animal, 250 x 8 = 2000 for the cow. A golden
// animal needs more steps for each product, 3 becoming 5 for the chicken, and its total grows with
// them. Products held are the total divided by the steps, rounded up.
TEST(AnimalSetup, HitPointsByKindGoldenTierAndSeason) {
    struct Case {
        const char* what;
        int kind, tier;
        bool golden;
        double hp_mult;
        int steps, total, products;
    };
    // The last rows pin the exceptions. A golden leader keeps 1560 steps at 176 a product, 8.86
    // rounded up to 9. A factor of 1.15 makes 9 steps 10.35 and gives 11, so rounding to nearest
    // would fail; 1.001 gives 9.009 and must stay 9, so a bare round-up would fail too.
    const Case cases[] = {
        {"chicken", CHICKEN, 0, false, 1.0, 3, 9, 3},
        {"cow", COW, 0, false, 1.0, 250, 2000, 8},
        {"golden chicken", CHICKEN, 0, true, 1.0, 5, 15, 3},
        {"golden sheep", SHEEP, 0, true, 1.0, 49, 245, 5},
        {"golden cow", COW, 0, true, 1.0, 338, 2704, 8},
        {"golden pig", PIG, 0, true, 1.0, 297, 1485, 5},
        {"golden llama", LLAMA, 0, true, 1.0, 98, 588, 6},
        {"golden goose", GOOSE, 0, true, 1.0, 21, 84, 4},
        {"golden rabbit", RABBIT, 0, true, 1.0, 11, 33, 3},
        {"leader tier 1", LEADER, 1, false, 1.0, 130, 1560, 12},
        {"leader tier 2", LEADER, 2, false, 1.0, 230, 3680, 16},
        {"leader tier 3", LEADER, 3, false, 1.0, 400, 8000, 20},
        {"golden tier-1 leader keeps its total", LEADER, 1, true, 1.0, 176, 1560, 9},
        {"season factor 1.15 on a chicken", CHICKEN, 0, false, 1.15, 3, 11, 4},
        {"season factor 1.001 changes nothing", CHICKEN, 0, false, 1.001, 3, 9, 3},
        {"leaders ignore the season factor", LEADER, 2, false, 1.5, 230, 3680, 16},
    };
    for (const Case& c : cases) {
        auto a = make(c.kind, 1, {200, 150}, c.golden, c.tier, c.hp_mult);
        EXPECT_EQ(a->steps_per_product, c.steps) << c.what;
        EXPECT_EQ(a->total_progress, c.total) << c.what;
        // A fresh animal starts with its whole total remaining, and products_held() is worked out
        // from that count.
        EXPECT_EQ(a->remaining, c.total) << c.what;
        EXPECT_EQ(a->products_held(), c.products) << c.what;
    }
}

// Set-up derives the starting direction, phases and timers from the serial, with no random source
// passed in, so two animals with the same arguments start alike. The numbers below are for serial
// 7.
TEST(AnimalSetup, MembersTakeTheirSetUpValues) {
    auto a = make(GOOSE, 7, {120, 90});
    EXPECT_EQ(a->serial, 7);
    EXPECT_EQ(a->position(), Vec2(120, 90));
    EXPECT_DOUBLE_EQ(a->next_heading, 0.5);
    // 7 x 47 = 329 degrees, still under a full turn, so the modulo changes nothing here.
    const double dir = std::fmod(7 * 47.0, 360.0) * engine::PI / 180.0;
    EXPECT_NEAR(a->direction.x, std::cos(dir), 1e-12);
    EXPECT_NEAR(a->direction.y, std::sin(dir), 1e-12);
    EXPECT_EQ(a->behavior_dir, a->direction);
    EXPECT_DOUBLE_EQ(a->glide_sign, -1.0);  // odd serial
    EXPECT_DOUBLE_EQ(a->caution_sign, -1.0);
    EXPECT_DOUBLE_EQ(a->forage_timer, 1.4 + 2 * 0.25);
    EXPECT_DOUBLE_EQ(a->aura_phase, 7 * 0.5);
    EXPECT_DOUBLE_EQ(a->wander_turn_rate, -(0.75 + 2 * 0.28));
    // Here the modulo does matter: 7 x 53 = 371 degrees wraps to 11.
    EXPECT_NEAR(a->speed_phase, std::fmod(7 * 53.0, 360.0) * engine::PI / 180.0, 1e-12);
    // The hit clock starts at the end of a push, not at zero. An animal that was never hit is
    // therefore neither frozen nor pushed, and a departure without a hit begins at 0.17 s.
    EXPECT_DOUBLE_EQ(a->hit_age, Animal::HIT_PUSH_END);
    EXPECT_DOUBLE_EQ(a->hit_end, Animal::HIT_PUSH_END);
    EXPECT_DOUBLE_EQ(a->departure_time, Animal::DEPARTURE_TIME);
    EXPECT_FALSE(a->has_arrival_target());
    EXPECT_EQ(a->modulate(), engine::Color::white());
    ASSERT_EQ(a->child_count(), 1u);
    EXPECT_EQ(a->child(0), a->sprite);
    EXPECT_EQ(a->sprite->material(), nullptr);

    // A pooled node keeps its one sprite child and starts afresh.
    a->collect(10, {3, 0});
    a->trigger_reaction({0, 0}, {});
    // The second set-up runs on an animal that carries a hit and a reaction. The flash material,
    // the behaviour and the old count must all be gone, or a reused node would start its new life
    // frozen or fleeing.
    a->setup(CHICKEN, 8, {300, 100}, 1.25, true);
    EXPECT_EQ(a->child_count(), 1u);
    EXPECT_EQ(a->behavior, Behavior::NONE);
    // 15 is the golden chicken's total, 5 steps times 3 products, so nothing of the goose's count
    // is left.
    EXPECT_EQ(a->remaining, 15);
    EXPECT_EQ(a->modulate(), Animal::GOLDEN_TINT);
    EXPECT_EQ(a->sprite->material(), nullptr);
    // Facing down, then turned to the heading by the idle clip: 8 x 47 = 16 degrees is to the right.
    EXPECT_EQ(a->facing, SpriteArt::RIGHT);
    EXPECT_EQ(a->sprite->animation(), "idle_right");
}

// collect() returns the products held before the hit minus those held after, with held products
// rounded up. For the chicken, 9 - 5 leaves 4 steps, and 4 / 3 rounds up to 2, so one product came
// off.
TEST(AnimalCollect, ProductsTakenAndHitTiming) {
    auto a = make(CHICKEN);
    EXPECT_EQ(a->collect(5, {}), 1);  // 3 products held before, 2 after
    EXPECT_EQ(a->remaining, 4);
    EXPECT_EQ(make(CHICKEN)->collect(9, {}), 3);
    // Surplus steps are lost: 50 on a 9-step animal still gives 3 products and no more.
    EXPECT_EQ(make(CHICKEN)->collect(50, {}), 3);

    struct Case {
        const char* what;
        double cycle;
        bool heavy;
        double t, k;
    };
    // Here t scales the times and k the push. Both follow beat / 0.62 on a short beat, but a 0.5 s
    // beat already counts as whole although 0.5 / 0.62 is 0.81. The floors are 0.6 and 0.65: 0.35
    // / 0.62 = 0.56 falls under both.
    const Case cases[] = {
        {"a 0.62 s beat", 0.62, false, 1.0, 1.0},
        {"a 0.5 s beat is whole", 0.5, false, 1.0, 1.0},
        {"a 0.45 s beat", 0.45, false, 0.45 / 0.62, 0.45 / 0.62},
        {"a 0.45 s heavy beat", 0.45, true, 0.45 / 0.62, 0.45 / 0.62},
        {"a partner hit", 0.35, false, 0.6, 0.65},
        {"a very short beat", 0.1, false, 0.6, 0.65},
    };
    for (const Case& c : cases) {
        auto b = make(SHEEP);
        b->collect(1, {10, -4}, c.heavy, c.cycle);
        // A heavy hit has a longer freeze and flash but the same push end. At 0.45 s the heavy
        // freeze is 0.06 x 0.7258, about 0.0435 s.
        EXPECT_NEAR(b->hit_stop, (c.heavy ? 0.06 : 0.045) * c.t, 1e-12) << c.what;
        EXPECT_NEAR(b->hit_flash, (c.heavy ? 0.1 : 0.085) * c.t, 1e-12) << c.what;
        EXPECT_NEAR(b->hit_end, 0.17 * c.t, 1e-12) << c.what;
        EXPECT_NEAR(b->departure_time, 0.2 * c.t, 1e-12) << c.what;
        EXPECT_NEAR(b->hit_push.x, 10 * c.k, 1e-12) << c.what;
        EXPECT_NEAR(b->hit_push.y, -4 * c.k, 1e-12) << c.what;
        // The gather flash does not shrink with the beat, unlike the other times.
        EXPECT_DOUBLE_EQ(b->gather_flash, 0.45) << c.what;
        // A hit sets the clock back to zero, which is what makes the freeze, flash and push run
        // again.
        EXPECT_DOUBLE_EQ(b->hit_age, 0.0) << c.what;
        EXPECT_EQ(b->sprite->material(), Animal::white_flash()) << c.what;
        EXPECT_FALSE(b->sprite->is_playing()) << c.what;
    }
    EXPECT_NEAR(0.45 / 0.62, 0.7258, 1e-4);
}

// The cow counts products taken. The second one arms the swipe and sets the counter back to 0, so
// the swipe comes once for each pair. A hit that finishes the animal leaves both the flag and the
// counter alone.
TEST(AnimalCollect, CowArmsItsTailSwipeEverySecondProductButNeverOnAFinish) {
    auto cow = make(COW);
    EXPECT_EQ(cow->collect(250, {}), 1);
    EXPECT_FALSE(cow->tail_swipe_ready);
    EXPECT_EQ(cow->collect(250, {}), 1);
    EXPECT_TRUE(cow->tail_swipe_ready);
    EXPECT_EQ(cow->cow_products_taken, 0);
    // Part of a product arms nothing.
    cow->tail_swipe_ready = false;
    // 1500 steps drop to 1400, and both round up to 6 products of 250, so the counter must not
    // move.
    EXPECT_EQ(cow->collect(100, {}), 0);
    EXPECT_EQ(cow->cow_products_taken, 0);

    auto last = make(COW);
    last->remaining = 500;
    // With one product already counted, this hit of two products would arm the swipe if it were
    // not the finishing one.
    last->cow_products_taken = 1;
    EXPECT_EQ(last->collect(500, {}), 2);
    EXPECT_FALSE(last->tail_swipe_ready);
    EXPECT_EQ(last->cow_products_taken, 1);

    // Leaders share the cow's rule. At 130 steps a product, 260 steps take two products in a
    // single hit, which is enough to arm.
    auto leader = make(LEADER, 3, {200, 150}, false, 1);
    leader->collect(260, {});
    EXPECT_TRUE(leader->tail_swipe_ready);
    auto sheep = make(SHEEP);
    sheep->collect(72, {});
    EXPECT_FALSE(sheep->tail_swipe_ready);
}

// _advance_hit() moves the hit clock on and returns the part of the step that lies after the
// freeze. That remainder is the time an animal may use for its own movement in the same step.
TEST(AnimalHitClock, FreezeFlashAndAnEasedPush) {
    auto a = make(SHEEP, 2, {200, 150});
    a->collect(1, {12, 0});  // 0.62 s beat: stop 0.045, flash 0.085, push until 0.17
    // During the freeze nothing is left for moving and nothing moves.
    EXPECT_DOUBLE_EQ(a->_advance_hit(0.03), 0.0);
    EXPECT_EQ(a->position(), Vec2(200, 150));
    EXPECT_EQ(a->sprite->material(), Animal::white_flash());
    // Crossing the end of the freeze leaves the rest of the step; crossing the flash's end removes it.
    EXPECT_NEAR(a->_advance_hit(0.03), 0.015, 1e-12);
    EXPECT_EQ(a->sprite->material(), Animal::white_flash());
    // The clock now stands at 0.09 s, past the flash's end at 0.085.
    a->_advance_hit(0.03);
    EXPECT_EQ(a->sprite->material(), nullptr);
    // u(2 - u): more than half the push is done half way through it.
    auto b = make(SHEEP, 2, {200, 150});
    b->collect(1, {12, 0});
    // The push runs from 0.045 to 0.17 s, which is 0.125 s, so 0.0625 s is half of it. With u =
    // 0.5, u(2 - u) = 0.75, and the animal has gone 9 of its 12 px.
    b->_advance_hit(0.045 + 0.0625);
    EXPECT_NEAR(b->position().x, 200 + 12 * 0.75, 1e-9);
    // One step longer than the whole push must land exactly on its end, neither short of it nor
    // beyond it.
    b->_advance_hit(1.0);
    EXPECT_NEAR(b->position().x, 212, 1e-9);
    // Out of a hit the whole step is left and nothing changes.
    EXPECT_DOUBLE_EQ(b->_advance_hit(0.25), 0.25);
    EXPECT_NEAR(b->position().x, 212, 1e-9);
    // The push stops at the fence.
    auto c = make(SHEEP, 2, {420, 150});
    // The full push would reach 450, but x is held at 425.
    c->collect(1, {30, 0});
    c->_advance_hit(1.0);
    EXPECT_DOUBLE_EQ(c->position().x, 425.0);
}

// Lifting a pause must not start the clip while the hit freeze still holds it. Otherwise pausing
// and resuming in the middle of a hit would cut the freeze short.
TEST(AnimalHitClock, PauseHonoursTheFreeze) {
    auto a = make(CHICKEN);
    a->set_animation_paused(false);
    EXPECT_TRUE(a->sprite->is_playing());
    a->set_animation_paused(true);
    EXPECT_FALSE(a->sprite->is_playing());
    a->collect(1, {});
    a->set_animation_paused(false);
    EXPECT_FALSE(a->sprite->is_playing());  // still frozen by the hit
    // 0.05 s passes the 0.045 s freeze, so the next lifting of the pause may play the clip.
    a->_advance_hit(0.05);
    a->set_animation_paused(false);
    EXPECT_TRUE(a->sprite->is_playing());
}

TEST(AnimalDeparture, FadesAfterTheFlashAndEndsAtDepartureTime) {
    // Sent away unhit: the clock stands at 0.17 of 0.2 s.
    auto a = make(RABBIT);
    // The clock goes from 0.17 to 0.19 s, so the fade is under way but not finished.
    EXPECT_FALSE(a->advance_departure(0.02));
    EXPECT_GT(a->modulate().a, 0.0f);
    EXPECT_LT(a->modulate().a, 1.0f);
    // The tiny surplus takes the clock just past 0.2 s, so rounding in the sum cannot leave it a
    // hair short.
    EXPECT_TRUE(a->advance_departure(0.0100001));
    EXPECT_FLOAT_EQ(a->modulate().a, 0.0f);

    // Finished by a hit: fully visible through the flash, then faded by 0.2 s, pushed as it fades.
    auto b = make(CHICKEN, 5, {200, 150}, true);
    // 100 steps exceed the golden chicken's 15, so this hit finishes it. Its clock then reads
    // 0.08, 0.14 and 0.21 s: inside the flash, in the fade, and past the end.
    b->collect(100, {6, 0});
    EXPECT_FALSE(b->advance_departure(0.08));
    EXPECT_FLOAT_EQ(b->modulate().a, 1.0f);
    EXPECT_FLOAT_EQ(b->modulate().r, Animal::GOLDEN_TINT.r);  // the tint stays, only the alpha fades
    EXPECT_FALSE(b->advance_departure(0.06));
    EXPECT_LT(b->modulate().a, 1.0f);
    EXPECT_TRUE(b->advance_departure(0.07));
    EXPECT_FLOAT_EQ(b->modulate().a, 0.0f);
    // Departure drives the push as well, and by 0.21 s all 6 px of it are done.
    EXPECT_NEAR(b->position().x, 206, 1e-9);
}

// --- reactions ---

TEST(AnimalReaction, EachSpeciesStartsItsOwnReaction) {
    struct Case {
        const char* what;
        int kind, tier;
        bool damped;
        Behavior behavior;
        double timer;
        double turn;  // behavior_dir = away rotated by this
        bool direction_follows;
        double next_heading;
        double glide_after;  // the serial is even, so the sign starts at +1
    };
    // A turning species uses its side sign and also flips it, so repeated hits send it to
    // alternate sides. The goose flips first and turns -0.72 with the new sign; the llama turns
    // +0.4 and only then flips. Species without a side turn keep +1.
    const Case cases[] = {
        {"chicken", CHICKEN, 0, false, Behavior::CHICKEN_SCURRY, 0.65, 0.0, true, 1.2, 1},
        {"chicken damped", CHICKEN, 0, true, Behavior::CHICKEN_SCURRY, 0.65 * 0.72, 0.0, true, 1.2, 1},
        {"rabbit", RABBIT, 0, false, Behavior::RABBIT_DASH, 0.5, 0.0, true, 0.9, 1},
        {"goose turns to its flipped side", GOOSE, 0, false, Behavior::GOOSE_GLIDE, 0.55, -0.72, true, 0.9,
         -1},
        {"sheep without a herd", SHEEP, 0, false, Behavior::SHEEP_FLOCK, 0.62, 0.0, false, 0.5, 1},
        {"llama winds up, then flips", LLAMA, 0, true, Behavior::LLAMA_WINDUP, 0.12, 0.4, true, 0.9, -1},
        {"pig winds up", PIG, 0, true, Behavior::PIG_WINDUP, 0.18, 0.0, true, 0.9, 1},
        {"cow steadies", COW, 0, false, Behavior::COW_STEADY, 0.85, 0.45, true, 0.9, -1},
        {"leader turns aside", LEADER, 2, true, Behavior::COW_STEADY, 0.45, 0.9, false, 0.5, -1},
    };
    for (const Case& c : cases) {
        auto a = make(c.kind, 4, {200, 150}, false, c.tier);
        const Vec2 before = a->direction;
        // The animal stands at x = 200 and the hit comes from x = 190, so away is exactly (1, 0)
        // and the expected direction is just that vector turned.
        a->trigger_reaction({190, 150}, {}, c.damped);  // away is +x
        EXPECT_EQ(a->behavior, c.behavior) << c.what;
        EXPECT_NEAR(a->behavior_timer, c.timer, 1e-12) << c.what;
        // The scale is stored for each damped row, even where the first timer ignores it: the
        // damped pig still winds up for the full 0.18 s.
        EXPECT_DOUBLE_EQ(a->behavior_scale, c.damped ? 0.72 : 1.0) << c.what;
        const Vec2 want = Vec2{1, 0}.rotated(c.turn);
        EXPECT_NEAR(a->behavior_dir.x, want.x, 1e-12) << c.what;
        EXPECT_NEAR(a->behavior_dir.y, want.y, 1e-12) << c.what;
        // Sheep and leaders keep their walking direction and their heading timer; the others turn
        // at once to the way they flee.
        EXPECT_EQ(a->direction, c.direction_follows ? a->behavior_dir : before) << c.what;
        EXPECT_DOUBLE_EQ(a->next_heading, c.next_heading) << c.what;
        EXPECT_DOUBLE_EQ(a->glide_sign, c.glide_after) << c.what;
    }
}

TEST(AnimalReaction, GooseFlapsAtOnceAndSheepJoinTheHerd) {
    auto goose = make(GOOSE, 4, {200, 150});
    // Turned by -0.72, the direction still has a negative x, so the goose faces left.
    goose->trigger_reaction({210, 150}, {});  // away is -x, turned by -0.72
    EXPECT_EQ(goose->sprite->animation(), "flap_left");
    EXPECT_EQ(goose->facing, SpriteArt::LEFT);
    EXPECT_TRUE(goose->sprite->flip_h());

    auto sheep = make(SHEEP, 4, {200, 150});
    // The herd is 50 px straight up, so the sheep runs to it, along (0, -1), instead of directly
    // away from the hit.
    sheep->trigger_reaction({190, 150}, {200, 100});
    EXPECT_NEAR(sheep->behavior_dir.x, 0.0, 1e-12);
    EXPECT_NEAR(sheep->behavior_dir.y, -1.0, 1e-12);
    auto near = make(SHEEP, 4, {200, 150});
    near->trigger_reaction({190, 150}, {200, 130});  // the herd is only 20 px away: flee instead
    EXPECT_NEAR(near->behavior_dir.x, 1.0, 1e-12);
}

// A hit during a charge changes only the scale. Restarting the windup here would let quick hits
// hold a pig in place, so the timer and the direction must survive the second call.
TEST(AnimalReaction, PigChargeGoesOnAndWindsUpAgainAfterwards) {
    auto pig = make(PIG, 4, {200, 150});
    pig->foraging = true;
    pig->trigger_reaction({190, 150}, {});
    EXPECT_FALSE(pig->foraging);
    engine::Rng rng(1);
    for (int i = 0; i < 12; ++i) pig->advance(1.0 / 60, rng, {});  // 0.2 s: the windup is over
    ASSERT_TRUE(pig->is_charging_pig());
    const double timer = pig->behavior_timer;
    const Vec2 dir = pig->behavior_dir;
    pig->trigger_reaction({200, 140}, {}, true);
    EXPECT_TRUE(pig->is_charging_pig());
    EXPECT_DOUBLE_EQ(pig->behavior_timer, timer);
    EXPECT_EQ(pig->behavior_dir, dir);
    EXPECT_DOUBLE_EQ(pig->behavior_scale, 0.72);  // the charge goes on at the latest hit's scale
    EXPECT_TRUE(pig->is_fleeing());
    // One second outlasts the 0.58 s charge, so the next hit finds the pig free to wind up again.
    for (int i = 0; i < 60; ++i) pig->advance(1.0 / 60, rng, {});
    EXPECT_FALSE(pig->is_charging_pig());
    pig->trigger_reaction({190, 150}, {});
    EXPECT_EQ(pig->behavior, Behavior::PIG_WINDUP);
}

// Sleep blocks a rabbit's reaction but not a leader's, and an animal with no steps remaining does
// not react at all.
TEST(AnimalReaction, SleepersAndTheFinished) {
    auto rabbit = make(RABBIT);
    rabbit->set_sleeping(true);
    rabbit->trigger_reaction({190, 150}, {});
    EXPECT_EQ(rabbit->behavior, Behavior::NONE);
    auto leader = make(LEADER, 4, {200, 150}, false, 1);
    leader->set_sleeping(true);
    leader->trigger_reaction({190, 150}, {});
    EXPECT_EQ(leader->behavior, Behavior::COW_STEADY);
    auto done = make(CHICKEN);
    done->collect(9, {});
    done->trigger_reaction({190, 150}, {});
    EXPECT_EQ(done->behavior, Behavior::NONE);
}

TEST(AnimalReaction, StruckFromItsOwnPositionItFleesAlongItsSerialAngle) {
    for (int serial : {1, 2, 9}) {
        auto a = make(CHICKEN, serial, {200, 150});
        a->trigger_reaction({200, 150}, {});
        const Vec2 want = Vec2::from_angle(serial * 2.39996);
        EXPECT_NEAR(a->behavior_dir.x, want.x, 1e-12) << serial;
        EXPECT_NEAR(a->behavior_dir.y, want.y, 1e-12) << serial;
    }
}

TEST(AnimalReaction, StepVelocitiesAndHandOvers) {
    struct Case {
        const char* what;
        int kind, tier;
        bool damped;
        double speed;
    };
    const Case cases[] = {
        {"chicken", CHICKEN, 0, false, 42}, {"chicken damped", CHICKEN, 0, true, 42 * 0.84},
        {"rabbit", RABBIT, 0, false, 114},  {"goose", GOOSE, 0, false, 102},
        {"sheep", SHEEP, 0, false, 66},     {"cow", COW, 0, false, 52},
        {"leader", LEADER, 1, false, 22.8},
    };
    // The speed factor 0.5 and the multiplier 2.0 cancel out, so the length equals the table's
    // speed while both still have to be applied. A damped reaction moves at 0.84 of its speed,
    // although its scale is 0.72: 42 becomes 35.28.
    for (const Case& c : cases) {
        auto a = make(c.kind, 4, {200, 150}, false, c.tier);
        a->speed_factor = 0.5;
        a->trigger_reaction({190, 150}, {}, c.damped);
        const Vec2 v = a->_advance_behavior(0.01, {}, 2.0);
        EXPECT_NEAR(v.length(), c.speed * 0.5 * 2.0, 1e-9) << c.what;
    }
    // The llama stands, lifted a pixel, then steps out for 0.55 s of its scale.
    auto llama = make(LLAMA, 4, {200, 150});
    llama->trigger_reaction({190, 150}, {}, true);
    EXPECT_EQ(llama->_advance_behavior(0.1, {}), Vec2());
    EXPECT_EQ(llama->sprite->position(), Vec2(0, -1));
    // 0.1 + 0.05 s passes the 0.12 s windup, so this call hands over to the step.
    llama->_advance_behavior(0.05, {});
    EXPECT_EQ(llama->behavior, Behavior::LLAMA_STEP);
    EXPECT_NEAR(llama->behavior_timer, 0.55 * 0.72, 1e-12);
    EXPECT_NEAR(llama->_advance_behavior(0.01, {}).length(), 84 * 0.84, 1e-9);
    // The pig shuffles a pixel either way, then charges.
    auto pig = make(PIG, 4, {200, 150});
    pig->trigger_reaction({190, 150}, {});
    pig->_advance_behavior(0.01, {});  // floor(0.17 x 60) = 10, even
    EXPECT_EQ(pig->sprite->position(), Vec2(1, 0));
    pig->_advance_behavior(1.0 / 60, {});  // floor(0.1533 x 60) = 9, odd
    EXPECT_EQ(pig->sprite->position(), Vec2(-1, 0));
    // About 0.153 s of windup was left, and the step overruns it. The charge still starts with its
    // full 0.58 s.
    pig->_advance_behavior(0.2, {});
    EXPECT_EQ(pig->behavior, Behavior::PIG_CHARGE);
    EXPECT_NEAR(pig->behavior_timer, 0.58, 1e-12);
    // A reaction that runs out ends, and the sprite is set straight again.
    auto chicken = make(CHICKEN);
    chicken->trigger_reaction({190, 150}, {});
    chicken->sprite->set_position({1, 0});
    chicken->steer = {100, 0};
    // One second outlasts the 0.65 s scurry. The call that ends the reaction still returns that
    // step's velocity, 42 plus half of the steer's 100.
    const Vec2 last = chicken->_advance_behavior(1.0, {});
    EXPECT_EQ(chicken->behavior, Behavior::NONE);
    EXPECT_EQ(chicken->sprite->position(), Vec2());
    EXPECT_NEAR(last.x, 42 + 50, 1e-9);  // half the steer rides along
    EXPECT_NEAR(chicken->steer.x, 40, 1e-9);
}

// A ratio of 0 switches the zone off even with 2 steps left. A leader stays outside with 10 of its
// 1560 steps left, and a finished animal is not in the zone, so it cannot be executed again.
TEST(AnimalExecuteZone, Table) {
    struct Case {
        const char* what;
        int kind, tier, remaining;
        double ratio;
        bool in_zone;
    };
    const Case cases[] = {
        {"no execute upgrade", RABBIT, 0, 2, 0.0, false},
        {"above the threshold", RABBIT, 0, 12, 0.3, false},
        {"at the threshold share", RABBIT, 0, 7, 0.3, true},
        {"on its last product", SHEEP, 0, 36, 0.1, true},
        {"leaders never", LEADER, 1, 10, 0.5, false},
        {"finished", RABBIT, 0, 0, 0.3, false},
    };
    for (const Case& c : cases) {
        auto a = make(c.kind, 4, {200, 150}, false, c.tier);
        a->remaining = c.remaining;
        a->execute_ratio = c.ratio;
        EXPECT_EQ(a->is_in_execute_zone(), c.in_zone) << c.what;
    }
}

// The helper must return a finite unit vector for any pair of points. Callers scale the result by
// speeds and pushes, so one NaN would spread into an animal's position.
TEST(Direction, GuardedUnitVector) {
    EXPECT_EQ(direction_or_serial({0, 0}, {0, 5}, 3), Vec2(0, 1));
    const Vec2 same = direction_or_serial({7, 7}, {7, 7}, 3);
    EXPECT_NEAR(same.x, std::cos(3 * 2.39996), 1e-12);
    EXPECT_NEAR(same.y, std::sin(3 * 2.39996), 1e-12);
    const Vec2 far = direction_or_serial({7, 7}, Vec2::inf(), 3);
    EXPECT_TRUE(far.is_finite());
    EXPECT_NEAR(far.length(), 1.0, 1e-12);
    // Squaring 1e-320 underflows to zero, so dividing by a length computed that way would give
    // infinity or NaN.
    const Vec2 tiny = direction_or_serial({0, 0}, {1e-320, 0}, 3);
    EXPECT_TRUE(tiny.is_finite());
    EXPECT_NEAR(tiny.length(), 1.0, 1e-12);
}

}  // namespace
}  // namespace wendleby
