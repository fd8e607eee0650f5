// The music side of the audio manager, with the files it finds injected, renders run by the test and the
// mixer driven offline in frames of 1/64 s: discovery, selection, workday music, season intros, the song
// timer and interludes, cross-fades, ducking, ambience, renders and their hand-back, and silent mode.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "audio_rig.hpp"
#include "engine/files.hpp"

namespace wendleby::testing {
namespace {

using Files = std::vector<std::string>;

TEST(AudioMgrMusic, DiscoveryFindsNumberedFilesFirstInExtensionOrderOncePerTrack) {
    MgrRigConfig cfg;
    cfg.files = {"assets/audio/bgm_day_qinghe_3.ogg",
                 "assets/audio/bgm_menu_2.wav",    "assets/audio/bgm_menu.ogg",
                 "assets/audio/bgm_fever_1.mp3",   "assets/audio/bgm_fever_1.wav",
                 "assets/audio/bgm_season_summer.mp3", "assets/audio/bgm_season_summer.ogg"};
    MgrRig rig(cfg);
    AudioMgr& m = *rig.mgr;
    EXPECT_EQ(m._scan_external_playlist("day_qinghe"), Files{"assets/audio/bgm_day_qinghe_3.ogg"});
    EXPECT_EQ(m._playlist_size("day_qinghe"), 1);
    EXPECT_EQ(m._scan_external_playlist("menu"), Files{"assets/audio/bgm_menu_2.wav"});
    EXPECT_EQ(m._scan_external_playlist("fever"), Files{"assets/audio/bgm_fever_1.wav"});
    EXPECT_EQ(m._scan_external_playlist("season_summer"), Files{"assets/audio/bgm_season_summer.ogg"});
    EXPECT_TRUE(m._scan_external_playlist("day").empty());
    EXPECT_EQ(m._playlist_size("day"), 3);
    EXPECT_EQ(m._playlist_size("season_winter"), 1);
    // A track is searched once, an empty result too.
    rig.files.insert("assets/audio/bgm_day_1.ogg");
    rig.files.insert("assets/audio/bgm_day_qinghe_1.ogg");
    EXPECT_TRUE(m._scan_external_playlist("day").empty());
    EXPECT_EQ(m._scan_external_playlist("day_qinghe").size(), 1u);
}

engine::AudioPlayer* current(AudioMgr& m) {
    return m.bgm_players[size_t(m.bgm_active_idx)];
}
engine::AudioPlayer* other(AudioMgr& m) {
    return m.bgm_players[size_t(1 - m.bgm_active_idx)];
}

// Long waits for the ends of songs: the music's bookkeeping runs without the mixer.
MgrRigConfig unmixed() {
    MgrRigConfig c;
    c.mix = false;
    return c;
}

TEST(AudioMgrMusic, SelectionPlaysOnRestartsAfterAnInterludeAndAdvancingWraps) {
    MgrRig rig(unmixed());
    AudioMgr& m = *rig.mgr;
    EXPECT_EQ(m.current_track(), "");
    m.set_music_track("menu", true);
    EXPECT_EQ(m.current_track(), "menu");
    EXPECT_EQ(m.bgm_switch_count, 1);
    EXPECT_EQ(rig.tasks.queued.size(), 1u);  // menu_0 is rendered in the background
    EXPECT_FALSE(current(m)->is_playing());
    rig.renders();
    EXPECT_TRUE(current(m)->is_playing());
    EXPECT_EQ(current(m)->stream(), m.bgm_cache.at("menu_0"));
    EXPECT_DOUBLE_EQ(current(m)->volume_db(), 0.0);  // immediate: full level at once
    EXPECT_TRUE(m.synth_pending.count("day_0"));     // prewarmed after menu_0
    // The title again: the song goes on.
    rig.seconds(2.0);
    m.set_music_track("menu");
    EXPECT_EQ(m.bgm_switch_count, 1);
    EXPECT_NEAR(m.track_elapsed, 2.0, 1e-9);
    // The song ends 0.15 s before its length; an interlude of 4.2 to 5.8 s follows.
    const double length = m.current_track_length;
    EXPECT_NEAR(length, 42.667, 0.001);
    while (!m.in_interlude) rig.frame();
    EXPECT_NEAR(m.clock_sec, length - 0.15, 1.0 / 64 + 1e-9);
    EXPECT_GE(m.interlude_remaining, 4.2);
    EXPECT_LE(m.interlude_remaining, 5.8);
    // The title shown during the interlude: the variant that just ended starts again.
    m.set_music_track("menu");
    EXPECT_FALSE(m.in_interlude);
    EXPECT_EQ(m.current_variant, 0);
    EXPECT_EQ(m.bgm_switch_count, 2);
    EXPECT_EQ(m.track_elapsed, 0.0);
    EXPECT_EQ(current(m)->stream(), m.bgm_cache.at("menu_0"));
    // ("day", false, true) at position 2 of 3 selects 0 and stores it.
    m.playlist_indices["day"] = 2;
    m.set_music_track("day", false, true);
    EXPECT_EQ(m.current_variant, 0);
    EXPECT_EQ(m.playlist_indices["day"], 0);
    // Advancing a one-song track that is current changes nothing.
    m.set_music_track("fever");
    const int switches = m.bgm_switch_count;
    m.set_music_track("fever", false, true);
    EXPECT_EQ(m.bgm_switch_count, switches);
    // The empty track stops the music.
    rig.renders();
    m.set_music_track("");
    EXPECT_EQ(m.current_track(), "");
    EXPECT_FALSE(m.bgm_players[0]->is_playing());
    EXPECT_FALSE(m.bgm_players[1]->is_playing());
}

TEST(AudioMgrMusic, WorkdaysRotateTheDaySongAndAFeverHandsBackToItsBeginning) {
    MgrRig rig(unmixed());
    AudioMgr& m = *rig.mgr;
    m.set_music_track("menu", true);
    rig.renders();  // menu_0, and the prewarm of day_0 is queued
    ASSERT_EQ(rig.tasks.queued.size(), 1u);
    engine::AudioPlayer* menu_player = current(m);
    // The first workday: day A, still rendering; the title music goes on until it arrives.
    m.start_workday_music(false, false);
    EXPECT_EQ(m.current_track(), "day");
    EXPECT_EQ(m.current_variant, 0);
    EXPECT_EQ(rig.tasks.queued.size(), 1u);  // one render per key
    rig.seconds(1.0);
    EXPECT_EQ(current(m), menu_player);
    EXPECT_TRUE(menu_player->is_playing());
    rig.renders();
    EXPECT_NE(current(m), menu_player);
    EXPECT_EQ(current(m)->stream(), m.bgm_cache.at("day_0"));
    EXPECT_EQ(m.fade_progress, 0.0);
    // Gains p and 1 - p over 0.85 s, floored at -60 dB.
    EXPECT_NEAR(current(m)->volume_db(), -60.0, 1e-9);
    EXPECT_NEAR(other(m)->volume_db(), 0.0, 1e-9);
    rig.frames(27);  // 27/64 s: p = 0.496
    const double p = 27.0 / 64.0 / 0.85;
    EXPECT_NEAR(current(m)->volume_db(), 20 * std::log10(p), 1e-6);
    EXPECT_NEAR(other(m)->volume_db(), 20 * std::log10(1 - p), 1e-6);
    rig.seconds(0.5);
    EXPECT_EQ(m.fade_progress, 1.0);
    EXPECT_FALSE(other(m)->is_playing());
    // Settlement and the next day: the day playlist moves on.
    m.set_music_track("menu");
    m.start_workday_music(false, true);
    EXPECT_EQ(m.current_variant, 1);
    rig.renders();
    // An interlude during the day moves it on again.
    while (!m.in_interlude) rig.frame();
    while (m.in_interlude) rig.frame();
    EXPECT_EQ(m.current_variant, 2);
    EXPECT_EQ(m.playlist_indices["day"], 2);
    rig.renders();
    // A fever, then back to the day's variant from its beginning, cross-fading from "fever".
    rig.seconds(3.0);
    m.set_music_track("fever");
    rig.renders();
    rig.seconds(2.0);
    EXPECT_EQ(current(m)->stream(), m.bgm_cache.at("fever_0"));
    const int switches = m.bgm_switch_count;
    m.resume_workday_music();
    EXPECT_EQ(m.current_track(), "day");
    EXPECT_EQ(m.current_variant, 2);
    EXPECT_EQ(m.track_elapsed, 0.0);
    EXPECT_EQ(m.bgm_switch_count, switches + 1);
    EXPECT_EQ(current(m)->stream(), m.bgm_cache.at("day_2"));
    EXPECT_EQ(m.fade_progress, 0.0);
    // "fever" has no song timer.
    m.set_music_track("fever");
    rig.seconds(20.0);
    EXPECT_FALSE(m.in_interlude);
}

TEST(AudioMgrMusic, ALateRenderOnlyFillsTheCache) {
    MgrRig rig(unmixed());
    AudioMgr& m = *rig.mgr;
    m.set_music_track("menu", true);
    m.set_music_track("day");  // menu_0 is no longer current when it arrives
    rig.renders();
    EXPECT_TRUE(m.bgm_cache.count("menu_0"));
    EXPECT_EQ(current(m)->stream(), m.bgm_cache.at("day_0"));
    EXPECT_EQ(current(m)->starts() + other(m)->starts(), 1u);
    // A render arriving during an interlude is cached and not played.
    while (!m.in_interlude) rig.frame();
    m.playlist_indices["menu"] = 1;
    m.set_music_track("menu");  // menu_1 requested
    while (!m.in_interlude) rig.frame();
    EXPECT_TRUE(m.synth_pending.count("menu_1"));
    const unsigned before = current(m)->starts() + other(m)->starts();
    rig.renders();
    EXPECT_TRUE(m.bgm_cache.count("menu_1"));
    EXPECT_EQ(current(m)->starts() + other(m)->starts(), before);
}

TEST(AudioMgrMusic, ASecondSwitchWithinTheCrossFadeCutsTheOutgoingSong) {
    MgrRig rig;
    AudioMgr& m = *rig.mgr;
    for (const char* t : {"day", "fever", "menu"}) {
        m.set_music_track(t);
        rig.renders();
    }
    rig.seconds(1.0);
    engine::AudioPlayer* menu_player = current(m);
    m.set_music_track("day");
    engine::AudioPlayer* day_player = current(m);
    rig.seconds(0.25);
    ASSERT_TRUE(menu_player->is_playing());
    m.set_music_track("fever");
    // The song fading out is cut off and gets the new song; the one fading in goes out from full gain.
    EXPECT_EQ(current(m), menu_player);
    EXPECT_EQ(menu_player->stream(), m.bgm_cache.at("fever_0"));
    EXPECT_EQ(other(m), day_player);
    EXPECT_NEAR(day_player->volume_db(), 0.0, 1e-9);
    EXPECT_NEAR(menu_player->volume_db(), -60.0, 1e-9);
}

TEST(AudioMgrMusic, DuckingEasesAtFourPerSecond) {
    MgrRig rig;
    AudioMgr& m = *rig.mgr;
    m.set_music_track("menu", true);
    rig.renders();
    m.set_ducked(true);
    rig.seconds(0.25);
    EXPECT_NEAR(m.duck_amount, 1.0, 1e-9);
    EXPECT_NEAR(current(m)->volume_db(), -6.5, 1e-9);
    rig.seconds(0.5);
    EXPECT_NEAR(current(m)->volume_db(), -6.5, 1e-9);
    m.set_ducked(false);
    rig.seconds(0.25);
    EXPECT_NEAR(m.duck_amount, 0.0, 1e-9);
    // On and off within 0.1 s: up by 0.4 and back at the same rate.
    m.set_ducked(true);
    double peak = 0;
    rig.frames(8, 0.0125);
    peak = m.duck_amount;
    m.set_ducked(false);
    rig.frames(4, 0.0125);
    EXPECT_NEAR(peak, 0.4, 1e-9);
    EXPECT_NEAR(m.duck_amount, 0.2, 1e-9);
    EXPECT_NEAR(AudioMgr::DUCK_DB * peak, -2.6, 1e-9);
    rig.frames(4, 0.0125);
    EXPECT_NEAR(current(m)->volume_db(), 0.0, 1e-9);
}

TEST(AudioMgrMusic, AmbienceCallsABirdSoonAndSoundsInMenuInterludes) {
    MgrRig rig(unmixed());
    AudioMgr& m = *rig.mgr;
    m.set_ambience_active(true);
    EXPECT_TRUE(m.wind_player->is_playing());
    EXPECT_EQ(m.wind_player->stream(), m.ambience_clip(0));
    double t = 0;
    while (m.bird_player->starts() == 0 && t < 5) {
        rig.frame();
        t += 1.0 / 64;
    }
    EXPECT_LE(t, 1.8 + 1.0 / 64 + 1e-9);
    const auto& call = m.bird_player->stream();
    EXPECT_TRUE(call == m.ambience_clip(1) || call == m.ambience_clip(2));
    EXPECT_GE(m.bird_player->pitch_scale(), 0.94);
    EXPECT_LE(m.bird_player->pitch_scale(), 1.08);
    EXPECT_GE(m.bird_timer, 6.5 - 1.0 / 64);
    m.set_ambience_active(false);
    EXPECT_FALSE(m.wind_player->is_playing());
    EXPECT_FALSE(m.bird_player->is_playing());
    // A menu interlude with the ambience off: wind, and a call within 1.2 s.
    m.set_music_track("menu", true);
    rig.renders();
    while (!m.in_interlude) rig.frame();
    const unsigned calls = m.bird_player->starts();
    t = 0;
    while (m.bird_player->starts() == calls && t < 5) {
        rig.frame();
        t += 1.0 / 64;
    }
    EXPECT_LE(t, 1.2 + 1.0 / 64 + 1e-9);
    EXPECT_TRUE(m.wind_player->is_playing());
    EXPECT_GE(m.bird_timer, 5.5 - 1.0 / 64);
    EXPECT_LE(m.bird_timer, 11.5);
}

TEST(AudioMgrMusic, LeavingTheSceneAwaitsRendersAndALaterHandBackDoesNothing) {
    ManualTasks tasks;
    engine::SceneTree tree;
    AudioMgr::Options o;
    o.offline = true;
    o.tasks = tasks.runner();
    o.render = quiet_song;
    o.music_file_exists = [](std::string_view) { return false; };
    AudioMgr* m = tree.root()->add_child(std::make_unique<AudioMgr>(std::move(o)));
    m->setup(false);
    m->set_music_track("menu", true);
    m->set_music_track("day");
    ASSERT_EQ(tasks.queued.size(), 2u);
    // Taken out of the scene: every task is awaited there; the hand-backs it posted are skipped once the
    // manager is gone.
    std::unique_ptr<engine::Node> owned = tree.root()->remove_child(m);
    EXPECT_TRUE(tasks.queued.empty());
    EXPECT_TRUE(m->synth_task_ids.empty());
    EXPECT_TRUE(m->synth_pending.empty());
    owned.reset();
    tree.flush_deferred();
    // A manager that stays out of the scene only caches what comes back.
    auto kept = std::make_unique<AudioMgr>([&] {
        AudioMgr::Options k;
        k.offline = true;
        k.tasks = tasks.runner();
        k.render = quiet_song;
        return k;
    }());
    AudioMgr* km = tree.root()->add_child(std::move(kept));
    km->setup(false);
    km->set_music_track("menu", true);
    std::unique_ptr<engine::Node> out = tree.root()->remove_child(km);
    tree.flush_deferred();
    EXPECT_TRUE(km->bgm_cache.count("menu_0"));
    EXPECT_FALSE(km->bgm_players[0]->is_playing() || km->bgm_players[1]->is_playing());
}

// Music files in a temporary resource root, written by libsndfile.
class MusicFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/wendleby_music_XXXXXX";
        root_ = mkdtemp(tmpl);
        std::filesystem::create_directories(root_ + "/assets/audio");
        engine::set_resource_root(root_ + "/");
    }
    void TearDown() override {
        engine::set_resource_root(WENDLEBY_BUILD_DIR);
        std::filesystem::remove_all(root_);
    }
    void write(const std::string& rel, double seconds) {
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open((root_ + "/" + rel).c_str(), SFM_WRITE, &info);
        ASSERT_TRUE(f);
        std::vector<float> data(size_t(seconds * 22050), 0.1f);
        sf_writef_float(f, data.data(), sf_count_t(data.size()));
        sf_close(f);
    }
    std::string root_;
};

