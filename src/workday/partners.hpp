// The partner animals that hunt beside the player during a workday: the sheepdog, the barn cat and the
// bird. Each is unlocked by its star-chart node and fields one unit, two from level 3 of its damage family,
// and a golden echo clone while the "partner_clones" gift runs. Units rest near the harvest circle, pick
// targets by their own priorities, run to them and strike on a fixed cadence; every strike goes through
// the harvest rules' partner hit, so products, gold and the per-partner tallies count as for the beats.
// While the dog is unlocked it also herds every animal away from the field's edges.
//
// Partners is built by the controller with the controller as `game` and owns nine unit nodes on the
// controller's animal layer. It reads the profile, the gifts and the audio manager through `game` at every
// call and keeps no pointer to them (a slot switch replaces the profile). It calls down into the harvest
// rules only (`Combat::take_partner_hit`, the `Gifts` queries); nothing in src/harvest knows of it.
//
// Every change of state happens inside `step`, which the world sub-steps call with their own lengths, so
// the partners play out the same at any tick or frame rate. The nodes and sprites only show that state.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/math.hpp"
#include "engine/node.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

class Animal;
class Game;

// One unit on the field: its shadow disc and pulsing ring at (0, 1), under its one sprite child.
class PartnerUnit : public engine::Node2D {
  public:
    PartnerUnit(std::string name, int pid, int slot);

    int pid = 0;
    int slot = 0;
    ArtSprite* sprite = nullptr;
    double anim_clock = 0.0;  // copied from the partners on every update; drives the ring's pulse

    double shadow_radius = 0.0;
    engine::Color shadow_color;
    double ring_radius = 0.0;
    int ring_segments = 0;
    engine::Color ring_color;
    double pulse_base = 0.0;   // ring alpha = pulse_base + 0.14 sin(pulse_rate t)
    double pulse_rate = 0.0;

    double ring_alpha() const;
    void _draw(engine::Canvas& canvas) override;
};

class Partners {
  public:
    enum PartnerId : int { DOG = 0, CAT = 1, BIRD = 2 };

    // --- per-partner constants, by partner id ---
    static constexpr std::array<std::string_view, 3> UNLOCK_NODES = {"S2", "S9", "S10"};
    static constexpr std::array<std::string_view, 3> PARTNER_UPGRADE_STATS = {"P1", "P2", "P3"};
    static constexpr std::array<std::string_view, 3> DAMAGE_KEYS = {"dog_damage", "cat_damage", "bird_damage"};
    static constexpr std::array<double, 3> SPEEDS = {105.0, 138.0, 175.0};
    static constexpr std::array<double, 3> ATTACK_RANGES = {18.0, 20.0, 18.0};
    static constexpr std::array<double, 3> INTERVALS = {0.85, 0.52, 0.95};
    static constexpr std::array<double, 3> WARMUP_COOLDOWNS = {0.45, 0.3, 0.6};
    static constexpr std::array<double, 3> SECOND_COOLDOWNS = {0.67, 0.52, 0.82};
    static constexpr std::array<std::string_view, 3> PARTNER_COLORS = {"#ffd599", "#ffb5c2", "#9ee8ff"};
    static constexpr std::string_view CLONE_COLOR = "#ffe37d";
    static constexpr std::array<std::string_view, 3> SFX_KEYS = {"dog", "cat", "bird"};
    static constexpr std::array<double, 3> SFX_VOLUMES = {-12.0, -13.0, -14.0};
    static constexpr std::array<double, 3> SFX_THROTTLES = {3.6, 4.4, 4.6};

    // --- other constants ---
    static constexpr double ACTION_DURATION = 0.18;
    static constexpr int CLONE_SLOT = 2;
    static constexpr int STATE_SIZE = 9;
    static constexpr double BIRD_SPLASH_RADIUS = 26.0;
    static constexpr double BIRD_SPLASH_RATIO = 0.55;
    static constexpr double EDGE_MARGIN = 38.0;
    static constexpr double FEVER_CADENCE = 1.28;
    static constexpr double CLONE_DAMAGE_RATIO = 0.6;
    static constexpr double SIBLING_PENALTY = 35.0;
    static constexpr double STEER_CAP = 34.0;
    static constexpr int MAX_SPLASH = 2;
    static constexpr int MAX_QUEUE = STATE_SIZE;

