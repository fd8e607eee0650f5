// The settings file: defaults, the reading rules of every key, the touch sensitivity, and the atomic write.
#include "data/settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/files.hpp"
#include "engine/json_io.hpp"

namespace wendleby {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Text that does not parse gives the defaults here, while text that parses to something other than
// an object, such as [1, 2], is left for settings_from_json() to turn into defaults.
Settings read_settings(std::string_view text) {
    const std::optional<Json> data = engine::parse_json(text);
    return data ? settings_from_json(*data) : default_settings();
}

TEST(Settings, Defaults) {
    const Settings s = default_settings();
    // Comparing the dumped text fixes the key order and the number form too, so moving a key or
    // writing 1 for 1.0 fails.
    EXPECT_EQ(s.to_json().dump(),
              R"({"settings_ver":2,"active_slot":0,"master_vol":1.0,"music_vol":0.8,"sfx_vol":1.0,)"
              R"("ambience_vol":1.0,"fullscreen":false,"screen_shake":true,"float_text":2,)"
              R"("barrage_enabled":true,"touch_mode":0,"touch_sens":1.2,"touch_offset":1})");
}

TEST(Settings, ReadingRules) {
    struct Case {
        const char* text;
        std::function<void(Settings&)> expected;  // applied to the defaults
    };
    // Wrong types are not treated alike: a string in float_text reads as 0 and not as its default
    // 2, while a string in music_vol keeps the default 0.8. Fractions in whole-number keys are cut
    // off, so 1.9 reads as 1.
    const Case cases[] = {
        {R"({})", [](Settings&) {}},
        {R"({"float_text": "x"})", [](Settings& s) { s.float_text = 0; }},
        {R"({"float_text": 1.9})", [](Settings& s) { s.float_text = 1; }},
        {R"({"music_vol": "loud"})", [](Settings&) {}},
        {R"({"music_vol": 1.7})", [](Settings& s) { s.music_vol = 1.0; }},
        {R"({"music_vol": 0.96, "sfx_vol": -0.2, "master_vol": 0.34, "ambience_vol": null})",
         [](Settings& s) {
             // Volumes are clamped to 0 to 1 and rounded to tenths: 0.96 becomes 1.0, -0.2 becomes
             // 0.0 and 0.34 becomes 0.3. The null leaves ambience_vol at its default.
             s.music_vol = 1.0;
             s.sfx_vol = 0.0;
             s.master_vol = 0.3;
         }},
        {R"({"touch_sens": 1})", [](Settings& s) { s.touch_sens = 1.2; }},
        {R"({"touch_sens": 1, "settings_ver": 2})", [](Settings& s) { s.touch_sens = 1.0; }},
        {R"({"touch_sens": 2, "settings_ver": 1})", [](Settings& s) { s.touch_sens = 1.5; }},
        {R"({"touch_sens": 0, "settings_ver": "old"})", [](Settings& s) { s.touch_sens = 1.0; }},
        {R"({"touch_sens": 3})", [](Settings& s) { s.touch_sens = 2.4; }},
        {R"({"touch_sens": 1.25, "settings_ver": 2})", [](Settings& s) { s.touch_sens = 1.3; }},
        {R"({"touch_sens": 1.15, "settings_ver": 2})", [](Settings& s) { s.touch_sens = 1.1; }},
        {R"({"touch_sens": "fast"})", [](Settings&) {}},
        {R"({"active_slot": 7})", [](Settings& s) { s.active_slot = 2; }},
        {R"({"active_slot": "2"})", [](Settings&) {}},
        {R"({"touch_offset": "x", "touch_mode": 3})",
         [](Settings& s) {
             // Zero differs from the default offset of 1, so a bad offset is not the same as a
             // missing one.
             s.touch_offset = 0;
             s.touch_mode = 1;
         }},
        {R"({"fullscreen": "true", "screen_shake": 0, "barrage_enabled": false})",
         [](Settings& s) { s.barrage_enabled = false; }},
        {R"({"fullscreen": true, "screen_shake": false})",
         [](Settings& s) {
             // Only JSON booleans count. In the case before, the string "true" and the number 0
             // left both switches at their defaults.
             s.fullscreen = true;
             s.screen_shake = false;
         }},
        {R"({"settings_ver": 1, "unknown": 5, "touch_offset": 2})", [](Settings& s) { s.touch_offset = 2; }},
        {R"([1, 2])", [](Settings&) {}},
        {R"("settings")", [](Settings&) {}},
        {R"(not json at all)", [](Settings&) {}},
    };
    for (const Case& c : cases) {
        // Starting from the defaults means that every key a case does not name is checked for
        // staying untouched.
        Settings expected = default_settings();
        c.expected(expected);
        const Settings read = read_settings(c.text);
        EXPECT_EQ(read.to_json(), expected.to_json()) << c.text;
        // The version must move up with the values. An old level 0 becomes 1.0, and if that were
        // still marked version 1, the next load would take it for level 1 and make it 1.2.
        EXPECT_EQ(read.settings_ver, SETTINGS_VERSION) << c.text;
    }
}

TEST(Settings, NormalizeTouchSens) {
    struct Case {
        Json value;
        int version;
        double expected;
    };
    // Below version 2 the values 0, 1 and 2 are levels that become 1.0, 1.2 and 1.5; other numbers
    // are factors, clamped to 0.6 to 2.4 and rounded to tenths. 1.25 is exact in binary and goes
    // up, but 1.15 is stored slightly low and must go down. Rounding 1.15 * 10 would miss this, as
    // the product comes out as 11.5 and leads to 1.2.
    const Case cases[] = {
        {"1.5", 2, 1.2}, {true, 2, 1.2}, {Json(), 2, 1.2}, {0.55, 2, 0.6}, {3.0, 2, 2.4},  {1.15, 2, 1.1},
        {1.25, 2, 1.3},  {0, 1, 1.0},    {1, 1, 1.2},      {2, 1, 1.5},    {2.0, 0, 1.5},  {1.5, 1, 1.5},
        {3, 1, 2.4},     {1, 2, 1.0},    {0, 2, 0.6},      {-1, 1, 0.6},   {1.04, 2, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(normalize_touch_sens(c.value, c.version), c.expected)
            << c.value.dump() << " version " << c.version;
    }
    // NaN and infinity count as no number and give the default; clamping would have turned minus
    // infinity into 0.6.
    EXPECT_EQ(normalize_touch_sens(std::numeric_limits<double>::quiet_NaN()), 1.2);
    EXPECT_EQ(normalize_touch_sens(-std::numeric_limits<double>::infinity()), 1.2);
    EXPECT_EQ(normalize_touch_sens(3.0), 2.4);
}

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(WENDLEBY_TEST_OUTPUT) / "settings" / info->name();
        // Files left by an earlier run would break the check that a first load finds no file.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // load_settings() and save_settings() use this process-wide directory, so the tests stay
        // away from the user's own settings.
        engine::set_user_data_dir(dir_.string());
    }
    void TearDown() override { engine::set_user_data_dir(""); }
    fs::path dir_;
};

