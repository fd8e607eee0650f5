/*
 * Indexes the built-in catalog records by id and groups nodes into families in one pass of the
 * constructor; later calls only read the result. Nodes stay in the source, which must outlive the
 * document.
 */
#include "data/catalog.hpp"

namespace wendleby {

namespace {

int node_index_of(std::string_view id) {
    return Catalog::data().node_index(id);
}

std::string_view node_id_at(int index) {
    // No range check: index must lie in [0, nodes().size()).
    return Catalog::data().nodes()[size_t(index)].id;
}

}  // namespace

CatalogDocument::CatalogDocument(const CatalogSource& source) : source_(&source) {
    const std::span<const CatalogNode> nodes = source.nodes;
    node_family_.reserve(nodes.size());
    node_offset_.reserve(nodes.size());
    node_by_id_.reserve(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const CatalogNode& node = nodes[i];
        // A node without a family id is its own family.
        const std::string_view family_id = node.stat.empty() ? node.id : node.stat;
        auto [it, added] = family_by_id_.try_emplace(family_id, int(families_.size()));
        if (added) families_.push_back(CatalogFamily{family_id, {}, {}, 0});
        // Taken after the push_back, which may reallocate families_ and invalidate earlier
        // references.
        CatalogFamily& family = families_[size_t(it->second)];
        node_family_.push_back(it->second);
        // Read before this node's ranks are added: nodes of 3 and 2 ranks in one family get
        // offsets 0 and 3, and rank_total ends at 5.
        node_offset_.push_back(family.rank_total);
        family.nodes.push_back(&node);
        family.node_indices.push_back(int(i));
        family.rank_total += node.rank_count();
        node_by_id_.emplace(node.id, int(i));
    }
    // Both functions go through Catalog::data(), so they must not run while its static document is
    // still being constructed here.
    node_keys_ = RankMap::Keys{int(nodes.size()), &node_index_of, &node_id_at};
}

int CatalogDocument::node_index(std::string_view id) const {
    const auto it = node_by_id_.find(id);
    return it == node_by_id_.end() ? -1 : it->second;
}

int CatalogDocument::family_index(std::string_view id) const {
    const auto it = family_by_id_.find(id);
    return it == family_by_id_.end() ? -1 : it->second;
}

const CatalogNode* CatalogDocument::node(std::string_view id) const {
    const int i = node_index(id);
    return i < 0 ? nullptr : &source_->nodes[size_t(i)];
}

const CatalogFamily* CatalogDocument::family(std::string_view id) const {
    const int i = family_index(id);
    return i < 0 ? nullptr : &families_[size_t(i)];
}

const RingGate* CatalogDocument::gate(int ring) const {
    for (const RingGate& g : source_->gates) {
        if (g.ring == ring) return &g;
    }
    return nullptr;
}

const CatalogDocument& Catalog::data() {
    // Initialized once, on the first call, even when several threads arrive together.
    static const CatalogDocument document(catalog_source());
    return document;
}

}  // namespace wendleby
