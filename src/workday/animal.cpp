/*
 * Simulates and draws one roaming farm animal, from its spawn to its fade-out. Setup puts the
 * state back to its starting values, and the advance step then moves the animal through a fixed
 * priority of hit freeze, walk-in, reaction, foraging, idle pause and wandering, where an earlier
 * stage ends the step before the later ones run. Hits and reactions only store timers, headings
 * and pushes, which the later steps play out. Almost all movement ends in a clamp to the field,
 * and the same move picks the walk or idle clip. Drawing reads this state and changes none of it.
 */
#include "workday/animal.hpp"

#include <algorithm>
#include <cmath>

#include "data/direction.hpp"
#include "scenery/fx.hpp"

namespace wendleby {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr double DEG = engine::PI / 180.0;

// The % operator keeps the sign of the left operand, so a negative v needs m added: -3 with m = 5
// gives -3, then 2. m has to be positive.
int positive_mod(int v, int m) {
    const int r = v % m;
    return r < 0 ? r + m : r;
}

double positive_fmod(double v, double m) {
    const double r = std::fmod(v, m);
    return r < 0.0 ? r + m : r;
}

// When b is not above a there is no ramp to divide by, so the result becomes a plain step from 0
// to 1 at b.
double smoothstep(double a, double b, double x) {
    const double u = b > a ? std::clamp((x - a) / (b - a), 0.0, 1.0) : (x >= b ? 1.0 : 0.0);
    return u * u * (3.0 - 2.0 * u);
}

// `v` moved toward (0, 0) by at most `by`.
Vec2 toward_zero(Vec2 v, double by) {
    const double len = v.length();
    // A vector no longer than the step ends at exactly zero instead of overshooting to the other
    // side, and the zero-length case never reaches the division below.
    if (len <= by || len <= 0.0) return {};
    return v - v / len * by;
}

// Shortened to length 1 when longer.
Vec2 limit_unit(Vec2 v) {
    const double len = v.length();
    return len > 1.0 ? v / len : v;
}

Vec2 clamp_to_field(Vec2 p) {
    const Rect2& f = Animal::FIELD;
    return {std::clamp(p.x, f.position.x, f.end().x), std::clamp(p.y, f.position.y, f.end().y)};
}

double random_angle(engine::Rng& rng) {
    return rng.randf_range(0.0, engine::TAU);
}

// The species tables are indexed through this clamp, so a kind outside 0 to 7 reads the nearest
// end entry instead of memory past the table.
size_t species_slot(int kind) {
    return static_cast<size_t>(std::clamp(kind, 0, 7));
}

constexpr Color SHADOW = {0.12f, 0.2f, 0.17f, 0.28f};
constexpr Color GLOW_FILL = {1.0f, 0.94f, 0.6f, 1.0f};
constexpr Color GLOW_RING = {1.0f, 0.96f, 0.68f, 1.0f};
constexpr Color SPECK_WINDUP = color_rgb(0xe2a54b);
constexpr Color SPECK_FORAGE = color_rgb(0x8d6b43);
constexpr Color SPECK_DUST = color_rgb(0xc2853e);
constexpr Color BAR_FRAME = color_rgb(0x203327);
constexpr Color BAR_EXECUTE = color_rgb(0xff766b);
constexpr Color BAR_FILL = color_rgb(0xf2d580);
constexpr Color EXECUTE_MARK = color_rgb(0xff4b3e);
constexpr Color STALK_DOT = color_rgb(0xffcf6b);

// The ground layer is painted squashed: scaled by 0.38 vertically about the feet, then 1 px down.
const engine::Transform2D GROUND{1.0, 0.0, 0.0, 0.38, 0.0, 1.0};

}  // namespace

// One material is built on first use and then shared by every animal, so nothing may depend on it
// being unique to one sprite.
MaterialRef Animal::white_flash() {
    static const MaterialRef flash =
        std::make_shared<const SpriteMaterial>(SpriteMaterial{"white_flash", nullptr, false});
    return flash;
}

// --- set-up ---

