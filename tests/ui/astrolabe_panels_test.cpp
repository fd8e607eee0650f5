// The star chart's panels and its host: what each control shows and sends, the detail boxes, the kept
// view across re-setups and the refund dialog, the entrance, and hide_modal with a chart held.
#include <string>

#include <SDL2/SDL_keycode.h>

#include "engine/scroll.hpp"
#include "ui/astrolabe_testing.hpp"

namespace wendleby::testing {
namespace {

// Drives a chart on a headless HUD and checks what its controls show and which signals they emit.
// The panel tests edit the fixture's profile, run setup on the one chart directly through show(),
// and then look controls up by name, so each lookup meets the controls as that setup left them.
// Presses are clicks on button centres, and their results land in the lists that ChartApp fills.
// The host tests go through the HUD's own screen calls instead, which decide whether the camera,
// the selection and the chart itself are kept.
struct PanelApp : ChartApp {
    // The two strings and the point of each popover request, in order of arrival. The tests
    // compare the point, through std::get<2>.
    std::vector<std::tuple<std::string, std::string, Vec2>> popovers;
    // Presses a button and closes the info popover it may have opened.
    void press(std::string_view name) {
        press_button(name);
        // Clears the popover before the next click, so one press cannot influence the one after
        // it.
        hud->hide_info_popover();
    }
    // Opens the chart if there is none, then runs setup with the current profile. The signal is
    // connected only on a newly opened chart; connecting on each call would record every request
    // several times and break the popover counts.
    Astrolabe* show(std::string_view select, bool gate = false) {
        if (!chart()) {
            open()->info_popover_requested.connect(
                [this](const std::string& t, const std::string& b, Vec2 a) { popovers.emplace_back(t, b, a); });
        }
        Astrolabe* c = chart();
        c->setup(profile, plan, "", select, gate);
        frame();
        return c;
    }
};

TEST(AstrolabePanels, ButtonsSendTheirRequests) {
    PanelApp app;
    app.profile.coins = 1000;
    // S1 at rank 1 opens tool slot 1, pressed below, while slot 3 stays locked.
    app.profile.levels.set("S1", 1);
    app.show("N1_1");
    app.press_button("UpgradeBtn");
    EXPECT_EQ(app.upgrades, std::vector<std::string>{"N1_1"});
    // Nothing here acts on the request, so the rank has to be granted by hand before the refund
    // button can be tried.
    app.profile.levels.set("N1_1", 1);
    app.show("N1_1");
    EXPECT_LT(app.button("UpgradeBtn")->size().x, 122);
    app.press_button("RefundTechRank");
    EXPECT_EQ(app.commands.back(), "refund_node:N1_1");
    // Tool slots: an unlocked other slot selects it; the equipped one and a locked one open their info.
    app.press_button("ToolSlot_1");
    // Fatal on a mismatch, because the next line reads element 0.
    ASSERT_EQ(app.plan_changes.size(), 1u);
    EXPECT_EQ(app.plan_changes[0], std::make_pair(std::string("tool"), 1));
    app.press("ToolSlot_0");
    // Clicking the equipped slot must not toggle it off, just as clicking the locked slot below
    // must not toggle it on.
    EXPECT_TRUE(app.button("ToolSlot_0")->is_pressed());
    app.press("ToolSlot_3");
    EXPECT_FALSE(app.button("ToolSlot_3")->is_pressed());
    // Two requests for three slot presses: selecting slot 1 opened none.
    ASSERT_EQ(app.popovers.size(), 2u);
    EXPECT_EQ(std::get<2>(app.popovers[0]), Vec2(18, 240));
    // Three slots along from slot 0, the point moves from x 18 to 93, which is 25 per slot.
    EXPECT_EQ(std::get<2>(app.popovers[1]), Vec2(93, 240));
    EXPECT_EQ(app.plan_changes.size(), 1u);
    // Currency cells and the gift pool.
    app.press("CurrencyBtn_1");
    EXPECT_EQ(std::get<2>(app.popovers.back()), Vec2(220, 30));
    EXPECT_EQ(app.button("CurrencyBtn_1")->focus_mode(), engine::FocusMode::NONE);
    app.show("L1_1");
    app.press("GiftPoolBtn");
    EXPECT_EQ(std::get<2>(app.popovers.back()), Vec2(360, 48));
    // Header and footer.
    for (const auto& [name, action] : std::vector<std::pair<const char*, const char*>>{
             {"BackBtn", "back"}, {"StartBtn", "start"}, {"ResetTech", "refund_all_tech"}, {"AstrolabeThemeBtn", "themes"}}) {
        // The four actions differ, so a button that sends nothing leaves the preceding action at
        // the back of the list and fails the comparison.
        app.press_button(name);
        EXPECT_EQ(app.commands.back(), action) << name;
    }
    EXPECT_EQ(app.text_of("RingTitle"), "星盘·Ⅰ·雏鸡晨牧");
    EXPECT_EQ(app.text_of("HintLine"), "当前：牧场手掌 · 拖动/双指缩放 · 再点一次升级");
    EXPECT_EQ(app.find("AstrolabePilgrimageBtn"), nullptr);
    EXPECT_EQ(app.button("AstrolabeThemeBtn")->position().x, 12);
}

TEST(AstrolabePanels, TogglesAndCostBoxes) {
    PanelApp app;
    app.profile.unlocked_ring = 7;
    app.profile.coins = 100'000'000;
    app.profile.stars = 10'000;
    app.profile.plumes = 10'000;
    // Reads the parents of E15_2 from the catalogue and grants each at the rank it asks for, so
    // the test follows changes to the requirements.
    for (const CatalogNode& n : app.profile.definitions)
        for (const NodeRequirement& r : n.parents)
            if (n.id == "E15_2") app.profile.levels.set(r.id, r.rank);
    app.profile.levels.set("E15_1", 1);
    app.show("E15_2");
    app.press_button("ToggleBtn");
    // The same button sends a different command by selection: toggle_filter here, festival for X3
    // below.
    EXPECT_EQ(app.commands.back(), "toggle_filter");
    auto* cost = app.find("CostBox");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->position().y, 112);
    EXPECT_EQ(cost->size().y, 34);
    EXPECT_EQ(app.find("DescBox")->size().y, 58);

