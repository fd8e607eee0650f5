// The sound counterpart of screenshots: WAV files under build/debug/tests/output/audio/ to listen to (or to
// read with sox where no speakers exist): every sound in table order, the beat sounds of every tool with
// their accents, and a journey through the real controller, manager and mixer from start-up with the menu
// song through a workday back to the menu. Each file is also checked to stay within full scale.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "../../tools/assetgen/asset_table.hpp"
#include "audio_rig.hpp"
#include "engine/files.hpp"
#include "workday/fakes.hpp"
#include "workday/game.hpp"

namespace wendleby::testing {
namespace {

std::string output(const std::string& name) {
    std::filesystem::create_directories(WENDLEBY_TEST_OUTPUT);
    return std::string(WENDLEBY_TEST_OUTPUT) + "/" + name;
}

bool write_wav(const std::string& path, const std::vector<float>& samples, int channels) {
    SF_INFO info{};
    info.samplerate = engine::Mixer::RATE;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    sf_writef_float(f, samples.data(), sf_count_t(samples.size() / size_t(channels)));
    sf_close(f);
    return true;
}

float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

TEST(AudioListening, EffectsInTableOrder) {
    std::vector<float> out;
    for (const assetgen::SoundSpec& spec : assetgen::kSounds) {
        const auto clip = engine::load_audio_clip(engine::resource_path(spec.path));
        ASSERT_TRUE(clip) << spec.path;
        out.insert(out.end(), clip->samples.begin(), clip->samples.end());
        out.insert(out.end(), size_t(0.4 * engine::Mixer::RATE), 0.0f);
    }
    ASSERT_TRUE(write_wav(output("effects.wav"), out, 1));
    EXPECT_LE(peak(out), 0.9f);
}

TEST(AudioListening, TheBeatOfEveryToolAndEachAccent) {
    MgrRig rig;
    AudioMgr& m = *rig.mgr;
    m.apply_settings(Settings{});
    std::vector<float> out;
    const auto hold = [&](double seconds) {
        for (int i = 0; i < int(seconds * 64); ++i) {
            rig.frame();
            out.insert(out.end(), rig.mixed.begin(), rig.mixed.end());
        }
    };
    for (int tool = 0; tool < 4; ++tool) {
        m.play_tool_impact(tool, false, 3, 0, false, false, false, false);
        hold(0.6);
        m.play_tool_impact(tool, true, 3, 0, false, false, false, false);
        hold(0.8);
    }
    struct Accent {
        bool crit, execute, rare, leader;
        int completed;
    };
    for (const Accent& a : {Accent{true, false, false, false, 0}, Accent{false, true, false, false, 0},
                            Accent{false, false, false, true, 1}, Accent{false, false, true, false, 1},
                            Accent{false, false, false, false, 3}, Accent{false, false, false, false, 1}}) {
        m.play_tool_impact(0, false, 2, a.completed, a.crit, a.execute, a.rare, a.leader);
        hold(1.0);
    }
    ASSERT_TRUE(write_wav(output("tools.wav"), out, 2));
    EXPECT_GT(peak(out), 0.05f);
    EXPECT_LT(peak(out), 1.0f);
}

// Start-up with the menu song, clicks, the title's pokes, a day's start with the cross-fade to the day
// song, beats, a gate, a fever, pause ducking, and the settlement back to "menu".
TEST(AudioListening, AJourneyThroughTheRealManager) {
    TempDataDir dir;
    ManualTasks tasks;
    AudioMgr* mgr = nullptr;
    RigConfig cfg;
    cfg.args = {"--seed=5"};
    cfg.platform.real_display = true;
    cfg.audio = [&] {
        AudioMgr::Options o;
        o.offline = true;
        o.tasks = tasks.runner();
        auto a = std::make_unique<AudioMgr>(std::move(o));
        mgr = a.get();
        return a;
    };
    GameRig rig(cfg);
    Game& g = rig.game();
    ASSERT_TRUE(mgr);
    ASSERT_FALSE(mgr->silent_mode);
    EXPECT_EQ(mgr->current_track(), "menu");
    g.profile->set_stat_level("E4", 1);  // rabbits come through the gate
    std::vector<float> out, block;
    const auto frames = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            rig.tick();
            tasks.run_all();
            block.resize(800 * 2);
            mgr->mixer().mix(block.data(), 800);
            out.insert(out.end(), block.begin(), block.end());
        }
    };
    frames(2.5);
    EXPECT_TRUE(mgr->bgm_players[size_t(mgr->bgm_active_idx)]->is_playing());
    for (int i = 0; i < 3; ++i) {
        g._play("click");
        frames(0.35);
    }
    g._on_modal_critter_poked(0);
    frames(0.4);
    g._on_modal_critter_poked(6);
    frames(0.4);
    g._on_modal_critter_poked(8);
    frames(1.0);
    g._command("start");
    frames(0.5);
    rig.move_mouse({260, 150});
    frames(0.1);
    ASSERT_EQ(g.state, Game::State::DAY);
    EXPECT_EQ(mgr->current_track(), "day");
    bool fever = false, paused = false;
    double t = 0;
    while (g.state == Game::State::DAY && t < 90) {
        // The circle follows the flock, so the beats strike.
        if (!g.animals.empty()) {
            const Animal* a = g.animals[size_t(int(t * 2) % int(g.animals.size()))];
            if (int(t * 60) % 30 == 0) rig.move_mouse(a->position());
        }
        if (!fever && t > 12) {
            g.add_fever_charge(g.fever_max_charge());
            fever = true;
        }
        if (!paused && t > 24) {
            g._command("pause");
            frames(1.5);
            g._command("resume");
            paused = true;
        }
        frames(1.0 / 60);
        t += 1.0 / 60;
    }
    frames(4.0);
    EXPECT_EQ(mgr->current_track(), "menu");
    EXPECT_GT(mgr->sfx_pool[0]->starts(), 3u);
    ASSERT_TRUE(write_wav(output("journey.wav"), out, 2));
    EXPECT_GT(peak(out), 0.05f);
    EXPECT_LE(peak(out), 1.0f);
}

}  // namespace
}  // namespace wendleby::testing
