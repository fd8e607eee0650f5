/*
 * Scrolls content vertically, with a bar that holds the offset and two controls that follow it. A
 * change of the bar's value goes out through value_changed: ScrollArea answers by moving its
 * content child up, TextBody by redrawing its lines from the new offset. Both add the bar as their
 * own child and, on each layout, decide whether it shows and give it the page and the length
 * again. ScrollArea also keeps the offset in scroll_, rounded to a whole unit, which must be kept
 * in step with the bar.
 */
#include "engine/scroll.hpp"

#include <algorithm>
#include <cmath>

#include "engine/text.hpp"

namespace wendleby::engine {

// --- VScrollBar ---

VScrollBar::VScrollBar(std::string name) : Control(std::move(name)) { hide(); }

// Setting the value again clamps it to the new range: with a page of 100 and a value of 300, a
// maximum going from 400 to 250 pulls the value back to 150 and emits value_changed.
void VScrollBar::set_max_value(double m) {
    max_ = std::max(0.0, m);
    set_value(value_);
    queue_redraw();
}

void VScrollBar::set_page(double p) {
    page_ = std::max(0.0, p);
    set_value(value_);
    queue_redraw();
}

void VScrollBar::set_value(double v) {
    const double hi = std::max(0.0, max_ - page_);
    // Anything not finite becomes 0, so an infinite value goes to the top and not to the end.
    v = std::clamp(std::isfinite(v) ? v : 0.0, 0.0, hi);
    if (v == value_) return;
    value_ = v;
    queue_redraw();
    value_changed.emit(v);
}

// For a height of 100, a maximum of 400, a page of 100 and a value of 150, the grabber is 25 long,
// has 75 to travel over a range of 300, and sits at 37.5 rounded to 38.
Rect2 VScrollBar::grabber_rect() const {
    const double h = size().y;
    // Content that fits gives a grabber as long as the track; leaving here also keeps a zero
    // maximum out of the division below.
    if (max_ <= 0 || page_ >= max_) return {{0, 0}, size()};
    const double gh = std::max(8.0, std::floor(h * page_ / max_));
    const double travel = h - gh;
    const double hi = max_ - page_;
    const double y = hi > 0 ? std::floor(travel * value_ / hi + 0.5) : 0;
    return {{0, y}, {size().x, gh}};
}

void VScrollBar::_draw(Canvas& canvas) {
    if (auto track = get_theme_stylebox("scroll")) track->draw(canvas, {{0, 0}, size()});
    const char* name = dragging_ ? "grabber_pressed" : grabber_hover_ ? "grabber_highlight" : "grabber";
    if (auto grip = get_theme_stylebox(name)) grip->draw(canvas, grabber_rect());
}

void VScrollBar::_mouse_exit() {
    grabber_hover_ = false;
    queue_redraw();
}

void VScrollBar::_gui_input(InputEvent& ev) {
    if (ev.type == InputType::MOUSE_BUTTON) {
        if (ev.button == WHEEL_UP || ev.button == WHEEL_DOWN) {
            if (ev.pressed) set_value(value_ + (ev.button == WHEEL_UP ? -1 : 1) * 20.0 * ev.wheel_factor);
            accept_event();
            return;
        }
        if (ev.button != MOUSE_LEFT) return;
        accept_event();
        if (!ev.pressed) {
            dragging_ = false;
            queue_redraw();
            return;
        }
        const Rect2 g = grabber_rect();
        if (g.has_point(ev.position)) {
            dragging_ = true;
            drag_from_y_ = ev.position.y;
            drag_from_value_ = value_;
        } else {
            // A press on the track beside the grabber moves one page towards the pointer and
            // starts no drag.
            set_value(value_ + (ev.position.y < g.position.y ? -page_ : page_));
        }
        queue_redraw();
        return;
    }
    if (ev.type == InputType::MOUSE_MOTION) {
        const bool over = grabber_rect().has_point(ev.position);
        if (over != grabber_hover_) {
            grabber_hover_ = over;
            queue_redraw();
        }
        if (dragging_) {
            // The drag is measured from where it began, not from the last motion, so rounding does
            // not build up. With 75 of travel over a range of 300, moving the pointer by 10
            // scrolls by 40.
            const double travel = size().y - grabber_rect().size.y;
            const double hi = max_ - page_;
            if (travel > 0) set_value(drag_from_value_ + (ev.position.y - drag_from_y_) * hi / travel);
            accept_event();
        }
    }
}

// --- ScrollArea ---

ScrollArea::ScrollArea(std::string name) : Container(std::move(name)) {
    set_clip_children(true);
    set_mouse_filter(MouseFilter::PASS);
    auto bar = std::make_unique<VScrollBar>("_v_scroll");
    bar->set_z_index(1);
    bar_ = add_child(std::move(bar));
    // The handler captures a bare `this`; the token makes the signal drop it once the area is
    // gone.
    bar_->value_changed.connect(
        [this](double v) {
            scroll_ = std::floor(v + 0.5);
            if (Control* c = content()) c->set_position({0, -scroll_});
        },
        alive_token());
}

// A child queued for deletion is passed over, so its replacement counts as the content at once.
Control* ScrollArea::content() const {
    for (const auto& c : children()) {
        auto* ctl = dynamic_cast<Control*>(c.get());
        if (ctl && ctl != bar_ && !ctl->is_queued_for_deletion()) return ctl;
    }
    return nullptr;
}

void ScrollArea::set_scroll_vertical(double v) {
    const double hi = std::max(0.0, bar_->max_value() - bar_->page());
    scroll_ = std::floor(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, hi) + 0.5);
    bar_->set_value(scroll_);
    // Needed although the bar's handler does the same, since the bar emits nothing when its value
    // is unchanged.
    if (Control* c = content()) c->set_position({0, -scroll_});
}