TEST_F(MusicFiles, ThemeTracksPlayTheirFilesAndSeasonIntrosHandOverToFever) {
    write("assets/audio/bgm_day_maple_wheat_1.wav", 1.0);
    write("assets/audio/bgm_day_maple_wheat_2.wav", 1.5);
    write("assets/audio/bgm_season_spring.wav", 0.8);
    if (std::FILE* f = std::fopen((root_ + "/assets/audio/bgm_day_creek_valley.ogg").c_str(), "wb")) {
        std::fputs("broken", f);
        std::fclose(f);
    }
    MgrRigConfig cfg;
    cfg.real_files = true;
    MgrRig rig(cfg);
    AudioMgr& m = *rig.mgr;
    // A theme with files: its track, at the stored position, from the file, without a render.
    m.playlist_indices["day_maple_wheat"] = 0;
    m.start_workday_music(false, true, "maple_wheat");
    EXPECT_EQ(m.workday_track, "day_maple_wheat");
    EXPECT_EQ(m.current_track(), "day_maple_wheat");
    EXPECT_EQ(m.current_variant, 0);
    EXPECT_NEAR(m.current_track_length, 1.0, 1e-3);
    EXPECT_TRUE(rig.tasks.queued.empty());
    ASSERT_TRUE(current(m)->stream());
    EXPECT_EQ(current(m)->stream()->kind, engine::AudioSource::Kind::FILE_STREAM);
    EXPECT_FALSE(current(m)->stream()->loop);
    // It advances only at interludes.
    while (!m.in_interlude) rig.frame();
    EXPECT_NEAR(m.clock_sec, 0.85, 1.0 / 64 + 1e-9);
    while (m.in_interlude) rig.frame();
    EXPECT_EQ(m.current_variant, 1);
    EXPECT_NEAR(m.current_track_length, 1.5, 1e-3);
    m.start_workday_music(false, true, "maple_wheat");
    EXPECT_EQ(m.current_variant, 1);
    // A theme whose file does not load: the listed file gives no stream and the synthesizer renders
    // day A for the theme's track.
    m.start_workday_music(false, true, "creek_valley");
    EXPECT_EQ(m.current_track(), "day_creek_valley");
    EXPECT_EQ(rig.tasks.queued.size(), 1u);
    // A festival day on the first day of a season: the intro, then "fever" with a cross-fade.
    m.start_workday_music(true, true, "qinghe", 0);
    EXPECT_EQ(m.current_track(), "season_spring");
    EXPECT_EQ(m.track_after_intro, "fever");
    rig.renders();
    const double start = m.clock_sec;
    while (m.current_track() == "season_spring") rig.frame();
    EXPECT_NEAR(m.clock_sec - start, 0.8 - 0.15, 1.0 / 64 + 1e-9);
    EXPECT_EQ(m.current_track(), "fever");
    EXPECT_FALSE(m.in_interlude);
    EXPECT_TRUE(m.track_after_intro.empty());
    // A fever during an intro cancels the hand-over; on a festival day the fever changes nothing.
    m.start_workday_music(false, true, "qinghe", 0);
    EXPECT_EQ(m.track_after_intro, "day");
    m.set_music_track("fever");
    EXPECT_TRUE(m.track_after_intro.empty());
    const int switches = m.bgm_switch_count;
    m.workday_is_festival = true;
    m.set_music_track("fever");
    EXPECT_EQ(m.bgm_switch_count, switches);
    // A season without intro files plays the destination at once.
    m.start_workday_music(false, true, "qinghe", 2);
    EXPECT_EQ(m.current_track(), "day");
}

