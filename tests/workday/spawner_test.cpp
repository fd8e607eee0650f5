// The spawner: capacity, batches, the species mix, staged entries, herd leaders, single spawns and the pool.
#include "workday/spawner.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using engine::INF;
using engine::Vec2;
using testing::GameRig;

constexpr int CH = SpriteArt::CHICKEN, RA = SpriteArt::RABBIT, GO = SpriteArt::GOOSE, SH = SpriteArt::SHEEP,
              LL = SpriteArt::LLAMA, PI = SpriteArt::PIG, CO = SpriteArt::COW;

// A controller with a reset day, ready for the spawner.
struct SpawnerRig : GameRig {
    // The reset comes first and the log is emptied after it, so calls logged while the day is set
    // up don't count in the tests that compare or count log entries.
    SpawnerRig() {
        game()._reset_workday();
        log.clear();
    }
    Spawner& sp() { return *game().spawner; }
    // Places animals in rows of 30, 10 px apart, with 30 px between rows; number 57 (from 0)
    // stands at (370, 150). They have no arrival target. The result of spawn is dropped, so asking
    // for more than the cap simply yields fewer animals.
    void fill(int n, int kind = CH) {
        for (int i = 0; i < n; ++i) sp().spawn(kind, {100.0 + (i % 30) * 10.0, 120.0 + (i / 30) * 30.0}, 1.0);
    }
};

// Capacity starts at 24 and gains 6 for each full 14 s, up to 48. At 42 s that is 24 + 3 * 6 = 42;
// at 89 s six steps would make 60, but the limit holds. A festival allows 58 from the first
// second.
TEST(SpawnerCapacity, GrowsOverTheDayAndIsTheCapOnAFestival) {
    SpawnerRig rig;
    Game& g = rig.game();
    const std::pair<double, int> cases[] = {{0.0, 24},  {13.9, 24}, {14.0, 30}, {27.99, 30},
                                            {42.0, 42}, {55.9, 42}, {56.0, 48}, {89.0, 48}};
    for (const auto& [t, cap] : cases) {
        g.elapsed = t;
        EXPECT_EQ(rig.sp().current_capacity(), cap) << "at " << t << " s";
    }
    g.festival_day = true;
    g.elapsed = 0.0;
    EXPECT_EQ(rig.sp().current_capacity(), 58);
}

// At the start of the day there is room for 24. With 23 on the field and a leader due, the last
// place is reserved and the batch adds nobody; with no leader scheduled, one of the four gets in.
TEST(SpawnerBatch, AScheduledLeaderKeepsAPlaceFree) {
    SpawnerRig rig;
    Game& g = rig.game();
    rig.fill(23);
    g.next_leader = 35.0;
    rig.sp().spawn_batch(4);
    EXPECT_EQ(g.animals.size(), 23u);
    g.next_leader = INF;
    rig.sp().spawn_batch(4);
    EXPECT_EQ(g.animals.size(), 24u);
}

TEST(SpawnerBatch, TwoGroupsInDifferentColumnsAndNoGateNearTheCircle) {
    SpawnerRig rig;
    Game& g = rig.game();
    g.spawn_rng.set_seed(3);
    rig.sp().spawn_batch(5);
    ASSERT_EQ(g.animals.size(), 5u);
    // Three animals and two, each group around its own column centre.
    auto column = [](const Animal* a) {
        return std::clamp(int(std::round((a->position().x - 118.0) / 122.0)), 0, 2);
    };
    // Relies on the field order: the first group is added in full before the second, so indices 0
    // to 2 belong together, and 3 with 4.
    for (int i = 1; i < 3; ++i) EXPECT_EQ(column(g.animals[size_t(i)]), column(g.animals[0]));
    EXPECT_EQ(column(g.animals[4]), column(g.animals[3]));
    EXPECT_NE(column(g.animals[0]), column(g.animals[3]));

    // The circle on the top gate: no batch ever walks in there, whatever the draw.
    int walked_top = 0;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        // Emptying the field for each seed keeps the capacity out of play; otherwise the later
        // batches would add nobody and the check would pass without testing anything.
        rig.sp().clear_animals();
        g.tool = Spawner::TOP_GATE + Vec2{0, 10};
        g.spawn_rng.set_seed(seed);
        rig.sp().spawn_batch(2);
        for (const Animal* a : g.animals) {
            // An animal that came through the top gate is known by two signs together: it still
            // has an arrival target and it stands on the gate's line, y = 73.
            if (a->has_arrival_target() && std::abs(a->position().y - 73.0) < 1e-9) ++walked_top;
        }
    }
    EXPECT_EQ(walked_top, 0);
}

