// The command dispatcher: every button of the interface sends one command word (a few carry an id after a
// colon), and the controller checks its state and sub-modal, acts, saves when the profile changed and asks
// for the next screen. Also here: the back key, the screen routines several commands share (closing a
// sub-modal, the pilgrimage and the medals screens, resuming the day), the theme and star-core choices and
// the pilgrimage itself.
//
// A word that matches nothing, or arrives in a state that does not accept it, does nothing at all: no
// screen, no sound, and the notice is kept.
#include <algorithm>
#include <initializer_list>

#include "engine/app.hpp"
#include "engine/utf8.hpp"
#include "workday/game.hpp"
#include "workday/gift_boxes.hpp"
#include "workday/input_ctrl.hpp"
#include "workday/spawner.hpp"

namespace wendleby {

namespace {

using State = Game::State;
using Sub = Game::SubModal;

bool state_in(const Game& g, std::initializer_list<State> states) {
    return std::find(states.begin(), states.end(), g.state) != states.end();
}
bool sub_in(const Game& g, std::initializer_list<Sub> subs) {
    return std::find(subs.begin(), subs.end(), g.sub_modal) != subs.end();
}
// The title, the results and the star chart: the states between days.
bool between_days(const Game& g) {
    return state_in(g, {State::MENU, State::RESULTS, State::SHOP});
}
bool on_title(const Game& g) {
    return g.state == State::MENU;
}
// Closing words: no screen of a running or armed day or of the exit confirmation sends them, so there,
// with nothing laid over the day, they would only end the day unsettled.
bool may_close(const Game& g) {
    return g.sub_modal != Sub::NONE || !state_in(g, {State::DAY, State::ARMED, State::EXIT_CONFIRM});
}

void click(Game& g) {
    g._play("click");
}

void pause_day(Game& g) {
    if (g.state != State::EXIT_CONFIRM) g.pause_return_state = g.state;
    g.input_ctrl->reset_touches();
    g.sub_modal = Sub::NONE;
    g.records_open = false;
    g.state = State::PAUSED;
    g._sync_animal_pause(true);
    if (g.audio) g.audio->set_ducked(true);
    if (g.transition) g.transition->stop_sparkle();
    g.hud->show_pause();
}

void open_settings(Game& g) {
    g.hud->show_settings(g.settings, on_title(g));
}

void open_guide(Game& g, std::string_view section) {
    click(g);
    g.sub_modal = Sub::GUIDE;
    g.hud->show_guidebook(*g.profile, section);
}

void open_pilgrimage_tab(Game& g, std::string_view tab) {
    click(g);
    g.pilgrimage_armed_confirm = false;
    g._show_pilgrimage_modal(tab);
}

struct CommandRow {
    std::string_view word;
    bool (*accepted)(const Game&);
    void (*run)(Game&);
};

// Words with an id after the colon; a form without an id does nothing.
struct PrefixedRow {
    std::string_view prefix;
    bool (*accepted)(const Game&);
    void (*run)(Game&, std::string_view id);
};

bool has_plugin(const Game& g) {
    return g.taptap_social != nullptr;
}

const CommandRow COMMANDS[] = {
    // ---- the workday and its pause
    {"start", between_days,
     [](Game& g) {
         click(g);
         g._start_day_with_iris();
     }},
    {"pause", [](const Game& g) { return state_in(g, {State::DAY, State::ARMED, State::EXIT_CONFIRM}); },
     pause_day},
    {"pause_back", [](const Game& g) { return state_in(g, {State::DAY, State::ARMED, State::EXIT_CONFIRM}); },
     pause_day},
    {"resume", [](const Game& g) { return g.state == State::PAUSED; },
     [](Game& g) { g._request_play({Game::PlayAction::Kind::RESUME, -1}); }},
    {"exit", [](const Game& g) { return g.state == State::PAUSED; },
     [](Game& g) {
         g.sub_modal = Sub::NONE;
         g.state = State::EXIT_CONFIRM;
         g.hud->show_exit_confirmation();
     }},
    {"abandon", [](const Game& g) { return g.state == State::EXIT_CONFIRM; }, [](Game& g) { g._abandon_day(); }},

    // ---- title, results and star chart
    {"shop", [](const Game& g) { return state_in(g, {State::MENU, State::RESULTS}); },
     [](Game& g) {
         click(g);
         g.shop_return = g.state;
         g._show_shop();
     }},
    {"back", [](const Game& g) { return g.state == State::SHOP; },
     [](Game& g) {
         if (g.shop_return == State::RESULTS) {
             g._show_results();
         } else {
             g._show_start();
         }
     }},
    {"menu", [](const Game& g) { return state_in(g, {State::RESULTS, State::SHOP}); },
     [](Game& g) {
         click(g);
         if (g.state == State::RESULTS) {
             g.transition->play_warm_fade([&g] { g._show_start(true); });
         } else {
             g._show_start();
         }
     }},
    {"quit", [](const Game& g) { return on_title(g) && !g.test_profile; },
     [](Game& g) {
         if (g.app()) g.app()->quit();
     }},
    {"festival", [](const Game& g) { return between_days(g) && g.profile->level("X3") > 0; },
     [](Game& g) { g._change_festival(); }},
    {"unseal_ring", [](const Game& g) { return g.state == State::SHOP; }, [](Game& g) { g._unseal_ring(); }},
    {"toggle_filter", [](const Game& g) { return g.state == State::SHOP && g.profile->level("E15") > 0; },
     [](Game& g) { g._toggle_filter(); }},
    {"refund_all_tech", [](const Game& g) { return g.state == State::SHOP && g.sub_modal == Sub::NONE; },
     [](Game& g) { g._request_tech_refund(""); }},
    {"confirm_tech_refund",
     [](const Game& g) { return g.state == State::SHOP && g.sub_modal == Sub::TECH_REFUND; },
     [](Game& g) { g._confirm_tech_refund(); }},

    // ---- medals and records
    {"achievements", [](const Game& g) { return state_in(g, {State::MENU, State::RESULTS}); },
     [](Game& g) {
         click(g);
         g.achievements_page = 0;
         g._show_achievements_modal("achievements");
     }},
    {"records", [](const Game& g) { return state_in(g, {State::MENU, State::RESULTS}); },
     [](Game& g) {
         click(g);
         g._show_achievements_modal("records");
     }},
    {"tab_achievements", [](const Game& g) { return sub_in(g, {Sub::RECORDS, Sub::ACHIEVEMENTS}); },
     [](Game& g) {
         click(g);
         g._show_achievements_modal("achievements");
     }},
    {"tab_records", [](const Game& g) { return sub_in(g, {Sub::RECORDS, Sub::ACHIEVEMENTS}); },
     [](Game& g) {
         click(g);
         g._show_achievements_modal("records");
     }},
    {"ach_prev", [](const Game& g) { return g.sub_modal == Sub::ACHIEVEMENTS && g.achievements_page > 0; },
     [](Game& g) {
         click(g);
         g.achievements_page -= 1;
         g._show_achievements_modal("achievements");
     }},
    // The screen clamps the page it draws to its last one and disables its next button there.
    {"ach_next", [](const Game& g) { return g.sub_modal == Sub::ACHIEVEMENTS; },
     [](Game& g) {
         click(g);
         g.achievements_page += 1;
         g._show_achievements_modal("achievements");
     }},
    {"close_records", may_close, [](Game& g) { g._close_submodal(); }},

    // ---- settings, credits, themes and the guidebook
    {"settings", [](const Game& g) { return state_in(g, {State::MENU, State::PAUSED}); },
     [](Game& g) {
         click(g);
         g.sub_modal = Sub::SETTINGS;
         g.records_open = false;
         if (g.audio) g.audio->set_ducked(true);
         open_settings(g);
     }},
    {"credits", [](const Game& g) { return g.sub_modal == Sub::SETTINGS; },
     [](Game& g) {
         click(g);
         g.sub_modal = Sub::CREDITS;
         g.hud->show_credits(on_title(g));
     }},
    {"credits_back", [](const Game& g) { return g.sub_modal == Sub::CREDITS; },
     [](Game& g) {
         click(g);
         g.sub_modal = Sub::SETTINGS;
         open_settings(g);
     }},
    {"themes", [](const Game& g) { return state_in(g, {State::MENU, State::PAUSED, State::SHOP}); },
     [](Game& g) {
         click(g);
         g.themes_from_settings = g.sub_modal == Sub::SETTINGS;
         g.sub_modal = Sub::THEMES;
         g.records_open = false;
         g.hud->show_themes(*g.profile, on_title(g), g.themes_from_settings);
     }},
    {"themes_back", [](const Game& g) { return g.sub_modal == Sub::THEMES; },
     [](Game& g) {
         click(g);
         g.themes_from_settings = false;
         g.sub_modal = Sub::SETTINGS;
         open_settings(g);
     }},
    // "guide" itself stays "guide", which the guidebook shows as its first section.
    {"guide", on_title, [](Game& g) { open_guide(g, "guide"); }},
    {"guide_animals", on_title, [](Game& g) { open_guide(g, "animals"); }},
    {"guide_tools", on_title, [](Game& g) { open_guide(g, "tools"); }},
    {"guide_gifts", on_title, [](Game& g) { open_guide(g, "gifts"); }},

    // ---- saves, new game and reset
    {"new_game", on_title,
     [](Game& g) {
         click(g);
         g.sub_modal = Sub::NEW_GAME;
         g.records_open = false;
         g.hud->show_new_game(g._find_empty_slot(), g.active_slot);
     }},
    {"saves", on_title,
     [](Game& g) {
         click(g);
         g._show_saves_modal();
     }},
    {"cancel_delete_slot", [](const Game& g) { return g.sub_modal == Sub::DELETE_SLOT_CONFIRM; },
     [](Game& g) {
         g.pending_delete_slot = -1;
         g._show_saves_modal();
     }},
    {"confirm_delete_slot",
     [](const Game& g) { return g.sub_modal == Sub::DELETE_SLOT_CONFIRM && g.pending_delete_slot >= 0; },
     [](Game& g) { g._delete_slot(g.pending_delete_slot); }},
    // Only between days: every screen that sends it (the records tab, the new-game screen) stands there,
    // and a confirmation laid over a paused day would drop or reset the day behind it.
    {"reset", between_days,
     [](Game& g) {
         g.reset_from_records = g.records_open;
         g.reset_return = g.state;
         g.sub_modal = Sub::NONE;
         g.records_open = false;
         g.pilgrimage_armed_confirm = false;
         g.state = State::RESET_CONFIRM;
         g.hud->show_reset_confirmation(g.reset_return == State::MENU);
     }},
    {"cancel_reset", [](const Game& g) { return g.state == State::RESET_CONFIRM; },
     [](Game& g) {
         if (g.reset_from_records) {
             g.state = g.reset_return;
             g._show_achievements_modal("records");
         } else if (g.reset_return == State::SHOP) {
             g._show_shop();
         } else if (g.reset_return == State::RESULTS) {
             g._show_results();
         } else {
             g._show_start();
         }
     }},
    {"confirm_reset", [](const Game& g) { return g.state == State::RESET_CONFIRM; },
     [](Game& g) { g._reset_profile(); }},

    // ---- pilgrimage and the festival ceremony
    {"pilgrimage",
     [](const Game& g) {
         return (between_days(g) || g.sub_modal == Sub::FESTIVAL_CEREMONY) && g.profile->pilgrimage_unlocked();
     },
     [](Game& g) { open_pilgrimage_tab(g, g.profile->can_pilgrimage() ? "pilgrimage" : "cores"); }},
    {"pilgrimage_tab_season", [](const Game& g) { return g.sub_modal == Sub::PILGRIMAGE; },
     [](Game& g) { open_pilgrimage_tab(g, "pilgrimage"); }},
    {"pilgrimage_tab_cores", [](const Game& g) { return g.sub_modal == Sub::PILGRIMAGE; },
     [](Game& g) { open_pilgrimage_tab(g, "cores"); }},
    {"pilgrimage_confirm",
     [](const Game& g) { return g.sub_modal == Sub::PILGRIMAGE && g.profile->can_pilgrimage(); },
     [](Game& g) { g._confirm_pilgrimage(); }},
    {"ceremony_stay", [](const Game& g) { return g.sub_modal == Sub::FESTIVAL_CEREMONY; },
     [](Game& g) {
         click(g);
         g.sub_modal = Sub::NONE;
         g.notice = "已留在本季，可随时在「巡礼」开启下一季";
         g._show_results();
     }},
    {"ceremony_pilgrimage", [](const Game& g) { return g.sub_modal == Sub::FESTIVAL_CEREMONY; },
     [](Game& g) { open_pilgrimage_tab(g, "pilgrimage"); }},

    // ---- the channel plugin: review, share and the play-eligibility screen
    {"taptap_review", [](const Game& g) { return has_plugin(g) && g.sub_modal == Sub::NONE && on_title(g); },
     [](Game& g) { g._show_taptap_consent(true); }},
    {"taptap_share",
     [](const Game& g) { return has_plugin(g) && g.sub_modal == Sub::NONE && g.state == State::RESULTS; },
     [](Game& g) { g._show_taptap_consent(false); }},
    {"confirm_taptap_social",
     [](const Game& g) { return has_plugin(g) && sub_in(g, {Sub::TAPTAP_REVIEW, Sub::TAPTAP_SHARE}); },
     [](Game& g) { g._confirm_taptap_social(); }},
    {"taptap_privacy", [](const Game& g) { return sub_in(g, {Sub::TAPTAP_REVIEW, Sub::TAPTAP_SHARE, Sub::TAPTAP_PLAY}); },
     [](Game& g) { g._open_taptap_privacy(); }},
    // Not while a check runs; the consent lasts for the run.
    {"confirm_taptap_play", [](const Game& g) { return g.sub_modal == Sub::TAPTAP_PLAY && !g.taptap_play_pending; },
     [](Game& g) {
         g.taptap_play_consented = true;
         g._check_taptap_play();
     }},

    {"close_submodal", may_close, [](Game& g) { g._close_submodal(); }},
};

const PrefixedRow PREFIXED[] = {
    {"refund_node:", [](const Game& g) { return g.state == State::SHOP && g.sub_modal == Sub::NONE; },
     [](Game& g, std::string_view id) { g._request_tech_refund(std::string(id)); }},
    {"select_theme:", [](const Game& g) { return g.sub_modal == Sub::THEMES; },
     [](Game& g, std::string_view id) { g._select_theme(id); }},
    // An id that names no core is kept here and put back to "SC1" by the pilgrimage screen's routine.
    {"select_core:", [](const Game& g) { return g.sub_modal == Sub::PILGRIMAGE; },
     [](Game& g, std::string_view id) {
         click(g);
         g.pilgrimage_selected_core = std::string(id);
         g._show_pilgrimage_modal("cores");
     }},
    {"buy_core:", [](const Game& g) { return g.sub_modal == Sub::PILGRIMAGE; },
     [](Game& g, std::string_view id) { g._buy_core(id); }},
};

}  // namespace

void Game::_command(std::string_view action) {
    // 1. The play-eligibility screen lets only its own three words through.
    if (sub_modal == SubModal::TAPTAP_PLAY && action != "confirm_taptap_play" && action != "taptap_privacy" &&
        action != "close_submodal") {
        return;
    }
    // 2. While a transition runs, nothing starts, abandons or leaves a day over it.
    if (transition && transition->is_busy() && (action == "start" || action == "abandon" || action == "menu"))
        return;
    // 3. Exact words first, then the prefixed forms.
    for (const CommandRow& row : COMMANDS) {
        if (row.word != action) continue;
        if (row.accepted(*this)) row.run(*this);
        return;
    }
    for (const PrefixedRow& row : PREFIXED) {
        if (!action.starts_with(row.prefix)) continue;
        const std::string_view id = action.substr(row.prefix.size());
        if (!id.empty() && row.accepted(*this)) row.run(*this, id);
        return;
    }
}

void Game::_handle_back_action() {
    switch (sub_modal) {
        case SubModal::NONE: break;
        case SubModal::DELETE_SLOT_CONFIRM: _command("cancel_delete_slot"); return;
        case SubModal::CREDITS: _command("credits_back"); return;
        case SubModal::THEMES: _command(themes_from_settings ? "themes_back" : "close_submodal"); return;
        default: _command("close_submodal"); return;
    }
    switch (state) {
        case State::DAY:
        case State::ARMED: _command("pause"); break;
        case State::PAUSED: _command("resume"); break;
        case State::EXIT_CONFIRM: _command("pause_back"); break;
        case State::RESET_CONFIRM: _command("cancel_reset"); break;
        case State::SHOP: _command("back"); break;
        case State::MENU:
        case State::RESULTS: break;
    }
}

void Game::_close_submodal() {
    if (sub_modal == SubModal::TAPTAP_PLAY) taptap_play_allowed = false;
    _clear_taptap_play_request();
    sub_modal = SubModal::NONE;
    records_open = false;
    pending_delete_slot = -1;
    pending_tech_refund.clear();
    pilgrimage_armed_confirm = false;
    themes_from_settings = false;
    switch (state) {
        case State::RESULTS: _show_results(); break;
        case State::SHOP: _show_shop(); break;
        case State::PAUSED: hud->show_pause(); break;
        default: _show_start(); break;
    }
}

void Game::_show_pilgrimage_modal(std::string_view tab) {
    if (!tab.empty()) pilgrimage_tab = std::string(tab);
    if (pilgrimage_selected_core.empty() || Seasons::core_def(pilgrimage_selected_core).empty()) {
        pilgrimage_selected_core = "SC1";
    }
    sub_modal = SubModal::PILGRIMAGE;
    records_open = false;
    hud->show_pilgrimage(*profile, pilgrimage_tab, pilgrimage_selected_core, pilgrimage_armed_confirm, notice,
                         state == State::MENU);
}

void Game::_show_achievements_modal(std::string_view tab) {
    const bool medals = tab == "achievements";
    sub_modal = medals ? SubModal::ACHIEVEMENTS : SubModal::RECORDS;
    records_open = true;
    hud->show_achievements_and_records(*profile, medals ? "achievements" : "records", achievements_page,
                                       state == State::MENU);
}

void Game::_resume_day() {
    if (state != State::PAUSED || (taptap_play_required && !taptap_play_allowed)) return;
    sub_modal = SubModal::NONE;
    state = pause_return_state;
    // An armed day needs a fresh move from where the pointer rests now.
    mouse_origin = _mouse_world();
    _sync_animal_pause(false);
    if (audio) audio->set_ducked(false);
    hud->hide_modal();
}

void Game::_abandon_day() {
    // The day is not settled and nothing is saved; the field is cleared while the fade covers it.
    transition->play_warm_fade([this] {
        spawner->clear_animals();
        if (gift_boxes) gift_boxes->clear_visuals();
        vfx->clear();
        stock.fill(0);
        group_bonus = 0;
        elapsed = 0.0;
        _show_start(true);
    });
}

std::string Game::_unlocked_theme_suffix(const std::vector<std::string>& before) const {
    const std::vector<std::string>& now = profile->unlocked_themes;
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (std::find(before.begin(), before.end(), *it) != before.end()) continue;
        const RanchTheme& theme = Themes::theme_def(*it);
        return engine::format(" · 解锁风貌【%s】", std::string(theme.id == *it ? theme.name : "").c_str());
    }
    return {};
}

