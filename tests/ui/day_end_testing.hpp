// Shared pieces of the day-end screen tests: a results record like a settled day's, the texts on a
// screen, lookups by name and the signals a screen sent.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/controls.hpp"
#include "ui/ui_testing.hpp"

namespace wendleby::testing {

// Five species, a new record, tools 0 and 1 with 0 equipped, the pilgrimage open, 12 affordable nodes,
// base 12,000, group 500, 2.96 extra seconds and 2 medals.
inline ResultsInfo sample_results() {
    ResultsInfo r;
    r.stock = {12, 4, 3, 0, 0, 7, 0, 5};
    r.payout = {12500, 3, 1};
    r.wallet = {48200, 27, 5};
    r.group_bonus = 500;
    r.new_record = true;
    r.new_achievements = 2;
    Plan& p = r.plan;
    p.tool_ids = {0, 1};
    p.tool_index = 0;
    p.pilgrimage_unlocked = true;
    p.affordable_count = 12;
    p.seal.all_done = false;
    p.seal.gate_name = "惊兔印章";
    p.seal.text = "兔子 12/20";
    p.breakdown.base = 12000;
    p.breakdown.group = 500;
    p.breakdown.total = 12500;
    p.breakdown.extra_seconds = 2.96;
    return r;
}

// The same with the festival owned, the share button and the currency infos.
inline ResultsInfo sample_results_full() {
    ResultsInfo r = sample_results();
    r.plan.festival = true;
    r.plan.taptap_social = true;
    r.plan.currency_infos = {InfoText{"金币说明", "金币：收获所得", "金币用于升级科技。"},
                             InfoText{"", "金星：重拍所得", "金星用于高阶科技。"},
                             InfoText{"冠羽说明", "冠羽：领主掉落", "冠羽用于星环。"}};
    return r;
}

// Every label's and button's text under `root`, in tree order, visible ones only.
inline void collect_texts(const engine::Node* root, std::vector<std::string>& out) {
    for (const auto& c : root->children()) {
        const auto* ci = c->as_canvas_item();
        if (c->is_queued_for_deletion() || (ci && !ci->visible())) continue;
        if (const auto* l = dynamic_cast<const engine::Label*>(c.get())) out.push_back(l->text());
        if (const auto* b = dynamic_cast<const engine::Button*>(c.get()); b && !b->text().empty()) out.push_back(b->text());
        collect_texts(c.get(), out);
    }
}

inline std::vector<std::string> texts(const engine::Node* root) {
    std::vector<std::string> out;
    if (root) collect_texts(root, out);
    return out;
}

inline bool has_text(const engine::Node* root, const std::string& text) {
    for (const std::string& t : texts(root))
        if (t == text) return true;
    return false;
}

// The first live node named `name` under `root`, as T.
template <class T = engine::Control>
T* live(const engine::Node* root, std::string_view name) {
    if (!root) return nullptr;
    for (const auto& c : root->children()) {
        if (c->is_queued_for_deletion()) continue;
        if (c->name() == name)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        if (T* t = live<T>(c.get(), name)) return t;
    }
    return nullptr;
}

// The first live label whose text is `text`.
inline engine::Label* label_with(const engine::Node* root, std::string_view text) {
    if (!root) return nullptr;
    for (const auto& c : root->children()) {
        if (c->is_queued_for_deletion()) continue;
        if (auto* l = dynamic_cast<engine::Label*>(c.get()); l && l->text() == text) return l;
        if (engine::Label* l = label_with(c.get(), text)) return l;
    }
    return nullptr;
}

// The first live button whose caption is `text`.
inline engine::Button* button_with(const engine::Node* root, std::string_view text) {
    if (!root) return nullptr;
    for (const auto& c : root->children()) {
        if (c->is_queued_for_deletion()) continue;
        if (auto* b = dynamic_cast<engine::Button*>(c.get()); b && b->text() == text) return b;
        if (engine::Button* b = button_with(c.get(), text)) return b;
    }
    return nullptr;
}

// What the HUD sent, as "command:x" or "plan:tool:1".
struct Signals {
    std::vector<std::string> got;
    explicit Signals(Hud& hud) {
        hud.command.connect([this](const std::string& c) { got.push_back("command:" + c); });
        hud.plan_changed.connect(
            [this](const std::string& k, int v) { got.push_back("plan:" + k + ":" + std::to_string(v)); });
    }
};

// The centre of a control in window coordinates.
inline Vec2 centre_of(const engine::Control* c) { return c->screen_transform().xform(c->size() * 0.5); }

}  // namespace wendleby::testing
