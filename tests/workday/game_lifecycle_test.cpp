// The workday's reset, preparation and activation: the species queue, the first herd leader, the armed
// start, the calls to the neighbours, and the day-length queries.
#include <gtest/gtest.h>

#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using engine::INF;
using engine::Vec2;
using testing::GameRig;

constexpr int CH = SpriteArt::CHICKEN, RA = SpriteArt::RABBIT, GO = SpriteArt::GOOSE, SH = SpriteArt::SHEEP;

// Without a vanguard the first species is active and the index starts at 1, since entry 0 of the
// queue is already on the field. With a vanguard the queue holds just the species still to come,
// so the index starts at 0.
TEST(GameReset, TheSpeciesQueueWithAndWithoutVanguard) {
    GameRig rig;
    Game& g = rig.game();
    struct Case {
        const char* what;
        std::vector<const char*> unlocked;
        int vanguard;
        bool festival;
        std::vector<int> active, queue;
        int index;
        int first;  // species whose delay schedules the first entry, -1 for none
    };
    // Vanguard 2 of four takes the two latest to join, goose and sheep, and queues the rest newest
    // first: rabbit, then chicken. With a single species the vanguard changes nothing and the
    // staged form is kept. A festival puts everyone in at once and sets the index past the end, 4
    // of 4, so no entry is left to schedule.
    const Case cases[] = {
        {"chicken alone", {}, 0, false, {CH}, {CH}, 1, -1},
        {"staged in joining order", {"E4", "E5"}, 0, false, {CH}, {CH, RA, GO}, 1, RA},
        {"vanguard 2 of four", {"E4", "E5", "E6"}, 2, false, {GO, SH}, {RA, CH}, 0, RA},
        {"vanguard covers everyone", {"E4", "E5"}, 3, false, {CH, RA, GO}, {}, 0, -1},
        {"vanguard with one species", {}, 2, false, {CH}, {CH}, 1, -1},
        {"festival: all at once", {"E4", "E5", "E6"}, 0, true, {CH, RA, GO, SH}, {CH, RA, GO, SH}, 4, -1},
    };
    for (const Case& c : cases) {
        // A new profile per case keeps the levels of one row from leaking into the next.
        g.profile = std::make_unique<Progression>();
        Progression& q = *g.profile;
        for (const char* n : c.unlocked) q.set_stat_level(n, 1);
        q.set_stat_level("E14", c.vanguard);
        q.festival = c.festival;
        g._reset_workday();
        EXPECT_EQ(g.active_species, c.active) << c.what;
        EXPECT_EQ(g.species_queue, c.queue) << c.what;
        EXPECT_EQ(g.next_species_index, c.index) << c.what;
        if (c.first < 0) {
            EXPECT_EQ(g.next_species_at, INF) << c.what;
        } else {
            // The first entry is timed by the delay of the species next in the queue, which
            // differs with the vanguard, so the expected value is asked from the profile.
            EXPECT_EQ(g.next_species_at, q.species_entry_delay(c.first)) << c.what;
        }
        EXPECT_EQ(g.day_seconds, c.festival ? 90 : 30) << c.what;
    }
}

TEST(GameReset, TheFirstHerdLeader) {
    GameRig rig;
    Game& g = rig.game();
    struct Case {
        const char* what;
        int w2_rank;    // 0: 30 s, 1: 40 s
        int horn_rank;  // E10B: leader start 35, 31, 27, 23, 19
        bool festival;
        bool perk;
        double first;
    };
    // On a plain day the start time is used as it is, and a leader due after the end never comes:
    // 35 s does not fit into 30 s, but 23 s does. The codex perk brings it 2 s forward. On a
    // festival the start is multiplied by 0.72 and held at 24 s at most: 35 × 0.72 is 25.2 and
    // becomes 24, while 19 × 0.72 is 13.68 and stays.
    const Case cases[] = {
        {"30 s day, start 35", 0, 0, false, false, INF},
        {"40 s day, start 35", 1, 0, false, false, 35.0},
        {"40 s day with the codex perk", 1, 0, false, true, 33.0},
        {"festival, start 35", 0, 0, true, false, 24.0},
        {"festival, start 19", 0, 4, true, false, 19.0 * 0.72},
        {"30 s day, start 23", 0, 3, false, false, 23.0},
    };
    for (const Case& c : cases) {
        g.profile = std::make_unique<Progression>();
        Progression& p = *g.profile;
        p.set_stat_level("E10", 1);
        p.set_stat_level("W2", c.w2_rank);
        p.set_stat_level("E10B", c.horn_rank);
        p.festival = c.festival;
        if (c.perk) p.codex.completed[size_t(SpriteArt::LEADER)] = 1000;
        g._reset_workday();
        // Infinity needs its own branch: the difference of two infinities is not a number, so a
        // tolerance check would fail even on equal values.
        if (std::isinf(c.first)) {
            EXPECT_EQ(g.next_leader, INF) << c.what;
        } else {
            EXPECT_NEAR(g.next_leader, c.first, 1e-12) << c.what;
        }
    }
    // Without E10 there is no leader at all.
    g.profile = std::make_unique<Progression>();
    g.profile->festival = true;
    g._reset_workday();
    EXPECT_EQ(g.next_leader, INF);
}

