// Every workday passes through three steps: the reset clears the run state and computes the day's schedule,
// the preparation sets the field and arms or starts the day, the activation starts the clock. The profile
// reset ends in a day reset too.
#include <algorithm>
#include <cmath>

#include "data/save_slots.hpp"
#include "workday/game.hpp"
#include "workday/gift_boxes.hpp"
#include "workday/input_ctrl.hpp"
#include "workday/partners.hpp"
#include "workday/spawner.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

using engine::INF;
using engine::Vec2;

double Game::max_extra_seconds() const {
    const double cap = std::round(double(day_seconds) * Catalog::EXTEND_CAP_RATIO);
    return cap + (gift_hourglass_surge_active() ? 5.0 : 0.0);
}

void Game::_reset_workday() {
    const Progression& p = *profile;
    // 1, 2. The theme and tint; the field and the effects emptied.
    _sync_season_tint();
    last_festival_won = false;
    spawner->clear_animals();
    vfx->clear();
    // 3, 4. Tallies, the day's length.
    stock.fill(0);
    completed_by_kind.fill(0);
    golden_by_kind.fill(0);
    seen.fill(false);
    group_bonus = 0;
    fever_bonus_raw = 0;
    group_size = 0;
    income = 0;
    results_delay = -1.0;
    if (combat) combat->treasure_beast.clear();
    elapsed = 0.0;
    festival_day = p.festival;
    day_seconds = festival_day ? p.params.max_seconds : p.workday_seconds();
    extra_day_seconds = 0.0;
    // 5. The extension generator repeats its sequence on every day of the run.
    extend_rng.set_seed(rng.seed() * 29u + 883u);
    // 6. The species queue.
    const std::vector<int> unlocked = spawner->unlocked_species_list();
    const int n = int(unlocked.size());
    const int vanguard = int(p.value("vanguard"));
    species_queue.clear();
    active_species.clear();
    if (festival_day) {
        species_queue = unlocked;
        active_species = unlocked;
        next_species_index = n;
        next_species_at = INF;
    } else if (vanguard > 0 && n > 1) {
        const int k = std::min(vanguard, n);
        active_species.assign(unlocked.end() - k, unlocked.end());
        for (int i = n - k - 1; i >= 0; --i) species_queue.push_back(unlocked[size_t(i)]);
        next_species_index = 0;
        next_species_at = species_queue.empty() ? INF : p.species_entry_delay(species_queue.front());
    } else {
        species_queue = unlocked;
        if (!unlocked.empty()) active_species.push_back(unlocked.front());
        next_species_index = 1;
        next_species_at = n > 1 ? p.species_entry_delay(unlocked[1]) : INF;
    }
    // 7. Entry state.
    welcome_until = 0.0;
    welcome_kind = -1;
    banner_text.clear();
    banner_until = 0.0;
    leaders_spawned = 0;
    // 8. The first herd leader.
    const double leader_start = p.value("leader_start");
    const bool leaders = p.level("E10") >= 1;
    next_leader = leaders && day_seconds >= std::floor(leader_start) + 5.0 ? leader_start : INF;
    if (festival_day && leaders) next_leader = std::min(24.0, leader_start * 0.72);
    if (p.codex_perk_unlocked(SpriteArt::LEADER) && std::isfinite(next_leader)) {
        next_leader = std::max(2.0, next_leader - 2.0);
    }
    // 9. The interface's run effects.
    if (offers_hud("clear_run_effects")) hud->clear_run_effects();
    // 10. Income, tallies, fever and twin palms.
    raw_value = 0;
    harvest_raw_value = 0;
    gift_direct_gold = 0;
    star_income = 0;
    plume_income = 0;
    group_plume = false;
    completed_count = 0;
    largest_group = 0;
    group_events = 0;
    rares_count = 0;
    leader_count = 0;
    fever_until = 0.0;
    fever_cooldown_until = 0.0;
    fever_charge = 0;
    fever_count = 0;
    fever_plume = false;
    wrist_combo = 0;
    wrist_until = 0.0;
    cursor_idle_time = 0.0;
    last_cursor_pos = TOOL_START;
    partner_damage_by_id.fill(0);
    partner_gold_by_id.fill(0);
    if (partners) partners->reset();
    best_leader = INF;
    new_record = false;
    new_achievements = 0;
    arc_paths.clear();
    if (gift_boxes) gift_boxes->reset_day();
    // 11. The first batch and beat, taken after the field, gifts and fever were cleared.
    next_spawn = spawner->supply_interval();
    next_pulse = combat->cycle();
    strike_cycle = next_pulse;
    pulse_count = 0;
    last_pulse = 0.0;
    is_heavy_beat = false;
    // 12. The shake.
    shake_remaining = 0.0;
    shake_strength = 0.0;
    shake_duration = SHAKE_TIME;
    if (workday_camera) workday_camera->set_offset({});
    // 13 to 15. Replacements, serials, the sweep, the circle and the beat record.
    next_replacement = INF;
    replacement_queue = 0;
    serial = 0;
    sweep_remaining = 0.0;
    sweep_connected = false;
    timer_mark = 0;
    tool = TOOL_START;
    drawn_tool = TOOL_START;
    last_pulse_tool = TOOL_START;
    input_ctrl->reset_workday(TOOL_START);
    impact_center = {};
    impact_radius = 0.0;
    impact_inner = 0.0;
    bursts_left = 0;
}

