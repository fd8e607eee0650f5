/*
 * Checks how a Progression turns owned ranks into stat values, prices, day caps and display texts.
 * Most tests give ranks through set_stat_level, which takes a node, a family or an old key and
 * spreads a family total over its nodes; value(), level() and the cap functions then read them
 * back. Table tests build a new profile for each row, so rows do not affect each other, while the
 * other tests change one profile step by step and depend on the order of their lines. The last
 * test covers the bounded addition behind the wallet.
 */
#include "data/progression.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace wendleby {
namespace {

// Gives the texts "0" to n - 1, all different, which is the form medals are stored in. There are
// 48 medals, so 48 is the full set.
std::vector<std::string> medals(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(std::to_string(i));
    return out;
}

// Each stat is read in two ways: from the ranks a profile owns, and from a rank passed in on an
// empty profile. Both must give the same entry.
TEST(ProgressionValue, ReadsStepTablesAtTheCurrentFamilyRank) {
    struct Case {
        std::string_view key;
        // Several stats may read one family: speed and heavy_beat both follow N2.
        std::string_view family;
        int family_rank;
        double expected;
    };
    // Rank 0 is a valid entry and gives the value without any node. Values need not grow with
    // rank: speed falls from 0.86 to 0.52, and gift_hits goes from 2 to 1 at rank 3.
    const Case cases[] = {
        {"power", "N1", 14, 200},
        {"power", "N1", 3, 5},
        {"speed", "N2", 0, 0.86},
        {"heavy_beat", "N2", 0, 1.4},
        {"speed", "N2", 7, 0.52},
        {"heavy_beat", "N2", 7, 1.85},
        {"range", "N3", 7, 29.5},
        {"opening", "E1", 4, 18},
        {"arrival", "E2", 0, 2.6},
        {"batch", "E3", 4, 6},
        {"duration", "W2", 5, 90},
        {"extend_chance", "W7", 5, 0.16},
        {"gift_cooldown", "L1", 4, 7.0},
        {"gift_golden_chance", "L1", 1, 0.16},
        {"gift_pool_tier", "L2", 3, 3},
        {"gift_duration_mult", "L3", 4, 1.35},
        {"gift_power_bonus", "L3", 2, 0.14},
        {"gift_hits", "L3", 2, 2},
        {"gift_hits", "L3", 3, 1},
        {"leader_start", "E10B", 4, 19.0},
        {"fever_cooldown", "S7", 2, 3.0},
        {"fever_base_charge", "S8", 1, 48},
        {"fever_step_charge", "S8", 2, 10},
        {"vanguard", "E14", 2, 2},
        {"filter_rank", "E15", 3, 3},
        {"execute_ratio", "K1", 0, 0.0},
        {"execute_chance", "K1", 0, 0.0},
        {"execute_ratio", "K1", 1, 0.18},
        {"execute_chance", "K1", 1, 0.08},
        {"stalk_hits", "K2", 0, 0},
        {"stalk_hits", "K2", 1, 5},
        {"stalk_damage", "K2", 4, 0.24},
        {"intercept_ratio", "K3", 2, 0.1},
        {"intercept_exec_bonus", "K3", 4, 0.16},
        {"dog_damage", "P1", 6, 355},
        {"cat_damage", "P2", 3, 62},
        {"bird_damage", "P3", 2, 128},
        {"bird_damage", "P3", 3, 106},
        // Not a stat: the rank of the key itself, old keys translated.
        {"rabbit", "E4", 1, 1},
        {"N1_3", "N1", 5, 1},
        {"no_such_stat", "N1", 14, 0},
    };
    for (const Case& c : cases) {
        Progression p;
        // The family rank is a total. For N1 at 3 it becomes 2 on N1_1 and 1 on N1_2, and value()
        // has to add these up again to find the entry 5.
        p.set_stat_level(c.family, c.family_rank);
        EXPECT_DOUBLE_EQ(p.value(c.key), c.expected) << c.key << " at " << c.family << " " << c.family_rank;
        // The same value when the rank is given instead.
        if (c.key != "rabbit" && c.key != "N1_3" && c.key != "no_such_stat") {
            EXPECT_DOUBLE_EQ(Progression().value(c.key, c.family_rank), c.expected) << c.key;
        }
    }
}

TEST(ProgressionValue, EdgesOfTheStatRules) {
    Progression p;
    EXPECT_EQ(p.value("power", 20), 200);  // past the table's end: the last entry
    p.set_stat_level("E2", 5);
    EXPECT_EQ(p.value("arrival"), 1.0);  // exactly

    // The switch beats both sources of the rank: the 3 passed in and the 3 owned below each give
    // 0.
    p.filter_enabled = false;
    EXPECT_EQ(p.value("filter_rank", 3), 0.0);
    p.set_stat_level("E15", 3);
    EXPECT_EQ(p.value("filter_rank"), 0.0);

    p.set_stat_level("W1", 6);
    p.achievements = medals(48);
    EXPECT_DOUBLE_EQ(p.value("value"), 140.0);  // 90 + the medal bonus capped at 50
    p.achievements = medals(21);
    // The 90 from W1 plus 40.5 for 21 medals.
    EXPECT_DOUBLE_EQ(p.value("value"), 130.5);
    // A rank passed in replaces only the family's part. With 0 the medal bonus of 40.5 is left.
    EXPECT_DOUBLE_EQ(p.value("value", 0), 40.5);
}

// The first 20 medals give 2 each and the next 20 give 0.5 each, so 25 medals make 40 + 2.5. From
// 40 medals on the bonus stays at 50, and a negative count gives 0.
TEST(ProgressionValue, MedalBonusByCount) {
    const std::pair<int, double> cases[] = {{-3, 0},    {0, 0},     {10, 20}, {20, 40},
                                            {21, 40.5}, {25, 42.5}, {40, 50}, {48, 50}};
    for (const auto& [count, bonus] : cases) {
        EXPECT_DOUBLE_EQ(Progression::achievement_bonus_for_count(count), bonus) << count;
    }
}

TEST(ProgressionRanks, LevelAliasesAndFamilySums) {
    Progression p;
    // The result is not the rank that was set: it is 3 here, the same as the ring of N1_3, the
    // furthest node the five ranks reach.
    EXPECT_EQ(p.set_stat_level("N1", 5), 3);  // N1_1 2, N1_2 2, N1_3 1
    EXPECT_EQ(p.level("power"), 5);
    EXPECT_EQ(p.level("N1"), 5);
    EXPECT_EQ(p.level("N1_3"), 1);
    EXPECT_EQ(p.level("N1_4"), 0);
    EXPECT_EQ(p.level("nothing"), 0);

    // A single-node family bears its node's id; an old node key names today's node.
    p.set_stat_level("E7_1", 1);
    EXPECT_EQ(p.level("E7"), 1);
    EXPECT_EQ(p.levels.get("E7"), 1);
    p.set_stat_level("S2_2", 2);
    // The old key S2_2 wrote to P1_2, so the rank is found under the new node and in the sum of
    // its family.
    EXPECT_EQ(p.level("P1_2"), 2);
    EXPECT_EQ(p.level("P1"), 2);

    // Old keys and node ids lead to their family; an id that is unknown comes back unchanged.
    EXPECT_EQ(p.stat_of("power"), "N1");
    EXPECT_EQ(p.stat_of("N1_3"), "N1");
    EXPECT_EQ(p.stat_of("E4"), "E4");
    EXPECT_EQ(p.stat_of("xyz"), "xyz");
    EXPECT_EQ(p.ring_of("N1_3"), 3);
    EXPECT_EQ(p.ring_of("goose"), 2);
    EXPECT_EQ(p.ring_of("N1"), 1);
    // An unknown id counts as ring 1, so this result does not prove that a node exists.
    EXPECT_EQ(p.ring_of("xyz"), 1);
    // The offset is the number of ranks in the family's earlier nodes: 2 on N1_1 and 2 on N1_2.
    EXPECT_EQ(p.node_stat_offset("N1_3"), 4);
    EXPECT_EQ(p.node_stat_offset("power"), 0);  // not translated
}

TEST(ProgressionRanks, SetStatLevelSpreadsAndClamps) {
    Progression p;
    // Puts a rank on a later node first, so that setting the family has something to clear.
    p.set_stat_level("E2_3", 1);
    EXPECT_EQ(p.set_stat_level("E2", 3), 2);
    EXPECT_EQ(p.levels.get("E2_1"), 2);
    EXPECT_EQ(p.levels.get("E2_2"), 1);
    // Setting a family replaces all its nodes. The total 3 ends at E2_2, and a node left at 0 has
    // no entry in the map.
    EXPECT_FALSE(p.levels.contains("E2_3"));
    EXPECT_EQ(p.levels.size(), 2);

    EXPECT_EQ(p.set_stat_level("E2", 99), 4);  // ranks beyond the family's 5 are dropped
    EXPECT_EQ(p.level("E2"), 5);
    // A negative total counts as 0 and empties the family.
    EXPECT_EQ(p.set_stat_level("E2", -4), 1);
    EXPECT_TRUE(p.levels.empty());

    // A node key changes that node alone and is cut to its 2 ranks, with nothing passed on to the
    // next node.
    EXPECT_EQ(p.set_stat_level("N1_2", 7), 2);
    EXPECT_EQ(p.levels.get("N1_2"), 2);
    EXPECT_EQ(p.set_stat_level("N1_2", 0), 1);
    EXPECT_FALSE(p.levels.contains("N1_2"));
    // An unknown key writes nothing and gives 1, the same result as clearing a node.
    EXPECT_EQ(p.set_stat_level("nothing", 3), 1);
    EXPECT_TRUE(p.levels.empty());
}

// The ranks are set in a different order from the one expected, so the order must come from the
// catalog and not from insertion.
TEST(ProgressionRanks, LevelsIterateInDocumentOrder) {
    Progression p;
    p.set_stat_level("X3", 1);
    p.set_stat_level("N2_1", 1);
    p.set_stat_level("E4", 1);
    std::vector<RankMap::Entry> entries(p.levels.begin(), p.levels.end());
    EXPECT_EQ(entries, (std::vector<RankMap::Entry>{{"N2_1", 1}, {"E4", 1}, {"X3", 1}}));
}

// Amounts are listed as coins, stars, plumes. The price is for the rank after the owned one: N1_1
// costs 24 at rank 0 and 48 at rank 1. An empty result means there is no next rank to buy, not a
// price of zero.
TEST(ProgressionRanks, CostOfTheNextRank) {
    Progression p;
    EXPECT_EQ(p.cost("N1_1"), (CurrencyAmounts{24, 0, 0}));
    EXPECT_EQ(p.cost("rabbit"), (CurrencyAmounts{68, 0, 0}));
    p.set_stat_level("N1_1", 1);
    EXPECT_EQ(p.cost("N1_1"), (CurrencyAmounts{48, 0, 0}));
    p.set_stat_level("N1_1", 2);
    EXPECT_TRUE(p.cost("N1_1").empty());  // maxed
    EXPECT_TRUE(p.cost("N1").empty());    // a family id
    EXPECT_TRUE(p.cost("nothing").empty());
    p.set_stat_level("E9_2", 1);
    EXPECT_EQ(p.cost("E9_2"), (CurrencyAmounts{0, 14, 0}));
}

TEST(ProgressionValue, WorkdaySecondsAndEntryDelays) {
    Progression p;
    EXPECT_EQ(p.workday_seconds(), 30);
    // Ranks past the table's end give its last entry, the same 90 seconds as rank 5.
    EXPECT_EQ(p.workday_seconds(9), 90);
    p.set_stat_level("W2", 2);
    EXPECT_EQ(p.workday_seconds(), 50);

    struct Case {
        // Index into SPECIES_EARLY_NODE. Rows with 9 and -1 lie outside it on purpose.
        int kind;
        int early_rank;  // rank of the species' early-shift node
        int sc4;
        // -1 means that the profile's own rank is used.
        int at_rank;
        double expected;
    };
    // The delay starts at 10 seconds and each early-shift rank takes off 2.5, so rank 3 gives 2.5.
    // SC4 then takes off a second per level, 2 at most, and the result does not go below 1.5.
    const Case cases[] = {
        {7, 3, 2, -1, 1.5},                       // 2.5 - 2 held at 1.5
        {7, 0, 5, -1, 8.0},                       // the hourglass takes at most 2 seconds
        {7, 1, 0, -1, 7.5},   {7, 0, 0, 2, 5.0},  // a given rank replaces the node's
        {5, 2, 1, -1, 4.0},                       // goose: 5.0 - 1
        {2, 3, 0, -1, 2.5},                       // cow
        {0, 0, 2, -1, 10.0},                      // chicken: no early shift, no reduction
        {6, 0, 2, 3, 10.0},                       // herd leader
        {9, 0, 2, -1, 10.0},                      // no such species
        {-1, 0, 0, -1, 10.0},
    };
    for (const Case& c : cases) {
        Progression q;
        // The bounds are tested before the index is used, since -1 cast to size_t would be a huge
        // index. Species with an empty node id have no early shift to set.
        if (c.kind >= 0 && c.kind < 8 && !Progression::SPECIES_EARLY_NODE[size_t(c.kind)].empty()) {
            q.set_stat_level(Progression::SPECIES_EARLY_NODE[size_t(c.kind)], c.early_rank);
        }
        q.star_cores.set("SC4", c.sc4);
        EXPECT_DOUBLE_EQ(q.species_entry_delay(c.kind, c.at_rank), c.expected)
            << "kind " << c.kind << " rank " << c.early_rank << " SC4 " << c.sc4;
    }
}

TEST(ProgressionValue, DayCaps) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string_view, int>> ranks;
        // The season bonus depends on both numbers: season_index 2 raises the caps only when
        // season_count is above 0.
        int season_count, season_index, sc6, sc7;
        int tier;
        bool is_festival;
        int stars, plumes;
    };
    // Rows are meant to be read in pairs. W4 and E10 change nothing at tier 1, where the caps are
    // 9 and 1, and act only from tier 2. Autumn turns 6 and 0 into 12 and 1. Tiers outside the
    // list use its nearest end, so -1 gives the same as 0.
    const Case cases[] = {
        {"fresh", {}, 0, 0, 0, 0, 0, false, 6, 0},
        {"festival day", {}, 0, 0, 0, 0, 5, true, 40, 9},
        {"W4 below tier 2", {{"W4", 4}}, 0, 0, 0, 0, 1, false, 9, 1},
        {"W4 at tier 2", {{"W4", 4}}, 0, 0, 0, 0, 2, false, 18, 2},
        {"W5", {{"W5", 2}}, 0, 0, 0, 0, 0, false, 10, 0},
        {"E10 at tier 2", {{"E10", 2}}, 0, 0, 0, 0, 2, false, 12, 3},
        {"E10 below tier 2", {{"E10", 2}}, 0, 0, 0, 0, 1, false, 9, 1},
        {"autumn", {}, 1, 2, 0, 0, 0, false, 12, 1},
        {"autumn before any pilgrimage", {}, 0, 2, 0, 0, 0, false, 6, 0},
        {"star cores", {}, 0, 0, 2, 5, 0, false, 14, 3},
        {"tier past the list", {}, 0, 0, 0, 0, 9, false, 30, 9},
        {"negative tier", {}, 0, 0, 0, 0, -1, false, 6, 0},
    };
    for (const Case& c : cases) {
        Progression p;
        for (const auto& [family, rank] : c.ranks) p.set_stat_level(family, rank);
        p.season_count = c.season_count;
        p.season_index = c.season_index;
        p.star_cores.set("SC6", c.sc6);
        p.star_cores.set("SC7", c.sc7);
        EXPECT_EQ(p.star_cap_for_tier(c.tier, c.is_festival), c.stars) << c.what;
        // Only the star cap takes the festival flag; the plume cap depends on the tier and the
        // profile.
        EXPECT_EQ(p.plume_cap_for_tier(c.tier), c.plumes) << c.what;
    }
}

