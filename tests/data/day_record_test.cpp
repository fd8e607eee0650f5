#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/progression.hpp"

namespace wendleby {
namespace {

using Json = nlohmann::ordered_json;

DayResult festival_day(int64_t gold) {
    DayResult day;
    day.gold = gold;
    day.festival = true;
    day.seconds = 90;
    return day;
}

TEST(DayRecord, CountersBestsAndTotals) {
    Progression p;
    p.records = Json{{"gold", 500}, {"finished", 40}, {"partner_gold", {1, 2}}, {"leaders", 3}};
    DayResult day;
    day.gold = 400;  // below the record
    day.stars = 7;
    day.finished = 41;
    day.leaders = 2;
    day.seconds = 50;
    day.stock = {5, 0, 0, 0, 0, 0, 0, 1};
    day.partner_gold = {{10, 20, 30}};
    day.partner_mvp = 2;
    day.gifts_opened = 4;
    day.double_edge_opened = 1;
    EXPECT_TRUE(p.record_day(day));
    EXPECT_EQ(p.days, 1);
    EXPECT_EQ(p.season_days, 1);
    EXPECT_EQ(p.total_play_seconds, 50);
    EXPECT_EQ(p.records["gold"], 500);
    EXPECT_EQ(p.records["stars"], 7);
    EXPECT_EQ(p.records["finished"], 41);
    EXPECT_FALSE(p.records.contains("plumes"));  // a zero day sets no best
    EXPECT_EQ(p.records["stock"], Json({5, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(p.records["leaders"], 5);
    EXPECT_EQ(p.records["gifts_opened"], 4);
    EXPECT_EQ(p.records["double_edge_opened"], 1);
    EXPECT_EQ(p.records["partner_gold"], Json({11, 22, 30}));  // padded to three, then added
    EXPECT_EQ(p.records["partner_mvp_counts"], Json({0, 0, 1}));

    // A day that beats nothing is no new record.
    DayResult quiet;
    quiet.partner_mvp = -1;
    EXPECT_FALSE(p.record_day(quiet));
    EXPECT_EQ(p.records["partner_mvp_counts"], Json({0, 0, 1}));
}

TEST(DayRecord, LeaderTimeOnlyWhenFiniteAndFaster) {
    Progression p;
    EXPECT_FALSE(p.record_day(DayResult{}));  // infinite: no record, no key
    EXPECT_FALSE(p.records.contains("leader_time"));
    DayResult day;
    day.leader_time = 12.5;
    EXPECT_TRUE(p.record_day(day));
    EXPECT_DOUBLE_EQ(p.records["leader_time"].get<double>(), 12.5);
    day.leader_time = 13.0;
    EXPECT_FALSE(p.record_day(day));
    EXPECT_FALSE(p.record_day(DayResult{}));
    EXPECT_DOUBLE_EQ(p.records["leader_time"].get<double>(), 12.5);
}

TEST(DayRecord, StockOfAnOlderFileGainsTheRabbit) {
    Progression p;
    p.records["stock"] = {1, 2, 3, 4, 5, 6, 7};
    DayResult day;
    day.stock = {1, 1, 1, 1, 1, 1, 1, 9};
    p.record_day(day);
    EXPECT_EQ(p.records["stock"], Json({2, 3, 4, 5, 6, 7, 8, 9}));

    // A stored total near the file's bound stops there.
    p.records["leaders"] = COUNTER_MAX - 1;
    day.leaders = 5;
    p.record_day(day);
    EXPECT_EQ(p.records["leaders"], COUNTER_MAX);
}

TEST(DayRecord, Codex) {
    // With per-species counts: finished, best day and golden.
    Progression p;
    p.codex.best_day[0] = 9;
    DayResult day;
    day.leaders = 2;
    day.completed_by_kind = {{7, 0, 0, 0, 0, 3, 2, 11}};
    day.golden_by_kind = {{1, 0, 0, 0, 0, 0, 0, 2}};
    p.record_day(day);
    EXPECT_EQ(p.codex.completed, (std::vector<int64_t>{7, 0, 0, 0, 0, 3, 2, 11}));
    EXPECT_EQ(p.codex.best_day, (std::vector<int64_t>{9, 0, 0, 0, 0, 3, 2, 11}));
    EXPECT_EQ(p.codex.golden, (std::vector<int64_t>{1, 0, 0, 0, 0, 0, 0, 2}));

    // Without them only the defeated leaders count, towards the herd leader.
    Progression q;
    DayResult bare;
    bare.leaders = 3;
    q.record_day(bare);
    EXPECT_EQ(q.codex.completed, (std::vector<int64_t>{0, 0, 0, 0, 0, 0, 3, 0}));
    EXPECT_EQ(q.codex.best_day, (std::vector<int64_t>(8, 0)));
}

TEST(DayRecord, FestivalGoal) {
    struct Case {
        int64_t gold;
        bool festival;
        bool won;
    };
    const Case cases[] = {{15'000'000, true, true}, {14'999'999, true, false}, {20'000'000, false, false}};
    for (const Case& c : cases) {
        Progression p;
        DayResult day = festival_day(c.gold);
        day.festival = c.festival;
        p.record_day(day);
        EXPECT_EQ(p.season_cleared, c.won) << c.gold;
        EXPECT_EQ(p.records.contains("festival_day"), c.won) << c.gold;
    }
}

TEST(DayRecord, SeasonClears) {
    Progression p;
    p.days = 29;
    p.season_days = 29;
    p.total_play_seconds = 2000;
    EXPECT_TRUE(p.record_day(festival_day(15'000'000)));
    EXPECT_EQ(p.records["festival_day"], 30);
    EXPECT_EQ(p.records["festival_time"], 2090);
    EXPECT_EQ(p.records["best_season_clear"], 30);
    EXPECT_TRUE(p.season_cleared);
    EXPECT_EQ(p.season_clear_day, 30);
    EXPECT_TRUE(p.seasons_cleared_set.empty());  // the first season never enters the set
    EXPECT_TRUE(p.is_theme_unlocked("festival_manor"));

    // A second win in the same season changes no record.
    const Json before = p.records;
    EXPECT_FALSE(p.record_day(festival_day(15'000'000)));
    for (const char* key : {"festival_day", "festival_time", "best_season_clear", "gold"}) {
        EXPECT_EQ(p.records[key], before[key]) << key;
    }
    EXPECT_EQ(p.season_clear_day, 30);

    // A later season adds its index once, and a faster clear replaces the best.
    p.season_count = 1;
    p.season_index = 1;
    p.season_days = 19;
    p.season_cleared = false;
    p.season_clear_day = 0;
    EXPECT_TRUE(p.record_day(festival_day(15'000'000)));
    EXPECT_EQ(p.seasons_cleared_set, std::vector<int>{1});
    EXPECT_EQ(p.records["best_season_clear"], 20);
    EXPECT_EQ(p.records["festival_day"], 30);  // set once
    p.record_day(festival_day(15'000'000));
    EXPECT_EQ(p.seasons_cleared_set, std::vector<int>{1});
}

TEST(DayRecord, SettlementMedals) {
    Progression p;
    DayResult day;
    day.gold = 12'000'000;
    p.record_day(day);
    EXPECT_EQ(p.last_unlocked_achievements, (std::vector<int>{0, 3, 4, 24, 25, 26}));
    EXPECT_EQ(p.achievements, (std::vector<std::string>{"0", "3", "4", "24", "25", "26"}));
    EXPECT_EQ(p.stars, 2);

    // The same counts from a live check unlock none of them.
    Progression live;
    AchievementContext context;
    context.gold = 12'000'000;
    EXPECT_TRUE(live.evaluate_achievements(context).empty());
    EXPECT_TRUE(live.achievements.empty());

    // The next day replaces the list, and a held medal pays no second reward.
    p.achievements.push_back("7");
    DayResult big_beat;
    big_beat.group = 8;
    p.record_day(big_beat);
    EXPECT_EQ(p.last_unlocked_achievements, std::vector<int>{6});
    EXPECT_EQ(p.stars, 2);
}

}  // namespace
}  // namespace wendleby
