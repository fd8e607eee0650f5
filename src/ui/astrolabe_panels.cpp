// The star chart's controls around and on the canvas: header (ring title, wallet, seal, recentre, back),
// canvas buttons and tip, footer (tool slots, hint, reset, start) and the detail panel of the selected node
// or seal. Built with the HUD's kit; rebuilt whole by every setup, the detail alone on every selection.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/progression.hpp"
#include "engine/scene_tree.hpp"
#include "engine/utf8.hpp"
#include "harvest/combat.hpp"
#include "harvest/gifts.hpp"
#include "ui/astrolabe.hpp"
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

// The frame spans x 6 to 328 and the detail panel 332 to 474; both run from y 33 to 237, between
// the header, which ends at 26, and the footer, which starts at 244.
constexpr Rect2 CANVAS_RECT{{6, 33}, {322, 204}};
constexpr Rect2 DETAIL_RECT{{332, 33}, {142, 204}};
const Color HEADER_TINT = Color::hex("244237");

// The name is more than a label: the rebuilds look controls up by it to put the keyboard focus
// back, so renaming a button loses its focus on the next rebuild that changes the name.
Button* sized_button(Control* parent, std::string_view name, std::string_view caption, const Rect2& rect, int size,
                     std::function<void()> action, std::string_view variation = {}) {
    Button* b = Hud::_button(parent, caption, rect, std::move(action), variation);
    b->set_name(std::string(name));
    b->add_theme_font_size_override("font_size", size);
    return b;
}

Label* wrapped(Control* parent, std::string_view name, std::string_view text, const Rect2& rect, int size, Color c) {
    Label* l = Hud::_label(parent, text, rect, size, c);
    l->set_name(std::string(name));
    l->set_vertical_alignment(engine::VAlign::TOP);
    l->set_autowrap(true);
    return l;
}

std::shared_ptr<engine::StyleBoxTexture> strip(std::string_view image, int margin, Color tint, double content) {
    auto s = Hud::_nine(image, margin, tint);
    s->set_content_margins(content, content, content, content);
    return s;
}

// A ready pip: 5 by 5, fill #f4c95d with a 1-pixel border #203e31.
void ready_pip(Control* parent, std::string_view name, Vec2 at) {
    engine::Panel* pip = Hud::_panel(parent, {at, {5, 5}}, Hud::_flat(Color::hex("f4c95d"), Color::hex("203e31"), 0, 1, 0));
    pip->set_name(std::string(name));
}