    // X3 with its parents, short of the price: the three-currency boxes.
    app.profile.levels.set("X1", 1);
    app.profile.levels.set("X2", 1);
    app.profile.levels.set("S5", 1);
    // With the parents still ranked, emptying the purse leaves the price as the obstacle, so the
    // button must speak of currency and not of a lock.
    app.profile.coins = 0;
    app.profile.stars = 0;
    app.profile.plumes = 0;
    app.show("X3");
    EXPECT_EQ(app.find("DescBox")->size().y, 58);
    EXPECT_EQ(app.find<engine::Label>("DescText")->font_size(), 9);
    cost = app.find("CostBox");
    ASSERT_NE(cost, nullptr);
    // Against the box of E15_2, this one starts 8 higher (104, not 112) and is 26 taller (60, not
    // 34), while the description box keeps its height of 58.
    EXPECT_EQ(cost->position().y, 104);
    EXPECT_EQ(cost->size().y, 60);
    auto* coins = app.find<engine::Label>("CostVal_coins");
    // 万 is ten thousand, so the price shown is 4,500,000 coins. The label keeps showing the price
    // when it cannot be paid and changes colour instead.
    EXPECT_EQ(coins->text(), "450.0万");
    EXPECT_EQ(coins->get_theme_color("font_color"), engine::Color::hex("a33a2c"));
    EXPECT_EQ(app.text_of("UpgradeBtn"), "货币不足");
    // One rank is the maximum for X3: buying is closed and the price box goes away, but the rank
    // can still be refunded.
    app.profile.levels.set("X3", 1);
    app.show("X3");
    app.press_button("ToggleBtn");
    EXPECT_EQ(app.commands.back(), "festival");
    EXPECT_EQ(app.text_of("UpgradeBtn"), "已满级");
    EXPECT_TRUE(app.button("UpgradeBtn")->disabled());
    EXPECT_FALSE(app.button("RefundTechRank")->disabled());
    EXPECT_EQ(app.find("CostBox"), nullptr);
}

TEST(AstrolabePanels, LockedNodesSealsAndTheReset) {
    PanelApp app;
    app.show("N1_2");
    // The gate's name comes from the profile, so renaming the gate does not break this check.
    EXPECT_EQ(app.text_of("Requirement"), "条件：需破锁：" + std::string(app.profile.gate_for_ring(2).name));
    EXPECT_EQ(app.text_of("UpgradeBtn"), "星环锁定");
    EXPECT_TRUE(app.button("UpgradeBtn")->disabled());
    EXPECT_TRUE(app.button("ResetTech")->disabled());

    // SC1 at 2: the llama seal asks for 7 and is checked at 7.
    app.profile.unlocked_ring = 4;
    app.profile.star_cores.set("SC1", 2);
    for (const NodeRequirement& r : app.profile.gate_for_ring(5).req_nodes) app.profile.levels.set(r.id, r.rank);
    // Between the two setups only this count changes, from 6 to 7, so it alone turns the seal from
    // refused to ready.
    app.profile.codex.completed[4] = 6;
    app.show("G5", true);
    std::string status = app.text_of("GateStatusText");
    EXPECT_NE(status.find("[ ] 采完羊驼 6/7"), std::string::npos) << status;
    EXPECT_TRUE(app.button("UnsealBtn")->disabled());
    app.profile.codex.completed[4] = 7;
    app.show("G5", true);
    status = app.text_of("GateStatusText");
    EXPECT_NE(status.find("[✓] 采完羊驼 7/7"), std::string::npos) << status;
    EXPECT_EQ(app.text_of("GateHint"), "条件已全部达标！点击下方破锁开启新星环");
    app.press_button("UnsealBtn");
    EXPECT_EQ(app.commands.back(), "unseal_ring");
    // The ranks granted for the gate's nodes give the reset something to refund.
    EXPECT_FALSE(app.button("ResetTech")->disabled());
    // After a full refund the reset is disabled again.
    ASSERT_TRUE(app.profile.refund_tech());
    app.show("N1_1");
    EXPECT_TRUE(app.button("ResetTech")->disabled());
    // A selection naming nothing leaves the detail empty.
    app.chart()->selected_id = "NOPE";
    app.chart()->_rebuild_detail();
    app.frame();
    EXPECT_EQ(app.chart()->detail_panel->child_count(), 0u);
}

TEST(AstrolabePanels, FocusStartsOnStartAndStaysAcrossASetup) {
    PanelApp app;
    app.show("N1_1");
    EXPECT_TRUE(app.button("StartBtn")->has_focus());
    app.button("RecenterBtn")->grab_focus();
    // Setting up again must return the focus to this button and not fall back to the start button.
    // The lookup by name finds it even if it was built anew.
    app.show("N1_1");
    EXPECT_TRUE(app.button("RecenterBtn")->has_focus());
    EXPECT_EQ(app.chart()->canvas_view->focus_mode(), engine::FocusMode::NONE);
}

TEST(AstrolabeHost, KeptViewAcrossPurchasesUnsealsAndTheRefund) {
    ChartApp app;
    app.profile.coins = 1000;
    Astrolabe* c = app.open();
    // An offset and zoom unlike the defaults, so a kept view can be told from a reset one.
    c->setup(app.profile, app.plan, "", "E1_1", false, Vec2{12, -7}, 1.1);
    // A purchase: the same chart, view and selection, the effect, no entrance.
    app.hud->show_astrolabe(app.profile, app.plan, "bought", 0, {}, false, "E1_1", false);
    EXPECT_EQ(app.chart(), c);
    EXPECT_EQ(c->cam_offset, Vec2(12, -7));
    EXPECT_DOUBLE_EQ(c->cam_zoom, 1.1);
    EXPECT_EQ(c->selected_id, "E1_1");
    EXPECT_EQ(c->upgrade_fx.size(), 1u);
    // An unseal: the default zoom and the seal's framing.
    app.profile.unlocked_ring = 2;
    app.hud->show_astrolabe(app.profile, app.plan, "", 2);
    EXPECT_DOUBLE_EQ(c->cam_zoom, 0.62);
    // Checks where the seal's point lands on the canvas, not the offset that puts it there; the
    // tolerance absorbs rounding in the scaling.
    EXPECT_NEAR(c->_world_to_canvas({0, 115}).y, 144, 1e-9);
    EXPECT_EQ(c->selected_id, "E1_1");
    // The refund dialog replaces the chart and hands the view to the next one.
    c->cam_offset = {3, 4};
    c->cam_zoom = 0.9;
    app.hud->show_tech_refund(app.profile, "", app.profile.preview_tech_refund(""));
    app.frame();
    EXPECT_EQ(app.chart(), nullptr);
    app.hud->show_astrolabe(app.profile, app.plan, "");
    Astrolabe* back = app.chart();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->cam_offset, Vec2(3, 4));
    EXPECT_DOUBLE_EQ(back->cam_zoom, 0.9);
    EXPECT_EQ(back->selected_id, "E1_1");
    // The stored view is used up when the chart takes it back, so a later chart cannot pick it up.
    EXPECT_TRUE(app.hud->tech_refund_view.empty());
    // Another screen between: nothing survives.
    app.hud->_modal({{100, 50}, {280, 170}}, "风貌", false, "themes");
    app.hud->show_astrolabe(app.profile, app.plan, "");
    EXPECT_EQ(app.chart()->cam_zoom, 0.62);
    // Which node a new chart selects is left open; it just must not be the old one.
    EXPECT_NE(app.chart()->selected_id, "E1_1");
}

