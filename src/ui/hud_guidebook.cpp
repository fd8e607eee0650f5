// The guidebook: the eight species with their codex standing, the four tools and the 33 gift buffs, in
// one list-and-detail screen with three tabs. A drag on the list scrolls it and never selects.
#include <array>
#include <cmath>
#include <cstdlib>

#include "data/progression.hpp"
#include "engine/utf8.hpp"
#include "harvest/gifts.hpp"
#include "ui/hud_screens.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

using engine::Color;
using engine::Rect2;
using screens::cut;

namespace {

// Chicken, rabbit, goose, sheep, llama, pig, cow, herd leader.
constexpr std::array<int, 8> ANIMAL_ORDER{0, 7, 5, 1, 4, 3, 2, 6};
// The kind whose portrait is asked for with 1 instead of 0 as second argument; it has to match the
// last entry of ANIMAL_ORDER.
constexpr int HERD_LEADER = 6;

// A region covering the full texture. The size is read before t is moved into the result, and a
// null texture gives an empty 0 by 0 region instead of being dereferenced.
engine::TextureRegion whole(engine::TextureRef t) {
    const engine::Rect2i all{0, 0, t ? t->width() : 0, t ? t->height() : 0};
    return {std::move(t), all};
}

constexpr double CARD_W = 264, CARD_H = 188;
constexpr double GUIDE_ITEM_H = 24;

}  // namespace

// Gives the shortest text, with at least one decimal, that reads back as the same value within
// 1e-9: 8 becomes "8.0" and 0.25 fails at one decimal, then becomes "0.25". A value that needs
// more than five decimals is cut to six.
std::string Hud::_real_text(double value) {
    for (int decimals = 1; decimals < 6; ++decimals) {
        std::string s = engine::format("%.*f", decimals, value);
        if (std::abs(std::strtod(s.c_str(), nullptr) - value) < 1e-9) return s;
    }
    return engine::format("%.6f", value);
}

// Joins the unlock condition, the box and the duration on a line each, then the description after
// a blank line. Tier 0 or below needs no unlocking; tier 3 with pool_level 2 reads as locked, and
// with 3 as unlocked.
std::string Hud::_gift_body(const BuffDef& buff, int pool_level) {
    const std::string condition =
        buff.tier <= 0 ? std::string("开局可抽取")
                       : engine::format("奇遇牌池第 %d 阶 · %s", buff.tier, buff.tier <= pool_level ? "已解锁" : "未解锁");
    // A double-edged buff comes only from the cursed box, whatever else it is.
    const std::string_view box = buff.double_edge ? "紫红赌约箱" : buff.grand ? "普通彩带盒 / 璀璨金箱" : "普通彩带盒";
    const std::string duration =
        buff.instant ? std::string("即时生效") : engine::format("基础时长 %s 秒", _real_text(buff.duration).c_str());
    return condition + "\n" + std::string(box) + "\n" + duration + "\n\n" + std::string(buff.desc);
}

// Makes the rows of one tab as plain data, which show_guidebook turns into buttons and
// _guide_select into the detail card. Any tab other than tools and gifts yields the animals, and
// drop_icon is filled for them alone.
std::vector<Hud::GuideEntry> Hud::_guide_entries(const Progression& profile, std::string_view tab) {
    std::vector<GuideEntry> out;
    if (tab == "tools") {
        for (int t = 0; t < 4; ++t) {
            const bool available = profile.tool_available(t);
            const std::string name(Progression::TOOLS[size_t(t)]);
            GuideEntry e;
            e.name = name;
            e.title = engine::format("%s · %s", name.c_str(), available ? "已解锁" : "未解锁");
            e.body = Progression::tool_info(t, available, t == profile.tool_index).body;
            e.icon = e.list_icon = tool_icon(t);
            out.push_back(std::move(e));
        }
    } else if (tab == "gifts") {
        const int pool_level = profile.level("L2");
        for (const BuffDef& b : Gifts::buffs()) {
            GuideEntry e;
            e.name = e.title = std::string(b.name);
            e.body = _gift_body(b, pool_level);
            // Tests double_edge before grand, in the same order as _gift_body, so that the picture
            // and the box named in the text agree for a buff that has both flags.
            const BoxQuality q = b.double_edge ? BoxQuality::CURSED : b.grand ? BoxQuality::GOLDEN : BoxQuality::NORMAL;
            e.icon = e.list_icon = whole(engine::load_texture(Gifts::BOX_TEXTURES[size_t(q)]));
            out.push_back(std::move(e));
        }
    } else {
        // The row number is not the kind: row 1 shows kind 7. Code that has a row must go through
        // the entry.
        for (int kind : ANIMAL_ORDER) {
            const CodexInfo page = Progression::codex_info_from(profile.codex, kind);
            GuideEntry e;
            e.name = std::string(page.name);
            e.title = page.title;
            e.body = page.body;
            e.icon = SpriteArt::portrait_texture(kind, kind == HERD_LEADER ? 1 : 0);
            e.list_icon = e.drop_icon = whole(SpriteArt::drop_icon(kind));
            out.push_back(std::move(e));
        }
    }
    return out;
}

