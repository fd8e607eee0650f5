// Ring seals: how far the profile is towards each ring's seal, and breaking the next one. The seals keep no
// state of their own; their conditions are read afresh from node ranks and codex counts on every call.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/progression.hpp"
#include "engine/utf8.hpp"

namespace wendleby {

namespace {

using engine::format;

constexpr int kHerdLeader = 6;

}  // namespace

// Rings count from 1, and the clamp keeps the index inside the names even if unlocked_ring holds 0
// or a value past MAX_RING.
std::string_view Progression::current_ring_name() const {
    return Catalog::RING_NAMES[size_t(std::clamp(unlocked_ring, 1, MAX_RING))];
}

// Returns a copy, and a default gate for a ring without one, so callers test empty() instead of a
// null pointer.
RingGate Progression::gate_for_ring(int ring) const {
    const RingGate* gate = gates.find(ring);
    return gate != nullptr ? *gate : RingGate{};
}

// Rounds the scaled count to the nearest whole but never below 1: a multiplier of 0.8 would turn
// 12 into 9.6 and then 10.
int64_t Progression::witness_target(int64_t count) const {
    const double mult = Seasons::witness_mult_for(core(Seasons::SC1));
    // A multiplier of about 1 or more leaves the count untouched, so a target is never raised and
    // a count of 0 stays 0.
    if (mult >= 0.999) return count;
    return std::max<int64_t>(1, int64_t(std::round(double(count) * mult)));
}

bool Progression::gate_ready(int ring) const {
    // Only the next ring can be ready, whatever the conditions of a later one say.
    if (ring != unlocked_ring + 1) return false;
    const RingGate* gate = gates.find(ring);
    // Without this test a missing gate would be dereferenced, and an empty one would pass both
    // loops below and count as ready.
    if (gate == nullptr || gate->empty()) return false;
    for (const NodeRequirement& req : gate->req_nodes) {
        if (level(req.id) < req.rank) return false;
    }
    for (const WitnessRequirement& req : gate->witness) {
        if (codex_completed(req.species) < witness_target(req.count)) return false;
    }
    return true;
}

GateProgress Progression::gate_progress(int ring) const {
    GateProgress progress;
    progress.ring = ring;
    progress.gate = gate_for_ring(ring);
    if (progress.gate.empty()) return progress;

    // This can be false while every part below shows a tick, because gate_ready also refuses any
    // ring but the next.
    progress.ready = gate_ready(ring);
    std::vector<std::string> parts;
    for (const NodeRequirement& req : progress.gate.req_nodes) {
        // Keep this comparison the same as in gate_ready, or the ticks and the ready flag will
        // disagree.
        const bool met = level(req.id) >= req.rank;
        const CatalogNode* node = definitions.find(req.id);
        const std::string label(node != nullptr ? node->name : req.id);
        parts.push_back(label + (met ? "✓" : "✗"));
    }
    for (const WitnessRequirement& req : progress.gate.witness) {
        const int64_t target = witness_target(req.count);
        const int64_t have = codex_completed(req.species);
        const char* verb = req.species == kHerdLeader ? "击破" : "采完";
        const std::string name(req.species >= 0 && req.species < int(ANIMALS.size())
                                   ? ANIMALS[size_t(req.species)]
                                   : std::string_view{});
        // The count shown stops at the target: 14 completed of 10 reads 10/10.
        parts.push_back(format("%s%s %lld/%lld", verb, name.c_str(),
                               static_cast<long long>(std::min(have, target)),
                               static_cast<long long>(target)));
    }
    for (size_t i = 0; i < parts.size(); ++i) progress.text += (i > 0 ? " · " : "") + parts[i];
    return progress;
}

bool Progression::can_unseal_next_ring() const {
    if (unlocked_ring >= MAX_RING) return false;
    return gate_ready(unlocked_ring + 1);
}

// Breaking a seal spends nothing. The ring must rise before the theme sync, which compares
// unlocked_ring with its thresholds.
bool Progression::unseal_next_ring() {
    if (!can_unseal_next_ring()) return false;
    unlocked_ring += 1;
    sync_theme_unlocks();
    return true;
}

}  // namespace wendleby
