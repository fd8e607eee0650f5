// The controller's start-up: the scene it builds, the order in which it calls its neighbours, the seeds, and
// the tick in the title state.
#include <gtest/gtest.h>

#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using testing::GameRig;
using testing::RigConfig;

TEST(GameStartUp, BuildsTheSceneAndItsObjects) {
    GameRig rig;
    Game& g = rig.game();
    ASSERT_TRUE(g.started);
    // Each lookup by path must give the very object that Game keeps a pointer to, so renaming a
    // node or moving it to another parent fails here.
    EXPECT_EQ(g.get_node("Overlay/HUD"), g.hud);
    EXPECT_EQ(g.get_node("Landscape"), g.landscape);
    EXPECT_EQ(g.get_node("Animals"), g.animal_layer);
    EXPECT_EQ(g.get_node("AudioManager"), g.audio);
    ASSERT_NE(g.workday_camera, nullptr);
    EXPECT_EQ(g.workday_camera->position(), (engine::Vec2{240, 99}));
    EXPECT_EQ(g.workday_camera->zoom(), (engine::Vec2{0.81, 0.81}));
    EXPECT_TRUE(g.workday_camera->is_current());
    ASSERT_NE(g.get_node("HarvestArea"), nullptr);
    ASSERT_EQ(g.get_node("HarvestFeedback"), g.feedback);
    EXPECT_EQ(g.feedback->z_index(), 2);
    EXPECT_TRUE(g.spawner && g.combat && g.vfx && g.input_ctrl);
    // The addresses are compared because the helpers must refer to this Game itself; one bound to
    // another instance would act on the wrong state.
    EXPECT_EQ(&g.combat->game, &g);
    EXPECT_EQ(&g.spawner->game, &g);
    EXPECT_EQ(&g.input_ctrl->game, &g);
    EXPECT_EQ(g.state, Game::State::MENU);
}

// The whole log is compared, so an added, missing or reordered call fails. The default rig runs
// the test profile, where both setup calls get 1 and the title is shown once.
TEST(GameStartUp, DemoTestCallsItsNeighboursInOrderWithoutSplashOrMenuMusicFirst) {
    GameRig rig;
    Game& g = rig.game();
    EXPECT_TRUE(g.test_profile);
    EXPECT_TRUE(g.instant_mode);
    EXPECT_TRUE(rig.hud->instant_ui_anim);
    const std::vector<std::string> expected = {
        "audio.setup(1)",
        "transition.setup(1)",
        "audio.apply_settings(1)",
        "hud.set_active_theme(qinghe)",
        "landscape.apply_theme_and_manor(qinghe)",
        "landscape.apply_season_tint(0,0)",
        "audio.set_ducked(0)",
        "audio.set_ambience_active(0)",
        "audio.set_music_track(menu,1,0)",
        "hud.show_start(0)",
        "hud.update_run()",
    };
    EXPECT_EQ(rig.log.calls, expected);
}

TEST(GameStartUp, WithADisplayItStartsTheMenuMusicAndPlaysTheSplash) {
    // Outside the test profile the settings and the slots are read from disk, so the test needs a
    // data directory of its own.
    testing::TempDataDir dir;
    RigConfig config;
    config.args = {"--seed=7"};
    config.platform.real_display = true;
    config.platform.handheld = false;
    GameRig rig(config);
    Game& g = rig.game();
    EXPECT_FALSE(g.test_profile);
    EXPECT_FALSE(g.instant_mode);
    EXPECT_FALSE(rig.hud->instant_ui_anim);
    // The title is built twice: once before the splash with show_start(0), and again after it with
    // show_start(1). The music therefore starts before the first title, and both later requests
    // for the same track carry 0 as their second argument.
    const std::vector<std::string> expected = {
        "audio.setup(0)",
        "transition.setup(0)",
        "audio.apply_settings(1)",
        "audio.set_music_track(menu,1,0)",
        "hud.set_active_theme(qinghe)",
        "landscape.apply_theme_and_manor(qinghe)",
        "landscape.apply_season_tint(0,0)",
        "audio.set_ducked(0)",
        "audio.set_ambience_active(0)",
        "audio.set_music_track(menu,0,0)",  // the menu music is already playing: a cross-fade
        "hud.show_start(0)",
        "hud.update_run()",
        "transition.play_boot_splash()",
        "hud.set_active_theme(qinghe)",
        "landscape.apply_theme_and_manor(qinghe)",
        "landscape.apply_season_tint(0,0)",
        "audio.set_ducked(0)",
        "audio.set_ambience_active(0)",
        "audio.set_music_track(menu,0,0)",
        "hud.show_start(1)",
        "hud.update_run()",
    };
    EXPECT_EQ(rig.log.calls, expected);
    // Reading a missing settings file and profile writes nothing.
    EXPECT_TRUE(dir.files().empty());
}

