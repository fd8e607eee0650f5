// The working side of the lucky gifts: the boxes that drop on the field, their hits and the 0.6 s opening
// roll, the activation of the buff a box grants with every one-time effect, the gold that gifts pay under
// the day's cap, and the objects the buffs leave on the field (coins, coin rain, honey, meteors, waves,
// the mirror ring's history, the treasure beast's coin bursts) with the two layers that draw them.
//
// The buff table, the rolls and every value rule are the pure `Gifts` of src/harvest; the running buffs
// live in the controller's `game.gifts`. The harvest rules reach this object only through `GiftField`.
//
//   gift_boxes.cpp        lifecycle, boxes, hits, the roll, activation and the one-time effects
//   gift_boxes_field.cpp  the field objects' pieces of `step`, the beast's coins, the mirror ring
//   gift_boxes_draw.cpp   `GiftVisualNode` and the drawing of both layers
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/node.hpp"
#include "engine/rng.hpp"
#include "harvest/combat.hpp"
#include "harvest/gifts.hpp"

namespace wendleby {

class Animal;
class Game;

class GiftBoxes final : public GiftField {
  public:
    struct Box {
        engine::Vec2 pos;
        double age = 0.0;
        int hits_left = 1;
        int hits_max = 1;
        double hit_flash = 0.0;
        int quality = 0;
        bool no_split = false;
    };
    struct Roll {
        engine::Vec2 pos;
        double elapsed = 0.0;
        std::string_view buff_id;
        int quality = 0;
        bool no_split = false;
    };
    struct Coin {
        engine::Vec2 pos;
        engine::Vec2 vel;
        double age = 0.0;
        int64_t val = 0;
        bool magnet = false;
    };
    struct RainPicture {
        engine::Vec2 origin;
        double age = 0.0;
    };
    struct Wave {
        engine::Vec2 pos;
        double age = 0.0;
        double life = 0.42;
        double max_r = 0.0;
        engine::Color color;
        int clip = Fx::SOUND_WAVE;
    };
    struct Patch {
        engine::Vec2 pos;
        double age = 0.0;
    };
    struct Meteor {
        engine::Vec2 pos;
        double age = 0.0;
        double warn = 0.45;
    };

    // The two drawing layers: the ground layer under the animals, the top layer over them.
    class GiftVisualNode final : public engine::Node2D {
      public:
        GiftVisualNode(GiftBoxes* owner, bool ground);
        void _draw(engine::Canvas& canvas) override;
        GiftBoxes* owner_ref = nullptr;
        double pulse = 0.0;
        bool ground_only = false;
    };

    static constexpr std::string_view COIN_TEX = "assets/icons/coin.png";
    static constexpr std::string_view HONEY_TEX = "assets/vfx/gift_honey.png";
    static constexpr std::string_view SCARECROW_TEX = "assets/vfx/gift_scarecrow.png";
    static constexpr std::string_view DICE_TEX = "assets/pixel_search/tech-l2-pool.png";
    static constexpr std::string_view WAND_TEX = "assets/pixel_search/tech-l3-boost.png";
    static constexpr std::array<std::string_view, 3> BOX_TEXTURES = {
        "assets/pixel_search/gift-box-normal.png", "assets/pixel_search/gift-box-golden.png",
        "assets/pixel_search/gift-box-cursed.png"};
    static constexpr int COIN_LIMIT = 48;  // meteors and the beast add coins only below this
    static constexpr int MAX_HONEY = 16;
    static constexpr int MAX_RAIN = 2;
    static constexpr double COIN_LIFE = 3.2;
    static constexpr double HONEY_LIFE = 2.4;
    static constexpr double HISTORY_SECONDS = 0.85;

    explicit GiftBoxes(Game& owner);
    GiftBoxes(const GiftBoxes&) = delete;
    GiftBoxes& operator=(const GiftBoxes&) = delete;
    ~GiftBoxes() override;

