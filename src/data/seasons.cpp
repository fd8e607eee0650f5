/*
 * Looks up star cores by scanning one fixed table and computes the seals a pilgrimage would pay.
 * Level and cost queries go through the same id lookup, and an unknown id ends at a shared blank
 * core instead of an error. The table's order also fixes the positions a RankMap built on these
 * keys uses.
 */
#include "data/seasons.hpp"

#include <cmath>

namespace wendleby {

namespace {

constexpr StarCore kNoCore{};

// Does no range check, so the index must come from core_index or a RankMap position.
std::string_view core_id_at(int index) {
    return Seasons::CORES[size_t(index)].id;
}

}  // namespace

int Seasons::core_index(std::string_view core_id) {
    for (size_t i = 0; i < CORES.size(); ++i) {
        if (CORES[i].id == core_id) return int(i);
    }
    return -1;
}

const StarCore& Seasons::core_def(std::string_view core_id) {
    const int i = core_index(core_id);
    return i < 0 ? kNoCore : CORES[size_t(i)];
}

int Seasons::core_max_level(std::string_view core_id) {
    return int(core_def(core_id).costs.size());
}

// The cost at index current_level buys the step to current_level + 1; 0 means no further level, or
// a negative one.
int Seasons::core_next_cost(std::string_view core_id, int current_level) {
    const std::span<const int> costs = core_def(core_id).costs;
    if (current_level < 0 || size_t(current_level) >= costs.size()) return 0;
    return costs[size_t(current_level)];
}

PilgrimagePreview Seasons::preview_pilgrimage_seals(int64_t coins, int64_t stars, int64_t plumes,
                                                    int64_t season_count, int64_t season_clear_day,
                                                    int64_t season_days, int sc8_level) {
    PilgrimagePreview p;
    p.base = 8 + std::clamp<int64_t>(2 * std::max<int64_t>(season_count, 0), 0, 12);
    if (coins >= 1'000'000) {
        // Doublings above half a million, in doubles as the table reads: 1,000,000 is one, 4,000,000 three.
        const double doublings = std::floor(std::log(double(coins) / 500'000.0) / std::log(2.0));
        p.coins_bonus = std::min<int64_t>(24, 2 * int64_t(doublings));
    }
    p.stars_bonus = std::min<int64_t>(12, int64_t(std::floor(double(stars) / 30.0)));
    p.plumes_bonus = std::min<int64_t>(16, int64_t(std::floor(double(plumes) / 6.0)));
    // Without a positive clear day the days so far count: clear day 0 with 60 season days pays 3.
    const int64_t d = season_clear_day > 0 ? season_clear_day : season_days;
    p.speed_bonus = d >= 1 && d <= 50 ? 6 : d >= 51 && d <= 90 ? 3 : 0;
    p.sc8_mult = seal_bonus_mult_for(sc8_level);
    p.raw = p.base + p.coins_bonus + p.stars_bonus + p.plumes_bonus + p.speed_bonus;
    // 50 x 1.15 lies just below 57.5 in doubles and so pays 57.
    p.total = std::max<int64_t>(1, int64_t(std::round(double(p.raw) * p.sc8_mult)));
    return p;
}

// RankMap stores this address and compares it for equality, so maps must share this one static
// object.
const RankMap::Keys& Seasons::core_keys() {
    static const RankMap::Keys keys{CORE_COUNT, &Seasons::core_index, &core_id_at};
    return keys;
}

}  // namespace wendleby
