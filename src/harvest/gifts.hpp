// The lucky gifts' rules: the table of 33 buffs, the running timed buffs, the two rolls that choose a box's
// quality and its buff, the lookups that turn the gift upgrades into cooldowns, caps, tiers and scales, the
// queries through which running buffs change the harvest, the motion, the partners and the fever, and the
// gift pool's popover text.
//
// Everything here is pure: the rules read a `GiftUpgrades` record taken from the profile and a list of
// running buffs, and the rolls draw from the source they are handed. With no buff running every query
// answers its neutral value (factors 1, bonuses 0, flags false), which is also what the controller answers
// while no gift object exists.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "harvest/combat.hpp"

namespace wendleby {

class Progression;

// The quality of a gift box; it indexes the box pictures.
enum class BoxQuality : int { NORMAL = 0, GOLDEN = 1, CURSED = 2 };

// One row of the buff table.
struct BuffDef {
    std::string_view id;
    std::string_view name;
    std::string_view short_label;
    int tier = 0;
    double duration = 0.0;
    bool double_edge = false;
    bool grand = false;
    bool instant = false;
    std::string_view color;  // "#rrggbb"
    std::string_view desc;
};

// A running timed buff.
struct ActiveBuff {
    std::string_view id;
    double remaining = 0.0;
    double duration = 0.0;
};

// One running timed buff as the run display's strip shows it.
struct GiftHudEntry {
    std::string id;
    std::string name;
    std::string short_label;
    bool double_edge = false;
    engine::Color color;
    double remaining = 0.0;
    double duration = 0.0;
};

// What the gift rules need of the profile.
struct GiftUpgrades {
    double cooldown_value = 16.0;  // "gift_cooldown"
    double core_cd_reduction = 0.0;
    int l3_rank = 0;
    int core_extra_cap = 0;
    int pool_tier = 0;            // "gift_pool_tier"
    double duration_value = 1.0;  // "gift_duration_mult"
    double core_dur_bonus = 0.0;
    double power_bonus = 0.0;     // "gift_power_bonus"
    double golden_chance = 0.10;  // "gift_golden_chance"
    int hits_value = 2;           // "gift_hits"

    static GiftUpgrades of(const Progression& profile);
};

// The part of the gift boxes the harvest rules reach: the box hit of a beat, the treasure beast's coins, the
// mirror ring and the wave pictures. The boxes themselves live with the controller; with no field every
// answer is empty (no hit, no ring, no wave, no coins).
struct BoxHit {
    bool hit = false;
    bool broken = false;
    int quality = -1;          // when hit
    std::string_view buff_id;  // when broken
};

class GiftField {
  public:
    virtual ~GiftField() = default;
    virtual BoxHit try_hit_box(engine::Vec2 center, double hit_radius, int pulse_seq = -1) = 0;
    // The coins the beast bursts for this hit; 0 when the animal is not the beast or it burst this beat.
    virtual int on_treasure_beast_hit(const Animal& animal, bool is_heavy = false) = 0;
    // Where the mirror ring stands; the point at infinity while the mirror gift does not run.
    virtual engine::Vec2 mirror_ring_pos() const = 0;
    virtual void trigger_wave_visual(engine::Vec2 origin, double max_r, engine::Color color,
                                     int clip = Fx::SOUND_WAVE) = 0;
};

// One circle position of the cursor history.
struct CursorSample {
    double t = 0.0;
    engine::Vec2 pos;
};

// The recent circle positions, oldest first, in a fixed ring: a full ring drops its oldest sample, so
// recording never allocates. 512 samples hold far more than 0.85 s of world sub-steps.
class CursorHistory {
  public:
    static constexpr size_t CAPACITY = 512;
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const CursorSample& operator[](size_t i) const { return ring_[(head_ + i) % CAPACITY]; }
    void push(CursorSample s);
    void pop_front();
    void clear() { head_ = count_ = 0; }

  private:
    std::array<CursorSample, CAPACITY> ring_{};
    size_t head_ = 0;
    size_t count_ = 0;
};

// One coin of a coin-rain picture as it is drawn.
struct RainCoin {
    bool visible = false;
    double t = 0.0;  // seconds since this coin's wave started
    double x = 0.0, y = 0.0;
    double landing = 0.0;
    double fall = 0.0;
    double alpha = 0.0;
    bool streak = false;  // still falling: a streak, not yet the landing glint
    double bounce = 0.0;  // the landing glint's time b
    int width = 0;        // the spinning coin's width
};

// What the meteor's aim looks at of one animal.
struct MeteorCandidate {
    engine::Vec2 pos;
    bool alive = false;       // hit points left
    bool walking_in = false;  // still walking to its entry target
};

struct PopoverInfo {
    std::string title;
    std::string body;
};

class Gifts {
  public:
    static constexpr double BOX_LIFETIME = 12.0;
    static constexpr double ROLL_SECONDS = 0.6;
    static constexpr double SAFE_SPAWN_MIN_DIST = 65.0;
    static constexpr double BOX_BASE_HIT_RADIUS = 18.0;
    static constexpr int MAX_ACTIVE_BUFFS = 3;
    static constexpr double MIRROR_DELAY_SEC = 0.35;
    static constexpr double LURE_RADIUS = 110.0;
    static constexpr double METEOR_RADIUS = 28.0;
    static constexpr double COIN_RAIN_TIME = 1.25;
    static constexpr int SUMMON_COUNT = 4;
    static constexpr int MAX_SUMMON_QUEUE = 8;
    static constexpr int BUFF_COUNT = 33;
    // The box pictures by BoxQuality: normal, golden, cursed.
    static constexpr std::array<std::string_view, 3> BOX_TEXTURES{"assets/pixel_search/gift-box-normal.png",
                                                                  "assets/pixel_search/gift-box-golden.png",
                                                                  "assets/pixel_search/gift-box-cursed.png"};

