// The game's constant data: the stat step tables, the codex tables, the ring names and the star-chart
// catalog (136 nodes in 60 families on seven rings, the six ring seals and the workday parameters).
//
// The catalog is built into the program as static records (catalog_data.cpp, generated from the design
// tables by tools/catalog/gen_catalog.py). Catalog::data() indexes it once per run; every profile reads
// those same records through small views and never copies them. Nothing here may be modified.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/catalog_constants.hpp"
#include "data/currency.hpp"
#include "data/rank_map.hpp"

namespace wendleby {

// [node id, rank]: a node that must have reached at least that rank.
struct NodeRequirement {
    std::string_view id;
    int rank = 0;
};

// [species id, count]: lifetime finished animals of a species (defeated leaders for species 6).
struct WitnessRequirement {
    int species = 0;
    int64_t count = 0;
};

// AND: every parent must be met; OR: any one suffices.
enum class NodeMode : uint8_t { AND, OR };

struct CatalogNode {
    std::string_view id;
    std::string_view stat;  // the family id
    int ring = 1;
    std::string_view name;
    int group = 0;  // star-chart sector 0 to 4
    std::span<const NodeRequirement> parents;
    NodeMode mode = NodeMode::AND;
    std::span<const CurrencyAmounts> costs;  // costs[k]: the price of going from rank k to k + 1

    int rank_count() const { return int(costs.size()); }
};

// The seal that opens a ring (2 to 7). A default-constructed gate is the empty record.
struct RingGate {
    int ring = 0;
    std::string_view id;
    std::string_view name;
    std::string_view ring_name;
    std::span<const NodeRequirement> req_nodes;
    std::span<const WitnessRequirement> witness;

    bool empty() const { return id.empty(); }
};

struct CatalogParams {
    double species_interval = 0.0;  // reserved; no rule reads it
    double welcome_seconds = 0.0;
    int max_seconds = 0;
    int star_min_value = 0;
    std::span<const int> day_star_cap;   // by duration tier 0 to 5
    std::span<const int> day_plume_cap;  // by duration tier 0 to 5
    int plume_bonus = 0;
    int64_t festival_goal = 0;
    int hit_cap = 0;
};

// The catalog's records as built into the program, in document order.
struct CatalogSource {
    CatalogParams params;
    std::span<const RingGate> gates;
    std::span<const CatalogNode> nodes;
};
const CatalogSource& catalog_source();

// One family (stat): its nodes in document order and the sum of their rank counts.
struct CatalogFamily {
    std::string_view id;
    std::vector<const CatalogNode*> nodes;
    std::vector<int> node_indices;  // positions of those nodes in the document
    int rank_total = 0;
};

// The document with its indexes. Built once by Catalog::data(); never copied.
class CatalogDocument {
  public:
    explicit CatalogDocument(const CatalogSource& source);
    CatalogDocument(const CatalogDocument&) = delete;
    CatalogDocument& operator=(const CatalogDocument&) = delete;

    const CatalogParams& params() const { return source_->params; }
    std::span<const RingGate> gates() const { return source_->gates; }
    std::span<const CatalogNode> nodes() const { return source_->nodes; }
    const std::vector<CatalogFamily>& families() const { return families_; }

    // Position of a node or a family in document order, -1 when the id names none.
    int node_index(std::string_view id) const;
    int family_index(std::string_view id) const;
    const CatalogNode* node(std::string_view id) const;
    const CatalogFamily* family(std::string_view id) const;
    // The gate that opens ring, nullptr for ring 1 and every ring without one.
    const RingGate* gate(int ring) const;

    int node_family(int node_index) const { return node_family_[size_t(node_index)]; }
    // Family rank at which the node's first rank begins.
    int node_offset(int node_index) const { return node_offset_[size_t(node_index)]; }

    // The node ids as the id set of a RankMap (the profile's node ranks).
    const RankMap::Keys& node_keys() const { return node_keys_; }

  private:
    const CatalogSource* source_;
    std::vector<CatalogFamily> families_;
    std::vector<int> node_family_;
    std::vector<int> node_offset_;
    std::unordered_map<std::string_view, int> node_by_id_;
    std::unordered_map<std::string_view, int> family_by_id_;
    RankMap::Keys node_keys_;
};

// Read-only views of the shared document, held by every profile as its lookup tables. They are pointers
// into the one document of the run, so making a profile copies no record.

// node id -> CatalogNode, iterated in document order.
class NodeDefinitions {
  public:
    explicit NodeDefinitions(const CatalogDocument& doc) : doc_(&doc) {}
    const CatalogNode* find(std::string_view id) const { return doc_->node(id); }
    bool contains(std::string_view id) const { return find(id) != nullptr; }
    size_t size() const { return doc_->nodes().size(); }
    auto begin() const { return doc_->nodes().begin(); }
    auto end() const { return doc_->nodes().end(); }

  private:
    const CatalogDocument* doc_;
};

// ring number 2 to 7 -> RingGate, iterated by ring.
class RingGates {
  public:
    explicit RingGates(const CatalogDocument& doc) : doc_(&doc) {}
    const RingGate* find(int ring) const { return doc_->gate(ring); }
    bool contains(int ring) const { return find(ring) != nullptr; }
    size_t size() const { return doc_->gates().size(); }
    auto begin() const { return doc_->gates().begin(); }
    auto end() const { return doc_->gates().end(); }

  private:
    const CatalogDocument* doc_;
};

// family id -> its nodes in document order, iterated in the order the families first appear.
class FamilyNodes {
  public:
    explicit FamilyNodes(const CatalogDocument& doc) : doc_(&doc) {}
    const CatalogFamily* find(std::string_view family_id) const { return doc_->family(family_id); }
    bool contains(std::string_view family_id) const { return find(family_id) != nullptr; }
    size_t size() const { return doc_->families().size(); }
    auto begin() const { return doc_->families().begin(); }
    auto end() const { return doc_->families().end(); }

  private:
    const CatalogDocument* doc_;
};

// node id -> the family rank at which the node's first rank begins; 0 for an id that names no node.
class NodeOffsets {
  public:
    explicit NodeOffsets(const CatalogDocument& doc) : doc_(&doc) {}
    int at(std::string_view node_id) const {
        const int i = doc_->node_index(node_id);
        return i < 0 ? 0 : doc_->node_offset(i);
    }
    bool contains(std::string_view node_id) const { return doc_->node_index(node_id) >= 0; }

  private:
    const CatalogDocument* doc_;
};

// The constant data module; never instantiated. The tables of CatalogConstants are reached as
// Catalog::POWER, Catalog::RING_NAMES and so on.
class Catalog : public CatalogConstants {
  public:
    Catalog() = delete;

    // The catalog document, indexed on the first call; every later call returns the same object.
    static const CatalogDocument& data();
};

}  // namespace wendleby
