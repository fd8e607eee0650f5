// The channel plugin's flows against a recording plugin: the play-eligibility gate (consent, check, answers
// by id, verdicts that end, pause or refuse, backing out, the background, the unusable plugin), the
// review and the share with their consent screens, and the agreement page.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using testing::CallLog;
using testing::FakeChannelPlugin;
using testing::GameRig;
using testing::RigConfig;
using State = Game::State;
using Sub = Game::SubModal;

// These texts are compared in full with what the game puts on the play screen, so rewording one in
// the game means changing it here too. FALLBACK also stands in for any verdict the game does not
// recognise.
constexpr const char* CONSENT = "进入牧场前需要完成 TapTap 登录和实名认证。";
constexpr const char* CHECKING = "正在验证游玩资格，请按 TapTap 的提示操作。";
constexpr const char* UNUSABLE = "当前 TapTap 组件不可用，请更新游戏后重试。";
constexpr const char* FALLBACK = "暂时无法验证游玩资格，请检查网络后重试。";

// Builds the line that the recording interface logs for the play screen. The flag prints as 1 or
// 0, and an empty button text leaves nothing between its commas, as in "(message,,1)".
std::string play_screen(const std::string& message, const std::string& button, bool from_title) {
    return "hud.show_taptap_play(" + message + "," + button + "," + std::to_string(from_title) + ")";
}

// A channel build in the test profile with the recording plugin.
struct Channel {
    // The plugin and the list of opened pages are declared before rig, so they are still there
    // while the game is being destroyed. The platform is given the address of opened.
    std::shared_ptr<FakeChannelPlugin> plugin = std::make_shared<FakeChannelPlugin>();
    std::vector<std::string> opened;
    std::unique_ptr<GameRig> rig;

    // The platform in the given config is replaced by the channel one, so only the other settings,
    // such as the arguments, take effect.
    explicit Channel(RigConfig config = {}, std::string privacy_url = "https://example.invalid/privacy") {
        config.platform = testing::channel_platform(plugin, &opened, std::move(privacy_url));
        rig = std::make_unique<GameRig>(config);
    }
    Game& g() { return rig->game(); }
    CallLog& log() { return rig->log; }
    // Consent given and the first request answered "allowed": the day is prepared (armed).
    void start_allowed() {
        // Works for a first start and for later ones. The confirmation is sent only while the
        // screen waits for consent; once consent is given, the start has already sent its request.
        // The answer uses the current id, so callers need not count requests.
        g()._command("start");
        if (g().sub_modal == Sub::TAPTAP_PLAY && !g().taptap_play_pending && !g().taptap_play_consented)
            g()._command("confirm_taptap_play");
        plugin->answer(g().taptap_play_request_id, "allowed");
    }
    // A running day that play was allowed for.
    void running_day() {
        // A nonzero count makes the granted start run the day at once; with 0 it would stop in
        // ARMED and the check below would fail.
        g().run_count = 1;
        start_allowed();
        ASSERT_EQ(g().state, State::DAY);
    }
    // Leaves the day paused with a check open. After running_day that request has id 2, since id 1
    // was used up by the start.
    void pause_and_resume_check() {
        g()._command("pause");
        ASSERT_EQ(g().state, State::PAUSED);
        g()._command("resume");
        ASSERT_TRUE(g().taptap_play_pending);
    }
};

// Catches the platform log's warnings for one test.
struct LogCapture {
    std::vector<std::string> lines;
    SDL_LogOutputFunction saved_fn = nullptr;
    void* saved_data = nullptr;
    LogCapture() {
        // The previous function and its data are kept so the destructor can put them back;
        // otherwise SDL would go on calling with a pointer to a destroyed object.
        SDL_LogGetOutputFunction(&saved_fn, &saved_data);
        SDL_LogSetOutputFunction(
            [](void* self, int, SDL_LogPriority, const char* message) {
                // No filtering by category or priority: whatever SDL passes on is counted, so a
                // test that expects one line also rules out other messages.
                static_cast<LogCapture*>(self)->lines.emplace_back(message);
            },
            this);
    }
    ~LogCapture() { SDL_LogSetOutputFunction(saved_fn, saved_data); }
};

