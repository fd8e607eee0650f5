/*
 * Brings animals onto the field during a day and puts their nodes back into a pool afterwards.
 * Opening flock, staged species entries, leaders, batches and replacements all end in spawn, which
 * enforces the hard cap, reuses a pooled node or makes one, and appends it to the game's list. The
 * state lives in the game: the animal lists, the counters and the next_* times, which are moved
 * forward or set to INF when nothing more is due. Every random draw comes from the game's
 * spawn_rng, so adding, dropping or reordering a draw shifts all later ones.
 */
#include "workday/spawner.hpp"

#include <algorithm>
#include <cmath>

#include "engine/utf8.hpp"
#include "workday/animal.hpp"
#include "workday/game.hpp"

namespace wendleby {

using engine::Vec2;

namespace {

// Position of a species in the joining order, -1 when it has none.
int order_index(int kind) {
    for (size_t i = 0; i < Spawner::SPECIES_ORDER.size(); ++i) {
        if (Spawner::SPECIES_ORDER[i] == kind) return int(i);
    }
    return -1;
}

}  // namespace

// Only the first `size` entries are filled in, so the search stops there; a species outside the
// mix weighs 0.
double SpeciesWeights::weight_of(int kind) const {
    for (int i = 0; i < size; ++i) {
        if (kinds[size_t(i)] == kind) return weights[size_t(i)];
    }
    return 0.0;
}

int Spawner::species_entry_count(int kind) {
    switch (kind) {
        case SpriteArt::LLAMA:
        case SpriteArt::PIG:
        case SpriteArt::COW:
            return 3;
        default:
            return 4;
    }
}

int Spawner::hit_cap() const {
    return game.profile->params.hit_cap;
}

// Departing animals still count, so they hold their place under the caps until they leave that
// list.
int Spawner::crowd() const {
    return int(game.animals.size() + game.departing.size());
}

// The chicken needs no node. The range test must come before the lookup, and a species with an
// empty node name is never available.
bool Spawner::species_available(int kind) const {
    if (kind == SpriteArt::CHICKEN) return true;
    if (kind < 0 || kind >= int(UNLOCK_NODES.size()) || UNLOCK_NODES[size_t(kind)].empty()) return false;
    return game.profile->level(UNLOCK_NODES[size_t(kind)]) > 0;
}

std::vector<int> Spawner::unlocked_species_list() const {
    std::vector<int> out;
    for (int kind : SPECIES_ORDER) {
        if (species_available(kind)) out.push_back(kind);
    }
    return out;
}

// Grows by 6 every 14 seconds: 24 at the start, 36 at 30 s (two full steps), and 48 from 56 s on.
// A festival day has the hard cap from the start.
int Spawner::current_capacity() const {
    if (game.festival_day) return hit_cap();
    const int steps = int(std::floor(game.elapsed / 14.0));
    return std::clamp(24 + 6 * steps, 24, 48);
}

double Spawner::supply_interval_of(double arrival, double arrival_mult, int x2_rank, bool leader_on_field) {
    double interval = arrival * arrival_mult;
    // Any rank above 0 gives the same speed-up while a leader is present: an interval of 2.8 s
    // becomes 2.0 s.
    if (x2_rank > 0 && leader_on_field) interval /= 1.4;
    // The day loop adds this to the batch time after every batch: a zero, negative or unreadable interval
    // would keep the batch due forever.
    if (!(interval >= Game::MIN_SUPPLY_INTERVAL)) interval = Game::MIN_SUPPLY_INTERVAL;
    return interval;
}

double Spawner::supply_interval() const {
    const Progression& p = *game.profile;
    const int x2 = p.level("X2");
    // Without the node the scan for a leader is skipped.
    return supply_interval_of(p.value("arrival"), p.season_rule().arrival_mult, x2,
                              x2 > 0 && leader_active());
}

bool Spawner::leader_active() const {
    for (const Animal* a : game.animals) {
        if (a->leader_tier > 0) return true;
    }
    return false;
}

// --- the opening flock ------------------------------------------------------------------------------------

void Spawner::spawn_opening() {
    const Progression& p = *game.profile;
    engine::Rng& r = game.spawn_rng;
    const int wanted = int(p.value("opening")) + p.season_rule().extra_opening + (game.festival_day ? 14 : 0);
    // The flock is cut to the current capacity, not just to the hard cap that spawn checks.
    const int count = std::min(wanted, current_capacity());
    const bool several = game.active_species.size() > 1;
    for (int i = 0; i < count; ++i) {
        // The first three animals are placed by the tool, rest for 1.25 and have their direction
        // cleared; the others are scattered around the flock centres in turn.
        const bool target = i < 3;
        Vec2 pos;
        if (target) {
            // Before the spread factor the three offsets are (9, -6), (15, 1) and (9, 8).
            pos = game.tool + Vec2(9.0 + 6.0 * (i % 2), -6.0 + 7.0 * i) * OPENING_TARGET_SPREAD;
        } else {
            const Vec2 centre = OPENING_FLOCKS[size_t(i % 3)];
            const double angle = r.randf_range(0.0, engine::TAU);
            pos = centre + Vec2::from_angle(angle) * r.randf_range(16.0, 34.0);
        }
        int kind = SpriteArt::CHICKEN;
        if (target && several) {
            // The last active species is the one that joined most recently, so the newcomers are
            // within the player's reach at once.
            kind = game.active_species.back();
        } else if (game.festival_day || several) {
            kind = roll_species();
        } else if (!game.active_species.empty()) {
            kind = game.active_species.front();
        }
        Animal* a = spawn(kind, pos, target ? 1.25 : 0.0);
        // spawn returns null at the hard cap, so its result is tested before use.
        if (a && target) a->direction = {};
    }
}

// --- staged entries ----------------------------------------------------------------------------------------

void Spawner::release_next_species() {
    // With the queue used up, INF keeps another entry from coming due.
    if (game.next_species_index >= int(game.species_queue.size())) {
        game.next_species_at = engine::INF;
        return;
    }
    engine::Rng& r = game.spawn_rng;
    const int kind = game.species_queue[size_t(game.next_species_index)];
    game.next_species_index += 1;
    // Each species may be listed only once: the mix gives every entry its own weight, so a
    // duplicate would double that species' chance.
    if (std::find(game.active_species.begin(), game.active_species.end(), kind) ==
        game.active_species.end()) {
        game.active_species.push_back(kind);
    }
    const int n = species_entry_count(kind);
    for (int s = 0; s < n; ++s) {
        // Spreads the group in steps of 14 around the middle: four animals head for x 212, 226,
        // 240 and 254, three for 219, 233 and 247.
        Vec2 dest(240.0 + 14.0 * (s - n / 2.0), 73.0 + r.randf_range(34.0, 68.0));
        dest = {std::clamp(dest.x, 73.0, 407.0), std::clamp(dest.y, 93.0, 208.0)};
        const Vec2 origin(240.0 + r.randf_range(-10.0, 10.0), TOP_GATE.y);
        // Entries don't look at current_capacity, so a group can push the field past it; only the
        // hard cap stops them.
        if (Animal* a = spawn(kind, origin, 0.0, 0, dest)) a->entry_glow_timer = ENTRY_GLOW;
    }
    const Progression& p = *game.profile;
    game.welcome_kind = kind;
    game.welcome_until = game.elapsed + p.params.welcome_seconds + p.season_rule().welcome_bonus_sec;
    const std::string_view name = Progression::ANIMALS[size_t(std::clamp(kind, 0, 7))];
    const int whole = int(std::round(game.elapsed));
    // A string_view need not end in a zero byte, so its length is passed along with the pointer.
    game.banner_text = engine::format("%ds · %.*s群入场！", whole, int(name.size()), name.data());
    game.banner_until = game.elapsed + BANNER_TIME;
    if (game.hud && game.hud->offers("show_species_banner")) {
        game.hud->show_species_banner(kind, engine::format("%.*s群进场！", int(name.size()), name.data()));
    }
    game.play_gate_sound();
    // The index has already moved on, so this is the species after the one just released, and its
    // delay counts from now.
    if (game.next_species_index < int(game.species_queue.size())) {
        const int next = game.species_queue[size_t(game.next_species_index)];
        game.next_species_at = game.elapsed + p.species_entry_delay(next);
    } else {
        game.next_species_at = engine::INF;
    }
}

// --- herd leaders
// -------------------------------------------------------------------------------------------

void Spawner::spawn_leader() {
    if (crowd() >= current_capacity()) {
        game.next_leader += LEADER_RETRY;
        return;
    }
    const int e10 = game.profile->level("E10");
    game.leaders_spawned += 1;
    // The count is raised first, so tiers climb from 1 and stop at the rank: with E10 at 2 they
    // run 1, 2, 2.
    const int tier = std::min(e10, game.leaders_spawned);
    spawn(SpriteArt::LEADER, LEADER_SPAWN, 1.0, tier);
    engine::assign_format(game.banner_text, "%d 阶牧群领主降临！", tier);  // into the kept string
    game.banner_until = game.elapsed + BANNER_TIME;
    if (game.hud && game.hud->offers("show_species_banner")) {
        game.hud->show_species_banner(SpriteArt::LEADER, game.banner_text);
    }
    game.play_leader_spawn_sound();
    // A 62-second day allows (62 - 18) / 22 = 2 leaders if the rank does; a 30-second day gives 0,
    // raised to 1.
    const int most =
        game.festival_day ? 3 : std::min(e10, std::max(1, int(std::floor((game.day_seconds - 18) / 22.0))));
    if (game.leaders_spawned < most && game.elapsed + LEADER_GAP < game.day_seconds - 6) {
        game.next_leader = game.elapsed + LEADER_GAP;
    } else {
        // INF also frees the place that batches and replacements hold back for a coming leader.
        game.next_leader = engine::INF;
    }
}

// --- batches and replacements
// -------------------------------------------------------------------------------

void Spawner::spawn_batch(int count, bool allow_gate) {
    // One place stays free while a leader is due, or batches could keep the field full and put it
    // off. With capacity 24 and 20 animals present, at most 3 come in.
    const int reserved = std::isfinite(game.next_leader) ? 1 : 0;
    const int available = std::min(count, current_capacity() - crowd() - reserved);
    if (available <= 0) return;
    engine::Rng& r = game.spawn_rng;

    std::array<double, 3> occupancy{};
    for (const Animal* a : game.animals) {
        // Column centres lie at x 118, 240 and 362; x 200 gives 0.67 and rounds to the middle one.
        // Positions beyond the edges count for the outer columns.
        const int column = std::clamp(int(std::round((a->position().x - 118.0) / 122.0)), 0, 2);
        occupancy[size_t(column)] += 1.0;
    }
    const bool from_gate = allow_gate && r.randf() < GATE_CHANCE;
    // The first group takes the odd animal: 5 splits into 3 and 2, and a single animal makes one
    // group.
    const int first = (available + 1) / 2;
    const int groups = available > 1 ? 2 : 1;
    const double radius = game._radius();
    for (int g = 0; g < groups; ++g) {
        const int size = g == 0 ? first : available - first;
        const Vec2 centre = _spawn_group_center(occupancy);
        // 150.5 is the middle of the 100 to 201 range centres are drawn from, so the group uses
        // the gate on its own half.
        const Vec2 gate = centre.y < 150.5 ? TOP_GATE : BOTTOM_GATE;
        // Only the first group walks in, and not when the tool's circle is within 10 of the gate;
        // its animals then appear at their destinations.
        const bool walk_in = from_gate && g == 0 && game.tool.distance_to(gate) > radius + 10.0;
        for (int i = 0; i < size; ++i) {
            const double theta = r.randf_range(0.0, engine::TAU);
            const Vec2 dest = centre + Vec2::from_angle(theta) * r.randf_range(7.0, 18.0);
            const int kind = roll_species();
            if (walk_in) {
                // Reuses theta to spread the starts from about -9 to +8.6 around the gate without
                // another draw.
                spawn(kind, gate + Vec2(2.8 * theta - 9.0, 0.0), 0.0, 0, dest);
            } else {
                spawn(kind, dest, 0.0);
            }
        }
    }
}

// Scores one random spot per column and takes the best. Ties go to the column visited first, which
// the random start varies.
Vec2 Spawner::_spawn_group_center(std::array<double, 3>& occupancy) {
    engine::Rng& r = game.spawn_rng;
    const int start = int(r.randi_range(0, 2));
    const double radius = game._radius();
    Vec2 best;
    double best_weight = -engine::INF;
    int winner = start;
    for (int step = 0; step < 3; ++step) {
        const int c = (start + step) % 3;
        const Vec2 candidate(SPAWN_COLUMNS[size_t(c)] + r.randf_range(-23.0, 23.0),
                             r.randf_range(100.0, 201.0));
        double weight = -occupancy[size_t(c)];
        // The penalty outweighs normal crowding, so a spot near the tool wins only if the others
        // are near it too or far more crowded.
        if (candidate.distance_to(game.tool) < radius + 20.0) weight -= 100.0;
        if (weight > best_weight) {
            best_weight = weight;
            best = candidate;
            winner = c;
        }
    }
    // Written into the caller's array so the batch's second group picks a different column, even
    // one beside the tool.
    occupancy[size_t(winner)] = 1000.0;
    return best;
}

void Spawner::spawn_replacement() {
    const int reserved = std::isfinite(game.next_leader) ? 1 : 0;
    // Must match the room test in spawn_batch; otherwise the queue would shrink although no animal
    // came.
    if (crowd() >= current_capacity() - reserved) {
        game.next_replacement = game.elapsed + REPLACEMENT_RETRY;
        return;
    }
    spawn_batch(1, false);
    game.replacement_queue -= 1;
    game.next_replacement = game.replacement_queue > 0 ? game.elapsed + REPLACEMENT_GAP : engine::INF;
}

// --- the species mix
// ----------------------------------------------------------------------------------------

SpeciesWeights Spawner::species_weights_snapshot(std::span<const int> species_list) const {
    SpeciesWeights w;
    const std::span<const int> pool =
        species_list.empty() ? std::span<const int>(game.active_species) : species_list;
    if (pool.empty()) {
        w.kinds[0] = SpriteArt::CHICKEN;
        w.weights[0] = 100.0;
        w.size = 1;
        return w;
    }
    int top = -1;
    for (int kind : pool) top = std::max(top, order_index(kind));
    double low = 0.0, high = 0.0;
    std::array<bool, 8> old{};
    for (int kind : pool) {
        if (w.size >= int(w.kinds.size())) break;
        const int index = order_index(kind);
        // The gap counts places behind the latest joiner in the pool. With places 0, 2 and 4 the
        // gaps are 4, 2 and 0; 3 or more, or no place at all, counts as old.
        const int gap = index < 0 ? 3 : std::max(0, top - index);
        const double weight = GAP_WEIGHTS[size_t(std::min(gap, 3))];
        const size_t at = size_t(w.size++);
        w.kinds[at] = kind;
        w.weights[at] = weight;
        old[at] = gap >= 3;
        (gap >= 3 ? low : high) += weight;
    }
    const int f = int(game.profile->value("filter_rank"));
    if (f > 0 && low > 0.0 && high > 0.0) {
        const double cap = FILTER_LOW_SHARE_CAPS[size_t(std::min(f, 3))];
        if (low / (high + low) > cap) {
            // Scales the old species so their share equals the cap: with high 90, low 30 and a cap
            // of 0.1, low must become 10, a factor of 1/3.
            const double factor = (high * cap / (1.0 - cap)) / low;
            for (int i = 0; i < w.size; ++i) {
                // The floor of 1 keeps every old species possible, so their share can end slightly
                // above the cap.
                if (old[size_t(i)]) w.weights[size_t(i)] = std::max(1.0, w.weights[size_t(i)] * factor);
            }
        }
    }
    return w;
}

int Spawner::roll_species() {
    const SpeciesWeights w = species_weights_snapshot();
    double total = 0.0;
    for (int i = 0; i < w.size; ++i) total += w.weights[size_t(i)];
    if (!(total > 0.0)) return SpriteArt::CHICKEN;
    // Walks down the weights until the draw is used up: with 50, 30 and 20, a draw of 65 leaves
    // 15, then -15, and picks the second.
    double left = game.spawn_rng.randf_range(0.0, total);
    for (int i = 0; i < w.size; ++i) {
        left -= w.weights[size_t(i)];
        if (left <= 0.0) return w.kinds[size_t(i)];
    }
    // Reached only if rounding leaves a small remainder after the last weight.
    return game.active_species.empty() ? SpriteArt::CHICKEN : game.active_species.back();
}

// --- one animal and the pool
// ----------------------------------------------------------------------------------

Animal* Spawner::spawn(int kind, Vec2 pos, double rest, int tier, Vec2 arrival, int forced_rare) {
    // Tested before anything changes, so a refused spawn uses no serial, no pooled node and no
    // random draw. Callers must expect null.
    if (crowd() >= hit_cap()) return nullptr;
    const Progression& p = *game.profile;
    game.serial += 1;
    if (kind >= 0 && kind < 8) game.seen[size_t(kind)] = true;

    Animal* a = nullptr;
    if (!game.animal_pool.empty()) {
        a = game.animal_pool.back();
        game.animal_pool.pop_back();
    } else {
        a = game.animal_layer->make_child<Animal>();
    }

    // forced_rare 1 makes it golden, 0 rules that out, and a negative value leaves it to chance.
    // Leaders with a tier never roll.
    bool golden = forced_rare == 1;
    if (forced_rare < 0 && tier == 0) {
        const int e9 = p.level("E9");
        if (e9 > 0) {
            // At rank 2 the base chance is 0.035 + 0.05 = 0.085, before the multipliers.
            const double chance = (0.035 + 0.025 * e9) * game.gift_golden_spawn_mult() *
                                  p.season_rule().rare_mult * p.core_rare_mult();
            golden = game.spawn_rng.randf() < chance;
        }
    }

    const SeasonRule& season = p.season_rule();
    a->setup(kind, game.serial, pos, rest, golden, tier, season.hp_mult);
    a->arrival_target = arrival;
    a->born_at = game.elapsed;
    // Each rank takes 6% off, down to 0.75 at the least: rank 3 gives 0.82, rank 5 stops at 0.75.
    // The season's factor comes after that floor.
    a->speed_factor = std::max(0.75, 1.0 - 0.06 * p.level("S6")) * season.speed_mult;
    // A pooled node may carry values from its previous use, so the neutral 1.0 has to be written
    // as well.
    a->perk_speed_mult = kind == SpriteArt::GOOSE && p.codex_perk_unlocked(kind) ? 0.9 : 1.0;
    a->perk_reaction_damp =
        (kind == SpriteArt::RABBIT || kind == SpriteArt::PIG) && p.codex_perk_unlocked(kind) ? 0.8 : 1.0;
    a->execute_ratio = p.value("execute_ratio");
    a->stalk_target = int(p.value("stalk_hits"));
    a->show();
    a->queue_redraw();
    game.animals.push_back(a);
    return a;
}

// Leaves the game's lists alone: the caller must take the animal out of them, or spawn could hand
// out a node that is still listed.
void Spawner::recycle(Animal* animal) {
    if (!animal) return;
    animal->hide();
    animal->set_animation_paused(true);
    game.animal_pool.push_back(animal);
}

void Spawner::clear_animals() {
    for (Animal* a : game.animals) recycle(a);
    for (Animal* a : game.departing) recycle(a);
    game.animals.clear();
    game.departing.clear();
}

}  // namespace wendleby
