// The fever: its charge, length and cooldown, and the two hooks the beat calls.
#include <gtest/gtest.h>

#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using testing::GameRig;

// The three cases fix a need of 56 plus 14 for every fever already counted: 56 + 14 × 2 = 84 for
// the third one.
TEST(GameFever, TheChargeNeededGrowsWithEveryFever) {
    GameRig rig;
    Game& g = rig.game();
    const std::pair<int, int> cases[] = {{0, 56}, {1, 70}, {2, 84}};
    for (const auto& [fevers, needed] : cases) {
        g.fever_count = fevers;
        EXPECT_EQ(g.fever_max_charge(), needed) << fevers;
    }
}

TEST(GameFever, ChargeGainsRoundAndAreAtLeastOne) {
    struct Case {
        int amount;
        double gift, season;
        int gain;
    };
    // The gain is amount × gift × season, rounded to the nearest whole number: 3 × 1.35 is 4.05
    // and gives 4, and 5 × 1.1 is 5.5 and gives 6. The case 2 × 0.2 is 0.4, which would round to
    // nothing, so it covers the minimum of 1.
    const Case cases[] = {
        {1, 1.35, 0.8, 1}, {3, 1.35, 1.0, 4}, {3, 1.0, 1.0, 3}, {2, 1.0, 0.2, 1}, {5, 1.1, 1.0, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(Game::fever_charge_gain(c.amount, c.gift, c.season), c.gain) << c.amount << " × " << c.gift;
    }

    GameRig rig;
    Game& g = rig.game();
    rig.start_day();
    g.add_fever_charge(3);
    EXPECT_EQ(g.fever_charge, 0);  // the fever node is not owned
    g.profile->set_stat_level("S4", 1);
    g.add_fever_charge(3);
    EXPECT_EQ(g.fever_charge, 3);
    // The minimum gain of 1 must not turn an empty or negative amount into charge, so both calls
    // leave the 3 in place.
    g.add_fever_charge(0);
    g.add_fever_charge(-4);
    EXPECT_EQ(g.fever_charge, 3);
    g.fever_until = g.elapsed + 2.0;  // no charge during a fever
    g.add_fever_charge(3);
    EXPECT_EQ(g.fever_charge, 3);
    // Ending the fever first leaves the cooldown as the one thing that can block the next gain.
    g.fever_until = 0.0;
    g.fever_cooldown_until = g.elapsed + 1.0;  // nor in its cooldown
    g.add_fever_charge(3);
    EXPECT_EQ(g.fever_charge, 3);
    // A cooldown that ends exactly at the current time no longer blocks, so the same call now
    // takes the charge from 3 to 6.
    g.fever_cooldown_until = g.elapsed;
    g.add_fever_charge(3);
    EXPECT_EQ(g.fever_charge, 6);
}

TEST(GameFever, LengthAndCooldown) {
    GameRig rig;
    Game& g = rig.game();
    Progression& p = *g.profile;
    p.set_stat_level("S4", 1);
    EXPECT_EQ(g.fever_duration(), 4.5);
    p.set_stat_level("S4", 3);
    EXPECT_EQ(g.fever_duration(), 6.5);
    // One rank of SC10 adds 0.8 s to the 6.5 s of S4 level 3; the tolerance absorbs the
    // floating-point sum.
    p.star_cores.set("SC10", 1);
    EXPECT_NEAR(g.fever_duration(), 7.3, 1e-12);

    // The second argument is taken off the first and the result is held at 1.5 s or more: 3.0 −
    // 2.0 would leave 1.0, while 6.0 − 0.5 stays at 5.5.
    EXPECT_EQ(Game::fever_cooldown_of(3.0, 2.0), 1.5);  // the floor, not 1.0
    EXPECT_EQ(Game::fever_cooldown_of(6.0, 0.5), 5.5);
    p.star_cores.set("SC10", 0);
    EXPECT_EQ(g.fever_cooldown_duration(), 6.0);
    p.set_stat_level("S7", 2);
    // S7 and SC10 shorten the 6 s cooldown together, here far enough to land on the 1.5 s floor.
    p.star_cores.set("SC10", 3);
    EXPECT_EQ(g.fever_cooldown_duration(), 1.5);
    g.elapsed = 10.0;
    g.fever_cooldown_until = 11.25;
    EXPECT_EQ(g.fever_cooldown_left(), 1.25);
    // An end time in the past reads as zero left, not as −1.
    g.fever_cooldown_until = 9.0;
    EXPECT_EQ(g.fever_cooldown_left(), 0.0);
}

TEST(GameFever, TheStartCuesMusicShakeBarrageAndTheFirstToast) {
    testing::RigConfig config;
    config.platform.handheld = true;
    config.platform.real_display = true;
    std::vector<int> vibrations;
    // The callback holds a reference to the vector, so the vector is declared before the rig and
    // outlives it.
    config.platform.vibrate = [&vibrations](int ms) { vibrations.push_back(ms); };
    GameRig rig(config);
    Game& g = rig.game();
    rig.start_day();
    g.fever_until = g.elapsed + 4.2;
    // The whole log is compared below, so the calls made while starting the day have to be dropped
    // first.
    rig.log.clear();
    g.on_fever_triggered();
    const std::vector<std::string> expected = {
        "audio.play_sfx(fever,UI,0,1.02,0.04,0.045)",
        "audio.set_music_track(fever,0,0)",
        "hud.trigger_fever_barrage(5)",
        "hud.show_guide_toast(🔥 丰收狂热！主动追猎产值 +25%，结束后进入短暂冷却,4)",
    };
    EXPECT_EQ(rig.log.calls, expected);
    EXPECT_EQ(g.shake_strength, 4.2);
    EXPECT_EQ(g.shake_remaining, 0.2);
    EXPECT_EQ(vibrations, std::vector<int>{22});
    // The second fever toasts nothing; without the barrage setting no barrage.
    g.settings.barrage_enabled = false;
    rig.log.clear();
    g.on_fever_triggered();
    EXPECT_EQ(rig.log.count("hud.trigger_fever_barrage"), 0u);
    EXPECT_EQ(rig.log.count("hud.show_guide_toast"), 0u);
}

TEST(GameFever, TheFormationToastComesOncePerProfile) {
    GameRig rig;
    Game& g = rig.game();
    rig.log.clear();
    g.on_formation_triggered(Formation{});  // no flag: nothing
    EXPECT_TRUE(rig.log.calls.empty());
    // The formation needs a flag set, here diverse, because one without flags is ignored as shown
    // above.
    Formation f = Combat::formation_of(std::vector<int>{0, 1, 2}, {0, 0, 1, 0});
    ASSERT_TRUE(f.diverse);
    // The hook runs twice for the same profile and the log must still hold a single toast.
    g.on_formation_triggered(f);
    g.on_formation_triggered(f);
    EXPECT_EQ(rig.log.calls,
              std::vector<std::string>{
                  "hud.show_guide_toast(✨ 触发圈内阵型【混群×3】！调整圈内数量与物种组合可增伤,4)"});
}

TEST(GameFever, MedalsUnlockedLiveAreToastedWithOneSound) {
    testing::RigConfig config;
    config.platform.real_display = true;
    GameRig rig(config);
    Game& g = rig.game();
    rig.log.clear();
    // Id 99 has no medal and is skipped without a toast. The sound follows the last toast and is
    // played once for the whole batch, not once per medal.
    g._notify_unlocked_achievements({0, 3, 47, 99});
    const std::vector<std::string> expected = {
        "hud.enqueue_achievement_toast(0,初次收获)",
        "hud.enqueue_achievement_toast(3,进账千金)",
        "hud.enqueue_achievement_toast(47,四季圆满)",
        "audio.play_sfx(record,UI,-3.5,1.12,0.02,0.08)",
    };
    EXPECT_EQ(rig.log.calls, expected);
    // Headless: toasts but no sound; without the toast operation nothing at all.
    GameRig headless;
    headless.log.clear();
    headless.game()._notify_unlocked_achievements({1});
    EXPECT_EQ(headless.log.calls, std::vector<std::string>{"hud.enqueue_achievement_toast(1,初见兔群)"});
    testing::RigConfig bare;
    bare.hud_ops = {};
    GameRig without(bare);
    without.log.clear();
    without.game()._notify_unlocked_achievements({1});
    EXPECT_TRUE(without.log.calls.empty());
}

TEST(GameFever, TheLiveMedalCheckBetweenDaysSeesOnlyTheProfile) {
    GameRig rig;
    Game& g = rig.game();
    g.completed_count = 500;             // a finished day's tally does not count between days
    g.profile->set_stat_level("E4", 1);  // unlocks the rabbit: medal 1
    rig.log.clear();
    g.check_live_achievements();
    // The comma after the number keeps medal 1 from also matching medal 10 and the others that
    // begin with 1.
    EXPECT_EQ(rig.log.count("hud.enqueue_achievement_toast(1,"), 1u);
    EXPECT_EQ(rig.log.count("hud.enqueue_achievement_toast(10,"), 0u);
}

}  // namespace
}  // namespace wendleby
