// The festival ceremony: the first won festival day of a season, the harvest seals a pilgrimage would pay
// now and the season it would bring, with the choice to stay or to set out.
#include "engine/utf8.hpp"
#include "ui/hud.hpp"

namespace wendleby {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::Rect2;

namespace {

// Position and size of the modal. Everything below is placed in the panel's own coordinates, so W
// is 392, and the lowest row (the buttons, 196 to 222) has to stay inside the height of 238.
constexpr Rect2 PANEL{{44, 16}, {392, 238}};
const Color GREEN = Color::hex("285c42");
const Color MINT = Color::hex("9ee7c0");

}  // namespace

// Looks at the first character alone, so a name with more text after 秋 still gives 2. Other names,
// the empty one included, give 0; the result stays within 0 to 3, which the caller relies on when
// it indexes SEASON_ICONS.
int Hud::_season_icon_index(std::string_view season_name) {
    size_t pos = 0;
    // An empty name is never decoded; U'\0' stands in for it and falls through to the default
    // case.
    const char32_t first = season_name.empty() ? U'\0' : engine::utf8_decode(season_name, pos);
    switch (first) {
        case U'夏': return 1;
        case U'秋': return 2;
        case U'冬': return 3;
        default: return 0;
    }
}

// Builds the whole screen from info and changes no progress itself: the two buttons just emit a
// command, and whoever handles it carries out the choice.
void Hud::show_festival_ceremony(const CeremonyInfo& info) {
    Control* p = _modal(PANEL, "大丰收庆典 · 通关！", false, "ceremony");
    // Without a panel nothing is built and the focus stays where it was.
    if (!p) return;
    const double W = PANEL.size.x;
    // The clear, on paper.
    _paper_strip(p, {{12, 18}, {W - 24, 40}});
    // season_count is counted from zero here, so 0 is shown as season 1.
    _center(engine::format("第 %lld 季 · %s  达成大丰收通关！", static_cast<long long>(info.season_count + 1),
                           info.season_name.c_str()),
            21, 12, INK)
        ->set_name("ClearLine");
    _center(engine::format("庆典产值 %s 金（目标 %s） · 本季用时 %lld 日", _short_num(info.festival_gold).c_str(),
                           _short_num(info.festival_goal).c_str(), static_cast<long long>(info.season_days)),
            38, 10, GREEN)
        ->set_name("GoldLine");
    // The seals and the next season, on a dark strip split by a rule.
    const Rect2 strip{{12, 64}, {W - 24, 100}};
    _dark_strip(p, strip);
    // Rounded so that the one-pixel rule sits on a whole pixel. The strip is 368 wide, half is
    // 184, and the rule lands at x = 196.
    const double half = std::round(strip.size.x / 2);
    auto* rule = p->make_child<engine::ColorRect>("Rule", Color::hex("466e5c"));
    rule->set_rect({{strip.position.x + half, strip.position.y + 6}, {1, strip.size.y - 12}});
    rule->set_mouse_filter(engine::MouseFilter::IGNORE);
    const PilgrimagePreview& pv = info.preview;
    // The left column runs from x = 20 for 170, ending at 190, six short of the rule.
    const double lx = strip.position.x + 8, ly = strip.position.y + 6, lw = half - 14;
    _icon(p, HARVEST_SEAL_ICON, {{lx, ly + 1}, {14, 14}});
    _label(p, engine::format("巡礼预计 +%lld 丰收印记", static_cast<long long>(pv.total)), {{lx + 18, ly}, {lw - 18, 16}},
           12, GOLD_BRIGHT)
        ->set_name("SealTotal");
    // The terms and the total are both taken ready-made from the preview; nothing is added up
    // here, so they agree only as far as the preview does.
    const std::string terms1 =
        engine::format("通关 +%lld · 余币 +%lld · 速通 +%lld", static_cast<long long>(pv.base),
                       static_cast<long long>(pv.coins_bonus), static_cast<long long>(pv.speed_bonus));
    const std::string terms2 = engine::format("余星 +%lld · 余羽 +%lld · 星核 ×%.2f", static_cast<long long>(pv.stars_bonus),
                                              static_cast<long long>(pv.plumes_bonus), pv.sc8_mult);
    int n = 0;
    // n counts the rows: with ly = 70 the two lines sit at y = 94 and 110, clear of the keep line
    // at 138.
    for (const std::string* t : {&terms1, &terms2}) {
        Label* l = _label(p, *t, {{lx, ly + 24 + 16.0 * n++}, {lw, 14}}, 10, PAPER);
        l->set_name("SealTerms");
        l->set_ellipsis(true);
    }
    Label* keep = _label(p, "印记永久保留，强化 12 枚星核", {{lx, ly + 68}, {lw, 14}}, 10, MINT);
    keep->set_name("SealKeep");
    keep->set_ellipsis(true);
    // The right column mirrors the left: rx = 205 and rw = 168, so it ends at 373, inside the
    // strip's edge at 380.
    const double rx = strip.position.x + half + 9, rw = strip.size.x - half - 16;
    const int season = _season_icon_index(info.next_season_name);
    engine::TextureRect* icon = _icon(p, SEASON_ICONS[size_t(season)], {{rx, ly + 1}, {14, 14}});
    icon->set_name("SeasonIcon");
    Label* next = _label(p, engine::format("下季轮转：%s", info.next_season_name.c_str()), {{rx + 18, ly}, {rw - 18, 16}},
                         12, MINT);
    next->set_name("NextSeason");
    next->set_ellipsis(true);
    // Wrapped inside its box, which clips what would not fit.
    auto* box = p->make_child<Control>("SummaryBox");
    box->set_rect({{rx, ly + 24}, {144, 54}});
    box->set_mouse_filter(engine::MouseFilter::IGNORE);
    box->set_clip_children(true);
    Label* summary = _label(box, info.next_season_summary, {{0, 0}, {144, 54}}, 10, PAPER);
    summary->set_name("NextSummary");
    summary->set_vertical_alignment(engine::VAlign::TOP);
    summary->set_autowrap(true);
    // The tip and the choice; the focus starts on staying, which keeps the season's progress.
    Label* tip = _center("可先留在本季冲刺全星环/全成就，随时从结算或主菜单开启巡礼", 172, 10, INK);
    tip->set_name("Tip");
    tip->set_ellipsis(true);
    constexpr double BW = 132, BH = 26, GAP = 12, BY = 196;
    // Centres the pair with its gap: 2 * 132 + 12 = 276, so bx = 58 and the second button starts
    // at 202.
    const double bx = std::round((W - (2 * BW + GAP)) / 2);
    Button* stay = _button(p, "留在当前季", {{bx, BY}, {BW, BH}}, [this] { command.emit("ceremony_stay"); },
                           "SecondaryButton");
    stay->set_name("CeremonyStay");
    Button* go = _button(p, "开启换季巡礼", {{bx + BW + GAP, BY}, {BW, BH}},
                         [this] { command.emit("ceremony_pilgrimage"); }, "PrimaryButton");
    go->set_name("CeremonyPilgrimage");
    stay->grab_focus();
}

}  // namespace wendleby