TEST(ProgressionValue, ToolAvailability) {
    Progression p;
    EXPECT_TRUE(p.tool_available(0));
    EXPECT_FALSE(p.tool_available(1));
    // Tool numbers run from 0 to 3, and others are refused, not treated as an index.
    EXPECT_FALSE(p.tool_available(4));
    EXPECT_FALSE(p.tool_available(-1));
    p.set_stat_level("staff", 1);  // the old key of S1
    EXPECT_TRUE(p.tool_available(1));
    EXPECT_FALSE(p.tool_available(2));
    // Tools have separate nodes and do not open in sequence: tool 3 opens although tool 2 was
    // still shut a step earlier.
    p.set_stat_level("S5", 1);
    EXPECT_TRUE(p.tool_available(3));
}

TEST(ProgressionTexts, FmtPct) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"}, {17, "17"}, {17.000001, "17"}, {140, "140"}, {55.5, "55.5"}, {12.34, "12.3"}, {-3, "-3"},
    };
    for (const auto& [pct, text] : cases) EXPECT_EQ(Progression::_fmt_pct(pct), text) << pct;
}

TEST(ProgressionTexts, CoinInfoFillsTheValueBonusAndKeepsPercentSigns) {
    Progression p;
    // One rank of W1 is worth 15, which with 40.5 for the medals makes the 55.5 in the texts.
    p.set_stat_level("W1", 1);
    p.achievements = medals(21);
    const InfoText coins = p.currency_info("coins");
    EXPECT_EQ(coins.title, "金币（基础货币）");
    EXPECT_EQ(coins.tooltip, "金币：采集动物与群收结算获得 · 当前产值 +55.5%");
    // The whole body is compared because it mixes filled-in numbers with percent signs that belong
    // to the text; a lost or doubled sign would show.
    EXPECT_EQ(coins.body,
              "来源：采集动物掉落、同拍群收加价、领主悬赏倍增与狂热 +25% 增幅。\n"
              "用途：升级基础输出、供给排班、动物解锁及早班节点。\n"
              "当前产值加成：+55.5%（含成就勋章 +40.5%，勋章上限 +50%）");
}

