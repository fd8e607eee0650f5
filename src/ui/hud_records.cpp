// The medals and records screen: two tabs in one modal. The medal pages show twelve cards each; the
// records tab shows the best day, the counts, the species codex and the partners' lifetime shares. The
// permanent medal bonus heads both tabs.
#include <algorithm>
#include <cmath>

#include "data/medals.hpp"
#include "data/record_fields.hpp"
#include "engine/utf8.hpp"
#include "ui/hud.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::MouseFilter;
using engine::Rect2;
using engine::Vec2;
namespace rf = record_fields;

namespace {

// The position is the partner's index in the saved partner lists, so both name tables must keep
// the same order.
constexpr std::array<std::string_view, 3> PARTNER_SHORT = {"犬", "猫", "鸟"};
constexpr std::array<std::string_view, 3> PARTNER_FULL = {"牧羊犬", "谷仓猫", "牧场小鸟"};
const Color BONUS_GREEN = Color::hex("2c6844");
constexpr Rect2 PANEL{{26, 18}, {428, 234}};
constexpr int MEDAL_COUNT = int(Medals::MEDALS.size());
// The division rounds up: 48 medals at 12 a page give (48 + 11) / 12 = 4. The floor of 1 keeps
// PAGE_COUNT - 1 a valid upper bound for the page clamp even with an empty medal list.
constexpr int PAGE_COUNT = std::max(1, (MEDAL_COUNT + Hud::ACHIEVEMENTS_PER_PAGE - 1) / Hud::ACHIEVEMENTS_PER_PAGE);
// The codex in the order the species join the ranch, the herd leader last.
constexpr std::array<int, 8> CODEX_ORDER = {SpriteArt::CHICKEN, SpriteArt::RABBIT, SpriteArt::GOOSE,
                                            SpriteArt::SHEEP,   SpriteArt::LLAMA,  SpriteArt::PIG,
                                            SpriteArt::COW,     SpriteArt::LEADER};
// Both tabs place their bottom buttons with these, so Back stays put when the tab changes.
constexpr double BUTTON_Y = 198, BUTTON_H = 22;

// Which of the 48 medals are earned: the earned count agrees everywhere it is shown.
std::array<bool, 48> earned_medals(const std::vector<std::string>& achievements) {
    // A medal is saved as its index in decimal text, so medal 7 is the string "7". Duplicates
    // count once and strings that match no index are ignored. The array has a fixed 48 places, so
    // MEDAL_COUNT must not grow past it.
    std::array<bool, 48> earned{};
    for (int i = 0; i < MEDAL_COUNT; ++i) {
        const std::string key = std::to_string(i);
        earned[size_t(i)] = std::find(achievements.begin(), achievements.end(), key) != achievements.end();
    }
    return earned;
}

// The partner line of the records: the lifetime gold by partner and the partner with the most MVP days.
std::string partner_line(const nlohmann::ordered_json& records, const std::vector<int64_t>& gold) {
    std::string items;
    // Partners without gold are left out and the separator goes in only between entries: gold of
    // {1200, 0, 300} names the first and third partner. The loop reads three entries, so the list
    // must hold at least that many.
    for (size_t i = 0; i < 3; ++i) {
        if (gold[i] <= 0) continue;
        if (!items.empty()) items += " · ";
        items += std::string(PARTNER_SHORT[i]) + Hud::_short_num(gold[i]);
    }
    // A missing count reads 0 on both sides, so without any MVP day the most gold wins.
    const std::vector<int64_t> mvp = rf::list(records, "partner_mvp_counts", 3);
    // Ties keep the earlier partner, because both comparisons are strict. Gold matters only while
    // the leader so far has no MVP day: counts of {0, 0, 0} with gold {5, 9, 2} pick index 1,
    // while counts of {0, 0, 1} pick index 2 whatever the gold.
    size_t best = 0;
    for (size_t p = 0; p < 3; ++p) {
        if (mvp[p] > mvp[best])
            best = p;
        else if (mvp[best] <= 0 && gold[p] > gold[best])
            best = p;
    }
    std::string line;
    // The fastest clear leads the line only when a festival has been recorded. Without a stored
    // best season the first clear's day stands in for it.
    if (rf::find(records, "festival_day") != nullptr) {
        const int64_t fday = rf::whole(records, "festival_day", 0);
        line = engine::format("最快%lld日 · ",
                              static_cast<long long>(rf::whole(records, "best_season_clear", fday)));
    }
    line += "伙伴：" + items + "（★MVP " + std::string(PARTNER_FULL[best]);
    if (mvp[best] > 0) line += engine::format("×%lld", static_cast<long long>(mvp[best]));
    line += "）";
    return line;
}

}  // namespace

