// The workday's effect object: every short-lived effect of a day in capped lists (hit records, callouts,
// floating numbers, trails, confetti, partner strikes, time orbs, season particles), their ageing and
// motion, the ambient confetti and season particles it spawns by itself, and the one drawing pass over
// the controller's feedback node: dusk and fever overlays, the harvest circle with its live formation
// marks and prompts, the beat's ring and strike, the tool sprite, chain arcs, partner strikes, orbs, hit
// sparks with product icons and dust, confetti, callouts and numbers.
//
// `Vfx` reads the controller through its back-reference `game`, as the harvest rules do. Neighbours that
// may be missing or replaced (the profile on a slot switch, the HUD, the input controller, the gift
// buffs, the harvest rules) are read from the controller at every step and draw, never kept.
//
// Files by topic:
//   vfx_store.cpp   lists, step, the add operations, spawning
//   vfx_draw.cpp    the drawing pass, layers 0 to 17
//   vfx_tools.cpp   hook ring, light-beat marks, shadow, tool frame, the four tool sprites and their poses
//   vfx_circle.cpp  the harvest circle, the armed prompt, the touch hint
//
// Every pose and curve is a pure function below, so tests check numbers without a canvas.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/math.hpp"
#include "engine/rng.hpp"
#include "harvest/gifts.hpp"  // the gift records the service seam names
#include "scenery/fx.hpp"
#include "workday/services.hpp"