// With no channel plugin there is no play screen at any point: the start arms the day directly,
// and pause followed by resume comes back to the armed day.
TEST(GameTapTap, WithoutTheGateStartAndResumeActAtOnce) {
    GameRig rig;
    Game& g = rig.game();
    EXPECT_FALSE(g.taptap_play_required);
    EXPECT_EQ(g.taptap_social, nullptr);
    EXPECT_FALSE(rig.hud->last_plan.taptap_social);
    g._command("start");
    EXPECT_EQ(g.state, State::ARMED);
    g._command("pause");
    g._command("resume");
    EXPECT_EQ(g.state, State::ARMED);
    EXPECT_EQ(rig.log.count("hud.show_taptap_play("), 0u);
}

TEST(GameTapTap, TheFirstStartAsksConsentThenEveryStartChecksWithANewId) {
    Channel c;
    Game& g = c.g();
    EXPECT_TRUE(g.taptap_play_required);
    EXPECT_TRUE(c.rig->hud->last_plan.taptap_social);
    // A stale notice is planted to show that the grant clears it.
    g.notice = "旧通知";
    c.log().clear();
    g._command("start");
    EXPECT_EQ(c.log().with_prefix("hud.show_taptap_play(").back(), play_screen(CONSENT, "同意并继续", true));
    EXPECT_EQ(g.sub_modal, Sub::TAPTAP_PLAY);
    // Nothing may reach the plugin before the player has agreed.
    EXPECT_TRUE(c.plugin->calls.empty());
    // A second request while an action waits is ignored.
    c.log().clear();
    g._request_play({Game::PlayAction::Kind::RESUME, -1});
    EXPECT_TRUE(c.log().calls.empty());
    ASSERT_TRUE(g.taptap_play_action.has_value());
    // The waiting action is still the day's start; the RESUME request did not replace it.
    EXPECT_EQ(g.taptap_play_action->kind, Game::PlayAction::Kind::BEGIN_DAY);
    g._command("confirm_taptap_play");
    EXPECT_EQ(c.plugin->calls, std::vector<std::string>{"request_play_permission(1)"});
    EXPECT_EQ(c.log().with_prefix("hud.show_taptap_play(").back(), play_screen(CHECKING, "", true));
    // While the check runs, another press sends nothing.
    g._command("confirm_taptap_play");
    EXPECT_EQ(c.plugin->count("request_play_permission"), 1u);
    c.plugin->answer(1, "allowed");
    EXPECT_EQ(g.notice, "");
    EXPECT_EQ(g.sub_modal, Sub::NONE);
    EXPECT_EQ(g.state, State::ARMED);
    EXPECT_EQ(c.log().count("transition.play_iris_transition()"), 1u);
    EXPECT_EQ(c.plugin->count("cancel_play_permission"), 0u);

    // The next start checks at once with id 2.
    g._show_start();
    c.log().clear();
    g._command("start");
    EXPECT_EQ(c.log().with_prefix("hud.show_taptap_play(").front(), play_screen(CHECKING, "", true));
    EXPECT_EQ(c.plugin->calls.back(), "request_play_permission(2)");
    // Back out, ask again twice: only the latest request's answer counts.
    g._command("close_submodal");
    EXPECT_EQ(c.plugin->calls.back(), "cancel_play_permission(2)");
    g._command("start");
    g._command("close_submodal");
    g._command("start");
    // The ids only go up: 2 was the first start after returning to the title, 3 the next one, and
    // 4 is the one still open.
    ASSERT_EQ(g.taptap_play_request_id, 4);
    c.log().clear();
    // 3 and 2 were cancelled, -4 is the open id with its sign turned, and 99 was not handed out.
    // None of them may grant play, and none may end the check that is still pending.
    for (const int64_t stale : {3, 2, -4, 99}) c.plugin->answer(stale, "allowed");
    EXPECT_TRUE(c.log().calls.empty());
    EXPECT_EQ(g.state, State::MENU);
    EXPECT_TRUE(g.taptap_play_pending);
    // After "返回" even the latest id is stale.
    g._command("close_submodal");
    c.plugin->answer(4, "allowed");
    c.plugin->answer(4, "allowed");
    EXPECT_EQ(g.state, State::MENU);
    EXPECT_FALSE(g.taptap_play_allowed);
    EXPECT_EQ(c.log().count("transition.play_iris_transition()"), 0u);
}

