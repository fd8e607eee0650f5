/*
 * Paints flat and nine-patch boxes and resolves the style values controls ask for. A Theme holds
 * one two-level table per kind of value, type first and then name, plus a table of variation
 * bases. A control's query tries its own overrides, then the themes of the control and its
 * ancestors from the nearest up, and last the built-in default theme; the first hit wins. Queries
 * ending in _of name the type outright and pass over overrides and variations.
 */
#include "engine/theme.hpp"

#include <algorithm>
#include <cmath>

#include "engine/node.hpp"
#include "engine/nine_patch_draw.hpp"
#include "engine/texture.hpp"

namespace wendleby::engine {

// --- box styles ---

void StyleBoxTexture::draw(Canvas& canvas, const Rect2& r) const {
    // Stretched, never tiled; a box smaller than its cut margins shrinks them in proportion.
    draw_nine_patch_rect(canvas, texture, r, {}, {cut[0], cut[1], cut[2], cut[3]}, tint);
}

namespace {

// How far a corner of radius r is cut in on row y (0 the outermost row), as whole pixels; the outermost row
// of any rounded corner loses at least its corner pixel.
int corner_inset(int r, int y) {
    // Rows at or beyond the radius are straight, so they lose nothing.
    if (r <= 0 || y >= r) return 0;
    // Measured from the arc's centre to the middle of the row, then rounded to whole pixels. For r
    // = 4 the rows 0 to 3 are cut in by 2, 1, 0, 0. For r = 1 the rounding alone would give 0, and
    // the minimum on row 0 makes it 1.
    const double dy = r - y - 0.5;
    const double dx = std::sqrt(std::max(0.0, double(r) * r - dy * dy));
    const int ins = int(std::floor(r - dx + 0.5));
    return y == 0 ? std::max(1, ins) : ins;
}

}  // namespace

// Paints the box as horizontal bands that do not overlap, so a translucent fill or border is not
// blended twice on the same pixel. Row by row work is limited to the edges; the middle is one
// band.
void StyleBoxFlat::draw(Canvas& canvas, const Rect2& r) const {
    const double W = r.size.x, H = r.size.y;
    if (W <= 0 || H <= 0) return;
    // Radius and border are both held to half the shorter side, so opposite corners or borders
    // cannot cross.
    const int half = int(std::floor(std::min(W, H) / 2));
    const int rad = std::clamp(corner_radius, 0, half);
    const int bw = std::clamp(border_width, 0, half);
    // The fill's corner follows the inside of the border: radius 4 with a border of 1 leaves 3,
    // and a border as thick as the radius leaves square inner corners.
    const int irad = std::max(0, rad - bw);
    const bool draw_fill = fill.a > 0;
    // This decides just whether the border is painted. With a width above 0 and alpha 0 the fill
    // is still inset by the width, leaving a clear rim.
    const bool draw_border = bw > 0 && border.a > 0;
    // One band of rows: the outer span inset by `o`, the fill span by `i` (none when i < 0).
    auto band = [&](double y, double h, int o, int i) {
        if (h <= 0) return;
        const double x0 = r.position.x + o, x1 = r.end().x - o;
        if (x1 <= x0) return;
        // A negative `i` marks a row inside the top or bottom border, painted from side to side in
        // the border colour.
        if (i < 0) {
            if (draw_border) canvas.draw_rect({{x0, y}, {x1 - x0, h}}, border);
            return;
        }
        const double f0 = r.position.x + i, f1 = r.end().x - i;
        // With no border width and no extra inner inset, f0 equals x0 and the side strips are
        // skipped.
        if (draw_border && f0 > x0) {
            canvas.draw_rect({{x0, y}, {f0 - x0, h}}, border);
            canvas.draw_rect({{f1, y}, {x1 - f1, h}}, border);
        }
        if (draw_fill && f1 > f0) canvas.draw_rect({{f0, y}, {f1 - f0, h}}, fill);
    };
    // Rows near the top and bottom edges are special (corners, the border's own rows); the rest is one band.
    const int k = std::max(rad, bw + irad);
    // Gives the two insets for a row counted from the nearer edge. With radius 4 and border 1, row
    // 0 gives {2, -1}, all border; row 1 gives {1, 2}, one border pixel at each side and fill
    // between.
    auto row = [&](int y) {
        const int o = corner_inset(rad, y);
        int i = -1;
        if (y >= bw) i = bw + corner_inset(irad, y - bw);
        return std::pair<int, int>{o, i};
    };
    // As k is at most half the height, this is the case where the edge rows meet and no middle is
    // left. Rows are counted from the nearer edge: a height of 8 uses 0, 1, 2, 3, 3, 2, 1, 0.
    if (2.0 * k >= H) {
        const int rows = int(std::ceil(H));
        for (int y = 0; y < rows; ++y) {
            const int from_edge = std::min(y, rows - 1 - y);
            auto [o, i] = row(from_edge);
            const double top = r.position.y + y;
            band(top, std::min(1.0, r.end().y - top), o, i);
        }
        return;
    }
    // Top and bottom rows are painted in pairs from the same insets, which keeps the box
    // symmetrical.
    for (int y = 0; y < k; ++y) {
        auto [o, i] = row(y);
        band(r.position.y + y, 1.0, o, i);
        band(r.end().y - 1 - y, 1.0, o, i);
    }
    // Past the corners the outer inset is 0 and the fill inset is the plain border width. A
    // fractional height ends up in this band, as the edge rows are one unit high.
    band(r.position.y + k, H - 2.0 * k, 0, bw);
}

// --- theme ---

namespace {
// Makes the inner table for a type on first use. A later value for the same type and name replaces
// the earlier one.
template <class Table, class T>
void put(Table& table, std::string_view type, std::string_view name, T value) {
    auto it = table.find(type);
    if (it == table.end()) it = table.emplace(std::string(type), typename Table::mapped_type{}).first;
    it->second.insert_or_assign(std::string(name), std::move(value));
}
// Returns a pointer into the table, or null when either level is missing. Null thus means "not
// set", which stays distinct from a stored 0 or a stored null box.
template <class Table>
auto get(const Table& table, std::string_view type, std::string_view name)
    -> const typename Table::mapped_type::mapped_type* {
    auto it = table.find(type);
    if (it == table.end()) return nullptr;
    auto jt = it->second.find(name);
    return jt == it->second.end() ? nullptr : &jt->second;
}
}  // namespace

void Theme::set_stylebox(std::string_view name, std::string_view type, StyleBoxRef box) {
    put(styleboxes_, type, name, std::move(box));
}
void Theme::set_color(std::string_view name, std::string_view type, Color c) { put(colors_, type, name, c); }
void Theme::set_font_size(std::string_view name, std::string_view type, int size) {
    put(font_sizes_, type, name, size);
}
void Theme::set_constant(std::string_view name, std::string_view type, int value) {
    put(constants_, type, name, value);
}
void Theme::set_type_variation(std::string_view variation, std::string_view base) {
    bases_.insert_or_assign(std::string(variation), std::string(base));
}
// An empty result means the type has no base, and that is what ends the walk in lookup(). The view
// points at the stored string, so it must not outlive that entry.
std::string_view Theme::variation_base(std::string_view type) const {
    auto it = bases_.find(type);
    return it == bases_.end() ? std::string_view{} : std::string_view(it->second);
}
const StyleBoxRef* Theme::find_stylebox(std::string_view name, std::string_view type) const {
    return get(styleboxes_, type, name);
}
const Color* Theme::find_color(std::string_view name, std::string_view type) const {
    return get(colors_, type, name);
}
const int* Theme::find_font_size(std::string_view name, std::string_view type) const {
    return get(font_sizes_, type, name);
}
const int* Theme::find_constant(std::string_view name, std::string_view type) const {
    return get(constants_, type, name);
}

namespace {
// `pad` is used in full for the first and third margins and halved for the second and fourth: 4
// gives 4, 2, 4, 2.
std::shared_ptr<StyleBoxFlat> flat(Color fill, Color border, int width, double pad) {
    auto s = std::make_shared<StyleBoxFlat>();
    s->fill = fill;
    s->border = border;
    s->border_width = width;
    s->set_content_margins(pad, pad / 2, pad, pad / 2);
    return s;
}
}  // namespace

// Built once, on the first call, and then shared as const. It is the last stop of each lookup, so
// a name absent here can still come back as the caller's fallback.
const Theme& Theme::default_theme() {
    static const Theme theme = [] {
        Theme t;
        t.set_color("font_color", "Label", Color::white());
        t.set_font_size("font_size", "Label", 12);
        t.set_color("font_outline_color", "Label", Color{0, 0, 0, 1});
        t.set_color("font_shadow_color", "Label", Color{0, 0, 0, 0});
        t.set_constant("shadow_offset_x", "Label", 1);
        t.set_constant("shadow_offset_y", "Label", 1);
        t.set_stylebox("normal", "Button", flat(Color::hex("3a3f44"), Color::hex("1c1f22"), 1, 4));
        t.set_stylebox("hover", "Button", flat(Color::hex("4a5056"), Color::hex("1c1f22"), 1, 4));
        t.set_stylebox("pressed", "Button", flat(Color::hex("2a2e32"), Color::hex("1c1f22"), 1, 4));
        t.set_stylebox("disabled", "Button", flat(Color::hex("33363a"), Color::hex("2a2d30"), 1, 4));
        // The fill has alpha 0, so StyleBoxFlat::draw skips it and what lies beneath the focus
        // outline stays visible.
        auto focus = flat(Color{0, 0, 0, 0}, Color::hex("ffffff"), 1, 0);
        focus->clear_content_margins();
        t.set_stylebox("focus", "Button", focus);
        for (const char* c : {"font_color", "font_hover_color", "font_pressed_color", "font_focus_color"})
            t.set_color(c, "Button", Color::hex("e0e0e0"));
        t.set_color("font_disabled_color", "Button", Color::hex("80858a"));
        t.set_color("icon_disabled_color", "Button", Color{1, 1, 1, 0.4});
        t.set_font_size("font_size", "Button", 12);
        t.set_stylebox("panel", "Panel", flat(Color::hex("2b2f33"), Color::hex("1c1f22"), 1, 0));
        t.set_stylebox("panel", "PanelContainer", flat(Color::hex("2b2f33"), Color::hex("1c1f22"), 1, 0));
        t.set_stylebox("panel", "TooltipPanel", flat(Color::hex("202020"), Color::hex("808080"), 1, 4));
        t.set_color("font_color", "TooltipLabel", Color::white());
        t.set_font_size("font_size", "TooltipLabel", 12);
        t.set_color("font_shadow_color", "TooltipLabel", Color{0, 0, 0, 0});
        t.set_constant("shadow_offset_x", "TooltipLabel", 1);
        t.set_constant("shadow_offset_y", "TooltipLabel", 1);
        t.set_stylebox("scroll", "VScrollBar", flat(Color{1, 1, 1, 0.1}, Color{0, 0, 0, 0}, 0, 2));
        t.set_stylebox("grabber", "VScrollBar", flat(Color{1, 1, 1, 0.4}, Color{0, 0, 0, 0}, 0, 2));
        t.set_stylebox("grabber_highlight", "VScrollBar", flat(Color{1, 1, 1, 0.6}, Color{0, 0, 0, 0}, 0, 2));
        t.set_stylebox("grabber_pressed", "VScrollBar", flat(Color{1, 1, 1, 0.8}, Color{0, 0, 0, 0}, 0, 2));
        t.set_constant("separation", "BoxContainer", 4);
        t.set_constant("h_separation", "FlowContainer", 4);
        t.set_constant("v_separation", "FlowContainer", 4);
        t.set_color("default_color", "TextBody", Color::white());
        t.set_font_size("normal_font_size", "TextBody", 12);
        return t;
    }();
    return theme;
}

// --- the control's lookups ---

namespace {

// Walks the themes from the control up, trying the type chain in each; the default theme last.
template <class T, class Find>
const T* lookup(const Control& c, Find find) {
    auto chain = [&](const Theme& theme) -> const T* {
        // Bases are read from the theme being tried, so a variation registered in one theme is not
        // followed through another. The walk ends at a hit, at an empty base or at the control's
        // class; without a variation the loop does not run at all.
        for (std::string_view t = c.theme_type_variation(); !t.empty(); t = theme.variation_base(t)) {
            if (const T* v = find(theme, t)) return v;
            if (t == c.theme_class()) break;
        }
        // Reached when the bases gave nothing, so a variation with no registered base still falls
        // back to the class.
        return find(theme, c.theme_class());
    };
    for (const Node* n = &c; n; n = n->parent()) {
        const auto* ctl = dynamic_cast<const Control*>(n);
        // Plain nodes and controls without a theme are passed over, not treated as the end, so a
        // theme above them still applies.
        if (!ctl || !ctl->theme()) continue;
        if (const T* v = chain(*ctl->theme())) return v;
    }
    return chain(Theme::default_theme());
}

// The member pointer picks which map to write. The overrides object is made by the first override,
// so a control without one keeps a null pointer, which the getters test for.
template <class Map, class V>
void override_item(std::shared_ptr<ThemeOverrides>& o, Map ThemeOverrides::*map, std::string_view name, V v) {
    if (!o) o = std::make_shared<ThemeOverrides>();
    ((*o).*map).insert_or_assign(std::string(name), std::move(v));
}

}  // namespace

void Control::set_theme(std::shared_ptr<Theme> theme) {
    theme_ = std::move(theme);
    // Called after the new theme is in place, because margins, font sizes and constants can all
    // affect the size.
    update_minimum_size();
}

void Control::set_theme_type_variation(std::string v) {
    type_variation_ = std::move(v);
    update_minimum_size();
}

void Control::add_theme_stylebox_override(std::string_view name, std::shared_ptr<const StyleBox> box) {
    override_item(overrides_, &ThemeOverrides::styleboxes, name, std::move(box));
    update_minimum_size();
}
void Control::add_theme_color_override(std::string_view name, Color c) {
    override_item(overrides_, &ThemeOverrides::colors, name, c);
    // A colour does not alter any measurement, so a redraw is enough here, unlike for the other
    // overrides.
    queue_redraw();
}
void Control::add_theme_font_size_override(std::string_view name, int size) {
    override_item(overrides_, &ThemeOverrides::font_sizes, name, size);
    update_minimum_size();
}
void Control::add_theme_constant_override(std::string_view name, int value) {
    override_item(overrides_, &ThemeOverrides::constants, name, value);
    update_minimum_size();
}

// Overrides are matched by name alone, whatever the type, and come before all themes. Presence
// decides, not value: an override holding null returns null and hides the theme's box. With no
// match anywhere the result is also null, so callers must expect it.
StyleBoxRef Control::get_theme_stylebox(std::string_view name) const {
    if (overrides_) {
        auto it = overrides_->styleboxes.find(name);
        if (it != overrides_->styleboxes.end()) return it->second;
    }
    const StyleBoxRef* v =
        lookup<StyleBoxRef>(*this, [name](const Theme& t, std::string_view type) { return t.find_stylebox(name, type); });
    return v ? *v : nullptr;
}

// The fallback is used just when no override, no theme on the way up and no default entry has the
// name; a stored transparent colour counts as found.
Color Control::get_theme_color(std::string_view name, Color fallback) const {
    if (overrides_) {
        auto it = overrides_->colors.find(name);
        if (it != overrides_->colors.end()) return it->second;
    }
    const Color* v = lookup<Color>(*this, [name](const Theme& t, std::string_view type) { return t.find_color(name, type); });
    return v ? *v : fallback;
}

int Control::get_theme_font_size(std::string_view name, int fallback) const {
    if (overrides_) {
        auto it = overrides_->font_sizes.find(name);
        if (it != overrides_->font_sizes.end()) return it->second;
    }
    const int* v = lookup<int>(*this, [name](const Theme& t, std::string_view type) { return t.find_font_size(name, type); });
    return v ? *v : fallback;
}

// A stored 0 is a real answer and is returned in place of the fallback, since the lookup tests the
// pointer and not the number.
int Control::get_theme_constant(std::string_view name, int fallback) const {
    if (overrides_) {
        auto it = overrides_->constants.find(name);
        if (it != overrides_->constants.end()) return it->second;
    }
    const int* v = lookup<int>(*this, [name](const Theme& t, std::string_view type) { return t.find_constant(name, type); });
    return v ? *v : fallback;
}

namespace {
// Same climb as lookup(), but with one fixed type: no variation is followed and the control's
// class is not tried. With no theme set above, "font_color" of "TooltipLabel" comes from the
// default theme.
template <class T, class Find>
const T* lookup_of(const Control& c, std::string_view type, Find find) {
    for (const Node* n = &c; n; n = n->parent()) {
        const auto* ctl = dynamic_cast<const Control*>(n);
        if (!ctl || !ctl->theme()) continue;
        if (const T* v = find(*ctl->theme(), type)) return v;
    }
    return find(Theme::default_theme(), type);
}
}  // namespace

// The type comes first here, then the name, the reverse of Theme::find_stylebox; both are string
// views, so swapped arguments would compile and simply find nothing. The same order holds for the
// three getters below.
StyleBoxRef Control::get_theme_stylebox_of(std::string_view type, std::string_view name) const {
    const StyleBoxRef* v =
        lookup_of<StyleBoxRef>(*this, type, [name](const Theme& t, std::string_view ty) { return t.find_stylebox(name, ty); });
    return v ? *v : nullptr;
}
Color Control::get_theme_color_of(std::string_view type, std::string_view name, Color fallback) const {
    const Color* v = lookup_of<Color>(*this, type, [name](const Theme& t, std::string_view ty) { return t.find_color(name, ty); });
    return v ? *v : fallback;
}
int Control::get_theme_font_size_of(std::string_view type, std::string_view name, int fallback) const {
    const int* v = lookup_of<int>(*this, type, [name](const Theme& t, std::string_view ty) { return t.find_font_size(name, ty); });
    return v ? *v : fallback;
}
int Control::get_theme_constant_of(std::string_view type, std::string_view name, int fallback) const {
    const int* v = lookup_of<int>(*this, type, [name](const Theme& t, std::string_view ty) { return t.find_constant(name, ty); });
    return v ? *v : fallback;
}

}  // namespace wendleby::engine
