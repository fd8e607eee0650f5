// The two TapTap screens with the real interface: their panel, ribbons, lines, buttons and focus; the play
// screen's refreshes; their pictures at k = 1 (build/debug/tests/output/ui/); and the real controller with
// the real interface and a recording plugin driven by mouse, keys and touch.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app.hpp"
#include "engine/input.hpp"
#include "ui/fake_backdrop.hpp"
#include "ui/ui_testing.hpp"
#include "workday/fakes.hpp"

namespace wendleby::testing {
namespace {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::Rect2;

// Centred on the 480 by 270 stage: 64 + 352 + 64 = 480 across and 59 + 152 + 59 = 270 down. Button
// and line positions in the tests are relative to this panel, not to the stage.
constexpr Rect2 PANEL{{64, 59}, {352, 152}};

// The HUD over a stand-in field on the canvas below it, with the title's yard backdrop.
struct TapTapScene : HudApp {
    // Filled through the factory as the HUD builds title backdrops, so its size tells how many
    // were made.
    std::vector<FakeBackdrop::Made> made;
    std::vector<std::string> commands;
    // Rendering is off unless asked for; the tests that save pictures or read pixels pass true.
    explicit TapTapScene(bool render = false) {
        auto* field = root()->make_child<engine::ColorRect>("Field", Color::hex("5c9e4f"));
        field->set_rect({{0, 0}, {480, 270}});
        // Index 0 puts the field before the HUD among the root's children, so it is drawn beneath
        // it.
        root()->move_child(field, 0);
        hud->backdrop_factory = FakeBackdrop::factory(made);
        // Commands are just recorded here, as no controller answers them. The lambda holds this
        // scene's address, so the scene must not be copied or moved.
        hud->command.connect([this](const std::string& c) { commands.push_back(c); });
        // A stand-in for the run display: a strip with the coins.
        Control* run = hud->run_hud.get();
        // The strip covers x 6 to 156 and y 6 to 28. The share picture samples (100, 16), inside
        // it, to show that it is gone.
        hud->_panel(run, {{6, 6}, {150, 22}}, Hud::_flat(Color::hex("193228cc"), Color::hex("567c69"), 2));
        hud->_label(run, "金币 12.3万", {{28, 8}, {120, 18}}, 12, Hud::PAPER);
        if (render) app.set_render_enabled(true);
        frame();
    }
    Control* panel() const { return hud->panel.get(); }
    // Null when no panel is open, when the name is not found or when the child is not a Button, so
    // tests can also use it to show that a button is absent.
    Button* button(std::string_view name) const {
        Control* p = panel();
        return p ? dynamic_cast<Button*>(p->find_child(name)) : nullptr;
    }
    // Looks at direct children, in child order. The ribbon's title is a Label too but sits deeper,
    // so it is not counted among the lines. A panel must be open.
    std::vector<Label*> lines() const {
        std::vector<Label*> out;
        for (const auto& c : panel()->children())
            if (auto* l = dynamic_cast<Label*>(c.get())) out.push_back(l);
        return out;
    }
    // Goes through the screen transform because a control's own position is relative to its
    // parent; for a button in the panel that would miss by the panel's offset.
    Vec2 centre_of(const Control* c) const { return c->screen_transform().xform(c->size() * 0.5); }
    void save(const std::string& name) {
        app.render_now();
        EXPECT_TRUE(app.save_stage_png(output_path(name)));
    }
    // Draws anew on each call, so it shows the current state. The buffer is row by row, four bytes
    // a pixel: (20, 250) starts at byte (250 * 480 + 20) * 4 = 480080. The point must lie on the
    // stage.
    std::array<uint8_t, 4> pixel(int x, int y) {
        app.render_now();
        const std::vector<uint8_t> px = app.read_stage_rgba();
        const size_t i = (size_t(y) * 480 + size_t(x)) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
};

void expect_line(const Label* l, std::string_view text, double y, int size, Color color) {
    // A failed ASSERT leaves this helper alone, which protects the reads below from a null label;
    // the calling test carries on.
    ASSERT_NE(l, nullptr) << text;
    EXPECT_EQ(l->text(), text);
    EXPECT_EQ(l->position().y, y) << text;
    EXPECT_EQ(l->get_theme_font_size("font_size"), size) << text;
    EXPECT_EQ(l->get_theme_color("font_color"), color) << text;
    EXPECT_EQ(l->horizontal_alignment(), engine::HAlign::CENTER) << text;
}

TEST(TapTapScreens, TheConsentScreensForTheReviewAndTheShare) {
    for (const bool review : {true, false}) {
        // A new scene for each pass, so the recorded commands and backdrops start empty.
        TapTapScene s;
        s.hud->show_taptap_confirmation(review);
        Control* p = s.panel();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->rect(), PANEL);
        EXPECT_EQ(p->z_index(), 5);
        EXPECT_EQ(s.hud->_active_modal_key, "taptap_social");
        EXPECT_EQ(s.hud->_active_modal_from_title, review);
        EXPECT_EQ(s.made.size(), review ? 1u : 0u) << "the yard stands behind the review only";
        // The share does not count as coming from the title, and a plain modal of that origin
        // leaves the run display showing. This screen therefore has to hide it itself.
        EXPECT_FALSE(s.hud->run_hud->visible()) << "no run display behind either";
        auto* ribbon = static_cast<Label*>(p->find_child("RibbonTitle"));
        EXPECT_EQ(ribbon->text(), review ? "去 TapTap 评价" : "分享收获");
        const std::vector<Label*> lines = s.lines();
        ASSERT_EQ(lines.size(), 2u);
        expect_line(lines[0], review ? "欢迎分享你在牧场里的真实体验。" : "在 TapTap 编辑本局收获，发布前可修改。", 32, 12,
                    Hud::INK);
        expect_line(lines[1], "继续将使用 TapSDK，详见隐私政策。", 55, 10, Hud::MUTED);
        Button* privacy = s.button("TapTapPrivacy");
        Button* back = s.button("TapTapBack");
        Button* go = s.button("ConfirmTapTapSocial");
        ASSERT_TRUE(privacy && back && go);
        EXPECT_EQ(privacy->text(), "隐私政策");
        EXPECT_EQ(privacy->theme_type_variation(), "LightGhostButton");
        EXPECT_EQ(privacy->size().y, 22);
        // Twice the left edge plus the width equals the panel's width exactly when the margins
        // match, without halving: a 100 wide button would stand at 126, and 252 + 100 = 352.
        EXPECT_EQ(privacy->position().x * 2 + privacy->size().x, PANEL.size.x) << "centred";
        EXPECT_GT(privacy->position().y, lines[1]->rect().end().y) << "under the lines";
        EXPECT_EQ(back->text(), "取消");
        EXPECT_EQ(back->theme_type_variation(), "LightGhostButton");
        EXPECT_EQ(go->text(), "同意并前往 TapTap");
        EXPECT_EQ(go->theme_type_variation(), "SecondaryButton");
        EXPECT_EQ(back->size().y, 26);
        EXPECT_EQ(go->size().y, 26);
        EXPECT_LT(back->position().x, go->position().x);
        EXPECT_EQ(back->position().y, go->position().y);
        EXPECT_GT(back->position().y, privacy->rect().end().y);
        EXPECT_TRUE(back->has_focus()) << "never on the button that hands the player over";
        // Emits the signal directly, without pointer or focus. The commands must come out in the
        // order of this list.
        for (Button* b : {privacy, back, go}) b->pressed.emit();
        EXPECT_EQ(s.commands, (std::vector<std::string>{"taptap_privacy", "close_submodal", "confirm_taptap_social"}));
    }
}

TEST(TapTapScreens, ThePlayScreenWithAndWithoutItsConfirmButtonRefreshesOnlyItsPanel) {
    TapTapScene s;
    // Turns the opening animation on, so that the refresh further down can be shown to skip it.
    s.hud->instant_ui_anim = false;
    s.hud->show_taptap_play("进入牧场前需要完成 TapTap 登录和实名认证。", "同意并继续", true);
    EXPECT_FALSE(s.hud->_last_modal_was_refresh);
    // Lets the pop-in finish; until then the panel's place and scale may not be the final ones.
    s.frame(30);
    // Kept to compare addresses after the refresh: the same pointer means the background was not
    // rebuilt.
    Control* bg = s.hud->overlay_bg.get();
    Control* p = s.panel();
    EXPECT_EQ(p->rect(), PANEL);
    EXPECT_EQ(p->z_index(), 5);
    auto* ribbon = static_cast<Control*>(p->find_child("Ribbon"));
    EXPECT_EQ(ribbon->size().x, 224);
    EXPECT_EQ(static_cast<Label*>(p->find_child("RibbonTitle"))->text(), "TapTap 游玩认证");
    ASSERT_EQ(s.lines().size(), 1u);
    expect_line(s.lines()[0], "进入牧场前需要完成 TapTap 登录和实名认证。", 43, 11, Hud::INK);
    Button* go = s.button("ConfirmTapTapPlay");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->text(), "同意并继续");
    EXPECT_EQ(go->theme_type_variation(), "PrimaryButton");
    EXPECT_EQ(s.button("TapTapBack")->text(), "返回");
    EXPECT_TRUE(s.button("TapTapBack")->has_focus());
    // Checking: the same key and origin, so the panel only, without the pop-in.
    s.hud->show_taptap_play("正在验证游玩资格，请按 TapTap 的提示操作。", "", true);
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    EXPECT_EQ(s.hud->overlay_bg.get(), bg);
    // One frame is enough here on purpose. A replayed pop-in would still be under way and would
    // show in the scale or position checked next.
    s.frame();
    EXPECT_EQ(s.panel()->scale(), (Vec2{1, 1}));
    EXPECT_EQ(s.panel()->position(), PANEL.position);
    // Looked up by name again, since the refresh replaces the panel's contents; pointers taken
    // before it, such as go, must not be used from here on.
    EXPECT_EQ(s.button("ConfirmTapTapPlay"), nullptr);
    int buttons = 0;
    // The comparison adds 1 for a Button and 0 for another child.
    for (const auto& c : s.panel()->children()) buttons += dynamic_cast<Button*>(c.get()) != nullptr;
    EXPECT_EQ(buttons, 2) << "only 隐私政策 and 返回";
    Button* back = s.button("TapTapBack");
    EXPECT_EQ(back->position().x * 2 + back->size().x, PANEL.size.x) << "alone, centred";
    EXPECT_TRUE(back->has_focus());
    // Another origin is a full build.
    s.hud->show_taptap_play("重试", "重试", false);
    EXPECT_FALSE(s.hud->_last_modal_was_refresh);
    EXPECT_TRUE(s.hud->run_hud->visible()) << "the play screen leaves the run display to the frame";
}

TEST(TapTapScreens, Pictures) {
    {
        TapTapScene s(true);
        s.hud->show_taptap_confirmation(true);
        // A yard animal standing across the panel's left edge: its part over the panel is hidden.
        auto* yard = static_cast<FakeBackdrop*>(s.hud->overlay_bg->find_child("ModalTitleBg"));
        ASSERT_NE(yard, nullptr);
        // The panel's left edge is at x = 64, so an animal placed at 56 has 8 pixels outside it
        // and the rest behind it.
        yard->animal->set_position({56, 150});
        s.frame();
        s.save("taptap_review.png");
        // x = 60 is beside the panel and x = 66 on it. Row 155 crosses the animal and row 175 is
        // the comparison without it; both lie within the panel's height, 59 to 211.
        EXPECT_NE(s.pixel(60, 155), s.pixel(60, 175)) << "the animal shows beside the panel";
        EXPECT_EQ(s.pixel(66, 155), s.pixel(66, 175)) << "the panel's edge is drawn over the animal";
    }
    {
        TapTapScene s(true);
        s.hud->show_taptap_confirmation(false);
        s.frame();
        s.save("taptap_share.png");
        const auto field = s.pixel(20, 250);
        // 0x9e is the green of the bare field colour 5c9e4f, so a lower value means the dimmer
        // darkens it.
        EXPECT_LT(field[1], 0x9e) << "the field under the dimmer";
        const auto strip = s.pixel(100, 16);
        // Equality works because both points lie outside the panel, over the same flat field under
        // the same dimmer.
        EXPECT_EQ(strip, field) << "no run display";
    }
    const struct {
        const char* file;
        const char* message;
        const char* button;
    } plays[] = {{"taptap_play_consent.png", "进入牧场前需要完成 TapTap 登录和实名认证。", "同意并继续"},
                 {"taptap_play_unusable.png", "当前 TapTap 组件不可用，请更新游戏后重试。", ""},
                 {"taptap_play_refused.png", "今日可游玩时长已用完。", "重试"}};
    for (const auto& shot : plays) {
        // A scene per picture makes each one a first build and not a refresh of the one before.
        TapTapScene s(true);
        s.hud->show_taptap_play(shot.message, shot.button, true);
        s.frame();
        s.save(shot.file);
    }
}

// The real controller with the real interface on a channel build, the recording plugin and the yard.
struct ChannelGame : UiApp {
    // Shared with the platform given to the game, so the test can read the calls the game made and
    // send answers back.
    std::shared_ptr<FakeChannelPlugin> plugin = std::make_shared<FakeChannelPlugin>();
    std::vector<FakeBackdrop::Made> made;
    // Members are initialised before the constructor's body runs, so these arguments are in place
    // when the Game is made there.
    ScopedArgs args{{"--demo-test", "--seed=42"}};
    Game* g = nullptr;
    Hud* hud = nullptr;
    Button* review = nullptr;
    ChannelGame() {
        Game::Options options;
        options.app = &app;
        options.platform = channel_platform(plugin);
        // The backdrop factory is set before the game receives the HUD, so the screens the game
        // builds get the recorded yard.
        options.services.hud = [this] {
            auto h = std::make_unique<Hud>();
            h->backdrop_factory = FakeBackdrop::factory(made);
            return h;
        };
        // The tree owns the game and g merely points to it.
        g = root()->add_child(std::make_unique<Game>(std::move(options)));
        hud = dynamic_cast<Hud*>(g->hud);
        frame(10);
        // A stand-in for the title's "TapTap 评价" button, on the top layer, sending what it sends.
        review = hud->_button(hud->toast_stage.get(), "TapTap 评价", {{8, 236}, {96, 26}},
                              [this] { hud->command.emit("taptap_review"); }, "GhostButton");
        review->set_name("TapTapReview");
        frame();
    }
    Button* button(std::string_view name) const {
        Control* p = hud->panel.get();
        return p ? dynamic_cast<Button*>(p->find_child(name)) : nullptr;
    }
    Vec2 centre_of(const Control* c) const { return c->screen_transform().xform(c->size() * 0.5); }
};

TEST(TapTapScenario, ReviewAndPlayScreensByMouseKeysAndTouch) {
    ChannelGame s;
    Game& g = *s.g;
    ASSERT_NE(s.hud, nullptr);
    // The later steps depend on this: "start" is expected to open the play screen instead of going
    // straight to the day.
    ASSERT_TRUE(g.taptap_play_required);
    // A click on "TapTap 评价" opens the consent with the focus on "取消"; the accept key closes it.
    s.click(s.centre_of(s.review));
    s.frame();
    ASSERT_EQ(g.sub_modal, Game::SubModal::TAPTAP_REVIEW);
    ASSERT_NE(s.button("TapTapBack"), nullptr);
    EXPECT_EQ(s.tree().focus_owner(), s.button("TapTapBack"));
    s.key(SDLK_RETURN);
    s.frame();
    EXPECT_EQ(g.sub_modal, Game::SubModal::NONE);
    // The accept key landed on the focused cancel button, so closing the consent must not have
    // reached the plugin.
    EXPECT_TRUE(s.plugin->calls.empty());
    // Again, and "同意并前往 TapTap" by touch sends the review.
    s.click(s.centre_of(s.review));
    s.frame();
    ASSERT_EQ(g.sub_modal, Game::SubModal::TAPTAP_REVIEW);
    s.tap(s.centre_of(s.button("ConfirmTapTapSocial")));
    s.frame();
    // Comparing the whole list also shows that one tap sends one call, though a touch comes with
    // an emulated mouse twin.
    EXPECT_EQ(s.plugin->calls, std::vector<std::string>{"open_review()"});
    EXPECT_EQ(g.sub_modal, Game::SubModal::NONE);

    // The play screen: Escape closes it as "close_submodal".
    g._command("start");
    s.frame();
    ASSERT_EQ(g.sub_modal, Game::SubModal::TAPTAP_PLAY);
    EXPECT_EQ(s.tree().focus_owner(), s.button("TapTapBack"));
    s.key(SDLK_ESCAPE);
    s.frame();
    EXPECT_EQ(g.sub_modal, Game::SubModal::NONE);
    // Leaving the play screen must not start the day.
    EXPECT_EQ(g.state, Game::State::MENU);
    // A click on "同意并继续" starts the check; a touch on "返回" while checking cancels it.
    g._command("start");
    s.frame();
    ASSERT_NE(s.button("ConfirmTapTapPlay"), nullptr);
    s.click(s.centre_of(s.button("ConfirmTapTapPlay")));
    s.frame();
    // The number identifies the request. It is 1 because the screen closed with Escape never
    // asked; the cancel below must carry the same number.
    EXPECT_EQ(s.plugin->calls.back(), "request_play_permission(1)");
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    // Clicks on a control that would send another command do nothing while the screen is open.
    s.click(s.centre_of(s.review));
    // Had the click got through, the review consent would have taken this screen's place.
    EXPECT_EQ(g.sub_modal, Game::SubModal::TAPTAP_PLAY);
    s.tap(s.centre_of(s.button("TapTapBack")));
    s.frame();
    EXPECT_EQ(s.plugin->calls.back(), "cancel_play_permission(1)");
    EXPECT_EQ(g.sub_modal, Game::SubModal::NONE);
    // Asked again and allowed: the day is prepared and the screen goes.
    g._command("start");
    s.frame();
    // No click on the confirm button this time: the consent given earlier still holds although
    // that check was cancelled, so "start" asks at once, under a new number.
    EXPECT_EQ(s.plugin->calls.back(), "request_play_permission(2)");
    // The answer names request 2, the one now pending; request 1 was cancelled.
    s.plugin->answer(2, "allowed");
    s.frame();
    EXPECT_EQ(g.state, Game::State::ARMED);
    EXPECT_FALSE(s.hud->overlay->visible());
}

}  // namespace
}  // namespace wendleby::testing
