// The medals and records screen: pictures of both tabs, the medal pages and their bonus, the records'
// lines read from a save's records (missing and wrong fields included), the codex slots and every button.
#include <SDL.h>

#include "data/medals.hpp"
#include "engine/input.hpp"
#include "ui/day_end_testing.hpp"

namespace wendleby::testing {
namespace {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using Json = nlohmann::ordered_json;

// One headless app with its HUD, a profile to show and a log of the signals the HUD sends, written
// as text such as "command:ach_next". A test fills the profile, calls show and then reads the
// panel.
struct Screen : HudApp {
    // Bases are built before members, so hud exists by the time the log attaches to it.
    Signals sig{*hud};
    Progression profile;
    explicit Screen(bool instant = true) : HudApp(instant) {}
    // Read again after a further show, which may have put a new panel in place of the old one.
    Control* panel() { return hud->panel.get(); }
    void show(std::string_view tab, int page = 0, bool from_title = false) {
        hud->show_achievements_and_records(profile, tab, page, from_title);
        // The frame lets the new screen settle before a test asks for positions or sends presses.
        frame();
    }
    // Medal ids are kept as decimal strings from "0", so earn(21) gives medals 0 to 20. Earlier
    // entries are dropped, and extra ids therefore have to be added after this call.
    void earn(int count) {
        profile.achievements.clear();
        for (int i = 0; i < count; ++i) profile.achievements.push_back(std::to_string(i));
    }
    void save(const std::string& name) {
        // Rendering is on just for the picture. The check on the write is an EXPECT, so a failed
        // write still goes on to switch rendering off again.
        app.set_render_enabled(true);
        app.render_now();
        EXPECT_TRUE(app.save_stage_png(output_path(name)));
        app.set_render_enabled(false);
    }
};

TEST(RecordsScreen, PicturesOfBothTabs) {
    {
        Screen s;
        s.earn(21);
        s.profile.achievements.push_back("99");  // no such medal: counted nowhere
        // An id that is not a number has to be passed over as well: the heading still reads 21 of
        // 48.
        s.profile.achievements.push_back("x");
        s.show("achievements", 1);
        Control* p = s.panel();
        EXPECT_TRUE(has_text(p, "牧场成就"));
        EXPECT_TRUE(has_text(p, "成就勋章 21/48"));
        // The bonus is not a flat rate per medal: 5 medals give 10% in the page test below, yet 21
        // give 40.5% and not 42%.
        EXPECT_TRUE(has_text(p, "永久结算加成 +40.5%（封顶+50%）"));
        // Pages count from 0 in the code and from 1 in the label, and 48 medals at 12 a page make
        // 4 pages.
        EXPECT_TRUE(has_text(p, "第 2/4 页"));
        EXPECT_EQ(s.hud->achievements_page, 1);
        // Page 2 holds medals 12 to 23: 12 to 20 earned, 21 to 23 not.
        EXPECT_NE(live(p, "Medal_12"), nullptr);
        EXPECT_NE(live(p, "Medal_23"), nullptr);
        EXPECT_EQ(live(p, "Medal_11"), nullptr);
        // Ids 20 and 21 stand on either side of the earned count, so an error of one in either
        // direction shows up in the colours.
        EXPECT_EQ(live<Label>(live(p, "Medal_20"), "MedalName")->get_theme_color("font_color"), Hud::INK);
        EXPECT_EQ(live<Label>(live(p, "Medal_21"), "MedalName")->get_theme_color("font_color"), Hud::MUTED);
        EXPECT_TRUE(live<Button>(p, "Back")->has_focus());
        EXPECT_FALSE(live<Button>(p, "PrevPage")->disabled());
        s.save("records_medals.png");
    }
    Screen s;
    s.show("records");
    Control* p = s.panel();
    EXPECT_TRUE(has_text(p, "牧场档案"));
    EXPECT_TRUE(has_text(p, "已完成 0 日  ·  累计 0 秒  ·  勋章 0/48"));
    EXPECT_TRUE(has_text(p, "最高采完 0 只  ·  单拍最高 0 只  ·  击破领主 0"));
    EXPECT_TRUE(has_text(p, "点击上方物种可查看图鉴 Ⅱ~Ⅳ 阶产值加成与 Ⅳ 阶特性"));
    int stars = 0;
    // The comparison adds 1 for a match, which counts one unlit star label for each of the eight
    // kinds.
    for (const std::string& t : texts(p)) stars += t == "★0";
    EXPECT_EQ(stars, 8);
    for (int kind = 0; kind < 8; ++kind) EXPECT_NE(live(p, "CodexSlot_" + std::to_string(kind)), nullptr) << kind;
    // The codex reads chicken, rabbit, goose, sheep, llama, pig, cow, herd leader.
    EXPECT_LT(live(p, "CodexSlot_7")->position().x, live(p, "CodexSlot_5")->position().x);
    // Slots are named by kind and not by place: kind 7 stands to the left of kind 5, and kind 6
    // closes the second row.
    EXPECT_GT(live(p, "CodexSlot_6")->position().y, live(p, "CodexSlot_0")->position().y);
    EXPECT_EQ(live<Label>(p, "Amount_0")->tooltip(), "金币 0");
    EXPECT_TRUE(live<Button>(p, "Back")->has_focus());
    s.save("records_fresh.png");
    // A richer profile for a look at the lit tiers.
    s.profile.codex.completed = {900, 40, 12, 3, 0, 0, 1, 25};
    s.profile.days = 36;
    s.profile.total_play_seconds = 3480;
    s.profile.records = Json{{"gold", 1840000}, {"stars", 64}, {"plumes", 12}, {"finished", 88}, {"group", 14},
                             {"leaders", 6},     {"partner_gold", {12000, 3000, 0}}, {"partner_mvp_counts", {1, 2, 0}},
                             {"festival_day", 31}, {"best_season_clear", 29}};
    s.show("records");
    // 29 comes from best_season_clear and not from festival_day. 12000 is shortened to 1.2万 while
    // 3000 stays in full, the third partner is left out for having no gold, and the cat is MVP
    // with 2 days against 1.
    EXPECT_TRUE(has_text(s.panel(), "最快29日 · 伙伴：犬1.2万 · 猫3000（★MVP 谷仓猫×2）"));
    s.save("records_rich.png");
}

TEST(RecordsScreen, MedalPagesAndBonus) {
    // Pages outside 0 to 3 are clamped: 7 opens the last page and -3 the first. All 48 medals
    // reach the cap of 50%.
    const struct {
        int earned;
        int page;
        const char* bonus;
        const char* label;
        bool prev_disabled, next_disabled;
    } cases[] = {
        {0, 0, "永久结算加成 +0%（封顶+50%）", "第 1/4 页", true, false},
        {48, 3, "永久结算加成 +50%（封顶+50%）", "第 4/4 页", false, true},
        {5, 7, "永久结算加成 +10%（封顶+50%）", "第 4/4 页", false, true},
        {5, -3, "永久结算加成 +10%（封顶+50%）", "第 1/4 页", true, false},
    };
    for (const auto& c : cases) {
        Screen s;
        s.earn(c.earned);
        s.show("achievements", c.page);
        Control* p = s.panel();
        EXPECT_TRUE(has_text(p, c.bonus)) << c.earned;
        EXPECT_TRUE(has_text(p, c.label)) << c.page;
        EXPECT_EQ(live<Button>(p, "PrevPage")->disabled(), c.prev_disabled) << c.page;
        EXPECT_EQ(live<Button>(p, "NextPage")->disabled(), c.next_disabled) << c.page;
        EXPECT_EQ(s.hud->achievements_page, std::clamp(c.page, 0, 3));
        // A disabled page button ignores clicks, taps and keys.
        Button* off = live<Button>(p, c.prev_disabled ? "PrevPage" : "NextPage");
        // Each case has exactly one of the two page buttons disabled, and off points at that one.
        s.click(centre_of(off));
        s.tap(centre_of(off));
        off->grab_focus();
        // If the focus had stayed on Back, this key would send command:close_records and the log
        // would not be empty.
        s.key(SDLK_RETURN);
        s.frame();
        EXPECT_TRUE(s.sig.got.empty()) << c.page;
    }
    // Every card of the last page, earned and not, with both lines.
    Screen s;
    s.earn(48);
    s.show("achievements", 3);
    const Control* card = live(s.panel(), "Medal_47");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(live<Label>(card, "MedalName")->text(), std::string(Medals::MEDALS[47]));
    EXPECT_EQ(live<Label>(card, "MedalDesc")->text(), std::string(Medals::MEDAL_DESCS[47]));
}

TEST(RecordsScreen, TheLineUnderTheCodex) {
    // The MVP is the partner with the most MVP days, the earlier one on a tie. With the counts all
    // 0 or missing it is the one with the most gold, and no number of days follows. A clear goes
    // in front of the partners or, without partner gold, makes the line by itself, and a missing
    // best_season_clear takes the value of festival_day.
    const struct {
        const char* what;
        // nlohmann turns a braced list of pairs that begin with a string into an object and other
        // lists into arrays, so {1, 2, 0} stays an array. An empty object has to be asked for by
        // name.
        Json records;
        const char* line;
    } cases[] = {
        {"nothing yet", Json::object(), "点击上方物种可查看图鉴 Ⅱ~Ⅳ 阶产值加成与 Ⅳ 阶特性"},
        {"mvp days", Json{{"partner_gold", {12000, 3000}}, {"partner_mvp_counts", {1, 2, 0}}},
         "伙伴：犬1.2万 · 猫3000（★MVP 谷仓猫×2）"},
        {"a tie goes to the earlier partner", Json{{"partner_gold", {100, 900, 0}}, {"partner_mvp_counts", {3, 3, 0}}},
         "伙伴：犬100 · 猫900（★MVP 牧羊犬×3）"},
        {"gold without mvp days", Json{{"partner_gold", {100, 900, 400}}, {"partner_mvp_counts", {0, 0, 0}}},
         "伙伴：犬100 · 猫900 · 鸟400（★MVP 谷仓猫）"},
        {"gold without the counts list", Json{{"partner_gold", {100, 900, 400}}}, "伙伴：犬100 · 猫900 · 鸟400（★MVP 谷仓猫）"},
        {"after a festival clear", Json{{"partner_gold", {0, 0, 50}}, {"festival_day", 40}, {"best_season_clear", 22}},
         "最快22日 · 伙伴：鸟50（★MVP 牧场小鸟）"},
        {"a clear without partner gold", Json{{"festival_day", 40}, {"best_season_clear", 22}},
         "最快单季 22 日通关（首通第 40 日） · 点击物种查图鉴加成"},
        {"a clear without its best", Json{{"festival_day", 40}}, "最快单季 40 日通关（首通第 40 日） · 点击物种查图鉴加成"},
        {"a leader time", Json{{"leader_time", 12.345}}, "三阶领主最快 12.35 秒 · 点击物种查图鉴加成与特性"},
        {"texts in number fields", Json{{"partner_gold", {"lots", "9"}}, {"gold", "many"}, {"leader_time", "fast"}},
         "点击上方物种可查看图鉴 Ⅱ~Ⅳ 阶产值加成与 Ⅳ 阶特性"},
    };
    for (const auto& c : cases) {
        Screen s;
        s.profile.records = c.records;
        s.show("records");
        Label* line = live<Label>(s.panel(), "RecordsLine");
        ASSERT_NE(line, nullptr) << c.what;
        EXPECT_EQ(line->text(), c.line) << c.what;
    }
    Screen s;
    // A text, a null or an array in a number field reads as 0, and 7.9 is cut to 7 and not rounded
    // to 8.
    s.profile.records = Json{{"gold", "many"}, {"stars", 7.9}, {"finished", nullptr}, {"group", Json::array()}};
    s.show("records");
    EXPECT_EQ(live<Label>(s.panel(), "Amount_0")->text(), "0");
    EXPECT_EQ(live<Label>(s.panel(), "Amount_1")->text(), "7");
    EXPECT_TRUE(has_text(s.panel(), "最高采完 0 只  ·  单拍最高 0 只  ·  击破领主 0"));
}

TEST(RecordsScreen, ButtonsTabsAndTheCodex) {
    const struct {
        const char* tab;
        const char* name;
        const char* expect;
        // Page 1 has pages on both sides, so PrevPage and NextPage are both enabled. On the first
        // or last page one of them would ignore the press.
        int page = 1;
    } cases[] = {
        {"achievements", "TabAchievements", "command:tab_achievements"},
        {"achievements", "TabRecords", "command:tab_records"},
        {"achievements", "PrevPage", "command:ach_prev"},
        {"achievements", "NextPage", "command:ach_next"},
        {"achievements", "Back", "command:close_records"},
        {"records", "ResetSave", "command:reset"},
        {"records", "Back", "command:close_records"},
        {"records", "TabAchievements", "command:tab_achievements"},
    };
    for (const auto& c : cases) {
        for (const char* how : {"mouse", "touch", "keys"}) {
            Screen s;
            s.show(c.tab, c.page);
            auto* b = live<Button>(s.panel(), c.name);
            ASSERT_NE(b, nullptr) << c.name;
            // The view makes this a comparison of text. Two const char pointers would be compared
            // by address.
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
            // Exactly one signal, so an input that fires the button twice fails as well.
            ASSERT_EQ(s.sig.got.size(), 1u) << c.name << " by " << how;
            EXPECT_EQ(s.sig.got[0], c.expect) << c.name << " by " << how;
        }
    }
    // A tab switch and a page turn rebuild in place; the way back is a full build.
    Screen s(false);
    // A change of tab or page with the same from_title is a refresh, and a change of from_title is
    // a full build. Animations are on here, so the scale of 1 after a refresh shows that no pop-in
    // started.
    s.show("achievements", 0, true);
    EXPECT_FALSE(s.hud->_last_modal_was_refresh);
    s.show("records", 0, true);
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    s.show("achievements", 1, true);
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    EXPECT_EQ(s.hud->panel->scale(), (engine::Vec2{1, 1})) << "no pop-in";
    s.show("achievements", 1, false);
    EXPECT_FALSE(s.hud->_last_modal_was_refresh) << "the other origin";
    // A codex slot opens its page near the slot and sends nothing.
    Screen c;
    c.profile.codex.completed = {120};
    c.show("records");
    auto* slot = live<Button>(c.panel(), "CodexSlot_0");
    c.tap(centre_of(slot));
    c.frame();
    EXPECT_TRUE(c.sig.got.empty());
    ASSERT_NE(c.hud->popover_panel.get(), nullptr);
    // The expected title comes from codex_info_from, so the test does not depend on its wording.
    EXPECT_TRUE(has_text(c.hud->popover_panel.get(), Progression::codex_info_from(c.profile.codex, 0).title));
    // This press closes the popover. Without it the press on the next slot would be spent on
    // closing.
    c.click({470, 5});
    c.frame();
    auto* leader = live<Button>(c.panel(), "CodexSlot_6");  // last slot of the second row
    c.click(centre_of(leader));
    c.frame();
    ASSERT_NE(c.hud->popover_panel.get(), nullptr);
    EXPECT_TRUE(c.sig.got.empty());
}

}  // namespace
}  // namespace wendleby::testing
