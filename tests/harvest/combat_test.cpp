// The harvest rules' geometry and rhythm: the beat cycle, the circle radius, the lasso's inner ring and pull,
// the targets a circle reaches, formations and their badges, and the day's income.
#include "harvest/combat.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using engine::Vec2;

// The burst divides the interval by 1.55 and the fever by 1.4; with both on, only the burst
// counts. Each state has a lower limit before the gift factor and another after it. In a fever,
// 0.52 / 1.4 = 0.371 is raised to 0.38; with the gift, 0.38 × 0.85 = 0.323 is raised to 0.34.
TEST(CombatCycle, PlainFeverAndBurstBeatsWithAndWithoutAGift) {
    struct Case {
        const char* what;
        double interval, gift;
        bool burst, fever;
        double seconds;
    };
    // The slow interval of 0.86 stays above the limits after division, so those rows show the bare
    // quotients, while the 0.52 rows show the limits at work. NaN falls back to 0.52; left alone
    // it would pass through the arithmetic into the beat.
    const Case cases[] = {
        {"plain beat with the gift", 0.52, 0.85, false, false, 0.442},
        {"fever beat with the gift", 0.52, 0.85, false, true, 0.34},
        {"plain beat without the gift", 0.52, 1.0, false, false, 0.52},
        {"fever beat without the gift", 0.52, 1.0, false, true, 0.38},
        {"burst beat without the gift", 0.52, 1.0, true, false, 0.35},
        {"burst in a fever is divided once", 0.52, 1.0, true, true, 0.35},
        {"burst with the gift", 0.52, 0.85, true, true, 0.32},
        {"a slow interval", 0.86, 1.0, false, false, 0.86},
        {"a slow interval in a fever", 0.86, 1.0, false, true, 0.86 / 1.4},
        {"a slow interval in a burst", 0.86, 1.0, true, false, 0.86 / 1.55},
        {"an interval below the floor", 0.3, 1.0, false, false, 0.52},
        {"the floor applies before the gift", 0.3, 0.5, false, false, 0.36},
        {"an unreadable interval", std::nan(""), 1.0, false, false, 0.52},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Combat::cycle_of(c.interval, c.gift, c.burst, c.fever), c.seconds, 1e-12) << c.what;
    }
}

// The radius is built in two steps. The base adds the core bonus to the range and grows by 5
// percent in a fever; the tool and the gift then act on that base. The lasso adds 7, and the
// shears take 0.78 of it.
TEST(CombatRadius, ToolsFeverAndTheFloor) {
    struct Case {
        const char* what;
        int tool;
        double range, core;
        bool fever;
        double gift, radius;
    };
    // The last two rows land on the 10 px minimum: 15.5 × 0.78 × 0.5 = 6.0 and 12 × 0.78 = 9.4 are
    // both raised to 10.
    const Case cases[] = {
        {"hand", Combat::HAND, 15.5, 0, false, 1.0, 15.5},
        {"twin palms", Combat::TWIN_PALMS, 15.5, 0, false, 1.0, 15.5},
        {"lasso adds its reach", Combat::LASSO, 15.5, 0, false, 1.0, 22.5},
        {"shears", Combat::SHEARS, 20.0, 0, false, 1.0, 15.6},
        {"fever widens the base", Combat::HAND, 20.0, 0, true, 1.0, 21.0},
        {"core bonus", Combat::HAND, 15.5, 2, false, 1.0, 17.5},
        {"a shrinking gift", Combat::SHEARS, 15.5, 0, false, 0.5, 10.0},
        {"small range and shears", Combat::SHEARS, 12.0, 0, false, 1.0, 10.0},
    };
    for (const Case& c : cases) {
        const double base = Combat::base_radius_of(c.range, c.core, c.fever);
        EXPECT_NEAR(Combat::radius_of(c.tool, base, c.gift), c.radius, 1e-9) << c.what;
    }
    // The inner ring never gets smaller than 11, even when the circle's own radius is 10. At 25 it
    // follows the circle, at 0.68 of its radius.
    EXPECT_EQ(Combat::staff_inner_radius_of(10.0), 11.0);
    EXPECT_NEAR(Combat::staff_inner_radius_of(25.0), 17.0, 1e-12);
}

