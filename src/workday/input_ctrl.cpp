/*
 * Folds touch events into one stored point, virtual_tool, which current_target returns during
 * touch play; in mouse play it reads the pointer afresh on each call. handle_unhandled_input
 * follows a single steering finger from press to release, moving the point and keeping a smoothed
 * drag speed. A quick release in trackpad mode turns that speed into coast_vel, and step then
 * glides the point while no finger is down, so it has to be called regularly with the elapsed
 * seconds.
 */
#include "workday/input_ctrl.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform.hpp"
#include "workday/game.hpp"

namespace wendleby {

using engine::InputEvent;
using engine::InputType;
using engine::Vec2;

InputCtrl::InputCtrl(Game& owner) : game(owner) {
    is_mobile_platform = game.is_handheld();
    using_touch = is_mobile_platform;
}

Vec2 InputCtrl::clamp_field(Vec2 p) {
    return Game::_cursor_position(p);
}

void InputCtrl::apply_settings(const Settings& s) {
    touch_mode = std::clamp(s.touch_mode, 0, 1);
    sensitivity = normalize_touch_sens(s.touch_sens, s.settings_ver);
    // The clamp keeps an out-of-range setting inside the three OFFSET_STEPS.
    direct_offset_px = OFFSET_STEPS[size_t(std::clamp(s.touch_offset, 0, 2))];
}

void InputCtrl::reset_workday(Vec2 point) {
    virtual_tool = clamp_field(point);
    reset_touches();
}

void InputCtrl::reset_touches() {
    active_touch_id = -1;
    armed_drag_accum = 0.0;
    drag_vel = {};
    coast_vel = {};
    last_drag_msec = 0;
}

Vec2 InputCtrl::lifted_point(Vec2 f) const {
    if (direct_offset_px <= 0.1) return clamp_field(f);
    const double bottom = Game::FIELD.end().y;
    // The lift is full from 36 above the bottom edge and shrinks to none at the edge: with an
    // offset of 24, a finger 18 above it is lifted by 12. A constant lift would put the lowest
    // strip out of reach.
    const double factor = std::clamp((bottom - f.y) / BOTTOM_CONVERGE_BAND, 0.0, 1.0);
    return clamp_field({f.x, f.y - direct_offset_px * factor});
}

void InputCtrl::step(double dt) {
    if (dt <= 0.0 || !using_touch || is_touch_holding()) return;
    if (coast_vel.length() <= COAST_STOP_SPEED) {
        coast_vel = {};
        return;
    }
    const Vec2 next = virtual_tool + coast_vel * dt;
    const engine::Rect2& f = Game::FIELD;
    // Only the axis that meets the edge stops, so the glide carries on along the border.
    if (next.x <= f.position.x || next.x >= f.end().x) coast_vel.x = 0.0;
    if (next.y <= f.position.y || next.y >= f.end().y) coast_vel.y = 0.0;
    virtual_tool = clamp_field(next);
    coast_vel *= std::exp(-COAST_DECAY_RATE * dt);
    if (coast_vel.length() <= COAST_STOP_SPEED) coast_vel = {};
}

Vec2 InputCtrl::current_target() const {
    if (using_touch) return clamp_field(virtual_tool);
    return clamp_field(game._mouse_world());
}

bool InputCtrl::armed_ready_by_touch() const {
    return using_touch && is_touch_holding() && armed_drag_accum >= ARMED_DRAG_THRESHOLD;
}

bool InputCtrl::handle_unhandled_input(const InputEvent& event) {
    // A mouse event made from a touch is ignored; otherwise it could switch steering back to the
    // mouse in the middle of a touch.
    if (event.emulated_from_touch &&
        (event.type == InputType::MOUSE_MOTION || event.type == InputType::MOUSE_BUTTON)) {
        return false;
    }
    const uint64_t now = game.now_msec();

    if (event.type == InputType::TOUCH) {
        using_touch = true;
        if (event.pressed && !event.canceled) {
            // A second finger is consumed without taking over the steering.
            if (is_touch_holding()) return true;
            active_touch_id = event.index;
            last_touch_screen = event.position;
            armed_drag_accum = 0.0;
            drag_vel = {};
            coast_vel = {};
            last_drag_msec = now;
            touch_current_world = game._stage_to_world(event.position);
            if (touch_mode == DIRECT_OFFSET) virtual_tool = lifted_point(touch_current_world);
            return true;
        }
        const bool steering = is_touch_holding() && event.index == active_touch_id;
        // Another finger's release changes nothing, but a cancel from any finger goes on to end
        // the steering, without a glide.
        if (!steering && !event.canceled) return true;
        const bool released = !event.canceled && steering;
        const bool flick = released && touch_mode == TRACKPAD && now - last_drag_msec <= FLICK_WINDOW_MSEC &&
                           drag_vel.length() >= FLICK_MIN_SPEED;
        if (flick) {
            Vec2 v = drag_vel;
            const double speed = v.length();
            // Capped first, then reduced: a drag speed of 400 becomes 280 and glides off at 126.
            if (speed > FLICK_MAX_SPEED) v = v * (FLICK_MAX_SPEED / speed);
            coast_vel = v * FLICK_KEEP;
        } else {
            coast_vel = {};
        }
        drag_vel = {};
        active_touch_id = -1;
        armed_drag_accum = 0.0;
        return true;
    }

    if (event.type == InputType::DRAG) {
        using_touch = true;
        if (!is_touch_holding() || event.index != active_touch_id) return false;
        // The old point is mapped again through the current transform, so a change of the
        // transform between events does not count as finger movement.
        const Vec2 previous = game._stage_to_world(last_touch_screen);
        const Vec2 current = game._stage_to_world(event.position);
        last_touch_screen = event.position;
        touch_current_world = current;
        const Vec2 movement = current - previous;
        // Returns before last_drag_msec is updated, so a finger that rests before lifting lets the
        // flick window run out.
        if (touch_mode == TRACKPAD && movement.length() < MIN_TRACKPAD_MOVE) return true;
        armed_drag_accum += movement.length();
        // The bounds of 8 to 60 ms keep events with equal timestamps from dividing by zero and
        // long pauses from flattening the speed.
        const double dt =
            last_drag_msec > 0 ? std::clamp(double(now - last_drag_msec) / 1000.0, 0.008, 0.06) : 0.016;
        last_drag_msec = now;
        if (touch_mode == TRACKPAD) {
            const Vec2 scaled = movement * sensitivity;
            virtual_tool = clamp_field(virtual_tool + scaled);
            // Moves 45 % of the way to the newest speed, so one jerky event cannot set the flick:
            // from rest, a steady 100 reads 45, then 69.75.
            drag_vel = drag_vel + (scaled / dt - drag_vel) * 0.45;
        } else {
            virtual_tool = lifted_point(current);
            drag_vel = {};
        }
        return true;
    }

    if (event.type == InputType::MOUSE_MOTION) {
        // Only a real mouse move of more than one unit takes over from touch, and never on a
        // handheld or while a finger is down.
        if (!is_mobile_platform && event.relative.length_squared() > 1.0 && !is_touch_holding()) {
            using_touch = false;
            virtual_tool = clamp_field(game._stage_to_world(event.position));
        }
        return false;
    }
    return false;
}

}  // namespace wendleby
