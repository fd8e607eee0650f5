/*
 * Pins the season rules and the star core effects, first through the stateless Seasons lookups and
 * then through a Progression, whose answers must match those tables for the index, count and core
 * levels it holds. Indexes wrap, effect levels clamp, and unknown ids give empty or zero answers
 * instead of errors. The tests share no state, so they can run in any order.
 */
#include "data/seasons.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "data/progression.hpp"

namespace wendleby {
namespace {

TEST(SeasonsRules, IndexWrapsBothWays) {
    // A plain C++ remainder gives -1 for both -1 and -5, so negative indexes need bringing back
    // into 0 to 3: both must land on 3, while -4 lands on 0 just as 4 does.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 0}, {5, 1}, {-1, 3}, {-4, 0}, {-5, 3}};
    for (const auto& [index, id] : cases) EXPECT_EQ(Seasons::season_def(index).id, id) << index;
    EXPECT_EQ(Seasons::season_def(-1).name, "冬·霜铃");
    EXPECT_EQ(Seasons::season_def(5).particle, "summer");

    // Addresses are compared, not contents: with a count of zero or less, the lookup must hand out
    // the shared neutral rule itself, whatever the index.
    EXPECT_EQ(&Seasons::active_rule(2, 0), &Seasons::NEUTRAL_RULE);
    EXPECT_EQ(&Seasons::active_rule(2, -3), &Seasons::NEUTRAL_RULE);
    EXPECT_EQ(Seasons::active_rule(2, 1).name, "秋·鎏金");
    EXPECT_EQ(Seasons::NEUTRAL_RULE.particle, "");
    EXPECT_DOUBLE_EQ(Seasons::NEUTRAL_RULE.value_mult, 1.0);
}

TEST(SeasonsRules, ProfileSeasonQueries) {
    Progression p;
    p.season_index = 2;
    EXPECT_EQ(p.season_display_name(), "首季·原野");  // no pilgrimage yet
    EXPECT_EQ(p.season_rule().star_cap_bonus, 0);
    p.season_index = 0;
    // The count is still 0 here, so season_rule() is neutral, yet the preview already names the
    // real season at index 1.
    EXPECT_EQ(p.next_season_rule().name, "夏·炽浪");
    p.season_count = 1;
    p.season_index = 3;
    EXPECT_EQ(p.season_rule().short_name, "冬");
    EXPECT_DOUBLE_EQ(p.season_rule().hp_mult, 1.15);
    // The preview wraps as well: after index 3 comes index 0.
    EXPECT_EQ(p.next_season_rule().name, "春·萌芽");
}

TEST(SeasonsCores, EffectFunctionsClampTheLevel) {
    struct Case {
        const char* what;
        std::function<double(int)> fn;
        int level;
        double expected;
    };
    // Levels below 0 act as 0 and levels past the top act as the top, so witness gives 1.0 at -2
    // and 0.5 at 7. The steps need not be even: value is 1.36 at level 3, which is 0.12 a level,
    // but a fourth such step would give 1.48 and not the 1.5 expected at the top.
    const Case cases[] = {
        {"witness", Seasons::witness_mult_for, -2, 1.0},
        {"witness", Seasons::witness_mult_for, 2, 0.65},
        {"witness", Seasons::witness_mult_for, 7, 0.5},
        {"value", Seasons::value_mult_for, 9, 1.5},
        {"value", Seasons::value_mult_for, 3, 1.36},
        {"delay", Seasons::species_delay_reduction_for, 5, 2.0},
        {"delay", Seasons::species_delay_reduction_for, -1, 0.0},
        {"star cap", [](int l) { return double(Seasons::star_cap_bonus_for(l)); }, 4, 12},
        {"rare", Seasons::rare_mult_bonus_for, 2, 1.3},
        {"rare", Seasons::rare_mult_bonus_for, 9, 1.45},
        {"plume cap", [](int l) { return double(Seasons::plume_cap_bonus_for(l)); }, 8, 3},
        {"seals", Seasons::seal_bonus_mult_for, 1, 1.15},
        {"power", Seasons::power_mult_for, 3, 1.3},
        {"radius", [](int l) { return double(Seasons::radius_bonus_for(l)); }, -5, 0},
        {"fever duration", Seasons::fever_dur_bonus_for, 3, 2.5},
        {"fever cooldown", Seasons::fever_cd_reduction_for, 2, 1.0},
        {"partner damage", Seasons::partner_dmg_mult_for, 1, 1.12},
        {"partner speed", Seasons::partner_spd_mult_for, 4, 1.25},
        {"gift cooldown", Seasons::gift_cd_reduction_for, 3, 0.3},
        {"gift cap", [](int l) { return double(Seasons::gift_extra_cap_for(l)); }, 1, 0},
        {"gift cap", [](int l) { return double(Seasons::gift_extra_cap_for(l)); }, 2, 1},
        {"gift duration", Seasons::gift_dur_bonus_for, 3, 0.35},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.fn(c.level), c.expected) << c.what << " at " << c.level;

    // The wallet clamps in the same way, except that a level below 1 yields an empty one.
    EXPECT_EQ(Seasons::starting_wallet_for(2), (CurrencyAmounts{800, 3, 0}));
    EXPECT_EQ(Seasons::starting_wallet_for(9), (CurrencyAmounts{2500, 8, 1}));
    EXPECT_TRUE(Seasons::starting_wallet_for(-1).empty());
    EXPECT_EQ(Seasons::leader_bonus_drops_for(2), (LeaderBonusDrops{1, 0}));
    EXPECT_EQ(Seasons::leader_bonus_drops_for(3), (LeaderBonusDrops{1, 1}));
    EXPECT_EQ(Seasons::leader_bonus_drops_for(0), (LeaderBonusDrops{0, 0}));
}

TEST(SeasonsCores, DefinitionsAndCosts) {
    // Ids follow table order, so index 0 holds SC1 and core_index() must lead back to 0. Putting a
    // core in the middle without renumbering the rest fails here.
    for (int i = 0; i < Seasons::CORE_COUNT; ++i) {
        EXPECT_EQ(Seasons::CORES[size_t(i)].id, "SC" + std::to_string(i + 1));
        EXPECT_EQ(Seasons::core_index(Seasons::CORES[size_t(i)].id), i);
    }
    EXPECT_TRUE(Seasons::core_def("SC13").empty());
    EXPECT_EQ(Seasons::core_def("SC4").name, "时光沙漏");
    EXPECT_EQ(Seasons::core_max_level("SC5"), 4);
    EXPECT_EQ(Seasons::core_max_level("SC4"), 2);
    EXPECT_EQ(Seasons::core_max_level("nope"), 0);
    EXPECT_EQ(Seasons::core_next_cost("SC1", 1), 10);
    // Zero means there is nothing to buy, not that the level is free: SC4 is already at its
    // maximum of 2, and a negative level or an unknown id gets the same answer.
    EXPECT_EQ(Seasons::core_next_cost("SC4", 2), 0);
    EXPECT_EQ(Seasons::core_next_cost("SC1", -1), 0);
    EXPECT_EQ(Seasons::core_next_cost("nope", 0), 0);
}

TEST(SeasonsCores, ProfileAnswersEachEffectAtItsLevel) {
    Progression p;
    EXPECT_EQ(p.core_level("SC5"), 0);
    EXPECT_DOUBLE_EQ(p.core_value_mult(), 1.0);
    EXPECT_EQ(p.core_gift_extra_cap(), 0);

    // An unknown id is refused and not stored, which is why the size at the end is 7 and not 8.
    EXPECT_FALSE(p.star_cores.set("SC99", 1));
    // The levels differ between most of the cores, so an effect that reads the wrong one tends to
    // show: value is 1.24 at level 2 but would be 1.36 at level 3.
    for (const auto& [id, level] :
         {std::pair{"SC5", 2}, {"SC6", 1}, {"SC7", 3}, {"SC9", 3}, {"SC10", 1}, {"SC11", 2}, {"SC12", 2}}) {
        p.star_cores.set(id, level);
    }
    EXPECT_EQ(p.core_level("SC9"), 3);
    EXPECT_EQ(p.core_level("SC99"), 0);
    EXPECT_DOUBLE_EQ(p.core_value_mult(), 1.24);
    EXPECT_DOUBLE_EQ(p.core_rare_mult(), 1.15);
    EXPECT_EQ(p.core_leader_bonus_drops(), (LeaderBonusDrops{1, 1}));
    EXPECT_DOUBLE_EQ(p.core_power_mult(), 1.3);
    EXPECT_EQ(p.core_radius_bonus(), 3);
    EXPECT_DOUBLE_EQ(p.core_fever_dur_bonus(), 0.8);
    EXPECT_DOUBLE_EQ(p.core_fever_cd_reduction(), 0.5);
    EXPECT_DOUBLE_EQ(p.core_partner_dmg_mult(), 1.24);
    EXPECT_DOUBLE_EQ(p.core_partner_spd_mult(), 1.16);
    EXPECT_DOUBLE_EQ(p.core_gift_cd_reduction(), 0.2);
    EXPECT_EQ(p.core_gift_extra_cap(), 1);
    EXPECT_DOUBLE_EQ(p.core_gift_dur_bonus(), 0.2);
    EXPECT_EQ(p.star_cores.size(), 7);
}

}  // namespace
}  // namespace wendleby