TEST(GameReset, ResetsTheRunStateAndCallsItsNeighbours) {
    GameRig rig;
    Game& g = rig.game();
    // Each field gets a value a fresh day cannot have, so a reset that forgets one of them shows
    // up below.
    g.elapsed = 12.0;
    g.stock[3] = 9;
    g.fever_until = 14.0;
    g.pulse_count = 7;
    g.serial = 40;
    g.tool = {100, 100};
    g.shake_remaining = 0.1;
    g.extra_day_seconds = 3.0;
    g.bursts_left = 5;
    rig.log.clear();
    g._reset_workday();
    EXPECT_EQ(g.elapsed, 0.0);
    EXPECT_EQ(g.stock[3], 0);
    EXPECT_EQ(g.fever_until, 0.0);
    EXPECT_EQ(g.pulse_count, 0);
    EXPECT_EQ(g.serial, 0);
    EXPECT_EQ(g.tool, Game::TOOL_START);
    EXPECT_EQ(g.shake_remaining, 0.0);
    EXPECT_EQ(g.extra_day_seconds, 0.0);
    EXPECT_EQ(g.bursts_left, 0);
    // Infinity means that no replacement is scheduled at the start of a day.
    EXPECT_EQ(g.next_replacement, INF);
    EXPECT_DOUBLE_EQ(g.next_spawn, 2.6);   // one supply interval
    EXPECT_DOUBLE_EQ(g.next_pulse, 0.86);  // one plain beat
    // The length of the strike cycle has to match the wait for the first beat, as both describe
    // the same interval.
    EXPECT_EQ(g.strike_cycle, g.next_pulse);
    const std::vector<std::string> expected = {
        "hud.set_active_theme(qinghe)",     "landscape.apply_theme_and_manor(qinghe)",
        "landscape.apply_season_tint(0,0)", "vfx.clear()",
        "hud.clear_run_effects()",
    };
    // The comparison covers order and completeness: the theme goes to the HUD and then the
    // landscape, the season tint follows, and the leftover effects are cleared last. A new call to
    // a neighbour in the reset has to be added to the list.
    EXPECT_EQ(rig.log.calls, expected);
}