TEST(GameStartUp, TheHiddenSeedFixesBothGeneratorsAndTheDerivedOnes) {
    GameRig rig;
    Game& g = rig.game();
    EXPECT_EQ(g.rng.seed(), 7u);
    // The spawn seed is derived from the main one: 7 * 31 + 977 = 1194.
    EXPECT_EQ(g.spawn_rng.seed(), 7u * 31u + 977u);
    // The third generator is seeded by the day's reset, so it is read only after this call: 7 * 29
    // + 883 = 1086.
    g._reset_workday();
    EXPECT_EQ(g.extend_rng.seed(), 7u * 29u + 883u);

    RigConfig unseeded;
    unseeded.args = {"--demo-test"};
    // Without a seed argument each game picks its own, so two rigs built one after the other must
    // differ.
    GameRig a(unseeded), b(unseeded);
    EXPECT_NE(a.game().rng.seed(), b.game().rng.seed());
}

TEST(GameStartUp, ATitleTickFeedsTheRunDisplayButRunsNeitherTheLoopNorTheSteering) {
    GameRig rig;
    Game& g = rig.game();
    InputCtrl& in = *g.input_ctrl;
    in.using_touch = true;
    // A leftover glide is planted on purpose. If steering ran on the title, the tool would move or
    // the speed would change within the 30 ticks.
    in.coast_vel = {100, 0};
    const engine::Vec2 before = in.virtual_tool;
    const int feeds = rig.hud->feeds;
    rig.ticks(30);
    // One feed for each tick, while the day's clock, the effects and the landscape's live steps
    // stay at zero.
    EXPECT_EQ(rig.hud->feeds, feeds + 30);
    EXPECT_EQ(in.virtual_tool, before);
    EXPECT_EQ(in.coast_vel, (engine::Vec2{100, 0}));
    EXPECT_EQ(g.elapsed, 0.0);
    EXPECT_EQ(rig.vfx->steps, 0);
    EXPECT_EQ(rig.landscape->live_steps, 0);
    // The title shows the next day's length and the number of unlocked species.
    EXPECT_EQ(rig.hud->last.time_left, 30.0);
    // The count in the text agrees with unlocked_kinds below, which holds the chicken alone.
    EXPECT_EQ(rig.hud->last.wave_text, "1 物种");
    EXPECT_EQ(rig.hud->last.beat, 0);
    EXPECT_TRUE(rig.hud->last.active_kinds.empty());
    EXPECT_EQ(rig.hud->last.unlocked_kinds, std::vector<int>{SpriteArt::CHICKEN});
}

TEST(GameStartUp, WithoutAnAudioManagerSoundsAreSkipped) {
    RigConfig config;
    config.with_audio = false;
    GameRig rig(config);
    Game& g = rig.game();
    EXPECT_EQ(g.audio, nullptr);
    // Both a direct sound and one reached through a poked critter have to cope with the null audio
    // pointer.
    g._play("click");
    g._on_modal_critter_poked(8);
    EXPECT_EQ(rig.log.count("audio."), 0u);
}

TEST(GameStartUp, PokeSoundsByCritter) {
    GameRig rig;
    // Drops the start-up calls, so the list below holds the pokes alone.
    rig.log.clear();
    rig.hud->critter_poked.emit(8);
    rig.hud->critter_poked.emit(6);
    rig.hud->critter_poked.emit(0);
    // Critters 8, 6 and 0 each lead to a different sound with its own volume and pitch figures;
    // the order follows the order of the pokes.
    const std::vector<std::string> expected = {
        "audio.play_sfx(dog,SFX,-5,1.08,0.06,0.08)",
        "audio.play_sfx(hand_heavy,SFX,-4.5,0.96,0.04,0.06)",
        "audio.play_sfx(hand_light,SFX,-4,1.06,0.07,0.05)",
    };
    EXPECT_EQ(rig.log.calls, expected);
}

}  // namespace
}  // namespace wendleby
