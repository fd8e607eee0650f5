/*
 * Checks the gates that open rings 2 to 7, which ask for star chart nodes at given ranks and for
 * codex counts of given species. The tests set levels, counts and the highest open ring directly,
 * then compare progress text, readiness and the result of unsealing. Rings open strictly in order,
 * so a gate is ready only when its conditions are met and the ring just below it is the highest
 * one open. The SC1 core lowers the counts a gate asks for.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "data/progression.hpp"

namespace wendleby {
namespace {

// Positions in the codex lists, which use the same species numbering as the witness entries of a
// gate.
constexpr int kRabbit = 7, kGoose = 5, kLeader = 6;

TEST(RingGates, ProgressTexts) {
    struct Case {
        bool owns_e4;
        int64_t rabbits;
        std::string text;
        bool ready;
    };
    // The node and the count are both needed: five rabbits without E4 leave the gate shut,
    // although the count already shows as full.
    const Case cases[] = {
        {true, 1, "解锁兔子✓ · 采完兔子 1/3", false},
        {false, 5, "解锁兔子✗ · 采完兔子 3/3", false},  // never more than the target on the left
        {true, 3, "解锁兔子✓ · 采完兔子 3/3", true},
    };
    for (const Case& c : cases) {
        Progression p;
        if (c.owns_e4) p.levels.set("E4", 1);
        p.codex.completed[kRabbit] = c.rabbits;
        const GateProgress g = p.gate_progress(2);
        EXPECT_EQ(g.ring, 2);
        EXPECT_EQ(g.gate.id, "G2");
        EXPECT_EQ(g.text, c.text);
        EXPECT_EQ(g.ready, c.ready) << c.text;
        EXPECT_EQ(p.can_unseal_next_ring(), c.ready) << c.text;
    }

    // The herd leader is defeated, not harvested.
    Progression p;
    EXPECT_EQ(p.gate_progress(6).text, "解锁猪✗ · 采完猪 0/8 · 击破牧群领主 0/2");
}

// Tries the gate just below and exactly at its target for four SC1 levels. For ring 3 at level 2
// the target is 5, so 4 geese must fail and 5 must pass.
TEST(RingGates, WitnessTargetsBySc1Level) {
    struct Row {
        int ring;
        size_t witness;  // position among the gate's harvest counts
        int species;
        std::array<int64_t, 4> targets;  // at SC1 levels 0 to 3
    };
    const Row rows[] = {
        {2, 0, 7, {3, 2, 2, 2}}, {3, 0, 5, {8, 6, 5, 4}}, {4, 0, 1, {12, 10, 8, 6}}, {5, 0, 4, {10, 8, 7, 5}},
        {6, 0, 3, {8, 6, 5, 4}}, {6, 1, 6, {2, 2, 1, 1}}, {7, 0, 2, {4, 3, 3, 2}},   {7, 1, 6, {4, 3, 3, 2}},
    };
    for (const Row& row : rows) {
        for (int level = 0; level < 4; ++level) {
            const int64_t target = row.targets[size_t(level)];
            Progression p;
            p.star_cores.set("SC1", level);
            // Without this the gate would stay shut whatever the counts, because only the ring
            // after the highest open one can be ready.
            p.unlocked_ring = row.ring - 1;
            for (const NodeRequirement& req : p.gate_for_ring(row.ring).req_nodes)
                p.levels.set(req.id, req.rank);
            for (const WitnessRequirement& w : p.gate_for_ring(row.ring).witness) {
                // Every other count of the gate met, this one one short of the target.
                p.codex.completed[size_t(w.species)] = 1000;
            }
            // Guards the table: if the gate's counts were reordered, the checks below would test
            // another species.
            ASSERT_EQ(p.gate_for_ring(row.ring).witness[row.witness].species, row.species);
            p.codex.completed[size_t(row.species)] = target - 1;
            EXPECT_FALSE(p.gate_progress(row.ring).ready) << "ring " << row.ring << " SC1 " << level;
            EXPECT_FALSE(p.gate_ready(row.ring));
            EXPECT_EQ(p.witness_target(p.gate_for_ring(row.ring).witness[row.witness].count), target);
            p.codex.completed[size_t(row.species)] = target;
            const GateProgress g = p.gate_progress(row.ring);
            EXPECT_TRUE(g.ready) << "ring " << row.ring << " SC1 " << level;
            EXPECT_TRUE(p.gate_ready(row.ring));
            // Counts are capped at the target in the text, so a met condition reads as, say, 5/5.
            const std::string shown = std::to_string(target) + "/" + std::to_string(target);
            EXPECT_NE(g.text.find(shown), std::string::npos) << g.text;
        }
    }
}

TEST(RingGates, OnlyTheNextRingOpens) {
    Progression p;
    EXPECT_EQ(p.current_ring_name(), "Ⅰ · 雏鸡晨牧");
    EXPECT_EQ(p.next_gate().id, "G2");
    EXPECT_FALSE(p.can_unseal_next_ring());
    EXPECT_FALSE(p.unseal_next_ring());
    EXPECT_EQ(p.unlocked_ring, 1);

    // Ring 3's own conditions met while ring 1 is the highest open: never ready.
    p.levels.set("E5", 1);
    p.codex.completed[kGoose] = 8;
    EXPECT_FALSE(p.gate_progress(3).ready);
    EXPECT_FALSE(p.gate_ready(3));
    // The text describes the conditions alone, so it can look complete while the ring order still
    // keeps the gate shut.
    EXPECT_EQ(p.gate_progress(3).text, "解锁鹅✓ · 采完鹅 8/8");

    p.levels.set("E4", 1);
    p.codex.completed[kRabbit] = 3;
    ASSERT_TRUE(p.unseal_next_ring());
    EXPECT_EQ(p.unlocked_ring, 2);
    EXPECT_EQ(p.current_ring_name(), "Ⅱ · 惊兔原野");
    EXPECT_TRUE(p.gate_progress(3).ready);
    // Works straight after ring 2 because unsealing does not use up nodes or counts: E5 and the 8
    // geese still stand.
    ASSERT_TRUE(p.unseal_next_ring());
    EXPECT_EQ(p.unlocked_ring, 3);
    EXPECT_FALSE(p.unseal_next_ring());  // G4 wants sheep

    // SC1 at 3: one defeated leader is enough for ring 6.
    Progression q;
    q.star_cores.set("SC1", 3);
    q.unlocked_ring = 5;
    q.levels.set("E12", 1);
    // SC1 at 3 halves both counts of this gate, from 8 to 4 for species 3 and from 2 to 1 for the
    // leader.
    q.codex.completed[3] = 4;
    q.codex.completed[kLeader] = 1;
    EXPECT_TRUE(q.can_unseal_next_ring());
}

TEST(RingGates, NoGateBeyondTheSeventhRing) {
    Progression p;
    // Ring 1 is open from the start and has no gate, so it answers just like numbers outside the
    // range: an empty gate, no text, not ready.
    for (const int ring : {1, 8, 0, -1}) {
        const GateProgress g = p.gate_progress(ring);
        EXPECT_TRUE(g.gate.empty()) << ring;
        EXPECT_FALSE(g.ready) << ring;
        EXPECT_TRUE(g.text.empty()) << ring;
    }
    p.unlocked_ring = 7;
    EXPECT_TRUE(p.next_gate().empty());
    EXPECT_FALSE(p.can_unseal_next_ring());
    EXPECT_FALSE(p.unseal_next_ring());
    EXPECT_EQ(p.unlocked_ring, 7);
    EXPECT_EQ(p.current_ring_name(), "Ⅶ · 黄金大牧场");
}

}  // namespace
}  // namespace wendleby
