/*
 * Pins the parsed star chart and what Progression derives from it to literal expected values, so
 * an edit to the chart data has to be matched by an edit here. The first test walks the nodes
 * once, gathers tallies by ring and by group, then compares them with fixed totals and checks the
 * step tables against family ranks. The later tests build Progression objects and look at order,
 * offsets, parents, gates and pointer identity. The document comes by reference from
 * Catalog::data(), and the tests only read it.
 */
#include "data/catalog.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "data/progression.hpp"

namespace wendleby {
namespace {

// The published totals of the star chart. A slip anywhere in the transcription of the node table (a lost
// node, a cost on the wrong rank, a parent on a higher ring) breaks at least one of them.
TEST(CatalogChecksums, ChartMatchesItsTotals) {
    const CatalogDocument& doc = Catalog::data();
    const auto nodes = doc.nodes();

    EXPECT_EQ(nodes.size(), 136u);
    EXPECT_EQ(doc.families().size(), 60u);

    // The tallies overlap on purpose: the ring and group node counts both sum to 136 and the ring
    // ranks sum to 213. A node moved to another ring leaves the grand totals intact but shifts two
    // entries of ring_nodes.
    int ranks = 0;
    std::map<int, int> ring_nodes, ring_ranks, group_nodes;
    std::map<int, std::set<std::string_view>> group_families;
    // These containers hold views, not copies, so they rely on the document's strings outliving
    // the test body.
    std::set<std::string_view> ids;
    CurrencyAmounts total;
    std::vector<std::string_view> or_nodes;
    for (const CatalogNode& node : nodes) {
        EXPECT_TRUE(ids.insert(node.id).second) << "duplicate id " << node.id;
        EXPECT_GE(node.rank_count(), 1) << node.id;
        EXPECT_LE(node.rank_count(), 4) << node.id;
        ranks += node.rank_count();
        ++ring_nodes[node.ring];
        ring_ranks[node.ring] += node.rank_count();
        ++group_nodes[node.group];
        group_families[node.group].insert(node.stat);
        for (const CurrencyAmounts& price : node.costs) {
            EXPECT_FALSE(price.empty()) << node.id;
            total += price;
        }
        if (node.mode == NodeMode::OR) or_nodes.push_back(node.id);
        for (const NodeRequirement& parent : node.parents) {
            const CatalogNode* p = doc.node(parent.id);
            // ASSERT rather than EXPECT, because the next lines dereference p. An unknown parent
            // ends this test at once, so the totals below are then not compared.
            ASSERT_NE(p, nullptr) << node.id << " needs unknown " << parent.id;
            // A parent may share its child's ring but not lie on a higher one. The rank bounds
            // below matter too: a requirement above the parent's rank count could never be met.
            EXPECT_LE(p->ring, node.ring) << node.id << " needs " << parent.id;
            EXPECT_GE(parent.rank, 1);
            EXPECT_LE(parent.rank, p->rank_count()) << node.id << " needs " << parent.id;
        }
    }
    EXPECT_EQ(ranks, 213);
    EXPECT_EQ(ring_nodes, (std::map<int, int>{{1, 9}, {2, 21}, {3, 20}, {4, 25}, {5, 27}, {6, 22}, {7, 12}}));
    EXPECT_EQ(ring_ranks,
              (std::map<int, int>{{1, 15}, {2, 33}, {3, 30}, {4, 42}, {5, 44}, {6, 32}, {7, 17}}));
    EXPECT_EQ(group_nodes, (std::map<int, int>{{0, 35}, {1, 17}, {2, 33}, {3, 30}, {4, 21}}));
    std::map<int, size_t> families_per_group;
    // Counts distinct stat values per group. The counts add up to 60, the same as the number of
    // families, so a stat spread over two groups would be counted twice and change an entry.
    for (const auto& [group, families] : group_families) families_per_group[group] = families.size();
    EXPECT_EQ(families_per_group, (std::map<int, size_t>{{0, 7}, {1, 7}, {2, 21}, {3, 16}, {4, 9}}));
    EXPECT_EQ(or_nodes, std::vector<std::string_view>{"S2"});
    EXPECT_EQ(total, (CurrencyAmounts{32013484, 867, 159}));

    // Every step table has one entry per family rank plus the entry for nothing bought.
    auto ranks_of = [&](std::string_view family) {
        const CatalogFamily* f = doc.family(family);
        // For an unknown family, -1 makes the expected size below come out as 0, so a misspelled
        // id fails against any table that has entries.
        return f == nullptr ? -1 : f->rank_total;
    };
    // A family may feed several tables, as S8 does, and several families may share one, as with
    // SPECIES_DELAY_STEPS. The sharing families must therefore all have the same rank total.
    const std::pair<std::string_view, size_t> tables[] = {
        {"N1", Catalog::POWER.size()},
        {"N2", Catalog::BEAT_INTERVAL.size()},
        {"N2", Catalog::HEAVY_BEAT_MULTIPLIER.size()},
        {"N3", Catalog::RANGE_STEPS.size()},
        {"E4B", Catalog::SPECIES_DELAY_STEPS.size()},
        {"E5B", Catalog::SPECIES_DELAY_STEPS.size()},
        {"E6B", Catalog::SPECIES_DELAY_STEPS.size()},
        {"E7B", Catalog::SPECIES_DELAY_STEPS.size()},
        {"E12B", Catalog::SPECIES_DELAY_STEPS.size()},
        {"E11B", Catalog::SPECIES_DELAY_STEPS.size()},
        {"E10B", Catalog::LEADER_START_STEPS.size()},
        {"S7", Catalog::FEVER_COOLDOWN_STEPS.size()},
        {"S8", Catalog::FEVER_BASE_CHARGE_STEPS.size()},
        {"S8", Catalog::FEVER_STEP_CHARGE_STEPS.size()},
        {"K1", Catalog::EXECUTE_CHANCE.size()},
        {"K2", Catalog::STALK_HITS.size()},
        {"K2", Catalog::STALK_DAMAGE.size()},
        {"K3", Catalog::INTERCEPT_RATIO.size()},
        {"W2", Catalog::DURATION_STEPS.size()},
        {"W7", Catalog::EXTEND_CHANCE.size()},
        {"P1", Catalog::DOG_DAMAGE.size()},
        {"P2", Catalog::CAT_DAMAGE.size()},
        {"P3", Catalog::BIRD_DAMAGE.size()},
        {"L1", Catalog::GIFT_COOLDOWN.size()},
        {"L1", Catalog::GIFT_GOLDEN_CHANCE.size()},
        {"L3", Catalog::GIFT_DURATION_MULT.size()},
        {"L3", Catalog::GIFT_POWER_BONUS.size()},
    };
    // Worked case: E10B has a rank total of 4, so LEADER_START_STEPS needs 5 entries, indexes 0 to
    // 4.
    for (const auto& [family, entries] : tables) EXPECT_EQ(int(entries), ranks_of(family) + 1) << family;
}

TEST(CatalogDocument, FamiliesKeepDocumentOrderAndOffsets) {
    const CatalogDocument& doc = Catalog::data();
    EXPECT_EQ(doc.nodes().front().id, "N1_1");
    EXPECT_EQ(doc.nodes().back().id, "X3");
    EXPECT_EQ(doc.families().front().id, "N1");
    EXPECT_EQ(doc.families().back().id, "X3");

    const Progression p;
    // An offset is the number of family ranks that come before a node. N1_3 has 4 because N1_1 and
    // N1_2 hold 4 ranks between them. First nodes give 0, and so do ids that are not nodes, such
    // as the family id N1, so at() must not throw for them.
    const std::pair<std::string_view, int> offsets[] = {
        {"N1_1", 0}, {"N1_3", 4}, {"N1_7", 12}, {"E2_3", 4}, {"W1_3", 2}, {"W1_4", 4},
        {"P1_2", 2}, {"P1_3", 4}, {"E4", 0},    {"X3", 0},   {"N1", 0},   {"nothing", 0},
    };
    for (const auto& [id, offset] : offsets) EXPECT_EQ(p.node_offsets.at(id), offset) << id;

    const CatalogFamily* e9 = p.family_nodes.find("E9");
    ASSERT_NE(e9, nullptr);
    EXPECT_EQ(e9->rank_total, 5);
    EXPECT_EQ(e9->nodes.back()->costs.size(), 3u);
    EXPECT_EQ(p.family_nodes.find("E10B")->rank_total, 4);
}

TEST(CatalogDocument, DerivedNamesParentsAndModes) {
    const CatalogDocument& doc = Catalog::data();
    EXPECT_EQ(doc.node("N1_3")->name, "采集强度 Ⅲ");
    EXPECT_EQ(doc.node("N1_7")->name, "采集强度 Ⅶ");
    EXPECT_EQ(doc.node("W2_4")->name, "单局时长 75s");
    EXPECT_EQ(doc.node("E4")->name, "解锁兔子");

    // Keeps the parents in stored order, and the vector comparisons below are order-sensitive: for
    // W7_2 the previous node of its own family comes before W2_3.
    auto parents = [&](std::string_view id) {
        std::vector<std::pair<std::string_view, int>> out;
        for (const NodeRequirement& r : doc.node(id)->parents) out.emplace_back(r.id, r.rank);
        return out;
    };
    using P = std::vector<std::pair<std::string_view, int>>;
    EXPECT_EQ(parents("N1_1"), P{});
    EXPECT_EQ(parents("N1_2"), (P{{"N1_1", 2}}));
    EXPECT_EQ(parents("N2_2"), (P{{"N2_1", 1}}));
    EXPECT_EQ(parents("W7_2"), (P{{"W7_1", 2}, {"W2_3", 1}}));
    EXPECT_EQ(parents("W7_3"), (P{{"W7_2", 2}, {"W2_5", 1}}));
    EXPECT_EQ(parents("K2_1"), (P{{"C1_1", 2}, {"K1_1", 1}}));
    EXPECT_EQ(parents("S2"), (P{{"S1", 1}, {"E4", 1}}));
    EXPECT_EQ(doc.node("S2")->mode, NodeMode::OR);
    EXPECT_EQ(doc.node("N4_5")->costs[0], (CurrencyAmounts{180000, 22, 4}));
}

TEST(CatalogDocument, GatesOpenRingsTwoToSeven) {
    const Progression p;
    EXPECT_EQ(p.gates.size(), 6u);
    EXPECT_EQ(p.gates.find(1), nullptr);
    EXPECT_EQ(p.gates.find(8), nullptr);
    for (int ring = 2; ring <= 7; ++ring) {
        const RingGate* gate = p.gates.find(ring);
        // Stops before a null gate is dereferenced, and also covers the unchecked lookup of ring 6
        // after the loop.
        ASSERT_NE(gate, nullptr) << ring;
        EXPECT_EQ(gate->id, "G" + std::to_string(ring));
        // The names are indexed by ring number itself, with no subtraction, so slot 0 must stay in
        // place or every name shifts by one.
        EXPECT_EQ(gate->ring_name, Catalog::RING_NAMES[size_t(ring)]);
        ASSERT_EQ(gate->req_nodes.size(), 1u);
        // The required node is the species unlock of the ring below.
        EXPECT_EQ(p.ring_of(gate->req_nodes[0].id), ring - 1) << gate->id;
    }
    const RingGate* g6 = p.gates.find(6);
    ASSERT_EQ(g6->witness.size(), 2u);
    EXPECT_EQ(g6->witness[0].species, 3);
    EXPECT_EQ(g6->witness[0].count, 8);
    EXPECT_EQ(g6->witness[1].species, 6);
    EXPECT_EQ(g6->witness[1].count, 2);
    EXPECT_EQ(Catalog::RING_NAMES[0], "");
    EXPECT_EQ(Catalog::RING_NAMES[2], "Ⅱ · 惊兔原野");
}

TEST(CatalogDocument, ProfilesShareOneParsedDocument) {
    const Progression a;
    const Progression b;
    EXPECT_EQ(&Catalog::data(), &Catalog::data());
    // Without this check, two failed lookups would both give null and the pointer comparison below
    // would pass while proving nothing.
    ASSERT_NE(a.definitions.find("E4"), nullptr);
    // Compares addresses, not contents: separate Progression objects must point at the same node,
    // which is also the one the document returns. Copying nodes into each object would fail here.
    EXPECT_EQ(a.definitions.find("E4"), b.definitions.find("E4"));
    EXPECT_EQ(a.definitions.find("E4"), Catalog::data().node("E4"));
    EXPECT_EQ(a.params.day_star_cap.data(), b.params.day_star_cap.data());
    // Definitions are keyed by node id, so a family id such as N1 finds nothing, although N1_1
    // exists.
    EXPECT_EQ(a.definitions.find("N1"), nullptr);
    EXPECT_EQ(a.params.hit_cap, 58);
    EXPECT_EQ(a.params.festival_goal, 15000000);
    EXPECT_DOUBLE_EQ(a.params.welcome_seconds, 5.0);
}

}  // namespace
}  // namespace wendleby
