// The effect side of the audio manager through its real mixer, offline, in frames of 1/64 s: the
// throttle, the pools and their take-over cursor, the beat sound, jitter, the bus settings, stopping
// everything, and silent mode.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_rig.hpp"

namespace wendleby::testing {
namespace {

// The players whose start count grew since `before`, with what they were given.
struct Started {
    // Position in the pool, which is also the order in which idle players are picked, so tests can
    // assert on it directly.
    int index;
    engine::AudioPlayer* player;
};
// Compares two snapshots of the same pool by position, so `before` must come from counts() on that
// pool. A player started twice since then still gives one entry, and entries come out in pool
// order rather than in the order of the requests.
std::vector<Started> started_since(const std::vector<engine::AudioPlayer*>& pool, const std::vector<unsigned>& before) {
    std::vector<Started> out;
    for (size_t i = 0; i < pool.size(); ++i)
        if (pool[i]->starts() > before[i]) out.push_back({int(i), pool[i]});
    return out;
}
std::vector<unsigned> counts(const std::vector<engine::AudioPlayer*>& pool) {
    std::vector<unsigned> c;
    for (auto* p : pool) c.push_back(p->starts());
    return c;
}

TEST(AudioMgrSfx, SetupMakesThePlayersInOrderOnTheirBuses) {
    MgrRig rig;
    AudioMgr& m = *rig.mgr;
    // 13 is 6 effect players, 3 UI players, wind, bird and 2 music players. The check is an ASSERT
    // because the lines below index children up to 12.
    ASSERT_EQ(m.child_count(), 13u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.child(size_t(i)), m.sfx_pool[size_t(i)]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.child(size_t(6 + i)), m.ui_pool[size_t(i)]);
    EXPECT_EQ(m.child(9), m.wind_player);
    EXPECT_EQ(m.child(10), m.bird_player);
    EXPECT_EQ(m.child(11), m.bgm_players[0]);
    EXPECT_EQ(m.child(12), m.bgm_players[1]);
    EXPECT_EQ(m.sfx_pool[0]->bus(), engine::AudioBus::SFX);
    EXPECT_EQ(m.ui_pool[2]->bus(), engine::AudioBus::UI);
    EXPECT_EQ(m.wind_player->bus(), engine::AudioBus::AMBIENCE);
    EXPECT_DOUBLE_EQ(m.wind_player->volume_db(), -8.0);
    EXPECT_DOUBLE_EQ(m.bird_player->volume_db(), -3.0);
    EXPECT_EQ(m.bgm_players[1]->bus(), engine::AudioBus::MUSIC);
    EXPECT_DOUBLE_EQ(m.bgm_players[0]->volume_db(), -80.0);
    EXPECT_EQ(m.audio_rng.seed(), AudioMgr::AUDIO_SEED);
    // Every key of the table has its clip; "harvest" and "gold" are not keys.
    for (const SfxStream& s : SFX_STREAMS) EXPECT_TRUE(m.clip(s.key)) << s.key;
    // The bird call is reachable both as a table key and as ambience clip 2, and both must give
    // the same clip.
    EXPECT_EQ(m.clip("bird"), m.ambience_clip(2));
    EXPECT_FALSE(m.clip("harvest"));
    EXPECT_FALSE(m.clip("gold"));
}

TEST(AudioMgrSfx, TheThrottleDropsWithinTheGapAndADroppedRequestKeepsTheKeysTime) {
    MgrRig rig;
    AudioMgr& m = *rig.mgr;
    // Same key twice in one frame with a gap above 0: the second is dropped.
    m.play_sfx("click", "UI");
    m.play_sfx("click", "UI");
    EXPECT_EQ(rig.starts(m.ui_pool), 1u);
    // A gap of 0 always plays, and moves the key's time.
    rig.frame();
    // With the one start from the first frame, these two bring the UI total to 3. Both fall in the
    // same frame, so a throttle that ignored the zero gap would leave the total at 2 or less.
    m.play_sfx("click", "UI", 0.0, 1.0, 0.04, 0.0);
    m.play_sfx("click", "UI", 0.0, 1.0, 0.04, 0.0);
    EXPECT_EQ(rig.starts(m.ui_pool), 3u);
    EXPECT_DOUBLE_EQ(*m.throttle_times[*sfx_index("click")], m.clock_sec);
    // "hand_light" with a gap of 10 s, 3 s after it was accepted: dropped; a gap of 0.05 then plays.
    m.play_sfx("hand_light", "SFX", -8.0, 1.24, 0.04, 10.0);
    // Taken before the clock moves, so the later check can tell the time of the accepted request
    // from the time of the dropped one.
    const double accepted = m.clock_sec;
    rig.seconds(3.0);
    m.play_sfx("hand_light", "SFX", -8.0, 1.24, 0.04, 10.0);
    EXPECT_EQ(rig.starts(m.sfx_pool), 1u);
    EXPECT_DOUBLE_EQ(*m.throttle_times[*sfx_index("hand_light")], accepted);
    // The last accepted request is 3 s old, well over 0.05 s, so this one plays. Had the dropped
    // request written its own time, the elapsed time here would be 0 and this would be dropped
    // too.
    m.play_sfx("hand_light", "SFX", -4.0, 1.06, 0.07, 0.05);
    EXPECT_EQ(rig.starts(m.sfx_pool), 2u);
    // Unknown keys: nothing plays and nothing is recorded.
    const auto before = m.throttle_times;
    // The generator's state is kept as well, which shows that an unknown key is turned away before
    // a jitter value is drawn. A draw at that point would shift the pitch of every later sound.
    const uint64_t rng = m.audio_rng.state();
    m.play_sfx("gold");
    m.play_sfx("harvest", "UI");
    EXPECT_EQ(m.throttle_times, before);
    EXPECT_EQ(m.audio_rng.state(), rng);
    // 2 effect starts and 3 UI starts from the steps above, so neither unknown key has added one
    // to either pool.
    EXPECT_EQ(rig.starts(m.sfx_pool) + rig.starts(m.ui_pool), 5u);
}

TEST(AudioMgrSfx, ABusyPoolIsTakenOverFromPlayerOneAndOtherBusesUseTheSfxPool) {
    MgrRig rig;
    AudioMgr& m = *rig.mgr;
    // No frame is mixed between the requests, so nothing ends. The first six take players 0 to 5,
    // the seventh takes over player 1 and the eighth player 2, which gives the counts 1, 2, 2, 1,
    // 1, 1 and leaves the cursor on 2.
    for (int i = 0; i < 8; ++i) m.play_sfx("record", "SFX", 0.0, 1.0, 0.04, 0.0);
    const std::vector<unsigned> c = counts(m.sfx_pool);
    EXPECT_EQ(c, (std::vector<unsigned>{1, 2, 2, 1, 1, 1}));
    EXPECT_EQ(m.sfx_cursor, 2);
    // Once they all ended, the first idle player is taken again and the cursor stays.
    rig.seconds(1.5);
    // Neither bus name has a pool of its own here, so both requests land in the effect pool.
    // "click" takes player 0, and as it is still sounding, "dog" gets player 1.
    m.play_sfx("click", "Music", 0.0, 1.0, 0.04, 0.0);
    m.play_sfx("dog", "Ambience", 0.0, 1.0, 0.04, 0.0);
    const auto got = started_since(m.sfx_pool, c);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].index, 0);
    EXPECT_EQ(got[1].index, 1);
    // The requested bus name does not move the player: it stays on the bus that setup gave it.
    EXPECT_EQ(got[0].player->bus(), engine::AudioBus::SFX);
    EXPECT_EQ(got[0].player->stream(), m.clip("click"));
    EXPECT_EQ(m.sfx_cursor, 2);
    EXPECT_EQ(rig.starts(m.ui_pool), 0u);
    // "UI" takes the UI pool.
    for (int i = 0; i < 4; ++i) m.play_sfx("upgrade", "UI", 0.0, 1.0, 0.04, 0.0);
    // Four requests on three players: each is started once, then the fourth request takes over
    // player 1, as in the effect pool.
    EXPECT_EQ(counts(m.ui_pool), (std::vector<unsigned>{1, 2, 1}));
}

