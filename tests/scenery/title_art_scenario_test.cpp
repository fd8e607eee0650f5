// The title backdrop with the real HUD and the real controller, headless, fixed seeds: the modal yard's
// animals over the dimmer and the screens at depth 0 and under the save manager's depth 5, a re-theme of
// the open backdrop, pokes by mouse and touch through the screen in front (and the presses that poke
// nothing), the poke sounds end to end, and the backdrop paused under a day. The pictures of the title in
// each theme, the modal yard and a poke are kept under build/.../output/scenery/ for review.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app.hpp"
#include "engine/controls.hpp"
#include "engine/scene_tree.hpp"
#include "scenery/title_art.hpp"
#include "ui/hud.hpp"
#include "ui/ui_testing.hpp"
#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using engine::Control;
using engine::Vec2;
using testing::FRAME;

constexpr engine::Rect2 SETTINGS_BOUNDS{{90, 40}, {300, 190}};

void shoot(engine::App& app, const std::string& name) {
    std::filesystem::create_directories(WENDLEBY_TEST_OUTPUT);
    app.render_now();
    EXPECT_TRUE(app.save_stage_png(std::string(WENDLEBY_TEST_OUTPUT) + "/" + name + ".png"));
}

// The HUD with the real backdrop factory and a screen opened from the title (the settings panel's frame).
struct YardScene : testing::HudApp {
    std::vector<int> poked;
    explicit YardScene(std::string_view theme = "qinghe") : HudApp(true) {
        hud->backdrop_factory = TitleArt::factory(24);
        hud->set_active_theme(theme);
        hud->critter_poked.connect([this](int s) { poked.push_back(s); });
    }
    Control* open(std::string_view key = "settings") {
        Control* p = hud->_modal(SETTINGS_BOUNDS, "设置", true, key);
        frame();
        return p;
    }
    TitleArt* art() const { return dynamic_cast<TitleArt*>(hud->overlay_bg->find_child("ModalTitleBg")); }
    // Parks the herd idle in a row along the bottom, clear of each other.
    void park(TitleArt& a) {
        for (size_t i = 0; i < a.herd.size(); ++i) {
            a.herd[i].body->set_position({60.0 + 56.0 * double(i), 286});
            a.herd[i].action = "idle";
            a.herd[i].remaining = 1e9;
        }
    }
    Vec2 screen_of(TitleArt& a, const TitleArt::Walker& w) const {
        return a.yard->to_screen(w.body->position() - Vec2{0, 9});
    }
};

long draw_index(engine::SceneTree& tree, const engine::CanvasItem* item) {
    const auto& list = tree.build_draw_list();
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const engine::DrawItem& d) { return d.item == item; });
    return it == list.end() ? -1 : long(it - list.begin());
}

TEST(TitleArtScenario, RoamersDrawOverTheDimmerAndTheScreensButUnderTheSaveManager) {
    for (int z : {0, 5}) {
        YardScene s;
        Control* p = s.open(z == 5 ? "saves" : "settings");
        p->set_z_index(z);
        TitleArt* a = s.art();
        ASSERT_NE(a, nullptr);
        const TitleArt::Walker& w = a->herd.front();
        const long animal = draw_index(s.tree(), w.sprite);
        const long dimmer =
            draw_index(s.tree(), static_cast<engine::CanvasItem*>(s.hud->overlay_bg->find_child("Dimmer")));
        ASSERT_GE(animal, 0);
        EXPECT_GT(animal, dimmer) << z;
        EXPECT_EQ(animal > draw_index(s.tree(), p), z == 0) << z;
        // The yard's trees stay under the dimmer.
        EXPECT_LT(draw_index(s.tree(), a->foliage_entries.front().node), dimmer);
    }
}

TEST(TitleArtScenario, SetActiveThemeReskinsTheOpenBackdropInPlace) {
    YardScene s;
    s.open();
    TitleArt* a = s.art();
    ASSERT_NE(a, nullptr);
    std::vector<engine::Sprite*> nodes;
    for (auto& e : a->foliage_entries) nodes.push_back(e.node);
    engine::Node2D* yard = a->yard;
    s.hud->set_active_theme("maple_wheat");
    EXPECT_EQ(s.art(), a) << "not rebuilt";
    EXPECT_EQ(a->yard, yard);
    EXPECT_EQ(a->theme_id(), "maple_wheat");
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(a->foliage_entries[i].node, nodes[i]);
        EXPECT_NE(nodes[i]->texture(), a->foliage_entries[i].texture);
    }
}

