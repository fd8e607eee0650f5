/*
 * Drives a tree of nodes through its frame updates, builds the sorted draw list and routes input
 * events. The updates and input walks run over a snapshot of the tree with liveness tokens, so
 * handlers may remove or free nodes midway. Work that must not happen during a walk is queued:
 * deferred calls run after it, and at the end of each frame update the queued nodes are destroyed
 * last. Drawing goes canvas by canvas, where a collector lists items in tree order with their
 * inherited state and a sort by z then fixes the final order. Hit testing reads that same list
 * backwards, so what is drawn on top is hit first.
 */
#include "engine/scene_tree.hpp"

#include <algorithm>
#include <memory>

namespace wendleby::engine {

void flush_orphan_frees();

namespace {

class RootNode : public Node {
public:
    RootNode() : Node("root") {}
};

// State an item hands down to its children, passed by value or const reference so siblings cannot
// affect each other. `clip` means something only while `clipped` is set, and is in stage
// coordinates.
struct Ctx {
    Transform2D xform;
    Color modulate = Color::white();
    int z = 0;
    bool clipped = false;
    Rect2 clip;
};


constexpr int Z_MIN = -4096, Z_MAX = 4096;

// Lists the items of one canvas in tree draw order (before the z sort).
class Collector {
public:
    // `out` and `zs` grow in step: entry i of one belongs to entry i of the other, and the z sort
    // relies on that. The caller clears both before a walk.
    Collector(std::vector<DrawItem>& out, std::vector<int>& zs, bool record)
        : out_(out), zs_(zs), record_(record) {}

    // Items directly under a plain node or a layer start from the canvas origin.
    void walk_plain(Node* n, const Ctx& base) {
        for (const auto& c : n->children()) {
            Node* child = c.get();
            if (child->as_canvas_layer()) continue;  // drawn with its own layer
            if (CanvasItem* ci = child->as_canvas_item()) {
                if (!ci->visible()) continue;
                Ctx ctx = child_ctx(ci, base, base.xform);
                emit_tree(ci, ctx);
            } else {
                // A plain node has no transform or colour of its own, so the base passes through
                // it unchanged.
                walk_plain(child, base);
            }
        }
    }

private:
    // Combines the parent's state with the item's own. With a parent z of 5 and a z_index of 3, a
    // relative item gets 8 and an absolute one 3; 4000 + 200 is clamped to 4096. The clamp applies
    // at each level, so deeper items add to the clamped value.
    Ctx child_ctx(CanvasItem* ci, const Ctx& parent, const Transform2D& parent_xform) const {
        Ctx ctx;
        ctx.xform = parent_xform * ci->local_transform();
        ctx.modulate = parent.modulate * ci->modulate();
        ctx.z = clamp(ci->z_as_relative() ? parent.z + ci->z_index() : ci->z_index(), Z_MIN, Z_MAX);
        ctx.clipped = parent.clipped;
        ctx.clip = parent.clip;
        if (ci->clip_children()) {
            // The clip is the axis-aligned box around the transformed rectangle, so a rotated item
            // clips to its bounding box. It can only shrink an inherited clip, and it applies to
            // the item's own drawing as well as to its children.
            const Rect2 r = ctx.xform.xform_aabb(ci->clip_rect());
            ctx.clip = ctx.clipped ? ctx.clip.intersection(r) : r;
            ctx.clipped = true;
        }
        return ctx;
    }

    void emit_self(CanvasItem* ci, const Ctx& ctx) {
        if (record_) ci->update_drawing();
        DrawItem d;
        d.item = ci;
        d.xform = ctx.xform;
        // self_modulate enters here and not in child_ctx, which keeps it from reaching the
        // children.
        d.modulate = ctx.modulate * ci->self_modulate();
        d.clipped = ctx.clipped;
        d.clip = ctx.clip;
        out_.push_back(d);
        zs_.push_back(ctx.z);
    }

    // An entry of a y-sort pool. `order` is the position at which it was gathered and breaks ties
    // in y; `children_pooled` says the item's children have entries of their own.
    struct Pooled {
        double y;
        size_t order;
        CanvasItem* item;
        Ctx ctx;
        bool children_pooled;
    };

