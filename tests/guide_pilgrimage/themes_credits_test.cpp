// The themes and credits screens through the real HUD: card states, colours, cursors and focus, the back
// button's two forms, the refresh after a choice; the twelve credit lines, their scrolling, and that every
// font file the text engine opened is credited.
#include <SDL.h>

#include <filesystem>

#include "data/themes.hpp"
#include "engine/text.hpp"
#include "guide_pilgrimage/screens_testing.hpp"

namespace wendleby::testing {
namespace {

using engine::Color;

// A default-built profile has the first theme in use and the other three locked, so one screen
// shows both card looks. The locked cards are pressed before the open card is tested, which also
// shows that those presses leave the focus where it was.
TEST(Themes, AFreshProfileShowsThreeLockedCardsAndTheOneInUse) {
    ScreensApp s;
    const Progression p;
    std::vector<std::string> backdrop_themes;
    // The factory in place is copied into inner before the member is overwritten. Calling the
    // member from inside the wrapper would call the wrapper itself without end.
    s.hud->backdrop_factory = [&, inner = s.hud->backdrop_factory](std::string_view n, std::string_view t, bool m) {
        backdrop_themes.emplace_back(t);
        return inner(n, t, m);
    };
    // The HUD's own theme id differs from the profile's here, so a recorded "qinghe" shows that
    // the backdrop follows the profile passed to show_themes. Comparing the whole vector also
    // fails if a second backdrop is built.
    s.hud->active_theme_id = "maple_wheat";
    s.hud->show_themes(p, true, true);
    s.frame();
    EXPECT_EQ(backdrop_themes, std::vector<std::string>{"qinghe"}) << "the new backdrop shows the theme in use";
    EXPECT_EQ(s.label("ThemesSummary")->text(),
              "当前：青禾晨院 × 首季·原野  ·  已建庄园 0/6（四季正交 · 无额外数值倍率）");
    const std::array<const char*, 3> conditions{"条件：解封第 Ⅲ 环 · 飞鹅溪谷", "条件：解封第 Ⅴ 环 · 驼绒高地",
                                                "条件：解封第 Ⅶ 环或解锁大丰收庆典"};
    // The loop skips entry 0, the open theme, so the condition index is one behind: i = 3 reads
    // conditions[2].
    for (size_t i = 1; i < 4; ++i) {
        const std::string name = "ThemeCard_" + std::string(Themes::THEMES[i].id);
        engine::Button* card = s.button(name);
        ASSERT_NE(card, nullptr) << name;
        EXPECT_TRUE(card->disabled());
        EXPECT_EQ(card->cursor_shape(), engine::CursorShape::ARROW);
        EXPECT_EQ(s.label_in(name, "Badge")->text(), "未解锁");
        EXPECT_EQ(s.label_in(name, "Footer")->text(), conditions[i - 1]);
        EXPECT_TRUE(same_color(color_of(s.label_in(name, "Name")), Hud::MUTED));
        EXPECT_EQ(card->size(), Vec2(196, 70));
        const auto* face = flat_of(card, "disabled");
        // flat_of gives null when the face is not a flat one, so the test must stop here before
        // the face is read.
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(same_color(face->fill, Color::hex("dfd3b8")));
        EXPECT_EQ(face->border_width, 1);
        // A locked card takes no press, by mouse or by touch.
        s.click_on(card);
        s.tap_on(card);
    }
    // Checked after the loop, this covers six attempts: a click and a tap on each of the three
    // cards.
    EXPECT_TRUE(s.sent.empty());
    engine::Button* home = s.button("ThemeCard_qinghe");
    EXPECT_EQ(s.focus(), home);
    EXPECT_EQ(s.label_in("ThemeCard_qinghe", "Badge")->text(), "使用中");
    EXPECT_EQ(s.label_in("ThemeCard_qinghe", "Footer")->text(), "已装配 · 与四季法则正交");
    EXPECT_TRUE(same_color(flat_of(home, "normal")->border, Hud::GOLD));
    EXPECT_EQ(flat_of(home, "normal")->border_width, 2);
    EXPECT_EQ(home->cursor_shape(), engine::CursorShape::POINTING_HAND);
    // Hovered, pressed and focused share one face.
    for (const char* item : {"hover", "pressed", "focus"}) {
        EXPECT_TRUE(same_color(flat_of(home, item)->fill, Color::hex("fff9e6"))) << item;
        EXPECT_TRUE(same_color(flat_of(home, item)->border, Hud::GOLD_BRIGHT)) << item;
    }
    // The card in use sends its choice again, by key.
    s.key(SDLK_RETURN);
    EXPECT_EQ(s.last(), "select_theme:qinghe");
    // Three chips, none of them in the pointer's way.
    int chips = 0;
    // Only direct children of the card are counted. A chip that did not ignore the mouse could
    // take the press meant for the card beneath it.
    for (const auto& c : home->children())
        if (auto* r = dynamic_cast<engine::ColorRect*>(c.get())) {
            ++chips;
            EXPECT_EQ(r->mouse_filter(), engine::MouseFilter::IGNORE);
        }
    EXPECT_EQ(chips, 3);
}

TEST(Themes, AnUnlockedThemeIsChosenAndTheScreenRefreshesInPlace) {
    // This test runs with instant off and lets the first opening settle for 30 frames. A pop-in
    // started by the second show_themes would then still be visible in the panel's scale one frame
    // later.
    ScreensApp s(false);
    Progression p;
    p.unlocked_themes.push_back("creek_valley");
    s.hud->show_themes(p, true, true);
    s.app.step_frames(30, FRAME);
    engine::Node* backdrop = s.hud->find_child("ModalTitleBg");
    ASSERT_NE(backdrop, nullptr);
    engine::Button* creek = s.button("ThemeCard_creek_valley");
    EXPECT_FALSE(creek->disabled());
    EXPECT_EQ(creek->cursor_shape(), engine::CursorShape::POINTING_HAND);
    EXPECT_EQ(s.label_in("ThemeCard_creek_valley", "Badge")->text(), "可切换");
    EXPECT_EQ(s.label_in("ThemeCard_creek_valley", "Footer")->text(), "已解锁 · 点击切换风貌");
    s.click_on(creek);
    EXPECT_EQ(s.last(), "select_theme:creek_valley");
    // The controller's answer: the same screen with the new theme in use, no pop-in, backdrop kept.
    ASSERT_TRUE(p.set_selected_theme("creek_valley"));
    s.hud->show_themes(p, true, true);
    s.frame();
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    EXPECT_EQ(s.hud->find_child("ModalTitleBg"), backdrop);
    EXPECT_EQ(s.hud->panel->scale(), Vec2(1, 1));
    // The cards are looked up by name again instead of through creek, which was found before the
    // refresh and may point to a replaced card.
    EXPECT_EQ(s.label_in("ThemeCard_creek_valley", "Badge")->text(), "使用中");
    EXPECT_EQ(s.label_in("ThemeCard_qinghe", "Badge")->text(), "可切换");
    EXPECT_EQ(s.focus(), s.button("ThemeCard_creek_valley"));
}

TEST(Themes, TheBackButtonFollowsWhereTheScreenWasOpened) {
    struct Row {
        bool from_settings;
        const char* text;
        const char* word;
    };
    for (const Row& r : {Row{true, "返回设置", "themes_back"}, Row{false, "返回星盘", "close_submodal"}}) {
        // Each row gets its own app, so sent starts empty and the comparison below proves that one
        // tap sends exactly one word.
        ScreensApp s;
        s.hud->show_themes(Progression{}, false, r.from_settings);
        s.frame();
        engine::Button* back = s.button("ThemesBackBtn");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->text(), r.text);
        EXPECT_EQ(back->theme_type_variation(), "SecondaryButton");
        s.tap_on(back);
        EXPECT_EQ(s.sent, std::vector<std::string>{r.word});
        EXPECT_TRUE(s.hud->run_hud->visible()) << "over the field, not the title";
    }
}

TEST(Credits, TwelveLinesThatFitScrollByDragAndGoBack) {
    ScreensApp s;
    s.hud->show_credits(true);
    s.frame(2);
    for (int i = 0; i < 12; ++i) {
        engine::Label* l = s.label("CreditLine_" + std::to_string(i));
        ASSERT_NE(l, nullptr) << i;
        EXPECT_EQ(l->font_size(), 9);
        EXPECT_GE(l->size().y, 16);
        // Two faults are told apart here: wrapped text gives more than one line, and shortened
        // text gives one line that differs from the label's text. The size is asserted first
        // because lines()[0] needs an entry.
        ASSERT_EQ(l->lines().size(), 1u);
        EXPECT_EQ(l->lines()[0], l->text()) << "cut: " << l->text();
        EXPECT_TRUE(same_color(color_of(l), i < 2 ? Hud::GOLD_BRIGHT : Hud::PAPER)) << i;
    }
    // The index one past the last must find nothing, which fixes the count at twelve.
    EXPECT_EQ(s.label("CreditLine_12"), nullptr);
    engine::Button* back = s.button("CreditsBackBtn");
    EXPECT_EQ(s.focus(), back);
    EXPECT_EQ(back->text(), "返回设置");
    auto* area = s.node<engine::ScrollArea>("CreditsScroll");
    ASSERT_NE(area, nullptr);
    // Held by reference, so the same record shows the new indicator states after the drag. At the
    // top of the list only the downward one is visible.
    const Hud::TouchScroller& rec = s.hud->_touch_scrollers.back();
    EXPECT_FALSE(rec.up_ind->visible());
    EXPECT_TRUE(rec.down_ind->visible());
    // A finger drags the list up to its end.
    const Vec2 at = s.centre(area);
    s.touch(at, 0, true);
    // Ten steps of 8 px move the finger 80 px up, and the release below happens at that same
    // point, so lifting the finger adds no further movement.
    for (int i = 1; i <= 10; ++i) {
        s.drag(at - Vec2{0, 8.0 * i}, {0, -8}, 0);
        s.frame();
    }
    s.app.step_frames(1, 0.2);
    s.touch(at - Vec2{0, 80}, 0, false);
    s.frame();
    EXPECT_NEAR(area->scroll_vertical(), Hud::_scroll_max(area), 0.5);
    EXPECT_TRUE(rec.up_ind->visible());
    EXPECT_FALSE(rec.down_ind->visible());
    // The back button must still have the focus after the drag. The one-entry vector also shows
    // that the drag itself sent no command.
    s.key(SDLK_RETURN);
    EXPECT_EQ(s.sent, std::vector<std::string>{"credits_back"});
}

// Every font file the text engine opened is named in the credits.
TEST(Credits, EveryOpenedFontFileIsCredited) {
    ScreensApp s;
    s.app.set_render_enabled(true);
    Progression p;
    s.hud->show_credits(true);
    // Each screen is rendered before the next one replaces it, so the text of all three has been
    // drawn when the list of opened files is read.
    s.app.render_now();
    s.hud->show_guidebook(p, "gifts");
    s.app.render_now();
    s.hud->show_pilgrimage(p, "pilgrimage", "SC1", false, "", true);
    s.app.render_now();
    struct Font {
        const char* file_prefix;
        const char* credited_as;
    };
    const std::array<Font, 4> known{{{"wenquanyi_", "文泉驿点阵宋体"},
                                     {"wqy-zenhei", "文泉驿正黑"},
                                     {"unifont", "GNU Unifont"},
                                     {"fusion-pixel", "fusion-pixel"}}};
    std::string all;
    // The line break between entries keeps a font's name from being matched across the end of one
    // credit line and the start of the next.
    for (std::string_view l : Hud::credit_lines()) all += std::string(l) + "\n";
    const std::vector<std::string> opened = engine::text_engine().opened_font_files();
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(opened.empty());
    for (const std::string& path : opened) {
        const std::string file = std::filesystem::path(path).filename().string();
        const Font* match = nullptr;
        for (const Font& f : known)
            if (file.rfind(f.file_prefix, 0) == 0) match = &f;
        ASSERT_NE(match, nullptr) << "a font the credits do not know: " << path;
        EXPECT_NE(all.find(match->credited_as), std::string::npos) << path;
    }
}

}  // namespace
}  // namespace wendleby::testing
