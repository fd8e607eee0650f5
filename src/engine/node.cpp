/*
 * Runs the node tree: parents own their children, and adding, removing or freeing a subtree drives
 * its enter, ready and exit callbacks. Entering goes parent first, ready and exit children first.
 * A freed child leaves its parent at once but is handed to the tree, or to a list of orphans, for
 * later destruction, so a handler still running on it keeps a live object. Canvas items build on
 * this with visibility, z order, transforms and a cached recording, while controls and cameras
 * report to the tree they are in.
 */
#include "engine/node.hpp"

#include <algorithm>
#include <deque>

#include "engine/scene_tree.hpp"
#include "engine/theme.hpp"

namespace wendleby::engine {

namespace {
// Nodes freed while outside any tree wait here until the next frame of a tree (or the end of the program).
std::vector<std::unique_ptr<Node>>& orphan_free_list() {
    static std::vector<std::unique_ptr<Node>> list;
    return list;
}
}  // namespace

// The list is moved out before anything is destroyed: a destructor that frees another orphan then
// appends to the static list, not to the one being cleared, and that node waits for the next
// flush.
void flush_orphan_frees() {
    auto list = std::move(orphan_free_list());
    orphan_free_list().clear();
    list.clear();
}

Node::~Node() {
    // Children go first, deepest first, while this node still exists.
    while (!children_.empty()) {
        children_.back().reset();
        children_.pop_back();
    }
    alive_.reset();
}

int Node::index_in_parent() const {
    if (!parent_) return -1;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::add_child_node(std::unique_ptr<Node> child) {
    if (!child) return;
    if (child->parent_) {
        // A node placed elsewhere is owned there; a second owner would free it twice.
        (void)child.release();
        return;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    layout_changed();
    // The whole subtree enters before any `_ready` runs, so a `_ready` can reach every node that
    // came in with it. Outside a tree both walks wait until an ancestor is added to one.
    if (tree_) {
        raw->propagate_enter(tree_);
        raw->propagate_ready();
    }
    _tree_changed_hook();
}

// The exit callbacks run while the child is still linked to its parent, so handlers can look up
// and around. The caller receives ownership; null means it was not a child, is already leaving, or
// was disposed of here.
std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto find = [this](Node* n) {
        return std::find_if(children_.begin(), children_.end(),
                            [n](const std::unique_ptr<Node>& c) { return c.get() == n; });
    };
    auto it = find(child);
    if (it == children_.end()) return nullptr;
    // A child whose exit is running belongs to the removal in progress.
    if (child->exiting_) return nullptr;
    // Read now, because propagate_exit clears the child's tree_ and dispose needs it below.
    SceneTree* t = child->tree_;
    if (t) child->propagate_exit();
    // The exit handlers may have added or freed siblings: the child is found again by pointer.
    it = find(child);
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    layout_changed();
    _tree_changed_hook();
    if (owned->free_on_exit_) {
        // It freed itself while leaving: destroyed at the end of the frame instead of handed back.
        dispose(std::move(owned), t);
        return nullptr;
    }
    return owned;
}

void Node::dispose(std::unique_ptr<Node> n, SceneTree* t) {
    if (t)
        t->queue_delete(std::move(n));
    else
        orphan_free_list().push_back(std::move(n));
}

void Node::move_child(Node* child, int to_index) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    const int n = static_cast<int>(children_.size());
    // Negative positions count from the end, with n taken after the removal: of four children n is
    // 3, so -1 gives 3 (last) and -4 gives 0 (first).
    if (to_index < 0) to_index = n + 1 + to_index;
    to_index = clamp(to_index, 0, n);
    children_.insert(children_.begin() + to_index, std::move(owned));
    layout_changed();
}

Node* Node::get_node(std::string_view path) const {
    const Node* cur = this;
    if (!path.empty() && path.front() == '/') {
        if (!tree_) return nullptr;
        cur = tree_->root();
        path.remove_prefix(1);
        // "/root/..." names the root itself.
        const std::string_view root_name = "root";
        // "/root/A" leaves "A", and "/root" leaves an empty path, which yields the root. "/rootA"
        // fails the separator test and is looked up as a child named "rootA".
        if (path.substr(0, root_name.size()) == root_name &&
            (path.size() == root_name.size() || path[root_name.size()] == '/')) {
            path.remove_prefix(std::min(path.size(), root_name.size() + 1));
        }
    }
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped like ".", so "A//B" equals "A/B". Going up past the topmost node
        // makes cur null, which ends the loop with a null result.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent_;
            continue;
        }
        const Node* next = nullptr;
        for (const auto& c : cur->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        cur = next;
    }
    return const_cast<Node*>(cur);
}