TEST(TitleArtScenario, PressesThatPokeAndPressesThatDoNot) {
    YardScene s;
    Control* p = s.open();
    TitleArt* a = s.art();
    ASSERT_NE(a, nullptr);
    s.park(*a);
    TitleArt::Walker& hen = a->herd[0];
    const Vec2 at = s.screen_of(*a, hen);
    // Right and middle buttons, a mouse press made up from a touch and keys poke nothing.
    s.move(at);
    s.press(at, true, engine::MOUSE_RIGHT);
    s.press(at, false, engine::MOUSE_RIGHT);
    s.press(at, true, engine::MOUSE_MIDDLE);
    s.press(at, false, engine::MOUSE_MIDDLE);
    s.press(at, true, engine::MOUSE_LEFT, true);
    s.press(at, false, engine::MOUSE_LEFT, true);
    s.key(SDLK_SPACE);
    s.key(SDLK_RETURN);
    EXPECT_TRUE(s.poked.empty());
    // A left click pokes once; one tap (the touch and its emulated twin) pokes once.
    s.click(at);
    EXPECT_EQ(s.poked, (std::vector<int>{SpriteArt::CHICKEN}));
    s.frame(60);
    s.park(*a);
    s.tap(s.screen_of(*a, hen));
    EXPECT_EQ(s.poked.size(), 2u);
    // A button over an animal is pressed, and the animal poked.
    s.frame(60);
    s.park(*a);
    const TitleArt::Walker& sheep = a->herd[3];
    const Vec2 sheep_at = s.screen_of(*a, sheep);
    int pressed = 0;
    s.hud->_button(p, "确定", {p->to_local(sheep_at) - Vec2{20, 8}, {40, 16}}, [&] { ++pressed; });
    s.frame();
    s.click(sheep_at);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(s.poked.back(), SpriteArt::SHEEP);
    // Hidden under a closed screen layer: nothing.
    const size_t n = s.poked.size();
    s.hud->hide_modal();
    EXPECT_FALSE(a->running);
    s.click(sheep_at);
    EXPECT_EQ(s.poked.size(), n);
    // The title mode takes no presses at all.
    auto title = TitleArt::factory(3)("Tumblefold背景", "qinghe", false);
    title->set_size(Hud::STAGE_SIZE);
    auto* t = static_cast<TitleArt*>(s.root()->add_child(std::move(title)));
    int title_pokes = 0;
    t->critter_poked.connect([&](int) { ++title_pokes; });
    for (const auto& w : t->herd) s.click(t->yard->to_screen(w.body->position() - Vec2{0, 9}));
    EXPECT_EQ(title_pokes, 0);
}

// --- the controller end to end ---

struct GameStage {
    testing::TempDataDir dir;
    testing::ScopedArgs args{{"--demo-test", "--seed=24"}};
    testing::CallLog log;
    engine::App app;
    Game* g = nullptr;
    Hud* hud = nullptr;

    GameStage() {
        engine::AppConfig config;
        config.headless = true;
        config.density = 1;
        EXPECT_TRUE(app.init(config));
        app.use_manual_clock();
        app.set_render_enabled(false);
        Game::Options options;
        options.app = &app;
        options.services.hud = [this] {
            auto h = std::make_unique<Hud>();
            h->backdrop_factory = TitleArt::factory(TitleArt::seed_from_args());
            hud = h.get();
            return h;
        };
        options.services.audio = [this] { return std::make_unique<testing::FakeAudio>(log); };
        g = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
        app.step_frames(2, FRAME);
    }
    void inject(engine::InputEvent e) { app.inject(e); }
    void click(Vec2 p) {
        inject(engine::InputEvent::mouse_motion(p));
        inject(engine::InputEvent::mouse_button(p, engine::MOUSE_LEFT, true));
        inject(engine::InputEvent::mouse_button(p, engine::MOUSE_LEFT, false));
    }
    void tap(Vec2 p) {
        inject(engine::InputEvent::touch(p, 0, true));
        auto m = engine::InputEvent::mouse_button(p, engine::MOUSE_LEFT, true);
        m.emulated_from_touch = true;
        inject(m);
        inject(engine::InputEvent::touch(p, 0, false));
        m.pressed = false;
        inject(m);
    }
};

