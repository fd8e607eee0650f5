// The small screens (pause, exit, reset, new game, slot deletion) in one table, the save manager's cards
// and the settings screen: texts, geometry, focus, what each control sends, refreshes in place.
#include <algorithm>

#include "data/settings.hpp"
#include "engine/text.hpp"
#include "engine/utf8.hpp"
#include "ui/screen_testing.hpp"

namespace wendleby::testing {
namespace {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::Rect2;
using Json = nlohmann::ordered_json;

// One expected text line of a small screen. `y` is measured inside the panel, and `secondary`
// picks the expected colour: MUTED when true, INK when false.
struct Line {
    std::string text;
    double y;
    int size;
    bool secondary;
};
struct Btn {
    std::string caption;
    std::string variation;
    std::string sends;  // a command, or "slot:<action>:<slot>"
};

// Finds the labels named exactly "Line" under the panel, which leaves out the ribbon title. The
// table test compares them by index, so a screen must list its lines in the order its row gives
// them.
std::vector<Label*> panel_lines(const ScreenScene& s) {
    std::vector<Label*> out;
    collect_nodes<Label>(
        s.hud->panel.get(), [](const Label& l) { return l.name() == "Line"; }, out);
    return out;
}

// Each row gets a scene of its own, is shown once for the layout checks, and is then shown again
// before each click. Commands and slot actions are recorded by the scene, so a click is judged by
// what was recorded after it.
TEST(SmallScreens, Table) {
    const struct Case {
        std::string name;
        std::function<void(Hud&)> show;
        // The panels are centred across a stage 480 wide: for the pause screen (480 - 304) / 2 =
        // 88, for the reset screen (480 - 300) / 2 = 90.
        Rect2 panel;
        std::string ribbon, key;
        // Chooses the whole expected background: the dimmer's opacity, whether the run display
        // stays visible, and whether a title backdrop exists.
        bool from_title;
        std::vector<Line> lines;
        std::vector<Btn> buttons;  // the first takes the focus
        // The picture to take; rows with an empty name take none, because they differ from a row
        // with a picture only in a line or in the background.
        std::string shot;
    } cases[] = {
        {"pause",
         [](Hud& h) { h.show_pause(); },
         {{88, 72}, {304, 128}},
         "游戏已暂停",
         "pause",
         false,
         {{"随时可调整设置或返回当前牧场", 42, 12, true}},
         {{"继续游戏", "PrimaryButton", "resume"},
          {"设置", "SecondaryButton", "settings"},
          {"返回主菜单", "SecondaryButton", "exit"}},
         "pause.png"},
        {"pause with a message",
         [](Hud& h) { h.show_pause("今日可游玩时长已用完。"); },
         {{88, 72}, {304, 128}},
         "游戏已暂停",
         "pause",
         false,
         {{"今日可游玩时长已用完。", 42, 12, true}},
         {{"继续游戏", "PrimaryButton", "resume"},
          {"设置", "SecondaryButton", "settings"},
          {"返回主菜单", "SecondaryButton", "exit"}},
         ""},
        {"exit",
         [](Hud& h) { h.show_exit_confirmation(); },
         {{104, 72}, {272, 128}},
         "结束本局采集？",
         "exit_confirm",
         false,
         {{"当前采集尚未结算，本局产物不会保留。", 42, 12, true}},
         {{"留在牧场", "PrimaryButton", "pause_back"}, {"确认返回", "DangerButton", "abandon"}},
         "exit.png"},
        {"reset from the title",
         [](Hud& h) { h.show_reset_confirmation(true); },
         {{90, 66}, {300, 140}},
         "重置当前存档？",
         "reset_confirm",
         true,
         {{"金币、金星、冠羽与科技等级将被清空。", 42, 12, false},
          {"重置后从新牧场开始，此操作无法撤销。", 62, 10, true}},
         {{"取消", "SecondaryButton", "cancel_reset"}, {"确认重置", "DangerButton", "confirm_reset"}},
         "reset.png"},
        {"reset elsewhere",
         [](Hud& h) { h.show_reset_confirmation(false); },
         {{90, 66}, {300, 140}},
         "重置当前存档？",
         "reset_confirm",
         false,
         {{"金币、金星、冠羽与科技等级将被清空。", 42, 12, false},
          {"重置后从新牧场开始，此操作无法撤销。", 62, 10, true}},
         {{"取消", "SecondaryButton", "cancel_reset"}, {"确认重置", "DangerButton", "confirm_reset"}},
         ""},
        {"new game, slot 3 free",
         [](Hud& h) { h.show_new_game(2, 0); },
         {{72, 54}, {336, 162}},
         "开始新游戏",
         "new_game",
         true,
         {{"发现空闲存档位：存档 3", 40, 12, false},
          {"将在新槽位开启牧场，保留现有存档进度。", 62, 10, true},
          {"随时可在主菜单「存档」中切换不同牧场。", 80, 10, true}},
         {{"在存档 3 开始", "PrimaryButton", "slot:new_and_start:2"},
          {"选择存档位", "SecondaryButton", "saves"},
          {"取消", "LightGhostButton", "close_submodal"}},
         "new_game_free.png"},
        {"new game, all used",
         [](Hud& h) { h.show_new_game(-1, 1); },
         {{72, 54}, {336, 162}},
         "开始新游戏",
         "new_game",
         true,
         {{"全部 3 个存档位均已有进度", 40, 12, false},
          {"请前往存档管理删除旧档，或重置当前存档 2。", 62, 10, true}},
         {{"管理存档", "PrimaryButton", "saves"},
          {"重置当前存档", "DangerButton", "reset"},
          {"取消", "LightGhostButton", "close_submodal"}},
         "new_game_full.png"},
        {"delete slot 2",
         [](Hud& h) { h.show_delete_slot_confirmation(1); },
         {{90, 66}, {300, 140}},
         "删除存档 2？",
         "delete_slot_confirm",
         true,
         {{"该存档的金币、星环与成就进度将被清空。", 42, 12, false},
          {"此操作无法撤销，其他存档不受影响。", 62, 10, true}},
         {{"取消", "SecondaryButton", "cancel_delete_slot"},
          {"确认删除", "DangerButton", "confirm_delete_slot"}},
         "delete_slot.png"},
    };
    for (const Case& c : cases) {
        // Adds the row's name to each failure in the body, which would otherwise show just the
        // same line number for all rows.
        SCOPED_TRACE(c.name);
        ScreenScene s;
        c.show(*s.hud);
        s.frame();
        Control* p = s.hud->panel.get();
        // An ASSERT leaves the whole test, not just this row. It is needed here because the checks
        // below read through `p`.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->rect(), c.panel);
        // These panels stay at order 0, unlike the save manager, which is raised to 5 and so draws
        // over the backdrop's animals.
        EXPECT_EQ(p->z_index(), 0);
        // The key is what the next modal is compared with when the HUD chooses between a refresh
        // in place and a full build.
        EXPECT_EQ(s.hud->_active_modal_key, c.key);
        EXPECT_EQ(static_cast<Label*>(p->find_child("RibbonTitle"))->text(), c.ribbon);
        // The title has 7 characters, counting the space and the digit, so the ribbon is 48 + 7 *
        // 16 = 160 wide.
        if (c.name == "delete slot 2") {
            EXPECT_EQ(static_cast<Control*>(p->find_child("Ribbon"))->size().x, 160);
        }
        // The background: the title backdrop and the darker dimmer, or the run display under the lighter one.
        auto* dimmer = static_cast<Control*>(s.hud->overlay_bg->find_child("Dimmer"));
        EXPECT_NEAR(dimmer->modulate().a, c.from_title ? 0.62 : 0.54, 1e-6);
        EXPECT_EQ(s.hud->run_hud->visible(), !c.from_title);
        EXPECT_EQ(s.hud->overlay_bg->find_child("ModalTitleBg") != nullptr, c.from_title);
        // Lines.
        const std::vector<Label*> lines = panel_lines(s);
        // Stops here on a different count, since the loop indexes the row's expected lines by the
        // position of the found ones.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->text(), c.lines[i].text);
            EXPECT_EQ(lines[i]->position().y, c.lines[i].y);
            EXPECT_EQ(lines[i]->font_size(), c.lines[i].size);
            EXPECT_EQ(lines[i]->get_theme_color("font_color"), c.lines[i].secondary ? Hud::MUTED : Hud::INK);
            EXPECT_EQ(lines[i]->horizontal_alignment(), engine::HAlign::CENTER);
        }
        // Buttons: one row at the foot, 26 high, equal widths, left to right.
        std::vector<Button*> row = s.buttons_under(p);
        ASSERT_EQ(row.size(), c.buttons.size());
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(row[i]->text(), c.buttons[i].caption);
            EXPECT_EQ(row[i]->theme_type_variation(), c.buttons[i].variation);
            EXPECT_EQ(row[i]->size().y, 26);
            // The foot margin is 14 and the button height 26, so a panel 128 high has its row at y
            // 88 and one 162 high at y 122.
            EXPECT_EQ(row[i]->position().y, c.panel.size.y - 14 - 26);
            // The tolerance of one pixel allows for a panel width that does not divide evenly
            // among the buttons.
            EXPECT_NEAR(row[i]->size().x, row[0]->size().x, 1.0);
            if (i > 0) {
                // Strictly greater, so neighbours must have a gap between them; touching edges
                // would fail.
                EXPECT_GT(row[i]->position().x, row[i - 1]->position().x + row[i - 1]->size().x);
            }
            EXPECT_EQ(row[i]->cursor_shape(), engine::CursorShape::POINTING_HAND);
        }
        EXPECT_EQ(row.front()->position().x, 16);
        // With the left margin checked above, this shows that the row fills the panel between
        // margins of 16. In a panel 304 wide, it runs from 16 to 288.
        EXPECT_NEAR(row.back()->position().x + row.back()->size().x, c.panel.size.x - 16, 1.0);
        EXPECT_EQ(s.focused(), row.front()) << "the choice that keeps the progress";
        if (!c.shot.empty()) {
            EXPECT_TRUE(s.shot(c.shot));
        }
        // What each sends, by a click at its centre.
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            // Shown afresh for each button, so that each click starts from the same screen
            // whatever the previous one sent.
            c.show(*s.hud);
            s.frame();
            // Cleared after the show and before the click, so that the counts below cover the
            // click alone.
            s.commands.clear();
            s.slot_actions.clear();
            // Looked up again after the show; a button pointer taken before it may belong to
            // content that has been replaced.
            Button* b = s.buttons_under(s.hud->panel.get())[i];
            s.click_on(b);
            const std::string& sends = c.buttons[i].sends;
            // Searching backwards from position 0 can match only at the start, so this is a test
            // for the prefix.
            if (sends.rfind("slot:", 0) == 0) {
                // The last colon splits action from slot. In "slot:new_and_start:2" it is at index
                // 18, so the action is the 13 characters from index 5 and the slot is 2, counted
                // from 0 where the caption says 3.
                const size_t colon = sends.rfind(':');
                ASSERT_EQ(s.slot_actions.size(), 1u);
                EXPECT_EQ(s.slot_actions[0].first, sends.substr(5, colon - 5));
                EXPECT_EQ(s.slot_actions[0].second, std::stoi(sends.substr(colon + 1)));
                // A slot action must not also go out as a plain command, or the press would be
                // handled twice.
                EXPECT_TRUE(s.commands.empty());
            } else {
                // Comparing the whole list checks the word and also that it was sent exactly once.
                EXPECT_EQ(s.commands, (std::vector<std::string>{sends}));
            }
        }
    }
}

