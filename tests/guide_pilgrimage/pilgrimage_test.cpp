// The pilgrimage screen through the real HUD: the season tab in its three states (not cleared, clearable,
// armed) with the focus kept off the destructive press, and the cores tab's cards, detail and purchase.
#include <SDL.h>

#include "data/seasons.hpp"
#include "engine/utf8.hpp"
#include "guide_pilgrimage/screens_testing.hpp"

namespace wendleby::testing {
namespace {

using engine::Color;

// A profile whose season can be ended now.
Progression clearable() {
    // ClearableThenArmedWithTheFocusOnBack stops at once unless this profile settles for more than
    // 0 seals, so any change to the coins or stars must keep that total positive.
    Progression p;
    p.season_cleared = true;
    p.coins = 4'000'000;
    p.stars = 90;
    return p;
}

// The profile has not cleared its season, so the screen must explain why and offer nothing to
// press. The empty notice matters too: it lets the standing tip show in the message line.
TEST(Pilgrimage, AFreshFirstSeasonCannotBeEndedYet) {
    ScreensApp s;
    Progression p;
    // Three achievements are set, yet the line expected below says 48, so that number is not the
    // profile's own count.
    p.achievements = {"0", "1", "2"};
    s.hud->show_pilgrimage(p, "pilgrimage", "SC1", false, "", true);
    s.frame();
    EXPECT_EQ(s.label("PilgrimageHeader")->text(), "第 1 季 · 首季·原野  |  印记 0");
    EXPECT_EQ(s.label("PilgrimageHeader")->horizontal_alignment(), engine::HAlign::RIGHT);
    EXPECT_EQ(s.label_in("SeasonNow", "SeasonNowName")->text(), "当前：第 1 季 · 首季·原野");
    EXPECT_EQ(s.label_in("SeasonNext", "SeasonNextName")->text(), "下季轮转：夏·炽浪");
    EXPECT_TRUE(same_color(color_of(s.label_in("SeasonNext", "SeasonNextName")), Hud::GOLD_BRIGHT));
    // Both season boxes hold a child named Icon, so the search has to start at the box; a search
    // from the HUD could return the other one.
    auto* now_icon = dynamic_cast<engine::TextureRect*>(s.hud->find_child("SeasonNow")->find_child("Icon"));
    // The first season has the wheat picture of its own, while the next season already takes its
    // picture from SEASON_ICONS.
    EXPECT_EQ(now_icon->texture(), engine::load_texture(Hud::WHEAT_ICON));
    auto* next_icon = dynamic_cast<engine::TextureRect*>(s.hud->find_child("SeasonNext")->find_child("Icon"));
    EXPECT_EQ(next_icon->texture(), engine::load_texture(Hud::SEASON_ICONS[1]));
    EXPECT_EQ(s.label("SeasonLine1")->text(), "尚未通关本季大丰收庆典（在 Ⅶ 环开启庆典并单局达 1,500 万金可换季）");
    EXPECT_TRUE(same_color(color_of(s.label("SeasonLine1")), Hud::MUTED));
    EXPECT_EQ(s.label("SeasonLine3")->text(), "永久保留：丰收印记 / 12 枚星核 / 8 物种图鉴阶数 / 48 项成就 / 生涯档案");
    EXPECT_EQ(s.label("PilgrimageMessage")->text(), "小贴士：溢流余币、余星、冠羽与 50/90 日内通关都会折算额外印记");
    engine::Button* go = s.button("PilgrimageBtn");
    EXPECT_EQ(go->text(), "需先通关本季庆典");
    EXPECT_EQ(go->theme_type_variation(), "SecondaryButton");
    EXPECT_TRUE(go->disabled());
    // With the main button disabled nothing holds the focus, so the Return key sent below has no
    // control to activate.
    EXPECT_EQ(s.focus(), nullptr);
    // Neither a press nor a key reaches the disabled button.
    s.click_on(go);
    // Mouse, touch and key reach a button by different routes, so all three are tried before the
    // list of sent commands is checked.
    s.tap_on(go);
    s.key(SDLK_RETURN);
    EXPECT_TRUE(s.sent.empty());
}

// The HUD only sends command words and does not arm itself. The test plays the controller: it
// answers the first press by calling show_pilgrimage again with the fourth argument, the armed
// flag, set to true. The profile is const, so the differences between the two screens come from
// that flag.
TEST(Pilgrimage, ClearableThenArmedWithTheFocusOnBack) {
    ScreensApp s(false);
    const Progression p = clearable();
    const PilgrimagePreview pv = p.preview_pilgrimage();
    ASSERT_GT(pv.total, 0);
    s.hud->show_pilgrimage(p, "pilgrimage", "SC1", false, "已切换牧场风貌：青禾晨院", true);
    s.app.step_frames(30, FRAME);
    EXPECT_EQ(s.label("SeasonLine1")->text(),
              engine::format("预计结算 +%d 印记（基础+%d · 余币+%d · 余星+%d · 余羽+%d · 速通+%d）", int(pv.total),
                             int(pv.base), int(pv.coins_bonus), int(pv.stars_bonus), int(pv.plumes_bonus),
                             int(pv.speed_bonus)));
    EXPECT_TRUE(same_color(color_of(s.label("SeasonLine1")), Color::hex("9b5808")));
    // A notice that is not empty replaces the tip seen in the first test. The armed text further
    // down replaces the notice in turn, though the same notice is passed again.
    EXPECT_EQ(s.label("PilgrimageMessage")->text(), "已切换牧场风貌：青禾晨院");
    engine::Button* go = s.button("PilgrimageBtn");
    EXPECT_EQ(go->text(), engine::format("开启换季巡礼 (+%d 印记)", int(pv.total)));
    EXPECT_EQ(go->theme_type_variation(), "PrimaryButton");
    EXPECT_EQ(s.focus(), go) << "a first press only arms";
    s.key(SDLK_RETURN);
    // The armed button sends this same word, so the screen does not tell the two presses apart;
    // the controller has to remember whether it is armed.
    EXPECT_EQ(s.last(), "pilgrimage_confirm");
    // Armed: the danger face, the armed text in place of the notice, no pop-in, and back has the focus.
    s.hud->show_pilgrimage(p, "pilgrimage", "SC1", true, "已切换牧场风貌：青禾晨院", true);
    s.frame();
    // One frame has passed since the second call, against 30 for the opening, so a scale of 1 here
    // cannot come from a pop-in that had time to end.
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    EXPECT_EQ(s.hud->panel->scale(), Vec2(1, 1));
    // Looked up again by name, so the test does not depend on the old button outliving the second
    // show_pilgrimage call.
    go = s.button("PilgrimageBtn");
    EXPECT_EQ(go->text(), engine::format("确认换季并重置 (+%d)", int(pv.total)));
    EXPECT_EQ(go->theme_type_variation(), "DangerButton");
    EXPECT_EQ(s.label("PilgrimageMessage")->text(),
              engine::format("再次点击下方按钮确认换季并重置当前进度（+%d 印记）", int(pv.total)));
    EXPECT_EQ(s.focus(), s.button("PilgrimageBackBtn"));
    // Nothing in this test acts on close_submodal, so the armed screen stays up and its button can
    // still be clicked afterwards.
    s.key(SDLK_RETURN);
    EXPECT_EQ(s.last(), "close_submodal") << "accept on the armed screen keeps the season";
    s.click_on(go);
    EXPECT_EQ(s.last(), "pilgrimage_confirm");
    // The tabs.
    s.click_on(s.button("PilgrimageTabCores"));
    EXPECT_EQ(s.last(), "pilgrimage_tab_cores");
    s.click_on(s.button("PilgrimageTabSeason"));
    EXPECT_EQ(s.last(), "pilgrimage_tab_season");
    // The tab presses above only sent words and no new screen was shown, so the season tab keeps
    // the primary face.
    EXPECT_EQ(s.button("PilgrimageTabSeason")->theme_type_variation(), "PrimaryButton");
    EXPECT_EQ(s.button("PilgrimageTabCores")->theme_type_variation(), "LightGhostButton");
    EXPECT_EQ(s.button("PilgrimageTabCores")->font_size(), 11);
}

TEST(Pilgrimage, LaterSeasonsShowTheirIconsAndALongNoticeIsCut) {
    ScreensApp s;
    Progression p;
    p.season_count = 2;
    p.season_index = 3;
    // The notice is 60 letters without a space, too long for the message line. It must end in an
    // ellipsis on a single line instead of wrapping and pushing the layout.
    s.hud->show_pilgrimage(p, "pilgrimage", "SC1", false, std::string(30, 'N') + std::string(30, 'M'), false);
    s.frame();
    auto* now_icon = dynamic_cast<engine::TextureRect*>(s.hud->find_child("SeasonNow")->find_child("Icon"));
    // The icon index is the rule's id modulo 4, so a rule with id 5 would show icon 1.
    EXPECT_EQ(now_icon->texture(), engine::load_texture(Hud::SEASON_ICONS[size_t(p.season_rule().id % 4)]));
    auto* next_icon = dynamic_cast<engine::TextureRect*>(s.hud->find_child("SeasonNext")->find_child("Icon"));
    EXPECT_EQ(next_icon->texture(), engine::load_texture(Hud::SEASON_ICONS[size_t(p.next_season_rule().id % 4)]));
    engine::Label* msg = s.label("PilgrimageMessage");
    ASSERT_EQ(msg->lines().size(), 1u);
    EXPECT_NE(msg->lines()[0].find("…"), std::string::npos);
    // The last argument is false here, and the run HUD stays visible behind the screen.
    EXPECT_TRUE(s.hud->run_hud->visible());
}

// Each row names a selected core and a different card to inspect, because the selected card has a
// face of its own that would hide the colours under test. A null cost means that the cost text is
// not compared.
TEST(Cores, CardsDetailAndPurchaseFollowTheProfile) {
    struct Row {
        const char* name;
        int seals;
        std::vector<std::pair<const char*, int>> levels;
        const char* selected;
        const char* card;
        Color fill, border, cost_color;
        const char* cost, * level;
    };
    // The light face belongs to a core with at least one level bought, the dark one to a core
    // still at level 0.
    const Color light = Color::hex("f4ebd0"), dark = Color::hex("243f34");
    const std::vector<Row> rows{
        {"poor", 3, {}, "SC1", "SC2", dark, Color::hex("527464"), Color::hex("b7d4c4"), "5印", "0/3"},
        {"rich", 5, {}, "SC1", "SC2", dark, Color::hex("82c98d"), Color::hex("9ee7c0"), "5印", "0/3"},
        {"bought", 0, {{"SC1", 1}}, "SC2", "SC1", light, Color::hex("527464"), Hud::MUTED, nullptr, "1/3"},
        {"two levels", 0, {}, "SC1", "SC4", dark, Color::hex("527464"), Color::hex("b7d4c4"), nullptr, "0/2"},
    };
    // SC2 costs 5 seals: with 3 its border and cost stay dull, with exactly 5 both turn bright. A
    // new app and profile for each row keep levels and seals from carrying over.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScreensApp s;
        Progression p;
        p.season_seals = r.seals;
        for (auto [id, lv] : r.levels) p.star_cores.set(id, lv);
        s.hud->show_pilgrimage(p, "cores", r.selected, false, "", true);
        s.frame();
        const std::string box = std::string("CoreBox_") + r.card;
        const auto* face = dynamic_cast<const engine::StyleBoxFlat*>(
            s.node<engine::Panel>(box)->get_theme_stylebox("panel").get());
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(same_color(face->fill, r.fill));
        EXPECT_TRUE(same_color(face->border, r.border));
        EXPECT_TRUE(same_color(color_of(s.label_in(box, "Cost")), r.cost_color));
        if (r.cost) {
            EXPECT_EQ(s.label_in(box, "Cost")->text(), r.cost);
        }
        EXPECT_EQ(s.label_in(box, "Level")->text(), r.level);
        // The text colours follow the face: dark ink and brown on the light card, paper and bright
        // gold on the dark one.
        const bool is_light = same_color(r.fill, light);
        EXPECT_TRUE(same_color(color_of(s.label_in(box, "Level")), is_light ? Color::hex("9b5808") : Hud::GOLD_BRIGHT));
        EXPECT_TRUE(same_color(color_of(s.label_in(box, "Short")), is_light ? Hud::INK : Hud::PAPER));
    }
}

TEST(Cores, TheSelectedCoreCanBeBoughtOnlyWhenTheSealsSuffice) {
    // The price is 5, so 3 falls short and 5 is the exact boundary, which must already be enough.
    for (const int seals : {3, 5}) {
        ScreensApp s;
        Progression p;
        p.season_seals = seals;
        // The armed flag is passed as true on purpose: the cores tab must ignore it and show no
        // pilgrimage button.
        s.hud->show_pilgrimage(p, "cores", "SC2", true, "", true);
        s.frame();
        engine::Button* buy = s.button("BuyCoreBtn");
        EXPECT_EQ(buy->text(), "强化 (5 印记)");
        const auto* sel = dynamic_cast<const engine::StyleBoxFlat*>(
            s.node<engine::Panel>("CoreBox_SC2")->get_theme_stylebox("panel").get());
        EXPECT_TRUE(same_color(sel->fill, Color::hex("fff9e2")));
        EXPECT_EQ(s.label_in("CoreDetail", "CoreLevel")->text(), "当前等级：Lv0 / Lv3");
        EXPECT_EQ(s.label("CoresTip")->text(), "点选左列 12 枚星核升级，效果永久跨季生效");
        EXPECT_EQ(s.button("PilgrimageBtn"), nullptr) << "nothing armed on the cores tab";
        if (seals == 5) {
            EXPECT_EQ(buy->theme_type_variation(), "PrimaryButton");
            EXPECT_FALSE(buy->disabled());
            EXPECT_EQ(s.focus(), buy);
            s.key(SDLK_RETURN);
            // Comparing the whole list proves that one key press sends exactly one purchase and
            // nothing before it.
            EXPECT_EQ(s.sent, std::vector<std::string>{"buy_core:SC2"});
        } else {
            EXPECT_EQ(buy->theme_type_variation(), "SecondaryButton");
            EXPECT_TRUE(buy->disabled());
            // A disabled purchase button cannot take the focus, so it goes to back and the keys
            // still have a target.
            EXPECT_EQ(s.focus(), s.button("PilgrimageBackBtn"));
            s.click_on(buy);
            EXPECT_TRUE(s.sent.empty());
        }
    }
}

TEST(Cores, UnknownSelectionMaxedCoreAndTheInvisibleCards) {
    ScreensApp s;
    Progression p;
    p.star_cores.set("SC4", Seasons::core_max_level("SC4"));
    // Seals are plentiful, so the disabled button at the end can only be due to the core's maximum
    // level, not to its price.
    p.season_seals = 99;
    // Neither the tab word nor the core id exists: the screen falls back to the cores tab and to
    // SC1, whose gold border and name are checked below.
    s.hud->show_pilgrimage(p, "anything", "SC99", false, "SC2 已强化至 Lv1", true);
    s.frame();
    const auto* sel = dynamic_cast<const engine::StyleBoxFlat*>(
        s.node<engine::Panel>("CoreBox_SC1")->get_theme_stylebox("panel").get());
    EXPECT_TRUE(same_color(sel->border, Color::hex("f4c95d")));
    EXPECT_EQ(s.label_in("CoreDetail", "CoreName")->text(), "破印捷径");
    EXPECT_EQ(s.label("CoresTip")->text(), "SC2 已强化至 Lv1");
    EXPECT_EQ(s.label_in("CoreBox_SC4", "Cost")->text(), "已满级");
    for (int i = 1; i <= 12; ++i) {
        engine::Button* c = s.button("CoreCard_SC" + std::to_string(i));
        ASSERT_NE(c, nullptr) << i;
        // The cards answer mouse and touch but take no focus, so arrows and Tab pass them by; the
        // tap below must select without moving the focus there.
        EXPECT_EQ(c->focus_mode(), engine::FocusMode::NONE);
        EXPECT_EQ(c->cursor_shape(), engine::CursorShape::POINTING_HAND);
    }
    s.tap_on(s.button("CoreCard_SC4"));
    EXPECT_EQ(s.last(), "select_core:SC4");
    EXPECT_NE(s.focus(), s.button("CoreCard_SC4"));
    // The maxed core selected: "已满级" on its button, which is disabled.
    s.hud->show_pilgrimage(p, "cores", "SC4", false, "", true);
    s.frame();
    // The tab word changed from "anything" to "cores", yet this still counts as a refresh of the
    // same screen.
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    engine::Button* buy = s.button("BuyCoreBtn");
    EXPECT_EQ(buy->text(), "已满级");
    EXPECT_TRUE(buy->disabled());
    EXPECT_EQ(s.label_in("CoreDetail", "CoreLevel")->text(), "当前等级：Lv2 / Lv2");
    s.click_on(s.button("PilgrimageBackBtn"));
    EXPECT_EQ(s.last(), "close_submodal");
}

}  // namespace
}  // namespace wendleby::testing
