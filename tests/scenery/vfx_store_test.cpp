// The effect store: caps, the float-text setting, bursts, spawning and determinism.
#include <cstdio>
#include <functional>
#include <string>

#include "scenery/vfx_test_rig.hpp"

namespace wendleby {
namespace {

using engine::Color;
using engine::Vec2;
using testing::VfxRig;

using VfxStore = VfxRig;

TEST_F(VfxStore, EveryListKeepsItsCap) {
    Animal& chicken = animal(SpriteArt::CHICKEN, {100, 120});
    Animal& rabbit = animal(SpriteArt::RABBIT, {120, 120});
    Animal& goose = animal(SpriteArt::GOOSE, {140, 120});
    struct Case {
        const char* what;
        std::function<void(int)> add;  // the i-th call
        int calls;
        std::function<size_t()> size;
        size_t expected;
        std::function<bool()> oldest_dropped;  // the first record left is the second one added
    };
    const Case cases[] = {
        {"hits", [&](int i) { chicken.set_position({double(i), 0}); v().add_hit_effect(chicken, {1, 0}, false, false); },
         121, [&] { return g().effects.size(); }, 120, [&] { return g().effects.front().at.x == 1.0; }},
        {"callouts", [&](int i) { v().add_callout({double(i), 0}, "暴击", Color::white()); }, 21,
         [&] { return v().callouts.size(); }, 20, [&] { return v().callouts[0].text == "暴击"; }},
        {"numbers", [&](int i) { v().add_number({100.0 * i, 0}, "12", Color::white(), "heavy"); }, 37,
         [&] { return v().numbers.size(); }, 36, [&] { return std::abs(v().numbers[0].at.x - 100.0) <= 5.0; }},
        {"strikes", [&](int i) { v().add_partner_strike({double(i), 0}, {}, i % 3, Color::white()); }, 25,
         [&] { return v().partner_strikes.size(); }, 24, [&] { return v().partner_strikes[0].from.x == 1.0; }},
        {"orbs", [&](int i) { v().add_time_orb({double(i), 0}); }, 19, [&] { return v().time_orbs.size(); }, 18,
         [&] { return v().time_orbs[0].from.x == 1.0; }},
        {"goose trails at 84", [&](int) { v().emit_animal_trail(goose); }, 85, [&] { return v().trails.size(); },
         84, [] { return true; }},
        {"a rabbit pair at 84", [&](int i) { v().emit_animal_trail(i < 84 ? chicken : rabbit); }, 85,
         [&] { return v().trails.size(); }, 85, [&] { return v().trails.back().style == Vfx::TrailStyle::DUST; }},
        {"burst confetti of 0", [&](int) { v().burst_confetti({200, 150}, 0); }, 1,
         [&] { return v().confetti.size(); }, 0, [] { return true; }},
        {"burst confetti of 100", [&](int) { v().burst_confetti({200, 150}, 100); }, 1,
         [&] { return v().confetti.size(); }, 90,
         // the last 90 pieces, so the first left is piece 10: its colour is the first of the five
         [&] {
             for (size_t k = 0; k < 90; ++k)
                 if (!(v().confetti[k].color == Vfx::CONFETTI_COLORS[(k + 10) % 5])) return false;
             return true;
         }},
    };
    for (const Case& c : cases) {
        v().clear();
        for (int i = 0; i < c.calls; ++i) c.add(i);
        EXPECT_EQ(c.size(), c.expected) << c.what;
        if (c.expected > 0) {
            EXPECT_TRUE(c.oldest_dropped()) << c.what;
        }
    }

    // Ambient confetti and season particles are skipped when their lists are full.
    v().clear();
    v().burst_confetti({200, 150}, 90);
    g().festival_day = true;
    g().state = Game::State::ARMED;
    v().step(0.01);
    EXPECT_EQ(v().confetti.size(), 90u);
    EXPECT_GT(v().confetti_timer, 0.2);  // the piece was due: the timer started again
    for (int i = 0; i < 24; ++i) {
        Vfx::SeasonParticle& p = v().season_particles.push_back();
        p.life = 100.0;
    }
    g().state = Game::State::DAY;
    g().profile->season_count = 1;
    v().season_timer = 0.0;
    v().step(0.01);
    EXPECT_EQ(v().season_particles.size(), 24u);
    EXPECT_GT(v().season_timer, 0.1);
}

TEST_F(VfxStore, FloatTextSettingHidesNumbersByStyle) {
    const char* styles[] = {"normal", "partner", "heavy", "crit", "exec", "gold", "mystery"};
    struct Case {
        int mode;
        std::vector<bool> shown;
    };
    const Case cases[] = {{0, {false, false, false, false, false, false, false}},
                          {1, {false, false, true, true, true, true, true}},
                          {2, {true, true, true, true, true, true, true}},
                          {7, {true, true, true, true, true, true, true}}};  // clamped to 2
    for (const Case& c : cases) {
        g().settings.float_text = c.mode;
        for (size_t s = 0; s < 7; ++s) {
            v().clear();
            const uint64_t before = v().vfx_rng.state();
            v().add_number({50, 50}, "7", Color::white(), styles[s]);
            EXPECT_EQ(v().numbers.size(), c.shown[s] ? 1u : 0u) << c.mode << " " << styles[s];
            // A hidden number draws nothing from the generator.
            if (!c.shown[s]) {
                EXPECT_EQ(v().vfx_rng.state(), before) << c.mode << " " << styles[s];
            }
        }
    }
    // An unknown style takes the "normal" values; numbers shown stay when the mode changes.
    g().settings.float_text = 2;
    v().clear();
    v().add_number({50, 50}, "7", Color::white(), "mystery");
    v().add_number({50, 50}, "8", Color::white(), "normal");
    EXPECT_EQ(v().numbers[0].life, 0.42);
    EXPECT_EQ(v().numbers[0].size, 10);
    EXPECT_EQ(v().numbers[0].style, Vfx::NumberStyle::OTHER);
    g().settings.float_text = 0;
    v().step(0.1);
    EXPECT_EQ(v().numbers.size(), 2u);
    v().add_number({50, 50}, "9", Color::white(), "gold");
    EXPECT_EQ(v().numbers.size(), 2u);
}

TEST_F(VfxStore, BurstsMarkTheFirstEighteenHitsAfterABeat) {
    Animal& a = animal(SpriteArt::SHEEP, {200, 150});
    g().bursts_left = 18;
    for (int i = 0; i < 20; ++i) v().add_hit_effect(a, {0, 1}, true, false);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(g().effects[i].burst, i < 18) << i;
    EXPECT_EQ(g().bursts_left, 0);
    // A partner hit after a five-hit beat still carries one.
    v().clear();
    g().bursts_left = 18;
    for (int i = 0; i < 5; ++i) v().add_hit_effect(a, {0, 1}, false, false, Fx::CRIT);
    v().add_hit_effect(a, {1, 0}, false, false, Fx::HIT);
    EXPECT_TRUE(g().effects.back().burst);
    EXPECT_EQ(g().bursts_left, 12);
    EXPECT_EQ(g().effects.back().at, (Vec2{200, 150}));
    EXPECT_EQ(g().effects.back().kind, SpriteArt::SHEEP);
}

// The clock times at which a list grew while stepping in frames of dt for `seconds`.
std::vector<double> growth_times(Vfx& v, std::function<size_t()> size, double seconds, double dt = 1.0 / 120.0) {
    std::vector<double> at;
    double t = 0.0;
    while (t < seconds) {
        const size_t before = size();
        v.step(dt);
        t += dt;
        if (size() > before) at.push_back(t);
    }
    return at;
}

TEST_F(VfxStore, AmbientConfettiAndSeasonParticlesSpawnOnTheirClocks) {
    // Festival day, armed: one piece every 0.24 s; in a fever every 0.14 s.
    g().state = Game::State::ARMED;
    g().festival_day = true;
    const double dt = 1.0 / 120.0;
    std::vector<double> at = growth_times(v(), [&] { return v().confetti.size(); }, 1.5);
    ASSERT_GE(at.size(), 6u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.24, dt + 1e-9) << i;
    v().clear();
    g().festival_day = false;
    g().fever_until = g().elapsed + 100.0;
    at = growth_times(v(), [&] { return v().confetti.size(); }, 1.5);
    ASSERT_GE(at.size(), 10u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.14, dt + 1e-9) << i;
    // Ambient pieces fall straight at a constant speed.
    const Vec2 vel = v().confetti[0].vel;
    EXPECT_EQ(vel.x, 0.0);
    v().step(0.1);
    EXPECT_EQ(v().confetti[0].vel, vel);
    // Outside a festival day or a fever the timer keeps its value.
    g().fever_until = 0.0;
    const double timer = v().confetti_timer;
    v().step(0.5);
    EXPECT_EQ(v().confetti_timer, timer);

    // Season particles: never while armed or in the first season; in a later season's running day
    // every 0.17 s (0.24 s in summer).
    v().clear();
    g().profile->season_count = 1;
    g().profile->season_index = 0;
    growth_times(v(), [&] { return v().season_particles.size(); }, 1.0);
    EXPECT_TRUE(v().season_particles.empty());
    g().state = Game::State::DAY;
    g().profile->season_count = 0;
    growth_times(v(), [&] { return v().season_particles.size(); }, 1.0);
    EXPECT_TRUE(v().season_particles.empty());
    g().profile->season_count = 1;
    at = growth_times(v(), [&] { return v().season_particles.size(); }, 1.0);
    ASSERT_GE(at.size(), 5u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.17, dt + 1e-9) << i;
    EXPECT_EQ(v().season_particles[0].kind, Vfx::SeasonKind::SPRING);
    v().clear();
    g().profile->season_index = 1;
    at = growth_times(v(), [&] { return v().season_particles.size(); }, 1.0);
    ASSERT_GE(at.size(), 3u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.24, dt + 1e-9) << i;
    for (size_t i = 0; i < v().season_particles.size(); ++i) {
        EXPECT_LT(v().season_particles[i].vel.y, 0.0);  // fireflies rise
        EXPECT_GE(v().season_particles[i].at.y, 83.0 - 1.0);
    }
}

TEST_F(VfxStore, FeverBurstStartsAtTheToolInTheFirstStepThatSeesTheFever) {
    g().state = Game::State::DAY;
    g().tool = {300, 160};
    g().drawn_tool = {250, 150};
    v().step(0.1);
    EXPECT_EQ(v().fever_burst_age, Vfx::FEVER_BURST_TIME);
    g().fever_until = g().elapsed + 5.0;
    v().step(0.1);
    EXPECT_EQ(v().fever_burst_age, 0.0);
    EXPECT_EQ(v().fever_burst_origin, (Vec2{300, 160}));
    v().step(0.2);
    EXPECT_NEAR(v().fever_burst_age, 0.2, 1e-12);
    v().step(0.4);
    EXPECT_EQ(v().fever_burst_age, Vfx::FEVER_BURST_TIME);
    // The fever ends; a new one bursts again.
    g().fever_until = 0.0;
    v().step(0.1);
    g().tool = {120, 100};
    g().fever_until = g().elapsed + 5.0;
    v().step(0.1);
    EXPECT_EQ(v().fever_burst_age, 0.0);
    EXPECT_EQ(v().fever_burst_origin, (Vec2{120, 100}));
    // clear keeps the origin and the clock of the periodic motions.
    const double t = v().anim_time;
    v().clear();
    EXPECT_EQ(v().fever_burst_origin, (Vec2{120, 100}));
    EXPECT_EQ(v().anim_time, t);
    EXPECT_EQ(v().fever_burst_age, Vfx::FEVER_BURST_TIME);
    EXPECT_FALSE(v().fever_was_active);
}

TEST_F(VfxStore, RecordsMoveFallAndLeaveAtTheEndOfTheirLives) {
    Animal& pig = animal(SpriteArt::PIG, {200, 150});
    pig.behavior_dir = {1, 0};
    v().emit_animal_trail(pig);
    v().burst_confetti({200, 150}, 1);
    v().add_time_orb({150, 120});
    const Vec2 mud = v().trails[0].vel;
    const Vec2 paper = v().confetti[0].vel;
    EXPECT_LE(mud.x, -20.0 + 10.0);
    EXPECT_EQ(v().time_orbs[0].from, (Vec2{150, 114}));
    v().step(0.1);
    EXPECT_NEAR(v().trails[0].vel.y - mud.y, 14.0, 1e-9);
    EXPECT_NEAR(v().confetti[0].vel.y - paper.y, 9.5, 1e-9);
    // The orb leaves after 0.48 s, whether or not it was drawn.
    v().step(0.37);
    EXPECT_EQ(v().time_orbs.size(), 1u);
    v().step(0.02);
    EXPECT_TRUE(v().time_orbs.empty());
    // A hit record leaves in the first step after which its age reached 0.6 s.
    v().add_hit_effect(pig, {1, 0}, false, false);
    v().step(0.5);
    EXPECT_EQ(g().effects.size(), 1u);
    v().step(0.1);
    EXPECT_TRUE(g().effects.empty());
}

// Every field of every list, written out exactly; sideways positions of confetti and season particles are
// left out, as their drift follows the clock of the periodic motions, which no clear resets.
std::string dump(Vfx& v, const Game& g) {
    std::string out;
    char b[256];
    auto add = [&](const char* tag, Vec2 p, double x) {
        std::snprintf(b, sizeof b, "%s %a %a %a\n", tag, p.x, p.y, x);
        out += b;
    };
    for (const HitEffect& e : g.effects) add("hit", e.at, e.age + e.burst);
    for (size_t i = 0; i < v.numbers.size(); ++i) add(v.numbers[i].text.c_str(), v.numbers[i].at, v.numbers[i].age);
    for (size_t i = 0; i < v.trails.size(); ++i) {
        add("trail", v.trails[i].at, v.trails[i].phase);
        add("trail vel", v.trails[i].vel, v.trails[i].life);
    }
    for (size_t i = 0; i < v.confetti.size(); ++i) {
        add("confetti", {0.0, v.confetti[i].at.y}, v.confetti[i].phase + v.confetti[i].life);
        add("confetti colour", v.confetti[i].vel, v.confetti[i].color.r + v.confetti[i].color.g);
    }
    for (size_t i = 0; i < v.season_particles.size(); ++i) {
        const Vfx::SeasonParticle& p = v.season_particles[i];
        add("season", {p.vel.x, p.at.y}, p.phase + p.life + p.color.g + p.size.x);
    }
    return out;
}

TEST_F(VfxStore, ClearThenTheSameDayGivesTheSameEffects) {
    Animal& rabbit = animal(SpriteArt::RABBIT, {180, 150});
    Animal& pig = animal(SpriteArt::PIG, {220, 150});
    Animal& leader = animal(SpriteArt::LEADER, {260, 150}, 2);
    rabbit.behavior_dir = {0, 1};
    pig.behavior_dir = {-1, 0};
    auto day = [&] {
        v().clear();
        g().state = Game::State::DAY;
        g().festival_day = true;
        g().profile->season_count = 2;
        g().profile->season_index = 3;  // winter draws its size
        for (int i = 0; i < 200; ++i) {
            if (i % 5 == 0) v().emit_animal_trail(i % 15 == 0 ? rabbit : i % 15 == 5 ? pig : leader);
            if (i % 40 == 0) v().burst_confetti({200, 140}, 12);
            if (i % 9 == 0) v().add_number({200, 140}, "12", Color::white(), "crit");
            if (i % 7 == 0) {
                g().bursts_left = 3;
                v().add_hit_effect(pig, {1, 0}, true, i % 14 == 0, Fx::CRIT);
            }
            v().step(1.0 / 60.0);
        }
        return dump(v(), g());
    };
    const std::string first = day();
    EXPECT_FALSE(v().season_particles.empty());
    EXPECT_FALSE(v().confetti.empty());
    EXPECT_EQ(day(), first);
}

}  // namespace
}  // namespace wendleby
