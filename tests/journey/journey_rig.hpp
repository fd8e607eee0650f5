// The whole game as main.cpp wires it (the real controller, interface, effects, landscape, transitions, sound
// on the dummy driver, partners and gift boxes, and on request the title backdrop), headless at k = 1 on a
// data directory of its own, driven only by input events. Reading state and files is all a test does besides.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_mgr.hpp"
#include "data/save_slots.hpp"
#include "engine/app.hpp"
#include "engine/json_io.hpp"
#include "scenery/landscape.hpp"
#include "scenery/title_art.hpp"
#include "scenery/transition.hpp"
#include "scenery/vfx.hpp"
#include "ui/astrolabe.hpp"
#include "ui/hud.hpp"
#include "ui/screen_testing.hpp"
#include "workday/fakes.hpp"
#include "workday/game.hpp"

namespace wendleby::testing {

inline constexpr double JOURNEY_FRAME = 1.0 / 60.0;

struct WholeGame {
    TempDataDir dir;
    ScopedArgs args;
    engine::App app;
    Game* game = nullptr;
    Hud* hud = nullptr;
    std::string shots;
    int shot_number = 0;

    explicit WholeGame(std::vector<std::string> arguments = {"--seed=7"},
                       std::optional<SaveFileOps> save_files = std::nullopt,
                       std::string shot_folder = "journey", const std::string& first_slot_file = "",
                       bool title_art = false)
        : args(std::move(arguments)) {
        engine::AppConfig c;
        c.headless = true;
        c.density = 1;
        EXPECT_TRUE(app.init(c));
        app.use_manual_clock();
        shots = std::string(WENDLEBY_BUILD_DIR) + "/tests/output/" + shot_folder;
        std::filesystem::create_directories(shots);
        // A save the player brings along stands in slot 1 before the game starts.
        if (!first_slot_file.empty()) std::filesystem::copy_file(first_slot_file, dir.path + slot_path(0));
        start_game(std::move(save_files), title_art);
    }

    // The controller with every real service, as src/main.cpp makes it; as on a machine with a display,
    // so the splash, the iris and the timed results are real.
    // With `title_art`, the living ranch behind the title and the screens opened from it, as main.cpp has it.
    void start_game(std::optional<SaveFileOps> save_files, bool title_art = false) {
        Game::Options options;
        options.app = &app;
        options.platform.real_display = true;
        options.platform.save_files = std::move(save_files);
        options.services.transition = [] { return std::make_unique<Transition>(); };
        options.services.hud = [title_art] {
            auto hud = std::make_unique<Hud>();
            if (title_art) hud->backdrop_factory = TitleArt::factory(TitleArt::seed_from_args());
            return hud;
        };
        options.services.audio = [] { return std::make_unique<AudioMgr>(); };
        options.services.vfx = [](Game& g) { return std::make_unique<Vfx>(g); };
        options.services.landscape = [] { return std::make_unique<Landscape>(); };
        game = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
        hud = dynamic_cast<Hud*>(game->hud);
    }

    void frames(int n = 1) { app.step_frames(n, JOURNEY_FRAME); }
    // Frames until `done` holds, at most `limit`; whether it came.
    template <class F>
    bool frames_until(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames();
        }
        return done();
    }

