// The transition layer: one drawing layer above every screen that plays the boot splash while the game
// opens, the iris wipe that opens every workday and the warm fade back to the title. The controller makes
// it once, calls `setup` right after adding it and keeps it for the whole run.
//
// Its nodes, built by `setup`:
//   TransitionRoot (fills the stage, catches no input)
//     IrisWipe   the iris mask: a coarse 270-row grid drawn from a CPU-written picture, catches pointers
//                while shown
//     WarmFade   a #132720 cover whose alpha is animated, catches pointers while shown
//     BootSplash (only while a splash shows or fades) the splash, catching pointers until it finishes
//     IrisSparkle (only while it plays) the additive burst at the iris's centre
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/node.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"
#include "engine/tween.hpp"
#include "workday/services.hpp"

namespace wendleby {

// --- the iris mask -----------------------------------------------------------------------------------------

// The mask's parameters: the clear circle's radius in screen heights, its centre as fractions of the
// screen's width and height, and the screen's width over its height.
struct IrisMaskParams {
    double radius = 1.25;
    engine::Vec2 center_uv{0.5, 0.54};
    double aspect = 1.7777;
    bool operator==(const IrisMaskParams&) const = default;
};

enum class IrisCell : uint8_t { CLEAR, RIM, MASK };

inline constexpr int IRIS_ROWS = 270;
inline constexpr double IRIS_RIM_ROWS = 3.5;
// Below this radius the iris counts as closed: no rim is drawn.
inline constexpr double IRIS_RIM_MIN_RADIUS = 0.008;

// Columns of the grid: the whole number nearest to 270 × aspect, at least 1.
int iris_columns(double aspect);
// What the cell (column, row) of a grid of `columns` × 270 cells shows: its centre (u, v) in screen
// fractions, d = |((u − cx) × aspect, v − cy)|; clear below the radius, the gold rim up to 3.5 rows beyond
// it (unless the iris is closed), the covering colour elsewhere.
IrisCell iris_cell(const IrisMaskParams& p, int column, int row, int columns);
// The same as a colour: transparent, #f7d474 or #122620.
engine::Color iris_cell_color(const IrisMaskParams& p, int column, int row, int columns);

// "IrisWipe": draws the mask over its whole rectangle, one texel per grid cell, sampled nearest so the
// circle's edge stays in coarse square pixels at any render density. The picture is made once per column
// count and refilled only when a parameter changes, at the next drawing. When every cell covers whole
// stage pixels (the rectangle a whole multiple of the grid, as at 480 x 270), the covered cells are drawn
// as opaque rectangles instead, one per run of a colour in a row, equal rows merged: the same pixels, without
// blending a stretched full-screen picture (which the software renderer does pixel by pixel).
class IrisMask : public engine::Control {
  public:
    IrisMask();
    const IrisMaskParams& params() const { return params_; }
    void set_radius(double r);
    void set_center_uv(engine::Vec2 c);
    void set_aspect(double a);
    // How many times the picture has been refilled.
    uint64_t refill_count() const { return refills_; }
    const engine::TextureRef& texture() const { return texture_; }
    // Refills the picture now if a parameter changed since the last fill (drawing does this too).
    void refresh();

    void _draw(engine::Canvas& canvas) override;

  private:
    void set_params(const IrisMaskParams& p);
    // Cell width and height in stage pixels when both are whole numbers, else {0, 0}.
    engine::Vec2 whole_cell_size() const;

