// The guidebook through the real HUD: the entries of the three tabs and their texts, the list buttons,
// the first entry pressed at every build, tabs and back, and a drag on the list that never selects.
#include <SDL.h>

#include "guide_pilgrimage/screens_testing.hpp"
#include "harvest/gifts.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby::testing {
namespace {

const Hud::GuideEntry& entry_of(const std::vector<Hud::GuideEntry>& all, std::string_view name) {
    for (const auto& e : all)
        if (e.name == name) return e;
    static const Hud::GuideEntry none;
    ADD_FAILURE() << "no entry " << name;
    return none;
}

TEST(Guidebook, TheEntriesOfTheThreeTabs) {
    Progression p;
    p.levels.set("L2_1", 1);
    ASSERT_EQ(p.level("L2"), 1);
    // Animals: the species in the book's order, the herd leader at its first tier with the crown.
    const auto animals = Hud::_guide_entries(p, "anything");
    ASSERT_EQ(animals.size(), 8u);
    const std::array<int, 8> order{0, 7, 5, 1, 4, 3, 2, 6};
    for (size_t i = 0; i < order.size(); ++i) {
        const CodexInfo page = Progression::codex_info_from(p.codex, order[i]);
        EXPECT_EQ(animals[i].name, page.name);
        EXPECT_EQ(animals[i].title, page.title);
        EXPECT_EQ(animals[i].body, page.body);
        EXPECT_EQ(animals[i].list_icon.texture, SpriteArt::drop_icon(order[i]));
        EXPECT_EQ(animals[i].drop_icon.texture, SpriteArt::drop_icon(order[i]));
        const engine::TextureRegion portrait = SpriteArt::portrait_texture(order[i], order[i] == 6 ? 1 : 0);
        EXPECT_EQ(animals[i].icon.texture, portrait.texture);
        EXPECT_EQ(animals[i].icon.src, portrait.src);
    }
    EXPECT_EQ(animals[0].title, "鸡图鉴 · ★0 / 4");
    EXPECT_EQ(animals[7].list_icon.texture, SpriteArt::leader_crown_icon());
    // Tools.
    const auto tools = Hud::_guide_entries(p, "tools");
    ASSERT_EQ(tools.size(), 4u);
    EXPECT_EQ(tools[0].title, "牧场手掌 · 已解锁");
    EXPECT_EQ(tools[1].title, "麻绳套索 · 未解锁");
    EXPECT_EQ(tools[0].body, Progression::tool_info(0, true, true).body);
    EXPECT_EQ(tools[1].body, Progression::tool_info(1, false, false).body);
    EXPECT_FALSE(tools[0].drop_icon.texture);
    // Gifts: every buff in table order, the condition by the pool's rank, box, duration and box picture.
    const auto gifts = Hud::_guide_entries(p, "gifts");
    ASSERT_EQ(gifts.size(), 33u);
    for (size_t i = 0; i < gifts.size(); ++i) EXPECT_EQ(gifts[i].name, Gifts::buffs()[i].name);
    struct Row {
        std::string_view id;
        std::string_view lines;  // the first three lines of the body
        BoxQuality box;
    };
    const std::array<Row, 5> rows{{
        {"coin_shower", "奇遇牌池第 1 阶 · 已解锁\n普通彩带盒\n基础时长 9.0 秒", BoxQuality::NORMAL},
        {"star_compass", "奇遇牌池第 2 阶 · 未解锁\n普通彩带盒\n基础时长 12.0 秒", BoxQuality::NORMAL},
        {"coin_fountain", "开局可抽取\n普通彩带盒 / 璀璨金箱\n即时生效", BoxQuality::GOLDEN},
        {"scarecrow_lure", "开局可抽取\n普通彩带盒\n基础时长 6.5 秒", BoxQuality::NORMAL},
        {"overdrive_gamble", "奇遇牌池第 3 阶 · 未解锁\n紫红赌约箱\n基础时长 9.0 秒", BoxQuality::CURSED},
    }};
    for (const Row& r : rows) {
        const BuffDef* b = Gifts::buff_def(r.id);
        ASSERT_NE(b, nullptr) << r.id;
        const Hud::GuideEntry& e = entry_of(gifts, b->name);
        EXPECT_EQ(e.body, std::string(r.lines) + "\n\n" + std::string(b->desc)) << r.id;
        EXPECT_EQ(e.icon.texture, engine::load_texture(Gifts::BOX_TEXTURES[size_t(r.box)])) << r.id;
        EXPECT_TRUE(e.icon.texture) << r.id;
    }
}

TEST(Guidebook, RealNumbersKeepTheirDecimals) {
    const std::array<std::pair<double, const char*>, 6> rows{
        {{10.0, "10.0"}, {6.5, "6.5"}, {0.25, "0.25"}, {12.0, "12.0"}, {7.125, "7.125"}, {0.0, "0.0"}}};
    for (const auto& [v, text] : rows) EXPECT_EQ(Hud::_real_text(v), text) << v;
}

TEST(Guidebook, TheScreenStartsAtTheFirstEntryAndItsTabsRefreshInPlace) {
    ScreensApp s(false);
    Progression p;
    s.hud->show_guidebook(p, "guide");
    s.app.step_frames(30, FRAME);
    ASSERT_NE(s.hud->panel.get(), nullptr);
    EXPECT_EQ(s.hud->panel->z_index(), 5);
    EXPECT_FALSE(s.hud->run_hud->visible()) << "always as from the title";
    EXPECT_EQ(s.hud->guide_tab, "animals");
    engine::Button* first = s.button("GuideItem_0");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->is_pressed());
    EXPECT_FALSE(s.button("GuideItem_1")->is_pressed());
    EXPECT_EQ(first->mouse_filter(), engine::MouseFilter::PASS);
    EXPECT_GE(first->size().y, 24);
    EXPECT_EQ(s.label("GuideTitle")->text(), "鸡图鉴 · ★0 / 4");
    EXPECT_TRUE(same_color(color_of(s.label_in("GuideItem_0", "Text")), Hud::INK));
    EXPECT_TRUE(same_color(color_of(s.label_in("GuideItem_1", "Text")), Hud::PAPER));
    auto* emblem = s.node<engine::TextureRect>("GuideEmblem");
    EXPECT_EQ(emblem->size(), Vec2(26, 26));
    EXPECT_EQ(s.node<engine::TextureRect>("GuideBadge")->texture(), SpriteArt::drop_icon(0));
    engine::Button* animals = s.button("GuideTab_animals");
    EXPECT_EQ(animals->theme_type_variation(), "PrimaryButton");
    EXPECT_EQ(s.button("GuideTab_tools")->theme_type_variation(), "LightGhostButton");
    EXPECT_EQ(s.focus(), animals);
    // Choosing the herd leader, at the end of the list, shows its portrait and badge.
    Hud::_scroll_set(s.node("GuideScroll"), 1000);
    s.frame();
    s.click_on(s.button("GuideItem_7"));
    EXPECT_TRUE(s.button("GuideItem_7")->is_pressed());
    EXPECT_FALSE(s.button("GuideItem_0")->is_pressed());
    EXPECT_EQ(emblem->texture(), SpriteArt::portrait_texture(6, 1).texture);
    EXPECT_EQ(s.node<engine::TextureRect>("GuideBadge")->texture(), SpriteArt::leader_crown_icon());
    // Pressing the selected entry again keeps it selected.
    s.click_on(s.button("GuideItem_7"));
    EXPECT_TRUE(s.button("GuideItem_7")->is_pressed());
    // The tabs send their words; the controller's answer is a refresh starting at the first entry.
    struct Row {
        const char* tab;
        const char* word;
    };
    for (const Row& r : {Row{"tools", "guide_tools"}, Row{"gifts", "guide_gifts"}, Row{"animals", "guide_animals"}}) {
        s.click_on(s.button(std::string("GuideTab_") + r.tab));
        EXPECT_EQ(s.last(), r.word);
        s.hud->show_guidebook(p, r.tab);
        s.frame();
        EXPECT_TRUE(s.hud->_last_modal_was_refresh) << r.tab;
        EXPECT_EQ(s.hud->panel->scale(), Vec2(1, 1));
        EXPECT_TRUE(s.button("GuideItem_0")->is_pressed()) << r.tab;
        EXPECT_EQ(s.focus(), s.button(std::string("GuideTab_") + r.tab));
        const bool animal_tab = std::string_view(r.tab) == "animals";
        EXPECT_EQ(s.node<engine::TextureRect>("GuideBadge") != nullptr, animal_tab) << r.tab;
        EXPECT_EQ(s.node<engine::TextureRect>("GuideEmblem")->size(), animal_tab ? Vec2(26, 26) : Vec2(22, 22));
    }
    s.click_on(s.button("GuideBackBtn"));
    EXPECT_EQ(s.last(), "close_submodal");
}

