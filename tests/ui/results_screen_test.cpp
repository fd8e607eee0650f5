// The results screen: its picture, every control by mouse, touch and keys, the gold's count-up, the lines
// it writes for each kind of day, the tool slots and the currency cells.
#include <SDL.h>

#include "engine/input.hpp"
#include "ui/day_end_testing.hpp"

namespace wendleby::testing {
namespace {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;

// The same arrangement as for the records screen, but fed by a ResultsInfo. The HUD is the base
// and sig a member, so the log attaches to a HUD that exists.
struct Screen : HudApp {
    Signals sig{*hud};
    explicit Screen(bool instant = true) : HudApp(instant) {}
    Control* panel() { return hud->panel.get(); }
    void show(const ResultsInfo& r) {
        hud->show_results(r);
        // Runs one frame so that layout and focus are settled before a test looks at them. With
        // animations on, the gold still reads 0 after it.
        frame();
    }
    void save(const std::string& name) {
        app.set_render_enabled(true);
        app.render_now();
        EXPECT_TRUE(app.save_stage_png(output_path(name)));
        app.set_render_enabled(false);
    }
};

TEST(ResultsScreen, APictureOfASettledDay) {
    Screen s;
    // The texts and numbers below come from this fixture, so a change to it has to be followed
    // here and in the table of lines.
    s.show(sample_results());
    Control* p = s.panel();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(has_text(p, "今日收获"));
    EXPECT_TRUE(has_text(p, "新纪录"));
    ASSERT_NE(live(p, "NewRecordBadge"), nullptr);
    // Rows of four and one, each centred.
    const Control* chicken = live(p, "Product_0");
    // Products are named by kind, and kind 7 is the rabbit. With five products it is the one left
    // over for the second row.
    const Control* rabbit = live(p, "Product_7");
    ASSERT_TRUE(chicken && rabbit);
    EXPECT_EQ(chicken->position().x, 26);  // (412 - 4 * 90) / 2
    EXPECT_EQ(rabbit->position().x, 161);  // (412 - 90) / 2, rounded
    EXPECT_GT(rabbit->position().y, chicken->position().y);
    EXPECT_TRUE(has_text(p, "鸡 12") && has_text(p, "兔子 5") && has_text(p, "鹅 7"));
    EXPECT_TRUE(has_text(p, "入账") && has_text(p, "余额"));
    EXPECT_TRUE(has_text(p, "12500") && has_text(p, "48200"));
    EXPECT_TRUE(has_text(p, "基础 1.2万 · 群收 +500 · 续时 +3s · 新勋章 +2"));
    EXPECT_TRUE(has_text(p, "可升级 12 项科技 · 惊兔印章：兔子 12/20"));
    EXPECT_EQ(label_with(p, "可升级 12 项科技 · 惊兔印章：兔子 12/20")->get_theme_color("font_color"),
              Color::hex("285c42"));
    // Slot 0 pressed, 2 and 3 dimmed, five buttons along the bottom, the badge, the focus.
    auto* slot0 = live<Button>(p, "ToolSlot_0");
    ASSERT_NE(slot0, nullptr);
    // A pressed slot means the equipped tool. Slot 1 is neither pressed nor dimmed, which marks a
    // tool that can be chosen.
    EXPECT_TRUE(slot0->is_pressed());
    EXPECT_FALSE(live<Button>(p, "ToolSlot_1")->is_pressed());
    // The f matters: 0.72 as a double is not the value a float holds, and EXPECT_EQ compares
    // exactly.
    EXPECT_EQ(live<Button>(p, "ToolSlot_2")->modulate().a, 0.72f);
    EXPECT_EQ(live<Button>(p, "ToolSlot_3")->modulate().a, 0.72f);
    EXPECT_EQ(live<Button>(p, "ToolSlot_1")->modulate().a, 1.0f);
    EXPECT_TRUE(has_text(p, "牧场手掌") && has_text(p, "出战工具"));
    for (const char* c : {"主菜单", "档案", "巡礼", "牧场科技", "再来一局"}) EXPECT_NE(button_with(p, c), nullptr) << c;
    EXPECT_TRUE(has_text(live(p, "Cultivation"), "可升12"));
    EXPECT_TRUE(button_with(p, "再来一局")->has_focus());
    // Neither control is built for the plain fixture. Both are in the full one, which the test of
    // all controls uses.
    EXPECT_EQ(live(p, "FestivalSwitch"), nullptr);
    EXPECT_EQ(live(p, "TapTapShare"), nullptr);
    s.save("results.png");
    ResultsInfo full = sample_results_full();
    // Three flags with different jobs: plan.festival makes the switch appear, plan.festival_on is
    // its state, and festival on the result says that the settled day was a festival and changes
    // the title.
    full.plan.festival_on = true;
    full.festival = true;
    full.payout[0] = 3210000;
    full.plan.breakdown.partner_gold = {900, 600, 0};
    full.plan.breakdown.partner_pct = {60, 40, 0};
    full.plan.breakdown.partner_mvp = 0;
    Screen f;
    f.show(full);
    f.save("results_festival.png");
}

// Each control of the full fixture, pressed by mouse, by touch and by keys.
TEST(ResultsScreen, EveryControlByMouseTouchAndKeys) {
    // Slot 1 is the tool slot here that sends a plan change. Slot 0 is already equipped and slot 2
    // is dimmed, so a press on either just opens its explanation, as do the currency cells.
    const struct {
        const char* name;
        const char* expect;  // "" for a popover and no signal
    } cases[] = {
        {"StartNext", "command:start"},      {"Cultivation", "command:shop"},
        {"MainMenu", "command:menu"},        {"Records", "command:records"},
        {"Pilgrimage", "command:pilgrimage"}, {"FestivalSwitch", "command:festival"},
        {"TapTapShare", "command:taptap_share"}, {"ToolSlot_1", "plan:tool:1"},
        {"ToolSlot_0", ""},                  {"ToolSlot_2", ""},
        {"CurrencyInfo_0", ""},              {"CurrencyInfo_1", ""},
        {"CurrencyInfo_2", ""},
    };
    for (const auto& c : cases) {
        for (const char* how : {"mouse", "touch", "keys"}) {
            // A fresh screen for each way of pressing, because a popover left open would use up
            // the next press.
            Screen s;
            s.show(sample_results_full());
            auto* b = live<Button>(s.panel(), c.name);
            ASSERT_NE(b, nullptr) << c.name;
            const bool currency = std::string_view(c.name).starts_with("Currency");
            if (currency && std::string_view(how) == "keys") {
                EXPECT_EQ(b->focus_mode(), engine::FocusMode::NONE) << "the cells take no focus";
                continue;
            }
            // Remembered because a slot can show as pressed: one that merely explains itself has
            // to keep the state it had.
            const bool was_pressed = b->is_pressed();
            if (std::string_view(how) == "mouse") {
                s.click(centre_of(b));
            } else if (std::string_view(how) == "touch") {
                s.tap(centre_of(b));
            } else {
                // The focus travels there by Tab from where it starts, then accept.
                for (int i = 0; i < 24 && !b->has_focus(); ++i) s.key(SDLK_TAB);
                ASSERT_TRUE(b->has_focus()) << c.name;
                s.key(SDLK_RETURN);
            }
            s.frame();
            const std::string label = std::string(c.name) + " by " + how;
            // Tests the first character, so an empty text selects the popover branch. That branch
            // also reads b after the press, which is possible because nothing here answers by
            // rebuilding the screen.
            if (*c.expect) {
                ASSERT_EQ(s.sig.got.size(), 1u) << label;
                EXPECT_EQ(s.sig.got[0], c.expect) << label;
                EXPECT_EQ(s.hud->popover_panel.get(), nullptr) << label;
            } else {
                EXPECT_TRUE(s.sig.got.empty()) << label;
                ASSERT_NE(s.hud->popover_panel.get(), nullptr) << label;
                EXPECT_EQ(b->is_pressed(), was_pressed) << label;
            }
        }
    }
}

TEST(ResultsScreen, ArrowKeysMoveTheFocusAlongTheBottomRow) {
    Screen s;
    s.show(sample_results_full());
    // The focus starts on the start button at the right end of the row, so one step left is the
    // shop and a second is the pilgrimage.
    s.key(SDLK_LEFT);
    EXPECT_TRUE(button_with(s.panel(), "牧场科技")->has_focus());
    s.key(SDLK_LEFT);
    s.key(SDLK_RETURN);
    ASSERT_EQ(s.sig.got.size(), 1u);
    EXPECT_EQ(s.sig.got[0], "command:pilgrimage");
}

TEST(ResultsScreen, TheGoldCountsUpOnAFullBuildOnly) {
    ResultsInfo r = sample_results();
    r.payout[0] = 86400;
    {
        // Animations have to be on, since in instant mode there is no count to watch.
        Screen s(false);
        s.show(r);
        Label* gold = live<Label>(s.panel(), "Amount_0");
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->text(), "0");
        s.app.step_frames(6, 0.05);  // 0.3 s: on its way
        // stoll needs the label in plain digits. A shortened form such as 4.3万 would stop at the
        // point and give 4.
        const long long mid = std::stoll(gold->text());
        EXPECT_GT(mid, 0);
        EXPECT_LT(mid, 86400);
        // With the 0.3 s before, 0.7 s have passed and the count must have ended on the exact
        // amount.
        s.app.step_frames(8, 0.05);  // 0.7 s
        EXPECT_EQ(gold->text(), "86400");
        EXPECT_EQ(live<Label>(s.panel(), "Amount_1")->text(), "3") << "stars never count";
        // The same screen again is a refresh: the amount at once.
        s.show(r);
        EXPECT_EQ(live<Label>(s.panel(), "Amount_0")->text(), "86400");
    }
    {
        // A rebuild while the count runs: the new label is left alone.
        Screen s(false);
        s.show(r);
        s.app.step_frames(6, 0.05);
        // Hiding the screen first makes the next show a full build, while the first count is still
        // under way.
        s.hud->hide_modal();
        ResultsInfo other = r;
        // The new amount is 0, so any number written by the old count would show up in the label.
        other.payout[0] = 0;
        s.show(other);
        Label* fresh = live<Label>(s.panel(), "Amount_0");
        // 14 steps of 0.05 s are 0.7 s, the time in which the first part of this test sees a whole
        // count finish.
        s.app.step_frames(14, 0.05);
        EXPECT_EQ(fresh->text(), "0");
    }
    {
        // Instant mode shows the amount at once.
        Screen s(true);
        s.show(r);
        EXPECT_EQ(live<Label>(s.panel(), "Amount_0")->text(), "86400");
    }
}

// The lines the screen writes for each kind of day.
TEST(ResultsScreen, LinesForEachKindOfDay) {
    const Color amber = Color::hex("9b5808"), green = Color::hex("285c42");
    // set changes a copy of the plain fixture, shown and absent are exact texts to look for, and a
    // case with coloured also checks that label's colour.
    struct Case {
        const char* what;
        std::function<void(ResultsInfo&)> set;
        std::vector<std::string> shown;
        std::vector<std::string> absent;
        const char* coloured = nullptr;
        Color colour = Color{};
    };
    // Rules that the short cases pin down: extra time keeps its half second as 2.5 but 3 is
    // written without a decimal, 0.4 s is left out altogether, and the upgrade badge stops at 99
    // even with 150 affordable.
    const Case cases[] = {
        {"no products", [](ResultsInfo& r) { r.stock = {}; }, {"今日暂无产出"}, {"鸡 12"}},
        {"2.5 s", [](ResultsInfo& r) { r.plan.breakdown.extra_seconds = 2.5; },
         {"基础 1.2万 · 群收 +500 · 续时 +2.5s · 新勋章 +2"}, {}},
        {"0.4 s", [](ResultsInfo& r) { r.plan.breakdown.extra_seconds = 0.4; }, {"基础 1.2万 · 群收 +500 · 新勋章 +2"}, {}},
        {"group from the argument",
         [](ResultsInfo& r) {
             // The group amount comes from the breakdown, and group_bonus stands in when that is
             // 0: the line changes from +500 to +800.
             r.plan.breakdown.group = 0;
             r.group_bonus = 800;
         },
         {"基础 1.2万 · 群收 +800 · 续时 +3s · 新勋章 +2"}, {}},
        {"festival missed",
         [](ResultsInfo& r) {
             r.festival = true;
             // Amounts are shortened in units of 10,000, so 3210000 reads 321.0万 and the goal of
             // 15,000,000 reads 1500.0万.
             r.payout[0] = 3210000;
         },
         {"庆典收获", "庆典目标：单局 1500.0万 金（本局 321.0万 / 1500.0万）"}, {"今日收获"},
         "庆典目标：单局 1500.0万 金（本局 321.0万 / 1500.0万）", amber},
        {"won flag without a festival", [](ResultsInfo& r) { r.festival_won = true; }, {"今日收获"}, {"庆典通关！"}},
        {"festival won",
         [](ResultsInfo& r) {
             // Both flags are needed. The case above sets festival_won by itself and keeps the
             // ordinary title.
             r.festival = true;
             r.festival_won = true;
         },
         {"庆典通关！", "🎉 大丰收庆典达标通关！可继续留在本档冲击全科技与全成就"}, {},
         "🎉 大丰收庆典达标通关！可继续留在本档冲击全科技与全成就", green},
        {"seal ready",
         [](ResultsInfo& r) { r.plan.seal.ready = true; },
         {"可破锁", "✨ 惊兔印章 已达标！前往牧场科技手动破锁"}, {"可升12"},
         "✨ 惊兔印章 已达标！前往牧场科技手动破锁", amber},
        {"seal ready without a name",
         [](ResultsInfo& r) {
             r.plan.seal.ready = true;
             // A seal without a name is called 新星环, so the sentence does not begin with a gap.
             r.plan.seal.gate_name.clear();
         },
         {"✨ 新星环 已达标！前往牧场科技手动破锁"}, {}},
        {"a notice first",
         [](ResultsInfo& r) {
             // The hint line has room for one message. A notice comes before a seal that is ready,
             // and a ready seal before the upgrade count and seal progress.
             r.notice = "存档失败";
             r.plan.seal.ready = true;
         },
         {"存档失败"}, {"✨ 惊兔印章 已达标！前往牧场科技手动破锁"}, "存档失败", Hud::INK},
        {"nothing affordable",
         [](ResultsInfo& r) { r.plan.affordable_count = 0; },
         {"惊兔印章：兔子 12/20"}, {}, "惊兔印章：兔子 12/20", Hud::MUTED},
        {"partners",
         [](ResultsInfo& r) {
             // The lists hold dog, cat and bird in that order, and partner_mvp is an index into
             // them. The bird has no gold and is left out of the line.
             r.plan.breakdown.partner_gold = {900, 600, 0};
             r.plan.breakdown.partner_pct = {60, 40, 0};
             r.plan.breakdown.partner_mvp = 0;
         },
         {"伙伴：犬 900(60%) · 猫 600(40%) · ★MVP 牧羊犬"}, {}, "伙伴：犬 900(60%) · 猫 600(40%) · ★MVP 牧羊犬", green},
        {"mvp out of range",
         [](ResultsInfo& r) {
             r.plan.breakdown.partner_gold = {0, 0, 300};
             // The share is printed as given and not worked out from the gold, where 300 of 300
             // would be 100%.
             r.plan.breakdown.partner_pct = {0, 0, 2};
             // Index 7 lies outside the three partners. The line still names an MVP: the bird,
             // here both the last partner and the one with gold.
             r.plan.breakdown.partner_mvp = 7;
         },
         {"伙伴：鸟 300(2%) · ★MVP 牧场小鸟"}, {}},
        {"150 affordable", [](ResultsInfo& r) { r.plan.affordable_count = 150; }, {"可升99"}, {}},
        {"hand only",
         [](ResultsInfo& r) {
             // With the hand as the sole tool there is nothing to choose, so the whole tool row is
             // dropped, its heading included.
             r.plan.tool_ids = {0};
             r.plan.festival = true;
         },
         {"庆典模式：关"}, {"出战工具", "牧场手掌"}},
        {"festival on", [](ResultsInfo& r) { r.plan.festival = r.plan.festival_on = true; }, {"庆典模式：开"}, {}},
        {"pilgrimage ready", [](ResultsInfo& r) { r.plan.can_pilgrimage = true; }, {"可换季"}, {}},
        {"a long notice",
         [](ResultsInfo& r) { r.notice = std::string(300, 'x'); }, {std::string(300, 'x')}, {}},
    };
    for (const Case& c : cases) {
        Screen s;
        // A new copy for each case, so that one case's changes do not carry over into the next.
        ResultsInfo r = sample_results();
        c.set(r);
        s.show(r);
        for (const std::string& t : c.shown) EXPECT_TRUE(has_text(s.panel(), t)) << c.what << ": " << t;
        for (const std::string& t : c.absent) EXPECT_FALSE(has_text(s.panel(), t)) << c.what << ": " << t;
        if (c.coloured) {
            Label* l = label_with(s.panel(), c.coloured);
            ASSERT_NE(l, nullptr) << c.what;
            EXPECT_EQ(l->get_theme_color("font_color"), c.colour) << c.what;
        }
    }
    // A notice of any length stays one line, cut with an ellipsis.
    Screen s;
    ResultsInfo r = sample_results();
    r.notice = std::string(300, 'x');
    s.show(r);
    Label* hint = live<Label>(s.panel(), "Hint");
    ASSERT_NE(hint, nullptr);
    // The label keeps the whole text, which is why the table above finds all 300 letters, while
    // lines() gives what is laid out after the cut.
    EXPECT_EQ(hint->lines().size(), 1u);
    EXPECT_TRUE(hint->lines()[0].ends_with("…"));
}

TEST(ResultsScreen, APartnerWithoutGoldKeepsItsRoom) {
    Screen s;
    ResultsInfo r = sample_results();
    s.show(r);
    // Kept as a number and not as a pointer to the label, because the second show may replace the
    // panel.
    const double plain = live(s.panel(), "Hint")->position().y;
    r.plan.breakdown.partner_mvp = 1;  // an MVP by damage, no gold
    s.show(r);
    EXPECT_EQ(live(s.panel(), "PartnerLine"), nullptr);
    // Without PartnerLine the hint still moves down by 14, so naming an MVP changes the layout
    // even when there is no line to fill the room.
    EXPECT_EQ(live(s.panel(), "Hint")->position().y, plain + 14);
}

TEST(ResultsScreen, AnEmptyPlan) {
    Screen s;
    // The plan is left at its defaults, so everything drawn from it has to disappear without
    // leaving a gap or failing: pilgrimage, seal, tools, switch and hint.
    ResultsInfo r;
    r.stock = {3, 0, 0, 0, 0, 0, 0, 0};
    r.payout = {40, 0, 0};
    r.group_bonus = 20;
    r.new_achievements = 1;
    s.show(r);
    Control* p = s.panel();
    for (const char* c : {"主菜单", "档案", "牧场科技", "再来一局"}) EXPECT_NE(button_with(p, c), nullptr) << c;
    EXPECT_EQ(button_with(p, "巡礼"), nullptr);
    EXPECT_EQ(live(p, "SealBadge"), nullptr);
    EXPECT_EQ(live(p, "ToolSlot_0"), nullptr);
    EXPECT_EQ(live(p, "FestivalSwitch"), nullptr);
    EXPECT_EQ(live(p, "Hint"), nullptr) << "no seal or upgrade hint";
    // There is no base part because the breakdown is empty, and the 20 comes from group_bonus.
    EXPECT_TRUE(has_text(p, "群收 +20 · 新勋章 +1"));
    // The currency amounts take the pointer with their own tooltip.
    Label* gold = live<Label>(p, "Amount_0");
    EXPECT_EQ(gold->tooltip(), "金币 40");
    EXPECT_EQ(gold->mouse_filter(), engine::MouseFilter::STOP);
    // The festival goal defaults to 15,000,000.
    r.festival = true;
    s.show(r);
    // 40 stays in plain digits beside a goal in 万, since it is below 10,000.
    EXPECT_TRUE(has_text(s.panel(), "庆典目标：单局 1500.0万 金（本局 40 / 1500.0万）"));
}

TEST(ResultsScreen, ToolSlotsAndCurrencyCellsExplainThemselves) {
    Screen s;
    ResultsInfo r = sample_results_full();
    s.show(r);
    Control* p = s.panel();
    // The equipped slot stays pressed and shows its popover at its top centre.
    auto* slot0 = live<Button>(p, "ToolSlot_0");
    // The expected texts come from tool_info, so they follow its wording. Both flags are true for
    // the equipped slot and both false for the locked one below.
    EXPECT_EQ(slot0->tooltip(), Progression::tool_info(0, true, true).tooltip);
    s.click(centre_of(slot0));
    s.frame();
    // Pressing the equipped slot must not switch it off, or the screen would show no tool as
    // chosen.
    EXPECT_TRUE(slot0->is_pressed());
    ASSERT_NE(s.hud->popover_panel.get(), nullptr);
    EXPECT_TRUE(has_text(s.hud->popover_panel.get(), Progression::tool_info(0, true, true).title));
    s.click({5, 265});  // closes the popover
    s.frame();
    // A locked slot stays unpressed; its popover names it locked.
    auto* slot3 = live<Button>(p, "ToolSlot_3");
    s.tap(centre_of(slot3));
    s.frame();
    EXPECT_FALSE(slot3->is_pressed());
    EXPECT_TRUE(has_text(s.hud->popover_panel.get(), Progression::tool_info(3, false, false).title));
    EXPECT_TRUE(s.sig.got.empty());
    // Closes the popover again, so that the press on the currency cell reaches the cell.
    s.click({5, 265});
    s.frame();
    // A cell with an info without a title takes the currency's name; the cover leaves 2 at the right.
    auto* stars = live<Button>(p, "CurrencyInfo_1");
    EXPECT_EQ(stars->tooltip(), "金星：重拍所得");
    s.click(centre_of(stars));
    s.frame();
    ASSERT_NE(s.hud->popover_panel.get(), nullptr);
    EXPECT_TRUE(has_text(s.hud->popover_panel.get(), "金星"));
    const auto* cover0 = live<Button>(p, "CurrencyInfo_0");
    // The distance between two neighbouring covers is the width of one cell, so the gap of 2 is
    // checked without fixing that width.
    EXPECT_EQ(cover0->size().x + 2, stars->position().x - cover0->position().x);
}

}  // namespace
}  // namespace wendleby::testing

