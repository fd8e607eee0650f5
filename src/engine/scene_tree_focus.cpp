// The scene tree's keyboard focus moves, the hover under the mouse and the tooltips.
#include <cmath>
#include <limits>

#include "engine/controls.hpp"
#include "engine/scene_tree.hpp"

namespace wendleby::engine {

namespace {

// Null gives false, so the results of focus_neighbor() and focus_next() can go in unchecked.
bool focusable(const Control* c) {
    return c && c->focus_mode() == FocusMode::ALL && c->is_visible_in_tree() && !c->is_queued_for_deletion();
}

// Walks depth first, a parent before its children, and find_focus_next() uses that order as it
// stands. A hidden item or layer cuts off its whole subtree, while a visible control that cannot
// take focus still has its children searched.
void collect_focusable(Node* n, std::vector<Control*>& out) {
    if (auto* ci = n->as_canvas_item(); ci && !ci->visible()) return;
    if (auto* l = n->as_canvas_layer(); l && !l->visible()) return;
    if (auto* c = dynamic_cast<Control*>(n); focusable(c)) out.push_back(c);
    for (const auto& child : n->children()) collect_focusable(child.get(), out);
}

Rect2 screen_rect(const Control* c) { return c->screen_transform().xform_aabb({{0, 0}, c->size()}); }

Vec2 centre(const Rect2& r) { return r.position + r.size * 0.5; }

}  // namespace

Control* SceneTree::find_focus_neighbor(Control* from, Side side) const {
    if (!from) return nullptr;
    if (Control* n = from->focus_neighbor(side); focusable(n)) return n;
    static const Vec2 dirs[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    const Vec2 dir = dirs[side & 3];
    std::vector<Control*> all;
    collect_focusable(root_.get(), all);
    const Vec2 o = centre(screen_rect(from));
    Control* best = nullptr;
    double best_score = std::numeric_limits<double>::infinity();
    for (Control* c : all) {
        if (c == from) continue;
        const Vec2 d = centre(screen_rect(c)) - o;
        const double along = d.x * dir.x + d.y * dir.y;
        // Drops what lies level or behind: going right from a centre at (100, 100), a control
        // centred at (100, 200) has along 0 and is no candidate.
        if (along <= 1e-6) continue;
        const double perp = std::abs(d.x * dir.y - d.y * dir.x);
        // Going right, an offset of (100, 0) scores 100 and a nearer one of (60, 30) scores 60 +
        // 60 = 120, so the first wins. Equal scores keep the control found earlier in the tree.
        const double score = along + 2.0 * perp;  // straight ahead before diagonal
        if (score < best_score) {
            best_score = score;
            best = c;
        }
    }
    return best;
}

Control* SceneTree::find_focus_next(Control* from, bool forward) const {
    if (from) {
        Control* n = forward ? from->focus_next() : from->focus_previous();
        if (focusable(n)) return n;
    }
    std::vector<Control*> all;
    collect_focusable(root_.get(), all);
    if (all.empty()) return nullptr;
    const auto it = std::find(all.begin(), all.end(), from);
    // Reached when `from` is null, hidden or unable to take focus: forward starts at the first
    // control, backward at the last.
    if (it == all.end()) return forward ? all.front() : all.back();
    const size_t i = size_t(it - all.begin());
    // Adding the size before taking 1 off keeps the unsigned index from wrapping below zero: of 4
    // controls, going back from 0 gives 3.
    return forward ? all[(i + 1) % all.size()] : all[(i + all.size() - 1) % all.size()];
}

bool SceneTree::key_dispatch(InputEvent& ev) {
    // A focus owner hidden meanwhile lets go (setting the focus mode to none releases it at once).
    if (focus_ && !focus_->is_visible_in_tree()) set_focus(nullptr);
    if (!focus_) return false;
    if (gui_send(focus_, ev, true)) return true;
    if (ev.type != InputType::KEY || !focus_) return false;
    static const struct {
        const char* action;
        int side;  // 0-3 a side, 4 next, 5 previous
    } moves[] = {{"ui_left", SIDE_LEFT}, {"ui_up", SIDE_TOP},       {"ui_right", SIDE_RIGHT},
                 {"ui_down", SIDE_BOTTOM}, {"ui_focus_next", 4}, {"ui_focus_prev", 5}};
    for (const auto& m : moves) {
        if (!ev.is_action(m.action)) continue;
        // Repeats and releases move nothing but still count as handled, so a held key takes one
        // step.
        if (ev.pressed && !ev.echo) {
            Control* to = m.side < 4 ? find_focus_neighbor(focus_, Side(m.side)) : find_focus_next(focus_, m.side == 4);
            if (to) set_focus(to);
        }
        return true;
    }
    return false;
}

void SceneTree::set_hover(Control* c) {
    if (hover_ == c) return;
    Control* old = hover_;
    // The state switches before any handler runs, so a handler that calls set_hover() itself
    // starts from the new hover.
    hover_ = c;
    hover_time_ = 0.0;
    tooltip_blocked_ = false;
    hide_tooltip();
    if (old) {
        // The token tells whether the control outlived _mouse_exit() without touching `old`.
        std::weak_ptr<void> token = old->alive_token();
        old->_mouse_exit();
        if (!token.expired()) old->mouse_exited.emit();
    }
    // An exit handler may have moved the hover on already; c has then had its exit and must not be
    // entered.
    if (c && hover_ == c) {
        std::weak_ptr<void> token = c->alive_token();
        c->_mouse_enter();
        if (!token.expired() && hover_ == c) c->mouse_entered.emit();
    }
}

void SceneTree::update_hover(const InputEvent& ev) {
    switch (ev.type) {
        case InputType::MOUSE_MOTION: {
            hover_by_mouse_ = !ev.emulated_from_touch;
            set_hover(control_at(ev.position));
            break;
        }
        case InputType::MOUSE_BUTTON:
            hover_by_mouse_ = !ev.emulated_from_touch;
            if (ev.pressed) {
                // Holds until the hover moves to another control, as set_hover() clears the flag
                // only on a change.
                tooltip_blocked_ = true;
                hide_tooltip();
            }
            break;
        case InputType::TOUCH:
        case InputType::DRAG:
            hover_by_mouse_ = false;
            hide_tooltip();
            break;
        default: break;
    }
}

void SceneTree::item_hidden(CanvasItem* item) {
    if (focus_ && (focus_ == item || item->is_ancestor_of(focus_))) set_focus(nullptr);
    if (hover_ && (hover_ == item || item->is_ancestor_of(hover_))) set_hover(nullptr);
}

Control* SceneTree::tooltip_popup() const {
    // The root owns the layer, so the token is tested before the raw pointer is used. A null
    // result makes tooltip_step() build a new layer.
    if (!tooltip_layer_ || tooltip_layer_token_.expired()) return nullptr;
    return tooltip_layer_->child_count() ? dynamic_cast<Control*>(tooltip_layer_->child(0)) : nullptr;
}

void SceneTree::hide_tooltip() {
    if (Control* t = tooltip_popup()) t->hide();
}

void SceneTree::tooltip_step(double delta) {
    if (hover_ && !hover_->is_visible_in_tree()) set_hover(nullptr);
    if (!hover_ || !hover_by_mouse_ || tooltip_blocked_ || hover_->tooltip().empty()) {
        hide_tooltip();
        return;
    }
    const bool was_due = hover_time_ >= TOOLTIP_DELAY;
    hover_time_ += delta;
    // With a delay of 0.5 and steps of 0.2, the sum passes it at 0.6 and the popup is filled in;
    // on later steps was_due returns early.
    if (was_due || hover_time_ + 1e-9 < TOOLTIP_DELAY) return;
    if (!tooltip_popup()) {
        auto layer = std::make_unique<CanvasLayer>("TooltipLayer");
        layer->set_layer(128);
        tooltip_layer_ = layer.get();
        tooltip_layer_token_ = layer->alive_token();
        tooltip_layer_->make_child<TooltipPopup>("Tooltip");
        root_->add_child(std::move(layer));
    }
    auto* popup = static_cast<TooltipPopup*>(tooltip_popup());
    // The tooltip takes the look of the hovered control's theme.
    std::shared_ptr<Theme> theme;
    for (Node* n = hover_; n && !theme; n = n->parent())
        if (auto* c = dynamic_cast<Control*>(n)) theme = c->theme();
    popup->set_theme(theme);
    popup->set_text(hover_->tooltip());
    const Vec2 size = popup->get_combined_minimum_size();
    popup->set_size(size);
    Vec2 at = mouse_position_ + TOOLTIP_OFFSET;
    // Taking the minimum first keeps the left edge in view when the popup is too wide: a stage of
    // 300 and a popup of 320 give -20, then 0.
    at.x = std::max(0.0, std::min(at.x, stage_size_.x - size.x));
    at.y = std::max(0.0, std::min(at.y, stage_size_.y - size.y));
    popup->set_position({std::round(at.x), std::round(at.y)});
    popup->show();
}

}  // namespace wendleby::engine
