// The profile's theme and manor facility queries.
#include <algorithm>

#include "data/progression.hpp"
#include "data/progression_lookup.hpp"

namespace wendleby {

bool Progression::is_theme_unlocked(std::string_view theme_id) const {
    if (theme_id == Themes::THEMES[0].id) return true;
    return std::find(unlocked_themes.begin(), unlocked_themes.end(), theme_id) != unlocked_themes.end();
}

ManorFlags Progression::manor_facility_flags() const {
    const ProfileLookup& l = *lookup_;
    auto owned = [&](int node) { return node >= 0 && levels.at(node) > 0; };
    auto seen = [&](int kind) { return codex_completed(kind) > 0; };
    ManorFlags flags;
    flags.chicken_coop = days >= 1;
    flags.carrot_patch = owned(l.node_e4) || seen(7);
    flags.goose_pond = owned(l.node_e5) || seen(5);
    flags.hay_wool = owned(l.node_e6) || owned(l.node_e7) || seen(1) || seen(4);
    flags.milk_rack = owned(l.node_e12) || owned(l.node_e11) || seen(3) || seen(2);
    flags.grand_windmill =
        unlocked_ring >= 5 || is_theme_unlocked("maple_wheat") || is_theme_unlocked("festival_manor");
    return flags;
}

}  // namespace wendleby
