// The star chart through the real controller and the real HUD (sanitizers on in the debug build): presses
// that rebuild the chart or replace it (a double-click buy, a right-click buy, "立即升级", a tool slot,
// "撤销", "重置科技"), each followed by another press that must reach the new controls; the refund dialog
// accepted on its focused button and scrolled by touch. Pictures at k = 1 go to
// build/debug/tests/output/astrolabe/.
#include <SDL.h>

#include <filesystem>

#include "engine/app.hpp"
#include "engine/scroll.hpp"
#include "ui/astrolabe.hpp"
#include "ui/hud.hpp"
#include "ui/real_game_testing.hpp"
#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using engine::InputEvent;
using engine::Vec2;

constexpr double FRAME = 1.0 / 60.0;

struct GameChart {
    testing::TempDataDir dir;
    testing::ScopedArgs args{{"--demo-test", "--seed=42"}};
    engine::App app;
    Game* g = nullptr;
    Hud* hud = nullptr;

    GameChart() {
        EXPECT_TRUE(testing::init_headless(app, 1));
        g = testing::add_game_with_hud(app, true);
        hud = dynamic_cast<Hud*>(g->hud);
        frames(60);
    }
    void frames(int n = 1) { app.step_frames(n, FRAME); }
    Astrolabe* chart() const { return dynamic_cast<Astrolabe*>(hud->astrolabe.get()); }
    engine::Control* find(std::string_view name) const {
        Astrolabe* c = chart();
        return c ? dynamic_cast<engine::Control*>(c->find_child(name, true)) : nullptr;
    }
    engine::Control* in_panel(std::string_view name) const {
        engine::Control* p = hud->panel.get();
        return p ? dynamic_cast<engine::Control*>(p->find_child(name, true)) : nullptr;
    }
    Vec2 centre_of(engine::Control* c) const { return c->to_screen(c->size() * 0.5); }
    Vec2 node(std::string_view id) const {
        return chart()->canvas_view->to_screen(chart()->_world_to_canvas(chart()->node_positions.at(std::string(id))));
    }
    void click(Vec2 p, int button = engine::MOUSE_LEFT, bool double_click = false) {
        app.inject(InputEvent::mouse_motion(p));
        app.inject(InputEvent::mouse_button(p, button, true));
        app.inject(InputEvent::mouse_button(p, button, false, double_click));
        frames();
    }
    void tap(Vec2 p) {
        app.inject(InputEvent::touch(p, 0, true));
        InputEvent m = InputEvent::mouse_button(p, engine::MOUSE_LEFT, true);
        m.emulated_from_touch = true;
        app.inject(m);
        app.inject(InputEvent::touch(p, 0, false));
        m.pressed = false;
        app.inject(m);
        frames();
    }
    void key(int32_t code) {
        app.inject(InputEvent::key(code, true));
        app.inject(InputEvent::key(code, false));
        frames();
    }
    void save(const std::string& name) {
        const std::string out = std::string(WENDLEBY_BUILD_DIR) + "/tests/output/astrolabe";
        std::filesystem::create_directories(out);
        app.set_render_enabled(true);
        app.render_now();
        EXPECT_TRUE(app.save_stage_png(out + "/" + name));
        app.set_render_enabled(false);
    }
};