// The same calls with and without sound select the same tracks and variants at the same moments.
TEST(AudioMgrMusic, SilentModeFollowsTheSameCourseWithNoPlayerAndNoRender) {
    const auto script = [](MgrRig& rig) {
        std::vector<std::string> seen;
        AudioMgr& m = *rig.mgr;
        const auto note = [&] {
            seen.push_back(m.current_track() + "/" + std::to_string(m.current_variant) + "/" +
                           std::to_string(m.in_interlude) + "/" + std::to_string(m.bgm_switch_count));
        };
        m.set_music_track("menu", true);
        rig.renders();
        note();
        for (int i = 0; i < 4; ++i) {
            m.start_workday_music(false, i > 0, "qinghe", i == 0 ? 1 : -1);
            rig.renders();
            note();
            rig.seconds(12.0);
            m.set_music_track("fever");
            rig.renders();
            rig.seconds(6.0);
            m.resume_workday_music();
            rig.renders();
            rig.seconds(30.0);
            note();
            m.set_music_track("menu");
            rig.renders();
            rig.seconds(50.0);
            note();
        }
        return seen;
    };
    MgrRig loud(unmixed());
    MgrRigConfig quiet = unmixed();
    quiet.silent = true;
    MgrRig silent(quiet);
    EXPECT_EQ(script(silent), script(loud));
    EXPECT_TRUE(silent.tasks.done.empty());
    EXPECT_FALSE(loud.tasks.done.empty());
    for (const auto& c : silent.mgr->children())
        EXPECT_EQ(static_cast<engine::AudioPlayer*>(c.get())->starts(), 0u);
}

}  // namespace
}  // namespace wendleby::testing