void Animal::setup(int species, int id, Vec2 spawn, double rest, bool rare, int tier, double hp_mult) {
    kind = species;
    serial = id;
    golden = rare;
    leader_tier = tier;
    const size_t k = species_slot(kind);
    // Tier 0 also lands on index 0 here, but the leader tables are read only when tier is not 0.
    const size_t t = static_cast<size_t>(std::clamp(tier, 1, 3) - 1);

    steps_per_product = tier == 0 ? PRODUCT_STEPS[k] : LEADER_STEPS[t];
    // The golden factor has to be applied before the total is computed. An ordinary golden animal
    // then keeps its number of products and needs more steps for each.
    if (golden) steps_per_product = static_cast<int>(std::ceil(steps_per_product * GOLDEN_STEP_FACTOR));
    // A golden leader keeps its tier's total, so it holds fewer, larger products.
    total_progress = tier == 0 ? CAPACITY[k] * steps_per_product : LEADER_TOTALS[t];
    // The multiplier applies to ordinary animals only, and values up to 1.001 change nothing. The
    // total never falls below one full product.
    if (tier == 0 && hp_mult > 1.001)
        total_progress = std::max(steps_per_product, static_cast<int>(std::ceil(total_progress * hp_mult)));

    remaining = total_progress;
    set_modulate(golden ? GOLDEN_TINT : Color::white());
    set_position(spawn);
    next_heading = rest;
    // The first heading comes from the serial instead of the random generator, so it is
    // repeatable: serial 10 gives 470, which wraps to 110 degrees.
    direction = Vec2::from_angle(std::fmod(serial * 47.0, 360.0) * DEG);
    // The result is dropped on purpose: the call makes sure the shared material exists before the
    // first hit needs it.
    white_flash();

    const bool even = positive_mod(serial, 2) == 0;
    steer = {};
    gather_flash = 0.0;
    // Starting the clock at the end of a hit means no freeze or push is pending, so the first step
    // gets its full time.
    hit_age = HIT_PUSH_END;
    hit_push = {};
    hit_stop = HIT_STOP;
    hit_flash = HIT_FLASH;
    hit_end = HIT_PUSH_END;
    departure_time = DEPARTURE_TIME;
    // An infinite target stands for no walk-in; the advance step writes the same value back on
    // arrival.
    arrival_target = Vec2::inf();
    facing = SpriteArt::DOWN;
    behavior = Behavior::NONE;
    behavior_timer = 0.0;
    behavior_dir = direction;
    behavior_scale = 1.0;
    glide_sign = even ? 1.0 : -1.0;
    // The serial spreads the first meal over 1.4 to 2.4 seconds, so pigs spawned together do not
    // all begin to eat at once.
    forage_timer = 1.4 + positive_mod(serial, 5) * 0.25;
    foraging = false;
    forage_bonus = 0.0;
    consecutive_hits = 0;
    cow_products_taken = 0;
    tail_swipe_ready = false;
    execute_ratio = 0.0;
    stalk_target = 0;
    trail_cooldown = 0.0;
    pulse_blink = 0.0;
    aura_phase = positive_mod(serial, 11) * 0.5;
    entry_glow_timer = 0.0;
    facing_cooldown = 0.0;
    is_moving_anim = false;
    wander_turn_rate = (even ? 1.0 : -1.0) * (0.75 + positive_mod(serial, 5) * 0.28);
    speed_phase = std::fmod(serial * 53.0, 360.0) * DEG;
    idle_timer = 0.0;
    caution_sign = even ? 1.0 : -1.0;
    earned_gold = 0;
    perk_speed_mult = 1.0;
    perk_reaction_damp = 1.0;
    sleeping_ = false;

    // The sprite child is created once and reused by later calls, which is why its material,
    // offset and position are cleared before it is configured again.
    if (!sprite) sprite = make_child<ArtSprite>("Sprite");
    sprite->set_material(nullptr);
    sprite->set_offset({});
    sprite->set_position({});
    SpriteArt::configure(*sprite, kind, 1.0, leader_tier);
    update_animation(direction, false);
    queue_redraw();
}

// The current facing goes in and the facing actually shown comes back, so the stored value always
// matches the clip chosen last.
void Animal::update_animation(Vec2 heading, bool moving) {
    if (!sprite) return;
    facing = SpriteArt::face(*sprite, kind, heading, moving, facing, serial, leader_tier);
}

// Rounds up, so a partly worked product still counts as held: 25 steps left at 10 per product make
// 3. A product is given only when its last step is gone.
int Animal::products_held() const {
    if (steps_per_product <= 0) return 0;
    return static_cast<int>(std::ceil(static_cast<double>(remaining) / steps_per_product));
}

// --- hits ---

int Animal::collect(int progress, Vec2 displacement, bool heavy, double cycle) {
    const int before = products_held();
    remaining = std::max(remaining - progress, 0);
    gather_flash = GATHER_FLASH;
    // Restarting the clock replaces a hit that is still running; whatever was left of the old push
    // is dropped, since the new displacement overwrites it below.
    hit_age = 0.0;
    // Only beats shorter than 0.5 s shorten the hit.
    const double t = cycle < 0.5 ? std::clamp(cycle / 0.62, 0.6, 1.0) : 1.0;
    // The push keeps a slightly higher floor than the durations. A beat of 0.3 s gives 0.48,
    // raised to 0.6 for the times and 0.65 for the push; a beat of 0.5 s or more uses 1.0 for
    // both.
    const double k = cycle < 0.5 ? std::clamp(cycle / 0.62, 0.65, 1.0) : 1.0;
    hit_stop = (heavy ? HEAVY_HIT_STOP : HIT_STOP) * t;
    hit_flash = (heavy ? HEAVY_HIT_FLASH : HIT_FLASH) * t;
    hit_end = HIT_PUSH_END * t;
    departure_time = DEPARTURE_TIME * t;
    hit_push = displacement * k;
    if (sprite) {
        sprite->set_material(white_flash());
        // The clip stays paused until the advance step has used up the freeze and starts it again.
        sprite->pause();
    }
    queue_redraw();
    // Products given are the drop in the rounded-up count. With 10 steps per product, going from
    // 25 to 15 gives 3 - 2 = 1, while going from 25 to 21 gives none.
    const int taken = before - products_held();
    // Every second product a cow or a leader gives without finishing arms its tail swipe.
    if ((kind == SpriteArt::COW || is_leader()) && taken > 0 && remaining > 0) {
        cow_products_taken += taken;
        if (cow_products_taken >= 2) {
            // The counter goes back to zero rather than down by two, so a hit that takes it from 1
            // to 3 arms one swipe and carries nothing over.
            cow_products_taken = 0;
            tail_swipe_ready = true;
        }
    }
    return taken;
}