// Rebuilds the screen from scratch for one tab. The guide_ members set here are what _guide_select
// and _guide_follow_focus work on later, so they have to describe the same tab; an unknown section
// opens the animals.
void Hud::show_guidebook(const Progression& profile, std::string_view section) {
    const std::string_view tab = section == "tools" || section == "gifts" ? section : std::string_view("animals");
    // 1. Always as opened from the title; the panel above the backdrop's roaming animals.
    engine::Control* p = _modal({{24, 14}, {432, 242}}, "牧场图鉴", true, "guidebook");
    p->set_z_index(5);
    guide_tab.assign(tab);
    guide_entries = _guide_entries(profile, tab);
    // With -1 the closing _guide_select(0) counts as a change and fills the card, and it also
    // skips the drag test, which needs an earlier selection.
    guide_selected = -1;
    guide_buttons.clear();
    // 2. The tabs; the current one takes the focus.
    struct Tab {
        std::string_view id, caption, word;
    };
    static constexpr std::array<Tab, 3> TABS{{{"animals", "动物", "guide_animals"},
                                               {"tools", "工具", "guide_tools"},
                                               {"gifts", "礼盒", "guide_gifts"}}};
    engine::Button* current_tab = nullptr;
    for (size_t i = 0; i < TABS.size(); ++i) {
        const Tab& t = TABS[i];
        const bool current = t.id == tab;
        // An owned copy for the handler to keep, since the handler outlives this loop.
        const std::string word(t.word);
        engine::Button* b = _button(p, t.caption, {{12 + double(i) * 60, 16}, {56, 22}},
                                    [this, word] { command.emit(word); }, current ? "PrimaryButton" : "LightGhostButton");
        b->set_name("GuideTab_" + std::string(t.id));
        if (current) current_tab = b;
    }
    // 4. The list on a light panel.
    engine::Panel* list_panel = _panel(p, {{12, 44}, {140, 160}}, _flat(Color::hex("f4e8c6"), Color::hex("b3a17a"), 3));
    auto* area = list_panel->make_child<engine::ScrollArea>("GuideScroll");
    area->set_rect({{4, 4}, {132, 152}});
    guide_scroll = area;
    // The buttons are placed by hand in a column as tall as they need (a box container would lay the
    // whole column out again for every button added), clear of the scroll bar on the right.
    auto* column = area->make_child<engine::Control>("GuideList");
    column->set_mouse_filter(engine::MouseFilter::PASS);
    const double item_w = area->size().x - engine::VScrollBar::WIDTH - 2;
    const double pitch = GUIDE_ITEM_H + 3;
    // Each row takes 27, less the gap after the last: eight animals need 213 and scroll in the 152
    // high area, four tools need 105 and fit. An empty list is handled apart, as the formula would
    // give -3.
    column->set_custom_minimum_size({0, guide_entries.empty() ? 0 : guide_entries.size() * pitch - 3});
    // 5. The detail card.
    engine::Panel* card = _panel(p, {{160, 44}, {CARD_W, CARD_H}}, screens::paper_box());
    card->set_name("GuideCard");
    const bool animals = tab == "animals";
    if (animals) {
        _panel(card, {{9, 8}, {32, 32}}, _flat(Color::hex("fff6da"), Color::hex("8f7850"), 2, 1, 0));
        guide_icon = _icon(card, "", {{12, 11}, {26, 26}});
        guide_badge = _icon(card, "", {{CARD_W - 24, 8}, {16, 16}});
    } else {
        guide_icon = _icon(card, "", {{12, 11}, {22, 22}});
        // Dropped so that _guide_select finds no badge on a tab without one.
        guide_badge.reset();
    }
    guide_icon->set_name("GuideEmblem");
    if (guide_badge) guide_badge->set_name("GuideBadge");
    const double title_x = animals ? 48 : 42;
    // The width leaves room for the badge: with animals the title ends at 234 and the badge starts
    // at 240. Without it the title runs on to 254.
    guide_title = cut(_label(card, "", {{title_x, 12}, {CARD_W - title_x - (animals ? 30 : 10), 20}}, 12, INK));
    guide_title->set_name("GuideTitle");
    auto* body = card->make_child<engine::TextBody>("GuideBody");
    body->set_rect({{12, 46}, {CARD_W - 24, CARD_H - 56}});
    body->add_theme_font_size_override("normal_font_size", 10);
    body->add_theme_color_override("default_color", INK);
    guide_body = body;
    _bind_touch_scroll(body, {}, card);
    // 6. The list buttons.
    const auto normal = _nine(TEX_BTN_LIGHT, 4, Color::hex("3f6b57"));
    const auto hover = _nine(TEX_BTN_LIGHT, 4, Color::hex("558c72"));
    const auto pressed = _nine(TEX_PANEL_PAPER, 4, Color::hex("f4c95d"));
    std::vector<engine::Button*> buttons;
    for (size_t i = 0; i < guide_entries.size(); ++i) {
        const GuideEntry& e = guide_entries[i];
        const int index = int(i);
        // The handler keeps the row number, not the entry, because guide_entries is replaced
        // whenever the screen is built again.
        engine::Button* b = _button(column, "", {{0, double(i) * pitch}, {item_w, GUIDE_ITEM_H}},
                                    [this, index] { _guide_select(index); });
        b->set_name("GuideItem_" + std::to_string(i));
        b->set_toggle_mode(true);
        b->set_mouse_filter(engine::MouseFilter::PASS);
        screens::set_faces(b, {normal, hover, pressed, normal, nullptr});
        engine::TextureRect* icon = _icon(b, "", {{4, 5}, {14, 14}});
        icon->set_texture(e.list_icon.texture, e.list_icon.src);
        engine::Label* l = cut(_label(b, e.name, {{22, 0}, {item_w - 26, GUIDE_ITEM_H}}, 10, PAPER));
        l->set_name("Text");
        buttons.push_back(b);
        // Added in step with guide_entries, so the same index finds the button and its entry.
        guide_buttons.emplace_back(b);
    }
    // 8. Touch scrolling with the list buttons as its pressable children.
    _bind_touch_scroll(area, buttons, list_panel);
    // 9. Back.
    _button(p, "返回", {{12, 210}, {140, 24}}, [this] { command.emit("close_submodal"); }, "LightGhostButton")
        ->set_name("GuideBackBtn");
    // 7. The first entry, pressed without a signal.
    _guide_select(0);
    if (current_tab) current_tab->grab_focus();
}

