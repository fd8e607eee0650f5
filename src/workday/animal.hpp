// One animal on the field during a workday: its record, the per-species tables the rest of the game
// reads, the set-up of a pooled node, hits counted in product steps, the hit clock (freeze, white flash,
// push, departure fade), the hit reactions, the roaming step, and its own drawing beneath the body sprite
// (shadow, entry glow, leader aura and crown, pig specks, hit-point bar, product marker, glints, sleep).
//
// The node has exactly one child, the body sprite. Nothing here reads the controller: the roaming step is
// handed the world's random generator and everything else it needs by its caller.
#pragma once

#include <array>
#include <cmath>

#include "engine/math.hpp"
#include "engine/node.hpp"
#include "engine/rng.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

class Animal : public engine::Node2D {
  public:
    // --- the field ---
    static constexpr engine::Rect2 FIELD{55.0, 73.0, 370.0, 155.0};

    // --- per-species tables, by species id 0 to 7 ---
    static constexpr std::array<int, 8> CAPACITY = {3, 5, 8, 5, 6, 4, 12, 3};
    static constexpr std::array<int, 8> PRODUCT_STEPS = {3, 36, 250, 220, 72, 15, 130, 8};
    static constexpr std::array<double, 8> SEPARATION_RADIUS = {9.0, 12.0, 16.0, 13.5, 13.5, 11.0, 18.0, 9.5};
    static constexpr std::array<double, 8> SPEED = {32.0, 35.0, 23.0, 29.0, 36.0, 50.0, 24.0, 46.0};
    static constexpr std::array<double, 8> PUSH_DISTANCE = {4.5, 3.5, 0.5, 1.5, 4.0, 5.5, 0.5, 5.5};
    // Herd leaders by tier 1 to 3.
    static constexpr std::array<int, 3> LEADER_STEPS = {130, 230, 400};
    static constexpr std::array<int, 3> LEADER_TOTALS = {1560, 3680, 8000};

    // --- motion and hit clock ---
    static constexpr double STEER_DAMPING = 60.0;
    static constexpr double FIELD_TURN_MARGIN = 16.0;
    static constexpr double HIT_STOP = 0.045;
    static constexpr double HEAVY_HIT_STOP = 0.06;
    static constexpr double HIT_FLASH = 0.085;
    static constexpr double HEAVY_HIT_FLASH = 0.1;
    static constexpr double HIT_PUSH_END = 0.17;
    static constexpr double DEPARTURE_TIME = 0.2;
    static constexpr double GOLDEN_STEP_FACTOR = 1.35;
    static constexpr double GATHER_FLASH = 0.45;

    // --- colours of the drawing ---
    static constexpr engine::Color GOLDEN_TINT = color_rgb(0xffe36b);
    static constexpr std::array<engine::Color, 3> LEADER_AURA_PRIMARY = {
        color_rgb(0x8be3ff), color_rgb(0xc988ff), color_rgb(0xffd45c)};
    static constexpr std::array<engine::Color, 3> LEADER_AURA_SECONDARY = {
        color_rgb(0xe4f8ff), color_rgb(0xf2d1ff), color_rgb(0xff934f)};
    static constexpr std::array<engine::Color, 3> LEADER_CROWN_TINT = {
        color_rgb(0xd9f3ff), color_rgb(0xe8c8ff), color_rgb(0xfff0a8)};

    // The reaction state, in this order.
    enum class Behavior : int {
        NONE,
        CHICKEN_SCURRY,
        RABBIT_DASH,
        GOOSE_GLIDE,
        SHEEP_FLOCK,
        LLAMA_WINDUP,
        LLAMA_STEP,
        PIG_WINDUP,
        PIG_CHARGE,
        COW_STEADY,
    };

