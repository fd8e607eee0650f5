// The star chart's node lines: the family rank a node's own rank stands for, the arrows' two sides, the
// complete forms, the rounding of percentages and the fixed texts.
#include <gtest/gtest.h>

#include <string>

#include "data/progression.hpp"
#include "harvest/combat.hpp"

namespace wendleby {
namespace {

TEST(DescribeNode, LinesByFamily) {
    struct Case {
        const char* id;
        int rank;
        bool complete;
        std::string text;
    };
    const Case cases[] = {
        {"N4_1", 0, false, "基础暴击率 7%（上限 65%）"},
        {"N1_2", 1, false, "白字 5 → 7（同环点满需 3~4 拍）"},
        {"P1_2", 0, false, "牧羊犬咬力 56 → 58 伤（每 0.85 秒 · 升至3级双犬同场!）"},
        {"P1_3", 2, true, "牧羊犬独立咬力已满级：355 伤×2只（每 0.85 秒，双犬同场巡牧）"},
        {"E4B", 0, false, "兔子进场等待 10.0 → 7.5 秒"},
        {"K1_1", 0, false, "≤18%血或尾件，斩杀率 8%（领主为破绽增伤）"},
        {"S4", 0, false, "主动追击充能，满槽触发高速狂热（产值+25%、含冷却）"},
        {"nothing", 0, false, ""},
    };
    Progression p;
    for (const Case& c : cases) EXPECT_EQ(Combat::describe_node(p, c.id, c.rank, c.complete), c.text) << c.id;
}

TEST(DescribeNode, FamilyRankEdges) {
    Progression p;
    // S6 at next 2: the fixed text, 36 and one percent sign.
    const std::string s6 = Combat::describe_node(p, "S6", 1, false);
    EXPECT_EQ(s6.substr(s6.size() - 4), "+36%") << s6;
    // E15 past its third family rank keeps 9.
    for (const char* id : {"E15", "E15_2", "E15_3"}) {
        const CatalogNode* node = p.definitions.find(id);
        if (!node) continue;
        const std::string line = Combat::describe_node(p, id, node->rank_count(), true);
        if (p.node_stat_offset(id) + node->rank_count() >= 3) {
            EXPECT_NE(line.find("压至 9%"), std::string::npos) << line;
        }
    }
    // L2 at next 3 or beyond: the tier-four text.
    const CatalogNode* l2 = nullptr;
    for (const CatalogNode& n : p.definitions)
        if (n.stat == "L2" && p.node_stat_offset(n.id) + n.rank_count() >= 3) l2 = &n;
    ASSERT_NE(l2, nullptr);
    EXPECT_EQ(Combat::describe_node(p, l2->id, 2 - p.node_stat_offset(l2->id), false),
              "解锁 Ⅳ 阶双刃彩蛋：紫红赌约箱 +5 个高能彩蛋（共 33 种）");
    // A complete node with an arrow shows the same figure on both sides.
    const std::string n1 = Combat::describe_node(p, "N1_1", 2, true);
    EXPECT_EQ(n1, "白字 4 → 4（同环点满需 3~4 拍）");
}

}  // namespace
}  // namespace wendleby
