// The gift boxes' lifecycle, the drop countdown, the hits and the roll, and the activation of a buff with
// its one-time effect.
#include "workday/gift_boxes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/utf8.hpp"
#include "workday/animal.hpp"
#include "workday/game.hpp"
#include "workday/spawner.hpp"

namespace wendleby {

using engine::Color;
using engine::Vec2;

namespace {

// std::clamp needs its lower bound not above the upper, so a rectangle shrunk with a negative grow
// must still have a size of zero or more.
Vec2 clamp_to(Vec2 p, const engine::Rect2& r) {
    return {std::clamp(p.x, r.position.x, r.end().x), std::clamp(p.y, r.position.y, r.end().y)};
}

// Vec2::inf() stands for "no position" throughout, and this is the test for it; one bad coordinate
// is enough to fail.
bool finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

GiftBoxes::GiftBoxes(Game& owner) : game(owner), world_draws_(gift_rng) {}

// The parent layer owns the two nodes and may outlive this object, so their pointers back to it
// are cleared here.
GiftBoxes::~GiftBoxes() {
    if (ground_node) ground_node->owner_ref = nullptr;
    if (layer_node) layer_node->owner_ref = nullptr;
}

// May be called again: the old nodes are detached before new ones are added. With a null parent
// both pointers stay null and the redraw helpers do nothing.
void GiftBoxes::setup(engine::Node* parent_layer) {
    if (ground_node && ground_node->parent()) ground_node->parent()->remove_child(ground_node);
    if (layer_node && layer_node->parent()) layer_node->parent()->remove_child(layer_node);
    ground_node = layer_node = nullptr;
    if (parent_layer) {
        ground_node = parent_layer->add_child(std::make_unique<GiftVisualNode>(this, true));
        layer_node = parent_layer->add_child(std::make_unique<GiftVisualNode>(this, false));
    }
    // Every list at its bound, so a running day allocates nothing. The fountain adds 14 coins a time and
    // its coins live 3.2 s: room for the 48 of meteors and beast plus several fountains.
    active_boxes.reserve(8);
    summon_queue.reserve(Gifts::MAX_SUMMON_QUEUE);
    dropped_coins.reserve(COIN_LIMIT + 14 * 6);
    coin_rain.reserve(MAX_RAIN + 1);
    wave_effects.reserve(32);
    honey_patches.reserve(MAX_HONEY + 1);
    meteors.reserve(8);
    candidates_.reserve(64);
    box_positions_.reserve(8);
    text_.reserve(64);
    if (game.gifts) game.gifts->active_buffs.reserve(Gifts::MAX_ACTIVE_BUFFS + 1);
}

GiftUpgrades GiftBoxes::upgrades() const {
    return game.profile ? GiftUpgrades::of(*game.profile) : GiftUpgrades{};
}

// All random draws here pass through this one place, so setting draws replaces the whole sequence,
// positions and buffs included.
Draws& GiftBoxes::rolls() {
    return draws ? *draws : world_draws_;
}

// Takes exactly one draw, so adding or reordering calls shifts every later result of the same
// seed. A draw of 0.5 between 54 and 96 gives 75.
double GiftBoxes::uniform(double a, double b) {
    return a + (b - a) * rolls().randf();
}

// Needs a profile, unlike upgrades(), which falls back to defaults without one.
double GiftBoxes::workday_sec() const {
    return double(game.profile->workday_seconds());
}

void GiftBoxes::redraw_top() {
    if (layer_node) layer_node->queue_redraw();
}

void GiftBoxes::redraw_ground() {
    if (ground_node) ground_node->queue_redraw();
}

void GiftBoxes::play(std::string_view key, double db, double pitch, double jitter, double gap) {
    if (game.audio) game.audio->play_sfx(key, "SFX", db, pitch, jitter, gap);
}

// The text is the paid amount in a fixed pattern; fmt_gold is not that pattern but the style
// handed on to add_number. text_ is a shared buffer that the next message overwrites.
void GiftBoxes::number(Vec2 at, std::string_view fmt_gold, int64_t paid, std::string_view color) {
    if (!game.vfx) return;
    engine::assign_format(text_, "+%lld金", static_cast<long long>(paid));
    game.vfx->add_number(at, text_, Color::hex(color), fmt_gold);
}

// ---- lifecycle ----------------------------------------------------------------------------------------

void GiftBoxes::clear_visuals() {
    active_boxes.clear();
    // A roll still in progress is dropped, not completed, so its buff is lost and not counted as
    // opened.
    roll_state.reset();
    if (game.gifts) game.gifts->active_buffs.clear();
    summon_queue.clear();
    dropped_coins.clear();
    coin_rain.clear();
    wave_effects.clear();
    cursor_history.clear();
    honey_patches.clear();
    meteors.clear();
    _honey_last_pos = Vec2::inf();
    _meteor_cd = 0.0;
    lure_point = Vec2::inf();
    lure_timer = 0.0;
    if (game.combat) game.combat->treasure_beast.clear();
    treasure_beast_expire = 0.0;
    redraw_ground();
    redraw_top();
}

// The game's generator must already hold the day's seed, since the gift seed is derived from it.
void GiftBoxes::reset_day() {
    clear_visuals();
    opened_count = 0;
    double_edge_count = 0;
    _hit_pulse_mark = -1;
    _treasure_hit_pulse = -1;
    // A separate generator keeps gift draws from shifting the game's own. The same day seed
    // repeats the same gifts: seed 10 gives 10 * 17 + 871 = 1041.
    gift_rng.set_seed(game.rng.seed() * 17u + 871u);
    const GiftUpgrades u = upgrades();
    if (game.gifts) game.gifts->scale = Gifts::power_scale(u);
    next_spawn_in = Gifts::first_drop_delay(u);
}

void GiftBoxes::step(double delta) {
    // A NaN or negative step would spoil every timer below; a step of zero is let through.
    if (!std::isfinite(delta) || delta < 0.0) return;
    Gifts* gifts = game.gifts.get();
    // 1, 2, 3.
    _step_rain(delta);
    _drain_summons();
    _step_history();
    // 4. Running buffs.
    if (gifts) {
        std::vector<ActiveBuff>& list = gifts->active_buffs;
        // Walks backwards so that erasing an entry does not skip the one after it.
        for (size_t i = list.size(); i-- > 0;) {
            list[i].remaining -= delta;
            if (list[i].remaining <= 0.0) list.erase(list.begin() + std::ptrdiff_t(i));
        }
    }
    // 5. Lure.
    if (lure_timer > 0.0) {
        lure_timer = std::max(0.0, lure_timer - delta);
        if (lure_timer <= 0.0) lure_point = Vec2::inf();
    }
    // 6 to 11.
    _step_coins(delta);
    _step_beast();
    _step_waves(delta);
    _step_honey(delta);
    _step_meteors(delta);
    _step_meteor_shower(delta);
    // 12. The roll.
    if (roll_state) {
        roll_state->elapsed += delta;
        // Completion comes after the buffs have aged and before the boxes do: a new timed buff
        // keeps its full time this step, while boxes it drops already age by delta.
        if (roll_state->elapsed >= Gifts::ROLL_SECONDS) complete_roll();
    }
    // 13. Boxes.
    for (size_t i = active_boxes.size(); i-- > 0;) {
        Box& b = active_boxes[i];
        b.age += delta;
        // A hit sets the flash to 1, which fades to zero in about 0.22 s.
        b.hit_flash = std::max(0.0, b.hit_flash - 4.5 * delta);
        if (b.age >= Gifts::BOX_LIFETIME) active_boxes.erase(active_boxes.begin() + std::ptrdiff_t(i));
    }
    // 14. Dropping.
    const GiftUpgrades u = upgrades();
    // The countdown stands still while the field is full or a roll is showing, and goes on from
    // where it stopped.
    if (int(active_boxes.size()) < Gifts::max_concurrent_boxes(u) && !roll_state) {
        next_spawn_in -= delta;
        if (next_spawn_in <= 0.0) {
            spawn_box();
            // Set afresh rather than added to, so a long step drops at most one box and its
            // overshoot is not carried over. The cooldown restarts even if spawn_box refused.
            next_spawn_in = Gifts::spawn_cooldown(u);
        }
    }
    // 15. Top layer.
    if (layer_node) layer_node->pulse += delta;
    redraw_top();
}

// ---- boxes --------------------------------------------------------------------------------------------

bool GiftBoxes::spawn_box(Vec2 custom_pos, int forced_quality, bool no_split, int forced_hits) {
    const GiftUpgrades u = upgrades();
    // Boxes from a split get two places beyond the normal limit, so the pair fits on a full field:
    // with a limit of 2, up to 4 may lie there.
    const int limit = std::max(1, Gifts::max_concurrent_boxes(u) + (no_split ? 2 : 0));
    if (int(active_boxes.size()) >= limit) return false;
    Vec2 pos = custom_pos;
    // A position that is not finite asks for a picked one, chosen with the tool and the boxes
    // already lying there in view.
    if (!finite(pos)) {
        box_positions_.clear();
        for (const Box& b : active_boxes) box_positions_.push_back(b.pos);
        pos = Gifts::pick_spawn_position(rolls(), game.tool, box_positions_);
    }
    int quality = forced_quality;
    // A quality outside 0 to 2 means "roll it". The roll is told whether a cursed box is already
    // on the field.
    if (quality < 0 || quality > 2) {
        const bool cursed = std::any_of(active_boxes.begin(), active_boxes.end(),
                                        [](const Box& b) { return b.quality == int(BoxQuality::CURSED); });
        quality = int(Gifts::roll_box_quality(Gifts::pool_tier(u), u.golden_chance, cursed, rolls()));
    }
    const int hits = forced_hits > 0 ? forced_hits : std::max(1, Gifts::required_hits(u));
    active_boxes.push_back({pos, 0.0, hits, hits, 0.0, quality, no_split});
    const bool golden = quality == int(BoxQuality::GOLDEN);
    if (game.vfx) game.vfx->burst_confetti(pos + Vec2{0.0, -4.0}, golden ? 10 : 6);
    if (golden) play("upgrade", -7.0, 1.18, 0.03, 0.35);
    redraw_top();
    return true;
}

BoxHit GiftBoxes::try_hit_box(Vec2 center, double hit_radius, int pulse_seq) {
    if (active_boxes.empty()) return {};
    // One pulse strikes at most one box, however often it is offered. A negative number opts out
    // of this check.
    if (pulse_seq >= 0 && pulse_seq == _hit_pulse_mark) return {};
    const double reach = std::max(hit_radius, Gifts::BOX_BASE_HIT_RADIUS) + 4.0;
    size_t index = active_boxes.size();
    double best = engine::INF;
    for (size_t i = 0; i < active_boxes.size(); ++i) {
        const double d = active_boxes[i].pos.distance_to(center);
        // The nearest box within reach wins; at equal distance the strict comparison keeps the
        // earlier one in the list.
        if (d <= reach && d < best) {
            best = d;
            index = i;
        }
    }
    if (index == active_boxes.size()) return {};
    // Marked after a box was found, so a pulse that missed may try again from another centre.
    _hit_pulse_mark = pulse_seq;
    Box& box = active_boxes[index];
    box.hits_left -= 1;
    box.hit_flash = 1.0;
    const int quality = box.quality;
    if (box.hits_left > 0) {
        if (game.vfx) {
            game.vfx->add_number(box.pos + Vec2{0.0, -14.0}, "再拍1下!", Color::hex("#ffe39a"), "normal");
            game.vfx->burst_confetti(box.pos, 5);
        }
        play("hand_light", -8.0, 1.24, 0.04, 10.0);
        return {true, false, quality, {}};
    }
    // The break. Completing a pending roll can append boxes or coins, so only the index is held across it.
    const Vec2 pos = box.pos;
    const bool no_split = box.no_split;
    // There is one roll slot. The earlier roll is completed now, ahead of its time, because the
    // assignment below would overwrite it and lose its buff.
    if (roll_state) complete_roll();
    const GiftUpgrades u = upgrades();
    const std::string_view chosen =
        Gifts::roll_random_buff_id(Gifts::pool_tier(u), quality, no_split, rolls());
    active_boxes.erase(active_boxes.begin() + std::ptrdiff_t(index));
    // The buff is decided at the break but takes effect when the roll ends, in step() or at the
    // next break.
    roll_state = Roll{pos, 0.0, chosen, quality, no_split};
    if (game.vfx) game.vfx->burst_confetti(pos, quality == int(BoxQuality::GOLDEN) ? 16 : 12);
    play("unseal", -7.0, 1.18, 0.03, 6.0);
    return {true, true, quality, chosen};
}

void GiftBoxes::complete_roll() {
    if (!roll_state) return;
    // Copied and cleared before activation, so the same roll cannot be activated twice if the
    // activation leads back here.
    const Roll r = *roll_state;
    roll_state.reset();
    _activate_buff_internal(r.buff_id, r.pos, true, r.no_split);
}

// ---- activation ---------------------------------------------------------------------------------------

const BuffDef* GiftBoxes::_activate_buff_internal(std::string_view buff_id, Vec2 origin, bool notify_callout,
                                                  bool no_split) {
    const BuffDef* def = Gifts::buff_def(buff_id);
    // An unknown id, or no gifts, returns before anything is counted or paid.
    if (!def || !game.gifts) return nullptr;
    Gifts& gifts = *game.gifts;
    opened_count += 1;
    if (def->double_edge) double_edge_count += 1;
    const GiftUpgrades u = upgrades();
    // The upgrades stretch the listed duration; d then serves the lure, the beast and the timed
    // entry alike, so they stay in step.
    const double d = def->duration * Gifts::duration_mult(u);
    const double s = Gifts::power_scale(u);
    const double day_sec = workday_sec();
    const std::string_view id = def->id;
    const engine::Rect2 field = Game::FIELD;

    if (id == "coin_fountain") {
        _spawn_coin_fountain(origin, day_sec, s);
    } else if (id == "scarecrow_lure") {
        lure_point = clamp_to(origin, field.grow(-20.0));
        lure_timer = d;
    } else if (id == "coin_shower") {
        // The payment may differ from the amount asked for, so the number on screen uses what was
        // paid.
        const int64_t paid = _grant_gift_gold(Gifts::shower_gold(day_sec, game.harvest_raw_value, s));
        if (int(coin_rain.size()) >= MAX_RAIN) coin_rain.erase(coin_rain.begin());
        coin_rain.push_back({origin, 0.0});
        number(origin + Vec2{0.0, -16.0}, "gold", paid, "#ffe37d");
    } else if (id == "fever_charge") {
        _trigger_fever_boost(origin, 22, 35);
    } else if (id == "golden_stampede") {
        _trigger_golden_stampede();
    } else if (id == "shockwave_finale") {
        trigger_wave_visual(origin, 210.0, Color(1, 1, 1, 0.46f), Fx::FIREWORK);
        // Shortens the wave that the line above has just added, so nothing may come between the
        // two.
        wave_effects.back().life = 0.55;
        if (game.combat) game.combat->trigger_gift_shockwave(origin, 1.8 * s);
    } else if (id == "matryoshka_boxes") {
        // Boxes born from a split carry no_split, which ends the chain here; otherwise pairs could
        // keep producing pairs.
        if (!no_split) {
            for (const Vec2 off : {Vec2{-24.0, -10.0}, Vec2{24.0, 10.0}})
                spawn_box(clamp_to(origin + off, field.grow(-18.0)), int(BoxQuality::NORMAL), true, 1);
        }
    } else if (id == "partner_clones") {
        // The fountain stands in when the profile has none of these three upgrades, so the buff
        // still gives something.
        const Progression& p = *game.profile;
        if (p.level("S2") == 0 && p.level("S9") == 0 && p.level("S10") == 0)
            _spawn_coin_fountain(origin, day_sec, s);
    } else if (id == "meteor_shower") {
        _meteor_cd = 0.25;
    } else if (id == "random_herd") {
        const std::vector<int> eligible =
            game.spawner ? game.spawner->unlocked_species_list() : std::vector<int>{};
        const int n = int(eligible.size());
        // The queue's free room caps the batch: with 3 places left at most 3 are added, and a full
        // queue adds none and takes no draw.
        const int count = std::min(Gifts::SUMMON_COUNT, Gifts::MAX_SUMMON_QUEUE - int(summon_queue.size()));
        if (n > 0) {
            for (int i = 0; i < count; ++i)
                summon_queue.push_back(
                    eligible[size_t(std::clamp<int64_t>(rolls().randi_range(0, n - 1), 0, n - 1))]);
        }
        // Called at once, so animals that fit appear now instead of at the next step.
        _drain_summons();
    } else if (id == "overdrive_gamble") {
        _trigger_fever_boost(origin, 999, 60);
    } else if (id == "treasure_beast") {
        const Vec2 at = clamp_to(origin + Vec2{0.0, -18.0}, field.grow(-24.0));
        Animal* beast =
            game.spawner ? game.spawner->spawn(SpriteArt::LEADER, at, 0.25, 1, Vec2::inf(), 1) : nullptr;
        // A refused spawn keeps whatever beast is already referenced; the speed entry runs all the same.
        if (beast) {
            game.combat->treasure_beast = AnimalRef{beast, beast->serial};
            // An absolute moment on the day's clock, unlike lure_timer, which counts down.
            treasure_beast_expire = game.elapsed + d;
            _treasure_hit_pulse = -1;
        }
    }

    // Instant buffs leave no entry; the others go through the merge, which receives the scaled
    // duration.
    if (!def->instant) Gifts::merge_timed_entry(gifts.active_buffs, id, d);
    if (notify_callout && game.vfx) {
        engine::assign_format(text_, def->double_edge ? "【双刃】%.*s" : "幸运礼盒 · %.*s",
                              int(def->name.size()), def->name.data());
        game.vfx->add_callout(origin + Vec2{0.0, -18.0}, text_, Color::hex(def->color));
    }
    redraw_top();
    return def;
}

// Gold from gifts must be paid through here. The payment is worked out from what gifts have
// already paid, so both totals have to grow by the paid sum, not by the amount asked for.
int64_t GiftBoxes::_grant_gift_gold(int64_t amount) {
    const int64_t paid =
        Gifts::gift_gold_payment(amount, game.harvest_raw_value, game.day_seconds, game.gift_direct_gold);
    game.gift_direct_gold += paid;
    game.raw_value += paid;
    return paid;
}

void GiftBoxes::_spawn_coin_fountain(Vec2 origin, double day_sec, double p_scale) {
    const int64_t value = Gifts::fountain_coin_value(day_sec, game.harvest_raw_value, p_scale);
    for (int i = 0; i < 14; ++i) {
        // The 14 coins are about 0.449 rad apart and each shifts by at most 0.18, so neighbours
        // keep their order around the ring. Nothing is paid yet; each coin carries its value.
        const double angle = 2.0 * engine::PI * double(i) / 14.0 + uniform(-0.18, 0.18);
        const double speed = uniform(54.0, 96.0);
        dropped_coins.push_back({origin, Vec2{std::cos(angle), std::sin(angle)} * speed, 0.0, value, false});
    }
}

void GiftBoxes::_drain_summons() {
    if (summon_queue.empty() || !game.spawner) return;
    const int cap =
        std::min(game.spawner->current_capacity() + Gifts::SUMMON_COUNT, game.profile->params.hit_cap);
    // Departing animals still take up room, and a finite next_leader reserves a place for the
    // leader. With a cap of 40, 30 animals, 4 departing and a leader due, 5 may enter.
    const int room = cap - int(game.animals.size()) - int(game.departing.size()) -
                     (std::isfinite(game.next_leader) ? 1 : 0);
    // Room can be negative on a crowded field; the loop then does not run and the queue waits for
    // a later step.
    const int n = std::min(room, int(summon_queue.size()));
    for (int i = 0; i < n; ++i) {
        const int kind = summon_queue.front();
        // Removed before the spawn, so a refused animal is dropped, not tried again.
        summon_queue.erase(summon_queue.begin());
        const double x = uniform(75.0, 405.0);
        const double y = uniform(95.0, 210.0);
        Animal* a = game.spawner->spawn(kind, {x, y}, 0.25, 0, Vec2::inf(), 0);
        if (a) a->entry_glow_timer = 1.1;
    }
}

void GiftBoxes::_trigger_fever_boost(Vec2 origin, int charge_amt, int64_t fallback_gold) {
    if (game.profile->level("S4") > 0) {
        const int m = game.fever_max_charge();
        // A charge of 999 or more also ends the cooldown, so the test below depends on this coming
        // first.
        if (charge_amt >= 999) game.fever_cooldown_until = 0.0;
        // Charge is ignored while fever runs or cools down. With a maximum of 100, 80 plus 22
        // makes 102 and starts it.
        if (!game._fever() && game.elapsed >= game.fever_cooldown_until) {
            game.fever_charge += charge_amt;
            if (game.fever_charge >= m) game.start_fever();
        }
        // A profile with S4 gets charge and no gold; the payment below is for profiles without it.
        return;
    }
    const int64_t paid = _grant_gift_gold(fallback_gold);
    number(origin + Vec2{0.0, -16.0}, "gold", paid, "#ffa64d");
}

void GiftBoxes::_trigger_golden_stampede() {
    const std::vector<int>& list = game.active_species;
    // Takes the last two active species. With one, both roles fall to it; with none, to the
    // chicken.
    const int top = list.empty() ? SpriteArt::CHICKEN : list.back();
    const int second = list.size() >= 2 ? list[list.size() - 2] : top;
    const Vec2 gate{240.0, Game::FIELD.position.y + 4.0};
    const engine::Rect2 inner = Game::FIELD.grow(-14.0);
    // Slots 0 to 3 bring the top species and 4 and 5 the second; the first two are spawned as
    // golden.
    for (int slot = 0; slot < 6; ++slot) {
        const int kind = slot < 4 ? top : second;
        const bool golden = slot < 2;
        const double j = uniform(-8.0, 8.0);
        const double y = uniform(105.0, 175.0);
        // Targets are 36 apart, from 150 for slot 0 to 330 for slot 5, each moved by up to 8, so
        // the herd spreads out without crossing.
        const Vec2 dest = clamp_to({150.0 + 36.0 * slot + j, y}, inner);
        Animal* a = game.spawner ? game.spawner->spawn(kind, gate + Vec2{(slot - 3) * 8.0, 0.0}, 0.15, 0,
                                                       dest, golden ? 1 : 0)
                                 : nullptr;
        if (a) a->entry_glow_timer = 2.6;
    }
}

// ---- what the motion asks --------------------------------------------------------------------------------

double GiftBoxes::honey_speed_mult(Vec2 pos) const {
    if (honey_patches.empty()) return 1.0;
    // The first patch within 13 units decides, its edge included, so overlapping patches do not
    // slow an animal further.
    for (const Patch& p : honey_patches)
        if ((p.pos - pos).length_squared() <= 13.0 * 13.0) return 0.48;
    return 1.0;
}

Vec2 GiftBoxes::lure_target() const {
    // The infinite result tells the caller that nothing lures; the timer and the point must both
    // be valid.
    return lure_timer > 0.0 && finite(lure_point) ? lure_point : Vec2::inf();
}

}  // namespace wendleby
