// The star chart's camera and input through the real HUD: thresholds of mouse and touch, pinching, taps
// and clicks with the quick action, picking radii, the grown pan limit and the pinch pair's re-basing.
#include <cmath>

#include "ui/astrolabe_testing.hpp"

namespace wendleby::testing {
namespace {

// A profile with ring 1 open and coins for its first ranks.
struct InputApp : ChartApp {
    InputApp() {
        profile.coins = 1000;
        open();
    }
    Vec2 centre() const { return canvas_to_stage(Astrolabe::CANVAS_SIZE * 0.5); }
    // An empty canvas point away from nodes and buttons.
    Vec2 empty() const { return canvas_to_stage({240, 150}); }
};

TEST(AstrolabeInput, MouseAndTouchThresholds) {
    for (const bool touch : {false, true}) {
        for (const double moved : {touch ? 6.0 : 4.0, touch ? 7.0 : 5.0}) {
            InputApp app;
            Astrolabe* c = app.chart();
            c->setup(app.profile, app.plan, "", "E1_1", false, Vec2{0, 0});
            const Vec2 at = app.node_stage("N1_1");
            const Vec2 to = at + Vec2{moved, 0};
            if (touch) {
                app.touch(at, 0, true);
                app.drag(to, {moved, 0}, 0);
                app.touch(to, 0, false);
            } else {
                app.move(at);
                app.press(at, true);
                app.move(to);
                app.press(to, false);
            }
            app.frame();
            const bool pans = moved > (touch ? 6 : 4);
            EXPECT_EQ(app.chart()->selected_id, pans ? "E1_1" : "N1_1") << touch << " " << moved;
            EXPECT_EQ(app.chart()->cam_offset, pans ? Vec2(moved, 0) : Vec2(0, 0)) << touch << " " << moved;
        }
    }
}

TEST(AstrolabeInput, PinchKeepsItsMidpointAndStopsAtTheLimits) {
    InputApp app;
    Astrolabe* c = app.chart();
    const Vec2 a = app.canvas_to_stage({120, 100}), b = app.canvas_to_stage({180, 100});
    app.touch(a, 0, true);
    app.touch(b, 1, true);
    const Vec2 mid_world = c->_canvas_to_world({157.5, 100});
    app.drag(b + Vec2{15, 0}, {15, 0}, 1);
    EXPECT_NEAR(c->cam_zoom, 0.72 * 75 / 60, 1e-9);
    // The world point under the midpoint stays under it.
    EXPECT_NEAR(c->_canvas_to_world({157.5, 100}).x, mid_world.x, 1e-9);
    EXPECT_NEAR(c->_canvas_to_world({157.5, 100}).y, mid_world.y, 1e-9);
    app.drag(b + Vec2{160, 0}, {145, 0}, 1);
    EXPECT_DOUBLE_EQ(c->cam_zoom, 1.65);
    const Vec2 near_b = b + Vec2{150, 0};
    app.drag(near_b, near_b - a, 0);
    EXPECT_DOUBLE_EQ(c->cam_zoom, 0.46);
    // Lifting one finger pans with the other; its lift is no tap.
    const std::string before = c->selected_id;
    app.touch(near_b, 0, false);
    const Vec2 off = c->cam_offset;
    app.drag(b + Vec2{170, 0}, {10, 0}, 1);
    EXPECT_NEAR(c->cam_offset.x, off.x + 10, 1e-9);
    app.touch(app.node_stage("N1_1"), 1, false);
    EXPECT_EQ(c->selected_id, before);
}

TEST(AstrolabeInput, ThreeFingersAndTheChangingPair) {
    InputApp app;
    Astrolabe* c = app.chart();
    const Vec2 a = app.canvas_to_stage({100, 100}), b = app.canvas_to_stage({160, 100}),
               d = app.canvas_to_stage({220, 60});
    app.touch(a, 0, true);
    app.touch(b, 1, true);
    app.touch(d, 2, true);
    // The third finger moving changes nothing; the first two decide.
    app.drag(d + Vec2{40, 40}, {40, 40}, 2);
    EXPECT_DOUBLE_EQ(c->cam_zoom, 0.72);
    app.drag(b + Vec2{30, 0}, {30, 0}, 1);
    EXPECT_NEAR(c->cam_zoom, 0.72 * 90 / 60, 1e-9);
    const double zoom = c->cam_zoom;
    // The first lifts: the pair becomes fingers 1 and 2, and moving them together keeps the zoom.
    app.touch(a, 0, false);
    app.drag(b + Vec2{40, 10}, {10, 10}, 1);
    app.drag(d + Vec2{50, 50}, {10, 10}, 2);
    EXPECT_NEAR(c->cam_zoom, zoom, 1e-9);
}

TEST(AstrolabeInput, TapsClicksAndTheQuickAction) {
    InputApp app;
    Astrolabe* c = app.chart();
    // A ready seal: the first tap selects, the second unseals; a seal two rings out never.
    app.profile.levels.set("E4", 1);
    app.profile.codex.completed[7] = 3;
    c->setup(app.profile, app.plan, "", "N1_1", false, Vec2{0, -60}, 0.72);
    app.tap(app.stage_of(c->gate_positions.at("G2")));
    EXPECT_EQ(c->selected_id, "G2");
    EXPECT_TRUE(app.commands.empty());
    app.tap(app.stage_of(c->gate_positions.at("G2")));
    EXPECT_EQ(app.commands, std::vector<std::string>{"unseal_ring"});
    app.profile.unlocked_ring = 2;
    app.profile.levels.set("E5", 1);
    app.profile.codex.completed[5] = 100;
    c->setup(app.profile, app.plan, "", "G3", true, Vec2{0, -140}, 0.72);
    app.commands.clear();
    c->selected_id = "G4";
    c->_trigger_quick_action();
    EXPECT_TRUE(app.commands.empty()) << "a seal two rings out is never unsealed";
    EXPECT_EQ(c->_pick_at(c->_world_to_canvas({0, Astrolabe::RING_RADII[5]})).id, "") << "nor seen";
    app.profile.unlocked_ring = 1;

    // A right click on an unmet node only selects; on a buyable one it buys.
    c->setup(app.profile, app.plan, "", "N1_1", false, Vec2{0, 0}, 0.72, 0, "tip");
    const std::string waiting = "N1_2";
    ASSERT_FALSE(app.profile.requirement_met(waiting));
    app.move(app.node_stage(waiting));
    app.press(app.node_stage(waiting), true, engine::MOUSE_RIGHT);
    app.press(app.node_stage(waiting), false, engine::MOUSE_RIGHT);
    EXPECT_EQ(c->selected_id, waiting);
    EXPECT_TRUE(app.upgrades.empty());
    EXPECT_TRUE(c->guide_text.empty());
    // A double click buys a node that was not selected.
    const Vec2 n1 = app.node_stage("N1_1");
    app.move(n1);
    app.press(n1, true);
    app.app.inject(engine::InputEvent::mouse_button(n1, engine::MOUSE_LEFT, false, true));
    EXPECT_EQ(app.upgrades, std::vector<std::string>{"N1_1"});
    // An empty canvas point: the tip goes, the selection stays.
    c->setup(app.profile, app.plan, "", "N1_1", false, Vec2{0, 0}, 0.72, 0, "tip");
    ASSERT_TRUE(app.find("AstrolabeGuide")->visible());
    app.click(app.empty());
    EXPECT_EQ(c->selected_id, "N1_1");
    EXPECT_TRUE(c->guide_text.empty());
    EXPECT_FALSE(c->guide_panel->visible());
}

TEST(AstrolabeInput, PickRadii) {
    InputApp app;
    Astrolabe* c = app.chart();
    struct Row {
        double zoom, node_r, seal_r;
    };
    for (const Row r : {Row{0.46, 14, 17}, Row{1.65, 19.85, 24.8}}) {
        c->setup(app.profile, app.plan, "", "N1_1", false, Vec2{0, 0}, r.zoom);
        c->cam_zoom = r.zoom;
        c->cam_offset = c->gate_positions.at("G2") * -r.zoom;
        const Vec2 seal = c->_world_to_canvas(c->gate_positions.at("G2"));
        EXPECT_EQ(c->_pick_at(seal + Vec2{0, r.seal_r - 1e-6}).id, "G2");
        EXPECT_EQ(c->_pick_at(seal + Vec2{0, r.seal_r + 1e-3}).id, "");
        c->cam_offset = c->node_positions.at("N1_1") * -r.zoom;
        // Towards the hub, which is never picked.
        const Vec2 node = c->_world_to_canvas(c->node_positions.at("N1_1"));
        EXPECT_EQ(c->_pick_at(node + Vec2{0, r.node_r - 1e-6}).id, "N1_1");
        EXPECT_EQ(c->_pick_at(node + Vec2{0, r.node_r + 1e-3}).id, "");
    }
}

TEST(AstrolabeInput, DraggingReachesRingSevenAtFullZoom) {
    InputApp app;
    app.profile.unlocked_ring = 6;
    Astrolabe* c = app.chart();
    for (const char* id : {"N1_7", "G7", "X3", "K1_5"}) {
        c->setup(app.profile, app.plan, "", "N1_1", false, Vec2{0, 0}, 1.65);
        const bool gate = id[0] == 'G';
        const Vec2 world = gate ? c->gate_positions.at(id) : c->node_positions.at(id);
        const Vec2 want = world * -1.65;
        const Vec2 from = app.centre();
        app.move(from);
        app.press(from, true);
        app.move(from + want * 0.5);
        app.move(from + want);
        app.press(from + want, false);
        const Vec2 at = c->_world_to_canvas(world);
        EXPECT_NEAR(at.x, 159, 1e-6) << id;
        EXPECT_NEAR(at.y, 100, 1e-6) << id;
    }
    // Nothing changes at zoom 0.91 and below.
    c->cam_zoom = 0.91;
    EXPECT_DOUBLE_EQ(c->pan_limit(), 420);
}

TEST(AstrolabeInput, AFingerFromBeforeTheSetupChangesNothing) {
    InputApp app;
    Astrolabe* c = app.chart();
    c->setup(app.profile, app.plan, "", "E1_1", false, Vec2{0, 0});
    app.touch(app.empty(), 0, true);
    c->setup(app.profile, app.plan, "", "E1_1", false, Vec2{0, 0});
    const Vec2 n1 = app.node_stage("N1_1");
    app.touch(n1, 1, true);
    app.drag(app.empty() + Vec2{20, 0}, {20, 0}, 0);
    app.touch(app.empty(), 0, false);
    app.touch(n1, 1, false);
    EXPECT_EQ(c->selected_id, "N1_1");
    EXPECT_EQ(c->cam_offset, Vec2(0, 0));
}

}  // namespace
}  // namespace wendleby::testing