// Close to the centre there is no pull at all, so an animal there does not jitter across it.
// Inside the ring the pull is a small fixed step; outside it, the pull aims at a point within the
// ring but is limited in length for each beat.
TEST(CombatLasso, PullInsideAndOutsideTheInnerRing) {
    const Vec2 c{240, 150};
    struct Case {
        const char* what;
        double d;
        bool heavy;
        double pull;
    };
    const double inner = 11.0;
    // With a ring of 11, the light pull from outside aims at 7.92 px, 0.72 of the ring. From 12 px
    // the gap of 4.08 is under the limit of 5.6 and is taken in full; from 30 px the gap of 22.08
    // is cut to 5.6. Exactly 11 px counts as inside: it gives 1.5, not 3.08.
    const Case cases[] = {
        {"on the centre", 0.0, false, 0.0},       {"3 px from the centre", 3.0, true, 0.0},
        {"4 px, light beat", 4.0, false, 1.5},    {"4 px, heavy beat", 4.0, true, 3.0},
        {"on the inner ring", 11.0, false, 1.5},  {"just outside, light: keeps 7.92 px", 12.0, false, 4.08},
        {"far outside, light", 30.0, false, 5.6}, {"far outside, heavy", 30.0, true, 9.45},
    };
    for (const Case& k : cases) {
        const Vec2 at = c + Vec2{k.d, 0};
        const Vec2 pull = Combat::staff_pull_of(c, at, SpriteArt::CHICKEN, false, k.heavy, inner, 0);
        EXPECT_NEAR(pull.length(), k.pull, 1e-9) << k.what;
        // A zero pull has x = 0 and would fail the strict comparison, so the direction is checked
        // only where a pull is expected.
        if (k.pull > 0) {
            EXPECT_LT(pull.x, 0.0) << k.what << ": toward the centre";
        }
    }
    // A herd leader takes a quarter of the pull; S6 strengthens it.
    EXPECT_NEAR(Combat::staff_pull_of(c, c + Vec2{30, 0}, SpriteArt::LEADER, true, false, inner, 0).length(),
                2.0 * 0.8 * 0.25, 1e-9);
    // The animal stands far enough out that the length limit decides, and S6 at 2 raises that
    // limit: 5.6 × 1.36 = 7.616.
    EXPECT_NEAR(
        Combat::staff_pull_of(c, c + Vec2{40, 0}, SpriteArt::CHICKEN, false, false, inner, 2).length(),
        7.0 * 0.8 * 1.36, 1e-9);
}

// Each flag needs both its rank and a matching group, so a group without ranks gets no flag, no
// bonus and a multiplier of 1. The badges follow the flags in a fixed order, separated by one
// space, and the mixed badge carries the number of species.
TEST(CombatFormation, RecordsAndBadges) {
    struct Case {
        const char* what;
        std::vector<int> kinds;
        FormationRanks ranks;
        Formation expected;
        const char* badges;
    };
    const int CH = SpriteArt::CHICKEN, SH = SpriteArt::SHEEP, CO = SpriteArt::COW, PI = SpriteArt::PIG,
              LL = SpriteArt::LLAMA, GO = SpriteArt::GOOSE;
    // The single chicken has C2 at 1 and still is not pure, since one animal makes no group of a
    // kind. Two sheep are both lone and pure, so those flags do not exclude each other. In the
    // last row the bonus field keeps its full 2.7 and only the multiplier is held at 1 + 1.8 =
    // 2.8, while the separate value factor is 1.9.
    const Case cases[] = {
        {"the empty list", {}, {2, 2, 2, 2}, Formation{}, ""},
        {"one chicken, C1 2, C2 1",
         {CH},
         {2, 1, 0, 0},
         {1, 1, 0.26, 1.26, true, false, false, false, 1.0},
         "少怪"},
        {"two sheep, C1 1, C2 2",
         {SH, SH},
         {1, 2, 0, 0},
         {2, 1, 0.3, 1.3, true, true, false, false, 1.12},
         "少怪 纯群"},
        {"six of five species, C3 2, C4 1",
         {CH, SH, CO, PI, LL, CH},
         {0, 0, 2, 1},
         {6, 5, 0.32, 1.32, false, false, true, true, 1.0},
         "混群×5 群收"},
        {"ranks without owners",
         {CH, SH, GO},
         {0, 0, 0, 0},
         {3, 3, 0, 1, false, false, false, false, 1.0},
         ""},
        {"the bonus is capped at 1.8",
         {CH, CH, CH, CH, CH},
         {0, 15, 0, 15},
         {5, 1, 2.7, 2.8, false, true, false, true, 1.9},
         "纯群 群收"},
    };
    for (const Case& c : cases) {
        const Formation f = Combat::formation_of(c.kinds, c.ranks);
        EXPECT_EQ(f.count, c.expected.count) << c.what;
        EXPECT_EQ(f.species, c.expected.species) << c.what;
        EXPECT_NEAR(f.bonus, c.expected.bonus, 1e-9) << c.what;
        EXPECT_NEAR(f.mult, c.expected.mult, 1e-9) << c.what;
        EXPECT_EQ(f.lone, c.expected.lone) << c.what;
        EXPECT_EQ(f.pure, c.expected.pure) << c.what;
        EXPECT_EQ(f.diverse, c.expected.diverse) << c.what;
        EXPECT_EQ(f.swarm, c.expected.swarm) << c.what;
        EXPECT_NEAR(f.pure_value_mult, c.expected.pure_value_mult, 1e-9) << c.what;
        EXPECT_EQ(Combat::formation_badges(f), c.badges) << c.what;
    }
}

