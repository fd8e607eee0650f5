/*
 * Measures, lays out, draws and handles input for the user-interface controls: labels, buttons,
 * pictures, panels, tooltips and the containers that arrange them. A control reports the room it
 * needs through get_minimum_size; a container combines the figures of its children, and its
 * _sort_children splits the size it was given into cells and places the children in them. Drawing
 * then reads the resulting size and the theme and records commands in local coordinates, with the
 * control's own corner at zero. Measuring and drawing look up the same fonts, separations and
 * style boxes, so a change to one side needs the same change on the other.
 */
#include "engine/controls.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene_tree.hpp"
#include "engine/text.hpp"

namespace wendleby::engine {

namespace {
double px(double v) { return std::floor(v + 0.5); }
}  // namespace

// Records up to three text commands from back to front. The order matters because later commands
// cover earlier ones: the shadow must lie under the outline, and the outline under the fill.
void draw_label_text(Canvas& canvas, Vec2 baseline, const std::string& text, int size, Color color, int outline,
                     Color outline_color, Color shadow, Vec2 shadow_offset) {
    if (text.empty()) return;
    // A fully transparent shadow counts as no shadow, which is why callers pass alpha 0 as the
    // theme default.
    if (shadow.a > 0) canvas.draw_string(baseline + shadow_offset, text, size, shadow);
    if (outline > 0) canvas.draw_string_outline(baseline, text, size, outline, outline_color);
    canvas.draw_string(baseline, text, size, color);
}

// --- Label ---

Label::Label(std::string name, std::string text) : Control(std::move(name)), text_(std::move(text)) {
    set_mouse_filter(MouseFilter::IGNORE);
}

void Label::set_text(std::string_view text) {
    // Callers may set the same text again and again; an unchanged one costs a comparison and
    // causes no new layout.
    if (text == text_) return;
    text_.assign(text);
    lines_dirty_ = true;
    update_minimum_size();
}

// Alignment moves the lines inside the label but changes neither the line breaks nor the minimum
// size, so a redraw is enough.
void Label::set_horizontal_alignment(HAlign a) {
    h_align_ = a;
    queue_redraw();
}
void Label::set_vertical_alignment(VAlign a) {
    v_align_ = a;
    queue_redraw();
}
void Label::set_autowrap(bool on) {
    autowrap_ = on;
    lines_dirty_ = true;
    update_minimum_size();
}
void Label::set_ellipsis(bool on) {
    ellipsis_ = on;
    lines_dirty_ = true;
    update_minimum_size();
}

// The custom minimum width stands in while the label has not been given a size yet, so that
// wrapping has a width to work with.
double Label::wrap_width() const { return std::max(size().x, custom_minimum_size().x); }

int Label::line_height() const { return text_engine().line_height(font_size()); }

// Splits the text into display lines on demand and caches them. The returned reference points at
// the cache, so its contents change with the next rebuild.
const std::vector<std::string>& Label::lines() const {
    const int fs = font_size();
    const double w = wrap_width();
    // Text and mode changes raise the dirty flag, but font size and width can change without it,
    // so they are compared with the values the cache was built for.
    if (!lines_dirty_ && lines_size_ == fs && lines_width_ == w) return lines_;
    if (text_.empty()) {
        lines_.clear();
    } else if (autowrap_ && w > 0) {
        // With no width at all there is nothing to wrap against, and the text is split at its
        // newlines only, as without autowrap.
        lines_ = text_engine().wrap_text(text_, fs, w);
    } else {
        // Each line into the string kept from the last text, so a label whose text changes every second
        // allocates nothing once its lines have grown.
        size_t start = 0, count = 0;
        // Runs once per newline plus once for the rest, so empty lines are kept: "a\n\nb" gives
        // three lines, and "a\n" gives "a" and an empty one. After a final newline start equals
        // the text's length, which assign accepts and turns into an empty string.
        while (true) {
            const size_t nl = text_.find('\n', start);
            if (count == lines_.size()) lines_.emplace_back();
            std::string& line = lines_[count++];
            line.assign(text_, start, nl == std::string::npos ? std::string::npos : nl - start);
            if (ellipsis_ && w > 0) text_engine().ellipsize_in_place(line, fs, w);
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        // Drops lines left over from an earlier, longer text.
        lines_.resize(count);
    }
    lines_dirty_ = false;
    lines_size_ = fs;
    lines_width_ = w;
    return lines_;
}

// The height is at least one line even for an empty text, so a label does not collapse while it
// waits for its content.
Vec2 Label::get_minimum_size() const {
    const int fs = font_size();
    const int lh = text_engine().line_height(fs);
    // A wrapping label asks for no width, since it adapts to the one it gets; its height follows
    // from the wrap at the current width and so changes when the label is resized.
    if (autowrap_) {
        const auto& ls = lines();
        return {0, double(std::max<size_t>(1, ls.size())) * lh};
    }
    const auto& ls = lines();
    double w = 0;
    // With ellipsis on, the text may be cut to any width, so its length is left out of the
    // minimum; otherwise the widest line counts.
    if (!ellipsis_)
        for (const auto& l : ls) w = std::max(w, text_engine().text_width(l, fs));
    const int outline = get_theme_constant("outline_size", 0);
    return {w + 2.0 * outline, double(std::max<size_t>(1, ls.size())) * lh};
}

void Label::_draw(Canvas& canvas) {
    const auto& ls = lines();
    if (ls.empty()) return;
    const int fs = font_size();
    TextEngine& te = text_engine();
    const int lh = te.line_height(fs);
    const double total = double(ls.size()) * lh;
    // Top of the text block. Two lines of 14 centred in a height of 50 start at (50 - 28) / 2 =
    // 11; a block taller than the label gives a negative start and spills out evenly above and
    // below.
    double y = 0;
    if (v_align_ == VAlign::CENTER) y = (size().y - total) / 2;
    if (v_align_ == VAlign::BOTTOM) y = size().y - total;
    const Color color = get_theme_color("font_color");
    const int outline = get_theme_constant("outline_size", 0);
    const Color outline_color = get_theme_color("font_outline_color", Color{0, 0, 0, 1});
    const Color shadow = get_theme_color("font_shadow_color", Color{0, 0, 0, 0});
    const Vec2 shadow_off{double(get_theme_constant("shadow_offset_x", 1)), double(get_theme_constant("shadow_offset_y", 1))};
    const int ascent = te.ascent(fs);
    for (const auto& line : ls) {
        const double w = te.text_width(line, fs);
        double x = 0;
        if (h_align_ == HAlign::CENTER) x = (size().x - w) / 2;
        if (h_align_ == HAlign::RIGHT) x = size().x - w;
        // The canvas wants a baseline, hence the ascent on top of the line's upper edge. Only the
        // drawn position is rounded; y keeps its fraction for the next line.
        draw_label_text(canvas, {px(x), px(y) + ascent}, line, fs, color, outline, outline_color, shadow, shadow_off);
        y += lh;
    }
}

// --- Button ---

Button::Button(std::string name, std::string text) : Control(std::move(name)), text_(std::move(text)) {
    set_focus_mode(FocusMode::ALL);
}

void Button::set_text(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    update_minimum_size();
}

void Button::set_icon(TextureRef texture, Rect2i region) {
    icon_ = std::move(texture);
    icon_region_ = region;
    update_minimum_size();
}

void Button::set_expand_icon(bool on) {
    expand_icon_ = on;
    update_minimum_size();
}

void Button::set_disabled(bool on) {
    // Comes before the equality check, so disabling ends a press in progress in every case. The
    // button then no longer fires when the mouse is released.
    if (on) cancel_press();
    if (disabled_ == on) return;
    disabled_ = on;
    queue_redraw();
}

// Changes the state from code. It emits toggled but not pressed, and the early return keeps a
// handler that sets the same value again from looping.
void Button::set_pressed(bool on) {
    if (button_pressed_ == on) return;
    button_pressed_ = on;
    queue_redraw();
    toggled.emit(on);
}

// For bringing the button in line with outside state without calling the toggled handlers.
void Button::set_pressed_no_signal(bool on) {
    button_pressed_ = on;
    queue_redraw();
}

// Drops a press without emitting button_up or pressed; the release that follows finds pressing_
// false and does nothing.
void Button::cancel_press() {
    if (!pressing_) return;
    pressing_ = false;
    inside_ = false;
    queue_redraw();
}

// The first match wins: disabled hides everything else, and pressed beats hover. A held button
// whose pointer has left it no longer counts as pressed, unless it is a toggle that is switched
// on.
Button::DrawMode Button::draw_mode() const {
    if (disabled_) return DrawMode::DISABLED;
    if ((pressing_ && inside_) || (toggle_mode_ && button_pressed_)) return DrawMode::PRESSED;
    if (is_hovered()) return DrawMode::HOVER;
    return DrawMode::NORMAL;
}

std::shared_ptr<const StyleBox> Button::state_style() const {
    switch (draw_mode()) {
        case DrawMode::DISABLED: return get_theme_stylebox("disabled");
        case DrawMode::PRESSED: return get_theme_stylebox("pressed");
        case DrawMode::HOVER: return get_theme_stylebox("hover");
        case DrawMode::NORMAL: break;
    }
    return get_theme_stylebox("normal");
}

Rect2 Button::content_rect() const {
    const Rect2 r{{0, 0}, size()};
    const auto style = state_style();
    return style ? style->content_rect(r) : r;
}

Color Button::font_color() const {
    switch (draw_mode()) {
        case DrawMode::DISABLED: return get_theme_color("font_disabled_color");
        case DrawMode::PRESSED: return get_theme_color("font_pressed_color");
        case DrawMode::HOVER: return get_theme_color("font_hover_color");
        case DrawMode::NORMAL: break;
    }
    // Focus colours the text only in the normal state; the disabled, pressed and hover colours
    // above take precedence.
    return has_focus() ? get_theme_color("font_focus_color") : get_theme_color("font_color");
}

// Size at which the icon is drawn. A region without width or height falls back to the texture's
// own measure on that axis.
Vec2 Button::icon_size(const Rect2& content) const {
    if (!icon_) return {};
    const double w = icon_region_.w > 0 ? icon_region_.w : icon_->width();
    const double h = icon_region_.h > 0 ? icon_region_.h : icon_->height();
    if (!expand_icon_ || h <= 0) return {w, h};
    // An expanding icon fills the content height and keeps its proportions: 48 by 32 in a height
    // of 20 gives a factor of 0.625 and a size of 30 by 20.
    const double k = content.size.y / h;
    return {std::floor(w * k), std::floor(h * k)};
}

// Centres icon, gap and text as one group. With a content width of 100, an icon of 16, a gap of 4
// and a text of 40, the group of 60 starts at 20 and the text at 40. _draw works back from this
// point to place the icon.
Vec2 Button::text_baseline() const {
    const Rect2 cr = content_rect();
    const int fs = font_size();
    TextEngine& te = text_engine();
    const double tw = te.text_width(text_, fs);
    const Vec2 is = icon_size(cr);
    const double gap = (icon_ && !text_.empty()) ? get_theme_constant("h_separation", 4) : 0;
    const double total = is.x + gap + tw;
    const double x = cr.position.x + (cr.size.x - total) / 2 + is.x + gap;
    const double y = cr.position.y + (cr.size.y - te.line_height(fs)) / 2;
    return {px(x), px(y) + te.ascent(fs)};
}

Vec2 Button::get_minimum_size() const {
    // Measured with the normal style whatever the current state, so the layout does not jump when
    // the button is hovered or pressed.
    const auto style = get_theme_stylebox("normal");
    const Vec2 m = style ? style->minimum_size() : Vec2{};
    const int fs = font_size();
    TextEngine& te = text_engine();
    const double tw = text_.empty() ? 0 : te.text_width(text_, fs);
    const double th = text_.empty() ? 0 : te.line_height(fs);
    Vec2 is;
    // An expanding icon takes its size from the button, so counting it here would make the two
    // depend on each other. For a fixed icon the content rectangle is not read, and an empty one
    // will do.
    if (icon_ && !expand_icon_) is = icon_size({});
    const double gap = (icon_ && !text_.empty()) ? get_theme_constant("h_separation", 4) : 0;
    return {m.x + tw + is.x + gap, m.y + std::max(th, is.y)};
}

void Button::_draw(Canvas& canvas) {
    const Rect2 r{{0, 0}, size()};
    if (auto style = state_style()) style->draw(canvas, r);
    const Rect2 cr = content_rect();
    const Vec2 is = icon_size(cr);
    const int fs = font_size();
    const Vec2 base = text_baseline();
    if (icon_) {
        const double gap = text_.empty() ? 0 : get_theme_constant("h_separation", 4);
        // Beside a text the icon steps back from the baseline start, 40 - 4 - 16 = 20 in the
        // numbers of text_baseline; alone it is centred by itself.
        const double x = text_.empty() ? cr.position.x + (cr.size.x - is.x) / 2 : base.x - gap - is.x;
        const double y = cr.position.y + (cr.size.y - is.y) / 2;
        const Color c = disabled_ ? get_theme_color("icon_disabled_color") : Color::white();
        const Rect2 dst{{px(x), px(y)}, is};
        if (icon_region_.w > 0)
            canvas.draw_texture_rect_region(icon_, dst, icon_region_, c);
        else
            canvas.draw_texture_rect(icon_, dst, c);
    }
    if (!text_.empty()) {
        const Color shadow = get_theme_color("font_shadow_color", Color{0, 0, 0, 0});
        const int outline = get_theme_constant("outline_size", 0);
        draw_label_text(canvas, base, text_, fs, font_color(), outline, get_theme_color("font_outline_color"), shadow,
                        {1, 1});
    }
    // Drawn last so that the focus frame lies on top of the style, icon and text.
    if (has_focus())
        if (auto focus = get_theme_stylebox("focus")) focus->draw(canvas, r);
}

// Shared end of a mouse click and a key press. The state flips before the signals, so handlers
// already see the new value, and toggled comes before pressed.
void Button::fire() {
    if (toggle_mode_) {
        button_pressed_ = !button_pressed_;
        queue_redraw();
        toggled.emit(button_pressed_);
    }
    pressed.emit();
}

void Button::_gui_input(InputEvent& ev) {
    switch (ev.type) {
        case InputType::MOUSE_BUTTON:
            if (ev.button != MOUSE_LEFT) return;
            // The left button is consumed even when the button is disabled; other mouse buttons
            // are left unaccepted.
            accept_event();
            if (ev.pressed) {
                if (disabled_) return;
                pressing_ = true;
                inside_ = true;
                queue_redraw();
                button_down.emit();
            } else if (pressing_) {
                // Decided before the state is cleared and before button_up runs its handlers.
                // Releasing outside the button ends the press without firing.
                const bool fires = has_point(ev.position) && !disabled_;
                pressing_ = false;
                inside_ = false;
                queue_redraw();
                button_up.emit();
                if (fires) fire();
            }
            return;
        case InputType::MOUSE_MOTION:
            // The press is kept while the pointer is outside, so moving back in shows the button
            // pressed again. A redraw is needed only when the edge is crossed.
            if (pressing_) {
                const bool in = has_point(ev.position);
                if (in != inside_) {
                    inside_ = in;
                    queue_redraw();
                }
            }
            return;
        case InputType::KEY:
            if (ev.is_action("ui_accept")) {
                accept_event();
                // Fires when the key goes down and skips the repeats of a held key, which would
                // otherwise flip a toggle over and over. Releases and repeats are still consumed.
                if (ev.pressed && !ev.echo && !disabled_) fire();
            }
            return;
        default: return;  // touches: the emulated mouse twin presses the button
    }
}

// --- TextureRect ---

TextureRect::TextureRect(std::string name) : Control(std::move(name)) { set_mouse_filter(MouseFilter::IGNORE); }

void TextureRect::set_texture(TextureRef t, Rect2i region) {
    texture_ = std::move(t);
    region_ = region;
    queue_redraw();
}

void TextureRect::set_stretch(Stretch s) {
    stretch_ = s;
    queue_redraw();
}

// Where the picture lands in local coordinates; the size may exceed the control in the KEEP modes,
// which ignore the control's size or only centre on it.
Rect2 TextureRect::picture_rect() const {
    if (!texture_) return {};
    const double tw = region_.w > 0 ? region_.w : texture_->width();
    const double th = region_.h > 0 ? region_.h : texture_->height();
    const Vec2 s = size();
    switch (stretch_) {
        case Stretch::SCALE: return {{0, 0}, s};
        case Stretch::KEEP: return {{0, 0}, {tw, th}};
        case Stretch::KEEP_CENTERED: return {{px((s.x - tw) / 2), px((s.y - th) / 2)}, {tw, th}};
        case Stretch::KEEP_ASPECT_CENTERED: break;
    }
    if (tw <= 0 || th <= 0) return {};
    // The smaller factor makes the whole picture fit: 100 by 50 in 200 by 200 gives min(2, 4) = 2,
    // so 200 by 100 placed at (0, 50).
    const double k = std::min(s.x / tw, s.y / th);
    const Vec2 d{tw * k, th * k};
    return {{px((s.x - d.x) / 2), px((s.y - d.y) / 2)}, d};
}

void TextureRect::_draw(Canvas& canvas) {
    if (!texture_) return;
    const Rect2 r = picture_rect();
    if (region_.w > 0)
        canvas.draw_texture_rect_region(texture_, r, region_);
    else
        canvas.draw_texture_rect(texture_, r);
}

// --- ColorRect, Panel ---

ColorRect::ColorRect(std::string name, Color color) : Control(std::move(name)), color_(color) {}

void ColorRect::_draw(Canvas& canvas) { canvas.draw_rect({{0, 0}, size()}, color_); }

Panel::Panel(std::string name) : Control(std::move(name)) {}

void Panel::_draw(Canvas& canvas) {
    if (auto style = get_theme_stylebox("panel")) style->draw(canvas, {{0, 0}, size()});
}

// --- containers ---

void Container::queue_sort() {
    // The sort runs at once, not later. Placing children can report back through
    // _child_layout_changed, and the flag turns such nested requests into no-ops instead of
    // endless recursion.
    if (sorting_) return;
    sorting_ = true;
    _sort_children();
    sorting_ = false;
}

// Sorts before the minimum size is announced, so this container's children are already placed for
// its current size when a parent reacts.
void Container::_child_layout_changed() {
    queue_sort();
    update_minimum_size();
}

// Gathers the children that take part in layout. The slot buffer is taken over from the owner to
// reuse its storage, which is why it has to be emptied first.
Container::LayoutChildren::LayoutChildren(const Container& owner)
    : owner_(owner), slots_(std::move(owner.kept_slots_)) {
    slots_.clear();
    for (const auto& c : owner.children()) {
        auto* ctl = dynamic_cast<Control*>(c.get());
        // Hidden children and those about to be deleted get no cell, and therefore no separation
        // either.
        if (ctl && ctl->visible() && !ctl->is_queued_for_deletion()) slots_.push_back({ctl});
    }
}

// Places a child in its cell, axis by axis. With the fill flag it takes the whole length;
// otherwise it shrinks to its minimum, but not beyond the cell, and sits at the start or in the
// middle. A minimum of 30 centred in 100 moves by 35.
void Container::fit_child_in_rect(Control* child, const Rect2& rect) {
    const Vec2 m = child->get_combined_minimum_size();
    Rect2 r = rect;
    auto axis = [](int flags, double& pos, double& len, double min) {
        if (flags & SIZE_FILL) return;
        const double l = std::min(len, min);
        if (flags & SIZE_SHRINK_CENTER) pos += std::floor((len - l) / 2);
        len = l;
    };
    axis(child->size_flags_horizontal(), r.position.x, r.size.x, m.x);
    axis(child->size_flags_vertical(), r.position.y, r.size.y, m.y);
    child->set_position(r.position);
    child->set_size(r.size);
}

BoxContainer::BoxContainer(std::string name, bool vertical) : Container(std::move(name)), vertical_(vertical) {
    set_mouse_filter(MouseFilter::PASS);
}

// Sums the minimums along the box's direction and takes the largest across it: three children of
// 10, 20 and 30 with a separation of 4 need 68.
Vec2 BoxContainer::get_minimum_size() const {
    LayoutChildren kids = layout_children();
    const double sep = get_theme_constant("separation", 4);
    double along = 0, cross = 0;
    for (const LayoutSlot& k : kids) {
        const Vec2 m = k.control->get_combined_minimum_size();
        along += vertical_ ? m.y : m.x;
        cross = std::max(cross, vertical_ ? m.x : m.y);
    }
    if (kids.size() > 1) along += sep * double(kids.size() - 1);
    return vertical_ ? Vec2{cross, along} : Vec2{along, cross};
}

void BoxContainer::_sort_children() {
    LayoutChildren kids = layout_children();
    // Also protects the separator count below, where size() - 1 would wrap around for an empty
    // list.
    if (kids.empty()) return;
    const double sep = get_theme_constant("separation", 4);
    const double total = vertical_ ? size().y : size().x;
    const double cross = vertical_ ? size().x : size().y;
    // Length that is already spoken for: the separators, the minimums of children that don't
    // expand and, later, those that leave the sharing.
    double fixed = sep * double(kids.size() - 1);
    for (LayoutSlot& k : kids) {
        const Vec2 m = k.control->get_combined_minimum_size();
        k.min = vertical_ ? m.y : m.x;
        const int flags = vertical_ ? k.control->size_flags_vertical() : k.control->size_flags_horizontal();
        k.expand = (flags & SIZE_EXPAND) != 0;
        k.len = k.min;
        if (!k.expand) fixed += k.min;
    }
    // The spare room goes to the expanding children by ratio; one whose share is below its minimum keeps
    // its minimum and leaves the sharing.
    bool changed = true;
    // Each repeat takes one child out of the sharing, so the loop ends. Example: total 100,
    // separation 4, one fixed child of 20 and two expanding ones with ratio 1 and minimums 50 and
    // 10. The room of 72 gives 36 each; the first needs 50 and leaves, and the other gets 100 - 78
    // = 22.
    while (changed) {
        changed = false;
        double ratio = 0, room = total - fixed;
        for (const LayoutSlot& k : kids)
            if (k.expand) ratio += k.control->size_flags_stretch_ratio();
        // Nobody is left to share, or the ratios add up to nothing; this also guards the division
        // below.
        if (ratio <= 0) break;
        for (LayoutSlot& k : kids) {
            if (!k.expand) continue;
            const double share = room * k.control->size_flags_stretch_ratio() / ratio;
            if (share < k.min) {
                k.expand = false;
                fixed += k.min;
                k.len = k.min;
                changed = true;
                // The room and the ratio sum are now out of date, so the shares handed out in this
                // pass are worked out again from the start.
                break;
            }
            k.len = share;
        }
    }
    double pos = 0;
    for (const LayoutSlot& k : kids) {
        // Both edges are rounded rather than the length, so rounding errors don't add up: three
        // shares of 33.33 with no separation get edges 0, 33, 67 and 100, thus widths 33, 34 and
        // 33.
        const double a = px(pos), b = px(pos + k.len);
        const Rect2 cell = vertical_ ? Rect2{{0, a}, {cross, b - a}} : Rect2{{a, 0}, {b - a, cross}};
        fit_child_in_rect(k.control, cell);
        pos += k.len + sep;
    }
}

FlowContainer::FlowContainer(std::string name) : Container(std::move(name)) { set_mouse_filter(MouseFilter::PASS); }

// Walks the children row by row and returns the height used. Measuring and placing share this
// walk, so both break rows at the same spots; only apply moves the children.
double FlowContainer::layout(bool apply) const {
    const double hs = get_theme_constant("h_separation", 4), vs = get_theme_constant("v_separation", 4);
    const double width = size().x;
    double x = 0, y = 0, row_h = 0;
    bool any = false;
    for (const LayoutSlot& k : layout_children()) {
        Control* c = k.control;
        const Vec2 m = c->get_combined_minimum_size();
        // The x > 0 test lets a child wider than the container stand in a row of its own instead
        // of opening empty rows. With width 100, separation 4 and children of 40, the third would
        // reach 88 + 40 = 128 and starts the next row.
        if (any && x > 0 && x + m.x > width) {
            x = 0;
            y += row_h + vs;
            row_h = 0;
        }
        if (apply) {
            c->set_position({px(x), px(y)});
            c->set_size(m);
        }
        x += m.x + hs;
        row_h = std::max(row_h, m.y);
        any = true;
    }
    return any ? y + row_h : 0;
}

Vec2 FlowContainer::get_minimum_size() const {
    double w = 0;
    for (const LayoutSlot& k : layout_children()) w = std::max(w, k.control->get_combined_minimum_size().x);
    // The widest child sets the minimum width, while the height is the one for the current width
    // and changes when the container is resized.
    return {w, layout(false)};
}

void FlowContainer::_sort_children() { layout(true); }

MarginContainer::MarginContainer(std::string name) : Container(std::move(name)) {
    set_mouse_filter(MouseFilter::PASS);
}

Vec2 MarginContainer::get_minimum_size() const {
    Vec2 m;
    // The children share one area on top of each other, so the largest on each axis counts, not
    // the sum.
    for (const LayoutSlot& k : layout_children()) {
        const Vec2 s = k.control->get_combined_minimum_size();
        m = {std::max(m.x, s.x), std::max(m.y, s.y)};
    }
    return {m.x + get_theme_constant("margin_left") + get_theme_constant("margin_right"),
            m.y + get_theme_constant("margin_top") + get_theme_constant("margin_bottom")};
}

void MarginContainer::_sort_children() {
    const double l = get_theme_constant("margin_left"), t = get_theme_constant("margin_top");
    const double r = get_theme_constant("margin_right"), b = get_theme_constant("margin_bottom");
    // Margins larger than the container leave an empty area instead of a negative size.
    const Rect2 inner{{l, t}, {std::max(0.0, size().x - l - r), std::max(0.0, size().y - t - b)}};
    for (const LayoutSlot& k : layout_children()) fit_child_in_rect(k.control, inner);
}

PanelContainer::PanelContainer(std::string name) : Container(std::move(name)) {}

Vec2 PanelContainer::get_minimum_size() const {
    const auto style = get_theme_stylebox("panel");
    const Vec2 sm = style ? style->minimum_size() : Vec2{};
    Vec2 m;
    for (const LayoutSlot& k : layout_children()) {
        const Vec2 s = k.control->get_combined_minimum_size();
        m = {std::max(m.x, s.x), std::max(m.y, s.y)};
    }
    return m + sm;
}

void PanelContainer::_sort_children() {
    const auto style = get_theme_stylebox("panel");
    const Rect2 r{{0, 0}, size()};
    // The style box reserves the border room here that get_minimum_size added; without a style the
    // children get the full size.
    const Rect2 inner = style ? style->content_rect(r) : r;
    for (const LayoutSlot& k : layout_children()) fit_child_in_rect(k.control, inner);
}

void PanelContainer::_draw(Canvas& canvas) {
    if (auto style = get_theme_stylebox("panel")) style->draw(canvas, {{0, 0}, size()});
}

Spacer::Spacer(std::string name, Vec2 min_size) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::IGNORE);
    set_custom_minimum_size(min_size);
    // Expanding on both axes lets the spacer soak up spare room in a box and push its siblings
    // apart.
    set_size_flags_horizontal(SIZE_EXPAND_FILL);
    set_size_flags_vertical(SIZE_EXPAND_FILL);
}

