// Profiles the save tests share.
#pragma once

#include "data/progression.hpp"

namespace wendleby::testing_profiles {

// A profile late in its fourth season with something in every part of the document: all three currencies,
// ranks on every ring, free starter ranks, the codex, records, medals, flags, seasons, cores and themes.
inline Progression rich() {
    Progression p;
    p.coins = 1'234'567;
    p.stars = 321;
    p.plumes = 45;
    // The list type is spelled out because bare brace pairs give the compiler nothing to deduce it
    // from.
    for (const auto& [family, rank] : std::initializer_list<std::pair<const char*, int>>{{"N1", 14},
                                                                                         {"N2", 7},
                                                                                         {"N3", 5},
                                                                                         {"E1", 4},
                                                                                         {"E2", 5},
                                                                                         {"E4", 1},
                                                                                         {"E5", 1},
                                                                                         {"E6", 1},
                                                                                         {"E7", 1},
                                                                                         {"E12", 1},
                                                                                         {"S1", 1},
                                                                                         {"S3", 1},
                                                                                         {"W1", 3},
                                                                                         {"W2", 3},
                                                                                         {"K1", 2},
                                                                                         {"L1", 2},
                                                                                         {"P1", 2},
                                                                                         {"X3", 1}}) {
        p.set_stat_level(family, rank);
    }
    // Set directly, without meeting any seal, so the ranks above need not satisfy the ring gates.
    p.unlocked_ring = 7;
    // Both grants belong to families that already have ranks in the list above.
    p.granted_tech.set("N1_1", 1);
    p.granted_tech.set("S1", 1);
    // Must come after the loop: it copies the rank of W2, which is 3 by then and would still be 0
    // before it.
    p.duration_index = p.level("W2");
    p.tool_index = 2;
    p.festival = true;
    p.filter_enabled = false;
    // The three codex arrays share one species order, and no best day or golden count exceeds the
    // completed count in its slot: the first has 900 completed, 60 on the best day and 14 golden.
    // Keep this when changing the numbers.
    p.codex.completed = {900, 320, 41, 77, 58, 260, 12, 410};
    p.codex.best_day = {60, 22, 5, 9, 7, 30, 2, 35};
    p.codex.golden = {14, 3, 0, 1, 2, 6, 0, 9};
    p.days = 140;
    p.season_days = 23;
    p.total_play_seconds = 98'765;
    // Parsing text gives the records the same mix of whole numbers, fractions and arrays that a
    // file would, with the keys in this order. A typo throws at once instead of leaving records
    // empty.
    p.records = nlohmann::ordered_json::parse(R"({
        "gold": 52000, "stars": 14, "plumes": 4, "finished": 88, "group": 9, "leader_time": 12.75,
        "stock": [1200, 300, 90, 45, 60, 210, 0, 380], "leaders": 12, "gifts_opened": 33,
        "double_edge_opened": 3, "partner_gold": [4100, 2200, 950], "partner_mvp_counts": [20, 7, 2],
        "festival_day": 30, "festival_time": 4020, "best_season_clear": 21})");
    // Ids are text even where they look like numbers, and they stand in neither numeric nor
    // alphabetical order.
    p.achievements = {"0", "3", "14", "21", "43", "7"};
    p.tutorial_flags = {"day_move", "first_fever", "shop_open"};
    p.season_index = 2;
    p.season_count = 3;
    p.season_seals = 17;
    p.total_seals_earned = 64;
    p.season_cleared = true;
    // Fits the other numbers: within the 23 season days, and equal to best_season_clear in the
    // records.
    p.season_clear_day = 21;
    // Equal to season_count, so the two have to change together to keep this state.
    p.ceremony_shown_season = 3;
    p.star_cores.set("SC1", 2);
    p.star_cores.set("SC3", 3);
    // This is the highest level SC5 has.
    p.star_cores.set("SC5", 4);
    p.star_cores.set("SC12", 1);
    p.unlocked_themes = {"qinghe", "creek_valley", "maple_wheat", "festival_manor"};
    // Has to be one of the unlocked themes, or sync_theme_unlocks() would put the selection back
    // to the first theme.
    p.selected_theme = "maple_wheat";
    p.seasons_cleared_set = {0, 1};
    return p;
}

}  // namespace wendleby::testing_profiles