// Direct children are all checked before any subtree is searched, so a near match wins over a
// deeper one. Among the subtrees, the first child's is searched to its full depth before the next.
Node* Node::find_child(std::string_view name, bool recursive) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    if (recursive) {
        for (const auto& c : children_)
            if (Node* f = c->find_child(name, true)) return f;
    }
    return nullptr;
}

bool Node::is_ancestor_of(const Node* other) const {
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// A node without a parent starts the path, as "/root" when it has no name; its child "A" then
// gives "/root/A".
std::string Node::path() const {
    if (!parent_) return "/" + (name_.empty() ? std::string("root") : name_);
    return parent_->path() + "/" + name_;
}

void Node::queue_free() {
    if (queued_free_) return;
    queued_free_ = true;
    if (exiting_) {
        // Freed from its own exit (or a handler it triggers): the removal in progress takes it out.
        free_on_exit_ = true;
        return;
    }
    if (!parent_) return;  // owned by someone outside the tree: only marked
    // Saved before remove_child clears it. As queued_free_ is already set, another queue_free from
    // `_exit_tree` returns at once, and ownership comes back here for dispose.
    SceneTree* t = tree_;
    std::unique_ptr<Node> owned = parent_->remove_child(this);
    if (owned) dispose(std::move(owned), t);
}

// The node must be inside a tree when this is called; outside one, `fn` is dropped. The lambda
// holds a raw `this`, which is why the alive token goes along with it.
void Node::call_deferred(std::function<void()> fn) {
    // A node freed before the call comes due is skipped, even while it still waits for destruction.
    if (tree_) {
        tree_->call_deferred(
            [this, fn = std::move(fn)] {
                if (!queued_free_) fn();
            },
            alive_token());
    }
}

std::shared_ptr<Tween> Node::create_tween() {
    if (tree_) return tree_->create_tween(this);
    auto t = Tween::create();
    t->bind_alive(alive_token());
    return t;
}

// tree_ is set and the tree informed before `_enter_tree`, so the callback can already use tree().
// Parents enter before their children.
void Node::propagate_enter(SceneTree* tree) {
    tree_ = tree;
    tree->node_entered(this);
    _enter_tree();
    // Children may be added or removed by _enter_tree: walk by index.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_enter(tree);
}

void Node::propagate_ready() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_ready();
    // The flag keeps `_ready` from running again when the node is removed and added back. The
    // tree_ test passes over a node that left the tree during the enter walk or its children's
    // `_ready`.
    if (!ready_done_ && tree_) {
        ready_done_ = true;
        _ready();
    }
}

// Works from the leaves up. While exiting_ is set, queue_free on this node just marks it and
// remove_child refuses it, so the pointers held by this walk stay valid.
void Node::propagate_exit() {
    exiting_ = true;
    // Children leave last first. Their exit handlers may free siblings, so the walk goes on from the
    // position it reached, skipping children that have left already.
    for (size_t i = children_.size(); i > 0;) {
        // Say the last of five children frees the first three while leaving: i is 4 but two
        // remain, so i becomes 2. The last child is met again and skipped by its null tree_, then
        // the fourth leaves.
        i = std::min(i, children_.size());
        if (i == 0) break;
        Node* c = children_[--i].get();
        if (!c->tree_) continue;
        SceneTree* t = c->tree_;
        c->propagate_exit();
        // This child called queue_free on itself during its exit, which only set the flag. It is
        // looked up again because its position may have shifted.
        if (c->free_on_exit_) {
            auto it = std::find_if(children_.begin(), children_.end(),
                                   [c](const std::unique_ptr<Node>& p) { return p.get() == c; });
            if (it != children_.end()) {
                std::unique_ptr<Node> owned = std::move(*it);
                children_.erase(it);
                owned->parent_ = nullptr;
                layout_changed();
                _tree_changed_hook();
                dispose(std::move(owned), t);
            }
        }
    }
    if (SceneTree* t = tree_) {
        // tree_ is still set here, so `_exit_tree` can call tree() without a null check, as
        // Camera2D does.
        _exit_tree();
        t->node_exiting(this);
    }
    tree_ = nullptr;
    exiting_ = false;
}

// --- CanvasItem ---