TEST(GameTapTap, AnAnswerFromInsideTheRequestStartsTheDayOnce) {
    Channel c;
    // The plugin answers before the request call has returned. The game must therefore have stored
    // the new id before calling, or this answer would look stale, and it must not mark the check
    // as pending again afterwards.
    c.plugin->on_request = [](FakeChannelPlugin& p, int64_t id) { p.answer(id, "allowed"); };
    Game& g = c.g();
    g._command("start");
    g._command("confirm_taptap_play");
    EXPECT_EQ(g.state, State::ARMED);
    EXPECT_EQ(g.sub_modal, Sub::NONE);
    EXPECT_FALSE(g.taptap_play_pending);
    // Both counts are 1, so the early answer did not start the day a second time when the request
    // returned.
    EXPECT_EQ(c.log().count("transition.play_iris_transition()"), 1u);
    EXPECT_EQ(c.log().count("landscape.begin_road_day()"), 1u);
}

TEST(GameTapTap, ANewGameInSlotTwoSwitchesOnlyAtTheIrisMidpointAndTheSnapshotHoldsItsProfile) {
    Channel c;
    Game& g = c.g();
    g.profile->coins = 900;
    g.profile->days = 3;
    ASSERT_TRUE(g.profile->has_progress());
    g._command("new_game");
    c.rig->hud->slot_action.emit("new_and_start", 2);
    EXPECT_EQ(c.log().with_prefix("hud.show_taptap_play(").back(), play_screen(CONSENT, "同意并继续", true));
    g._command("confirm_taptap_play");
    // Held before the answer is given, because the grant itself starts the iris. This opens a gap
    // in which slot 0 must still be active.
    c.rig->transition->hold = true;
    c.plugin->answer(1, "allowed");
    EXPECT_EQ(g.active_slot, 0) << "not before the midpoint";
    EXPECT_EQ(g.profile->coins, 900);
    c.rig->transition->release();
    EXPECT_EQ(g.active_slot, 2);
    EXPECT_EQ(g.state, State::ARMED);
    ASSERT_TRUE(g.taptap_day_snapshot.has_value());
    // The snapshot has to be taken after the switch. Taken earlier it would hold the 900 coins of
    // slot 0, and a verdict that ends the day would put them into slot 2.
    EXPECT_EQ(*g.taptap_day_snapshot, g.profile->snapshot());
    EXPECT_FALSE(g.profile->has_progress());
    EXPECT_EQ(g.test_slots.at(0).at("currencies").at("coins"), 900) << "the outgoing ranch was kept";
}

// Follows one day from its snapshot to its undoing. It begins with 400 coins, gains 75 in the
// profile and 120 in raw_value, and the verdict brings back 400 and 0. No results are shown,
// because the day does not count as settled.
TEST(GameTapTap, ADayEndingVerdictPutsBackTheProfileAsTheDayBeganAndArmsTheNext) {
    Channel c;
    Game& g = c.g();
    g.profile->coins = 400;
    c.running_day();
    ASSERT_TRUE(g.taptap_day_snapshot.has_value());
    const ProfileDocument began = *g.taptap_day_snapshot;
    EXPECT_EQ(began.at("currencies").at("coins"), 400);
    // In-day changes: the first-move tutorial mark the day set, and gold paid in.
    EXPECT_NE(g.profile->snapshot(), began);
    g.profile->coins += 75;
    g.raw_value = 120;
    c.log().clear();
    // Id 0 marks a verdict that answers no request; the plugin can send one at any time during the
    // day.
    c.plugin->answer(0, "duration");
    EXPECT_EQ(g.state, State::MENU);
    EXPECT_EQ(g.notice, "今日可游玩时长已用完。");
    EXPECT_EQ(c.log().count("hud.show_results("), 0u);
    EXPECT_EQ(c.log().count("hud.show_start("), 1u);
    EXPECT_EQ(g.profile->snapshot(), began);
    EXPECT_EQ(g.raw_value, 0);
    EXPECT_EQ(g.run_count, 0);
    EXPECT_FALSE(g.taptap_play_allowed);
    // The next day waits armed.
    c.start_allowed();
    EXPECT_EQ(g.state, State::ARMED);
    EXPECT_EQ(g.notice, "");
}

