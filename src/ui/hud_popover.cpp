// The info popover: a paper bubble with a title, a body and a closing hint beside what was tapped, on the
// top layer over every screen. A press anywhere on the stage closes it and does nothing else; a scrollable
// bubble keeps presses on itself for its scroll area.
#include <algorithm>
#include <cmath>

#include "engine/scene_tree.hpp"
#include "engine/utf8.hpp"
#include "ui/hud.hpp"

namespace wendleby {

using engine::Color;
using engine::Control;
using engine::InputEvent;
using engine::InputType;
using engine::MouseFilter;
using engine::Vec2;

namespace {

// How long the other half of a tap (a touch's emulated mouse twin, or the touch of an emulated press)
// may take to arrive after the half that closed the popover.
constexpr uint64_t TWIN_WINDOW_MSEC = 250;

// The control's local rect goes through its screen transform and is tested as an axis-aligned box,
// so the stage's scale and offset are accounted for. A missing control contains no point.
bool screen_rect_has(const Control* c, Vec2 p) {
    return c && c->screen_transform().xform_aabb({{0, 0}, c->size()}).has_point(p);
}

}  // namespace

// Only the backdrop is freed, since the bubble is its child and goes with it. With nothing open
// the call changes nothing.
void Hud::hide_info_popover() {
    popover_panel.reset();
    if (Control* b = popover_backdrop.get()) b->queue_free();
    popover_backdrop.reset();
    popover_scrollable_ = false;
}

void Hud::show_info_popover(std::string_view title, std::string_view body, Vec2 anchor) {
    // Closing first keeps one popover at a time, and a call with neither title nor body still
    // takes down the one that was open.
    hide_info_popover();
    Control* top = toast_stage.get();
    if (!top || (title.empty() && body.empty())) return;
    auto* backdrop = top->make_child<Control>("InfoPopoverBackdrop");
    backdrop->set_rect({{0, 0}, STAGE_SIZE});
    backdrop->set_mouse_filter(MouseFilter::STOP);
    popover_backdrop = backdrop;
    // A running achievement toast stays over the popover.
    if (Control* toast = ach_toast.get(); toast && toast->parent() == top) top->move_child(toast, -1);

    const size_t length = engine::utf8_length(body);
    const size_t breaks = size_t(std::count(body.begin(), body.end(), '\n'));
    const bool wide = length > 140 || breaks >= 6;
    const double content_w = wide ? 248 : 182;
    const double least_w = wide ? 264 : 198;
    // Each paragraph counts one line, plus one for every 24 characters, rounded up: 100 characters
    // with two breaks give 3 + 123 / 24 = 8 and no scrolling. Without breaks, scrolling starts at
    // 289 characters, where 1 + 13 exceeds 13.
    const size_t estimate = std::max<size_t>(1, breaks + 1) + (length + 23) / 24;
    popover_scrollable_ = estimate > 13 || breaks >= 10;

    auto* bubble = backdrop->make_child<engine::PanelContainer>("InfoPopover");
    bubble->add_theme_stylebox_override("panel", _flat(Color::hex("fff5d8f8"), Color::hex("294a3d"), 2, 2, 6));
    bubble->set_mouse_filter(MouseFilter::STOP);
    popover_panel = bubble;
    auto* column = bubble->make_child<engine::VBoxContainer>("Content");
    column->add_theme_constant_override("separation", wide ? 2 : 3);
    column->set_mouse_filter(MouseFilter::IGNORE);
    auto text = [&](Control* parent, std::string_view name, std::string_view s, int size, Color color, bool wrap) {
        auto* l = parent->make_child<engine::Label>(std::string(name), std::string(s));
        l->add_theme_font_size_override("font_size", size);
        l->add_theme_color_override("font_color", color);
        l->set_autowrap(wrap);
        l->set_custom_minimum_size({content_w, 0});
        return l;
    };
    if (!title.empty()) text(column, "Title", title, 11, Color::hex("8a4b08"), true);
    if (!body.empty()) {
        if (popover_scrollable_) {
            auto* area = column->make_child<engine::ScrollArea>("BodyScroll");
            area->set_custom_minimum_size({content_w, 146});
            engine::Label* b = text(area, "Body", body, 9, INK, true);
            // The scroll area already holds the width, so the label gives up the minimum that
            // text() set.
            b->set_custom_minimum_size({0, 0});
            _bind_touch_scroll(area);
        } else {
            text(column, "Body", body, 9, INK, true);
        }
    }
    engine::Label* hint = text(column, "Hint", popover_scrollable_ ? "点击弹窗外关闭 · 可上下滑动" : "点击任意处关闭",
                               8, MUTED, false);
    hint->set_horizontal_alignment(engine::HAlign::RIGHT);

    // The size is asked for only once every label is in the column, or the bubble would be
    // measured too small.
    const Vec2 m = bubble->get_combined_minimum_size();
    const double w = std::max(least_w, m.x);
    const double h = std::clamp(m.y, 46.0, 224.0);
    // A low anchor gets the bubble above it and a high one below: with h 100, an anchor at y 200
    // gives 94 and one at y 100 gives 118.
    double top_y = anchor.y > 140 ? anchor.y - h - 6 : anchor.y + 18;
    double left = anchor.x - w / 2;
    // The inner max keeps the upper bound from falling under the lower one, which std::clamp
    // requires. With w 198 and an anchor at x 450, left moves from 351 to 276.
    left = std::clamp(left, 6.0, std::max(6.0, 474 - w));
    top_y = std::clamp(top_y, 6.0, std::max(6.0, 264 - h));
    bubble->set_rect({{std::round(left), std::round(top_y)}, {w, h}});
}

// True means the press was used up by closing. The rest of the same tap is left to
// _swallow_popover_tap, which works from the masks, deadlines and flags set below.
bool Hud::_close_popover_by_press(const InputEvent& ev) {
    Control* backdrop = popover_backdrop.get();
    if (!backdrop) return false;
    const bool mouse_press = ev.type == InputType::MOUSE_BUTTON && ev.pressed;
    const bool touch_press = ev.type == InputType::TOUCH && ev.pressed;
    if (!mouse_press && !touch_press) return false;
    // The backdrop covers the stage only: a press beside a letterboxed stage leaves the popover open.
    if (!screen_rect_has(backdrop, ev.global_position)) return false;
    if (popover_scrollable_ && screen_rect_has(popover_panel.get(), ev.global_position)) return false;
    hide_info_popover();
    const uint64_t now = tree()->ticks_msec();
    if (touch_press) {
        // A touch with index 0 that closes at 1000 ms leaves bit 0 waiting for its release and an
        // emulated mouse press expected until 1250 ms. Without this the rest of the tap could act
        // on what lay under the popover.
        swallow_touch_release_ |= 1u << (ev.index & 31);
        swallow_emulated_press_until_ = now + TWIN_WINDOW_MSEC;
        swallow_armed_emulated_ = true;
    } else {
        swallow_mouse_release_ |= 1u << (ev.button & 31);
        if (ev.emulated_from_touch) {
            swallow_touch_press_until_ = now + TWIN_WINDOW_MSEC;
            swallow_armed_touch_ = true;
        }
    }
    return true;
}

bool Hud::_swallow_popover_tap(const InputEvent& ev) {
    if (!swallow_touch_release_ && !swallow_mouse_release_ && !swallow_armed_emulated_ && !swallow_armed_touch_)
        return false;
    const uint64_t now = tree()->ticks_msec();
    if (ev.type == InputType::TOUCH) {
        const uint32_t bit = 1u << (ev.index & 31);
        if (!ev.pressed && (swallow_touch_release_ & bit)) {
            swallow_touch_release_ &= ~bit;
            return true;
        }
        if (ev.pressed && swallow_armed_touch_) {
            // The first press spends the flag, in time or not: a late one passes through as a new
            // tap. A press caught in time also marks its own release for swallowing.
            swallow_armed_touch_ = false;
            if (now <= swallow_touch_press_until_) {
                swallow_touch_release_ |= bit;
                return true;
            }
        }
    } else if (ev.type == InputType::MOUSE_BUTTON) {
        const uint32_t bit = 1u << (ev.button & 31);
        if (!ev.pressed && (swallow_mouse_release_ & bit)) {
            swallow_mouse_release_ &= ~bit;
            return true;
        }
        if (ev.pressed && ev.emulated_from_touch && swallow_armed_emulated_) {
            swallow_armed_emulated_ = false;
            if (now <= swallow_emulated_press_until_) {
                swallow_mouse_release_ |= bit;
                return true;
            }
        }
    }
    return false;
}

}  // namespace wendleby
