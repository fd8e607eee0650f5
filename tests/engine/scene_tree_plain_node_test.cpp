// Canvas items under a plain `Node`: listed once, at the transform `screen_transform()` reports, found by
// `control_at`, and pooled by their own y inside a y-sorted item.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/scene_tree.hpp"

using namespace wendleby::engine;

namespace {

class Dot : public Node2D {
public:
    Dot(std::string name, Vec2 pos) : Node2D(std::move(name)) { set_position(pos); }
    void _draw(Canvas& c) override { c.draw_rect(Rect2(0, 0, 1, 1), Color::white()); }
};

class Target : public Control {
public:
    Target(std::string name, Rect2 r) : Control(std::move(name)) { set_rect(r); }
};

// The label goes to SCOPED_TRACE, so a failure names the row it came from.
struct Shape {
    const char* label;
    // Builds the tree and returns the control placed under the plain node.
    Control* (*build)(Node* root);
    const char* expected_order;  // "" when the order is not the point
};

// Animals layer: y-sorted, with partners under a plain node between the animals.
Control* y_sorted(Node* root) {
    // A plain Node passes no transform on, so the sort key of a dot below it is its canvas y minus
    // the layer's 10: dog25 is 35 - 10 = 25, Ghost 40 - 10 = 30, cat60 70 - 10 = 60. The direct
    // children cow40 and hen10 use their y as it stands, which gives 10, 25, 30, 40, 60.
    auto* animals = root->make_child<Node2D>("Animals");
    animals->set_position({20, 10});
    animals->set_y_sort_enabled(true);
    animals->make_child<Dot>("cow40", Vec2{0, 40});
    auto* partners = animals->make_child<Node>("Partners");
    partners->make_child<Dot>("dog25", Vec2{30, 35});  // y 35 on the canvas, 25 in the layer's space
    partners->make_child<Dot>("cat60", Vec2{10, 70});
    animals->make_child<Dot>("hen10", Vec2{0, 10});
    return partners->make_child<Target>("Ghost", Rect2(100, 40, 20, 20));  // y 30 in the layer's space
}

// World's offset of 50 stops at the plain node, while the camera still applies. Sign's centre is
// (238, 108) on the canvas; with the stage's middle at (240, 135) it shows at x 240 + (238 - 240)
// * 0.81 = 238.38 and y 135 + (108 - 99) * 0.81 = 142.29.
Control* under_camera(Node* root) {
    auto* cam = root->make_child<Camera2D>("Cam");
    cam->set_position({240, 99});
    cam->set_zoom({0.81, 0.81});
    auto* world = root->make_child<Node2D>("World");
    world->set_position({50, 0});
    world->make_child<Dot>("tree", Vec2{5, 5});
    auto* plain = world->make_child<Node>("Plain");
    plain->make_child<Dot>("bush", Vec2{200, 90});
    return plain->make_child<Target>("Sign", Rect2(230, 100, 16, 16));
}

// The camera must not move items of a canvas layer. Button's centre skips Panel's (100, 100) but
// keeps the layer's offset: (52 + 12, 36 + 7) = (64, 43).
Control* under_layer(Node* root) {
    auto* cam = root->make_child<Camera2D>("Cam");
    cam->set_position({240, 99});
    cam->set_zoom({0.81, 0.81});
    auto* layer = root->make_child<CanvasLayer>("HUD");
    layer->set_offset({12, 7});
    auto* panel = layer->make_child<Node2D>("Panel");
    panel->set_position({100, 100});
    auto* plain = panel->make_child<Node>("Plain");
    plain->make_child<Dot>("icon", Vec2{3, 4});
    return plain->make_child<Target>("Button", Rect2(40, 30, 24, 12));
}

// Breaks the chain twice: C and Deep take neither A's offset nor B's scale of 2. P3 sits directly
// under another plain node, so the walk has to pass through two of them in a row.
Control* nested_twice(Node* root) {
    auto* cam = root->make_child<Camera2D>("Cam");
    cam->set_position({240, 99});
    cam->set_zoom({0.81, 0.81});
    auto* a = root->make_child<Node2D>("A");
    a->set_position({30, 30});
    auto* p1 = a->make_child<Node>("P1");
    auto* b = p1->make_child<Dot>("B", Vec2{60, 20});
    b->set_scale({2, 2});
    auto* p2 = b->make_child<Node>("P2");
    auto* inner = p2->make_child<Node>("P3");
    inner->make_child<Dot>("C", Vec2{7, 8});
    return inner->make_child<Target>("Deep", Rect2(150, 120, 10, 10));
}

const Shape SHAPES[] = {
    {"plain node under a y-sorted item", y_sorted, "Animals hen10 dog25 Ghost cow40 cat60"},
    {"plain node under an item seen through the camera", under_camera, ""},
    {"plain node under an item of a canvas layer with an offset", under_layer, ""},
    {"plain nodes nested twice", nested_twice, ""},
};

// Collects the items without using the draw list, so that the list can be checked against it. It
// goes on below nodes that are no canvas item; stopping there would miss the items under test. The
// node n itself is not added.
void canvas_items(Node* n, std::vector<CanvasItem*>& out) {
    for (const auto& c : n->children()) {
        if (CanvasItem* ci = c->as_canvas_item()) out.push_back(ci);
        canvas_items(c.get(), out);
    }
}

bool same(const Transform2D& a, const Transform2D& b) {
    // An affine transform is fixed by where it sends the origin and the two unit points, so
    // agreement on these three means agreement everywhere, up to rounding.
    const Vec2 pts[] = {{0, 0}, {1, 0}, {0, 1}};
    for (Vec2 p : pts) {
        const Vec2 d = a.xform(p) - b.xform(p);
        if (std::abs(d.x) > 1e-9 || std::abs(d.y) > 1e-9) return false;
    }
    return true;
}

}  // namespace

