// The four screens with the real controller and the real HUD, driven by mouse, keys (arrows, Tab, accept,
// cancel) and touch (taps, a list drag with a glide), with pictures at k = 1 kept in
// build/debug/tests/output/guide_pilgrimage/ for review: the themes (fresh and with two themes), the
// credits, the guidebook's animals and gifts tabs, the season tab armed and the cores tab.
#include <SDL.h>

#include "engine/app.hpp"
#include "guide_pilgrimage/screens_testing.hpp"
#include "ui/real_game_testing.hpp"
#include "workday/fakes.hpp"

namespace wendleby::testing {
namespace {

using engine::InputEvent;

struct RealGame : UiApp {
    TempDataDir dir;
    ScopedArgs args{{"--demo-test", "--seed=42"}};
    Game* g = nullptr;
    Hud* hud = nullptr;
    std::vector<std::string> sent;

    RealGame() {
        app.set_render_enabled(true);
        g = add_game_with_hud(app);
        hud = dynamic_cast<Hud*>(g->hud);
        hud->command.connect([this](const std::string& w) { sent.push_back(w); });
        frame(90);
    }
    template <class T = engine::Control>
    T* node(const std::string& name) {
        return dynamic_cast<T*>(hud->find_child(name));
    }
    engine::Button* button(const std::string& name) { return node<engine::Button>(name); }
    engine::Label* label(const std::string& name) { return node<engine::Label>(name); }
    Vec2 centre(const engine::Control* c) { return c->screen_transform().xform(c->size() * 0.5); }
    void click_on(const engine::Control* c) {
        click(centre(c));
        frame();
    }
    void tap_on(const engine::Control* c) {
        tap(centre(c));
        frame();
    }
    void press_key(int32_t code) {
        key(code);
        frame();
    }
    engine::Control* focus() { return tree().focus_owner(); }
    void settle() { frame(30); }
    void shot(const std::string& name) {
        settle();
        app.render_now();
        EXPECT_TRUE(app.save_stage_png(output_path(name)));
    }
    std::string last() const { return sent.empty() ? std::string() : sent.back(); }
};

TEST(GuidePilgrimageScenario, TheGuidebookAtTheTitle) {
    RealGame s;
    ASSERT_EQ(s.g->state, Game::State::MENU);
    s.g->_command("guide");
    s.frame();
    EXPECT_EQ(s.hud->guide_tab, "animals");
    EXPECT_EQ(s.label("GuideTitle")->text(), "鸡图鉴 · ★0 / 4");
    EXPECT_TRUE(s.button("GuideItem_0")->is_pressed());
    s.shot("guide_animals.png");
    // Keys: right to the tools tab, accept; the controller shows it in place.
    EXPECT_EQ(s.focus(), s.button("GuideTab_animals"));
    s.press_key(SDLK_RIGHT);
    EXPECT_EQ(s.focus(), s.button("GuideTab_tools"));
    s.press_key(SDLK_RETURN);
    EXPECT_EQ(s.last(), "guide_tools");
    EXPECT_EQ(s.hud->guide_tab, "tools");
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    EXPECT_EQ(s.label("GuideTitle")->text(), "牧场手掌 · 已解锁");
    s.tap_on(s.button("GuideItem_1"));
    EXPECT_EQ(s.label("GuideTitle")->text(), "麻绳套索 · 未解锁");
    // Touch: the gifts tab, then a flick on the list that glides on and selects nothing.
    s.tap_on(s.button("GuideTab_gifts"));
    EXPECT_EQ(s.hud->guide_tab, "gifts");
    auto* list = s.node<engine::ScrollArea>("GuideScroll");
    const Vec2 at = s.centre(s.button("GuideItem_3"));
    s.touch(at, 0, true);
    for (int i = 1; i <= 6; ++i) {
        s.drag(at - Vec2{0, 10.0 * i}, {0, -10}, 0);
        s.frame();
    }
    const double at_release = list->scroll_vertical();
    s.touch(at - Vec2{0, 60}, 0, false);
    s.frame(20);
    EXPECT_GT(list->scroll_vertical(), at_release + 10) << "the list glides on after the flick";
    EXPECT_EQ(s.hud->guide_selected, 0);
    EXPECT_TRUE(s.button("GuideItem_0")->is_pressed());
    // A tap after the glide selects.
    engine::Button* shown = nullptr;
    for (int i = 0; i < 33 && !shown; ++i) {
        engine::Button* b = s.button("GuideItem_" + std::to_string(i));
        const double y = b->position().y - list->scroll_vertical();
        if (y > 30 && y < 100) shown = b;
    }
    ASSERT_NE(shown, nullptr);
    s.tap_on(shown);
    EXPECT_TRUE(shown->is_pressed());
    EXPECT_FALSE(s.button("GuideItem_0")->is_pressed());
    s.shot("guide_gifts.png");
    // The cancel key goes back to the title.
    s.press_key(SDLK_ESCAPE);
    EXPECT_EQ(s.g->sub_modal, Game::SubModal::NONE);
}

TEST(GuidePilgrimageScenario, ThemesAndCreditsFromTheSettings) {
    RealGame s;
    s.g->_command("settings");
    s.g->_command("themes");
    s.frame();
    EXPECT_EQ(s.button("ThemesBackBtn")->text(), "返回设置");
    EXPECT_EQ(s.focus(), s.button("ThemeCard_qinghe"));
    s.shot("themes_fresh.png");
    // The second theme unlocked: the card in use pressed by key refreshes in place.
    s.g->profile->unlocked_themes.push_back("creek_valley");
    s.press_key(SDLK_RETURN);
    EXPECT_EQ(s.last(), "select_theme:qinghe");
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    engine::Button* creek = s.button("ThemeCard_creek_valley");
    ASSERT_FALSE(creek->disabled());
    // Right moves to the unlocked card; a click chooses it.
    s.press_key(SDLK_RIGHT);
    EXPECT_EQ(s.focus(), creek);
    s.click_on(creek);
    EXPECT_EQ(s.last(), "select_theme:creek_valley");
    EXPECT_EQ(s.g->profile->selected_theme, "creek_valley");
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    EXPECT_EQ(s.hud->panel->scale(), Vec2(1, 1));
    EXPECT_EQ(s.hud->active_theme_id, "creek_valley");
    EXPECT_EQ(dynamic_cast<engine::Label*>(s.button("ThemeCard_creek_valley")->find_child("Badge"))->text(), "使用中");
    s.move(s.centre(s.button("ThemeCard_qinghe")));
    s.shot("themes_two.png");
    // Cancel: back to the settings; then the credits, scrolled by a mouse drag.
    s.press_key(SDLK_ESCAPE);
    EXPECT_EQ(s.g->sub_modal, Game::SubModal::SETTINGS);
    s.g->_command("credits");
    s.frame();
    EXPECT_EQ(s.focus(), s.button("CreditsBackBtn"));
    auto* area = s.node<engine::ScrollArea>("CreditsScroll");
    const Vec2 at = s.centre(area);
    s.move(at);
    s.press(at, true);
    for (int i = 1; i <= 4; ++i) {
        s.move(at - Vec2{0, 6.0 * i});
        s.frame();
    }
    s.app.step_frames(8, FRAME);
    s.press(at - Vec2{0, 24}, false);
    s.frame();
    EXPECT_NEAR(area->scroll_vertical(), 24, 1);
    s.shot("credits.png");
    s.press_key(SDLK_ESCAPE);
    EXPECT_EQ(s.g->sub_modal, Game::SubModal::SETTINGS);
    // From the chart's side (not the settings) the back button goes back to the chart.
    s.g->_close_submodal();
    s.g->_command("themes");
    s.frame();
    EXPECT_EQ(s.button("ThemesBackBtn")->text(), "返回星盘");
    s.tap_on(s.button("ThemesBackBtn"));
    EXPECT_EQ(s.last(), "close_submodal");
    EXPECT_EQ(s.g->sub_modal, Game::SubModal::NONE);
}

TEST(GuidePilgrimageScenario, APilgrimageTakesTwoPressesAndTheArmedAcceptKeepsTheSeason) {
    RealGame s;
    Progression& p = *s.g->profile;
    p.season_cleared = true;
    p.coins = 3'000'000;
    p.stars = 60;
    const int64_t total = p.preview_pilgrimage().total;
    s.g->_command("pilgrimage");
    s.frame();
    engine::Button* go = s.button("PilgrimageBtn");
    EXPECT_EQ(s.focus(), go);
    // Accept arms; accept again lands on back, which leaves everything as it was.
    s.press_key(SDLK_RETURN);
    EXPECT_TRUE(s.g->pilgrimage_armed_confirm);
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    EXPECT_EQ(s.button("PilgrimageBtn")->theme_type_variation(), "DangerButton");
    EXPECT_EQ(s.focus(), s.button("PilgrimageBackBtn"));
    const nlohmann::ordered_json before = p.snapshot();
    s.press_key(SDLK_RETURN);
    EXPECT_EQ(s.last(), "close_submodal");
    EXPECT_EQ(s.g->sub_modal, Game::SubModal::NONE);
    EXPECT_EQ(p.snapshot(), before);
    EXPECT_EQ(p.season_count, 0);
    // Again by touch: armed, pictured, then the second press performs it.
    s.g->_command("pilgrimage");
    s.frame();
    s.tap_on(s.button("PilgrimageBtn"));
    EXPECT_TRUE(s.g->pilgrimage_armed_confirm);
    s.shot("pilgrimage_armed.png");
    s.tap_on(s.button("PilgrimageBtn"));
    EXPECT_EQ(p.season_count, 1);
    EXPECT_EQ(p.season_seals, total);
    EXPECT_EQ(s.hud->find_child("CoresTip") != nullptr, true) << "the cores tab follows";
    // The cores tab: a card by mouse, Tab on to the tabs, a purchase by key.
    p.season_seals = 5;
    s.click_on(s.button("CoreCard_SC2"));
    EXPECT_EQ(s.last(), "select_core:SC2");
    engine::Button* buy = s.button("BuyCoreBtn");
    EXPECT_EQ(buy->text(), "强化 (5 印记)");
    EXPECT_EQ(s.focus(), buy);
    s.press_key(SDLK_RETURN);
    EXPECT_EQ(s.last(), "buy_core:SC2");
    EXPECT_EQ(p.core_level("SC2"), 1);
    EXPECT_EQ(s.label("CoresTip")->text(), "晨光本金 已强化至 Lv1");
    EXPECT_EQ(s.focus(), s.button("PilgrimageBackBtn"));
    s.press_key(SDLK_TAB);
    EXPECT_NE(s.focus(), nullptr);
    EXPECT_EQ(s.focus()->name().rfind("CoreCard_", 0), std::string::npos) << "the cards take no focus";
    s.move(s.centre(s.button("CoreCard_SC5")));
    s.shot("cores.png");
    s.tap_on(s.button("PilgrimageTabSeason"));
    EXPECT_EQ(s.last(), "pilgrimage_tab_season");
    EXPECT_NE(s.button("PilgrimageBtn"), nullptr);
    s.press_key(SDLK_ESCAPE);
    EXPECT_EQ(s.g->sub_modal, Game::SubModal::NONE);
}

}  // namespace
}  // namespace wendleby::testing