// A second show under the same key must swap the message without restarting the pop-in or
// rebuilding the background, and must leave the focus where the keys can use it.
TEST(SmallScreens, PauseShownAgainChangesItsLineInPlace) {
    ScreenScene s(false);
    s.hud->show_pause();
    // Lets the first show settle, so that a pop-in started by the second one would be visible in
    // the scale, opacity and position below.
    s.frame(30);
    // The dimmer's address is kept to prove later that the very same node survived, not an equal
    // one built in its place.
    Control* dimmer = static_cast<Control*>(s.hud->overlay_bg->find_child("Dimmer"));
    s.hud->show_pause("当前时段无法游玩，请在允许时段再回来。");
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    EXPECT_EQ(static_cast<Control*>(s.hud->overlay_bg->find_child("Dimmer")), dimmer);
    Control* p = s.hud->panel.get();
    EXPECT_EQ(p->scale(), (Vec2{1, 1})) << "no pop-in";
    EXPECT_EQ(p->modulate().a, 1.0f);
    // A pop-in starts 8 lower than the final place, so a restarted one would put the panel at y 80
    // here.
    EXPECT_EQ(p->position(), (Vec2{88, 72}));
    ASSERT_EQ(panel_lines(s).size(), 1u);
    EXPECT_EQ(panel_lines(s)[0]->text(), "当前时段无法游玩，请在允许时段再回来。");
    EXPECT_EQ(s.focused()->name(), s.buttons_under(p)[0]->name());
    // Keys: the focus moves along the row and the accept key presses.
    s.key(SDLK_RIGHT);
    // The first button held the focus, so one step to the right reaches the second.
    EXPECT_EQ(static_cast<Button*>(s.focused())->text(), "设置");
    s.key(SDLK_RETURN);
    EXPECT_EQ(s.commands, (std::vector<std::string>{"settings"}));
    // A tap presses once.
    s.commands.clear();
    s.tap(ScreenScene::center(s.button_text("返回主菜单")));
    EXPECT_EQ(s.commands, (std::vector<std::string>{"exit"}));
}