TEST(AudioMgrSfx, TheBeatSoundPicksTheStrikeItsLevelPitchAndAccents) {
    // One beat and what it must sound like. `keys` lists the clips in the order they start: the
    // strike first, then the accents. The level and pitch columns describe the strike alone.
    struct Case {
        int tool;
        bool heavy;
        int hits, completed;
        bool crit, execute, rare, leader;
        std::vector<std::string> keys;
        double strike_db, strike_pitch;
    };
    // The light levels fit -3.5 dB plus 0.65 dB for each hit after the first, with the rise held
    // at 3 dB: 2 hits give -2.85, while 6 hits give -0.5 and not -0.25. Heavy strikes start from
    // -2.0. Tools 7 and -1 fall back to the hand. An execute replaces the crit accent, and a
    // leader goes before a rare, which goes before the plain "bag" or "pickup".
    const Case cases[] = {
        {7, true, 1, 0, false, false, false, false, {"hand_heavy"}, -2.0, 0.92},
        {1, false, 6, 0, false, false, false, false, {"lasso_light"}, -0.5, 1.02},
        {2, true, 9, 0, false, false, false, false, {"shears_heavy"}, 1.0, 0.92},
        {3, false, 2, 2, true, true, false, false, {"gloves_light", "execute", "pickup"}, -2.85, 1.02},
        {0, false, 1, 4, true, false, true, true, {"hand_light", "crit", "leader_clear"}, -3.5, 1.02},
        {0, false, 3, 3, false, false, true, false, {"hand_light", "rare"}, -2.2, 1.02},
        {-1, false, 3, 3, false, false, false, false, {"hand_light", "bag"}, -2.2, 1.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys[0]);
        // A new rig for each case gives idle pools and empty throttle times. With a shared one,
        // the hand strikes of earlier cases could throttle the later ones.
        MgrRig rig;
        AudioMgr& m = *rig.mgr;
        m.play_tool_impact(c.tool, c.heavy, c.hits, c.completed, c.crit, c.execute, c.rare, c.leader);
        ASSERT_EQ(rig.starts(m.sfx_pool), c.keys.size());
        // All sounds of a beat start in one frame on an idle pool, so sound i sits on player i.
        for (size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(m.sfx_pool[i]->stream(), m.clip(c.keys[i]));
        EXPECT_NEAR(m.sfx_pool[0]->volume_db(), c.strike_db, 1e-9);
        // The strike's pitch is jittered, so the test allows 5 % to either side: a pitch of 1.02
        // may come out between 0.969 and 1.071.
        EXPECT_GE(m.sfx_pool[0]->pitch_scale(), c.strike_pitch * 0.95 - 1e-12);
        EXPECT_LE(m.sfx_pool[0]->pitch_scale(), c.strike_pitch * 1.05 + 1e-12);
        // Each of the three is throttled on its own: the same beat again in the same frame sounds nothing.
        m.play_tool_impact(c.tool, c.heavy, c.hits, c.completed, c.crit, c.execute, c.rare, c.leader);
        EXPECT_EQ(rig.starts(m.sfx_pool), c.keys.size());
    }
}

TEST(AudioMgrSfx, JitterSpreadsTheRateAroundThePitch) {
    MgrRig rig;
    AudioMgr& m = *rig.mgr;
    for (double j : {0.0, 0.04, 0.3}) {
        // Both start outside the possible rates, so the first sound replaces them. If nothing ever
        // started, lo would stay at 10 and the upper and spread checks could not both hide it.
        double lo = 10, hi = 0;
        for (int i = 0; i < 200; ++i) {
            // The snapshot is renewed for every request because a busy pool keeps changing which
            // player is used; the difference finds the one that has just been given a rate.
            const std::vector<unsigned> before = counts(m.ui_pool);
            m.play_sfx("click", "UI", 0.0, 1.32, j, 0.0);
            for (const Started& st : started_since(m.ui_pool, before)) {
                lo = std::min(lo, st.player->pitch_scale());
                hi = std::max(hi, st.player->pitch_scale());
            }
        }
        EXPECT_GE(lo, 1.32 * (1 - j) - 1e-12) << j;
        EXPECT_LE(hi, 1.32 * (1 + j) + 1e-12) << j;
        if (j > 0) {
            // The full width is 2 * 1.32 * j, so 200 draws must cover more than half of it. For j
            // = 0.3 that means over 0.396 out of 0.792.
            EXPECT_GT(hi - lo, 1.32 * j) << j;  // it does spread
        }
    }
}

TEST(AudioMgrSfx, VolumeSettingsSetTheBusesFromTheirBaseLevels) {
    MgrRig rig;
    AudioMgr& m = *rig.mgr;
    engine::Mixer& mx = m.mixer();
    Settings s;
    m.apply_settings(s);
    EXPECT_NEAR(mx.bus_level_db(engine::AudioBus::MASTER), 0.0, 1e-9);
    EXPECT_NEAR(mx.bus_level_db(engine::AudioBus::SFX), -12.0, 1e-9);
    EXPECT_NEAR(mx.bus_level_db(engine::AudioBus::UI), -12.0, 1e-9);
    EXPECT_NEAR(mx.bus_level_db(engine::AudioBus::AMBIENCE), -22.0, 1e-9);
    // The expected levels are the music base of -14 dB plus 20 * log10(volume): 0.5 gives -14 -
    // 6.02 = -20.02, and 0.1 gives -14 - 20 = -34.
    for (auto [v, db] : {std::pair{0.8, -15.94}, {0.5, -20.02}, {0.1, -34.0}}) {
        s.music_vol = v;
        m.apply_settings(s);
        EXPECT_NEAR(mx.bus_level_db(engine::AudioBus::MUSIC), db, 0.005) << v;
        EXPECT_FALSE(mx.bus_muted(engine::AudioBus::MUSIC));
    }
    // Zero has no finite level in decibels, so it is expressed by the mute flag and the bus keeps
    // the -34 dB of the previous setting. `sfx_vol` governs the UI bus too, so both are muted.
    s.music_vol = 0.0;
    s.sfx_vol = 0.0;
    m.apply_settings(s);
    EXPECT_TRUE(mx.bus_muted(engine::AudioBus::MUSIC));
    EXPECT_NEAR(mx.bus_level_db(engine::AudioBus::MUSIC), -34.0, 0.005);  // the level is kept
    EXPECT_TRUE(mx.bus_muted(engine::AudioBus::SFX));
    EXPECT_TRUE(mx.bus_muted(engine::AudioBus::UI));
    // Leaving zero must both clear the flag and compute a new level; either one alone would leave
    // the music silent or at its old volume.
    s.music_vol = 0.3;
    m.apply_settings(s);
    EXPECT_FALSE(mx.bus_muted(engine::AudioBus::MUSIC));
    EXPECT_NEAR(mx.bus_level_db(engine::AudioBus::MUSIC), -14.0 - 10.46, 0.005);
}

TEST(AudioMgrSfx, StopAllSfxStopsBothPoolsAndTheAmbienceButNotTheMusic) {
    MgrRig rig;
    AudioMgr& m = *rig.mgr;
    m.set_music_track("menu", true);
    // The song is rendered by a queued task, so it has to be run and handed back before a music
    // player has something to play.
    rig.renders();
    m.set_ambience_active(true);
    m.play_sfx("record");
    m.play_sfx("unseal", "UI");
    rig.frame();
    // Everything must be sounding first, otherwise the checks after the stop would pass without
    // proving anything.
    ASSERT_TRUE(m.sfx_pool[0]->is_playing() && m.ui_pool[0]->is_playing() && m.wind_player->is_playing());
    m.stop_all_sfx();
    for (auto* p : m.sfx_pool) EXPECT_FALSE(p->is_playing());
    for (auto* p : m.ui_pool) EXPECT_FALSE(p->is_playing());
    EXPECT_FALSE(m.wind_player->is_playing());
    EXPECT_FALSE(m.ambience_active);
    EXPECT_TRUE(m.bgm_players[size_t(m.bgm_active_idx)]->is_playing());
}

TEST(AudioMgrSfx, SilentModeAcceptsAndDropsTheSameButTouchesNoPlayerAndDrawsNothing) {
    MgrRig loud;
    MgrRigConfig quiet;
    quiet.silent = true;
    MgrRig silent(quiet);
    // The same calls at the same clock times for both rigs, so any difference in the end comes
    // from silent mode alone.
    const auto script = [](MgrRig& rig) {
        AudioMgr& m = *rig.mgr;
        m.play_sfx("click", "UI");
        m.play_sfx("click", "UI");
        m.play_tool_impact(2, true, 3, 3, true, false, false, false);
        rig.frame();
        m.play_sfx("hand_light", "SFX", -8.0, 1.24, 0.04, 10.0);
        rig.seconds(0.5);
        m.play_sfx("hand_light", "SFX", -8.0, 1.24, 0.04, 10.0);
        // Half a second after the accepted request, the gaps of 10 s and 0.6 s both drop theirs.
        // The stored time must therefore still be that of the first one, in both modes.
        m.play_sfx("hand_light", "SFX", -4.0, 1.06, 0.07, 0.6);
        m.play_sfx("gold");
        m.set_ambience_active(true);
        rig.seconds(3.0);
        m.stop_all_sfx();
    };
    script(loud);
    script(silent);
    EXPECT_EQ(silent.mgr->throttle_times, loud.mgr->throttle_times);
    // Compared with a freshly seeded generator: silent mode has accepted several sounds and still
    // made no jitter draw.
    EXPECT_EQ(silent.mgr->audio_rng.state(), engine::Rng(AudioMgr::AUDIO_SEED).state());
    // The cast relies on the manager's children all being audio players, as setup makes them.
    for (const auto& c : silent.mgr->children())
        EXPECT_EQ(static_cast<engine::AudioPlayer*>(c.get())->starts(), 0u) << c->name();
    // The control: the same script does start sounds when the mode is off, so the zeros above mean
    // something.
    EXPECT_GT(loud.starts(loud.mgr->sfx_pool), 0u);
    EXPECT_FALSE(silent.mgr->device());
    EXPECT_FALSE(silent.mgr->ambience_active);
}

}  // namespace
}  // namespace wendleby::testing
