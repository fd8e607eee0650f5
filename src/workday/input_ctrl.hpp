// Pointer and touch steering: turns the mouse or a finger into the point the harvest circle follows. With a
// mouse the circle sits under the pointer; with touch it works like a trackpad (relative drags scaled by a
// sensitivity, with a short glide after a flick) or directly (under the finger, lifted a little so the
// finger does not hide it, the lift fading out near the field's bottom edge). It also tells when a drag
// counts as the first move of an armed day, and switches between mouse and touch by itself.
//
// All points are world coordinates clamped to the field; screen points are mapped through the
// controller's workday transform.
#pragma once

#include <array>
#include <cstdint>

#include "data/settings.hpp"
#include "engine/input.hpp"
#include "engine/math.hpp"

namespace wendleby {

class Game;

class InputCtrl {
  public:
    enum TouchMode : int { TRACKPAD = 0, DIRECT_OFFSET = 1 };

    static constexpr std::array<double, 3> OFFSET_STEPS = {0.0, 24.0, 34.0};
    static constexpr double BOTTOM_CONVERGE_BAND = 36.0;
    static constexpr double ARMED_DRAG_THRESHOLD = 6.0;
    static constexpr double COAST_STOP_SPEED = 6.0;
    static constexpr double COAST_DECAY_RATE = 18.0;
    // A flick glides when released this soon after its last drag and at least this fast.
    static constexpr uint64_t FLICK_WINDOW_MSEC = 85;
    static constexpr double FLICK_MIN_SPEED = 38.0;
    static constexpr double FLICK_MAX_SPEED = 280.0;
    static constexpr double FLICK_KEEP = 0.45;
    static constexpr double MIN_TRACKPAD_MOVE = 0.25;

    explicit InputCtrl(Game& owner);
    InputCtrl(const InputCtrl&) = delete;
    InputCtrl& operator=(const InputCtrl&) = delete;

    Game& game;
    bool is_mobile_platform = false;
    bool using_touch = false;
    int touch_mode = TRACKPAD;
    double sensitivity = 1.2;
    double direct_offset_px = 24.0;
    int active_touch_id = -1;
    engine::Vec2 virtual_tool{240.0, 150.0};
    engine::Vec2 last_touch_screen;
    engine::Vec2 touch_current_world;
    double armed_drag_accum = 0.0;
    engine::Vec2 drag_vel;
    engine::Vec2 coast_vel;
    uint64_t last_drag_msec = 0;

    void apply_settings(const Settings& settings);
    void reset_workday(engine::Vec2 point);
    void reset_touches();
    void step(double dt);
    engine::Vec2 current_target() const;
    bool handle_unhandled_input(const engine::InputEvent& event);
    bool armed_ready_by_touch() const;
    bool is_touch_holding() const { return active_touch_id >= 0; }
    bool should_use_touch_hud_copy() const { return is_mobile_platform || using_touch; }

    // The lifted point of a finger at world position f (direct mode).
    engine::Vec2 lifted_point(engine::Vec2 f) const;

  private:
    static engine::Vec2 clamp_field(engine::Vec2 p);
};

}  // namespace wendleby
