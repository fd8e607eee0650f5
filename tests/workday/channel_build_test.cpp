// The channel build's start-up on this machine, where the platform offers no plugin: the gate is on, the
// first start asks for consent, the check finds the plugin unusable, warns and starts no day. It runs only
// in a channel build (the "channel" preset, which `tools/dev.sh test` builds and runs) and skips elsewhere.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform.hpp"
#include "workday/fakes.hpp"

namespace wendleby {
namespace {

std::vector<std::string>* captured = nullptr;

TEST(ChannelBuild, StartUpWithoutThePluginShowsTheConsentThenTheUnusableScreenAndWarns) {
    if (!engine::has_build_feature("channel_taptap")) GTEST_SKIP() << "not a channel build";
    testing::TempDataDir dir;
    std::vector<std::string> lines;
    captured = &lines;
    SDL_LogOutputFunction saved_fn = nullptr;
    void* saved_data = nullptr;
    SDL_LogGetOutputFunction(&saved_fn, &saved_data);
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char* m) { captured->emplace_back(m); }, nullptr);
    {
        testing::RigConfig config;
        config.args = {"--seed=7"};  // not the test profile: the warning is written
        testing::GameRig rig(config);  // the platform's own lookup and build flag
        Game& g = rig.game();
        EXPECT_TRUE(g.taptap_play_required);
        EXPECT_EQ(g.taptap_social, nullptr);
        EXPECT_FALSE(rig.hud->last_plan.taptap_social);
        g._command("start");
        EXPECT_EQ(rig.log.calls.back(),
                  "hud.show_taptap_play(进入牧场前需要完成 TapTap 登录和实名认证。,同意并继续,1)");
        g._command("confirm_taptap_play");
        EXPECT_EQ(rig.log.calls.back(), "hud.show_taptap_play(当前 TapTap 组件不可用，请更新游戏后重试。,,1)");
        EXPECT_EQ(lines, std::vector<std::string>{
                             "TapTap 组件不可用: singleton=false signal=false req=false cancel=false"});
        g._command("close_submodal");
        EXPECT_EQ(g.state, Game::State::MENU);
        EXPECT_EQ(rig.log.count("transition.play_iris_transition()"), 0u);
        EXPECT_EQ(rig.log.count("landscape.begin_road_day()"), 0u);
    }
    SDL_LogSetOutputFunction(saved_fn, saved_data);
    captured = nullptr;
}

}  // namespace
}  // namespace wendleby