// Weights go by entry order: the newest species gets 4500, then 3400 and 2500, and all older ones
// 1800 each. The filter limits the older group as a whole to 22, 15 or 9 % of the total. At level
// 1 the other three sum to 10400, so the group gets 10400 * 0.22 / 0.78 = 2933.33: 1466.67 each
// for two species, 733.33 each for four.
TEST(SpawnerMix, GapWeightsAndTheFilterCaps) {
    SpawnerRig rig;
    Game& g = rig.game();
    struct Case {
        std::vector<int> pool;
        int filter;
        std::vector<double> weights;
    };
    const Case cases[] = {
        {{CH, RA, GO, SH, LL}, 0, {1800, 1800, 2500, 3400, 4500}},
        {{CH, RA, GO, SH, LL}, 1, {1466.67, 1466.67, 2500, 3400, 4500}},
        {{CH, RA, GO, SH, LL}, 2, {917.65, 917.65, 2500, 3400, 4500}},
        {{CH, RA, GO, SH, LL}, 3, {514.29, 514.29, 2500, 3400, 4500}},
        {{CH, RA, GO, SH, LL, PI, CO}, 0, {1800, 1800, 1800, 1800, 2500, 3400, 4500}},
        {{CH, RA, GO, SH, LL, PI, CO}, 1, {733.33, 733.33, 733.33, 733.33, 2500, 3400, 4500}},
        {{CH, RA, GO, SH, LL, PI, CO}, 2, {458.82, 458.82, 458.82, 458.82, 2500, 3400, 4500}},
        {{CH, RA, GO, SH, LL, PI, CO}, 3, {257.14, 257.14, 257.14, 257.14, 2500, 3400, 4500}},
        {{CH, RA}, 3, {3400, 4500}},  // no old group: the filter changes nothing
        {{CH}, 0, {4500}},
    };
    for (const Case& c : cases) {
        g.profile->set_stat_level("E15", c.filter);
        g.active_species = c.pool;
        const SpeciesWeights w = rig.sp().species_weights_snapshot();
        ASSERT_EQ(w.size, int(c.pool.size()));
        for (size_t i = 0; i < c.pool.size(); ++i) {
            EXPECT_EQ(w.kinds[i], c.pool[i]);
            EXPECT_NEAR(w.weights[i], c.weights[i], 0.01)
                << "filter " << c.filter << " species " << c.pool[i];
        }
    }
    // The filter switch off: no cap.
    g.profile->set_stat_level("E15", 3);
    g.profile->filter_enabled = false;
    g.active_species = {CH, RA, GO, SH, LL};
    EXPECT_EQ(rig.sp().species_weights_snapshot().weight_of(CH), 1800.0);
    // An empty pool gives the chicken.
    g.active_species.clear();
    // The fallback is a single entry with a positive weight, so a roll still has something to
    // choose from.
    const SpeciesWeights none = rig.sp().species_weights_snapshot();
    EXPECT_EQ(none.size, 1);
    EXPECT_EQ(none.kinds[0], CH);
    EXPECT_EQ(none.weights[0], 100.0);
    EXPECT_EQ(rig.sp().roll_species(), CH);
}

TEST(SpawnerMix, RollsFollowTheWeights) {
    SpawnerRig rig;
    Game& g = rig.game();
    g.active_species = {CH, RA};  // 3400 : 4500
    g.spawn_rng.set_seed(11);
    int rabbits = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) rabbits += rig.sp().roll_species() == RA ? 1 : 0;
    // The expected share is 0.5696. Over 20000 rolls its standard deviation is about 0.0035, so
    // the tolerance is some four times that, and the fixed seed makes the outcome repeatable.
    EXPECT_NEAR(double(rabbits) / n, 4500.0 / 7900.0, 0.015);
}

