// The event-stepped day loop: the order of events due together, the countdown and the day's end, time
// extensions, the end of a fever, and the guard against intervals that would never move the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "workday/fakes.hpp"
#include "workday/gift_boxes.hpp"

namespace wendleby {
namespace {

using engine::INF;
using engine::Vec2;
using DayEvent = Game::DayEvent;
using testing::GameRig;

struct LoopRig : GameRig {
    LoopRig() {
        game().event_fired.connect([this](DayEvent e, double t) { events.emplace_back(e, t); });
    }
    // The clock times at which the countdown sounded, ticking until the day ends.
    std::vector<double> countdown_times(double dt = 1.0 / 60.0) {
        std::vector<double> out;
        while (game().state == Game::State::DAY) {
            const size_t before = log.count("audio.play_sfx(countdown,UI");
            tick(dt);
            if (log.count("audio.play_sfx(countdown,UI") > before) out.push_back(game().elapsed);
        }
        return out;
    }
    // Moves the clock to exactly t (no tick, no frame).
    void advance_to(double t) { game()._advance_day(t - game().elapsed, game().tool); }
    std::vector<std::pair<DayEvent, double>> events;
};

void expect_times(const std::vector<double>& got, const std::vector<double>& want, double slack) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_GE(got[i], want[i] - 1e-9) << i;
        EXPECT_LT(got[i], want[i] + slack) << i;
    }
}

TEST(GameDayLoop, ACountdownInTheLastThreeSecondsAndTheEndAtThirty) {
    LoopRig rig;
    rig.start_day();
    rig.log.clear();
    const std::vector<double> cues = rig.countdown_times();
    expect_times(cues, {27, 28, 29}, 1.0 / 60.0);
    EXPECT_EQ(rig.game().state, Game::State::RESULTS);
    EXPECT_DOUBLE_EQ(rig.game().elapsed, 30.0);
    EXPECT_EQ(rig.events.back().first, DayEvent::DAY_END);
    EXPECT_DOUBLE_EQ(rig.events.back().second, 30.0);
    // Settlement leaves the day: animations stop, the ambience ends, the menu music returns.
    EXPECT_EQ(rig.log.count("audio.set_ambience_active(0)"), 1u);
    EXPECT_GE(rig.log.count("audio.set_music_track(menu,0,0)"), 1u);
    const size_t feeds = rig.hud->feeds;
    rig.ticks(10);
    EXPECT_DOUBLE_EQ(rig.game().elapsed, 30.0);
    EXPECT_EQ(rig.hud->feeds, feeds + 10);
    EXPECT_EQ(rig.hud->last.time_left, 0.0);
}