TEST(GameTapTap, ADayEndingVerdictKeepsAnUnsavedSettlementAndReadsNoFile) {
    testing::TempDataDir dir;
    RigConfig config;
    config.args = {"--seed=7"};
    Channel c(config);
    Game& g = c.g();
    // The plugin grants every request by itself, so the start after the settlement needs no answer
    // from the test.
    c.plugin->on_request = [](FakeChannelPlugin& p, int64_t id) { p.answer(id, "allowed"); };
    c.running_day();
    g.raw_value = 50;
    // The data directory lies under a plain file: neither a write nor a read can succeed.
    const std::string blocker = dir.path + "blocker";
    std::FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // A path below a plain file cannot be opened at all, so the settlement's save fails and a
    // reload from disk would find nothing.
    engine::set_user_data_dir(blocker + "/");
    const int64_t coins = g.profile->coins;
    // The 50 in raw_value are paid into the live profile even though the save fails, so from here
    // on they exist in memory only.
    g._settle();
    ASSERT_EQ(g.notice, "结算尚未保存");
    ASSERT_EQ(g.profile->coins, coins + 50);
    // This start takes a new snapshot that already includes the unsaved 50. The verdict goes back
    // to that snapshot; restoring from a file instead would lose the gold.
    g._command("start");
    ASSERT_EQ(g.state, State::DAY);
    c.plugin->answer(0, "age");
    // The real directory is put back and the blocker removed before the checks, so the empty
    // listing at the end means that no profile was written there.
    engine::set_user_data_dir(dir.path);
    std::remove(blocker.c_str());
    EXPECT_EQ(g.state, State::MENU);
    EXPECT_EQ(g.notice, "当前账号未达到本游戏的可玩年龄。");
    EXPECT_EQ(g.profile->coins, coins + 50) << "the unsaved gold is kept";
    EXPECT_TRUE(dir.files().empty());
}