TEST(ProgressionTexts, StarAndPlumeInfoShowTheDayCaps) {
    Progression p;
    // The star cap grows with the length of the day: two ranks of W2 bring it to 12, where a new
    // profile has 6.
    p.set_stat_level("W2", 2);
    EXPECT_EQ(p.currency_info("stars").tooltip,
              "金星：黄金/高阶动物、群收达标与击破领主获得 · 本局上限 12 颗");
    EXPECT_NE(p.currency_info("stars").body.find("当前单局上限：12 颗"), std::string::npos);
    p.set_stat_level("X3", 1);
    p.festival = true;  // a festival day counts as tier 5, with the festival bonus
    EXPECT_NE(p.currency_info("stars").body.find("当前单局上限：40 颗"), std::string::npos);
    EXPECT_EQ(p.currency_info("plumes").tooltip,
              "冠羽：击破牧群领主、大群共鸣与狂热产羽获得 · 本局上限 9 根");
    // Only the currencies with a text have one; other ids, the empty one included, give an empty
    // result instead of an error.
    EXPECT_TRUE(p.currency_info("seals").empty());
    EXPECT_TRUE(p.currency_info("").empty());
}

// The two flags are unlocked and equipped, in this order. The function is static, so it relies on
// the caller for both and reads no profile.
TEST(ProgressionTexts, ToolInfo) {
    const InfoText shears = Progression::tool_info(2, true, false);
    EXPECT_EQ(shears.title, "弹簧羊毛剪（已解锁 · 点击切换）");
    EXPECT_EQ(shears.tooltip,
              "弹簧羊毛剪（已解锁 · 点击切换）· 0.78×精巧小圈，轻拍+8%暴击溅射、重拍高倍4连跳");
    // The body has no placeholders: its percent signs stand as written.
    EXPECT_EQ(shears.body,
              "解锁：星盘第 Ⅳ 环 · 弹簧羊毛剪\n"
              "范围：0.78× 紧凑采集圈\n"
              "三轻一重：前 3 拍额外 +8% 暴击并弹跳 1 次邻近目标（34px，50% 强度）；第 4 拍重剪连跳 4 "
              "次（56px，85% "
              "强度）。\n"
              "适配：精准卡少怪/纯群倍率再扩散收割聚群羊群。");

    // Equipped goes before unlocked: with both flags set, the title no longer offers the switch.
    EXPECT_EQ(Progression::tool_info(0, true, true).title, "牧场手掌（当前已装备）");
    EXPECT_EQ(Progression::tool_info(3, false, false).title, "金穗双掌（未解锁）");
    EXPECT_NE(Progression::tool_info(1, false, false).body.find("（内环约 58%）"), std::string::npos);
    // A tool number outside 0 to 3 gives no text, whatever the flags say.
    EXPECT_TRUE(Progression::tool_info(4, true, true).empty());
    EXPECT_TRUE(Progression::tool_info(-1, true, true).empty());
}