TEST(AstrolabeHost, EntranceAndHideModal) {
    ChartApp animated(false);
    Astrolabe* c = animated.open();
    // open() has already run one frame, so the entrance is caught on its way; thirty more must
    // complete it.
    EXPECT_LT(c->scale().x, 1.0);
    animated.frame(30);
    EXPECT_DOUBLE_EQ(c->scale().x, 1.0);
    EXPECT_FLOAT_EQ(c->modulate().a, 1.0f);
    EXPECT_EQ(animated.hud->find_child("AstrolabeBackdrop", true)->parent(), animated.hud->overlay_bg.get());
    EXPECT_FALSE(animated.hud->run_hud->visible());

    ChartApp app;
    // A stand-in for the run display's pause button.
    auto* pause = app.hud->run_hud->make_child<engine::Button>("PauseBtn");
    pause->set_focus_mode(engine::FocusMode::ALL);
    app.hud->pause_button = pause;
    c = app.open();
    // While the chart is up the pause button cannot take the focus; hide_modal gives it back
    // below.
    EXPECT_EQ(pause->focus_mode(), engine::FocusMode::NONE);
    EXPECT_DOUBLE_EQ(c->scale().x, 1.0);
    EXPECT_FLOAT_EQ(c->modulate().a, 1.0f);
    app.hud->hide_modal();
    EXPECT_TRUE(app.hud->run_hud->visible());
    EXPECT_EQ(app.hud->pause_button->focus_mode(), engine::FocusMode::ALL);
    EXPECT_EQ(app.chart(), c) << "the chart stays under the hidden overlay";
    // The next modal pops in anew; "shop" after hide_modal builds a new, visible chart.
    app.hud->_modal({{100, 50}, {280, 170}}, "结果", false, "results");
    EXPECT_FALSE(app.hud->_last_modal_was_refresh);
    app.hud->hide_modal();
    app.hud->show_astrolabe(app.profile, app.plan, "");
    app.frame();
    ASSERT_NE(app.chart(), nullptr);
    EXPECT_TRUE(app.chart()->is_visible_in_tree());
}

