// The HUD frame: the build on entering the scene, the three layers, the stage's fit into the window and
// the safe area, the per-frame update, the input hook and the small shared helpers.
#include "ui/hud.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/short_number.hpp"
#include "engine/platform.hpp"
#include "engine/scene_tree.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

using engine::Color;
using engine::Control;
using engine::MouseFilter;
using engine::Vec2;

const Color Hud::INK = Color::hex("203e31");
const Color Hud::MUTED = Color::hex("4e6150");
const Color Hud::PAPER = Color::hex("fff1ce");
const Color Hud::PAPER_DIM = Color::hex("e5d7b0");
const Color Hud::GOLD = Color::hex("f2cf7c");
const Color Hud::GOLD_BRIGHT = Color::hex("ffe59c");
const Color Hud::FOREST_DARK = Color::hex("213d32");
const Color Hud::DANGER_INK = Color::hex("8d352c");

namespace {

// The default picture behind screens opened from the title: the title's dark green.
class PlainBackdrop final : public Backdrop {
  public:
    using Backdrop::Backdrop;
    void apply_theme(std::string_view theme_id) override { set_theme_id(theme_id); }
    void _draw(engine::Canvas& canvas) override { canvas.draw_rect({{0, 0}, size()}, Hud::FOREST_DARK); }
};

Hud::DeviceScreen platform_screen() {
    Hud::DeviceScreen d;
    const char* driver = SDL_GetCurrentVideoDriver();
    d.has_display = driver != nullptr && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
    d.handheld = engine::is_handheld();
    d.screen_size = engine::screen_size();
    // SDL 2.26 reports no safe area (screen_safe_area() is the desktop's usable bounds): none here.
    d.safe_area = {};
    return d;
}

}  // namespace

Hud::Hud() {
    set_mouse_filter(MouseFilter::IGNORE);
    device_screen = platform_screen;
    backdrop_factory = [](std::string_view name, std::string_view theme_id, bool modal_mode) {
        auto b = std::make_unique<PlainBackdrop>(std::string(name));
        b->set_theme_id(theme_id);
        b->set_modal_mode(modal_mode);
        return std::unique_ptr<Backdrop>(std::move(b));
    };
}

Hud::~Hud() = default;

// --- the service: screens not built yet do nothing ---

bool Hud::offers(std::string_view) const { return false; }
void Hud::update_run(const RunFeed&) {}
void Hud::show_guide_toast(std::string_view, double) {}
void Hud::show_species_banner(int, std::string_view) {}
void Hud::clear_run_effects() {}
void Hud::flash_clock_extend(double, double) {}
void Hud::trigger_fever_barrage(int) {}
void Hud::enqueue_achievement_toast(int, std::string_view, std::string_view) {}
void Hud::set_active_theme(std::string_view theme_id) {
    active_theme_id.assign(theme_id);
    // The open backdrop (the title's or a modal's) is re-skinned in place.
    for (std::string_view name : {std::string_view("Tumblefold背景"), std::string_view("ModalTitleBg")})
        if (auto* b = dynamic_cast<Backdrop*>(find_child(name, true))) b->apply_theme(active_theme_id);
}
void Hud::show_start(const Plan&, bool) {}
void Hud::show_pause(std::string_view) {}
void Hud::show_settings(const Settings&, bool) {}
void Hud::show_results(const ResultsInfo&) {}

// --- build ---

void Hud::_ready() { _build(); }

void Hud::_build() {
    if (built_) return;
    built_ = true;
    if (tree()) {
        last_stage_size_ = tree()->stage_size();
        set_size(last_stage_size_);
    }
    // 1. The skin; pictures are sampled nearest everywhere already.
    skin = _build_unified_theme();
    set_theme(skin);
    // 2. The run display's layer (its content comes with the run display).
    auto* run = make_child<Control>("RunHUD");
    run->set_size(STAGE_SIZE);
    run->set_mouse_filter(MouseFilter::IGNORE);
    run_hud = run;
    // 3. The screen layer: stops the pointer over the whole window while shown.
    auto* screens = make_child<Control>("ScreenLayer");
    screens->set_size(size());
    screens->set_mouse_filter(MouseFilter::STOP);
    screens->hide();
    overlay = screens;
    // 4. The top layer.
    auto* toasts = make_child<Control>("ToastStage");
    toasts->set_size(STAGE_SIZE);
    toasts->set_mouse_filter(MouseFilter::IGNORE);
    toast_stage = toasts;
    // 5. The layout, again on every change of size (_process).
    apply_safe_layout();
}