// The group bonus stays outside the percentage: 1000 × 1.15 + 40 = 1190, where taking the
// percentage of both would give 1196. The leader factor covers the bonus too: 1001 × 2.2 = 2202.2,
// floored to 2202. It needs a fallen leader and a rank above 0, as the rows with a zero in either
// place show.
TEST(CombatIncome, ValuePercentGroupBonusAndTheLeaderFactor) {
    EXPECT_EQ(Combat::income_of(1000, 15.0, 40, 0, 0), 1190);
    EXPECT_EQ(Combat::income_of(999, 15.0, 0, 0, 2), 1148);  // floor(1148.85); no leader fell
    EXPECT_EQ(Combat::income_of(1000, 0.0, 0, 1, 1), 1500);
    EXPECT_EQ(Combat::income_of(1000, 0.0, 1, 1, 2), 2202);
    EXPECT_EQ(Combat::income_of(1000, 0.0, 0, 1, 0), 1000);
}

// The members read the day through the controller.
TEST(CombatOnTheDay, TargetsFormationAndQueriesFollowTheRunState) {
    testing::GameRig rig;
    Game& g = rig.game();
    g._reset_workday();
    // The three stand 0, 10 and 20.5 px from the circle's centre, so a radius of 10 puts the
    // second exactly on the edge and the third outside, and a radius of 30 reaches all.
    Animal* a = g.spawner->spawn(SpriteArt::CHICKEN, {240, 150}, 1.0);
    Animal* b = g.spawner->spawn(SpriteArt::SHEEP, {250, 150}, 1.0);
    Animal* c = g.spawner->spawn(SpriteArt::SHEEP, {260.5, 150}, 1.0);
    ASSERT_TRUE(a && b && c);
    // The boundary counts as inside; order is the field list's; finished animals are left out.
    EXPECT_EQ(g.combat->collect_targets({240, 150}, 10.0), (std::vector<Animal*>{a, b}));
    b->remaining = 0;
    EXPECT_EQ(g.combat->collect_targets({240, 150}, 30.0), (std::vector<Animal*>{a, c}));

    g.profile->set_stat_level("C1", 1);
    // The finished sheep still counts here: the formation is judged from the list it is given, and
    // leaving out finished animals is the job of collect_targets. Two animals of one kind are not
    // pure while C2 is at 0.
    const std::vector<Animal*> two = {b, c};
    const Formation f = g.combat->evaluate_formation(two);
    EXPECT_TRUE(f.lone);
    EXPECT_FALSE(f.pure);

    // The plain profile: hand, range 15.5, beat 0.86; a fever widens the circle and quickens the beat.
    EXPECT_NEAR(g.combat->radius(), 15.5, 1e-12);
    EXPECT_NEAR(g.combat->cycle(), 0.86, 1e-12);
    // The fever is a moment on the day's clock, so setting it ahead of elapsed starts it. The beat
    // becomes 0.86 / 1.4, about 0.614, well above the fever's lower limit, so the plain quotient
    // is expected.
    g.fever_until = g.elapsed + 3.0;
    EXPECT_NEAR(g.combat->radius(), 15.5 * 1.05, 1e-12);
    EXPECT_NEAR(g.combat->cycle(), 0.86 / 1.4, 1e-12);
    EXPECT_EQ(g._radius(), g.combat->radius());
    // The twin palms' burst counts only with the twin palms equipped.
    g.fever_until = 0.0;
    // The burst time is running but the hand is equipped, so the beat stays at 0.86. Switching the
    // tool alone, with the same time still running, brings it down to 0.86 / 1.55.
    g.wrist_until = g.elapsed + 1.0;
    EXPECT_NEAR(g.combat->cycle(), 0.86, 1e-12);
    g.profile->tool_index = Combat::TWIN_PALMS;
    EXPECT_NEAR(g.combat->cycle(), 0.86 / 1.55, 1e-12);

    // With no value stat and no leader the income is just 200 + 5, and the breakdown's parts add
    // up to the total.
    g.raw_value = 200;
    g.group_bonus = 5;
    EXPECT_EQ(g.combat->estimated_income(), 205);
    const Breakdown bd = g.combat->income_breakdown();
    EXPECT_EQ(bd.total, 205);
    EXPECT_EQ(bd.base, 200);
    EXPECT_EQ(bd.group, 5);
    EXPECT_EQ(bd.leader, 0);
    // No partner has earned gold or dealt damage, and -1 says so; index 0 would name the first
    // partner.
    EXPECT_EQ(bd.partner_mvp, -1);
}

}  // namespace
}  // namespace wendleby
