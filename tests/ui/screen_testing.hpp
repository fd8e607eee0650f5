// Helpers of the screen tests: a HUD with the fake backdrop, look-ups of nodes by name or text, the
// centre of a control on the stage, recorded signals, and screenshots of the stage.
#pragma once

#include <string>
#include <vector>

#include "ui/fake_backdrop.hpp"
#include "ui/ui_testing.hpp"

namespace wendleby::testing {

// Every node under `root` (itself included) that passes `pred`, in tree order.
template <class T, class Pred>
void collect_nodes(engine::Node* root, Pred pred, std::vector<T*>& out) {
    if (!root) return;
    if (auto* t = dynamic_cast<T*>(root); t && !root->is_queued_for_deletion() && pred(*t)) out.push_back(t);
    for (size_t i = 0; i < root->child_count(); ++i) collect_nodes<T>(root->child(i), pred, out);
}

inline size_t count_nodes(const engine::Node* n) {
    size_t c = 1;
    for (size_t i = 0; i < n->child_count(); ++i) c += count_nodes(n->child(i));
    return c;
}

struct ScreenScene : HudApp {
    std::vector<FakeBackdrop::Made> made;
    std::vector<std::string> commands;
    std::vector<std::pair<std::string, int>> slot_actions;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> settings_sent;

    explicit ScreenScene(bool instant = true) : HudApp(instant) {
        hud->backdrop_factory = FakeBackdrop::factory(made);
        hud->command.connect([this](const std::string& c) { commands.push_back(c); });
        hud->slot_action.connect([this](const std::string& a, int s) { slot_actions.emplace_back(a, s); });
        hud->setting_changed.connect([this](const std::string& k, const nlohmann::ordered_json& v) {
            settings_sent.emplace_back(k, v);
        });
    }

    // The live node of that name on the screen layer (nullptr when absent).
    template <class T = engine::Control>
    T* find(std::string_view name) const {
        std::vector<T*> all;
        collect_nodes<T>(
            hud->overlay.get(), [&](const T& n) { return n.name() == name; }, all);
        return all.empty() ? nullptr : all.front();
    }
    engine::Button* button(std::string_view name) const { return find<engine::Button>(name); }
    // The live button with that caption.
    engine::Button* button_text(std::string_view text) const {
        std::vector<engine::Button*> all;
        collect_nodes<engine::Button>(
            hud->overlay.get(), [&](const engine::Button& b) { return b.text() == text; }, all);
        return all.empty() ? nullptr : all.front();
    }
    engine::Label* label_text(std::string_view text) const {
        std::vector<engine::Label*> all;
        collect_nodes<engine::Label>(
            hud->overlay.get(), [&](const engine::Label& l) { return l.text() == text; }, all);
        return all.empty() ? nullptr : all.front();
    }
    std::vector<engine::Button*> buttons_under(engine::Node* root) const {
        std::vector<engine::Button*> all;
        collect_nodes<engine::Button>(
            root, [](const engine::Button&) { return true; }, all);
        return all;
    }
    engine::Control* focused() const { return tree().focus_owner(); }
    engine::SceneTree& tree() const { return const_cast<engine::App&>(app).tree(); }

    // A click at the control's centre, as the mouse does it.
    void click_on(const engine::Control* c) { click(center(c)); }
    static Vec2 center(const engine::Control* c) { return c->to_screen(c->size() * 0.5); }
    engine::Rect2 stage_rect(const engine::Control* c) const {
        const Vec2 a = c->to_screen({0, 0}), b = c->to_screen(c->size());
        return {a, b - a};
    }

    // Draws the stage and writes it under the ui output folder.
    bool shot(const std::string& name) {
        frame();
        app.render_now();
        return app.save_stage_png(output_path(name));
    }
};

}  // namespace wendleby::testing
