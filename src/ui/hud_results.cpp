// The results screen that closes every workday: the products, the day's income with the gold counting up,
// the balance, the breakdown, the partners' shares, the next goal, the tool row, the festival switch and
// the way on. Also the currency row (shared with the records) and the tool slot.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/scene_tree.hpp"
#include "engine/text.hpp"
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

namespace {

constexpr std::array<std::string_view, 3> PARTNER_SHORT = {"犬", "猫", "鸟"};
constexpr std::array<std::string_view, 3> PARTNER_FULL = {"牧羊犬", "谷仓猫", "牧场小鸟"};
const Color GREEN = Color::hex("285c42");
const Color AMBER = Color::hex("9b5808");

// The position is on the stage and the size is the panel's; the coordinates in show_results are
// relative to the panel, so W is 412.
constexpr Rect2 PANEL{{34, 10}, {412, 248}};
constexpr double LINE_H = 14;  // the breakdown, partner and hint lines (text size 10)

// Empty parts are skipped and the separator goes in only between two parts, so callers can append
// optional pieces without checking what came before: "A", "" and "B" give "A · B".
void append_part(std::string& line, std::string_view part) {
    if (part.empty()) return;
    if (!line.empty()) line += " · ";
    line += part;
}

// "续时 +3s" for 2.96, "续时 +2.5s" for 2.5; nothing below half a second.
std::string extra_seconds_part(double s) {
    // Written as a negation so that a NaN is dropped as well, since every comparison with it is
    // false.
    if (!(s >= 0.5)) return {};
    const double whole = std::round(s);
    // The whole number is used when it is within 0.05 of the value: 2.94 is 0.06 from 3 and shows
    // as +2.9s. At exactly 0.5 the text is +0.5s.
    if (std::abs(s - whole) > 0.05) return engine::format("续时 +%.1fs", s);
    return engine::format("续时 +%llds", static_cast<long long>(whole));
}

}  // namespace

// --- building blocks ---

engine::Panel* Hud::_paper_strip(Control* parent, const Rect2& rect) {
    engine::Panel* p = _panel(parent, rect, _nine(TEX_PANEL_PAPER, 4));
    p->set_name("PaperStrip");
    return p;
}

engine::Panel* Hud::_dark_strip(Control* parent, const Rect2& rect) {
    engine::Panel* p = _panel(parent, rect, _flat(Color::hex("24473a"), Color::hex("142b22"), 2, 1));
    p->set_name("DarkStrip");
    return p;
}

// Draws into the current panel, so the modal must be built first. Each pair is a species index and
// its count, shown in the order given.
void Hud::_draw_result_products(const std::vector<std::pair<int, int64_t>>& items) {
    Control* p = panel.get();
    if (!p) return;
    if (items.empty()) {
        if (Label* l = _center("今日暂无产出", 33, 12, MUTED)) l->set_name("NoProducts");
        return;
    }
    constexpr double SLOT_W = 90, ROW_Y = 25, ROW_H = 17;
    engine::TextEngine& te = engine::text_engine();
    // The first four pairs make one row, any further pairs a second row below it.
    const size_t first = std::min<size_t>(4, items.size());
    for (const auto& [begin, end, y] : {std::tuple<size_t, size_t, double>{0, first, ROW_Y},
                                        std::tuple<size_t, size_t, double>{first, items.size(), ROW_Y + ROW_H}}) {
        // With four products or fewer the second range is empty and no row is laid out for it.
        if (begin >= end) continue;
        // Each row is centred by its own number of slots: three in a panel 412 wide start at (412
        // - 270) / 2 = 71.
        const double x0 = std::round((p->size().x - double(end - begin) * SLOT_W) / 2);
        for (size_t i = begin; i < end; ++i) {
            const auto [kind, count] = items[i];
            // An index outside the eight species is pulled to the nearest valid one, because it is
            // used to look up the name and the icon.
            const int k = std::clamp(kind, 0, 7);
            const std::string text = engine::format("%s %lld", std::string(Progression::ANIMALS[size_t(k)]).c_str(),
                                                    static_cast<long long>(count));
            auto* slot = p->make_child<Control>(engine::format("Product_%d", k));
            slot->set_rect({{x0 + double(i - begin) * SLOT_W, y}, {SLOT_W, ROW_H}});
            slot->set_mouse_filter(MouseFilter::IGNORE);
            // The icon and its label sit centred in the slot.
            const double content = 14 + 3 + std::min(SLOT_W - 17, te.text_width(text, 12));
            // A text 43 wide makes the content 14 + 3 + 43 = 60, so the icon starts at 15 and the
            // label at 32. Longer texts are counted as at most 73 and end in an ellipsis.
            const double cx = std::round((SLOT_W - content) / 2);
            _icon(slot, SpriteArt::drop_icon_path(k), {{cx, 1}, {14, 14}});
            Label* l = _label(slot, text, {{cx + 17, 0}, {SLOT_W - 17 - cx, ROW_H}}, 12, INK);
            l->set_ellipsis(true);
        }
    }
}