TEST(SceneTreePlainNodes, ItemsUnderPlainNodesAreListedOnceWhereTheyAreAndHit) {
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(shape.label);
        SceneTree tree;
        Control* control = shape.build(tree.root());
        std::vector<CanvasItem*> all;
        canvas_items(tree.root(), all);
        // The list is held by reference and read again after the hit test below, which is fine
        // because nothing in the tree changes in between.
        const std::vector<DrawItem>& list = tree.build_draw_list();
        std::map<const CanvasItem*, int> seen;
        for (const DrawItem& d : list) {
            ++seen[d.item];
            EXPECT_TRUE(same(d.xform, d.item->screen_transform())) << d.item->name();
        }
        // An item missing from the list gets a fresh 0 from operator[], so both a missing and a
        // doubled item fail here.
        for (CanvasItem* ci : all) EXPECT_EQ(seen[ci], 1) << ci->name();
        const Vec2 centre = control->to_screen(control->size() * 0.5);
        EXPECT_EQ(tree.control_at(centre), control);
        // A pointer press there reaches it with its own local coordinates.
        EXPECT_NEAR(control->to_local(centre).x, control->size().x * 0.5, 1e-9);
        if (*shape.expected_order) {
            std::string order;
            for (const DrawItem& d : list) {
                if (!order.empty()) order += ' ';
                order += d.item->name();
            }
            EXPECT_EQ(order, shape.expected_order);
        }
    }
}

TEST(SceneTreePlainNodes, PointerEventsReuseTheFrameListUntilSomethingMoves) {
    SceneTree tree;
    auto* pad = tree.root()->make_child<Target>("Pad", Rect2(0, 0, 20, 20));
    tree.build_draw_list();
    // An unchanged data pointer after the hit test means that the list was not built anew for it.
    const DrawItem* first = tree.current_draw_list().data();
    EXPECT_EQ(tree.control_at({10, 10}), pad);
    EXPECT_EQ(tree.current_draw_list().data(), first);
    // Moved, hidden, added or removed: the next hit test sees it at once.
    pad->set_position({100, 0});
    EXPECT_EQ(tree.control_at({10, 10}), nullptr);
    EXPECT_EQ(tree.control_at({110, 10}), pad);
    pad->hide();
    EXPECT_EQ(tree.control_at({110, 10}), nullptr);
    pad->show();
    // Same rectangle as the moved pad and a later sibling, so it lies on top and takes the hit.
    auto* cover = tree.root()->make_child<Target>("Cover", Rect2(100, 0, 20, 20));
    EXPECT_EQ(tree.control_at({110, 10}), cover);
    // No frame is processed before the next check: queue_free() takes the node out of the tree at
    // once.
    cover->queue_free();
    EXPECT_EQ(tree.control_at({110, 10}), pad);
}