void Game::_prepare_day() {
    // Under the gate a verdict may end the day unsettled: the profile as the day begins is put back then.
    if (taptap_play_required) {
        taptap_day_snapshot = profile->snapshot();
    } else {
        taptap_day_snapshot.reset();
    }
    _reset_workday();
    landscape->begin_road_day();
    spawner->spawn_opening();
    // The herd leaders this ranch can call get their frames now, not on their first arrival mid-day.
    for (int tier = 1, most = std::min(profile->level("E10"), 3); tier <= most; ++tier)
        SpriteArt::frames_for(SpriteArt::LEADER, tier);
    hud->hide_modal();
    if (run_count == 0) {
        state = State::ARMED;
        mouse_origin = _mouse_world();
        _sync_animal_pause(false);
        for (Animal* a : animals) {
            const std::span<const std::string_view> actions = SpriteArt::ecology_actions(a->kind);
            const bool eats =
                !a->is_leader() && std::find(actions.begin(), actions.end(), "eat") != actions.end();
            if (a->sprite) {
                a->facing = SpriteArt::play_action(*a->sprite, a->kind, eats ? "eat" : "idle", a->direction,
                                                   a->facing, 0, a->leader_tier);
            }
        }
        if (feedback) feedback->queue_redraw();
        return;
    }
    _activate_day();
}

bool Game::_armed_start_ready() const {
    if (!input_ctrl->using_touch) {
        const Vec2 m = _mouse_world();
        return FIELD.has_point(m) && m.distance_to(mouse_origin) >= 8.0;
    }
    return input_ctrl->armed_ready_by_touch();
}

void Game::_activate_day() {
    if (taptap_play_required && !taptap_play_allowed) {
        if (state == State::ARMED) _command("pause");
        return;
    }
    const bool first_since_reset = run_count == 0;
    run_count += 1;
    state = State::DAY;
    if (partners) partners->activate();
    _sync_animal_pause(false);
    const Progression& p = *profile;
    if (audio) {
        audio->set_ducked(false);
        audio->set_ambience_active(true);
        const int intro = first_since_reset && p.season_count > 0 && p.season_days == 0 ? p.season_index : -1;
        audio->start_workday_music(festival_day, run_count > 1, p.selected_theme, intro);
    }
    if (profile->mark_tutorial("day_move")) {
        hud->show_guide_toast(input_ctrl->should_use_touch_hud_copy()
                                  ? "单指任意滑动，控制采集圈追着小鸡自动收获！"
                                  : "移动鼠标，控制采集圈追着小鸡自动收获！",
                              4.5);
    }
    check_live_achievements();
}

void Game::_reset_profile() {
    // 1. The active slot's files (the in-memory copy under the test profile). A failed deletion changes
    // nothing but the notice.
    if (test_profile) {
        test_slots.erase(active_slot);
    } else if (delete_profile_files(slot_path(active_slot), slot_legacy_path(active_slot), save_file_ops()) !=
               0) {
        notice = "重置失败，请重试";
        if (reset_return == State::SHOP) {
            _show_shop();
        } else {
            _show_start();
        }
        return;
    }
    // 2 to 4. Silence, a fresh profile and a fresh day for it.
    if (audio) audio->stop_all_sfx();
    profile = std::make_unique<Progression>();
    run_count = 0;
    shop_return = State::MENU;
    reset_return = State::MENU;
    sub_modal = SubModal::NONE;
    records_open = false;
    reset_from_records = false;
    pending_unseal_ring = 0;
    pending_upgrade_node.clear();
    pending_upgrade_maxed = false;
    _reset_workday();
    // 5. The title with the notice, and the run display fed once.
    notice = "存档已重置";
    _show_start();
    _refresh();
}

}  // namespace wendleby
