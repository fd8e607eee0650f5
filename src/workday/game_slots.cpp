// Saving the profile into the active slot, and the three save slots: their summaries for the saves and
// new-game screens, loading, creating and deleting a slot, and switching the active one. Under the test
// profile no file is read or written: the slots live in `test_slots`.
//
// Two guards keep a ranch from being lost: a slot switch whose outgoing profile has progress and cannot be
// saved does not happen (the player stays where they were with "保存失败，请重试"), and "new" or
// "new_and_start" never starts fresh in a slot that is in use.
#include <algorithm>

#include "data/save_slots.hpp"
#include "engine/utf8.hpp"
#include "workday/game.hpp"

namespace wendleby {

bool Game::_save_profile() {
    if (test_profile) {
        test_slots[active_slot] = profile->snapshot();
        return true;
    }
    return profile->save_profile(slot_path(active_slot), save_file_ops());
}

const SaveFileOps& Game::save_file_ops() const {
    return options_.platform.save_files ? *options_.platform.save_files : SaveFileOps::standard();
}

namespace {

// One slot's summary: the live profile for the active slot (under the test profile always, otherwise
// when it has progress), the in-memory slots of the test profile, else the slot's files.
SlotInfo summary_of(const Game& g, int slot) {
    const Progression& live = *g.profile;
    if (g.test_profile) {
        if (slot == g.active_slot) return live.slot_info(slot, live.has_progress());
        Progression probe;
        const auto stored = g.test_slots.find(slot);
        if (stored != g.test_slots.end()) probe.restore(stored->second);
        return probe.slot_info(slot, probe.has_progress());
    }
    if (slot == g.active_slot && live.has_progress()) return live.slot_info(slot, true);
    return slot_summary(slot);
}

}  // namespace

std::array<SlotInfo, SLOT_COUNT> Game::_slot_summaries() const {
    std::array<SlotInfo, SLOT_COUNT> out;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) out[size_t(slot)] = summary_of(*this, slot);
    return out;
}

int Game::_find_empty_slot() const {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (!summary_of(*this, slot).exists) return slot;
    }
    return -1;
}

bool Game::_slot_in_use(int slot) const {
    return summary_of(*this, std::clamp(slot, 0, SLOT_COUNT - 1)).exists;
}

void Game::_show_saves_modal() {
    sub_modal = SubModal::SAVES;
    records_open = false;
    hud->show_saves(_slot_summaries(), active_slot);
}

void Game::_slot_action(const std::string& action, int slot) {
    if (sub_modal == SubModal::TAPTAP_PLAY) return;
    const int target = std::clamp(slot, 0, SLOT_COUNT - 1);
    if (action == "load") {
        _play("click");
        if (target == active_slot) {
            sub_modal = SubModal::NONE;
            _start_day_with_iris();
            return;
        }
        if (!_switch_to_slot(target, false)) {
            notice = std::string(SAVE_FAILED_NOTICE);
            _show_saves_modal();
            return;
        }
        notice = engine::format("已载入存档 %d", target + 1);
        _show_start();
    } else if (action == "new") {
        _play("click");
        // The screens offer "new" only on empty cards; a stale or malformed one must not wipe a ranch.
        if (_slot_in_use(target)) {
            _show_saves_modal();
            return;
        }
        if (!_switch_to_slot(target, true)) {
            notice = std::string(SAVE_FAILED_NOTICE);
            _show_saves_modal();
            return;
        }
        notice = engine::format("已创建新牧场 · 存档 %d", target + 1);
        _show_start();
    } else if (action == "new_and_start") {
        _play("click");
        if (_slot_in_use(target)) {  // looked at again at the iris midpoint
            _show_saves_modal();
            return;
        }
        _start_day_with_iris(target);
    } else if (action == "delete") {
        _play("click");
        pending_delete_slot = target;
        sub_modal = SubModal::DELETE_SLOT_CONFIRM;
        hud->show_delete_slot_confirmation(target);
    }
}

bool Game::_switch_to_slot(int target, bool fresh) {
    target = std::clamp(target, 0, SLOT_COUNT - 1);
    _clear_taptap_play_request();
    // The outgoing profile is kept when it has progress; if it cannot be, nothing switches, so whatever
    // the file lacks (an unsaved settlement, a medal won between days) is not lost.
    if (profile->has_progress()) {
        if (test_profile) {
            test_slots[active_slot] = profile->snapshot();
        } else if (!profile->save_profile(slot_path(active_slot), save_file_ops())) {
            return false;
        }
    }
    active_slot = target;
    settings.active_slot = target;
    if (!test_profile) save_settings(settings);  // a failure is not reported
    _load_active_slot(fresh);
    return true;
}

void Game::_load_active_slot(bool fresh) {
    profile = std::make_unique<Progression>();
    if (fresh) {
        if (test_profile) {
            test_slots.erase(active_slot);
        } else {
            delete_profile_files(slot_path(active_slot), slot_legacy_path(active_slot), save_file_ops());
        }
    } else if (test_profile) {
        const auto stored = test_slots.find(active_slot);
        if (stored != test_slots.end()) profile->restore(stored->second);
    } else {
        profile->load_profile(slot_path(active_slot), slot_legacy_path(active_slot));
    }
    run_count = 0;
    shop_return = State::MENU;
    sub_modal = SubModal::NONE;
    records_open = false;
    _reset_workday();
}

void Game::_delete_slot(int target) {
    target = std::clamp(target, 0, SLOT_COUNT - 1);
    int error = 0;
    if (test_profile) {
        test_slots.erase(target);
    } else {
        error = delete_profile_files(slot_path(target), slot_legacy_path(target), save_file_ops());
    }
    pending_delete_slot = -1;
    if (error != 0) {
        notice = "删除存档失败，请重试";
        _show_saves_modal();
        return;
    }
    if (target == active_slot) {
        // The active slot stays the same, now empty; the settings are not written.
        profile = std::make_unique<Progression>();
        run_count = 0;
        _reset_workday();
    }
    notice = engine::format("已删除存档 %d", target + 1);
    _show_saves_modal();
}

}  // namespace wendleby