TEST(CurrencyCounters, AdditionsSaturateAtTheFileBound) {
    struct Case {
        int64_t a, b, sum;
    };
    // Sums are held between 0 and COUNTER_MAX. The 64-bit limits are included because adding them
    // directly would overflow a signed integer, which is undefined, so the function has to guard
    // before it adds. A negative sum becomes 0 without any sign of a shortage.
    const Case cases[] = {
        {1, 2, 3},
        {COUNTER_MAX - 1, 1, COUNTER_MAX},
        {COUNTER_MAX, 1, COUNTER_MAX},
        {2'147'000'000, 15'000'000, COUNTER_MAX},
        {5, -10, 0},
        {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max(), COUNTER_MAX},
        {std::numeric_limits<int64_t>::min(), -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(saturating_add(c.a, c.b), c.sum) << c.a << " + " << c.b;

    // A won festival day on top of a nearly full wallet: the wallet stops where a saved file would.
    Progression p;
    // Adding 15'000'000 would make 2'155'000'000, which is past the bound. Each currency is
    // bounded by itself, so stars and plumes still get their full amounts.
    p.coins = 2'140'000'000;
    p.stars = 10;
    p.add_to_wallet({15'000'000, 3, 1});
    EXPECT_EQ(p.wallet(), (CurrencyAmounts{COUNTER_MAX, 13, 1}));
    p.add_to_wallet({1, 0, 0});
    EXPECT_EQ(p.coins, COUNTER_MAX);
}

}  // namespace
}  // namespace wendleby
