// The between-day changes: the star chart's tips and hand-overs, purchases, the tech refund, the ring
// unseal, the filter, themes, star cores, the festival switch and the tool, each with its notice and sound;
// every transaction restoring the profile when its save fails; the pilgrimage; and the festival ceremony
// and the seal notice on the results. Driven through the interface's signals.
#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "data/save_slots.hpp"
#include "workday/fakes.hpp"
#include "workday/flow_profiles.hpp"

namespace wendleby {
namespace {

using State = Game::State;
using Sub = Game::SubModal;
using testing::GameRig;

// The result of the lookup is used unchecked, so the id must be one the definitions know. Taking
// names from there keeps the expected notices right when a node is renamed.
std::string node_name(const Progression& p, std::string_view id) {
    return std::string(p.definitions.find(id)->name);
}

std::string theme_name(std::string_view id) {
    return std::string(Themes::theme_def(id).name);
}

// gtest builds a new fixture for each test, so each starts with its own game, log and slots. Most
// steps go through the interface's signals, as a player's would; fields are set directly only to
// prepare a situation.
class GameShop : public ::testing::Test {
  protected:
    Game& g() { return rig.game(); }
    Progression& p() { return *rig.game().profile; }
    void cmd(const std::string& word) { rig.hud->command.emit(word); }
    // Needs at least one logged call; do not use it straight after clearing the log.
    std::string last() const { return rig.log.calls.back(); }
    GameRig rig;
};

TEST_F(GameShop, TheFirstVisitShowsItsTipOnceAndAReadySealTipComesFirst) {
    cmd("shop");
    // The fields are the notice handed over, the ring just unsealed, the tip, a flag for the seal
    // tip, the node just bought and whether that purchase maxed it.
    EXPECT_EQ(last(), "hud.show_astrolabe(,0,点发光节点升级 · 双指缩放 · 再点快升,0,,0)");
    EXPECT_EQ(g().test_slots.count(0), 1u);  // the mark is saved
    cmd("back");
    cmd("shop");
    EXPECT_EQ(last(), "hud.show_astrolabe(,0,,0,,0)");

    GameRig ready;
    // Both tips are now due. Each visit shows one: the seal tip, then the first-visit tip, then
    // none. The flag in the fourth field belongs to the tip and not to the seal, which is still
    // ready on the second visit when the flag is back to 0.
    testing::ready_next_seal(*ready.game().profile);
    ready.hud->command.emit("shop");
    EXPECT_EQ(ready.log.calls.back(), "hud.show_astrolabe(,0,✨ 惊兔印章已达标！点正南印章破锁,1,,0)");
    ready.hud->command.emit("back");
    ready.hud->command.emit("shop");
    EXPECT_EQ(ready.log.calls.back(), "hud.show_astrolabe(,0,点发光节点升级 · 双指缩放 · 再点快升,0,,0)");
    ready.hud->command.emit("back");
    ready.hud->command.emit("shop");
    EXPECT_EQ(ready.log.calls.back(), "hud.show_astrolabe(,0,,0,,0)");
}

TEST_F(GameShop, AnUnsealAndAMaxingPurchaseAreHandedToTheNextStarChartOnce) {
    testing::ready_next_seal(p());
    // Marks both tips as seen, so the tip field stays empty and the expected calls show only what
    // is handed over.
    p().tutorial_flags = {"first_seal", "shop_open"};
    cmd("shop");
    cmd("unseal_ring");
    EXPECT_EQ(p().unlocked_ring, 2);
    EXPECT_EQ(last(), "hud.show_astrolabe(星环破锁！Ⅱ · 惊兔原野 已解封,2,,0,,0)");
    EXPECT_GE(rig.log.index_of_prefix("audio.play_sfx(unseal,UI,"), 0);
    cmd("back");
    cmd("shop");
    // The notice stays until something replaces it, but the ring number is used up by the first
    // chart that shows it.
    EXPECT_EQ(last(), "hud.show_astrolabe(星环破锁！Ⅱ · 惊兔原野 已解封,0,,0,,0)");

    // E5 (the geese) has one rank: buying it maxes it.
    testing::make_buyable(p(), "E5");
    // Guards the premise: with more ranks the purchase would not max the node and the final 1
    // expected below would be wrong.
    ASSERT_EQ(p().definitions.find("E5")->rank_count(), 1);
    rig.hud->upgrade_chosen.emit("E5");
    EXPECT_EQ(last(), "hud.show_astrolabe(" + node_name(p(), "E5") + "已升级,0,,0,E5,1)");
    cmd("back");
    cmd("shop");
    EXPECT_EQ(last(), "hud.show_astrolabe(" + node_name(p(), "E5") + "已升级,0,,0,,0)");
}

TEST_F(GameShop, RefusedChangesSaveNothingAndSetNoNotice) {
    // An old notice makes any overwrite visible, which an empty one would not if a refusal cleared
    // it.
    g().notice = "旧通知";
    cmd("shop");
    rig.log.clear();
    // Opening the chart has already saved the tip's mark, so the slots are emptied here; whatever
    // appears in them later comes from a refused change.
    g().test_slots.clear();
    rig.hud->upgrade_chosen.emit("N1_1");  // an empty wallet
    rig.hud->upgrade_chosen.emit("no_such_node");
    cmd("unseal_ring");  // the seal is not ready
    rig.hud->plan_changed.emit("tool", 3);  // not owned
    rig.hud->plan_changed.emit("color", 0);
    cmd("refund_all_tech");  // nothing to take back
    // The streamed message is evaluated only when the check fails, so front() is not called on the
    // empty log.
    EXPECT_TRUE(rig.log.calls.empty()) << rig.log.calls.front();
    // Refused themes and cores show their screen again.
    cmd("themes");
    rig.hud->command.emit("select_theme:creek_valley");
    EXPECT_EQ(last(), "hud.show_themes(0,0)");
    EXPECT_EQ(p().selected_theme, "qinghe");
    cmd("close_submodal");
    p().season_cleared = true;
    cmd("pilgrimage");
    rig.hud->command.emit("buy_core:SC1");
    // The refused core comes back on the cores tab, with the old notice still in place.
    EXPECT_EQ(last(), "hud.show_pilgrimage(cores,SC1,0,旧通知,0)");
    EXPECT_TRUE(g().test_slots.empty());
    EXPECT_EQ(g().notice, "旧通知");
    // A purchase waits for the star chart with nothing over it; a tool for the title, results or chart.
    testing::make_buyable(p(), "N1_1");
    // The node can be paid for now, so the screen lying over the chart is the only thing left to
    // refuse it.
    g().sub_modal = Sub::PILGRIMAGE;
    rig.hud->upgrade_chosen.emit("N1_1");
    EXPECT_EQ(p().level("N1_1"), 0);
    // Owning the tool leaves the paused state as the only reason for the refusal.
    p().set_stat_level("S1", 1);
    g().state = State::PAUSED;
    rig.hud->plan_changed.emit("tool", 1);
    EXPECT_EQ(p().tool_index, 0);
}

// One change between days: how it is set up, what it does, the notice and sound it reports.
struct Report {
    const char* what;
    // Brings a new game to the point just before the change, with the right screen open; saves and
    // sounds made here are not counted.
    std::function<void(Game&)> setup;
    // Makes the one change under test, through the interface's signals.
    std::function<void(GameRig&)> act;
    // Worked out after the change from the profile, because some notices contain names that are
    // looked up.
    std::function<std::string(const Progression&)> notice;
    const char* sound;
};

// The same list serves the test where saving works and the one where it fails, so a row added here
// is checked for its report as well as for its rollback. A row's setup must therefore work under
// both profiles.
std::vector<Report> reports() {
    // Marks the tips as seen before opening the chart, so that no tip has to be recorded in the
    // save.
    auto in_shop = [](Game& g) {
        g.profile->tutorial_flags = {"first_seal", "shop_open"};
        g._show_shop();
    };
    // Keeps only the pointer, so pass string literals: they outlive this function, while a
    // temporary string's text would not.
    auto word = [](const char* w) { return [w](GameRig& rig) { rig.hud->command.emit(w); }; };
    auto buy = [](const char* id) { return [id](GameRig& rig) { rig.hud->upgrade_chosen.emit(id); }; };
    auto text = [](const char* t) { return [t](const Progression&) { return std::string(t); }; };
    return {
        {"the festival node",
         [in_shop](Game& g) {
             testing::make_buyable(*g.profile, "X3");
             // Without this the purchase would also unlock the waiting themes and add them to the
             // notice, as the next row shows.
             g.profile->sync_theme_unlocks();  // ring VII already lists every theme
             in_shop(g);
         },
         buy("X3"), text("大丰收庆典已解锁并默认开启！90 秒达 1,500 万金即通关"), "upgrade"},
        {"the festival node on a profile whose themes wait for a sync",
         [in_shop](Game& g) {
             testing::make_buyable(*g.profile, "X3");
             in_shop(g);
         },
         buy("X3"),
         [](const Progression&) {
             // Three themes come at once: the notice names the last of them.
             return "大丰收庆典已解锁并默认开启！90 秒达 1,500 万金即通关 · 解锁风貌【" + theme_name("festival_manor") +
                    "】";
         },
         "upgrade"},
        {"a partner",
         [in_shop](Game& g) {
             testing::make_buyable(*g.profile, "S2");
             in_shop(g);
         },
         buy("S2"), [](const Progression& p) { return node_name(p, "S2") + "已加入牧场伙伴阵容"; }, "equip"},
        {"a tool",
         [in_shop](Game& g) {
             testing::make_buyable(*g.profile, "S1");
             in_shop(g);
         },
         buy("S1"), [](const Progression& p) { return node_name(p, "S1") + "已解锁并自动装备"; }, "equip"},
        {"another node",
         [in_shop](Game& g) {
             testing::make_buyable(*g.profile, "N1_1");
             in_shop(g);
         },
         buy("N1_1"), [](const Progression& p) { return node_name(p, "N1_1") + "已升级"; }, "upgrade"},
        {"ring II",
         [in_shop](Game& g) {
             testing::ready_next_seal(*g.profile);
             in_shop(g);
         },
         word("unseal_ring"), text("星环破锁！Ⅱ · 惊兔原野 已解封"), "unseal"},
        {"ring III",
         [in_shop](Game& g) {
             // The first seal is made ready and broken to reach ring II; the second is made ready
             // and left for the command, which opens ring III and a theme with it.
             testing::ready_next_seal(*g.profile);
             g.profile->unseal_next_ring();
             testing::ready_next_seal(*g.profile);
             in_shop(g);
         },
         word("unseal_ring"), text("星环破锁！Ⅲ · 飞鹅溪谷 已解封 · 解锁风貌【溪畔风车谷】"), "unseal"},
        {"the filter",
         [in_shop](Game& g) {
             // The filter is on by default once its node is owned, so the first toggle pauses it.
             g.profile->set_stat_level("E15", 1);
             in_shop(g);
         },
         word("toggle_filter"), text("精牧筛选：已暂停（恢复常态配比）"), "toggle_off"},
        {"the filter back on",
         [in_shop](Game& g) {
             g.profile->set_stat_level("E15", 1);
             g.profile->filter_enabled = false;
             in_shop(g);
         },
         word("toggle_filter"), text("精牧筛选：已开启（压低过季占比）"), "toggle_on"},
        {"a theme",
         [](Game& g) {
             g.profile->unlocked_themes.push_back("creek_valley");
             g._command("themes");
         },
         word("select_theme:creek_valley"), [](const Progression&) { return "已切换牧场风貌：" + theme_name("creek_valley"); },
         "equip"},
        {"a star core",
         [](Game& g) {
             // Enough seals to pay for the first level of the core.
             g.profile->season_seals = 50;
             g._command("pilgrimage");
         },
         word("buy_core:SC1"),
         [](const Progression&) { return std::string(Seasons::core_def("SC1").name) + " 已强化至 Lv1"; }, "upgrade"},
        {"the season's tech",
         [in_shop](Game& g) {
             testing::make_buyable(*g.profile, "N1_1");
             g.profile->buy("N1_1");
             in_shop(g);
             // This only asks for confirmation; the refund itself happens on the confirming
             // command, which is the change under test.
             g._command("refund_all_tech");
         },
         word("confirm_tech_refund"), text("本季科技已重置，花费已退回"), "toggle_off"},
        {"one node's rank",
         [in_shop](Game& g) {
             testing::make_buyable(*g.profile, "N1_1");
             g.profile->buy("N1_1");
             in_shop(g);
             // Asks about a single node. The same confirming command follows as for the whole
             // season's tech, so the pending request decides what is refunded and which notice
             // appears.
             g._command("refund_node:N1_1");
         },
         word("confirm_tech_refund"), text("科技等级已撤销，花费已退回"), "toggle_off"},
        {"the festival on",
         [](Game& g) {
             // Setting the level directly leaves the festival off, whereas buying the node would
             // have turned it on.
             g.profile->set_stat_level("X3", 1);
             g._show_start();
         },
         word("festival"), text("已开启大丰收庆典模式"), "toggle_on"},
        {"the festival off",
         [](Game& g) {
             g.profile->set_stat_level("X3", 1);
             g.profile->festival = true;
             g._show_start();
         },
         word("festival"), text("已切回常规工作日模式"), "toggle_off"},
        {"the tool",
         [](Game& g) {
             g.profile->set_stat_level("S1", 1);
             g._show_start();
         },
         [](GameRig& rig) { rig.hud->plan_changed.emit("tool", 1); }, text("已切换工具：麻绳套索"), "equip"},
        {"the tool already equipped",
         [](Game& g) { g._show_start(); },
         [](GameRig& rig) { rig.hud->plan_changed.emit("tool", 0); }, text("已切换工具：牧场手掌"), "equip"},
    };
}

TEST(GameChanges, EveryChangeReportsItsNoticeAndSoundAndIsSaved) {
    for (const Report& r : reports()) {
        GameRig rig;
        Game& g = rig.game();
        r.setup(g);
        // Cleared after the setup and before the change, so the entry found below must have been
        // written by the change itself.
        g.test_slots.clear();
        rig.log.clear();
        r.act(rig);
        EXPECT_EQ(g.notice, r.notice(*g.profile)) << r.what;
        EXPECT_EQ(rig.log.count(std::string("audio.play_sfx(") + r.sound + ",UI,"), 1u) << r.what;
        // Stops before the next line, where operator[] would quietly add an empty entry for a
        // missing slot.
        ASSERT_EQ(g.test_slots.count(0), 1u) << r.what;
        // Equality with the live profile shows that the save came after the last edit of the
        // change, not halfway through it.
        EXPECT_EQ(g.test_slots[0], g.profile->snapshot()) << r.what;
        // The change's screen shows the notice again (the star chart, the title, the themes or the cores).
        const std::string& shown = rig.log.calls.back();
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_TRUE(shown.rfind("hud.show_", 0) == 0) << r.what << ": " << shown;
    }
}

// Saving fails: a directory stands where the slot's temporary file is written.
class GameChangesOnDisk : public ::testing::Test {
  protected:
    // The rig is built in the body, after the temporary directory and the arguments are ready.
    // Being a pointer, it can also be replaced for each change. Members are destroyed in reverse
    // order, so the game goes before its directory.
    GameChangesOnDisk() {
        config.args = {"--seed=3"};
        rig = std::make_unique<GameRig>(config);
    }
    // A directory cannot be opened for writing as a file, so the save fails at its first step.
    // Only the file of the first slot is blocked.
    void block_saves() { ASSERT_EQ(::mkdir((dir.path + std::string(SAVE_PATH) + ".tmp").c_str(), 0755), 0); }
    testing::TempDataDir dir;
    testing::RigConfig config;
    std::unique_ptr<GameRig> rig;
};

TEST_F(GameChangesOnDisk, AFailedSaveRestoresTheProfileOfEveryTransaction) {
    block_saves();
    for (const Report& r : reports()) {
        // Each change gets its own game, so nothing left by one rollback can reach the next row.
        rig = std::make_unique<GameRig>(config);
        Game& g = rig->game();
        ASSERT_FALSE(g.test_profile);
        r.setup(g);
        // A rollback restores the profile from a snapshot, which may settle some fields
        // differently from the direct edits of the setup. Passing through it once beforehand
        // leaves the failed change as the only possible source of a difference.
        g.profile->restore(g.profile->snapshot());  // as a file would give it back
        g.notice = "旧通知";
        const ProfileDocument before = g.profile->snapshot();
        rig->log.clear();
        r.act(*rig);
        EXPECT_EQ(g.notice, "保存失败，请重试") << r.what;
        EXPECT_EQ(g.profile->snapshot(), before) << r.what;
        // The success sound must wait for the save, or a change that is taken back would still be
        // heard.
        EXPECT_EQ(rig->log.count("audio.play_sfx("), 0u) << r.what;
        EXPECT_TRUE(rig->log.calls.back().rfind("hud.show_", 0) == 0) << r.what;
    }
}

TEST_F(GameChangesOnDisk, APilgrimageThatCannotBeSavedStaysArmedAndTheNextPressRetries) {
    Game& g = rig->game();
    Progression& p = *g.profile;
    p.season_cleared = true;
    p.season_days = 20;
    p.season_clear_day = 12;
    p.coins = 3'000'000;
    p.restore(p.snapshot());  // as a file would give it back
    block_saves();
    rig->hud->command.emit("pilgrimage");
    EXPECT_EQ(rig->log.calls.back(), "hud.show_pilgrimage(pilgrimage,SC1,0,,1)");
    rig->hud->command.emit("pilgrimage_confirm");
    // The first press only arms the confirmation; the second one carries out the pilgrimage and
    // meets the blocked save.
    EXPECT_TRUE(g.pilgrimage_armed_confirm);
    const ProfileDocument before = p.snapshot();
    rig->hud->command.emit("pilgrimage_confirm");
    EXPECT_EQ(g.profile->snapshot(), before);
    EXPECT_EQ(g.notice, "巡礼保存失败，请重试");
    // Staying armed is what lets the next press try again without asking once more.
    EXPECT_TRUE(g.pilgrimage_armed_confirm);
    EXPECT_EQ(rig->log.calls.back(), "hud.show_pilgrimage(pilgrimage,SC1,1,巡礼保存失败，请重试,1)");

    // Saving works again: the very next press performs it.
    ASSERT_EQ(::rmdir((dir.path + std::string(SAVE_PATH) + ".tmp").c_str()), 0);
    // Read before the press, because the pilgrimage resets the season from which the preview is
    // calculated.
    const int64_t earned = g.profile->preview_pilgrimage().total;
    // A value other than zero, so that the reset checked below can be seen.
    g.run_count = 3;
    rig->log.clear();
    rig->hud->command.emit("pilgrimage_confirm");
    EXPECT_EQ(g.profile->season_count, 1);
    EXPECT_EQ(g.run_count, 0);
    EXPECT_EQ(g.state, State::MENU);
    EXPECT_EQ(g.sub_modal, Sub::PILGRIMAGE);
    EXPECT_FALSE(g.pilgrimage_armed_confirm);
    // Seasons are counted from 0 in the profile and from 1 in the text, so a season_count of 1
    // reads as season 2.
    const std::string notice = "换季巡礼完成！+" + std::to_string(earned) + " 丰收印记 · 进入第 2 季 " +
                               std::string(g.profile->season_display_name());
    EXPECT_EQ(g.notice, notice);
    EXPECT_EQ(rig->log.calls.back(), "hud.show_pilgrimage(cores,SC1,0," + notice + ",1)");
    EXPECT_EQ(rig->log.count("audio.play_sfx(unseal,UI,"), 1u);
    // Reads the slot's file, which shows that the new season reached the disk and not just the
    // profile in memory.
    EXPECT_EQ(slot_summary(0).season_count, 1);
    // The cores tab lies over the title: closing it shows the title.
    rig->hud->command.emit("close_submodal");
    EXPECT_EQ(rig->log.calls.back(), "hud.show_start(0)");
}

TEST_F(GameChangesOnDisk, AFestivalSwitchThatCannotBeSavedFlipsBack) {
    Game& g = rig->game();
    g.profile->set_stat_level("X3", 1);
    block_saves();
    rig->hud->command.emit("festival");
    EXPECT_FALSE(g.profile->festival);
    EXPECT_EQ(g.notice, "保存失败，请重试");
    EXPECT_EQ(rig->log.calls.back(), "hud.show_start(0)");
    // The logged call does not carry the notice, so it is read from the plan handed to the title.
    EXPECT_EQ(rig->hud->last_plan.notice, "保存失败，请重试");
}

// Every test here owns the festival node, without which a day could not be a festival.
class GameCeremony : public ::testing::Test {
  protected:
    GameCeremony() { rig.game().profile->set_stat_level("X3", 1); }
    // A festival day settled with gold at or above the goal (or below it).
    void festival_day(bool won) {
        Game& g = rig.game();
        g.profile->festival = true;
        rig.start_day();
        // In a helper a failed ASSERT leaves only the helper; the calling test goes on.
        ASSERT_TRUE(g.festival_day);
        // The goal is 15,000,000, so 16,200,000 raw clears it with room to spare and 1,000 stays
        // far below it.
        g.raw_value = won ? 16'200'000 : 1'000;
        g._settle();
        ASSERT_EQ(g.state, State::RESULTS);
    }
    Game& g() { return rig.game(); }
    GameRig rig;
};

TEST_F(GameCeremony, AWonFestivalOpensTheCeremonyOncePerSeason) {
    festival_day(true);
    ASSERT_EQ(rig.hud->ceremonies.size(), 1u);
    // The ceremony takes the place of the results, which wait until the player leaves it.
    EXPECT_TRUE(rig.hud->results.empty());
    EXPECT_EQ(g().sub_modal, Sub::FESTIVAL_CEREMONY);
    // The mark holds the number of the season, here 0 for the first, so a later season can have
    // its own ceremony.
    EXPECT_EQ(g().profile->ceremony_shown_season, 0);
    EXPECT_EQ(g().test_slots[0]["ceremony_shown_season"], 0);  // the mark is saved
    const CeremonyInfo& info = rig.hud->ceremonies.front();
    EXPECT_EQ(info.season_count, 0);
    EXPECT_EQ(info.season_name, "首季·原野");
    EXPECT_EQ(info.next_season_name, std::string(g().profile->next_season_rule().name));
    EXPECT_EQ(info.season_days, 1);
    EXPECT_EQ(info.festival_gold, g().income);
    EXPECT_GE(info.festival_gold, 15'000'000);
    EXPECT_EQ(info.festival_goal, 15'000'000);
    EXPECT_EQ(info.preview, g().profile->preview_pilgrimage());

    rig.hud->command.emit("ceremony_stay");
    ASSERT_EQ(rig.hud->results.size(), 1u);
    EXPECT_EQ(rig.hud->results.back().notice, "已留在本季，可随时在「巡礼」开启下一季");
    EXPECT_EQ(g().sub_modal, Sub::NONE);

    // A second won festival in the same season: the plain results.
    festival_day(true);
    // The season has not changed, so its mark still matches and the count stays at one although
    // this day was won too.
    EXPECT_EQ(rig.hud->ceremonies.size(), 1u);
    EXPECT_EQ(rig.hud->results.size(), 2u);
    EXPECT_TRUE(rig.hud->results.back().festival_won);
}

TEST_F(GameCeremony, TheCeremonyLeadsToThePilgrimageAndItsBackKeyToThePlainResults) {
    festival_day(true);
    rig.hud->command.emit("ceremony_pilgrimage");
    EXPECT_EQ(g().sub_modal, Sub::PILGRIMAGE);
    EXPECT_EQ(rig.log.calls.back().rfind("hud.show_pilgrimage(pilgrimage,SC1,0,", 0), 0u);
    // Going back from the pilgrimage does not return to the ceremony it was opened from, which is
    // why its count stays at one below.
    rig.tree.push_input(engine::InputEvent::back_request());
    EXPECT_EQ(g().sub_modal, Sub::NONE);
    EXPECT_EQ(rig.hud->results.size(), 1u);
    EXPECT_EQ(rig.hud->ceremonies.size(), 1u);
}

TEST_F(GameCeremony, TheResultsTellOfAReadySealUnlessANoticeSaysMore) {
    festival_day(false);
    EXPECT_TRUE(rig.hud->ceremonies.empty());
    EXPECT_FALSE(rig.hud->results.back().festival_won);
    EXPECT_EQ(rig.log.count("audio.play_sfx(leader_clear,"), 0u);
    EXPECT_EQ(rig.hud->results.back().notice, "");

    // The seal is made ready only after the settlement, so the results are shown a second time to
    // pick it up.
    testing::ready_next_seal(*g().profile);
    g()._show_results();
    EXPECT_EQ(rig.hud->results.back().notice, "✨ 惊兔印章 已达标！前往牧场科技手动破锁");
    // The results have room for one notice, and the failed save matters more than a seal that
    // stays ready.
    g().notice = "结算尚未保存";
    g()._show_results();
    EXPECT_EQ(rig.hud->results.back().notice, "结算尚未保存");
}

}  // namespace
}  // namespace wendleby