namespace wendleby {

class Animal;
class Game;
struct Formation;

// A list of records in a ring of slots, oldest first. Slots are reused as they are: a record's text keeps
// its capacity when the slot comes round again, so the lists allocate nothing once warm. The ring grows
// (doubling) only when a push finds every slot taken, that is only at a new high-water mark.
template <class T>
class RecordRing {
  public:
    explicit RecordRing(size_t capacity = 16) : slots_(capacity > 0 ? capacity : 1) {}

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    size_t capacity() const { return slots_.size(); }
    // i = 0 is the oldest record.
    T& operator[](size_t i) { return slots_[(head_ + i) % slots_.size()]; }
    const T& operator[](size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
    T& back() { return (*this)[count_ - 1]; }

    // A slot after the newest record; its fields hold whatever the slot held before.
    T& push_back() {
        if (count_ == slots_.size()) grow();
        ++count_;
        return back();
    }
    void pop_front() {
        if (count_ == 0) return;
        head_ = (head_ + 1) % slots_.size();
        --count_;
    }
    // Removes record i, keeping the order of the others (the newer ones move down a slot).
    void erase(size_t i) {
        for (size_t j = i; j + 1 < count_; ++j) std::swap((*this)[j], (*this)[j + 1]);
        --count_;
    }
    void clear() {
        head_ = 0;
        count_ = 0;
    }

  private:
    void grow() {
        std::vector<T> next(slots_.size() * 2);
        for (size_t i = 0; i < count_; ++i) next[i] = std::move((*this)[i]);
        slots_ = std::move(next);
        head_ = 0;
    }

    std::vector<T> slots_;
    size_t head_ = 0;
    size_t count_ = 0;
};

// What the tool poses read of the controller's last beat.
struct BeatView {
    double sweep_remaining = 0.0;  // what is left of the beat's 0.22 s sweep
    bool heavy = false;            // the last beat was heavy
    int pulse_count = 0;           // beats struck this day
    bool palms_burst = false;      // the twin palms' burst runs (wrist_until lies after the clock)
};

enum class PoseKind { IDLE, WIND_UP, HEAVY, LIGHT };

// One tool sprite's pose: the sheet frame, the height above its ground point, the angle, the scale and
// the offset of the ground point.
struct ToolPose {
    int frame = 0;
    double height = 0.0;
    double angle = 0.0;
    engine::Vec2 scale{1.0, 1.0};
    engine::Vec2 offset;
    bool operator==(const ToolPose&) const = default;
};

// The twin palms: both palms (left drawn mirrored), which one strikes light (-1 none, 0 left, 1 right) and
// whether its ghost shows.
struct PalmsPose {
    ToolPose left;
    ToolPose right;
    double gap_left = 0.0;
    double gap_right = 0.0;
    int striking = -1;
    bool ghost = false;
};

// The ground shadow of a tool: an ellipse of radius `radius` squashed to 0.34 of its height.
struct ShadowShape {
    engine::Vec2 center;  // rounded
    double radius = 0.0;
    double scale = 1.0;
    double alpha = 0.0;
};

namespace vfx_curves {
double smoothstep(double e0, double e1, double x);
double frac(double x);
engine::Vec2 round_vec(engine::Vec2 v);
// The pose the four sprites choose: the strike while a sweep shows, else the wind-up before a beat that
// counts as heavy ((pulse_count + 1) a multiple of 4) within 0.24 s, else idle.
PoseKind pose_kind(const BeatView& beat, double till);
// The wind-up's eased rise: 1 - (1 - w)^2 with w = 1 - clamp(till / 0.24, 0, 1).
double wind_up_eased(double till);
ToolPose hand_pose(const BeatView& beat, double till, double anim_time);
ToolPose lasso_pose(const BeatView& beat, double till, double anim_time);
ToolPose shears_pose(const BeatView& beat, double till, double anim_time);
PalmsPose palms_pose(const BeatView& beat, double till, double anim_time);
ShadowShape ground_shadow(engine::Vec2 ground, double height, double radius_x = 9.5);
}  // namespace vfx_curves

class Vfx final : public VfxService {
  public:
    // --- constants ---
    static constexpr double PRODUCT_FLOAT_TIME = 0.6;
    static constexpr double CALLOUT_TIME = 0.55;
    static constexpr int NUMBER_MAX = 36;
    static constexpr double PARTICLE_TIME = 0.26;
    static constexpr double SWEEP_TIME = 0.22;
    static constexpr double SWEEP_STRIKE_TIME = 0.09;
    static constexpr double FEVER_BURST_TIME = 0.5;
    static constexpr double DUST_TIME = 0.25;
    static constexpr std::array<engine::Color, 5> CONFETTI_COLORS = {
        engine::Color::rgba8(0xff, 0xdf, 0x6b), engine::Color::rgba8(0xff, 0x7e, 0x70),
        engine::Color::rgba8(0x7e, 0xe8, 0xa0), engine::Color::rgba8(0x86, 0xd8, 0xff),
        engine::Color::rgba8(0xf8, 0xb6, 0xff)};
    static constexpr std::array<int, 4> HEAVY_CLIPS = {Fx::HAND, Fx::LASSO, Fx::SHEARS, Fx::GLOVES};
    static constexpr std::array<int, 3> PARTNER_CLIPS = {Fx::DOG, Fx::CAT, Fx::BIRD};
    static constexpr std::string_view DUST_SHEET = "assets/vfx/fx_boot_dust.png";
    static constexpr int DUST_CELL_W = 112;
    static constexpr int DUST_CELL_H = 92;
    static constexpr int DUST_COLUMNS = 7;
    static constexpr int DUST_FRAMES = 14;
    static constexpr int TOOL_FRAME_SIZE = 24;
    // The pixel font the numbers, callouts, the prompt and the badge are drawn with. The engine's text
    // draws with this designed font at every size it serves, so the canvas needs no font argument.
    static constexpr std::string_view PIXEL_FONT =
        "assets/fonts/fusion_pixel/fusion-pixel-12px-proportional-zh_hans.otf.woff2";

    // --- caps ---
    static constexpr size_t HIT_CAP = 120;
    static constexpr size_t CALLOUT_CAP = 20;
    static constexpr size_t TRAIL_CAP = 84;
    static constexpr size_t CONFETTI_CAP = 90;
    static constexpr size_t STRIKE_CAP = 24;
    static constexpr size_t ORB_CAP = 18;
    static constexpr size_t SEASON_CAP = 24;
    // Trails are tested against their cap once per call, so their lives bound the list instead: at most
    // 10 records per animal (two every 0.09 s over a 0.52 s life) for the field's animals.
    static constexpr size_t TRAIL_RESERVE = 600;

