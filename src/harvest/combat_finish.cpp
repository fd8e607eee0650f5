// Finished animals and chains: the award of an animal that reached 0 hit points (counters, the gold number,
// stars, plumes, herd-leader rewards, the llama's shake-off, a replacement, a day extension and its
// departure), the chain that jumps from animal to animal, the sheep's herd centre and the toughest target.
#include <algorithm>
#include <cmath>

#include "engine/utf8.hpp"
#include "harvest/combat.hpp"
#include "workday/animal.hpp"
#include "workday/game.hpp"

namespace wendleby {

using engine::Vec2;

namespace {

// The vector shortened to at most max_len.
Vec2 limited(Vec2 v, double max_len) {
    // The direction is kept: a vector of length 60 with a limit of 42 is scaled by 0.7. A zero
    // vector is returned unchanged, so nothing is divided by zero.
    const double len = v.length();
    return len > max_len && len > 0.0 ? v * (max_len / len) : v;
}

}  // namespace

// May append to finished while the caller walks that list, so callers go by index. partner_idx is
// negative for the tool and gifts and otherwise names the partner that made the finish. The
// returned flags let the caller choose the sound and shake once for the whole group.
FinishAward Combat::_award_finished_animal(Animal& animal, std::vector<Animal*>& finished, int partner_idx) {
    const Progression& p = *game.profile;
    FinishAward out;
    // Clamped because it indexes the per-kind counters.
    const size_t kind = size_t(std::clamp(animal.kind, 0, 7));
    game.completed_count += 1;
    game.completed_by_kind[kind] += 1;

    if (animal.earned_gold > 0) {
        // The value stat is in percentage points: 50 earned with value 30 shows 50 × 130 / 100 =
        // 65. The result feeds the floating text alone and is not credited here.
        const int64_t est =
            int64_t(std::floor(double(animal.earned_gold) * (100.0 + p.value("value")) / 100.0));
        if (est > 0 && game.vfx) {
            const Vec2 at =
                animal.position() - Vec2(0.0, SpriteArt::body_height(animal.kind, animal.leader_tier) + 6.0);
            std::string text = "+";
            text += _short_gold(est);
            text += "金";
            game.vfx->add_number(at, text, engine::Color::hex("aef2b4"), "gold");
        }
    }
    if (animal.golden) {
        game.golden_by_kind[kind] += 1;
        out.rare = true;
    }

    // The llama shakes one product off every neighbour within 45 px; those hits may finish animals that
    // the caller's walk awards in turn.
    if (animal.kind == SpriteArt::LLAMA) {
        const Vec2 at = animal.position();
        // Walking by index against the current size keeps the loop within bounds even if a hit
        // changes the field.
        for (size_t i = 0; i < game.animals.size(); ++i) {
            Animal* other = game.animals[i];
            // Skipping animals at 0 keeps one from being finished twice. It also stops two llamas
            // from shaking each other in turn, since the first is already at 0 when the second is
            // awarded.
            if (other == &animal || other->remaining <= 0) continue;
            if ((other->position() - at).length_squared() > 45.0 * 45.0) continue;
            // A finish by a partner passes its shake-off hits to that same partner.
            if (partner_idx >= 0) {
                _apply_partner_damage(*other, other->steps_per_product, at, partner_idx, finished, false);
            } else {
                take(*other, other->steps_per_product, at, finished, false, 1.0);
            }
        }
    }

    const int w5 = p.level("W5");
    // A golden animal gives one sure star, a second by chance (46% at W5 level 2) and a third from
    // 400 total points.
    if (animal.golden) {
        game.rares_count += 1;
        game.star_income += 1;
        if (rolls().randf() < 0.36 + 0.05 * w5) game.star_income += 1;
        if (animal.total_progress >= 400) game.star_income += 1;
    } else if (w5 > 0) {
        // The rolls stop at the first success, so this branch gives at most one star. A cow with
        // 150 or more points at W5 level 2 has 24% and then 12%, about 33% together.
        bool got = false;
        if (animal.kind == SpriteArt::COW) got = rolls().randf() < 0.12 * w5;
        if (!got && animal.kind == SpriteArt::PIG) got = rolls().randf() < 0.08 * w5;
        if (!got && animal.total_progress >= 150) got = rolls().randf() < 0.06 * w5;
        if (got) game.star_income += 1;
    }
    const double gift_star = game.gift_bonus_star_chance();
    if (gift_star > 0.0 && rolls().randf() < gift_star) game.star_income += 1;

    if (animal.leader_tier > 0) {
        game.leader_count += 1;
        out.leader = true;
        const LeaderBonusDrops drops = p.core_leader_bonus_drops();
        // A tier 2 leader gives 2 plumes, or 3 when the day has at least 50 seconds and E10 is at
        // level 2, before the core drops are added.
        game.plume_income += animal.leader_tier + (game.day_seconds >= 50 && p.level("E10") >= 2 ? 1 : 0);
        game.plume_income += drops.plumes;
        game.star_income += 2 * animal.leader_tier + drops.stars;
        // Has to be asked before the treasure beast is cleared at the end of this method.
        if (treasure_beast.is(animal)) game.star_income += 2;
        // Keeps the shortest time from birth to finish, for tier 3 leaders alone.
        if (animal.leader_tier == 3)
            game.best_leader = std::min(game.best_leader, game.elapsed - animal.born_at);
        if (game.vfx) game.vfx->burst_confetti(animal.position(), 14);
    }

    const int e8 = p.level("E8");
    // The queue holds at most 5 and leaders add nothing to it. The random draw comes last, so it
    // is made only when a replacement is possible.
    if (e8 > 0 && game.replacement_queue < 5 && animal.leader_tier == 0 && rolls().randf() < 0.12 * e8) {
        // Only the first entry starts the timer. Resetting it for later ones would push back a
        // replacement that is already due.
        if (game.replacement_queue == 0) game.next_replacement = game.elapsed + 0.12;
        game.replacement_queue += 1;
    }

    game.try_extend_time(animal, partner_idx >= 0);

    // The pointer moves from the field to the departing list. The check matters: an animal that
    // has already left the field is not added to departing a second time.
    const auto it = std::find(game.animals.begin(), game.animals.end(), &animal);
    if (it != game.animals.end()) {
        game.animals.erase(it);
        game.departing.push_back(&animal);
    }
    if (treasure_beast.is(animal)) treasure_beast.clear();
    return out;
}

// The centre needs at least two sheep, and otherwise a default vector is returned. harvest takes
// it once before the strikes, so all reactions in a beat share the same centre.
Vec2 Combat::_sheep_herd_center() const {
    Vec2 sum;
    int n = 0;
    for (const Animal* a : game.animals) {
        if (a->kind != SpriteArt::SHEEP) continue;
        sum = sum + a->position();
        ++n;
    }
    return n >= 2 ? sum / double(n) : Vec2{};
}

// Returns null when no living choice is left. The strict comparison gives a tie to the earlier
// entry: of 40, 70 and 70 the second wins.
Animal* Combat::_toughest_in(std::span<Animal* const> choices, const Animal* exclude) {
    Animal* best = nullptr;
    for (Animal* a : choices) {
        if (a == exclude || a->remaining <= 0) continue;
        if (!best || a->remaining > best->remaining) best = a;
    }
    return best;
}

// Each jump starts from the animal just hit, so three jumps of 54 px can end 162 px away. The
// damage does not fade along the way. Animals in skip are left out, which keeps a beat's chain off
// the targets already struck.
void Combat::resonate(Animal& start, int progress, int jumps, std::vector<Animal*>& finished,
                      std::span<Animal* const> skip, double value_mult, double max_dist, bool is_overflow) {
    // Chains may run inside a chain's own hits (a llama's shake-off), so each chain leases its own lists.
    ScratchLease visited_lease(*this), candidates_lease(*this);
    std::vector<Animal*>& visited = visited_lease.list();
    visited.assign(skip.begin(), skip.end());
    visited.push_back(&start);
    std::vector<Animal*>& candidates = candidates_lease.list();
    Animal* anchor = &start;
    const double reach2 = max_dist * max_dist;
    for (int j = 0; j < jumps; ++j) {
        candidates.clear();
        const Vec2 from = anchor->position();
        for (Animal* a : game.animals) {
            if (a->remaining <= 0) continue;
            if (std::find(visited.begin(), visited.end(), a) != visited.end()) continue;
            if ((a->position() - from).length_squared() <= reach2) candidates.push_back(a);
        }
        Animal* next = nearest(from, candidates);
        // The chain ends early when nothing unvisited is in reach, even with jumps left.
        if (!next) return;
        int damage = progress;
        // Leaders are capped in any chain, and other animals only when the chain carries overflow:
        // one with 60 total points then takes at most 14. An ordinary chain hits with its full
        // damage.
        if (next->leader_tier > 0) {
            damage = std::min(damage, int(std::ceil(double(next->total_progress) * LEADER_HIT_CAP_RATIO)));
        } else if (is_overflow) {
            damage = std::min(damage, int(std::ceil(double(next->total_progress) * 0.22)));
        }
        game.arc_paths.push_back({from, next->position()});
        take(*next, damage, from, finished, false, value_mult);
        // Marking the animal as visited keeps the chain from bouncing back, so it is hit at most
        // once per chain.
        visited.push_back(next);
        anchor = next;
    }
}

// --- gift strikes ----------------------------------------------------------------------------------------

void Combat::_apply_gift_hits(Vec2 origin, std::span<Animal* const> targets, double dmg_mult, bool execute_low,
                              bool pull_in, std::vector<Animal*>& finished) {
    if (targets.empty()) return;
    const Progression& p = *game.profile;
    // The heavy factor follows the flag of the latest beat, so a strike set off between beats
    // inherits it. Power 10 on a heavy beat of 2 with dmg_mult 0.6 gives 12.
    double base = p.value("power") * p.core_power_mult();
    if (game.is_heavy_beat) base *= p.value("heavy_beat");
    const int d = std::max(1, int(std::round(base * dmg_mult)));
    // The list may be the field itself; a copy keeps the walk stable while awards change the field.
    ScratchLease list_lease(*this);
    std::vector<Animal*>& list = list_lease.list();
    list.assign(targets.begin(), targets.end());
    for (Animal* a : list) {
        if (a->remaining <= 0) continue;
        int damage = d;
        int clip = Fx::HIT;
        if (a->leader_tier > 0) {
            // Leaders are capped and left out of the low-health finish. Others at 22% or less lose
            // exactly what remains, so 22 of 100 qualifies and 23 does not.
            damage = std::min(damage, int(std::ceil(double(a->total_progress) * LEADER_HIT_CAP_RATIO)));
        } else if (execute_low && double(a->remaining) / double(std::max(1, a->total_progress)) <= 0.22) {
            damage = a->remaining;
            clip = Fx::FINISH;
        }
        if (game.vfx) {
            const Vec2 at = a->position() - Vec2(0.0, SpriteArt::body_height(a->kind, a->leader_tier) + 2.0);
            game.vfx->add_number(at, engine::format("%d", damage), engine::Color::hex("ffe280"), "heavy");
        }
        if (pull_in && a->leader_tier == 0) {
            const Vec2 to = origin - a->position();
            const double len = to.length();
            // Adds a pull of 26 towards the origin and limits the total steer to 42, so repeated
            // ripples cannot build up speed. An animal exactly at the origin has no direction and
            // is skipped.
            if (len > 0.0) a->steer = limited(a->steer + to / len * 26.0, 42.0);
        }
        take(*a, damage, origin, finished, false, 1.0, clip);
    }
}

void Combat::_finalize_gift_finished(std::vector<Animal*>& finished) {
    bool leader = false;
    for (size_t i = 0; i < finished.size(); ++i) {
        // The award stands on the left of the || so that it runs for each animal. With the
        // operands swapped, the first leader would short-circuit it and the rest would go
        // unrewarded.
        leader = _award_finished_animal(*finished[i], finished, -1).leader || leader;
    }
    if (leader) game.trigger_shake(5.0, 0.24, 30);
    if (!finished.empty()) game.check_live_achievements();
}

void Combat::_trigger_gift_circle(Vec2 center, double rad, double dmg_mult, bool execute_low,
                                  std::span<Animal* const> exclude, bool pull_in) {
    // Gift strikes run inside awards and chains too, so the hits and the finished list are leased.
    ScratchLease hits_lease(*this), finished_lease(*this);
    std::vector<Animal*>& hits = hits_lease.list();
    collect_targets_into(center, rad, hits);
    // Drops animals the beat has already struck. An empty exclude list leaves the circle complete.
    std::erase_if(hits,
                  [&](Animal* a) { return std::find(exclude.begin(), exclude.end(), a) != exclude.end(); });
    if (hits.empty()) return;
    std::vector<Animal*>& finished = finished_lease.list();
    _apply_gift_hits(center, hits, dmg_mult, execute_low, pull_in, finished);
    _finalize_gift_finished(finished);
}

void Combat::_trigger_gift_pulse_extras(std::span<Animal* const> primary_targets) {
    if (!game.gifts) return;
    const Gifts& gifts = *game.gifts;
    const double rad = radius();
    const Vec2 c = game.tool;
    if (gift_field) {
        // A non-finite position means there is no mirror ring to strike. The mirror circle
        // excludes nothing, so a primary target standing in it is hit a second time, at 55%.
        const Vec2 mirror = gift_field->mirror_ring_pos();
        if (std::isfinite(mirror.x) && std::isfinite(mirror.y))
            _trigger_gift_circle(mirror, rad * 0.94, 0.55, false, {});
    }
    if (game.is_heavy_beat && gifts.heavy_ripple_active()) {
        if (gift_field) gift_field->trigger_wave_visual(c, rad * 1.65, engine::Color::hex("#7ef2d4"));
        // The ripple reaches 1.65 times the radius but leaves out the primary targets, so it
        // strikes and pulls in the animals around them.
        _trigger_gift_circle(c, rad * 1.65, 0.6, false, primary_targets, true);
    }
    if (game.is_heavy_beat && gifts.tool_resonance_active()) {
        const bool lasso = game.profile->tool_index == LASSO;
        const double reach2 = rad * 1.45 * rad * 1.45;
        for (Animal* a : game.animals) {
            if (a->remaining <= 0 || a->leader_tier > 0) continue;
            const Vec2 to = c - a->position();
            const double d2 = to.length_squared();
            // Written as a negated comparison so that a zero distance, and a NaN too, is skipped
            // before the division by its root.
            if (d2 > reach2 || !(d2 > 0.0)) continue;
            a->steer = limited(a->steer + to / std::sqrt(d2) * (lasso ? 44.0 : 32.0), 44.0);
        }
        if (gift_field)
            gift_field->trigger_wave_visual(c, rad * 1.4, engine::Color::hex("#edd4ff"), Fx::RESONANCE);
        if (!primary_targets.empty()) {
            const Progression& p = *game.profile;
            // Based on plain power without the heavy factor, although this branch runs only on
            // heavy beats. Power 20 with a core factor of 1 gives 7.
            const int strength = std::max(1, int(std::round(p.value("power") * p.core_power_mult() * 0.35)));
            ScratchLease finished_lease(*this);
            std::vector<Animal*>& finished = finished_lease.list();
            resonate(*primary_targets.front(), strength, 2, finished, primary_targets, 1.0, 52.0);
            // The beat's own awards are already done by now, so animals finished by this chain
            // must be awarded here.
            _finalize_gift_finished(finished);
        }
    }
}

// Excludes nothing, so even animals just struck by the beat take the full 125% hit.
void Combat::trigger_gift_meteor(Vec2 impact_pos, double impact_radius) {
    _trigger_gift_circle(impact_pos, impact_radius, 1.25, false, {});
    if (game.vfx) game.vfx->burst_confetti(impact_pos, 10);
    game.trigger_shake(2.4, 0.1, 10);
}

void Combat::trigger_gift_shockwave(Vec2 origin, double damage_mult) {
    // The hits walk their own copy of the field, so the field itself is passed.
    ScratchLease finished_lease(*this);
    std::vector<Animal*>& finished = finished_lease.list();
    // Covers the whole field regardless of distance and finishes weak animals, while leaders stay
    // capped. The origin is handed on to take and pulls nobody in.
    _apply_gift_hits(origin, game.animals, damage_mult, true, false, finished);
    _finalize_gift_finished(finished);
    game.trigger_shake(4.0, 0.2, 22);
}

}  // namespace wendleby