// --- the save manager ---

SlotInfo ranch(int slot, int64_t days = 12) {
    SlotInfo i;
    i.slot = slot;
    i.exists = true;
    i.days = days;
    // Not shown while `season_count` has its default: the card then reads "初季" whatever the short
    // name is.
    i.season_short = "首";
    i.ring_name = "Ⅰ·雏鸡晨牧";
    i.coins = 123456;
    i.stars = 250000000;
    i.plumes = 7;
    i.achievements = 5;
    i.tool_index = 1;
    return i;
}
// Sets the slot number alone; the defaults of the other fields are what the save manager takes for
// an empty slot.
SlotInfo empty_slot(int slot) {
    SlotInfo i;
    i.slot = slot;
    return i;
}

std::string text_of(const ScreenScene& s, std::string_view name) {
    if (auto* l = s.find<Label>(name)) return l->text();
    if (auto* b = s.button(name)) return b->text();
    return "<none>";
}

// Three cards in the three states a card can have: the active ranch, another ranch and an empty
// slot. Layout, tint, texts and focus are checked on one show, then each button is clicked on a
// fresh one.
TEST(SaveManager, Cards) {
    ScreenScene s;
    SlotInfo second = ranch(1, 40);
    // The card shows the count plus one, so 2 reads as the third season, followed by the short
    // name: "第 3 季 · 秋".
    second.season_count = 2;
    second.season_short = "秋";
    // Without a ring name the progress line falls back to a numbered ring, "星环Ⅰ".
    second.ring_name.clear();
    s.hud->show_saves({ranch(0), second, empty_slot(2)}, 0);
    s.frame();
    Control* p = s.hud->panel.get();
    EXPECT_EQ(p->rect(), (Rect2{{30, 22}, {420, 226}}));
    // Raised above the backdrop's animals, which would draw over a panel left at order 0.
    EXPECT_EQ(p->z_index(), 5);
    EXPECT_EQ(static_cast<Label*>(p->find_child("RibbonTitle"))->text(), "牧场存档");
    EXPECT_FALSE(s.hud->run_hud->visible());
    for (int i = 0; i < 3; ++i) {
        Control* card = s.find(engine::format("SaveCard_%d", i));
        ASSERT_NE(card, nullptr);
        // The cards start at y 24, 78 and 132. Each is 48 high in a step of 54, which leaves a gap
        // of 6 between them.
        EXPECT_EQ(card->rect(), (Rect2{{16, 24 + 54.0 * i}, {388, 48}}));
    }
    // Reads the tint from the card's "panel" style box. The pointer cast is unchecked, so it holds
    // only while the cards use a textured box there.
    auto tint = [&](int i) {
        auto* card = s.find<engine::Panel>(engine::format("SaveCard_%d", i));
        return std::static_pointer_cast<const engine::StyleBoxTexture>(card->get_theme_stylebox("panel"))
            ->tint;
    };
    // The tint tells the three states apart: active, used but not active, and empty.
    EXPECT_EQ(tint(0), Color::hex("fff9e6"));
    EXPECT_EQ(tint(1), Color::hex("f7edd1"));
    EXPECT_EQ(tint(2), Color::hex("efe5c6"));
    // The active ranch.
    EXPECT_EQ(text_of(s, "SlotTitle_0"), "存档 1 · 当前");
    EXPECT_EQ(text_of(s, "SlotSeason_0"), "初季");
    EXPECT_EQ(text_of(s, "SaveSlotProgress_0"), "Ⅰ·雏鸡晨牧 · 第 12 日");
    EXPECT_EQ(text_of(s, "SlotAction_0"), "继续");
    EXPECT_EQ(s.button("SlotAction_0")->theme_type_variation(), "PrimaryButton");
    // The focus starts on the active ranch's button, so the accept key alone continues the current
    // game.
    EXPECT_EQ(s.focused(), s.button("SlotAction_0"));
    Control* card0 = s.find("SaveCard_0");
    std::vector<std::string> wallet;
    // The wallet labels are numbered in the order coins, stars, plumes.
    for (int k = 0; k < 3; ++k)
        wallet.push_back(static_cast<Label*>(card0->find_child(engine::format("SlotWallet_%d", k)))->text());
    // 123456 is 12.3 units of ten thousand and 250000000 is 2.5 units of a hundred million; 7 is
    // below both units and stays a plain number.
    EXPECT_EQ(wallet, (std::vector<std::string>{"12.3万", "2.5亿", "7"}));
    EXPECT_EQ(static_cast<Label*>(card0->find_child("SlotMedals"))->text(), "勋章 5/48");
    // Another ranch, after two pilgrimages, without a ring name.
    EXPECT_EQ(text_of(s, "SlotTitle_1"), "存档 2");
    EXPECT_EQ(text_of(s, "SlotSeason_1"), "第 3 季 · 秋");
    EXPECT_EQ(text_of(s, "SaveSlotProgress_1"), "星环Ⅰ · 第 40 日");
    EXPECT_EQ(text_of(s, "SlotAction_1"), "载入");
    EXPECT_EQ(s.button("SlotAction_1")->theme_type_variation(), "SecondaryButton");
    EXPECT_EQ(s.button("SlotDelete_1")->tooltip(), "清空存档 2");
    EXPECT_EQ(s.button("SlotDelete_1")->theme_type_variation(), "DangerGhostButton");
    // The empty slot.
    EXPECT_EQ(text_of(s, "SlotTitle_2"), "存档 3 · 空槽位");
    EXPECT_EQ(text_of(s, "SlotNew_2"), "新建牧场");
    // There is nothing to clear in an empty slot, so the button is left out altogether, not just
    // disabled.
    EXPECT_EQ(s.find("SlotDelete_2"), nullptr);
    EXPECT_TRUE(s.shot("saves.png"));
    // What the buttons send.
    const std::pair<const char*, std::pair<std::string, int>> sends[] = {{"SlotAction_0", {"load", 0}},
                                                                         {"SlotAction_1", {"load", 1}},
                                                                         {"SlotDelete_1", {"delete", 1}},
                                                                         {"SlotNew_2", {"new", 2}}};
    for (const auto& [name, expected] : sends) {
        // The same three slots are shown again for each press, so no click depends on the one
        // before.
        s.hud->show_saves({ranch(0), second, empty_slot(2)}, 0);
        s.frame();
        s.slot_actions.clear();
        s.click_on(s.button(name));
        // The comparison covers the whole list, so a second action from the same click would fail
        // too.
        EXPECT_EQ(s.slot_actions, (std::vector<std::pair<std::string, int>>{expected})) << name;
    }
    s.commands.clear();
    // Going back is a plain command and not a slot action, which is why the other log is read
    // here.
    s.click_on(s.button("SavesBack"));
    EXPECT_EQ(s.commands, (std::vector<std::string>{"close_submodal"}));
}