TEST(AstrolabeHost, RefundDialogTexts) {
    struct Case {
        // Empty asks for a refund of everything; otherwise one rank of this node is refunded.
        const char* node;
        std::vector<std::pair<const char*, int>> ranks;
        // Ranks that came as gifts. They count among the ranks taken back but pay nothing.
        std::vector<std::pair<const char*, int>> granted;
        // An empty heading skips the heading and amount checks. The last string is what must
        // follow the fixed text.
        std::string heading, amounts, extra;
    };
    // In the first case N1_1 drops from 2 to 1 and three dependants lose their one rank each,
    // which makes 4; the fifth ranked node stays. In the last, 2 + 1 + 1 ranks on three nodes make
    // 4, the gifted one included.
    const Case cases[] = {
        {"N1_1", {{"N1_1", 2}, {"N1_2", 1}, {"N4_1", 1}, {"N3_1", 1}, {"K1_1", 1}}, {},
         "采集强度 Ⅰ −1 级 · 共撤销 4 级", "退回 448 金 · 0 星 · 0 羽",
         "\n\n同时退回失去前置条件的节点\n采集强度 Ⅱ、暴击概率 Ⅰ、残血斩杀 Ⅰ"},
        {"N3_1", {{"N3_1", 1}}, {}, "", "", ""},
        {"", {{"N1_1", 2}, {"E1_1", 1}, {"S2", 1}}, {{"N1_1", 1}}, "共退回 3 个节点的 4 级",
         "退回 74 金 · 3 星 · 0 羽", ""},
    };
    const std::string fixed = "星环印章、图鉴、成就和永久星核将保留。\n退款按当前科技标价计算，传承赠送的等级退款为 0。";
    for (const Case& c : cases) {
        // A fresh app for each case, so ranks and gifts do not carry over.
        ChartApp app;
        app.profile.unlocked_ring = 7;
        for (const auto& [id, r] : c.ranks) app.profile.levels.set(id, r);
        for (const auto& [id, r] : c.granted) app.profile.granted_tech.set(id, r);
        app.open();
        app.hud->show_tech_refund(app.profile, c.node, app.profile.preview_tech_refund(c.node));
        app.frame();
        engine::Control* panel = app.hud->panel.get();
        ASSERT_NE(panel, nullptr);
        auto text = [&](const char* name) {
            auto* l = dynamic_cast<engine::Label*>(panel->find_child(name, true));
            return l ? l->text() : std::string("<none>");
        };
        if (!c.heading.empty()) {
            EXPECT_EQ(text("RefundHeading"), c.heading) << c.node;
            EXPECT_EQ(text("RefundAmounts"), c.amounts) << c.node;
        }
        auto* body = dynamic_cast<engine::TextBody*>(panel->find_child("RefundDetail", true));
        ASSERT_NE(body, nullptr);
        // The whole text is compared, so an empty ending also proves that no list of stranded
        // nodes was added.
        EXPECT_EQ(body->text(), fixed + c.extra) << c.node;
        auto* back = dynamic_cast<engine::Button*>(panel->find_child("RefundBack", true));
        EXPECT_TRUE(back->has_focus());
        EXPECT_FALSE(app.hud->run_hud->visible());
        // The focus starts on the way back, so Return closes the dialog without refunding.
        app.key(SDLK_RETURN);
        EXPECT_EQ(app.commands.back(), "close_submodal");
    }
}

}  // namespace
}  // namespace wendleby::testing
