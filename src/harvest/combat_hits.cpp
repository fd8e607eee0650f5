// Single hits: the player's side (`take`) and the partners' side, the pricing of products into gold, the
// nearest animal of a chain and the short gold format.
#include <algorithm>
#include <cmath>

#include "data/direction.hpp"
#include "data/short_number.hpp"
#include "engine/utf8.hpp"
#include "harvest/combat.hpp"
#include "workday/animal.hpp"
#include "workday/game.hpp"

namespace wendleby {

using engine::Vec2;

namespace {

// Half away from zero, as std::round does.
int64_t round_half_away(double v) {
    return int64_t(std::round(v));
}

}  // namespace

// The address alone is not enough: the same Animal object can later carry another serial, and then
// this reference must stop matching.
bool AnimalRef::is(const Animal& a) const {
    return animal == &a && serial == a.serial;
}

Combat::Combat(Game& owner) : game(owner), world_draws_(owner.rng) {}

// A source set in `draws` replaces the world's own, which is built on the owner's rng; random
// steps such as the pig bonus below draw through here.
Draws& Combat::rolls() {
    return draws ? *draws : world_draws_;
}

// A leader tier above 0 replaces the kind's price altogether. Tiers 1 to 3 read entries 0 to 2 and
// higher ones share the last. At a unit price of 5, four golden products give 4 * 5 * 3 = 60.
int64_t Combat::product_price_of(int kind, int leader_tier, bool golden, int taken) {
    int64_t unit = 0;
    if (leader_tier > 0) {
        unit = LEADER_PRICE_PER_PRODUCT[size_t(std::clamp(leader_tier - 1, 0, 2))];
    } else {
        unit = PRICE_PER_PRODUCT[size_t(std::clamp(kind, 0, 7))];
    }
    int64_t v = int64_t(taken) * unit;
    if (golden) v *= 3;
    return v;
}

// Adds the animal to `finished` when this hit empties it and leaves the award to the caller. A
// finished animal or a progress of 0 returns before any push, credit or effect.
int Combat::take(Animal& animal, int progress, Vec2 origin, std::vector<Animal*>& finished, bool direct,
                 double value_mult, int impact_clip) {
    if (animal.remaining <= 0 || progress <= 0) return 0;
    const Progression& p = *game.profile;
    const Vec2 away = direction_or_serial(origin, animal.position(), animal.serial);
    Vec2 push = away * Animal::PUSH_DISTANCE[size_t(std::clamp(animal.kind, 0, 7))];
    const int tool = p.tool_index;
    const bool s6 = p.level("S6") > 0;
    // Branch order decides: a charging pig is not moved by any tool, LASSO and TWIN_PALMS set
    // their own push, and S6 comes before HAND, so the HAND factors count only without S6. A
    // negative factor reverses the push.
    if (animal.is_charging_pig()) {
        push = {};
    } else if (tool == LASSO) {
        push = direct ? staff_displacement(animal) : Vec2{};
    } else if (tool == TWIN_PALMS) {
        if (game.is_heavy_beat) {
            push = push * -0.95;
        } else if (game.wrist_until > game.elapsed) {
            push = push * -0.55;
        } else {
            push = push * (s6 ? -0.45 : 0.25);
        }
    } else if (s6) {
        push = push * -0.65;
    } else if (tool == HAND) {
        push = push * (game.is_heavy_beat ? 1.15 : 0.65);
    }
    const int taken = animal.collect(progress, push, game.is_heavy_beat, game.strike_cycle);
    _credit_collected_products(animal, taken, value_mult);
    if (gift_field) gift_field->on_treasure_beast_hit(animal, game.is_heavy_beat);
    // Must be read after collect, which settles what remains. The guard at the top turns away an
    // emptied animal, so a later hit does not list it twice.
    const bool complete = animal.remaining == 0;
    if (game.vfx) game.vfx->add_hit_effect(animal, away, taken > 0, complete, impact_clip);
    if (complete) finished.push_back(&animal);
    return taken;
}

int Combat::_apply_partner_damage(Animal& animal, int progress, Vec2 origin, int partner_idx,
                                  std::vector<Animal*>& finished, bool show_number) {
    if (animal.remaining <= 0 || progress <= 0) return 0;
    // Limits a single partner hit on a leader to a share of its total progress. Rounding up keeps
    // the limit at 1 or more for small totals: a ratio of 0.1 on a total of 12 would allow 2.
    if (animal.leader_tier > 0)
        progress = std::min(progress, int(std::ceil(double(animal.total_progress) * LEADER_HIT_CAP_RATIO)));
    const size_t id = size_t(std::clamp(partner_idx, 0, 2));
    // Counted before collect while `remaining` is still the old value, so excess is not booked:
    // progress 8 on 3 remaining adds 3. An index outside 0 to 2 borrows the clamped scale and
    // colour but enters no partner's totals.
    if (partner_idx >= 0 && partner_idx < 3)
        game.partner_damage_by_id[size_t(partner_idx)] += std::min(progress, animal.remaining);
    const Vec2 away = direction_or_serial(origin, animal.position(), animal.serial);
    const Vec2 push =
        animal.is_charging_pig()
            ? Vec2{}
            : away * Animal::PUSH_DISTANCE[size_t(std::clamp(animal.kind, 0, 7))] * PARTNER_PUSH_SCALE[id];
    if (show_number && game.vfx) {
        const Vec2 at =
            animal.position() - Vec2(0.0, SpriteArt::body_height(animal.kind, animal.leader_tier) + 2.0);
        game.vfx->add_number(at, engine::format("%d", progress), engine::Color::hex(PARTNER_NUM_COLORS[id]),
                             "partner");
    }
    const int taken = animal.collect(progress, push, false, 0.35);
    _credit_collected_products(animal, taken, 1.0, partner_idx);
    const bool complete = animal.remaining == 0;
    if (game.vfx) game.vfx->add_hit_effect(animal, away, taken > 0, complete, Fx::HIT);
    if (complete) finished.push_back(&animal);
    return taken;
}

int Combat::take_partner_hit(Animal& animal, int progress, Vec2 origin, int partner_idx) {
    ScratchLease finished_lease(*this);
    std::vector<Animal*>& finished = finished_lease.list();
    const int taken = _apply_partner_damage(animal, progress, origin, partner_idx, finished, true);
    // The index and the freshly read size let the loop go on correctly should an award append to
    // `finished`; iterators could be invalidated by that growth.
    for (size_t i = 0; i < finished.size(); ++i) _award_finished_animal(*finished[i], finished, partner_idx);
    const bool any = !finished.empty();
    finished.clear();
    if (any) game.check_live_achievements();
    return taken;
}

// Prices the products, then applies the factors one after another with rounding in between, so
// changing their order can change the gold. Stock counts products and is untouched by the factors.
void Combat::_credit_collected_products(Animal& animal, int taken, double value_mult, int partner_idx) {
    const Progression& p = *game.profile;
    const size_t kind = size_t(std::clamp(animal.kind, 0, 7));
    game.stock[kind] += taken;
    int64_t v = product_price_of(animal.kind, animal.leader_tier, animal.golden, taken);
    if (animal.kind == SpriteArt::PIG && animal.leader_tier == 0 && taken > 0) {
        // The forage bonus is spent by the first hit that takes something, while the drawn extra
        // comes with each such hit. With v = 100 and a bonus of 1.0 this gives 135 plus the draw.
        v = round_half_away(double(v) * (1.0 + 0.35 * animal.forage_bonus)) + rolls().randi_range(60, 120);
        animal.forage_bonus = 0.0;
    }
    const int w6 = p.level("W6");
    if (game.elapsed <= game.welcome_until && w6 > 0) {
        const double f = 1.0 + 0.25 * w6 + (animal.kind == game.welcome_kind ? 0.15 : 0.0);
        // Rounds down: at W6 level 1 and another kind than the welcome one, 101 * 1.25 = 126.25
        // becomes 126.
        v = int64_t(std::floor(double(v) * f));
    }
    if (game._fever()) {
        const int64_t raised = round_half_away(double(v) * FEVER_VALUE_MULT);
        // Books just the fever's own increase, before the later factors enlarge it.
        game.fever_bonus_raw += std::max<int64_t>(0, raised - v);
        v = raised;
    }
    if (value_mult > 1.0) v = int64_t(std::floor(double(v) * value_mult));
    const double m = p.codex_value_mult(animal.kind) * game.gift_value_mult() * p.season_rule().value_mult *
                     p.core_value_mult();
    if (std::abs(m - 1.0) > 0.001) v = std::max<int64_t>(1, round_half_away(double(v) * m));
    // The sum is made in 64 bits and capped at the int maximum, since earned_gold is narrower than
    // the raw totals below.
    animal.earned_gold = int(std::min<int64_t>(int64_t(animal.earned_gold) + v, 2147483647));
    game.harvest_raw_value += v;
    game.raw_value += v;
    if (partner_idx >= 0 && partner_idx < 3) game.partner_gold_by_id[size_t(partner_idx)] += v;
}

// Compares squared distances and returns null for an empty list. Near-equal distances go to the
// lower serial, so list order does not decide them: with a best of 400 the tolerance is 0.004, and
// 400.003 wins if its serial is lower.
Animal* Combat::nearest(Vec2 origin, std::span<Animal* const> choices) {
    Animal* best = nullptr;
    double best_d2 = 0.0;
    for (Animal* a : choices) {
        const double d2 = (a->position() - origin).length_squared();
        if (!best) {
            best = a;
            best_d2 = d2;
            continue;
        }
        const double tol = best_d2 < 1.0 ? 0.00001 : best_d2 * 0.00001;
        const bool closer = d2 < best_d2;
        const bool tie = !closer && std::abs(d2 - best_d2) <= tol && a->serial < best->serial;
        if (closer || tie) {
            best = a;
            best_d2 = d2;
        }
    }
    return best;
}

std::string Combat::_short_gold(int64_t n) { return short_number(n); }

}  // namespace wendleby