TEST(GameLifecycle, TheFirstDayWaitsArmedAndTheSecondStartsAtOnce) {
    GameRig rig;
    Game& g = rig.game();
    rig.log.clear();
    g._start_day_with_iris();
    EXPECT_EQ(g.state, Game::State::ARMED);
    // Arming does not count as a run; the counter goes up on activation, when the first move
    // arrives.
    EXPECT_EQ(g.run_count, 0);
    EXPECT_EQ(g.animals.size(), 10u);
    // The iris has to begin before the reset clears the effects, and the modal is hidden last,
    // once the road has been prepared for the day.
    EXPECT_LT(rig.log.index_of("transition.play_iris_transition()"), rig.log.index_of("vfx.clear()"));
    EXPECT_LT(rig.log.index_of("vfx.clear()"), rig.log.index_of("landscape.begin_road_day()"));
    EXPECT_LT(rig.log.index_of("landscape.begin_road_day()"), rig.log.index_of("hud.hide_modal()"));
    EXPECT_EQ(rig.log.count("audio.start_workday_music"), 0u);
    // While armed the clock stands, the effects and the live scenery run per frame, animals do not move.
    const Vec2 before = g.animals[5]->position();
    rig.ticks(30);
    EXPECT_EQ(g.state, Game::State::ARMED);
    EXPECT_EQ(g.elapsed, 0.0);
    EXPECT_EQ(rig.vfx->steps, 30);
    EXPECT_EQ(rig.landscape->live_steps, 30);
    EXPECT_EQ(g.animals[5]->position(), before);
    EXPECT_EQ(rig.hud->last.detail, "在场内移动鼠标开始计时，每隔 10.0 秒进场新物种。");

    g._settle();  // nothing outside a running day
    EXPECT_EQ(g.state, Game::State::ARMED);

    // Clearing the log here puts the activation calls at its very front, where the comparison
    // below expects them.
    rig.log.clear();
    rig.move_mouse({250, 160});
    rig.tick();
    ASSERT_EQ(g.state, Game::State::DAY);
    EXPECT_EQ(g.run_count, 1);
    EXPECT_NEAR(g.elapsed, 1.0 / 60.0, 1e-12);  // the starting tick already runs the clock
    const std::vector<std::string> activation = {
        "audio.set_ducked(0)",
        "audio.set_ambience_active(1)",
        "audio.start_workday_music(0,0,qinghe,-1)",
        "hud.show_guide_toast(移动鼠标，控制采集圈追着小鸡自动收获！,4.5)",
    };
    ASSERT_GE(rig.log.calls.size(), activation.size());
    // The starting tick also runs the day, so further calls may follow; just the first four are
    // compared.
    EXPECT_EQ(std::vector<std::string>(rig.log.calls.begin(), rig.log.calls.begin() + 4), activation);

    // The second day of the run starts as the iris opens, rotates the day song, and toasts nothing.
    g.state = Game::State::RESULTS;
    rig.log.clear();
    g._start_day_with_iris();
    EXPECT_EQ(g.state, Game::State::DAY);
    EXPECT_EQ(g.run_count, 2);
    // The second argument of the music call has moved from 0 to 1 with the run count.
    EXPECT_EQ(rig.log.count("audio.start_workday_music(0,1,qinghe,-1)"), 1u);
    EXPECT_EQ(rig.log.count("hud.show_guide_toast"), 0u);
}

TEST(GameLifecycle, TheArmedStartNeedsEightPixelsInsideTheFieldOrASixPixelDrag) {
    struct Case {
        const char* what;
        Vec2 rest, to;
        bool starts;
    };
    // Two conditions must both hold: the pointer is 8 px or more from where it rested, and it is
    // now inside the field. The origin may lie outside, as in the move from y 20 to y 80. The left
    // edge at 55 belongs to the field and the right edge at 425 does not.
    const Case cases[] = {
        {"a move of 7 px inside", {200, 150}, {207, 150}, false},
        {"a move of 8 px inside", {200, 150}, {208, 150}, true},
        {"far above the field", {200, 20}, {300, 40}, false},
        {"left of the field", {10, 150}, {40, 150}, false},
        {"from outside into the field", {200, 20}, {200, 80}, true},
        {"onto the field's right edge", {400, 150}, {425, 150}, false},
        {"onto the field's left edge", {80, 150}, {55, 150}, true},
    };
    for (const Case& c : cases) {
        GameRig rig;
        Game& g = rig.game();
        // The pointer is placed before the day is armed, because arming takes the origin from
        // which the distance is measured.
        rig.move_mouse(c.rest);
        g._start_day_with_iris();
        ASSERT_EQ(g.state, Game::State::ARMED) << c.what;
        rig.move_mouse(c.to);
        rig.tick();
        EXPECT_EQ(g.state == Game::State::DAY, c.starts) << c.what;
    }
    // By touch: 6 px of drag with the finger still down, in either mode.
    for (int mode : {InputCtrl::TRACKPAD, InputCtrl::DIRECT_OFFSET}) {
        GameRig rig;
        Game& g = rig.game();
        g._start_day_with_iris();
        g.input_ctrl->touch_mode = mode;
        rig.tree.push_input(engine::InputEvent::touch(rig.stage_of({200, 150}), 0, true));
        rig.now_msec += 16;
        // The distance counts from the point of touch: 5 px here is too little, and the next drag
        // adds just 1.5 px but brings the total to 6.5.
        rig.tree.push_input(engine::InputEvent::drag(rig.stage_of({205, 150}), {}, 0));
        rig.tick();
        EXPECT_EQ(g.state, Game::State::ARMED) << mode;
        rig.now_msec += 16;
        rig.tree.push_input(engine::InputEvent::drag(rig.stage_of({206.5, 150}), {}, 0));
        rig.tick();
        EXPECT_EQ(g.state, Game::State::DAY) << mode;
        // The guide toast names the finger instead of the mouse when the day was started by touch.
        EXPECT_EQ(rig.log.count("hud.show_guide_toast(单指任意滑动，控制采集圈追着小鸡自动收获！,4.5)"), 1u);
    }
}

