// The 48 medals: the terms each condition reads, the conditions themselves in their groups, and the
// evaluation that unlocks new medals and pays their one-time rewards.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "data/medals.hpp"
#include "data/progression.hpp"
#include "data/record_fields.hpp"

namespace wendleby {

namespace {

namespace rf = record_fields;

// Species ids whose products some medals count.
constexpr size_t kChicken = 0, kCow = 2, kPig = 3, kGoose = 5;

// Everything a condition reads, gathered once per evaluation from the context and the profile.
struct MedalTerms {
    const Progression* profile = nullptr;

    // The day (or the live counters of the day so far).
    bool settlement = false;
    int64_t gold = 0, day_stars = 0, day_plumes = 0;
    int64_t finished = 0, group = 0, groups = 0, fevers = 0, rares = 0, leaders = 0;
    int64_t double_edge_today = 0;
    int tool = 0;

    // Lifetime standing.
    std::array<int64_t, 8> products{};  // by species id, recorded plus live
    int64_t lifetime_leaders = 0, lifetime_gifts = 0;
    int64_t days = 0;

    // The festival records.
    bool festival_won = false;
    int64_t best_season_clear = 0, festival_time = 0;

    // The star chart, the codex, the manor and the seasons.
    int owned_nodes = 0;
    int species_at_tier_2 = 0, species_at_tier_4 = 0;
    int manor_count = 0, theme_count = 0;
    int64_t season_count = 0;
    std::array<bool, 4> season_won{};  // by season index, among the cleared seasons

