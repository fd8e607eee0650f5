// A FIFO where the settings, a slot or a save's temporary file should be: start-up and saving go on as
// for any unreadable file instead of waiting for a writer that never comes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "data/settings.hpp"
#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using testing::GameRig;
using testing::RigConfig;
using testing::TempDataDir;

bool is_fifo(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Runs `fn` and fails when it takes more than a few seconds (a blocked open waits forever; a slow start-up
// under the sanitizers on a loaded machine takes a second at most); a run that hangs is freed by opening
// every FIFO given for both ends, so the test ends either way.
void within_seconds(const std::vector<std::string>& fifos, const std::function<void()>& fn) {
    std::packaged_task<void()> task(fn);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "blocked on a FIFO";
        while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            for (const std::string& f : fifos) {
                const int fd = ::open(f.c_str(), O_RDWR | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
        }
    }
    runner.join();
    done.get();
}

TEST(GameSpecialFiles, FifoAtTheSettingsAndTheSlotPathStartsWithDefaultsAndAnEmptySlot) {
    TempDataDir dir;
    const std::string settings = dir.path + std::string(SETTINGS_PATH);
    const std::string slot = dir.path + std::string(SAVE_PATH);
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(slot.c_str(), 0600), 0);

    std::unique_ptr<GameRig> rig;
    within_seconds({settings, slot}, [&] {
        RigConfig config;
        config.args = {"--seed=7"};
        rig = std::make_unique<GameRig>(config);
        EXPECT_FALSE(slot_summary(0).exists);
    });
    ASSERT_TRUE(rig);
    Game& g = rig->game();
    EXPECT_EQ(g.settings, default_settings());
    EXPECT_EQ(g.profile->coins, 0);

    // A save replaces the FIFO at the slot path with the profile.
    g.profile->coins = 77;
    within_seconds({settings, slot}, [&] { EXPECT_TRUE(g._save_profile()); });
    EXPECT_FALSE(is_fifo(slot));
    EXPECT_TRUE(slot_summary(0).exists);
    EXPECT_EQ(slot_summary(0).coins, 77);
}

TEST(GameSpecialFiles, FifoAtTheTemporaryPathFailsTheSaveAndKeepsTheSlot) {
    TempDataDir dir;
    RigConfig config;
    config.args = {"--seed=7"};
    GameRig rig(config);
    Game& g = rig.game();
    g.profile->coins = 40;
    ASSERT_TRUE(g._save_profile());
    const std::string slot = dir.path + std::string(SAVE_PATH);
    const std::optional<std::string> before = engine::read_text(slot);
    ASSERT_TRUE(before);

    const std::string tmp = slot + ".tmp";
    ASSERT_EQ(::mkfifo(tmp.c_str(), 0600), 0);
    g.profile->coins = 41;
    within_seconds({tmp}, [&] { EXPECT_FALSE(g._save_profile()); });
    EXPECT_EQ(engine::read_text(slot), before);
    EXPECT_EQ(slot_summary(0).coins, 40);

    // With a reader at the FIFO the save is refused all the same: nothing is sent down the pipe.
    if (!is_fifo(tmp)) {
        ASSERT_EQ(::mkfifo(tmp.c_str(), 0600), 0);
    }
    const int reader = ::open(tmp.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    within_seconds({tmp}, [&] { EXPECT_FALSE(g._save_profile()); });
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
    EXPECT_EQ(engine::read_text(slot), before);
}

}  // namespace
}  // namespace wendleby