    static const std::array<BuffDef, BUFF_COUNT>& buffs();
    // The row with that id; none for an unknown id.
    static const BuffDef* buff_def(std::string_view id);
    static PopoverInfo pool_popover_info(const Progression& profile);

    // --- upgrade lookups ---
    static double spawn_cooldown(const GiftUpgrades& u);
    static int max_concurrent_boxes(const GiftUpgrades& u);
    static int pool_tier(const GiftUpgrades& u) { return std::clamp(u.pool_tier, 0, 3); }
    static double duration_mult(const GiftUpgrades& u) { return u.duration_value + u.core_dur_bonus; }
    static double power_scale(const GiftUpgrades& u) { return 1.0 + u.power_bonus; }
    static int required_hits(const GiftUpgrades& u) { return u.hits_value; }

    // Seconds before the first box of a day: the cooldown × 0.42 within 3.5 to 6.8.
    static double first_drop_delay(const GiftUpgrades& u);

    // --- timed entries, gold and coin values (plain values; round is half away from zero) ---
    // Opens a timed buff of length d: a running entry of the id is stretched in place, otherwise a new entry
    // is appended, the oldest going first when MAX_ACTIVE_BUFFS run.
    static void merge_timed_entry(std::vector<ActiveBuff>& entries, std::string_view id, double d);
    // What gift gold pays for `amount` under the day's cap, given the direct gift gold paid so far.
    static int64_t gift_gold_payment(int64_t amount, int64_t harvest_raw, int day_seconds,
                                     int64_t paid_so_far);
    static int64_t fountain_coin_value(double day_sec, int64_t harvest_raw, double s);
    static int64_t shower_gold(double day_sec, int64_t harvest_raw, double s);
    static int64_t meteor_coin_value(double day_sec, int64_t harvest_raw, double s);
    static int64_t beast_coin_value(double day_sec, int64_t harvest_raw, double s);
    // A new box's place: up to 20 tries (x, then y) at least 65 from the circle and 36 from every box, else
    // the farthest of the tries and the area's corners from the circle.
    static engine::Vec2 pick_spawn_position(Draws& draws, engine::Vec2 circle,
                                            std::span<const engine::Vec2> boxes);
    // The mirror ring's place over the history at this clock (the circle when the history is empty).
    static engine::Vec2 mirror_lookup(const CursorHistory& history, double clock, engine::Vec2 circle);
    // Coin k (0 to 17) of a coin-rain picture falling toward origin_x, at the picture's age.
    static RainCoin coin_rain_coin(double origin_x, double age, int k);
    // The meteor's aim: the first live, settled animal with the most live animals within 28 px (itself and
    // walk-ins counted); none (the point at infinity) without candidates.
    static engine::Vec2 meteor_target(std::span<const MeteorCandidate> animals);

    // --- pools and rolls ---
    static std::vector<std::string_view> eligible_pool_ids(int pool_tier);
    // Draws 2 numbers at pool tier 3 while no cursed box lies on the field, else 1.
    static BoxQuality roll_box_quality(int pool_tier, double golden_chance, bool cursed_on_field,
                                       Draws& draws);
    // quality -1 keeps every row; a mini box (no_split) never grants the nested boxes.
    static std::string_view roll_random_buff_id(int pool_tier, int quality, bool no_split, Draws& draws);
    // The ids a box of that quality can grant (the kept rows of the buff roll, before the fallbacks).
    static std::vector<std::string_view> pool_for(int pool_tier, int quality, bool no_split);

    // --- the running buffs and the queries on them (s = power_scale) ---
    Gifts() = default;
    explicit Gifts(double scale) : scale(scale) {}
    double scale = 1.0;
    std::vector<ActiveBuff> active_buffs;  // oldest first

    bool has_active(std::string_view id) const;
    // One entry per running buff (remaining above 0), oldest first. The filling form reuses the list's
    // storage, for the run display's feed on every tick.
    std::vector<GiftHudEntry> active_hud_list() const;
    void active_hud_list(std::vector<GiftHudEntry>& out) const;
    double damage_mult() const;
    double radius_mult() const;
    double crit_bonus() const;
    double beat_mult() const;
    double value_mult() const;
    double panic_gold_mult() const;
    double reaction_speed_mult() const;
    double animal_speed_mult() const;
    double partner_speed_mult() const;
    double partner_damage_mult() const;
    bool partner_clones_active() const { return has_active("partner_clones"); }
    double fever_gain_mult() const;
    double golden_spawn_mult() const;
    double bonus_star_chance() const;
    int group_threshold_delta() const { return has_active("group_echo") ? -1 : 0; }
    double group_bonus_mult() const;
    bool heavy_every_two() const { return has_active("heavy_every_two"); }
    bool chain_arc_active() const { return has_active("chain_lightning"); }
    double chain_arc_ratio() const { return 0.35 * scale; }
    bool heavy_ripple_active() const { return has_active("heavy_ripple"); }
    bool tool_resonance_active() const { return has_active("tool_resonance"); }
    bool hourglass_surge_active() const { return has_active("hourglass_surge"); }
    bool sleep_active() const { return has_active("lullaby_sleep"); }
    bool vortex_active() const { return has_active("magnet_vortex"); }
    bool whistle_active() const { return has_active("herd_whistle"); }
    // 0.48 within 13 px (inclusive) of any honey patch, else 1.
    static double honey_speed_mult(engine::Vec2 pos, std::span<const engine::Vec2> patches);
};

}  // namespace wendleby