    // Children of a y-sorted item, joined by the children of y-sorted children, in one pool.
    void gather(CanvasItem* parent, const Ctx& pctx, const Transform2D& sort_space_inv,
                std::vector<Pooled>& pool) {
        for (const auto& c : parent->children()) {
            CanvasItem* ci = c->as_canvas_item();
            if (!ci || !ci->visible()) continue;
            Ctx ctx = child_ctx(ci, pctx, pctx.xform);
            // y is measured in the space of the item that started the sort, so camera and outer
            // transforms do not influence the order. With plain offsets, a child at y 20 inside a
            // y-sorted group at y 100 competes as 120.
            const double y = (sort_space_inv * ctx.xform).origin().y;
            const bool nested = ci->y_sort_enabled();
            pool.push_back({y, pool.size(), ci, ctx, nested});
            // `ctx` is a local copy, not a reference into the pool, because the recursion appends
            // to the pool and may reallocate it.
            if (nested) gather(ci, ctx, sort_space_inv, pool);
        }
    }

    // Emits just the children whose show_behind_parent equals `behind`; emit_tree calls it once
    // before and once after the item itself.
    void emit_children(CanvasItem* ci, const Ctx& ctx, bool behind) {
        for (const auto& c : ci->children()) {
            Node* child = c.get();
            if (child->as_canvas_layer()) continue;
            CanvasItem* cc = child->as_canvas_item();
            if (!cc) {
                walk_plain(child, Ctx{});
                continue;
            }
            if (!cc->visible() || cc->show_behind_parent() != behind) continue;
            emit_tree(cc, child_ctx(cc, ctx, ctx.xform));
        }
    }

    void emit_tree(CanvasItem* ci, const Ctx& ctx) {
        if (ci->y_sort_enabled()) {
            // One pool per nesting depth, kept from frame to frame so a steady frame allocates nothing; the
            // order index makes the sort total, so a plain sort keeps tree order among equal feet.
            static std::vector<std::unique_ptr<std::vector<Pooled>>> pools;
            // The depth rises one at a time, so one new pool is enough. Pools are held by pointer,
            // which keeps an outer level's `pool` reference valid when this vector grows.
            if (pools.size() <= depth_) pools.push_back(std::make_unique<std::vector<Pooled>>());
            std::vector<Pooled>& pool = *pools[depth_];
            pool.clear();
            gather(ci, ctx, ctx.xform.inverse(), pool);
            std::sort(pool.begin(), pool.end(), [](const Pooled& a, const Pooled& b) {
                return a.y < b.y || (a.y == b.y && a.order < b.order);
            });
            // A y-sorted item met while this pool is being iterated must use the next pool, or it
            // would clear the entries still being read.
            ++depth_;
            emit_self(ci, ctx);
            for (const Pooled& p : pool) {
                // Children with entries of their own are emitted from there; descending here as
                // well would draw them twice.
                if (p.children_pooled) {
                    emit_self(p.item, p.ctx);
                } else {
                    emit_children(p.item, p.ctx, true);
                    emit_self(p.item, p.ctx);
                    emit_children(p.item, p.ctx, false);
                }
            }
            --depth_;
            return;
        }
        emit_children(ci, ctx, true);
        emit_self(ci, ctx);
        emit_children(ci, ctx, false);
    }

