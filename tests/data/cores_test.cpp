#include <gtest/gtest.h>

#include "data/progression.hpp"

namespace wendleby {
namespace {

std::vector<RankMap::Entry> entries(const RankMap& map) {
    return {map.begin(), map.end()};
}

// A profile between a pilgrimage and the new season's first workday.
Progression start_of_later_season() {
    Progression p;
    p.season_count = 1;
    p.season_index = 1;
    p.season_days = 0;
    return p;
}

TEST(StarCores, PricesAndRefusals) {
    Progression p;
    p.season_seals = 100;
    p.star_cores.set("SC4", 2);
    EXPECT_EQ(p.core_cost("SC4"), 0);  // top level
    EXPECT_FALSE(p.can_buy_core("SC4"));
    EXPECT_FALSE(p.buy_core("SC4"));
    EXPECT_FALSE(p.buy_core("SC13"));
    EXPECT_EQ(p.season_seals, 100);

    p.season_seals = 7;
    p.star_cores.set("SC1", 1);
    EXPECT_EQ(p.core_cost("SC1"), 10);
    EXPECT_FALSE(p.can_buy_core("SC1"));
    EXPECT_FALSE(p.buy_core("SC1"));
    EXPECT_EQ(p.season_seals, 7);
    EXPECT_EQ(p.core_level("SC1"), 1);

    p.season_seals = 10;
    p.total_seals_earned = 40;
    ASSERT_TRUE(p.buy_core("SC1"));
    EXPECT_EQ(p.core_level("SC1"), 2);
    EXPECT_EQ(p.season_seals, 0);
    EXPECT_EQ(p.total_seals_earned, 40);  // spending is not earning
}

TEST(StarCores, StartingWalletActsOnlyAtTheStartOfALaterSeason) {
    struct Case {
        const char* what;
        int64_t season_count;
        int64_t season_days;
        CurrencyAmounts gained;
    };
    const Case cases[] = {
        {"day 0 of the second season", 1, 0, {550, 3, 0}},
        {"the first season", 0, 0, {}},
        {"after the season's first workday", 1, 1, {}},
    };
    for (const Case& c : cases) {
        Progression p;
        p.season_count = c.season_count;
        p.season_days = c.season_days;
        p.star_cores.set("SC2", 1);
        p.season_seals = 8;
        ASSERT_TRUE(p.buy_core("SC2")) << c.what;
        EXPECT_EQ(p.wallet(), c.gained) << c.what;
        EXPECT_EQ(p.core_level("SC2"), 2) << c.what;
    }
}

TEST(StarCores, HeritageGrantsStarterRanks) {
    // Level 2 with the lasso already bought: ring 2, the lasso equipped, S1 not marked free.
    Progression p = start_of_later_season();
    p.star_cores.set("SC3", 1);
    p.levels.set("S1", 1);
    p.season_seals = 12;
    ASSERT_TRUE(p.buy_core("SC3"));
    EXPECT_GE(p.unlocked_ring, 2);
    EXPECT_EQ(p.tool_index, 1);
    EXPECT_EQ(entries(p.levels), (std::vector<RankMap::Entry>{{"N1_1", 1}, {"E1_1", 1}, {"S1", 1}}));
    EXPECT_EQ(entries(p.granted_tech), (std::vector<RankMap::Entry>{{"N1_1", 1}, {"E1_1", 1}}));

    // Level 3 adds the first workday rank and renews the workday length.
    p.season_seals = 18;
    ASSERT_TRUE(p.buy_core("SC3"));
    EXPECT_EQ(p.levels.get("W2_1"), 1);
    EXPECT_EQ(p.granted_tech.get("W2_1"), 1);
    EXPECT_EQ(p.duration_index, 1);

    // In the first season nothing is handed out until the next pilgrimage.
    Progression first;
    first.season_seals = 7;
    ASSERT_TRUE(first.buy_core("SC3"));
    EXPECT_TRUE(first.levels.empty());
    EXPECT_TRUE(first.granted_tech.empty());
}

}  // namespace
}  // namespace wendleby