void Hud::_process(double delta) {
    if (tree()) {
        const Vec2 s = tree()->stage_size();
        if (s.x != last_stage_size_.x || s.y != last_stage_size_.y) {
            last_stage_size_ = s;
            set_size(s);
            apply_safe_layout();
        }
    }
    step_run_effects(delta);
    _step_touch_scrollers(delta);
}

void Hud::step_run_effects(double) {}

void Hud::_input(engine::InputEvent& event) {
    if (!tree()) return;
    if (_swallow_popover_tap(event) || _close_popover_by_press(event) || _handle_touch_scroll_input(event))
        tree()->set_input_as_handled();
}

// --- layout ---

std::array<double, 4> Hud::_device_insets(Vec2 window) const {
    const DeviceScreen d = device_screen ? device_screen() : DeviceScreen{};
    const Vec2 s = d.screen_size;
    const engine::Rect2 a = d.safe_area;
    if (!d.has_display || !d.handheld || s.x <= 0 || s.y <= 0 || a.size.x <= 0 || a.size.y <= 0) return {0, 0, 0, 0};
    const double ex = a.position.x + a.size.x, ey = a.position.y + a.size.y;
    return {std::max(0.0, a.position.x * window.x / s.x), std::max(0.0, a.position.y * window.y / s.y),
            std::max(0.0, (s.x - ex) * window.x / s.x), std::max(0.0, (s.y - ey) * window.y / s.y)};
}

void Hud::_layout_stage(Control* c) const {
    if (!c) return;
    c->set_position(stage_origin);
    c->set_scale({stage_scale, stage_scale});
    c->set_size(STAGE_SIZE);
}

void Hud::apply_safe_layout(std::optional<std::array<double, 4>> override_insets, std::optional<Vec2> override_size) {
    if (override_insets && (*override_insets)[0] >= 0) safe_override = *override_insets;
    Vec2 win = size();
    if (override_size && override_size->x >= 10 && override_size->y >= 10) win = *override_size;
    if (win.x < 10 || win.y < 10) win = STAGE_SIZE;
    const std::array<double, 4> ins = safe_override[0] >= 0 ? safe_override : _device_insets(win);
    safe_insets = ins;
    const auto [l, t, r, b] = ins;
    const double aw = std::max(120.0, win.x - l - r), ah = std::max(120.0, win.y - t - b);
    stage_scale = std::min({1.0, aw / STAGE_SIZE.x, ah / STAGE_SIZE.y});
    const double sw = STAGE_SIZE.x * stage_scale, sh = STAGE_SIZE.y * stage_scale;
    double x = (win.x - sw) / 2, y = (win.y - sh) / 2;
    // Into the safe rectangle; the upper bound never crosses the lower one.
    x = std::min(std::max(x, l), std::max(l, win.x - r - sw));
    y = std::min(std::max(y, t), std::max(t, win.y - b - sh));
    stage_origin = {std::round(x), std::round(y)};
    _layout_stage(run_hud.get());
    _layout_stage(overlay_stage.get());
    _layout_stage(toast_stage.get());
    if (Control* o = overlay.get()) o->set_size(win);
    if (Control* bg = overlay_bg.get()) {
        bg->set_size(win);
        for (const auto& c : bg->children())
            if (auto* ctl = dynamic_cast<Control*>(c.get())) ctl->set_size(win);
    }
}

// --- shared helpers ---

engine::TextureRegion Hud::tool_icon(int index) { return SpriteArt::tool_icon(std::clamp(index, 0, 3)); }

std::string Hud::_short_num(int64_t n) { return short_number(n); }

void Hud::_short_num(std::string& out, int64_t n) { write_short_number(out, n); }

}  // namespace wendleby