// The focus rule has to find a button whatever the list holds: an active slot without a ranch, no
// cards at all, or more entries than cards. `_show_saves` is called directly for lists that do not
// have three entries.
TEST(SaveManager, FocusAndOddLists) {
    ScreenScene s;
    // An empty active slot: its own title, the wheat, and the focus on the first card's button.
    s.hud->show_saves({empty_slot(0), ranch(1), empty_slot(2)}, 0);
    EXPECT_EQ(text_of(s, "SlotTitle_0"), "存档 1 [当前] · 空槽位");
    auto* icon = static_cast<engine::TextureRect*>(s.find("SaveCard_0")->find_child("SlotIcon"));
    // Compares the textures themselves, which relies on `load_texture` handing out the same one
    // for the same path.
    EXPECT_EQ(icon->texture(), engine::load_texture(Hud::WHEAT_ICON));
    EXPECT_EQ(s.focused(), s.button("SlotNew_0"));
    EXPECT_TRUE(s.shot("saves_empty_active.png"));
    // Active slot 2 empty, slot 1 a ranch: the first card's "载入".
    s.hud->show_saves({ranch(0), empty_slot(1), empty_slot(2)}, 1);
    EXPECT_EQ(s.focused(), s.button("SlotAction_0"));
    // Slot 0 has the focus but is not the active one, so its button loads and does not continue.
    EXPECT_EQ(text_of(s, "SlotAction_0"), "载入");
    // An empty list: the back button; never a delete button.
    s.hud->_show_saves({}, 0);
    EXPECT_EQ(s.focused(), s.button("SavesBack"));
    EXPECT_EQ(s.button("SavesBack")->text(), "返回");
    // A shorter list makes fewer cards, a longer one the first three; a slot out of range is its position.
    std::vector<SlotInfo> two = {ranch(0), ranch(7)};
    // The second entry claims slot 7, yet its card is named by its place in the list, SaveCard_1.
    s.hud->_show_saves(two, 0);
    EXPECT_NE(s.find("SaveCard_1"), nullptr);
    EXPECT_EQ(s.find("SaveCard_2"), nullptr);
    std::vector<SlotInfo> four = {ranch(0), ranch(1), ranch(2), ranch(0)};
    // The fourth entry repeats slot 0; it must neither add a card nor disturb the first one.
    s.hud->_show_saves(four, 2);
    std::vector<Control*> cards;
    collect_nodes<Control>(
        s.hud->panel.get(), [](const Control& c) { return c.name().rfind("SaveCard_", 0) == 0; }, cards);
    EXPECT_EQ(cards.size(), 3u);
    // With a ranch in the active slot the focus goes to that card, not to the first.
    EXPECT_EQ(s.focused(), s.button("SlotAction_2"));
}