    std::vector<DrawItem>& out_;
    std::vector<int>& zs_;
    size_t depth_ = 0;  // y-sorted items being emitted, one inside another
    bool record_;
};

}  // namespace

SceneTree::SceneTree(Vec2 stage_size) : root_(std::make_unique<RootNode>()), stage_size_(stage_size) {
    root_->propagate_enter(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    // The exit notifications run while the whole tree still exists. The queue is emptied after the
    // root is gone, so nodes queued during the teardown are freed too.
    root_->propagate_exit();
    root_.reset();
    free_queue_.clear();
    flush_orphan_frees();
}

namespace {
// Every node of the tree in pre-order with its liveness token, so a walk survives nodes leaving it.
void snapshot(Node* n, std::vector<std::pair<Node*, std::weak_ptr<void>>>& out) {
    out.emplace_back(n, n->alive_token());
    for (const auto& c : n->children()) snapshot(c.get(), out);
}
}  // namespace

// A walk's node list, taken from buffers kept across frames so the steady state allocates nothing; walks
// inside walks (a handler that sends a notification) take the next buffer.
class SceneTree::WalkList {
public:
    WalkList(SceneTree& tree, Node* from) : tree_(tree) {
        if (tree_.walk_depth_ == tree_.walk_buffers_.size()) tree_.walk_buffers_.emplace_back();
        // Claims the buffer at the current depth. Walks end in the reverse order of their start,
        // as scoped objects do, so the destructor's decrement gives back the right one.
        nodes_ = &tree_.walk_buffers_[tree_.walk_depth_++];
        nodes_->clear();
        snapshot(from, *nodes_);
    }
    ~WalkList() {
        // The tokens go now, so an idle buffer keeps no freed node's control block.
        nodes_->clear();
        --tree_.walk_depth_;
    }
    WalkList(const WalkList&) = delete;
    WalkList& operator=(const WalkList&) = delete;
    std::vector<std::pair<Node*, std::weak_ptr<void>>>& nodes() { return *nodes_; }

private:
    SceneTree& tree_;
    std::vector<std::pair<Node*, std::weak_ptr<void>>>* nodes_;
};

void SceneTree::physics_frame(double delta) {
    ++physics_frames_;
    WalkList walk(*this, root_.get());
    auto& nodes = walk.nodes();
    for (auto& [n, token] : nodes) {
        // The token has to be tested first, since `n` may point to freed memory once it has
        // expired. A node that left the tree or was queued for deletion earlier in this walk gets
        // no update, and one added during the walk waits for the next.
        if (token.expired() || n->tree() != this || n->is_queued_for_deletion()) continue;
        if (n->is_physics_processing()) n->_physics_process(delta);
    }
    flush_deferred();
    flush_frees();
}

void SceneTree::process_frame(double delta) {
    ++frames_;
    WalkList walk(*this, root_.get());
    auto& nodes = walk.nodes();
    for (auto& [n, token] : nodes) {
        if (token.expired() || n->tree() != this || n->is_queued_for_deletion()) continue;
        if (n->is_processing()) n->_process(delta);
    }
    // Timers: fire those that ran out; a timer made during a timeout starts counting next frame.
    auto timers = timers_;
    for (auto& t : timers) {
        // A 0.5 s timer at a delta of 0.25 goes to 0.25, then to 0 and fires on the second frame.
        // Timers created in `_process` of this frame are already in the copy and lose this delta
        // too.
        t->time_left_ -= delta;
        if (t->time_left_ <= 1e-9) {  // frame lengths like 1/60 s do not add up exactly
            // The timer leaves the list before its signal fires, so it cannot fire twice. The
            // copied list keeps it alive while its handlers run.
            timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
            t->timeout.emit();
        }
    }
    tweens_.step_all(delta);
    flush_deferred();
    flush_frees();
}

void SceneTree::call_deferred(std::function<void()> fn, std::weak_ptr<void> tracker) {
    deferred_.emplace_back(std::move(fn), std::move(tracker));
}

void SceneTree::flush_deferred() {
    // Calls made by deferred calls run in the same flush; the cap guards against a call that re-queues
    // itself forever.
    for (int round = 0; round < 64 && !deferred_.empty(); ++round) {
        // The batch is moved out because a running call may append to deferred_, which would
        // invalidate an iteration over it. Calls left after the last round stay queued for the
        // next flush.
        auto batch = std::move(deferred_);
        deferred_.clear();
        for (auto& [fn, tracker] : batch) {
            // expired() is also true for a tracker that was never set. Comparing ownership with an
            // empty weak_ptr tells the two apart: a call with no tracker runs, and one whose
            // tracker has died is skipped.
            const bool tracked = tracker.owner_before(std::weak_ptr<void>{}) ||
                                 std::weak_ptr<void>{}.owner_before(tracker);
            if (tracked && tracker.expired()) continue;
            if (fn) fn();
        }
    }
}

std::shared_ptr<SceneTimer> SceneTree::create_timer(double seconds) {
    auto t = std::make_shared<SceneTimer>(seconds);
    timers_.push_back(t);
    return t;
}

std::shared_ptr<Tween> SceneTree::create_tween(const Node* bound) {
    auto t = Tween::create();
    // Ties the tween to the node's lifetime through its token, not through a pointer that could
    // dangle.
    if (bound) t->bind_alive(bound->alive_token());
    tweens_.add(t);
    return t;
}

// Takes ownership and keeps the node alive until flush_frees, so code still running inside it can
// finish. Null is ignored.
void SceneTree::queue_delete(std::unique_ptr<Node> n) {
    if (n) free_queue_.push_back(std::move(n));
}

void SceneTree::flush_frees() {
    // Repeats until a pass queues nothing new. The batch is detached first, so a destructor that
    // queues a node does not alter the vector being cleared.
    while (!free_queue_.empty()) {
        auto batch = std::move(free_queue_);
        free_queue_.clear();
        batch.clear();  // destructors may queue more
    }
    flush_orphan_frees();
}

void SceneTree::node_entered(Node*) {}

// Drops the raw pointers the tree holds to a leaving node, which could otherwise dangle after it
// is freed. No focus or capture callback is sent from here.
void SceneTree::node_exiting(Node* n) {
    if (focus_ == n) focus_ = nullptr;
    if (mouse_capture_ == n) {
        mouse_capture_ = nullptr;
        mouse_capture_buttons_ = 0;
    }
    for (auto it = touch_capture_.begin(); it != touch_capture_.end();) {
        if (it->second == n)
            it = touch_capture_.erase(it);
        else
            ++it;
    }
    if (camera_ == n) camera_ = nullptr;
}

// Unlike the frame walks, this also reaches nodes already queued for deletion, as long as they are
// alive and in this tree.
void SceneTree::notify_all(Notification what) {
    WalkList walk(*this, root_.get());
    auto& nodes = walk.nodes();
    for (auto& [n, token] : nodes)
        if (!token.expired() && n->tree() == this) n->_notification(what);
    flush_deferred();
}

// A canvas layer uses its own transform and ignores the camera, so its content stays put while the
// view moves. The camera affects the default canvas alone.
Transform2D SceneTree::canvas_transform(const CanvasLayer* layer) const {
    if (layer) return layer->transform();
    if (camera_) return camera_->view_transform(stage_size_);
    return {};
}

void SceneTree::collect_layer(Node* n, const CanvasLayer* layer, std::vector<std::pair<int, Node*>>& roots) {
    for (const auto& c : n->children()) {
        if (CanvasLayer* l = c->as_canvas_layer()) {
            if (l->visible()) roots.emplace_back(l->layer(), l);
            // The descent continues below a hidden layer too; build_draw_list later drops layers
            // that have a hidden one above them.
            collect_layer(l, l, roots);
        } else {
            collect_layer(c.get(), layer, roots);
        }
    }
}

// The returned reference is to a member that the next build overwrites, and control_at triggers a
// build as well, so don't hold it across input handling.
const std::vector<DrawItem>& SceneTree::build_draw_list() {
    draw_list_.clear();
    // Canvases: the default canvas (layer 0, drawn first among layer 0) and every visible canvas layer.
    // The working lists are members, so a steady frame allocates nothing for them.
    auto& layers = dl_layers_;
    layers.clear();
    // The root goes in first, and the stable sort keeps it ahead of other canvases numbered 0.
    // Layers 0 (root), 2, -1, 0 end up as -1, 0 (root), 0, 2.
    layers.emplace_back(0, root_.get());
    collect_layer(root_.get(), nullptr, layers);
    // Few layers: an insertion sort, stable and without a buffer.
    for (size_t i = 1; i < layers.size(); ++i)
        for (size_t j = i; j > 0 && layers[j].first < layers[j - 1].first; --j) std::swap(layers[j], layers[j - 1]);
    auto& items = dl_items_;
    auto& zs = dl_zs_;
    auto& order = dl_order_;
    for (auto& [num, node] : layers) {
        (void)num;
        const CanvasLayer* layer = node->as_canvas_layer();
        // A hidden layer inside a visible one is skipped by collect_layer; one inside a hidden one too.
        bool shown = true;
        for (Node* p = node; p; p = p->parent())
            if (CanvasLayer* l = p->as_canvas_layer(); l && !l->visible()) shown = false;
        if (!shown) continue;
        items.clear();
        zs.clear();
        Collector col(items, zs, true);
        Ctx base;
        base.xform = canvas_transform(layer);
        col.walk_plain(node, base);
        order.resize(items.size());
        // Sorts indices instead of the larger items, with the index as tie-break so equal z keeps
        // tree order: z values 0, 5, 0 give the order 0, 2, 1. The sort is per canvas, so z cannot
        // lift an item above a higher layer.
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return zs[a] < zs[b] || (zs[a] == zs[b] && a < b); });
        for (size_t i : order) draw_list_.push_back(items[i]);
    }
    return draw_list_;
}