// Share of the push covered at a given age: 0 during the freeze, 1 from hit_end on, and easing out
// between them, so half the time already covers 0.75 of the way. Without a span it jumps at
// hit_stop.
double Animal::_push_progress(double age) const {
    const double span = hit_end - hit_stop;
    const double u =
        span > 0.0 ? std::clamp((age - hit_stop) / span, 0.0, 1.0) : (age >= hit_stop ? 1.0 : 0.0);
    return u * (2.0 - u);
}

// Advances the hit and returns the part of the step left after the freeze. With 0.03 s of freeze
// remaining, a step of 0.05 s returns 0.02 s for normal movement.
double Animal::run_hit_clock(double delta) {
    const double previous = hit_age;
    hit_age += delta;
    // Testing for the crossing, not for an exact time, removes the white material once per hit,
    // even if one long step jumps over the moment.
    if (previous < hit_flash && hit_flash <= hit_age && sprite) sprite->set_material(nullptr);
    // Moving by the difference between two progress values makes the steps add up to the whole
    // push at any frame rate, unless the fence cuts it short.
    const double pushed = _push_progress(hit_age) - _push_progress(previous);
    if (pushed > 0.0) set_position(clamp_to_field(position() + hit_push * pushed));
    return std::max(delta - std::max(hit_stop - previous, 0.0), 0.0);
}

// For a living animal the clock stops once it reaches hit_end. The flash lengths must therefore
// not exceed HIT_PUSH_END, or the white material could stay on.
double Animal::_advance_hit(double delta) {
    if (remaining > 0 && hit_age >= hit_end) return delta;
    return run_hit_clock(delta);
}

// Plays the end of an animal that has nothing left, which the normal advance step ignores. It
// stays opaque until the flash ends, then fades to zero alpha, and the result turns true when the
// fade is complete.
bool Animal::advance_departure(double delta) {
    run_hit_clock(delta);
    Color tint = modulate();
    tint.a = static_cast<float>(1.0 - smoothstep(hit_flash, departure_time, hit_age));
    set_modulate(tint);
    return hit_age >= departure_time;
}

void Animal::set_animation_paused(bool paused) {
    if (!sprite) return;
    // A request to resume during the hit freeze still pauses; the clip starts again in the advance
    // step once the freeze is over.
    if (paused || hit_age < hit_stop)
        sprite->pause();
    else
        sprite->play();
}

// Wind-ups do not count as fleeing, nor do the chicken, sheep and cow reactions. The timer is
// checked as well, because a behavior means nothing once its time has run out.
bool Animal::is_fleeing() const {
    if (behavior_timer <= 0.0) return false;
    return behavior == Behavior::RABBIT_DASH || behavior == Behavior::GOOSE_GLIDE ||
           behavior == Behavior::LLAMA_STEP || behavior == Behavior::PIG_CHARGE;
}

// A ratio of zero switches the zone off, and leaders are never in it. Otherwise the last product
// always qualifies: with a total of 40, 10 steps per product and a ratio of 0.15, the zone starts
// at 10 steps left, not at 6.
bool Animal::is_in_execute_zone() const {
    if (remaining <= 0 || leader_tier > 0 || execute_ratio <= 0.0) return false;
    return static_cast<double>(remaining) / total_progress <= execute_ratio || remaining <= steps_per_product;
}

// --- reactions ---

void Animal::trigger_reaction(Vec2 origin, Vec2 herd, bool damped) {
    if (remaining <= 0) return;
    // A sleeping ordinary animal ignores the trigger, while a sleeping leader still reacts.
    if (sleeping_ && leader_tier == 0) return;
    const Vec2 pos = position();
    const Vec2 away = direction_or_serial(origin, pos, serial);
    // Damping shortens most reactions and also slows them when they are played out: a rabbit
    // dashes for 0.36 s instead of 0.5 s.
    behavior_scale = damped ? 0.72 : 1.0;
    foraging = false;
    const double scale = behavior_scale;
    // A zero herd vector means there is no herd. Closer than 22 units the sheep counts as already
    // there and runs from the origin instead.
    const bool has_herd = herd != Vec2{} && pos.distance_to(herd) > 22.0;

    // Besides starting the reaction, this turns the wander heading the same way and holds it for
    // at least 0.9 s. That countdown runs only while wandering, so the animal keeps its course
    // after the reaction ends.
    auto flee = [this](Behavior b, Vec2 dir, double timer) {
        behavior = b;
        behavior_dir = dir;
        behavior_timer = timer;
        direction = behavior_dir;
        next_heading = std::max(next_heading, 0.9);
    };

    if (is_leader()) {
        // Leaders share one reaction whatever their species, with a fixed time that damping does
        // not shorten. The wander heading stays untouched, and the sign flip sends the next dodge
        // to the other side.
        behavior = Behavior::COW_STEADY;
        behavior_dir = away.rotated(0.9 * glide_sign);
        glide_sign = -glide_sign;
        behavior_timer = 0.45;
    } else {
        switch (kind) {
            case SpriteArt::CHICKEN:
                behavior = Behavior::CHICKEN_SCURRY;
                behavior_dir = away;
                behavior_timer = 0.65 * scale;
                direction = behavior_dir;
                next_heading = 1.2;
                break;
            case SpriteArt::RABBIT:
                flee(Behavior::RABBIT_DASH, away, 0.5 * scale);
                break;
            case SpriteArt::GOOSE:
                // The goose flips its side before using it, while the llama and cow flip
                // afterwards, so with the same serial their first turns go opposite ways.
                glide_sign = -glide_sign;
                flee(Behavior::GOOSE_GLIDE, away.rotated(glide_sign * 0.72), 0.55 * scale);
                if (sprite)
                    facing = SpriteArt::play_action(*sprite, kind, "flap", behavior_dir, facing, serial,
                                                    leader_tier);
                break;
            case SpriteArt::SHEEP:
                behavior = Behavior::SHEEP_FLOCK;
                behavior_dir = has_herd ? direction_or_serial(pos, herd, serial) : away;
                behavior_timer = 0.62 * scale;
                break;
            case SpriteArt::LLAMA:
                // The wind-up has a fixed length; damping takes effect when it hands over to the
                // step, whose time is multiplied by behavior_scale.
                flee(Behavior::LLAMA_WINDUP, away.rotated(glide_sign * 0.4), 0.12);
                glide_sign = -glide_sign;
                break;
            case SpriteArt::PIG:
                // A running charge goes on at the speed scale of the latest hit.
                if (!is_charging_pig()) flee(Behavior::PIG_WINDUP, away, 0.18);
                break;
            case SpriteArt::COW:
                flee(Behavior::COW_STEADY, away.rotated(0.45 * glide_sign), 0.85 * scale);
                glide_sign = -glide_sign;
                break;
            default:
                break;
        }
    }
    queue_redraw();
}

