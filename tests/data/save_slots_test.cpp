// Save slots on disk: file names, the save protocol with its backup, loading from the backup and the older
// key-value file, slot summaries, deleting, and saves that fail or are cut short at every step.
#include "data/save_slots.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/progression.hpp"
#include "data/testing_profiles.hpp"
#include "engine/files.hpp"
#include "engine/json_io.hpp"

namespace wendleby {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A fresh data directory per test, under the test output folder.
class SaveSlots : public ::testing::Test {
  protected:
    // Each test gets a folder named after its suite and name, emptied first so that files of an
    // earlier run can't be loaded. The data directory is a setting outside the fixture, which is
    // why TearDown has to reset it.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(WENDLEBY_TEST_OUTPUT) / "saves" /
               (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::set_user_data_dir(dir_.string());
    }
    void TearDown() override { engine::set_user_data_dir(""); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    bool exists(const std::string& name) const { return fs::exists(dir_ / name); }
    // A missing file reads as an empty string, without an error, so a comparison with a real
    // profile's text fails in that case too.
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the whole text is in the
        // file before the code under test opens it.
        std::ofstream(path(name), std::ios::binary) << text;
    }
    // A directory with a file inside, standing where a file should be: it can be neither written,
    // replaced nor removed as a file.
    void block(const std::string& name) const {
        fs::create_directories(dir_ / name);
        std::ofstream(dir_ / name / "x") << "x";
    }

    fs::path dir_;
};

Progression with_coins(int64_t coins) {
    Progression p;
    p.coins = coins;
    return p;
}

// The exact bytes a save is expected to write for this profile. Tests compare whole files with it.
std::string body_of(const Progression& p) {
    return engine::dump_json(p.snapshot());
}

// Loads into a fresh profile with the real file operations. If nothing can be read, the result is
// the snapshot of a fresh profile, which the crash test relies on for its start without files.
Json loaded_snapshot(std::string_view path = SAVE_PATH, std::string_view legacy = LEGACY_PATH) {
    Progression p;
    p.load_profile(path, legacy);
    return p.snapshot();
}

TEST(SlotPaths, ClampTheSlot) {
    // Slots count from 0 but file names from 1, so slot 1 is "wendleby_slot_2.json". Numbers out
    // of range go to the nearest slot for the main path. The older path is not clamped: -1 shares
    // slot 0's JSON file but gets no older file.
    const std::pair<int, const char*> paths[] = {{0, "wendleby_incremental.json"},
                                                 {1, "wendleby_slot_2.json"},
                                                 {2, "wendleby_slot_3.json"},
                                                 {5, "wendleby_slot_3.json"},
                                                 {-1, "wendleby_incremental.json"}};
    for (const auto& [slot, expected] : paths) EXPECT_EQ(slot_path(slot), expected) << slot;
    EXPECT_EQ(slot_legacy_path(0), "wendleby.cfg");
    EXPECT_EQ(slot_legacy_path(-1), "");
    EXPECT_EQ(slot_legacy_path(1), "");
    EXPECT_EQ(slot_legacy_path(3), "");
}

TEST_F(SaveSlots, RichProfileRoundTripsThroughItsFile) {
    const Progression rich = testing_profiles::rich();
    ASSERT_TRUE(rich.save_profile(slot_path(1)));
    Progression loaded;
    EXPECT_EQ(loaded.load_profile(slot_path(1), slot_legacy_path(1)), ProfileSource::SLOT_FILE);
    EXPECT_EQ(loaded.snapshot(), rich.snapshot());
    EXPECT_EQ(read("wendleby_slot_2.json"), body_of(rich)) << "one compact JSON object";
}

TEST_F(SaveSlots, FirstSaveMakesNoBackupTheSecondBacksUpTheFirst) {
    ASSERT_TRUE(with_coins(10).save_profile());
    EXPECT_TRUE(exists("wendleby_incremental.json"));
    EXPECT_FALSE(exists("wendleby_incremental.json.bak"));
    EXPECT_FALSE(exists("wendleby_incremental.json.tmp"));

    // The backup lags one save behind: after saving 10 and then 20 coins, the slot file holds 20
    // and the backup 10. Both temporary names must be gone by then.
    ASSERT_TRUE(with_coins(20).save_profile());
    EXPECT_EQ(read("wendleby_incremental.json.bak"), body_of(with_coins(10)));
    EXPECT_EQ(read("wendleby_incremental.json"), body_of(with_coins(20)));
    EXPECT_FALSE(exists("wendleby_incremental.json.tmp"));
    EXPECT_FALSE(exists("wendleby_incremental.json.bak.tmp"));
}

TEST_F(SaveSlots, AnInvalidSlotFileNeverReplacesAGoodBackup) {
    // Cut-off text, text that isn't JSON, and well-formed JSON with the wrong shape, version
    // number or types all count as damaged. Copying one of them over the backup would lose the
    // last profile that can be loaded.
    const char* damaged[] = {
        "",
        "{\"version\": 4, \"levels\": {",
        "not json",
        "[1, 2]",
        R"({"version": 5, "levels": {}})",
        R"({"version": "4", "levels": {}})",
        R"({"version": 4, "levels": []})",
    };
    const std::string good = body_of(with_coins(7));
    for (const char* text : damaged) {
        // Both files are written anew in each round, because the save before has left a valid slot
        // file, and a valid one is rightly copied to the backup.
        write("wendleby_incremental.json.bak", good);
        write("wendleby_incremental.json", text);
        ASSERT_TRUE(with_coins(30).save_profile()) << text;
        EXPECT_EQ(read("wendleby_incremental.json.bak"), good) << text;
        EXPECT_EQ(read("wendleby_incremental.json"), body_of(with_coins(30))) << text;
    }
    // Too deep and too large for the guards count as damaged too.
    write("wendleby_incremental.json.bak", good);
    write("wendleby_incremental.json", std::string(100, '[') + std::string(100, ']'));
    ASSERT_TRUE(with_coins(31).save_profile());
    EXPECT_EQ(read("wendleby_incremental.json.bak"), good);
    // Version and levels are in order here, so only the size, a little over 5 MiB, can make the
    // reader refuse the file.
    write("wendleby_incremental.json",
          R"({"version": 4, "levels": {}, "pad": ")" + std::string(5 << 20, 'x') + "\"}");
    ASSERT_TRUE(with_coins(32).save_profile());
    EXPECT_EQ(read("wendleby_incremental.json.bak"), good);
}