// Returns the amount labels so that the caller can animate them; all three are null when there is
// no panel. Bounds are relative to the panel. The info texts are optional and decide for each cell
// between a button that opens a popover and a plain tooltip.
std::array<Label*, 3> Hud::_currency_row(const Rect2& bounds, const std::array<int64_t, 3>& values, Color color,
                                         const std::array<InfoText, 3>* infos) {
    std::array<Label*, 3> labels{};
    Control* p = panel.get();
    if (!p) return labels;
    const double cell_w = bounds.size.x / 3;
    // Popovers are placed on the stage, while the cells are laid out inside the panel, so their
    // anchors need this offset.
    const Vec2 stage_origin_of_panel = modal_bounds.position;
    for (size_t i = 0; i < 3; ++i) {
        const double x = std::round(bounds.position.x + cell_w * double(i));
        // The right edge is rounded the same way as the next cell's left edge, so the cells meet
        // without gaps or overlaps. Bounds at x 78 with width 332 start cells at 78, 189 and 299,
        // and the last runs to 410.
        const double next = i == 2 ? bounds.position.x + bounds.size.x : std::round(bounds.position.x + cell_w * double(i + 1));
        const double w = next - x;
        const double icon_y = bounds.position.y + std::round((bounds.size.y - 14) / 2);
        _icon(p, CURRENCY_ICONS[i], {{x, icon_y}, {14, 14}});
        const std::string amount = engine::format("%lld", static_cast<long long>(values[i]));
        Label* l = _label(p, amount, {{x + 17, bounds.position.y}, {std::max(0.0, w - 19), bounds.size.y}}, 12, color);
        l->set_name(engine::format("Amount_%zu", i));
        l->set_ellipsis(true);
        labels[i] = l;
        const InfoText* info = infos ? &(*infos)[i] : nullptr;
        if (info && !info->empty()) {
            // A transparent, flat cover over the cell that explains the currency.
            auto* cover = p->make_child<Button>(engine::format("CurrencyInfo_%zu", i));
            cover->set_rect({{x, bounds.position.y}, {std::max(0.0, w - 2), bounds.size.y}});
            auto none = _flat(Color{0, 0, 0, 0}, Color{0, 0, 0, 0}, 0, 0, 0);
            // Every state gets the transparent style, or the theme's button face would cover the
            // icon and the amount.
            for (const char* s : {"normal", "hover", "pressed", "disabled", "focus"}) cover->add_theme_stylebox_override(s, none);
            // The cover takes no focus, so the arrow and tab keys do not stop on the currencies.
            cover->set_focus_mode(engine::FocusMode::NONE);
            cover->set_cursor_shape(engine::CursorShape::POINTING_HAND);
            cover->set_tooltip(info->tooltip);
            const std::string title = info->title.empty() ? std::string(CURRENCY_NAMES[i]) : info->title;
            // Title and body are copied into the handler, which runs long after the array behind
            // infos may be gone.
            const std::string body = info->body;
            const Vec2 anchor = stage_origin_of_panel + Vec2{x + 12, bounds.position.y};
            cover->pressed.connect([this, title, body, anchor] { show_info_popover(title, body, anchor); },
                                   cover->alive_token());
        } else {
            // A label has to receive the mouse to show its tooltip. The tooltip also gives the
            // full amount when the ellipsis has cut it.
            l->set_mouse_filter(MouseFilter::STOP);
            l->set_tooltip(engine::format("%s %s", std::string(CURRENCY_NAMES[i]).c_str(), amount.c_str()));
        }
    }
    return labels;
}