// Runs one step of the current reaction and returns the velocity without moving the animal, so
// that the caller can apply the fence and clip rules.
Vec2 Animal::_advance_behavior(double delta, Vec2 herd, double extra_speed) {
    behavior_timer = std::max(behavior_timer - delta, 0.0);
    // Maps the scale range 0.72 to 1.0 onto a speed range of 0.84 to 1.0, so damping costs less
    // speed than time.
    const double s = engine::lerp(0.84, 1.0, (behavior_scale - 0.72) / 0.28) * extra_speed * speed_factor;
    const Vec2 pos = position();
    Vec2 velocity;
    switch (behavior) {
        case Behavior::CHICKEN_SCURRY:
            velocity = behavior_dir * 42.0 * s;
            break;
        case Behavior::RABBIT_DASH:
            velocity = behavior_dir * 114.0 * s;
            break;
        case Behavior::GOOSE_GLIDE:
            velocity = behavior_dir * 102.0 * s;
            break;
        case Behavior::SHEEP_FLOCK:
            // The heading is worked out again each step, so the sheep follows a moving herd. Once
            // within 22 units it falls back on the direction stored at the start.
            if (herd != Vec2{} && pos.distance_to(herd) > 22.0)
                velocity = direction_or_serial(pos, herd, serial) * 66.0 * s;
            else
                velocity = behavior_dir * 66.0 * s;
            break;
        case Behavior::LLAMA_WINDUP:
            if (sprite) sprite->set_position({0.0, -1.0});
            // The follow-up has to set its own timer here, before the common expiry check below,
            // which would otherwise clear the reaction before the step begins.
            if (behavior_timer <= 0.0) {
                behavior = Behavior::LLAMA_STEP;
                behavior_timer = 0.55 * behavior_scale;
            }
            break;
        case Behavior::LLAMA_STEP:
            velocity = behavior_dir * 84.0 * s;
            break;
        case Behavior::PIG_WINDUP:
            // The pig shuffles on the spot, one pixel either way.
            if (sprite)
                sprite->set_position(static_cast<int64_t>(std::floor(behavior_timer * 60.0)) % 2 == 0
                                         ? Vec2{1.0, 0.0}
                                         : Vec2{-1.0, 0.0});
            if (behavior_timer <= 0.0) {
                behavior = Behavior::PIG_CHARGE;
                behavior_timer = 0.58 * behavior_scale;
            }
            queue_redraw();
            break;
        case Behavior::PIG_CHARGE:
            velocity = behavior_dir * 110.0 * s;
            break;
        case Behavior::COW_STEADY:
            velocity = behavior_dir * (is_leader() ? SPEED[SpriteArt::LEADER] * 0.95 : 52.0) * s;
            break;
        case Behavior::NONE:
            break;
    }
    // Expiry also puts the sprite back on its feet, since the wind-ups shift it.
    if (behavior_timer <= 0.0) {
        behavior = Behavior::NONE;
        if (sprite) sprite->set_position({});
    }
    velocity += steer * 0.5;
    steer = toward_zero(steer, STEER_DAMPING * delta);
    return velocity;
}

// --- roaming ---

