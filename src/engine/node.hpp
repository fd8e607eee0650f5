// The scene tree's nodes: plain nodes, 2D canvas items, canvas layers, the camera and the base control.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/input.hpp"
#include "engine/math.hpp"
#include "engine/signal.hpp"

namespace wendleby::engine {

class SceneTree;
class Theme;
class StyleBox;
struct ThemeOverrides;
class Tween;
class CanvasLayer;

// Counts the changes that move, show, hide or reorder canvas items (of any tree), so a draw list built
// since can be reused for hit tests until the next change.
inline uint64_t layout_epoch_counter = 0;
inline uint64_t layout_epoch() { return layout_epoch_counter; }
inline void layout_changed() { ++layout_epoch_counter; }

// Notifications a node receives besides its callbacks.
enum class Notification {
    APPLICATION_FOCUS_IN,
    APPLICATION_FOCUS_OUT,
    APPLICATION_PAUSED,   // sent to the background (handhelds)
    APPLICATION_RESUMED,  // back from the background
    WM_CLOSE_REQUEST,
    VISIBILITY_CHANGED,  // the node's visibility in the tree flipped (sent to it and its descendants)
};


class Node {
public:
    Node() = default;
    explicit Node(std::string name) : name_(std::move(name)) {}
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string_view name) { name_.assign(name); }

    // --- tree structure ---
    Node* parent() const { return parent_; }
    size_t child_count() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::span<const std::unique_ptr<Node>> children() const { return children_; }
    int index_in_parent() const;

    // Adds a child at the end (drawn over its older siblings). Returns the raw pointer; the parent owns it.
    template <class T>
    T* add_child(std::unique_ptr<T> child) {
        T* raw = child.get();
        add_child_node(std::unique_ptr<Node>(std::move(child)));
        return raw;
    }
    template <class T, class... A>
    T* make_child(A&&... args) {
        return add_child(std::make_unique<T>(std::forward<A>(args)...));
    }
    std::unique_ptr<Node> remove_child(Node* child);
    void move_child(Node* child, int to_index);
    // "A/B/C" relative to this node, ".." for the parent, a leading "/" from the tree's root.
    Node* get_node(std::string_view path) const;
    template <class T>
    T* get_node_as(std::string_view path) const {
        return dynamic_cast<T*>(get_node(path));
    }
    Node* find_child(std::string_view name, bool recursive = true) const;
    bool is_ancestor_of(const Node* other) const;
    std::string path() const;

    // Takes the node out of the tree at once and destroys it at the end of the frame, so a handler may
    // free its own node and keep running.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }

    SceneTree* tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }

    // A token that expires when the node is destroyed: bind signal handlers, deferred calls and tweens to it.
    std::weak_ptr<void> alive_token() const { return alive_; }

    // Runs `fn` at the end of the current frame, unless the node is gone by then.
    void call_deferred(std::function<void()> fn);
    // A tween stepped every render frame, killed with the node.
    std::shared_ptr<Tween> create_tween();

    // --- processing switches (all on by default) ---
    void set_process(bool on) { process_ = on; }
    void set_physics_process(bool on) { physics_process_ = on; }
    void set_process_input(bool on) { process_input_ = on; }
    void set_process_unhandled_input(bool on) { process_unhandled_input_ = on; }
    bool is_processing() const { return process_; }
    bool is_physics_processing() const { return physics_process_; }
    bool is_processing_input() const { return process_input_; }
    bool is_processing_unhandled_input() const { return process_unhandled_input_; }

    // --- callbacks ---
    virtual void _enter_tree() {}
    virtual void _exit_tree() {}
    virtual void _ready() {}  // once, the first time the node enters a tree, after its children
    virtual void _process(double /*delta*/) {}
    virtual void _physics_process(double /*delta*/) {}
    virtual void _input(InputEvent& /*event*/) {}
    virtual void _unhandled_input(InputEvent& /*event*/) {}
    virtual void _notification(Notification /*what*/) {}

    // Type queries used by the tree (cheaper than dynamic_cast in hot paths).
    virtual class CanvasItem* as_canvas_item() { return nullptr; }
    virtual CanvasLayer* as_canvas_layer() { return nullptr; }

protected:
    virtual void _tree_changed_hook() {}
    virtual void _visibility_changed() {}