    // Start points of a day as offsets from the field's centre (240, 150.5), and rest points as offsets
    // from the circle's centre, by uid (slots 0 and 1; the clones' rest points follow).
    static constexpr engine::Vec2 FIELD_CENTER{240.0, 150.5};
    static constexpr std::array<engine::Vec2, 6> START_OFFSETS = {
        {{-26, 12}, {24, 14}, {0, -18}, {-38, -12}, {36, -10}, {18, -28}}};
    static constexpr std::array<engine::Vec2, 9> REST_OFFSETS = {
        {{-24, 14}, {24, 12}, {0, -20}, {-36, -10}, {36, -8}, {16, -28}, {-58, -26}, {58, -25}, {12, 52}}};

    // --- the look of the units, by partner id ---
    static constexpr std::array<std::string_view, 9> NODE_NAMES = {
        "PartnerDog",      "PartnerCat",      "PartnerBird",      "PartnerDog2",     "PartnerCat2",
        "PartnerBird2",    "PartnerDog2Echo", "PartnerCat2Echo", "PartnerBird2Echo"};
    static constexpr std::array<std::string_view, 3> SPRITE_NAMES = {"DogSprite", "CatSprite", "BirdSprite"};
    static constexpr std::array<double, 3> SHADOW_RADII = {8.0, 6.5, 5.5};
    static constexpr std::array<engine::Color, 3> SHADOW_COLORS = {
        engine::Color{0.08f, 0.15f, 0.1f, 0.28f}, engine::Color{0.08f, 0.15f, 0.1f, 0.26f},
        engine::Color{0.08f, 0.14f, 0.16f, 0.24f}};
    static constexpr std::array<double, 3> RING_RADII = {9.5, 8.0, 7.5};
    static constexpr std::array<int, 3> RING_SEGMENTS = {24, 22, 20};
    static constexpr std::array<double, 3> RING_PULSE_BASE = {0.38, 0.36, 0.34};
    static constexpr std::array<double, 3> RING_PULSE_RATE = {4.0, 4.6, 5.0};
    // Ring colours by uid: the first units, the second units, every clone.
    static constexpr std::array<engine::Color, 9> RING_COLORS = {
        engine::Color{1.0f, 0.84f, 0.56f}, engine::Color{1.0f, 0.72f, 0.78f}, engine::Color{0.62f, 0.91f, 1.0f},
        color_rgb(0xffbf70),               color_rgb(0xb8ccff),               color_rgb(0xffe37d),
        color_rgb(0xffe18b),               color_rgb(0xffe18b),               color_rgb(0xffe18b)};
    // Sprite tones by uid (the second units' go above 1; the renderer adds the excess in a second pass).
    static constexpr std::array<engine::Color, 9> UNIT_COAT_TINTS = {
        engine::Color{1, 1, 1, 1},           engine::Color{1, 1, 1, 1},
        engine::Color{1, 1, 1, 1},           engine::Color{1.12f, 0.88f, 0.64f, 1.0f},
        engine::Color{0.84f, 0.92f, 1.14f, 1.0f}, engine::Color{1.15f, 0.96f, 0.58f, 1.0f},
        engine::Color{1.0f, 0.9f, 0.48f, 0.71f},  engine::Color{1.0f, 0.9f, 0.48f, 0.71f},
        engine::Color{1.0f, 0.9f, 0.48f, 0.71f}};
    static constexpr double DOG_SCALE_FACTOR = 0.94;
    static constexpr engine::Vec2 CAT_OFFSET{-18, -31};
    static constexpr double CAT_SCALE = 0.85;
    static constexpr engine::Vec2 BIRD_OFFSET{-16, -16};
    static constexpr double BIRD_SCALE = 0.8;