std::vector<DrawnCommand> SceneTree::record_frame() {
    std::vector<DrawnCommand> out;
    for (const DrawItem& d : build_draw_list()) {
        for (const DrawCommand& c : d.item->drawing().commands()) {
            DrawnCommand dc;
            dc.item = d.item;
            // Points into the item's recorded drawing, so the result is good only until that item
            // records again or is destroyed.
            dc.command = &c;
            dc.xform = d.xform * c.xform;
            dc.modulate = d.modulate;
            // An additive item makes all its commands additive; otherwise each command keeps its
            // own blend.
            dc.blend = d.item->blend_mode() == BlendMode::ADD ? BlendMode::ADD : c.blend;
            dc.clipped = d.clipped;
            dc.clip = d.clip;
            out.push_back(dc);
        }
    }
    return out;
}

// --- input ---

void SceneTree::set_focus(Control* c) {
    if (focus_ == c) return;
    Control* old = focus_;
    // Updated before the callbacks, so a handler that asks for the focus owner already sees the
    // new one. Passing null just clears the focus.
    focus_ = c;
    if (old) old->_focus_changed(false);
    if (c) c->_focus_changed(true);
}

Control* SceneTree::control_at(Vec2 stage_point) const {
    // Topmost first: the reverse of the draw order.
    const auto& list = const_cast<SceneTree*>(this)->build_draw_list();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        auto* c = dynamic_cast<Control*>(it->item);
        if (!c || c->mouse_filter() == MouseFilter::IGNORE) continue;
        // The clip is tested in stage coordinates, the control's shape in its own space through
        // the inverse transform. A point clipped away falls through to whatever lies beneath.
        if (it->clipped && !it->clip.has_point(stage_point)) continue;
        if (c->has_point(it->xform.inverse().xform(stage_point))) return c;
    }
    return nullptr;
}

