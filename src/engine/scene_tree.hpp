// The scene tree: the root node, the fixed-rate and per-frame updates, deferred calls, one-shot timers,
// tweens, input dispatch and the draw list that the renderer replays.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/node.hpp"
#include "engine/signal.hpp"
#include "engine/tween.hpp"

namespace wendleby::engine {

// A one-shot timer counted on render frames.
class SceneTimer {
public:
    explicit SceneTimer(double seconds) : time_left_(seconds) {}
    double time_left() const { return time_left_; }
    Signal<> timeout;

private:
    friend class SceneTree;
    double time_left_;
};

// One command of one item as it lands on the stage, in draw order.
struct DrawnCommand {
    const CanvasItem* item = nullptr;
    const DrawCommand* command = nullptr;
    Transform2D xform;  // command space to stage: canvas × item global × command transform
    Color modulate;     // inherited modulate × self modulate × the command's colour is applied by the renderer
    BlendMode blend = BlendMode::MIX;
    bool clipped = false;
    Rect2 clip;  // stage coordinates
};

// One item in draw order.
struct DrawItem {
    CanvasItem* item = nullptr;
    Transform2D xform;  // item to stage
    Color modulate;     // inherited modulate × self modulate
    bool clipped = false;
    Rect2 clip;
};

class SceneTree {
public:
    explicit SceneTree(Vec2 stage_size = {480, 270});
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node* root() const { return root_.get(); }
    Vec2 stage_size() const { return stage_size_; }
    void set_stage_size(Vec2 s) {
        stage_size_ = s;
        layout_changed();
    }

    // The fixed-rate update: every node's `_physics_process` in tree order, then deferred calls and frees.
    void physics_frame(double delta);
    // The per-frame update: `_process` in tree order, timers, tweens, deferred calls; nodes queued for
    // deletion are destroyed last.
    void process_frame(double delta);

    // Runs at the end of the current update, in the order asked; skipped when the tracker expired.
    void call_deferred(std::function<void()> fn, std::weak_ptr<void> tracker = {});
    void flush_deferred();
    // Thread-safe: a call from any thread (a worker's hand-back), moved into the deferred calls by the next
    // flush on the main thread; skipped there when the tracker expired.
    void post_deferred(std::function<void()> fn, std::weak_ptr<void> tracker = {});
    std::shared_ptr<SceneTimer> create_timer(double seconds);
    std::shared_ptr<Tween> create_tween(const Node* bound = nullptr);
    TweenSet& tweens() { return tweens_; }

    // Monotonic milliseconds of the app's clock (injected in tests).
    uint64_t ticks_msec() const { return clock_ ? clock_() : 0; }
    void set_clock(std::function<uint64_t()> clock) { clock_ = std::move(clock); }
    uint64_t frames_drawn() const { return frames_; }
    uint64_t physics_frames() const { return physics_frames_; }

    // Input: the pre-control hook (`_input`, sees everything, may mark it handled), then the controls
    // topmost first (with pointer capture and focus), then `_unhandled_input`.
    void push_input(InputEvent event);
    void set_input_as_handled() { input_handled_ = true; }
    bool is_input_handled() const { return input_handled_; }
    Vec2 mouse_position() const { return mouse_position_; }
    Control* focus_owner() const { return focus_; }
    void set_focus(Control* c);
    Control* control_at(Vec2 stage_point) const;
    Control* pointer_capture() const { return mouse_capture_; }

    // Focus moves: the control the focus goes to from `from` toward a side (its neighbour, else the nearest
    // focusable visible control that way), and the next or previous one (its neighbour, else tree order).
    Control* find_focus_neighbor(Control* from, Side side) const;
    Control* find_focus_next(Control* from, bool forward) const;
    // Hover: the control under the mouse (entered and exited as the mouse moves), its pointer shape.
    Control* hovered_control() const { return hover_; }
    CursorShape cursor_shape() const { return hover_ ? hover_->cursor_shape() : CursorShape::ARROW; }
    // Tooltips: shown after this long under a still-hovered control with a tooltip text (mouse only).
    static constexpr double TOOLTIP_DELAY = 0.5;
    static constexpr Vec2 TOOLTIP_OFFSET{8, 14};
    Control* tooltip_popup() const;
    // Called by items as they hide: releases the focus and hover held inside.
    void item_hidden(CanvasItem* item);

