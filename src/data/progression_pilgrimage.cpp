// The end of a season: the seals it would pay, and the pilgrimage that trades the season's wallet, ranks and
// festival switch for them and opens the next season. Star cores, seals, the codex, records, medals, days,
// play time, themes, cleared seasons, tutorial flags and the herding switch all carry over.
#include "data/progression.hpp"

namespace wendleby {

bool Progression::pilgrimage_unlocked() const {
    return season_cleared || season_count > 0 || season_seals > 0 || total_seals_earned > 0;
}

PilgrimagePreview Progression::preview_pilgrimage() const {
    return Seasons::preview_pilgrimage_seals(coins, stars, plumes, season_count, season_clear_day,
                                             season_days, core(Seasons::SC8));
}

PilgrimageResult Progression::perform_pilgrimage() {
    if (!can_pilgrimage()) return {};
    PilgrimageResult result;
    result.preview = preview_pilgrimage();
    result.earned = result.preview.total;
    season_seals = saturating_add(season_seals, result.earned);
    total_seals_earned = saturating_add(total_seals_earned, result.earned);

    // The season's own progress goes.
    coins = stars = plumes = 0;
    unlocked_ring = 1;
    levels.clear();
    granted_tech.clear();
    duration_index = 0;
    tool_index = 0;
    festival = false;
    season_days = 0;
    season_cleared = false;
    season_clear_day = 0;

    season_count = saturating_add(season_count, 1);
    season_index = ((season_index + 1) % 4 + 4) % 4;
    ceremony_shown_season = -1;

    // The new season starts with what the star cores give.
    add_to_wallet(Seasons::starting_wallet_for(core(Seasons::SC2)));
    _apply_sc3_level(core(Seasons::SC3));
    sync_theme_unlocks();

    result.ok = true;
    result.season_index = season_index;
    result.season_count = season_count;
    result.season_rule = season_rule();
    return result;
}

}  // namespace wendleby