// A press does one of two things: an unlocked tool that is not equipped is selected, and the
// equipped tool or a locked one is explained. Either callback may be empty.
Button* Hud::_add_tool_slot(Control* parent, const Rect2& bounds, int tid, bool unlocked, bool active,
                            std::function<void()> on_select, std::function<void()> on_inspect) {
    auto* b = parent->make_child<Button>(engine::format("ToolSlot_%d", tid));
    b->set_rect(bounds);
    b->set_theme_type_variation("ToolSlotButton");
    b->set_toggle_mode(true);
    // The initial state is set without a signal, so that drawing the row does not count as
    // choosing a tool.
    b->set_pressed_no_signal(active);
    b->set_cursor_shape(engine::CursorShape::POINTING_HAND);
    b->set_focus_mode(engine::FocusMode::ALL);
    if (!unlocked) b->set_modulate({0.75f, 0.78f, 0.74f, 0.72f});
    const engine::TextureRegion icon = tool_icon(tid);
    auto* t = b->make_child<engine::TextureRect>("ToolIcon");
    t->set_rect({{std::round((bounds.size.x - 14) / 2), std::round((bounds.size.y - 14) / 2)}, {14, 14}});
    t->set_stretch(engine::TextureRect::Stretch::KEEP_ASPECT_CENTERED);
    t->set_texture(icon.texture, icon.src);
    t->set_mouse_filter(MouseFilter::IGNORE);
    if (!unlocked) t->set_modulate({0.55f, 0.58f, 0.55f, 0.45f});
    // The handler looks the button up through this reference and checks it, instead of holding a
    // raw pointer to it.
    NodeRef<Button> self(b);
    b->pressed.connect(
        [self, unlocked, active, on_select = std::move(on_select), on_inspect = std::move(on_inspect)] {
            if (unlocked && !active) {
                if (on_select) on_select();
                return;
            }
            // The equipped tool is never toggled off and a locked one is only explained.
            if (Button* s = self.get()) s->set_pressed_no_signal(active);
            if (on_inspect) on_inspect();
        },
        b->alive_token());
    return b;
}

// --- the screen ---

