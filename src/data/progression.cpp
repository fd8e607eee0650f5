// The profile: construction, the id lookup, rank queries, set_stat_level, cost and the wallet.
#include "data/progression.hpp"

#include <algorithm>

#include "data/progression_lookup.hpp"

namespace wendleby {

namespace {

// One row per stat key: kind tells which stat it is, family is the text id of the family behind
// it. Several keys may share a family, as the three L3 keys do, so a family id alone does not
// identify a stat.
struct ValueKeyDef {
    std::string_view key;
    ValueKey kind;
    std::string_view family;
};

// Each stat key and the family whose rank it reads. The old keys among them ("power" ... "batch",
// "duration", "value", the K keys) name the same family through LEGACY_KEYS.
constexpr ValueKeyDef kValueKeys[] = {
    {"power", ValueKey::POWER, "N1"},
    {"speed", ValueKey::SPEED, "N2"},
    {"heavy_beat", ValueKey::HEAVY_BEAT, "N2"},
    {"range", ValueKey::RANGE, "N3"},
    {"opening", ValueKey::OPENING, "E1"},
    {"arrival", ValueKey::ARRIVAL, "E2"},
    {"batch", ValueKey::BATCH, "E3"},
    {"duration", ValueKey::DURATION, "W2"},
    {"extend_chance", ValueKey::EXTEND_CHANCE, "W7"},
    {"value", ValueKey::VALUE, "W1"},
    {"gift_cooldown", ValueKey::GIFT_COOLDOWN, "L1"},
    {"gift_golden_chance", ValueKey::GIFT_GOLDEN_CHANCE, "L1"},
    {"gift_pool_tier", ValueKey::GIFT_POOL_TIER, "L2"},
    {"gift_duration_mult", ValueKey::GIFT_DURATION_MULT, "L3"},
    {"gift_power_bonus", ValueKey::GIFT_POWER_BONUS, "L3"},
    {"gift_hits", ValueKey::GIFT_HITS, "L3"},
    {"leader_start", ValueKey::LEADER_START, "E10B"},
    {"fever_cooldown", ValueKey::FEVER_COOLDOWN, "S7"},
    {"fever_base_charge", ValueKey::FEVER_BASE_CHARGE, "S8"},
    {"fever_step_charge", ValueKey::FEVER_STEP_CHARGE, "S8"},
    {"vanguard", ValueKey::VANGUARD, "E14"},
    {"filter_rank", ValueKey::FILTER_RANK, "E15"},
    {"execute_ratio", ValueKey::EXECUTE_RATIO, "K1"},
    {"execute_chance", ValueKey::EXECUTE_CHANCE, "K1"},
    {"stalk_hits", ValueKey::STALK_HITS, "K2"},
    {"stalk_damage", ValueKey::STALK_DAMAGE, "K2"},
    {"intercept_ratio", ValueKey::INTERCEPT_RATIO, "K3"},
    {"intercept_exec_bonus", ValueKey::INTERCEPT_EXEC_BONUS, "K3"},
    {"dog_damage", ValueKey::DOG_DAMAGE, "P1"},
    {"cat_damage", ValueKey::CAT_DAMAGE, "P2"},
    {"bird_damage", ValueKey::BIRD_DAMAGE, "P3"},
};

// Builds the id table in four passes whose order matters: nodes, families, old keys, stat keys.
// The result keeps a pointer to doc, so the document has to outlive it.
ProfileLookup build_lookup(const CatalogDocument& doc) {
    ProfileLookup lookup;
    lookup.doc = &doc;
    const auto nodes = doc.nodes();
    // The extra 64 covers the 28 old keys and 31 stat keys, 59 at most, fewer once shared keys are
    // counted.
    lookup.ids.reserve(nodes.size() + doc.families().size() + 64);

    // What an id names without translation: a node (with its family), else a family.
    auto plain = [&](std::string_view id) {
        IdInfo info{id};
        info.node = doc.node_index(id);
        // The node is tried first, so an id that is both a node and a family resolves to the node,
        // with family set to the one that owns it.
        info.family = info.node >= 0 ? doc.node_family(info.node) : doc.family_index(id);
        return info;
    };
    for (const CatalogNode& node : nodes) lookup.ids.emplace(node.id, plain(node.id));
    // emplace leaves an existing entry alone, so a family sharing its id with a node does not
    // replace the node's entry.
    for (const CatalogFamily& family : doc.families()) lookup.ids.emplace(family.id, plain(family.id));
    // Old keys are translated before anything else is looked at.
    for (const LegacyKey& legacy : Progression::LEGACY_KEYS) lookup.ids[legacy.key] = plain(legacy.target);
    // This pass adds to entries and must follow the old keys. "power" already resolves to N1 and
    // keeps that id, node and family while gaining its stat kind; "heavy_beat" has no entry yet
    // and gets one carrying its own key as id.
    for (const ValueKeyDef& def : kValueKeys) {
        auto [it, added] = lookup.ids.try_emplace(def.key, IdInfo{def.key});
        it->second.value_key = def.kind;
        it->second.value_family = doc.family_index(def.family);
    }

    // Positions resolved once here let later queries go by index instead of searching by text.
    lookup.family_w2 = doc.family_index("W2");
    lookup.family_w4 = doc.family_index("W4");
    lookup.family_w5 = doc.family_index("W5");
    lookup.family_e10 = doc.family_index("E10");
    for (size_t kind = 0; kind < Progression::SPECIES_EARLY_NODE.size(); ++kind) {
        lookup.early_node[kind] = doc.node_index(Progression::SPECIES_EARLY_NODE[kind]);
    }
    for (size_t tool = 0; tool < Progression::TOOL_NODES.size(); ++tool) {
        lookup.tool_node[tool] = doc.node_index(Progression::TOOL_NODES[tool]);
    }
    lookup.node_e4 = doc.node_index("E4");
    lookup.node_e5 = doc.node_index("E5");
    lookup.node_e6 = doc.node_index("E6");
    lookup.node_e7 = doc.node_index("E7");
    lookup.node_e12 = doc.node_index("E12");
    lookup.node_e11 = doc.node_index("E11");
    return lookup;
}

}  // namespace

// The table is built on the first call and shared by every profile afterwards; initialising a
// function-local static is thread-safe.
const ProfileLookup& ProfileLookup::get() {
    static const ProfileLookup lookup = build_lookup(Catalog::data());
    return lookup;
}

// Ranks and free-rank marks are keyed by the catalog's nodes, star cores by their own key set. The
// other tables read the same shared catalog as the lookup, so the indices in lookup_ fit them.
Progression::Progression()
    : levels(Catalog::data().node_keys()),
      granted_tech(Catalog::data().node_keys()),
      definitions(Catalog::data()),
      gates(Catalog::data()),
      family_nodes(Catalog::data()),
      node_offsets(Catalog::data()),
      params(Catalog::data().params()),
      star_cores(Seasons::core_keys()),
      lookup_(&ProfileLookup::get()) {
    // A default Codex has empty lists; this gives them their 8 entries.
    _reset_codex();
}

// Sums over the family's node indices; a negative index, meaning no family, counts as rank 0.
int Progression::family_rank(int family_index) const {
    if (family_index < 0) return 0;
    int sum = 0;
    for (const int node : lookup_->doc->families()[size_t(family_index)].node_indices) sum += levels.at(node);
    return sum;
}

// An old key comes back as its target because the table stores the target's id: "duration" gives
// "W2".
std::string Progression::stat_of(std::string_view id) const {
    const IdInfo* info = lookup_->find(id);
    if (info == nullptr) return std::string(id);
    if (info->node >= 0) return std::string(lookup_->doc->families()[size_t(info->family)].id);
    return std::string(info->id);
}

int Progression::ring_of(std::string_view id) const {
    const IdInfo* info = lookup_->find(id);
    if (info == nullptr || info->node < 0) return 1;
    return lookup_->doc->nodes()[size_t(info->node)].ring;
}

int Progression::node_stat_offset(std::string_view id) const {
    return node_offsets.at(id);
}

int Progression::level(std::string_view id) const {
    const IdInfo* info = lookup_->find(id);
    if (info == nullptr) return 0;
    if (info->node >= 0) return levels.at(info->node);
    return family_rank(info->family);
}

// The current rank doubles as the index of the next price: rank 0 reads costs[0], and a rank equal
// to rank_count() has no price left.
CurrencyAmounts Progression::cost(std::string_view id) const {
    const IdInfo* info = lookup_->find(id);
    if (info == nullptr || info->node < 0) return {};
    const CatalogNode& node = lookup_->doc->nodes()[size_t(info->node)];
    const int rank = levels.at(info->node);
    if (rank < 0 || rank >= node.rank_count()) return {};
    return node.costs[size_t(rank)];
}

// Writes ranks only: wallet, unlocked_ring and duration_index stay as they were, so a caller
// changing W2 has to renew the workday length itself.
int Progression::set_stat_level(std::string_view id, int total_rank) {
    const IdInfo* info = lookup_->find(id);
    if (info == nullptr) return 1;
    const auto nodes = lookup_->doc->nodes();
    if (info->node >= 0) {
        const CatalogNode& node = nodes[size_t(info->node)];
        const int rank = std::clamp(total_rank, 0, node.rank_count());
        levels.set_at(info->node, rank);
        return rank > 0 ? node.ring : 1;
    }
    if (info->family < 0) return 1;
    int left = std::max(0, total_rank);
    int ring = 1;
    // Every node of the family is written, also those that get nothing, so a lower total clears
    // the later ones. With nodes of 3 and 4 ranks, a total of 5 gives 3 and 2, and a total of 2
    // gives 2 and 0. Anything beyond the family's capacity is dropped.
    for (const int index : lookup_->doc->families()[size_t(info->family)].node_indices) {
        const CatalogNode& node = nodes[size_t(index)];
        const int take = std::min(left, node.rank_count());
        levels.set_at(index, take);
        if (take > 0) ring = std::max(ring, node.ring);
        left -= take;
    }
    return ring;
}

// The sum is made on a CurrencyAmounts copy, whose += does the limiting; adding to the members
// directly would bypass it.
void Progression::add_to_wallet(const CurrencyAmounts& amount) {
    CurrencyAmounts held = wallet();
    held += amount;
    coins = held.coins;
    stars = held.stars;
    plumes = held.plumes;
}

}  // namespace wendleby