private:
    friend class SceneTree;
    void add_child_node(std::unique_ptr<Node> child);
    void propagate_enter(SceneTree* tree);
    void propagate_ready();
    void propagate_exit();
    // Destroys a node taken out of the tree at the end of the frame (or of the next one of any tree).
    static void dispose(std::unique_ptr<Node> n, SceneTree* t);

    std::string name_;
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool ready_done_ = false;
    bool queued_free_ = false;
    bool exiting_ = false;       // its exit (and its children's) is running
    bool free_on_exit_ = false;  // freed while exiting: the removal in progress disposes of it
    bool process_ = true;
    bool physics_process_ = true;
    bool process_input_ = true;
    bool process_unhandled_input_ = true;
};

// Sends VISIBILITY_CHANGED to `node` and to every descendant whose visibility in the tree follows it (the
// walk stops at items hidden themselves). The caller has just flipped `node`'s own visibility.
void notify_visibility_changed(Node* node);

// Anything drawn: holds visibility, modulation, draw order and the recorded draw commands.
class CanvasItem : public Node {
public:
    using Node::Node;

    bool visible() const { return visible_; }
    // Hiding an item releases the keyboard focus and the hover held inside it.
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    bool is_visible_in_tree() const;

    // Inherited by the children (multiplied down the tree); channels may exceed 1.
    Color modulate() const { return modulate_; }
    void set_modulate(Color c) { modulate_ = c; }
    // Applies to this item's own drawing only.
    Color self_modulate() const { return self_modulate_; }
    void set_self_modulate(Color c) { self_modulate_ = c; }

    int z_index() const { return z_index_; }
    void set_z_index(int z) { z_index_ = z; layout_changed(); }
    // Relative: the z adds to the parent's; absolute: the z stands alone.
    bool z_as_relative() const { return z_as_relative_; }
    void set_z_as_relative(bool r) { z_as_relative_ = r; layout_changed(); }
    int absolute_z() const;

    // Children drawn in order of their y position (child order breaks ties); y-sorted children that sort
    // their own children too join one common sort.
    bool y_sort_enabled() const { return y_sort_; }
    void set_y_sort_enabled(bool on) { y_sort_ = on; layout_changed(); }
    // Drawn before the parent instead of after it.
    bool show_behind_parent() const { return behind_parent_; }
    void set_show_behind_parent(bool on) { behind_parent_ = on; layout_changed(); }

    // Additive blending of this item's own drawing.
    BlendMode blend_mode() const { return blend_; }
    void set_blend_mode(BlendMode b) { blend_ = b; }

    // Children (not the item itself) are clipped to `clip_rect()` in this item's coordinates.
    bool clip_children() const { return clip_children_; }
    void set_clip_children(bool on) { clip_children_ = on; layout_changed(); }
    virtual Rect2 clip_rect() const { return {}; }

    // The drawing: `_draw` (override) and then the draw callback (connect), recorded when a redraw was
    // requested; the recording is replayed on every frame until the next request.
    virtual void _draw(Canvas& /*canvas*/) {}
    void set_draw_callback(std::function<void(Canvas&)> fn) {
        draw_callback_ = std::move(fn);
        queue_redraw();
    }
    void queue_redraw() { redraw_ = true; }
    bool redraw_pending() const { return redraw_; }
    // Records the drawing now if a redraw is pending; returns the commands.
    const Canvas& update_drawing();
    const Canvas& drawing() const { return canvas_; }
    // Room for `n` commands up front, for an item whose recording grows and shrinks as it is reused.
    void reserve_drawing(size_t n) { canvas_.reserve(n); }

    // Local transform relative to the parent canvas item.
    virtual Transform2D local_transform() const { return {}; }
    // Up to the canvas (the camera or the canvas layer is not included).
    Transform2D global_transform() const;
    // The transform from this item to the stage: canvas transform × global transform.
    Transform2D screen_transform() const;
    Vec2 to_local(Vec2 stage_point) const { return screen_transform().inverse().xform(stage_point); }
    Vec2 to_screen(Vec2 local_point) const { return screen_transform().xform(local_point); }
    // The canvas layer this item draws in (nullptr: the default canvas, seen through the camera).
    CanvasLayer* canvas_layer() const;
    Vec2 local_mouse_position() const;

    CanvasItem* as_canvas_item() override { return this; }
    CanvasItem* parent_item() const;

private:
    Canvas canvas_;
    std::function<void(Canvas&)> draw_callback_;
    Color modulate_ = Color::white();
    Color self_modulate_ = Color::white();
    int z_index_ = 0;
    bool z_as_relative_ = true;
    bool visible_ = true;
    bool y_sort_ = false;
    bool behind_parent_ = false;
    bool clip_children_ = false;
    bool redraw_ = true;
    BlendMode blend_ = BlendMode::MIX;
};

// A canvas item placed by position, rotation and scale (negative scale mirrors).
class Node2D : public CanvasItem {
public:
    using CanvasItem::CanvasItem;

