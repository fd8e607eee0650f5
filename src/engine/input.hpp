// Input events as the game sees them: pointer, touch, keys and the handheld back request, in stage
// coordinates. The app translates SDL events into these; tests inject them directly.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math.hpp"

namespace wendleby::engine {

enum class InputType {
    MOUSE_MOTION,
    MOUSE_BUTTON,  // buttons 1 left, 2 right, 3 middle; the wheel as 4 up, 5 down, 6 left, 7 right
    TOUCH,         // a finger pressed (pressed) or lifted (!pressed); `canceled` when the system took it
    DRAG,          // a finger moved
    KEY,
    BACK_REQUEST,  // the handheld's back button or gesture
};

enum MouseButton : int {
    MOUSE_LEFT = 1,
    MOUSE_RIGHT = 2,
    MOUSE_MIDDLE = 3,
    WHEEL_UP = 4,
    WHEEL_DOWN = 5,
    WHEEL_LEFT = 6,
    WHEEL_RIGHT = 7,
};

// Key codes are SDL keycodes (SDLK_*); modifiers are SDL KMOD_* bits.
struct InputEvent {
    InputType type = InputType::MOUSE_MOTION;
    Vec2 position;         // stage coordinates; inside a control's handler: the control's local coordinates
    Vec2 global_position;  // always stage coordinates
    Vec2 relative;         // motion and drag
    Vec2 velocity;         // drag, stage pixels per second (estimated)
    int button = 0;
    int button_mask = 0;  // buttons held during a motion (bit (button - 1))
    bool pressed = false;
    bool double_click = false;
    bool canceled = false;
    bool emulated_from_touch = false;  // a mouse event that the platform made from a touch
    int index = 0;                     // finger index of touch and drag events
    int32_t keycode = 0;
    uint16_t modifiers = 0;
    bool echo = false;
    double wheel_factor = 1.0;

    bool is_pointer() const {
        return type == InputType::MOUSE_MOTION || type == InputType::MOUSE_BUTTON || type == InputType::TOUCH ||
               type == InputType::DRAG;
    }
    bool is_press() const {
        return (type == InputType::MOUSE_BUTTON || type == InputType::TOUCH || type == InputType::KEY) && pressed;
    }
    // Actions: "ui_accept" (Enter, keypad Enter, Space), "ui_cancel" (Escape; also the back request),
    // "ui_up", "ui_down", "ui_left", "ui_right" (arrows), "ui_focus_next" (Tab), "ui_focus_prev" (Shift+Tab).
    bool is_action(std::string_view action) const;
    bool is_action_pressed(std::string_view action, bool allow_echo = false) const {
        return pressed && (allow_echo || !echo) && is_action(action);
    }
    bool is_action_released(std::string_view action) const { return !pressed && is_action(action); }

    static InputEvent mouse_motion(Vec2 pos, Vec2 rel = {}, int mask = 0);
    static InputEvent mouse_button(Vec2 pos, int button, bool pressed, bool double_click = false);
    static InputEvent touch(Vec2 pos, int index, bool pressed, bool canceled = false);
    static InputEvent drag(Vec2 pos, Vec2 rel, int index);
    static InputEvent key(int32_t keycode, bool pressed, uint16_t modifiers = 0, bool echo = false);
    static InputEvent back_request();
};

}  // namespace wendleby::engine