// Fills all three cards with the largest values and compares each pair of parts on a card, using
// the measured width of the text and not the label's box.
TEST(SaveManager, TheLongestTextsDoNotOverlap) {
    ScreenScene s;
    SlotInfo big = ranch(1, 99999);
    // The largest signed 32-bit value, so the wallet texts are tested at a large magnitude.
    big.coins = big.stars = big.plumes = 2147483647;
    big.achievements = 48;
    big.season_count = 99;
    big.season_short = "冬";
    big.ring_name = "Ⅶ·黄金大牧场";
    std::array<SlotInfo, 3> slots = {big, big, big};
    // The three copies are alike except for the slot number, which must match the position.
    for (int i = 0; i < 3; ++i) slots[size_t(i)].slot = i;
    s.hud->show_saves(slots, 1);
    s.frame();
    for (int i = 0; i < 3; ++i) {
        Control* card = s.find(engine::format("SaveCard_%d", i));
        std::vector<Control*> parts;
        for (size_t k = 0; k < card->child_count(); ++k)
            parts.push_back(static_cast<Control*>(card->child(k)));
        // The area a part really covers. Text can be wider or narrower than its label's box, so a
        // label counts from its left edge for the measured width, and for at least 1 when the text
        // is empty. Other parts count with their rectangle.
        auto extent = [](Control* c) {
            if (auto* l = dynamic_cast<Label*>(c)) {
                const double w = engine::text_engine().text_width(l->text(), l->font_size());
                return Rect2{c->position(), {std::max(w, 1.0), c->size().y}};
            }
            return c->rect();
        };
        for (size_t a = 0; a < parts.size(); ++a) {
            const Rect2 ra = extent(parts[a]);
            // 388 is the card's width, so no part may run out over its right edge.
            EXPECT_LE(ra.position.x + ra.size.x, 388) << parts[a]->name();
            // Starting after `a` visits each pair once and never compares a part with itself.
            for (size_t b = a + 1; b < parts.size(); ++b) {
                const Rect2 rb = extent(parts[b]);
                // The comparisons are strict, so parts that only touch do not overlap: one ending
                // at x 100 and another starting there pass.
                const bool overlap =
                    ra.position.x < rb.position.x + rb.size.x && rb.position.x < ra.position.x + ra.size.x &&
                    ra.position.y < rb.position.y + rb.size.y && rb.position.y < ra.position.y + ra.size.y;
                EXPECT_FALSE(overlap) << parts[a]->name() << " / " << parts[b]->name();
            }
        }
    }
    EXPECT_TRUE(s.shot("saves_longest.png"));
}