    Vec2 position() const { return position_; }
    void set_position(Vec2 p) { position_ = p; layout_changed(); }
    double rotation() const { return rotation_; }
    void set_rotation(double r) { rotation_ = r; layout_changed(); }
    Vec2 scale() const { return scale_; }
    void set_scale(Vec2 s) { scale_ = s; layout_changed(); }
    Vec2 global_position() const { return global_transform().origin(); }
    void set_global_position(Vec2 p);

    Transform2D local_transform() const override { return Transform2D::from_prs(position_, rotation_, scale_); }

private:
    Vec2 position_;
    double rotation_ = 0.0;
    Vec2 scale_{1, 1};
};

// A drawing layer of its own: its items ignore the camera and draw above (or below) the default canvas
// by layer number.
class CanvasLayer : public Node {
public:
    using Node::Node;
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; layout_changed(); }
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o) { offset_ = o; layout_changed(); }
    Vec2 scale() const { return scale_; }
    void set_scale(Vec2 s) { scale_ = s; layout_changed(); }
    bool visible() const { return visible_; }
    void set_visible(bool v);
    Transform2D transform() const { return Transform2D::from_prs(offset_, 0.0, scale_); }
    CanvasLayer* as_canvas_layer() override { return this; }

private:
    int layer_ = 1;
    Vec2 offset_;
    Vec2 scale_{1, 1};
    bool visible_ = true;
};

// The view of the default canvas: its global position is drawn at the centre of the stage.
class Camera2D : public Node2D {
public:
    using Node2D::Node2D;
    Vec2 zoom() const { return zoom_; }
    void set_zoom(Vec2 z) { zoom_ = z; layout_changed(); }
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o) { offset_ = o; layout_changed(); }
    void make_current();
    bool is_current() const;
    // World to stage.
    Transform2D view_transform(Vec2 stage_size) const;

    void _enter_tree() override;
    void _exit_tree() override;

private:
    Vec2 zoom_{1, 1};
    Vec2 offset_;
};

enum class MouseFilter { STOP, PASS, IGNORE };
enum class FocusMode { NONE, CLICK, ALL };
// The pointer's look over a control. With a custom cursor picture installed both show that picture.
enum class CursorShape { ARROW, POINTING_HAND };
// How a container sizes a child along one axis: fill the cell, take a share of the spare room, or centre.
enum SizeFlags : int { SIZE_SHRINK_BEGIN = 0, SIZE_FILL = 1, SIZE_EXPAND = 2, SIZE_EXPAND_FILL = 3, SIZE_SHRINK_CENTER = 4 };
enum Side : int { SIDE_LEFT = 0, SIDE_TOP = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3 };

// The base of every interface control: a rectangle that receives pointer input.
class Control : public CanvasItem {
public:
    using CanvasItem::CanvasItem;
    ~Control() override;

    Vec2 position() const { return position_; }
    void set_position(Vec2 p) { position_ = p; layout_changed(); }
    Vec2 size() const { return size_; }
    // A change of size redraws the control and lets it lay out its content (`_resized`).
    void set_size(Vec2 s);
    Rect2 rect() const { return {position_, size_}; }
    void set_rect(const Rect2& r) {
        position_ = r.position;
        set_size(r.size);
    }
    Vec2 scale() const { return scale_; }
    void set_scale(Vec2 s) { scale_ = s; layout_changed(); }
    double rotation() const { return rotation_; }
    void set_rotation(double r) { rotation_ = r; layout_changed(); }
    // Scale and rotation turn around the pivot (local coordinates).
    Vec2 pivot_offset() const { return pivot_; }
    void set_pivot_offset(Vec2 p) { pivot_ = p; layout_changed(); }
    Vec2 global_position() const { return global_transform().origin(); }

