/*
 * Checks how a profile buys, refunds and gates upgrade nodes. The tests write ranks straight into
 * the profile's level map, so a case can start from states that no purchase would reach, then call
 * the preview, refund, requirement, price or buy methods and compare levels and wallet. A refund
 * is tested against its own preview: both must leave the same ranks, and the wallet must grow by
 * exactly the previewed amount. Refused actions are compared with a copy taken beforehand.
 * Expected rank lists follow the map's own order, not the order in which a case sets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/progression.hpp"

namespace wendleby {
namespace {

using Ranks = std::vector<std::pair<std::string_view, int>>;

std::vector<RankMap::Entry> entries(const RankMap& map) {
    return {map.begin(), map.end()};
}

// Sets levels only, with no price, ring or parent check. Fields that follow from ranks, such as
// tool_index or festival, are not touched, so a test that needs them assigns them itself.
void set_ranks(Progression& p, const Ranks& ranks) {
    for (const auto& [id, rank] : ranks) p.levels.set(id, rank);
}

// A profile with every ring open and the given ranks.
Progression open_profile(const Ranks& ranks = {}) {
    Progression p;
    p.unlocked_ring = Progression::MAX_RING;
    set_ranks(p, ranks);
    return p;
}

TEST(PurchaseRefund, CascadeAndPricing) {
    struct Case {
        const char* what;
        Ranks owned;
        Ranks granted;
        std::string_view node;
        std::vector<std::string_view> affected;
        int ranks;
        CurrencyAmounts refund;
        std::vector<RankMap::Entry> after;
    };
    // A named node loses one rank, its topmost, and nodes whose needs are no longer met then fall
    // whole. In the first case N1_1 goes from 2 to 1 and pays 48, the price of its second rank.
    // Granted ranks count as the lowest ones: in the last case N1_1 has two ranks, one granted, so
    // it pays 48 and not 24 + 48, though all 4 removed ranks are counted.
    const Case cases[] = {
        {"N1_2 and N4_1 need N1_1 at 2; K1_1 falls a pass later with N4_1; N3_1 needs N1_1 at 1 only",
         {{"N1_1", 2}, {"N1_2", 1}, {"N3_1", 1}, {"N4_1", 1}, {"K1_1", 1}},
         {},
         "N1_1",
         {"N1_1", "N1_2", "N4_1", "K1_1"},
         4,
         {48 + 100 + 150 + 150, 0, 0},
         {{"N1_1", 1}, {"N3_1", 1}}},
        {"a free rank pays nothing; a free S1 whose parent was never met stays",
         {{"N1_1", 1}, {"N3_1", 1}, {"S1", 1}},
         {{"N1_1", 1}, {"S1", 1}},
         "N1_1",
         {"N1_1", "N3_1"},
         2,
         {34, 0, 0},
         {{"S1", 1}}},
        {"S2 stands on either S1 or E4",
         {{"E1_1", 1}, {"E4", 1}, {"N1_1", 2}, {"S1", 1}, {"S2", 1}},
         {},
         "S1",
         {"S1"},
         1,
         {165, 0, 0},
         {{"N1_1", 2}, {"E1_1", 1}, {"E4", 1}, {"S2", 1}}},
        {"the whole season, free ranks removed unpaid",
         {{"N1_1", 2}, {"E1_1", 1}, {"S2", 1}},
         {{"N1_1", 1}},
         "",
         {"N1_1", "E1_1", "S2"},
         4,
         {48 + 26, 3, 0},
         {}},
    };
    for (const Case& c : cases) {
        Progression p = open_profile(c.owned);
        for (const auto& [id, rank] : c.granted) p.granted_tech.set(id, rank);
        const RefundPreview preview = p.preview_tech_refund(c.node);
        EXPECT_EQ(preview.affected, c.affected) << c.what;
        EXPECT_EQ(preview.ranks, c.ranks) << c.what;
        EXPECT_EQ(preview.refund, c.refund) << c.what;
        EXPECT_EQ(entries(preview.levels), c.after) << c.what;

        // Taken after the preview and before the refund, so the difference checked below is the
        // refund's alone.
        const CurrencyAmounts before = p.wallet();
        ASSERT_TRUE(p.refund_tech(c.node)) << c.what;
        EXPECT_EQ(entries(p.levels), c.after) << c.what;
        EXPECT_EQ(p.wallet(), before + c.refund) << c.what;
        // A grant must go when its last rank goes. Otherwise a node bought again later would still
        // count as free and its next refund would pay nothing for it.
        for (const RankMap::Entry granted : p.granted_tech) {
            EXPECT_GT(p.levels.get(granted.id), 0) << c.what << ": " << granted.id << " still marked free";
        }
    }
}

TEST(PurchaseRefund, NothingToTakeBack) {
    Progression p = open_profile();
    EXPECT_TRUE(p.preview_tech_refund().empty());
    EXPECT_TRUE(p.preview_tech_refund("N1_1").empty());
    p.levels.set("N1_1", 1);
    EXPECT_TRUE(p.preview_tech_refund("no_such_node").empty());
    EXPECT_TRUE(p.preview_tech_refund("power").empty());  // the refund takes node ids as they are
    const Progression before = p;
    // N3_1 has no rank here, so the refund reports failure and must leave N1_1 and the wallet
    // alone.
    EXPECT_FALSE(p.refund_tech("N3_1"));
    EXPECT_EQ(p.levels, before.levels);
    EXPECT_EQ(p.wallet(), before.wallet());
}

TEST(PurchaseRefund, ToolFestivalAndWorkdayFollowTheRanks) {
    Progression p = open_profile({{"N1_1", 2}, {"S1", 1}, {"N3_1", 1}, {"N3_2", 1}, {"S3", 1}, {"X3", 1}});
    p.set_stat_level("W2", 2);
    p.duration_index = 2;
    p.tool_index = 2;
    p.festival = true;

    ASSERT_TRUE(p.refund_tech("S3"));
    // Index 2 is the tool that S3 brings, as the buying test below shows. Only the refund of the
    // equipped tool's own node resets the choice.
    EXPECT_EQ(p.tool_index, 0);  // the shears are gone: back to the hand
    EXPECT_TRUE(p.festival);

    ASSERT_TRUE(p.refund_tech("X3"));
    EXPECT_FALSE(p.festival);

    ASSERT_TRUE(p.refund_tech("W2_2"));
    // W2_1 is still owned, so the workday drops one step, from 2 to 1, and not to the start.
    EXPECT_EQ(p.duration_index, 1);

    // Another tool than the one refunded stays equipped.
    p.tool_index = 1;
    ASSERT_TRUE(p.refund_tech("N3_2"));
    EXPECT_EQ(p.tool_index, 1);
}

TEST(PurchaseRequirement, Texts) {
    struct Case {
        const char* what;
        int ring;
        Ranks owned;
        std::string_view id;
        std::string text;
    };
    // An empty text means nothing stands in the way. The ring is tested first and hides missing
    // parents; after that " + " joins parents that are all needed and " 或 " joins alternatives.
    // Unlike the refund, this lookup also accepts old keys.
    const Case cases[] = {
        {"AND: every missing parent", 7, {}, "K2_1", "少怪增伤 Ⅰ 2级 + 残血斩杀 Ⅰ 1级"},
        {"AND: only what is missing", 7, {{"C1_1", 2}}, "K2_1", "残血斩杀 Ⅰ 1级"},
        {"OR: every parent while none is met", 7, {}, "S2", "麻绳套索 1级 或 解锁兔子 1级"},
        {"OR: one met parent opens it", 7, {{"E4", 1}}, "S2", ""},
        {"no parents", 1, {}, "N1_1", ""},
        {"a maxed node with its parents met still answers empty", 1, {{"N1_1", 2}}, "N1_1", ""},
        {"an old key names today's node", 7, {}, "rabbit", "开局数量 Ⅰ 1级"},
        {"the seal of the node's own ring, not of the next one", 1, {}, "C3_1", "需破锁：飞鹅印章"},
        {"the ring comes before the parents", 2, {{"E5", 1}}, "S9", "需破锁：绵羊印章"},
        {"no node", 7, {}, "nothing", "尚未开放"},
        {"a family is no node", 7, {}, "N1", "尚未开放"},
    };
    for (const Case& c : cases) {
        Progression p;
        p.unlocked_ring = c.ring;
        set_ranks(p, c.owned);
        EXPECT_EQ(p.requirement(c.id), c.text) << c.what;
        // The yes-or-no answer must agree with the text in each case, including unknown ids, which
        // are not met.
        EXPECT_EQ(p.requirement_met(c.id), c.text.empty()) << c.what;
    }
}

TEST(PurchaseBuy, PaysExactlyAndAppliesTheNode) {
    // Mixed currencies come off exactly.
    Progression p = open_profile({{"N1_1", 2}, {"N4_1", 1}, {"N4_2", 1}, {"N4_3", 1}, {"N4_4", 1}});
    p.coins = 200'000;
    p.stars = 30;
    p.plumes = 4;
    ASSERT_EQ(p.cost("N4_5"), (CurrencyAmounts{180'000, 22, 4}));
    ASSERT_TRUE(p.buy("N4_5"));
    EXPECT_EQ(p.wallet(), (CurrencyAmounts{20'000, 8, 0}));
    EXPECT_EQ(p.levels.get("N4_5"), 1);

    // Maxed now: nothing changes.
    EXPECT_TRUE(p.cost("N4_5").empty());
    const Progression before = p;
    EXPECT_FALSE(p.buy("N4_5"));
    EXPECT_EQ(p.wallet(), before.wallet());
    EXPECT_EQ(p.levels, before.levels);

    // The shears are equipped at once; the second workday rank renews the workday length.
    Progression q = open_profile({{"N1_1", 2}, {"S1", 1}, {"N3_1", 1}, {"N3_2", 1}, {"W2_1", 1}});
    q.add_to_wallet({100'000, 100, 10});
    ASSERT_TRUE(q.buy("S3"));
    EXPECT_EQ(q.tool_index, 2);
    ASSERT_TRUE(q.buy("W2_2"));
    EXPECT_EQ(q.duration_index, 2);
    EXPECT_FALSE(q.buy("duration"));  // an old key of a family names no node to buy
}

TEST(PurchaseBuy, FestivalNodeTurnsTheFestivalOnAndUnlocksItsTheme) {
    Progression p = open_profile({{"X1", 1}, {"X2", 1}, {"S5", 1}});
    p.unlocked_ring = 7;
    p.unlocked_themes = {"qinghe"};
    // The wallet holds exactly the price, so it must end at zero: a balance equal to the price is
    // enough.
    p.coins = 4'500'000;
    p.stars = 64;
    p.plumes = 16;
    ASSERT_TRUE(p.buy("X3"));
    EXPECT_TRUE(p.festival);
    EXPECT_EQ(p.wallet(), (CurrencyAmounts{0, 0, 0}));
    EXPECT_TRUE(p.is_theme_unlocked("festival_manor"));
}

TEST(PurchaseBuy, RefusesLockedDearOrUnknownNodes) {
    struct Case {
        const char* what;
        int ring;
        Ranks owned;
        CurrencyAmounts wallet;
        std::string_view id;
    };
    // Each case fails for one reason only. N1_1 costs 24, one more than the 23 coins held; the
    // sealed S1 has its parent and far more than its 165 coins; the next S1 has ring and coins but
    // no parent.
    const Case cases[] = {
        {"too dear", 1, {}, {23, 0, 0}, "N1_1"},
        {"ring sealed", 1, {{"N1_1", 2}}, {1000, 0, 0}, "S1"},
        {"parents missing", 7, {}, {1000, 0, 0}, "S1"},
        {"no node", 7, {}, {1000, 100, 100}, "nothing"},
    };
    for (const Case& c : cases) {
        Progression p;
        p.unlocked_ring = c.ring;
        set_ranks(p, c.owned);
        p.add_to_wallet(c.wallet);
        const Progression before = p;
        EXPECT_FALSE(p.buy(c.id)) << c.what;
        EXPECT_EQ(p.wallet(), before.wallet()) << c.what;
        EXPECT_EQ(p.levels, before.levels) << c.what;
    }
}

TEST(PurchaseAfford, EmptyPriceAndNodeCount) {
    Progression rich;
    rich.add_to_wallet({COUNTER_MAX, COUNTER_MAX, COUNTER_MAX});
    // Affording nothing is false even for a full wallet, so a maxed node with its empty price
    // never looks affordable.
    EXPECT_FALSE(rich.can_afford({}));
    EXPECT_TRUE(rich.can_afford({COUNTER_MAX, 0, 0}));
    EXPECT_FALSE(Progression().can_afford({0, 0, 1}));

    // Ring 1 without parents: N1_1 24, E1_1 26, N2_1 30, W1_1 40, L1_1 45; N3_1 34 once N1_1 is owned.
    struct Case {
        int64_t coins;
        Ranks owned;
        int count;
    };
    // Each node is weighed alone against the whole wallet: 30 coins count N1_1, E1_1 and N2_1,
    // although together they cost 80.
    const Case cases[] = {
        {23, {}, 0},
        {24, {}, 1},
        {30, {}, 3},
        {45, {{"N1_1", 2}}, 5},  // the maxed N1_1 no longer counts, N3_1 does; ring-2 nodes stay sealed
    };
    for (const Case& c : cases) {
        Progression p;
        p.coins = c.coins;
        set_ranks(p, c.owned);
        EXPECT_EQ(p.affordable_node_count(), c.count) << c.coins << " coins";
    }
}

}  // namespace
}  // namespace wendleby