// Each block has its own Channel, so ids start at 1 again: the running day uses 1 and a resume
// uses 2. "busy" and an unasked "allowed" only pause the day, "period" and "account" end it, and
// "age" does nothing while no play has been granted.
TEST(GameTapTap, OtherVerdictsPauseTheDayOrRefuseOnThePlayScreen) {
    {
        // "busy" in a day: paused with its message; "resume" asks again.
        Channel c;
        Game& g = c.g();
        c.running_day();
        c.log().clear();
        c.plugin->answer(0, "busy");
        EXPECT_EQ(g.state, State::PAUSED);
        EXPECT_EQ(c.log().calls.back(), "hud.show_pause(上一项 TapTap 请求仍在处理，请稍后重试。)");
        EXPECT_FALSE(g.taptap_play_allowed);
        g._command("resume");
        // The day stays paused beneath the play screen until the answer arrives. The flag in the
        // logged call is 0 because the screen was not opened from the title.
        EXPECT_EQ(g.state, State::PAUSED);
        EXPECT_EQ(c.plugin->calls.back(), "request_play_permission(2)");
        EXPECT_EQ(c.log().with_prefix("hud.show_taptap_play(").back(), play_screen(CHECKING, "", false));
        c.plugin->answer(2, "allowed");
        EXPECT_EQ(g.state, State::DAY);
    }
    {
        // An id-0 "allowed" never grants: the day pauses with the fallback text.
        Channel c;
        Game& g = c.g();
        c.running_day();
        c.plugin->answer(0, "allowed");
        EXPECT_EQ(g.state, State::PAUSED);
        EXPECT_EQ(c.log().calls.back(), std::string("hud.show_pause(") + FALLBACK + ")");
        EXPECT_FALSE(g.taptap_play_allowed);
    }
    {
        // "period" while the resume is checked: the request is cancelled and the day ends.
        Channel c;
        Game& g = c.g();
        c.running_day();
        c.pause_and_resume_check();
        c.plugin->answer(0, "period");
        // The verdict came with id 0, so request 2 is still unanswered and has to be withdrawn.
        EXPECT_EQ(c.plugin->calls.back(), "cancel_play_permission(2)");
        EXPECT_EQ(g.state, State::MENU);
        EXPECT_EQ(g.notice, "当前时段无法游玩，请在允许时段再回来。");
        EXPECT_EQ(g.sub_modal, Sub::NONE);
    }
    {
        // "account" answering the resume's own request ends the day too.
        Channel c;
        Game& g = c.g();
        c.running_day();
        c.pause_and_resume_check();
        c.plugin->answer(2, "account");
        EXPECT_EQ(g.state, State::MENU);
        EXPECT_EQ(g.notice, "TapTap 登录已失效，请重新登录。");
        EXPECT_EQ(c.plugin->count("cancel_play_permission"), 0u) << "it answered the request";
    }
    {
        // "age" on the title before any grant is ignored.
        Channel c;
        c.log().clear();
        c.plugin->answer(0, "age");
        EXPECT_TRUE(c.log().calls.empty());
        EXPECT_EQ(c.g().notice, "");
    }
}

// Every refusal leaves the screen open with a retry button, and each retry sends the next id: four
// words take it from 1 to 5. An unknown word and an empty one get the same fallback text.
TEST(GameTapTap, RefusalsOnThePlayScreenOfferARetryWithTheNextIdAndNeverShowTheWord) {
    Channel c;
    Game& g = c.g();
    g._command("start");
    g._command("confirm_taptap_play");
    const std::pair<const char*, const char*> cases[] = {
        {"cancelled", "已取消登录或实名认证，可重新开始。"},
        {"xyz", FALLBACK},
        {"", FALLBACK},
        {"login_error", "TapTap 登录失败，请检查网络后重试。"},
    };
    int64_t id = 1;
    for (const auto& [word, message] : cases) {
        c.plugin->answer(id, word);
        EXPECT_EQ(c.log().calls.back(), play_screen(message, "重试", true)) << word;
        EXPECT_EQ(g.sub_modal, Sub::TAPTAP_PLAY);
        EXPECT_EQ(g.state, State::MENU);
        g._command("confirm_taptap_play");
        id += 1;
        EXPECT_EQ(c.plugin->calls.back(), "request_play_permission(" + std::to_string(id) + ")");
    }
    // The plugin's raw word must not reach the player, so the whole log is searched for it.
    for (const std::string& call : c.log().calls) EXPECT_EQ(call.find("xyz"), std::string::npos);
    // "allowed" is not a refusal and has no message of its own; asked for one, the lookup gives
    // the fallback.
    EXPECT_EQ(Game::_taptap_play_message("allowed"), FALLBACK);
}