TEST_F(SaveSlots, ADamagedSlotFileLoadsFromItsBackup) {
    const Progression backed_up = testing_profiles::rich();
    write("wendleby_slot_3.json.bak", body_of(backed_up));
    const char* damaged[] = {"{\"version\": 4, \"lev", "[]", R"({"version": 9, "levels": {}})", "\xff\xfe"};
    for (const char* text : damaged) {
        write("wendleby_slot_3.json", text);
        Progression p;
        // The result names the source that was used. The slot summary must take the same way to
        // the backup, or a slot that still loads would be shown as empty.
        EXPECT_EQ(p.load_profile(slot_path(2), slot_legacy_path(2)), ProfileSource::BACKUP) << text;
        EXPECT_EQ(p.snapshot(), backed_up.snapshot()) << text;
        const SlotInfo info = slot_summary(2);
        EXPECT_TRUE(info.exists) << text;
        EXPECT_EQ(info.coins, backed_up.coins) << text;
    }
    // The next save replaces the damaged file and leaves the backup alone.
    ASSERT_TRUE(with_coins(5).save_profile(slot_path(2)));
    EXPECT_EQ(read("wendleby_slot_3.json.bak"), body_of(backed_up));
    EXPECT_EQ(loaded_snapshot(slot_path(2), ""), with_coins(5).snapshot());
}

TEST_F(SaveSlots, NothingReadableLeavesTheProfileAsItWas) {
    // All three sources fail in their own way: text that isn't JSON, an object without version and
    // levels, and a directory in place of the older file. The load must then keep the 44 coins and
    // not reset the profile.
    write("wendleby_incremental.json", "junk");
    write("wendleby_incremental.json.bak", "{}");
    block("wendleby.cfg");
    Progression p = with_coins(44);
    EXPECT_EQ(p.load_profile(), ProfileSource::NONE);
    EXPECT_EQ(p.coins, 44);
    const SlotInfo info = slot_summary(0);
    EXPECT_FALSE(info.exists);
    EXPECT_EQ(info.coins, 0);
}

