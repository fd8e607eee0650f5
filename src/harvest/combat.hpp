// The harvest rules: how long a beat lasts, how large the harvest circle is, where the lasso's inner ring
// lies and how it pulls, which animals a beat reaches and which formation they make, and the day's income.
//
// Combat is built once by the controller with the controller as `game` and keeps no other state. Every
// rule that can be is a pure function of plain values (the static `*_of` and `*_for` functions), so the
// rules are tested without a controller; the members read the run state and the profile through `game`
// and hand them to those functions. The beat itself (`harvest`) strikes what the circle holds.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/rng.hpp"
#include "scenery/fx.hpp"

namespace wendleby {

class Animal;
class Game;
class GiftField;
class Progression;

// What a beat found inside the circle. A default record is the empty formation.
struct Formation {
    int count = 0;    // animals in the target list
    int species = 0;  // distinct species among them (every herd leader counts as species 6)
    double bonus = 0.0;
    double mult = 1.0;  // 1 + min(bonus, 1.8)
    bool lone = false;
    bool pure = false;
    bool diverse = false;
    bool swarm = false;
    double pure_value_mult = 1.0;

    bool any() const { return lone || pure || diverse || swarm; }
    bool operator==(const Formation&) const = default;
};

// The ranks of the four formation families C1 to C4.
struct FormationRanks {
    int c1 = 0, c2 = 0, c3 = 0, c4 = 0;
};

// The day's income split for the results screen.
struct Breakdown {
    int64_t base = 0;
    int64_t group = 0;
    int64_t fever = 0;
    int64_t leader = 0;
    int64_t total = 0;
    double extra_seconds = 0.0;
    std::array<int64_t, 3> partner_gold{};  // by partner id dog 0, cat 1, bird 2
    std::array<int, 3> partner_pct{};       // share of total, 0 to 100
    int partner_mvp = -1;                   // -1 when no partner earned gold or dealt damage
    bool operator==(const Breakdown&) const = default;
};

// Where the harvest rules take their random numbers from. The day draws from the controller's world
// generator; a test hands in a scripted source to fix every roll and count them.
class Draws {
  public:
    virtual ~Draws() = default;
    // Uniform in [0, 1).
    virtual double randf() = 0;
    // Uniform in [a, b], both ends included.
    virtual int64_t randi_range(int64_t a, int64_t b) = 0;
};

// Draws from an engine generator.
class RngDraws final : public Draws {
  public:
    explicit RngDraws(engine::Rng& rng) : rng_(&rng) {}
    double randf() override { return rng_->randf(); }
    int64_t randi_range(int64_t a, int64_t b) override { return rng_->randi_range(a, b); }

  private:
    engine::Rng* rng_;
};

// An animal remembered across ticks: animals are pooled, so the node alone could be a later animal; the
// serial of the day tells them apart.
struct AnimalRef {
    Animal* animal = nullptr;
    int serial = -1;
    bool is(const Animal& a) const;
    void clear() { *this = {}; }
};

// What the award of one finished animal reports.
struct FinishAward {
    bool rare = false;
    bool leader = false;
};

class Combat {
  public:
    // --- constants of the harvest rules (species-indexed lists by species id 0 to 7) ---
    static constexpr std::array<int, 8> PRICE_PER_PRODUCT = {1, 56, 2100, 860, 185, 13, 280, 4};
    static constexpr std::array<int, 3> LEADER_PRICE_PER_PRODUCT = {280, 900, 2800};
    static constexpr double LEADER_HIT_CAP_RATIO = 0.11;
    static constexpr double STAFF_REACH = 7.0;
    static constexpr double STAFF_OUTER_MULTIPLIER = 0.6;
    static constexpr std::array<double, 8> STAFF_PULL = {7.0, 5.5, 2.5, 4.5, 4.5, 6.0, 2.0, 7.5};
    static constexpr double CHASE_DISTANCE = 18.0;
    static constexpr double MIN_BASE_CYCLE = 0.52;
    static constexpr double MIN_BURST_CYCLE = 0.35;
    static constexpr double BURST_RATE = 1.55;
    static constexpr double MIN_FEVER_CYCLE = 0.38;
    static constexpr double FEVER_BURST_RATE = 1.4;
    static constexpr double FEVER_RADIUS_MULT = 1.05;
    static constexpr double FEVER_VALUE_MULT = 1.25;
    static constexpr int WRIST_MAX_STACKS = 6;
    static constexpr double WRIST_BURST_TIME = 2.4;
    static constexpr double SHAKE_TIME = 0.1;
    static constexpr double SWEEP_TIME = 0.22;
    static constexpr int MAX_BURSTS_PER_PULSE = 18;
    static constexpr std::array<std::string_view, 3> PARTNER_NUM_COLORS = {"#ffd599", "#ffb5c2", "#9ee8ff"};
    static constexpr std::array<double, 3> PARTNER_PUSH_SCALE = {0.22, 0.18, 0.0};
    // Floors of a beat while a gift shortens it (gift beat factor below 1): burst, fever, plain.
    static constexpr double GIFT_MIN_BURST_CYCLE = 0.32;
    static constexpr double GIFT_MIN_FEVER_CYCLE = 0.34;
    static constexpr double GIFT_MIN_BASE_CYCLE = 0.36;
    static constexpr double MIN_RADIUS = 10.0;
    static constexpr double MIN_STAFF_INNER = 11.0;

