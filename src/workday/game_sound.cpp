// Small services of the controller: its sound cues, the live medal check with its toasts, and
// the switch that freezes or thaws every animal's animation.
#include "data/medals.hpp"
#include "workday/game.hpp"
#include "workday/gift_boxes.hpp"
#include "workday/partners.hpp"

namespace wendleby {

// Without an audio manager the cue is silently skipped, so callers need no check of their own.
void Game::_play(std::string_view key, std::string_view bus, double pitch) {
    if (audio) audio->play_sfx(key, bus, 0.0, pitch);
}

void Game::play_gate_sound() {
    if (audio) audio->play_sfx("gate", "SFX", -4.0, 1.0, 0.04, 0.12);
}

void Game::play_leader_spawn_sound() {
    if (audio) audio->play_sfx("leader_spawn", "SFX", -1.5, 1.0, 0.02, 0.25);
}

void Game::play_impact_sound(int hit_count, int completed, bool had_crit, bool had_execute, bool had_rare,
                             bool had_leader_clear) {
    if (!audio) return;
    audio->play_tool_impact(profile->tool_index, is_heavy_beat, hit_count, completed, had_crit, had_execute,
                            had_rare, had_leader_clear);
}

// Evaluates the medals between settlements. Outside a running day the context keeps its default
// values, so counters left from the last day are not passed on.
void Game::check_live_achievements() {
    if (!profile) return;
    AchievementContext context;
    if (state == State::DAY) {
        context.finished = completed_count;
        context.group = largest_group;
        context.groups = group_events;
        context.fevers = fever_count;
        context.rares = rares_count;
        context.leaders = leader_count;
        context.live_stock = stock;
        context.live_leaders = leader_count;
        if (gift_boxes) {
            context.live_gifts = gift_boxes->opened_count;
            context.double_edge_day = gift_boxes->double_edge_count;
        }
    }
    const std::vector<int> newly = profile->evaluate_achievements(context);
    if (newly.empty()) return;
    _notify_unlocked_achievements(newly);
    // In the shop no settlement follows to write the medal, so it is saved at once; during a day
    // the save in _settle covers it. The save's result is ignored here.
    if (state == State::SHOP) _save_profile();
}

// When the HUD does not offer the toast, the cue is skipped as well.
void Game::_notify_unlocked_achievements(const std::vector<int>& ids) {
    if (ids.empty() || !offers_hud("enqueue_achievement_toast")) return;
    for (int index : ids) {
        // An index outside the medal table is passed over, and the rest of the list still gets its
        // toasts.
        if (index < 0 || index >= int(Medals::MEDALS.size())) continue;
        // The descriptions are bounds-checked separately, so a medal without one shows an empty
        // text.
        const std::string_view desc = size_t(index) < Medals::MEDAL_DESCS.size()
                                          ? Medals::MEDAL_DESCS[size_t(index)]
                                          : std::string_view();
        hud->enqueue_achievement_toast(index, Medals::MEDALS[size_t(index)], desc);
    }
    // Played after the loop, so three medals won together give three toasts but one sound.
    if (audio && has_real_display()) audio->play_sfx("record", "UI", -3.5, 1.12, 0.02, 0.08);
}

// Partners are switched along with the field animals, so both freeze and thaw together; _settle
// freezes them before it counts the income.
void Game::_sync_animal_pause(bool paused) {
    if (partners) partners->set_paused(paused);
    for (Animal* a : animals) a->set_animation_paused(paused);
}

}  // namespace wendleby