TEST(SpawnerEntry, SlotsWelcomeBannerAndTheNextEntry) {
    SpawnerRig rig;
    Game& g = rig.game();
    struct Case {
        int kind;
        std::vector<double> offsets;
    };
    // Slots are 14 px apart and start at minus half the group's width: -28 for four animals, -21
    // for three. The row therefore reaches further to the left than to the right of the gate.
    const Case cases[] = {{RA, {-28, -14, 0, 14}}, {LL, {-21, -7, 7}}};
    for (const Case& c : cases) {
        rig.sp().clear_animals();
        // Index 1 is the species that enters now. The one behind it, the sheep, decides how long
        // the wait for the next entry is.
        g.species_queue = {CH, c.kind, SH};
        g.active_species = {CH};
        g.next_species_index = 1;
        g.elapsed = 10.4;
        rig.log.clear();
        rig.sp().release_next_species();
        ASSERT_EQ(g.animals.size(), c.offsets.size());
        for (size_t s = 0; s < c.offsets.size(); ++s) {
            const Animal* a = g.animals[s];
            EXPECT_DOUBLE_EQ(a->arrival_target.x, 240.0 + c.offsets[s]);
            EXPECT_GE(a->arrival_target.y, 73.0 + 34.0);
            EXPECT_LE(a->arrival_target.y, 73.0 + 68.0);
            EXPECT_DOUBLE_EQ(a->position().y, 73.0);  // from the top gate
            EXPECT_NEAR(a->position().x, 240.0, 10.0);
            EXPECT_EQ(a->entry_glow_timer, 2.6);
            EXPECT_EQ(a->kind, c.kind);
        }
        EXPECT_EQ(g.active_species, (std::vector<int>{CH, c.kind}));
        EXPECT_EQ(g.next_species_index, 2);
        EXPECT_EQ(g.welcome_kind, c.kind);
        EXPECT_DOUBLE_EQ(g.welcome_until, 10.4 + 5.0);
        EXPECT_DOUBLE_EQ(g.banner_until, 10.4 + 2.4);
        EXPECT_DOUBLE_EQ(g.next_species_at, 10.4 + g.profile->species_entry_delay(SH));
        const std::string name(Progression::ANIMALS[size_t(c.kind)]);
        // The banner shows whole seconds, so 10.4 appears as 10.
        EXPECT_EQ(g.banner_text, "10s · " + name + "群入场！");
        const std::vector<std::string> expected = {
            "hud.show_species_banner(" + std::to_string(c.kind) + "," + name + "群进场！)",
            "audio.play_sfx(gate,SFX,-4,1,0.04,0.12)",
        };
        // Compares the entire log, so a repeated banner, an extra sound or a changed order fails
        // as well.
        EXPECT_EQ(rig.log.calls, expected);
    }
    // The last entry leaves nothing scheduled; a release past the queue only clears the time.
    g.next_species_index = 2;
    rig.sp().release_next_species();
    EXPECT_EQ(g.next_species_at, INF);
    rig.sp().release_next_species();
    EXPECT_EQ(g.next_species_at, INF);
}

// A rabbit entry normally brings four. The field is already beyond the 24 allowed at this time of
// day, yet one still enters: an entry is held back only by the hard cap of 58.
TEST(SpawnerEntry, AtFiftySevenAnimalsOnlyTheFirstIsAddedAndOnlyItGlows) {
    SpawnerRig rig;
    Game& g = rig.game();
    rig.fill(57);
    g.species_queue = {CH, RA};
    g.next_species_index = 1;
    rig.sp().release_next_species();
    ASSERT_EQ(g.animals.size(), 58u);
    EXPECT_EQ(g.animals.back()->kind, RA);
    EXPECT_EQ(g.animals.back()->entry_glow_timer, 2.6);
    int glowing = 0;
    // Counts the glow over the whole field, because the three spawns that found no place must not
    // mark an animal that was already there.
    for (const Animal* a : g.animals) glowing += a->entry_glow_timer > 0.0 ? 1 : 0;
    EXPECT_EQ(glowing, 1);
}