void Animal::advance(double delta, engine::Rng& rng, Vec2 herd, Vec2 foreign_repel, double fever_boost,
                     Vec2 idle_cursor, double avoid_radius, double gift_speed_mult,
                     double reaction_spd_mult) {
    if (remaining <= 0) return;

    // Clocks.
    pulse_blink += 7.0 * delta;
    // These clocks run on the full step, before the hit freeze trims delta, so glow, aura and
    // cooldown go on while the animal stands still.
    facing_cooldown = std::max(facing_cooldown - delta, 0.0);
    if (entry_glow_timer > 0.0) {
        entry_glow_timer = std::max(entry_glow_timer - delta, 0.0);
        queue_redraw();
    }
    if (is_leader()) {
        aura_phase += delta * (1.8 + 0.55 * leader_tier);
        queue_redraw();
    } else if (golden || sleeping_) {
        queue_redraw();
    }
    if (gather_flash > 0.0) {
        gather_flash = std::max(gather_flash - delta, 0.0);
        // One more redraw at expiry lets the bar disappear from an animal that is still at full
        // progress.
        if (gather_flash <= 0.0) queue_redraw();
    }

    // Frozen by a hit.
    delta = _advance_hit(delta);
    // From here on delta is only the time left after the freeze, so a hit that ends in the middle
    // of a step loses no movement.
    if (delta <= 0.0) return;
    if (sprite && !sprite->is_playing()) sprite->play();

    const double z = sleeping_ ? (is_leader() ? 0.6 : 0.35) : 1.0;
    const Vec2 pos = position();

    // Walking in from a gate; reactions and steering wait until it has arrived.
    if (has_arrival_target()) {
        const Vec2 to = arrival_target - pos;
        const double dist = to.length();
        const double reach =
            74.0 * speed_factor * perk_speed_mult * gift_speed_mult * fever_boost * z * delta;
        // Snapping to the target when it is within reach prevents overshoot and also covers a
        // distance of zero, which must not reach the division. Unlike other moves, this one is not
        // clamped to the field.
        set_position(dist <= reach ? arrival_target : pos + to / dist * reach);
        update_animation(to, true);
        if ((arrival_target - position()).length_squared() <= 1.0) {
            arrival_target = Vec2::inf();
            // A heading time of zero forces a fresh wander decision as soon as normal roaming
            // begins.
            next_heading = 0.0;
        }
        return;
    }

    if (sprite) sprite->set_position({});

    // A running reaction.
    if (behavior_timer > 0.0) {
        // The fever boost is not part of this product: it speeds up walking in and wandering, but
        // not reactions.
        const Vec2 v = _advance_behavior(
            delta, herd, gift_speed_mult * reaction_spd_mult * perk_speed_mult * perk_reaction_damp * z);
        _move_and_clamp(v, delta, behavior != Behavior::LLAMA_WINDUP && behavior != Behavior::PIG_WINDUP);
        return;
    }

    // Pigs forage now and then.
    if (kind == SpriteArt::PIG) {
        forage_timer -= delta;
        if (forage_timer <= 0.0) {
            // The timer alternates between meals of 0.75 to 1.15 s and gaps of 1.8 to 2.8 s. It
            // does not run during a reaction, because that stage returns earlier.
            foraging = !foraging;
            forage_timer = foraging ? rng.randf_range(0.75, 1.15) : rng.randf_range(1.8, 2.8);
        }
        if (foraging) {
            // Grows by 0.6 per second up to 1, so a full bonus takes about 1.7 s of eating, which
            // is more than one meal. It is not lowered here when a meal ends.
            forage_bonus = std::min(1.0, forage_bonus + 0.6 * delta);
            if (sprite)
                facing = SpriteArt::play_action(*sprite, kind, "eat", {}, facing, serial, leader_tier);
            steer = toward_zero(steer, STEER_DAMPING * delta);
            // A pushed pig drifts without leaving its meal: the eat clip stays on.
            if (steer.length_squared() > 4.0) move_clamped(steer, delta, false, false);
            queue_redraw();
            return;
        }
    }

    // An idle pause.
    if (idle_timer > 0.0) {
        idle_timer = std::max(idle_timer - delta, 0.0);
        // A pausing animal still slides with whatever steering push it has left.
        drift(steer, delta);
        if (idle_timer <= 0.0) {
            direction = Vec2::from_angle(random_angle(rng));
            next_heading = rng.randf_range(0.45, 0.95);
        }
        return;
    }

    // Wandering decisions.
    next_heading -= delta;
    if (next_heading <= 0.0) {
        double chance = (kind == SpriteArt::CHICKEN || kind == SpriteArt::COW) ? 0.14
                        : kind == SpriteArt::PIG                               ? 0.04
                                                                               : 0.06;
        // Fever makes pauses rarer: for a chicken the chance falls from 0.14 to 0.049 per
        // decision.
        if (fever_boost > 1.01) chance *= 0.35;
        if (rng.randf() < chance) {
            idle_timer = rng.randf_range(0.25, 0.55);
            next_heading = rng.randf_range(0.45, 0.95);
            drift(steer, delta);
            return;
        }
        const double span = (kind == SpriteArt::RABBIT || kind == SpriteArt::GOOSE) ? 2.4
                            : (kind == SpriteArt::COW || is_leader())               ? 1.4
                                                                                    : 1.85;
        // A nearly zero heading cannot be turned in a useful way, so it is replaced. Otherwise 18
        // percent of decisions pick any direction, and the rest turn 0.6 to 2.0 radians to either
        // side.
        if (direction.length() < 0.1 || rng.randf() < 0.18) {
            direction = Vec2::from_angle(random_angle(rng));
        } else {
            const double turn = rng.randf_range(0.6, 2.0);
            const double side = rng.randf() < 0.5 ? 1.0 : -1.0;
            direction = direction.rotated(turn * side).normalized();
        }
        wander_turn_rate = rng.randf_range(-span, span);
        next_heading = rng.randf_range(0.38, 0.95);
    } else if (direction.length_squared() > 0.01) {
        // Between decisions the heading bends at a steady rate, so paths are curves, not straight
        // segments.
        direction = direction.rotated(wander_turn_rate * delta).normalized();
    }

    // Turning inward along the fence.
    if (direction.length_squared() > 0.01) {
        const double x0 = FIELD.position.x + FIELD_TURN_MARGIN, x1 = FIELD.end().x - FIELD_TURN_MARGIN;
        const double y0 = FIELD.position.y + FIELD_TURN_MARGIN, y1 = FIELD.end().y - FIELD_TURN_MARGIN;
        // The inward pull on each axis grows from 0 at the margin to 1 at the fence, so halfway in
        // it is 0.5. In a corner both axes add up and turn the animal diagonally inward.
        Vec2 p;
        if (pos.x < x0) p.x += (x0 - pos.x) / FIELD_TURN_MARGIN;
        if (pos.x > x1) p.x -= (pos.x - x1) / FIELD_TURN_MARGIN;
        if (pos.y < y0) p.y += (y0 - pos.y) / FIELD_TURN_MARGIN;
        if (pos.y > y1) p.y -= (pos.y - y1) / FIELD_TURN_MARGIN;
        if (p != Vec2{}) direction = (direction + p * 3.6 * delta).normalized();
    }

    // Pace with a per-animal wobble.
    speed_phase += delta * (3.4 + 0.45 * positive_mod(serial, 5));
    // The wobble changes the pace by up to 18 percent, or 25 for rabbits. Its rate depends on the
    // serial, so neighbours drift out of step.
    const double pace = 1.0 + (kind == SpriteArt::RABBIT ? 0.25 : 0.18) * std::sin(speed_phase);
    const double speed =
        SPEED[species_slot(kind)] * pace * fever_boost * perk_speed_mult * gift_speed_mult * z;

    // Sheep lean toward their herd, llamas away from other species.
    Vec2 m = direction;
    if (kind == SpriteArt::SHEEP && herd != Vec2{} && pos.distance_to(herd) > 24.0) {
        // Limiting the sum to unit length lets the lean bend the path without making the sheep
        // faster. The wander heading itself is not changed.
        m = limit_unit(m + direction_or_serial(pos, herd, serial) * 0.65);
    } else if (kind == SpriteArt::LLAMA && foreign_repel != Vec2{}) {
        m = limit_unit(m + foreign_repel * 0.65);
    }

    // Edging sideways past the resting circle, each animal to its own side.
    const bool has_cursor = std::isfinite(idle_cursor.x) && std::isfinite(idle_cursor.y);
    if (has_cursor && avoid_radius > 0.0 && kind != SpriteArt::COW && !is_leader()) {
        const double r = avoid_radius + 14.0;
        const Vec2 v = pos - idle_cursor;
        const double d2 = v.length_squared();
        // Within half a unit of the centre the outward direction is too poorly defined to divide
        // by, so the animal is left alone there.
        if (d2 > 0.25 && d2 < r * r) {
            const double d = std::sqrt(d2);
            const Vec2 n = v / d;
            const Vec2 side = Vec2{-n.y, n.x} * caution_sign;
            // The push grows toward the centre but never drops below a quarter: with r = 60, a
            // distance of 30 gives 0.5, and 54 gives 0.1, raised to 0.25.
            const double w = std::clamp((r - d) / r, 0.25, 1.0);
            const Vec2 e = (n * 0.65 + side * 0.75).normalized();
            m = (m + e * 1.25 * w).normalized();
            // The lasting heading turns as well, not just this step's movement, or the animal
            // would walk straight back in after leaving the circle.
            direction = (direction + e * 2.6 * delta).normalized();
        }
    }

    // Steering is added after the speed factors, so an outside push moves slow, sleeping and fast
    // animals equally.
    const Vec2 velocity = m * speed * speed_factor + steer;
    steer = toward_zero(steer, STEER_DAMPING * delta);
    _move_and_clamp(velocity, delta, velocity.length_squared() > 4.0);
}

