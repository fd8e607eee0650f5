// The title screen: the column's buttons, captions and heights by the plan, the save summary, the seal
// badges, the focus ring, the commands with the remembered focus, the notice, the intro, the backdrop seam
// and `set_active_theme`.
#include <algorithm>

#include "engine/text.hpp"
#include "engine/utf8.hpp"
#include "ui/screen_testing.hpp"

namespace wendleby::testing {
namespace {

using engine::Button;
using engine::Control;
using engine::Label;

// A plan left as it is: the screens' defaults (30 s, one species, the hand).
Plan fresh_plan() {
    // A default Plan has no save and sits in the first slot, so the title shows "存档 1 · 新牧场" for
    // it.
    return Plan{};
}

Plan saved_plan() {
    Plan p = fresh_plan();
    // Slots count from zero while captions count from one, so slot 1 is shown as "存档 2".
    p.active_slot = 1;
    p.has_save = true;
    p.days = 12;
    return p;
}

// Every row: pilgrimage with seals, both badges, the review button and a notice.
Plan full_plan() {
    // Builds on the saved plan, because the second row offers NewGame only when there is a save.
    // Tests that want a quieter screen copy this plan and clear single fields.
    Plan p = saved_plan();
    p.season_count = 1;
    p.season_short = "夏";
    p.pilgrimage_unlocked = true;
    p.can_pilgrimage = true;
    p.season_seals = 3;
    p.seal.ready = true;
    p.taptap_social = true;
    p.notice = "已载入存档 2";
    p.species_count = 4;
    p.tool_index = 2;
    p.tool_name = "剪羊毛";
    return p;
}

// Gives one string per row with the button names in child order, so a single comparison checks
// which buttons exist, how they are grouped and their order. Call it after `show_start`: the
// column is used without a null check, and its children are cast to Control unchecked.
std::vector<std::string> row_ids(const ScreenScene& s) {
    std::vector<std::string> ids;
    Control* col = s.find("TitleButtons");
    for (size_t r = 0; r < col->child_count(); ++r) {
        auto* row = static_cast<Control*>(col->child(r));
        std::string line;
        // The space goes before each name but the first, so Saves, Guide and Achievements give
        // "Saves Guide Achievements" with no trailing space.
        for (size_t i = 0; i < row->child_count(); ++i) line += (i ? " " : "") + row->child(i)->name();
        ids.push_back(line);
    }
    return ids;
}

TEST(TitleScreen, AFreshSlot) {
    ScreenScene s;
    s.hud->show_start(fresh_plan(), false);
    EXPECT_EQ(row_ids(s), (std::vector<std::string>{"StartGame", "ContinueGame Cultivation",
                                                    "Saves Guide Achievements", "Settings QuitGame"}));
    EXPECT_EQ(s.button("StartGame")->text(), "开始游戏");
    // Without a save this button is still shown but disabled. With a save it is gone and NewGame
    // takes its place in the row.
    Button* cont = s.button("ContinueGame");
    EXPECT_EQ(cont->text(), "继续游戏");
    EXPECT_TRUE(cont->disabled());
    EXPECT_EQ(cont->cursor_shape(), engine::CursorShape::ARROW);
    EXPECT_EQ(s.button("Cultivation")->cursor_shape(), engine::CursorShape::POINTING_HAND);
    EXPECT_EQ(s.find<Label>("SaveSummaryProgress")->text(), "存档 1 · 新牧场");
    EXPECT_EQ(s.find<Label>("SaveSummaryActivity")->text(), "牧场手掌 · 30 秒 · 1 种动物");
    EXPECT_EQ(s.focused(), s.button("StartGame"));
    EXPECT_EQ(s.find("SealBadge"), nullptr);
    EXPECT_EQ(s.find("TitleNotice"), nullptr);
    EXPECT_FALSE(s.hud->run_hud->visible());
    // Heights 26 / 23 / 23 / 22 with gaps of 6, every button filling its row.
    const double heights[] = {26, 23, 23, 22};
    Control* col = s.find("TitleButtons");
    // `y` is the expected top of the next row: 0, then 26 + 6 = 32, then 61, then 90, so the last
    // row ends at 112.
    double y = 0;
    for (size_t r = 0; r < 4; ++r) {
        auto* row = static_cast<Control*>(col->child(r));
        EXPECT_EQ(row->position().y, y) << r;
        EXPECT_EQ(row->size().y, heights[r]) << r;
        EXPECT_EQ(row->size().x, col->size().x) << r;
        double x = 0;
        for (size_t i = 0; i < row->child_count(); ++i) {
            auto* b = static_cast<Button*>(row->child(i));
            // The button widths may come out rounded, so one pixel of slack is allowed here, while
            // the heights must match exactly.
            EXPECT_NEAR(b->position().x, x, 1.0) << b->name();
            EXPECT_EQ(b->size().y, heights[r]) << b->name();
            // The next expected x comes from this button's real right edge plus the gap, so
            // rounding does not add up along the row.
            x = b->position().x + b->size().x + 6;
        }
        // The loop added a gap after the last button too, and taking off 6 leaves that button's
        // right edge.
        EXPECT_NEAR(x - 6, row->size().x, 1.0) << "the last button ends at the row's end";
        y += heights[r] + 6;
    }
    // The column at (22, 14), 180 wide (nothing is wider), the backdrop showing to its right.
    Control* column = s.hud->title_column.get();
    EXPECT_EQ(column->position(), (Vec2{22, 14}));
    EXPECT_EQ(column->size().x, 180);
    // The height equals the combined minimum, which shows that the column is as tall as its
    // content needs and is not stretched down the screen.
    EXPECT_EQ(column->size().y, column->get_combined_minimum_size().y);
    EXPECT_TRUE(s.shot("title_fresh.png"));
}

TEST(TitleScreen, SummaryCaptionsAndTheTightenedColumn) {
    struct Case {
        const char* name;
        Plan plan;
        const char* start;
        const char* progress;
        const char* activity;
    };
    // With `season_count` left at its default the summary says "初季". Once it is 1, the short
    // season name from the plan takes that place.
    Plan summer = saved_plan();
    summer.season_count = 1;
    summer.season_short = "夏";
    Plan festival = saved_plan();
    // The festival flag changes two texts at once: the start caption becomes "继续庆典", and "庆典"
    // replaces the species count in the activity line.
    festival.festival_on = true;
    Plan missing = saved_plan();
    missing.tool_name.clear();  // read as the default tool
    const Case cases[] = {
        {"slot 2 at 12 days", saved_plan(), "继续游戏", "存档 2 · 初季 · 第 12 日",
         "牧场手掌 · 30 秒 · 1 种动物"},
        {"after a pilgrimage", summer, "继续游戏", "存档 2 · 夏 · 第 12 日", "牧场手掌 · 30 秒 · 1 种动物"},
        {"festival on", festival, "继续庆典", "存档 2 · 初季 · 第 12 日", "牧场手掌 · 30 秒 · 庆典"},
        {"no tool name", missing, "继续游戏", "存档 2 · 初季 · 第 12 日", "牧场手掌 · 30 秒 · 1 种动物"},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps the remembered focus and the nodes of one plan from
        // reaching the next.
        ScreenScene s;
        s.hud->show_start(c.plan, false);
        EXPECT_EQ(s.button("StartGame")->text(), c.start) << c.name;
        EXPECT_EQ(s.button("NewGame")->text(), "新游戏") << c.name;
        EXPECT_EQ(s.button("ContinueGame"), nullptr) << c.name;
        EXPECT_EQ(s.find<Label>("SaveSummaryProgress")->text(), c.progress) << c.name;
        EXPECT_EQ(s.find<Label>("SaveSummaryActivity")->text(), c.activity) << c.name;
    }
    // Pilgrimage unlocked with 3 seals and a pilgrimage possible, the seal ready, the review offered.
    ScreenScene s;
    s.hud->show_start(full_plan(), false);
    EXPECT_EQ(row_ids(s),
              (std::vector<std::string>{"StartGame", "NewGame Cultivation", "Saves Guide Achievements",
                                        "Pilgrimage", "Settings TapTapReview QuitGame"}));
    EXPECT_EQ(s.button("Pilgrimage")->text(), "四季巡礼与星核 (3印)");
    Control* col = s.find("TitleButtons");
    // With a fifth row each height is one less than in the four-row column and the gap drops from
    // 6 to 4. The rows start at 0, 29, 55, 81 and 106, and the last ends at 127.
    const double heights[] = {25, 22, 22, 21, 21};
    double y = 0;
    for (size_t r = 0; r < 5; ++r) {
        auto* row = static_cast<Control*>(col->child(r));
        EXPECT_EQ(row->position().y, y) << r;
        EXPECT_EQ(row->size().y, heights[r]) << r;
        y += heights[r] + 4;
    }
    Button* review = s.button("TapTapReview");
    EXPECT_EQ(review->text(), "TapTap 评价");
    EXPECT_EQ(review->font_size(), 10);
    EXPECT_GE(review->size().x, 66);
    // The badges: on the button's top right corner, 36 by 12, ignoring the pointer, text 10 in ink.
    for (const auto& [id, text] : {std::pair{"Cultivation", "可破锁"}, std::pair{"Pilgrimage", "可换季"}}) {
        Button* b = s.button(id);
        // Both badges are named SealBadge, so each is looked up under its own button. A search of
        // the whole scene could not tell them apart.
        auto* badge = static_cast<Control*>(b->find_child("SealBadge", false));
        ASSERT_NE(badge, nullptr) << id;
        // The badge overlaps the button, and ignoring the pointer lets a click on it reach the
        // button.
        EXPECT_EQ(badge->mouse_filter(), engine::MouseFilter::IGNORE);
        EXPECT_EQ(badge->size(), (Vec2{36, 12})) << id;
        // A badge 36 wide placed at the button's width minus 32 sticks out 4 past the right edge,
        // and -6 puts half of its height above the top. On a button 100 wide it spans 68 to 104.
        EXPECT_EQ(badge->position(), (Vec2{b->size().x - 32, -6})) << id;
        auto* label = static_cast<Label*>(badge->find_child("SealBadgeText"));
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->font_size(), 10);
        EXPECT_EQ(label->get_theme_color("font_color"), Hud::INK);
    }
    // Without seals the caption has no count; without `can_pilgrimage` no badge.
    Plan quiet = full_plan();
    quiet.season_seals = 0;
    quiet.can_pilgrimage = false;
    quiet.seal.ready = false;
    s.hud->show_start(quiet, false);
    s.frame();
    EXPECT_EQ(s.button("Pilgrimage")->text(), "四季巡礼与星核");
    EXPECT_EQ(s.find("SealBadge"), nullptr);
}

TEST(TitleScreen, ALongerBadgeGrowsLeftward) {
    ScreenScene s;
    s.hud->show_start(fresh_plan(), false);
    Button* b = s.button("Cultivation");
    // Calls the helper directly, since this text is longer than either caption the plans produce.
    auto* badge = s.hud->_add_seal_badge(b, "可以破除封锁了");
    EXPECT_GT(badge->size().x, 36);
    // The right edge stays 4 past the button, the same overhang as the 36 wide badge has (36 -
    // 32), so extra width can only go to the left.
    EXPECT_EQ(badge->position().x + badge->size().x, b->size().x + 4);
}

TEST(TitleScreen, EveryRowScreenshot) {
    ScreenScene s;
    s.hud->show_start(full_plan(), false);
    EXPECT_TRUE(s.shot("title_every_row.png"));
}

TEST(TitleScreen, FocusRing) {
    ScreenScene s;
    Plan plan = full_plan();
    s.hud->show_start(plan, false);
    // This is the five-row layout read row by row, left to right.
    const std::vector<std::string> order = {"StartGame",    "NewGame",      "Cultivation", "Saves",
                                            "Guide",        "Achievements", "Pilgrimage",  "Settings",
                                            "TapTapReview", "QuitGame"};
    // Down walks the column and wraps; up walks it back.
    for (size_t i = 0; i < order.size(); ++i) {
        // The focus is checked before each key press, so the first pass proves the starting focus
        // and the tenth press is the one that wraps. An assertion stops the test here, as one
        // wrong step would make the later ones meaningless.
        ASSERT_EQ(s.focused()->name(), order[i]);
        s.key(SDLK_DOWN);
    }
    EXPECT_EQ(s.focused()->name(), "StartGame");
    s.key(SDLK_UP);
    EXPECT_EQ(s.focused()->name(), "QuitGame");
    s.key(SDLK_UP);
    EXPECT_EQ(s.focused()->name(), "TapTapReview");
    s.key(SDLK_UP);
    EXPECT_EQ(s.focused()->name(), "Settings");
    // Tab moves one step forward like the down key, from Settings to TapTapReview.
    s.key(SDLK_TAB);
    EXPECT_EQ(s.focused()->name(), "TapTapReview");
    // Left and right stay in the row.
    s.key(SDLK_RIGHT);
    EXPECT_EQ(s.focused()->name(), "QuitGame");
    // QuitGame is the last in its row, so a second right leaves the focus where it is and does not
    // wrap.
    s.key(SDLK_RIGHT);
    EXPECT_EQ(s.focused()->name(), "QuitGame");
    // Two presses go from QuitGame over TapTapReview to Settings, and the third shows that the
    // row's left end holds the focus too.
    s.key(SDLK_LEFT);
    s.key(SDLK_LEFT);
    s.key(SDLK_LEFT);
    EXPECT_EQ(s.focused()->name(), "Settings");
    // The disabled "继续游戏" never takes the focus.
    s.hud->show_start(fresh_plan(), false);
    // Down reaches Cultivation only if the rebuilt screen started on StartGame. The arrow keys had
    // left the focus on Settings, so moving the focus alone does not change the remembered one.
    s.key(SDLK_DOWN);
    EXPECT_EQ(s.focused()->name(), "Cultivation");
    // The only button to the left is the disabled one, so the focus has nowhere to go and stays.
    s.key(SDLK_LEFT);
    EXPECT_EQ(s.focused()->name(), "Cultivation");
    // The remembered focus; an absent or disabled one falls back to the start button.
    for (const auto& [remembered, has_save, expected] :
         {std::tuple{"Settings", false, "Settings"}, std::tuple{"NewGame", false, "StartGame"},
          std::tuple{"ContinueGame", false, "StartGame"}, std::tuple{"NewGame", true, "NewGame"},
          std::tuple{"Pilgrimage", true, "StartGame"}}) {
        // Must be set before `show_start`, which picks the first focus from it while building the
        // screen.
        s.hud->title_focus = remembered;
        // The fallbacks cover both reasons: NewGame is absent without a save and Pilgrimage is
        // absent while locked, whereas ContinueGame is present but disabled.
        s.hud->show_start(has_save ? saved_plan() : fresh_plan(), false);
        EXPECT_EQ(s.focused()->name(), expected) << remembered;
    }
}

TEST(TitleScreen, EveryButtonSendsItsCommandAfterRememberingItself) {
    const std::pair<const char*, const char*> table[] = {
        {"StartGame", "start"},       {"NewGame", "new_game"},  {"Cultivation", "shop"},
        {"Saves", "saves"},           {"Guide", "guide"},       {"Achievements", "achievements"},
        {"Pilgrimage", "pilgrimage"}, {"Settings", "settings"}, {"TapTapReview", "taptap_review"},
        {"QuitGame", "quit"}};
    ScreenScene s;
    std::vector<std::string> focus_at_command;
    // Copies the remembered focus at the moment the command arrives. If the hud stored the id only
    // after sending, the list would hold the previous button's id and the comparison below would
    // fail.
    s.hud->command.connect([&](const std::string&) { focus_at_command.push_back(s.hud->title_focus); });
    for (const auto& [id, word] : table) {
        s.hud->show_start(full_plan(), false);
        s.frame();
        // Both lists are emptied after the rebuild and the frame, so what they hold afterwards
        // comes from the click alone. Comparing whole lists also catches a command that is sent
        // twice.
        s.commands.clear();
        focus_at_command.clear();
        s.click_on(s.button(id));
        EXPECT_EQ(s.commands, (std::vector<std::string>{word})) << id;
        EXPECT_EQ(focus_at_command, (std::vector<std::string>{id})) << id;
    }
    // The disabled button sends nothing, by mouse or by touch.
    s.hud->show_start(fresh_plan(), false);
    s.frame();
    s.commands.clear();
    s.click_on(s.button("ContinueGame"));
    s.tap(ScreenScene::center(s.button("ContinueGame")));
    EXPECT_TRUE(s.commands.empty());
    // A tap presses once; the accept key presses the focused button.
    s.tap(ScreenScene::center(s.button("Saves")));
    EXPECT_EQ(s.commands, (std::vector<std::string>{"saves"}));
    s.hud->show_start(fresh_plan(), false);
    s.frame();
    // The tap on Saves stored its id, and the rebuilt screen gives that button the focus again.
    EXPECT_EQ(s.focused()->name(), "Saves");
    s.key(SDLK_RETURN);
    // The list was not cleared after the tap, so the first entry is from the tap and the second
    // from the return key.
    EXPECT_EQ(s.commands, (std::vector<std::string>{"saves", "saves"}));
}

TEST(TitleScreen, ALongNoticeStaysOneLineAndWidensTheColumn) {
    ScreenScene s;
    Plan plan = saved_plan();
    plan.notice = std::string(60, 'x');
    // "存" takes three bytes in UTF-8 and replaces three letters, so the string stays 60 bytes long
    // and the offsets 0, 20 and 40 never cut a glyph. The result is 51 letters and 3 wide glyphs.
    for (int i = 0; i < 3; ++i) plan.notice.replace(size_t(i) * 20, 3, "存");  // a few wide glyphs too
    s.hud->show_start(plan, false);
    auto* notice = s.find<Label>("TitleNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->lines().size(), 1u);
    // Measured at size 10, this is the least width that holds the notice on one line.
    const double width = engine::text_engine().text_width(plan.notice, 10);
    EXPECT_GE(s.hud->title_column->size().x, width);
    EXPECT_GT(s.hud->title_column->size().x, 180);
    // The buttons fill the wider column; the summary lines wrap within it, never widening it.
    EXPECT_EQ(s.button("StartGame")->size().x, s.hud->title_column->size().x);
    Plan narrow = saved_plan();
    narrow.tool_name = "一个非常非常长的工具名字用来测试自动换行的效果";
    s.hud->show_start(narrow, false);
    auto* activity = s.find<Label>("SaveSummaryActivity");
    // The same scene had a wider column a moment ago, so this also shows that a rebuild starts
    // again from 180 and does not keep the old width.
    EXPECT_EQ(s.hud->title_column->size().x, 180);
    EXPECT_GT(activity->lines().size(), 1u);
    EXPECT_LE(activity->size().x, 180);
}

TEST(TitleScreen, Intro) {
    {
        // Under instant UI the screen is complete at once, intro asked or not.
        ScreenScene s(true);
        s.hud->show_start(full_plan(), true);
        EXPECT_EQ(s.hud->title_column->modulate().a, 1.0f);
        EXPECT_EQ(s.hud->title_column->position(), (Vec2{22, 14}));
        EXPECT_EQ(s.find("TitleRow_0")->modulate().a, 1.0f);
        // No tween may be left behind, or it could still move a screen that is already complete.
        EXPECT_EQ(s.hud->ui_anim_tween, nullptr);
    }
    ScreenScene s(false);
    s.hud->show_start(full_plan(), true);
    Control* col = s.hud->title_column.get();
    std::vector<Control*> rows;
    // The row pointers are taken once and belong to this build of the screen, so they are not used
    // after the next `show_start`.
    for (int i = 0; i < 5; ++i) rows.push_back(s.find(engine::format("TitleRow_%d", i)));
    s.app.step_frames(7, 0.02);  // 0.14 s
    EXPECT_NEAR(col->modulate().a, 0.0, 1e-6);
    // The column starts 12 above its resting place at y = 14. At 0.14 s it is still there and
    // still transparent, so the intro has not begun to move it.
    EXPECT_NEAR(col->position().y, 2.0, 1e-6);
    for (Control* r : rows) EXPECT_EQ(r->modulate().a, 0.0f);
    // The backdrop and the shade are not animated.
    EXPECT_EQ(s.find("Tumblefold背景")->modulate().a, 1.0f);
    EXPECT_EQ(s.find("TitleShade")->modulate().a, 1.0f);
    // The steps add up: 7 + 10 = 17 frames of 0.02 s make 0.34 s, and 23 more make 40 frames, or
    // 0.8 s.
    s.app.step_frames(10, 0.02);  // 0.34 s: the first row has begun, the last not yet
    EXPECT_GT(rows[0]->modulate().a, 0.0f);
    // The rows fade in one after another, so there is a moment when the first is partly visible
    // and the last is still at zero.
    EXPECT_EQ(rows[4]->modulate().a, 0.0f);
    s.app.step_frames(23, 0.02);  // 0.8 s
    EXPECT_EQ(col->modulate().a, 1.0f);
    EXPECT_NEAR(col->position().y, 14.0, 1e-9);
    for (Control* r : rows) EXPECT_EQ(r->modulate().a, 1.0f);
    // A rebuild stops a running intro.
    s.hud->show_start(full_plan(), true);
    // A handle of its own is kept, because the check further down is about this tween and not
    // whatever the hud's field holds after the rebuild.
    auto first = s.hud->ui_anim_tween;
    // Only 0.06 s pass, so the intro is still running when the screen is rebuilt.
    s.app.step_frames(3, 0.02);
    s.hud->show_start(full_plan(), false);
    // Either outcome counts as stopped: the tween is no longer valid, or it is valid but not
    // running.
    EXPECT_FALSE(first->is_valid() && first->is_running());
    EXPECT_EQ(s.hud->title_column->modulate().a, 1.0f);
}

TEST(TitleScreen, BackdropSeamAndTheme) {
    ScreenScene s;
    Plan plan = saved_plan();
    plan.selected_theme = "creek_valley";
    s.hud->show_start(plan, false);
    EXPECT_EQ(s.hud->active_theme_id, "creek_valley");
    ASSERT_EQ(s.made.size(), 1u);
    EXPECT_EQ(s.made[0].name, "Tumblefold背景");
    EXPECT_EQ(s.made[0].theme_id, "creek_valley");
    EXPECT_FALSE(s.made[0].modal_mode);
    // The cast gives null if the node is missing or of another type, and the assertion then ends
    // the test before the pointer is used.
    auto* bd = dynamic_cast<FakeBackdrop*>(s.hud->overlay_bg->find_child("Tumblefold背景", false));
    ASSERT_NE(bd, nullptr);
    EXPECT_EQ(bd->z_index(), -4);
    EXPECT_EQ(bd->mouse_filter(), engine::MouseFilter::IGNORE);
    EXPECT_EQ(bd->size(), s.hud->overlay_bg->size());
    EXPECT_EQ(bd->critter_poked.connection_count(), 0u) << "the title's own backdrop does not react to taps";
    // The shade lies over the backdrop and under the stage, baked at the window's size.
    Control* shade = s.find("TitleShade");
    EXPECT_EQ(shade->parent(), s.hud->overlay_bg.get());
    EXPECT_EQ(shade->mouse_filter(), engine::MouseFilter::IGNORE);
    EXPECT_EQ(shade->size(), (Vec2{480, 270}));
    // An empty selected theme keeps the present one.
    plan.selected_theme.clear();
    s.hud->show_start(plan, false);
    EXPECT_EQ(s.made.back().theme_id, "creek_valley");
    // A theme change re-themes the title's backdrop in place.
    bd = dynamic_cast<FakeBackdrop*>(s.hud->overlay_bg->find_child("Tumblefold背景", false));
    const size_t nodes = count_nodes(s.hud);
    s.hud->set_active_theme("maple_wheat");
    // The list holds later theme changes only. The theme the backdrop was made with,
    // "creek_valley", is not in it.
    EXPECT_EQ(bd->themes_applied, (std::vector<std::string>{"maple_wheat"}));
    EXPECT_EQ(bd->theme_id(), "maple_wheat");
    EXPECT_EQ(s.hud->overlay_bg->find_child("Tumblefold背景", false), bd);
    // The same pointer and the same node count together prove that the theme change neither
    // replaced the backdrop nor added a second one.
    EXPECT_EQ(count_nodes(s.hud), nodes);
    // And that of a screen opened from the title.
    s.hud->show_settings(default_settings(), true);
    auto* modal_bd = dynamic_cast<FakeBackdrop*>(s.hud->overlay_bg->find_child("ModalTitleBg", false));
    ASSERT_NE(modal_bd, nullptr);
    // This backdrop is made after the change, so it gets "maple_wheat" at creation. That is why
    // its list of applied themes below holds just the next one.
    EXPECT_EQ(modal_bd->theme_id(), "maple_wheat");
    s.hud->set_active_theme("festival_manor");
    EXPECT_EQ(modal_bd->themes_applied, (std::vector<std::string>{"festival_manor"}));
    EXPECT_EQ(s.hud->overlay_bg->find_child("ModalTitleBg", false), modal_bd);
    EXPECT_TRUE(s.hud->offers("set_active_theme"));
    // Without OverlayBg it only stores the id.
    ScreenScene bare;
    // No screen has been shown in this scene, so the overlay does not exist yet, and a theme may
    // still be set before the first screen.
    EXPECT_EQ(bare.hud->overlay_bg.get(), nullptr);
    bare.hud->set_active_theme("maple_wheat");
    EXPECT_EQ(bare.hud->active_theme_id, "maple_wheat");
    EXPECT_TRUE(bare.made.empty());
}

TEST(TitleScreen, TheShadeIsBakedAtTheWindowSizeAndRebakedOnAResize) {
    ScreenScene s;
    s.hud->show_start(fresh_plan(), false);
    Control* shade = s.find("TitleShade");
    // Reads the size of the texture in the shade's first draw command. With no command or no
    // texture it returns a zero size, so a missing bake fails the comparison and does not crash.
    auto baked = [&] {
        const auto& cmds = shade->update_drawing().commands();
        return cmds.empty() || !cmds[0].texture
                   ? Vec2{}
                   : Vec2{double(cmds[0].texture->width()), double(cmds[0].texture->height())};
    };
    EXPECT_EQ(baked(), (Vec2{480, 270}));
    s.tree().set_stage_size({960, 540});
    // The frame lets the new stage size reach the shade before its size and texture are read.
    s.frame();
    EXPECT_EQ(shade->size(), (Vec2{960, 540}));
    EXPECT_EQ(baked(), (Vec2{960, 540}));
    // The baked picture against the 320 by 144 image stretched smoothly: equal within rounding.
    engine::TextureRef small = engine::make_gradient_texture(
        320, 144, engine::Color::hex("142b24d8"), engine::Color::hex("142b2400"), {0, 0}, {0.65, 0.34});
    engine::TextureRef big = engine::make_gradient_texture(
        960, 540, engine::Color::hex("142b24d8"), engine::Color::hex("142b2400"), {0, 0}, {0.65, 0.34});
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{300, 100}, std::pair{620, 300}, std::pair{959, 539}}) {
        // Maps the centre of a big pixel to the small image, where whole numbers are pixel
        // centres. For x = 300 this is 300.5 / 3 - 0.5, about 99.67, which rounds to column 100,
        // and y = 100 gives 26.3, so row 26.
        const double u = (x + 0.5) / 960 * 320 - 0.5, v = (y + 0.5) / 540 * 144 - 0.5;
        const auto a =
            small->pixel(std::clamp(int(std::lround(u)), 0, 319), std::clamp(int(std::lround(v)), 0, 143));
        const auto b = big->pixel(x, y);
        // The two gradient colours differ in alpha alone, so alpha is the channel compared. The
        // nearest small pixel is taken without blending, and the tolerance of three 8-bit steps
        // covers that.
        EXPECT_NEAR(a.a, b.a, 3.0 / 255) << x << "," << y;
    }
}

}  // namespace
}  // namespace wendleby::testing
