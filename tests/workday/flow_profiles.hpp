// Profiles and helpers the between-day flow tests share.
#pragma once

#include <algorithm>

#include "data/progression.hpp"

namespace wendleby::testing {

// Meets every condition of the next ring's seal: its nodes ranked and its harvest counts reached.
inline void ready_next_seal(Progression& p) {
    const RingGate gate = p.next_gate();
    for (const NodeRequirement& n : gate.req_nodes) p.set_stat_level(n.id, std::max(p.level(n.id), n.rank));
    for (const WitnessRequirement& w : gate.witness) {
        int64_t& done = p.codex.completed[size_t(w.species)];
        done = std::max(done, w.count);
    }
}

// The profile as a file would give it back (the open ring follows the ranks it holds).
inline ProfileDocument settled(const Progression& p) {
    Progression q;
    q.restore(p.snapshot());
    return q.snapshot();
}

// Makes the node's next rank buyable: every ring open, a full wallet and the node's parents ranked.
inline void make_buyable(Progression& p, std::string_view id) {
    p.unlocked_ring = Progression::MAX_RING;
    p.add_to_wallet({1'000'000'000, 1'000'000'000, 1'000'000'000});
    if (const CatalogNode* node = p.definitions.find(id)) {
        for (const NodeRequirement& parent : node->parents)
            p.set_stat_level(parent.id, std::max(p.level(parent.id), parent.rank));
    }
}

}  // namespace wendleby::testing