// The push arrives as a copy, so damping the stored steering first affects the next step and not
// this one.
void Animal::drift(Vec2 by, double delta) {
    steer = toward_zero(steer, STEER_DAMPING * delta);
    _move_and_clamp(by, delta, by.length_squared() > 4.0);
}

void Animal::_move_and_clamp(Vec2 movement, double delta, bool moving) {
    move_clamped(movement, delta, moving, true);
}

void Animal::move_clamped(Vec2 movement, double delta, bool moving, bool update_clip) {
    const Vec2 next = position() + movement * delta;
    // Bouncing off the fence: the headings turn back on the axis that would cross it.
    if (next.x < FIELD.position.x || next.x > FIELD.end().x) {
        // Both headings flip, so a running reaction bounces as well as the wander course. Without
        // this the animal would keep pressing against the fence.
        direction.x = -direction.x;
        behavior_dir.x = -behavior_dir.x;
    }
    if (next.y < FIELD.position.y || next.y > FIELD.end().y) {
        direction.y = -direction.y;
        behavior_dir.y = -behavior_dir.y;
    }
    set_position(clamp_to_field(next));

    // Walk or idle, with hysteresis on the speed.
    const double speed = movement.length();
    // Walking starts above 5.5 and stops below 2.2. In between the last state holds, so a speed
    // hovering around one limit does not make the clip flicker.
    if (!moving)
        is_moving_anim = false;
    else if (is_moving_anim && speed < 2.2)
        is_moving_anim = false;
    else if (!is_moving_anim && speed > 5.5)
        is_moving_anim = true;

    if (!update_clip) return;
    const Vec2 h = _stabilized_heading(movement);
    if (kind == SpriteArt::GOOSE && behavior == Behavior::GOOSE_GLIDE && behavior_timer > 0.0) {
        if (sprite) facing = SpriteArt::play_action(*sprite, kind, "flap", h, facing, serial, leader_tier);
    } else {
        update_animation(h, is_moving_anim);
    }
}

