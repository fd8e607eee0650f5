// One beat of the harvest circle: the beat record, the strikes with crits, intercepts, stalk blows and
// executes, the herd-leader cap, the swarm overflow, the tool's chains, and the end of the beat (awards,
// groups, fever charge, the impact sound and the shake).
#include <algorithm>
#include <cmath>

#include "data/direction.hpp"
#include "engine/utf8.hpp"
#include "harvest/combat.hpp"
#include "workday/animal.hpp"
#include "workday/game.hpp"

namespace wendleby {

using engine::Color;
using engine::Vec2;

namespace {

// Rounding up means a positive share costs at least one point: 4% of a 10-point animal is 0.4 and
// becomes 1.
int ceil_int(double v) {
    return int(std::ceil(v));
}

}  // namespace

double Combat::crit_chance_of(double beat_crit, bool llama_perk, double gift_crit) {
    const double cap = gift_crit > 0.0 ? 0.88 : 0.68;
    return std::min(cap, beat_crit + (llama_perk ? 0.06 : 0.0));
}

// The order matters: targets are picked and frozen, the formation is judged, strikes and chains
// collect finished animals in one list, and the awards run on that list at the end. Gift extras
// come last and keep lists of their own.
void Combat::harvest() {
    Game& g = game;
    Progression& p = *g.profile;
    Draws& draw = rolls();

    g.pulse_count += 1;
    // The counter rises first, so the first beat is number 1 and light. Beats 4, 8 and 12 are
    // heavy, and the gift adds 2, 6 and 10.
    g.is_heavy_beat = g.pulse_count % 4 == 0 || (g.gift_heavy_every_two() && g.pulse_count % 2 == 0);
    const bool heavy = g.is_heavy_beat;
    g.strike_cycle = cycle();
    const double rad = radius();
    const bool box_hit = gift_field && gift_field->try_hit_box(g.tool, rad, g.pulse_count).hit;
    collect_targets_into(g.tool, rad, targets_);
    // Distance since the previous beat, not since the previous hit: last_pulse_tool is updated
    // before the early return, so a beat that misses still moves the reference point.
    const double moved = (g.tool - g.last_pulse_tool).length();
    g.last_pulse_tool = g.tool;

    g.sweep_remaining = SWEEP_TIME;
    g.sweep_connected = !targets_.empty() || box_hit;
    g.impact_center = g.tool;
    g.impact_radius = rad;
    g.impact_inner = p.tool_index == LASSO ? staff_inner_radius() : 0.0;
    g.group_size = 0;
    g.arc_paths.clear();
    // An animal outside this circle loses its streak, so stalk blows need unbroken beats on the
    // same target. This runs before the empty check so that a complete miss resets the whole
    // field.
    for (Animal* a : g.animals) {
        if (std::find(targets_.begin(), targets_.end(), a) == targets_.end()) a->consecutive_hits = 0;
    }

    // A complete miss breaks the wrist combo, while hitting a gift box keeps it. Either way the
    // gift extras still run, with no primary targets.
    if (targets_.empty()) {
        if (!box_hit) {
            g.wrist_combo = 0;
            g.wrist_until = 0.0;
        } else {
            if (heavy) g.trigger_shake(2.6, 0.13, 12);
            g.check_live_achievements();
        }
        _trigger_gift_pulse_extras({});
        return;
    }

    // The targets stay fixed for the beat even when chains inside it reuse the scratch lists.
    ScratchLease targets_lease(*this);
    std::vector<Animal*>& targets = targets_lease.list();
    targets.assign(targets_.begin(), targets_.end());
    // Judged once before the first strike, so animals finished during the beat do not change the
    // bonus for those struck later.
    const Formation form = evaluate_formation(targets);
    g.on_formation_triggered(form);
    if (heavy) g.trigger_shake(2.6, 0.13, 12);
    // Beats during a running burst add no stacks. The burst starts on the beat that brings the
    // count to exactly WRIST_MAX_STACKS.
    if (p.tool_index == TWIN_PALMS && g.wrist_until <= g.elapsed) {
        g.wrist_combo += 1;
        if (g.wrist_combo == WRIST_MAX_STACKS) g.wrist_until = g.elapsed + WRIST_BURST_TIME;
    }
    const int c3 = p.level("C3");
    // Fever charge needs 4 px of movement, but the star does not. The star chance begins at C3
    // level 2 with 24%, and below that level no random number is drawn.
    if (form.diverse && heavy) {
        if (moved >= 4.0) g.add_fever_charge(3);
        if (c3 >= 2 && draw.randf() < 0.12 * c3) g.star_income += 1;
    }
    g.bursts_left = MAX_BURSTS_PER_PULSE;
    const int64_t before = g.raw_value;
    finished_.clear();
    std::vector<Animal*>& finished = finished_;

    const SeasonRule& season = p.season_rule();
    const double base = p.value("power") * p.core_power_mult();
    const double gift_dmg = g.gift_damage_mult();
    const double gift_crit = g.gift_crit_bonus();
    const double beat_mult = heavy ? p.value("heavy_beat") + season.heavy_bonus : 1.0;
    const Vec2 herd = _sheep_herd_center();
    const int n4 = p.level("N4"), n5 = p.level("N5"), n6 = p.level("N6"), n7 = p.level("N7");
    // The parts add up: N4 at 3 and N7 at 2 give 0.21 + 0.06 = 0.27 on a heavy beat before tool,
    // gift and season. The cap is applied later per animal, because the llama perk depends on the
    // kind.
    double crit = 0.07 * n4;
    if (n6 > 0 && moved >= CHASE_DISTANCE) crit += 0.04 * n6;
    if (heavy) crit += 0.03 * n7;
    if (p.tool_index == SHEARS && !heavy) crit += 0.08;
    crit += gift_crit + season.crit_bonus;
    const double crit_mult = 1.5 + 0.18 * n5;
    const double exec_ratio = p.value("execute_ratio");
    // The season bonus counts only when the profile has an execute ratio, so a season alone cannot
    // switch executes on.
    const double exec_chance = p.value("execute_chance") + (exec_ratio > 0.0 ? season.exec_bonus : 0.0);
    const int stalk_hits = int(p.value("stalk_hits"));
    const double stalk_damage = p.value("stalk_damage");
    const double intercept_ratio = p.value("intercept_ratio");
    const double intercept_exec = p.value("intercept_exec_bonus");
    const double value_mult = form.pure_value_mult;
    const bool lasso = p.tool_index == LASSO;
    const double inner = lasso ? staff_inner_radius() : 0.0;
    const bool s6 = p.level("S6") > 0;
    bool had_crit = false, had_execute = false;

    for (Animal* a_ptr : targets) {
        Animal& a = *a_ptr;
        // Overflow from an earlier strike in this loop may already have finished a later target.
        if (a.remaining <= 0) continue;
        a.consecutive_hits += 1;
        const bool fleeing = a.is_fleeing();
        double tactic = form.bonus;
        double outer = 1.0;
        bool in_inner = false;
        if (lasso) {
            in_inner = (a.position() - g.tool).length_squared() <= inner * inner;
            if (in_inner) {
                tactic += heavy ? 0.4 : 0.25;
            } else {
                outer = STAFF_OUTER_MULTIPLIER;
            }
        }
        if (heavy && a.total_progress >= 150 && n7 > 0) tactic += 0.12 * n7;
        // Tactic bonuses are summed and capped at 1.8, so together they give at most ×2.8. The
        // lasso's outer factor applies after that cap. Base 10 with a heavy factor of 2 and tactic
        // 0.5 gives 10 × 2 × 1.5 = 30.
        double strength = base * gift_dmg * beat_mult * (1.0 + std::min(tactic, 1.8)) * outer;

        const bool llama_perk = a.kind == SpriteArt::LLAMA && p.codex_perk_unlocked(SpriteArt::LLAMA);
        const double pc = crit_chance_of(crit, llama_perk, gift_crit);
        bool is_crit = false;
        if (pc > 0.0) {
            is_crit = draw.randf() < pc;
            if (is_crit) strength *= crit_mult;
        }
        // The floor of 1 keeps a weak strike from doing nothing.
        int progress = std::max(1, int(std::round(strength)));
        // The chicken perk adds its point only to an animal that still has all its hit points, so
        // it counts on the opening strike.
        if (a.kind == SpriteArt::CHICKEN && p.codex_perk_unlocked(SpriteArt::CHICKEN) &&
            a.remaining == a.total_progress)
            progress += 1;
        if (is_crit && a.kind == SpriteArt::COW && p.codex_perk_unlocked(SpriteArt::COW))
            progress += ceil_int(double(a.total_progress) * 0.04);

        const bool leader = a.leader_tier > 0;
        // Scales the blows that are a share of hit points, so an intercept or stalk blow takes a
        // quarter of the usual share from a leader.
        const double boss = leader ? 0.25 : 1.0;
        double x = 0.0;
        if (fleeing && lasso && heavy) x += 0.06;
        // The last tag set is the one shown.
        std::string_view tag = is_crit ? std::string_view("暴击!") : std::string_view();
        Color tag_color = Color::hex("ffd966");
        // exec_strike drives the number style and the sound and is also set by stalk blows.
        // killing_execute is set only by a true finish and selects the finishing clip.
        bool exec_strike = false;
        bool killing_execute = false;
        if (fleeing && intercept_ratio > 0.0) {
            progress += ceil_int(double(a.total_progress) * intercept_ratio * boss);
            x += intercept_exec;
            tag = "截杀!";
            tag_color = Color::hex("8ef0c2");
        }
        // Applies only if the strike so far would leave something. With 100 remaining, progress 20
        // and stalk_damage 0.25 it adds 20, or 5 on a leader. The streak then restarts from 0, so
        // the next blow needs a full run again.
        if (stalk_hits > 0 && a.consecutive_hits >= stalk_hits && a.remaining > progress) {
            progress += ceil_int(double(a.remaining - progress) * stalk_damage * boss);
            x += 0.18;
            a.consecutive_hits = 0;
            tag = "重创!";
            tag_color = Color::hex("ff9c6e");
            exec_strike = true;
        }
        if (exec_ratio > 0.0 && a.remaining - progress > 0) {
            const double full = double(a.total_progress);
            // Low health before the strike, low health after it, or being within the last product
            // each qualify. With ratio 0.18, total 100, remaining 30 and progress 15, the 15 left
            // make 0.15 and open the zone.
            const bool zone = double(a.remaining) / full <= exec_ratio ||
                              double(a.remaining - progress) / full <= exec_ratio ||
                              a.remaining <= a.steps_per_product;
            if (zone) {
                // Heavy and crit share one ×1.35 and do not stack. A chance of 0.2 plus 0.18 from
                // a stalk blow gives 0.38, or 0.513 on a heavy beat. The 0.85 cap means an execute
                // is never certain.
                double q = exec_chance + x;
                if (heavy || is_crit) q *= 1.35;
                q = std::min(0.85, q);
                if (q > 0.0 && draw.randf() < q) {
                    // A leader is not finished outright but takes 35% more, so 50 becomes 68, and
                    // the strike is not counted as an execute.
                    if (leader) {
                        progress = ceil_int(double(progress) * 1.35);
                        tag = "破绽!";
                        tag_color = Color::hex("ffb86b");
                    } else {
                        progress = std::max(progress, a.remaining);
                        tag = "斩杀!";
                        tag_color = Color::hex("ff766b");
                        exec_strike = true;
                        killing_execute = true;
                        g.trigger_shake(3.8, 0.18, 20);
                    }
                }
            }
        }
        // Applied after all bonuses, so no combination of them can take more than this share of a
        // leader in one strike.
        if (leader) progress = std::min(progress, ceil_int(double(a.total_progress) * LEADER_HIT_CAP_RATIO));
        // Must be read before take, since remaining is tested afresh after it. An execute sets
        // progress to exactly what remains, so it leaves no excess to carry.
        const int excess = progress - a.remaining;
        had_crit = had_crit || is_crit;
        had_execute = had_execute || exec_strike;

        if (g.vfx) {
            const double body = SpriteArt::body_height(a.kind, a.leader_tier);
            const Vec2 at = a.position() - Vec2(0.0, body + 2.0);
            std::string_view style = "normal";
            Color color = Color::hex("fff7e0");
            if (exec_strike) {
                style = "exec";
                color = Color::hex("ff8a7a");
            } else if (is_crit) {
                style = "crit";
                color = Color::hex("ffe26b");
            } else if (heavy) {
                style = "heavy";
                color = Color::hex("f7d983");
            }
            g.vfx->add_number(at, engine::format("%d", progress), color, style);
        }
        const double value = value_mult * (fleeing ? g.gift_panic_gold_mult() : 1.0);
        const int clip = killing_execute ? Fx::FINISH : (is_crit ? Fx::CRIT : Fx::HIT);
        take(a, progress, g.tool, finished, true, value, clip);
        if (!tag.empty() && g.vfx) {
            const double body = SpriteArt::body_height(a.kind, a.leader_tier);
            g.vfx->add_callout(a.position() - Vec2(0.0, body + 10.0), tag, tag_color);
        }

        // Survivors alone react. Outside the lasso's inner ring, with S6, or for a perked sheep on
        // a heavy beat the reaction is damped.
        if (a.remaining > 0) {
            const bool damped =
                (lasso && !in_inner) || s6 ||
                (a.kind == SpriteArt::SHEEP && heavy && p.codex_perk_unlocked(SpriteArt::SHEEP));
            a.trigger_reaction(g.tool, herd, damped);
            // Clearing the flag first makes one swipe push once. It moves chickens, rabbits and
            // geese within 28 px, and the serial lets direction_or_serial handle two animals on
            // the same spot.
            if (a.tail_swipe_ready) {
                a.tail_swipe_ready = false;
                for (Animal* o : g.animals) {
                    if (o == &a) continue;
                    if (o->kind != SpriteArt::CHICKEN && o->kind != SpriteArt::RABBIT &&
                        o->kind != SpriteArt::GOOSE)
                        continue;
                    if ((o->position() - a.position()).length_squared() > 28.0 * 28.0) continue;
                    o->steer = o->steer + direction_or_serial(a.position(), o->position(), o->serial) * 42.0;
                }
            }
        }

        const int c4 = p.level("C4");
        if (excess > 0 && c4 > 0 && form.swarm) {
            // An excess of 10 at C4 level 2 carries 10 × 0.48 = 4.8, rounded to 5. It goes to the
            // toughest living target of this beat, capped by share, and if none is left it chains
            // outwards for at most 3 jumps.
            int carry = int(std::round(double(excess) * (0.28 + 0.1 * c4)));
            Animal* other = _toughest_in(targets, &a);
            if (other) {
                const double cap = other->leader_tier > 0 ? LEADER_HIT_CAP_RATIO : 0.22;
                carry = std::min(carry, ceil_int(double(other->total_progress) * cap));
                g.arc_paths.push_back({a.position(), other->position()});
                take(*other, carry, a.position(), finished, false, value_mult);
            } else {
                resonate(a, carry, std::min(c4, 3), finished, targets, value_mult, 54.0, true);
            }
        }
    }

    // The early return guarantees a front element. It may already be finished, which is fine
    // because a chain uses its start only as a position.
    Animal* first = targets.front();
    if (p.tool_index == SHEARS) {
        // Chains take the formation multiplier but no crit, intercept or execute.
        const double chain = base * gift_dmg * beat_mult * form.mult;
        if (heavy) {
            resonate(*first, int(std::round(chain * 0.85)), 4, finished, targets, value_mult, 56.0);
        } else {
            resonate(*first, int(std::round(chain * 0.5)), 1, finished, targets, value_mult, 34.0);
        }
    }
    if (g.gift_chain_arc_active()) {
        const int arc = std::max(1, int(std::round(base * gift_dmg * beat_mult * g.gift_chain_arc_ratio())));
        resonate(*first, arc, 2, finished, targets, value_mult, 48.0);
    }

    // Awards come before the gift extras, so whatever those add to raw_value stays out of the W4
    // group bonus.
    _finalize_finished(finished, before, int(targets.size()), moved, had_crit, had_execute);
    _trigger_gift_pulse_extras(targets);
}

void Combat::_finalize_finished(std::vector<Animal*>& finished, int64_t before_value, int hit_count,
                                double moved_distance, bool had_crit, bool had_execute) {
    Game& g = game;
    Progression& p = *g.profile;
    const double move_scale = moved_distance >= 8.0 ? 1.0 : (moved_distance >= 4.0 ? 0.6 : 0.0);
    bool any_rare = false, any_leader = false;
    // Walk by index and read the size afresh: an award can append more animals, as the llama's
    // shake-off does, and that growth would invalidate iterators.
    for (size_t i = 0; i < finished.size(); ++i) {
        Animal& a = *finished[i];
        const bool goose = a.kind == SpriteArt::GOOSE;
        const FinishAward award = _award_finished_animal(a, finished, -1);
        any_rare = any_rare || award.rare;
        any_leader = any_leader || award.leader;
        if (goose && move_scale > 0.0) g.add_fever_charge(int(std::round(5.0 * move_scale)));
    }
    // Taken after the loop so that animals finished during the awards count towards the group.
    const int64_t size = int64_t(finished.size());
    g.largest_group = std::max(g.largest_group, size);
    // A gift can lower the threshold from 3, but a group stays at least 2.
    const int min_group = std::max(2, 3 + g.gift_group_threshold_delta());
    const bool group = size >= min_group;
    if (group) {
        g.group_size = int(size);
        g.group_events += 1;
        if ((size >= 5 || g.festival_day) && g.vfx) g.vfx->burst_confetti(g.tool, 10);
        const int w4 = p.level("W4");
        if (w4 > 0) {
            // The bonus is a share of this beat's gain: 200 earned at W4 level 2 with a gift
            // factor of 1 adds 200 × 0.25 × 2 = 100.
            g.group_bonus += int64_t(
                std::floor(double(g.raw_value - before_value) * 0.25 * w4 * g.gift_group_bonus_mult()));
            if (g.group_events % 2 == 1) g.star_income += 1;
        }
        if (size >= 5 && p.level("X1") > 0) {
            if (move_scale > 0.0) g.add_fever_charge(int(std::round(6.0 * move_scale)));
            // The plume needs a group of five or more to land on a group event divisible by 3, and
            // group_plume then blocks another.
            if (g.group_events % 3 == 0 && !g.group_plume) {
                g.plume_income += 1;
                g.group_plume = true;
            }
        }
    }
    if (p.level("S4") > 0 && !g._fever() && g.fever_cooldown_left() <= 0.0) {
        const int64_t c = size + (g.raw_value > before_value ? 1 : 0);
        // Standing still pays a fifth, rounded down, so c = 4 gives 0 and c = 5 gives 1. Moving 4
        // px turns 5 into 3, and 8 px gives the full 5.
        const int gain =
            moved_distance < 4.0 ? int(std::floor(double(c) * 0.2)) : int(std::round(double(c) * move_scale));
        g.add_fever_charge(gain);
        if (g.fever_charge >= g.fever_max_charge()) g.start_fever();
    }
    g.play_impact_sound(hit_count, int(size), had_crit, had_execute, any_rare, any_leader);
    if (any_leader) {
        g.trigger_shake(5.0, 0.24, 30);
    } else if (had_crit || group) {
        g.trigger_shake(3.2, 0.15, 15);
    }
    g.check_live_achievements();
    // mark_tutorial comes before the HUD test, so the step is marked even without a HUD. Beats
    // without targets do not get here.
    if (g.is_heavy_beat && p.mark_tutorial("first_heavy") && g.hud)
        g.hud->show_guide_toast("✨ 每第 4 拍触发暖金重拍！伤害更高、击退更强", 4.2);
}

}  // namespace wendleby