void Game::_select_theme(std::string_view theme_id) {
    if (_transaction([&] { return profile->set_selected_theme(theme_id); }) == Change::SAVED) {
        const RanchTheme& theme = Themes::theme_def(theme_id);
        notice = engine::format("已切换牧场风貌：%s", std::string(theme.id == theme_id ? theme.name : "").c_str());
        _sync_season_tint();
        _play("equip");
    }
    hud->show_themes(*profile, state == State::MENU, themes_from_settings);
}

void Game::_buy_core(std::string_view core_id) {
    if (_transaction([&] { return profile->buy_core(core_id); }) == Change::SAVED) {
        pilgrimage_selected_core = std::string(core_id);
        const StarCore& core = Seasons::core_def(core_id);
        const std::string name(core.name.empty() ? core_id : core.name);
        notice = engine::format("%s 已强化至 Lv%d", name.c_str(), profile->core_level(core_id));
        _play("upgrade");
    }
    _show_pilgrimage_modal("cores");
}

void Game::_confirm_pilgrimage() {
    if (!pilgrimage_armed_confirm) {
        _play("click");
        pilgrimage_armed_confirm = true;
        _show_pilgrimage_modal("pilgrimage");
        return;
    }
    constexpr std::string_view failed = "巡礼保存失败，请重试";
    PilgrimageResult result;
    const Change change = _transaction(
        [&] {
            result = profile->perform_pilgrimage();
            return result.ok;
        },
        failed);
    if (change != Change::SAVED) {
        // The confirmation stays armed, so the next press tries again at once.
        notice = std::string(failed);
        _show_pilgrimage_modal("pilgrimage");
        return;
    }
    run_count = 0;  // the first day of the new season waits armed
    last_festival_won = false;
    pilgrimage_armed_confirm = false;
    pilgrimage_tab = "cores";
    sub_modal = SubModal::PILGRIMAGE;
    _reset_workday();
    state = State::MENU;
    const Progression& p = *profile;
    notice = engine::format("换季巡礼完成！+%d 丰收印记 · 进入第 %d 季 %s", int(result.earned),
                            int(p.season_count + 1), std::string(p.season_display_name()).c_str());
    _play("unseal");
    // The screen now lies over the title; closing it shows the title.
    _show_pilgrimage_modal("cores");
}

}  // namespace wendleby
