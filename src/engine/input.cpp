/*
 * Builds events with one factory per kind and maps key and back events to named interface actions.
 * Each factory starts from the struct's defaults and sets just the fields it is given or implies,
 * so the wheel factor, drag velocity and touch-emulation flag keep their defaults until a caller
 * changes them. For pointer events the same point goes into both position fields.
 */
#include "engine/input.hpp"

#include <SDL.h>

namespace wendleby::engine {

// Ignores the pressed and echo flags; is_action_pressed and is_action_released add those tests
// around it.
bool InputEvent::is_action(std::string_view action) const {
    if (type == InputType::BACK_REQUEST) return action == "ui_cancel";
    if (type != InputType::KEY) return false;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    switch (keycode) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return action == "ui_accept";
        case SDLK_ESCAPE: return action == "ui_cancel";
        case SDLK_UP: return action == "ui_up";
        case SDLK_DOWN: return action == "ui_down";
        case SDLK_LEFT: return action == "ui_left";
        case SDLK_RIGHT: return action == "ui_right";
        // Shift selects one action or the other, so Shift+Tab does not also match ui_focus_next.
        case SDLK_TAB: return action == (shift ? "ui_focus_prev" : "ui_focus_next");
        default: return false;
    }
}

InputEvent InputEvent::mouse_motion(Vec2 pos, Vec2 rel, int mask) {
    InputEvent e;
    e.type = InputType::MOUSE_MOTION;
    e.position = e.global_position = pos;
    e.relative = rel;
    e.button_mask = mask;
    return e;
}

InputEvent InputEvent::mouse_button(Vec2 pos, int button, bool pressed, bool double_click) {
    InputEvent e;
    e.type = InputType::MOUSE_BUTTON;
    e.position = e.global_position = pos;
    e.button = button;
    e.pressed = pressed;
    e.double_click = double_click;
    return e;
}

InputEvent InputEvent::touch(Vec2 pos, int index, bool pressed, bool canceled) {
    InputEvent e;
    e.type = InputType::TOUCH;
    e.position = e.global_position = pos;
    e.index = index;
    e.pressed = pressed;
    e.canceled = canceled;
    return e;
}

InputEvent InputEvent::drag(Vec2 pos, Vec2 rel, int index) {
    InputEvent e;
    e.type = InputType::DRAG;
    e.position = e.global_position = pos;
    e.relative = rel;
    e.index = index;
    return e;
}

InputEvent InputEvent::key(int32_t keycode, bool pressed, uint16_t modifiers, bool echo) {
    InputEvent e;
    e.type = InputType::KEY;
    e.keycode = keycode;
    e.pressed = pressed;
    e.modifiers = modifiers;
    e.echo = echo;
    return e;
}

InputEvent InputEvent::back_request() {
    InputEvent e;
    e.type = InputType::BACK_REQUEST;
    // Marked as a press so that is_action_pressed("ui_cancel") accepts it; left false, it would
    // match is_action_released instead.
    e.pressed = true;
    return e;
}

}  // namespace wendleby::engine