    MouseFilter mouse_filter() const { return mouse_filter_; }
    void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; }
    FocusMode focus_mode() const { return focus_mode_; }
    // Mode NONE releases the focus the control holds.
    void set_focus_mode(FocusMode m);
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    const std::string& tooltip() const { return tooltip_; }
    void set_tooltip(std::string t) { tooltip_ = std::move(t); }
    CursorShape cursor_shape() const { return cursor_shape_; }
    void set_cursor_shape(CursorShape c) { cursor_shape_ = c; }

    // --- focus neighbours: where ui_left/up/right/down, Tab and Shift+Tab move the focus from here; an
    // unset (or freed) neighbour falls back to the nearest focusable control that way, or the tree order.
    void set_focus_neighbor(Side side, Control* c);
    Control* focus_neighbor(Side side) const;
    void set_focus_next(Control* c);
    Control* focus_next() const;
    void set_focus_previous(Control* c);
    Control* focus_previous() const;

    // --- sizes ---
    // The least size the control asks of a container: the larger of its own and its content's.
    Vec2 custom_minimum_size() const { return custom_min_; }
    void set_custom_minimum_size(Vec2 s);
    virtual Vec2 get_minimum_size() const { return {}; }  // from the content
    Vec2 get_combined_minimum_size() const;
    // Tells a parent container that the minimum size changed.
    void update_minimum_size();
    int size_flags_horizontal() const { return size_flags_h_; }
    void set_size_flags_horizontal(int f);
    int size_flags_vertical() const { return size_flags_v_; }
    void set_size_flags_vertical(int f);
    double size_flags_stretch_ratio() const { return stretch_ratio_; }
    void set_size_flags_stretch_ratio(double r) { stretch_ratio_ = r; }

    // --- theme (see theme.hpp) ---
    void set_theme(std::shared_ptr<Theme> theme);
    const std::shared_ptr<Theme>& theme() const { return theme_; }
    const std::string& theme_type_variation() const { return type_variation_; }
    void set_theme_type_variation(std::string v);
    virtual std::string_view theme_class() const { return "Control"; }
    void add_theme_stylebox_override(std::string_view name, std::shared_ptr<const StyleBox> box);
    void add_theme_color_override(std::string_view name, Color c);
    void add_theme_font_size_override(std::string_view name, int size);
    void add_theme_constant_override(std::string_view name, int value);
    // The item by name for this control's type; null, `fallback` when no theme has it.
    std::shared_ptr<const StyleBox> get_theme_stylebox(std::string_view name) const;
    Color get_theme_color(std::string_view name, Color fallback = Color::white()) const;
    int get_theme_font_size(std::string_view name, int fallback = 12) const;
    int get_theme_constant(std::string_view name, int fallback = 0) const;
    // The same for another type (no variation), for controls that draw parts of other types.
    std::shared_ptr<const StyleBox> get_theme_stylebox_of(std::string_view type, std::string_view name) const;
    Color get_theme_color_of(std::string_view type, std::string_view name, Color fallback = Color::white()) const;
    int get_theme_font_size_of(std::string_view type, std::string_view name, int fallback = 12) const;
    int get_theme_constant_of(std::string_view type, std::string_view name, int fallback = 0) const;

    // --- hover: the tree tells the control under the mouse when the mouse enters and leaves it ---
    bool is_hovered() const;
    Signal<> mouse_entered;
    Signal<> mouse_exited;
    virtual void _mouse_enter() { queue_redraw(); }
    virtual void _mouse_exit() { queue_redraw(); }

    Transform2D local_transform() const override;
    Rect2 clip_rect() const override { return {{0, 0}, size_}; }
    // Hit test in local coordinates.
    virtual bool has_point(Vec2 local) const { return Rect2({0, 0}, size_).has_point(local); }
    // Pointer, touch and (when focused) key events, with positions in local coordinates. Call
    // `accept_event()` to stop the event here.
    virtual void _gui_input(InputEvent& /*event*/) {}
    void accept_event();
    // Called when the control loses the pointer capture without a release (it was hidden or freed).
    virtual void _capture_lost() {}
    virtual void _focus_changed(bool /*focused*/) { queue_redraw(); }
    // The size changed (after the redraw request).
    virtual void _resized() {}
    // A child control's minimum size, visibility or size flags changed (containers lay out again).
    virtual void _child_layout_changed() {}

    void _enter_tree() override { queue_redraw(); }

protected:
    void _visibility_changed() override;

private:
    struct WeakControl {
        Control* ptr = nullptr;
        std::weak_ptr<void> token;
        Control* get() const { return token.expired() ? nullptr : ptr; }
    };
    Vec2 position_;
    Vec2 size_;
    Vec2 scale_{1, 1};
    Vec2 pivot_;
    double rotation_ = 0.0;
    MouseFilter mouse_filter_ = MouseFilter::STOP;
    FocusMode focus_mode_ = FocusMode::NONE;
    std::string tooltip_;
    CursorShape cursor_shape_ = CursorShape::ARROW;
    WeakControl neighbors_[4];
    WeakControl next_, previous_;
    Vec2 custom_min_;
    int size_flags_h_ = SIZE_FILL;
    int size_flags_v_ = SIZE_FILL;
    double stretch_ratio_ = 1.0;
    std::shared_ptr<Theme> theme_;
    std::string type_variation_;
    std::shared_ptr<ThemeOverrides> overrides_;  // made on the first override
};

}  // namespace wendleby::engine
