// The spawner: which species the star chart has unlocked and the order they join in, how many animals the
// field may hold as the day goes on, the opening flock, the staged entry of each further species through
// the top gate, the herd leaders, the refill batches and replacements, the species mix, and the pool in
// which every animal node waits between lives.
//
// It keeps no state of its own: the schedule and the lists live on the controller, and every random draw
// comes from the controller's `spawn_rng`.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

class Animal;
class Game;

// Batch weights by species, in the order of the pool they were computed for. At most one entry per
// species id of a pool, eight at most.
struct SpeciesWeights {
    std::array<int, 8> kinds{};
    std::array<double, 8> weights{};
    int size = 0;

    // The weight of a species, 0 when it is not in the pool.
    double weight_of(int kind) const;
};

class Spawner {
  public:
    static constexpr double OPENING_TARGET_SPREAD = 0.65;
    static constexpr std::array<engine::Vec2, 3> OPENING_FLOCKS = {
        engine::Vec2{128.0, 135.0}, engine::Vec2{239.0, 175.0}, engine::Vec2{352.0, 123.0}};
    static constexpr std::array<double, 3> SPAWN_COLUMNS = {118.0, 240.0, 362.0};
    static constexpr double GATE_CHANCE = 0.22;
    static constexpr std::array<int, 7> SPECIES_ORDER = SpriteArt::FARM_ANIMALS;
    static constexpr std::array<double, 4> GAP_WEIGHTS = {4500.0, 3400.0, 2500.0, 1800.0};
    static constexpr std::array<double, 4> FILTER_LOW_SHARE_CAPS = {1.0, 0.22, 0.15, 0.09};
    // The node that unlocks each species, by species id; the chicken needs none, the herd leader and the
    // dog are never available this way.
    static constexpr std::array<std::string_view, 8> UNLOCK_NODES = {"",   "E6", "E11", "E12",
                                                                     "E7", "E5", "",    "E4"};
    static constexpr engine::Vec2 TOP_GATE{240.0, 73.0};
    static constexpr engine::Vec2 BOTTOM_GATE{240.0, 228.0};
    static constexpr engine::Vec2 LEADER_SPAWN{240.0, 123.0};
    static constexpr double ENTRY_GLOW = 2.6;
    static constexpr double BANNER_TIME = 2.4;
    static constexpr double LEADER_RETRY = 0.35;
    static constexpr double LEADER_GAP = 22.0;
    static constexpr double REPLACEMENT_RETRY = 0.15;
    static constexpr double REPLACEMENT_GAP = 0.16;

    // Animals in a staged entry of the species.
    static int species_entry_count(int kind);

    explicit Spawner(Game& owner) : game(owner) {}
    Spawner(const Spawner&) = delete;
    Spawner& operator=(const Spawner&) = delete;

    Game& game;

    // Seconds between batches from the "arrival" value, the season's factor, the X2 rank and whether a
    // herd leader is on the field; never below Game::MIN_SUPPLY_INTERVAL.
    static double supply_interval_of(double arrival, double arrival_mult, int x2_rank, bool leader_on_field);

    bool species_available(int kind) const;
    std::vector<int> unlocked_species_list() const;
    int current_capacity() const;
    double supply_interval() const;
    bool leader_active() const;

    void spawn_opening();
    void release_next_species();
    void spawn_leader();
    void spawn_batch(int count, bool allow_gate = true);
    void spawn_replacement();

    int roll_species();
    SpeciesWeights species_weights_snapshot(std::span<const int> species_list = {}) const;

    // Adds one animal and returns it; nullptr (and no effect) when the field holds the hit cap already.
    Animal* spawn(int kind, engine::Vec2 pos, double rest, int tier = 0,
                  engine::Vec2 arrival = engine::Vec2::inf(), int forced_rare = -1);
    void recycle(Animal* animal);
    void clear_animals();

    // The centre of a batch group: the least crowded column away from the circle. Marks the winner full.
    engine::Vec2 _spawn_group_center(std::array<double, 3>& occupancy);

  private:
    int hit_cap() const;
    // The field and the departing animals together.
    int crowd() const;
};

}  // namespace wendleby