void Hud::show_achievements_and_records(const Progression& profile, std::string_view tab, int page,
                                        bool from_title) {
    // Any tab name other than "achievements" shows the records.
    const bool medals = tab == "achievements";
    // 1. The page shown.
    page = std::clamp(page, 0, PAGE_COUNT - 1);
    // The clamped page is stored, not the requested one, so with four pages a request for page 9
    // leaves 3 here.
    achievements_page = page;
    // 2. The frame: one key for both tabs, so a tab switch or a page turn is a refresh.
    Control* p = _modal(PANEL, medals ? "牧场成就" : "牧场档案", from_title, "achievements");
    if (!p) return;
    const double W = PANEL.size.x;
    // One array feeds the tab caption, the bonus, the cards and the totals. Counting separately in
    // each place could let them disagree.
    const std::array<bool, 48> earned = earned_medals(profile.achievements);
    const int earned_count = int(std::count(earned.begin(), earned.end(), true));
    // 3. The tabs and the bonus.
    {
        // The tabs only emit a command; the switch happens when this method is called again with
        // the other tab name. The primary style marks the tab being shown.
        Button* a = _button(p, engine::format("成就勋章 %d/%d", earned_count, MEDAL_COUNT), {{14, 16}, {104, 20}},
                            [this] { command.emit("tab_achievements"); },
                            medals ? "PrimaryButton" : "LightGhostButton");
        a->set_name("TabAchievements");
        a->add_theme_font_size_override("font_size", 10);
        Button* r = _button(p, "牧场档案", {{122, 16}, {72, 20}}, [this] { command.emit("tab_records"); },
                            medals ? "LightGhostButton" : "PrimaryButton");
        r->set_name("TabRecords");
        r->add_theme_font_size_override("font_size", 10);
        const std::string bonus = Progression::_fmt_pct(Progression::achievement_bonus_for_count(earned_count));
        Label* l = _label(p, engine::format("永久结算加成 +%s%%（封顶+50%%）", bonus.c_str()), {{198, 16}, {W - 212, 20}},
                          10, BONUS_GREEN);
        l->set_name("MedalBonus");
        l->set_horizontal_alignment(engine::HAlign::RIGHT);
    }
    // Each branch sets this, and the shared lines at the end name and focus it without a null
    // check. A new tab must create its own Back button too.
    Button* back = nullptr;
    if (medals) {
        // The cards of the page, three across, in reading order.
        constexpr double CARD_W = 128, CARD_H = 30, GAP_X = 6, GAP_Y = 4, TOP = 42;
        // Three cards and two gaps take 3 * 128 + 2 * 6 = 396 of the 428, which leaves a margin of
        // 16 on each side.
        const double x0 = std::round((W - (3 * CARD_W + 2 * GAP_X)) / 2);
        const int first = page * ACHIEVEMENTS_PER_PAGE;
        // The last page may be only partly filled, so the range stops at the medal count.
        const int last = std::min(first + ACHIEVEMENTS_PER_PAGE, MEDAL_COUNT);
        for (int i = first; i < last; ++i) {
            const int slot = i - first;
            const bool got = earned[size_t(i)];
            // Slot 7 is column 1 of row 2 and lands at x 16 + 134 = 150, y 42 + 68 = 110. A fourth
            // row ends at 174, clear of the buttons at 198.
            const Rect2 r{{x0 + (CARD_W + GAP_X) * (slot % 3), TOP + (CARD_H + GAP_Y) * (slot / 3)}, {CARD_W, CARD_H}};
            engine::Panel* card =
                _panel(p, r,
                       _flat(Color::hex(got ? "fff9e6" : "eadfc2"), Color::hex(got ? "d6a33e" : "b9ab8a"), 2, 1));
            // The name carries the medal's index, not its slot, so it differs from page to page.
            card->set_name(engine::format("Medal_%d", i));
            _icon(card, TEX_MEDAL_FRAME, {{5, 6}, {18, 18}});
            if (got) {
                _icon(card, GOLD_STAR, {{8, 9}, {12, 12}});
            } else {
                auto* dot = card->make_child<engine::ColorRect>("Dot", Color::hex("9b9179"));
                dot->set_rect({{11, 12}, {6, 6}});
                dot->set_mouse_filter(MouseFilter::IGNORE);
            }
            Label* name = _label(card, Medals::MEDALS[size_t(i)], {{27, 2}, {CARD_W - 31, 15}}, 12, got ? INK : MUTED);
            name->set_name("MedalName");
            name->set_ellipsis(true);
            Label* desc = _label(card, Medals::MEDAL_DESCS[size_t(i)], {{27, 17}, {CARD_W - 31, 11}}, 8,
                                 got ? MUTED : Color::hex("7a7b6c"));
            desc->set_name("MedalDesc");
            desc->set_ellipsis(true);
        }
        // The paging row.
        Button* prev = _button(p, "< 上一页", {{14, BUTTON_Y}, {74, BUTTON_H}}, [this] { command.emit("ach_prev"); },
                               "SecondaryButton");
        prev->set_name("PrevPage");
        // Paging does not wrap: the first page disables the way back and the last one the way on.
        // The label counts from 1 while page counts from 0.
        prev->set_disabled(page <= 0);
        Label* label = _label(p, engine::format("第 %d/%d 页", page + 1, PAGE_COUNT), {{92, BUTTON_Y}, {96, BUTTON_H}},
                              10, MUTED);
        label->set_name("PageLabel");
        label->set_horizontal_alignment(engine::HAlign::CENTER);
        Button* next = _button(p, "下一页 >", {{192, BUTTON_Y}, {74, BUTTON_H}}, [this] { command.emit("ach_next"); },
                               "SecondaryButton");
        next->set_name("NextPage");
        next->set_disabled(page >= PAGE_COUNT - 1);
        back = _button(p, "返回", {{W - 14 - 84, BUTTON_Y}, {84, BUTTON_H}}, [this] { command.emit("close_records"); },
                       "SecondaryButton");
    } else {
        const nlohmann::ordered_json& rec = profile.records;
        // 1. The totals.
        _center(engine::format("已完成 %lld 日  ·  累计 %lld 秒  ·  勋章 %d/%d", static_cast<long long>(profile.days),
                               static_cast<long long>(profile.total_play_seconds), earned_count, MEDAL_COUNT),
                40, 10, MUTED)
            ->set_name("Totals");
        // 2. The best day.
        _paper_strip(p, {{14, 56}, {W - 28, 24}});
        _label(p, "最高结算", {{22, 59}, {52, 18}}, 10, INK)->set_name("BestCaption");
        // No info texts are passed, so these cells get plain tooltips and not popovers. Missing
        // records read 0.
        _currency_row({{78, 59}, {W - 96, 18}},
                      {rf::whole(rec, "gold", 0), rf::whole(rec, "stars", 0), rf::whole(rec, "plumes", 0)}, INK);
        // 3. The counts.
        _center(engine::format("最高采完 %lld 只  ·  单拍最高 %lld 只  ·  击破领主 %lld",
                               static_cast<long long>(rf::whole(rec, "finished", 0)),
                               static_cast<long long>(rf::whole(rec, "group", 0)),
                               static_cast<long long>(rf::whole(rec, "leaders", 0))),
                84, 10, INK)
            ->set_name("Counts");
        // 4. The codex: four by two slots; the popover stands near the slot pressed.
        _dark_strip(p, {{18, 102}, {W - 36, 48}});
        const auto slot_style = _flat(Color::hex("325d4ccc"), GOLD, 2, 1, 0);
        // Both idle states are fully transparent and let the dark strip show through; hover,
        // pressed and focus share the one visible frame.
        const auto no_face = _flat(Color{0, 0, 0, 0}, Color{0, 0, 0, 0}, 0, 0, 0);
        // The copy is what the slot handlers capture. They run after this call has returned, when
        // the profile reference may no longer be valid, and the popover then agrees with the
        // counts drawn here.
        const Codex codex = profile.codex;
        for (int n = 0; n < 8; ++n) {
            // The position in the grid comes from n, while counts, names and icons are looked up
            // by kind. Mixing the two would put one species' numbers under another.
            const int kind = CODEX_ORDER[size_t(n)];
            const int col = n % 4, row = n / 4;
            // A list too short to hold this species reads as a count of 0.
            const int64_t count = size_t(kind) < codex.completed.size() ? codex.completed[size_t(kind)] : 0;
            const int tier = Progression::codex_tier_for(kind, count);
            auto* slot = p->make_child<Button>(engine::format("CodexSlot_%d", kind));
            slot->set_rect({{22 + 96.0 * col, 106 + 20.0 * row}, {95, 18}});
            slot->set_cursor_shape(engine::CursorShape::POINTING_HAND);
            slot->set_focus_mode(engine::FocusMode::ALL);
            slot->add_theme_stylebox_override("normal", no_face);
            slot->add_theme_stylebox_override("disabled", no_face);
            for (const char* s : {"hover", "pressed", "focus"}) slot->add_theme_stylebox_override(s, slot_style);
            _icon(slot, SpriteArt::drop_icon_path(kind), {{3, 2}, {13, 13}});
            Label* name = _label(slot, engine::format("%s %lld", std::string(Progression::ANIMALS[size_t(kind)]).c_str(),
                                                      static_cast<long long>(count)),
                                 {{19, 0}, {52, 18}}, 10, PAPER);
            name->set_ellipsis(true);
            Label* star = _label(slot, engine::format("★%d", tier), {{70, 0}, {22, 18}}, 10,
                                 tier > 0 ? GOLD_BRIGHT : Color::hex("8ca196"));
            star->set_horizontal_alignment(engine::HAlign::RIGHT);
            star->set_name("Tier");
            // The anchor is in stage coordinates: 74 is the panel's 26, the row's 22 and 26 into
            // the slot. The rows give y 146 and 166, both past 140, so show_info_popover puts the
            // bubble above the anchor.
            const Vec2 anchor{74 + 96.0 * col, 146 + 20.0 * row};
            slot->pressed.connect(
                [this, codex, kind, anchor] {
                    const CodexInfo ci = Progression::codex_info_from(codex, kind);
                    show_info_popover(ci.title, ci.body, anchor);
                },
                slot->alive_token());
        }
        // 5. One line under the codex.
        const std::vector<int64_t> gold = rf::list(rec, "partner_gold", 3);
        const bool any_gold = std::any_of(gold.begin(), gold.begin() + 3, [](int64_t g) { return g > 0; });
        Label* line = nullptr;
        // The first case that applies wins: partner gold, then a festival clear, then a leader
        // time, then the general hint. The partner line already includes the fastest clear, so
        // that figure is not lost when gold takes precedence.
        if (any_gold) {
            line = _center(partner_line(rec, gold), 156, 9, BONUS_GREEN);
        } else if (rf::find(rec, "festival_day") != nullptr) {
            const int64_t fday = rf::whole(rec, "festival_day", 0);
            line = _center(engine::format("最快单季 %lld 日通关（首通第 %lld 日） · 点击物种查图鉴加成",
                                          static_cast<long long>(rf::whole(rec, "best_season_clear", fday)),
                                          static_cast<long long>(fday)),
                           156, 10, INK);
        } else if (const nlohmann::ordered_json* lt = rf::find(rec, "leader_time"); lt && lt->is_number()) {
            line = _center(engine::format("三阶领主最快 %.2f 秒 · 点击物种查图鉴加成与特性", lt->get<double>()), 156, 10,
                           MUTED);
        } else {
            line = _center("点击上方物种可查看图鉴 Ⅱ~Ⅳ 阶产值加成与 Ⅳ 阶特性", 156, 10, MUTED);
        }
        line->set_name("RecordsLine");
        line->set_ellipsis(true);
        // 6. The buttons.
        Button* reset = _button(p, "重置存档", {{14, BUTTON_Y}, {84, BUTTON_H}}, [this] { command.emit("reset"); },
                                "DangerGhostButton");
        reset->set_name("ResetSave");
        reset->set_tooltip("清空当前存档重新开始");
        back = _button(p, "返回", {{W - 14 - 84, BUTTON_Y}, {84, BUTTON_H}}, [this] { command.emit("close_records"); },
                       "SecondaryButton");
    }
    back->set_name("Back");
    // This runs on every build, so a page turn or a tab switch also brings the focus back to this
    // button.
    back->grab_focus();
}

}  // namespace wendleby