TEST(GameTapTap, BackingOutWhileCheckingCancelsAndARepliesFromInsideTheCancelChangeNothing) {
    for (const bool by_key : {false, true}) {
        Channel c;
        Game& g = c.g();
        // The plugin replies twice before the cancel call returns: a grant for the cancelled id
        // and a verdict that would end a day. The game has to drop its pending request before
        // calling cancel, or the grant would still match and start the day.
        c.plugin->on_cancel = [](FakeChannelPlugin& p, int64_t id) {
            p.answer(id, "allowed");
            p.answer(0, "duration");
        };
        g._command("start");
        g._command("confirm_taptap_play");
        c.log().clear();
        // Escape and the screen's own back command must have the same effect, so both run through
        // the same checks.
        if (by_key) {
            engine::InputEvent escape = engine::InputEvent::key(SDLK_ESCAPE, true);
            g._unhandled_input(escape);
        } else {
            g._command("close_submodal");
        }
        EXPECT_EQ(c.plugin->calls.back(), "cancel_play_permission(1)") << by_key;
        EXPECT_FALSE(g.taptap_play_allowed);
        EXPECT_FALSE(g.taptap_play_pending);
        EXPECT_EQ(g.sub_modal, Sub::NONE);
        EXPECT_EQ(g.state, State::MENU);
        // The title comes back exactly once; the late replies do not draw it again.
        EXPECT_EQ(c.log().count("hud.show_start("), 1u);
        EXPECT_EQ(c.log().count("transition.play_iris_transition()"), 0u);
        EXPECT_EQ(g.notice, "");
    }
}

struct UnusableCase {
    const char* what;
    bool present;
    // The operations and signals the fake plugin claims to have. When present is false the plugin
    // is not handed over at all, so these sets play no part and each flag in the warning reads
    // false.
    std::set<std::string> methods;
    std::set<std::string> signals;
    const char* warning;
};

TEST(GameTapTapOnDisk, AnUnusablePluginShowsItsScreenWarnsAndStartsNoDay) {
    const std::set<std::string> both = {"request_play_permission", "cancel_play_permission"};
    const UnusableCase cases[] = {
        {"no object", false, both, {"play_result"}, "singleton=false signal=false req=false cancel=false"},
        {"no play_result", true, both, {"social_result"}, "singleton=true signal=false req=true cancel=true"},
        {"no request", true, {"cancel_play_permission"}, {"play_result"},
         "singleton=true signal=true req=false cancel=true"},
        {"no cancel", true, {"request_play_permission"}, {"play_result"},
         "singleton=true signal=true req=true cancel=false"},
    };
    for (const UnusableCase& u : cases) {
        testing::TempDataDir dir;
        // Installed before the rig is built, so a warning during start-up would be counted too.
        // The single line expected below must come from the confirmed check.
        LogCapture logs;
        auto plugin = std::make_shared<FakeChannelPlugin>();
        plugin->methods = u.methods;
        plugin->signals = u.signals;
        RigConfig config;
        config.args = {"--seed=7"};
        config.platform = testing::channel_platform(u.present ? plugin : nullptr);
        GameRig rig(config);
        Game& g = rig.game();
        g._command("start");
        g._command("confirm_taptap_play");
        // An empty button text means no retry is offered, unlike after a refusal.
        EXPECT_EQ(rig.log.calls.back(), play_screen(UNUSABLE, "", true)) << u.what;
        ASSERT_EQ(logs.lines.size(), 1u) << u.what;
        EXPECT_EQ(logs.lines[0], std::string("TapTap 组件不可用: ") + u.warning);
        EXPECT_TRUE(plugin->calls.empty());
        EXPECT_EQ(g.state, State::MENU);
        // Each check warns again; going back is all that is left.
        g._command("confirm_taptap_play");
        EXPECT_EQ(logs.lines.size(), 2u);
        g._command("close_submodal");
        EXPECT_EQ(g.state, State::MENU);
        EXPECT_EQ(rig.log.count("transition.play_iris_transition()"), 0u);
    }
}

TEST(GameTapTap, AnOperationOnlyTheNativeProbeOffersCountsAndTheTestProfileWarnsNothing) {
    {
        LogCapture logs;
        Channel c;
        // The request operation is missing from the plain method list and is found only through
        // the probe; the request going out with id 1 shows that either source is enough.
        c.plugin->methods = {"cancel_play_permission"};
        c.plugin->probe = true;
        c.plugin->probed = {"request_play_permission"};
        c.g()._command("start");
        c.g()._command("confirm_taptap_play");
        EXPECT_EQ(c.plugin->calls.back(), "request_play_permission(1)");
        // The probe is asked only when offered.
        c.plugin->probe = false;
        c.g()._command("close_submodal");
        // Consent was given earlier, so this start checks at once and finds the plugin unusable
        // now that the probe is gone.
        c.g()._command("start");
        EXPECT_EQ(c.log().calls.back(), play_screen(UNUSABLE, "", true));
        EXPECT_TRUE(logs.lines.empty()) << "no warning under the test profile";
    }
}

