// Settlement: the settlement star of W4 and the day caps after it, the wallet, the day record with every
// field, a save that fails, and the results handed to the interface (at once under the test profile, after
// the delay otherwise); then the main road of a demo day from "start" to its results, at 30 and 60 ticks a
// second.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using engine::Vec2;

class GameSettle : public ::testing::Test {
  protected:
    void day() {
        rig.start_day();
        ASSERT_EQ(g().state, Game::State::DAY);
    }
    Game& g() { return rig.game(); }
    testing::GameRig rig;
};

TEST_F(GameSettle, TheSettlementStarNeedsTwentyFourRawAndGrowsWithTheDurationTier) {
    struct Case {
        const char* what;
        int w4, w2;
        bool festival;
        int64_t raw;
        int64_t stars;
    };
    const Case cases[] = {
        {"23 raw is not enough", 1, 0, false, 23, 0}, {"24 raw at tier 0", 1, 0, false, 24, 1},
        {"24 raw at tier 1", 1, 1, false, 24, 1},     {"24 raw at tier 3", 1, 3, false, 24, 3},
        {"without W4", 0, 3, false, 500, 0},
    };
    for (const Case& c : cases) {
        g().profile->set_stat_level("W4", c.w4);
        g().profile->set_stat_level("W2", c.w2);
        ASSERT_EQ(g().profile->level("W2"), c.w2) << c.what;
        day();
        g().raw_value = c.raw;
        const int64_t before = g().profile->stars;
        g()._settle();
        ASSERT_EQ(g().state, Game::State::RESULTS);
        EXPECT_EQ(g().star_income, c.stars) << c.what;
        EXPECT_EQ(g().profile->stars - before, c.stars) << c.what;
    }
}

TEST_F(GameSettle, TheDayCapsApplyAfterTheAward) {
    g().profile->set_stat_level("W4", 1);
    day();
    const int cap = g().profile->star_cap_for_tier(0, false);
    g().raw_value = 24;
    g().star_income = cap;  // the award would lift it one above
    g().plume_income = 1000000;
    g()._settle();
    EXPECT_EQ(g().star_income, cap);
    EXPECT_EQ(g().plume_income, g().profile->plume_cap_for_tier(0));
}

TEST_F(GameSettle, TheWalletTheRecordAndTheResultsOfADay) {
    day();
    g().raw_value = 200;
    g().group_bonus = 7;
    g().completed_count = 12;
    g().largest_group = 4;
    g().group_events = 2;
    g().stock[SpriteArt::SHEEP] = 5;
    g().completed_by_kind[SpriteArt::SHEEP] = 3;
    g().fever_count = 1;
    const DayResult r = g()._day_result(g().combat->income_breakdown());
    EXPECT_EQ(r.finished, 12);
    EXPECT_EQ(r.group, 4);
    EXPECT_EQ(r.groups, 2);
    EXPECT_EQ(r.fevers, 1);
    EXPECT_EQ(r.stock[SpriteArt::SHEEP], 5);
    ASSERT_TRUE(r.completed_by_kind && r.golden_by_kind && r.partner_gold);
    EXPECT_EQ((*r.completed_by_kind)[SpriteArt::SHEEP], 3);
    EXPECT_EQ(r.partner_mvp, -1);
    EXPECT_EQ(r.seconds, g().day_seconds);
    EXPECT_FALSE(r.festival);
    EXPECT_TRUE(std::isinf(r.leader_time));

    const int64_t coins = g().profile->coins;
    const int64_t days = g().profile->days;
    g()._settle();
    EXPECT_EQ(g().income, 207);
    EXPECT_EQ(g().profile->coins - coins, 207);
    EXPECT_EQ(g().profile->days, days + 1);
    EXPECT_EQ(g().profile->codex_completed(SpriteArt::SHEEP), 3);
    EXPECT_TRUE(g().notice.empty());
    // Under the test profile the results open at once and the save stays in memory.
    ASSERT_EQ(rig.hud->results.size(), 1u);
    const ResultsInfo& info = rig.hud->results.front();
    EXPECT_EQ(info.payout, (std::array<int64_t, 3>{207, g().star_income, g().plume_income}));
    EXPECT_EQ(info.stock[SpriteArt::SHEEP], 5);
    // The breakdown is the one the day was paid by, before the medals of the day raised the value bonus.
    EXPECT_EQ(info.plan.breakdown.total, 207);
    EXPECT_EQ(info.wallet.coins, g().profile->coins);
    EXPECT_EQ(g().test_slots.count(g().active_slot), 1u);
    EXPECT_EQ(rig.audio->current_track(), "menu");
}

