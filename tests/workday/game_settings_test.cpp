// Settings changes from the settings screen, where they go, and the slots of the test profile.
#include <gtest/gtest.h>

#include "data/save_slots.hpp"
#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using nlohmann::ordered_json;
using testing::GameRig;

// One rig takes the whole table in order, so the checks after the loop see only the last value
// given to each key: float_text ends on 0, and touch_sens on the text.
TEST(GameSettings, StoredValuesAndTheirSounds) {
    struct Case {
        const char* key;
        ordered_json value;
        const char* sound;
    };
    // Volumes land on tenths and are held between 0 and 1: 0.96 becomes 1.0, 0.44 becomes 0.4, 1.3
    // becomes 1.0 and -0.2 becomes 0.0. The numeric switches pick their sound by whether they end
    // up on, so float_text 5 sounds like a switch turned on. The last row is a key that no setting
    // answers to, and it still clicks.
    const Case cases[] = {
        {"master_vol", 0.96, "click"},
        {"music_vol", 1.3, "click"},
        {"sfx_vol", -0.2, "click"},
        {"ambience_vol", 0.44, "click"},
        {"screen_shake", false, "toggle_off"},
        {"barrage_enabled", true, "toggle_on"},
        {"float_text", 5, "toggle_on"},
        {"float_text", 0, "toggle_off"},
        {"touch_mode", 3, "toggle_on"},
        {"touch_sens", 3.0, "click"},
        {"touch_sens", 0.55, "click"},
        {"touch_sens", "fast", "click"},
        {"touch_offset", -4, "click"},
        {"what", 1, "click"},
    };
    GameRig rig;
    Game& g = rig.game();
    for (const Case& c : cases) {
        rig.log.clear();
        g._change_setting(c.key, c.value);
        EXPECT_EQ(rig.log.count(std::string("audio.play_sfx(") + c.sound + ",UI,"), 1u) << c.key;
        // Index 0 means the audio settings are applied before the sound is played, so the click is
        // already heard at the new volume. This holds for keys that have nothing to do with audio
        // too.
        EXPECT_EQ(rig.log.index_of_prefix("audio.apply_settings("), 0) << c.key;
    }
    const Settings& s = g.settings;
    EXPECT_EQ(s.master_vol, 1.0);
    EXPECT_EQ(s.music_vol, 1.0);
    EXPECT_EQ(s.sfx_vol, 0.0);
    // Rounding to a tenth is done in floating point, so the result may miss 0.4 in its last bits.
    EXPECT_NEAR(s.ambience_vol, 0.4, 1e-12);
    EXPECT_FALSE(s.screen_shake);
    EXPECT_TRUE(s.barrage_enabled);
    EXPECT_EQ(s.float_text, 0);
    EXPECT_EQ(g.float_text_mode(), 0);
    EXPECT_EQ(s.touch_mode, 1);
    EXPECT_EQ(g.input_ctrl->touch_mode, InputCtrl::DIRECT_OFFSET);
    EXPECT_EQ(s.touch_sens, 1.2);  // the text reads as the default
    EXPECT_EQ(s.settings_ver, 2);
    EXPECT_EQ(s.touch_offset, 0);
    EXPECT_EQ(g.input_ctrl->direct_offset_px, 0.0);

    // The text was the last touch_sens of the table and hid the two numbers before it, so they are
    // sent again one at a time: 3.0 stops at the upper limit 2.4, and 0.55 rounds to 0.6.
    g._change_setting("touch_sens", 3.0);
    EXPECT_EQ(g.settings.touch_sens, 2.4);
    EXPECT_EQ(g.input_ctrl->sensitivity, 2.4);
    g._change_setting("touch_sens", 0.55);
    EXPECT_EQ(g.settings.touch_sens, 0.6);

    // The float-text mode reads clamped whatever is stored.
    g.settings.float_text = 5;
    // The fields are written directly, past _change_setting, so the limits 0 and 2 seen here are
    // those of the reader.
    EXPECT_EQ(g.float_text_mode(), 2);
    g.settings.float_text = -1;
    EXPECT_EQ(g.float_text_mode(), 0);
}

