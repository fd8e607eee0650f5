// Shared pieces of the run display's tests: feeds, gift entries and node lookups.
#pragma once

#include <string>
#include <vector>

#include "engine/controls.hpp"
#include "ui/ui_testing.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby::testing {

inline GiftHudEntry gift(std::string id, std::string short_label, double remaining, const char* color,
                         bool double_edge = false) {
    GiftHudEntry e;
    e.id = std::move(id);
    e.name = e.id;
    e.short_label = std::move(short_label);
    e.double_edge = double_edge;
    e.color = engine::Color::hex(color);
    e.remaining = remaining;
    e.duration = 10.0;
    return e;
}

// The three chips of a busy day: two plain buffs and a double-edged one.
inline std::vector<GiftHudEntry> three_gifts(double base = 9.2) {
    return {gift("power_surge", "掌力+", base, "#ffba5c"), gift("giant_ring", "扩圈+", base - 3, "#83e0a8"),
            gift("cursed_berserk", "赌约!", base - 5, "#ff6b7a", true)};
}

inline RunFeed feed(double time_left, std::vector<int> kinds = {SpriteArt::CHICKEN}) {
    RunFeed f;
    f.time_left = time_left;
    f.wave_text = "10s 兔子";
    f.detail = "移动鼠标追着动物采集 · 每四拍一次重拍";
    f.unlocked_kinds = std::move(kinds);
    return f;
}

template <class T = engine::Control>
T* node(engine::Node* root, const std::string& name) {
    return root ? dynamic_cast<T*>(root->find_child(name, true)) : nullptr;
}

}  // namespace wendleby::testing