void ScrollArea::_sort_children() {
    if (!bar_) return;  // still being built
    Control* c = content();
    const Vec2 s = size();
    if (!c) {
        bar_->hide();
        return;
    }
    // The content's height may follow its width (wrapped text): measure at full width first, then with
    // the bar's room taken off when it does not fit.
    c->set_size({s.x, c->size().y});
    double need = c->get_combined_minimum_size().y;
    bool bar = need > s.y + 0.5;
    double w = s.x;
    if (bar) {
        w = std::max(0.0, s.x - VScrollBar::WIDTH);
        c->set_size({w, c->size().y});
        need = c->get_combined_minimum_size().y;
        // If the content fits at the narrower width after all, the bar goes again and the full
        // width comes back.
        bar = need > s.y + 0.5;
        if (!bar) w = s.x;
    }
    const double h = std::max(s.y, need);
    bar_->set_page(s.y);
    bar_->set_max_value(h);
    bar_->set_position({s.x - VScrollBar::WIDTH, 0});
    bar_->set_size({VScrollBar::WIDTH, s.y});
    bar_->set_visible(bar);
    scroll_ = std::floor(std::clamp(scroll_, 0.0, std::max(0.0, h - s.y)) + 0.5);
    bar_->set_value(scroll_);
    c->set_position({0, -scroll_});
    c->set_size({w, h});
}

void ScrollArea::_gui_input(InputEvent& ev) {
    if (ev.type == InputType::MOUSE_BUTTON && (ev.button == WHEEL_UP || ev.button == WHEEL_DOWN)) {
        if (ev.pressed && bar_->visible())
            set_scroll_vertical(scroll_ + (ev.button == WHEEL_UP ? -1 : 1) * WHEEL_STEP * ev.wheel_factor);
        // Without a visible bar the wheel event is left unaccepted.
        if (bar_->visible()) accept_event();
    }
}

// --- TextBody ---

TextBody::TextBody(std::string name, std::string text) : Control(std::move(name)), text_(std::move(text)) {
    set_clip_children(true);
    auto bar = std::make_unique<VScrollBar>("_v_scroll");
    bar->set_z_index(1);
    bar_ = add_child(std::move(bar));
    bar_->value_changed.connect([this](double) { queue_redraw(); }, alive_token());
}

void TextBody::set_text(std::string_view t) {
    if (t == text_) return;
    text_.assign(t);
    dirty_ = true;
    relayout();
    update_minimum_size();
}

void TextBody::set_fit_content(bool on) {
    fit_content_ = on;
    relayout();
    update_minimum_size();
}

double TextBody::text_width() const {
    return bar_->visible() ? std::max(0.0, size().x - VScrollBar::WIDTH) : size().x;
}

// Wraps again only when the text, the font size or the width differs from the last call, so it can
// be called freely while measuring and drawing. The reference shows the new lines after the next
// wrap. A width of 0 gives no lines.
const std::vector<std::string>& TextBody::lines() const {
    const int fs = font_size();
    const double w = text_width();
    if (dirty_ || lines_size_ != fs || lines_width_ != w) {
        lines_ = w > 0 ? text_engine().wrap_text(text_, fs, w) : std::vector<std::string>{};
        lines_size_ = fs;
        lines_width_ = w;
        dirty_ = false;
    }
    return lines_;
}

double TextBody::content_height() const { return double(lines().size()) * text_engine().line_height(font_size()); }

// text_width() depends on whether the bar shows, so the bar is hidden to measure at full width,
// say 200, then shown to measure at 194. The order of these calls is what makes content_height()
// answer for the right width.
void TextBody::relayout() {
    if (!bar_) return;
    const Vec2 s = size();
    bar_->set_visible(false);
    bool bar = !fit_content_ && content_height() > s.y + 0.5;
    if (bar) {
        bar_->set_visible(true);
        bar = content_height() > s.y + 0.5;
        bar_->set_visible(bar);
    }
    bar_->set_position({s.x - VScrollBar::WIDTH, 0});
    bar_->set_size({VScrollBar::WIDTH, s.y});
    bar_->set_page(s.y);
    bar_->set_max_value(std::max(s.y, content_height()));
    queue_redraw();
}

Vec2 TextBody::get_minimum_size() const {
    if (!fit_content_) return {};
    return {0, content_height()};
}

void TextBody::_draw(Canvas& canvas) {
    const auto& ls = lines();
    if (ls.empty()) return;
    const int fs = font_size();
    TextEngine& te = text_engine();
    const int lh = te.line_height(fs);
    const Color color = get_theme_color("default_color");
    const double off = bar_->value();
    canvas.push_clip({{0, 0}, size()});
    const int first = std::max(0, int(std::floor(off / std::max(1, lh))));
    for (size_t i = size_t(first); i < ls.size(); ++i) {
        const double y = double(i) * lh - off;
        if (y > size().y) break;
        canvas.draw_string({0, y + te.ascent(fs)}, ls[i], fs, color);
    }
    canvas.pop_clip();
}

void TextBody::_gui_input(InputEvent& ev) {
    if (ev.type == InputType::MOUSE_BUTTON && (ev.button == WHEEL_UP || ev.button == WHEEL_DOWN)) {
        if (ev.pressed && bar_->visible())
            bar_->set_value(bar_->value() + (ev.button == WHEEL_UP ? -1 : 1) * 20.0 * ev.wheel_factor);
        if (bar_->visible()) accept_event();
    }
}

}  // namespace wendleby::engine
