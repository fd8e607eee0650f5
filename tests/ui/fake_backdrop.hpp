// A backdrop for the interface tests: records what the factory was asked for, and holds one "animal"
// drawn at the absolute order 4, as the title yard's roaming animals are.
#pragma once

#include <string>
#include <vector>

#include "engine/node.hpp"
#include "scenery/backdrop.hpp"
#include "ui/hud.hpp"

namespace wendleby::testing {

class FakeBackdrop : public Backdrop {
  public:
    struct Made {
        std::string name, theme_id;
        bool modal_mode = false;
    };
    engine::Node2D* animal = nullptr;
    std::vector<std::string> themes_applied;

    explicit FakeBackdrop(std::string name) : Backdrop(std::move(name)) {
        animal = make_child<engine::Node2D>("YardAnimal");
        animal->set_z_as_relative(false);
        animal->set_z_index(4);
        animal->set_position({200, 120});
        animal->set_draw_callback([](engine::Canvas& c) { c.draw_rect({{0, 0}, {12, 10}}, engine::Color::hex("c07040")); });
    }
    void apply_theme(std::string_view theme_id) override {
        set_theme_id(theme_id);
        themes_applied.emplace_back(theme_id);
    }
    void _draw(engine::Canvas& c) override { c.draw_rect({{0, 0}, size()}, engine::Color::hex("5d8a4a")); }

    static Hud::BackdropFactory factory(std::vector<Made>& log) {
        return [&log](std::string_view name, std::string_view theme_id, bool modal_mode) {
            log.push_back({std::string(name), std::string(theme_id), modal_mode});
            auto b = std::make_unique<FakeBackdrop>(std::string(name));
            b->set_theme_id(theme_id);
            b->set_modal_mode(modal_mode);
            return std::unique_ptr<Backdrop>(std::move(b));
        };
    }
};

}  // namespace wendleby::testing