// A leader's tier is its number within the day, and each arrival schedules the next one or sets
// the time to INF. Both the E10 rank and the length of the day limit how many come: at rank 3, 60
// s allows one, 75 s two and 90 s three.
TEST(SpawnerLeader, TiersFollowTheRankAndTheDayLength) {
    SpawnerRig rig;
    Game& g = rig.game();
    g.profile->set_stat_level("E10", 2);
    g.day_seconds = 90;
    g.elapsed = 35.0;
    rig.sp().spawn_leader();
    ASSERT_EQ(g.animals.size(), 1u);
    EXPECT_EQ(g.animals[0]->leader_tier, 1);
    EXPECT_EQ(g.animals[0]->kind, SpriteArt::LEADER);
    EXPECT_EQ(g.banner_text, "1 阶牧群领主降临！");
    EXPECT_DOUBLE_EQ(g.next_leader, 57.0);
    g.elapsed = 57.0;
    rig.sp().spawn_leader();
    EXPECT_EQ(g.animals.back()->leader_tier, 2);
    EXPECT_EQ(g.next_leader, INF);  // at rank 2 there is no third
    EXPECT_TRUE(rig.sp().leader_active());
    EXPECT_EQ(rig.log.count("audio.play_sfx(leader_spawn,SFX,-1.5,1,0.02,0.25)"), 2u);
    EXPECT_EQ(rig.log.count("hud.show_species_banner(6,"), 2u);

    // Most leaders by day length at E10 rank 3.
    g.profile->set_stat_level("E10", 3);
    const std::pair<int, int> most[] = {{30, 1}, {40, 1}, {60, 1}, {75, 2}, {90, 3}};
    for (const auto& [seconds, count] : most) {
        rig.sp().clear_animals();
        // This count is kept apart from the animals on the field, so it is set back by hand for
        // each day length.
        g.leaders_spawned = 0;
        g.day_seconds = seconds;
        g.elapsed = 0.0;
        int spawned = 0;
        g.next_leader = 0.0;
        // Jumps from one scheduled time to the next until nothing is due. The limit of 5 ends the
        // loop if the schedule keeps going, and the count then fails the check.
        while (std::isfinite(g.next_leader) && spawned < 5) {
            g.elapsed = g.next_leader;
            rig.sp().spawn_leader();
            ++spawned;
        }
        EXPECT_EQ(spawned, count) << seconds << " s";
    }
}

// A full field postpones the leader by 0.35 s and leaves the count alone, so the one that finally
// gets in is still tier 1.
TEST(SpawnerLeader, RetriesAfterAThirdOfASecondWhileTheFieldIsFull) {
    SpawnerRig rig;
    Game& g = rig.game();
    g.profile->set_stat_level("E10", 1);
    g.next_leader = 35.0;
    g.elapsed = 35.0;
    rig.fill(rig.sp().current_capacity());  // 36 at 35 s
    rig.sp().spawn_leader();
    EXPECT_DOUBLE_EQ(g.next_leader, 35.35);
    EXPECT_EQ(g.leaders_spawned, 0);
    EXPECT_EQ(g.animals.size(), 36u);
    // Once a place frees up the retry brings it in.
    rig.sp().recycle(g.animals.back());
    g.animals.pop_back();
    g.elapsed = g.next_leader;
    rig.sp().spawn_leader();
    EXPECT_EQ(g.leaders_spawned, 1);
    EXPECT_EQ(g.animals.back()->leader_tier, 1);
}

TEST(SpawnerReplacement, WaitsForRoomThenComesEverySixteenthOfASecond) {
    SpawnerRig rig;
    Game& g = rig.game();
    rig.fill(24);
    g.replacement_queue = 2;
    g.elapsed = 3.0;
    rig.sp().spawn_replacement();
    EXPECT_DOUBLE_EQ(g.next_replacement, 3.15);
    EXPECT_EQ(g.replacement_queue, 2);
    rig.sp().recycle(g.animals.back());
    g.animals.pop_back();
    rig.sp().spawn_replacement();
    EXPECT_EQ(g.animals.size(), 24u);
    EXPECT_EQ(g.replacement_queue, 1);
    EXPECT_DOUBLE_EQ(g.next_replacement, 3.16);
    EXPECT_FALSE(g.animals.back()->has_arrival_target());  // never through a gate
}