namespace {

// A null start counts as shown, which covers a topmost node. Plain nodes hide nothing and are
// passed over.
bool shown_chain(const Node* n) {
    for (; n; n = n->parent()) {
        if (const auto* ci = const_cast<Node*>(n)->as_canvas_item()) {
            if (!ci->visible()) return false;
        } else if (const auto* layer = const_cast<Node*>(n)->as_canvas_layer()) {
            if (!layer->visible()) return false;
        }
    }
    return true;
}

// Lists n itself even when it is now hidden, since its state is what flipped. Descendants hidden
// by themselves are left out with their subtrees: nothing changes for them. The tokens let the
// caller detect nodes destroyed by an earlier handler.
void collect_following(Node* n, std::vector<std::pair<Node*, std::weak_ptr<void>>>& out) {
    out.emplace_back(n, n->alive_token());
    for (const auto& c : n->children()) {
        Node* child = c.get();
        if (const auto* ci = child->as_canvas_item(); ci && !ci->visible()) continue;
        if (const auto* layer = child->as_canvas_layer(); layer && !layer->visible()) continue;
        collect_following(child, out);
    }
}

}  // namespace

void notify_visibility_changed(Node* node) {
    if (!node || !node->is_inside_tree()) return;
    // Under a hidden parent the flip changes nothing in the tree.
    if (!shown_chain(node->parent())) return;
    // One kept list per nesting depth (a handler may flip another item's visibility), so a steady show and
    // hide allocates nothing.
    static std::deque<std::vector<std::pair<Node*, std::weak_ptr<void>>>> lists;
    static size_t depth = 0;
    // A deque keeps references to its elements valid when it grows at the end. A nested call may
    // add a list while the outer call still iterates over its own.
    if (lists.size() <= depth) lists.emplace_back();
    auto& nodes = lists[depth];
    nodes.clear();
    collect_following(node, nodes);
    // Raised just around the handlers, so a nested call takes the next list instead of clearing
    // this one.
    ++depth;
    for (auto& [n, token] : nodes)
        if (!token.expired() && n->is_inside_tree()) n->_notification(Notification::VISIBILITY_CHANGED);
    --depth;
    nodes.clear();
}

void CanvasItem::set_visible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    layout_changed();
    // The flag has changed by now, so the tree, the hook and the notified nodes all read the new
    // state.
    if (!v && tree()) tree()->item_hidden(this);
    _visibility_changed();
    notify_visibility_changed(this);
}

void CanvasLayer::set_visible(bool v) {
    const bool changed = visible_ != v;
    visible_ = v;
    layout_changed();
    if (changed) notify_visibility_changed(this);
}

bool CanvasItem::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent()) {
        if (const auto* ci = const_cast<Node*>(n)->as_canvas_item()) {
            if (!ci->visible()) return false;
        } else if (const auto* layer = const_cast<Node*>(n)->as_canvas_layer()) {
            if (!layer->visible()) return false;
        }
    }
    return is_inside_tree();
}

int CanvasItem::absolute_z() const {
    int z = z_index_;
    // The sum stops at the first item with an absolute z: a relative 1 under an absolute 2 under a
    // 5 gives 3.
    if (z_as_relative_) {
        if (const CanvasItem* p = parent_item()) z += p->absolute_z();
    }
    return z;
}

// Looks at the direct parent alone. A plain node or a canvas layer in between therefore ends the
// chain, and z and transforms above it are not inherited.
CanvasItem* CanvasItem::parent_item() const {
    Node* p = parent();
    return p ? p->as_canvas_item() : nullptr;
}

const Canvas& CanvasItem::update_drawing() {
    if (redraw_) {
        // Cleared before drawing, so a queue_redraw made inside `_draw` survives and causes a new
        // recording on the next call.
        redraw_ = false;
        canvas_.clear();
        _draw(canvas_);
        if (draw_callback_) {
            // Keeps a transform left behind by `_draw` from affecting the callback's drawing.
            canvas_.reset_transform();
            draw_callback_(canvas_);
        }
    }
    return canvas_;
}

Transform2D CanvasItem::global_transform() const {
    Transform2D t = local_transform();
    // Each ancestor multiplies from the left, so a point passes through the item's own transform
    // first and the topmost one last.
    for (const CanvasItem* p = parent_item(); p; p = p->parent_item()) t = p->local_transform() * t;
    return t;
}

// Unlike parent_item, this walks through every kind of node and finds the nearest layer above.
CanvasLayer* CanvasItem::canvas_layer() const {
    for (Node* p = parent(); p; p = p->parent())
        if (CanvasLayer* l = p->as_canvas_layer()) return l;
    return nullptr;
}

Transform2D CanvasItem::screen_transform() const {
    if (!tree()) return global_transform();
    return tree()->canvas_transform(canvas_layer()) * global_transform();
}

Vec2 CanvasItem::local_mouse_position() const {
    return tree() ? to_local(tree()->mouse_position()) : Vec2{};
}

