/*
 * Translates SDL pointer data into the engine's terms. In FingerTable the position of a slot is
 * the touch index, and press, find and lift work on the same slots, so a finger keeps its index
 * from press to lift. StageMapping applies the same factors to positions and motions, so a drag
 * adds up to the change in position.
 */
#include "engine/pointer_map.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/input.hpp"

namespace wendleby::engine {

int FingerTable::press(int64_t device, int64_t finger) {
    if (const int held = find(device, finger); held >= 0) return held;
    for (int i = 0; i < SIZE; ++i) {
        if (!held_[i].held) {
            held_[i] = {true, device, finger};
            return i;
        }
    }
    return -1;
}

int FingerTable::find(int64_t device, int64_t finger) const {
    for (int i = 0; i < SIZE; ++i)
        if (held_[i].held && held_[i].device == device && held_[i].finger == finger) return i;
    return -1;
}

int FingerTable::lift(int64_t device, int64_t finger) {
    const int i = find(device, finger);
    // Only this slot is emptied and the others do not move up, so a second finger keeps its index
    // when the first one lifts.
    if (i >= 0) held_[i] = {};
    return i;
}

int FingerTable::held_count() const {
    return int(std::count_if(held_.begin(), held_.end(), [](const Slot& s) { return s.held; }));
}

Vec2 StageMapping::scale() const {
    // Points to pixels, then pixels to stage.
    const double px = output_size.x / std::max(1.0, window_size.x);
    const double py = output_size.y / std::max(1.0, window_size.y);
    const double sx = viewport.size.x > 0 ? stage_size.x / viewport.size.x : 1.0;
    const double sy = viewport.size.y > 0 ? stage_size.y / viewport.size.y : 1.0;
    return {px * sx, py * sy};
}

Vec2 StageMapping::position(Vec2 p) const {
    const double px = output_size.x / std::max(1.0, window_size.x);
    const double py = output_size.y / std::max(1.0, window_size.y);
    const double sx = viewport.size.x > 0 ? stage_size.x / viewport.size.x : 1.0;
    const double sy = viewport.size.y > 0 ? stage_size.y / viewport.size.y : 1.0;
    // The viewport offset is in pixels, so it comes off between the two conversions. With a
    // 960x540 window, a 1920x1080 output filled by the viewport and a 480x270 stage, point (480,
    // 270) becomes pixel (960, 540) and then stage (240, 135).
    return {(p.x * px - viewport.position.x) * sx, (p.y * py - viewport.position.y) * sy};
}

Vec2 StageMapping::relative(Vec2 d) const {
    const Vec2 s = scale();
    return {d.x * s.x, d.y * s.y};
}

int engine_button_mask(uint32_t sdl_state) {
    int mask = 0;
    if (sdl_state & SDL_BUTTON_LMASK) mask |= 1 << (MOUSE_LEFT - 1);
    if (sdl_state & SDL_BUTTON_RMASK) mask |= 1 << (MOUSE_RIGHT - 1);
    if (sdl_state & SDL_BUTTON_MMASK) mask |= 1 << (MOUSE_MIDDLE - 1);
    return mask;
}

}  // namespace wendleby::engine
