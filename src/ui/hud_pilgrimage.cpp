// The pilgrimage screen: the season tab (this season against the next, the seals a pilgrimage would pay
// now, what it resets and keeps, the two-step confirmation) and the cores tab (the twelve star cores,
// the selected one's detail and its purchase). The tab, the selection and the armed confirmation are the
// controller's: they come in as arguments.
#include "data/medals.hpp"
#include "data/progression.hpp"
#include "data/seasons.hpp"
#include "engine/utf8.hpp"
#include "ui/hud_screens.hpp"

namespace wendleby {

using engine::Color;
using engine::Rect2;
using screens::cut;

namespace {

constexpr double PANEL_W = 440;
const Color AMBER = Color::hex("9b5808");
const Color RED = Color::hex("8d362c");
const Color GREEN = Color::hex("285c42");

long long ll(int64_t v) { return static_cast<long long>(v); }

std::string_view season_icon(int id) { return Hud::SEASON_ICONS[size_t(((id % 4) + 4) % 4)]; }

std::string_view core_icon(std::string_view id) {
    const int i = Seasons::core_index(id);
    return i >= 0 && i < int(Hud::CORE_ICONS.size()) ? Hud::CORE_ICONS[size_t(i)] : Hud::HARVEST_SEAL_ICON;
}

}  // namespace

void Hud::show_pilgrimage(const Progression& profile, std::string_view tab, std::string_view selected_core,
                          bool confirm_armed, std::string_view notice_text, bool from_title) {
    engine::Control* p = _modal({{20, 12}, {PANEL_W, 246}}, "四季巡礼与星核", from_title, "pilgrimage");
    const bool season_tab = tab == "pilgrimage";
    // Tabs at the top left.
    engine::Button* tab_season =
        _button(p, "本季巡礼", {{12, 16}, {72, 22}}, [this] { command.emit("pilgrimage_tab_season"); },
                season_tab ? "PrimaryButton" : "LightGhostButton");
    tab_season->set_name("PilgrimageTabSeason");
    engine::Button* tab_cores =
        _button(p, "永久星核", {{88, 16}, {72, 22}}, [this] { command.emit("pilgrimage_tab_cores"); },
                season_tab ? "LightGhostButton" : "PrimaryButton");
    tab_cores->set_name("PilgrimageTabCores");
    for (engine::Button* b : {tab_season, tab_cores}) b->add_theme_font_size_override("font_size", 11);
    // The header at the top right, then the seal icon.
    engine::Label* header = cut(_label(p,
                                       engine::format("第 %lld 季 · %s  |  印记 %lld", ll(profile.season_count + 1),
                                                      std::string(profile.season_display_name()).c_str(),
                                                      ll(profile.season_seals)),
                                       {{166, 16}, {PANEL_W - 166 - 32, 22}}, 10, INK));
    header->set_name("PilgrimageHeader");
    header->set_horizontal_alignment(engine::HAlign::RIGHT);
    _icon(p, HARVEST_SEAL_ICON, {{PANEL_W - 12 - 16, 19}, {16, 16}})->set_name("HeaderSeal");
    engine::Button* back = _button(p, "返回", {{12, 212}, {96, 24}}, [this] { command.emit("close_submodal"); },
                                   "SecondaryButton");
    back->set_name("PilgrimageBackBtn");

    if (season_tab) {
        const SeasonRule& rule = profile.season_rule();
        const SeasonRule& next = profile.next_season_rule();
        const PilgrimagePreview preview = profile.preview_pilgrimage();
        const bool can = profile.can_pilgrimage();
        const long long season_no = ll(profile.season_count + 1);
        // This season on paper, the next on a dark panel.
        engine::Panel* now = _panel(p, {{12, 44}, {204, 86}}, screens::paper_box());
        now->set_name("SeasonNow");
        _icon(now, profile.season_count == 0 ? WHEAT_ICON : season_icon(rule.id), {{8, 7}, {16, 16}});
        cut(_label(now, engine::format("当前：第 %lld 季 · %s", season_no, std::string(rule.name).c_str()),
                   {{28, 6}, {168, 18}}, 11, INK))
            ->set_name("SeasonNowName");
        engine::Label* now_sum = _label(now, rule.summary, {{8, 28}, {188, 52}}, 9, MUTED);
        now_sum->set_autowrap(true);
        now_sum->set_vertical_alignment(engine::VAlign::TOP);
        engine::Panel* nxt = _panel(p, {{224, 44}, {204, 86}}, screens::dark_box());
        nxt->set_name("SeasonNext");
        _icon(nxt, season_icon(next.id), {{8, 7}, {16, 16}});
        cut(_label(nxt, engine::format("下季轮转：%s", std::string(next.name).c_str()), {{28, 6}, {168, 18}}, 11,
                   GOLD_BRIGHT))
            ->set_name("SeasonNextName");
        engine::Label* next_sum = _label(nxt, next.summary, {{8, 28}, {188, 52}}, 9, PAPER);
        next_sum->set_autowrap(true);
        next_sum->set_vertical_alignment(engine::VAlign::TOP);
        // What a pilgrimage pays, resets and keeps.
        engine::Panel* lines = _panel(p, {{12, 136}, {416, 52}}, screens::paper_box());
        lines->set_name("SeasonLines");
        engine::Label* first;
        if (can) {
            _icon(lines, HARVEST_SEAL_ICON, {{8, 4}, {12, 12}});
            first = _label(lines,
                           engine::format("预计结算 +%lld 印记（基础+%lld · 余币+%lld · 余星+%lld · 余羽+%lld · 速通+%lld）",
                                          ll(preview.total), ll(preview.base), ll(preview.coins_bonus),
                                          ll(preview.stars_bonus), ll(preview.plumes_bonus), ll(preview.speed_bonus)),
                           {{24, 3}, {384, 14}}, 9, AMBER);
        } else {
            first = _label(lines, "尚未通关本季大丰收庆典（在 Ⅶ 环开启庆典并单局达 1,500 万金可换季）", {{8, 3}, {400, 14}},
                           9, MUTED);
        }
        cut(first)->set_name("SeasonLine1");
        _label(lines, "换季重置：金币 / 金星 / 冠羽 / 7 环星盘等级 / 庆典开关（可由本金与传承星核补贴）",
               {{8, 18}, {400, 14}}, 9, RED)
            ->set_name("SeasonLine2");
        _label(lines,
               engine::format("永久保留：丰收印记 / 12 枚星核 / 8 物种图鉴阶数 / %d 项成就 / 生涯档案", Medals::COUNT),
               {{8, 33}, {400, 14}}, 9, GREEN)
            ->set_name("SeasonLine3");
        // The message: the armed text, else the notice, else the tip.
        std::string message;
        Color message_color = INK;
        if (confirm_armed) {
            message = engine::format("再次点击下方按钮确认换季并重置当前进度（+%lld 印记）", ll(preview.total));
            message_color = AMBER;
        } else if (!notice_text.empty()) {
            message.assign(notice_text);
        } else {
            message = "小贴士：溢流余币、余星、冠羽与 50/90 日内通关都会折算额外印记";
        }
        engine::Label* msg = cut(_center(message, 192, 10, message_color));
        msg->set_name("PilgrimageMessage");
        // The pilgrimage button. Its second press resets the season, so when armed the focus starts on
        // back: two accept presses never perform a pilgrimage.
        std::string caption;
        std::string_view variation;
        if (!can) {
            caption = "需先通关本季庆典";
            variation = "SecondaryButton";
        } else if (confirm_armed) {
            caption = engine::format("确认换季并重置 (+%lld)", ll(preview.total));
            variation = "DangerButton";
        } else {
            caption = engine::format("开启换季巡礼 (+%lld 印记)", ll(preview.total));
            variation = "PrimaryButton";
        }
        engine::Button* go = _button(p, caption, {{PANEL_W - 12 - 200, 212}, {200, 24}},
                                     [this] { command.emit("pilgrimage_confirm"); }, variation);
        go->set_name("PilgrimageBtn");
        if (!can) {
            screens::disable(go);
            screens::drop_focus(p);
        } else if (confirm_armed) {
            back->grab_focus();
        } else {
            go->grab_focus();
        }
        return;
    }

    // The cores tab.
    const std::string selected(Seasons::core_def(selected_core).empty() ? std::string_view("SC1") : selected_core);
    for (size_t i = 0; i < Seasons::CORES.size(); ++i) {
        const StarCore& core = Seasons::CORES[i];
        const std::string id(core.id);
        const int level = profile.core_level(core.id), last = Seasons::core_max_level(core.id);
        const int cost = profile.core_cost(core.id);
        const bool affordable = profile.can_buy_core(core.id);
        const bool is_selected = id == selected;
        const bool light = is_selected || level > 0;
        const Rect2 r{{12 + double(i % 3) * 84, 44 + double(i / 3) * 39}, {80, 35}};
        const Color border = affordable ? Color::hex("82c98d") : Color::hex("527464");
        auto box = is_selected ? _flat(Color::hex("fff9e2"), Color::hex("f4c95d"), 2, 2, 0)
                               : _flat(light ? Color::hex("f4ebd0") : Color::hex("243f34"), border, 2, 1, 0);
        engine::Panel* card = _panel(p, r, box);
        card->set_name("CoreBox_" + id);
        auto* strip = card->make_child<engine::ColorRect>(
            "Strip", core.color.empty() ? Color::white() : Color::hex(core.color));
        strip->set_rect({{2, 4}, {3, 27}});
        strip->set_mouse_filter(engine::MouseFilter::IGNORE);
        _icon(card, core_icon(core.id), {{8, 3}, {14, 14}});
        cut(_label(card, core.short_name, {{25, 2}, {51, 16}}, 10, light ? INK : PAPER))->set_name("Short");
        const Color cost_color = affordable ? (light ? GREEN : Color::hex("9ee7c0"))
                                            : (light ? MUTED : Color::hex("b7d4c4"));
        cut(_label(card, cost <= 0 ? std::string("已满级") : engine::format("%d印", cost), {{8, 18}, {40, 14}}, 9,
                   cost_color))
            ->set_name("Cost");
        engine::Label* lv = _label(card, engine::format("%d/%d", level, last), {{46, 18}, {30, 14}}, 9,
                                   light ? AMBER : GOLD_BRIGHT);
        lv->set_name("Level");
        lv->set_horizontal_alignment(engine::HAlign::RIGHT);
        // The invisible button over the card.
        engine::Button* hit = _button(p, "", r, [this, id] { command.emit("select_core:" + id); });
        hit->set_name("CoreCard_" + id);
        hit->set_focus_mode(engine::FocusMode::NONE);
        auto clear = _flat(Color{0, 0, 0, 0}, Color{0, 0, 0, 0}, 0, 0, 0);
        screens::set_faces(hit, {clear, clear, clear, clear, clear});
    }
    // The detail of the selected core.
    const StarCore& core = Seasons::core_def(selected);
    const int level = profile.core_level(selected), last = Seasons::core_max_level(selected);
    const int cost = profile.core_cost(selected);
    const bool can_buy = profile.can_buy_core(selected);
    engine::Panel* detail = _panel(p, {{272, 44}, {156, 128}}, screens::paper_box());
    detail->set_name("CoreDetail");
    _icon(detail, core_icon(selected), {{8, 8}, {16, 16}});
    cut(_label(detail, core.name, {{28, 7}, {120, 18}}, 11, INK))->set_name("CoreName");
    _label(detail, engine::format("当前等级：Lv%d / Lv%d", level, last), {{8, 28}, {140, 14}}, 10, AMBER)
        ->set_name("CoreLevel");
    engine::Label* desc = _label(detail, core.desc, {{8, 46}, {140, 76}}, 9, INK);
    desc->set_name("CoreDesc");
    desc->set_autowrap(true);
    desc->set_vertical_alignment(engine::VAlign::TOP);
    engine::Button* buy = _button(p, cost <= 0 ? std::string("已满级") : engine::format("强化 (%d 印记)", cost),
                                  {{272, 178}, {156, 26}}, [this, selected] { command.emit("buy_core:" + selected); },
                                  can_buy ? "PrimaryButton" : "SecondaryButton");
    buy->set_name("BuyCoreBtn");
    if (!can_buy) screens::disable(buy);
    cut(_label(p, notice_text.empty() ? std::string_view("点选左列 12 枚星核升级，效果永久跨季生效") : notice_text,
               {{116, 212}, {PANEL_W - 116 - 12, 24}}, 10, GREEN))
        ->set_name("CoresTip");
    (can_buy ? buy : back)->grab_focus();
}

}  // namespace wendleby
