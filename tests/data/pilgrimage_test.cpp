/*
 * Checks the pilgrimage, which ends a cleared season, pays seals and starts the next one. The
 * preview works out the payment from the current profile without changing it, and performing the
 * pilgrimage pays that sum and then resets the season's progress. Star cores outlast the reset and
 * decide what the new season begins with. The tests cover the terms of the payment, a refused
 * attempt, what is reset or kept, and the order of the seasons.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/progression.hpp"

namespace wendleby {
namespace {

using Json = nlohmann::ordered_json;

std::vector<RankMap::Entry> entries(const RankMap& map) {
    return {map.begin(), map.end()};
}

TEST(PilgrimagePreview, SealTerms) {
    struct Case {
        const char* what;
        int64_t season_count, coins, stars, plumes, clear_day, season_days;
        int sc8;
        // Filled by position: base, coin, star, plume and speed terms, then the SC8 factor, the
        // raw sum and the rounded total. The fourth pilgrimage gives 14 + 6 + 3 + 3 + 3 = 29, and
        // 29 × 1.3 = 37.7 becomes 38.
        PilgrimagePreview expected;
    };
    // The total is rounded to the nearest whole number in doubles, which matters near a half: 10 ×
    // 1.15 gives 11.5 and becomes 12, while 50 × 1.15 lands just under 57.5 and becomes 57. A
    // change in the order of the arithmetic could shift such totals.
    const Case cases[] = {
        {"first season, cleared on day 30", 0, 0, 0, 0, 30, 30, 0, {8, 0, 0, 0, 6, 1.0, 14, 14}},
        {"fourth pilgrimage", 3, 5'000'000, 95, 20, 70, 75, 2, {14, 6, 3, 3, 3, 1.3, 29, 38}},
        {"the largest total", 6, 2'048'000'000, 360, 96, 50, 80, 3, {20, 24, 12, 16, 6, 1.45, 78, 113}},
        {"every term past its cap",
         40,
         COUNTER_MAX,
         100'000,
         100'000,
         1,
         1,
         9,
         {20, 24, 12, 16, 6, 1.45, 78, 113}},
        {"raw 50 with SC8 at 1: 57.49999... in doubles",
         0,
         2'048'000'000,
         360,
         0,
         40,
         40,
         1,
         {8, 24, 12, 0, 6, 1.15, 50, 57}},
        {"raw 10", 0, 0, 60, 0, 0, 0, 1, {8, 0, 2, 0, 0, 1.15, 10, 12}},
        {"an older file without the clear day: the season's days count",
         0,
         0,
         0,
         0,
         0,
         60,
         0,
         {8, 0, 0, 0, 3, 1.0, 11, 11}},
        {"a slow clear", 0, 0, 0, 0, 91, 91, 0, {8, 0, 0, 0, 0, 1.0, 8, 8}},
    };
    for (const Case& c : cases) {
        Progression p;
        p.season_count = c.season_count;
        p.coins = c.coins;
        p.stars = c.stars;
        p.plumes = c.plumes;
        p.season_clear_day = c.clear_day;
        p.season_days = c.season_days;
        p.star_cores.set("SC8", c.sc8);
        EXPECT_EQ(p.preview_pilgrimage(), c.expected) << c.what;
    }
}

TEST(PilgrimagePreview, CoinBonusByDoubling) {
    // Two seals at the first million and two more per doubling, so 5'000'000 still counts as
    // 4'000'000 and gives 6. 2'048'000'000 is eleven doublings, 2 + 22 = 24, and more coins add
    // nothing.
    const std::pair<int64_t, int64_t> cases[] = {{0, 0},         {999'999, 0},        {1'000'000, 2},
                                                 {1'999'999, 2}, {2'000'000, 4},      {4'000'000, 6},
                                                 {5'000'000, 6}, {2'048'000'000, 24}, {COUNTER_MAX, 24}};
    for (const auto& [coins, bonus] : cases) {
        EXPECT_EQ(Seasons::preview_pilgrimage_seals(coins, 0, 0, 0, 0, 0, 0).coins_bonus, bonus) << coins;
    }
}

TEST(Pilgrimage, NotClearedChangesNothing) {
    Progression p;
    p.coins = 5'000;
    p.season_seals = 4;
    p.levels.set("N1_1", 2);
    p.season_days = 12;
    const PilgrimageResult result = p.perform_pilgrimage();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.earned, 0);
    EXPECT_EQ(p.coins, 5'000);
    EXPECT_EQ(p.season_seals, 4);
    EXPECT_EQ(p.levels.get("N1_1"), 2);
    EXPECT_EQ(p.season_count, 0);
    EXPECT_EQ(p.season_days, 12);
}

// Fills nearly all parts of a profile with values unlike the defaults, so that a field wrongly
// reset or wrongly kept shows up.
TEST(Pilgrimage, ResetsTheSeasonAndKeepsTheRest) {
    Progression p;
    p.coins = 3'000'000;
    p.stars = 40;
    p.plumes = 7;
    p.unlocked_ring = 7;
    p.levels.set("N1_1", 2);
    p.levels.set("X3", 1);
    p.levels.set("S3", 1);
    p.granted_tech.set("N1_1", 1);
    p.duration_index = 3;
    p.tool_index = 2;
    p.festival = true;
    p.season_days = 30;
    p.season_cleared = true;
    p.season_clear_day = 30;
    p.ceremony_shown_season = 0;
    p.season_seals = 1;
    p.star_cores.set("SC2", 3);
    p.star_cores.set("SC3", 2);
    p.days = 30;
    p.total_play_seconds = 2500;
    p.records = Json{{"gold", 15'000'000}};
    p.achievements = {"0", "21"};
    p.codex.completed[7] = 40;
    p.tutorial_flags = {"moved"};
    p.filter_enabled = false;
    p.sync_theme_unlocks();
    p.set_selected_theme("maple_wheat");

    // Must be taken before the pilgrimage, which clears the coins, stars, plumes and days it is
    // computed from.
    const PilgrimagePreview preview = p.preview_pilgrimage();
    const PilgrimageResult result = p.perform_pilgrimage();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.preview, preview);
    EXPECT_EQ(result.earned, preview.total);
    // The base, then 3'000'000 coins, 40 stars, 7 plumes and a clear on day 30. SC8 is not owned,
    // so the sum is not multiplied.
    EXPECT_EQ(preview.total, 8 + 4 + 1 + 1 + 6);
    // Earned seals are added to the balance of 1, while the lifetime total counts only the earned
    // ones.
    EXPECT_EQ(p.season_seals, 1 + result.earned);
    EXPECT_EQ(p.total_seals_earned, result.earned);

    // The new season: summer, with SC2 at 3 and SC3 at 2.
    EXPECT_EQ(result.season_index, 1);
    EXPECT_EQ(result.season_count, 1);
    EXPECT_EQ(result.season_rule.name, "夏·炽浪");
    // The starting wallet from SC2 replaces the old one; nothing of the 3'000'000 coins carries
    // over.
    EXPECT_EQ(p.wallet(), (CurrencyAmounts{2500, 8, 1}));
    EXPECT_EQ(p.unlocked_ring, 2);
    // N1_1 falls from 2 to 1 because the levels are emptied first and then granted again by SC3.
    // X3 and S3, which SC3 does not grant, are gone.
    EXPECT_EQ(entries(p.levels), (std::vector<RankMap::Entry>{{"N1_1", 1}, {"E1_1", 1}, {"S1", 1}}));
    // Nothing has been bought yet, so the levels and the granted ranks are the same.
    EXPECT_EQ(entries(p.granted_tech), entries(p.levels));
    EXPECT_EQ(p.tool_index, 1);
    EXPECT_EQ(p.duration_index, 0);
    EXPECT_FALSE(p.festival);
    EXPECT_EQ(p.season_days, 0);
    EXPECT_FALSE(p.season_cleared);
    EXPECT_EQ(p.season_clear_day, 0);
    // -1 stands for no season, so the ceremony can be shown again.
    EXPECT_EQ(p.ceremony_shown_season, -1);

    // Kept.
    EXPECT_EQ(p.core_level("SC2"), 3);
    EXPECT_EQ(p.days, 30);
    EXPECT_EQ(p.total_play_seconds, 2500);
    EXPECT_EQ(p.records, (Json{{"gold", 15'000'000}}));
    EXPECT_EQ(p.achievements, (std::vector<std::string>{"0", "21"}));  // medal 43 waits for the next check
    EXPECT_EQ(p.codex.completed[7], 40);
    EXPECT_EQ(p.tutorial_flags, std::vector<std::string>{"moved"});
    EXPECT_FALSE(p.filter_enabled);
    EXPECT_EQ(p.selected_theme, "maple_wheat");
    EXPECT_TRUE(p.is_theme_unlocked("festival_manor"));
}

TEST(Pilgrimage, SeasonOrder) {
    Progression p;
    EXPECT_EQ(p.season_display_name(), "首季·原野");
    EXPECT_EQ(p.next_season_rule().name, "夏·炽浪");
    EXPECT_FALSE(p.pilgrimage_unlocked());
    EXPECT_FALSE(p.can_pilgrimage());

    // The name of the first season does not return: after winter the cycle goes on with 春·萌芽 and
    // then summer again.
    const char* const expected[] = {"夏·炽浪", "秋·鎏金", "冬·霜铃", "春·萌芽", "夏·炽浪"};
    for (const char* name : expected) {
        // Needed in each round, because the pilgrimage clears the flag and would otherwise be
        // refused.
        p.season_cleared = true;
        EXPECT_TRUE(p.pilgrimage_unlocked());
        ASSERT_TRUE(p.perform_pilgrimage().ok);
        EXPECT_EQ(p.season_display_name(), name);
        EXPECT_FALSE(p.can_pilgrimage());
        EXPECT_TRUE(p.pilgrimage_unlocked());  // seals and seasons done keep the screen on offer
        // Index 3 is winter, where the next index wraps round to 0.
        if (p.season_index == 3) {
            EXPECT_EQ(p.next_season_rule().name, "春·萌芽");
        }
    }
    EXPECT_EQ(p.season_count, 5);

    // Seals alone put the pilgrimage screen on offer (its star-core tab).
    Progression q;
    q.total_seals_earned = 1;
    EXPECT_TRUE(q.pilgrimage_unlocked());
}

}  // namespace
}  // namespace wendleby