TEST_F(SaveSlots, TheOlderKeyValueFileFillsSlotOne) {
    // The older list goes by position. The first entry, 3, becomes N1_1 at 2 and N1_2 at 1; the
    // fourth, 4, fills both E1 and E2 with two ranks in each node. The file names no ring, yet the
    // load opens ring 3.
    write("wendleby.cfg", "[wendleby]\nlevels=[3, 1, 2, 4, 2]\ncoins=900\n");
    Progression p;
    EXPECT_EQ(p.load_profile(slot_path(0), slot_legacy_path(0)), ProfileSource::LEGACY);
    EXPECT_EQ(p.coins, 900);
    const std::vector<RankMap::Entry> expected = {{"N1_1", 2}, {"N1_2", 1}, {"N2_1", 1}, {"N3_1", 1},
                                                  {"N3_2", 1}, {"E1_1", 2}, {"E1_2", 2}, {"E2_1", 2},
                                                  {"E2_2", 2}, {"W1_1", 1}, {"W1_2", 1}};
    EXPECT_EQ(std::vector<RankMap::Entry>(p.levels.begin(), p.levels.end()), expected);
    EXPECT_EQ(p.unlocked_ring, 3);
    EXPECT_FALSE(exists("wendleby_incremental.json")) << "loading never writes";

    const SlotInfo info = slot_summary(0);
    EXPECT_TRUE(info.exists);
    EXPECT_EQ(info.coins, 900);
    EXPECT_EQ(info.ring, 3);
    EXPECT_FALSE(slot_summary(1).exists) << "only slot 1 has the older file";
}

TEST_F(SaveSlots, OlderFileVariants) {
    struct Case {
        const char* text;
        int64_t coins;
        int power, arrival, opening;
    };
    // Bad values are softened and the file still loads: missing entries count as 0, 12.9 is cut to
    // 12, -5 coins become 0 and text becomes 0 coins. An entry of the wrong type doesn't shift the
    // others, so the fourth is still read as 3. The fourth entry feeds both arrival and opening.
    const Case cases[] = {
        {"[wendleby]\nlevels=[0, 0, 0, 0, 0]\ncoins=0\n", 0, 0, 0, 0},
        {"[wendleby]\nlevels=[2]\n", 0, 2, 0, 0},
        {"[wendleby]\nlevels=[1, 2, 3, 4, 5, 6, 7]\ncoins=12.9\n", 12, 1, 4, 4},
        {"[wendleby]\nlevels=[1.5, \"x\", 0, 3]\ncoins=\"a lot\"\n", 0, 1, 3, 3},
        {"[wendleby]\nlevels=7\ncoins=-5\n", 0, 0, 0, 0},
        {"[other]\nlevels=[3, 3, 3, 3, 3]\ncoins=100\n", 0, 0, 0, 0},
        {"[wendleby]\nlevels=[2,\n  1]\ncoins=+40\n", 40, 2, 0, 0},
    };
    for (const Case& c : cases) {
        write("wendleby.cfg", c.text);
        Progression p;
        // Even an all-zero file or one with a foreign section counts as a loaded older file. The
        // slot summary is stricter, as the last check shows.
        EXPECT_EQ(p.load_profile(), ProfileSource::LEGACY) << c.text;
        EXPECT_EQ(p.coins, c.coins) << c.text;
        EXPECT_EQ(p.level("N1"), c.power) << c.text;
        EXPECT_EQ(p.level("E2"), c.arrival) << c.text;
        EXPECT_EQ(p.level("E1"), c.opening) << c.text;
    }
    write("wendleby.cfg", "[wendleby]\nlevels=[0, 0, 0, 0, 0]\ncoins=0\n");
    EXPECT_FALSE(slot_summary(0).exists) << "an all-zero older file is an empty slot";
}

