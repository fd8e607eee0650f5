// The star chart on the real HUD, headless: a profile that outlives the chart, the chart opened through
// show_astrolabe, and canvas-point helpers for injected input.
#pragma once

#include <cmath>
#include <numbers>
#include <string>

#include "data/progression.hpp"
#include "ui/astrolabe.hpp"
#include "ui/ui_testing.hpp"

namespace wendleby::testing {

// Opens the chart through the HUD, records the HUD's signals and turns chart points into stage
// points for injected clicks. Tests change the profile, open or set up the chart, press controls
// by name and read the recorded lists. Apart from open() and chart(), the helpers that reach into
// the chart dereference it unchecked, so one must be open first.
struct ChartApp : HudApp {
    Progression profile;
    Plan plan;
    std::vector<std::string> commands, upgrades;
    std::vector<std::pair<std::string, int>> plan_changes;

    explicit ChartApp(bool instant = true) : HudApp(instant) {
        hud->command.connect([this](const std::string& c) { commands.push_back(c); });
        hud->upgrade_chosen.connect([this](const std::string& id) { upgrades.push_back(id); });
        hud->plan_changed.connect([this](const std::string& k, int v) { plan_changes.emplace_back(k, v); });
    }
    Astrolabe* open(std::string_view notice = {}, std::string_view tip = {}) {
        hud->show_astrolabe(profile, plan, notice, 0, tip);
        frame();
        return chart();
    }
    // Null when no chart is held, as while the refund dialog is up.
    Astrolabe* chart() const { return dynamic_cast<Astrolabe*>(hud->astrolabe.get()); }
    // A world point as a stage point.
    Vec2 stage_of(Vec2 world) const { return canvas_to_stage(chart()->_world_to_canvas(world)); }
    Vec2 canvas_to_stage(Vec2 local) const { return chart()->canvas_view->to_screen(local); }
    // The id must be a node on the chart, as the lookup result is used unchecked.
    Vec2 node_stage(std::string_view id) const { return stage_of(chart()->node_positions.find(id)->second); }
    template <class T = engine::Control>
    T* find(std::string_view name) const {
        return dynamic_cast<T*>(chart()->find_child(name, true));
    }
    engine::Button* button(std::string_view name) const { return find<engine::Button>(name); }
    std::string text_of(std::string_view name) const {
        if (auto* l = find<engine::Label>(name)) return l->text();
        if (auto* b = find<engine::Button>(name)) return b->text();
        return "<none>";
    }
    // Presses a button by its centre.
    void press_button(std::string_view name) {
        engine::Button* b = button(name);
        // A fatal check leaves only this helper; the calling test runs on.
        ASSERT_NE(b, nullptr) << name;
        click(b->to_screen(b->size() * 0.5));
        frame();
    }
};

// Degrees from -180 to 180, measured from the positive x axis towards positive y: (0, 1) gives 90.
inline double angle_of(Vec2 p) { return std::atan2(p.y, p.x) * 180.0 / std::numbers::pi; }

}  // namespace wendleby::testing