TEST(Guidebook, ADragFromAnEntryScrollsAndNeverSelects) {
    ScreensApp s;
    Progression p;
    s.hud->show_guidebook(p, "gifts");
    s.frame(2);
    auto* list = s.node<engine::ScrollArea>("GuideScroll");
    ASSERT_GT(Hud::_scroll_max(list), 100);
    engine::Button* third = s.button("GuideItem_3");
    const Vec2 at = s.centre(third);
    // A mouse drag of 40 pixels upwards that starts on the entry.
    s.move(at);
    s.press(at, true);
    for (int i = 1; i <= 5; ++i) {
        s.move(at - Vec2{0, 8.0 * i});
        s.frame();
    }
    s.press(at - Vec2{0, 40}, false);
    s.frame();
    EXPECT_GT(list->scroll_vertical(), 30);
    EXPECT_TRUE(s.button("GuideItem_0")->is_pressed());
    EXPECT_FALSE(third->is_pressed());
    // A press within 180 ms of the drag changes nothing; the current entry stays pressed.
    s.app.step_frames(6, FRAME);
    engine::Button* fifth = s.button("GuideItem_5");
    s.click_on(fifth);
    EXPECT_FALSE(fifth->is_pressed());
    EXPECT_TRUE(s.button("GuideItem_0")->is_pressed());
    EXPECT_EQ(s.hud->guide_selected, 0);
    // Later a tap selects; the long body scrolled down starts again at its first line on a new entry.
    s.app.step_frames(15, FRAME);
    s.tap_on(fifth);
    EXPECT_TRUE(fifth->is_pressed());
    EXPECT_EQ(s.hud->guide_selected, 5);
    auto* body = s.node<engine::TextBody>("GuideBody");
    body->set_text(std::string(400, 'x') + "\n" + body->text());
    s.frame();
    Hud::_scroll_set(body, 30);
    ASSERT_GT(body->v_scroll_bar()->value(), 1);
    s.app.step_frames(2, FRAME);
    s.tap_on(s.button("GuideItem_6"));
    EXPECT_EQ(body->v_scroll_bar()->value(), 0);
    EXPECT_EQ(body->text(), s.hud->guide_entries[6].body);
    // Keys: down moves through the list and the list follows the focus.
    s.button("GuideItem_6")->grab_focus();
    for (int i = 0; i < 20; ++i) s.key(SDLK_DOWN);
    s.frame();
    engine::Control* f = s.focus();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name(), "GuideItem_26");
    EXPECT_GE(f->position().y + f->size().y, list->scroll_vertical());
    EXPECT_LE(f->position().y + f->size().y, list->scroll_vertical() + list->size().y + 0.5);
}

}  // namespace
}  // namespace wendleby::testing
