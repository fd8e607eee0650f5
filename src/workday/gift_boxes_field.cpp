// The gift objects on the field: their pieces of the per-tick step, the treasure beast's coin bursts, the
// mirror ring and the waves the harvest rules ask for.
#include <algorithm>
#include <cmath>

#include "workday/animal.hpp"
#include "workday/game.hpp"
#include "workday/gift_boxes.hpp"

namespace wendleby {

using engine::Color;
using engine::Vec2;

namespace {

// Expects a rectangle without negative size, since std::clamp needs its lower bound not to exceed
// the upper one.
Vec2 clamp_to(Vec2 p, const engine::Rect2& r) {
    return {std::clamp(p.x, r.position.x, r.end().x), std::clamp(p.y, r.position.y, r.end().y)};
}

}  // namespace

// Does not test COIN_LIMIT itself; the meteor and beast code check it before each call. The angle
// is drawn before the speed, and swapping the two would change what a given sequence of draws
// produces.
void GiftBoxes::add_field_coin(Vec2 pos, int64_t val, double speed_lo, double speed_hi) {
    const double a = uniform(0.0, 2.0 * engine::PI);
    const double v = uniform(speed_lo, speed_hi);
    dropped_coins.push_back({pos, Vec2{std::cos(a), std::sin(a)} * v, 0.0, val, false});
}

void GiftBoxes::_step_rain(double delta) {
    // Walks backwards so that an erase shifts only entries already visited; the other lists here
    // are aged the same way.
    for (size_t i = coin_rain.size(); i-- > 0;) {
        coin_rain[i].age += delta;
        if (coin_rain[i].age >= Gifts::COIN_RAIN_TIME) coin_rain.erase(coin_rain.begin() + std::ptrdiff_t(i));
    }
}

void GiftBoxes::_step_history() {
    const double clock = game.elapsed;
    cursor_history.push({clock, game.tool});
    // Drops the front only while the entry after it is also at least 0.85 s old, so once the
    // history is long enough its front stays that far back. At clock 10.0 the cutoff is 9.15:
    // entries at 9.10 and 9.14 lose the first one, but with 9.14 and 9.16 both stay.
    while (cursor_history.size() > 2 && cursor_history[1].t <= clock - HISTORY_SECONDS)
        cursor_history.pop_front();
}

void GiftBoxes::_step_coins(double delta) {
    if (dropped_coins.empty()) return;
    const double pick = std::max(22.0, game._radius() * 0.95);
    const Vec2 c = game.tool;
    const engine::Rect2 inner = Game::FIELD.grow(-8.0);
    for (size_t i = dropped_coins.size(); i-- > 0;) {
        Coin& coin = dropped_coins[i];
        coin.age += delta;
        // The opening burst lasts 0.28 s. The exponential slows the coin alike at any tick length,
        // to about a quarter of its first speed.
        if (coin.age < 0.28) {
            coin.pos = clamp_to(coin.pos + coin.vel * delta, inner);
            coin.vel = coin.vel * std::exp(-5.0 * delta);
        }
        // Once set, the magnet stays on, so a coin keeps chasing the tool even if the tool moves
        // away again.
        if (coin.age >= 1.45 || coin.pos.distance_to(c) <= pick) coin.magnet = true;
        if (coin.magnet) {
            const Vec2 to = c - coin.pos;
            const double len = to.length();
            const double stepd = 240.0 * delta;
            // Snapping to the tool when it is within one tick's travel prevents overshoot and also
            // keeps a zero length out of the division.
            coin.pos = len <= stepd ? c : coin.pos + to * (stepd / len);
        }
        // A coin that runs out of time is paid just like a collected one. The number shows what
        // the grant returned, not the coin's value.
        if (coin.pos.distance_to(c) <= 14.0 || coin.age >= COIN_LIFE) {
            const Vec2 at = coin.pos;
            const int64_t paid = _grant_gift_gold(coin.val);
            // The list index thins out the feedback when many coins land together: every second
            // one shows a number, every third plays a sound.
            if (i % 2 == 0) number(at + Vec2{0.0, -6.0}, "gold", paid, "#ffe37d");
            if (i % 3 == 0) play("hand_light", -12.0, 1.38, 0.04, 0.1);
            dropped_coins.erase(dropped_coins.begin() + std::ptrdiff_t(i));
        }
    }
}

void GiftBoxes::_step_beast() {
    if (!game.combat) return;
    AnimalRef& ref = game.combat->treasure_beast;
    if (!ref.animal) return;
    Animal* beast = ref.animal;
    const auto it = std::find(game.animals.begin(), game.animals.end(), beast);
    // Here only the reference is dropped; the animal itself is left as it is.
    if (!ref.is(*beast) || beast->remaining <= 0 || it == game.animals.end()) {
        ref.clear();
        return;
    }
    // The expiry is a moment on the game.elapsed clock, not a countdown.
    if (game.elapsed >= treasure_beast_expire) {
        // It walks off unpaid: out of the field list and fading out like a finished animal.
        game.animals.erase(it);
        game.departing.push_back(beast);
        ref.clear();
    }
}

void GiftBoxes::_step_waves(double delta) {
    for (size_t i = wave_effects.size(); i-- > 0;) {
        wave_effects[i].age += delta;
        if (wave_effects[i].age >= wave_effects[i].life)
            wave_effects.erase(wave_effects.begin() + std::ptrdiff_t(i));
    }
}

void GiftBoxes::_step_honey(double delta) {
    // Taken before ageing, so the tick that removes the last patch still redraws the ground and
    // wipes it off.
    const bool had = !honey_patches.empty();
    for (size_t i = honey_patches.size(); i-- > 0;) {
        honey_patches[i].age += delta;
        if (honey_patches[i].age >= HONEY_LIFE)
            honey_patches.erase(honey_patches.begin() + std::ptrdiff_t(i));
    }
    if (game.gifts && game.gifts->has_active("honey_trail")) {
        const Vec2 c = game.tool;
        // A patch falls at once when the trail starts and then after every 10 units of movement;
        // standing still adds none.
        if (!std::isfinite(_honey_last_pos.x) || c.distance_to(_honey_last_pos) >= 10.0) {
            // New patches go to the back, so the front one is the oldest and makes room.
            if (int(honey_patches.size()) >= MAX_HONEY) honey_patches.erase(honey_patches.begin());
            honey_patches.push_back({clamp_to(c, Game::FIELD.grow(-12.0)), 0.0});
            _honey_last_pos = c;
        }
    } else {
        // Forgetting the last point lets the next trail begin with a patch straight away.
        _honey_last_pos = Vec2::inf();
    }
    if (had || !honey_patches.empty()) redraw_ground();
}

void GiftBoxes::_step_meteors(double delta) {
    for (size_t i = meteors.size(); i-- > 0;) {
        meteors[i].age += delta;
        if (meteors[i].age < meteors[i].warn) continue;
        const Vec2 pos = meteors[i].pos;
        meteors.erase(meteors.begin() + std::ptrdiff_t(i));
        trigger_wave_visual(pos, Gifts::METEOR_RADIUS, Color::white(), Fx::METEOR_IMPACT);
        if (game.combat) game.combat->trigger_gift_meteor(pos, Gifts::METEOR_RADIUS);
        const double s = game.gifts ? game.gifts->scale : 1.0;
        const int64_t val = Gifts::meteor_coin_value(workday_sec(), game.harvest_raw_value, s);
        // The limit is tested per coin: with 47 on the field one is added and the second is left
        // out, unpaid.
        for (int k = 0; k < 2; ++k)
            if (int(dropped_coins.size()) < COIN_LIMIT) add_field_coin(pos, val, 38.0, 72.0);
    }
}

void GiftBoxes::_step_meteor_shower(double delta) {
    if (!game.gifts || !game.gifts->has_active("meteor_shower")) return;
    // The cooldown runs only while the buff is active, and starting at 0 it lets the first meteor
    // come on the first active tick.
    _meteor_cd -= delta;
    if (_meteor_cd > 0.0) return;
    _meteor_cd = 1.8;
    candidates_.clear();
    for (const Animal* a : game.animals)
        candidates_.push_back({a->position(), a->alive(), a->has_arrival_target()});
    Vec2 pos = Gifts::meteor_target(candidates_);
    // With no target to pick, the meteor comes down on the tool.
    if (!std::isfinite(pos.x)) pos = game.tool;
    meteors.push_back({pos, 0.0, 0.45});
}

int GiftBoxes::on_treasure_beast_hit(const Animal& animal, bool is_heavy) {
    if (!game.combat || !game.combat->treasure_beast.is(animal)) return 0;
    // One pulse pays at most once, however many times it reports the beast.
    if (game.pulse_count == _treasure_hit_pulse) return 0;
    _treasure_hit_pulse = game.pulse_count;
    const int n = is_heavy ? 5 : 3;
    const double s = game.gifts ? game.gifts->scale : 1.0;
    const int64_t value = Gifts::beast_coin_value(workday_sec(), game.harvest_raw_value, s);
    const Vec2 at = animal.position();
    for (int k = 0; k < n; ++k) {
        // At the limit the value is paid directly, so the hit loses nothing: a heavy hit with 46
        // coins out throws 2 and pays 3 at once.
        if (int(dropped_coins.size()) >= COIN_LIMIT)
            _grant_gift_gold(value);
        else
            add_field_coin(at + Vec2{0.0, -10.0}, value, 46.0, 96.0);
    }
    if (game.vfx) game.vfx->burst_confetti(at + Vec2{0.0, -8.0}, is_heavy ? 6 : 3);
    play("hand_light", -10.0, is_heavy ? 1.42 : 1.28, 0.04, 0.08);
    redraw_top();
    return n;
}

Vec2 GiftBoxes::mirror_ring_pos() const {
    if (!game.gifts || !game.gifts->has_active("mirror_ring")) return Vec2::inf();
    return Gifts::mirror_lookup(cursor_history, game.elapsed, game.tool);
}

// Every wave gets a life of 0.42 s here, and `_step_waves` removes it after that.
void GiftBoxes::trigger_wave_visual(Vec2 origin, double max_r, Color color, int clip) {
    wave_effects.push_back({origin, 0.0, 0.42, max_r, color, clip});
}

}  // namespace wendleby
