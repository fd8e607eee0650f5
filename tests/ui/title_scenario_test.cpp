// The real controller with the real HUD under the test profile ("--demo-test", "--seed=7", headless): the
// title and its small screens driven by mouse clicks at button centres, keys (focus moves, accept, the
// back key) and taps (the touch with its emulated mouse twin).
#include <SDL.h>

#include "engine/utf8.hpp"
#include "scenery/transition.hpp"
#include "ui/screen_testing.hpp"
#include "workday/fakes.hpp"
#include "workday/game.hpp"

namespace wendleby::testing {
namespace {

using engine::Button;
using engine::Control;
using engine::Label;
using State = Game::State;

ProfileDocument with_days(int64_t days) {
    Progression p;
    p.days = days;
    p.coins = 500;
    return p.snapshot();
}

struct GameScene : ScreenScene {
    TempDataDir dir;
    ScopedArgs args;
    Game* game = nullptr;

    explicit GameScene(bool real_display = false)
        : ScreenScene(true),
          args(real_display ? std::vector<std::string>{"--seed=7"}
                            : std::vector<std::string>{"--demo-test", "--seed=7"}) {
        // The HUD the game makes, in place of the one the base scene placed.
        hud->parent()->queue_free();
        frame();
        Game::Options options;
        options.app = &app;
        if (real_display) options.platform.real_display = true;
        options.services.transition = [] { return std::make_unique<Transition>(); };
        options.services.hud = [this] {
            auto h = std::make_unique<Hud>();
            hud = h.get();
            return h;
        };
        game = root()->add_child(std::make_unique<Game>(std::move(options)));
        hud->command.connect([this](const std::string& c) { commands.push_back(c); });
        frame();
    }
    std::string ribbon() const {
        Control* p = hud->panel.get();
        auto* l = p ? static_cast<Label*>(p->find_child("RibbonTitle")) : nullptr;
        return l ? l->text() : std::string();
    }
    bool on_title() const { return hud->title_column && hud->overlay->visible() && !hud->panel; }
    std::string focus_name() const { return focused() ? focused()->name() : std::string("<none>"); }
    void back() { key(SDLK_ESCAPE); }
    void tap_on(const Control* c) { tap(center(c)); }
};

// As on a machine with a display (outside the test profile, on a data directory of its own): the boot
// splash, then the title with its intro, whose buttons answer the pointer once it has played.
TEST(TitleScenario, AfterTheSplashTheTitleAnswers) {
    GameScene s(true);
    EXPECT_FALSE(s.game->instant_mode);
    s.frame(300);
    ASSERT_TRUE(s.on_title());
    EXPECT_EQ(s.hud->title_column->modulate().a, 1.0f);
    EXPECT_EQ(s.hud->title_column->position(), (Vec2{22, 14}));
    s.move(GameScene::center(s.button("Settings")));
    s.frame();
    EXPECT_TRUE(s.button("Settings")->is_hovered());
    s.click_on(s.button("Settings"));
    s.frame(30);
    EXPECT_EQ(s.ribbon(), "牧场设置");
}

TEST(TitleScenario, SettingsFromTheTitleAndBack) {
    GameScene s;
    ASSERT_TRUE(s.game->instant_mode);
    ASSERT_TRUE(s.on_title());
    EXPECT_EQ(s.button("StartGame")->text(), "开始游戏");
    EXPECT_EQ(s.focus_name(), "StartGame");
    // Mouse: "设置".
    s.click_on(s.button("Settings"));
    s.frame();
    EXPECT_EQ(s.ribbon(), "牧场设置");
    EXPECT_EQ(s.game->sub_modal, Game::SubModal::SETTINGS);
    EXPECT_NE(s.hud->overlay_bg->find_child("ModalTitleBg"), nullptr);
    Control* backdrop = static_cast<Control*>(s.hud->overlay_bg->find_child("ModalTitleBg"));
    // Touch: a music step, pressed once; the screen refreshes in place.
    s.tap_on(s.button("VolumePlus_1"));
    s.frame();
    EXPECT_DOUBLE_EQ(s.game->settings.music_vol, 0.9);
    EXPECT_EQ(s.find<Label>("VolumePct_1")->text(), "90%");
    EXPECT_EQ(static_cast<Control*>(s.hud->overlay_bg->find_child("ModalTitleBg")), backdrop);
    // The focus is back on "完成"; the accept key closes the screen.
    EXPECT_EQ(s.focus_name(), "DoneBtn");
    s.key(SDLK_RETURN);
    s.frame();
    EXPECT_TRUE(s.on_title());
    EXPECT_EQ(s.focus_name(), "Settings");

    // "恢复默认" after a few changes shows the defaults again, touch mode included.
    s.key(SDLK_RETURN);  // "设置" is focused
    s.frame();
    s.click_on(s.button("SettingSwitch_touch_mode"));
    s.frame();
    s.click_on(s.button("SettingSwitch_float_text"));
    s.frame();
    s.click_on(s.button("VolumeMinus_0"));
    s.frame();
    EXPECT_EQ(s.game->settings.touch_mode, 1);
    EXPECT_EQ(s.button("SettingSwitch_touch_mode")->text(), "直接上偏");
    EXPECT_EQ(s.button("SettingSwitch_float_text")->text(), "关闭");
    EXPECT_EQ(s.find<Label>("VolumePct_0")->text(), "90%");
    EXPECT_TRUE(s.shot("scenario_settings_title_direct.png"));
    s.click_on(s.button("ResetDefaultsBtn"));
    s.frame();
    EXPECT_EQ(s.game->settings, default_settings());
    EXPECT_EQ(s.button("SettingSwitch_touch_mode")->text(), "相对滑屏");
    EXPECT_EQ(s.button("SettingSwitch_float_text")->text(), "全部");
    EXPECT_EQ(s.find<Label>("VolumePct_0")->text(), "100%");
    EXPECT_EQ(s.find<Label>("VolumePct_1")->text(), "80%");
    EXPECT_NE(s.find("TouchSensBox"), nullptr);
    // The back key closes it too.
    s.back();
    s.frame();
    EXPECT_TRUE(s.on_title());
    EXPECT_EQ(s.focus_name(), "Settings");
}

TEST(TitleScenario, SaveManagerDeleteCancelAndANewRanch) {
    GameScene s;
    s.game->profile->days = 3;
    s.game->profile->coins = 1234;
    s.game->_show_start();
    s.frame();
    EXPECT_EQ(s.button("StartGame")->text(), "继续游戏");
    EXPECT_EQ(s.find<Label>("SaveSummaryProgress")->text(), "存档 1 · 初季 · 第 3 日");
    // Keys: down to "新游戏", then the ring to "存档".
    s.key(SDLK_DOWN);
    EXPECT_EQ(s.focus_name(), "NewGame");
    s.key(SDLK_DOWN);
    s.key(SDLK_DOWN);
    EXPECT_EQ(s.focus_name(), "Saves");
    s.key(SDLK_RETURN);
    s.frame();
    EXPECT_EQ(s.ribbon(), "牧场存档");
    EXPECT_EQ(s.button("SlotAction_0")->text(), "继续");
    EXPECT_EQ(s.focus_name(), "SlotAction_0");
    EXPECT_EQ(s.find<Label>("SlotTitle_1")->text(), "存档 2 · 空槽位");
    // "删除" and "取消": the cards again.
    s.click_on(s.button("SlotDelete_0"));
    s.frame();
    EXPECT_EQ(s.ribbon(), "删除存档 1？");
    EXPECT_EQ(static_cast<Button*>(s.focused())->text(), "取消");
    s.tap_on(s.button_text("取消"));
    s.frame();
    EXPECT_EQ(s.ribbon(), "牧场存档");
    EXPECT_EQ(s.game->profile->days, 3) << "nothing deleted";
    // "新建牧场" on the second card: the title with the notice.
    s.click_on(s.button("SlotNew_1"));
    s.frame();
    EXPECT_TRUE(s.on_title());
    EXPECT_EQ(s.game->active_slot, 1);
    EXPECT_EQ(s.find<Label>("TitleNotice")->text(), "已创建新牧场 · 存档 2");
    EXPECT_EQ(s.find<Label>("SaveSummaryProgress")->text(), "存档 2 · 新牧场");
    // "载入" of the other slot rebuilds the screen it was pressed on.
    s.click_on(s.button("Saves"));
    s.frame();
    EXPECT_EQ(s.button("SlotAction_0")->text(), "载入");
    s.click_on(s.button("SlotAction_0"));
    s.frame();
    EXPECT_TRUE(s.on_title());
    EXPECT_EQ(s.game->active_slot, 0);
    EXPECT_EQ(s.find<Label>("TitleNotice")->text(), "已载入存档 1");
    EXPECT_EQ(s.focus_name(), "Saves");
}

TEST(TitleScenario, ADayPausedExitAndBack) {
    GameScene s;
    // "开始游戏" under the instant transition removes its own screen.
    s.click_on(s.button("StartGame"));
    s.frame();
    ASSERT_EQ(s.game->state, State::ARMED);
    EXPECT_FALSE(s.hud->overlay->visible());
    s.back();
    s.frame();
    EXPECT_EQ(s.game->state, State::PAUSED);
    EXPECT_EQ(s.ribbon(), "游戏已暂停");
    EXPECT_TRUE(s.hud->run_hud->visible());
    EXPECT_EQ(static_cast<Button*>(s.focused())->text(), "继续游戏");
    EXPECT_TRUE(s.shot("scenario_pause.png"));
    s.click_on(s.button_text("返回主菜单"));
    s.frame();
    EXPECT_EQ(s.game->state, State::EXIT_CONFIRM);
    EXPECT_EQ(s.ribbon(), "结束本局采集？");
    EXPECT_EQ(static_cast<Button*>(s.focused())->text(), "留在牧场");
    s.commands.clear();
    s.back();
    s.frame();
    EXPECT_EQ(s.game->state, State::PAUSED);
    EXPECT_EQ(s.ribbon(), "游戏已暂停");
    s.back();
    s.frame();
    EXPECT_NE(s.game->state, State::PAUSED);
    EXPECT_FALSE(s.hud->overlay->visible());

    // Settings opened from the pause stand over the run display; "完成" returns to the pause.
    s.back();
    s.frame();
    s.tap_on(s.button_text("设置"));
    s.frame();
    EXPECT_EQ(s.ribbon(), "牧场设置");
    EXPECT_TRUE(s.hud->run_hud->visible());
    EXPECT_NEAR(static_cast<Control*>(s.hud->overlay_bg->find_child("Dimmer"))->modulate().a, 0.54, 1e-6);
    EXPECT_EQ(s.hud->overlay_bg->find_child("ModalTitleBg"), nullptr);
    EXPECT_TRUE(s.shot("scenario_settings_pause.png"));
    s.click_on(s.button("DoneBtn"));
    s.frame();
    EXPECT_EQ(s.ribbon(), "游戏已暂停");
    EXPECT_EQ(s.find<Label>("Line")->text(), "随时可调整设置或返回当前牧场");
    // "返回主菜单" and "确认返回": the title again.
    s.click_on(s.button_text("返回主菜单"));
    s.frame();
    s.click_on(s.button_text("确认返回"));
    s.frame(30);
    EXPECT_EQ(s.game->state, State::MENU);
    EXPECT_TRUE(s.on_title());
}

TEST(TitleScenario, AllSlotsUsedResetAskedAndCancelled) {
    GameScene s;
    s.game->profile->days = 5;
    s.game->test_slots[1] = with_days(2);
    s.game->test_slots[2] = with_days(9);
    s.game->_show_start();
    s.frame();
    s.click_on(s.button("NewGame"));
    s.frame();
    EXPECT_EQ(s.ribbon(), "开始新游戏");
    EXPECT_EQ(s.label_text("全部 3 个存档位均已有进度") != nullptr, true);
    EXPECT_EQ(static_cast<Button*>(s.focused())->text(), "管理存档");
    s.click_on(s.button_text("重置当前存档"));
    s.frame();
    EXPECT_EQ(s.game->state, State::RESET_CONFIRM);
    EXPECT_EQ(s.ribbon(), "重置当前存档？");
    EXPECT_NE(s.hud->overlay_bg->find_child("ModalTitleBg"), nullptr) << "over the title backdrop";
    EXPECT_FALSE(s.hud->run_hud->visible());
    EXPECT_EQ(static_cast<Button*>(s.focused())->text(), "取消");
    s.back();
    s.frame();
    EXPECT_EQ(s.game->state, State::MENU);
    EXPECT_TRUE(s.on_title());
    EXPECT_EQ(s.game->profile->days, 5) << "nothing reset";
    EXPECT_EQ(s.focus_name(), "NewGame");
}

}  // namespace
}  // namespace wendleby::testing