TEST(GameTapTap, TheBackgroundHoldsAGrantUntilTheReturnAndWithdrawsPlayOutsideTheScreen) {
    Channel c;
    Game& g = c.g();
    g._command("start");
    g._command("confirm_taptap_play");
    // Going to the background while the play screen is open does not cancel the check, since login
    // may itself take the player out of the game. The grant that arrives meanwhile is kept, and
    // acted on only at the return.
    g._notification(engine::Notification::APPLICATION_PAUSED);
    c.plugin->answer(1, "allowed");
    EXPECT_EQ(g.state, State::MENU);
    EXPECT_EQ(g.sub_modal, Sub::TAPTAP_PLAY);
    EXPECT_EQ(c.log().count("transition.play_iris_transition()"), 0u);
    g._notification(engine::Notification::APPLICATION_RESUMED);
    EXPECT_EQ(g.state, State::ARMED);
    EXPECT_EQ(c.log().count("transition.play_iris_transition()"), 1u);

    // In the day, the background outside the play screen withdraws play: the day pauses and resuming asks.
    g._activate_day();
    ASSERT_EQ(g.state, State::DAY);
    g._notification(engine::Notification::APPLICATION_PAUSED);
    EXPECT_EQ(g.state, State::PAUSED);
    EXPECT_FALSE(g.taptap_play_allowed);
    g._notification(engine::Notification::APPLICATION_RESUMED);
    // Coming back does not resume by itself; the player has to ask, and that sends a new request.
    EXPECT_EQ(g.state, State::PAUSED);
    g._command("resume");
    EXPECT_EQ(g.state, State::PAUSED);
    EXPECT_EQ(c.plugin->calls.back(), "request_play_permission(2)");
}

TEST(GameTapTap, WithThePlayScreenOpenEveryOtherCommandAndSlotActionIsDropped) {
    Channel c;
    Game& g = c.g();
    g.profile->set_stat_level("X3", 1);
    g._command("start");
    // The two commands that the play screen answers to, confirm_taptap_play and close_submodal,
    // are left out of this list on purpose: all others must leave the screen, the state and the
    // log untouched.
    const char* words[] = {"start",    "shop",       "settings",      "achievements", "records", "new_game",
                           "saves",    "festival",   "taptap_review", "themes",       "guide",   "reset",
                           "pause",    "resume",     "menu",          "quit",         "close_records",
                           "confirm_taptap_social",  "select_theme:qinghe"};
    c.log().clear();
    for (const char* w : words) {
        g._command(w);
        EXPECT_EQ(g.sub_modal, Sub::TAPTAP_PLAY) << w;
    }
    for (const char* action : {"load", "new", "new_and_start", "delete"}) c.rig->hud->slot_action.emit(action, 1);
    EXPECT_TRUE(c.log().calls.empty());
    EXPECT_EQ(g.state, State::MENU);
    // The screen still waits for consent, so even the repeated "start" has sent no request.
    EXPECT_TRUE(c.plugin->calls.empty());
}

