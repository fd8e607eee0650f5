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

}  // namespace wendleby::testing
