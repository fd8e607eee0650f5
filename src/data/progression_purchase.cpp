// Spending the wallet on the star chart and taking ranks back: requirement texts, buying a rank, and the
// tech refund of one node (with everything that loses its prerequisites) or of the whole season.
#include <algorithm>
#include <string>

#include "data/progression.hpp"
#include "data/progression_lookup.hpp"
#include "engine/utf8.hpp"

namespace wendleby {

namespace {

using engine::format;

// Every parent in AND mode, any one in OR mode; a node without parents is always open.
bool parents_met(const CatalogNode& node, const RankMap& ranks) {
    if (node.parents.empty()) return true;
    for (const NodeRequirement& parent : node.parents) {
        const bool met = ranks.get(parent.id) >= parent.rank;
        if (node.mode == NodeMode::OR && met) return true;
        if (node.mode == NodeMode::AND && !met) return false;
    }
    return node.mode == NodeMode::AND;
}

// The prices of the ranks from index `from` up to but not including `to`, currency by currency.
CurrencyAmounts price_of_ranks(const CatalogNode& node, int from, int to) {
    CurrencyAmounts sum;
    for (int k = std::max(from, 0); k < std::min(to, node.rank_count()); ++k) sum += node.costs[size_t(k)];
    return sum;
}

}  // namespace

bool Progression::_refund_parents_met(std::string_view id, const RankMap& ranks) const {
    const CatalogNode* node = definitions.find(id);
    return node != nullptr && parents_met(*node, ranks);
}

bool Progression::requirement_met(std::string_view id) const {
    const IdInfo* info = lookup_->find(id);
    if (info == nullptr || info->node < 0) return false;
    const CatalogNode& node = lookup_->doc->nodes()[size_t(info->node)];
    return node.ring <= unlocked_ring && parents_met(node, levels);
}

std::string Progression::requirement(std::string_view id) const {
    if (requirement_met(id)) return "";
    const IdInfo* info = lookup_->find(id);
    if (info == nullptr || info->node < 0) return "尚未开放";
    const CatalogNode& node = lookup_->doc->nodes()[size_t(info->node)];

    if (node.ring > unlocked_ring) {
        // Always the seal of the node's own ring, even while rings below it are sealed too.
        const RingGate gate = gate_for_ring(node.ring);
        const std::string seal = gate.empty() ? format("第 %d 环印章", node.ring) : std::string(gate.name);
        return format("需破锁：%s", seal.c_str());
    }

    std::string missing;
    const char* joiner = node.mode == NodeMode::OR ? " 或 " : " + ";
    for (const NodeRequirement& parent : node.parents) {
        if (level(parent.id) >= parent.rank) continue;
        const CatalogNode* parent_node = definitions.find(parent.id);
        const std::string label(parent_node != nullptr ? parent_node->name : parent.id);
        if (!missing.empty()) missing += joiner;
        missing += format("%s %d级", label.c_str(), parent.rank);
    }
    return missing;
}

bool Progression::can_afford(const CurrencyAmounts& costs) const {
    if (costs.empty()) return false;
    return coins >= costs.coins && stars >= costs.stars && plumes >= costs.plumes;
}

int Progression::affordable_node_count() const {
    int count = 0;
    for (const CatalogNode& node : definitions) {
        // A maxed node has the empty cost, which is never affordable.
        if (node.ring <= unlocked_ring && parents_met(node, levels) && can_afford(cost(node.id))) ++count;
    }
    return count;
}

bool Progression::buy(std::string_view id) {
    const CurrencyAmounts price = cost(id);
    if (!can_afford(price) || !requirement_met(id)) return false;
    const IdInfo* info = lookup_->find(id);
    const CatalogNode& node = lookup_->doc->nodes()[size_t(info->node)];

    coins -= price.coins;
    stars -= price.stars;
    plumes -= price.plumes;
    levels.set_at(info->node, levels.at(info->node) + 1);

    if (info->family == lookup_->family_w2) duration_index = level("W2");
    for (int tool = 1; tool < int(TOOL_NODES.size()); ++tool) {
        if (info->node == lookup_->tool_node[size_t(tool)]) tool_index = tool;
    }
    if (node.stat == "X3") festival = true;

    sync_theme_unlocks();
    return true;
}

RefundPreview Progression::preview_tech_refund(std::string_view node_id) const {
    const int chosen = node_id.empty() ? -1 : lookup_->doc->node_index(node_id);
    if (!node_id.empty() && (chosen < 0 || levels.at(chosen) == 0)) return {};

    RefundPreview preview;
    RankMap& next = preview.levels;
    if (chosen >= 0) {
        next = levels;
        next.set_at(chosen, levels.at(chosen) - 1);
        // Pass after pass, drop every node that stood on its parents before and no longer does. A node whose
        // parents were not met even before (a free rank, an old profile) stays.
        for (bool removed = true; removed;) {
            removed = false;
            for (const RankMap::Entry owned : levels) {
                if (next.get(owned.id) > 0 && _refund_parents_met(owned.id, levels) &&
                    !_refund_parents_met(owned.id, next)) {
                    next.set(owned.id, 0);
                    removed = true;
                }
            }
        }
    }
    // The whole season's tech leaves next empty: every node goes to 0, free ranks included.

    const auto nodes = lookup_->doc->nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const int current = levels.at(int(i));
        const int after = next.at(int(i));
        if (after >= current) continue;
        // Free ranks pay nothing back: pricing starts above them.
        const int from = std::max(after, granted_tech.at(int(i)));
        preview.refund += price_of_ranks(nodes[i], from, current);
        preview.affected.push_back(nodes[i].id);
        preview.ranks += current - after;
    }
    if (preview.ranks == 0) return {};
    return preview;
}

bool Progression::refund_tech(std::string_view node_id) {
    const RefundPreview preview = preview_tech_refund(node_id);
    if (preview.empty()) return false;
    levels = preview.levels;
    for (const RankMap::Entry granted : RankMap(granted_tech)) {
        if (levels.get(granted.id) == 0) granted_tech.erase(granted.id);
    }
    add_to_wallet(preview.refund);
    duration_index = level("W2");
    if (!tool_available(tool_index)) tool_index = 0;
    if (level("X3") == 0) festival = false;
    return true;
}

}  // namespace wendleby