TEST(GameSettings, ResetDefaultsKeepsTheActiveSlotAndTheOpenScreenIsRedrawn) {
    GameRig rig;
    Game& g = rig.game();
    g.settings.active_slot = 2;
    g.settings.master_vol = 0.3;
    g.settings.fullscreen = true;
    // With the settings screen open the reset has something to redraw, which is why the last
    // logged call is show_settings.
    g.sub_modal = Game::SubModal::SETTINGS;
    rig.log.clear();
    g._change_setting("reset_defaults", true);
    Settings expected = default_settings();
    expected.active_slot = 2;
    // Comparing the whole struct catches any field that survives the reset, not just the two
    // changed above.
    EXPECT_EQ(g.settings, expected);
    EXPECT_EQ(rig.log.calls.back(), "hud.show_settings(1)");
}

TEST(GameSettings, OutsideTheTestProfileEveryChangeIsWrittenToTheSettingsFile) {
    // Declared before the rig, so the directory is in place while the game is built and is removed
    // only after the game is gone.
    testing::TempDataDir dir;
    testing::RigConfig config;
    config.args = {"--seed=3"};
    GameRig rig(config);
    EXPECT_TRUE(dir.files().empty());
    rig.game()._change_setting("music_vol", 0.5);
    // The exact list also shows that no temporary file stays behind and that a settings change
    // does not write the profile.
    EXPECT_EQ(dir.files(), std::vector<std::string>{std::string(SETTINGS_PATH)});
    EXPECT_EQ(load_settings().music_vol, 0.5);
    // And the profile goes to the active slot's file.
    rig.game().profile->coins = 12;
    EXPECT_TRUE(rig.game()._save_profile());
    EXPECT_TRUE(engine::file_exists(engine::user_path(SAVE_PATH)));
}

TEST(GameSettings, TheTestProfileKeepsItsSlotsInMemory) {
    testing::TempDataDir dir;
    GameRig rig;
    Game& g = rig.game();
    // Without progress slot 0 would count as empty, and the refused start further down would be
    // allowed.
    g.profile->coins = 500;  // progress worth keeping
    g.run_count = 3;
    g._switch_to_slot(1, false);
    EXPECT_EQ(g.active_slot, 1);
    EXPECT_EQ(g.settings.active_slot, 1);
    EXPECT_EQ(g.profile->coins, 0);
    EXPECT_EQ(g.run_count, 0);  // the next day waits armed
    ASSERT_EQ(g.test_slots.count(0), 1u);
    g._switch_to_slot(0, false);
    EXPECT_EQ(g.profile->coins, 500);
    // A fresh start lands only in a slot that is not in use.
    g._switch_to_slot(1, false);
    // Slot 0 holds 500 coins, so the start is refused: the active slot stays 1, the stored slot
    // survives and the saves screen opens.
    g._begin_day_with_iris(0);
    EXPECT_EQ(g.active_slot, 1);
    EXPECT_EQ(g.sub_modal, Game::SubModal::SAVES);
    ASSERT_EQ(g.test_slots.count(0), 1u);
    g.test_slots[2] = Progression().snapshot();  // a stored slot without progress counts as empty
    g._begin_day_with_iris(2);
    EXPECT_EQ(g.active_slot, 2);
    EXPECT_EQ(g.profile->coins, 0);
    // Starting in the slot drops its stored entry, and nothing is stored there again until the new
    // profile is saved.
    EXPECT_EQ(g.test_slots.count(2), 0u);
    EXPECT_EQ(g.test_slots.count(0), 1u);
    EXPECT_EQ(g.state, Game::State::ARMED);
    EXPECT_TRUE(dir.files().empty());
}

}  // namespace
}  // namespace wendleby