TEST_F(SaveSlots, SummaryOfEachSlot) {
    // A slot file with a fresh profile exists; a slot without files does not.
    ASSERT_TRUE(Progression().save_profile(slot_path(1)));
    const SlotInfo fresh = slot_summary(1);
    EXPECT_TRUE(fresh.exists);
    EXPECT_EQ(fresh.slot, 1);
    EXPECT_EQ(fresh.season_name, "首季·原野");
    EXPECT_EQ(fresh.season_short, "首");
    EXPECT_EQ(fresh.ring, 1);
    EXPECT_EQ(fresh.ring_name, "Ⅰ·雏鸡晨牧");

    // The summary clamps like the paths do: slot 7 answers as slot 2, the last one.
    const SlotInfo none = slot_summary(7);
    EXPECT_EQ(none.slot, 2);
    EXPECT_FALSE(none.exists);
    EXPECT_EQ(none.days, 0);

    const Progression rich = testing_profiles::rich();
    ASSERT_TRUE(rich.save_profile(slot_path(0)));
    SlotInfo expected;
    expected.slot = 0;
    expected.exists = true;
    expected.days = 140;
    expected.season_days = 23;
    expected.season_index = 2;
    expected.season_count = 3;
    expected.season_name = "秋·鎏金";
    expected.season_short = "秋";
    expected.season_seals = 17;
    expected.ring = 7;
    expected.ring_name = "Ⅶ·黄金大牧场";
    expected.coins = 1'234'567;
    expected.stars = 321;
    expected.plumes = 45;
    expected.tool_index = 2;
    expected.achievements = 6;
    expected.play_seconds = 98'765;
    // The summary read from disk and the one built from the profile in memory must agree, so a
    // menu can use either. The second argument of slot_info becomes the exists mark.
    EXPECT_EQ(slot_summary(0), expected);
    EXPECT_EQ(rich.slot_info(0), expected);
    EXPECT_FALSE(rich.slot_info(0, false).exists);
}

TEST_F(SaveSlots, DeleteRemovesEverySlotFile) {
    for (const char* name :
         {"wendleby_incremental.json", "wendleby_incremental.json.bak", "wendleby_incremental.json.tmp",
          "wendleby_incremental.json.bak.tmp", "wendleby.cfg", "wendleby.cfg.tmp", "wendleby_slot_2.json"}) {
        // The content is junk on purpose: deleting goes by file name and must not depend on a
        // readable profile.
        write(name, "x");
    }
    // The result is 0 on success and an errno value on failure. A file that is already absent is
    // no failure, as the repeated call below shows.
    EXPECT_EQ(delete_profile_files(slot_path(0), slot_legacy_path(0)), 0);
    for (const char* name :
         {"wendleby_incremental.json", "wendleby_incremental.json.bak", "wendleby_incremental.json.tmp",
          "wendleby_incremental.json.bak.tmp", "wendleby.cfg", "wendleby.cfg.tmp"}) {
        EXPECT_FALSE(exists(name)) << name;
    }
    EXPECT_TRUE(exists("wendleby_slot_2.json")) << "another slot's file";
    EXPECT_EQ(delete_profile_files(slot_path(0), slot_legacy_path(0)), 0) << "nothing left to remove";

    // Slots 2 and 3 have no older file: "wendleby.cfg" stays.
    write("wendleby.cfg", "x");
    EXPECT_EQ(delete_profile_files(slot_path(1), slot_legacy_path(1)), 0);
    EXPECT_FALSE(exists("wendleby_slot_2.json"));
    EXPECT_TRUE(exists("wendleby.cfg"));
}

TEST_F(SaveSlots, DeleteStopsAtTheFirstFailure) {
    write("wendleby_slot_3.json.tmp", "x");
    block("wendleby_slot_3.json.bak");
    write("wendleby_slot_3.json", "x");
    // The temporary file goes before the backup and the slot file after it. The blocked backup
    // stops the run with EISDIR, so the slot file survives and the slot can still be loaded.
    EXPECT_EQ(delete_profile_files(slot_path(2), slot_legacy_path(2)), EISDIR);
    EXPECT_FALSE(exists("wendleby_slot_3.json.tmp")) << "removed before the failure";
    EXPECT_TRUE(exists("wendleby_slot_3.json")) << "kept after it";
}

// ---- Saves that fail ----------------------------------------------------------------------------------