void Node2D::set_global_position(Vec2 p) {
    const CanvasItem* par = parent_item();
    // Under an unrotated parent at (100, 50) with scale 2, the global point (140, 70) becomes the
    // local position (20, 10).
    set_position(par ? par->global_transform().inverse().xform(p) : p);
}

// --- Camera2D ---

void Camera2D::make_current() {
    if (tree()) tree()->set_current_camera(this);
}

bool Camera2D::is_current() const { return tree() && tree()->current_camera() == this; }

// The first camera to enter becomes current; later ones need make_current.
void Camera2D::_enter_tree() {
    if (!tree()->current_camera()) tree()->set_current_camera(this);
}

void Camera2D::_exit_tree() {
    // The tree must not keep pointing at a camera that has left and may be destroyed.
    if (tree()->current_camera() == this) tree()->set_current_camera(nullptr);
}

Transform2D Camera2D::view_transform(Vec2 stage_size) const {
    const Vec2 center = global_position() + offset_;
    // Applied right to left: with a 640×360 stage, centre (100, 100) and zoom 2, the world point
    // (110, 100) becomes (10, 0), then (20, 0), then (340, 180). The camera's own rotation and
    // scale do not enter into it.
    return Transform2D::translation(stage_size * 0.5) * Transform2D::scaling(zoom_) *
           Transform2D::translation(-center);
}

// --- Control ---

Transform2D Control::local_transform() const {
    // Scale and rotation around the pivot, then placed at the position.
    return Transform2D::translation(position_ + pivot_) * Transform2D::from_prs({}, rotation_, scale_) *
           Transform2D::translation(-pivot_);
}

Control::~Control() = default;

void Control::set_size(Vec2 s) {
    // Setting the same size again costs no redraw and no `_resized`, so repeated layout passes
    // settle.
    if (s.x == size_.x && s.y == size_.y) return;
    size_ = s;
    layout_changed();
    queue_redraw();
    _resized();
}

void Control::set_focus_mode(FocusMode m) {
    focus_mode_ = m;
    if (m == FocusMode::NONE) release_focus();
}

void Control::set_focus_neighbor(Side side, Control* c) {
    // The mask keeps the index inside the four slots. The token makes the getter return null once
    // the neighbour is destroyed.
    neighbors_[side & 3] = c ? WeakControl{c, c->alive_token()} : WeakControl{};
}
Control* Control::focus_neighbor(Side side) const { return neighbors_[side & 3].get(); }
void Control::set_focus_next(Control* c) { next_ = c ? WeakControl{c, c->alive_token()} : WeakControl{}; }
Control* Control::focus_next() const { return next_.get(); }
void Control::set_focus_previous(Control* c) {
    previous_ = c ? WeakControl{c, c->alive_token()} : WeakControl{};
}
Control* Control::focus_previous() const { return previous_.get(); }

void Control::set_custom_minimum_size(Vec2 s) {
    if (s.x == custom_min_.x && s.y == custom_min_.y) return;
    custom_min_ = s;
    update_minimum_size();
}

Vec2 Control::get_combined_minimum_size() const {
    const Vec2 own = get_minimum_size();
    // Taken per axis: a content minimum of 40×10 with a custom 30×20 gives 40×20.
    return {std::max(own.x, custom_min_.x), std::max(own.y, custom_min_.y)};
}

void Control::update_minimum_size() {
    queue_redraw();
    // Only a direct parent that is a Control hears of it; passing the change further up is left to
    // that parent's override.
    if (auto* p = dynamic_cast<Control*>(parent())) p->_child_layout_changed();
}

void Control::set_size_flags_horizontal(int f) {
    size_flags_h_ = f;
    update_minimum_size();
}

void Control::set_size_flags_vertical(int f) {
    size_flags_v_ = f;
    update_minimum_size();
}

// Called for the item whose own flag flipped, not for its descendants, so its parent can lay out
// again.
void Control::_visibility_changed() {
    if (auto* p = dynamic_cast<Control*>(parent())) p->_child_layout_changed();
}

bool Control::is_hovered() const { return tree() && tree()->hovered_control() == this; }

void Control::grab_focus() {
    if (tree() && focus_mode_ != FocusMode::NONE) tree()->set_focus(this);
}

void Control::release_focus() {
    // Checked first so that another control's focus is left alone; has_focus being true also means
    // tree() is not null.
    if (has_focus()) tree()->set_focus(nullptr);
}

bool Control::has_focus() const { return tree() && tree()->focus_owner() == this; }

void Control::accept_event() {
    if (tree()) tree()->accept_gui_event();
}

}  // namespace wendleby::engine
