// The themes screen: the four ranch themes as cards, the one in use, the unlocked ones to switch to and
// the locked ones with their conditions.
#include "data/progression.hpp"
#include "data/themes.hpp"
#include "engine/utf8.hpp"
#include "ui/hud_screens.hpp"

namespace wendleby {

using engine::Color;
using engine::Rect2;
using screens::cut;

namespace {

// A card has exactly one state. show_themes tests the selection before the unlock, so the selected
// theme counts as in use without its unlock being asked.
enum class CardState { IN_USE, UNLOCKED, LOCKED };

// Filled by position in look_of, so reordering the colour fields would swap colours without a
// compile error. The footer's text is not here, because the locked one depends on the theme.
struct CardLook {
    Color fill, border;
    int width;
    Color name;
    std::string_view badge;
    Color badge_color;
    Color footer_color;
};

// LOCKED leaves the switch for the last return, which therefore also gives the function a value on
// the path after the switch.
CardLook look_of(CardState s) {
    switch (s) {
        case CardState::IN_USE:
            return {Color::hex("fff6da"), Hud::GOLD, 2, Hud::INK, "使用中", Color::hex("236842"), Color::hex("2c6844")};
        case CardState::UNLOCKED:
            return {Color::hex("f7edd1"), Color::hex("8f7850"), 1, Hud::INK, "可切换", Color::hex("825a18"),
                    Color::hex("2c6844")};
        case CardState::LOCKED: break;
    }
    return {Color::hex("dfd3b8"), Color::hex("a89c82"), 1, Hud::MUTED, "未解锁", Hud::MUTED, Color::hex("8a4636")};
}

// Two columns with a gap of 8 take 400 units, from x 16 to 416 in the 432 wide panel. Two rows
// with a gap of 6 run from y 46 to 192 and end above the back button at 204; a taller card or a
// third row would reach it.
constexpr engine::Vec2 CARD_SIZE{196, 70};

}  // namespace

void Hud::show_themes(const Progression& profile, bool from_title, bool from_settings) {
    // 1. A backdrop built for this screen shows the theme in use.
    active_theme_id = profile.selected_theme;
    // 2.
    engine::Control* p = _modal({{24, 12}, {432, 246}}, "牧场风貌", from_title, "themes");
    // 3. The summary strip.
    const RanchTheme& current = Themes::theme_def(profile.selected_theme);
    const std::string theme_name(current.name.empty() ? std::string_view("青禾晨院") : current.name);
    _panel(p, {{14, 18}, {404, 20}}, _flat(Color::hex("24413a"), Color::hex("527464"), 3));
    engine::Label* summary = cut(_label(
        p,
        engine::format("当前：%s × %s  ·  已建庄园 %d/%d（四季正交 · 无额外数值倍率）", theme_name.c_str(),
                       std::string(profile.season_display_name()).c_str(), profile.manor_built_count(),
                       int(Themes::MANOR_FACILITIES.size())),
        {{20, 18}, {392, 20}}, 10, PAPER));
    summary->set_name("ThemesSummary");
    summary->set_horizontal_alignment(engine::HAlign::CENTER);
    // 4. The cards, two by two.
    engine::Button* in_use = nullptr;
    engine::Button* first = nullptr;
    for (size_t i = 0; i < Themes::THEMES.size(); ++i) {
        const RanchTheme& t = Themes::THEMES[i];
        // The press handler below captures its own string, so it does not depend on this loop's
        // variables when it runs later.
        const std::string id(t.id);
        const CardState state = t.id == profile.selected_theme ? CardState::IN_USE
                                : profile.is_theme_unlocked(t.id) ? CardState::UNLOCKED
                                                                  : CardState::LOCKED;
        const CardLook look = look_of(state);
        // The division of i is a whole-number one and gives the row, the remainder gives the
        // column. Card 3 is column 1, row 1, at x 16 + 204 = 220 and y 46 + 76 = 122.
        const Rect2 r{{16 + double(i % 2) * (CARD_SIZE.x + 8), 46 + double(i / 2) * (CARD_SIZE.y + 6)}, CARD_SIZE};
        engine::Button* card = _button(p, "", r, [this, id] { command.emit("select_theme:" + id); });
        card->set_name("ThemeCard_" + id);
        auto face = _flat(look.fill, look.border, 3, look.width, 0);
        auto lit = _flat(Color::hex("fff9e6"), GOLD_BRIGHT, 3, 2, 0);
        screens::set_faces(card, {face, lit, lit, face, lit});
        if (state == CardState::LOCKED) screens::disable(card);
        // Chips, name, badge, subtitle and footer; none of them takes the pointer.
        double x = 8;
        // A chip takes 9 units and a gap of 2, and x carries on to the name. With three colours x
        // goes from 8 to 41, then to 44, so the name gets 196 - 44 - 58 = 94 units and ends at
        // 138, two short of the badge at 140. More colours shorten the name.
        for (const Color& c : t.swatch) {
            auto* chip = card->make_child<engine::ColorRect>("Chip", c);
            chip->set_rect({{x, 8}, {9, 12}});
            chip->set_mouse_filter(engine::MouseFilter::IGNORE);
            x += 11;
        }
        x += 3;
        cut(_label(card, t.name, {{x, 6}, {CARD_SIZE.x - x - 58, 16}}, 12, look.name))->set_name("Name");
        engine::Label* badge = cut(_label(card, look.badge, {{CARD_SIZE.x - 56, 6}, {48, 16}}, 10, look.badge_color));
        badge->set_name("Badge");
        badge->set_horizontal_alignment(engine::HAlign::RIGHT);
        cut(_label(card, t.subtitle, {{8, 26}, {CARD_SIZE.x - 16, 16}}, 10, MUTED))->set_name("Subtitle");
        const std::string footer = state == CardState::IN_USE    ? std::string("已装配 · 与四季法则正交")
                                   : state == CardState::UNLOCKED ? std::string("已解锁 · 点击切换风貌")
                                                                  : "条件：" + std::string(t.unlock_desc);
        cut(_label(card, footer, {{8, 46}, {CARD_SIZE.x - 16, 16}}, 10, look.footer_color))->set_name("Footer");
        // Stays null when the selected id matches no entry of the table; the focus then falls to
        // the first card or the back button.
        if (state == CardState::IN_USE) in_use = card;
        if (i == 0) first = card;
    }
    // 5. Back.
    engine::Button* back = _button(
        p, from_settings ? "返回设置" : "返回星盘", {{156, 204}, {120, 26}},
        [this, from_settings] { command.emit(from_settings ? "themes_back" : "close_submodal"); }, "SecondaryButton");
    back->set_name("ThemesBackBtn");
    // 6. The focus: the card in use, else the first card, else back.
    if (in_use && !in_use->disabled())
        in_use->grab_focus();
    else if (first && !first->disabled())
        first->grab_focus();
    else
        back->grab_focus();
}

}  // namespace wendleby