    // --- the record ---
    int kind = SpriteArt::CHICKEN;
    int remaining = 0;          // hit points left; 0 = finished (lowered only by collect)
    int total_progress = 0;     // full hit points
    int steps_per_product = 1;  // hit points per product
    bool golden = false;
    int leader_tier = 0;   // 0 = ordinary animal, 1 to 3 = herd-leader tier
    double born_at = 0.0;  // clock time of the spawn (set by the spawner)
    engine::Vec2 steer;    // outside velocity, decaying by STEER_DAMPING px/s per second
    double speed_factor = 1.0;
    int serial = 0;                 // spawn serial of the day
    double next_heading = 0.0;      // seconds until the next wandering decision
    double gather_flash = 0.0;      // seconds left of the just-hit state
    double hit_age = HIT_PUSH_END;  // the hit clock: seconds since the last hit
    engine::Vec2 hit_push;          // total push of the last hit
    double hit_stop = HIT_STOP;
    double hit_flash = HIT_FLASH;
    double hit_end = HIT_PUSH_END;
    double departure_time = DEPARTURE_TIME;
    engine::Vec2 arrival_target = engine::Vec2::inf();  // walk-in goal; at infinity while roaming
    engine::Vec2 direction;                             // wandering heading, unit length or (0, 0)
    int facing = SpriteArt::DOWN;
    ArtSprite* sprite = nullptr;  // the body sprite, the node's only child
    Behavior behavior = Behavior::NONE;
    double behavior_timer = 0.0;
    engine::Vec2 behavior_dir;
    double behavior_scale = 1.0;  // 0.72 for a damped reaction
    double glide_sign = 1.0;      // side of the next sideways reaction
    double forage_timer = 1.4;
    bool foraging = false;
    double forage_bonus = 0.0;
    int consecutive_hits = 0;
    int cow_products_taken = 0;
    bool tail_swipe_ready = false;
    double execute_ratio = 0.0;
    int stalk_target = 0;
    double trail_cooldown = 0.0;
    double pulse_blink = 0.0;  // drawing clock, +7 per second while it roams
    double aura_phase = 0.0;   // leader aura clock
    double entry_glow_timer = 0.0;
    double facing_cooldown = 0.0;
    bool is_moving_anim = false;  // walk (true) or idle (false) clip
    double wander_turn_rate = 0.0;
    double speed_phase = 0.0;
    double idle_timer = 0.0;
    double caution_sign = 1.0;
    int earned_gold = 0;
    double perk_speed_mult = 1.0;
    double perk_reaction_damp = 1.0;

    // A leader with its aura, bars and marks draws under 32 commands: a pooled animal never grows its list.
    Animal() : engine::Node2D("Animal") { reserve_drawing(32); }

    // Asleep (a gift's lullaby); changing it repaints the animal.
    bool sleeping() const { return sleeping_; }
    void set_sleeping(bool s) {
        if (s == sleeping_) return;
        sleeping_ = s;
        queue_redraw();
    }

    // The white flash every struck animal wears, one shared material.
    static MaterialRef white_flash();

    // Starts a new life of the node (the spawner sets the walk-in target, spawn time, speed and perk
    // factors, execute ratio and stalk target afterwards).
    void setup(int species, int id, engine::Vec2 spawn, double rest, bool rare = false, int tier = 0,
               double hp_mult = 1.0);
    // The walk clip when moving, else the idle clip; a zero heading keeps the facing.
    void update_animation(engine::Vec2 heading, bool moving);
    // Starts the species' hit reaction away from origin; herd is the sheep herd centre or (0, 0).
    void trigger_reaction(engine::Vec2 origin, engine::Vec2 herd, bool damped = false);
    // Takes hit points, starts the hit clock and returns the number of whole products taken.
    int collect(int progress, engine::Vec2 displacement, bool heavy = false, double cycle = 0.62);
    // One fade step of a departing animal; true when the fade is over.
    bool advance_departure(double delta);
    void set_animation_paused(bool paused);
    bool is_fleeing() const;
    bool is_charging_pig() const { return behavior == Behavior::PIG_CHARGE && behavior_timer > 0.0; }
    bool is_in_execute_zone() const;
    bool is_leader() const { return leader_tier > 0 || kind == SpriteArt::LEADER; }
    bool alive() const { return remaining > 0; }
    bool has_arrival_target() const {
        return std::isfinite(arrival_target.x) && std::isfinite(arrival_target.y);
    }
    // Products held: a partly taken product still counts until its last hit point goes.
    int products_held() const;

    // One roaming sub-step; idle_cursor at infinity stands for none.
    void advance(double delta, engine::Rng& rng, engine::Vec2 herd, engine::Vec2 foreign_repel = {},
                 double fever_boost = 1.0, engine::Vec2 idle_cursor = engine::Vec2::inf(),
                 double avoid_radius = 0.0, double gift_speed_mult = 1.0, double reaction_spd_mult = 1.0);

    // Steps of the roaming step, open for the tests.
    engine::Vec2 _advance_behavior(double delta, engine::Vec2 herd, double extra_speed = 1.0);
    double _advance_hit(double delta);
    double _push_progress(double age) const;
    void _move_and_clamp(engine::Vec2 movement, double delta, bool moving);
    engine::Vec2 _stabilized_heading(engine::Vec2 movement);

    void _draw(engine::Canvas& canvas) override;

  private:
    // The hit clock from its second step on (the departure runs it even for an animal with hit points).
    double run_hit_clock(double delta);
    void move_clamped(engine::Vec2 movement, double delta, bool moving, bool update_clip);
    void drift(engine::Vec2 by, double delta);
    void draw_leader_aura(engine::Canvas& canvas, double r) const;

    bool sleeping_ = false;
};

}  // namespace wendleby
