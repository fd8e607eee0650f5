// The command dispatcher: every word in every state and the sub-modals that accept it (and nowhere else),
// the back key and the back request pushed into the tree, the screen routines several words share, the
// transition guard with a held iris or fade, and the application's lifecycle notifications.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <optional>

#include "data/save_slots.hpp"
#include "engine/app.hpp"
#include "workday/fakes.hpp"
#include "workday/flow_profiles.hpp"

namespace wendleby {
namespace {

using State = Game::State;
using Sub = Game::SubModal;
using testing::GameRig;

// The rules in ROWS read nothing but this pair, so whatever else a word's result depends on has to
// be fixed by put() before the word is sent.
struct Situation {
    State state;
    Sub sub;
};

// What an accepted word leaves: the screen call it made (a prefix of the logged call), state and sub-modal.
struct Outcome {
    // How far the prefix runs decides how much is checked: "hud.show_results(" leaves the
    // arguments open, while "hud.show_start(1)" pins them down to the closing bracket.
    std::string call;
    State state;
    Sub sub;
};
using Rule = std::optional<Outcome> (*)(Situation);

// Looks at the state alone, so a sub-modal lying over the title, the results or the star chart
// still counts as between days. RESET_CONFIRM does not count.
bool between(Situation s) {
    return s.state == State::MENU || s.state == State::RESULTS || s.state == State::SHOP;
}
// The sub-modal is ignored here too: PAUSED with SETTINGS over it passes wherever PAUSED is
// listed. A rule that cares about the sub-modal has to test s.sub itself.
bool in(Situation s, std::initializer_list<State> states) {
    return std::find(states.begin(), states.end(), s.state) != states.end();
}
// Gives a bool the form it has among the arguments of a logged call, so that expected prefixes can
// be joined from text.
std::string flag(bool b) {
    return b ? "1" : "0";
}
// Several screens take an argument telling whether they lie over the title. MENU gives "1";
// RESULTS, SHOP and PAUSED give "0".
std::string title_flag(Situation s) {
    return flag(s.state == State::MENU);
}
// The screen of a state as the controller shows it when nothing lies over it.
std::string screen_of(State s) {
    // The rules pass MENU, RESULTS, SHOP or PAUSED, so the default branch stands for the title.
    // The prefixes stop at the bracket because the arguments differ with the way the screen was
    // reached.
    switch (s) {
        case State::RESULTS: return "hud.show_results(";
        case State::SHOP: return "hud.show_astrolabe(";
        case State::PAUSED: return "hud.show_pause(";
        default: return "hud.show_start(";
    }
}
// Shared by the two closing words. They are refused only when no sub-modal is open during a day,
// an armed day or the exit question. With a sub-modal open they are accepted in whatever state
// lies below, and on the bare title they simply show it again.
std::optional<Outcome> closing(Situation s) {
    if (s.sub == Sub::NONE && in(s, {State::DAY, State::ARMED, State::EXIT_CONFIRM})) return {};
    // Three states keep their own screen and the rest fall back to the title. RESET_CONFIRM
    // without a sub-modal is accepted, for example, and ends in MENU.
    const State after = in(s, {State::RESULTS, State::SHOP, State::PAUSED}) ? s.state : State::MENU;
    return Outcome{screen_of(after), after, Sub::NONE};
}
// An empty result means the word must leave no trace: no logged call, the same notice, the same
// state and the same sub-modal.
std::optional<Outcome> never(Situation) {
    return {};
}
// EXIT_CONFIRM is in the list because going back from the exit question lands on the pause screen.
// PAUSED is not, so pausing twice does nothing.
std::optional<Outcome> pausing(Situation s) {
    if (!in(s, {State::DAY, State::ARMED, State::EXIT_CONFIRM})) return {};
    return Outcome{"hud.show_pause(", State::PAUSED, Sub::NONE};
}
template <Sub S>
bool sub_is(Situation s) {
    return s.sub == S;
}

struct Row {
    const char* word;
    // A plain function pointer, so a row can hold a free function or a lambda without captures. A
    // rule therefore cannot carry anything over from one situation to the next.
    Rule rule;
    // Defaults to false, so a row names it only when it needs the other profile.
    bool seal_ready = false;  // on a profile whose next seal can be broken
};

// Profile of the table: the festival and the filter owned, a rank to refund and a season cleared, so every
// word that needs one of these finds it; the unseal runs on a profile whose next seal is ready.
const Row ROWS[] = {
    {"start",
     [](Situation s) -> std::optional<Outcome> {
         // The sub-modal is expected to stay as it was: starting from MENU with SETTINGS open
         // gives ARMED with SETTINGS still set. ARMED is the right target because put() sets
         // run_count to 0.
         if (!between(s)) return {};
         return Outcome{"hud.hide_modal()", State::ARMED, s.sub};
     }},
    {"pause", pausing},
    {"pause_back", pausing},
    {"resume",
     [](Situation s) -> std::optional<Outcome> {
         // The target is DAY because put() stores DAY in pause_return_state. A pause with SETTINGS
         // over it resumes as well, and the sub-modal is dropped.
         if (s.state != State::PAUSED) return {};
         return Outcome{"hud.hide_modal()", State::DAY, Sub::NONE};
     }},
    {"exit",
     [](Situation s) -> std::optional<Outcome> {
         if (s.state != State::PAUSED) return {};
         return Outcome{"hud.show_exit_confirmation()", State::EXIT_CONFIRM, Sub::NONE};
     }},
    {"abandon",
     [](Situation s) -> std::optional<Outcome> {
         // The argument is 1 here, the title with its intro, while leaving the star chart or a
         // reset question shows it with 0.
         if (s.state != State::EXIT_CONFIRM) return {};
         return Outcome{"hud.show_start(1)", State::MENU, Sub::NONE};
     }},
    {"shop",
     [](Situation s) -> std::optional<Outcome> {
         // SHOP itself is not accepted, so the word cannot reopen the star chart from within. An
         // open sub-modal is carried along: MENU with THEMES becomes SHOP with THEMES.
         if (!in(s, {State::MENU, State::RESULTS})) return {};
         return Outcome{"hud.show_astrolabe(", State::SHOP, s.sub};
     }},
    {"back",
     [](Situation s) -> std::optional<Outcome> {
         // Ends on the title because put() sets shop_return to MENU.
         if (s.state != State::SHOP) return {};
         return Outcome{"hud.show_start(0)", State::MENU, Sub::NONE};
     }},
    {"menu",
     [](Situation s) -> std::optional<Outcome> {
         // Both ways end in MENU but differ in the argument: from the results the title comes with
         // its intro (1), from the star chart without it (0).
         if (!in(s, {State::RESULTS, State::SHOP})) return {};
         return Outcome{s.state == State::RESULTS ? "hud.show_start(1)" : "hud.show_start(0)", State::MENU,
                        Sub::NONE};
     }},
    {"quit", never},  // never under the test profile
    {"festival",  // the title closes what lies over it; the results and star chart keep it
     [](Situation s) -> std::optional<Outcome> {
         if (!between(s)) return {};
         return Outcome{screen_of(s.state), s.state, s.state == State::MENU ? Sub::NONE : s.sub};
     }},
    {"unseal_ring",
     [](Situation s) -> std::optional<Outcome> {
         // The sub-modal must survive the redraw of the star chart, so the expected value is s.sub
         // and not NONE.
         if (s.state != State::SHOP) return {};
         return Outcome{"hud.show_astrolabe(", State::SHOP, s.sub};
     },
     true},
    {"toggle_filter",
     [](Situation s) -> std::optional<Outcome> {
         if (s.state != State::SHOP) return {};
         return Outcome{"hud.show_astrolabe(", State::SHOP, s.sub};
     }},
    {"refund_all_tech",
     [](Situation s) -> std::optional<Outcome> {
         // The comma straight after the bracket is the empty node id that stands for refunding
         // everything. With another sub-modal already open the word is refused, unlike the words
         // that simply replace what is open.
         if (s.state != State::SHOP || s.sub != Sub::NONE) return {};
         return Outcome{"hud.show_tech_refund(,", State::SHOP, Sub::TECH_REFUND};
     }},
    {"refund_node:N1_1",
     [](Situation s) -> std::optional<Outcome> {
         // The id after the colon must turn up as the first argument of the question. That is what
         // tells this row from the refund of everything.
         if (s.state != State::SHOP || s.sub != Sub::NONE) return {};
         return Outcome{"hud.show_tech_refund(N1_1,", State::SHOP, Sub::TECH_REFUND};
     }},
    {"refund_node:", never},
    {"confirm_tech_refund",
     [](Situation s) -> std::optional<Outcome> {
         // Accepted only from the question itself, so a refund cannot be confirmed without having
         // been asked for. put() leaves pending_tech_refund empty, so no single node is named
         // here.
         if (s.state != State::SHOP || s.sub != Sub::TECH_REFUND) return {};
         return Outcome{"hud.show_astrolabe(", State::SHOP, Sub::NONE};
     }},
    {"achievements",
     [](Situation s) -> std::optional<Outcome> {
         // Expects page 0 although put() sets page 1: opening the achievements by this word starts
         // from the first page.
         if (!in(s, {State::MENU, State::RESULTS})) return {};
         return Outcome{"hud.show_achievements_and_records(achievements,0," + title_flag(s), s.state,
                        Sub::ACHIEVEMENTS};
     }},
    {"records",
     [](Situation s) -> std::optional<Outcome> {
         // Unlike the achievements word, this one keeps the page, so the 1 from put() shows up in
         // the call.
         if (!in(s, {State::MENU, State::RESULTS})) return {};
         return Outcome{"hud.show_achievements_and_records(records,1," + title_flag(s), s.state, Sub::RECORDS};
     }},
    {"tab_achievements",
     [](Situation s) -> std::optional<Outcome> {
         // Switching tabs keeps page 1, where the word "achievements" would go back to 0. The
         // state is not tested, since the tabs exist wherever one of the two sub-modals is open.
         if (s.sub != Sub::RECORDS && s.sub != Sub::ACHIEVEMENTS) return {};
         return Outcome{"hud.show_achievements_and_records(achievements,1,", s.state, Sub::ACHIEVEMENTS};
     }},
    {"tab_records",
     [](Situation s) -> std::optional<Outcome> {
         if (s.sub != Sub::RECORDS && s.sub != Sub::ACHIEVEMENTS) return {};
         return Outcome{"hud.show_achievements_and_records(records,1,", s.state, Sub::RECORDS};
     }},
    {"ach_prev",
     [](Situation s) -> std::optional<Outcome> {
         // From page 1 this gives 0 and "ach_next" gives 2. Starting on page 1 leaves room for a
         // step in both directions.
         if (s.sub != Sub::ACHIEVEMENTS) return {};
         return Outcome{"hud.show_achievements_and_records(achievements,0,", s.state, Sub::ACHIEVEMENTS};
     }},
    {"ach_next",
     [](Situation s) -> std::optional<Outcome> {
         if (s.sub != Sub::ACHIEVEMENTS) return {};
         return Outcome{"hud.show_achievements_and_records(achievements,2,", s.state, Sub::ACHIEVEMENTS};
     }},
    {"close_records", closing},
    {"close_submodal", closing},
    {"settings",
     [](Situation s) -> std::optional<Outcome> {
         // Accepted whatever sub-modal is open, including SETTINGS itself, which is then shown
         // again.
         if (!in(s, {State::MENU, State::PAUSED})) return {};
         return Outcome{"hud.show_settings(" + title_flag(s) + ")", s.state, Sub::SETTINGS};
     }},
    {"credits",
     [](Situation s) -> std::optional<Outcome> {
         if (s.sub != Sub::SETTINGS) return {};
         return Outcome{"hud.show_credits(" + title_flag(s) + ")", s.state, Sub::CREDITS};
     }},
    {"credits_back",
     [](Situation s) -> std::optional<Outcome> {
         if (s.sub != Sub::CREDITS) return {};
         return Outcome{"hud.show_settings(" + title_flag(s) + ")", s.state, Sub::SETTINGS};
     }},
    {"themes",
     [](Situation s) -> std::optional<Outcome> {
         // The second argument tells whether the themes were opened from the settings. MENU with
         // SETTINGS gives (1,1), PAUSED with SETTINGS gives (0,1), and the bare star chart gives
         // (0,0).
         if (!in(s, {State::MENU, State::PAUSED, State::SHOP})) return {};
         return Outcome{"hud.show_themes(" + title_flag(s) + "," + flag(s.sub == Sub::SETTINGS) + ")", s.state,
                        Sub::THEMES};
     }},
    {"themes_back",
     [](Situation s) -> std::optional<Outcome> {
         // The word goes to the settings even though put() clears themes_from_settings. The back
         // key does look at that member: over the star chart, with it false, it returns to the
         // chart instead.
         if (s.sub != Sub::THEMES) return {};
         return Outcome{"hud.show_settings(", s.state, Sub::SETTINGS};
     }},
    // A locked theme: nothing saved, the themes screen again.
    {"select_theme:creek_valley",
     [](Situation s) -> std::optional<Outcome> {
         if (s.sub != Sub::THEMES) return {};
         return Outcome{"hud.show_themes(", s.state, Sub::THEMES};
     }},
    {"select_theme:", never},
    {"guide",
     [](Situation s) -> std::optional<Outcome> {
         // The guide words differ only in the page name passed on, and they share the one
         // sub-modal GUIDE.
         if (s.state != State::MENU) return {};
         return Outcome{"hud.show_guidebook(guide)", State::MENU, Sub::GUIDE};
     }},
    {"guide_animals",
     [](Situation s) -> std::optional<Outcome> {
         if (s.state != State::MENU) return {};
         return Outcome{"hud.show_guidebook(animals)", State::MENU, Sub::GUIDE};
     }},
    {"guide_tools",
     [](Situation s) -> std::optional<Outcome> {
         if (s.state != State::MENU) return {};
         return Outcome{"hud.show_guidebook(tools)", State::MENU, Sub::GUIDE};
     }},
    {"guide_gifts",
     [](Situation s) -> std::optional<Outcome> {
         if (s.state != State::MENU) return {};
         return Outcome{"hud.show_guidebook(gifts)", State::MENU, Sub::GUIDE};
     }},
    {"new_game",
     [](Situation s) -> std::optional<Outcome> {
         if (s.state != State::MENU) return {};
         return Outcome{"hud.show_new_game(", State::MENU, Sub::NEW_GAME};
     }},
    {"saves",
     [](Situation s) -> std::optional<Outcome> {
         if (s.state != State::MENU) return {};
         return Outcome{"hud.show_saves(", State::MENU, Sub::SAVES};
     }},
    {"cancel_delete_slot",
     [](Situation s) -> std::optional<Outcome> {
         // Cancelling and confirming both end on the list of saves, so the table cannot tell them
         // apart; it checks only where they are accepted and where they lead.
         if (s.sub != Sub::DELETE_SLOT_CONFIRM) return {};
         return Outcome{"hud.show_saves(", s.state, Sub::SAVES};
     }},
    {"confirm_delete_slot",
     [](Situation s) -> std::optional<Outcome> {
         if (s.sub != Sub::DELETE_SLOT_CONFIRM) return {};
         return Outcome{"hud.show_saves(", s.state, Sub::SAVES};
     }},
    // Between days only, with or without a sub-modal: never over a paused day's settings.
    {"reset",
     [](Situation s) -> std::optional<Outcome> {
         // The open sub-modal is replaced by a state of its own, so NONE is expected even when the
         // word came from the records. The flag is taken from the state before the change.
         if (!between(s)) return {};
         return Outcome{"hud.show_reset_confirmation(" + title_flag(s) + ")", State::RESET_CONFIRM, Sub::NONE};
     }},
    {"cancel_reset",
     [](Situation s) -> std::optional<Outcome> {
         // The way back depends on where the reset was asked. put() sets reset_return to MENU and
         // reset_from_records to false, so the title is due here; the other way back has its own
         // test below.
         if (s.state != State::RESET_CONFIRM) return {};
         return Outcome{"hud.show_start(0)", State::MENU, Sub::NONE};
     }},
    {"confirm_reset",
     [](Situation s) -> std::optional<Outcome> {
         if (s.state != State::RESET_CONFIRM) return {};
         return Outcome{"hud.show_start(0)", State::MENU, Sub::NONE};
     }},
    {"pilgrimage",
     [](Situation s) -> std::optional<Outcome> {
         // The arguments begin with the tab, the selected core and whether the confirmation is
         // armed. A fresh opening thus reads pilgrimage, SC1, 0.
         if (!between(s) && s.sub != Sub::FESTIVAL_CEREMONY) return {};
         return Outcome{"hud.show_pilgrimage(pilgrimage,SC1,0,", s.state, Sub::PILGRIMAGE};
     }},
    {"pilgrimage_tab_season",
     [](Situation s) -> std::optional<Outcome> {
         if (s.sub != Sub::PILGRIMAGE) return {};
         return Outcome{"hud.show_pilgrimage(pilgrimage,SC1,0,", s.state, Sub::PILGRIMAGE};
     }},
    {"pilgrimage_tab_cores",
     [](Situation s) -> std::optional<Outcome> {
         if (s.sub != Sub::PILGRIMAGE) return {};
         return Outcome{"hud.show_pilgrimage(cores,SC1,0,", s.state, Sub::PILGRIMAGE};
     }},
    {"pilgrimage_confirm",  // the first press arms
     [](Situation s) -> std::optional<Outcome> {
         // The third argument turns to 1 while state and sub-modal stay the same. put() disarms
         // before every case, so what is seen is always a first press.
         if (s.sub != Sub::PILGRIMAGE) return {};
         return Outcome{"hud.show_pilgrimage(pilgrimage,SC1,1,", s.state, Sub::PILGRIMAGE};
     }},
    {"select_core:SC3",
     [](Situation s) -> std::optional<Outcome> {
         // Choosing a core also brings up the cores tab, and the id after the colon replaces the
         // SC1 that put() selected.
         if (s.sub != Sub::PILGRIMAGE) return {};
         return Outcome{"hud.show_pilgrimage(cores,SC3,0,", s.state, Sub::PILGRIMAGE};
     }},
    {"buy_core:SC1",  // no seals: refused, the cores tab again
     [](Situation s) -> std::optional<Outcome> {
         if (s.sub != Sub::PILGRIMAGE) return {};
         return Outcome{"hud.show_pilgrimage(cores,SC1,0,", s.state, Sub::PILGRIMAGE};
     }},
    {"ceremony_stay",
     [](Situation s) -> std::optional<Outcome> {
         // RESULTS can be written out because the ceremony appears only over the results in
         // SITUATIONS.
         if (s.sub != Sub::FESTIVAL_CEREMONY) return {};
         return Outcome{"hud.show_results(", State::RESULTS, Sub::NONE};
     }},
    {"ceremony_pilgrimage",
     [](Situation s) -> std::optional<Outcome> {
         if (s.sub != Sub::FESTIVAL_CEREMONY) return {};
         return Outcome{"hud.show_pilgrimage(pilgrimage,", s.state, Sub::PILGRIMAGE};
     }},
    // The channel plugin is absent here, and so are unknown and misspelt words.
    {"taptap_review", never},
    {"taptap_share", never},
    {"confirm_taptap_social", never},
    {"taptap_privacy", never},
    {"confirm_taptap_play", never},
    {"dance", never},
    {"START", never},
    {"start ", never},
};

// A chosen list and not every pairing of state and sub-modal. The first eight cover the states
// with nothing open; the rest put sub-modals over states that can carry them, some of them over
// two states to show that the state below matters.
const Situation SITUATIONS[] = {
    {State::MENU, Sub::NONE},
    {State::ARMED, Sub::NONE},
    {State::DAY, Sub::NONE},
    {State::PAUSED, Sub::NONE},
    {State::EXIT_CONFIRM, Sub::NONE},
    {State::RESULTS, Sub::NONE},
    {State::SHOP, Sub::NONE},
    {State::RESET_CONFIRM, Sub::NONE},
    {State::MENU, Sub::SETTINGS},
    {State::PAUSED, Sub::SETTINGS},
    {State::MENU, Sub::CREDITS},
    {State::MENU, Sub::THEMES},
    {State::SHOP, Sub::THEMES},
    {State::MENU, Sub::RECORDS},
    {State::RESULTS, Sub::ACHIEVEMENTS},
    {State::MENU, Sub::SAVES},
    {State::MENU, Sub::NEW_GAME},
    {State::MENU, Sub::DELETE_SLOT_CONFIRM},
    {State::MENU, Sub::GUIDE},
    {State::SHOP, Sub::PILGRIMAGE},
    {State::RESULTS, Sub::FESTIVAL_CEREMONY},
    {State::SHOP, Sub::TECH_REFUND},
};

// The enums are printed as numbers, so a failure message has to be read against the order of their
// declarations.
std::string describe(const char* word, Situation s) {
    return std::string(word) + " in state " + std::to_string(int(s.state)) + " sub " + std::to_string(int(s.sub));
}

// The profile of the table (see ROWS).
ProfileDocument table_profile() {
    // Built on a fresh Progression and handed out as a document, so each case can restore the same
    // starting point after an earlier one has refunded, bought or reset something.
    Progression p;
    p.set_stat_level("X3", 1);
    p.set_stat_level("E15", 1);
    p.set_stat_level("N1", 1);
    p.season_cleared = true;
    p.coins = 5000;
    return p.snapshot();
}

// The check sits inside the helper so that a change to the seal's conditions fails here, where the
// cause is plain, and not as an unexplained refusal of "unseal_ring". It has to be an EXPECT, as
// gtest's ASSERT macros need a function returning void.
ProfileDocument seal_ready_profile() {
    Progression p;
    testing::ready_next_seal(p);
    EXPECT_TRUE(p.can_unseal_next_ring());
    return p.snapshot();
}

// Puts the controller in a situation with every between-day member at a known value.
void put(GameRig& rig, const ProfileDocument& profile, Situation s) {
    Game& g = rig.game();
    // The profile has to be restored for every case, because accepted words such as
    // "confirm_reset" or "confirm_tech_refund" may change it.
    g.profile->restore(profile);
    g.state = s.state;
    g.sub_modal = s.sub;
    // Kept in step with the sub-modal by hand, since setting sub_modal directly bypasses the
    // routine that would open the records.
    g.records_open = s.sub == Sub::RECORDS || s.sub == Sub::ACHIEVEMENTS;
    g.achievements_page = 1;
    // Slot 1 is pending only while the question is open; -1 means that no slot is waiting to be
    // deleted.
    g.pending_delete_slot = s.sub == Sub::DELETE_SLOT_CONFIRM ? 1 : -1;
    g.pending_tech_refund.clear();
    g.themes_from_settings = false;
    g.pilgrimage_armed_confirm = false;
    g.pilgrimage_selected_core = "SC1";
    g.pause_return_state = State::DAY;
    g.shop_return = State::MENU;
    g.reset_return = State::MENU;
    g.reset_from_records = false;
    g.last_festival_won = false;
    g.run_count = 0;
    // A marker text: a refused word must leave it untouched, which catches a word that shows no
    // screen but still writes a notice.
    g.notice = "旧通知";
    // Comes last, so that nothing logged while the situation was being set up counts as a call
    // made by the word.
    rig.log.clear();
}

// Sends every word in every situation and compares the result with the row's rule. One rig serves
// the whole table, which works only because put() runs again before each word.
TEST(GameCommands, EveryWordIsAcceptedExactlyWhereItsStatesAllowIt) {
    GameRig rig;
    Game& g = rig.game();
    const ProfileDocument profile = table_profile();
    const ProfileDocument seal_ready = seal_ready_profile();
    int accepted = 0;
    for (const Row& row : ROWS) {
        for (const Situation s : SITUATIONS) {
            put(rig, row.seal_ready ? seal_ready : profile, s);
            g._command(row.word);
            const std::string what = describe(row.word, s);
            if (const std::optional<Outcome> out = row.rule(s)) {
                ++accepted;
                // The call may stand anywhere in the log, since sounds or other calls can come
                // before or after it.
                EXPECT_GE(rig.log.index_of_prefix(out->call), 0) << what << ": expected " << out->call;
                EXPECT_EQ(g.state, out->state) << what;
                EXPECT_EQ(g.sub_modal, out->sub) << what;
            } else {
                // calls.front() on an empty log would be undefined, but gtest evaluates the
                // streamed message only when the check fails, and then the log holds at least one
                // call.
                EXPECT_TRUE(rig.log.calls.empty()) << what << ": " << rig.log.calls.front();
                EXPECT_EQ(g.notice, "旧通知") << what;
                EXPECT_EQ(g.state, s.state) << what;
                EXPECT_EQ(g.sub_modal, s.sub) << what;
            }
        }
    }
    // A lower bound against a table that passes for nothing: if the rules came to refuse nearly
    // everything, the loop could still succeed without testing any accepted word.
    EXPECT_GT(accepted, 150);
}

// Both inputs go through the tree and not straight to _command, so their delivery to the
// controller is tested too. They run through the same cases because they must have the same
// effect.
TEST(GameCommands, TheBackKeyAndTheBackRequestSendOneCommandEach) {
    struct Case {
        Situation at;
        bool themes_from_settings;
        // The cases with nothing open over the title or the results are the empty ones: there is
        // nowhere to go back to.
        const char* call;  // "" when nothing happens
        State state;
        Sub sub;
    };
    const Case cases[] = {
        {{State::MENU, Sub::DELETE_SLOT_CONFIRM}, false, "hud.show_saves(", State::MENU, Sub::SAVES},
        {{State::MENU, Sub::CREDITS}, false, "hud.show_settings(1)", State::MENU, Sub::SETTINGS},
        {{State::PAUSED, Sub::THEMES}, true, "hud.show_settings(0)", State::PAUSED, Sub::SETTINGS},
        {{State::SHOP, Sub::THEMES}, false, "hud.show_astrolabe(", State::SHOP, Sub::NONE},
        {{State::MENU, Sub::RECORDS}, false, "hud.show_start(0)", State::MENU, Sub::NONE},
        {{State::RESULTS, Sub::FESTIVAL_CEREMONY}, false, "hud.show_results(", State::RESULTS, Sub::NONE},
        {{State::DAY, Sub::NONE}, false, "hud.show_pause(", State::PAUSED, Sub::NONE},
        {{State::ARMED, Sub::NONE}, false, "hud.show_pause(", State::PAUSED, Sub::NONE},
        {{State::PAUSED, Sub::NONE}, false, "hud.hide_modal()", State::DAY, Sub::NONE},
        {{State::EXIT_CONFIRM, Sub::NONE}, false, "hud.show_pause(", State::PAUSED, Sub::NONE},
        {{State::RESET_CONFIRM, Sub::NONE}, false, "hud.show_start(0)", State::MENU, Sub::NONE},
        {{State::SHOP, Sub::NONE}, false, "hud.show_start(0)", State::MENU, Sub::NONE},
        {{State::MENU, Sub::NONE}, false, "", State::MENU, Sub::NONE},
        {{State::RESULTS, Sub::NONE}, false, "", State::RESULTS, Sub::NONE},
    };
    GameRig rig;
    Game& g = rig.game();
    const ProfileDocument profile = table_profile();
    const engine::InputEvent presses[] = {engine::InputEvent::key(SDLK_ESCAPE, true),
                                          engine::InputEvent::back_request()};
    for (const engine::InputEvent& press : presses) {
        for (const Case& c : cases) {
            const std::string what = describe(press.type == engine::InputType::KEY ? "escape" : "back", c.at);
            put(rig, profile, c.at);
            // Has to follow put(), which sets this member to false.
            g.themes_from_settings = c.themes_from_settings;
            rig.tree.push_input(press);
            EXPECT_EQ(g.state, c.state) << what;
            EXPECT_EQ(g.sub_modal, c.sub) << what;
            // Looks at the first character, which is the terminating zero for an empty text.
            if (*c.call) {
                EXPECT_GE(rig.log.index_of_prefix(c.call), 0) << what;
                // One action per press: a paused day is not resumed by the same press, nor a resumed one
                // paused again.
                EXPECT_EQ(rig.log.count("hud.show_") + rig.log.count("hud.hide_modal"), 1u) << what;
            } else {
                EXPECT_TRUE(rig.log.calls.empty()) << what;
            }
        }
    }
    // A held key's echoes and the key's release do nothing.
    put(rig, profile, {State::DAY, Sub::NONE});
    // Neither event is followed by a clear of the log, so the two checks below cover both: a
    // single pause from either would show in the state and in the calls.
    rig.tree.push_input(engine::InputEvent::key(SDLK_ESCAPE, true, 0, true));
    rig.tree.push_input(engine::InputEvent::key(SDLK_ESCAPE, false));
    EXPECT_EQ(g.state, State::DAY);
    EXPECT_TRUE(rig.log.calls.empty());
}

// gtest builds a new fixture for each test, so every routine below starts with its own rig on the
// title. The leading colons are needed because plain testing means wendleby::testing in this
// namespace.
class GameRoutines : public ::testing::Test {
  protected:
    Game& g() { return rig.game(); }
    void cmd(std::string_view word) { g()._command(word); }
    testing::GameRig rig;
};

// The state to resume into is stored when a day is paused and must outlive the trip to the exit
// question. Were it overwritten on the way back, "resume" would lead into EXIT_CONFIRM instead of
// ARMED.
TEST_F(GameRoutines, PauseBackKeepsTheStateToResumeInto) {
    rig.game().run_count = 0;
    cmd("start");
    ASSERT_EQ(g().state, State::ARMED);
    cmd("pause");
    cmd("exit");
    ASSERT_EQ(g().state, State::EXIT_CONFIRM);
    cmd("pause_back");
    EXPECT_EQ(g().state, State::PAUSED);
    EXPECT_EQ(g().pause_return_state, State::ARMED);
    cmd("pause");  // already paused: nothing
    EXPECT_EQ(g().pause_return_state, State::ARMED);
    cmd("resume");
    EXPECT_EQ(g().state, State::ARMED);
}

// The logged arguments are the tab, the page and the title flag. Page 2 is kept by "records" and
// set to 0 by "achievements"; two steps on and one back then give 0, 1, 2, 1.
TEST_F(GameRoutines, MedalPagesRecordsKeepTheirPageAndAchievementsStartAtTheFirst) {
    g().achievements_page = 2;
    cmd("records");
    EXPECT_EQ(rig.log.calls.back(), "hud.show_achievements_and_records(records,2,1)");
    EXPECT_TRUE(g().records_open);
    cmd("achievements");
    EXPECT_EQ(rig.log.calls.back(), "hud.show_achievements_and_records(achievements,0,1)");
    rig.log.clear();
    // On page 0 the word is dropped altogether, without so much as showing the screen again.
    cmd("ach_prev");  // page 0: nothing
    EXPECT_TRUE(rig.log.calls.empty());
    cmd("ach_next");
    cmd("ach_next");
    cmd("ach_prev");
    EXPECT_EQ(rig.log.calls.back(), "hud.show_achievements_and_records(achievements,1,1)");
    cmd("close_records");
    EXPECT_FALSE(g().records_open);
    EXPECT_EQ(g().sub_modal, Sub::NONE);
}

// Runs both ways back through the real words, where the table above only sees the values set by
// put().
TEST_F(GameRoutines, ACancelledResetReturnsToWhereItWasAsked) {
    // From the records tab over the results: back to that tab, in RESULTS, not from the title.
    rig.start_day();
    g()._settle();
    ASSERT_EQ(g().state, State::RESULTS);
    cmd("records");
    cmd("reset");
    // The flag is 0 because the question was asked over the results and not over the title.
    EXPECT_EQ(rig.log.calls.back(), "hud.show_reset_confirmation(0)");
    EXPECT_EQ(g().state, State::RESET_CONFIRM);
    cmd("cancel_reset");
    EXPECT_EQ(g().state, State::RESULTS);
    EXPECT_EQ(g().sub_modal, Sub::RECORDS);
    // The return shows the records tab on its unchanged page 0, so the origin is remembered as a
    // tab and not just as a state.
    EXPECT_EQ(rig.log.calls.back(), "hud.show_achievements_and_records(records,0,0)");
    // From the new-game screen on the title: back to the title.
    cmd("close_records");
    cmd("menu");
    cmd("new_game");
    ASSERT_EQ(g().sub_modal, Sub::NEW_GAME);
    cmd("reset");
    EXPECT_EQ(rig.log.calls.back(), "hud.show_reset_confirmation(1)");
    cmd("cancel_reset");
    EXPECT_EQ(g().state, State::MENU);
    EXPECT_EQ(g().sub_modal, Sub::NONE);
    EXPECT_EQ(rig.log.calls.back(), "hud.show_start(0)");
}

// Fills the field with values that cannot be mistaken for a cleared one, then holds the fade to
// look at the moment between the command and the midpoint.
TEST_F(GameRoutines, AbandonClearsTheFieldOnlyAtTheFadesMidpoint) {
    rig.start_day();
    rig.run_day_until(3.0);
    g().stock[SpriteArt::CHICKEN] = 4;
    g().group_bonus = 9;
    g().gifts->active_buffs.push_back({"partner_clones", 10.0, 10.0});
    ASSERT_FALSE(g().animals.empty());
    cmd("pause");
    cmd("exit");
    // Set only now, so that the pause and the exit question before it are not held up.
    rig.transition->hold = true;
    cmd("abandon");
    EXPECT_EQ(g().gifts->active_buffs.size(), 1u);
    EXPECT_TRUE(rig.transition->is_busy());
    // The state changes together with the clearing. Until then the day behind the fade still
    // stands, as it remains visible.
    EXPECT_EQ(g().state, State::EXIT_CONFIRM);
    EXPECT_FALSE(g().animals.empty());
    EXPECT_EQ(g().stock[SpriteArt::CHICKEN], 4);
    EXPECT_GT(g().elapsed, 2.9);
    // A second abandon during the fade is dropped: one fade was asked for.
    cmd("abandon");
    EXPECT_EQ(rig.log.count("transition.play_warm_fade()"), 1u);
    rig.log.clear();
    // Lets the held transition go on, which runs the work waiting for its midpoint before the
    // checks below.
    rig.transition->release();
    EXPECT_TRUE(g().animals.empty());
    EXPECT_EQ(g().stock[SpriteArt::CHICKEN], 0);
    EXPECT_EQ(g().group_bonus, 0);
    EXPECT_EQ(g().elapsed, 0.0);
    EXPECT_TRUE(g().gifts->active_buffs.empty());  // the gifts' field and buffs go with the day
    EXPECT_EQ(g().state, State::MENU);
    EXPECT_GE(rig.log.index_of("vfx.clear()"), 0);
    EXPECT_EQ(rig.log.calls.back(), "hud.show_start(1)");
    // An abandoned day must not count, so the number of days stays 0.
    EXPECT_EQ(g().profile->days, 0);  // not settled
}

// The state does not change until the midpoint, so it alone would let a second command through.
// The busy transition is what has to block it.
TEST_F(GameRoutines, ASecondStartOrMenuDuringAHeldTransitionIsDropped) {
    rig.transition->hold = true;
    cmd("start");
    EXPECT_EQ(g().state, State::MENU);  // unchanged until the iris midpoint
    cmd("start");
    // The log is counted while the iris is still held, so a second request could not have been
    // hidden by the first one finishing.
    EXPECT_EQ(rig.log.count("transition.play_iris_transition()"), 1u);
    rig.transition->release();
    EXPECT_EQ(g().state, State::ARMED);

    // "menu" from the results goes behind the fade to the title with its intro.
    rig.transition->hold = false;
    g().run_count = 1;
    rig.start_day();
    g()._settle();
    ASSERT_EQ(g().state, State::RESULTS);
    rig.transition->hold = true;
    rig.log.clear();
    cmd("menu");
    cmd("menu");
    // A different word is tried as well: the guard covers any pending transition, not just a
    // repeat of the same command. The counts below therefore expect one fade and no iris.
    cmd("start");
    EXPECT_EQ(rig.log.count("transition.play_warm_fade()"), 1u);
    EXPECT_EQ(rig.log.count("transition.play_iris_transition()"), 0u);
    EXPECT_EQ(g().state, State::RESULTS);
    rig.transition->release();
    EXPECT_EQ(g().state, State::MENU);
    EXPECT_EQ(rig.log.calls.back(), "hud.show_start(1)");

    // From the star chart at once, without a fade.
    rig.transition->hold = false;
    cmd("shop");
    rig.log.clear();
    cmd("menu");
    EXPECT_EQ(rig.log.count("transition.play_warm_fade()"), 0u);
    EXPECT_EQ(rig.log.calls.back(), "hud.show_start(0)");
}

// Sets every pending member at once, in combinations normal play need not reach, so that one close
// has to clear them whatever the state below.
TEST_F(GameRoutines, ClosingASubModalClearsWhatItLeftPendingAndShowsTheStatesScreen) {
    struct Case {
        State state;
        const char* screen;
    };
    const Case cases[] = {{State::RESULTS, "hud.show_results()"},
                          {State::SHOP, "hud.show_astrolabe("},
                          {State::PAUSED, "hud.show_pause(随时可调整设置或返回当前牧场)"},
                          {State::MENU, "hud.show_start(0)"}};
    for (const Case& c : cases) {
        g().state = c.state;
        g().sub_modal = Sub::PILGRIMAGE;
        g().records_open = true;
        g().pending_delete_slot = 2;
        g().pending_tech_refund = "N1_1";
        g().pilgrimage_armed_confirm = true;
        g().themes_from_settings = true;
        rig.log.clear();
        cmd("close_submodal");
        EXPECT_EQ(g().sub_modal, Sub::NONE);
        EXPECT_FALSE(g().records_open);
        EXPECT_EQ(g().pending_delete_slot, -1);
        EXPECT_TRUE(g().pending_tech_refund.empty());
        EXPECT_FALSE(g().pilgrimage_armed_confirm);
        EXPECT_FALSE(g().themes_from_settings);
        EXPECT_EQ(g().state, c.state);
        // The matching call must be the last one in the log, so no other screen may be shown over
        // it. The size is cast before the subtraction to keep the comparison signed.
        EXPECT_EQ(rig.log.index_of_prefix(c.screen), long(rig.log.calls.size()) - 1) << c.screen;
    }
}

TEST_F(GameRoutines, UnknownIdsDoOnlyWhatTheirWordSays) {
    // With the season cleared the pilgrimage screen can be opened, which the words with core ids
    // need.
    g().profile->season_cleared = true;
    cmd("pilgrimage");
    cmd("select_core:SC99");  // kept, then put back to the first core by the screen's routine
    EXPECT_EQ(rig.log.calls.back(), "hud.show_pilgrimage(cores,SC1,0,,1)");
    cmd("buy_core:SC99");
    EXPECT_EQ(rig.log.calls.back(), "hud.show_pilgrimage(cores,SC1,0,,1)");
    cmd("close_submodal");
    cmd("shop");
    rig.log.clear();
    cmd("refund_node:no_such_node");
    // The signal takes the same unknown id by another route than the command, and must be just as
    // silent.
    rig.hud->upgrade_chosen.emit("no_such_node");
    EXPECT_TRUE(rig.log.calls.empty());
    EXPECT_TRUE(g().notice.empty());
}

// The values arrive as JSON of any type, so each case sends something a careless conversion would
// store or throw on. The results are compared after the loop, which also shows that no later case
// disturbs an earlier one.
TEST_F(GameRoutines, SettingsValuesFromTheScreenAreReadSafely) {
    struct Case {
        const char* key;
        nlohmann::ordered_json value;
    };
    const Case cases[] = {
        {"float_text", 1.9},      // truncates to 1
        {"touch_offset", "2"},    // a text: unchanged
        {"master_vol", "loud"},   // unchanged
        {"music_vol", nullptr},   // unchanged
        {"active_slot", 2},       // not the screen's to change: a click and the settings saved
        {"touch_mode", -7},       // clamps to 0
    };
    cmd("settings");
    for (const Case& c : cases) {
        rig.log.clear();
        rig.hud->setting_changed.emit(c.key, c.value);
        // Even a value that is refused answers with a click and the settings screen, so the player
        // sees the real values again.
        EXPECT_EQ(rig.log.count("audio.play_sfx("), 1u) << c.key;
        EXPECT_EQ(rig.log.calls.back(), "hud.show_settings(1)") << c.key;
    }
    const Settings& s = g().settings;
    const Settings d = default_settings();
    EXPECT_EQ(s.float_text, 1);
    // Compared with the defaults and not with fixed numbers, so the test holds when a default
    // changes.
    EXPECT_EQ(s.touch_offset, d.touch_offset);
    EXPECT_EQ(s.master_vol, d.master_vol);
    EXPECT_EQ(s.music_vol, d.music_vol);
    EXPECT_EQ(s.active_slot, 0);
    EXPECT_EQ(g().active_slot, 0);
    EXPECT_EQ(s.touch_mode, 0);
}

// Builds a real App instead of the rig, because quitting is seen on the App. The data folder and
// the arguments are declared before it and so outlive it; the arguments must also be in place when
// the Game is made.
TEST(GameQuit, QuitEndsTheAppFromTheTitleButNeverUnderTheTestProfile) {
    for (const bool demo : {false, true}) {
        testing::TempDataDir dir;
        testing::ScopedArgs args(demo ? std::vector<std::string>{"--demo-test", "--seed=5"}
                                      : std::vector<std::string>{"--seed=5"});
        engine::App app;
        engine::AppConfig config;
        config.headless = true;
        ASSERT_TRUE(app.init(config));
        app.use_manual_clock();
        Game::Options options;
        options.app = &app;
        // The tree takes over the Game; the raw pointer is valid as long as the app, which lasts
        // to the end of this round of the loop.
        Game* g = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
        ASSERT_EQ(g->state, State::MENU);
        g->_command("quit");
        EXPECT_EQ(app.quitting(), !demo) << demo;
    }
}

TEST(GameLifecycle, NotificationsWaitForTheStartUp) {
    // Stands alone without a tree, so a notification that touched the profile or the screens too
    // early would show up here.
    Game g;  // never entered a tree
    g._notification(engine::Notification::APPLICATION_PAUSED);
    EXPECT_FALSE(g.application_paused);
}

// Uses both ways of leaving the app: losing focus, which pauses the day, and going to the
// background, which also sets application_paused.
TEST(GameLifecycle, LosingFocusPausesTheDayAndTheBackgroundIsRemembered) {
    GameRig rig;
    Game& g = rig.game();
    rig.start_day();
    rig.tree.notify_all(engine::Notification::APPLICATION_FOCUS_OUT);
    EXPECT_EQ(g.state, State::PAUSED);
    EXPECT_EQ(rig.log.calls.back(), "hud.show_pause(随时可调整设置或返回当前牧场)");
    // Armed days pause too.
    g.run_count = 0;
    g.state = State::MENU;
    g._command("start");
    ASSERT_EQ(g.state, State::ARMED);
    rig.tree.notify_all(engine::Notification::APPLICATION_PAUSED);
    EXPECT_EQ(g.state, State::PAUSED);
    EXPECT_EQ(g.pause_return_state, State::ARMED);
    EXPECT_TRUE(g.application_paused);
    rig.log.clear();
    rig.tree.notify_all(engine::Notification::APPLICATION_RESUMED);
    EXPECT_FALSE(g.application_paused);
    // Compares the whole log, so coming back may refresh the layout but must neither hide the
    // pause screen nor show another one.
    EXPECT_EQ(rig.log.calls, std::vector<std::string>{"hud.apply_safe_layout()"});
    EXPECT_EQ(g.state, State::PAUSED);  // the player resumes
}

TEST(GameLifecycle, LosingFocusBetweenDaysSavesAProfileWithProgressButNotTheTestProfile) {
    {
        testing::TempDataDir dir;
        testing::RigConfig config;
        // These arguments leave out the switch for the test profile, so this rig writes real save
        // files. The second block keeps the rig's own configuration and must write none.
        config.args = {"--seed=4"};
        GameRig rig(config);
        rig.tree.notify_all(engine::Notification::APPLICATION_FOCUS_OUT);
        EXPECT_TRUE(dir.files().empty());  // nothing worth a file yet
        // Forty coins are enough to count as progress; the same notification that wrote nothing
        // before now leaves exactly one file.
        rig.game().profile->coins = 40;
        rig.tree.notify_all(engine::Notification::APPLICATION_FOCUS_OUT);
        EXPECT_EQ(dir.files(), std::vector<std::string>{std::string(SAVE_PATH)});
        // Reads the amount back through the slot summary, so the file is shown to hold the profile
        // and not merely to exist.
        EXPECT_EQ(slot_summary(0).coins, 40);
    }
    {
        testing::TempDataDir dir;
        GameRig rig;
        rig.game().profile->coins = 40;
        rig.tree.notify_all(engine::Notification::APPLICATION_FOCUS_OUT);
        // Neither the folder nor the in-memory slots may take the profile, although it has the
        // same forty coins that led to a save above.
        EXPECT_TRUE(dir.files().empty());
        EXPECT_TRUE(rig.game().test_slots.empty());
    }
}

}  // namespace
}  // namespace wendleby
