// The widget kit: box-style builders with the pad rule and the pressed sink, the node helpers every
// screen is built with, the overlay build, the modal frame and `hide_modal`.
#include <algorithm>
#include <cmath>

#include "engine/scene_tree.hpp"
#include "engine/text.hpp"
#include "engine/texture.hpp"
#include "engine/utf8.hpp"
#include "ui/hud.hpp"

namespace wendleby {

using engine::Color;
using engine::Control;
using engine::MouseFilter;
using engine::Rect2;
using engine::Vec2;

// --- box styles ---

namespace {
void pad_margins(engine::StyleBox& s, double pad, bool sink) {
    const double half = pad / 2;
    s.set_content_margins(pad, sink ? half + 1 : half, pad, sink ? std::max(0.0, half - 1) : half);
}
}  // namespace

std::shared_ptr<engine::StyleBoxTexture> Hud::_nine_rect(std::string_view image, int left, int top, int right,
                                                         int bottom, Color tint, double pad, bool pressed_sink) {
    auto s = std::make_shared<engine::StyleBoxTexture>();
    s->texture = engine::load_texture(image);
    s->cut = {left, top, right, bottom};
    s->tint = tint;
    if (pad > 0 || pressed_sink) pad_margins(*s, pad, pressed_sink);
    return s;
}

std::shared_ptr<engine::StyleBoxTexture> Hud::_nine(std::string_view image, int margin, Color tint, double pad) {
    return _nine_rect(image, margin, margin, margin, margin, tint, pad, false);
}

std::shared_ptr<engine::StyleBoxTexture> Hud::_nine_pressed(std::string_view image, int margin, Color tint,
                                                            double pad) {
    return _nine_rect(image, margin, margin, margin, margin, tint, pad, true);
}

std::shared_ptr<engine::StyleBoxFlat> Hud::_flat(Color fill, Color border, int radius, int width, double pad,
                                                 bool pressed_sink) {
    auto s = std::make_shared<engine::StyleBoxFlat>();
    s->fill = fill;
    s->border = border;
    s->corner_radius = radius;
    s->border_width = width;
    if (pad >= 0) pad_margins(*s, pad, pressed_sink);
    return s;
}

std::shared_ptr<engine::StyleBoxFlat> Hud::_flat_pressed(Color fill, Color border, int radius, int width, double pad) {
    return _flat(fill, border, radius, width, pad, true);
}

// --- node helpers ---

engine::Panel* Hud::_panel(Control* parent, const Rect2& rect, std::shared_ptr<const engine::StyleBox> style) {
    auto* p = parent->make_child<engine::Panel>("Panel");
    p->set_rect(rect);
    p->add_theme_stylebox_override("panel", std::move(style));
    p->set_mouse_filter(MouseFilter::IGNORE);
    return p;
}

engine::Label* Hud::_label(Control* parent, std::string_view text, const Rect2& rect, int size, Color color) {
    auto* l = parent->make_child<engine::Label>("Label", std::string(text));
    l->set_rect(rect);
    l->set_vertical_alignment(engine::VAlign::CENTER);
    l->set_horizontal_alignment(engine::HAlign::LEFT);
    l->add_theme_font_size_override("font_size", size);
    l->add_theme_color_override("font_color", color);
    return l;
}

std::string Hud::_sized_variant(std::string_view image, int natural, int shown) {
    if (natural <= 0 || shown <= 0 || shown % natural == 0 || shown > natural) return std::string(image);
    const size_t dot = image.rfind('.');
    if (dot == std::string_view::npos) return std::string(image);
    std::string v = engine::format("%.*s_%d%.*s", int(dot), image.data(), shown, int(image.size() - dot),
                                   image.data() + dot);
    return engine::texture_exists(v) ? v : std::string(image);
}

engine::TextureRect* Hud::_icon(Control* parent, std::string_view image, const Rect2& rect) {
    auto* t = parent->make_child<engine::TextureRect>("Icon");
    t->set_rect(rect);
    t->set_stretch(engine::TextureRect::Stretch::KEEP_ASPECT_CENTERED);
    engine::TextureRef tex = engine::load_texture(image);
    if (tex) {
        // A picture shrunk to a size that is no whole multiple of its pixels loses rows and columns under
        // nearest sampling: its variant drawn for that size is shown at its own size instead.
        const double k = std::min(rect.size.x / tex->width(), rect.size.y / tex->height());
        const int shown = int(std::floor(tex->width() * k + 1e-6));
        const std::string variant = _sized_variant(image, tex->width(), shown);
        if (variant != image) {
            tex = engine::load_texture(variant);
            t->set_stretch(engine::TextureRect::Stretch::KEEP_CENTERED);
        }
    }
    t->set_texture(tex);
    return t;
}

engine::Label* Hud::_center(std::string_view text, double y, int size, Color color) {
    Control* p = panel.get();
    if (!p) return nullptr;
    auto* l = _label(p, text, {{12, y}, {p->size().x - 24, double(size + 4)}}, size, color);
    l->set_horizontal_alignment(engine::HAlign::CENTER);
    return l;
}

engine::Button* Hud::_button(Control* parent, std::string_view caption, const Rect2& rect,
                             std::function<void()> action, std::string_view variation) {
    auto* b = parent->make_child<engine::Button>("Button", std::string(caption));
    b->set_rect(rect);
    if (!variation.empty()) b->set_theme_type_variation(std::string(variation));
    b->set_cursor_shape(engine::CursorShape::POINTING_HAND);
    b->set_focus_mode(engine::FocusMode::ALL);
    if (action) b->pressed.connect(std::move(action), b->alive_token());
    return b;
}

// --- screen builders ---

void Hud::_open_overlay(bool preserve_bg) {
    hide_info_popover();
    _clear_touch_scrollers();
    astrolabe.reset();
    Control* screens = overlay.get();
    if (!screens) return;
    auto free_children = [](Control* c) {
        while (c->child_count() > 0) c->child(c->child_count() - 1)->queue_free();
    };
    auto lock_pause = [this] {
        if (engine::Button* p = pause_button.get()) p->set_focus_mode(engine::FocusMode::NONE);
    };
    if (preserve_bg && overlay_bg && overlay_stage) {
        free_children(overlay_stage.get());
        screens->show();
        lock_pause();
        return;
    }
    free_children(screens);
    auto* bg = screens->make_child<Control>("OverlayBg");
    bg->set_size(screens->size());
    bg->set_mouse_filter(MouseFilter::IGNORE);
    overlay_bg = bg;
    auto* st = screens->make_child<Control>("OverlayStage");
    st->set_mouse_filter(MouseFilter::IGNORE);
    overlay_stage = st;
    _layout_stage(st);
    screens->show();
    lock_pause();
}

double Hud::_ribbon_width(std::string_view title, double bounds_width) {
    const double L = double(engine::utf8_length(title));
    // min(max(...), ...) rather than a clamp, whose bounds may cross on a narrow panel.
    return std::min(std::max(L * 16 + 48, 118.0), bounds_width - 40);
}

Control* Hud::_modal(const Rect2& bounds, std::string_view ribbon_title, bool from_title, std::string_view modal_key) {
    // 1. A refresh needs the open screen's key and origin and both parts of its layer.
    Control* screens = overlay.get();
    const bool refresh = !modal_key.empty() && modal_key == _active_modal_key &&
                         from_title == _active_modal_from_title && screens && screens->visible() && overlay_bg &&
                         overlay_stage;
    _last_modal_was_refresh = refresh;
    // 2, 3.
    _open_overlay(refresh);
    _active_modal_key.assign(modal_key);
    _active_modal_from_title = from_title;
    Control* dimmer = nullptr;
    const double dim_target = from_title ? 0.62 : 0.54;
    // 4. The background.
    if (!refresh) {
        Control* bg = overlay_bg.get();
        if (from_title) {
            if (Control* run = run_hud.get()) run->hide();
            if (backdrop_factory) {
                if (std::unique_ptr<Backdrop> b = backdrop_factory("ModalTitleBg", active_theme_id, true)) {
                    b->set_name("ModalTitleBg");
                    b->set_z_index(-4);
                    b->set_mouse_filter(MouseFilter::IGNORE);
                    b->set_size(bg->size());
                    b->critter_poked.connect([this](int species) { critter_poked.emit(species); }, alive_token());
                    bg->add_child(std::move(b));
                }
            }
        } else if (Control* run = run_hud.get()) {
            run->show();
        }
        auto* dim = bg->make_child<engine::ColorRect>("Dimmer", Color::hex("14291f"));
        dim->set_size(bg->size());
        dim->set_mouse_filter(MouseFilter::IGNORE);
        dim->set_modulate({1, 1, 1, float(dim_target)});
        dimmer = dim;
    }
    // 5. The panel.
    engine::Panel* p = _panel(overlay_stage.get(), bounds, _nine(TEX_PANEL_MODAL, 9, Color::white(), 4));
    p->set_name("ModalPanel");
    panel = p;
    modal_bounds = bounds;
    // 6. The ribbon.
    if (!ribbon_title.empty()) {
        const double rw = _ribbon_width(ribbon_title, bounds.size.x);
        const double x = std::round((bounds.size.x - rw) / 2);
        engine::Panel* ribbon = _panel(p, {{x, -10}, {rw, 24}}, _nine_rect(TEX_BANNER, 16, 4, 16, 4));
        ribbon->set_name("Ribbon");
        engine::Label* l = _label(ribbon, ribbon_title, {{8, 0}, {rw - 16, 22}}, 14, PAPER);
        l->set_name("RibbonTitle");
        l->set_horizontal_alignment(engine::HAlign::CENTER);
        l->add_theme_color_override("font_outline_color", Color::hex("5c1f1c"));
        l->add_theme_constant_override("outline_size", 3);
    }
    // 7. The pop-in.
    if (!instant_ui_anim && !refresh) {
        if (dimmer) dimmer->set_modulate({1, 1, 1, 0});
        p->set_pivot_offset(bounds.size * 0.5);
        p->set_scale({0.93, 0.93});
        p->set_position({bounds.position.x, bounds.position.y + 8});
        p->set_modulate({1, 1, 1, 0});
        auto tw = p->create_tween();
        tw->set_parallel(true);
        if (dimmer) {
            NodeRef<Control> d(dimmer);
            tw->tween_method<double>([d](double a) { if (Control* c = d.get()) c->set_modulate({1, 1, 1, float(a)}); },
                                     0.0, dim_target, 0.22)
                .set_trans(engine::Trans::SINE)
                .set_ease(engine::Ease::OUT);
        }
        tw->tween_method<double>([p](double s) { p->set_scale({s, s}); }, 0.93, 1.0, 0.24)
            .set_trans(engine::Trans::BACK)
            .set_ease(engine::Ease::OUT);
        const double x = bounds.position.x;
        tw->tween_method<double>([p, x](double y) { p->set_position({x, y}); }, bounds.position.y + 8,
                                 bounds.position.y, 0.24)
            .set_trans(engine::Trans::BACK)
            .set_ease(engine::Ease::OUT);
        tw->tween_method<double>([p](double a) { p->set_modulate({1, 1, 1, float(a)}); }, 0.0, 1.0, 0.2)
            .set_trans(engine::Trans::SINE)
            .set_ease(engine::Ease::OUT);
    }
    return p;
}

// --- seal badge, bottom row ---

engine::Panel* Hud::_add_seal_badge(engine::Button* button, std::string_view text) {
    if (!button) return nullptr;
    // 36 by 12 unless the text needs more: its width and size inside pad 2 (margins 2 and 1) and the border.
    const double w = std::max(36.0, std::ceil(engine::text_engine().text_width(text, 10)) + 6);
    const double h = 12;
    const double bw = button->size().x;
    engine::Panel* badge = _panel(button, {{bw + 4 - w, -6}, {w, h}}, _flat(Color::hex("f4c95d"), INK, 2, 1, 2));
    badge->set_name("SealBadge");
    // The pixel font's size-10 glyphs sit a pixel below the line's centre: raised by one they fill the
    // inside of the border exactly.
    engine::Label* l = _label(badge, text, {{0, -1}, {w, h}}, 10, INK);
    l->set_name("SealBadgeText");
    l->set_horizontal_alignment(engine::HAlign::CENTER);
    return badge;
}

std::function<void()> Hud::_command_action(std::string_view word) {
    return [this, w = std::string(word)] { command.emit(w); };
}

std::vector<engine::Button*> Hud::_bottom_row(const std::vector<RowButton>& buttons, double height) {
    std::vector<engine::Button*> made;
    Control* p = panel.get();
    if (!p || buttons.empty()) return made;
    const double n = double(buttons.size());
    const double w = (p->size().x - 2 * BOTTOM_ROW_SIDE - BOTTOM_ROW_GAP * (n - 1)) / n;
    const double y = p->size().y - BOTTOM_ROW_FOOT - height;
    double x = BOTTOM_ROW_SIDE;
    for (const RowButton& b : buttons) {
        engine::Button* btn = _button(p, b.caption, {{std::round(x), y}, {std::round(x + w) - std::round(x), height}},
                                      b.action, b.variation);
        if (!b.name.empty()) btn->set_name(std::string(b.name));
        made.push_back(btn);
        x += w + BOTTOM_ROW_GAP;
    }
    return made;
}

void Hud::hide_modal() {
    hide_info_popover();
    _clear_touch_scrollers();
    _active_modal_key.clear();
    if (Control* screens = overlay.get()) screens->hide();
    if (Control* run = run_hud.get()) run->show();
    if (engine::Button* p = pause_button.get()) p->set_focus_mode(engine::FocusMode::ALL);
}

}  // namespace wendleby
