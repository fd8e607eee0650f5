// The gift boxes in the real controller, headless under the test profile: whole days in which the pointer
// (the mouse, then a finger in direct mode) is steered onto every box, paused and resumed mid-day, run at
// 30 and 60 ticks a second and at 144 frames a second with the same results; and a picture of every gift
// object on the field, kept as gift_boxes.png in the build tree for review.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/app.hpp"
#include "workday/fakes.hpp"
#include "workday/gift_boxes.hpp"
#include "workday/input_ctrl.hpp"

namespace wendleby {
namespace {

using engine::Vec2;

enum class Pointer { MOUSE, TOUCH };

struct DayOutcome {
    int opened = 0;
    int double_edge = 0;
    int64_t gift_gold = 0;
    int64_t raw = 0;
    std::vector<std::string> gift_calls;  // callouts, numbers and partner strikes, in order
    std::array<int64_t, 8> stock{};
    std::array<int64_t, 3> payout{};
    std::array<int64_t, 3> partner_gold{};
    int64_t recorded_gifts = -1;
    int64_t recorded_double_edge = -1;
    bool paused_held = false;  // nothing moved while paused
    bool operator==(const DayOutcome& o) const {
        return opened == o.opened && double_edge == o.double_edge && gift_gold == o.gift_gold &&
               raw == o.raw && gift_calls == o.gift_calls && stock == o.stock && payout == o.payout &&
               partner_gold == o.partner_gold && recorded_gifts == o.recorded_gifts;
    }
};

// Marks on the day clock at which the pointer moves: every 0.2 s, a tick at 30 and at 60 a second.
constexpr double MARK = 0.2;

DayOutcome run_day(Pointer pointer, int ticks_per_second, double frame_dt) {
    testing::TempDataDir dir;
    testing::ScopedArgs args({"--demo-test", "--seed=27"});
    testing::CallLog log;
    engine::App app;
    engine::AppConfig config;
    config.headless = true;
    config.ticks_per_second = ticks_per_second;
    EXPECT_TRUE(app.init(config));
    app.use_manual_clock();
    Game::Options options;
    options.app = &app;
    options.services.vfx = [&log](Game& g) { return std::make_unique<testing::FakeVfx>(g, log); };
    options.services.hud = [&log] {
        return std::make_unique<testing::FakeHud>(log, std::set<std::string>{});
    };
    Game* g = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
    Progression& p = *g->profile;
    for (const auto& [node, rank] : std::initializer_list<std::pair<const char*, int>>{{"L1", 4},
                                                                                       {"L2", 3},
                                                                                       {"L3", 4},
                                                                                       {"S2", 1},
                                                                                       {"S9", 1},
                                                                                       {"S10", 1},
                                                                                       {"P1", 3},
                                                                                       {"P2", 3},
                                                                                       {"P3", 3}})
        p.set_stat_level(node, rank);
    if (pointer == Pointer::TOUCH) g->hud->setting_changed.emit("touch_mode", 1);

    auto to_stage = [&](Vec2 world) { return g->_world_to_stage().xform(world); };
    // Where the finger goes so that the lifted circle lands on `world`.
    auto finger_for = [&](Vec2 world) {
        Vec2 f = world;
        for (int i = 0; i < 8; ++i) f = f + (world - g->input_ctrl->lifted_point(f));
        return f;
    };
    bool finger_down = false;
    auto point_at = [&](Vec2 world) {
        if (pointer == Pointer::MOUSE) {
            app.inject(engine::InputEvent::mouse_motion(to_stage(world), {3, 3}));
        } else if (!finger_down) {
            app.inject(engine::InputEvent::touch(to_stage(finger_for(world)), 0, true));
            finger_down = true;
        } else {
            app.inject(engine::InputEvent::drag(to_stage(finger_for(world)), {3, 3}, 0));
        }
    };

    app.step_frames(10, frame_dt);
    g->_command("start");
    point_at({280, 170});
    if (pointer == Pointer::TOUCH) point_at({300, 170});
    int guard = 0;
    while (g->state == Game::State::ARMED && ++guard < 200) app.step_frame(frame_dt);
    EXPECT_EQ(g->state, Game::State::DAY);

    DayOutcome out;
    int mark = 1;
    bool paused_once = false;
    guard = 0;
    while (g->state == Game::State::DAY && ++guard < 200000) {
        app.step_frame(frame_dt);
        if (g->state != Game::State::DAY) break;
        if (!paused_once && g->elapsed >= 9.0 - 1e-9) {
            // Pause mid-day for a while: nothing ages, and the day picks up where it stopped.
            paused_once = true;
            g->_command("pause");
            const double at = g->elapsed;
            const size_t boxes = g->gift_boxes->active_boxes.size();
            const double next = g->gift_boxes->next_spawn_in;
            app.step_frames(int(std::round(1.5 / frame_dt)), frame_dt);
            out.paused_held = g->state == Game::State::PAUSED && g->elapsed == at &&
                              g->gift_boxes->active_boxes.size() == boxes &&
                              g->gift_boxes->next_spawn_in == next;
            g->_command("resume");
            finger_down = false;  // the pause let go of the finger; the next move presses it again
        }
        while (g->elapsed >= mark * MARK - 1e-9) {
            ++mark;
            const GiftBoxes& gb = *g->gift_boxes;
            const Vec2 wander{120.0 + (mark * 37) % 240, 100.0 + (mark * 23) % 100};
            point_at(gb.active_boxes.empty() ? wander : gb.active_boxes.front().pos);
        }
    }
    EXPECT_EQ(g->state, Game::State::RESULTS);
    const GiftBoxes& gb = *g->gift_boxes;
    out.opened = gb.opened_count;
    out.double_edge = gb.double_edge_count;
    out.gift_gold = g->gift_direct_gold;
    out.raw = g->raw_value;
    out.stock = g->stock;
    out.partner_gold = g->partner_gold_by_id;
    for (const std::string& c : log.calls)
        if (c.rfind("vfx.add_callout", 0) == 0 || c.rfind("vfx.add_number", 0) == 0 ||
            c.rfind("vfx.add_partner_strike", 0) == 0)
            out.gift_calls.push_back(c);
    if (auto* hud = dynamic_cast<testing::FakeHud*>(g->hud); hud && !hud->results.empty())
        out.payout = hud->results.back().payout;
    out.recorded_gifts = p.records.value("gifts_opened", int64_t(-1));
    out.recorded_double_edge = p.records.value("double_edge_opened", int64_t(-1));
    // Settlement emptied the field but kept the counters it read.
    EXPECT_TRUE(gb.active_boxes.empty());
    EXPECT_TRUE(gb.dropped_coins.empty());
    EXPECT_GE(g->raw_value, g->gift_direct_gold);
    return out;
}

TEST(GiftBoxScenario, TheMouseOpensTheBoxesAndTheDayRecordsThem) {
    const DayOutcome mouse = run_day(Pointer::MOUSE, 60, 1.0 / 60.0);
    EXPECT_GE(mouse.opened, 3);
    EXPECT_EQ(mouse.recorded_gifts, mouse.opened);
    EXPECT_EQ(mouse.recorded_double_edge, mouse.double_edge);
    EXPECT_TRUE(mouse.paused_held);
    EXPECT_GT(std::count_if(mouse.gift_calls.begin(), mouse.gift_calls.end(),
                            [](const std::string& c) {
                                return c.find("幸运礼盒 · ") != std::string::npos ||
                                       c.find("【双刃】") != std::string::npos;
                            }),
              0);

    const DayOutcome touch = run_day(Pointer::TOUCH, 60, 1.0 / 60.0);
    EXPECT_GE(touch.opened, 3) << touch.gift_calls.size();
    EXPECT_TRUE(touch.paused_held);
}

TEST(GiftBoxScenario, TheSameDayAtEveryTickAndFrameRate) {
    const DayOutcome at60 = run_day(Pointer::MOUSE, 60, 1.0 / 60.0);
    const DayOutcome at30 = run_day(Pointer::MOUSE, 30, 1.0 / 30.0);
    const DayOutcome at144 = run_day(Pointer::MOUSE, 60, 1.0 / 144.0);
    EXPECT_GE(at60.opened, 3);
    EXPECT_TRUE(at60 == at30);
    EXPECT_TRUE(at60 == at144);
    EXPECT_EQ(at60.gift_calls, at30.gift_calls);
    EXPECT_EQ(at60.gift_gold, at144.gift_gold);
}

// ---- the picture --------------------------------------------------------------------------------------

// The field's grass, at the landscape's depth: the honey ties with it and is drawn after it.
class Grass : public engine::Node2D {
  public:
    Grass() { set_z_index(-1); }
    void _draw(engine::Canvas& canvas) override {
        canvas.draw_rect({-120, -120, 760, 520}, engine::Color::hex("#5c9e4f"));
        engine::Rng rng(2718);
        for (int i = 0; i < 500; ++i) {
            const Vec2 at{std::floor(rng.randf_range(0, 480)), std::floor(rng.randf_range(20, 260))};
            canvas.draw_rect({at.x, at.y, 1, 2},
                             engine::Color::hex(rng.randf() < 0.5 ? "#8cc265" : "#3f7a4a"));
        }
    }
};

TEST(GiftBoxPicture, EveryGiftObjectOnTheField) {
    testing::TempDataDir dir;
    testing::ScopedArgs args({"--demo-test", "--seed=5"});
    engine::App app;
    engine::AppConfig config;
    config.headless = true;
    config.density = 1;
    ASSERT_TRUE(app.init(config));
    app.use_manual_clock();
    app.tree().root()->make_child<Grass>();
    Game::Options options;
    options.app = &app;
    Game* g = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
    g->profile->set_stat_level("L1", 5);
    g->_command("start");
    app.inject(engine::InputEvent::mouse_motion(g->_world_to_stage().xform({250, 160}), {4, 4}));
    app.step_frames(90, 1.0 / 60.0);
    ASSERT_EQ(g->state, Game::State::DAY);

    GiftBoxes& gb = *g->gift_boxes;
    gb.active_boxes.clear();
    gb.active_boxes.push_back({{110, 120}, 2.0, 2, 2, 0.0, int(BoxQuality::NORMAL), false});
    gb.active_boxes.push_back({{175, 200}, 4.0, 1, 2, 0.6, int(BoxQuality::GOLDEN), false});   // struck
    gb.active_boxes.push_back({{385, 110}, 10.1, 1, 1, 0.0, int(BoxQuality::CURSED), false});  // urgent
    gb._activate_buff_internal("treasure_beast", {300, 110}, false);
    gb._activate_buff_internal("scarecrow_lure", {80, 200}, false);
    gb._activate_buff_internal("coin_shower", {240, 120}, false);
    gb._spawn_coin_fountain({150, 160}, 60.0, 1.0);
    for (int i = 0; i < 30; ++i) {
        g->tool = {200.0 + 3.0 * i, 150.0 + 0.8 * i};
        gb.step(1.0 / 60.0);
        g->elapsed += 1.0 / 60.0;
        if (i == 0) {
            // Three timed buffs at most: these two and the shower's outlast the lure's and the beast's
            // entries (the lure stands on its own timer, the beast stays on the field).
            gb._activate_buff_internal("honey_trail", {}, false);
            gb._activate_buff_internal("mirror_ring", {}, false);
        }
    }
    gb.roll_state = GiftBoxes::Roll{{330, 200}, 0.27, "power_surge", 0, false};
    gb.coin_rain.front().age = 0.45;
    gb.meteors.push_back({{260, 175}, 0.3, 0.45});
    gb.trigger_wave_visual({400, 185}, 36.0, engine::Color::hex("#7ef2d4"));
    gb.wave_effects.back().age = 0.2;
    gb.trigger_wave_visual({350, 150}, 28.0, engine::Color::white(), Fx::METEOR_IMPACT);
    gb.wave_effects.back().age = 0.05;
    g->_command("pause");  // the picture holds still
    app.step_frames(2, 1.0 / 60.0);
    app.render_now();
    const std::vector<uint8_t> pixels = app.read_stage_rgba();
    ASSERT_EQ(pixels.size(), size_t(480 * 270 * 4));
    std::vector<uint32_t> px;
    px.reserve(480 * 270);
    for (size_t i = 0; i < pixels.size(); i += 4)
        px.push_back(uint32_t(pixels[i]) << 24 | uint32_t(pixels[i + 1]) << 16 |
                     uint32_t(pixels[i + 2]) << 8 | 0xffu);
    const engine::TextureRef picture = engine::Texture::from_pixels(480, 270, px);
    ASSERT_TRUE(picture);
    std::filesystem::create_directories(WENDLEBY_TEST_OUTPUT);
    EXPECT_TRUE(picture->save_png(std::string(WENDLEBY_TEST_OUTPUT) + "/gift_boxes.png"));
    // Both layers hang under the animal layer, under and over the animals.
    ASSERT_NE(gb.ground_node, nullptr);
    EXPECT_EQ(gb.ground_node->name(), "GiftGround");
    EXPECT_EQ(gb.ground_node->z_index(), -1);
    EXPECT_EQ(gb.layer_node->name(), "GiftLayer");
    EXPECT_EQ(gb.layer_node->z_index(), 1);
    EXPECT_EQ(gb.layer_node->parent(), g->animal_layer);
}

}  // namespace
}  // namespace wendleby