class SaveFailures : public SaveSlots {
  protected:
    // Two saves leave 2 coins in the slot file and 1 in its backup, so a test can tell which of
    // them was loaded or overwritten. The base SetUp has to run first, as it creates the folder
    // they go to.
    void SetUp() override {
        SaveSlots::SetUp();
        ASSERT_TRUE(with_coins(1).save_profile());
        ASSERT_TRUE(with_coins(2).save_profile());
        slot_before_ = read("wendleby_incremental.json");
        bak_before_ = read("wendleby_incremental.json.bak");
    }
    void expect_slot_untouched() const {
        EXPECT_EQ(read("wendleby_incremental.json"), slot_before_);
        // The load must also give 2 coins; 1 coin would mean that it fell back to the backup.
        EXPECT_EQ(loaded_snapshot(), with_coins(2).snapshot());
    }
    std::string slot_before_, bak_before_;
};

TEST_F(SaveFailures, TemporaryFileIsADirectory) {
    block("wendleby_incremental.json.tmp");
    EXPECT_FALSE(testing_profiles::rich().save_profile());
    expect_slot_untouched();
    // The backup still holds 1 coin, so the save must not refresh it before the new text is on
    // disk.
    EXPECT_EQ(read("wendleby_incremental.json.bak"), bak_before_);
}

TEST_F(SaveFailures, DirectoryCannotBeWritten) {
    // As root no permission stops a write, so the directory's place is taken by a regular file.
    write("plain_file", "x");
    engine::set_user_data_dir(path("plain_file") + "/saves");
    EXPECT_FALSE(testing_profiles::rich().save_profile());
    EXPECT_FALSE(testing_profiles::rich().save_profile(path("plain_file") + "/wendleby_incremental.json"));
    // The load in the next check resolves its path against the data directory, so the real folder
    // has to be set again first.
    engine::set_user_data_dir(dir_.string());
    expect_slot_untouched();

    // A disk that refuses every write.
    SaveFileOps refusing;
    // Only writing is replaced; the other operations keep their defaults. Operations return 0 or
    // an errno value, and any write here reports EACCES.
    refusing.write_text = [](const std::string&, std::string_view) { return EACCES; };
    EXPECT_FALSE(testing_profiles::rich().save_profile(SAVE_PATH, refusing));
    expect_slot_untouched();
    EXPECT_EQ(read("wendleby_incremental.json.bak"), bak_before_);
    EXPECT_FALSE(exists("wendleby_incremental.json.tmp"));
}

TEST_F(SaveFailures, BackupCannotBeReplaced) {
    // The backup made in SetUp is a regular file and has to go before a directory can take its
    // name.
    fs::remove(dir_ / "wendleby_incremental.json.bak");
    block("wendleby_incremental.json.bak");
    EXPECT_FALSE(testing_profiles::rich().save_profile());
    // Without a new backup the save gives up and doesn't replace the slot file, and it clears away
    // both of its temporary files.
    expect_slot_untouched();
    EXPECT_FALSE(exists("wendleby_incremental.json.tmp"));
    EXPECT_FALSE(exists("wendleby_incremental.json.bak.tmp"));
}

TEST_F(SaveFailures, FinalRenameFails) {
    SaveFileOps ops;
    ops.rename_file = [](const std::string& from, const std::string& to) {
        // The rename onto the backup goes through and the one onto the slot file fails with EXDEV.
        // The backup isn't compared afterwards, since its own replacement was allowed.
        return to.ends_with(".bak") ? engine::rename_file(from, to) : EXDEV;
    };
    EXPECT_FALSE(testing_profiles::rich().save_profile(SAVE_PATH, ops));
    expect_slot_untouched();
    EXPECT_FALSE(exists("wendleby_incremental.json.tmp"));
}

TEST_F(SaveFailures, AFailedSaveChangesNothingInTheProfile) {
    block("wendleby_incremental.json.tmp");
    const Progression rich = testing_profiles::rich();
    const Json before = rich.snapshot();
    EXPECT_FALSE(rich.save_profile());
    EXPECT_EQ(rich.snapshot(), before);
}

// File operations that work until a given step and then stop for good, as when the game is killed or the
// power fails. The step that is cut short writes only the first half of its text.
struct CrashingOps {
    // The number of the call to cut short, counted from 0 over all four operations together. With
    // 2, calls 0 and 1 work, call 2 is cut and every later call fails.
    int crash_at = 0;
    int steps = 0;

