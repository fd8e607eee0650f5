// The in-day notices: the species banner, the guide toast, the achievement toasts (queued on the top layer)
// and the fever barrage, all aged once per rendered frame by `step_run_effects`, whatever the game's state.
#include <algorithm>
#include <cmath>

#include "engine/canvas.hpp"
#include "engine/utf8.hpp"
#include "ui/hud.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

using engine::Color;
using engine::Control;
using engine::MouseFilter;
using engine::Vec2;

namespace {

// Time accumulated frame by frame lands a hair short of a round sum: a notice counts as ended within this.
constexpr double EPS = 1e-9;

constexpr double BANNER_LIFE = 2.2, BANNER_IN = 0.18, BANNER_OUT = 0.45;
constexpr double TOAST_IN = 0.2, TOAST_OUT = 0.45, TOAST_MIN_LIFE = 1.2;
constexpr double ACH_LIFE = 2.7, ACH_IN = 0.22, ACH_OUT_AT = 2.42, ACH_OUT = 0.28;
constexpr double ACH_REST_X = 312, ACH_REST_Y = 41, ACH_ENTER_X = 486;
constexpr engine::Rect2 BANNER_RECT{{162, 44}, {156, 22}};  // centred under the top bar
constexpr engine::Rect2 TOAST_RECT{{68, 224}, {344, 22}};   // centred above the status strip
constexpr engine::Vec2 ACH_SIZE{162, 34};

struct LineDef {
    const char* text;
    double y;
    int size;
    double delay, life;
    const char* col;
    const char* bg;  // nullptr: no band
};
constexpr LineDef BARRAGE[6] = {
    {"★ 丰收狂热！节拍爆发 ★", 66, 14, 0.0, 2.0, "ffe56b", "213d32cc"},
    {"追猎冲刺开启！", 40, 10, 0.08, 1.85, "fff4c4", nullptr},
    {"产值 +25% 丰收加码！", 94, 10, 0.16, 1.9, "9af2ad", nullptr},
    {"狂热追击 ×%ds", 122, 11, 0.24, 1.95, "ffd082", nullptr},
    {"主动追猎 · 节拍拉满产值飙升！", 152, 12, 0.12, 2.15, "ffdf73", "213d32bb"},
    {"节奏拉满！", 182, 10, 0.3, 1.8, "ffffff", nullptr},
};
const Color BARRAGE_OUTLINE{0.08f, 0.16f, 0.12f, 1.0f};

double clamp01(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

void set_alpha(engine::CanvasItem* item, double a) {
    if (!item) return;
    const Color m{1, 1, 1, float(clamp01(a))};
    if (item->modulate() != m) item->set_modulate(m);
}

}  // namespace

// --- build ---

void Hud::_build_notices(Control* run) {
    engine::Panel* banner = _panel(run, BANNER_RECT, _nine(TEX_PANEL_PAPER, 4, Color::hex("fff6da"), 2));
    banner->set_name("SpeciesBanner");
    banner->hide();
    species_banner = banner;
    engine::TextureRect* icon =
        _icon(banner, SpriteArt::drop_icon_path(SpriteArt::CHICKEN), {{4, 4}, {14, 14}});
    icon->set_name("BannerIcon");
    species_banner_icon = icon;
    engine::Label* bl = _label(banner, "", {{20, 0}, {BANNER_RECT.size.x - 24, BANNER_RECT.size.y}}, 11, INK);
    bl->set_name("BannerLabel");
    bl->set_horizontal_alignment(engine::HAlign::CENTER);
    species_banner_label = bl;

    engine::Panel* toast = _panel(run, TOAST_RECT, _nine(TEX_PANEL_PAPER, 4, Color::hex("fff5cf"), 2));
    toast->set_name("GuideToast");
    toast->hide();
    guide_toast = toast;
    engine::Label* tl = _label(toast, "", {{4, 0}, {TOAST_RECT.size.x - 8, TOAST_RECT.size.y}}, 10, INK);
    tl->set_name("GuideToastLabel");
    tl->set_horizontal_alignment(engine::HAlign::CENTER);
    guide_toast_label = tl;
}

void Hud::_build_barrage(Control* run) {
    auto* surface = run->make_child<engine::DrawSurface>("FeverBarrage");
    surface->set_rect({{0, TOP_BAR_H}, {STAGE_SIZE.x, STATUS_Y - TOP_BAR_H}});
    surface->set_mouse_filter(MouseFilter::IGNORE);
    surface->set_painter([this](engine::Canvas& c) { _draw_barrage(c); });
    barrage_canvas = surface;
    barrage_items.reserve(6);
}

void Hud::_build_ach_toast(Control* top) {
    auto* t = _panel(top, {{ACH_ENTER_X, ACH_REST_Y}, ACH_SIZE},
                     _flat(Color::hex("fff5d2"), Color::hex("d69a2d"), 2, 2));
    t->set_name("AchToast");
    t->hide();
    ach_toast = t;
    _icon(t, TEX_MEDAL_FRAME, {{6, 7}, {20, 20}})->set_name("MedalFrame");
    _icon(t, GOLD_STAR, {{10, 11}, {12, 12}})->set_name("Star");
    engine::Label* title = _label(t, "", {{30, 3}, {ACH_SIZE.x - 34, 15}}, 10, INK);
    title->set_name("AchTitle");
    title->set_ellipsis(true);
    ach_toast_title = title;
    engine::Label* desc = _label(t, "", {{30, 18}, {ACH_SIZE.x - 34, 13}}, 8, MUTED);
    desc->set_name("AchDesc");
    desc->set_ellipsis(true);
    ach_toast_desc = desc;
}

// --- the calls ---

void Hud::show_species_banner(int kind, std::string_view text) {
    engine::Panel* b = species_banner.get();
    if (!b) return;
    if (engine::TextureRect* icon = species_banner_icon.get()) {
        // The product icon of the (clamped) species, its size-drawn copy when it has one.
        BannerIcon& bi = species_banner_icons_[size_t(std::clamp(kind, 0, 7))];
        if (!bi.found) {
            const std::string path = _sized_variant(SpriteArt::drop_icon_path(kind), 16, 14);
            bi.texture = engine::load_texture(path);
            bi.sized = path != SpriteArt::drop_icon_path(kind);
            bi.found = true;
        }
        icon->set_texture(bi.texture);
        icon->set_stretch(bi.sized ? engine::TextureRect::Stretch::KEEP_CENTERED
                                   : engine::TextureRect::Stretch::KEEP_ASPECT_CENTERED);
    }
    if (engine::Label* l = species_banner_label.get()) l->set_text(text);
    species_banner_age = 0;
    set_alpha(b, 1);
    b->show();
}

void Hud::show_guide_toast(std::string_view text, double duration) {
    if (text.empty()) return;
    engine::Panel* t = guide_toast.get();
    if (!t) return;
    if (engine::Label* l = guide_toast_label.get()) l->set_text(text);
    guide_toast_age = 0;
    guide_toast_life = std::isfinite(duration) ? std::max(TOAST_MIN_LIFE, duration) : 4.0;
    set_alpha(t, 1);
    t->show();
}

void Hud::enqueue_achievement_toast(int medal_idx, std::string_view title, std::string_view desc) {
    ach_toast_queue.push_back({medal_idx, std::string(title), std::string(desc)});
    engine::Panel* t = ach_toast.get();
    if (t && !t->visible()) _start_next_ach_toast();
}

void Hud::trigger_fever_barrage(int duration_sec) {
    barrage_items.clear();
    for (const LineDef& d : BARRAGE) {
        BarrageLine line;
        line.text = std::string_view(d.text).find("%d") != std::string_view::npos
                        ? engine::format(d.text, duration_sec)
                        : std::string(d.text);
        line.y = d.y;
        line.size = d.size;
        line.delay = d.delay;
        line.life = d.life;
        line.col = Color::hex(d.col);
        line.hero = d.bg != nullptr;
        line.bg = d.bg ? Color::hex(d.bg) : Color{0, 0, 0, 0};
        line.age = 0;
        barrage_items.push_back(std::move(line));
    }
    if (engine::DrawSurface* s = barrage_canvas.get()) s->queue_redraw();
}

void Hud::clear_run_effects() {
    if (engine::Panel* b = species_banner.get()) b->hide();
    species_banner_age = 99.0;
    if (engine::Panel* t = guide_toast.get()) t->hide();
    guide_toast_age = 99.0;
    barrage_items.clear();
    if (engine::DrawSurface* s = barrage_canvas.get()) s->queue_redraw();
    _last_gift_sig.clear();
    if (engine::Label* ext = clock_extend_label.get()) {
        ext->set_text("");
        ext->hide();
    }
    // A flash still running would go on scaling and tinting the next day's clock: it stops here too.
    if (clock_extend_tween) clock_extend_tween->kill();
    clock_extend_tween.reset();
    if (engine::Label* c = clock.get()) c->set_scale({1, 1});
    _set_clock_tint(std::nullopt);
    if (engine::FlowContainer* strip = gift_strip.get()) {
        while (strip->child_count() > 0) strip->child(strip->child_count() - 1)->queue_free();
        strip->hide();
    }
    gift_chips_.clear();
}

// --- ageing ---

void Hud::step_run_effects(double delta) {
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    // 1. Species banner.
    if (engine::Panel* b = species_banner.get(); b && b->visible()) {
        species_banner_age += delta;
        const double age = species_banner_age;
        if (age >= BANNER_LIFE - EPS)
            b->hide();
        else if (age > BANNER_LIFE - BANNER_OUT)
            set_alpha(b, (BANNER_LIFE - age) / BANNER_OUT);
        else if (age < BANNER_IN)
            set_alpha(b, age / BANNER_IN);
        else
            set_alpha(b, 1);
    }
    // 2. Guide toast.
    if (engine::Panel* t = guide_toast.get(); t && t->visible()) {
        guide_toast_age += delta;
        const double age = guide_toast_age, life = guide_toast_life;
        if (age >= life - EPS)
            t->hide();
        else if (age > life - TOAST_OUT)
            set_alpha(t, (life - age) / TOAST_OUT);
        else if (age < TOAST_IN)
            set_alpha(t, age / TOAST_IN);
        else
            set_alpha(t, 1);
    }
    // 3. Fever barrage: drawn again every frame while it runs, and once more when its last line goes.
    if (!barrage_items.empty()) {
        for (BarrageLine& l : barrage_items) l.age += delta;
        std::erase_if(barrage_items, [](const BarrageLine& l) { return l.age >= l.delay + l.life - EPS; });
        if (engine::DrawSurface* s = barrage_canvas.get()) s->queue_redraw();
    }
    // 4. Achievement toast: slides in, rests, rises away; then the next one.
    if (engine::Panel* a = ach_toast.get(); a && a->visible()) {
        ach_toast_age += delta;
        const double age = ach_toast_age;
        if (age >= ACH_LIFE - EPS) {
            _start_next_ach_toast();
        } else if (age < ACH_IN) {
            const double t = age / ACH_IN, u = 1 - t;
            _place_ach_toast(ACH_ENTER_X + (ACH_REST_X - ACH_ENTER_X) * (1 - u * u * u), ACH_REST_Y, t);
        } else if (age > ACH_OUT_AT) {
            const double t = (age - ACH_OUT_AT) / ACH_OUT;
            _place_ach_toast(ACH_REST_X, ACH_REST_Y - 10 * t, 1 - t);
        } else {
            _place_ach_toast(ACH_REST_X, ACH_REST_Y, 1);
        }
    }
}

void Hud::_place_ach_toast(double x, double y, double alpha) {
    engine::Panel* a = ach_toast.get();
    if (!a) return;
    const Vec2 p{x, y};
    if (a->position() != p) a->set_position(p);
    set_alpha(a, alpha);
}

void Hud::_start_next_ach_toast() {
    engine::Panel* a = ach_toast.get();
    if (!a) return;
    if (ach_toast_queue.empty()) {
        a->hide();
        ach_toast_age = 99.0;
        return;
    }
    const QueuedMedal m = std::move(ach_toast_queue.front());
    ach_toast_queue.pop_front();
    if (engine::Label* t = ach_toast_title.get()) {
        ach_toast_text_.assign("成就达成 · ");  // into the kept string
        ach_toast_text_.append(m.title);
        t->set_text(ach_toast_text_);
    }
    if (engine::Label* d = ach_toast_desc.get()) d->set_text(m.desc);
    _place_ach_toast(ACH_ENTER_X, ACH_REST_Y, 0);
    a->show();
    ach_toast_age = 0;
}

// --- drawing the barrage ---

void Hud::_draw_barrage(engine::Canvas& canvas) const {
    for (const BarrageLine& l : barrage_items) {
        const double t = l.age - l.delay;
        if (t < 0 || t > l.life) continue;
        const double p = t / l.life;
        const double tw = engine::Canvas::text_width(l.text, l.size);
        const double x0 = -tw - 18;
        const double x = x0 + (498 - x0) * p;
        double a = 1;
        if (p < 0.1) a = p / 0.1;
        if (p > 0.85) a = (1 - p) / 0.15;
        a = clamp01(a);
        if (l.hero) {
            const Color band = l.bg.with_alpha(float(l.bg.a * a));
            canvas.draw_rect(
                {{std::round(x - 8), std::round(l.y - l.size + 1)}, {tw + 16, double(l.size + 5)}}, band);
        }
        const Vec2 at{std::round(x), std::round(l.y)};
        canvas.draw_string_outline(at, l.text, l.size, 3, BARRAGE_OUTLINE.with_alpha(float(0.92 * a)));
        canvas.draw_string(at, l.text, l.size, l.col.with_alpha(float(l.col.a * a)));
    }
}

}  // namespace wendleby
