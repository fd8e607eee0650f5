// The sound card: the real manager at start-up on SDL's dummy driver renders the menu song and plays it;
// on the disk driver a captured click and song are heard and stay within full scale.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audio_rig.hpp"
#include "workday/fakes.hpp"
#include "workday/game.hpp"

namespace wendleby::testing {
namespace {

TEST(AudioDevice, TheGameStartsTheMenuSongOnTheDummyDriver) {
    TempDataDir dir;
    AudioMgr* mgr = nullptr;
    RigConfig cfg;
    cfg.args = {"--seed=3"};
    cfg.platform.real_display = true;
    cfg.audio = [&] {
        auto a = std::make_unique<AudioMgr>();
        // The rig takes ownership of the manager, so this plain pointer is good only while the rig
        // lives; the inner block keeps its uses within that time.
        mgr = a.get();
        return a;
    };
    {
        GameRig rig(cfg);
        ASSERT_TRUE(mgr);
        EXPECT_FALSE(rig.game().instant_mode);
        ASSERT_TRUE(mgr->device());
        EXPECT_EQ(mgr->device()->sink(), engine::AudioDevice::Sink::DEVICE);
        EXPECT_EQ(mgr->device()->driver(), "dummy");
        EXPECT_EQ(mgr->current_track(), "menu");
        // No task runner is injected here, so the song is awaited in real time, with ticks to keep
        // the game running; the deadline stops a render that never arrives from hanging the test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!mgr->bgm_players[size_t(mgr->bgm_active_idx)]->is_playing() &&
               std::chrono::steady_clock::now() < until) {
            rig.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(mgr->bgm_players[size_t(mgr->bgm_active_idx)]->is_playing());
        EXPECT_TRUE(mgr->bgm_cache.count("menu_0"));
        // Nothing ticks between the two readings, so the count can grow only if the device pulls
        // frames by itself.
        const uint64_t before = mgr->mixer().frames_mixed();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_GT(mgr->mixer().frames_mixed(), before);  // the driver pulls the mixer
    }
}

bool has_driver(const char* name) {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        if (std::string(SDL_GetAudioDriver(i)) == name) return true;
    return false;
}

TEST(AudioDevice, TheDiskDriverCapturesAClickAndASongWithinFullScale) {
    if (!has_driver("disk")) GTEST_SKIP() << "this SDL has no disk driver";
    // mkdtemp writes the final name into its argument, so this must be a writable array.
    char tmpl[] = "/tmp/wendleby_disk_XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string file = dir + "/out.raw";
    // SDL reads these variables when audio is opened, so they must be set before the manager's
    // setup.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        ManualTasks tasks;
        engine::SceneTree tree;
        AudioMgr::Options o;
        o.tasks = tasks.runner();
        AudioMgr* m = tree.root()->add_child(std::make_unique<AudioMgr>(std::move(o)));
        m->setup(false);
        ASSERT_TRUE(m->device());
        EXPECT_EQ(m->device()->driver(), "disk");
        m->apply_settings(Settings{});
        m->set_music_track("fever", true);
        // The song is rendered on this thread, then the flush delivers its deferred hand-back;
        // both must happen before the frames below for the song to be in the capture.
        tasks.run_all();
        tree.flush_deferred();
        m->play_sfx("click", "UI");
        // Each 0.01 s frame is matched by 10 ms of real sleep, giving the driver about 0.4 s to
        // write.
        for (int i = 0; i < 40; ++i) {
            tree.process_frame(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        tree.root()->remove_child(m).reset();  // closes the device
    }
    // The environment belongs to the whole process, so later tests in it get the dummy driver
    // again.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    std::vector<float> data;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) data.push_back(v);
    ASSERT_GT(data.size(), 48000u / 4);
    float peak = 0.0f;
    for (float x : data) {
        // Checked before the peak because std::max(peak, NaN) returns peak, which would hide a
        // NaN.
        ASSERT_TRUE(std::isfinite(x));
        peak = std::max(peak, std::abs(x));
    }
    // The lower limit rejects a silent capture, the upper one a sample beyond full scale.
    EXPECT_GT(peak, 0.01f);
    EXPECT_LE(peak, 1.0f);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wendleby::testing