    // --- pure rules on plain values ---
    // A strike's damage: max(1, round(base x factor)) when base > 0, else 0.
    static int strike_damage(int base, double factor);
    // A clone's share of a strike, at least 1.
    static int clone_damage(int damage);
    // The bird's splash of a strike, at least 1.
    static int splash_damage(int damage);
    // Inside the 38 px band along the field's edges.
    static bool in_edge_band(engine::Vec2 p);
    // The three target scores (before the sibling penalty).
    static double dog_score(double dist, bool in_edge_band, bool fleeing);
    static double cat_score(double dist, int remaining, int total);
    static double bird_score(double dist, int kind, int leader_tier, bool golden, int remaining);
    // The herding push of one step on an animal at p (zero outside the edge band).
    static engine::Vec2 herding_push(engine::Vec2 p, int serial, int kind, int p1_level, double dt);
    // The steer after a push, capped at 34 (which also cuts a larger steer it had).
    static engine::Vec2 herded_steer(engine::Vec2 steer, engine::Vec2 push);
    // The rest point of a unit around the circle's centre.
    static engine::Vec2 rest_point(int uid, engine::Vec2 circle);
    // The four-way facing of a heading; a short heading keeps the facing.
    static int heading_facing(engine::Vec2 heading, int facing);
    // The unit vector from a unit to its target; (-1, 0) facing left, else (1, 0), when they coincide.
    static engine::Vec2 strike_direction(engine::Vec2 from, engine::Vec2 to, int facing);
    // Splash order: nearer first, equal distances (within the tolerance) by the lower serial.
    static bool splash_before(double d2_a, int serial_a, double d2_b, int serial_b);
    // A candidate replaces the best target so far.
    static bool better_target(double score, int serial, double best_score, int best_serial);

    explicit Partners(Game& owner);
    Partners(const Partners&) = delete;
    Partners& operator=(const Partners&) = delete;

    Game& game;

    // --- what the controller calls ---
    void setup(engine::Node2D& animal_layer);
    void reset();
    void activate();
    void step(double dt);
    void set_paused(bool is_paused);

    // --- queries ---
    bool is_unlocked(int pid) const;
    int active_unit_count(int pid) const;
    bool is_unit_active(int pid, int slot) const;
    int damage_for(int pid) const;
    // The rest point of a unit around the controller's circle.
    engine::Vec2 _idle_anchor(int uid) const;

    // --- per-unit state, by uid = slot x 3 + partner id ---
    std::array<engine::Vec2, STATE_SIZE> positions{};
    std::array<double, STATE_SIZE> cooldowns{};
    std::array<double, STATE_SIZE> action_timers{};
    std::array<engine::Vec2, STATE_SIZE> action_dirs{};
    std::array<int, STATE_SIZE> facings{};
    std::array<PartnerUnit*, STATE_SIZE> unit_nodes{};
    // --- object state ---
    std::array<double, 3> sfx_cooldowns{};
    double anim_clock = 0.0;
    bool paused = false;
    bool clones_were_active = false;

  private:
    struct Strike {
        int uid = 0;
        Animal* target = nullptr;
        std::array<Animal*, MAX_SPLASH> splash{};
        int splash_count = 0;
    };

    void _apply_dog_edge_herding(double dt);
    Animal* _select_target(int pid, engine::Vec2 from, const std::array<Animal*, 3>& claimed,
                           int claimed_count) const;
    int _find_bird_splash_targets(const Animal& main, int cap, std::array<Animal*, MAX_SPLASH>& out) const;
    void _resolve(const Strike& strike, double damage_factor);
    void _play_partner_sfx(int pid);
    void _sync_visual(int uid, engine::Vec2 heading, bool moving);
    PartnerUnit* _make_unit_node(int uid);

    std::array<Strike, MAX_QUEUE> queue_{};
    int queue_count_ = 0;
};

}  // namespace wendleby
