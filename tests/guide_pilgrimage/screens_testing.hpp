// Shared helpers of the themes, credits, guidebook and pilgrimage tests: a HUD that records its
// commands, node look-ups by name, and clicks on a control's centre.
#pragma once

#include <string>
#include <vector>

#include "data/progression.hpp"
#include "ui/ui_testing.hpp"

namespace wendleby::testing {

struct ScreensApp : HudApp {
    std::vector<std::string> sent;
    explicit ScreensApp(bool instant = true) : HudApp(instant) {
        hud->command.connect([this](const std::string& w) { sent.push_back(w); });
    }
    template <class T = engine::Control>
    T* node(const std::string& name) {
        return dynamic_cast<T*>(hud->find_child(name));
    }
    engine::Button* button(const std::string& name) { return node<engine::Button>(name); }
    engine::Label* label(const std::string& name) { return node<engine::Label>(name); }
    // A label found by name inside another node.
    engine::Label* label_in(const std::string& parent, const std::string& name) {
        engine::Node* p = hud->find_child(parent);
        return p ? dynamic_cast<engine::Label*>(p->find_child(name)) : nullptr;
    }
    Vec2 centre(const engine::Control* c) { return c->screen_transform().xform(c->size() * 0.5); }
    void click_on(const engine::Control* c) {
        click(centre(c));
        frame();
    }
    void tap_on(const engine::Control* c) {
        tap(centre(c));
        frame();
    }
    std::string last() const { return sent.empty() ? std::string() : sent.back(); }
    engine::Control* focus() { return tree().focus_owner(); }
};

// The font colour a label was given.
inline engine::Color color_of(const engine::Label* l) { return l->get_theme_color("font_color"); }

inline bool same_color(engine::Color a, engine::Color b) { return a.to_rgba8888() == b.to_rgba8888(); }

// The fill and border of a flat face.
inline const engine::StyleBoxFlat* flat_of(const engine::Control* c, const char* item) {
    return dynamic_cast<const engine::StyleBoxFlat*>(c->get_theme_stylebox(item).get());
}

}  // namespace wendleby::testing
