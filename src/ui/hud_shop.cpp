// The star chart's host: `show_astrolabe` creates the chart on the stage or sets it up again in place
// while it is the open screen, passes its four requests on, keeps its view across rebuilds, and
// `show_tech_refund` shows the refund dialog, saving the chart's view before it and handing it back after.
#include <algorithm>
#include <string>

#include "data/progression.hpp"
#include "engine/scroll.hpp"
#include "engine/utf8.hpp"
#include "ui/astrolabe.hpp"
#include "ui/hud.hpp"

namespace wendleby {

using engine::Color;
using engine::Control;
using engine::Vec2;

// Takes one of two paths. If the chart is already open it is set up again and the function returns
// early, leaving the overlay and the signal connections untouched; otherwise a new chart is
// created, connected, set up and animated in. Connections belong to the second path only: made on
// every call, they would answer one request several times.
void Hud::show_astrolabe(const Progression& profile, const Plan& plan, std::string_view notice, int unseal_ring,
                         std::string_view onboarding_tip, bool auto_focus_gate, std::string_view upgraded_node,
                         bool upgraded_maxed) {
    auto* held = dynamic_cast<Astrolabe*>(astrolabe.get());
    Control* screens = overlay.get();
    // In place only while the chart is the open, shown screen: after hide_modal it still stands under the
    // hidden overlay, where a re-setup would show nothing.
    if (held && overlay_stage && held->parent() == overlay_stage.get() && screens && screens->visible()) {
        Vec2 offset = held->cam_offset;
        double zoom = held->cam_zoom;
        // Unsealing a ring gives up the player's view: the offset returns to the origin and the
        // zoom becomes -1, the same value the creation path passes when no zoom was saved.
        if (unseal_ring > 0) {
            offset = {0, 0};
            zoom = -1;
        }
        // Copied out first because `setup` runs on the object that owns this string; passing the
        // member itself could let it change while it is being read.
        const std::string id = held->selected_id;
        held->setup(profile, plan, notice, id, held->selected_is_gate, offset, zoom, unseal_ring, onboarding_tip,
                    upgraded_node, upgraded_maxed);
        if (auto_focus_gate) held->focus_gate();
        return;
    }

    _active_modal_key.clear();
    _open_overlay();
    if (Control* run = run_hud.get()) run->hide();
    if (Control* bg = overlay_bg.get()) {
        auto* fill = bg->make_child<engine::ColorRect>("AstrolabeBackdrop", Color::hex("0f1e1a"));
        fill->set_size(bg->size());
        fill->set_mouse_filter(engine::MouseFilter::IGNORE);
    }
    Control* stage = overlay_stage.get();
    // Leaves before `tech_refund_view` is taken, so a saved view is still there for the next
    // attempt.
    if (!stage) return;
    auto* chart = stage->add_child(std::make_unique<Astrolabe>());
    chart->set_size(STAGE_SIZE);
    // The handlers capture `this` as a raw pointer, so each connection is also given the alive
    // token; a new signal needs the same. They are connected before `setup`, so a request raised
    // during it would already have a receiver.
    chart->node_upgrade_requested.connect([this](const std::string& id) { upgrade_chosen.emit(id); }, alive_token());
    chart->action_requested.connect([this](const std::string& action) { command.emit(action); }, alive_token());
    chart->tool_selected.connect([this](int tool) { plan_changed.emit("tool", tool); }, alive_token());
    chart->info_popover_requested.connect(
        [this](const std::string& title, const std::string& body, Vec2 anchor) { show_info_popover(title, body, anchor); },
        alive_token());
    // Later calls find the chart through this handle, both to refresh it in place and to read its
    // view for the refund dialog.
    astrolabe = chart;

    // The saved view is used once: it is moved out and replaced by an empty object, so a later
    // opening of the chart does not jump back to an old refund's position.
    const nlohmann::ordered_json view = std::move(tech_refund_view);
    tech_refund_view = nlohmann::ordered_json::object();
    // Each field's type is checked before it is read, because `get` throws on a mismatch. Missing
    // fields fall back to no selection, no gate, no offset and a zoom of -1.
    const std::string id = view.contains("id") && view["id"].is_string() ? view["id"].get<std::string>() : "";
    const bool gate = view.contains("gate") && view["gate"].is_boolean() && view["gate"].get<bool>();
    // Left empty when nothing was saved, which `setup` can tell apart from a saved offset of {0,
    // 0}.
    std::optional<Vec2> offset;
    if (view.contains("offset") && view["offset"].is_array() && view["offset"].size() == 2)
        offset = Vec2{view["offset"][0].get<double>(), view["offset"][1].get<double>()};
    const double zoom = view.contains("zoom") && view["zoom"].is_number() ? view["zoom"].get<double>() : -1.0;
    chart->setup(profile, plan, notice, id, gate, offset, zoom, unseal_ring, onboarding_tip, upgraded_node,
                 upgraded_maxed);
    if (auto_focus_gate) chart->focus_gate();

    if (!instant_ui_anim) {
        // The starting scale and transparency are set before the tweens are made, so the chart is
        // not seen at full size first. The pivot makes it grow from that point and not from its
        // top left corner.
        chart->set_pivot_offset({240, 135});
        chart->set_scale({0.94, 0.94});
        chart->set_modulate({1, 1, 1, 0});
        auto tw = chart->create_tween();
        // Lets the scale (0.3) and the fade (0.26) run together; in sequence the chart would stay
        // invisible until the scaling was over.
        tw->set_parallel(true);
        tw->tween_method<double>([chart](double s) { chart->set_scale({s, s}); }, 0.94, 1.0, 0.3)
            .set_trans(engine::Trans::CUBIC)
            .set_ease(engine::Ease::OUT);
        tw->tween_method<double>([chart](double a) { chart->set_modulate({1, 1, 1, float(a)}); }, 0.0, 1.0, 0.26)
            .set_trans(engine::Trans::SINE)
            .set_ease(engine::Ease::OUT);
    }
}

void Hud::show_tech_refund(const Progression& profile, std::string_view node_id, const RefundPreview& preview) {
    // The view has to be read here, before `_modal` puts the dialog in place of the chart. With no
    // chart to read, a view saved earlier is left as it is.
    if (auto* chart = dynamic_cast<Astrolabe*>(astrolabe.get())) {
        tech_refund_view = {{"id", chart->selected_id},
                            {"gate", chart->selected_is_gate},
                            {"offset", {chart->cam_offset.x, chart->cam_offset.y}},
                            {"zoom", chart->cam_zoom}};
    }
    // An empty id stands for resetting everything; otherwise the dialog concerns one rank of one
    // node.
    const bool whole = node_id.empty();
    Control* p = _modal({{58, 31}, {364, 208}}, whole ? "重置本季科技" : "撤销节点一级", false, "tech_refund");
    if (Control* run = run_hud.get()) run->hide();

    // An id missing from the catalog is shown as the id itself, so the text is not left blank.
    auto name_of = [&](std::string_view id) {
        const CatalogNode* node = profile.definitions.find(id);
        return std::string(node ? node->name : id);
    };
    const std::string heading =
        whole ? engine::format("共退回 %d 个节点的 %d 级", int(preview.affected.size()), preview.ranks)
              : engine::format("%s −1 级 · 共撤销 %d 级", name_of(node_id).c_str(), preview.ranks);
    _center(heading, 20, 12, INK)->set_name("RefundHeading");
    _center(engine::format("退回 %lld 金 · %lld 星 · %lld 羽", static_cast<long long>(preview.refund.coins),
                           static_cast<long long>(preview.refund.stars), static_cast<long long>(preview.refund.plumes)),
            38, 10, MUTED)
        ->set_name("RefundAmounts");

    std::string detail = "星环印章、图鉴、成就和永久星核将保留。\n退款按当前科技标价计算，传承赠送的等级退款为 0。";
    // The list of affected nodes can include the chosen one, which the loop leaves out. With a, b
    // and c affected and a chosen, the names of b and c are listed, joined by "、". A whole reset
    // gets no list.
    if (!whole && preview.affected.size() > 1) {
        std::string others;
        for (std::string_view id : preview.affected) {
            if (id == node_id) continue;
            if (!others.empty()) others += "、";
            others += name_of(id);
        }
        detail += "\n\n同时退回失去前置条件的节点\n" + others;
    }
    auto* body = p->make_child<engine::TextBody>("RefundDetail", detail);
    // The text area ends at 58 + 104 = 162, which is 10 above the buttons. A long list of nodes
    // does not enlarge it, hence the touch scrolling bound below.
    body->set_rect({{20, 58}, {324, 104}});
    body->add_theme_font_size_override("normal_font_size", 10);

    engine::Button* back = _button(p, "返回星盘", {{72, 172}, {100, 24}}, [this] { command.emit("close_submodal"); },
                                   "LightGhostButton");
    back->set_name("RefundBack");
    engine::Button* confirm = _button(p, "确认退款", {{192, 172}, {100, 24}},
                                      [this] { command.emit("confirm_tech_refund"); }, "DangerButton");
    confirm->set_name("RefundConfirm");
    // Needs both buttons to exist already, since they are passed in along with the text.
    _bind_touch_scroll(body, {back, confirm}, p);
    // The harmless choice starts with the focus, so a stray confirm key goes back instead of
    // refunding.
    back->grab_focus();
}

}  // namespace wendleby