    Camera2D* current_camera() const { return camera_; }
    void set_current_camera(Camera2D* c) {
        camera_ = c;
        layout_changed();
    }
    // The canvas transform of an item's canvas: the camera's view or the canvas layer's transform.
    Transform2D canvas_transform(const CanvasLayer* layer) const;

    // Records what needs recording and lists every visible item in draw order.
    const std::vector<DrawItem>& build_draw_list();
    // The list last built, built again first when a canvas item moved, appeared or left since.
    const std::vector<DrawItem>& current_draw_list();
    // The same flattened to commands, for tests.
    std::vector<DrawnCommand> record_frame();

    // Called by nodes.
    void node_entered(Node* n);
    void node_exiting(Node* n);
    void queue_delete(std::unique_ptr<Node> n);
    void accept_gui_event() { gui_accepted_ = true; }
    void notify_all(Notification what);

private:
    void physics_walk(Node* n, double delta);
    void process_walk(Node* n, double delta);
    bool input_walk(Node* n, InputEvent& ev, bool unhandled);
    bool gui_dispatch(InputEvent& ev);
    bool gui_send(Control* c, InputEvent& ev, bool propagate);
    Control* live_mouse_capture();
    bool key_dispatch(InputEvent& ev);
    void update_hover(const InputEvent& ev);
    void set_hover(Control* c);
    void tooltip_step(double delta);
    void hide_tooltip();
    void collect_layer(Node* n, const CanvasLayer* layer, std::vector<std::pair<int, Node*>>& roots);
    void flush_frees();

    std::unique_ptr<Node> root_;
    Vec2 stage_size_;
    std::vector<std::pair<std::function<void()>, std::weak_ptr<void>>> deferred_;
    std::mutex posted_mutex_;
    std::vector<std::pair<std::function<void()>, std::weak_ptr<void>>> posted_;  // from other threads
    std::vector<std::shared_ptr<SceneTimer>> timers_;
    std::vector<std::shared_ptr<SceneTimer>> timer_walk_;
    std::vector<std::unique_ptr<Node>> free_queue_;
    TweenSet tweens_;
    std::function<uint64_t()> clock_;
    uint64_t frames_ = 0;
    uint64_t physics_frames_ = 0;
    bool input_handled_ = false;
    bool gui_accepted_ = false;
    Vec2 mouse_position_;
    Control* focus_ = nullptr;
    Control* mouse_capture_ = nullptr;
    int mouse_capture_buttons_ = 0;
    std::map<int, Control*> touch_capture_;
    Control* hover_ = nullptr;
    double hover_time_ = 0.0;
    bool hover_by_mouse_ = false;  // the last pointer event was a real mouse's
    bool tooltip_blocked_ = false;  // a press ended the hover's tooltip until the mouse leaves
    CanvasLayer* tooltip_layer_ = nullptr;
    std::weak_ptr<void> tooltip_layer_token_;
    Camera2D* camera_ = nullptr;
    std::vector<DrawItem> draw_list_;
    std::vector<std::pair<int, Node*>> dl_layers_;
    std::vector<DrawItem> dl_items_;
    std::vector<int> dl_zs_;
    std::vector<size_t> dl_order_;
    struct DrawScratch;
    std::unique_ptr<DrawScratch> scratch_;
    uint64_t draw_list_epoch_ = 0;
    bool draw_list_built_ = false;
    class WalkList;
    std::deque<std::vector<std::pair<Node*, std::weak_ptr<void>>>> walk_buffers_;  // stable on growth
    size_t walk_depth_ = 0;
};

}  // namespace wendleby::engine
