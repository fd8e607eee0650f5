// Inside the profile: one table that answers, for any id or stat key a caller may pass, what it names after
// the old keys are translated. Built once from the catalog document and shared by every profile, so each
// rank or stat query costs one hash lookup and a few loads.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "data/catalog.hpp"

namespace wendleby {

// The stats that value() computes.
enum class ValueKey : int8_t {
    NONE = -1,
    POWER,
    SPEED,
    HEAVY_BEAT,
    RANGE,
    OPENING,
    ARRIVAL,
    BATCH,
    DURATION,
    EXTEND_CHANCE,
    VALUE,
    GIFT_COOLDOWN,
    GIFT_GOLDEN_CHANCE,
    GIFT_POOL_TIER,
    GIFT_DURATION_MULT,
    GIFT_POWER_BONUS,
    GIFT_HITS,
    LEADER_START,
    FEVER_COOLDOWN,
    FEVER_BASE_CHARGE,
    FEVER_STEP_CHARGE,
    VANGUARD,
    FILTER_RANK,
    EXECUTE_RATIO,
    EXECUTE_CHANCE,
    STALK_HITS,
    STALK_DAMAGE,
    INTERCEPT_RATIO,
    INTERCEPT_EXEC_BONUS,
    DOG_DAMAGE,
    CAT_DAMAGE,
    BIRD_DAMAGE,
};

// What one id or key names.
struct IdInfo {
    std::string_view id;  // after translation
    int node = -1;        // node position, or -1
    int family = -1;      // family position (a node's own family), or -1
    ValueKey value_key = ValueKey::NONE;
    int value_family = -1;  // the family whose rank the stat reads
};

struct ProfileLookup {
    const CatalogDocument* doc = nullptr;
    std::unordered_map<std::string_view, IdInfo> ids;

    // Families and nodes the profile's own rules read, by position.
    int family_w2 = -1, family_w4 = -1, family_w5 = -1, family_e10 = -1;
    std::array<int, 8> early_node{};  // by species id, -1 without one
    std::array<int, 4> tool_node{};   // by tool index, -1 for the hand
    int node_e4 = -1, node_e5 = -1, node_e6 = -1, node_e7 = -1, node_e12 = -1, node_e11 = -1;

    const IdInfo* find(std::string_view key) const {
        const auto it = ids.find(key);
        return it == ids.end() ? nullptr : &it->second;
    }

    // The run's one table.
    static const ProfileLookup& get();
};

}  // namespace wendleby
