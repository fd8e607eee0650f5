/*
 * Computes beat length, circle size, lasso pull, formation bonus and the day's income. Static
 * functions hold the arithmetic on plain values, and const queries fetch their inputs from the
 * running day and the profile through `game`. The base radius feeds both the tool's circle and the
 * lasso's inner ring; a target list is reduced to species ids, which become a formation and then
 * its badges. The income split is built around the same total that the plain estimate gives.
 * Nested scratch leases share a stack of lists and must end in reverse order of their start.
 */
#include "harvest/combat.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/utf8.hpp"
#include "workday/animal.hpp"
#include "workday/game.hpp"

namespace wendleby {

using engine::Vec2;

// --- pure rules -------------------------------------------------------------------------------------------

double Combat::cycle_of(double interval, double gift_mult, bool twin_palms_burst, bool fever) {
    // A value that is no number never reaches the floors below as NaN.
    if (!std::isfinite(interval)) interval = MIN_BASE_CYCLE;
    // Zero is let through: it counts as shortening, and the gift floors then decide the beat.
    if (!std::isfinite(gift_mult) || gift_mult < 0.0) gift_mult = 1.0;
    // The interval is floored before the gift factor, so a gift can still go below MIN_BASE_CYCLE:
    // interval 0.4 with factor 0.8 gives 0.52 * 0.8 = 0.416, which the lower gift floor of 0.36
    // lets stand.
    const double c = std::max(MIN_BASE_CYCLE, interval) * gift_mult;
    const bool gift_shortens = gift_mult < 1.0;
    if (twin_palms_burst)
        return std::max(gift_shortens ? GIFT_MIN_BURST_CYCLE : MIN_BURST_CYCLE, c / BURST_RATE);
    if (fever) return std::max(gift_shortens ? GIFT_MIN_FEVER_CYCLE : MIN_FEVER_CYCLE, c / FEVER_BURST_RATE);
    return std::max(gift_shortens ? GIFT_MIN_BASE_CYCLE : MIN_BASE_CYCLE, c);
}

double Combat::base_radius_of(double range, double core_bonus, bool fever) {
    return (range + core_bonus) * (fever ? FEVER_RADIUS_MULT : 1.0);
}

double Combat::radius_of(int tool_index, double base, double gift_mult) {
    double r = base * gift_mult;
    // The reach is added before the gift factor and so grows with it: base 20 and factor 1.5 give
    // 40.5. Indices other than lasso and shears keep the plain product.
    if (tool_index == LASSO) r = (base + STAFF_REACH) * gift_mult;
    if (tool_index == SHEARS) r = base * 0.78 * gift_mult;
    // An infinite radius would pass the floor below and take in the whole field.
    if (!std::isfinite(r)) return MIN_RADIUS;
    return std::max(MIN_RADIUS, r);
}

double Combat::staff_inner_radius_of(double base) {
    return std::max(MIN_STAFF_INNER, base * 0.68);
}

Vec2 Combat::staff_pull_of(Vec2 center, Vec2 position, int kind, bool leader, bool heavy, double inner,
                           int s6_rank) {
    const Vec2 to_center = center - position;
    const double d = to_center.length();
    // Written as a negation so that a NaN distance leaves here too, before the division by d.
    if (!(d > 0.0)) return {};
    double pull = 0.0;
    if (d <= inner) {
        // The step of at most 3 is shorter than the 4 units needed to get one, so an animal is
        // never pulled across the centre.
        pull = d < 4.0 ? 0.0 : (heavy ? 3.0 : 1.5);
    } else {
        const int k = std::clamp(kind, 0, int(STAFF_PULL.size()) - 1);
        double raw = STAFF_PULL[size_t(k)] * (heavy ? 1.35 : 0.8) * (1.0 + 0.18 * s6_rank);
        if (leader) raw *= 0.25;
        // Outside the ring the pull stops at this distance from the centre. With inner 20 on a
        // light beat keep is 14.4; kind 0 at S6 rank 3 has a raw pull of about 8.6, but from d =
        // 21 it moves only 6.6.
        const double keep = inner * (heavy ? 0.55 : 0.72);
        pull = std::min(raw, std::max(0.0, d - keep));
    }
    return to_center / d * pull;
}

Formation Combat::formation_of(std::span<const int> kinds, const FormationRanks& ranks) {
    Formation f;
    f.count = int(kinds.size());
    std::array<bool, 9> present{};
    for (int k : kinds) {
        // Ids outside 0 to 7 share the ninth slot, so together they add one species at most.
        const size_t slot = k >= 0 && k < 8 ? size_t(k) : 8;
        if (!present[slot]) {
            present[slot] = true;
            ++f.species;
        }
    }
    // The flags are independent and their bonuses add up: two animals of one species with c1 = 2
    // and c2 = 1 are both lone and pure, for 0.2 + 0.1 and a mult of 1.3.
    f.lone = ranks.c1 > 0 && f.count >= 1 && f.count <= 2;
    f.pure = ranks.c2 > 0 && f.count >= 2 && f.species == 1;
    f.diverse = ranks.c3 > 0 && f.species >= 3;
    f.swarm = ranks.c4 > 0 && f.count >= 5;
    if (f.lone) f.bonus += 0.1 * ranks.c1 + (f.count == 1 ? 0.06 : 0.0);
    if (f.pure) f.bonus += 0.1 * ranks.c2;
    if (f.diverse) f.bonus += 0.03 * ranks.c3 * std::min(f.species, 4);
    if (f.swarm) f.bonus += 0.08 * ranks.c4;
    // Only mult is capped; bonus keeps the full sum.
    f.mult = 1.0 + std::min(f.bonus, 1.8);
    f.pure_value_mult = f.pure ? 1.0 + 0.06 * ranks.c2 : 1.0;
    return f;
}

std::string Combat::formation_badges(const Formation& form) {
    std::string out;
    formation_badges_into(form, out);
    return out;
}

void Combat::formation_badges_into(const Formation& form, std::string& out) {
    out.clear();
    auto add = [&out](std::string_view tag) {
        if (!out.empty()) out += ' ';
        out += tag;
    };
    if (form.lone) add("少怪");
    if (form.pure) add("纯群");
    if (form.diverse) {
        char tag[32];
        const int n = std::snprintf(tag, sizeof tag, "混群×%d", form.species);
        // snprintf returns the length it wanted to write, so the view is limited to what the
        // buffer holds.
        if (n > 0) add(std::string_view(tag, size_t(std::min(n, int(sizeof tag) - 1))));
    }
    if (form.swarm) add("群收");
}

int64_t Combat::income_of(int64_t raw_value, double value_pct, int64_t group_bonus, int64_t leader_count,
                          int x2_rank) {
    // The percentage does not touch the group bonus, but the X2 factor does: raw 105 at 10 percent
    // floors to 115, plus 20 is 135, and rank 1 with a fallen leader gives 202.
    const double cash = std::floor(double(raw_value) * (100.0 + value_pct) / 100.0) + double(group_bonus);
    if (leader_count > 0 && x2_rank > 0) return int64_t(std::floor(cash * (x2_rank == 1 ? 1.5 : 2.2)));
    return int64_t(cash);
}

// --- queries on the running day ---------------------------------------------------------------------------

double Combat::cycle() const {
    const Progression& p = *game.profile;
    // The burst needs the twin palms in hand as well as time left on it, so another tool does not
    // profit from a running one.
    const bool burst = p.tool_index == TWIN_PALMS && game.wrist_until > game.elapsed;
    return cycle_of(p.value("speed"), game.gift_beat_mult(), burst, game._fever());
}

double Combat::base_radius() const {
    const Progression& p = *game.profile;
    return base_radius_of(p.value("range"), double(p.core_radius_bonus()), game._fever());
}

double Combat::radius() const {
    return radius_of(game.profile->tool_index, base_radius(), game.gift_radius_mult());
}

double Combat::staff_inner_radius() const {
    // Takes the base radius, not radius(), so the lasso's reach and the gift radius factor leave
    // the ring where it is.
    return staff_inner_radius_of(base_radius());
}

Vec2 Combat::staff_displacement(const Animal& animal) const {
    return staff_pull_of(game.tool, animal.position(), animal.kind, animal.leader_tier > 0,
                         game.is_heavy_beat, staff_inner_radius(), game.profile->level("S6"));
}

Combat::ScratchLease::ScratchLease(Combat& c) : combat_(c) {
    // scratch_used_ is the nesting depth. Growing the deque at its end keeps references to its
    // elements valid, so the list_ pointers of outer leases survive.
    if (c.scratch_used_ == c.scratch_.size()) {
        c.scratch_.emplace_back();
        c.scratch_.back().reserve(64);  // the field's cap of animals
    }
    list_ = &c.scratch_[c.scratch_used_++];
    list_->clear();
}

Combat::ScratchLease::~ScratchLease() {
    list_->clear();
    --combat_.scratch_used_;
}

std::vector<Animal*> Combat::collect_targets(Vec2 center, double rad) const {
    std::vector<Animal*> out;
    collect_targets_into(center, rad, out);
    return out;
}

void Combat::collect_targets_into(Vec2 center, double rad, std::vector<Animal*>& out) const {
    out.clear();
    // Squared distances spare a square root per animal.
    const double r2 = rad * rad;
    for (Animal* a : game.animals) {
        if (a->remaining > 0 && (a->position() - center).length_squared() <= r2) out.push_back(a);
    }
}

FormationRanks Combat::formation_ranks() const {
    const Progression& p = *game.profile;
    return {p.level("C1"), p.level("C2"), p.level("C3"), p.level("C4")};
}

Formation Combat::evaluate_formation(std::span<Animal* const> targets) const {
    // At most the field's cap of animals; a fixed buffer keeps the query free of allocations.
    std::array<int, 64> kinds{};
    const size_t n = std::min(targets.size(), kinds.size());
    // A leader counts as 6 whatever its kind, so it shares a species with ordinary animals of kind
    // 6.
    for (size_t i = 0; i < n; ++i) kinds[i] = targets[i]->is_leader() ? 6 : targets[i]->kind;
    if (targets.size() <= kinds.size())
        return formation_of(std::span<const int>(kinds.data(), n), formation_ranks());
    // A longer list is copied whole, since cutting it would falsify the count and the species.
    std::vector<int> all;
    all.reserve(targets.size());
    for (Animal* a : targets) all.push_back(a->is_leader() ? 6 : a->kind);
    return formation_of(all, formation_ranks());
}

int64_t Combat::estimated_income() const {
    const Progression& p = *game.profile;
    return income_of(game.raw_value, p.value("value"), game.group_bonus, game.leader_count, p.level("X2"));
}

Breakdown Combat::income_breakdown() const {
    const Progression& p = *game.profile;
    Breakdown b;
    const double f = (100.0 + p.value("value")) / 100.0;
    b.fever = int64_t(std::floor(double(game.fever_bonus_raw) * f));
    // Base is what remains after fever, so the two floored parts add up to the floored whole.
    b.base = std::max<int64_t>(0, int64_t(std::floor(double(game.raw_value) * f)) - b.fever);
    b.group = game.group_bonus;
    b.total = estimated_income();
    // The leader's part is the remainder: raw 1000 at 20 percent, fever raw 100, group 50 and X2
    // rank 1 give fever 120, base 1080, total 1875 and leader 625.
    b.leader = std::max<int64_t>(0, b.total - (b.base + b.fever + game.group_bonus));
    const int x2_rank = p.level("X2");
    // Must match the factors in income_of, or the partners' gold is scaled differently from the
    // total.
    const double x2 = game.leader_count > 0 && x2_rank > 0 ? (x2_rank == 1 ? 1.5 : 2.2) : 1.0;
    int64_t sum = 0;
    for (size_t id = 0; id < 3; ++id) {
        b.partner_gold[id] = int64_t(std::round(double(game.partner_gold_by_id[id]) * f * x2));
        sum += b.partner_gold[id];
    }
    if (sum > b.total && sum > 0) {
        // Flooring keeps the scaled shares within the total: 80 and 40 against a total of 100
        // become 66 and 33.
        const double r = double(b.total) / double(sum);
        for (auto& g : b.partner_gold) g = int64_t(std::floor(double(g) * r));
    }
    // At least 1, so a day without income does not divide by zero.
    const double d = double(std::max<int64_t>(1, b.total));
    for (size_t id = 0; id < 3; ++id) {
        b.partner_pct[id] = std::clamp(int(std::round(double(b.partner_gold[id]) * 100.0 / d)), 0, 100);
    }
    int64_t best_gold = 0, best_damage = 0;
    for (int id = 0; id < 3; ++id) {
        const int64_t gold = b.partner_gold[size_t(id)];
        const int64_t damage = game.partner_damage_by_id[size_t(id)];
        // More gold wins, and damage breaks a tie in gold. The last clause lets a partner with
        // damage but no gold fill the empty place until one with gold displaces it.
        const bool better = gold > best_gold || (gold == best_gold && gold > 0 && damage > best_damage) ||
                            (b.partner_mvp < 0 && (gold > 0 || damage > 0));
        if (better) {
            b.partner_mvp = id;
            best_gold = gold;
            best_damage = damage;
        }
    }
    b.extra_seconds = game.extra_day_seconds;
    return b;
}

}  // namespace wendleby
