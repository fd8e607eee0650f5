// The transition layer over a button in a bare scene tree, stepped by a fake frame clock of 1/64 s (those
// frames add up exactly).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene_tree.hpp"
#include "scenery/transition.hpp"

namespace wendleby::testing {

inline constexpr double FRAME = 1.0 / 64.0;

// A control over the whole stage that counts the presses reaching it.
class PressCounter : public engine::Control {
  public:
    PressCounter() : engine::Control("Button") {}
    int presses = 0;
    void _gui_input(engine::InputEvent& event) override {
        if (event.is_press()) ++presses;
    }
};

struct TransitionRig {
    explicit TransitionRig(bool instant = false, engine::Vec2 stage = {480, 270}) : tree(stage) {
        button = tree.root()->make_child<PressCounter>();
        button->set_size(stage);
        layer = tree.root()->make_child<Transition>();
        layer->setup(instant);
    }

    void frame(double dt = FRAME) {
        tree.process_frame(dt);
        clock += dt;
    }
    void frames(int n, double dt = FRAME) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    void push(const engine::InputEvent& e) { tree.push_input(e); }
    // A left click (press and release) in the middle of the stage.
    void click(engine::Vec2 at = {240, 135}) {
        push(engine::InputEvent::mouse_button(at, engine::MOUSE_LEFT, true));
        push(engine::InputEvent::mouse_button(at, engine::MOUSE_LEFT, false));
    }
    engine::Control* node(const std::string& path) const {
        return dynamic_cast<engine::Control*>(layer->get_node(path));
    }

    engine::SceneTree tree;
    PressCounter* button = nullptr;
    Transition* layer = nullptr;
    double clock = 0.0;
};

// What callbacks ran, in order.
struct Calls {
    std::vector<std::string> log;
    Transition::Action add(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& s : log) n += s == what;
        return n;
    }
};

}  // namespace wendleby::testing
