// The star chart (state SHOP): its screen with the one-time tips and the hand-overs it plays once, node
// purchases, the tech refund, the ring unseal and the selective-herding filter. Every change is a
// between-day transaction: a failed save puts the profile back as the file has it.
#include "engine/utf8.hpp"
#include "workday/game.hpp"
#include "workday/input_ctrl.hpp"

namespace wendleby {

void Game::_show_shop() {
    state = State::SHOP;
    records_open = false;
    input_ctrl->reset_touches();
    // The hand-overs are read once, so the chart plays its unseal burst and purchase highlight once.
    const int unsealed = pending_unseal_ring;
    const std::string bought = std::move(pending_upgrade_node);
    const bool maxed = pending_upgrade_maxed;
    pending_unseal_ring = 0;
    pending_upgrade_node.clear();
    pending_upgrade_maxed = false;

    Progression& p = *profile;
    std::string tip;
    bool focus_seal = false;
    if (p.can_unseal_next_ring() && p.mark_tutorial("first_seal")) {
        const RingGate gate = p.next_gate();
        tip = engine::format("✨ %s已达标！点正南印章破锁",
                             gate.name.empty() ? "新星环印章" : std::string(gate.name).c_str());
        focus_seal = true;
        _save_profile();  // a one-time mark: a failure is not reported
    } else if (p.mark_tutorial("shop_open")) {
        tip = "点发光节点升级 · 双指缩放 · 再点快升";
        _save_profile();
    }
    hud->show_astrolabe(p, _plan(), notice, unsealed, tip, focus_seal, bought, maxed);
}

void Game::_buy(const std::string& id) {
    if (state != State::SHOP || sub_modal != SubModal::NONE) return;
    const std::vector<std::string> themes_before = profile->unlocked_themes;
    const Change change = _transaction([&] { return profile->buy(id); });
    if (change == Change::REFUSED) return;  // not even a redraw
    if (change == Change::SAVED) {
        Progression& p = *profile;
        pending_upgrade_node = id;
        pending_upgrade_maxed = p.cost(id).empty();
        const CatalogNode* node = p.definitions.find(id);
        const std::string name(node ? node->name : std::string_view(id));
        const std::string family = p.stat_of(id);
        bool equips = false;
        if (family == "X3") {
            notice = "大丰收庆典已解锁并默认开启！90 秒达 1,500 万金即通关" + _unlocked_theme_suffix(themes_before);
        } else if (family == "S2" || family == "S9" || family == "S10") {
            notice = engine::format("%s已加入牧场伙伴阵容", name.c_str());
            equips = true;
        } else if (family == "S1" || family == "S3" || family == "S5") {
            notice = engine::format("%s已解锁并自动装备", name.c_str());
            equips = true;
        } else {
            notice = engine::format("%s已升级", name.c_str());
        }
        _sync_season_tint();
        _play(equips ? "equip" : "upgrade");
        check_live_achievements();
    }
    _show_shop();
}

void Game::_request_tech_refund(const std::string& node_id) {
    const RefundPreview preview = profile->preview_tech_refund(node_id);
    if (preview.empty()) return;  // nothing to take back
    pending_tech_refund = node_id;
    sub_modal = SubModal::TECH_REFUND;
    hud->show_tech_refund(*profile, node_id, preview);
}

void Game::_confirm_tech_refund() {
    const std::string node_id = pending_tech_refund;
    if (_transaction([&] { return profile->refund_tech(node_id); }) == Change::SAVED) {
        notice = node_id.empty() ? "本季科技已重置，花费已退回" : "科技等级已撤销，花费已退回";
        _sync_season_tint();
        _play("toggle_off");
    }
    // Clears the pending node and shows the star chart again.
    _close_submodal();
}

void Game::_unseal_ring() {
    const std::vector<std::string> themes_before = profile->unlocked_themes;
    const Change change = _transaction([&] { return profile->unseal_next_ring(); });
    if (change == Change::REFUSED) return;
    if (change == Change::SAVED) {
        const Progression& p = *profile;
        notice = engine::format("星环破锁！%s 已解封%s", std::string(p.current_ring_name()).c_str(),
                                _unlocked_theme_suffix(themes_before).c_str());
        pending_unseal_ring = p.unlocked_ring;
        _sync_season_tint();
        _play("unseal");
        check_live_achievements();
    }
    _show_shop();
}

void Game::_toggle_filter() {
    const Change change = _transaction([&] {
        profile->filter_enabled = !profile->filter_enabled;
        return true;
    });
    if (change == Change::SAVED) {
        const bool on = profile->filter_enabled;
        notice = engine::format("精牧筛选：%s", on ? "已开启（压低过季占比）" : "已暂停（恢复常态配比）");
        _play(on ? "toggle_on" : "toggle_off");
    }
    _show_shop();
}

}  // namespace wendleby