// --- settings ---

struct SettingsScene : ScreenScene {
    using ScreenScene::ScreenScene;
    Label* label(std::string_view name) const { return find<Label>(name); }
    // Counts the segments of a volume bar that have the lit colour; a volume of 0.8 lights 8 of
    // 10. The match is on the exact colour, and each child of the bar is taken to be a ColorRect.
    int lit(int row) const {
        Control* bar = find(engine::format("VolumeBar_%d", row));
        int n = 0;
        for (size_t k = 0; k < bar->child_count(); ++k)
            if (static_cast<engine::ColorRect*>(bar->child(k))->color() == Color::hex("f4c95d")) ++n;
        return n;
    }
    // Clicks a control and returns the one setting it sent. Both logs are cleared first, so the
    // caller may also read `commands` afterwards for buttons that send a command instead.
    std::pair<std::string, Json> press(std::string_view name) {
        settings_sent.clear();
        commands.clear();
        click_on(button(name));
        // Any other count comes back as a marker such as "<0 sent>" with a null value, so that a
        // comparison fails with a clear text; the test of a disabled stepper expects just that
        // marker.
        if (settings_sent.size() != 1) return {"<" + std::to_string(settings_sent.size()) + " sent>", Json()};
        return settings_sent[0];
    }
};

// The defaults as shown from the title: four volume rows (master, music, effects, ambience), then
// the switches, with relative steering and so the sensitivity stepper.
TEST(SettingsScreen, Defaults) {
    SettingsScene s;
    s.hud->show_settings(default_settings(), true);
    s.frame();
    Control* p = s.hud->panel.get();
    EXPECT_EQ(p->rect(), (Rect2{{34, 12}, {412, 246}}));
    EXPECT_EQ(p->z_index(), 0);
    EXPECT_EQ(static_cast<Label*>(p->find_child("RibbonTitle"))->text(), "牧场设置");
    const char* pct[] = {"100%", "80%", "100%", "100%"};
    // One segment stands for ten percent, so these are the percentages above divided by ten.
    const int lit[] = {10, 8, 10, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.label(engine::format("VolumePct_%d", i))->text(), pct[i]);
        EXPECT_EQ(s.lit(i), lit[i]);
        // The rows are 22 apart: y 20, 42, 64 and 86.
        EXPECT_EQ(s.find(engine::format("VolumeMinus_%d", i))->position().y, 20 + 22 * i);
    }
    const std::pair<const char*, const char*> captions[] = {{"SettingSwitch_fullscreen", "窗口"},
                                                            {"SettingSwitch_screen_shake", "开启"},
                                                            {"SettingSwitch_float_text", "全部"},
                                                            {"SettingSwitch_barrage_enabled", "开启"},
                                                            {"SettingSwitch_touch_mode", "相对滑屏"}};
    for (const auto& [name, caption] : captions) EXPECT_EQ(s.button(name)->text(), caption) << name;
    EXPECT_EQ(s.button("SettingSwitch_fullscreen")->position().y, 112);
    EXPECT_EQ(s.button("SettingSwitch_barrage_enabled")->position().y, 138);
    EXPECT_EQ(s.button("SettingSwitch_touch_mode")->position().y, 164);
    EXPECT_EQ(s.label("TouchSensVal")->text(), "1.2×");
    // The fill grows with the place of the value between 0.6 and 2.4, up to 54 wide: (1.2 - 0.6) /
    // 1.8 * 54 = 18.
    EXPECT_EQ(s.find("TouchSensFill")->size().x, 18);
    EXPECT_EQ(s.find("TouchSensFill")->size().y, 2.5);
    EXPECT_EQ(s.find("TouchSensBox")->size(), (Vec2{60, 20}));
    // The finger offset belongs to direct steering, so its switch does not exist in the relative
    // mode.
    EXPECT_EQ(s.find("SettingSwitch_touch_offset"), nullptr);
    EXPECT_EQ(s.focused()->name(), "DoneBtn");
    EXPECT_EQ(static_cast<Button*>(s.focused())->text(), "完成");
    EXPECT_TRUE(s.shot("settings_title_relative.png"));
}