// Returns a unit axis only when the animal should turn, and zero otherwise. Slow movement and the
// cooldown after the last turn both count as no change.
Vec2 Animal::_stabilized_heading(Vec2 movement) {
    if (movement.length() < 6.5 || facing_cooldown > 0.0) return {};
    const double mx = movement.x, my = movement.y;
    const double ax = std::fabs(mx), ay = std::fabs(my);
    int f = facing;
    if (kind == SpriteArt::GOOSE) {
        if (ax > 4.5) f = mx > 0.0 ? SpriteArt::RIGHT : SpriteArt::LEFT;
    } else if (facing == SpriteArt::LEFT || facing == SpriteArt::RIGHT) {
        // Changing axis takes a lead of 25 percent. A goat-like diagonal of 10 across and 11 down
        // keeps a side view, because 11 is below 12.5.
        if (ay > 1.25 * ax && ay > 4.5)
            f = my > 0.0 ? SpriteArt::DOWN : SpriteArt::UP;
        else if (ax > 4.5)
            f = mx > 0.0 ? SpriteArt::RIGHT : SpriteArt::LEFT;
    } else {
        if (ax > 1.25 * ay && ax > 4.5)
            f = mx > 0.0 ? SpriteArt::RIGHT : SpriteArt::LEFT;
        else if (ay > 4.5)
            f = my > 0.0 ? SpriteArt::DOWN : SpriteArt::UP;
    }
    if (f == facing) return {};
    // At least 0.14 s must pass between turns, which stops quick flips when movement is close to a
    // diagonal.
    facing_cooldown = 0.14;
    // Indexed by the facing value, so the order up, left, down, right has to match the SpriteArt
    // constants.
    constexpr std::array<Vec2, 4> axes = {Vec2{0.0, -1.0}, Vec2{-1.0, 0.0}, Vec2{0.0, 1.0}, Vec2{1.0, 0.0}};
    return axes[static_cast<size_t>(f)];
}

// --- drawing ---

void Animal::draw_leader_aura(engine::Canvas& canvas, double r) const {
    // Called while the squashed ground transform is active, so every circle and arc here ends up
    // as a flat ellipse around the feet.
    const int k = std::clamp(leader_tier - 1, 0, 2);
    const Color primary = LEADER_AURA_PRIMARY[static_cast<size_t>(k)];
    const Color secondary = LEADER_AURA_SECONDARY[static_cast<size_t>(k)];
    const double pulse = 1.0 + 0.08 * std::sin(2.0 * aura_phase);
    const double big_r = (r + 4.5 + 2.0 * k) * pulse;
    canvas.draw_circle({}, big_r, primary.with_alpha(0.14f + 0.04f * k));
    canvas.draw_ring({}, big_r, 36, primary.with_alpha(0.78f), 1.4);
    // A sweeping three-quarter ring from tier 2 on.
    if (k >= 1)
        canvas.draw_arc({}, r + 1.0, aura_phase, aura_phase + 0.72 * engine::TAU, 28,
                        secondary.with_alpha(0.65f), 1.0);
    // A halo of short arcs at tier 3.
    if (k >= 2) {
        for (int j = 0; j < 8; ++j) {
            const double a = 0.8 * aura_phase + engine::TAU * j / 8.0;
            canvas.draw_arc({}, big_r + 3.5, a, a + 0.35, 6, secondary.with_alpha(0.82f), 1.2);
        }
    }
    const int orbs = 4 + 2 * k;
    for (int j = 0; j < orbs; ++j) {
        // The 4, 6 or 8 orbs are spaced evenly and use the pulsing radius, so they stay on the
        // outer ring as it breathes.
        const Vec2 c = Vec2::from_angle(aura_phase + engine::TAU * j / orbs) * big_r;
        canvas.draw_rect(Rect2(c.x - 1.2, c.y - 1.2, 2.4, 2.4), secondary);
    }
}