    // The returned functions hold a pointer to this object, so it must stay alive and in place
    // while they are used.
    SaveFileOps ops() {
        SaveFileOps o;
        o.write_text = [this](const std::string& path, std::string_view text) {
            const int step = steps++;
            if (step < crash_at) return engine::write_text(path, text);
            // The half-written text stays on disk and the call still reports EIO, so the torn file
            // is there for the next load to meet.
            if (step == crash_at) (void)engine::write_text(path, text.substr(0, text.size() / 2));
            return EIO;
        };
        o.read_text = [this](const std::string& path) -> std::optional<std::string> {
            if (steps++ < crash_at) return engine::read_text(path);
            return std::nullopt;
        };
        o.rename_file = [this](const std::string& from, const std::string& to) {
            if (steps++ < crash_at) return engine::rename_file(from, to);
            return EIO;
        };
        // Removal fails after the stop as well: a killed process can't tidy up, so its temporary
        // files stay behind.
        o.remove_file = [this](const std::string& path) {
            if (steps++ < crash_at) return engine::remove_file(path);
            return EIO;
        };
        return o;
    }
};

TEST_F(SaveSlots, ACrashAtAnyStepLeavesTheOldOrTheNewProfile) {
    struct Start {
        const char* what;
        std::function<void()> prepare;
        Json old_profile;
    };
    const Progression older = with_coins(3), old = testing_profiles::rich();
    Progression changed = testing_profiles::rich();
    changed.coins += 1;
    changed.days += 1;
    changed.mark_tutorial("first_seal");
    const Json next = changed.snapshot();

    // In the first start the backup holds the older profile with 3 coins, which must not turn up
    // in a load. In the third, the rich profile is saved first and so moves to the backup; once
    // the slot file is damaged, that backup is the only good copy and counts as the old profile.
    const Start starts[] = {
        {"slot file and backup",
         [&] {
             ASSERT_TRUE(older.save_profile());
             ASSERT_TRUE(old.save_profile());
         },
         old.snapshot()},
        {"no file yet", [] {}, Progression().snapshot()},
        {"a damaged slot file beside a good backup",
         [&] {
             ASSERT_TRUE(old.save_profile());
             ASSERT_TRUE(older.save_profile());
             write("wendleby_incremental.json", "{\"version\": 4, \"levels\": {\"N1");
         },
         old.snapshot()},
    };
    for (const Start& start : starts) {
        int total_steps = 0;
        bool saw_old = false, saw_new = false;
        // Each pass cuts the save one call later. The loop has no fixed end, as the number of
        // calls depends on the start: a save of 6 calls would end it at crash_at 6, the first pass
        // in which the cut isn't reached.
        for (int crash_at = 0;; ++crash_at) {
            // Torn and temporary files of the pass before must not help or disturb this one, so
            // each pass builds its start anew.
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            start.prepare();
            CrashingOps crash{crash_at};
            const bool saved = changed.save_profile(SAVE_PATH, crash.ops());
            const Json loaded = loaded_snapshot();
            const bool is_old = loaded == start.old_profile, is_new = loaded == next;
            EXPECT_TRUE(is_old || is_new) << start.what << ", stopped before step " << crash_at;
            // Success promises the new profile. A save that reports failure may leave either one,
            // which the check above allows.
            if (saved) {
                EXPECT_TRUE(is_new) << start.what << ", stopped before step " << crash_at;
            }
            // The backup is always one whole profile, never a torn copy.
            if (exists("wendleby_incremental.json.bak")) {
                const std::optional<Json> bak = engine::parse_json(read("wendleby_incremental.json.bak"));
                EXPECT_TRUE(bak && Progression::accepts(*bak))
                    << start.what << ", stopped before step " << crash_at;
            }
            saw_old |= is_old;
            saw_new |= is_new;
            if (crash.steps <= crash_at) {
                // Every step ran: the save is complete.
                EXPECT_TRUE(saved) << start.what;
                total_steps = crash.steps;
                break;
            }
        }
        // Seeing both outcomes shows that the cuts fell on both sides of the switch to the new
        // file. With only one of them, the either-or check above would prove little.
        EXPECT_TRUE(saw_old && saw_new) << start.what;
        EXPECT_GE(total_steps, 2) << start.what;
    }
}

}  // namespace
}  // namespace wendleby
