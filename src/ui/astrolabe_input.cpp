// The star chart's camera and pointer handling: world to canvas and back, which rings can be seen and
// picked, what lies under a point, and how mouse and touch pan, zoom, hover, select and fire the quick
// action.
//
// Handlers here may run inside a press that rebuilds the chart (a purchase re-sets it up, a refund or the
// themes replace it): after a signal is sent nothing old is touched.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/progression.hpp"
#include "ui/astrolabe.hpp"

namespace wendleby {

using engine::InputEvent;
using engine::InputType;
using engine::Vec2;

namespace {

// Reads the ring number from a seal id: a 'G' followed by digits alone. "G12" gives 1, then 1 * 10
// + 2 = 12. An id that is too short, starts with another letter or has a non-digit after the 'G'
// gives 0.
int gate_ring(std::string_view gid) {
    if (gid.size() < 2 || gid[0] != 'G') return 0;
    int r = 0;
    for (size_t i = 1; i < gid.size(); ++i) {
        if (gid[i] < '0' || gid[i] > '9') return 0;
        r = r * 10 + (gid[i] - '0');
    }
    return r;
}

}  // namespace

// While no canvas view exists, as during a chrome rebuild, the CANVAS_SIZE constant stands in, so
// the camera arithmetic below still works.
Vec2 Astrolabe::canvas_size() const { return canvas_view ? canvas_view->size() : CANVAS_SIZE; }

// The world origin sits at the canvas centre shifted by cam_offset, which is in canvas pixels and
// is not scaled by the zoom. On a 300 by 200 canvas with offset (10, 0) and zoom 2, world (5, 5)
// lands at (150 + 10 + 10, 100 + 0 + 10) = (170, 110).
Vec2 Astrolabe::_world_to_canvas(Vec2 world_pos) const {
    return canvas_size() * 0.5 + cam_offset + world_pos * cam_zoom;
}

// Inverse of _world_to_canvas, so the two must change together: in the same example (170, 110)
// gives back (5, 5). It divides by cam_zoom, which must not be zero.
Vec2 Astrolabe::_canvas_to_world(Vec2 canvas_pos) const {
    return (canvas_pos - canvas_size() * 0.5 - cam_offset) * (1.0 / cam_zoom);
}

// One ring beyond the unlocked one is shown: with unlocked_ring 2, ring 3 is visible and ring 4 is
// not. Without a profile nothing is visible.
bool Astrolabe::_is_node_visible(const CatalogNode& node) const {
    return profile && node.ring <= profile->unlocked_ring + 1;
}

bool Astrolabe::_is_node_visible(std::string_view nid) const {
    return profile && profile->ring_of(nid) <= profile->unlocked_ring + 1;
}

// The seal of the next ring must pass here, since that is the one the quick action can unseal.
bool Astrolabe::_is_gate_visible(int ring) const { return profile && ring <= profile->unlocked_ring + 1; }

double Astrolabe::pan_limit() const {
    // A fixed ±420 would leave the outer rings out of reach at high zoom: the limit grows so that the
    // outermost visible ring can still be brought to the centre.
    const int outer = profile ? std::min(profile->unlocked_ring + 1, int(Progression::MAX_RING)) : 1;
    // With an outer radius of 300 and zoom 2 this is 300 * 2 + 40 = 640; at zoom 1 it is 340, and
    // a PAN_LIMIT of 420 wins.
    return std::max(PAN_LIMIT, ring_radius(outer) * cam_zoom + 40);
}

// Each axis is clamped by itself, so the allowed area is a square. The limit depends on cam_zoom,
// so a caller that changes the zoom must do so before clamping.
Vec2 Astrolabe::_clamp_pan(Vec2 o) const {
    const double l = pan_limit();
    return {std::clamp(o.x, -l, l), std::clamp(o.y, -l, l)};
}

// Returns the nearest visible seal or node whose pick radius covers the point; an empty id means a
// miss.
Astrolabe::Pick Astrolabe::_pick_at(Vec2 canvas_pos) const {
    Pick pick;
    if (!profile) return pick;
    // The radii grow with the zoom but keep a floor in canvas pixels, so small targets can still
    // be hit when zoomed out. A half size of 12 at zoom 0.5 gives 11 and the floor of 17 applies;
    // at zoom 2 it gives 29.
    const double rg = std::max(17.0, GATE_HALF * cam_zoom + 5);
    const double rn = std::max(14.0, NODE_HALF * cam_zoom + 5);
    // Holds a squared distance and carries over from the seal loop to the node loop, so a node
    // replaces a seal only when strictly nearer; on a tie the seal stays.
    double best = 1e18;
    for (const auto& [gid, pos] : gate_positions) {
        (void)pos;
        const int ring = gate_ring(gid);
        if (!_is_gate_visible(ring)) continue;
        const double d = (_world_to_canvas(pos) - canvas_pos).length_squared();
        if (d <= rg * rg && d < best) {
            best = d;
            pick.id = gid;
            pick.gate = true;
        }
    }
    for (const Placed& p : layout) {
        if (!_is_node_visible(*p.node)) continue;
        const double d = (_world_to_canvas(p.pos) - canvas_pos).length_squared();
        if (d <= rn * rn && d < best) {
            best = d;
            pick.id.assign(p.node->id);
            pick.gate = false;
        }
    }
    return pick;
}

// Zooms about a canvas point. The world point under p is taken before the zoom changes, and the
// offset then makes up for its drift. With the centre at (150, 100), no offset and zoom 1, p (190,
// 100) is world (40, 0); at zoom 2 that would land at 230, so the offset becomes -40. At the pan
// limit the point can still slip.
void Astrolabe::_zoom_at(Vec2 p, double factor) {
    const Vec2 w = _canvas_to_world(p);
    cam_zoom = std::clamp(cam_zoom * factor, ZOOM_MIN, ZOOM_MAX);
    cam_offset = _clamp_pan(cam_offset + (p - _world_to_canvas(w)));
    if (canvas_view) canvas_view->queue_redraw();
}

// Works from the offset and position stored at the press, not from the last event, so clamping
// adds up no error. A pointer dragged past the limit has to come back over the excess before the
// chart moves again.
void Astrolabe::_pan_to(Vec2 p) {
    cam_offset = _clamp_pan(cam_start + (p - drag_start));
    if (canvas_view) canvas_view->queue_redraw();
}

void Astrolabe::_finish_touch_pinch_rebase() {
    // The pinch follows the first two recorded fingers; whenever that pair changes its distance and zoom
    // start again, so the zoom never jumps.
    if (active_touches.size() < 2) {
        // Forgetting the pair makes the next second finger start a fresh pinch, even if it brings
        // the same indices.
        pinch_pair = {-1, -1};
        return;
    }
    const std::pair<int, int> pair{active_touches[0].first, active_touches[1].first};
    // A third finger leaves the first two entries as they were, so the running pinch keeps its
    // base.
    if (pair == pinch_pair) return;
    pinch_pair = pair;
    // This distance is a divisor in the DRAG case; the floor of 8 stops fingers that almost touch
    // from producing huge zoom steps.
    pinch_start_dist = std::max(8.0, active_touches[0].second.distance_to(active_touches[1].second));
    pinch_start_zoom = cam_zoom;
}

void Astrolabe::_on_canvas_input(InputEvent& ev) {
    auto find_touch = [&](int index) {
        return std::find_if(active_touches.begin(), active_touches.end(),
                            [index](const auto& t) { return t.first == index; });
    };
    switch (ev.type) {
        case InputType::TOUCH: {
            const Vec2 p = ev.position;
            if (ev.pressed) {
                auto it = find_touch(ev.index);
                // A repeated press of a recorded finger moves its entry instead of adding a second
                // one, which would count as a pinch.
                if (it != active_touches.end()) {
                    it->second = p;
                } else {
                    active_touches.emplace_back(ev.index, p);
                }
                if (active_touches.size() == 1) {
                    dragging = true;
                    drag_moved = false;
                    pinch_used = false;
                    drag_start = p;
                    cam_start = cam_offset;
                } else if (active_touches.size() == 2) {
                    // The second finger ends the pan, and setting both flags keeps the later
                    // releases from counting as a tap.
                    dragging = false;
                    pinch_used = true;
                    drag_moved = true;
                }
                _finish_touch_pinch_rebase();
                return;
            }
            auto it = find_touch(ev.index);
            if (it == active_touches.end()) return;  // a finger from before the last setup
            // Must be worked out before the erase below, because it counts the finger being
            // lifted.
            const bool tap = active_touches.size() == 1 && !drag_moved && !pinch_used && !ev.canceled;
            active_touches.erase(it);
            if (active_touches.empty()) {
                // The touch state is cleared before the click, which may rebuild the chart.
                dragging = false;
                pinch_used = false;
                pinch_pair = {-1, -1};
                if (tap) {
                    _dismiss_guide();
                    _handle_click(p, false);
                }
                return;
            }
            // One finger stays down after a pinch: the pan restarts from where it is now, so the
            // chart does not jump, and drag_moved bars a tap when it lifts.
            if (active_touches.size() == 1) {
                dragging = true;
                drag_moved = true;
                drag_start = active_touches[0].second;
                cam_start = cam_offset;
            }
            _finish_touch_pinch_rebase();
            return;
        }
        case InputType::DRAG: {
            auto it = find_touch(ev.index);
            if (it == active_touches.end()) return;
            it->second = ev.position;
            if (active_touches.size() >= 2) {
                const Vec2 a = active_touches[0].second, b = active_touches[1].second;
                const double d = std::max(8.0, a.distance_to(b));
                const Vec2 m = (a + b) * 0.5;
                // Measured from the start of the pinch: fingers going from 100 to 150 pixels apart
                // at a starting zoom of 1 aim for 1.5. _zoom_at multiplies, so the target is
                // divided by the current zoom below.
                const double target = std::clamp(pinch_start_zoom * d / pinch_start_dist, ZOOM_MIN, ZOOM_MAX);
                _dismiss_guide();
                _zoom_at(m, target / std::max(cam_zoom, 0.01));
                return;
            }
            if (!dragging) return;
            // Compares squares: a finger must move more than 6 pixels before it pans, so a
            // slightly shaky tap still selects.
            if (!drag_moved && (ev.position - drag_start).length_squared() > 36) {
                drag_moved = true;
                _dismiss_guide();
            }
            if (drag_moved) _pan_to(ev.position);
            return;
        }
        case InputType::MOUSE_BUTTON: {
            // The TOUCH and DRAG cases already handle fingers; taking their mouse copies too would
            // act twice on one tap.
            if (ev.emulated_from_touch) return;
            const Vec2 p = ev.position;
            if (ev.button == engine::WHEEL_UP || ev.button == engine::WHEEL_DOWN) {
                if (ev.pressed) _zoom_at(p, ev.button == engine::WHEEL_UP ? 1.15 : 1 / 1.15);
                return;
            }
            if (ev.button == engine::MOUSE_LEFT) {
                if (ev.pressed) {
                    dragging = true;
                    drag_moved = false;
                    drag_start = p;
                    cam_start = cam_offset;
                    return;
                }
                // A release whose press came before the last setup is no click.
                if (!dragging) return;
                // Cleared before the click, since _handle_click can end in a signal that rebuilds
                // the chart.
                dragging = false;
                if (!drag_moved) {
                    _dismiss_guide();
                    _handle_click(p, ev.double_click);
                }
                return;
            }
            if (ev.button == engine::MOUSE_RIGHT && ev.pressed) {
                const Pick hit = _pick_at(p);
                if (hit.id.empty()) return;
                selected_id = hit.id;
                selected_is_gate = hit.gate;
                _dismiss_guide();
                _rebuild_detail();
                if (canvas_view) canvas_view->queue_redraw();
                // Comes last because its signal may replace the chart; selection, detail and
                // redraw are finished by then.
                _trigger_quick_action();
            }
            return;
        }
        case InputType::MOUSE_MOTION: {
            if (ev.emulated_from_touch) return;
            if (dragging && active_touches.empty()) {
                // The mouse threshold is 4 pixels, tighter than the 6 for a finger.
                if (!drag_moved && (ev.position - drag_start).length_squared() > 16) {
                    drag_moved = true;
                    _dismiss_guide();
                }
                if (drag_moved) _pan_to(ev.position);
                return;
            }
            const Pick hit = _pick_at(ev.position);
            // Motion events come often, so a redraw is asked for only when the target under the
            // pointer changes, including to or from nothing.
            if (hit.id != hovered_id || hit.gate != hovered_is_gate) {
                hovered_id = hit.id;
                hovered_is_gate = hit.gate;
                if (canvas_view) canvas_view->queue_redraw();
            }
            return;
        }
        default: return;
    }
}

// The first click on a target selects it and a second one fires its quick action; a double click
// fires at once. A click on empty canvas keeps the selection.
void Astrolabe::_handle_click(Vec2 p, bool double_click) {
    const Pick hit = _pick_at(p);
    if (hit.id.empty()) return;
    const bool repeat = hit.id == selected_id && hit.gate == selected_is_gate;
    selected_id = hit.id;
    selected_is_gate = hit.gate;
    _rebuild_detail();
    if (canvas_view) canvas_view->queue_redraw();
    if (repeat || double_click) _trigger_quick_action();
}

// Sends a request only if it can be met: the selected seal must be the next ring's and ready, or
// the node must be in the catalogue, have its requirement met and be affordable. Otherwise it does
// nothing, silently.
void Astrolabe::_trigger_quick_action() {
    if (!profile) return;
    if (selected_is_gate) {
        if (gate_ring(selected_id) == profile->unlocked_ring + 1 && profile->can_unseal_next_ring())
            action_requested.emit("unseal_ring");
        return;
    }
    if (profile->definitions.find(selected_id) == nullptr) return;
    if (profile->requirement_met(selected_id) && profile->can_afford(profile->cost(selected_id))) {
        const std::string id = selected_id;  // the emit may re-set the chart up
        node_upgrade_requested.emit(id);
    }
}

}  // namespace wendleby