    Game& game;
    // The source of every draw; none means `gift_rng`.
    Draws* draws = nullptr;

    // ---- lifecycle ----
    // Makes the ground and the top layer under parent (freeing earlier ones) and reserves every list.
    void setup(engine::Node* parent_layer);
    void reset_day();
    void clear_visuals();
    void step(double delta);

    // ---- boxes and buffs ----
    bool spawn_box(engine::Vec2 custom_pos = engine::Vec2::inf(), int forced_quality = -1,
                   bool no_split = false, int forced_hits = -1);
    BoxHit try_hit_box(engine::Vec2 center, double hit_radius, int pulse_seq = -1) override;
    // The row of the activated buff; none for an unknown id (nothing happens then).
    const BuffDef* _activate_buff_internal(std::string_view buff_id, engine::Vec2 origin, bool notify_callout,
                                           bool no_split = false);
    int64_t _grant_gift_gold(int64_t amount);
    void _spawn_coin_fountain(engine::Vec2 origin, double day_sec, double p_scale);
    void _drain_summons();
    void _trigger_fever_boost(engine::Vec2 origin, int charge_amt, int64_t fallback_gold);
    void _trigger_golden_stampede();

    // ---- the harvest rules' field operations ----
    int on_treasure_beast_hit(const Animal& animal, bool is_heavy = false) override;
    engine::Vec2 mirror_ring_pos() const override;
    void trigger_wave_visual(engine::Vec2 origin, double max_r, engine::Color color,
                             int clip = Fx::SOUND_WAVE) override;

    // ---- what the world motion asks ----
    double honey_speed_mult(engine::Vec2 pos) const;
    // The lure point while the lure runs, else the point at infinity.
    engine::Vec2 lure_target() const;

    // ---- drawing ----
    void draw_ground_on(engine::Canvas& canvas);
    void draw_on(engine::Canvas& canvas);
    void _draw_coin_rain(engine::Canvas& canvas, engine::Vec2 origin, double age);

    // ---- state ----
    GiftVisualNode* ground_node = nullptr;
    GiftVisualNode* layer_node = nullptr;
    std::vector<Box> active_boxes;
    std::optional<Roll> roll_state;
    std::vector<int> summon_queue;
    engine::Vec2 lure_point = engine::Vec2::inf();
    double lure_timer = 0.0;
    double treasure_beast_expire = 0.0;
    engine::Rng gift_rng;
    double next_spawn_in = 0.0;
    int opened_count = 0;
    int double_edge_count = 0;
    int _hit_pulse_mark = -1;
    std::vector<Coin> dropped_coins;
    std::vector<RainPicture> coin_rain;
    std::vector<Wave> wave_effects;
    CursorHistory cursor_history;
    std::vector<Patch> honey_patches;
    std::vector<Meteor> meteors;
    engine::Vec2 _honey_last_pos = engine::Vec2::inf();
    double _meteor_cd = 0.0;
    int _treasure_hit_pulse = -1;

  private:
    GiftUpgrades upgrades() const;
    Draws& rolls();
    double uniform(double a, double b);
    double workday_sec() const;
    void redraw_top();
    void redraw_ground();
    void play(std::string_view key, double db, double pitch, double jitter, double gap);
    void number(engine::Vec2 at, std::string_view fmt_gold, int64_t paid, std::string_view color);
    void complete_roll();
    void add_field_coin(engine::Vec2 pos, int64_t val, double speed_lo, double speed_hi);

    // step pieces (gift_boxes_field.cpp)
    void _step_rain(double delta);
    void _step_history();
    void _step_coins(double delta);
    void _step_beast();
    void _step_waves(double delta);
    void _step_honey(double delta);
    void _step_meteors(double delta);
    void _step_meteor_shower(double delta);

    RngDraws world_draws_;
    std::string text_;
    std::vector<MeteorCandidate> candidates_;
    std::vector<engine::Vec2> box_positions_;
};

}  // namespace wendleby
