// The run display feed: the status line and its priorities, the wave text, the beat index, the stock kinds
// and the fever record.
#include <gtest/gtest.h>

#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using testing::GameRig;

// Checks the record the game hands to its display: tests write clock, fever, stock or profile
// fields straight into a running game, refresh it, and compare texts and numbers. The rig starts a
// day and then empties the field, so no animal from the opening adds a formation tag or a value to
// the lines. Between most checks no tick runs, so the clock stays where a test puts it and each
// expected number follows from the fields just set. The armed-line test uses the plain rig, since
// it needs the state before a day, and the last test ticks.
struct FeedRig : GameRig {
    FeedRig() {
        start_day();
        game().spawner->clear_animals();
    }
    // Rebuilds the record on each call and returns a reference into the display fake, not a copy.
    // A reference kept from one call shows the new contents after the next.
    const RunFeed& feed() {
        game()._refresh();
        return hud->last;
    }
};

// A running fever and the twin palms' burst take the line over from the entry banner, which in turn
// takes it over from the group report and the plain line.
TEST(GameFeed, StatusLinePriorities) {
    struct Case {
        const char* what;
        bool fever, burst, banner, group;
        const char* line;
    };
    // With the clock at 8.0, a fever until 10.5 has 2.5 s left and is shown as 3. Its pace is 0.86
    // / 1.4, about 0.61 s. In the last row the fever takes the text, but the burst's 0.55 s pace
    // stays.
    const Case cases[] = {
        {"plain", false, false, false, false, "半径 15.5 · 0.86秒/拍 · 估价 0 金"},
        {"a group beat's sweep", false, false, false, true, "重拍收完 4 只 · 估价 0 金"},
        {"the entry banner over the group", false, false, true, true, "8s · 兔子群入场！  ·  估价 0 金"},
        {"a burst over the banner", false, true, true, true, "金穗连拍 · 0.55 秒/拍 · 估价 0 金"},
        {"a fever over the banner", true, false, true, true, "丰收狂热 · 3 秒 · 0.61 秒/拍 · 估价 0 金"},
        {"a fever over a burst", true, true, true, false, "丰收狂热 · 3 秒 · 0.55 秒/拍 · 估价 0 金"},
    };
    for (const Case& c : cases) {
        FeedRig rig;
        Game& g = rig.game();
        g.profile->tool_index = c.burst ? Combat::TWIN_PALMS : Combat::HAND;
        g.elapsed = 8.0;
        g.fever_until = c.fever ? 10.5 : 0.0;
        g.wrist_until = c.burst ? 9.0 : 0.0;
        g.banner_text = c.banner ? "8s · 兔子群入场！" : "";
        g.banner_until = c.banner ? 10.4 : 0.0;
        g.group_size = c.group ? 4 : 0;
        g.sweep_remaining = c.group ? 0.1 : 0.0;
        g.is_heavy_beat = true;
        EXPECT_EQ(rig.feed().detail, c.line) << c.what;
    }
}

TEST(GameFeed, ThePlainLineNamesTheToolAndTheFormationUnderTheDrawnCircle) {
    FeedRig rig;
    Game& g = rig.game();
    g.profile->set_stat_level("C1", 1);
    // One animal 3 px from the drawn circle's centre, well within its 15.5 radius, is enough for
    // the sparse tag.
    g.spawner->spawn(SpriteArt::CHICKEN, g.drawn_tool + engine::Vec2{3, 0}, 1.0);
    EXPECT_EQ(rig.feed().detail, "[少怪] 半径 15.5 · 0.86秒/拍 · 估价 0 金");
    g.profile->tool_index = Combat::SHEARS;
    g.raw_value = 1234;
    EXPECT_EQ(rig.feed().detail, "[少怪] 精剪 12.1 · 0.86秒/拍 · 估价 1234 金");
    g.group_size = 3;
    g.sweep_remaining = 0.05;
    g.is_heavy_beat = false;
    EXPECT_EQ(rig.feed().detail, "同拍收完 3 只 · 估价 1234 金");
    // The group size is still 3 here; the sweep time alone decides whether the report shows.
    g.sweep_remaining = 0.0;  // the sweep is over
    EXPECT_EQ(rig.feed().detail, "[少怪] 精剪 12.1 · 0.86秒/拍 · 估价 1234 金");
}

TEST(GameFeed, TheArmedLineAndTheTitleLine) {
    GameRig rig;
    Game& g = rig.game();
    g._refresh();
    EXPECT_EQ(rig.hud->last.detail, "移动鼠标追着动物采集 · 每四拍一次重拍");
    // Set before the day starts, so that the queue built for it holds rabbits to announce.
    g.profile->set_stat_level("E4", 1);
    g._start_day_with_iris();
    ASSERT_EQ(g.state, Game::State::ARMED);
    g._refresh();
    EXPECT_EQ(rig.hud->last.detail, "在场内移动鼠标开始计时，每隔 10.0 秒进场新物种。");
    EXPECT_EQ(rig.hud->last.wave_text, "10s 兔子");
    g.input_ctrl->using_touch = true;
    g._refresh();
    EXPECT_EQ(rig.hud->last.detail, "在屏幕任意处滑动开始计时，每隔 10.0 秒进场新物种。");
}

