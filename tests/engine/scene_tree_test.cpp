/*
 * Builds small scene trees and checks the order and colour of drawn items, transforms between
 * local and screen space, lifecycle callbacks, deferred work and input dispatch. The drawing cases
 * read record_frame(), which gives the commands in draw order with the item behind each. Most
 * other cases let handlers write to a log owned by the test and compare it with the expected
 * sequence, so order counts as much as content. Tests hold raw pointers to nodes the tree owns:
 * queue_free() takes a node out at once, but the pointer stays good until process_frame() destroys
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene_tree.hpp"

using namespace wendleby::engine;

namespace {

// A canvas item that draws one marker rectangle, so the recorded frame shows where it landed.
class Marker : public Node2D {
public:
    explicit Marker(std::string name, Vec2 pos = {}, int z = 0) : Node2D(std::move(name)) {
        set_position(pos);
        set_z_index(z);
    }
    void _draw(Canvas& c) override { c.draw_rect(Rect2(0, 0, 1, 1), Color::white()); }
};

// Gives one name per drawn command, so an item that draws nothing, such as a hidden one or a
// CanvasLayer, leaves no trace in the string. Each Marker draws exactly one rectangle and so
// appears once.
std::string order_of(SceneTree& tree) {
    std::string s;
    for (const DrawnCommand& d : tree.record_frame()) {
        if (!s.empty()) s += ' ';
        s += d.item->name();
    }
    return s;
}

// The parent owns the new node; the returned pointer is only for setting it up further.
Marker* add(Node* parent, const std::string& name, Vec2 pos = {}, int z = 0) {
    return parent->make_child<Marker>(name, pos, z);
}

struct OrderCase {
    const char* label;
    void (*build)(Node* root);
    const char* expected;
};

// The builders capture nothing, which is what lets them convert to the plain function pointer in
// OrderCase.
const OrderCase ORDER_CASES[] = {
    {"child order: later siblings over earlier, children over parents",
     [](Node* r) {
         Marker* a = add(r, "A");
         add(a, "A1");
         add(r, "B");
     },
     "A A1 B"},
    {"z index sorts across the tree, ties keep tree order",
     [](Node* r) {
         // By z this gives D at -1, B at 0, then A and C at 2 in the order they were added.
         add(r, "A", {}, 2);
         add(r, "B", {}, 0);
         add(r, "C", {}, 2);
         add(r, "D", {}, -1);
     },
     "D B A C"},
    {"relative z adds the parent's, absolute z stands alone",
     [](Node* r) {
         // The sums are A 5, A1 5 - 3 = 2, A2 1 and B 3. A child with a lower sum than its parent
         // is drawn before it, so A comes last.
         Marker* a = add(r, "A", {}, 5);
         add(a, "A1", {}, -3);  // 2
         Marker* abs = add(a, "A2", {}, 1);
         abs->set_z_as_relative(false);  // 1
         add(r, "B", {}, 3);
     },
     "A2 A1 B A"},
    {"y-sort orders children by y, child order breaks ties",
     [](Node* r) {
         Marker* ys = add(r, "Y");
         ys->set_y_sort_enabled(true);
         add(ys, "low", {0, 50});
         add(ys, "high", {0, 10});
         // The two ties differ in x, 5 against 0, and the smaller x is added second. It stays
         // second, so x plays no part in the sort.
         add(ys, "tie1", {5, 30});
         add(ys, "tie2", {0, 30});
     },
     "Y high tie1 tie2 low"},
    {"nested y-sort joins one sort; a plain child's subtree follows it",
     [](Node* r) {
         Marker* ys = add(r, "Y");
         ys->set_y_sort_enabled(true);
         // In takes its own place at y 20, apart from its children. That is why in5, at 20 - 15 =
         // 5, is drawn before its own parent, and in40, at 20 + 20 = 40, only after P at 30.
         Marker* inner = add(ys, "In", {0, 20});
         inner->set_y_sort_enabled(true);
         add(inner, "in5", {0, -15});  // y 5 in Y's space
         add(inner, "in40", {0, 20});  // y 40
         Marker* plain = add(ys, "P", {0, 30});
         add(plain, "P_child", {0, -100});  // not sorted: follows P
     },
     "Y in5 In P P_child in40"},
    {"a y-sorted item under a pooled one sorts its own children and the outer sort goes on after it",
     [](Node* r) {
         Marker* ys = add(r, "Y");
         ys->set_y_sort_enabled(true);
         Marker* p = add(ys, "P", {0, 10});
         // Q is not pooled with Y's children, because P between them is not y-sorted. Its q30
         // would be at 10 + 30 = 40 in Y's space, past S at 20, yet it is drawn before S: the
         // whole subtree of P goes out at P's place.
         Marker* q = add(p, "Q");
         q->set_y_sort_enabled(true);
         add(q, "q30", {0, 30});
         add(q, "q5", {0, 5});
         add(ys, "S", {0, 20});
         add(ys, "R", {0, 0});
     },
     "Y R P Q q5 q30 S"},
    {"canvas layers with the same number keep tree order",
     [](Node* r) {
         for (const char* name : {"L1", "L2", "L3"}) {
             auto* layer = r->make_child<CanvasLayer>(std::string("layer ") + name);
             // The second character tells the rows apart: L2 goes to layer 1, L1 and L3 to layer
             // 2. The layer nodes have longer names, but only the markers show up in the result.
             layer->set_layer(name[1] == '2' ? 1 : 2);
             add(layer, name);
         }
     },
     "L2 L1 L3"},
    {"hidden items and their children are not drawn",
     [](Node* r) {
         Marker* a = add(r, "A");
         add(a, "A1");
         // Only A is hidden; A1 keeps its own visible setting and still must not be drawn.
         a->hide();
         add(r, "B");
     },
     "B"},
    {"canvas layers draw by layer number over the default canvas",
     [](Node* r) {
         auto* top = r->make_child<CanvasLayer>("Top");
         top->set_layer(5);
         add(top, "T");
         auto* under = r->make_child<CanvasLayer>("Under");
         under->set_layer(-1);
         add(under, "U");
         // A z index counts only within one canvas: 100 does not lift World over layer 5, and
         // layer -1 still lies under it.
         add(r, "World", {}, 100);
     },
     "U World T"},
    {"a child shown behind its parent draws first",
     [](Node* r) {
         Marker* a = add(r, "A");
         add(a, "front");
         add(a, "back")->set_show_behind_parent(true);
     },
     "back A front"},
};

}  // namespace

// Each row gets a new tree, so no row can see the nodes of another.
TEST(SceneTreeDrawOrder, Table) {
    for (const OrderCase& c : ORDER_CASES) {
        SceneTree tree;
        c.build(tree.root());
        EXPECT_EQ(order_of(tree), c.expected) << c.label;
    }
}

TEST(SceneTreeDrawOrder, ModulateInheritsAndSelfModulateDoesNot) {
    SceneTree tree;
    Marker* parent = add(tree.root(), "P");
    parent->set_modulate(Color(1.04f, 1.04f, 1.04f, 1.0f));
    parent->set_self_modulate(Color(0.5f, 0.5f, 0.5f, 1.0f));
    Marker* child = add(parent, "C");
    child->set_modulate(Color(1.0f, 0.5f, 1.0f, 0.5f));
    // The parent is drawn first, so frame[0] is P and frame[1] is C. P shows 1.04 * 0.5 = 0.52 in
    // red. C multiplies only the inherited 1.04: red 1.04 * 1.0, green 1.04 * 0.5 = 0.52, alpha
    // 1.0 * 0.5. Had the self modulate been inherited as well, C's red would be 0.52.
    auto frame = tree.record_frame();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_NEAR(frame[0].modulate.r, 0.52f, 1e-6);
    EXPECT_NEAR(frame[1].modulate.r, 1.04f, 1e-6);  // above 1 survives inheritance
    EXPECT_NEAR(frame[1].modulate.g, 0.52f, 1e-6);
    EXPECT_NEAR(frame[1].modulate.a, 0.5f, 1e-6);
}

TEST(SceneTreeTransforms, CameraAndLayerTransformsBothWays) {
    SceneTree tree;
    auto* cam = tree.root()->make_child<Camera2D>("Cam");
    cam->set_position({240, 99});
    cam->set_zoom({0.81, 0.81});
    // No call made the camera current; being the first one in the tree was enough.
    EXPECT_TRUE(cam->is_current());
    // Placed exactly at the camera's position, so that its origin must show at the centre of the
    // view whatever the zoom is.
    Marker* world = add(tree.root(), "W", {240, 99});
    Marker* inner = add(world, "I", {10, 0});
    inner->set_scale({-1, 1});  // mirrored
    // The camera centre lands in the middle of the stage.
    EXPECT_NEAR(world->to_screen({0, 0}).x, 240, 1e-9);
    EXPECT_NEAR(world->to_screen({0, 0}).y, 135, 1e-9);
    const Vec2 s = inner->to_screen({2, 0});
    // The mirror turns local x 2 into -2 before the offset of 10 is added, and the zoom scales the
    // resulting 8: 240 + 6.48 = 246.48.
    EXPECT_NEAR(s.x, 240 + (10 - 2) * 0.81, 1e-9);
    const Vec2 back = inner->to_local(s);
    EXPECT_NEAR(back.x, 2, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    cam->set_offset({3, -2});
    // The offset moves the view, so the world shifts the other way, scaled by the zoom: 240 - 2.43
    // = 237.57.
    EXPECT_NEAR(world->to_screen({0, 0}).x, 240 - 3 * 0.81, 1e-9);

    auto* layer = tree.root()->make_child<CanvasLayer>("HUD");
    layer->set_offset({5, 7});
    Marker* hud = add(layer, "H", {1, 1});
    EXPECT_EQ(hud->to_screen({0, 0}), Vec2(6, 8));  // the camera does not move a layer
}

TEST(SceneTreeLifecycle, EnterReadyExitOrderAndPaths) {
    std::vector<std::string> log;
    // Each callback logs its kind and the node's name, so one string list shows the order across
    // the whole subtree.
    struct Probe : Node {
        Probe(std::string n, std::vector<std::string>* l) : Node(std::move(n)), log(l) {}
        void _enter_tree() override { log->push_back("enter " + name()); }
        void _ready() override { log->push_back("ready " + name()); }
        void _exit_tree() override { log->push_back("exit " + name()); }
        std::vector<std::string>* log;
    };
    SceneTree tree;
    // The subtree is put together outside the tree. No callback may run until add_child() below
    // brings both nodes in together; the exact log would show an early one.
    auto a = std::make_unique<Probe>("A", &log);
    a->make_child<Probe>("B", &log);
    tree.root()->add_child(std::move(a));
    // Parents enter before their children, but become ready after them, so a _ready() can count on
    // the children being ready.
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter B", "ready B", "ready A"}));
    EXPECT_NE(tree.root()->get_node("A/B"), nullptr);
    // From B the first step up is A and the second is the root. A path with a leading slash starts
    // at the top instead and names the root itself.
    EXPECT_EQ(tree.root()->get_node("A/B")->get_node("../.."), tree.root());
    EXPECT_EQ(tree.root()->get_node("A/B")->get_node("/root/A"), tree.root()->get_node("A"));
    EXPECT_EQ(tree.root()->get_node("A/missing"), nullptr);
    log.clear();
    tree.root()->get_node("A")->queue_free();
    // Both exits have run inside queue_free(), children first, without a frame being processed.
    EXPECT_EQ(log, (std::vector<std::string>{"exit B", "exit A"}));
    EXPECT_EQ(tree.root()->get_node("A"), nullptr);  // out of the tree at once
}

TEST(SceneTreeLifecycle, NodeFreedInsideItsOwnSignalHandler) {
    // Rebuilding a screen from inside a button's press handler: the handler frees its own node and goes on.
    struct Button : Node2D {
        using Node2D::Node2D;
        Signal<> pressed;
        int after = 0;
    };
    SceneTree tree;
    auto* b = tree.root()->make_child<Button>("Button");
    // The token expires when the node is destroyed, which lets the test ask about the node without
    // touching the pointer.
    std::weak_ptr<void> token = b->alive_token();
    int calls = 0;
    // Connected without a tracker, so this handler is not tied to the button's life.
    b->pressed.connect([&] {
        b->queue_free();
        tree.root()->make_child<Button>("Button");  // the rebuilt screen
        b->after = 1;                               // still alive until the end of the frame
        ++calls;
    });
    // Tracked by the button's own token. It still runs in the same emit after the first handler
    // has freed the button, because the node has left the tree but is not yet destroyed.
    b->pressed.connect([&] { ++calls; }, b->alive_token());
    b->pressed.emit();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(token.expired());
    tree.process_frame(1.0 / 60);
    EXPECT_TRUE(token.expired());
    // The old button is destroyed by now, so the name can only lead to the rebuilt one.
    EXPECT_NE(tree.root()->get_node("Button"), nullptr);
}

TEST(SceneTreeLifecycle, PostsFromOtherThreadsRunInTheNextFlushUnlessTheirNodeIsGone) {
    SceneTree tree;
    auto* kept = tree.root()->make_child<Node>("Kept");
    auto* gone = tree.root()->make_child<Node>("Gone");
    std::vector<int> log;  // touched on the main thread only, by the flush
    std::vector<std::thread> workers;
    // Four threads post 50 calls each for either node: 4 * 50 = 200 that must run and 200 that
    // must be dropped. The nodes are not changed until all threads have been joined.
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < 50; ++i) {
                tree.post_deferred([&log, w] { log.push_back(w); }, kept->alive_token());
                tree.post_deferred([&log] { log.push_back(-1); }, gone->alive_token());
            }
        });
    for (auto& t : workers) t.join();
    // Posting runs nothing by itself, not even on the posting thread.
    EXPECT_TRUE(log.empty());
    // remove_child() hands over ownership and reset() destroys the node on the spot, so its token
    // has expired before the flush looks at it.
    tree.root()->remove_child(gone).reset();  // its hand-backs expire with it
    tree.process_frame(1.0 / 60);
    EXPECT_EQ(log.size(), 200u);
    EXPECT_EQ(std::count(log.begin(), log.end(), -1), 0);
    // A second frame adds nothing: a posted call runs once.
    tree.process_frame(1.0 / 60);
    EXPECT_EQ(log.size(), 200u);
}

TEST(SceneTreeLifecycle, DeferredCallsTimersAndTweens) {
    SceneTree tree;
    auto* n = tree.root()->make_child<Node2D>("N");
    std::vector<std::string> log;
    n->call_deferred([&] { log.push_back("deferred"); });
    tree.call_deferred([&] {
        log.push_back("outer");
        tree.call_deferred([&] { log.push_back("inner"); });
    });
    auto gone = tree.root()->make_child<Node>("Gone");
    // Must not show up in the log, since its node is freed before the flush.
    gone->call_deferred([&] { log.push_back("never"); });
    gone->queue_free();
    auto timer = tree.create_timer(0.05);
    timer->timeout.connect([&] { log.push_back("timeout"); });
    auto tw = n->create_tween();
    tw->tween_property<Vec2>([n] { return n->position(); }, [n](Vec2 p) { n->set_position(p); }, {10, 0}, 0.1);
    tree.process_frame(0.02);
    // One frame was enough for "inner", though it was queued while the flush was already running.
    EXPECT_EQ(log, (std::vector<std::string>{"deferred", "outer", "inner"}));
    // The tween goes from 0 to 10 in 0.1 s, so after 0.02 s it stands at 10 * 0.02 / 0.1 = 2. The
    // timer needs 0.05 s and fires in the next frame, at 0.06 s.
    EXPECT_NEAR(n->position().x, 2.0, 1e-9);
    tree.process_frame(0.04);
    EXPECT_EQ(log.back(), "timeout");
    tree.process_frame(0.04);
    EXPECT_NEAR(n->position().x, 10.0, 1e-9);
    // A tween bound to a freed node stops without touching it.
    auto tw2 = n->create_tween();
    // One second is far longer than the 0.2 s processed below, so the tween cannot have ended by
    // running out; only the freed node can have stopped it.
    tw2->tween_interval(1.0);
    n->queue_free();
    tree.process_frame(0.1);
    tree.process_frame(0.1);
    EXPECT_FALSE(tw2->is_running());
}

namespace {
class Pad : public Control {
public:
    Pad(std::string name, Rect2 r, std::vector<std::string>* log, MouseFilter f = MouseFilter::STOP)
        : Control(std::move(name)), log_(log) {
        set_rect(r);
        set_mouse_filter(f);
    }
    // The logged x is in the control's own space: a press at screen x 60 on a control that starts
    // at 50 is written as 10.
    void _gui_input(InputEvent& e) override {
        if (e.type == InputType::MOUSE_BUTTON || e.type == InputType::TOUCH)
            log_->push_back(name() + (e.pressed ? " press " : " release ") + std::to_string(int(e.position.x)));
        if (e.type == InputType::MOUSE_MOTION) log_->push_back(name() + " move");
        if (accept) accept_event();
    }
    bool accept = false;
    std::vector<std::string>* log_;
};

// Watches both ends of the dispatch without accepting anything. Only presses are logged on the way
// in, but every pointer event that comes out unhandled is, so a motion or release shows as
// "unhandled" with no "hook" before it.
class Hook : public Node {
public:
    explicit Hook(std::vector<std::string>* log) : Node("Hook"), log_(log) {}
    void _input(InputEvent& e) override {
        if (e.is_press()) log_->push_back("hook");
    }
    void _unhandled_input(InputEvent& e) override {
        if (e.is_pointer()) log_->push_back("unhandled");
    }
    std::vector<std::string>* log_;
};
}  // namespace

TEST(SceneTreeInput, DispatchOrderCaptureAndPropagation) {
    SceneTree tree;
    std::vector<std::string> log;
    tree.root()->make_child<Hook>(&log);
    auto* back = tree.root()->make_child<Pad>("Back", Rect2(0, 0, 100, 100), &log);
    auto* front = tree.root()->make_child<Pad>("Front", Rect2(50, 50, 100, 100), &log, MouseFilter::PASS);
    // Covers (60, 60) and lies above Front, but IGNORE keeps it out of the hit test, so the press
    // goes to Front.
    auto* child = front->make_child<Pad>("Child", Rect2(0, 0, 20, 20), &log, MouseFilter::IGNORE);
    (void)back;
    (void)child;

    // Topmost first; the hook sees the press without consuming it; local coordinates.
    tree.push_input(InputEvent::mouse_button({60, 60}, MOUSE_LEFT, true));
    // Front lets the event pass and nobody above it accepts: it reaches the unhandled handler too.
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "Front press 10", "unhandled"}));
    log.clear();
    // The capture keeps motion and release on Front even outside its rectangle.
    tree.push_input(InputEvent::mouse_motion({10, 10}));
    tree.push_input(InputEvent::mouse_button({10, 10}, MOUSE_LEFT, false));
    // Release x is 10 - 50 = -40. Back lies under the pointer at (10, 10) but gets nothing while
    // Front holds the capture.
    EXPECT_EQ(log, (std::vector<std::string>{"Front move", "unhandled", "Front release -40", "unhandled"}));
    log.clear();
    // Without capture a press at (10, 10) reaches Back, which stops it.
    tree.push_input(InputEvent::mouse_button({10, 10}, MOUSE_LEFT, true));
    // No "unhandled" here: Back has the default STOP filter, which ends the event even though
    // nobody accepts it.
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "Back press 10"}));
    // Releases the capture so that the next press is dispatched by position again.
    tree.push_input(InputEvent::mouse_button({10, 10}, MOUSE_LEFT, false));
    log.clear();
    // Outside every control: straight to the unhandled handler.
    tree.push_input(InputEvent::mouse_button({300, 200}, MOUSE_LEFT, true));
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "unhandled"}));
    log.clear();
    // A touch is captured per finger.
    tree.push_input(InputEvent::touch({20, 20}, 0, true));
    // Back ends at 100, so (120, 120) is on Front alone, at local x 120 - 50 = 70. Finger 0 stays
    // with Back meanwhile and its release at 200 goes there, although no control lies under it.
    tree.push_input(InputEvent::touch({120, 120}, 1, true));
    tree.push_input(InputEvent::touch({200, 200}, 0, false));
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "Back press 20", "hook", "Front press 70", "unhandled",
                                             "Back release 200"}));
}

TEST(SceneTreeInput, CaptureEndsWhenTheControlIsFreed) {
    SceneTree tree;
    std::vector<std::string> log;
    tree.root()->make_child<Hook>(&log);
    auto* pad = tree.root()->make_child<Pad>("Pad", Rect2(0, 0, 50, 50), &log);
    tree.push_input(InputEvent::mouse_button({10, 10}, MOUSE_LEFT, true));
    pad->queue_free();
    tree.process_frame(0.016);
    log.clear();
    tree.push_input(InputEvent::mouse_button({10, 10}, MOUSE_LEFT, false));
    // The release finds no captured control and none under the pointer, so it comes out unhandled.
    // Hook logs presses only, hence no "hook".
    EXPECT_EQ(log, (std::vector<std::string>{"unhandled"}));
}