    // ---- looking things up ------------------------------------------------------------------------------
    template <class T = engine::Control>
    T* find(std::string_view name) const {
        std::vector<T*> all;
        collect_nodes<T>(
            hud, [&](const T& n) { return n.name() == name && n.is_visible_in_tree(); }, all);
        return all.empty() ? nullptr : all.front();
    }
    engine::Button* button(std::string_view name) const { return find<engine::Button>(name); }
    engine::Button* button_text(std::string_view text) const {
        std::vector<engine::Button*> all;
        collect_nodes<engine::Button>(
            hud, [&](const engine::Button& b) { return b.text() == text && b.is_visible_in_tree(); }, all);
        return all.empty() ? nullptr : all.front();
    }
    bool has_label(std::string_view text) const {
        std::vector<engine::Label*> all;
        collect_nodes<engine::Label>(
            hud, [&](const engine::Label& l) { return l.text() == text && l.is_visible_in_tree(); }, all);
        return !all.empty();
    }
    std::string ribbon() const {
        auto* l = find<engine::Label>("RibbonTitle");
        return l ? l->text() : std::string();
    }
    engine::Control* focused() { return app.tree().focus_owner(); }
    std::string focus_name() {
        engine::Control* f = focused();
        return f ? f->name() : std::string("<none>");
    }
    std::string focus_text() {
        auto* b = dynamic_cast<engine::Button*>(focused());
        return b ? b->text() : std::string();
    }
    Astrolabe* chart() const { return dynamic_cast<Astrolabe*>(hud->astrolabe.get()); }
    bool on_title() const { return hud->title_column && hud->overlay->visible() && !hud->panel; }
    bool title_ready() const { return on_title() && hud->title_column->modulate().a >= 1.0f; }
    bool transition_idle() const { return !game->transition->is_busy(); }

    // ---- input ------------------------------------------------------------------------------------------
    static Vec2 centre(const engine::Control* c) { return c->to_screen(c->size() * 0.5); }
    // A pointer motion with its relative motion since the last one, as SDL reports it.
    void move(Vec2 p, bool emulated = false) {
        InputEvent e = InputEvent::mouse_motion(p);
        e.relative = p - last_pointer;
        e.emulated_from_touch = emulated;
        last_pointer = p;
        app.inject(e);
    }
    Vec2 last_pointer{240, 135};
    void press(Vec2 p, bool down, int button = engine::MOUSE_LEFT, bool emulated = false,
               bool twice = false) {
        InputEvent e = InputEvent::mouse_button(p, button, down, twice);
        e.emulated_from_touch = emulated;
        app.inject(e);
    }
    void click(Vec2 p, bool twice = false) {
        move(p);
        press(p, true);
        press(p, false, engine::MOUSE_LEFT, false, twice);
        frames();
    }
    // Clicks the control's centre; fails the test (and does nothing) when there is none.
    void click_on(const engine::Control* c) {
        EXPECT_NE(c, nullptr);
        if (c) click(centre(c));
    }
    void tap(Vec2 p, int index = 0) {
        app.inject(InputEvent::touch(p, index, true));
        move(p, true);
        press(p, true, engine::MOUSE_LEFT, true);
        app.inject(InputEvent::touch(p, index, false));
        press(p, false, engine::MOUSE_LEFT, true);
        frames();
    }
    void tap_on(const engine::Control* c) {
        EXPECT_NE(c, nullptr);
        if (c) tap(centre(c));
    }
    void key(int32_t code) {
        app.inject(InputEvent::key(code, true, 0, false));
        app.inject(InputEvent::key(code, false, 0));
        frames();
    }

    // ---- files ------------------------------------------------------------------------------------------
    // The profile the active slot's file restores to (null when it cannot be read).
    std::optional<ProfileDocument> slot_on_disk(int slot) const {
        Progression p;
        if (p.load_profile(slot_path(slot), "") == ProfileSource::NONE) return std::nullopt;
        return p.snapshot();
    }
    ::testing::AssertionResult disk_matches_live() const {
        const std::optional<ProfileDocument> disk = slot_on_disk(game->active_slot);
        const ProfileDocument live = game->profile->snapshot();
        if (!disk) {
            if (!game->profile->has_progress()) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "slot " << game->active_slot << " unreadable";
        }
        if (*disk == live) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "disk " << engine::dump_json(*disk).substr(0, 400)
                                             << "\nlive " << engine::dump_json(live).substr(0, 400);
    }

    // Draws the stage and writes it as the next numbered picture.
    void shot(const std::string& name) {
        app.render_now();
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%02d_", ++shot_number);
        EXPECT_TRUE(app.save_stage_png(shots + "/" + prefix + name + ".png")) << name;
    }
};

}  // namespace wendleby::testing
