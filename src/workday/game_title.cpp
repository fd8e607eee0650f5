// The title plan and screen, the start of a day behind the iris wipe, the festival switch and the choice of
// tool, the theme and season tint handed to the interface and the landscape, the floating-number mode and
// the title backdrop's poke sounds.
#include <algorithm>

#include "engine/utf8.hpp"
#include "workday/game.hpp"
#include "workday/spawner.hpp"

namespace wendleby {

// Looks one ring past the last unlocked one. An empty gate in the answer is what marks all seals
// as done, so the screen must check all_done before it uses the name.
SealSummary Game::_seal_summary() const {
    const GateProgress progress = profile->gate_progress(profile->unlocked_ring + 1);
    SealSummary s;
    s.all_done = progress.gate.empty();
    s.gate_name = std::string(progress.gate.name);
    s.ready = progress.ready;
    s.text = progress.text;
    return s;
}

// Copies what the title shows out of the profile, the spawner and the combat, so the interface
// holds no reference into a profile that a slot switch may replace.
Plan Game::_plan() const {
    const Progression& p = *profile;
    Plan plan;
    plan.active_slot = active_slot;
    plan.taptap_social = taptap_social != nullptr;
    plan.has_save = p.has_progress();
    plan.tool_index = p.tool_index;
    // The clamp keeps a stored index outside 0 to 3 from reading past the tool table; an index of
    // 7 shows the name of tool 3, while plan.tool_index still carries 7.
    plan.tool_name = std::string(Progression::TOOLS[size_t(std::clamp(p.tool_index, 0, 3))]);
    for (int t = 0; t < 4; ++t) {
        if (p.tool_available(t)) plan.tool_ids.push_back(t);
    }
    plan.seconds = p.festival ? p.params.max_seconds : p.workday_seconds();
    plan.days = p.days;
    plan.species_count = int(spawner->unlocked_species_list().size());
    plan.notice = notice;
    plan.festival = p.level("X3") > 0;
    plan.festival_on = p.festival;
    plan.festival_goal = p.params.festival_goal;
    plan.season_count = p.season_count;
    plan.season_short = std::string(p.season_rule().short_name);
    plan.season_seals = p.season_seals;
    plan.selected_theme = p.selected_theme;
    plan.pilgrimage_unlocked = p.pilgrimage_unlocked();
    plan.can_pilgrimage = p.can_pilgrimage();
    plan.currency_infos = {p.currency_info("coins"), p.currency_info("stars"), p.currency_info("plumes")};
    plan.seal = _seal_summary();
    plan.affordable_count = p.affordable_node_count();
    plan.breakdown = combat->income_breakdown();
    return plan;
}

// Leaves notice alone, so a caller sets the message first and then calls this to have it shown
// through the plan.
void Game::_show_start(bool animate_intro) {
    // Withdraws a pending play request along with its stored action; otherwise a late approval
    // could start a day from a title the player has returned to.
    _clear_taptap_play_request();
    state = State::MENU;
    sub_modal = SubModal::NONE;
    records_open = false;
    // A half-made confirmation, for a deletion or a pilgrimage, must not survive a return to the
    // title.
    pending_delete_slot = -1;
    pilgrimage_armed_confirm = false;
    _sync_season_tint();
    if (audio) {
        audio->set_ducked(false);
        audio->set_ambience_active(false);
        audio->set_music_track("menu", audio->current_track().empty());
    }
    hud->show_start(_plan(), animate_intro);
}

// Both ways through the gate end in _begin_day_with_iris: at once when no permission is needed, or
// after an "allowed" verdict. A negative slot keeps the active one.
void Game::_start_day_with_iris(int new_slot) {
    _request_play({PlayAction::Kind::BEGIN_DAY, new_slot});
}

void Game::_begin_day_with_iris(int new_slot) {
    // While another transition runs the iris request is ignored and no day starts.
    transition->play_iris_transition([this, new_slot] {
        // Checked again inside the callback, because permission can be withdrawn or the
        // application paused between the approval and this point.
        if (taptap_play_required && (application_paused || !taptap_play_allowed)) {
            _close_submodal();
            return;
        }
        if (new_slot >= 0) {
            // The slot may have filled since the request; a fresh start never lands on a ranch.
            if (_slot_in_use(new_slot)) {
                _show_saves_modal();
                return;
            }
            // The day is prepared after the switch has succeeded; on failure the title returns
            // with the notice and no day starts.
            if (!_switch_to_slot(new_slot, true)) {
                notice = std::string(SAVE_FAILED_NOTICE);
                _show_start();
                return;
            }
            notice.clear();
        }
        _prepare_day();
    });
}

// States other than the shop and the results fall through to _show_start, which sets MENU. Calling
// this during a running day would therefore leave the day.
void Game::_redraw_state_screen() {
    if (state == State::SHOP) {
        _show_shop();
    } else if (state == State::RESULTS) {
        _show_results();
    } else {
        _show_start();
    }
}

void Game::_change_festival() {
    Progression& p = *profile;
    p.festival = !p.festival;
    if (!_save_profile()) {
        p.festival = !p.festival;  // flipped back rather than restored
        notice = std::string(SAVE_FAILED_NOTICE);
    } else {
        notice = p.festival ? "已开启大丰收庆典模式" : "已切回常规工作日模式";
        _play(p.festival ? "toggle_on" : "toggle_off");
    }
    _redraw_state_screen();
}

void Game::_change_plan(const std::string& kind, int index) {
    // The redraw at the end would throw a running day back to the title, so changes are accepted
    // on these three screens alone.
    if (state != State::MENU && state != State::SHOP && state != State::RESULTS) return;
    // This also guards the unclamped TOOLS lookup below, which relies on tool_available refusing
    // an index outside the table.
    if (kind != "tool" || !profile->tool_available(index)) return;
    // The tool already equipped saves and reports like any other.
    const Change change = _transaction([&] {
        profile->tool_index = index;
        return true;
    });
    if (change == Change::SAVED) {
        notice = engine::format("已切换工具：%s", std::string(Progression::TOOLS[size_t(index)]).c_str());
        _play("equip");
    }
    _redraw_state_screen();
}

void Game::_sync_season_tint() {
    const Progression& p = *profile;
    // Each call is probed first, so an interface or landscape that lacks one of them just skips
    // that part.
    if (offers_hud("set_active_theme")) hud->set_active_theme(p.selected_theme);
    if (offers_landscape("apply_theme_and_manor"))
        landscape->apply_theme_and_manor(p.selected_theme, p.manor_facility_flags());
    if (offers_landscape("apply_season_tint"))
        landscape->apply_season_tint(p.season_index, p.season_count > 0);
}

// Limits what readers see without touching the stored setting: a stored 5 reads as 2.
int Game::float_text_mode() const {
    return std::clamp(settings.float_text, 0, 2);
}

void Game::_on_modal_critter_poked(int species) {
    if (!audio) return;
    if (species == SpriteArt::DOG) {
        audio->play_sfx("dog", "SFX", -5.0, 1.08, 0.06, 0.08);
    } else if (species == SpriteArt::LEADER) {
        audio->play_sfx("hand_heavy", "SFX", -4.5, 0.96, 0.04, 0.06);
    } else {
        audio->play_sfx("hand_light", "SFX", -4.0, 1.06, 0.07, 0.05);
    }
}

}  // namespace wendleby
