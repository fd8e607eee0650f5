// The two records the workday hands to the profile: the settled day (DayResult, folded in by record_day)
// and the counters the medals are judged from (AchievementContext, read by evaluate_achievements).
//
// Both are plain values. Per-species lists are indexed by species id (chicken 0 ... rabbit 7), the partner
// lists by partner id (dog 0, cat 1, bird 2). A list the controller may leave out is an optional, so the
// profile can tell "not carried" from "all zeros" where that matters.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math.hpp"

namespace wendleby {

// One settled workday.
struct DayResult {
    int64_t gold = 0;      // the day's income
    int64_t stars = 0;     // after the settlement award and the day cap
    int64_t plumes = 0;    // after the day cap
    int64_t finished = 0;  // animals finished
    int64_t group = 0;     // most animals finished by one beat
    int64_t groups = 0;    // beats that finished a group
    int64_t rares = 0;     // golden animals finished
    int64_t leaders = 0;   // herd leaders finished
    // Fewest seconds from arrival to finish of a tier-3 herd leader; infinite when none fell.
    double leader_time = engine::INF;
    int64_t fevers = 0;
    std::array<int64_t, 8> stock{};  // products gathered, by species id
    // Animals and golden animals finished, by species id. Without the first, the day's leaders still count
    // towards the herd leader's codex entry.
    std::optional<std::array<int64_t, 8>> completed_by_kind;
    std::optional<std::array<int64_t, 8>> golden_by_kind;
    std::optional<std::array<int64_t, 3>> partner_gold;  // gold earned by each partner
    int partner_mvp = -1;                                // the most valuable partner, -1 for none
    int64_t gifts_opened = 0;
    int64_t double_edge_opened = 0;
    int64_t seconds = 0;    // the day's base length, without the extension
    bool festival = false;  // the day was a festival day
};

// What the medals are judged from: a live check during a day or between days, or the settlement itself.
// Everything left at its default counts as 0, false or an empty list.
struct AchievementContext {
    bool is_settlement = false;
    int64_t gold = 0;
    int64_t stars = 0;
    int64_t plumes = 0;
    int64_t finished = 0;
    int64_t group = 0;
    int64_t groups = 0;
    int64_t fevers = 0;
    int64_t rares = 0;
    int64_t leaders = 0;
    // Today's figures not yet in the lifetime records (live checks only): added to the recorded totals.
    std::array<int64_t, 8> live_stock{};  // by species id
    int64_t live_leaders = 0;
    int64_t live_gifts = 0;
    int64_t double_edge_day = 0;  // double-edged gift boxes opened today
};

}  // namespace wendleby