    bool owned(std::string_view node_id) const { return profile->level(node_id) > 0; }
};

using Condition = bool (*)(const MedalTerms&);

struct MedalRule {
    int index;
    Condition holds;
};

// Income and currencies of a settled day.
constexpr MedalRule kSettlementDay[] = {
    {0, [](const MedalTerms& t) { return t.settlement && t.gold > 0; }},
    {3, [](const MedalTerms& t) { return t.settlement && t.gold >= 1'000; }},
    {4, [](const MedalTerms& t) { return t.settlement && t.gold >= 10'000; }},
    {19, [](const MedalTerms& t) { return t.settlement && t.day_stars >= 10; }},
    {20, [](const MedalTerms& t) { return t.settlement && t.day_plumes >= 3; }},
    {24, [](const MedalTerms& t) { return t.settlement && t.gold >= 100'000; }},
    {25, [](const MedalTerms& t) { return t.settlement && t.gold >= 1'000'000; }},
    {26, [](const MedalTerms& t) { return t.settlement && t.gold >= 10'000'000; }},
};

// The festival, judged at a settlement from the records.
constexpr MedalRule kFestival[] = {
    {21, [](const MedalTerms& t) { return t.settlement && t.festival_won; }},
    {22, [](const MedalTerms& t) { return t.settlement && t.best_season_clear <= 50; }},
    {23, [](const MedalTerms& t) { return t.settlement && t.festival_time <= 4500; }},
};

// What one day (so far) has done; live checks can unlock these too.
constexpr MedalRule kOneDay[] = {
    {6, [](const MedalTerms& t) { return t.group >= 6; }},
    {7, [](const MedalTerms& t) { return t.group >= 8; }},
    {8, [](const MedalTerms& t) { return t.tool == 1 && t.groups >= 15; }},
    {9, [](const MedalTerms& t) { return t.fevers >= 3; }},
    {10, [](const MedalTerms& t) { return t.finished >= 50; }},
    {11, [](const MedalTerms& t) { return t.groups >= 20; }},
    {13, [](const MedalTerms& t) { return t.rares >= 5; }},
    {14, [](const MedalTerms& t) { return t.leaders > 0; }},
    {31, [](const MedalTerms& t) { return t.double_edge_today >= 2; }},
    {34, [](const MedalTerms& t) { return t.tool == 2 && t.finished >= 40; }},
    {35, [](const MedalTerms& t) { return t.tool == 3 && t.fevers >= 2; }},
};

// Lifetime totals: products, leaders, gift boxes and days.
constexpr MedalRule kLifetime[] = {
    {12, [](const MedalTerms& t) { return t.products[kChicken] >= 500; }},
    {15, [](const MedalTerms& t) { return t.lifetime_leaders >= 10; }},
    {16, [](const MedalTerms& t) { return t.products[kPig] > 0; }},
    {17, [](const MedalTerms& t) { return t.products[kGoose] > 0; }},
    {27, [](const MedalTerms& t) { return t.days >= 100; }},
    {32, [](const MedalTerms& t) { return t.lifetime_gifts >= 15; }},
    {33, [](const MedalTerms& t) { return t.lifetime_gifts >= 80; }},
    {38, [](const MedalTerms& t) { return t.products[kCow] >= 20; }},
    {39, [](const MedalTerms& t) { return t.lifetime_leaders >= 50; }},
};

// The star chart: nodes owned this season.
constexpr MedalRule kStarChart[] = {
    {1, [](const MedalTerms& t) { return t.owned("E4"); }},
    {2, [](const MedalTerms& t) { return t.owned("E11"); }},
    {5, [](const MedalTerms& t) { return t.owned_nodes >= 30; }},
    {18, [](const MedalTerms& t) { return t.owned("S1") && t.owned("S3") && t.owned("S5"); }},
    {28, [](const MedalTerms& t) { return t.owned_nodes >= 70; }},
    {29, [](const MedalTerms& t) { return t.owned_nodes >= 115; }},
    {30, [](const MedalTerms& t) { return t.owned("S2") && t.owned("S9") && t.owned("S10"); }},
};

// The species codex.
constexpr MedalRule kCodex[] = {
    {36, [](const MedalTerms& t) { return t.species_at_tier_2 >= 4; }},
    {37, [](const MedalTerms& t) { return t.species_at_tier_4 >= 8; }},
};

// The manor and the themes.
constexpr MedalRule kManor[] = {
    {40, [](const MedalTerms& t) { return t.manor_count >= 3; }},
    {41, [](const MedalTerms& t) { return t.theme_count >= 4; }},
    {42, [](const MedalTerms& t) { return t.manor_count >= 6; }},
};

// Pilgrimages and the seasons whose festival was won.
constexpr MedalRule kSeasons[] = {
    {43, [](const MedalTerms& t) { return t.season_count >= 1; }},
    {44, [](const MedalTerms& t) { return t.season_won[1]; }},
    {45, [](const MedalTerms& t) { return t.season_won[2]; }},
    {46, [](const MedalTerms& t) { return t.season_won[3]; }},
    {47,
     [](const MedalTerms& t) {
         return t.season_won[0] && t.season_won[1] && t.season_won[2] && t.season_won[3];
     }},
};

constexpr std::span<const MedalRule> kGroups[] = {kSettlementDay, kFestival, kOneDay, kLifetime,
                                                  kStarChart,     kCodex,    kManor,  kSeasons};

// The conditions by medal index.
constexpr std::array<Condition, Medals::COUNT> conditions_by_index() {
    std::array<Condition, Medals::COUNT> out{};
    for (const std::span<const MedalRule> group : kGroups) {
        for (const MedalRule& rule : group) out[size_t(rule.index)] = rule.holds;
    }
    return out;
}

constexpr size_t rule_count() {
    size_t n = 0;
    for (const std::span<const MedalRule> group : kGroups) n += group.size();
    return n;
}

constexpr std::array<Condition, Medals::COUNT> kConditions = conditions_by_index();
// Every medal has exactly one condition.
static_assert(rule_count() == Medals::COUNT);
static_assert(std::none_of(kConditions.begin(), kConditions.end(), [](Condition c) { return c == nullptr; }));

}  // namespace

std::vector<int> Progression::evaluate_achievements(const AchievementContext& context) {
    MedalTerms t;
    t.profile = this;
    t.settlement = context.is_settlement;
    t.gold = context.gold;
    t.day_stars = context.stars;
    t.day_plumes = context.plumes;
    t.finished = context.finished;
    t.group = context.group;
    t.groups = context.groups;
    t.fevers = context.fevers;
    t.rares = context.rares;
    t.leaders = context.leaders;
    t.double_edge_today = context.double_edge_day;
    t.tool = tool_index;

    std::array<int64_t, std::tuple_size_v<decltype(t.products)>> stock{};
    rf::read_list(records, "stock", stock);
    for (size_t kind = 0; kind < t.products.size(); ++kind) {
        t.products[kind] = saturating_add(stock[kind], context.live_stock[kind]);
    }
    t.lifetime_leaders = saturating_add(rf::whole(records, "leaders", 0), context.live_leaders);
    t.lifetime_gifts = saturating_add(rf::whole(records, "gifts_opened", 0), context.live_gifts);
    t.days = days;

    t.festival_won = rf::find(records, "festival_day") != nullptr;
    t.best_season_clear = rf::whole(records, "best_season_clear", 9999);
    t.festival_time = rf::whole(records, "festival_time", 999999);

    t.owned_nodes = levels.size();
    t.species_at_tier_2 = codex_tiers_at_least(2);
    t.species_at_tier_4 = codex_tiers_at_least(4);
    t.manor_count = manor_built_count();
    t.theme_count = int(std::count_if(Themes::THEMES.begin(), Themes::THEMES.end(),
                                      [&](const RanchTheme& theme) { return is_theme_unlocked(theme.id); }));
    t.season_count = season_count;
    for (const int season : seasons_cleared_set) {
        if (season >= 0 && season < int(t.season_won.size())) t.season_won[size_t(season)] = true;
    }

    // Decide every condition first, so a reward paid below cannot sway a medal of the same evaluation.
    std::array<bool, Medals::COUNT> holds{};
    for (size_t i = 0; i < holds.size(); ++i) holds[i] = kConditions[i](t);

    std::vector<int> unlocked;
    for (int index = 0; index < Medals::COUNT; ++index) {
        if (!holds[size_t(index)]) continue;
        const std::string key = std::to_string(index);
        if (std::find(achievements.begin(), achievements.end(), key) != achievements.end()) continue;
        achievements.push_back(key);
        unlocked.push_back(index);
        const MedalReward reward = Medals::reward_for(index);
        add_to_wallet({0, reward.stars, reward.plumes});
        season_seals = saturating_add(season_seals, reward.seals);
        total_seals_earned = saturating_add(total_seals_earned, reward.seals);
    }
    return unlocked;
}

}  // namespace wendleby
