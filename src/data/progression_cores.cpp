// Buying star cores with harvest seals, and the free starter ranks that the heritage core (SC3) hands out at
// the start of a season.
#include <algorithm>

#include "data/progression.hpp"

namespace wendleby {

bool Progression::can_buy_core(std::string_view core_id) const {
    const int cost = core_cost(core_id);
    return cost > 0 && season_seals >= cost;
}

bool Progression::buy_core(std::string_view core_id) {
    if (!can_buy_core(core_id)) return false;
    const int old_level = core_level(core_id);
    const int new_level = old_level + 1;
    season_seals -= core_cost(core_id);
    star_cores.set(core_id, new_level);

    // Between a pilgrimage and the new season's first workday the starting cores act at once; at any other
    // time they wait for the next pilgrimage.
    if (season_count > 0 && season_days == 0) {
        if (core_id == Seasons::CORES[Seasons::SC2].id) {
            const CurrencyAmounts before = Seasons::starting_wallet_for(old_level);
            const CurrencyAmounts after = Seasons::starting_wallet_for(new_level);
            add_to_wallet({std::max<int64_t>(0, after.coins - before.coins),
                           std::max<int64_t>(0, after.stars - before.stars),
                           std::max<int64_t>(0, after.plumes - before.plumes)});
        } else if (core_id == Seasons::CORES[Seasons::SC3].id) {
            _apply_sc3_level(new_level);
        }
    }
    return true;
}

void Progression::_apply_sc3_level(int level) {
    if (level >= 1) {
        _grant_starter_tech("N1_1");
        _grant_starter_tech("E1_1");
    }
    if (level >= 2) {
        unlocked_ring = std::max(unlocked_ring, 2);
        _grant_starter_tech("S1");
        tool_index = 1;  // the lasso
    }
    if (level >= 3) {
        _grant_starter_tech("W2_1");
        duration_index = this->level("W2");
    }
}

void Progression::_grant_starter_tech(std::string_view node_id) {
    // A node already bought keeps its rank and is not marked free.
    if (!definitions.contains(node_id) || levels.get(node_id) > 0) return;
    levels.set(node_id, 1);
    granted_tech.set(node_id, 1);
}

}  // namespace wendleby