TEST(GameDayLoop, ALeaderFinishedNearTheEndMovesTheCountdownAndTheEnd) {
    LoopRig rig;
    Game& g = rig.game();
    g.profile->set_stat_level("W7", 1);
    rig.start_day();
    rig.advance_to(28.2);
    ASSERT_DOUBLE_EQ(g.elapsed, 28.2);
    Animal* leader = g.spawner->spawn(SpriteArt::LEADER, {240, 123}, 1.0, 1);
    ASSERT_NE(leader, nullptr);
    rig.log.clear();
    EXPECT_EQ(g.try_extend_time(*leader), 2.5);
    EXPECT_EQ(g.extra_day_seconds, 2.5);
    EXPECT_EQ(g.timer_mark, 0);
    const double body = SpriteArt::body_height(SpriteArt::LEADER, 1);
    const std::vector<std::string> effects = {
        "vfx.add_number(" + testing::fmt_num(leader->position().x) + "," +
            testing::fmt_num(leader->position().y - body - 14.0) + ",+2.5s!,5ce1e6,gold)",
        "vfx.add_time_orb(" + testing::fmt_num(leader->position().x) + "," +
            testing::fmt_num(leader->position().y) + ")",
        "hud.flash_clock_extend(2.5,11)",
        "audio.play_sfx(upgrade,SFX,-8,1.32,0.03,0.25)",
    };
    EXPECT_EQ(rig.log.calls, effects);
    const std::vector<double> cues = rig.countdown_times();
    expect_times(cues, {29.5, 30, 31, 32}, 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(g.elapsed, 32.5);
    EXPECT_EQ(g.state, Game::State::RESULTS);
}

TEST(GameDayLoop, AOneSecondExtensionInsideTheLastThreeSecondsKeepsTheCountdownGoing) {
    LoopRig rig;
    Game& g = rig.game();
    g.profile->set_stat_level("W7", 5);  // chance 0.16
    rig.start_day();
    const std::vector<double> early = [&] {
        std::vector<double> out;
        while (g.elapsed < 28.5 - 1e-9) {
            const size_t before = rig.log.count("audio.play_sfx(countdown,UI");
            rig.tick();
            if (rig.log.count("audio.play_sfx(countdown,UI") > before) out.push_back(g.elapsed);
        }
        return out;
    }();
    expect_times(early, {27, 28}, 1.0 / 60.0);
    rig.advance_to(28.5);
    // A generator state whose next roll lands below the chance.
    engine::Rng probe;
    uint64_t seed = 0;
    for (;; ++seed) {
        probe.set_seed(seed);
        if (probe.randf() < 0.16) break;
    }
    g.extend_rng.set_seed(seed);
    Animal* chicken = g.spawner->spawn(SpriteArt::CHICKEN, {200, 150}, 1.0);
    EXPECT_EQ(g.try_extend_time(*chicken), 1.0);
    EXPECT_EQ(g.timer_mark, 28);  // 2.5 s left: the cues are not reset
    const std::vector<std::string> numbers = rig.log.with_prefix("vfx.add_number(");
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_NE(numbers[0].find(",+1s!,5ce1e6,gold)"), std::string::npos) << numbers[0];
    const std::vector<double> cues = rig.countdown_times();
    expect_times(cues, {29, 30}, 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(g.elapsed, 31.0);
}

TEST(GameDayLoop, TheExtensionRules) {
    LoopRig rig;
    Game& g = rig.game();
    rig.start_day();
    Animal* chicken = g.spawner->spawn(SpriteArt::CHICKEN, {200, 150}, 1.0);
    Animal* leader = g.spawner->spawn(SpriteArt::LEADER, {240, 123}, 1.0, 1);
    // Without W7 no finish extends the day, herd leaders included, and nothing is drawn.
    const uint64_t state = g.extend_rng.state();
    EXPECT_EQ(g.try_extend_time(*leader), 0.0);
    EXPECT_EQ(g.try_extend_time(*chicken), 0.0);
    EXPECT_EQ(g.extend_rng.state(), state);
    // At the cap no roll is drawn.
    g.profile->set_stat_level("W7", 3);
    g.extra_day_seconds = g.max_extra_seconds() - 0.01;
    EXPECT_EQ(g.try_extend_time(*chicken), 0.0);
    EXPECT_EQ(g.extend_rng.state(), state);
    // Near the cap a leader gets what is left.
    g.extra_day_seconds = 10.0;
    EXPECT_NEAR(g.try_extend_time(*leader), 1.0, 1e-12);
    EXPECT_EQ(g.extra_day_seconds, 11.0);
    // Outside the day nothing is granted.
    g.extra_day_seconds = 0.0;
    g._command("pause");
    EXPECT_EQ(g.try_extend_time(*leader), 0.0);
}

TEST(GameDayLoop, EventsDueTogetherFireInTheirFixedOrder) {
    LoopRig rig;
    Game& g = rig.game();
    g.profile->set_stat_level("E4", 1);
    rig.start_day();
    g.next_species_at = 2.0;
    g.next_spawn = 2.0;
    g.next_pulse = 2.0;
    g.next_leader = 2.0;
    g.profile->set_stat_level("E10", 1);
    g.replacement_queue = 1;
    g.next_replacement = 2.0;
    g.fever_until = 2.0;
    rig.events.clear();
    rig.advance_to(2.0);
    std::vector<DayEvent> kinds;
    for (const auto& [e, t] : rig.events) {
        EXPECT_DOUBLE_EQ(t, 2.0);
        kinds.push_back(e);
    }
    const std::vector<DayEvent> expected = {DayEvent::SPECIES_ENTRY, DayEvent::LEADER,    DayEvent::BATCH,
                                            DayEvent::REPLACEMENT,   DayEvent::BURST_END, DayEvent::BEAT};
    EXPECT_EQ(kinds, expected);
    // The entry's rabbits were already in the field for the batch.
    EXPECT_TRUE(std::find(g.active_species.begin(), g.active_species.end(), SpriteArt::RABBIT) !=
                g.active_species.end());
    EXPECT_DOUBLE_EQ(g.last_pulse, 2.0);
    EXPECT_DOUBLE_EQ(g.next_pulse, 2.0 + g.combat->cycle());
}

TEST(GameDayLoop, NoBeatStrikesAtTheDaysEnd) {
    LoopRig rig;
    Game& g = rig.game();
    rig.start_day();
    rig.advance_to(29.5);
    g.next_pulse = 30.0;
    g.next_spawn = 30.0;
    rig.events.clear();
    rig.advance_to(30.0);
    ASSERT_EQ(rig.events.size(), 1u);
    EXPECT_EQ(rig.events[0].first, DayEvent::DAY_END);
    EXPECT_EQ(g.state, Game::State::RESULTS);
}

TEST(GameDayLoop, AFeverEndNeverMovesTheBeatEarlier) {
    struct Case {
        const char* what;
        double next_pulse, expected;
    };
    // Last beat at 9.8 with the fever's 0.86 / 1.4 cycle; the plain cycle is 0.86.
    const Case cases[] = {
        {"the slower pace pushes the beat back", 9.8 + 0.86 / 1.4, 9.8 + 0.86},
        {"a later beat stays", 11.0, 11.0},
    };
    for (const Case& c : cases) {
        LoopRig rig;
        Game& g = rig.game();
        g.profile->set_stat_level("S4", 1);
        rig.start_day();
        rig.advance_to(9.8);
        g.fever_until = 10.0;
        g.fever_charge = 12;
        g.last_pulse = 9.8;
        g.next_pulse = c.next_pulse;
        rig.log.clear();
        rig.advance_to(10.0);
        EXPECT_NEAR(g.next_pulse, c.expected, 1e-12) << c.what;
        EXPECT_EQ(g.fever_until, 0.0);
        EXPECT_EQ(g.fever_charge, 0);
        EXPECT_DOUBLE_EQ(g.fever_cooldown_until, 10.0 + 6.0);
        EXPECT_EQ(rig.log.count("audio.resume_workday_music()"), 1u);
        EXPECT_FALSE(g.fever_plume);  // no herd leaders unlocked
    }
}

TEST(GameDayLoop, TheFeverPlumeIsPaidOnceAfterTheLeaderStart) {
    struct Case {
        const char* what;
        double end;
        int plumes_before, w4;
        bool paid;
    };
    const Case cases[] = {
        {"before min(24, leader start)", 23.0, 0, 0, false},
        {"after it", 24.0, 0, 0, true},
        {"plumes already earned", 25.0, 1, 0, false},
        {"plumes earned, W4 at rank 3", 25.0, 1, 3, true},
    };
    for (const Case& c : cases) {
        LoopRig rig;
        Game& g = rig.game();
        g.profile->set_stat_level("E10", 1);
        g.profile->set_stat_level("W2", 3);  // a 60 s day
        g.profile->set_stat_level("W4", c.w4);
        rig.start_day();
        g.next_leader = INF;
        rig.advance_to(c.end - 0.5);
        g.fever_until = c.end;
        g.plume_income = c.plumes_before;
        rig.advance_to(c.end + 0.1);
        EXPECT_EQ(g.fever_plume, c.paid) << c.what;
        EXPECT_EQ(g.plume_income, c.plumes_before + (c.paid ? 1 : 0)) << c.what;
        // A second fever pays nothing more.
        g.fever_until = g.elapsed + 0.5;
        rig.advance_to(g.elapsed + 1.0);
        EXPECT_EQ(g.plume_income, c.plumes_before + (c.paid ? 1 : 0)) << c.what;
    }
}

TEST(GameDayLoop, AFestivalKeepsTheFeverMusicWhenAFeverEnds) {
    LoopRig rig;
    Game& g = rig.game();
    g.profile->set_stat_level("X3", 1);
    g.profile->festival = true;
    rig.start_day();
    ASSERT_TRUE(g.festival_day);
    g.fever_until = 1.0;
    rig.advance_to(1.5);
    EXPECT_EQ(rig.log.count("audio.resume_workday_music()"), 0u);
}

TEST(GameDayLoop, EveryDayOfARunRollsTheSameExtensions) {
    LoopRig rig;
    Game& g = rig.game();
    std::vector<double> first, second;
    g._reset_workday();
    for (int i = 0; i < 16; ++i) first.push_back(g.extend_rng.randf());
    for (int i = 0; i < 100; ++i) g.rng.randf();  // the world generator moves on; its seed stays
    g._reset_workday();
    for (int i = 0; i < 16; ++i) second.push_back(g.extend_rng.randf());
    EXPECT_EQ(first, second);
}

TEST(GameDayLoop, AZeroOrNegativeBatchIntervalCannotStallTheClock) {
    const double bad[] = {0.0, -1.0, std::nan(""), -INF};
    for (double arrival : bad) {
        EXPECT_EQ(Spawner::supply_interval_of(arrival, 1.0, 0, false), Game::MIN_SUPPLY_INTERVAL) << arrival;
    }
    EXPECT_EQ(Spawner::supply_interval_of(2.6, 0.0, 0, false), Game::MIN_SUPPLY_INTERVAL);
    EXPECT_DOUBLE_EQ(Spawner::supply_interval_of(2.8, 1.0, 1, true), 2.0);
    EXPECT_DOUBLE_EQ(Spawner::supply_interval_of(2.8, 1.0, 0, true), 2.8);
    EXPECT_DOUBLE_EQ(Spawner::supply_interval_of(2.8, 1.0, 1, false), 2.8);

    // A batch time left far behind the clock is caught up in floored steps, and the tick ends.
    LoopRig rig;
    Game& g = rig.game();
    rig.start_day();
    g.next_spawn = -10.0;
    rig.events.clear();
    rig.tick();
    size_t batches = 0;
    for (const auto& [e, t] : rig.events) batches += e == DayEvent::BATCH ? 1 : 0;
    EXPECT_GE(batches, 1u);
    EXPECT_GT(g.next_spawn, g.elapsed);
}

TEST(GameDayLoop, TheCircleFollowsTheTargetAndIdlesAfterSmallDrifts) {
    LoopRig rig;
    Game& g = rig.game();
    rig.start_day();
    g._advance_day(0.1, {500, 10});
    EXPECT_EQ(g.tool, (Vec2{425, 73}));
    EXPECT_EQ(g.drawn_tool, g.tool);
    EXPECT_EQ(g.last_cursor_pos, g.tool);
    EXPECT_NEAR(g.cursor_idle_time, 0.1, 1e-12);  // the world step after the move
    // Drifts of 1 px add up against the recorded point until they reach 2.5 px.
    g._advance_day(0.1, {424, 73});
    g._advance_day(0.1, {423, 73});
    EXPECT_EQ(g.last_cursor_pos, (Vec2{425, 73}));
    EXPECT_NEAR(g.cursor_idle_time, 0.3, 1e-12);
    g._advance_day(0.1, {422.5, 73});
    EXPECT_EQ(g.last_cursor_pos, (Vec2{422.5, 73}));
    EXPECT_NEAR(g.cursor_idle_time, 0.1, 1e-12);
}

// The gifts record the circle once per world step, so their history lists the steps the loop took: the same
// at ticks of 1/30 s and 1/60 s, with a step of length 0 only where an event was already due, never at the
// mere end of a tick.
TEST(GameDayLoop, TheWorldTakesTheSameStepsAtThirtyAndSixtyTicks) {
    const auto steps_at = [](double dt) {
        LoopRig rig;
        Game& g = rig.game();
        rig.start_day();
        g.next_pulse = 0.305;  // a beat off the 1/60 s marks, inside a 1/30 s tick
        while (g.state == Game::State::DAY && g.elapsed + 1e-9 < 0.6) g._advance_day(dt, {200, 140});
        std::vector<double> times;
        const CursorHistory& h = g.gift_boxes->cursor_history;
        for (size_t i = 0; i < h.size(); ++i) times.push_back(h[i].t);
        return times;
    };
    const std::vector<double> at60 = steps_at(1.0 / 60.0);
    EXPECT_EQ(at60, steps_at(1.0 / 30.0));
    ASSERT_FALSE(at60.empty());
    // No two steps start at the same time: the world took no empty step on any tick's end.
    EXPECT_EQ(std::adjacent_find(at60.begin(), at60.end()), at60.end());
}

}  // namespace
}  // namespace wendleby