TEST_F(SettingsFile, SavedSettingsReadBack) {
    EXPECT_EQ(load_settings(), default_settings()) << "no file yet";
    Settings s = default_settings();
    s.active_slot = 2;
    s.music_vol = 0.3;
    s.fullscreen = true;
    // The values sit on the tenths that reading rounds to; 1.75, say, would not come back equal.
    s.touch_sens = 1.7;
    s.float_text = 1;
    ASSERT_TRUE(save_settings(s));
    EXPECT_EQ(load_settings(), s);
    EXPECT_FALSE(fs::exists(dir_ / "wendleby_settings.json.tmp"));
}

TEST_F(SettingsFile, AFileThatIsNoObjectGivesTheDefaults) {
    for (const char* text : {"[]", "", "{", "12"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load, and opening it replaces the text of the previous round.
        std::ofstream(dir_ / "wendleby_settings.json") << text;
        EXPECT_EQ(load_settings(), default_settings()) << text;
    }
}

TEST_F(SettingsFile, AFailedWriteKeepsTheOldFile) {
    Settings s = default_settings();
    s.active_slot = 1;
    ASSERT_TRUE(save_settings(s));
    // A non-empty directory in the place of the temporary file makes it impossible to open for
    // writing, so the save fails before it reaches the real file.
    fs::create_directories(dir_ / "wendleby_settings.json.tmp" / "x");
    s.active_slot = 2;
    EXPECT_FALSE(save_settings(s));
    EXPECT_EQ(load_settings().active_slot, 1);

    fs::remove_all(dir_ / "wendleby_settings.json.tmp");
    SaveFileOps ops;
    // Now the temporary file can be written and only the last step fails: a nonzero error code
    // from the rename must leave the old file alone and remove the temporary one.
    ops.rename_file = [](const std::string&, const std::string&) { return EXDEV; };
    EXPECT_FALSE(save_settings(s, SETTINGS_PATH, ops));
    EXPECT_EQ(load_settings().active_slot, 1);
    EXPECT_FALSE(fs::exists(dir_ / "wendleby_settings.json.tmp"));
}

}  // namespace
}  // namespace wendleby
