// The recipe of tests/fixtures/profiles/later_season.json: a first-season ranch late in its season, made
// with the game's own profile code. Every ring is open and the chart is bought to its top except the last
// rank of one leaf node in four (so the chart still offers something), the festival switch is on for the
// next workday, the partners and the gift families are at their top, the best tool is equipped, and the
// days, the wallet and the codex read as a ranch played for a while. `JourneyFixture.LaterSeasonSave`
// checks that the file still restores to exactly this; WENDLEBY_WRITE_FIXTURES=1 rewrites it.
#pragma once

#include <set>
#include <string>

#include "data/catalog.hpp"
#include "data/progression.hpp"

namespace wendleby::testing {

inline const std::string LATER_SEASON_FIXTURE =
    std::string(WENDLEBY_TEST_FIXTURES) + "/profiles/later_season.json";

inline Progression later_season_profile() {
    const CatalogDocument& doc = Catalog::data();
    std::set<std::string_view> parents;
    for (const CatalogNode& node : doc.nodes())
        for (const NodeRequirement& r : node.parents) parents.insert(r.id);
    Progression p;
    int leaf = 0;
    for (const CatalogNode& node : doc.nodes()) {
        const bool kept_whole = node.id == "X3" || node.stat.starts_with("P") || node.stat.starts_with("L") ||
                                node.stat.starts_with("S") || parents.contains(node.id);
        const bool short_one = !kept_whole && node.rank_count() > 1 && leaf++ % 4 == 3;
        p.set_stat_level(node.id, node.rank_count() - (short_one ? 1 : 0));
    }
    p.unlocked_ring = 7;
    p.festival = true;
    p.coins = 2'400'000;
    p.stars = 64;
    p.plumes = 9;
    p.days = 41;
    p.season_days = 41;
    p.total_play_seconds = 41 * 75;
    for (int kind = 0; kind < int(p.codex.completed.size()); ++kind) {
        p.codex.completed[size_t(kind)] = 900 - 90 * kind;
        p.codex.best_day[size_t(kind)] = 60 - 6 * kind;
        p.codex.golden[size_t(kind)] = 12 - kind;
    }
    p.tutorial_flags = {"day_move", "first_formation", "first_heavy", "first_fever", "shop_open", "first_seal"};
    // What a file read back gives: the derived members (the day length, the tool, the themes) as the
    // profile's own restore sets them.
    Progression out;
    out.restore(p.snapshot());
    for (int tool = int(Progression::TOOL_NODES.size()) - 1; tool > 0; --tool) {
        if (out.tool_available(tool)) {
            out.tool_index = tool;
            break;
        }
    }
    out.sync_theme_unlocks();
    return out;
}

}  // namespace wendleby::testing
