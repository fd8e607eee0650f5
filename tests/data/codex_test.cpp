/*
 * Checks how the codex turns harvest counts per species into tiers, price factors and the text of
 * an info page. Static functions take a kind and a count or a codex built by hand, while the last
 * test puts the same counts into a profile and asks its own methods. Counts sit in lists of eight
 * indexed by kind, and a tier is worked out from the completed count alone. Strings are compared
 * in full or line by line, so a change of wording or spacing on the page shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/progression.hpp"

namespace wendleby {
namespace {

// The n-th line (from 0) of a text joined by line breaks.
std::string line(const std::string& text, int n) {
    size_t start = 0;
    // Steps past one line break per round, so the text must hold at least n breaks. For the last
    // line the second find gives npos, and substr cuts the oversized length at the end of the
    // text.
    for (int i = 0; i < n; ++i) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// The kind must be 0 to 7, since the lists have eight entries and the index is not checked.
Codex codex_with(int kind, int64_t completed, int64_t best_day = 0, int64_t golden = 0) {
    Codex c{std::vector<int64_t>(8, 0), std::vector<int64_t>(8, 0), std::vector<int64_t>(8, 0)};
    c.completed[size_t(kind)] = completed;
    c.best_day[size_t(kind)] = best_day;
    c.golden[size_t(kind)] = golden;
    return c;
}

TEST(CodexTiers, ThresholdsPerSpecies) {
    struct Case {
        int kind;
        int64_t count;
        int tier;
        int64_t next;
    };
    // A threshold belongs to the tier it opens: 59 chickens are tier 1 with 60 next, while 60 are
    // already tier 2. A next value of -1 occurs at tier 4 and, with tier 0, for a kind outside the
    // list.
    const Case cases[] = {
        {0, 0, 0, 20},  {0, 19, 0, 20}, {0, 59, 1, 60},   {0, 60, 2, 150},  {0, 320, 4, -1},   {2, 60, 4, -1},
        {2, 25, 3, 60}, {6, 2, 1, 6},   {7, 219, 3, 220}, {9, 1000, 0, -1}, {-1, 1000, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Progression::codex_tier_for(c.kind, c.count), c.tier) << c.kind << " " << c.count;
        EXPECT_EQ(Progression::codex_next_for(c.kind, c.count), c.next) << c.kind << " " << c.count;
    }
}

TEST(CodexInfoPage, ChickenShortOfTheSecondTier) {
    const CodexInfo info = Progression::codex_info_from(codex_with(0, 59, 12, 3), 0);
    EXPECT_EQ(info.kind, 0);
    EXPECT_EQ(info.name, "鸡");
    EXPECT_EQ(info.tier, 1);
    EXPECT_EQ(info.next_threshold, 60);
    EXPECT_DOUBLE_EQ(info.value_mult, 1.0);
    EXPECT_FALSE(info.perk_unlocked);
    EXPECT_EQ(info.title, "鸡图鉴 · ★1 / 4");
    EXPECT_EQ(info.body,
              "累计采完：59 只 · 单局最高：12 只 · 黄金：3 只\n"
              "下一阶目标：60 只（当前 59/60）\n"
              "当前物种产值：+0%（×1.00）\n"
              "阶梯售价：Ⅱ阶+8% · Ⅲ阶+16% · Ⅳ阶+25%\n"
              "Ⅳ阶生态特性【Ⅳ阶解锁】初拍加码：鸡类初次受击额外 +1 进度");
}

TEST(CodexInfoPage, CowAtTheTopTier) {
    const CodexInfo info = Progression::codex_info_from(codex_with(2, 60), 2);
    EXPECT_EQ(info.tier, 4);
    EXPECT_EQ(info.next_threshold, -1);
    EXPECT_DOUBLE_EQ(info.value_mult, 1.25);
    EXPECT_TRUE(info.perk_unlocked);
    EXPECT_EQ(info.perk_name, "破甲穿刺");
    EXPECT_EQ(line(info.body, 1), "已达成最高 Ⅳ 阶永久专精");
    EXPECT_EQ(line(info.body, 2), "当前物种产值：+25%（×1.25）");
    EXPECT_EQ(line(info.body, 4), "Ⅳ阶生态特性【已激活】破甲穿刺：对奶牛触发暴击时额外 +4% 进度");
}

// Unlike the tier lookup, which gives 0 for kind 9, the page moves the kind to the nearest valid
// one: 9 becomes 7 and -3 becomes 0.
TEST(CodexInfoPage, ClampsTheKindAndReadsShortListsAsZero) {
    Codex c = codex_with(7, 12);
    // Only three entries remain, so kind 5 reads as zero golden and kind 2 still reads 3.
    c.golden = {1, 2, 3};
    const CodexInfo high = Progression::codex_info_from(c, 9);
    EXPECT_EQ(high.kind, 7);
    EXPECT_EQ(high.name, "兔子");
    EXPECT_EQ(high.tier, 1);
    const CodexInfo low = Progression::codex_info_from(c, -3);
    EXPECT_EQ(low.kind, 0);
    EXPECT_EQ(low.name, "鸡");
    const CodexInfo goose = Progression::codex_info_from(c, 5);
    EXPECT_EQ(line(goose.body, 0), "累计采完：0 只 · 单局最高：0 只 · 黄金：0 只");
    EXPECT_EQ(line(Progression::codex_info_from(c, 2).body, 0),
              "累计采完：0 只 · 单局最高：0 只 · 黄金：3 只");
    EXPECT_EQ(line(Progression::codex_info_from(Codex{}, 4).body, 2), "当前物种产值：+0%（×1.00）");
}

TEST(CodexProfile, TiersAndValueFactors) {
    Progression p;
    EXPECT_EQ(p.codex.completed, std::vector<int64_t>(8, 0));
    EXPECT_EQ(p.codex_tiers_at_least(0), 8);
    EXPECT_EQ(p.codex_tiers_at_least(1), 0);

    p.codex.completed[2] = 25;  // cow: tier 3
    p.codex.completed[0] = 60;  // chicken: tier 2
    p.codex.completed[6] = 2;   // herd leader: tier 1
    EXPECT_EQ(p.codex_tier(2), 3);
    EXPECT_DOUBLE_EQ(p.codex_value_mult(2), 1.16);
    EXPECT_DOUBLE_EQ(p.codex_value_mult(0), 1.08);
    // Tier 1 adds nothing to the price; the factor first rises at tier 2.
    EXPECT_DOUBLE_EQ(p.codex_value_mult(6), 1.0);
    EXPECT_DOUBLE_EQ(p.codex_value_mult(9), 1.0);
    EXPECT_FALSE(p.codex_perk_unlocked(2));
    p.codex.completed[2] = 60;
    EXPECT_TRUE(p.codex_perk_unlocked(2));
    EXPECT_EQ(p.codex_completed(2), 60);
    EXPECT_EQ(p.codex_completed(8), 0);
    EXPECT_EQ(p.codex_completed(-1), 0);
    EXPECT_EQ(p.codex_tiers_at_least(1), 3);
    // The chicken has the same 60 as the cow but steeper thresholds, so it stays at tier 2.
    EXPECT_EQ(p.codex_tiers_at_least(4), 1);
}

}  // namespace
}  // namespace wendleby