DrawSurface::DrawSurface(std::string name) : Control(std::move(name)) {
    set_clip_children(true);
    set_mouse_filter(MouseFilter::IGNORE);
}

void DrawSurface::_draw(Canvas& canvas) {
    if (!painter_) return;
    // Recorded before the painter runs, so the clip covers the control's own area whatever
    // transform the painter sets.
    canvas.push_clip({{0, 0}, size()});
    painter_(canvas);
    // The painter may leave its transform behind; resetting it keeps that from affecting commands
    // recorded afterwards.
    canvas.reset_transform();
    canvas.pop_clip();
}

// --- tooltip ---

TooltipPopup::TooltipPopup(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::IGNORE);
    hide();
}

void TooltipPopup::set_text(std::string_view t) {
    text_.assign(t);
    queue_redraw();
}

Vec2 TooltipPopup::get_minimum_size() const {
    const auto style = get_theme_stylebox("panel");
    const Vec2 sm = style ? style->minimum_size() : Vec2{};
    // The font comes from the "TooltipLabel" theme type, but the panel from the popup's own. _draw
    // must use the same lookup and default, or the text would not fit the measured box.
    const int fs = get_theme_font_size_of("TooltipLabel", "font_size", 12);
    TextEngine& te = text_engine();
    return {sm.x + te.text_width(text_, fs), sm.y + te.line_height(fs)};
}

void TooltipPopup::_draw(Canvas& canvas) {
    const Rect2 r{{0, 0}, size()};
    const auto style = get_theme_stylebox("panel");
    if (style) style->draw(canvas, r);
    const Rect2 cr = style ? style->content_rect(r) : r;
    const int fs = get_theme_font_size_of("TooltipLabel", "font_size", 12);
    TextEngine& te = text_engine();
    // The text starts at the left edge of the content and is centred vertically; the ascent turns
    // the line's top into the baseline.
    const Vec2 base{px(cr.position.x), px(cr.position.y + (cr.size.y - te.line_height(fs)) / 2) + te.ascent(fs)};
    const Vec2 off{double(get_theme_constant_of("TooltipLabel", "shadow_offset_x", 1)),
                   double(get_theme_constant_of("TooltipLabel", "shadow_offset_y", 1))};
    // With an outline of 0 the empty outline colour is not used.
    draw_label_text(canvas, base, text_, fs, get_theme_color_of("TooltipLabel", "font_color"), 0, {},
                    get_theme_color_of("TooltipLabel", "font_shadow_color", Color{0, 0, 0, 0}), off);
}

}  // namespace wendleby::engine