void Animal::_draw(engine::Canvas& canvas) {
    const double r = SpriteArt::shadow_width(kind, leader_tier);
    const double h = SpriteArt::body_height(kind, leader_tier);
    const bool living = remaining > 0;
    const bool leader = is_leader();
    const int k = std::clamp(leader_tier - 1, 0, 2);

    // 1. The ground layer, squashed into flat ellipses.
    canvas.set_transform(GROUND);
    canvas.draw_circle({}, r, SHADOW);
    if (living && entry_glow_timer > 0.0) {
        // The glow has full strength while more than 2.6 s remain and then fades in proportion:
        // 1.3 s left gives half.
        const float g = static_cast<float>(std::clamp(entry_glow_timer / 2.6, 0.0, 1.0));
        const double glow_r = (r + 4.5) * (1.0 + 0.14 * std::sin(1.4 * pulse_blink));
        canvas.draw_circle({}, glow_r, GLOW_FILL.with_alpha(0.22f * g));
        canvas.draw_ring({}, glow_r, 24, GLOW_RING.with_alpha(0.85f * g), 1.3);
    }
    if (living && leader) draw_leader_aura(canvas, r);
    // Everything after this is upright, so the squash must be undone first. A depleted animal
    // keeps only its shadow from this layer.
    canvas.reset_transform();
    if (!living) return;

    // 2. Specks kicked up by a pig that forages or winds up its charge.
    if (kind == SpriteArt::PIG) {
        const bool windup = behavior == Behavior::PIG_WINDUP;
        if (windup || foraging) {
            const Color c = windup ? SPECK_WINDUP : SPECK_FORAGE;
            canvas.draw_rect(Rect2(-7, -1, 2, 2), c);
            canvas.draw_rect(Rect2(5, -2, 2, 2), c);
            if (windup) canvas.draw_rect(Rect2(-2, 1, 3, 2), SPECK_DUST);
        }
    }

    // 3. The hit-point bar.
    if (gather_flash > 0.0 || remaining < total_progress || leader) {
        const double y = -h - 3.0;
        const double ratio =
            total_progress > 0 ? std::clamp(double(remaining) / total_progress, 0.0, 1.0) : 0.0;
        // The bar is 24 wide for leaders, 18 for totals of 120 or more, and 14 for the rest.
        const double w = leader ? 24.0 : total_progress >= 120 ? 18.0 : 14.0;
        const double left = -w / 2.0;
        const bool execute = is_in_execute_zone();
        canvas.draw_rect(Rect2(left - 0.5, y - 0.5, w + 1.0, 3.5), BAR_FRAME);
        const Color fill = execute  ? BAR_EXECUTE
                           : leader ? LEADER_AURA_PRIMARY[static_cast<size_t>(k)]
                                    : BAR_FILL;
        canvas.draw_rect(Rect2(left, y, w * ratio, 2.5), fill);
        // The mark sits where the fill will stand when the ratio is reached, held between 5 and 50
        // percent of the bar. Totals below 24 go without it.
        if (execute && total_progress >= 24)
            canvas.draw_rect(Rect2(left + w * std::clamp(execute_ratio, 0.05, 0.5), y - 0.5, 1.0, 3.5),
                             EXECUTE_MARK);
        if (stalk_target > 0 && consecutive_hits > 0) {
            const int dots = std::min(consecutive_hits, stalk_target);
            for (int i = 0; i < dots; ++i)
                canvas.draw_rect(Rect2(left + 3.0 * i, y - 3.0, 2.0, 2.0), STALK_DOT);
        }
    }

    // 4. A leader's crown, bobbing, and its row of tier stars below the feet.
    if (leader) {
        const double s = 10.0 + 2.0 * k;
        const double top = -h - 15.0 + 1.4 * std::sin(1.4 * aura_phase);
        canvas.draw_texture_rect(SpriteArt::leader_crown_icon(), Rect2(-s / 2.0, top, s, s),
                                 LEADER_CROWN_TINT[static_cast<size_t>(k)]);
        const int tier = k + 1;
        // The row is centred on the feet: for tier 3 the squares start at -6, -1 and 4, spanning
        // -6 to 6.
        for (int i = 0; i < tier; ++i)
            canvas.draw_rect(Rect2(-(tier - 1) * 2.5 - 1.0 + 5.0 * i, 3.0, 2.0, 2.0),
                             LEADER_AURA_PRIMARY[static_cast<size_t>(k)]);
    }

    // 5. The product marker over an animal down to its last product (or inside the execute zone).
    if (leader_tier == 0 && (remaining <= steps_per_product ||
                             (execute_ratio > 0.0 && double(remaining) / total_progress <= execute_ratio))) {
        // The marker hops up one pixel for half of each blink cycle.
        const double b = std::sin(pulse_blink) > 0.0 ? -1.0 : 0.0;
        canvas.draw_texture_rect(SpriteArt::drop_icon(kind), Rect2(-4.5, -h - 13.0 + b, 9.0, 9.0));
    }

    // 6. Two glints circling a golden animal on opposite sides.
    if (golden) {
        const double m = std::max(12.0, 0.85 * h);
        for (int i = 0; i < 2; ++i) {
            // Half a turn separates the two glints, and the serial shifts the pair so golden
            // animals do not circle in unison.
            const double phi = 0.33 * pulse_blink + i * engine::PI + 0.43 * serial;
            Fx::paint(canvas, Fx::GLINT, {std::cos(phi) * m, -0.47 * h + 4.0 * std::sin(phi)}, {9.0, 9.0},
                      positive_fmod(0.21 * phi, 1.0), Color(1.0f, 1.0f, 1.0f, 0.8f));
        }
    }

    // 7. The sleep sign.
    if (sleeping_)
        Fx::paint(canvas, Fx::SLEEP, {11.0, -h - 13.0}, {21.0, 21.0},
                  positive_fmod(0.16 * pulse_blink + 0.11 * serial, 1.0));
}

}  // namespace wendleby