TEST(TitleArtScenario, PokeSoundsEndToEndAndAPausedBackdropUnderTheDay) {
    GameStage s;
    ASSERT_NE(s.hud, nullptr);
    ASSERT_EQ(s.g->state, Game::State::MENU);
    // The settings screen's frame opened from the title (the screen itself is built elsewhere).
    s.hud->_modal(SETTINGS_BOUNDS, "设置", true, "settings");
    s.app.step_frames(1, FRAME);
    auto* a = dynamic_cast<TitleArt*>(s.hud->overlay_bg->find_child("ModalTitleBg"));
    ASSERT_NE(a, nullptr);
    auto park = [&] {
        for (size_t i = 0; i < a->herd.size(); ++i) {
            a->herd[i].body->set_position({60.0 + 56.0 * double(i), 286});
            a->herd[i].action = "idle";
            a->herd[i].remaining = 1e9;
        }
    };
    auto at = [&](int species) {
        for (auto& w : a->herd)
            if (w.species == species) return a->yard->to_screen(w.body->position() - Vec2{0, 9});
        return Vec2{};
    };
    const struct {
        int species;
        const char* call;
    } cases[] = {{SpriteArt::DOG, "audio.play_sfx(dog,SFX,-5,1.08,0.06,0.08)"},
                 {SpriteArt::LEADER, "audio.play_sfx(hand_heavy,SFX,-4.5,0.96,0.04,0.06)"},
                 {SpriteArt::PIG, "audio.play_sfx(hand_light,SFX,-4,1.06,0.07,0.05)"}};
    for (bool by_touch : {false, true}) {
        for (const auto& c : cases) {
            park();
            s.log.clear();
            if (by_touch)
                s.tap(at(c.species));
            else
                s.click(at(c.species));
            EXPECT_EQ(s.log.with_prefix("audio.play_sfx"), (std::vector<std::string>{c.call}))
                << c.species << (by_touch ? " by touch" : " by mouse");
            s.app.step_frames(70, FRAME);
        }
    }
    // A day started from the title hides the screen layer: the backdrop stands paused under it.
    s.g->_command("start");
    s.app.step_frames(30, FRAME);
    ASSERT_NE(s.g->state, Game::State::MENU);
    EXPECT_FALSE(s.hud->overlay->visible());
    EXPECT_FALSE(a->is_visible_in_tree());
    EXPECT_FALSE(a->running);
    EXPECT_FALSE(a->is_processing());
    const Vec2 before = a->herd[0].body->position();
    s.app.step_frames(120, FRAME);
    EXPECT_EQ(a->herd[0].body->position(), before);
}

// --- pictures for review ---

TEST(TitleArtScenario, PicturesOfTheTitleTheModalYardAndAPoke) {
    for (std::string_view theme : {"qinghe", "creek_valley", "maple_wheat", "festival_manor"}) {
        testing::UiApp u;
        auto b = TitleArt::factory(24)("Tumblefold背景", theme, false);
        b->set_size(Hud::STAGE_SIZE);
        auto* t = static_cast<TitleArt*>(u.root()->add_child(std::move(b)));
        u.frame(240);
        shoot(u.app, "title_" + std::string(t->theme_id()));
    }
    {
        // A 960 by 540 backdrop, drawn at its own pixels: the stage at k = 2 holding it at half scale.
        engine::App app;
        engine::AppConfig c;
        c.headless = true;
        c.density = 2;
        ASSERT_TRUE(app.init(c));
        app.use_manual_clock();
        app.set_render_enabled(false);
        auto* half = app.tree().root()->make_child<Control>("Half");
        half->set_scale({0.5, 0.5});
        auto b = TitleArt::factory(24)("Tumblefold背景", "qinghe", false);
        b->set_size({960, 540});
        auto* t = static_cast<TitleArt*>(half->add_child(std::move(b)));
        app.step_frames(240, FRAME);
        EXPECT_DOUBLE_EQ(t->yard->scale().x, 1.6875);
        shoot(app, "title_960x540");
    }
    {
        // The modal yard alone, for the yard's own layout.
        testing::UiApp u;
        auto b = TitleArt::factory(24)("ModalTitleBg", "qinghe", true);
        b->set_size(Hud::STAGE_SIZE);
        u.root()->add_child(std::move(b));
        u.frame(120);
        shoot(u.app, "modal_yard_bare");
    }
    for (std::string_view theme : {"qinghe", "maple_wheat"}) {
        YardScene s(theme);
        Control* p = s.open();
        s.hud->_label(p, "音乐音量", {{24, 30}, {120, 20}}, 12);
        s.hud->_label(p, "音效音量", {{24, 60}, {120, 20}}, 12);
        s.hud->_button(p, "返回", {{100, 150}, {100, 26}}, nullptr, "SecondaryButton");
        s.frame(180);
        shoot(s.app, "modal_yard_" + std::string(theme));
        if (theme == "qinghe") {
            TitleArt* a = s.art();
            ASSERT_NE(a, nullptr);
            TitleArt::Walker& cow = a->herd[6];
            cow.body->set_position({120, 250});
            cow.action = "idle";
            cow.remaining = 5;
            s.frame();
            s.click(a->yard->to_screen(cow.body->position() - Vec2{-6, 9}));
            s.frame(8);  // 0.133 s: still white, the dust grown
            EXPECT_EQ(cow.sprite->material(), TitleArt::white_flash_mat());
            shoot(s.app, "modal_poke_flash");
        }
    }
}

}  // namespace
}  // namespace wendleby
