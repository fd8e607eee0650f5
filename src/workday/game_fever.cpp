// The fever of a workday: a charge that good beats fill, a short fever with faster beats when it is full,
// and a cooldown afterwards; the two hooks the beat calls, and the circle radius.
#include <algorithm>
#include <cmath>

#include "engine/utf8.hpp"
#include "workday/game.hpp"

namespace wendleby {

// The threshold rises with each fever of the day: a base of 10 and a step of 3 give 16 after two
// fevers. The day reset sets the count back to 0.
int Game::fever_max_charge() const {
    const Progression& p = *profile;
    return int(p.value("fever_base_charge")) + fever_count * int(p.value("fever_step_charge"));
}

// Levels 0 and 1 both give 4.5 seconds and level 3 gives 6.5, before the core bonus.
double Game::fever_duration() const {
    const Progression& p = *profile;
    return 4.5 + std::max(0, p.level("S4") - 1) + p.core_fever_dur_bonus();
}

// However large the reduction, 1.5 seconds of cooldown remain: 6 less 5 gives 1.5, not 1.
double Game::fever_cooldown_of(double cooldown_value, double core_reduction) {
    return std::max(1.5, cooldown_value - core_reduction);
}

double Game::fever_cooldown_duration() const {
    const Progression& p = *profile;
    return fever_cooldown_of(p.value("fever_cooldown"), p.core_fever_cd_reduction());
}

// Rounds to the nearest whole charge but grants at least 1: 3 at 1.25 gives 4, and 1 at 0.25 gives
// 1 instead of 0.
int Game::fever_charge_gain(int amount, double gift_mult, double season_mult) {
    return std::max(1, int(std::round(double(amount) * gift_mult * season_mult)));
}

double Game::fever_cooldown_left() const {
    return std::max(0.0, fever_cooldown_until - elapsed);
}

// Charge earned during a fever or its cooldown is dropped, not saved up. Amounts of 0 or less must
// be stopped here, since the gain's minimum would turn them into 1. The sum is not capped, and no
// fever starts here.
void Game::add_fever_charge(int amount) {
    if (amount <= 0 || profile->level("S4") == 0 || _fever() || elapsed < fever_cooldown_until) return;
    fever_charge +=
        fever_charge_gain(amount, gift_fever_gain_mult(), profile->season_rule().fever_charge_mult);
}

void Game::on_formation_triggered(const Formation& form) {
    if (!form.any()) return;
    if (profile->mark_tutorial("first_formation")) {
        hud->show_guide_toast(engine::format("✨ 触发圈内阵型【%s】！调整圈内数量与物种组合可增伤",
                                             Combat::formation_badges(form).c_str()),
                              4.0);
    }
}

// The end time is set before the hook runs, because the hook derives the barrage length from it.
// Charge above the threshold is lost, and the higher count makes the next fever cost more.
void Game::start_fever() {
    fever_until = elapsed + fever_duration();
    fever_charge = 0;
    fever_count += 1;
    if (vfx) vfx->burst_confetti(tool, 16);
    on_fever_triggered();
}

void Game::on_fever_triggered() {
    _play("fever", "UI", 1.02);
    if (audio) audio->set_music_track("fever");
    trigger_shake(4.2, 0.2, 22);
    // Whole seconds, rounded up: a fever of 4.5 seconds asks for 5.
    if (settings.barrage_enabled && offers_hud("trigger_fever_barrage")) {
        hud->trigger_fever_barrage(std::max(1, int(std::ceil(fever_until - elapsed))));
    }
    if (profile->mark_tutorial("first_fever")) {
        hud->show_guide_toast("🔥 丰收狂热！主动追猎产值 +25%，结束后进入短暂冷却", 4.0);
    }
    check_live_achievements();
}

double Game::_radius() const {
    return combat->radius();
}

}  // namespace wendleby
