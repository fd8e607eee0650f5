// The partners' units: their rules on plain values, the step that herds, chooses targets, moves and
// strikes, and the nodes that show them.
#include "workday/partners.hpp"

#include <algorithm>
#include <cmath>

#include "data/progression.hpp"
#include "engine/canvas.hpp"
#include "harvest/combat.hpp"
#include "harvest/gifts.hpp"
#include "workday/animal.hpp"
#include "workday/game.hpp"

namespace wendleby {

using engine::Color;
using engine::Vec2;

namespace {

constexpr engine::Rect2 FIELD = Animal::FIELD;
// These four limits are built from literal numbers, not from FIELD, so a change to Animal::FIELD
// does not move the edge band. The literals centre on (240, 150.5), the same point as
// FIELD_CENTER.
constexpr double EDGE_LEFT = 55.0 + Partners::EDGE_MARGIN;     // 93
constexpr double EDGE_RIGHT = 425.0 - Partners::EDGE_MARGIN;   // 387
constexpr double EDGE_TOP = 73.0 + Partners::EDGE_MARGIN;      // 111
constexpr double EDGE_BOTTOM = 228.0 - Partners::EDGE_MARGIN;  // 190

Vec2 clamp_to(Vec2 p, const engine::Rect2& r) {
    return {std::clamp(p.x, r.position.x, r.end().x), std::clamp(p.y, r.position.y, r.end().y)};
}

// Shortens v to the cap and keeps its direction. A zero vector leaves by the first return, so the
// division never sees a zero length.
Vec2 capped(Vec2 v, double cap) {
    const double len2 = v.length_squared();
    if (len2 <= cap * cap) return v;
    return v * (cap / std::sqrt(len2));
}

// Equal within 0.00001 of the larger magnitude (at least 1).
bool nearly_equal(double a, double b) {
    // The tolerance scales with b: 0.00001 while b is within 1 of zero, 0.00676 at b = 676.
    return std::abs(a - b) <= 0.00001 * std::max(1.0, std::abs(b));
}

// Shared by target choice and bird splash. An animal that still has an arrival target is passed
// over by both, while herding and the strikes already queued look at remaining alone.
bool targetable(const Animal& a) {
    return a.remaining > 0 && !a.has_arrival_target();
}

// Clip names built once: the cat's three actions and the bird's flight, by facing.
struct ClipNames {
    // The second index is a facing as stored in `facings`, so SpriteArt::FACINGS must keep the
    // order of the SpriteArt direction constants.
    std::array<std::array<std::string, 4>, 3> cat;  // idle, walk, pounce
    std::array<std::string, 4> fly;
    ClipNames() {
        constexpr std::array<std::string_view, 3> actions = {"idle", "walk", "pounce"};
        for (size_t a = 0; a < 3; ++a)
            for (size_t f = 0; f < 4; ++f)
                cat[a][f] = std::string(actions[a]) + "_" + std::string(SpriteArt::FACINGS[f]);
        for (size_t f = 0; f < 4; ++f) fly[f] = "fly_" + std::string(SpriteArt::FACINGS[f]);
    }
};

// Built on the first call and kept for the rest of the program, so the references that
// _sync_visual takes on every step stay valid and build no strings.
const ClipNames& clip_names() {
    static const ClipNames names;
    return names;
}

}  // namespace

// --- the unit node ---------------------------------------------------------------------------------------

PartnerUnit::PartnerUnit(std::string name, int pid_, int slot_)
    : engine::Node2D(std::move(name)), pid(pid_), slot(slot_) {
    const size_t p = size_t(pid_);
    shadow_radius = Partners::SHADOW_RADII[p];
    shadow_color = Partners::SHADOW_COLORS[p];
    ring_radius = Partners::RING_RADII[p];
    ring_segments = Partners::RING_SEGMENTS[p];
    // Ring colour goes by uid, so it tells first unit, second unit and clone apart; the other
    // looks here go by partner and are the same for all three slots.
    ring_color = Partners::RING_COLORS[size_t(slot_ * 3 + pid_)];
    pulse_base = Partners::RING_PULSE_BASE[p];
    pulse_rate = Partners::RING_PULSE_RATE[p];
}

// The alpha swings 0.14 either way around the base: the dog's runs from 0.24 to 0.52. All units
// get the same clock, so units of one partner pulse together.
double PartnerUnit::ring_alpha() const {
    return pulse_base + 0.14 * std::sin(pulse_rate * anim_clock);
}

void PartnerUnit::_draw(engine::Canvas& canvas) {
    const Vec2 at{0.0, 1.0};
    canvas.draw_circle(at, shadow_radius, shadow_color);
    // A ring of n segments runs through n + 1 points, the last on the first.
    canvas.draw_ring(at, ring_radius, ring_segments + 1, ring_color.with_alpha(float(ring_alpha())), 1.0);
}

// --- pure rules ------------------------------------------------------------------------------------------

int Partners::strike_damage(int base, double factor) {
    // A zero from here means "no strike" to _resolve. A positive base never rounds away: 3 x 0.1 =
    // 0.3 would round to 0 and is lifted to 1.
    if (base <= 0) return 0;
    return std::max(1, int(std::round(double(base) * factor)));
}

// An input of 0 would also come out as 1, so the caller has to rule out zero damage first. A
// strike of 10 becomes 6.
int Partners::clone_damage(int damage) {
    return std::max(1, int(std::round(double(damage) * CLONE_DAMAGE_RATIO)));
}

int Partners::splash_damage(int damage) {
    return std::max(1, int(std::round(double(damage) * BIRD_SPLASH_RATIO)));
}

// The comparisons are strict to agree with herding_push: a point exactly on a limit, such as x =
// 93, is outside the band and gets no push.
bool Partners::in_edge_band(Vec2 p) {
    return p.x < EDGE_LEFT || p.x > EDGE_RIGHT || p.y < EDGE_TOP || p.y > EDGE_BOTTOM;
}

// The bonuses are worth pixels of distance. A fleeing animal in the edge band 80 px away scores
// -80 + 45 + 30 = -5 and beats a calm one 10 px away in the middle, at -10.
double Partners::dog_score(double dist, bool edge, bool fleeing) {
    return -dist + (edge ? 45.0 : 0.0) + (fleeing ? 30.0 : 0.0);
}

double Partners::cat_score(double dist, int remaining, int total) {
    // In floating point: a whole-number ratio would count every hit animal as untouched.
    const double missing = 1.0 - std::clamp(double(remaining) / double(std::max(1, total)), 0.0, 1.0);
    // Progress can outweigh distance: a half-finished animal at 60 px scores -81 + 27.5 + 22 =
    // -31.5, just ahead of an untouched one at 40 px with -54 + 22 = -32.
    return -1.35 * dist + 55.0 * missing + (dist <= 90.0 ? 22.0 : 0.0);
}

// The bonuses do not add up; the first matching case wins, so a golden cow gets 75 and not 130. A
// LEADER kind with tier 0 counts as tier 1 and gets 115. Remaining work adds at most 30, reached
// at 600.
double Partners::bird_score(double dist, int kind, int leader_tier, bool golden, int remaining) {
    double bonus = 0.0;
    if (leader_tier > 0 || kind == SpriteArt::LEADER) {
        bonus = 95.0 + 20.0 * std::max(leader_tier, 1);
    } else if (golden) {
        bonus = 75.0;
    } else if (kind == SpriteArt::COW) {
        bonus = 55.0;
    } else if (kind == SpriteArt::PIG) {
        bonus = 40.0;
    } else if (kind == SpriteArt::LLAMA) {
        bonus = 24.0;
    }
    return -0.55 * dist + bonus + 0.05 * double(std::min(remaining, 600));
}

// The depth in the band is 0 at its inner limit and 1 after EDGE_MARGIN pixels. It shapes the
// direction alone, since the sum is normalized: the push is equally strong at any depth. At x = 74
// in mid-height, level 2, an even serial and dt 0.05 give strength 35 + 9 = 44 and a push of
// length 2.2, about (2.12, 0.59).
Vec2 Partners::herding_push(Vec2 p, int serial, int kind, int p1_level, double dt) {
    Vec2 inward;
    if (p.x < EDGE_LEFT) {
        inward.x = (EDGE_LEFT - p.x) / EDGE_MARGIN;
    } else if (p.x > EDGE_RIGHT) {
        inward.x = -(p.x - EDGE_RIGHT) / EDGE_MARGIN;
    }
    if (p.y < EDGE_TOP) {
        inward.y = (EDGE_TOP - p.y) / EDGE_MARGIN;
    } else if (p.y > EDGE_BOTTOM) {
        inward.y = -(p.y - EDGE_BOTTOM) / EDGE_MARGIN;
    }
    // Leaves before normalizing a zero vector. The exact zero result is also what
    // _apply_dog_edge_herding tests to leave an animal's steer untouched.
    if (inward.x == 0.0 && inward.y == 0.0) return {};
    double strength = 35.0 + 4.5 * double(p1_level);
    if (kind == SpriteArt::RABBIT || kind == SpriteArt::GOOSE) strength *= 1.25;
    const Vec2 d = inward.normalized();
    // Even and odd serials bend to opposite sides of the inward line, so animals pushed off the
    // same edge spread out.
    const double side_sign = serial % 2 == 0 ? 0.28 : -0.28;
    const Vec2 side = Vec2{-d.y, d.x} * side_sign;
    return (d + side).normalized() * (strength * dt);
}

Vec2 Partners::herded_steer(Vec2 steer, Vec2 push) {
    return capped(steer + push, STEER_CAP);
}

// Clones have the widest offsets and are held a further 8 px inside the field. The clamp on uid
// keeps the table lookup in range.
Vec2 Partners::rest_point(int uid, Vec2 circle) {
    const Vec2 p = circle + REST_OFFSETS[size_t(std::clamp(uid, 0, STATE_SIZE - 1))];
    return uid / 3 == CLONE_SLOT ? clamp_to(p, FIELD.grow(-8.0)) : clamp_to(p, FIELD);
}

int Partners::heading_facing(Vec2 heading, int facing) {
    // 0.64 is 0.8 squared, so headings up to 0.8 long keep the facing. The negated test also keeps
    // it when the length is NaN.
    if (!(heading.length_squared() > 0.64)) return facing;
    // An exact diagonal is not greater on x and falls through to up or down.
    if (std::abs(heading.x) > std::abs(heading.y)) return heading.x > 0.0 ? SpriteArt::RIGHT : SpriteArt::LEFT;
    return heading.y > 0.0 ? SpriteArt::DOWN : SpriteArt::UP;
}

Vec2 Partners::strike_direction(Vec2 from, Vec2 to, int facing) {
    const Vec2 d = to - from;
    const double len = d.length();
    // Coinciding points and non-finite lengths take the fallback below, so a lunge always has a
    // usable direction.
    if (len > 0.0 && std::isfinite(len)) return d / len;
    return {facing == SpriteArt::LEFT ? -1.0 : 1.0, 0.0};
}

bool Partners::splash_before(double d2_a, int serial_a, double d2_b, int serial_b) {
    if (nearly_equal(d2_a, d2_b)) return serial_a < serial_b;
    return d2_a < d2_b;
}

bool Partners::better_target(double score, int serial, double best_score, int best_serial) {
    // A strictly higher score wins at once, however small its lead. The tolerance below serves a
    // candidate that is equal or a hair short and has the lower serial.
    if (score > best_score) return true;
    return nearly_equal(score, best_score) && serial < best_serial;
}

// --- the object ------------------------------------------------------------------------------------------

Partners::Partners(Game& owner) : game(owner) {
    // No nodes exist yet, so this sets the plain state; setup resets again once the nodes are
    // there.
    reset();
}

bool Partners::is_unlocked(int pid) const {
    if (!game.profile || pid < 0 || pid > 2) return false;
    return game.profile->level(UNLOCK_NODES[size_t(pid)]) > 0;
}

int Partners::active_unit_count(int pid) const {
    // A locked partner has no units whatever its level, which also keeps its clone off the field
    // in step. Passing this test guarantees a profile for the next line.
    if (!is_unlocked(pid)) return 0;
    return game.profile->level(PARTNER_UPGRADE_STATS[size_t(pid)]) >= 3 ? 2 : 1;
}

bool Partners::is_unit_active(int pid, int slot) const {
    // Clones are never active by this test, since the count is at most 2; step decides about them
    // from the gift.
    return slot >= 0 && slot < active_unit_count(pid);
}

int Partners::damage_for(int pid) const {
    if (!game.profile || pid < 0 || pid > 2) return 0;
    // The cast drops any fraction before the strike factors are applied.
    return int(game.profile->value(DAMAGE_KEYS[size_t(pid)]));
}

Vec2 Partners::_idle_anchor(int uid) const {
    // Reads the circle's place at each call, so resting units follow it as it moves.
    return rest_point(uid, game.tool);
}

PartnerUnit* Partners::_make_unit_node(int uid) {
    const int pid = uid % 3;
    const int slot = uid / 3;
    auto node = std::make_unique<PartnerUnit>(std::string(NODE_NAMES[size_t(uid)]), pid, slot);
    ArtSprite* sprite = node->make_child<ArtSprite>(std::string(SPRITE_NAMES[size_t(pid)]));
    if (pid == DOG) {
        SpriteArt::configure(*sprite, SpriteArt::DOG, DOG_SCALE_FACTOR);
        SpriteArt::face(*sprite, SpriteArt::DOG, {}, false, SpriteArt::RIGHT);
        sprite->stop();
    } else {
        sprite->set_frames(pid == CAT ? SpriteArt::partner_tabby_frames() : SpriteArt::partner_bird_frames());
        sprite->set_centered(false);
        sprite->set_offset(pid == CAT ? CAT_OFFSET : BIRD_OFFSET);
        const double s = pid == CAT ? CAT_SCALE : BIRD_SCALE;
        sprite->set_scale({s, s});
        sprite->set_animation(pid == CAT ? clip_names().cat[0][SpriteArt::RIGHT] : clip_names().fly[SpriteArt::RIGHT]);
        // The bird flies above the animals of the y-sorted layer.
        if (pid == BIRD) node->set_z_index(1);
    }
    // A tone multiplies the dog's coat too: the coat material keeps the tone.
    sprite->set_tone(UNIT_COAT_TINTS[size_t(uid)]);
    node->sprite = sprite;
    node->hide();
    // The caller must take ownership of the returned node. The node's `sprite` is a plain pointer
    // to its own child.
    return node.release();
}

void Partners::setup(engine::Node2D& animal_layer) {
    for (int uid = 0; uid < STATE_SIZE; ++uid) {
        // Skipping filled places lets setup run again without adding a second set of nodes. The
        // layer owns the nodes and unit_nodes only points at them, so they have to outlive every
        // later call here.
        if (unit_nodes[size_t(uid)]) continue;
        unit_nodes[size_t(uid)] = animal_layer.add_child(std::unique_ptr<PartnerUnit>(_make_unit_node(uid)));
    }
    reset();
}

// Puts state and nodes back to the start of a day. It must work before setup as well, when every
// node pointer is null.
void Partners::reset() {
    for (int uid = 0; uid < STATE_SIZE; ++uid) {
        const size_t u = size_t(uid);
        const int pid = uid % 3;
        const int slot = uid / 3;
        // A clone takes its place and cooldown when it appears; until then it waits at its first unit's.
        positions[u] = FIELD_CENTER + START_OFFSETS[size_t(slot == 1 ? 3 + pid : pid)];
        // The second unit waits longer than the first, 0.67 against 0.45 for the dogs, so a pair
        // does not open in unison.
        cooldowns[u] = slot == 1 ? SECOND_COOLDOWNS[size_t(pid)] : WARMUP_COOLDOWNS[size_t(pid)];
        action_timers[u] = 0.0;
        action_dirs[u] = {1.0, 0.0};
        facings[u] = SpriteArt::RIGHT;
    }
    sfx_cooldowns.fill(0.0);
    anim_clock = 0.0;
    paused = false;
    // With this cleared, a clone gift that is running at the next step counts as newly started and
    // places the clones afresh.
    clones_were_active = false;
    queue_count_ = 0;
    for (int uid = 0; uid < STATE_SIZE; ++uid) {
        PartnerUnit* node = unit_nodes[size_t(uid)];
        if (!node) continue;
        node->set_position(positions[size_t(uid)]);
        node->anim_clock = 0.0;
        // Clears the lunge or hover offset that _sync_visual may have left on the sprite.
        node->sprite->set_position({});
        node->sprite->stop();
        if (node->pid == CAT) node->sprite->set_animation(clip_names().cat[0][SpriteArt::RIGHT]);
        if (node->pid == DOG) SpriteArt::face(*node->sprite, SpriteArt::DOG, {}, false, SpriteArt::RIGHT);
        if (node->pid == DOG) node->sprite->stop();
        node->hide();
        node->queue_redraw();
    }
}

// Shows the units of slots 0 and 1 that the profile grants. Clone nodes are left alone here and
// are shown by _sync_visual.
void Partners::activate() {
    bool any = false;
    for (int pid = 0; pid < 3; ++pid) {
        for (int slot = 0; slot < 2; ++slot) {
            PartnerUnit* node = unit_nodes[size_t(slot * 3 + pid)];
            const bool active = is_unit_active(pid, slot);
            any = any || active;
            if (!node) continue;
            if (active) {
                node->show();
                node->sprite->play();
            } else {
                node->hide();
            }
        }
    }
    // `any` is gathered before the null-node check, so the greeting depends on unlocked partners
    // and not on nodes.
    if (!any || !game.audio) return;
    // One voice greets for all, the first unlocked in the order dog, cat, bird. BIRD needs no test
    // of its own, because at least one partner is unlocked at this point.
    const int greeter = is_unlocked(DOG) ? DOG : is_unlocked(CAT) ? CAT : BIRD;
    game.audio->play_sfx(SFX_KEYS[size_t(greeter)], "SFX", -7.5, 1.04, 0.05, 0.5);
}

void Partners::set_paused(bool is_paused) {
    // The flag is read by _sync_visual when it starts clips; step does not test it, so halting the
    // simulation is up to whoever calls step.
    paused = is_paused;
    for (PartnerUnit* node : unit_nodes) {
        if (!node) continue;
        ArtSprite& s = *node->sprite;
        // A pouncing cat's frames follow its strike timer, so it stays still either way.
        const bool pouncing = node->pid == CAT && s.animation().starts_with("pounce_");
        if (is_paused || pouncing) {
            s.pause();
        } else if (node->visible()) {
            s.play();
        }
    }
}

void Partners::step(double dt) {
    // Written so that NaN is refused along with zero, negative and infinite lengths; a NaN would
    // otherwise stick in every clock.
    if (!(dt > 0.0) || !std::isfinite(dt)) return;
    // 1. Clocks.
    anim_clock += dt;
    for (double& c : sfx_cooldowns) c = std::max(0.0, c - dt);
    for (double& t : action_timers) t = std::max(0.0, t - dt);
    // 2. Herding.
    if (is_unlocked(DOG)) _apply_dog_edge_herding(dt);
    // 3. Factors.
    const Gifts* gifts = game.gifts.get();
    const Progression* profile = game.profile.get();
    // A missing Gifts or profile counts as a factor of 1.
    const double speed_factor =
        (gifts ? gifts->partner_speed_mult() : 1.0) * (profile ? profile->core_partner_spd_mult() : 1.0);
    const double damage_factor =
        (gifts ? gifts->partner_damage_mult() : 1.0) * (profile ? profile->core_partner_dmg_mult() : 1.0);
    const bool clones_on = gifts && gifts->partner_clones_active();
    // 4. Clones appear at their rest points.
    if (clones_on && !clones_were_active) {
        for (int pid = 0; pid < 3; ++pid) {
            const size_t uid = size_t(CLONE_SLOT * 3 + pid);
            positions[uid] = _idle_anchor(int(uid));
            cooldowns[uid] = WARMUP_COOLDOWNS[size_t(pid)];
            action_timers[uid] = 0.0;
        }
    }
    clones_were_active = clones_on;
    // 5. The units, partner by partner.
    const bool fever = game._fever();
    queue_count_ = 0;
    for (int pid = 0; pid < 3; ++pid) {
        const int n = active_unit_count(pid);
        const size_t p = size_t(pid);
        // Starts empty for each partner, so the penalty for a shared target applies between units
        // of the same kind; a dog and a cat may pick the same animal freely.
        std::array<Animal*, 3> claimed{};
        int claimed_count = 0;
        for (int slot = 0; slot < 3; ++slot) {
            const int uid = slot * 3 + pid;
            const size_t u = size_t(uid);
            const bool active = slot < CLONE_SLOT ? slot < n : clones_on && n > 0;
            if (!active) {
                if (unit_nodes[u]) unit_nodes[u]->hide();
                continue;
            }
            // The cooldown drains faster with the factor: at 1.25 the dog's 0.85 s interval is
            // over in 0.68 s. It also drains with no target in sight, so a rested unit can strike
            // on arrival.
            cooldowns[u] = std::max(0.0, cooldowns[u] - dt * speed_factor);
            // The target is chosen anew on every step, so a unit can change its mind halfway.
            Animal* target = _select_target(pid, positions[u], claimed, claimed_count);
            if (target && std::find(claimed.begin(), claimed.begin() + claimed_count, target) ==
                              claimed.begin() + claimed_count)
                claimed[size_t(claimed_count++)] = target;
            const Vec2 goal = target ? target->position() : _idle_anchor(uid);
            const Vec2 delta = goal - positions[u];
            const double dist = delta.length();
            bool moving = false;
            if (target && dist > ATTACK_RANGES[p]) {
                // The min stops a unit from overshooting. Both branches divide by dist only when
                // it is above a positive threshold.
                positions[u] = clamp_to(positions[u] + delta / dist * std::min(SPEEDS[p] * dt, dist), FIELD);
                moving = true;
            } else if (!target && dist > 4.0) {
                positions[u] = positions[u] + delta / dist * std::min(0.65 * SPEEDS[p] * dt, dist);
                moving = true;
            }
            // The 0.8 px dead zone stops a unit right above or below its goal from flipping sides.
            if (std::abs(delta.x) > 0.8) facings[u] = delta.x > 0.0 ? SpriteArt::RIGHT : SpriteArt::LEFT;
            // Distance is measured again after the move, with 3 px of slack: a dog 22 px away that
            // runs 2.1 px ends at 19.9, within 21, and strikes in the same step.
            if (target && cooldowns[u] <= 0.0 &&
                positions[u].distance_to(target->position()) <= ATTACK_RANGES[p] + 3.0) {
                // Strikes are queued so that every unit chooses among animals not yet changed by
                // this step's hits. Each of the nine units adds at most one, which is exactly
                // MAX_QUEUE.
                Strike& s = queue_[size_t(queue_count_++)];
                s.uid = uid;
                s.target = target;
                // Queue places are reused between steps, so an old count must not survive; splash
                // pointers beyond the count are stale and never read.
                s.splash_count = 0;
                if (pid == BIRD && slot < CLONE_SLOT)
                    s.splash_count = _find_bird_splash_targets(*target, game.festival_day ? 2 : 1, s.splash);
                // Fever divides the interval: the cat's 0.52 s becomes about 0.41 s.
                cooldowns[u] = fever ? INTERVALS[p] / FEVER_CADENCE : INTERVALS[p];
                action_timers[u] = ACTION_DURATION;
                action_dirs[u] = strike_direction(positions[u], target->position(), facings[u]);
            }
            _sync_visual(uid, delta, moving);
        }
    }
    // 6. The strikes, in queue order.
    for (int i = 0; i < queue_count_; ++i) _resolve(queue_[size_t(i)], damage_factor);
    queue_count_ = 0;
}

// Touches steer and never position. Scaling by dt makes the pushes of several short steps add up
// to that of one long step, until the steer cap cuts in.
void Partners::_apply_dog_edge_herding(double dt) {
    const int p1 = game.profile ? game.profile->level(PARTNER_UPGRADE_STATS[DOG]) : 0;
    for (Animal* a : game.animals) {
        if (a->remaining <= 0) continue;
        const Vec2 push = herding_push(a->position(), a->serial, a->kind, p1, dt);
        if (push.x == 0.0 && push.y == 0.0) continue;
        a->steer = herded_steer(a->steer, push);
    }
}

Animal* Partners::_select_target(int pid, Vec2 from, const std::array<Animal*, 3>& claimed,
                                 int claimed_count) const {
    Animal* best = nullptr;
    double best_score = 0.0;
    for (Animal* a : game.animals) {
        if (!targetable(*a)) continue;
        const Vec2 at = a->position();
        const double dist = from.distance_to(at);
        double score = 0.0;
        if (pid == DOG) {
            score = dog_score(dist, in_edge_band(at), a->is_fleeing());
        } else if (pid == CAT) {
            score = cat_score(dist, a->remaining, a->total_progress);
        } else {
            score = bird_score(dist, a->kind, a->leader_tier, a->golden, a->remaining);
        }
        // A claimed animal is made less attractive, not forbidden, so siblings still share the
        // last one left. With equal bonuses, the second dog accepts another target up to 35 px
        // farther away, the second bird about 64 px.
        if (std::find(claimed.begin(), claimed.begin() + claimed_count, a) != claimed.begin() + claimed_count)
            score -= SIBLING_PENALTY;
        // The first candidate is taken whatever its score, which matters because scores are often
        // negative.
        if (!best || better_target(score, a->serial, best_score, best->serial)) {
            best = a;
            best_score = score;
        }
    }
    return best;
}

// Fills `out` with the nearest targetable animals around the main target, sorted by splash_before,
// and returns how many there are. A distance of exactly the radius counts.
int Partners::_find_bird_splash_targets(const Animal& main, int cap, std::array<Animal*, MAX_SPLASH>& out) const {
    // Keeps every index below inside the arrays, whatever cap is passed; with 0 nothing is
    // inserted.
    cap = std::clamp(cap, 0, MAX_SPLASH);
    std::array<double, MAX_SPLASH> d2s{};
    int count = 0;
    const Vec2 centre = main.position();
    constexpr double reach2 = BIRD_SPLASH_RADIUS * BIRD_SPLASH_RADIUS;
    for (Animal* a : game.animals) {
        if (a == &main || !targetable(*a)) continue;
        const double d2 = (a->position() - centre).length_squared();
        if (d2 > reach2) continue;
        // Insert into the short sorted list, dropping what falls past the cap.
        int at = count;
        while (at > 0 && splash_before(d2, a->serial, d2s[size_t(at - 1)], out[size_t(at - 1)]->serial)) --at;
        if (at >= cap) continue;
        // In a full list the last entry is overwritten. With cap 2 and squared distances 100 and
        // 400 stored, a 225 replaces the 400, while a 25 moves the 100 to second place and drops
        // the 400.
        const int last = std::min(count, cap - 1);
        for (int j = last; j > at; --j) {
            out[size_t(j)] = out[size_t(j - 1)];
            d2s[size_t(j)] = d2s[size_t(j - 1)];
        }
        out[size_t(at)] = a;
        d2s[size_t(at)] = d2;
        count = std::min(count + 1, cap);
    }
    return count;
}

void Partners::_resolve(const Strike& strike, double damage_factor) {
    const int uid = strike.uid;
    const int pid = uid % 3;
    const bool clone = uid / 3 == CLONE_SLOT;
    int damage = strike_damage(damage_for(pid), damage_factor);
    // The clone's share is taken after the factor and its rounding, and the guard keeps zero
    // damage from becoming 1.
    if (clone && damage > 0) damage = clone_damage(damage);
    Animal& target = *strike.target;
    // Finished meanwhile, or no damage: dropped, its cooldown stays restarted.
    if (target.remaining <= 0 || damage <= 0) return;
    const Color color = Color::hex(clone ? CLONE_COLOR : PARTNER_COLORS[size_t(pid)]);
    const Vec2 origin = positions[size_t(uid)];
    // Read before the hit, so the splash hits and the effects start from where the animal stood
    // when it was struck, even if the hit moves it.
    const Vec2 target_pos = target.position();
    game.combat->take_partner_hit(target, damage, origin, pid);
    bool splashed = false;
    if (strike.splash_count > 0) {
        const int splash = splash_damage(damage);
        for (int i = 0; i < strike.splash_count; ++i) {
            Animal& other = *strike.splash[size_t(i)];
            // A splash animal chosen in step may have been finished by an earlier strike in the
            // queue.
            if (other.remaining <= 0) continue;
            const Vec2 splash_pos = other.position();
            game.combat->take_partner_hit(other, splash, target_pos, pid);
            if (game.vfx) game.vfx->add_partner_strike(origin, target_pos, pid, color, splash_pos);
            splashed = true;
        }
    }
    // Each splash effect already carries the main strike's two points, so the plain effect is
    // shown only when no splash landed.
    if (!splashed && game.vfx) game.vfx->add_partner_strike(origin, target_pos, pid, color);
    if (!clone) _play_partner_sfx(pid);
}

void Partners::_play_partner_sfx(int pid) {
    const size_t p = size_t(pid);
    // The throttle is shared by both units of a partner and restarts only when a sound is
    // requested. It runs on plain step time, so speed gifts and fever do not make the voices more
    // frequent.
    if (!game.audio || sfx_cooldowns[p] > 0.0) return;
    sfx_cooldowns[p] = SFX_THROTTLES[p];
    game.audio->play_sfx(SFX_KEYS[p], "SFX", SFX_VOLUMES[p], 1.05, 0.06, 0.25);
}

// Copies one unit's state to its node and settles its final facing for the step. Called after a
// strike is queued, so the new action timer and direction are already in place.
void Partners::_sync_visual(int uid, Vec2 heading, bool moving) {
    PartnerUnit* node = unit_nodes[size_t(uid)];
    if (!node) return;
    const size_t u = size_t(uid);
    const int pid = uid % 3;
    const int slot = uid / 3;
    node->show();
    node->set_position(positions[u]);
    node->anim_clock = anim_clock;
    ArtSprite& sprite = *node->sprite;
    const double timer = action_timers[u];
    const bool acting = timer > 0.0;
    // s runs from 0 at the strike to 1 at the end, and p rises and falls with it as half a sine
    // wave. With 0.09 s left, s is 0.5 and p peaks at 1.
    const double s = acting ? std::clamp(1.0 - timer / ACTION_DURATION, 0.0, 1.0) : 0.0;
    const double p = std::sin(s * engine::PI);
    const Vec2 dir = action_dirs[u];
    if (pid == DOG) {
        sprite.set_position(s > 0.0 ? dir * (p * 4.5) : Vec2{});
        facings[u] = SpriteArt::face(sprite, SpriteArt::DOG, moving ? heading : Vec2{}, moving, facings[u]);
        if (!paused && !sprite.is_playing()) sprite.play();
    } else if (pid == CAT) {
        const Vec2 look = acting ? dir : moving ? heading : Vec2{};
        facings[u] = heading_facing(look, facings[u]);
        const size_t action = acting ? 2 : moving ? 1 : 0;
        const std::string& clip = clip_names().cat[action][size_t(facings[u])];
        if (acting) {
            if (sprite.animation() != clip) sprite.set_animation(clip);
            // The frame comes from the strike timer and not from playback: s = 0.5 gives frame 2.
            // The min holds the last frame, and pausing keeps the sprite from advancing by itself.
            sprite.set_frame(std::min(SpriteArt::TABBY_POUNCE_FRAMES - 1, int(std::floor(s * 5.0))));
            sprite.pause();
        } else if (!paused && (sprite.animation() != clip || !sprite.is_playing())) {
            sprite.play(clip);
        }
        // A hop on top of the lunge: at the peak the cat is 5 px up, as y grows downward.
        sprite.set_position(acting ? Vec2{dir.x * p * 4.5, -p * 5.0} : Vec2{});
    } else {
        const Vec2 look = s > 0.0 ? dir : moving ? heading : Vec2{};
        facings[u] = heading_facing(look, facings[u]);
        const std::string& clip = clip_names().fly[size_t(facings[u])];
        if (sprite.animation() != clip) {
            sprite.play(clip);
        } else if (!paused && !sprite.is_playing()) {
            sprite.play();
        }
        // The slot shifts the phase, so birds side by side do not bob in unison.
        const double bob = 2.0 * std::sin(5.2 * anim_clock + 1.4 * double(slot));
        // The bird hovers 15 px above its ground point and dips 8.5 px at the peak of a strike, to
        // -6.5 before the bob.
        sprite.set_position({s > 0.0 ? dir.x * p * 5.0 : 0.0, -15.0 + bob + 8.5 * p});
    }
    // The ring's alpha follows the clock, so the node needs redrawing even when the unit stands
    // still.
    node->queue_redraw();
}

}  // namespace wendleby
