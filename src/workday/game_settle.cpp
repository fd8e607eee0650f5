// Settlement of a workday: the day's income, the settlement star and the day caps, the wallet, the day
// record and the save; then the results screen, after a short delay unless the test profile runs, or once
// per season after a won festival the festival-clear ceremony.
#include <algorithm>

#include "engine/app.hpp"
#include "engine/utf8.hpp"
#include "workday/game.hpp"
#include "workday/gift_boxes.hpp"

namespace wendleby {

// The result stays within 0 to 5, and a festival day takes the top tier whatever the level of W2.
int Game::_duration_tier() const {
    if (festival_day) return 5;
    return std::clamp(profile->level("W2"), 0, 5);
}

// Copies the day's counters as they stand, so the income, star and plume totals must be final and
// capped before the call.
DayResult Game::_day_result(const Breakdown& breakdown) const {
    DayResult r;
    r.gold = income;
    r.stars = star_income;
    r.plumes = plume_income;
    r.finished = completed_count;
    r.group = largest_group;
    r.groups = group_events;
    r.rares = rares_count;
    r.leaders = leader_count;
    r.leader_time = best_leader;
    r.fevers = fever_count;
    r.stock = stock;
    r.completed_by_kind = completed_by_kind;
    r.golden_by_kind = golden_by_kind;
    r.partner_gold = breakdown.partner_gold;
    r.partner_mvp = breakdown.partner_mvp;
    r.gifts_opened = gift_boxes ? gift_boxes->opened_count : 0;
    r.double_edge_opened = gift_boxes ? gift_boxes->double_edge_count : 0;
    r.seconds = day_seconds;
    r.festival = festival_day;
    return r;
}

void Game::_settle() {
    // The state leaves DAY further down, so a second call returns here and the day is paid only
    // once.
    if (state != State::DAY) return;
    _sync_animal_pause(true);
    Progression& p = *profile;
    income = combat->estimated_income();
    const int tier = _duration_tier();
    // The settlement star grows with the tier: tiers 0 and 1 add 1, tier 3 adds 3 and tier 5 adds
    // 5. It is added before the cap, so it cannot lift the day above it.
    if (p.level("W4") > 0 && raw_value >= p.params.star_min_value) star_income += 1 + std::max(tier - 1, 0);
    star_income = std::min<int64_t>(star_income, p.star_cap_for_tier(tier, festival_day));
    plume_income = std::min<int64_t>(plume_income, p.plume_cap_for_tier(tier));
    // Paid after the caps, from the same members the results screen later shows as the payout.
    p.add_to_wallet({income, star_income, plume_income});

    // Counted before record_day, so the difference afterwards is what this settlement added.
    const int64_t medals_before = int64_t(p.achievements.size());
    settled_breakdown = combat->income_breakdown();
    new_record = p.record_day(_day_result(settled_breakdown));
    if (gift_boxes) gift_boxes->clear_visuals();
    new_achievements = int(std::max<int64_t>(0, int64_t(p.achievements.size()) - medals_before));
    _notify_unlocked_achievements(p.last_unlocked_achievements);
    // A failed save does not stop the settlement: the profile in memory keeps the payout and the
    // notice tells the player.
    notice = _save_profile() ? std::string() : std::string(UNSAVED_NOTICE);

    state = State::RESULTS;
    records_open = false;
    if (audio) {
        audio->set_ambience_active(false);
        audio->set_music_track("menu");
    }
    last_festival_won = festival_day && income >= p.params.festival_goal;
    // One cue plays, by rank: a won festival first, then a new record, then the plain finish.
    _play(last_festival_won ? "leader_clear" : (new_record ? "record" : "finish"), "UI");
    if (test_profile || !has_real_display()) {
        // A negative delay means that nothing is waiting, so _step_results_delay stays idle.
        results_delay = -1.0;
        _show_results();
    } else {
        results_delay = RESULTS_DELAY;
    }
}

// Counts down to the results screen. The delay goes back to -1 before the screen is shown, so it
// fires once, and the state check drops it if the game has left RESULTS meanwhile.
void Game::_step_results_delay(double delta) {
    if (results_delay < 0.0) return;
    results_delay -= delta;
    if (results_delay > 0.0) return;
    results_delay = -1.0;
    if (state == State::RESULTS) _show_results();
}

CeremonyInfo Game::_ceremony_info() const {
    const Progression& p = *profile;
    const SeasonRule& next = p.next_season_rule();
    CeremonyInfo info;
    info.season_count = p.season_count;
    info.season_name = std::string(p.season_display_name());
    info.next_season_name = std::string(next.name);
    info.next_season_summary = std::string(next.summary);
    info.season_days = p.season_days;
    info.festival_gold = income;
    info.festival_goal = p.params.festival_goal;
    info.preview = p.preview_pilgrimage();
    info.notice = notice;
    return info;
}

// May run twice for one day: the first call after a won festival shows the ceremony and returns,
// and the next finds the season marked and goes on to the results.
void Game::_show_results() {
    state = State::RESULTS;
    records_open = false;
    Progression& p = *profile;
    // The festival-clear ceremony, once per season after the first won festival; the results follow it.
    if (last_festival_won && festival_day && p.ceremony_shown_season != p.season_count) {
        p.ceremony_shown_season = p.season_count;
        _save_profile();  // the shown mark: a failure is not reported
        sub_modal = SubModal::FESTIVAL_CEREMONY;
        hud->show_festival_ceremony(_ceremony_info());
        return;
    }
    ResultsInfo info;
    info.notice = notice;
    // The unseal hint fills only an empty notice, so it never hides a failed save.
    if (info.notice.empty() && p.can_unseal_next_ring()) {
        const RingGate gate = p.next_gate();
        info.notice = engine::format("✨ %s 已达标！前往牧场科技手动破锁",
                                     gate.name.empty() ? "新星环" : std::string(gate.name).c_str());
    }
    info.stock = stock;
    info.payout = {income, star_income, plume_income};
    // Read after the settlement, so it already includes the payout above.
    info.wallet = p.wallet();
    info.group_bonus = group_bonus;
    info.new_record = new_record;
    info.new_achievements = new_achievements;
    info.festival = festival_day;
    info.festival_won = income >= p.params.festival_goal;  // given for every day
    info.plan = _plan();
    // Replaces the plan's own breakdown with the one kept at settlement.
    info.plan.breakdown = settled_breakdown;
    hud->show_results(info);
}

}  // namespace wendleby
