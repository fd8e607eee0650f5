// The star chart's canvas as recorded draw commands: level badges by zoom, node and seal sizes, the
// selection's links, the class marks of a ring-locked node, the unseal shake, the ring particles' delays
// and the next ring's pulsing dashes.
#include <algorithm>
#include <cmath>

#include "ui/astrolabe_testing.hpp"

namespace wendleby::testing {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;

// A chart opened over a profile, whose canvas is read back as a list of draw commands, so the
// tests can check sizes, colours and positions without pixels.
struct DrawApp : ChartApp {
    // Returns a copy, so the commands of one pass can still be compared after the chart has been
    // drawn again. The redraw is queued first because the tests write fields such as cam_zoom
    // directly.
    std::vector<DrawCommand> draw() {
        chart()->canvas_view->queue_redraw();
        return chart()->canvas_view->update_drawing().commands();
    }
    // Alpha is left out, so callers check it themselves. The tolerance lies below one 8-bit step
    // (1/255 is about 0.0039), so neighbouring hex colours still differ.
    static bool same(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.003 && std::abs(a.g - b.g) < 0.003 && std::abs(a.b - b.b) < 0.003;
    }
    // A badge is recognised by its looks: size 8, no outline and a slash in the text.
    static std::vector<std::string> badges(const std::vector<DrawCommand>& cmds) {
        std::vector<std::string> out;
        for (const DrawCommand& c : cmds) {
            if (c.kind == DrawKind::TEXT && c.outline == 0 && c.font_size == 8 && c.text.find('/') != std::string::npos)
                out.push_back(c.text);
        }
        return out;
    }
};

TEST(AstrolabeDraw, BadgesByZoom) {
    DrawApp app;
    app.profile.levels.set("N1_1", 1);
    app.open();
    Astrolabe* c = app.chart();
    // Set once, before the loop: the count of 3 at zoom 0.56 needs setup to leave the hovered node
    // alone.
    c->hovered_id = "E1_1";
    struct Row {
        double zoom;
        size_t count;
    };
    // Ranked N1_1, selected N2_1, hovered E1_1 from 0.56; every visible node from 0.9.
    size_t visible = 0;
    for (const auto& p : c->layout) visible += c->_is_node_visible(*p.node) ? 1 : 0;
    for (const Row r : {Row{0.55, 0}, Row{0.56, 3}, Row{0.9, visible}}) {
        c->setup(app.profile, app.plan, "", "N2_1", false, Vec2{0, 0}, r.zoom);
        // setup may adjust the zoom it is given (a kept 0.47 becomes 0.48), so the exact threshold
        // is written afterwards.
        c->cam_zoom = r.zoom;
        EXPECT_EQ(DrawApp::badges(app.draw()).size(), r.count) << r.zoom;
    }
}

TEST(AstrolabeDraw, SizesLinksAndMarks) {
    DrawApp app;
    app.open();
    Astrolabe* c = app.chart();
    // The two ends of the zoom range. Half sizes 6 and 14 mean node squares 12 and 28 wide.
    for (const auto& [zoom, node_half, seal_half] : {std::tuple{0.46, 6.0, 8.0}, std::tuple{1.65, 14.0, 18.0}}) {
        c->cam_zoom = zoom;
        const auto cmds = app.draw();
        const Vec2 q = c->_world_to_canvas(c->node_positions.at("N1_1"));
        bool found = false;
        for (const DrawCommand& d : cmds) {
            if (d.kind == DrawKind::RECT && d.filled && d.rect.size.x == 2 * node_half &&
                std::abs(d.rect.position.x + node_half - q.x) < 1)
                found = true;
        }
        EXPECT_TRUE(found) << zoom;
        const Vec2 g = c->_world_to_canvas(c->gate_positions.at("G2"));
        bool diamond = false;
        for (const DrawCommand& d : cmds) {
            // The first point is the diamond's top corner, so it lies seal_half above the seal's
            // centre: 8 at zoom 0.46, 18 at 1.65.
            if (d.kind == DrawKind::POLYGON && d.points.size() == 4 && std::abs(d.points[0].y - (g.y - seal_half)) < 1e-9)
                diamond = true;
        }
        EXPECT_TRUE(diamond) << zoom;
    }
    // The selection's links: #fff0a8, width 2, opaque, across groups too.
    c->cam_zoom = 0.72;
    c->selected_id = "N1_1";
    int highlighted = 0, faint = 0;
    for (const DrawCommand& d : app.draw()) {
        if (d.kind != DrawKind::LINE) continue;
        if (DrawApp::same(d.color, Color::hex("fff0a8"))) {
            ++highlighted;
            EXPECT_EQ(d.width, 2);
            EXPECT_FLOAT_EQ(d.color.a, 1.0f);
        } else if (std::abs(d.color.a - 0.32f) < 1e-4) {
            ++faint;
        }
    }
    // The expected count comes from the catalog: a parent link counts once, from its child's side,
    // if either end is the selection and both ends are visible.
    int links = 0;
    for (const CatalogNode& n : app.profile.definitions) {
        if (!c->_is_node_visible(n)) continue;
        for (const NodeRequirement& r : n.parents)
            if ((n.id == "N1_1" || r.id == "N1_1") && c->_is_node_visible(r.id)) ++links;
    }
    EXPECT_EQ(highlighted, links);
    EXPECT_GT(faint, 0) << "other cross-group links are faint";

    // A ring-locked early-shift node: the chevron stays, no cyan strip or border.
    const CatalogNode* early = nullptr;
    for (const CatalogNode& n : app.profile.definitions)
        if (n.ring == 2 && Astrolabe::is_early(n.stat)) early = &n;
    ASSERT_NE(early, nullptr);
    c->selected_id = "N1_1";
    // An offset of minus position times zoom puts the node in the middle of the canvas.
    c->cam_offset = c->node_positions.at(std::string(early->id)) * -c->cam_zoom;
    const Vec2 q = c->_world_to_canvas(c->node_positions.at(std::string(early->id)));
    int chevron = 0;
    for (const DrawCommand& d : app.draw()) {
        // Only rectangles whose corner lies within 12 of the node's centre on both axes are
        // judged, which leaves out the rest of the chart.
        if (d.kind != DrawKind::RECT || std::abs(d.rect.position.x - q.x) > 12 || std::abs(d.rect.position.y - q.y) > 12)
            continue;
        EXPECT_FALSE(DrawApp::same(d.color, Color::hex("62e8cb"))) << "no strip";
        EXPECT_FALSE(DrawApp::same(d.color, Color::hex("7ef7dc"))) << "no cyan border";
        if (DrawApp::same(d.color, Color::hex("88ffdf"))) ++chevron;
    }
    EXPECT_EQ(chevron, 10);
}

TEST(AstrolabeDraw, UnsealShakeParticlesAndDashes) {
    DrawApp app;
    app.profile.unlocked_ring = 2;
    app.open();
    Astrolabe* c = app.chart();
    // The last argument names the ring just unsealed, which starts its burst; the zoom of -1 keeps
    // none.
    c->setup(app.profile, app.plan, "", "", false, std::nullopt, -1, 2);
    auto tags = [&](const std::vector<DrawCommand>& cmds) {
        std::vector<Vec2> at;
        for (const DrawCommand& d : cmds)
            if (d.kind == DrawKind::TEXT && d.text.find("北") != std::string::npos) at.push_back(d.position);
        return at;
    };
    // The first circle in draw order is taken as the hub.
    auto hub = [&](const std::vector<DrawCommand>& cmds) {
        for (const DrawCommand& d : cmds)
            if (d.kind == DrawKind::CIRCLE) return d.position;
        return Vec2{};
    };
    const Vec2 rest_hub = c->_world_to_canvas({0, 0});
    const auto still = tags(app.draw());
    int shaken = 0;
    // The age is written by hand, so the shake is sampled in steps of 0.01 without a frame
    // passing.
    for (double age = 0; age < 0.3; age += 0.01) {
        c->seal_shake_age = age;
        const auto cmds = app.draw();
        const Vec2 moved = hub(cmds) - rest_hub;
        EXPECT_LE(std::abs(moved.x), 1.5) << age;
        EXPECT_LE(std::abs(moved.y), 1.5) << age;
        // Together with the limit of 1.5 this leaves only -1, 0 or 1 for x.
        EXPECT_EQ(moved.x, std::round(moved.x));
        shaken += moved != Vec2(0, 0) ? 1 : 0;
        if (age >= 0.18) {
            EXPECT_EQ(moved, Vec2(0, 0)) << age;
        }
        // The compass letters do not shake with the hub.
        EXPECT_EQ(tags(cmds), still);
    }
    EXPECT_GT(shaken, 3);
    // The ring particles wait 0.018 s one after another, from the seal round through west.
    std::vector<double> delays;
    // The first ring particle has delay 0, so it is known by its life and drag instead; the last
    // waits 17 * 0.018 = 0.306 s. Ageing uses up delays, so no frame may run before this.
    for (const auto& p : c->burst_particles)
        if (p.delay > 0 || (p.life == 0.52 && p.drag == 3.0)) delays.push_back(p.delay);
    ASSERT_EQ(delays.size(), 18u);
    for (size_t i = 0; i < 18; ++i) EXPECT_NEAR(delays[i], 0.018 * double(i), 1e-12);

    // The next ring's dashes pulse only while it can be unsealed.
    auto dash_alphas = [&](double t) {
        // Fixing the animation time picks the point of the pulse to be drawn.
        c->anim_time = t;
        std::vector<float> a;
        for (const DrawCommand& d : app.draw())
            if (d.kind == DrawKind::POLYLINE && d.points.size() == 3 && std::abs(d.width - 1.4) < 1e-9) a.push_back(d.color.a);
        return a;
    };
    EXPECT_TRUE(dash_alphas(0.3).empty());
    // With ring 2 open the next seal is ring 3's, and these two entries make it ready.
    app.profile.levels.set("E5", 1);
    app.profile.codex.completed[5] = 8;
    const auto a1 = dash_alphas(0.0), a2 = dash_alphas(0.3);
    ASSERT_EQ(a1.size(), 36u);
    EXPECT_NE(a1[0], a2[0]);
}

}  // namespace
}  // namespace wendleby::testing