TEST(GameTapTap, TheShareSendsTheDaysTitleAndFiguresAndItsAnswersShowTheResultsAgain) {
    Channel c;
    Game& g = c.g();
    // The results state is set directly, without playing a day, because the share is offered only
    // from there.
    g.state = State::RESULTS;
    g.income = 1200;
    g.star_income = 3;
    g.plume_income = 1;
    // Both forms of the title are tried. A festival day has a fixed title, while an ordinary one
    // takes its number from season_days, here 3. The figures 1200, 3 and 1 come from the three
    // income fields in that order.
    for (const bool festival : {true, false}) {
        g.festival_day = festival;
        g.profile->season_days = 3;
        c.log().clear();
        g._command("taptap_share");
        EXPECT_EQ(g.sub_modal, Sub::TAPTAP_SHARE);
        // The share and the review use the same consent screen; 0 stands for the share and 1 for
        // the review.
        EXPECT_EQ(c.log().calls.back(), "hud.show_taptap_confirmation(0)");
        g._command("confirm_taptap_social");
        EXPECT_EQ(g.sub_modal, Sub::NONE);
        EXPECT_EQ(c.log().calls.back(), "hud.show_results()") << "the consent closed first";
        EXPECT_EQ(c.plugin->calls.back(), std::string("share_harvest(Tumblefold · ") +
                                              (festival ? "庆典收获" : "第 3 日收获") +
                                              ",本局收获 1200 金、3 金星、1 冠羽。)");
    }
    EXPECT_TRUE(c.rig->hud->results.back().plan.taptap_social) << "the results offer the share";
    // The answer arrives after the consent has closed, so the results are shown again with the
    // notice on them.
    c.plugin->social("unsupported");
    EXPECT_EQ(g.notice, "当前 TapTap 客户端不支持分享，请更新后再试。");
    EXPECT_EQ(c.rig->hud->results.back().notice, "当前 TapTap 客户端不支持分享，请更新后再试。");
    // Not from the title, and not over another screen.
    g.sub_modal = Sub::ACHIEVEMENTS;
    g._command("taptap_share");
    EXPECT_EQ(g.sub_modal, Sub::ACHIEVEMENTS);
}

TEST(GameTapTap, TheReviewOpensOnceAndUnavailableShowsTheTitleAgain) {
    Channel c;
    Game& g = c.g();
    g._command("taptap_review");
    EXPECT_EQ(g.sub_modal, Sub::TAPTAP_REVIEW);
    EXPECT_EQ(c.log().calls.back(), "hud.show_taptap_confirmation(1)");
    c.log().clear();
    g._command("confirm_taptap_social");
    EXPECT_EQ(c.plugin->calls, std::vector<std::string>{"open_review()"});
    EXPECT_EQ(c.log().count("hud.show_start("), 1u);
    g._command("confirm_taptap_social");  // the screen is closed: nothing
    EXPECT_EQ(c.plugin->count("open_review"), 1u);
    c.log().clear();
    // Only the exact word "unavailable" brings a message. Other answers change nothing, and
    // neither does the same word in capitals.
    for (const char* other : {"ok", "", "done", "UNAVAILABLE"}) c.plugin->social(other);
    EXPECT_TRUE(c.log().calls.empty());
    c.plugin->social("unavailable");
    EXPECT_EQ(g.notice, "当前无法打开 TapTap，请稍后再试。");
    EXPECT_EQ(c.rig->hud->last_plan.notice, "当前无法打开 TapTap，请稍后再试。");
    // The results do not offer the review, nor the title the share.
    g._command("taptap_share");
    EXPECT_EQ(g.sub_modal, Sub::NONE);
}

TEST(GameTapTap, ThePrivacyPageOpensFromTheThreeScreensOnly) {
    for (const std::string url : {"https://example.invalid/privacy", ""}) {
        Channel c({}, url);
        Game& g = c.g();
        // This first call must open nothing. The three counted below come from the review consent,
        // the share consent and the play screen.
        g._command("taptap_privacy");  // the title itself
        g._command("taptap_review");
        g._command("taptap_privacy");
        g._command("close_submodal");
        // The share consent can be reached only from the results, so the state is set by hand.
        g.state = State::RESULTS;
        g._command("taptap_share");
        g._command("taptap_privacy");
        g._command("close_submodal");
        g._command("start");
        g._command("taptap_privacy");
        // With no address configured, the command does nothing on all three screens.
        EXPECT_EQ(c.opened, url.empty() ? std::vector<std::string>{} : std::vector<std::string>(3, url));
    }
}

}  // namespace
}  // namespace wendleby