// Brings the list and the detail card in line with one row. The buttons are put right on every
// call, the card only when the selection changes.
void Hud::_guide_select(int index) {
    // Also covers an empty list, where even row 0 does not exist.
    if (index < 0 || index >= int(guide_entries.size())) return;
    // A press that ends a drag (or follows one closely) changes nothing.
    if (guide_selected >= 0 && guide_scroll && _should_suppress_scroll_click(guide_scroll.get())) index = guide_selected;
    const bool changed = index != guide_selected;
    guide_selected = index;
    for (size_t i = 0; i < guide_buttons.size(); ++i) {
        engine::Button* b = guide_buttons[i].get();
        if (!b) continue;
        const bool on = int(i) == index;
        b->set_pressed_no_signal(on);
        if (auto* l = dynamic_cast<engine::Label*>(b->find_child("Text")))
            l->add_theme_color_override("font_color", on ? INK : PAPER);
    }
    // Pressing the selected row again leaves the card alone, so the reader keeps their place in a
    // long text.
    if (!changed) return;
    const GuideEntry& e = guide_entries[size_t(index)];
    if (engine::Label* t = guide_title.get()) t->set_text(e.title);
    if (engine::TextBody* body = guide_body.get()) {
        body->set_text(e.body);
        // A new text starts at its top, whatever the scroll position of the previous one was.
        _scroll_set(body, 0);
        body->v_scroll_bar()->set_value(0);
    }
    if (engine::TextureRect* icon = guide_icon.get()) icon->set_texture(e.icon.texture, e.icon.src);
    if (engine::TextureRect* badge = guide_badge.get()) badge->set_texture(e.drop_icon.texture, e.drop_icon.src);
    // Comes last, once the new text and scroll position are in place.
    _refresh_all_scroll_indicators();
}

// Scrolls the list just far enough to show the focused row, and leaves it alone when the row is
// already fully in view.
void Hud::_guide_follow_focus() {
    engine::Control* area = guide_scroll.get();
    if (!area || !tree()) return;
    engine::Control* f = tree()->focus_owner();
    // rfind with position 0 is a prefix test. Focus on a tab, the back button or anything outside
    // this list ends here.
    if (!f || f->name().rfind("GuideItem_", 0) != 0 || !area->is_ancestor_of(f)) return;
    // The cast relies on show_guidebook having stored a ScrollArea in guide_scroll.
    auto* a = static_cast<engine::ScrollArea*>(area);
    // The button's place in the list's content (the column starts at its top).
    const double top = f->position().y, bottom = top + f->size().y;
    // Row 7 spans 189 to 213; from offset 0 in a view 152 high the list moves to 61. Going back to
    // row 1, whose top is 27, then moves it to 27.
    const double off = a->scroll_vertical(), h = a->size().y;
    if (top < off)
        _scroll_set(a, top);
    else if (bottom > off + h)
        _scroll_set(a, bottom - h);
}

}  // namespace wendleby