TEST(GameSettleOnDisk, AFailedSaveKeepsTheDayAndSaysSoAndTheResultsWait) {
    testing::TempDataDir dir;
    testing::RigConfig config;
    config.args = {"--seed=7"};
    config.platform.real_display = true;
    testing::GameRig rig(config);
    Game& g = rig.game();
    ASSERT_FALSE(g.test_profile);
    rig.start_day();
    ASSERT_EQ(g.state, Game::State::DAY);
    g.raw_value = 50;

    // The data directory lies under a plain file, so no write can succeed.
    const std::string blocker = dir.path + "blocker";
    std::FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    engine::set_user_data_dir(blocker + "/");
    const int64_t coins = g.profile->coins;
    g._settle();
    engine::set_user_data_dir(dir.path);
    std::remove(blocker.c_str());

    EXPECT_EQ(g.notice, "结算尚未保存");
    EXPECT_EQ(g.profile->coins - coins, 50);
    EXPECT_EQ(g.state, Game::State::RESULTS);
    // The results open 0.24 s later.
    EXPECT_TRUE(rig.hud->results.empty());
    rig.ticks(12);
    EXPECT_TRUE(rig.hud->results.empty());
    rig.ticks(4);
    ASSERT_EQ(rig.hud->results.size(), 1u);
    EXPECT_EQ(rig.hud->results.front().notice, "结算尚未保存");
}

// The main road: "start" arms the day, a pointer move of 8 px inside the field starts it, the day runs to
// its settlement and the results carry what the day gathered.
struct RoadOutcome {
    std::array<int64_t, 8> stock{};
    std::array<int64_t, 3> payout{};
    Breakdown breakdown;
    CurrencyAmounts wallet;
    int64_t days = 0;
    int64_t codex_total = 0;
    int pulses = 0;
    bool operator==(const RoadOutcome&) const = default;
};

RoadOutcome run_main_road(double dt) {
    testing::RigConfig config;
    config.args = {"--demo-test", "--seed=11"};
    testing::GameRig rig(config);
    Game& g = rig.game();
    EXPECT_TRUE(g.test_profile);
    g.profile->set_stat_level("N1", 8);
    g.profile->set_stat_level("W4", 1);
    const int64_t coins = g.profile->coins;
    rig.move_mouse({240, 150});
    rig.tick(dt);
    g._command("start");
    EXPECT_EQ(g.state, Game::State::ARMED);
    rig.tick(dt);
    EXPECT_EQ(g.state, Game::State::ARMED);
    rig.move_mouse(g.mouse_origin + Vec2(8.0, 0.0));
    rig.tick(dt);
    EXPECT_EQ(g.state, Game::State::DAY);

    // The pointer visits the field's crowd every half second of the day.
    double next_move = 0.5;
    int guard = 0;
    while (g.state == Game::State::DAY && ++guard < 20000) {
        if (g.elapsed + 1e-9 >= next_move) {
            Vec2 sum;
            for (const Animal* a : g.animals) sum = sum + a->position();
            if (!g.animals.empty()) rig.move_mouse(sum / double(g.animals.size()));
            next_move += 0.5;
        }
        rig.tick(dt);
    }
    EXPECT_EQ(g.state, Game::State::RESULTS);
    EXPECT_EQ(rig.hud->results.size(), 1u);
    RoadOutcome out;
    if (rig.hud->results.empty()) return out;
    const ResultsInfo& info = rig.hud->results.back();
    out.stock = info.stock;
    out.payout = info.payout;
    out.breakdown = info.plan.breakdown;
    out.wallet = info.wallet;
    out.days = g.profile->days;
    for (int k = 0; k < 8; ++k) out.codex_total += g.profile->codex_completed(k);
    out.pulses = g.pulse_count;

    EXPECT_EQ(info.stock, g.stock);
    EXPECT_EQ(info.payout[0], g.income);
    EXPECT_EQ(out.breakdown.total, g.income);
    EXPECT_EQ(g.profile->coins - coins, g.income);
    EXPECT_EQ(out.codex_total, g.completed_count);
    EXPECT_EQ(out.days, 1);

    // A second "start" begins the next day at once.
    g._command("start");
    EXPECT_EQ(g.state, Game::State::DAY);
    return out;
}

TEST(GameMainRoad, ADemoDayFromStartToItsResultsTheSameAtThirtyAndSixtyTicks) {
    const RoadOutcome at60 = run_main_road(1.0 / 60.0);
    EXPECT_GT(at60.payout[0], 0);
    int64_t products = 0;
    for (int64_t s : at60.stock) products += s;
    EXPECT_GT(products, 0);
    EXPECT_GT(at60.codex_total, 0);
    const RoadOutcome at30 = run_main_road(1.0 / 30.0);
    EXPECT_EQ(at30, at60);
}

}  // namespace
}  // namespace wendleby
