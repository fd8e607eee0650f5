// From the platform's pointer reports to the engine's: finger ids to touch indices, window points to
// stage pixels, and the held-button mask.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math.hpp"

namespace wendleby::engine {

// The touch indices of the fingers held now. Platforms hand out growing finger ids (X11 and Windows count
// up with every touch), so each new finger takes the lowest free index at its press and frees it at its
// lift; fingers beyond the table are dropped.
class FingerTable {
public:
    static constexpr int SIZE = 16;

    // The index of a finger put down (the same one if it is held already), or -1 when every index is taken.
    int press(int64_t device, int64_t finger);
    // The index of a held finger, or -1 when it is not held (dropped, or never seen).
    int find(int64_t device, int64_t finger) const;
    // Frees the finger's index and returns it; -1 when it is not held.
    int lift(int64_t device, int64_t finger);
    void clear() { held_ = {}; }
    int held_count() const;
    bool is_held(int index) const { return index >= 0 && index < SIZE && held_[index].held; }

private:
    struct Slot {
        bool held = false;
        int64_t device = 0;
        int64_t finger = 0;
    };
    std::array<Slot, SIZE> held_{};
};

// Where the stage lies in the window. SDL reports pointer positions and motion in window points; the
// viewport is in output pixels, which differ from points on HiDPI displays.
struct StageMapping {
    Vec2 window_size{1, 1};  // points
    Vec2 output_size{1, 1};  // pixels
    Rect2 viewport;          // pixels: where the stage is drawn
    Vec2 stage_size{480, 270};

    // A point of the window in stage coordinates.
    Vec2 position(Vec2 window_point) const;
    // A motion in window points as a motion on the stage, scaled exactly like positions.
    Vec2 relative(Vec2 window_delta) const;
    // The stage pixels per window point along each axis.
    Vec2 scale() const;
};

// SDL's held-button state (left 1, middle 2, right 4) as the engine's mask: bit (button - 1) of
// MOUSE_LEFT, MOUSE_RIGHT and MOUSE_MIDDLE.
int engine_button_mask(uint32_t sdl_state);

}  // namespace wendleby::engine