    // Tool indices.
    static constexpr int HAND = 0, LASSO = 1, SHEARS = 2, TWIN_PALMS = 3;

    explicit Combat(Game& owner);
    Combat(const Combat&) = delete;
    Combat& operator=(const Combat&) = delete;

    Game& game;
    // The source of every roll of these rules; none means the controller's world generator `rng`.
    Draws* draws = nullptr;
    // The gifts' treasure beast; empty while no such beast is on the field.
    AnimalRef treasure_beast;
    // The gift boxes on the field; none answers no hit, no ring, no wave and no coins.
    GiftField* gift_field = nullptr;

    // --- pure rules ---
    // Seconds of one beat: interval is the N2 beat interval, gift_mult the gift beat factor (1 without
    // gifts); the twin palms' burst wins over a fever, and neither divides the beat twice.
    static double cycle_of(double interval, double gift_mult, bool twin_palms_burst, bool fever);
    // The circle before tool and gift factors.
    static double base_radius_of(double range, double core_bonus, bool fever);
    // The circle of a tool around a base radius, never below MIN_RADIUS.
    static double radius_of(int tool_index, double base, double gift_mult);
    static double staff_inner_radius_of(double base);
    // The lasso's pull on an animal at `position` toward `center` (the zero vector on the centre).
    static engine::Vec2 staff_pull_of(engine::Vec2 center, engine::Vec2 position, int kind, bool leader,
                                      bool heavy, double inner, int s6_rank);
    // The formation of animals of the given species ids (herd leaders given as 6).
    static Formation formation_of(std::span<const int> kinds, const FormationRanks& ranks);
    // "少怪", "纯群", "混群×n", "群收" for the flags that hold, joined by single blanks; "" when none holds.
    static std::string formation_badges(const Formation& form);
    // The same written into `out` (replacing its content), reusing its storage.
    static void formation_badges_into(const Formation& form, std::string& out);
    // The day's income: raw product gold raised by the value percentage plus the group bonus, and the X2
    // factor once a herd leader fell.
    static int64_t income_of(int64_t raw_value, double value_pct, int64_t group_bonus, int64_t leader_count,
                             int x2_rank);

    // --- queries on the running day (no side effects) ---
    double cycle() const;
    double base_radius() const;
    double radius() const;
    double staff_inner_radius() const;
    engine::Vec2 staff_displacement(const Animal& animal) const;
    // The animals of the field list, in its order, with hit points left and within rad of center (the
    // boundary counts as inside).
    std::vector<Animal*> collect_targets(engine::Vec2 center, double rad) const;
    // The same into a list the caller keeps, so a query every tick allocates nothing.
    void collect_targets_into(engine::Vec2 center, double rad, std::vector<Animal*>& out) const;
    Formation evaluate_formation(std::span<Animal* const> targets) const;
    int64_t estimated_income() const;
    Breakdown income_breakdown() const;