void Hud::show_results(const ResultsInfo& info) {
    const Plan& plan = info.plan;
    const Breakdown& bd = plan.breakdown;
    // 1. The frame.
    const char* title = info.festival && info.festival_won ? "庆典通关！" : (info.festival ? "庆典收获" : "今日收获");
    Control* p = _modal(PANEL, title, false, "results");
    if (!p) return;
    // Read straight after _modal and kept, since the step that counts the gold up depends on it
    // further down.
    const bool refresh = _last_modal_was_refresh;
    const double W = PANEL.size.x;
    // 2, 3. The corner badge and the share button.
    if (info.new_record) {
        engine::Panel* badge = _panel(p, {{W - 60, 8}, {48, 16}}, _nine(TEX_PANEL_PAPER, 4, Color::hex("fff4c8")));
        badge->set_name("NewRecordBadge");
        Label* l = _label(badge, "新纪录", {{0, 0}, {48, 16}}, 10, AMBER);
        l->set_horizontal_alignment(engine::HAlign::CENTER);
    }
    if (plan.taptap_social) {
        Button* share = _button(p, "分享收获", {{12, 8}, {58, 16}}, [this] { command.emit("taptap_share"); },
                                "LightGhostButton");
        share->set_name("TapTapShare");
        share->add_theme_font_size_override("font_size", 10);
    }
    // 4. The products.
    std::vector<std::pair<int, int64_t>> items;
    // Species without stock are left out, so an empty day passes an empty list and gets the line
    // saying that nothing was produced.
    for (int k = 0; k < 8; ++k)
        if (info.stock[size_t(k)] > 0) items.emplace_back(k, info.stock[size_t(k)]);
    _draw_result_products(items);
    // 5. The income on a paper strip.
    const double strip_y = 61;
    _paper_strip(p, {{12, strip_y}, {W - 24, 24}});
    _label(p, "入账", {{20, strip_y + 3}, {30, 18}}, 12, INK)->set_name("IncomeCaption");
    const std::array<Label*, 3> income =
        _currency_row({{56, strip_y + 3}, {W - 76, 18}}, info.payout, INK, &plan.currency_infos);
    // 6. The gold counts up on a full build.
    const int64_t gold = info.payout[0];
    // The row already shows the final amount, so skipping the animation needs no other work. It is
    // skipped for instant UI, for a refresh, for zero gold and when the label is missing.
    if (!instant_ui_anim && !refresh && gold > 0 && income[0]) {
        Label* label = income[0];
        // The text is cleared by hand because the tween waits 0.1 seconds, during which the full
        // amount would otherwise be visible.
        label->set_text("0");
        NodeRef<Label> target(label);
        auto tw = label->create_tween();
        tw->tween_method<double>(
              [target](double v) {
                  // The label is checked at each step, as it may be gone before the 0.6 seconds
                  // are over. Rounding makes the last step land on the exact amount.
                  if (Label* l = target.get()) l->set_text(engine::format("%lld", static_cast<long long>(std::llround(v))));
              },
              0.0, double(gold), 0.6)
            .set_trans(engine::Trans::CUBIC)
            .set_ease(engine::Ease::OUT)
            .set_delay(0.1);
        ui_anim_tween = tw;
    }
    // 7. The balance.
    const double bal_y = strip_y + 27;
    _label(p, "余额", {{20, bal_y}, {30, 18}}, 12, MUTED)->set_name("BalanceCaption");
    _currency_row({{56, bal_y}, {W - 76, 18}}, {info.wallet.coins, info.wallet.stars, info.wallet.plumes}, MUTED,
                  &plan.currency_infos);
    // 8. The breakdown.
    double y = bal_y + 24;
    {
        std::string line;
        if (bd.base > 0) append_part(line, "基础 " + _short_num(bd.base));
        // The group bonus comes from the breakdown when it has one and otherwise from the day's
        // own figure, so the two are not added together.
        const int64_t group = bd.group > 0 ? bd.group : info.group_bonus;
        if (group > 0) append_part(line, "群收 +" + _short_num(group));
        if (bd.fever > 0) append_part(line, "狂热 +" + _short_num(bd.fever));
        if (bd.leader > 0) append_part(line, "领主倍增 +" + _short_num(bd.leader));
        append_part(line, extra_seconds_part(bd.extra_seconds));
        if (info.new_achievements > 0) append_part(line, engine::format("新勋章 +%d", info.new_achievements));
        if (!line.empty()) {
            Label* l = _center(line, y, 10, INK);
            l->set_name("Breakdown");
            l->set_ellipsis(true);
        }
    }
    // The line's room is used up even when the breakdown is empty, so the lines below do not jump
    // from day to day.
    y += LINE_H;
    // 9. The partners.
    if (bd.partner_mvp >= 0) {
        std::string items_line;
        for (size_t i = 0; i < 3; ++i) {
            if (bd.partner_gold[i] <= 0) continue;
            append_part(items_line, engine::format("%s %s(%d%%)", std::string(PARTNER_SHORT[i]).c_str(),
                                                   _short_num(bd.partner_gold[i]).c_str(), bd.partner_pct[i]));
        }
        if (!items_line.empty()) {
            const std::string line = "伙伴：" + items_line + " · ★MVP " +
                                     std::string(PARTNER_FULL[size_t(std::clamp(bd.partner_mvp, 0, 2))]);
            Label* l = _center(line, y, 10, GREEN);
            l->set_name("PartnerLine");
            l->set_ellipsis(true);
        }
        y += LINE_H;  // the room stays when no partner earned gold
    }
    // 10. The next goal.
    {
        std::string hint;
        Color color = MUTED;
        const std::string gate = plan.seal.gate_name;
        // Only one message fits, and the first match wins: a notice, a seal that is ready, a
        // festival that was won, the goal of a festival that was not, and last the ordinary
        // progress towards upgrades and the next seal.
        if (!info.notice.empty()) {
            hint = info.notice;
            color = INK;
        } else if (plan.seal.ready) {
            hint = engine::format("✨ %s 已达标！前往牧场科技手动破锁", gate.empty() ? "新星环" : gate.c_str());
            color = AMBER;
        } else if (info.festival && info.festival_won) {
            hint = "🎉 大丰收庆典达标通关！可继续留在本档冲击全科技与全成就";
            color = GREEN;
        } else if (info.festival) {
            const std::string goal = _short_num(plan.festival_goal);
            hint = engine::format("庆典目标：单局 %s 金（本局 %s / %s）", goal.c_str(), _short_num(gold).c_str(),
                                  goal.c_str());
            color = AMBER;
        } else {
            // Both parts are optional and joined by append_part. If neither applies the hint stays
            // empty and no label is made.
            if (plan.affordable_count > 0) append_part(hint, engine::format("可升级 %d 项科技", plan.affordable_count));
            if (!plan.seal.all_done && !plan.seal.text.empty())
                append_part(hint, engine::format("%s：%s", gate.empty() ? "下环" : gate.c_str(), plan.seal.text.c_str()));
            color = plan.affordable_count > 0 ? GREEN : MUTED;
        }
        if (!hint.empty()) {
            Label* l = _center(hint, y, 10, color);
            l->set_name("Hint");
            l->set_ellipsis(true);
        }
    }
    // 11, 12. The tool row and the festival switch on one line.
    const double row_y = 176;
    const double switch_w = 100;
    // With a single tool there is nothing to choose, so the row is left out. Once it appears it
    // shows all four slots, the locked ones dimmed.
    const bool tools = plan.tool_ids.size() > 1;
    if (tools) {
        _label(p, "出战工具", {{14, row_y}, {44, 20}}, 10, MUTED)->set_name("ToolCaption");
        const int equipped = plan.tool_index;
        for (int i = 0; i < 4; ++i) {
            const bool unlocked = std::find(plan.tool_ids.begin(), plan.tool_ids.end(), i) != plan.tool_ids.end();
            const bool active = i == equipped;
            const InfoText ti = Progression::tool_info(i, unlocked, active);
            // The slots start at 60, 86, 112 and 138, each 22 wide with a gap of 4.
            const Rect2 r{{60 + 26.0 * i, row_y}, {22, 20}};
            // The anchor is the middle of the slot's top edge on the stage. With the modal at (34,
            // 10) the first slot gives (105, 186), so the popover opens upwards and ends at 180,
            // above the tool row.
            const Vec2 anchor = modal_bounds.position + Vec2{r.position.x + r.size.x / 2, r.position.y};
            Button* slot = _add_tool_slot(
                p, r, i, unlocked, active, [this, i] { plan_changed.emit("tool", i); },
                [this, ti, anchor] { show_info_popover(ti.title, ti.body, anchor); });
            slot->set_tooltip(ti.tooltip);
        }
        // The name starts at 60 + 78 + 22 + 6 = 166 and has 234 to the margin. With the festival
        // switch it gets half, 117, and ends at 283, short of the switch at 300.
        const double name_x = 60 + 26.0 * 3 + 22 + 6;
        double room = W - 12 - name_x;
        if (plan.festival) room = std::floor(room / 2);
        // The name lookup needs a valid index even when the equipped index is outside the four
        // slots; in that case no slot is marked active.
        const int idx = std::clamp(equipped, 0, 3);
        Label* name = _label(p, Progression::TOOLS[size_t(idx)], {{name_x, row_y}, {room, 20}}, 10, INK);
        name->set_name("ToolName");
        name->set_ellipsis(true);
    }
    if (plan.festival) {
        const bool on = plan.festival_on;
        Button* sw = _button(p, on ? "庆典模式：开" : "庆典模式：关", {{W - 12 - switch_w, row_y}, {switch_w, 20}},
                             [this] { command.emit("festival"); }, on ? "PrimaryButton" : "LightGhostButton");
        sw->set_name("FestivalSwitch");
        sw->add_theme_font_size_override("font_size", 10);
        sw->set_tooltip("90 秒全物种入场，单局达 1,500 万金即通关（点击切换）");
    }
    // 13. The way on.
    struct Nav {
        const char* name;
        const char* caption;
        const char* cmd;
        const char* variation;
        double weight;
    };
    std::vector<Nav> nav = {{"MainMenu", "主菜单", "menu", "LightGhostButton", 1.0},
                            {"Records", "档案", "records", "SecondaryButton", 1.0}};
    // Added between the fixed entries, because the order of the list is the order on screen and of
    // the arrow keys.
    if (plan.pilgrimage_unlocked) nav.push_back({"Pilgrimage", "巡礼", "pilgrimage", "SecondaryButton", 1.0});
    nav.push_back({"Cultivation", "牧场科技", "shop", "SecondaryButton", 1.3});
    nav.push_back({"StartNext", "再来一局", "start", "PrimaryButton", 1.5});
    constexpr double GAP = 6, NAV_Y = 212, NAV_H = 24;
    double weights = 0;
    for (const Nav& n : nav) weights += n.weight;
    // The gaps are taken off before sharing out the width: four buttons leave 412 - 24 - 18 = 370
    // for weights of 4.8 in total.
    const double avail = W - 24 - GAP * double(nav.size() - 1);
    double x = 12;
    Button* start = nullptr;
    Button* before = nullptr;
    for (size_t i = 0; i < nav.size(); ++i) {
        const Nav& n = nav[i];
        // The last button takes what is left, which absorbs the rounding of the others. With four
        // buttons the widths are 77, 77 and 100, and the last runs from 284 to 400, 116 wide.
        const double w = i + 1 == nav.size() ? W - 12 - x : std::round(avail * n.weight / weights);
        const std::string cmd = n.cmd;
        Button* b = _button(p, n.caption, {{x, NAV_Y}, {w, NAV_H}}, [this, cmd] { command.emit(cmd); }, n.variation);
        b->set_name(n.name);
        x += w + GAP;
        // The arrow keys walk the row.
        if (before) {
            before->set_focus_neighbor(engine::SIDE_RIGHT, b);
            b->set_focus_neighbor(engine::SIDE_LEFT, before);
        }
        before = b;
        const std::string_view name = n.name;
        if (name == "Pilgrimage" && plan.can_pilgrimage) _add_seal_badge(b, "可换季");
        if (name == "Cultivation") {
            // A seal that is ready outranks the number of affordable upgrades, as it does in the
            // hint. The number is capped at 99 to keep the badge short.
            if (plan.seal.ready)
                _add_seal_badge(b, "可破锁");
            else if (plan.affordable_count > 0)
                _add_seal_badge(b, engine::format("可升%d", std::min(plan.affordable_count, 99)));
        }
        if (name == "StartNext") start = b;
    }
    // 14. The focus keeps the player going.
    if (start) start->grab_focus();
}

}  // namespace wendleby
