// The save-slot flows through the interface's slot_action: summaries and the first empty slot, loading,
// creating, deleting (and a deletion that fails), a switch whose outgoing profile cannot be saved, fresh
// starts refused on slots in use, and the profile reset.
#include <sys/stat.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "data/save_slots.hpp"
#include "data/settings.hpp"
#include "engine/files.hpp"
#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using State = Game::State;
using Sub = Game::SubModal;
using testing::GameRig;

// Going through snapshot gives the whole stored form, so comparing a slot with with_coins(20)
// checks every stored field and not just the coins.
ProfileDocument with_coins(int64_t coins) {
    Progression p;
    p.coins = coins;
    return p.snapshot();
}

// A controller outside the test profile, on a data directory of its own.
class GameSlotsOnDisk : public ::testing::Test {
  protected:
    // The rig is built in the body, once dir exists, so the controller's start-up already finds
    // the temporary data directory. Only a seed is passed, which keeps the game out of the test
    // profile and makes it use real files.
    GameSlotsOnDisk() {
        testing::RigConfig config;
        config.args = {"--seed=8"};
        rig = std::make_unique<GameRig>(config);
    }
    // This body runs before rig and dir are destroyed. The inner file has to go first, because
    // rmdir takes only an empty directory.
    ~GameSlotsOnDisk() override {
        for (const std::string& d : nested_) {
            std::remove((d + "/keep").c_str());
            ::rmdir(d.c_str());
        }
    }
    Game& g() { return rig->game(); }
    // Emits the interface's signal instead of calling Game, so the checks in front of the slot
    // actions are exercised too.
    void slot(const std::string& action, int index) { rig->hud->slot_action.emit(action, index); }
    // The parts are joined without a separator, so dir.path has to end in a slash.
    std::string path(std::string_view name) const { return dir.path + std::string(name); }
    // Saves a profile with these coins into the slot's file.
    void write_slot(int index, int64_t coins) {
        // A separate Progression does the writing, which leaves the live profile as it was. The
        // ASSERT returns from this helper alone; the calling test goes on after it.
        Progression p;
        p.coins = coins;
        ASSERT_TRUE(p.save_profile(slot_path(index)));
    }
    // A directory that no removal can take, standing at name.
    void undeletable(const std::string& name) {
        // The file inside is what makes it work: neither remove nor rmdir takes a directory that
        // is not empty.
        const std::string d = path(name);
        ASSERT_EQ(::mkdir(d.c_str(), 0755), 0);
        std::FILE* f = std::fopen((d + "/keep").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        nested_.push_back(d);
    }
    // A save writes its temporary file first. With a directory standing at that path it cannot be
    // opened, so the save fails while the slot's own file stays readable.
    void block_saves_of(int index) {
        ASSERT_EQ(::mkdir(path(slot_path(index) + ".tmp").c_str(), 0755), 0);
    }
    // Declared before rig, so it is constructed first and destroyed last, and the directory
    // outlives the game that uses it.
    testing::TempDataDir dir;
    std::unique_ptr<GameRig> rig;

  private:
    std::vector<std::string> nested_;
};

// Slot 0 is active, so its state comes from the live profile while 1 and 2 come from test_slots. A
// slot counts as used only when its profile holds something: the stored but blank slot 2 is still
// returned, and -1 comes back once all three hold coins.
TEST(GameSlots, TheFirstEmptySlotUnderTheTestProfile) {
    GameRig rig;
    Game& g = rig.game();
    EXPECT_EQ(g._find_empty_slot(), 0);  // a fresh live profile is no ranch yet
    g.profile->coins = 10;
    g.test_slots[1] = with_coins(20);
    g.test_slots[2] = Progression().snapshot();  // stored, but with nothing in it
    EXPECT_EQ(g._find_empty_slot(), 2);
    g.test_slots[2] = with_coins(30);
    EXPECT_EQ(g._find_empty_slot(), -1);
    rig.hud->command.emit("new_game");
    EXPECT_EQ(rig.log.calls.back(), "hud.show_new_game(-1,0)");
    rig.hud->command.emit("saves");
    // The first argument has one digit for each slot, 1 where a ranch is found, so 111 means all
    // three are in use.
    EXPECT_EQ(rig.log.calls.back(), "hud.show_saves(111,0)");
    EXPECT_EQ(rig.hud->last_slots[1].coins, 20);
    EXPECT_EQ(rig.hud->last_slots[0].coins, 10);
}

TEST_F(GameSlotsOnDisk, TheFirstEmptySlotReadsTheFilesAndTheLiveProfile) {
    write_slot(1, 5);
    EXPECT_EQ(g()._find_empty_slot(), 0);
    g().profile->coins = 7;  // the live profile counts before it is saved
    EXPECT_EQ(g()._find_empty_slot(), 2);
    write_slot(2, 9);
    EXPECT_EQ(g()._find_empty_slot(), -1);
    const auto slots = g()._slot_summaries();
    // This test saves nothing to slot 0, so the 7 can only have come from the live profile.
    EXPECT_EQ(slots[0].coins, 7);
    EXPECT_EQ(slots[2].coins, 9);
}

// The 77 coins exist in memory only. Reading the slot again would lose them, so finding 77
// afterwards shows that the load went straight on to the day.
TEST(GameSlots, LoadingTheActiveSlotStartsADayWithoutReloadingIt) {
    GameRig rig;
    Game& g = rig.game();
    g.profile->coins = 77;  // never saved
    rig.hud->command.emit("saves");
    rig.log.clear();
    rig.hud->slot_action.emit("load", 0);
    // A result of 0 from rfind with start 0 means "begins with", which leaves the remaining sound
    // arguments open.
    EXPECT_EQ(rig.log.calls.front().rfind("audio.play_sfx(click,UI,", 0), 0u);
    EXPECT_EQ(g.state, State::ARMED);
    EXPECT_EQ(g.sub_modal, Sub::NONE);
    EXPECT_EQ(g.profile->coins, 77);
}

// Two separate drops: a known action while another screen is up, then an unknown action on the
// right screen. A pending_delete_slot of -1 means no deletion is waiting.
TEST(GameSlots, SlotActionsWaitForThePlayScreenAndUnknownOnesDoNothing) {
    GameRig rig;
    Game& g = rig.game();
    g.sub_modal = Sub::TAPTAP_PLAY;
    rig.log.clear();
    rig.hud->slot_action.emit("delete", 1);
    g.sub_modal = Sub::SAVES;
    rig.hud->slot_action.emit("rename", 1);
    EXPECT_TRUE(rig.log.calls.empty());
    EXPECT_EQ(g.pending_delete_slot, -1);
}

TEST_F(GameSlotsOnDisk, LoadingAnotherSlotSavesTheCurrentOneFirst) {
    write_slot(1, 300);
    g().profile->coins = 50;
    // The 50 coins have not been saved yet. The switch has to write them to slot 0 before the 300
    // of slot 1 replace the live profile. Notices count slots from one, so index 1 reads as 2.
    slot("load", 1);
    EXPECT_EQ(g().active_slot, 1);
    EXPECT_EQ(g().profile->coins, 300);
    EXPECT_EQ(g().notice, "已载入存档 2");
    EXPECT_EQ(rig->log.calls.back(), "hud.show_start(0)");
    EXPECT_EQ(slot_summary(0).coins, 50);
    EXPECT_EQ(load_settings().active_slot, 1);
    EXPECT_EQ(g().run_count, 0);  // the next day waits armed

    slot("new", 2);
    EXPECT_EQ(g().notice, "已创建新牧场 · 存档 3");
    EXPECT_EQ(g().active_slot, 2);
    EXPECT_FALSE(g().profile->has_progress());
    EXPECT_EQ(slot_summary(1).coins, 300);
}

TEST_F(GameSlotsOnDisk, DeletingTheActiveSlotLeavesAFreshProfileOnTheSavesScreen) {
    g().profile->coins = 60;
    ASSERT_TRUE(g()._save_profile());
    // With a nonzero count a start goes straight into a running day. Ending in ARMED at the bottom
    // therefore shows that the deletion put the count back to 0.
    g().run_count = 2;
    rig->hud->command.emit("saves");
    EXPECT_EQ(rig->log.calls.back(), "hud.show_saves(100,0)");
    // The action only asks; nothing is removed until confirm_delete_slot arrives.
    slot("delete", 0);
    EXPECT_EQ(rig->log.calls.back(), "hud.show_delete_slot_confirmation(0)");
    rig->hud->command.emit("confirm_delete_slot");
    EXPECT_EQ(g().notice, "已删除存档 1");
    EXPECT_EQ(rig->log.calls.back(), "hud.show_saves(000,0)");
    EXPECT_EQ(g().sub_modal, Sub::SAVES);
    EXPECT_EQ(g().pending_delete_slot, -1);
    EXPECT_EQ(g().profile->coins, 0);
    EXPECT_EQ(g().active_slot, 0);
    EXPECT_TRUE(dir.files().empty());  // the slot's files are gone and the settings were not written
    rig->hud->command.emit("close_submodal");
    rig->hud->command.emit("start");
    EXPECT_EQ(g().state, State::ARMED);
}

TEST_F(GameSlotsOnDisk, ASlotThatCannotBeDeletedIsKeptWhole) {
    g().profile->coins = 60;
    ASSERT_TRUE(g()._save_profile());
    // Put up after the save, so only the deletion meets it. Deleting covers the backup as well as
    // the main file, and when one cannot go the other must still be readable: the summary has to
    // show 60 afterwards.
    undeletable(slot_path(0) + ".bak");
    slot("delete", 0);
    rig->hud->command.emit("confirm_delete_slot");
    EXPECT_EQ(g().notice, "删除存档失败，请重试");
    EXPECT_EQ(rig->log.calls.back(), "hud.show_saves(100,0)");
    EXPECT_EQ(g().profile->coins, 60);
    EXPECT_EQ(slot_summary(0).coins, 60);
}

TEST_F(GameSlotsOnDisk, ASwitchWhoseOutgoingProfileCannotBeSavedDoesNotHappen) {
    write_slot(1, 300);
    g().profile->coins = 50;  // a settlement the file does not hold yet
    block_saves_of(0);
    for (const auto& [action, target] : {std::pair{"load", 1}, std::pair{"new", 2}}) {
        rig->log.clear();
        // Cleared on each pass, so the second action cannot succeed on the notice left by the
        // first.
        g().notice.clear();
        slot(action, target);
        EXPECT_EQ(g().active_slot, 0) << action;
        EXPECT_EQ(g().settings.active_slot, 0) << action;
        EXPECT_EQ(g().profile->coins, 50) << action;
        EXPECT_EQ(g().notice, "保存失败，请重试") << action;
        // Slot 0 has no file here, yet its digit is 1 because the live profile with 50 coins
        // counts.
        EXPECT_EQ(rig->log.calls.back(), "hud.show_saves(110,0)") << action;
        EXPECT_EQ(slot_summary(1).coins, 300) << action;
    }
    // The fresh start behind the iris: no day, the title with the notice.
    g().notice.clear();
    slot("new_and_start", 2);
    EXPECT_EQ(g().state, State::MENU);
    EXPECT_TRUE(g().animals.empty());
    EXPECT_EQ(g().active_slot, 0);
    EXPECT_EQ(g().profile->coins, 50);
    EXPECT_EQ(rig->log.calls.back(), "hud.show_start(0)");
    EXPECT_EQ(rig->hud->last_plan.notice, "保存失败，请重试");
    EXPECT_FALSE(engine::file_exists(engine::user_path(SETTINGS_PATH)));
}

TEST(GameSlots, AFreshStartNeverLandsOnASlotInUse) {
    GameRig rig;
    Game& g = rig.game();
    g.profile->coins = 10;
    g.test_slots[1] = with_coins(20);
    for (const char* action : {"new", "new_and_start"}) {
        rig.log.clear();
        rig.hud->slot_action.emit(action, 1);
        EXPECT_EQ(g.test_slots[1], with_coins(20)) << action;
        EXPECT_EQ(g.active_slot, 0) << action;
        EXPECT_EQ(rig.log.calls.back(), "hud.show_saves(110,0)") << action;
        // The refusal comes before any iris starts, not at its midpoint.
        EXPECT_EQ(rig.log.count("transition."), 0u) << action;
    }
    // A malformed slot clamps to the active slot, which holds this ranch.
    rig.hud->slot_action.emit("new", -1);
    EXPECT_EQ(g.profile->coins, 10);

    // A slot that fills between the request and the iris midpoint is not wiped either.
    rig.transition->hold = true;
    // Slot 2 is still empty at the request, so the iris starts and is held. Filling the slot
    // before the release means only a second check at the midpoint can save its 30 coins.
    rig.hud->slot_action.emit("new_and_start", 2);
    g.test_slots[2] = with_coins(30);
    rig.transition->release();
    EXPECT_EQ(g.test_slots[2], with_coins(30));
    EXPECT_EQ(g.active_slot, 0);
    EXPECT_EQ(g.state, State::MENU);
    EXPECT_EQ(rig.log.calls.back(), "hud.show_saves(111,0)");

    // An empty one starts fresh, and the notice goes with the old ranch.
    g.test_slots.erase(2);
    g.notice = "旧通知";
    rig.transition->hold = false;
    rig.hud->slot_action.emit("new_and_start", 2);
    EXPECT_EQ(g.active_slot, 2);
    EXPECT_EQ(g.state, State::ARMED);
    EXPECT_TRUE(g.notice.empty());
    EXPECT_EQ(g.test_slots[0], with_coins(10));
}

TEST(GameReset, AConfirmedResetStartsOverOnTheTitle) {
    GameRig rig;
    Game& g = rig.game();
    g.profile->coins = 900;
    ASSERT_TRUE(g._save_profile());
    // Each of these fields gets a value other than its starting one, so a reset that forgets one
    // of them is noticed below.
    g.run_count = 3;
    g.shop_return = State::RESULTS;
    g.pending_unseal_ring = 2;
    g.pending_upgrade_node = "N1_1";
    g.pending_upgrade_maxed = true;
    rig.hud->command.emit("reset");
    EXPECT_EQ(rig.log.calls.back(), "hud.show_reset_confirmation(1)");
    rig.log.clear();
    rig.hud->command.emit("confirm_reset");
    EXPECT_EQ(g.notice, "存档已重置");
    EXPECT_EQ(g.state, State::MENU);
    EXPECT_EQ(g.profile->coins, 0);
    // The entry is removed, not overwritten with a blank profile.
    EXPECT_EQ(g.test_slots.count(0), 0u);
    EXPECT_EQ(g.run_count, 0);
    EXPECT_EQ(g.shop_return, State::MENU);
    EXPECT_EQ(g.pending_unseal_ring, 0);
    EXPECT_TRUE(g.pending_upgrade_node.empty());
    EXPECT_FALSE(g.pending_upgrade_maxed);
    EXPECT_LT(rig.log.index_of("audio.stop_all_sfx()"), rig.log.index_of("hud.show_start(0)"));
    EXPECT_EQ(rig.log.calls.back(), "hud.update_run()");
    rig.hud->command.emit("start");
    EXPECT_EQ(g.state, State::ARMED);
}

TEST_F(GameSlotsOnDisk, AResetThatCannotDeleteTheSlotReturnsToTheStarChart) {
    g().profile->coins = 60;
    ASSERT_TRUE(g()._save_profile());
    undeletable(slot_path(0) + ".bak");
    rig->hud->command.emit("shop");
    rig->hud->command.emit("reset");
    // The argument is 0 when the reset is asked for from the star chart and 1 when it is asked for
    // from the title.
    EXPECT_EQ(rig->log.calls.back(), "hud.show_reset_confirmation(0)");
    rig->log.clear();
    rig->hud->command.emit("confirm_reset");
    EXPECT_EQ(g().notice, "重置失败，请重试");
    EXPECT_EQ(g().state, State::SHOP);
    EXPECT_EQ(rig->log.calls.back().rfind("hud.show_astrolabe(重置失败，请重试,", 0), 0u);
    // The sounds are stopped only by a reset that succeeds; a failed one leaves them and the 60
    // coins alone.
    EXPECT_EQ(rig->log.count("audio.stop_all_sfx()"), 0u);
    EXPECT_EQ(g().profile->coins, 60);
    EXPECT_EQ(slot_summary(0).coins, 60);
}

}  // namespace
}  // namespace wendleby
