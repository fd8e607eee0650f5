// The effect store: construction, clear, the step and the add operations with their caps and spawning.
#include <algorithm>
#include <cmath>

#include "harvest/combat.hpp"
#include "scenery/vfx.hpp"
#include "workday/animal.hpp"
#include "workday/game.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

using engine::Color;
using engine::Vec2;

namespace {

// The constructor and clear() both start the generator from this value, so the same calls after
// either one give the same jitters, colours and lifetimes.
constexpr uint64_t VFX_SEED = 202604;

constexpr Color PAW_COLOR = color_rgb(0x6d7552);
constexpr Color RABBIT_DUST_COLOR = color_rgb(0xf8f5ea);
constexpr Color FEATHER_COLOR = color_rgb(0xfffef7);
constexpr Color MUD_COLOR = color_rgb(0xa5713d);
constexpr Color DUST_COLOR = color_rgb(0xf2eedd);

// Ages every record of a ring by delta (after `move` has moved it) and drops those whose age reached
// their life, walking from the newest record to the oldest.
template <class T, class Life, class Move>
void age_ring(RecordRing<T>& ring, double delta, Life life, Move move) {
    // Walking backwards lets erase(i) run inside the loop, because the records it shifts have
    // already been visited. Testing before decrementing also handles an empty ring: size 0 fails
    // the test at once and i is never used as an index.
    for (size_t i = ring.size(); i-- > 0;) {
        T& r = ring[i];
        r.age += delta;
        move(r);
        // A record that expires in this step is still moved first. The life is read through r
        // before the erase, since r must not be used once its record is gone.
        if (r.age >= life(r)) ring.erase(i);
    }
}

}  // namespace

// Hit records live in the game's own list, not in a ring here, so the room for them is reserved on
// the game. add_hit_effect evicts before it appends, so its appends stay within HIT_CAP and do not
// reallocate the list.
Vfx::Vfx(Game& owner) : game(owner), vfx_rng(VFX_SEED) {
    game.effects.reserve(HIT_CAP);
    targets_.reserve(64);
    badge_.reserve(64);
    poly_.reserve(8);
}

void Vfx::clear() {
    game.effects.clear();
    callouts.clear();
    numbers.clear();
    trails.clear();
    confetti.clear();
    partner_strikes.clear();
    time_orbs.clear();
    season_particles.clear();
    // With both timers at zero, the first step that qualifies spawns a piece at once instead of
    // waiting out an interval.
    confetti_timer = 0.0;
    season_timer = 0.0;
    // The full burst time means "already finished", so no burst plays after a clear. Zero would
    // mean the opposite, a burst that has just begun.
    fever_burst_age = FEVER_BURST_TIME;
    // A fever that is still running at the next step counts as new after this, and starts its
    // burst again.
    fever_was_active = false;
    vfx_rng.set_seed(VFX_SEED);
}

