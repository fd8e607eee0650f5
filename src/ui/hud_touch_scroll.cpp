// Touch scrolling: drag a list or a text with a finger (or the left mouse button), glide after a flick,
// and never press a list's buttons by accident while dragging across them. The HUD hands every event to
// `_handle_touch_scroll_input` before any control sees it and steps the glide once per frame.
#include <algorithm>
#include <cmath>

#include "engine/scene_tree.hpp"
#include "ui/hud.hpp"

namespace wendleby {

using engine::Control;
using engine::InputEvent;
using engine::InputType;
using engine::Vec2;

namespace {

constexpr double DRAG_THRESHOLD = 6.0;  // target units of vertical travel before a drag starts
// Counted from the start of a drag and again from its release; until it runs out
// _should_suppress_scroll_click keeps answering yes.
constexpr uint64_t SUPPRESS_MSEC = 180;
// A finger that rested longer than this before lifting leaves the list where it is.
constexpr uint64_t GLIDE_PAUSE_MSEC = 90;
// Speeds are in target units per second. A glide needs 24 to begin but runs on down to GLIDE_STOP,
// so one that has just begun does not end at once.
constexpr double GLIDE_MIN_SPEED = 24.0;
constexpr double SPEED_CAP = 900.0;
// The speed falls by exp(-9.5 t). From the cap of 900 down to 8 that takes about half a second and
// covers roughly 94 units.
constexpr double GLIDE_DECAY = 9.5;
constexpr double GLIDE_STOP = 8.0;

// Null for a null target or a control of another type; the callers read that as nothing to scroll.
engine::VScrollBar* bar_of(const Control* target) {
    if (auto* a = dynamic_cast<const engine::ScrollArea*>(target)) return a->v_scroll_bar();
    if (auto* b = dynamic_cast<const engine::TextBody*>(target)) return b->v_scroll_bar();
    return nullptr;
}

engine::Rect2 on_screen(const Control* c) { return c->screen_transform().xform_aabb({{0, 0}, c->size()}); }

}  // namespace

double Hud::_scroll_get(const Control* target) {
    if (auto* a = dynamic_cast<const engine::ScrollArea*>(target)) return a->scroll_vertical();
    if (auto* b = dynamic_cast<const engine::TextBody*>(target)) return b->v_scroll_bar()->value();
    return 0.0;
}

// Returns the largest offset. The bar's own range is used when it shows one: a maximum of 300 with
// a page of 120 gives 180. At half a unit or less the content is measured instead.
double Hud::_scroll_max(const Control* target) {
    const engine::VScrollBar* bar = bar_of(target);
    if (!bar) return 0.0;
    const double from_bar = std::max(0.0, bar->max_value() - bar->page());
    if (from_bar > 0.5) return from_bar;
    // The bar has not caught up with new content yet: measure.
    if (auto* a = dynamic_cast<const engine::ScrollArea*>(target)) {
        const Control* c = a->content();
        return c ? std::max(0.0, c->get_combined_minimum_size().y - a->size().y) : 0.0;
    }
    // The static cast holds because bar_of found a bar, so the target is one of two types, and the
    // scroll area has already returned above.
    auto* b = static_cast<const engine::TextBody*>(target);
    return std::max(0.0, b->content_height() - b->size().y);
}

// Keeps the offset between 0 and the limit, and first widens a bar that lags behind its content,
// so that the new value lies within its range. A bar with maximum 100 and page 100 over content
// 250 high in an area of 100 has a measured limit of 150, and its maximum is raised to 250.
void Hud::_scroll_set(Control* target, double value) {
    engine::VScrollBar* bar = bar_of(target);
    if (!bar) return;
    const double limit = _scroll_max(target);
    const double v = std::clamp(value, 0.0, limit);
    if (bar->max_value() < limit + bar->page()) bar->set_max_value(limit + bar->page());
    if (auto* a = dynamic_cast<engine::ScrollArea*>(target))
        a->set_scroll_vertical(std::round(v));
    else
        bar->set_value(v);
}

// Registers a list together with the buttons that must not fire during a drag. The arrows are
// optional and are not made in a container, which would lay them out itself.
void Hud::_bind_touch_scroll(Control* target, const std::vector<engine::Button*>& buttons, Control* arrow_host) {
    if (!target) return;
    TouchScroller rec;
    rec.target = target;
    for (engine::Button* b : buttons) rec.buttons.emplace_back(b);
    if (arrow_host && !dynamic_cast<engine::Container*>(arrow_host)) {
        // The target's rectangle is in its parent's coordinates. For a target at (10, 20) of 200
        // by 100 the arrows go to (194, 21) and (194, 109) in the parent; in another host they are
        // placed from that host's own corner, at (184, 1) and (184, 89).
        const bool parent_host = arrow_host == target->parent();
        const engine::Rect2 r = target->rect();
        auto mark = [&](const char* name, const char* glyph, Vec2 at) {
            auto* l = arrow_host->make_child<engine::Label>(name, glyph);
            l->add_theme_font_size_override("font_size", 8);
            l->add_theme_color_override("font_color", engine::Color::hex("8a5a18"));
            l->add_theme_color_override("font_outline_color", PAPER);
            l->add_theme_constant_override("outline_size", 2);
            l->set_horizontal_alignment(engine::HAlign::CENTER);
            l->set_vertical_alignment(engine::VAlign::CENTER);
            l->set_rect({at, {12, 10}});
            l->set_mouse_filter(engine::MouseFilter::IGNORE);
            l->hide();
            return l;
        };
        const Vec2 up = parent_host ? Vec2{r.end().x - 16, r.position.y + 1} : Vec2{r.size.x - 16, 1};
        const Vec2 down = parent_host ? Vec2{r.end().x - 16, r.end().y - 11} : Vec2{r.size.x - 16, r.size.y - 11};
        rec.up_ind = mark("ScrollUp", "▲", up);
        rec.down_ind = mark("ScrollDown", "▼", down);
    }
    _touch_scrollers.push_back(std::move(rec));
    // Deferred so that the limits are read after the caller has finished building, not from a
    // half-filled list.
    call_deferred([this] { _refresh_all_scroll_indicators(); });
}

void Hud::_clear_touch_scrollers() { _touch_scrollers.clear(); }

// For press handlers to ask before acting: a mouse release is passed on after a drag and could
// still count as a click. A null or unregistered target gives false.
bool Hud::_should_suppress_scroll_click(const Control* target) const {
    const uint64_t now = tree() ? tree()->ticks_msec() : 0;
    for (const TouchScroller& s : _touch_scrollers)
        if (s.target.get() == target && target) return s.dragging || now <= s.suppress_until_msec;
    return false;
}

// The margin of 2 units hides an arrow next to its end. With a limit of 100 the upper one shows
// above offset 2 and the lower one below 98.
void Hud::_update_scroll_indicators(TouchScroller& s) {
    Control* t = s.target.get();
    if (!t) return;
    const double limit = _scroll_max(t), off = _scroll_get(t);
    if (engine::Label* up = s.up_ind.get()) up->set_visible(limit > 2 && off > 2);
    if (engine::Label* down = s.down_ind.get()) down->set_visible(limit > 2 && off < limit - 2);
}

void Hud::_refresh_all_scroll_indicators() {
    for (TouchScroller& s : _touch_scrollers) _update_scroll_indicators(s);
}

void Hud::_step_touch_scrollers(double delta) {
    // Runs backwards so that erasing a record does not shift those still to be visited. The
    // reference s is dead after the erase, hence the continue.
    for (size_t i = _touch_scrollers.size(); i-- > 0;) {
        TouchScroller& s = _touch_scrollers[i];
        Control* t = s.target.get();
        if (!t) {
            _touch_scrollers.erase(_touch_scrollers.begin() + std::ptrdiff_t(i));
            continue;
        }
        // An active_id of -2 means no pointer holds the list, -1 is the mouse, and touches use
        // their own index. A held list does not glide.
        if (s.active_id == -2) {
            if (std::abs(s.vel) > GLIDE_STOP) {
                const double before = _scroll_get(t);
                _scroll_set(t, before + s.vel * delta);
                if (_scroll_get(t) == before)
                    s.vel = 0.0;  // an end of the content
                else
                    s.vel *= std::exp(-GLIDE_DECAY * delta);
            } else {
                s.vel = 0.0;
            }
        }
        _update_scroll_indicators(s);
    }
}

// Returns true when the event is used up here and no control should see it. Only moves of a
// running drag and the touch release that ends one are; a press always goes on.
bool Hud::_handle_touch_scroll_input(const InputEvent& ev) {
    if (_touch_scrollers.empty()) return false;
    if (ev.emulated_from_touch) return false;  // touches scroll by their own events
    Control* pop = popover_panel.get();
    // While a popover is visible, only lists inside it react, so the ones beneath cannot be
    // dragged through it.
    const bool popover_blocks = pop && pop->is_visible_in_tree();
    enum class Kind { PRESS, RELEASE, MOVE };
    Kind kind;
    int pointer;
    bool touch = false;
    switch (ev.type) {
        case InputType::TOUCH:
            // A cancelled touch counts as a release, so the list is let go and its buttons work
            // again.
            kind = ev.pressed && !ev.canceled ? Kind::PRESS : Kind::RELEASE;
            pointer = ev.index;
            touch = true;
            break;
        case InputType::DRAG:
            kind = Kind::MOVE;
            pointer = ev.index;
            break;
        case InputType::MOUSE_BUTTON:
            if (ev.button != engine::MOUSE_LEFT) return false;
            kind = ev.pressed ? Kind::PRESS : Kind::RELEASE;
            pointer = -1;
            break;
        case InputType::MOUSE_MOTION:
            kind = Kind::MOVE;
            pointer = -1;
            break;
        default: return false;
    }
    const Vec2 p = ev.global_position;
    const uint64_t now = tree()->ticks_msec();
    // Newest first: where two lists overlap, the one registered later takes the press.
    for (size_t i = _touch_scrollers.size(); i-- > 0;) {
        TouchScroller& s = _touch_scrollers[i];
        Control* t = s.target.get();
        if (!t || !t->is_visible_in_tree()) continue;
        if (popover_blocks && !pop->is_ancestor_of(t)) continue;
        // Pointer positions are on screen, offsets in target units. At a scale of 2, 12 units of
        // travel on screen make the 6 that start a drag. The floor of 0.01 prevents a division by
        // zero.
        const double scale = std::max(0.01, std::abs(t->screen_transform().scale().y));
        switch (kind) {
            case Kind::PRESS:
                // A list already held ignores further presses, so a second finger cannot take it
                // over. Pressing a gliding list stops it, since the speed is cleared.
                if (s.active_id == -2 && on_screen(t).has_point(p)) {
                    s.active_id = pointer;
                    s.start_pos = s.last_pos = p;
                    s.dragging = false;
                    s.vel = 0.0;
                    s.last_msec = now;
                    return false;  // the control under the pointer still gets the press
                }
                break;
            case Kind::MOVE: {
                if (s.active_id != pointer) break;
                // Content that fits never begins a drag, so its buttons keep working however far
                // the finger moves.
                if (_scroll_max(t) <= 0.5) break;
                if (!s.dragging && std::abs(p.y - s.start_pos.y) / scale >= DRAG_THRESHOLD) {
                    s.dragging = true;
                    s.suppress_until_msec = now + SUPPRESS_MSEC;
                    for (auto& b : s.buttons) {
                        if (engine::Button* btn = b.get()) {
                            btn->set_disabled(true);  // drops a press it may have begun
                            btn->set_disabled(false);
                            btn->set_mouse_filter(engine::MouseFilter::IGNORE);
                        }
                    }
                }
                if (!s.dragging) break;
                // last_pos is not moved before the drag starts, so the first step makes up the
                // whole distance. Pressed at y 100 and moved to 96, then 92, at scale 1, the list
                // stays still and then scrolls 8 units, back under the finger.
                const double dy = (p.y - s.last_pos.y) / scale;
                _scroll_set(t, _scroll_get(t) - dy);
                // The lower bound keeps two events in the same millisecond from dividing by zero,
                // the upper one keeps a long gap from flattening the speed.
                const double dt = std::clamp(double(now - s.last_msec) / 1000.0, 0.008, 0.06);
                // Moves 45 percent of the way to the newest speed, which evens out jitter. A step
                // of -8 in 16 ms means 500, so from rest the speed becomes 225.
                s.vel = std::clamp(s.vel + (-dy / dt - s.vel) * 0.45, -SPEED_CAP, SPEED_CAP);
                s.last_pos = p;
                s.last_msec = now;
                _update_scroll_indicators(s);
                return true;
            }
            case Kind::RELEASE: {
                // Only the pointer that took the list can release it, and it may do so anywhere on
                // the screen.
                if (s.active_id != pointer) break;
                s.active_id = -2;
                // The buttons come out of a release with PASS, whatever filter they had before the
                // drag.
                for (auto& b : s.buttons)
                    if (engine::Button* btn = b.get()) btn->set_mouse_filter(engine::MouseFilter::PASS);
                if (s.dragging) {
                    s.dragging = false;
                    s.suppress_until_msec = now + SUPPRESS_MSEC;
                    if (now - s.last_msec > GLIDE_PAUSE_MSEC || std::abs(s.vel) < GLIDE_MIN_SPEED) s.vel = 0.0;
                    return touch;  // a mouse release goes on to the controls
                }
                // A tap without a drag leaves no speed and is passed on, so the button under it
                // can be pressed.
                s.vel = 0.0;
                break;
            }
        }
    }
    return false;
}

}  // namespace wendleby
