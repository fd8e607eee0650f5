// The day loop fires every event at its own time whatever the tick rate: with one seed, the trace of fired
// events (kind and clock time) of a whole day is the same at 30, 60 and 144 ticks per second.
#include <gtest/gtest.h>

#include "engine/app.hpp"
#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using DayEvent = Game::DayEvent;
using Trace = std::vector<std::pair<DayEvent, double>>;

Trace run_day_at(int ticks_per_second) {
    testing::ScopedArgs args({"--demo-test", "--seed=99"});
    engine::App app;
    engine::AppConfig config;
    config.headless = true;
    config.ticks_per_second = ticks_per_second;
    if (!app.init(config)) return {};
    app.use_manual_clock();
    app.set_render_enabled(false);
    Game* g = app.tree().root()->add_child(std::make_unique<Game>());
    Progression& p = *g->profile;
    for (const char* node : {"E4", "E5", "E6"}) p.set_stat_level(node, 1);
    p.set_stat_level("E10", 1);
    p.set_stat_level("W2", 1);  // a 40 s day: the herd leader comes at 35 s
    Trace trace;
    g->event_fired.connect([&trace](DayEvent e, double t) { trace.emplace_back(e, t); });
    g->_command("start");
    EXPECT_EQ(g->state, Game::State::ARMED);
    app.inject(engine::InputEvent::mouse_motion(g->_world_to_stage().xform({260, 160}), {4, 4}));
    for (int i = 0; i < 60 * ticks_per_second && g->state != Game::State::RESULTS; ++i) app.step_ticks(1);
    EXPECT_EQ(g->state, Game::State::RESULTS) << ticks_per_second;
    EXPECT_DOUBLE_EQ(g->elapsed, 40.0);
    return trace;
}

TEST(GameTrace, TheSameEventsAtTheSameTimesAtEveryTickRate) {
    const Trace at60 = run_day_at(60);
    ASSERT_FALSE(at60.empty());
    // The day holds every kind of event the loop schedules without hits.
    auto has = [&at60](DayEvent kind) {
        return std::any_of(at60.begin(), at60.end(), [kind](const auto& e) { return e.first == kind; });
    };
    EXPECT_TRUE(has(DayEvent::SPECIES_ENTRY));
    EXPECT_TRUE(has(DayEvent::LEADER));
    EXPECT_TRUE(has(DayEvent::BATCH));
    EXPECT_TRUE(has(DayEvent::BEAT));
    EXPECT_EQ(at60.back(), (std::pair<DayEvent, double>{DayEvent::DAY_END, 40.0}));
    const Trace at30 = run_day_at(30);
    const Trace at144 = run_day_at(144);
    EXPECT_EQ(at30, at60);
    EXPECT_EQ(at144, at60);
}

}  // namespace
}  // namespace wendleby
