// The profile's themes (which are unlocked, which is selected) and its manor facilities.
#include <algorithm>

#include "data/progression.hpp"
#include "data/progression_lookup.hpp"

namespace wendleby {

// The first theme counts as unlocked even when the stored list lacks it.
bool Progression::is_theme_unlocked(std::string_view theme_id) const {
    if (theme_id == Themes::THEMES[0].id) return true;
    return std::find(unlocked_themes.begin(), unlocked_themes.end(), theme_id) != unlocked_themes.end();
}

void Progression::sync_theme_unlocks() {
    const std::string_view first = Themes::THEMES[0].id;
    // Searches the list itself, since is_theme_unlocked answers true for the first theme without
    // looking and would hide a missing entry.
    if (std::find(unlocked_themes.begin(), unlocked_themes.end(), first) == unlocked_themes.end()) {
        unlocked_themes.emplace_back(first);
    }
    auto eligible = [&](std::string_view id) {
        if (id == "creek_valley") return unlocked_ring >= 3;
        if (id == "maple_wheat") return unlocked_ring >= 5;
        if (id == "festival_manor") {
            return unlocked_ring >= 7 || level("X3") > 0 || season_cleared || season_count > 0;
        }
        // A theme without a rule above stays locked, so a new entry in the table also needs a
        // condition here.
        return id == first;
    };
    // Unlocks only ever grow: a lower ring or a refunded node takes nothing back.
    for (const RanchTheme& theme : Themes::THEMES) {
        if (eligible(theme.id) && !is_theme_unlocked(theme.id)) unlocked_themes.emplace_back(theme.id);
    }
    // Runs after the unlocks, so the selection always ends on an unlocked theme.
    if (!is_theme_unlocked(selected_theme)) selected_theme = first;
}

bool Progression::set_selected_theme(std::string_view theme_id) {
    // The second test refuses an id that sits in the stored list but for which theme_def returns a
    // different theme.
    if (!is_theme_unlocked(theme_id) || Themes::theme_def(theme_id).id != theme_id) return false;
    selected_theme = std::string(theme_id);
    return true;
}

// Computed afresh on each call. Most flags accept either an owned node or a codex completion, and
// because the codex outlives refunds and pilgrimages, a facility earned through it stays.
ManorFlags Progression::manor_facility_flags() const {
    const ProfileLookup& l = *lookup_;
    // A position of -1 means the catalog has no such node, which counts as not owned.
    auto owned = [&](int node) { return node >= 0 && levels.at(node) > 0; };
    auto seen = [&](int kind) { return codex_completed(kind) > 0; };
    ManorFlags flags;
    flags.chicken_coop = days >= 1;
    flags.carrot_patch = owned(l.node_e4) || seen(7);
    flags.goose_pond = owned(l.node_e5) || seen(5);
    flags.hay_wool = owned(l.node_e6) || owned(l.node_e7) || seen(1) || seen(4);
    flags.milk_rack = owned(l.node_e12) || owned(l.node_e11) || seen(3) || seen(2);
    // The ring falls back to 1 at a pilgrimage, but theme unlocks are kept, so the windmill stays
    // once either theme is unlocked.
    flags.grand_windmill =
        unlocked_ring >= 5 || is_theme_unlocked("maple_wheat") || is_theme_unlocked("festival_manor");
    return flags;
}

}  // namespace wendleby