// The ring numeral of a ring name: the part before " · ".
std::string ring_numeral(int ring) {
    // Ring numbers outside 1 to 7 take the nearest end, so the index stays in range: 0 reads the
    // name of ring 1 and 9 that of ring 7.
    const std::string_view name = CatalogConstants::RING_NAMES[size_t(std::clamp(ring, 1, 7))];
    const size_t cut = name.find(" · ");
    // A name without the separator is returned whole.
    return std::string(cut == std::string_view::npos ? name : name.substr(0, cut));
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, since an empty one is found at every
// position.
std::string replace_all(std::string s, std::string_view from, std::string_view to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

// Mind the argument order: the border width comes before the corner radius here, while the kit
// takes the radius first.
std::shared_ptr<engine::StyleBoxFlat> Astrolabe::_flat(Color fill, Color border, int border_width, int corner_radius) {
    // The kit's flat box without content margins (pad 0).
    return Hud::_flat(fill, border, corner_radius, border_width, 0);
}

// Gives the focused control only if it lies inside this chart; without a tree, without a focus or
// with the focus elsewhere it gives null.
const Control* Astrolabe::focus_holder() const {
    const engine::SceneTree* t = tree();
    const Control* f = t ? t->focus_owner() : nullptr;
    return f && is_ancestor_of(f) ? f : nullptr;
}

// Needs a profile, which is dereferenced unchecked. It drops the children, builds header, canvas,
// detail frame and footer anew and then restores the focus. The detail panel stays empty until
// _rebuild_detail runs.
void Astrolabe::_rebuild_chrome() {
    // The keyboard focus stays on the control of the same name across the rebuild.
    const Control* held = focus_holder();
    // The name is copied now because the control itself is about to be freed. With no focus inside
    // the chart the start button is the choice.
    const std::string focus_name = held ? held->name() : std::string("StartBtn");
    while (child_count() > 0) child(child_count() - 1)->queue_free();
    // These point into the children just dropped. Nulling them makes canvas_size, _rebuild_detail
    // and the redraw checks take their null path until the new controls exist.
    guide_panel = nullptr;
    canvas_view = nullptr;
    detail_panel = nullptr;
    const Progression& p = *profile;

    // Background and the canvas frame.
    auto* bg = make_child<engine::ColorRect>("AstrolabeBg", Color::hex("0f1e1a"));
    bg->set_size(size());
    bg->set_mouse_filter(MouseFilter::IGNORE);

    // Header.
    Hud::_panel(this, {{0, 0}, {480, 26}}, strip(Hud::TEX_BTN_DARK, 4, HEADER_TINT, 2))->set_name("Header");
    // Drops the spaces round the dot, so "A · B" is shown as "A·B" in the 124-pixel label.
    std::string title = "星盘·" + replace_all(std::string(p.current_ring_name()), " · ", "·");
    Label* t = Hud::_label(this, title, {{6, 3}, {124, 20}}, 12, GOLD_BRIGHT);
    t->set_name("RingTitle");
    t->set_ellipsis(true);
    // The same index reads this array, CURRENCY_KEYS and CURRENCY_ICONS, so the three must keep
    // one order.
    const int64_t amounts[3] = {p.coins, p.stars, p.plumes};
    for (int i = 0; i < 3; ++i) {
        // The cells start at 133, 191 and 249; the last button is 56 wide and ends at 305, just
        // before the seal button at 308.
        const double x = 133 + 58 * i;
        const InfoText info = p.currency_info(CURRENCY_KEYS[size_t(i)]);
        Hud::_icon(this, Hud::CURRENCY_ICONS[size_t(i)], {{x, 6}, {14, 14}});
        Hud::_label(this, Hud::_short_num(amounts[i]), {{x + 15, 3}, {42, 20}}, 10, PAPER)->set_name(
            "CurrencyVal_" + std::to_string(i));
        // Copied into the handler by value, because info ends with this loop pass while the button
        // lives on.
        const std::string title_text = info.title, body = info.body;
        const Vec2 anchor{162.0 + 58 * i, 30};
        Button* cell = Hud::_button(this, "", {{x, 3}, {56, 20}}, [this, title_text, body, anchor] {
            info_popover_requested.emit(title_text, body, anchor);
        });
        cell->set_name("CurrencyBtn_" + std::to_string(i));
        // Keeps the cells out of keyboard focus.
        cell->set_focus_mode(engine::FocusMode::NONE);
        cell->set_tooltip(info.tooltip);
        // One fully transparent box serves the five states, so the button lies over icon and
        // amount without hiding them.
        auto clear = Hud::_flat(Color(0, 0, 0, 0), Color(0, 0, 0, 0), 0, 0, 0);
        for (const char* state : {"normal", "hover", "pressed", "disabled", "focus"})
            cell->add_theme_stylebox_override(state, clear);
    }
    // Readiness changes the caption and adds the pip, but a press just moves the view to the seal.
    // The unsealing itself is requested from the detail panel or the quick action.
    const bool can_unseal = p.can_unseal_next_ring();
    Button* seal = sized_button(this, "SealBtn", can_unseal ? "破锁定位" : "定位锁门", {{308, 3}, {62, 20}}, 12,
                                [this] { focus_gate(); }, "SecondaryButton");
    if (can_unseal) ready_pip(seal, "GateReadyPip", {seal->size().x - 7, 2});
    sized_button(this, "RecenterBtn", "归中", {{373, 3}, {46, 20}}, 12, [this] { recenter(); }, "SecondaryButton");
    sized_button(this, "BackBtn", "返回", {{422, 3}, {52, 20}}, 12, [this] { action_requested.emit("back"); },
                 "SecondaryButton");

    // The canvas.
    Hud::_panel(this, CANVAS_RECT, Hud::_nine(Hud::TEX_BTN_DARK, 4, Color::hex("1b352c")))->set_name("CanvasFrame");
    auto* canvas = add_child(std::make_unique<AstrolabeCanvas>(this));
    canvas->set_rect({CANVAS_POS, CANVAS_SIZE});
    // From here on canvas_size() reads the view's own size, which was just set to the fallback
    // value, so the camera does not shift.
    canvas_view = canvas;

    // Canvas buttons.
    const size_t affordable = affordable_node_ids().size();
    // The button exists only while something can be upgraded. If it held the focus and is gone
    // after a rebuild, the start button takes over.
    if (affordable > 0) {
        sized_button(this, "NextAffordableBtn", engine::format("可升 %zu", affordable), {{12, 39}, {52, 18}}, 10,
                     [this] { focus_next_affordable(); }, "PrimaryButton");
    }
    // Zooms about the canvas centre, read at the press. The factors 1 / 1.18 and 1.18 cancel out,
    // so one press of each returns to the same zoom unless a zoom limit cuts in.
    sized_button(this, "ZoomOutBtn", "-", {{280, 213}, {20, 18}}, 12,
                 [this] { _zoom_at(canvas_size() * 0.5, 1 / 1.18); }, "SecondaryButton");
    sized_button(this, "ZoomInBtn", "+", {{302, 213}, {20, 18}}, 12, [this] { _zoom_at(canvas_size() * 0.5, 1.18); },
                 "SecondaryButton");
    // The theme button stands at the left edge until the pilgrimage button takes that place. That
    // one ends at 12 + 66 = 78, and the theme button moves to 82.
    double theme_x = 12;
    if (p.pilgrimage_unlocked()) {
        const bool can = p.can_pilgrimage();
        const std::string caption =
            can ? std::string("可巡礼!") : engine::format("巡礼·%lld印", static_cast<long long>(p.season_seals));
        Button* pil = sized_button(this, "AstrolabePilgrimageBtn", caption, {{12, 213}, {66, 18}}, 10,
                                   [this] { action_requested.emit("pilgrimage"); }, "SecondaryButton");
        pil->set_tooltip("查看换季巡礼与永久星核强化");
        // With a width of 66 the pip starts at 59 and is 5 wide, which leaves 2 pixels to the
        // button's right edge.
        if (can) ready_pip(pil, "PilgrimageReadyPip", {pil->size().x - 7, 2});
        theme_x = 82;
    }
    Button* themes = sized_button(this, "AstrolabeThemeBtn", "风貌", {{theme_x, 213}, {36, 18}}, 10,
                                  [this] { action_requested.emit("themes"); }, "SecondaryButton");
    themes->set_tooltip("切换已解锁的牧场风貌");
    // Without a text no tip is built and guide_panel stays null.
    if (!guide_text.empty()) {
        engine::Panel* tip = Hud::_panel(this, {{70, 39}, {252, 18}}, strip(Hud::TEX_PANEL_PAPER, 4, Color::hex("fff5cf"), 2));
        tip->set_name("AstrolabeGuide");
        Label* l = Hud::_label(tip, guide_text, {{2, 1}, {248, 16}}, 10, INK);
        l->set_horizontal_alignment(engine::HAlign::CENTER);
        l->set_ellipsis(true);
        guide_panel = tip;
    }

    // The detail panel, filled by _rebuild_detail.
    engine::Panel* detail = Hud::_panel(this, DETAIL_RECT, strip(Hud::TEX_PANEL_MODAL, 8, Color::white(), 4));
    detail->set_name("DetailPanel");
    detail->set_mouse_filter(MouseFilter::STOP);
    // _rebuild_detail returns at once while this is null, so it has to be set before the detail
    // can be filled.
    detail_panel = detail;

    // Footer.
    Hud::_panel(this, {{0, 244}, {480, 26}}, strip(Hud::TEX_BTN_DARK, 4, HEADER_TINT, 2))->set_name("Footer");
    // The slots start at 7, 32, 57 and 82; the last ends at 104, left of the hint line at 108.
    for (int tool = 0; tool < 4; ++tool) {
        const bool unlocked = p.tool_available(tool);
        const bool equipped = p.tool_index == tool;
        const InfoText info = Progression::tool_info(tool, unlocked, equipped);
        Button* slot = Hud::_button(this, "", {{7.0 + 25 * tool, 247}, {22, 20}}, nullptr, "ToolSlotButton");
        slot->set_name("ToolSlot_" + std::to_string(tool));
        slot->set_toggle_mode(true);
        // Shows the equipped tool as pressed without sending a signal, so building the footer does
        // not look like a choice by the player.
        slot->set_pressed_no_signal(equipped);
        slot->set_tooltip(info.tooltip);
        const engine::TextureRegion icon = SpriteArt::tool_icon(tool);
        auto* pic = slot->make_child<engine::TextureRect>("Icon");
        pic->set_rect({{4, 3}, {14, 14}});
        pic->set_texture(icon.texture, icon.src);
        pic->set_mouse_filter(MouseFilter::IGNORE);
        // A locked tool is dimmed but not disabled, because pressing it still opens its
        // information.
        if (!unlocked) {
            slot->set_self_modulate(Color(0.75f, 0.78f, 0.74f, 0.72f));
            pic->set_modulate(Color(0.55f, 0.58f, 0.55f, 0.45f));
        }
        const std::string title_text = info.title, body = info.body;
        const Vec2 anchor{18.0 + 25 * tool, 240};
        // Three cases share one handler: a tool that is unlocked and not equipped is requested,
        // while a locked or already equipped one opens the popover. The values are captured as
        // they stood at this build, so a change of tool or lock shows after the next rebuild.
        slot->pressed.connect(
            [this, slot, tool, unlocked, equipped, title_text, body, anchor] {
                if (unlocked && !equipped) {
                    tool_selected.emit(tool);  // the chart may be rebuilt: nothing old is touched after
                    return;
                }
                // The press has just flipped the toggle; this puts back the look that matches the
                // equipped tool.
                slot->set_pressed_no_signal(equipped);
                info_popover_requested.emit(title_text, body, anchor);
            },
            slot->alive_token());
    }
    // A notice takes the place of the standing hint and is drawn in the brighter gold. The clamp
    // keeps the tool index within the four names.
    const std::string hint =
        notice_text.empty()
            ? engine::format("当前：%s · 拖动/双指缩放 · 再点一次升级",
                             std::string(Progression::TOOLS[size_t(std::clamp(p.tool_index, 0, 3))]).c_str())
            : notice_text;
    Label* h = Hud::_label(this, hint, {{108, 247}, {230, 20}}, 10, notice_text.empty() ? PAPER : GOLD_BRIGHT);
    h->set_name("HintLine");
    h->set_ellipsis(true);
    Button* reset = sized_button(this, "ResetTech", "重置科技", {{342, 247}, {58, 20}}, 10,
                                 [this] { action_requested.emit("refund_all_tech"); }, "DangerGhostButton");
    // With no levels recorded there is nothing to refund.
    reset->set_disabled(p.levels.empty());
    Button* start = sized_button(this, "StartBtn", p.festival ? "开始庆典" : "开始游戏", {{404, 247}, {70, 20}}, 12,
                                 [this] { action_requested.emit("start"); }, "PrimaryButton");

    // The old control may have no successor, may be found while still waiting for deletion, or may
    // not take focus; in these cases the start button gets it.
    Control* focus = dynamic_cast<Control*>(find_child(focus_name, true));
    if (focus == nullptr || focus->is_queued_for_deletion() || focus->focus_mode() == engine::FocusMode::NONE)
        focus = start;
    // Outside the tree the focus is left alone, so a chart built before it is added does not grab
    // it here.
    if (is_inside_tree()) focus->grab_focus();
}

// Refills the detail panel alone, leaving the canvas view and the camera as they are. The focus is
// touched only if it was inside the panel, so selecting a node on the canvas does not take it from
// another button.
void Astrolabe::_rebuild_detail() {
    Control* panel = detail_panel;
    if (!panel) return;
    const Control* held = focus_holder();
    const bool focus_in_detail = held && panel->is_ancestor_of(held);
    // Copied before the loop below frees the control that owns the name.
    const std::string focus_name = focus_in_detail ? held->name() : std::string();
    while (panel->child_count() > 0) panel->child(panel->child_count() - 1)->queue_free();
    // The old contents are already dropped here, so an empty selection leaves a blank panel.
    if (selected_id.empty() || !profile) return;
    if (selected_is_gate) {
        _build_gate_detail(panel);
    } else {
        _build_node_detail(panel);
    }
    if (focus_in_detail) {
        auto* again = dynamic_cast<Control*>(panel->find_child(focus_name, true));
        // The same button may not come back: the refund button, for one, is missing for a node
        // with rank 0. The focus then goes to the start button.
        Control* target = again && !again->is_queued_for_deletion() && again->focus_mode() != engine::FocusMode::NONE
                              ? again
                              : dynamic_cast<Control*>(find_child("StartBtn", false));
        if (target && is_inside_tree()) target->grab_focus();
    }
}

// Finds the seal by the selected id; if no gate has it, the panel stays empty. Called from
// _rebuild_detail, which has checked the profile.
void Astrolabe::_build_gate_detail(Control* panel) {
    const Progression& p = *profile;
    const RingGate* gate = nullptr;
    for (const RingGate& g : p.gates) {
        if (g.id == selected_id) gate = &g;
    }
    if (!gate) return;
    const int ring = gate->ring;
    const bool unsealed = p.unlocked_ring >= ring;
    const bool ready = p.gate_ready(ring);
    const int species = gate_species(ring);
    Hud::_icon(panel, SpriteArt::drop_icon_path(species), {{10, 10}, {20, 20}})->set_name("GateIcon");
    Hud::_label(panel, gate->name, {{34, 8}, {98, 16}}, 12, INK)->set_name("GateName");
    Hud::_label(panel, "解封 " + std::string(gate->ring_name), {{34, 24}, {98, 12}}, 10, MUTED)->set_name("GateRing");

    // The heading ends with a line break and each row below begins with one, which leaves an empty
    // line between them.
    std::string status = "星环锁门（免费破锁）\n";
    for (const NodeRequirement& req : gate->req_nodes) {
        const CatalogNode* node = p.definitions.find(req.id);
        const bool met = p.level(req.id) >= req.rank;
        status += '\n';
        status += met ? "[✓] " : "[ ] ";
        // A required node missing from the catalogue is listed by its id, so the condition stays
        // visible.
        status += node ? node->name : req.id;
    }
    for (const WitnessRequirement& w : gate->witness) {
        // The target comes from the progression, not straight from the gate's count, so the row
        // shows the number that witness_target returns.
        const int64_t target = p.witness_target(w.count);
        const int64_t have = p.codex_completed(w.species);
        // A species outside the ANIMALS table gets an empty name instead of an index past its end.
        const std::string name(w.species >= 0 && w.species < int(Progression::ANIMALS.size())
                                   ? Progression::ANIMALS[size_t(w.species)]
                                   : std::string_view{});
        status += '\n';
        // The shown count stops at the target, so 130 of 100 reads 100/100; the tick compares the
        // uncapped value. Species 6 has its own verb.
        status += engine::format("%s %s%s %lld/%lld", have >= target ? "[✓]" : "[ ]",
                                        w.species == 6 ? "击破" : "采完", name.c_str(),
                                        static_cast<long long>(std::min(have, target)), static_cast<long long>(target));
    }
    engine::Panel* box = Hud::_panel(panel, {{10, 34}, {122, 92}}, Hud::_nine(Hud::TEX_PANEL_PAPER, 4, Color::hex("f7edd1")));
    box->set_name("GateStatus");
    wrapped(box, "GateStatusText", status, {{5, 4}, {112, 84}}, 10, INK);

    // The first match wins, so an unsealed ring is never announced as ready. If neither holds and
    // unlocked_ring is 2, ring 4 is told to open the earlier seal first, while ring 3 gets the
    // hint about witnessing.
    const char* hint = unsealed ? "已解封，本环节点全部开放！"
                       : ready  ? "条件已全部达标！点击下方破锁开启新星环"
                       : ring > p.unlocked_ring + 1 ? "需先破开前一道星环锁门"
                                                    : "下场追击对应动物累计见证";
    wrapped(panel, "GateHint", hint, {{10, 130}, {122, 44}}, 10, MUTED);
    // The request names no ring; it is the same "unseal_ring" that the quick action sends.
    Button* b = sized_button(panel, "UnsealBtn", unsealed ? "已解封" : ready ? "破锁解封!" : "待见证破锁",
                             {{10, 178}, {122, 18}}, 12, [this] { action_requested.emit("unseal_ring"); },
                             ready && !unsealed ? "PrimaryButton" : "");
    // Follows the same condition as the highlighted style, so the button looks and acts ready
    // together.
    b->set_disabled(!(ready && !unsealed));
}

// Lays the panel out from top to bottom. Whether there is a toggle and how many currencies the
// cost has decide the heights, so a change to one box must be checked against those beneath it. An
// id not in the catalogue leaves the panel empty.
void Astrolabe::_build_node_detail(Control* panel) {
    const Progression& p = *profile;
    const CatalogNode* node = p.definitions.find(selected_id);
    if (!node) return;
    const std::string id(node->id);
    const std::string_view family = node->stat;
    const int rank = p.level(id);
    const int max_rank = node->rank_count();
    const CurrencyAmounts cost = p.cost(id);
    // An empty cost is the sign that no further rank is for sale; the checks below rest on it.
    const bool maxed = cost.empty();
    // An empty text means that nothing stands in the way. A maxed node is not asked, so its
    // requirement is empty too and must be told apart by maxed.
    const std::string requirement = maxed ? std::string() : p.requirement(id);
    const bool buyable = !maxed && requirement.empty() && p.can_afford(cost);
    // The switch appears once the node has at least one level. A node has one family, so at most
    // one of the two flags is set.
    const bool filter_toggle = family == "E15" && p.level("E15") > 0;
    const bool festival_toggle = !filter_toggle && family == "X3" && p.level("X3") > 0;
    const bool toggle = filter_toggle || festival_toggle;
    std::vector<int> rows;  // currencies of the cost, coins, stars, plumes
    const int64_t parts[3] = {cost.coins, cost.stars, cost.plumes};
    // Collects the indices of the currencies really charged: 50 coins, 0 stars and 2 plumes give
    // {0, 2}. With an unmet requirement the list stays empty, as no cost box is drawn.
    if (!maxed && requirement.empty()) {
        for (int i = 0; i < 3; ++i)
            if (parts[i] > 0) rows.push_back(i);
    }
    // In a single row the third entry would start at 6 + 2 * 56 = 118 in a box 122 wide, so three
    // currencies wrap onto a second line.
    const bool two_rows = rows.size() == 3;

    // 1. Icon, with the early-shift tag.
    const engine::TextureRegion icon = _node_icon(family);
    auto* pic = panel->make_child<engine::TextureRect>("NodeIcon");
    pic->set_rect({{10, 10}, {20, 20}});
    pic->set_texture(icon.texture, icon.src);
    pic->set_mouse_filter(MouseFilter::IGNORE);
    const bool early = is_early(family);
    if (early) {
        // Starts 2 pixels up and left of the icon, so it covers the icon's top left corner.
        engine::Panel* tag = Hud::_panel(panel, {{8, 8}, {11, 10}}, _flat(Color::hex("102922"), Color::hex("7ef7dc"), 1, 1));
        tag->set_name("EarlyTag");
        Label* l = Hud::_label(tag, "»", {{0, 0}, {11, 10}}, 8, Color::hex("88ffdf"));
        l->set_horizontal_alignment(engine::HAlign::CENTER);
    }
    // 2, 3, 4. Title, subtitle, the gift pool.
    Label* title = Hud::_label(panel, node->name, {{34, 8}, {98, 16}}, 12, INK);
    title->set_name("NodeTitle");
    title->set_ellipsis(true);
    const bool gift = is_gift(family);
    const std::string numeral = ring_numeral(node->ring);
    const std::string sub = early ? engine::format("%s · 早班 %d/%d", numeral.c_str(), rank, max_rank)
                                  : engine::format("%s · %d/%d", numeral.c_str(), rank, max_rank);
    // For a gift the label is cut to 66 and ends at 100, leaving room for the pool button at 102.
    Hud::_label(panel, sub, {{34, 23}, {gift ? 66.0 : 98.0, 12}}, 10, early ? Color::hex("176d5b") : MUTED)
        ->set_name("NodeSubtitle");
    // The pool text is worked out at the press, not at the build, so it reflects the profile at
    // that moment.
    if (gift) {
        sized_button(panel, "GiftPoolBtn", "牌池", {{102, 21}, {30, 14}}, 9,
                     [this] {
                         const PopoverInfo info = Gifts::pool_popover_info(*profile);
                         info_popover_requested.emit(info.title, info.body, Vec2{360, 48});
                     },
                     "LightGhostButton");
    }
    // 5. The description.
    const bool short_box = toggle || two_rows;
    // A toggle or a second cost row needs space below, so the description gives up 16 pixels and
    // its text drops to size 9.
    const double box_h = short_box ? 58 : 74;
    engine::Panel* desc = Hud::_panel(panel, {{10, 34}, {122, box_h}}, Hud::_nine(Hud::TEX_PANEL_PAPER, 4, Color::hex("f7edd1")));
    desc->set_name("DescBox");
    wrapped(desc, "DescText", Combat::describe_node(p, id, rank, maxed), {{5, 4}, {112, box_h - 8}}, short_box ? 9 : 10,
            INK);
    // 6. Requirement, cost or the maxed note.
    const double below = 34 + box_h + 4;
    if (!requirement.empty()) {
        // The height fills up to y 156 in both cases, 44 or 60 pixels, and so ends just above the
        // toggle at 157.
        wrapped(panel, "Requirement", "条件：" + requirement, {{10, below}, {122, 156 - below}}, 10, Color::hex("9b3b2e"));
    } else if (!maxed) {
        // Three currencies come first in the choice because their two rows need the tallest box,
        // and they win over the toggle's layout.
        const double y = two_rows ? 104 : toggle ? 112 : 120;
        const double h = two_rows ? 60 : toggle ? 34 : 42;
        engine::Panel* box = Hud::_panel(panel, {{10, y}, {122, h}}, Hud::_nine(Hud::TEX_PANEL_PAPER, 4, Color::hex("fff7de")));
        box->set_name("CostBox");
        Hud::_label(box, "升级花费", {{6, 2}, {80, 14}}, 10, MUTED);
        const int64_t wallet[3] = {p.coins, p.stars, p.plumes};
        for (size_t i = 0; i < rows.size(); ++i) {
            const int c = rows[i];
            // Two rows put the entries at (6, 19), (64, 19) and (6, 38). A single row uses x 6 and
            // 62, with y counted from the box's bottom: 26 for a height of 42, 18 for 34.
            const Vec2 at = two_rows ? Vec2{6.0 + 58 * double(i % 2), 19.0 + 19 * double(i / 2)}
                                     : Vec2{6.0 + 56 * double(i), h - 16};
            const std::string key(CURRENCY_KEYS[size_t(c)]);
            Hud::_icon(box, Hud::CURRENCY_ICONS[size_t(c)], {at, {12, 12}})->set_name("CostIcon_" + key);
            // Each amount is coloured by its own wallet, so the player sees which currency is
            // short; the upgrade caption just says that something is.
            Label* v = Hud::_label(box, Hud::_short_num(parts[c]), {{at.x + 14, at.y - 2}, {two_rows ? 42.0 : 44.0, 16}}, 10,
                                   wallet[c] >= parts[c] ? INK : Color::hex("a33a2c"));
            v->set_name("CostVal_" + key);
        }
    } else {
        wrapped(panel, "MaxedNote", toggle ? "本阶段已修满" : "本阶段已修满\n继续向更外层星环探索！",
                {{10, below}, {122, 40}}, 10, Color::hex("2f6b47"));
    }
    // 7. The toggle.
    if (toggle) {
        // Caption and style show the present state, while the press sends the same action name
        // whether the mode is on or off.
        const bool on = filter_toggle ? p.filter_enabled : p.festival;
        const std::string caption = filter_toggle ? engine::format("精牧筛选：%s", on ? "已开启" : "已暂停")
                                                  : engine::format("庆典模式：%s", on ? "已开启" : "已关闭");
        // Points at a string literal, which outlives this call, so the handler can keep the bare
        // pointer.
        const char* action = filter_toggle ? "toggle_filter" : "festival";
        sized_button(panel, "ToggleBtn", caption, {{10, 157}, {122, 18}}, 10,
                     [this, action] { action_requested.emit(action); }, on ? "SecondaryButton" : "");
    }
    // 8, 9. Upgrade and refund.
    const char* caption = maxed                                  ? "已满级"
                          : requirement.rfind("需破锁", 0) == 0 ? "星环锁定"
                          : !requirement.empty()                 ? "前置未满"
                          : buyable                              ? "立即升级"
                                                                 : "货币不足";
    // With a rank to refund the button shrinks to 72 and ends at 82, making room for the refund
    // button at 85; otherwise it fills the width of 122. The id is captured by value, so the
    // request names the node shown here even if the selection changes.
    Button* up = sized_button(panel, "UpgradeBtn", caption, {{10, 178}, {rank > 0 ? 72.0 : 122.0, 18}}, 12,
                              [this, id] { node_upgrade_requested.emit(id); }, buyable ? "PrimaryButton" : "");
    // buyable already covers the maximum rank, the requirement and the wallet, so style and state
    // cannot disagree.
    up->set_disabled(!buyable);
    if (rank > 0) {
        // The node travels inside the action text after the colon, as in "refund_node:E15", so the
        // receiver has to split it off.
        sized_button(panel, "RefundTechRank", "撤销", {{85, 178}, {47, 18}}, 10,
                     [this, id] { action_requested.emit("refund_node:" + id); }, "DangerGhostButton");
    }
}

}  // namespace wendleby