bool SceneTree::input_walk(Node* n, InputEvent& ev, bool unhandled) {
    // Later nodes (drawn on top) see the event first.
    WalkList walk(*this, n);
    auto& nodes = walk.nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        auto& [node, token] = *it;
        if (token.expired() || node->tree() != this || node->is_queued_for_deletion()) continue;
        if (unhandled) {
            if (node->is_processing_unhandled_input()) node->_unhandled_input(ev);
        } else {
            if (node->is_processing_input()) node->_input(ev);
        }
        // A handler stops the walk by setting this flag, and true tells push_input to skip the
        // later stages.
        if (input_handled_) return true;
    }
    return false;
}

// True means the event is used up: accepted, stopped by a STOP control, or its receiver left the
// tree, died or was queued for deletion. Key events ignore the mouse filter and climb past STOP
// controls until accepted.
bool SceneTree::gui_send(Control* c, InputEvent& ev, bool propagate) {
    // Sends to the control, then up through PASS controls while nobody accepted it.
    for (Control* cur = c; cur;) {
        if (cur->tree() != this) return true;
        if (cur->mouse_filter() != MouseFilter::IGNORE || !ev.is_pointer()) {
            // Each control gets a fresh copy with the position in its own space, so a handler's
            // changes to the event do not travel up the chain.
            InputEvent local = ev;
            if (ev.is_pointer()) local.position = cur->to_local(ev.global_position);
            gui_accepted_ = false;
            // Taken before the handler runs, because the handler may free the control and `cur`
            // could then not be asked.
            std::weak_ptr<void> token = cur->alive_token();
            cur->_gui_input(local);
            if (gui_accepted_) return true;
            if (token.expired() || cur->is_queued_for_deletion()) return true;
            if (ev.is_pointer() && cur->mouse_filter() == MouseFilter::STOP) return true;
        }
        if (!propagate) return false;
        Node* p = cur->parent();
        // The climb ends at the first parent that is not a Control.
        cur = p ? dynamic_cast<Control*>(p) : nullptr;
    }
    return false;
}