namespace wendleby::testing {
namespace {

// The controller answers a press by showing the screen again before the press's handler returns: the
// pressed control stays alive until the frame ends, and the new screen takes its place.
TEST(ResultsScreen, APressThatRebuildsItsOwnScreen) {
    Screen s;
    ResultsInfo r = sample_results_full();
    // The handlers play the controller's part: they change the plan and show it again while the
    // press is still being handled.
    s.hud->plan_changed.connect([&](const std::string&, int tool) {
        r.plan.tool_index = tool;
        // Calls the HUD directly and not s.show, which would run a frame inside the one that is
        // handling the press.
        s.hud->show_results(r);
    });
    s.hud->command.connect([&](const std::string& c) {
        // Other commands are ignored, so the festival switch is the one control here that rebuilds
        // through this signal.
        if (c == "festival") {
            r.plan.festival_on = !r.plan.festival_on;
            s.hud->show_results(r);
        }
    });
    s.show(r);
    // The buttons are looked up again for each press and check, since a rebuild puts new ones in
    // place of those found before.
    s.click(centre_of(live<Button>(s.panel(), "ToolSlot_1")));
    s.frame();
    // The pressed slot follows plan.tool_index, which the handler set to 1, and slot 0 is released
    // in the same rebuild.
    EXPECT_TRUE(live<Button>(s.panel(), "ToolSlot_1")->is_pressed());
    EXPECT_FALSE(live<Button>(s.panel(), "ToolSlot_0")->is_pressed());
    EXPECT_TRUE(has_text(s.panel(), "麻绳套索"));
    // The same screen shown again counts as a refresh even when the request comes from inside its
    // own press.
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    s.tap(centre_of(live<Button>(s.panel(), "FestivalSwitch")));
    s.frame();
    EXPECT_TRUE(has_text(s.panel(), "庆典模式：开"));
    EXPECT_EQ(live<Button>(s.panel(), "FestivalSwitch")->tooltip(), "90 秒全物种入场，单局达 1,500 万金即通关（点击切换）");
    // The switch takes the primary style while the festival is on, so its look has to follow
    // festival_on as its text does.
    EXPECT_EQ(live<Button>(s.panel(), "FestivalSwitch")->theme_type_variation(), "PrimaryButton");
}

}  // namespace
}  // namespace wendleby::testing