    IrisMaskParams params_;
    // Each row's borders from the last fill: cover up to [0], rim up to [1], clear up to [2], rim up to [3],
    // cover to the last column.
    std::array<std::array<int, 4>, IRIS_ROWS> row_borders_{};
    engine::TextureRef texture_;
    int columns_ = 0;
    bool dirty_ = true;
    uint64_t refills_ = 0;
};

// --- the layer ---------------------------------------------------------------------------------------------

class Transition final : public TransitionService {
  public:
    static constexpr int LAYER = 20;
    // The boot splash.
    static constexpr double BOOT_LENGTH = 1.85;
    static constexpr double BOOT_SKIP_AFTER = 0.5;
    static constexpr double BOOT_FADE = 0.42;
    static constexpr double BOOT_DUST_EVERY = 0.2;
    static constexpr double BOOT_DUST_UNTIL = 0.96;  // progress from which no new puff comes
    static constexpr double BOOT_TRACK_WIDTH = 204;
    // The iris wipe and the warm fade.
    static constexpr double IRIS_CLOSE = 0.38;
    static constexpr double IRIS_HOLD_BEFORE_SPARKLE = 0.06;
    static constexpr double IRIS_HOLD_AFTER_SPARKLE = 0.12;
    static constexpr double IRIS_OPEN = 0.46;
    static constexpr double FADE_IN = 0.22;
    static constexpr double FADE_HOLD = 0.06;
    static constexpr double FADE_OUT = 0.26;
    // The sheets of the splash's running chick, its dust puffs and the iris's sparkle.
    static constexpr std::string_view CHICK_SHEET = "assets/wendleby_animals/chicken_walk.png";
    static constexpr std::string_view DUST_SHEET = "assets/vfx/fx_boot_dust.png";
    static constexpr std::string_view SPARKLE_SHEET = "assets/vfx/fx_iris_sparkle.png";

    // Where the 480 × 270 splash stage lands in a root of the given size.
    struct StagePlacement {
        double scale = 1.0;
        engine::Vec2 position;
    };
    static StagePlacement stage_placement(engine::Vec2 root_size);
    // A root under 10 px on either side counts as 480 × 270.
    static engine::Vec2 usable_size(engine::Vec2 root_size);

    Transition();
    ~Transition() override;

    void setup(bool is_instant) override;
    bool is_busy() const override { return busy_ || boot_active_; }
    void play_boot_splash(Action on_done) override;
    void play_iris_transition(Action on_midpoint, Action on_done = {},
                              engine::Vec2 centre = {0.5, 0.55}) override;
    void play_warm_fade(Action on_midpoint, Action on_done = {}) override;
    void stop_sparkle() override;

    void _process(double delta) override;

    // --- read-outs (tests, benchmarks) ---
    bool instant_mode() const { return instant_mode_; }
    bool busy_flag() const { return busy_; }
    bool boot_active() const { return boot_active_; }
    double boot_elapsed() const { return boot_elapsed_; }
    double boot_progress() const { return boot_progress_; }
    engine::Control* root() const { return root_; }
    IrisMask* iris() const { return iris_; }
    engine::Control* warm_fade() const { return fade_; }
    double warm_fade_alpha() const;
    // The splash's root, none outside a splash and its fade.
    engine::Control* splash() const { return splash_; }
    engine::Control* boot_stage() const { return stage_; }
    engine::Control* boot_fill() const { return fill_; }
    engine::AnimatedSprite* boot_chick() const { return chick_; }
    engine::Node2D* boot_dust() const { return dust_; }
    // The clips "run", "poof" and "burst", cut once by `setup`.
    const engine::SpriteFramesRef& clips() const { return clips_; }

  private:
    void build_splash();
    void remove_splash();
    void place_stage();
    void step_splash(double delta);
    void spawn_puff(engine::Vec2 at);
    void spawn_sparkle(engine::Vec2 at);
    void finish_boot();
    void on_splash_pointer(const engine::InputEvent& event);
    void fit_to_stage();
    // Common start of a wipe or a fade: false when the request is dropped.
    bool begin_request();

    bool instant_mode_ = false;
    bool busy_ = false;
    bool boot_active_ = false;
    bool sparkle_stopped_ = false;  // this wipe's sparkle was stopped, also before it was spawned
    double boot_elapsed_ = 0.0;
    double boot_progress_ = 0.0;
    double boot_dust_cd_ = 0.0;
    Action boot_done_cb_;
    std::shared_ptr<engine::Tween> active_tween_;
    std::shared_ptr<engine::Tween> boot_fade_tween_;
    engine::SpriteFramesRef clips_;

    engine::Control* root_ = nullptr;
    IrisMask* iris_ = nullptr;
    engine::Control* fade_ = nullptr;
    engine::Control* splash_ = nullptr;
    engine::Control* stage_ = nullptr;
    engine::Control* fill_ = nullptr;
    engine::AnimatedSprite* chick_ = nullptr;
    engine::Node2D* dust_ = nullptr;
    engine::Vec2 seen_stage_size_;
    engine::Vec2 placed_for_size_{-1, -1};
};

}  // namespace wendleby
