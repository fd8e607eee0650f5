// Shared helpers of the interface tests: a headless app with a manual clock, a HUD on its own layer, and
// injected pointer input (mouse clicks, taps with their emulated mouse twins, drags).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app.hpp"
#include "engine/controls.hpp"
#include "engine/scene_tree.hpp"
#include "ui/hud.hpp"

namespace wendleby::testing {

using engine::InputEvent;
using engine::Vec2;

inline constexpr double FRAME = 1.0 / 60.0;

struct UiApp {
    engine::App app;
    UiApp() {
        engine::AppConfig c;
        c.headless = true;
        c.density = 1;
        EXPECT_TRUE(app.init(c));
        app.use_manual_clock();
        app.set_render_enabled(false);
    }
    engine::SceneTree& tree() { return app.tree(); }
    engine::Node* root() { return app.tree().root(); }
    void frame(int n = 1) { app.step_frames(n, FRAME); }

    void move(Vec2 p, bool emulated = false) {
        InputEvent e = InputEvent::mouse_motion(p);
        e.emulated_from_touch = emulated;
        app.inject(e);
    }
    void press(Vec2 p, bool down, int button = engine::MOUSE_LEFT, bool emulated = false) {
        InputEvent e = InputEvent::mouse_button(p, button, down);
        e.emulated_from_touch = emulated;
        app.inject(e);
    }
    void click(Vec2 p) {
        move(p);
        press(p, true);
        press(p, false);
    }
    void touch(Vec2 p, int index, bool down) { app.inject(InputEvent::touch(p, index, down)); }
    void drag(Vec2 p, Vec2 rel, int index) { app.inject(InputEvent::drag(p, rel, index)); }
    // A tap as SDL sends it: the touch and its emulated mouse twin (touch first unless told otherwise).
    void tap(Vec2 p, int index = 0, bool mouse_first = false) {
        if (mouse_first) {
            move(p, true);
            press(p, true, engine::MOUSE_LEFT, true);
            touch(p, index, true);
            press(p, false, engine::MOUSE_LEFT, true);
            touch(p, index, false);
        } else {
            touch(p, index, true);
            move(p, true);
            press(p, true, engine::MOUSE_LEFT, true);
            touch(p, index, false);
            press(p, false, engine::MOUSE_LEFT, true);
        }
    }
    void key(int32_t code, bool echo = false, uint16_t mod = 0) {
        app.inject(InputEvent::key(code, true, mod, echo));
        app.inject(InputEvent::key(code, false, mod));
    }
};

// The HUD as the game places it: on a canvas layer, sized to the tree's stage.
struct HudApp : UiApp {
    Hud* hud = nullptr;
    explicit HudApp(bool instant = true) {
        auto* layer = root()->make_child<engine::CanvasLayer>("Overlay");
        auto h = std::make_unique<Hud>();
        h->instant_ui_anim = instant;
        hud = layer->add_child(std::move(h));
        frame();
    }
};

inline std::string output_path(const std::string& name) {
    std::filesystem::create_directories(WENDLEBY_TEST_OUTPUT);
    return std::string(WENDLEBY_TEST_OUTPUT) + "/" + name;
}

}  // namespace wendleby::testing