    // --- hits, products and gold ---
    // The player's side of one hit: push, hit points, products, gold and the hit effect; appends the animal
    // to `finished` when this hit brought it to 0. Returns the products taken.
    int take(Animal& animal, int progress, engine::Vec2 origin, std::vector<Animal*>& finished,
             bool direct = false, double value_mult = 1.0, int impact_clip = Fx::HIT);
    // One partner attack (0 dog, 1 cat, 2 bird); awards every animal it finishes.
    int take_partner_hit(Animal& animal, int progress, engine::Vec2 origin, int partner_idx);
    // The partner side of a hit without the awards.
    int _apply_partner_damage(Animal& animal, int progress, engine::Vec2 origin, int partner_idx,
                              std::vector<Animal*>& finished, bool show_number);
    // Prices the products of one hit and books the gold.
    void _credit_collected_products(Animal& animal, int taken, double value_mult, int partner_idx = -1);
    // The closest animal to origin; on a tie the lower serial. None for an empty list.
    static Animal* nearest(engine::Vec2 origin, std::span<Animal* const> choices);
    // "9999", "1.0万", "1.0亿".
    static std::string _short_gold(int64_t n);
    // The star chart's line for a node at its own rank (combat_describe.cpp); "" for a family without one.
    static std::string describe_node(const Progression& profile, std::string_view id, int rank, bool complete);
    static std::string _describe_early_species(const Progression& profile, int kind, int cur, int next,
                                               bool complete);
    // The price of one hit's products before the fever and the multipliers: unit price, golden triple.
    static int64_t product_price_of(int kind, int leader_tier, bool golden, int taken);

    // --- finished animals and chains ---
    FinishAward _award_finished_animal(Animal& animal, std::vector<Animal*>& finished, int partner_idx);
    engine::Vec2 _sheep_herd_center() const;
    static Animal* _toughest_in(std::span<Animal* const> choices, const Animal* exclude);
    void resonate(Animal& start, int progress, int jumps, std::vector<Animal*>& finished,
                  std::span<Animal* const> skip, double value_mult = 1.0, double max_dist = 54.0,
                  bool is_overflow = false);

    // --- gift strikes ---
    // The strikes that follow every beat while the controller has gifts: the heavy ripple and the tool
    // resonance (the mirror ring joins when its ring exists on the field).
    void _trigger_gift_pulse_extras(std::span<Animal* const> primary_targets);
    void trigger_gift_meteor(engine::Vec2 impact_pos, double impact_radius);
    void trigger_gift_shockwave(engine::Vec2 origin, double damage_mult);
    void _trigger_gift_circle(engine::Vec2 center, double rad, double dmg_mult, bool execute_low,
                              std::span<Animal* const> exclude, bool pull_in = false);
    // Strikes every living target once and appends the animals it finished to `finished`.
    void _apply_gift_hits(engine::Vec2 origin, std::span<Animal* const> targets, double dmg_mult,
                          bool execute_low, bool pull_in, std::vector<Animal*>& finished);
    void _finalize_gift_finished(std::vector<Animal*>& finished);

    // One beat of the harvest circle, called by the day loop when the beat is due. What a beat does to the
    // animals (damage, products, crits, executes, chains, the beat record) lives with the pricing rules.
    void harvest();

    void _finalize_finished(std::vector<Animal*>& finished, int64_t before_value, int hit_count,
                            double moved_distance, bool had_crit = false, bool had_execute = false);

    // The crit chance of one strike: the beat's chance plus the llama's perk, capped at 0.68, or at 0.88
    // while a gift raises crits.
    static double crit_chance_of(double beat_crit, bool llama_perk, double gift_crit);

  private:
    FormationRanks formation_ranks() const;
    Draws& rolls();

    // Animal lists for calls that may run inside one another (a chain inside a chain's hits, a partner's
    // hit inside an award): each nesting level leases its own list, kept with its capacity across beats.
    class ScratchLease {
      public:
        explicit ScratchLease(Combat& c);
        ~ScratchLease();
        ScratchLease(const ScratchLease&) = delete;
        ScratchLease& operator=(const ScratchLease&) = delete;
        std::vector<Animal*>& list() { return *list_; }

      private:
        Combat& combat_;
        std::vector<Animal*>* list_;
    };

    RngDraws world_draws_;
    std::vector<Animal*> targets_;
    std::vector<Animal*> finished_;
    std::deque<std::vector<Animal*>> scratch_;  // stable on growth
    size_t scratch_used_ = 0;
};

}  // namespace wendleby
