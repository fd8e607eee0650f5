// Settlement of a workday: the day's income, the settlement star and the day caps, the wallet, the day
// record and the save; then the results screen, after a short delay unless the test profile runs.
#include <algorithm>

#include "engine/app.hpp"
#include "workday/game.hpp"
#include "workday/gift_boxes.hpp"

namespace wendleby {

int Game::_duration_tier() const {
    if (festival_day) return 5;
    return std::clamp(profile->level("W2"), 0, 5);
}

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
    if (state != State::DAY) return;
    _sync_animal_pause(true);
    Progression& p = *profile;
    income = combat->estimated_income();
    const int tier = _duration_tier();
    if (p.level("W4") > 0 && raw_value >= p.params.star_min_value) star_income += 1 + std::max(tier - 1, 0);
    star_income = std::min<int64_t>(star_income, p.star_cap_for_tier(tier, festival_day));
    plume_income = std::min<int64_t>(plume_income, p.plume_cap_for_tier(tier));
    p.add_to_wallet({income, star_income, plume_income});

    const int64_t medals_before = int64_t(p.achievements.size());
    settled_breakdown = combat->income_breakdown();
    new_record = p.record_day(_day_result(settled_breakdown));
    if (gift_boxes) gift_boxes->clear_visuals();
    new_achievements = int(std::max<int64_t>(0, int64_t(p.achievements.size()) - medals_before));
    _notify_unlocked_achievements(p.last_unlocked_achievements);
    notice = _save_profile() ? std::string() : std::string(UNSAVED_NOTICE);

    state = State::RESULTS;
    records_open = false;
    if (audio) {
        audio->set_ambience_active(false);
        audio->set_music_track("menu");
    }
    last_festival_won = festival_day && income >= p.params.festival_goal;
    _play(last_festival_won ? "leader_clear" : (new_record ? "record" : "finish"), "UI");
    if (test_profile || !has_real_display()) {
        results_delay = -1.0;
        _show_results();
    } else {
        results_delay = RESULTS_DELAY;
    }
}

void Game::_step_results_delay(double delta) {
    if (results_delay < 0.0) return;
    results_delay -= delta;
    if (results_delay > 0.0) return;
    results_delay = -1.0;
    if (state == State::RESULTS) _show_results();
}

void Game::_show_results() {
    // The festival-clear ceremony and the seal notice come with the between-day screens.
    state = State::RESULTS;
    records_open = false;
    if (!hud) return;
    const Progression& p = *profile;
    ResultsInfo info;
    info.stock = stock;
    info.payout = {income, star_income, plume_income};
    info.wallet = p.wallet();
    info.group_bonus = group_bonus;
    info.notice = notice;
    info.new_record = new_record;
    info.new_achievements = new_achievements;
    info.festival = festival_day;
    info.festival_won = income >= p.params.festival_goal;
    info.plan = _plan();
    info.plan.breakdown = settled_breakdown;
    hud->show_results(info);
}

}  // namespace wendleby