    static constexpr std::string_view ARMED_LABEL_MOUSE = "移动鼠标开始采集";
    static constexpr std::string_view ARMED_LABEL_TOUCH = "单指任意滑动开始采集";

    // --- records ---
    enum class NumberStyle : int { NORMAL, PARTNER, HEAVY, CRIT, EXEC, GOLD, OTHER };
    enum class TrailStyle : int { PAW, DUST, FEATHER, MUD, SPARK };
    enum class SeasonKind : int { SPRING, SUMMER, AUTUMN, WINTER };

    struct Callout {
        engine::Vec2 at;
        std::string text;
        engine::Color color;
        double age = 0.0;
    };
    struct FloatNumber {
        engine::Vec2 at;
        std::string text;
        engine::Color color;
        double age = 0.0;
        double life = 0.42;
        int size = 10;
        double rise = 13.0;
        bool pop = false;
        NumberStyle style = NumberStyle::NORMAL;
        bool compact_shown = false;  // shown when the setting is "compact"
    };
    struct Trail {
        engine::Vec2 at;
        double age = 0.0;
        double life = 0.3;
        TrailStyle style = TrailStyle::DUST;
        engine::Vec2 vel;
        engine::Color color;
        double phase = 0.0;
    };
    struct Confetti {
        engine::Vec2 at;
        engine::Vec2 vel;
        double age = 0.0;
        double life = 1.0;
        engine::Color color;
        double phase = 0.0;
        bool burst = false;
    };
    struct PartnerStrike {
        engine::Vec2 from;
        engine::Vec2 to;
        engine::Vec2 splash = engine::Vec2::inf();
        int clip = Fx::DOG;
        engine::Color color;
        double age = 0.0;
        double life = 0.22;
    };
    struct TimeOrb {
        engine::Vec2 from;
        double age = 0.0;
        double life = 0.48;
    };
    struct SeasonParticle {
        SeasonKind kind = SeasonKind::SPRING;
        engine::Vec2 at;
        engine::Vec2 vel;
        double age = 0.0;
        double life = 3.0;
        engine::Color color;
        engine::Vec2 size;
        double sway = 0.0;
        double phase = 0.0;
    };
    struct StyleValues {
        double life;
        int size;
        double rise;
        bool pop;
        bool compact_shown;
    };

    explicit Vfx(Game& owner);

    // --- the service ---
    void step(double delta) override;
    void draw(engine::Canvas& canvas) override;
    void clear() override;
    void add_hit_effect(const Animal& animal, engine::Vec2 away, bool collected, bool complete,
                        int impact_clip = Fx::HIT) override;
    void add_callout(engine::Vec2 at, std::string_view text, engine::Color color) override;
    void add_number(engine::Vec2 at, std::string_view text, engine::Color color,
                    std::string_view style = "normal") override;
    void emit_animal_trail(const Animal& animal) override;
    void add_partner_strike(engine::Vec2 origin, engine::Vec2 target_pos, int partner_kind, engine::Color color,
                            engine::Vec2 splash_pos = engine::Vec2::inf()) override;
    void add_time_orb(engine::Vec2 origin) override;
    void burst_confetti(engine::Vec2 origin, int count) override;

    // --- tables ---
    static NumberStyle number_style_of(std::string_view style);
    static StyleValues style_values(NumberStyle style);
    static int trail_clip(TrailStyle style);
    static int season_clip(SeasonKind kind);
    // "spring", "summer", "autumn", "winter"; false for any other text.
    static bool season_kind_of(std::string_view particle, SeasonKind& out);