TEST(GameFeed, WaveTextsByState) {
    FeedRig rig;
    Game& g = rig.game();
    g.species_queue = {SpriteArt::CHICKEN, SpriteArt::RABBIT};
    g.next_species_index = 1;
    g.next_species_at = 10.0;
    // Seconds are rounded up: 10 - 2.2 = 7.8 reads 8, and 0.01 s still reads 1, so the text never
    // counts to 0 before the entry.
    g.elapsed = 2.2;
    EXPECT_EQ(rig.feed().wave_text, "8s 兔子");
    g.elapsed = 9.99;
    EXPECT_EQ(rig.feed().wave_text, "1s 兔子");
    // An index equal to the queue's size means no entry is left.
    g.next_species_index = 2;
    EXPECT_EQ(rig.feed().wave_text, "全员到齐");
    g.festival_day = true;
    EXPECT_EQ(rig.feed().wave_text, "庆典全员");
    g.profile->season_count = 1;
    g.profile->season_index = 0;
    const std::string spring(g.profile->season_rule().short_name);
    EXPECT_EQ(rig.feed().wave_text, spring + "·庆典全员");
    // The festival flag is still set, yet outside the day the species count replaces its text; the
    // season prefix stays.
    g.state = Game::State::SHOP;
    EXPECT_EQ(rig.feed().wave_text, spring + "·1 物种");
}

TEST(GameFeed, BeatIndexClockAndKinds) {
    FeedRig rig;
    Game& g = rig.game();
    // The index runs 1 to 4 and wraps, (pulses - 1) % 4 + 1, so pulse 8 gives 4 and pulse 9 gives
    // 1. Zero is kept for the time before the first beat.
    const std::pair<int, int> beats[] = {{0, 0}, {1, 1}, {4, 4}, {5, 1}, {8, 4}, {9, 1}};
    for (const auto& [pulses, index] : beats) {
        g.pulse_count = pulses;
        EXPECT_EQ(rig.feed().beat, index) << pulses;
    }
    g.elapsed = 12.25;
    g.extra_day_seconds = 1.0;
    // 30 s of day + 1 s of extension - 12.25 s elapsed.
    EXPECT_DOUBLE_EQ(rig.feed().time_left, 18.75);
    EXPECT_EQ(rig.feed().active_kinds, std::vector<int>{SpriteArt::CHICKEN});
    // A species that is not unlocked but was on the field keeps its slot; so does one with stock.
    g.seen[size_t(SpriteArt::PIG)] = true;
    // Goose is added after pig but listed before it: the slots have a fixed order, not that of
    // discovery.
    g.stock[size_t(SpriteArt::GOOSE)] = 2;
    EXPECT_EQ(rig.feed().unlocked_kinds,
              (std::vector<int>{SpriteArt::CHICKEN, SpriteArt::GOOSE, SpriteArt::PIG}));
    g.profile->set_stat_level("E10", 1);
    EXPECT_EQ(rig.feed().unlocked_kinds.back(), SpriteArt::LEADER);
    EXPECT_EQ(rig.feed().stock[size_t(SpriteArt::GOOSE)], 2);
    g.profile->coins = 777;
    EXPECT_EQ(rig.feed().coins, 777);
    // Between days: no beat lamps, no active kinds, the next day's length.
    g.state = Game::State::MENU;
    g.profile->set_stat_level("W2", 2);
    EXPECT_EQ(rig.feed().beat, 0);
    EXPECT_TRUE(rig.feed().active_kinds.empty());
    // The old day's clock and its extra second no longer count.
    EXPECT_EQ(rig.feed().time_left, 50.0);
    g.profile->festival = true;
    EXPECT_EQ(rig.feed().time_left, 90.0);
}

TEST(GameFeed, TheFeverRecord) {
    FeedRig rig;
    Game& g = rig.game();
    EXPECT_FALSE(rig.feed().fever.unlocked);
    g.profile->set_stat_level("S4", 3);
    g.elapsed = 10.0;
    g.fever_until = 12.5;
    g.fever_count = 1;
    g.fever_charge = 0;
    const FeverInfo& f = rig.feed().fever;
    EXPECT_TRUE(f.unlocked);
    EXPECT_TRUE(f.active);
    EXPECT_EQ(f.max_charge, 70);
    EXPECT_EQ(f.left, 2.5);
    EXPECT_EQ(f.max_left, 6.5);
    EXPECT_EQ(f.cooldown_max, 6.0);
    EXPECT_TRUE(f.gifts.empty());
    g.fever_until = 0.0;
    g.fever_cooldown_until = 13.0;
    g.fever_charge = 20;
    // 13 - 10 = 3 s. The earlier reference now reads this record too, which is why its checks come
    // first.
    const FeverInfo& cooling = rig.feed().fever;
    EXPECT_FALSE(cooling.active);
    EXPECT_EQ(cooling.cooldown, 3.0);
    EXPECT_EQ(cooling.charge, 20);
    // The cooldown's end still lies ahead of the clock, but outside the day it is reported as 0.
    g.state = Game::State::RESULTS;
    EXPECT_EQ(rig.feed().fever.cooldown, 0.0);
}

TEST(GameFeed, TheAreaFollowsTheCircleEveryTick) {
    FeedRig rig;
    Game& g = rig.game();
    // The point must lie inside the field, because the circle is held to its bounds and would
    // otherwise stop short of the mouse.
    rig.move_mouse({300, 120});
    rig.tick();
    EXPECT_NEAR(g.area->position().x, 300.0, 1e-9);
    EXPECT_NEAR(g.area->position().y, 120.0, 1e-9);
    EXPECT_EQ(g.area_circle_radius, g._radius());
}

}  // namespace
}  // namespace wendleby