// Advances all effects by delta seconds. The order matters: anim_time moves first because the
// sways below read it, fever is read once so the burst and the confetti agree, and spawning comes
// before ageing, so a new ambient or season piece already ages and moves by delta in the step that
// made it.
void Vfx::step(double delta) {
    // 1. The clock of every periodic motion.
    anim_time += delta;
    // 2. The fever burst starts in the first step that sees a new fever, where the circle is.
    const bool fever = game._fever();
    // Only the change from no fever to fever starts a burst. The origin is stored at that moment,
    // so the burst stays put while the tool moves on.
    if (fever && !fever_was_active) {
        fever_burst_origin = game.tool;
        fever_burst_age = 0.0;
    } else {
        // The age stops at FEVER_BURST_TIME, which keeps a finished burst finished however long
        // the game runs.
        fever_burst_age = std::min(FEVER_BURST_TIME, fever_burst_age + delta);
    }
    fever_was_active = fever;
    // 3. Hit records, callouts, numbers.
    _drop_expired_hits_after(delta);
    age_ring(callouts, delta, [](const Callout&) { return CALLOUT_TIME; }, [](Callout&) {});
    age_ring(numbers, delta, [](const FloatNumber& n) { return n.life; }, [](FloatNumber&) {});
    // 4. Trails; mud falls.
    age_ring(trails, delta, [](const Trail& t) { return t.life; },
             [delta](Trail& t) {
                 // The position moves with the old velocity before gravity changes it. For mud
                 // thrown at -34 with no vertical part from the animal, a pull of 140 per second
                 // stops the rise after about 0.24 s, inside its life of 0.34 s, so it goes up and
                 // then drops.
                 t.at += t.vel * delta;
                 if (t.style == TrailStyle::MUD) t.vel.y += 140.0 * delta;
             });
    // 5. Ambient confetti on a festival day or in a fever (also while armed).
    if (game.festival_day || fever) {
        // The timer only runs while one of the two conditions holds and otherwise keeps what was
        // left of it.
        confetti_timer -= delta;
        if (confetti_timer <= 0.0) {
            // The timer is set to the full interval, not increased by it, so one step spawns at
            // most one piece and a long step causes no catch-up flood. At 60 steps a second, 0.14
            // means a piece every 9 steps.
            confetti_timer = fever ? 0.14 : 0.24;
            _spawn_ambient_confetti();
        }
    }
    // 6. Confetti drifts; burst pieces fall.
    const double t5 = anim_time * 5.0;
    age_ring(confetti, delta, [](const Confetti& c) { return c.life; },
             [delta, t5](Confetti& c) {
                 // The sway is added to the velocity for this step only and never stored, so it
                 // cannot build up. Integrated at 5 radians a second, a speed of 16 swings a piece
                 // about 3.2 units to either side. The phase keeps pieces from swinging together.
                 const double drift = 16.0 * std::sin(t5 + c.phase);
                 c.at += (c.vel + Vec2(drift, 0.0)) * delta;
                 if (c.burst) c.vel.y += 95.0 * delta;
             });
    // 7. Partner strikes and time orbs.
    age_ring(partner_strikes, delta, [](const PartnerStrike& s) { return s.life; }, [](PartnerStrike&) {});
    age_ring(time_orbs, delta, [](const TimeOrb& o) { return o.life; }, [](TimeOrb&) {});
    // 8. Season particles, only in a running day of a later season.
    SeasonKind kind{};
    // The order of the tests is needed: profile is checked for null before it is read, and
    // season_kind_of runs last because it fills kind. An unknown particle name spawns nothing and
    // leaves the timer still.
    if (game.state == Game::State::DAY && game.profile && game.profile->season_count > 0 &&
        season_kind_of(game.profile->season_rule().particle, kind)) {
        season_timer -= delta;
        if (season_timer <= 0.0) {
            season_timer = kind == SeasonKind::SUMMER ? 0.24 : 0.17;
            _spawn_season_particle(kind);
        }
    }
    // 9. Season particles sway as they drift.
    const double t34 = anim_time * 3.4;
    // This runs outside the test above, so particles already in the air drift on and expire
    // normally after the day has ended.
    age_ring(season_particles, delta, [](const SeasonParticle& p) { return p.life; },
             [delta, t34](SeasonParticle& p) {
                 p.at += (p.vel + Vec2(p.sway * std::sin(t34 + p.phase), 0.0)) * delta;
             });
}