    // --- state ---
    Game& game;
    engine::Rng vfx_rng;
    double anim_time = 0.0;
    double confetti_timer = 0.0;
    double season_timer = 0.0;
    double fever_burst_age = FEVER_BURST_TIME;
    engine::Vec2 fever_burst_origin;
    bool fever_was_active = false;
    RecordRing<Callout> callouts{CALLOUT_CAP};
    RecordRing<FloatNumber> numbers{NUMBER_MAX};
    RecordRing<Trail> trails{TRAIL_RESERVE};
    RecordRing<Confetti> confetti{CONFETTI_CAP};
    RecordRing<PartnerStrike> partner_strikes{STRIKE_CAP};
    RecordRing<TimeOrb> time_orbs{ORB_CAP};
    RecordRing<SeasonParticle> season_particles{SEASON_CAP};

    // --- layers of the pass (each takes the canvas first) ---
    void _draw_season_particles(engine::Canvas& canvas);
    void _draw_trails(engine::Canvas& canvas);
    void _draw_circle(engine::Canvas& canvas);
    void _draw_aim(engine::Canvas& canvas, engine::Vec2 center, double rad, engine::Color rim,
                   const Formation& form);
    void _draw_armed_beacon(engine::Canvas& canvas, double rad);
    void _draw_touch_hint(engine::Canvas& canvas);
    void _draw_beat_sweep(engine::Canvas& canvas, int tool_idx);
    void _draw_tool(engine::Canvas& canvas, int tool_idx);
    void _draw_chain_arcs(engine::Canvas& canvas, int tool_idx);
    void _draw_partner_strikes(engine::Canvas& canvas);
    void _draw_time_orbs(engine::Canvas& canvas);
    void _draw_hit_records(engine::Canvas& canvas);
    void _draw_hit_particles(engine::Canvas& canvas, const HitEffect& effect);
    void _draw_confetti(engine::Canvas& canvas);
    void _draw_callouts(engine::Canvas& canvas);
    void _draw_numbers(engine::Canvas& canvas);

    // --- tools (vfx_tools.cpp) ---
    void _draw_hook_ring(engine::Canvas& canvas, engine::Vec2 center, double rad, engine::Color tint,
                         double width);
    void _draw_tool_impact_fx(engine::Canvas& canvas, int tool_idx, double wave);
    void _draw_hand_impact_fx(engine::Canvas& canvas, double wave);
    void _draw_lasso_impact_fx(engine::Canvas& canvas, double wave);
    void _draw_shears_impact_fx(engine::Canvas& canvas, double wave);
    void _draw_gloves_impact_fx(engine::Canvas& canvas, double wave);
    void _draw_ground_shadow(engine::Canvas& canvas, engine::Vec2 ground, double height, double radius_x = 9.5);
    void _draw_tool_frame(engine::Canvas& canvas, int tool_idx, int frame_idx, engine::Vec2 pos, double angle,
                          engine::Vec2 scale, engine::Rect2 dest = {-12, -18, 24, 24},
                          engine::Color tint = engine::Color::white());
    void _draw_hand_tool(engine::Canvas& canvas, double till_sweep);
    void _draw_lasso_tool(engine::Canvas& canvas, double till_sweep);
    void _draw_shears_tool(engine::Canvas& canvas, double till_sweep);
    void _draw_gloves_tool(engine::Canvas& canvas, double till_sweep);

    // What the poses read of the controller now.
    BeatView beat_view() const;
    // A HUD point carried to field coordinates through the screen (the HUD's transform with its layer,
    // then the inverse of the feedback node's, which holds the camera's zoom and shake).
    engine::Vec2 hud_to_field(engine::Vec2 hud_point) const;

  private:
    void _spawn_ambient_confetti();
    void _spawn_season_particle(SeasonKind kind);
    void _drop_expired_hits_after(double delta);

    // Reused on every redraw of the circle: the animals inside and the badge text.
    std::vector<Animal*> targets_;
    std::string badge_;
    std::vector<engine::Vec2> poly_;
};

}  // namespace wendleby