TEST(SpawnerSpawn, SerialsFromOnePoolLastInFirstOutAndTheCap) {
    SpawnerRig rig;
    Game& g = rig.game();
    Animal* first = rig.sp().spawn(GO, {200, 150}, 0.0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->serial, 1);
    EXPECT_TRUE(g.seen[size_t(GO)]);
    EXPECT_EQ(first->parent(), g.animal_layer);
    EXPECT_TRUE(first->visible());
    EXPECT_EQ(g.animals.back(), first);

    Animal* a = rig.sp().spawn(CH, {210, 150}, 0.0);
    Animal* b = rig.sp().spawn(CH, {220, 150}, 0.0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->serial, 3);
    rig.sp().clear_animals();
    EXPECT_TRUE(g.animals.empty());
    ASSERT_EQ(g.animal_pool.size(), 3u);
    EXPECT_FALSE(b->visible());
    // Recycled in field order, so the last one of the field comes back first.
    EXPECT_EQ(rig.sp().spawn(CH, {200, 150}, 0.0), b);
    EXPECT_EQ(rig.sp().spawn(CH, {200, 150}, 0.0), a);
    // A reused node gets a new serial: 1 to 3 went to the first animals, 4 and 5 to these two.
    EXPECT_EQ(g.serial, 5);

    rig.sp().clear_animals();
    rig.fill(58);
    EXPECT_EQ(g.animals.size(), 58u);
    EXPECT_EQ(rig.sp().spawn(CH, {200, 150}, 0.0), nullptr);
    // Read after the refused spawn, so it also shows that a refusal uses up no serial.
    EXPECT_EQ(g.serial, 5 + 58);
    // Departing animals count toward the cap too.
    g.departing.push_back(g.animals.back());
    g.animals.pop_back();
    EXPECT_EQ(rig.sp().spawn(CH, {200, 150}, 0.0), nullptr);
    // A day creates no node once the pool holds the largest crowd.
    const size_t nodes = g.animal_layer->child_count();
    rig.sp().clear_animals();
    rig.fill(58);
    EXPECT_EQ(g.animal_layer->child_count(), nodes);
}

TEST(SpawnerSpawn, RecordSetUpFromTheProfile) {
    SpawnerRig rig;
    Game& g = rig.game();
    g.profile->set_stat_level("S6", 2);
    g.elapsed = 4.5;
    // The fifth argument is the arrival target and an infinite one means none. The sixth, set to 1
    // for the next animal, forces gold.
    Animal* a = rig.sp().spawn(RA, {200, 150}, 0.0, 0, Vec2{220, 160});
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->speed_factor, 0.88);
    EXPECT_EQ(a->born_at, 4.5);
    EXPECT_EQ(a->arrival_target, (Vec2{220, 160}));
    EXPECT_EQ(a->perk_reaction_damp, 1.0);
    EXPECT_FALSE(a->golden);
    Animal* gold = rig.sp().spawn(CH, {200, 150}, 0.0, 0, Vec2::inf(), 1);
    EXPECT_TRUE(gold->golden);
    // Without E9 no animal is golden by chance.
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(rig.sp().spawn(CH, {200, 150}, 0.0)->golden);
}

TEST(SpawnerOpening, TargetsInTheCircleOfTheNewestSpeciesAndTheFlocks) {
    SpawnerRig rig;
    Game& g = rig.game();
    // One species: every opening animal is a chicken, the first three stand in the circle.
    rig.sp().spawn_opening();
    ASSERT_EQ(g.animals.size(), 10u);
    // All three lie within 10 px of (240, 150) and start with a zero heading, so they stand still
    // at first.
    const Vec2 offsets[] = {{5.85, -3.9}, {9.75, 0.65}, {5.85, 5.2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(g.animals[size_t(i)]->position().x, 240.0 + offsets[i].x, 1e-9);
        EXPECT_NEAR(g.animals[size_t(i)]->position().y, 150.0 + offsets[i].y, 1e-9);
        EXPECT_EQ(g.animals[size_t(i)]->direction, (Vec2{}));
    }
    for (const Animal* a : g.animals) EXPECT_EQ(a->kind, CH);
    for (size_t i = 3; i < g.animals.size(); ++i) {
        // The other seven are dealt to the three flocks in turn: index 3 goes to flock 0, 4 to 1,
        // 5 to 2, 6 to 0 again. Each lands in a ring 16 to 34 px from its flock's centre, and the
        // small allowance absorbs rounding at the ring's edges.
        const double d = g.animals[i]->position().distance_to(Spawner::OPENING_FLOCKS[i % 3]);
        EXPECT_GE(d, 16.0 - 1e-9);
        EXPECT_LE(d, 34.0 + 1e-9);
        EXPECT_FALSE(g.animals[i]->has_arrival_target());
    }
    // Several species: the targets are of the newest.
    rig.sp().clear_animals();
    g.active_species = {CH, RA, GO};
    rig.sp().spawn_opening();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g.animals[size_t(i)]->kind, GO);
    // A festival opens with 14 more, within the capacity.
    rig.sp().clear_animals();
    g.festival_day = true;
    rig.sp().spawn_opening();
    // 10 + 14 = 24, well under the 58 a festival allows.
    EXPECT_EQ(g.animals.size(), 24u);
}

}  // namespace
}  // namespace wendleby