TEST(GameLifecycle, APausedArmedDayNeedsAFreshMove) {
    GameRig rig;
    Game& g = rig.game();
    rig.move_mouse({200, 150});
    g._start_day_with_iris();
    g._command("pause");
    EXPECT_EQ(g.state, Game::State::PAUSED);
    // This move of 100 px would be enough to start the day, but it happens during the pause and
    // must not count after the resume.
    rig.move_mouse({300, 150});
    rig.tick();
    EXPECT_EQ(g.state, Game::State::PAUSED);
    g._command("resume");
    EXPECT_EQ(g.state, Game::State::ARMED);
    rig.tick();
    EXPECT_EQ(g.state, Game::State::ARMED);  // the origin was taken again on resume
    // Measured from the new origin at x 300 this is 9 px, enough to start.
    rig.move_mouse({309, 150});
    rig.tick();
    EXPECT_EQ(g.state, Game::State::DAY);
}

TEST(GameLifecycle, TheSeasonIntroPlaysOnTheFirstDayOfAFreshSeasonOnly) {
    GameRig rig;
    Game& g = rig.game();
    g.profile->season_count = 1;
    g.profile->season_index = 2;
    g.profile->season_days = 0;
    g.run_count = 0;
    g._reset_workday();
    // The activation is called directly, without the iris and the first move, so the armed state
    // is set by hand.
    g.state = Game::State::ARMED;
    rig.log.clear();
    // The last argument of the music call is the season whose intro is played, 2 here, and −1
    // stands for no intro, which is what the second activation must pass.
    g._activate_day();
    EXPECT_EQ(rig.log.count("audio.start_workday_music(0,0,qinghe,2)"), 1u);
    g._activate_day();
    EXPECT_EQ(rig.log.count("audio.start_workday_music(0,1,qinghe,-1)"), 1u);
}

TEST(GameLifecycle, TheExtensionCapByDayLength) {
    GameRig rig;
    Game& g = rig.game();
    // The caps are whole seconds close to 35 % of the day: 0.35 × 40 is 14 and 0.35 × 75 is 26.25,
    // giving 26. Halves do not all go the same way: 50 s gives 18 from 17.5, but 90 s gives 31
    // from 31.5. Changing the arithmetic can therefore shift a cap by a second.
    const std::pair<int, double> cases[] = {{30, 11}, {40, 14}, {50, 18}, {60, 21}, {75, 26}, {90, 31}};
    for (const auto& [seconds, cap] : cases) {
        g.day_seconds = seconds;
        EXPECT_EQ(g.max_extra_seconds(), cap) << seconds;
        // The limit grows by the seconds gained so far, not by the cap.
        EXPECT_EQ(g.total_day_limit(), seconds + g.extra_day_seconds);
    }
}

TEST(GameLifecycle, ArmedAnimalsEatOrIdle) {
    GameRig rig;
    Game& g = rig.game();
    g.profile->set_stat_level("E4", 1);
    g.profile->set_stat_level("E14", 2);  // chicken and rabbit from the start
    g._start_day_with_iris();
    ASSERT_EQ(g.state, Game::State::ARMED);
    bool saw_rabbit = false, saw_chicken = false;
    for (const Animal* a : g.animals) {
        const std::string clip = a->sprite->animation();
        if (a->kind == RA) {
            // The species decides the waiting clip: rabbits idle and chickens eat. Just the
            // beginning of the clip name is compared.
            saw_rabbit = true;
            EXPECT_EQ(clip.rfind("idle_", 0), 0u) << clip;
        } else {
            saw_chicken = true;
            EXPECT_EQ(clip.rfind("eat_", 0), 0u) << clip;
        }
    }
    // Without this check the loop would also pass on a field that lacks one of the two species.
    EXPECT_TRUE(saw_rabbit && saw_chicken);
}

}  // namespace
}  // namespace wendleby