Control* SceneTree::live_mouse_capture() {
    // A captured control that was hidden meanwhile loses the capture.
    if (mouse_capture_ && !mouse_capture_->is_visible_in_tree()) {
        Control* lost = mouse_capture_;
        // Cleared before the callback, so the control being told finds the capture already gone.
        mouse_capture_ = nullptr;
        mouse_capture_buttons_ = 0;
        lost->_capture_lost();
    }
    return mouse_capture_;
}

bool SceneTree::gui_dispatch(InputEvent& ev) {
    switch (ev.type) {
        case InputType::MOUSE_BUTTON: {
            const bool wheel = ev.button >= WHEEL_UP;
            Control* target = live_mouse_capture();
            if (!target) target = control_at(ev.global_position);
            if (!target) return false;
            if (!wheel) {
                // One bit per held button: left and right with numbers 1 and 2 give masks 1 and 2,
                // together 3. The capture lasts until the mask is 0, so releasing one of two
                // buttons keeps it. Wheel events skip this, as they neither capture nor focus.
                const int bit = 1 << (ev.button - 1);
                if (ev.pressed) {
                    if (!mouse_capture_) mouse_capture_ = target;
                    mouse_capture_buttons_ |= bit;
                    if (target->focus_mode() == FocusMode::CLICK || target->focus_mode() == FocusMode::ALL)
                        set_focus(target);
                } else {
                    mouse_capture_buttons_ &= ~bit;
                    // The capture ends before the event is sent, but `target` still holds the
                    // control, so it receives its release even when the pointer has moved off it.
                    if (mouse_capture_buttons_ == 0) mouse_capture_ = nullptr;
                }
            }
            return gui_send(target, ev, true);
        }
        case InputType::MOUSE_MOTION: {
            Control* target = live_mouse_capture();
            if (!target) target = control_at(ev.global_position);
            return target ? gui_send(target, ev, true) : false;
        }
        case InputType::TOUCH:
        case InputType::DRAG: {
            Control* target = nullptr;
            // Fingers are captured separately by index. A drag with no captured control is not
            // hit-tested and goes on to the unhandled stage.
            auto it = touch_capture_.find(ev.index);
            if (it != touch_capture_.end()) {
                target = it->second;
                if (!target->is_visible_in_tree()) {
                    target->_capture_lost();
                    touch_capture_.erase(it);
                    target = nullptr;
                }
            }
            if (ev.type == InputType::TOUCH && ev.pressed && !target) {
                target = control_at(ev.global_position);
                if (target) touch_capture_[ev.index] = target;
            }
            if (ev.type == InputType::TOUCH && !ev.pressed) touch_capture_.erase(ev.index);
            return target ? gui_send(target, ev, true) : false;
        }
        case InputType::KEY:
        case InputType::BACK_REQUEST:
            return focus_ ? gui_send(focus_, ev, true) : false;
    }
    return false;
}

void SceneTree::push_input(InputEvent event) {
    if (event.is_pointer()) {
        event.global_position = event.position;
        if (event.type == InputType::MOUSE_MOTION || event.type == InputType::MOUSE_BUTTON)
            mouse_position_ = event.position;
    }
    // Must be false at the start, or the first node visited would end the walk.
    input_handled_ = false;
    if (!input_walk(root_.get(), event, false)) {
        if (gui_dispatch(event))
            input_handled_ = true;
        else
            input_walk(root_.get(), event, true);
    }
    // Reset before the flush, so deferred calls do not see this event's handled state.
    input_handled_ = false;
    flush_deferred();
}

}  // namespace wendleby::engine
