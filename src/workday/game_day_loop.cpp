// The running day walks its clock from event to event inside each tick: it takes the earliest scheduled
// event, moves the world by exactly that gap, sets the clock and fires what is due in a fixed order. A beat
// therefore strikes at its exact time whatever the tick rate.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/utf8.hpp"
#include "workday/game.hpp"
#include "workday/input_ctrl.hpp"
#include "workday/spawner.hpp"

namespace wendleby {

using engine::INF;
using engine::Vec2;

void Game::_advance_day(double delta, Vec2 target, bool live_pointer) {
    if (state != State::DAY) return;
    double goal = std::min(elapsed + std::max(0.0, delta), total_day_limit());
    // A goal within rounding of a 1/60 s mark is that mark, so ticks of 1/30 s and pairs of 1/60 s reach
    // the same clock values.
    const double marks = std::round(goal * MOTION_RATE);
    if (std::abs(goal * MOTION_RATE - marks) < 1e-6) goal = std::min(marks / MOTION_RATE, total_day_limit());
    // The circle jumps to the target; slow drifts add up against the last recorded point.
    const auto follow = [this](Vec2 point) {
        const Vec2 p = _cursor_position(point);
        if (p.distance_to(last_cursor_pos) >= 2.5) {
            cursor_idle_time = 0.0;
            last_cursor_pos = p;
        }
        tool = p;
        drawn_tool = p;
    };
    follow(target);
    // A mouse's world point moves with the camera shake, which the world clock runs down. So that a long
    // tick sees the same circle as two short ones, the live pointer is read again on every 1/60 s mark
    // inside the tick, through the view of that moment.
    const double tick_start = elapsed;
    double read_mark = std::round(elapsed * MOTION_RATE);
    const auto follow_on_mark = [&] {
        if (!live_pointer || !(elapsed > tick_start) || !input_ctrl) return;
        const double m = std::round(elapsed * MOTION_RATE);
        if (std::abs(elapsed * MOTION_RATE - m) >= 1e-6 || m == read_mark) return;
        read_mark = m;
        if (workday_camera) workday_camera->set_offset(_shake_offset());
        follow(input_ctrl->current_target());
    };

    while (elapsed < goal && state == State::DAY) {
        const double burst_end =
            std::min(fever_until > 0.0 ? fever_until : INF, wrist_until > 0.0 ? wrist_until : INF);
        const double at = std::min(
            {goal, next_species_at, burst_end, next_pulse, next_spawn, next_replacement, next_leader});
        // A time already behind the clock fires now; the clock never runs backwards.
        const double next = std::max(at, elapsed);
        // The world moves in steps that end on every 1/60 s mark as well as on every event, so the same
        // steps are taken at any tick rate that divides 60. Only a gap of nothing (an event already due)
        // takes a step of length 0: the end of a tick is no event, so an extra empty step there would let
        // the gifts act before the partners at 60 ticks a second and after them at 30.
        if (!(elapsed < next)) _move_world(0.0);
        while (elapsed < next) {
            const double mark = (std::floor(elapsed * MOTION_RATE + 1e-6) + 1.0) / MOTION_RATE;
            const double to = mark < next - 1e-9 ? mark : next;
            follow_on_mark();
            _move_world(to - elapsed);
            elapsed = to;
        }
        elapsed = next;

        if (elapsed >= total_day_limit()) {
            _fire(DayEvent::DAY_END);
            _settle();
            break;
        }
        if (elapsed >= next_species_at) {
            _fire(DayEvent::SPECIES_ENTRY);
            spawner->release_next_species();
        }
        // Every handler below moves its own time strictly later, so the loop always ends.
        if (elapsed >= next_leader) {
            _fire(DayEvent::LEADER);
            [[maybe_unused]] const double was = next_leader;
            spawner->spawn_leader();
            assert(next_leader > was);
        }
        if (elapsed >= next_spawn) {
            _fire(DayEvent::BATCH);
            spawner->spawn_batch(int(profile->value("batch")));
            const double interval = spawner->supply_interval();
            assert(interval >= MIN_SUPPLY_INTERVAL);
            next_spawn += interval;
        }
        if (elapsed >= next_replacement) {
            _fire(DayEvent::REPLACEMENT);
            [[maybe_unused]] const double was = next_replacement;
            spawner->spawn_replacement();
            assert(next_replacement > was);
        }
        if (elapsed >= burst_end) {
            _fire(DayEvent::BURST_END);
            if (fever_until > 0.0 && elapsed >= fever_until) _end_fever();
            if (wrist_until > 0.0 && elapsed >= wrist_until) {
                wrist_until = 0.0;
                wrist_combo = 0;
            }
            next_pulse = std::max(next_pulse, last_pulse + combat->cycle());
        }
        if (elapsed >= next_pulse) {
            _fire(DayEvent::BEAT);
            last_pulse = elapsed;
            combat->harvest();
            const double cycle = combat->cycle();
            assert(cycle > 0.0);
            next_pulse = elapsed + cycle;
        }
    }

    if (state == State::DAY && elapsed >= total_day_limit() - 3.0 && timer_mark < int(std::floor(elapsed))) {
        timer_mark = int(std::floor(elapsed));
        _play("countdown", "UI");
    }
}

void Game::_end_fever() {
    fever_until = 0.0;
    fever_charge = 0;
    fever_cooldown_until = elapsed + fever_cooldown_duration();
    if (!festival_day && audio) audio->resume_workday_music();
    const Progression& p = *profile;
    const double g = std::min(24.0, p.value("leader_start"));
    if (elapsed >= g && p.level("E10") >= 1 && !fever_plume && (plume_income == 0 || p.level("W4") >= 3)) {
        plume_income += p.params.plume_bonus;
        fever_plume = true;
    }
}

double Game::try_extend_time(const Animal& animal, bool from_partner) {
    if (state != State::DAY || !profile) return 0.0;
    const double cap = max_extra_seconds();
    if (cap <= 0.0 || extra_day_seconds >= cap - 0.01) return 0.0;
    const bool surge = gift_hourglass_surge_active();
    const Progression& p = *profile;
    if (p.level("W7") == 0 && !surge) return 0.0;
    double chance = p.value("extend_chance");
    if (surge) chance = std::max(0.1, chance) * 2.0;
    double earned = 0.0;
    if (animal.leader_tier > 0) {
        earned = Catalog::EXTEND_LEADER_SECONDS;
    } else {
        if (animal.golden) chance *= 2.0;
        if (from_partner) chance *= 0.5;
        if (extra_day_seconds >= cap * 0.5) chance *= 0.5;
        if (!(extend_rng.randf() < chance)) return 0.0;
        earned = Catalog::EXTEND_STEP_SECONDS;
    }
    const double granted = std::min(earned, std::max(0.0, cap - extra_day_seconds));
    if (granted < 0.05) return 0.0;
    extra_day_seconds += granted;
    if (total_day_limit() - elapsed > 3.0) timer_mark = 0;

    const Vec2 at =
        animal.position() - Vec2(0.0, SpriteArt::body_height(animal.kind, animal.leader_tier) + 14.0);
    const double whole = std::round(granted);
    const std::string text = std::abs(granted - whole) > 0.05 ? engine::format("+%.1fs!", granted)
                                                              : engine::format("+%ds!", int(whole));
    vfx->add_number(at, text, engine::Color::hex("5ce1e6"), "gold");
    vfx->add_time_orb(animal.position());
    if (offers_hud("flash_clock_extend")) hud->flash_clock_extend(extra_day_seconds, cap);
    if (audio) audio->play_sfx("upgrade", "SFX", -8.0, 1.32, 0.03, 0.25);
    return granted;
}

}  // namespace wendleby