TEST(SettingsScreen, WhatEachControlSends) {
    SettingsScene s;
    Settings cfg = default_settings();
    // Away from both ends, so that "-" and "+" are both enabled; at the default of 1 the "+" would
    // be disabled.
    cfg.master_vol = 0.8;
    s.hud->show_settings(cfg, true);
    s.frame();
    // Stepped values go out snapped: exactly 0.7 and 0.9, reals.
    auto minus = s.press("VolumeMinus_0");
    EXPECT_EQ(minus.first, "master_vol");
    EXPECT_TRUE(minus.second.is_number_float());
    // Compared exactly on purpose: 0.8 - 0.1 in doubles gives 0.7000000000000001, so an unsnapped
    // step would fail here.
    EXPECT_EQ(minus.second.get<double>(), 0.7);
    // Again a step from 0.8, not from the 0.7 just sent: a press reports the new value, and the
    // screen keeps the old one until it is shown again.
    EXPECT_EQ(s.press("VolumePlus_0").second.get<double>(), 0.9);
    EXPECT_EQ(s.press("VolumeMinus_1"), (std::pair<std::string, Json>{"music_vol", 0.7}));
    EXPECT_EQ(s.press("VolumeMinus_3"), (std::pair<std::string, Json>{"ambience_vol", 0.9}));
    // A switch sends the value it would change to, not the one it shows. The default of
    // `float_text` is 2, the last of the cycle, so its press wraps round to 0.
    const std::pair<const char*, std::pair<std::string, Json>> table[] = {
        {"SettingSwitch_fullscreen", {"fullscreen", true}},
        {"SettingSwitch_screen_shake", {"screen_shake", false}},
        {"SettingSwitch_float_text", {"float_text", 0}},
        {"SettingSwitch_barrage_enabled", {"barrage_enabled", false}},
        {"SettingSwitch_touch_mode", {"touch_mode", 1}},
        {"TouchSensMinus", {"touch_sens", 1.1}},
        {"TouchSensPlus", {"touch_sens", 1.3}},
        {"ResetDefaultsBtn", {"reset_defaults", true}},
    };
    for (const auto& [name, expected] : table) {
        const auto got = s.press(name);
        EXPECT_EQ(got, expected) << name;
        // The JSON library finds an integer and a real of equal value equal, so the type needs a
        // check of its own.
        EXPECT_EQ(got.second.type(), expected.second.type()) << name;
    }
    for (const auto& [name, word] : {std::pair{"ThemesBtn", "themes"}, std::pair{"CreditsBtn", "credits"},
                                     std::pair{"DoneBtn", "close_submodal"}}) {
        // Used here for its clearing and its click; what it returns is ignored because these
        // buttons send commands.
        s.press(name);
        EXPECT_EQ(s.commands, (std::vector<std::string>{word})) << name;
    }
    // The float-text cycle and the sensitivity sent as a real at 1.0.
    for (const auto& [from, to] : {std::pair{2, 0}, std::pair{0, 1}, std::pair{1, 2}}) {
        // Each step starts from a screen shown with `from`, so the three rows together prove the
        // whole cycle 2, 0, 1, 2.
        cfg.float_text = from;
        s.hud->show_settings(cfg, true);
        s.frame();
        EXPECT_EQ(s.press("SettingSwitch_float_text").second, Json(to)) << from;
    }
    cfg.touch_sens = 1.1;
    s.hud->show_settings(cfg, true);
    s.frame();
    const auto one = s.press("TouchSensMinus");
    // A whole number is where a real could easily turn into an integer on its way into JSON; the
    // setting must keep its type.
    EXPECT_TRUE(one.second.is_number_float());
    EXPECT_EQ(one.second.get<double>(), 1.0);
}