// Does for the game's hit list what age_ring does for the rings, with one fixed life for every
// record. The backward walk is needed for the same reason, and erasing keeps the oldest hit at the
// front, where add_hit_effect evicts.
void Vfx::_drop_expired_hits_after(double delta) {
    std::vector<HitEffect>& list = game.effects;
    for (size_t i = list.size(); i-- > 0;) {
        list[i].age += delta;
        if (list[i].age >= PRODUCT_FLOAT_TIME) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Vfx::add_hit_effect(const Animal& animal, Vec2 away, bool collected, bool complete, int impact_clip) {
    std::vector<HitEffect>& list = game.effects;
    // At the cap the oldest hit makes way, so the newest one is always recorded.
    if (list.size() >= HIT_CAP) list.erase(list.begin());
    HitEffect& e = list.emplace_back();
    // The position is taken at the moment of the hit, so the effect stays there when the animal
    // moves on.
    e.at = animal.position();
    e.kind = animal.kind;
    e.age = 0.0;
    e.finished = complete;
    e.away = away;
    e.collected = collected;
    e.impact_clip = impact_clip;
    // The flag must be read before the counter goes down. With bursts_left at 1, this hit gets the
    // burst and the next one does not; the test on the decrement keeps the counter from going
    // below zero here.
    e.burst = game.bursts_left > 0;
    if (game.bursts_left > 0) --game.bursts_left;
}

void Vfx::add_callout(Vec2 at, std::string_view text, Color color) {
    if (callouts.size() >= CALLOUT_CAP) callouts.pop_front();
    Callout& c = callouts.push_back();
    c.at = at;
    // The characters are copied into the record, so the caller's text only has to last for the
    // duration of the call.
    c.text.assign(text);
    c.color = color;
    c.age = 0.0;
}

// Matching is exact and case-sensitive. An unknown name becomes OTHER, not NORMAL: both look the
// same, but OTHER still appears in compact mode, so a misspelt style is not silently hidden there.
Vfx::NumberStyle Vfx::number_style_of(std::string_view style) {
    if (style == "normal") return NumberStyle::NORMAL;
    if (style == "partner") return NumberStyle::PARTNER;
    if (style == "heavy") return NumberStyle::HEAVY;
    if (style == "crit") return NumberStyle::CRIT;
    if (style == "exec") return NumberStyle::EXEC;
    if (style == "gold") return NumberStyle::GOLD;
    return NumberStyle::OTHER;
}

Vfx::StyleValues Vfx::style_values(NumberStyle style) {
    switch (style) {
        case NumberStyle::PARTNER: return {0.36, 9, 10.0, false, false};
        case NumberStyle::HEAVY: return {0.5, 11, 16.0, false, true};
        case NumberStyle::CRIT: return {0.56, 12, 19.0, true, true};
        case NumberStyle::EXEC: return {0.6, 12, 20.0, true, true};
        case NumberStyle::GOLD: return {0.68, 11, 22.0, true, true};
        case NumberStyle::OTHER: return {0.42, 10, 13.0, false, true};  // "normal" values, shown when compact
        case NumberStyle::NORMAL: break;
    }
    return {0.42, 10, 13.0, false, false};
}

// Mode 0 shows no numbers, mode 1 only the styles marked compact_shown, and other modes show them
// all. In mode 1 "normal" stops here while "crit" goes on. Both exits come before the eviction and
// the random draw, so a hidden number neither pushes out a visible one nor advances the generator.
void Vfx::add_number(Vec2 at, std::string_view text, Color color, std::string_view style) {
    const int mode = game.float_text_mode();
    if (mode == 0) return;
    const NumberStyle s = number_style_of(style);
    const StyleValues v = style_values(s);
    if (mode == 1 && !v.compact_shown) return;
    if (numbers.size() >= static_cast<size_t>(NUMBER_MAX)) numbers.pop_front();
    // A sideways shift of up to 5 units keeps numbers from one spot from covering each other
    // exactly.
    const double jitter = vfx_rng.randf_range(-5.0, 5.0);
    FloatNumber& n = numbers.push_back();
    n.at = at + Vec2(jitter, 0.0);
    n.text.assign(text);
    n.color = color;
    n.age = 0.0;
    n.life = v.life;
    n.size = v.size;
    n.rise = v.rise;
    n.pop = v.pop;
    n.style = s;
    n.compact_shown = v.compact_shown;
}

// A leader leaves only a spark in its tier colour, whatever its kind; other animals leave a trail
// by kind. Random values are drawn into named constants first because C++ does not fix the order
// in which function arguments are evaluated, and draws inside the call could come in a different
// sequence.
void Vfx::emit_animal_trail(const Animal& animal) {
    if (trails.size() >= TRAIL_CAP) trails.pop_front();
    const Vec2 p = animal.position();
    const Vec2 b = animal.behavior_dir;
    auto add = [this](Vec2 at, double life, TrailStyle style, Vec2 vel, Color color, double phase) {
        Trail& t = trails.push_back();
        t.at = at;
        t.age = 0.0;
        t.life = life;
        t.style = style;
        t.vel = vel;
        t.color = color;
        t.phase = phase;
    };
    if (animal.is_leader()) {
        const double x = vfx_rng.randf_range(-8.0, 8.0);
        const double y = vfx_rng.randf_range(-6.0, 0.0);
        // Clamping before the cast keeps the index within 0 to 2: tier 0 uses the first colour,
        // tier 7 the third.
        const size_t tier = static_cast<size_t>(std::clamp(animal.leader_tier, 1, 3) - 1);
        add(p + Vec2(x, y), 0.45, TrailStyle::SPARK, {0.0, -18.0}, Animal::LEADER_AURA_PRIMARY[tier], 0.0);
        return;
    }
    switch (animal.kind) {
        case SpriteArt::RABBIT: {
            const double x = vfx_rng.randf_range(-3.0, 3.0);
            const double phase = vfx_rng.randf_range(0.0, engine::TAU);
            add(p + Vec2(x, 0.5), 0.52, TrailStyle::PAW, {}, PAW_COLOR, phase);
            // The dust drifts against the direction of movement at 12 units a second and rises a
            // little, since negative y is up.
            add(p + Vec2(0.0, -2.0), 0.28, TrailStyle::DUST, b * -12.0 + Vec2(0.0, -8.0), RABBIT_DUST_COLOR, 0.0);
            break;
        }
        case SpriteArt::GOOSE: {
            const double x = vfx_rng.randf_range(-4.0, 4.0);
            const double vx = vfx_rng.randf_range(-10.0, 10.0);
            const double phase = vfx_rng.randf_range(0.0, engine::TAU);
            add(p + Vec2(x, -10.0), 0.65, TrailStyle::FEATHER, {vx, 14.0}, FEATHER_COLOR, phase);
            break;
        }
        case SpriteArt::PIG: {
            const double speed = vfx_rng.randf_range(20.0, 38.0);
            const double side = vfx_rng.randf_range(-10.0, 10.0);
            add(p + Vec2(0.0, -1.0), 0.34, TrailStyle::MUD, b * -speed + Vec2(side, -34.0), MUD_COLOR, 0.0);
            break;
        }
        default:
            add(p + Vec2(0.0, -2.0), 0.3, TrailStyle::DUST, {0.0, -6.0}, DUST_COLOR, 0.0);
            break;
    }
}

void Vfx::add_partner_strike(Vec2 origin, Vec2 target_pos, int partner_kind, Color color, Vec2 splash_pos) {
    if (partner_strikes.size() >= STRIKE_CAP) partner_strikes.pop_front();
    PartnerStrike& s = partner_strikes.push_back();
    s.from = origin;
    s.to = target_pos;
    s.splash = splash_pos;
    // An out-of-range kind takes the nearest clip, so -1 gives clip 0 and 9 gives clip 2.
    s.clip = PARTNER_CLIPS[static_cast<size_t>(std::clamp(partner_kind, 0, 2))];
    s.color = color;
    s.age = 0.0;
    s.life = 0.22;
}

void Vfx::add_time_orb(Vec2 origin) {
    if (time_orbs.size() >= ORB_CAP) time_orbs.pop_front();
    TimeOrb& o = time_orbs.push_back();
    o.from = origin - Vec2(0.0, 6.0);
    o.age = 0.0;
    o.life = 0.48;
}

// Throws count pieces upwards in a fan. Each piece evicts the oldest when the ring is full, so a
// burst always shows, while ambient confetti gives way at the cap. A count of zero or less does
// nothing.
void Vfx::burst_confetti(Vec2 origin, int count) {
    for (int i = 0; i < count; ++i) {
        if (confetti.size() >= CONFETTI_CAP) confetti.pop_front();
        // With y pointing down, angles between -0.92 and -0.08 of PI have a negative sine, so each
        // piece starts upwards, at least 14.4 degrees off the horizontal.
        const double a = vfx_rng.randf_range(-0.92 * engine::PI, -0.08 * engine::PI);
        const double s = vfx_rng.randf_range(38.0, 88.0);
        const double offset = vfx_rng.randf_range(-6.0, 6.0);
        const double life = vfx_rng.randf_range(0.65, 1.15);
        const double phase = vfx_rng.randf_range(0.0, engine::TAU);
        Confetti& c = confetti.push_back();
        c.at = origin + Vec2(offset, -6.0);
        c.vel = Vec2(std::cos(a), std::sin(a)) * s;
        c.age = 0.0;
        c.life = life;
        // Colours go round in order, so five pieces in a row show all five.
        c.color = CONFETTI_COLORS[static_cast<size_t>(i % 5)];
        c.phase = phase;
        c.burst = true;
    }
}

void Vfx::_spawn_ambient_confetti() {
    // Leaves before any draw, so a full ring does not advance the generator.
    if (confetti.size() >= CONFETTI_CAP) return;
    const engine::Rect2 field = Game::FIELD;
    const double x = vfx_rng.randf_range(field.position.x - 12.0, field.end().x + 12.0);
    const double vy = vfx_rng.randf_range(26.0, 44.0);
    const double life = vfx_rng.randf_range(2.2, 3.4);
    const int color = static_cast<int>(vfx_rng.randi_range(0, 4));
    const double phase = vfx_rng.randf_range(0.0, engine::TAU);
    Confetti& c = confetti.push_back();
    // Pieces start 18 units above the field and spread 12 units past both sides, so they drift in
    // from outside instead of appearing in view.
    c.at = Vec2(x, field.position.y - 18.0);
    c.vel = Vec2(0.0, vy);
    c.age = 0.0;
    c.life = life;
    c.color = CONFETTI_COLORS[static_cast<size_t>(color)];
    c.phase = phase;
    c.burst = false;
}

// Writes out only on a match. On false it keeps its old value, so the caller must test the result
// before using it.
bool Vfx::season_kind_of(std::string_view particle, SeasonKind& out) {
    if (particle == "spring") out = SeasonKind::SPRING;
    else if (particle == "summer") out = SeasonKind::SUMMER;
    else if (particle == "autumn") out = SeasonKind::AUTUMN;
    else if (particle == "winter") out = SeasonKind::WINTER;
    else return false;
    return true;
}

// There is no default case, so a compiler with switch warnings can point out a season added later.
// SPRING leaves the switch and takes the final return, which also gives every path a value.
int Vfx::season_clip(SeasonKind kind) {
    switch (kind) {
        case SeasonKind::SUMMER: return Fx::FIREFLY;
        case SeasonKind::AUTUMN: return Fx::LEAF;
        case SeasonKind::WINTER: return Fx::SNOW;
        case SeasonKind::SPRING: break;
    }
    return Fx::PETAL;
}

int Vfx::trail_clip(TrailStyle style) {
    switch (style) {
        case TrailStyle::PAW: return Fx::PAW;
        case TrailStyle::FEATHER: return Fx::FEATHER;
        case TrailStyle::MUD: return Fx::MUD;
        case TrailStyle::SPARK: return Fx::GLINT;
        case TrailStyle::DUST: break;
    }
    return Fx::DUST;
}

// Adds one particle, or nothing at the cap. Position, speed and life start from shared values
// which the season's case then replaces where it differs. Each call of r or pick advances the
// generator shared with the other effects, so adding or reordering draws changes what they get
// afterwards.
void Vfx::_spawn_season_particle(SeasonKind kind) {
    if (season_particles.size() >= SEASON_CAP) return;
    const engine::Rect2 field = Game::FIELD;
    auto r = [this](double a, double b) { return vfx_rng.randf_range(a, b); };
    const double x = r(field.position.x - 18.0, field.end().x + 18.0);
    double y = field.position.y - 12.0;
    Vec2 vel(8.0, r(16.0, 26.0));
    double life = r(3.0, 4.4);
    Color color;
    Vec2 size;
    double sway = 0.0;
    auto pick = [&](uint32_t a, uint32_t b) { return r(0.0, 1.0) < 0.5 ? color_rgb(a) : color_rgb(b); };
    switch (kind) {
        case SeasonKind::SPRING:
            color = pick(0xffc7d9, 0xfff0f5);
            vel.x = r(5.0, 12.0);
            vel.y = r(16.0, 24.0);
            size = {2.5, 2.0};
            sway = 11.0;
            break;
        case SeasonKind::SUMMER:
            // Summer particles start inside the field and not above it, because their vertical
            // speed is negative and they rise.
            y = r(field.position.y + 10.0, field.end().y + 8.0);
            color = pick(0xffeb7a, 0xffc04d);
            vel.x = r(-4.0, 4.0);
            vel.y = -r(8.0, 15.0);
            size = {2.0, 2.0};
            sway = 7.0;
            life = r(2.2, 3.4);
            break;
        case SeasonKind::AUTUMN:
            color = pick(0xee8a3c, 0xffd064);
            vel.x = r(6.0, 15.0);
            vel.y = r(18.0, 28.0);
            size = {3.0, 2.0};
            sway = 14.0;
            break;
        case SeasonKind::WINTER:
            color = pick(0xe8f6ff, 0xa8daff);
            vel.x = r(-4.0, 4.0);
            vel.y = r(14.0, 22.0);
            // About three flakes in ten are the larger size.
            size = r(0.0, 1.0) >= 0.7 ? Vec2(3.0, 3.0) : Vec2(2.0, 2.0);
            sway = 8.0;
            break;
    }
    const double phase = r(0.0, engine::TAU);
    SeasonParticle& p = season_particles.push_back();
    p.kind = kind;
    p.at = Vec2(x, y);
    p.vel = vel;
    p.age = 0.0;
    p.life = life;
    p.color = color;
    p.size = size;
    p.sway = sway;
    p.phase = phase;
}

}  // namespace wendleby