TEST(AstrolabeScenario, FirstVisitAndPressesThatRebuildTheChart) {
    GameChart s;
    ASSERT_NE(s.hud, nullptr);
    s.g->_command("shop");
    s.frames(2);
    Astrolabe* c = s.chart();
    ASSERT_NE(c, nullptr);
    // A fresh profile's first visit.
    EXPECT_EQ(dynamic_cast<engine::Label*>(s.find("RingTitle"))->text(), "星盘·Ⅰ·雏鸡晨牧");
    ASSERT_NE(s.find("AstrolabeGuide"), nullptr);
    EXPECT_TRUE(dynamic_cast<engine::Button*>(s.find("ResetTech"))->disabled());
    EXPECT_EQ(dynamic_cast<engine::Button*>(s.find("UpgradeBtn"))->text(), "货币不足");
    EXPECT_TRUE(dynamic_cast<engine::Button*>(s.find("ToolSlot_0"))->is_pressed());
    EXPECT_FALSE(dynamic_cast<engine::Button*>(s.find("ToolSlot_1"))->is_pressed());
    EXPECT_TRUE(dynamic_cast<engine::Button*>(s.find("StartBtn"))->has_focus());
    s.save("game_first_visit.png");

    // Rich enough to buy: a double click buys N1_1 and rebuilds the chart under the press.
    s.g->profile->coins = 1'000'000;
    s.g->profile->stars = 500;
    s.g->profile->plumes = 100;
    s.g->_show_shop();
    s.frames();
    ASSERT_EQ(s.chart(), c) << "set up again in place";
    s.click(s.node("E1_1"), engine::MOUSE_LEFT, true);
    EXPECT_EQ(s.g->profile->level("E1_1"), 1);
    // A right click buys the next rank, the press reaching the new canvas.
    s.click(s.node("E1_1"), engine::MOUSE_RIGHT);
    EXPECT_EQ(s.g->profile->level("E1_1"), 2);
    // "立即升级" on a fresh node, then again on the rebuilt button.
    s.click(s.node("N1_1"));
    s.click(s.centre_of(s.find("UpgradeBtn")));
    EXPECT_EQ(s.g->profile->level("N1_1"), 1);
    s.click(s.centre_of(s.find("UpgradeBtn")));
    EXPECT_EQ(s.g->profile->level("N1_1"), 2);
    EXPECT_EQ(s.chart(), c);
    EXPECT_FALSE(c->upgrade_fx.empty());
    // A tool slot: buy the lasso, then pick the hand again by touch.
    s.g->profile->levels.set("S1", 1);
    s.g->_show_shop();
    s.frames();
    s.click(s.centre_of(s.find("ToolSlot_1")));
    EXPECT_EQ(s.g->profile->tool_index, 1);
    s.tap(s.centre_of(s.find("ToolSlot_0")));
    EXPECT_EQ(s.g->profile->tool_index, 0);
    s.frames(20);
    s.save("game_rich.png");

    // "撤销" with every ring open and ranked, so its list of stranded nodes is long: the dialog replaces
    // the chart, its body scrolls by touch, and its focused button goes back by the keys.
    s.g->profile->unlocked_ring = 7;
    for (const CatalogNode& n : s.g->profile->definitions) s.g->profile->levels.set(n.id, n.rank_count());
    s.g->_show_shop();
    s.frames();
    s.click(s.node("N1_1"));
    s.click(s.centre_of(s.find("RefundTechRank")));
    s.frames();
    EXPECT_EQ(s.chart(), nullptr);
    ASSERT_NE(s.in_panel("RefundBack"), nullptr);
    auto* body = dynamic_cast<engine::TextBody*>(s.in_panel("RefundDetail"));
    ASSERT_NE(body, nullptr);
    ASSERT_GT(Hud::_scroll_max(body), 0.0) << "the list overflows its box";
    const Vec2 at = s.centre_of(body);
    s.app.inject(InputEvent::touch(at, 0, true));
    for (int i = 1; i <= 6; ++i) {
        s.app.inject(InputEvent::drag(at - Vec2{0, 6.0 * i}, {0, -6}, 0));
        s.frames();
    }
    s.app.inject(InputEvent::touch(at - Vec2{0, 36}, 0, false));
    s.frames(4);
    EXPECT_GT(Hud::_scroll_get(body), 0.0);
    s.save("game_refund_dialog.png");
    EXPECT_TRUE(dynamic_cast<engine::Button*>(s.in_panel("RefundBack"))->has_focus());
    s.key(SDLK_RETURN);
    ASSERT_NE(s.chart(), nullptr);
    EXPECT_EQ(s.chart()->selected_id, "N1_1") << "the view comes back";
    EXPECT_EQ(s.g->profile->level("N1_1"), 2);
    // "重置科技" by touch, then confirm by a click.
    s.tap(s.centre_of(s.find("ResetTech")));
    s.frames();
    ASSERT_NE(s.in_panel("RefundConfirm"), nullptr);

    s.click(s.centre_of(s.in_panel("RefundConfirm")));
    s.frames();
    ASSERT_NE(s.chart(), nullptr);
    EXPECT_TRUE(s.g->profile->levels.empty());
    EXPECT_TRUE(dynamic_cast<engine::Button*>(s.find("ResetTech"))->disabled());
    // Leaving by the back button reaches the controller and the title replaces the chart; opened again,
    // the chart is left by the keys from its "返回".
    s.click(s.centre_of(s.find("BackBtn")));
    EXPECT_EQ(s.g->state, Game::State::MENU);
    s.frames();
    EXPECT_EQ(s.chart(), nullptr);
    s.g->_command("shop");
    s.frames();
    ASSERT_NE(s.chart(), nullptr);
    dynamic_cast<engine::Button*>(s.find("BackBtn"))->grab_focus();
    s.key(SDLK_RETURN);
    EXPECT_EQ(s.g->state, Game::State::MENU) << "back by the keys";
    // The start button by the keys starts the day.
    s.g->_command("shop");
    s.frames();
    dynamic_cast<engine::Button*>(s.find("StartBtn"))->grab_focus();
    s.key(SDLK_RETURN);
    s.frames(5);
    EXPECT_NE(s.g->state, Game::State::SHOP);
    EXPECT_NE(s.g->state, Game::State::MENU);
}

}  // namespace
}  // namespace wendleby