// At each end only the button that would leave the range is disabled. Values from outside the
// range are brought to the nearest end before they are shown.
TEST(SettingsScreen, EndsOfTheSteppersAndTheTouchModes) {
    SettingsScene s;
    Settings cfg = default_settings();
    cfg.master_vol = 0;
    cfg.music_vol = 1;
    cfg.sfx_vol = 7.5;      // clamped to 1
    cfg.ambience_vol = -2;  // clamped to 0
    cfg.touch_sens = 0.6;
    s.hud->show_settings(cfg, true);
    EXPECT_TRUE(s.button("VolumeMinus_0")->disabled());
    EXPECT_FALSE(s.button("VolumePlus_0")->disabled());
    EXPECT_EQ(s.lit(0), 0);
    EXPECT_EQ(s.label("VolumePct_0")->text(), "0%");
    EXPECT_TRUE(s.button("VolumePlus_1")->disabled());
    EXPECT_FALSE(s.button("VolumeMinus_1")->disabled());
    EXPECT_EQ(s.label("VolumePct_2")->text(), "100%");
    EXPECT_TRUE(s.button("VolumePlus_2")->disabled());
    EXPECT_EQ(s.label("VolumePct_3")->text(), "0%");
    EXPECT_TRUE(s.button("TouchSensMinus")->disabled());
    EXPECT_FALSE(s.button("TouchSensPlus")->disabled());
    // At the low end the computed width is 0, but the fill stays 2 wide so that it remains
    // visible.
    EXPECT_EQ(s.find("TouchSensFill")->size().x, 2);
    EXPECT_EQ(s.label("TouchSensVal")->text(), "0.6×");
    // A disabled stepper sends nothing.
    EXPECT_EQ(s.press("VolumeMinus_0").first, "<0 sent>");
    // After "+" and its refresh, "-" is enabled again.
    const auto plus = s.press("VolumePlus_0");
    EXPECT_EQ(plus, (std::pair<std::string, Json>{"master_vol", 0.1}));
    // Feeds the sent value back into the settings and shows them again, the step that makes a
    // press take effect on the screen.
    cfg.master_vol = plus.second.get<double>();
    s.hud->show_settings(cfg, true);
    EXPECT_FALSE(s.button("VolumeMinus_0")->disabled());
    cfg.touch_sens = 2.4;
    s.hud->show_settings(cfg, true);
    EXPECT_TRUE(s.button("TouchSensPlus")->disabled());
    EXPECT_FALSE(s.button("TouchSensMinus")->disabled());
    // The upper end fills the full width of 54.
    EXPECT_EQ(s.find("TouchSensFill")->size().x, 54);
    // An old-scale sensitivity is read by the settings version; out-of-range switches are clamped.
    cfg.touch_sens = 2;
    cfg.settings_ver = 1;
    // Above the last choice, so it is shown as the highest one, 2, whose caption is "全部".
    cfg.float_text = 9;
    s.hud->show_settings(cfg, true);
    EXPECT_EQ(s.label("TouchSensVal")->text(), "1.5×");
    EXPECT_EQ(s.button("SettingSwitch_float_text")->text(), "全部");
    // Direct steering: the finger offset in place of the sensitivity.
    cfg = default_settings();
    cfg.touch_mode = 1;
    // The second argument is false here, so the screen opens over the run display and without the
    // title backdrop.
    s.hud->show_settings(cfg, false);
    s.frame();
    EXPECT_EQ(s.button("SettingSwitch_touch_mode")->text(), "直接上偏");
    EXPECT_EQ(s.find("TouchSensBox"), nullptr);
    EXPECT_EQ(s.label("SettingLabel_touch_offset")->text(), "指尖上偏");
    EXPECT_EQ(s.button("SettingSwitch_touch_offset")->text(), "中(24px)");
    // The default offset is 1, shown as 24px, so the next in the cycle is 2.
    EXPECT_EQ(s.press("SettingSwitch_touch_offset"), (std::pair<std::string, Json>{"touch_offset", 2}));
    EXPECT_EQ(s.press("SettingSwitch_touch_mode"), (std::pair<std::string, Json>{"touch_mode", 0}));
    EXPECT_TRUE(s.hud->run_hud->visible()) << "from the pause: over the run display";
    EXPECT_TRUE(s.shot("settings_pause_direct.png"));
    for (const auto& [offset, caption] :
         {std::pair{0, "关闭"}, std::pair{2, "高(34px)"}, std::pair{7, "高(34px)"}}) {
        // Offset 7 is past the last choice and must read the same as 2.
        cfg.touch_offset = offset;
        s.hud->show_settings(cfg, false);
        EXPECT_EQ(s.button("SettingSwitch_touch_offset")->text(), caption);
    }
}

// Each press of a control leads to another show, so a screen left open is refreshed many times.
// Neither its nodes nor the glyph pages may grow with that, and the backdrop must stay the same
// object.
TEST(SettingsScreen, AReShowIsARefreshAndLeavesNothingBehind) {
    SettingsScene s(false);
    s.hud->show_settings(default_settings(), true);
    s.app.step_frames(30, FRAME);
    Control* backdrop = static_cast<Control*>(s.hud->overlay_bg->find_child("ModalTitleBg"));
    Settings cfg = default_settings();
    cfg.music_vol = 0.3;
    s.hud->show_settings(cfg, true);
    s.frame();
    EXPECT_TRUE(s.hud->_last_modal_was_refresh);
    EXPECT_EQ(static_cast<Control*>(s.hud->overlay_bg->find_child("ModalTitleBg")), backdrop);
    EXPECT_EQ(s.hud->panel->scale(), (Vec2{1, 1}));
    EXPECT_EQ(s.lit(1), 3);
    // The counts are taken after a first refresh, with the music at 0.3 and relative steering; the
    // last show below returns to that same state.
    const size_t nodes = count_nodes(s.hud);
    const int pages = engine::text_engine().page_count();
    for (int i = 0; i < 300; ++i) {
        // Runs through 0.0, 0.1 and so on up to 1.0, so that all eleven percentages get drawn.
        cfg.music_vol = (i % 11) / 10.0;
        // Alternates the two steering modes, which swaps the sensitivity box and the offset switch
        // on each pass.
        cfg.touch_mode = i % 2;
        s.hud->show_settings(cfg, true);
        s.frame();
    }
    // Put back before counting, since the two steering modes have different controls and need not
    // have equal node counts.
    cfg.music_vol = 0.3;
    cfg.touch_mode = 0;
    s.hud->show_settings(cfg, true);
    s.frame();
    EXPECT_EQ(count_nodes(s.hud), nodes);
    EXPECT_EQ(engine::text_engine().page_count(), pages);
    EXPECT_EQ(static_cast<Control*>(s.hud->overlay_bg->find_child("ModalTitleBg")), backdrop);
}

}  // namespace
}  // namespace wendleby::testing
