// The star chart without pointer input: the layout, setup's zoom, offset and selection, the focus
// operations, the bursts and their ageing.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/texture.hpp"
#include "ui/astrolabe_testing.hpp"

namespace wendleby::testing {
namespace {

// Every family's icon file exists, so no node falls back to the wheat.
TEST(AstrolabeLayout, EveryFamilyHasItsIcon) {
    UiApp app;
    Progression p;
    for (const CatalogNode& node : p.definitions) {
        const engine::TextureRegion icon = Astrolabe::_node_icon(node.stat);
        ASSERT_TRUE(icon.texture) << node.id;
        if (node.stat != "N1" && node.stat != "S1" && node.stat != "S3" && node.stat != "S5") {
            EXPECT_NE(Astrolabe::_node_icon_path(node.stat), Hud::WHEAT_ICON) << node.stat;
            EXPECT_TRUE(engine::texture_exists(Astrolabe::_node_icon_path(node.stat))) << node.stat;
        }
    }
    EXPECT_EQ(Astrolabe::_node_icon_path("NOPE"), Hud::WHEAT_ICON);
}

TEST(AstrolabeLayout, AnglesOfTheCatalog) {
    ChartApp app;
    Astrolabe* c = app.open();
    ASSERT_NE(c, nullptr);
    const std::pair<const char*, double> ring1[] = {{"N2_1", -116.92}, {"N1_1", -90.18}, {"N3_1", -62.91},
                                                    {"L1_1", -34.00},  {"E1_1", 41.87},  {"E2_1", 69.13},
                                                    {"E4", 111.02},    {"E4B", 137.36},  {"W1_1", 164.62}};
    for (const auto& [id, deg] : ring1) EXPECT_NEAR(angle_of(c->node_positions.at(id)), deg, 0.006) << id;
    EXPECT_NEAR(angle_of(c->node_positions.at("E9_1")), 104.48, 0.006);

    auto gaps = [&](int ring) {
        std::vector<double> a;
        for (const auto& placed : c->layout)
            if (placed.node->ring == ring) a.push_back(std::fmod(placed.angle + 720, 360));
        std::sort(a.begin(), a.end());
        double least = 360 + a.front() - a.back();
        for (size_t i = 1; i < a.size(); ++i) least = std::min(least, a[i] - a[i - 1]);
        return least;
    };
    EXPECT_NEAR(gaps(2), 12.44, 0.006);
    EXPECT_GE(gaps(3), 27.0 / 173 * 180 / std::numbers::pi - 1e-9);
    // Seals due south on their rings; a second layout is the same.
    EXPECT_EQ(c->gate_positions.at("G7"), Vec2(0, 414));
    const auto first = c->node_positions;
    c->_compute_layout();
    EXPECT_EQ(c->node_positions, first);
    EXPECT_EQ(c->node_positions.size(), 136u);
    EXPECT_EQ(c->gate_positions.size(), 6u);
}

TEST(AstrolabeSetup, ZoomOffsetAndSelection) {
    ChartApp app;
    Astrolabe* c = app.open();
    struct ZoomCase {
        double kept;
        int ring;
        double zoom;
    };
    for (const ZoomCase& z : {ZoomCase{0.47, 1, 0.48}, {2.0, 1, 1.65}, {0, 1, 0.72}, {-1, 2, 0.62}, {0, 3, 0.58},
                              {0, 6, 0.58}}) {
        app.profile.unlocked_ring = z.ring;
        c->setup(app.profile, app.plan, "", "N1_1", false, Vec2{5, 5}, z.kept);
        EXPECT_DOUBLE_EQ(c->cam_zoom, z.zoom) << z.kept << " ring " << z.ring;
        EXPECT_EQ(c->cam_offset, Vec2(5, 5)) << "a kept offset is unlimited and kept as it is";
    }
    app.profile.unlocked_ring = 1;
    // A kept id of the wrong kind, or one that is gone, gives the default selection.
    c->setup(app.profile, app.plan, "", "G2", false);
    EXPECT_EQ(c->selected_id, "N1_1");
    EXPECT_FALSE(c->selected_is_gate);
    c->setup(app.profile, app.plan, "", "GONE", true);
    EXPECT_EQ(c->selected_id, "N1_1");
    // A ready seal is the default.
    app.profile.levels.set("E4", 1);
    app.profile.codex.completed[7] = 3;
    c->setup(app.profile, app.plan, "");
    EXPECT_EQ(c->selected_id, "G2");
    EXPECT_TRUE(c->selected_is_gate);
    // Every node of the open rings maxed and no seal ready: "N1_1".
    Progression maxed;
    for (const CatalogNode& n : maxed.definitions)
        if (n.ring == 1) maxed.levels.set(n.id, n.rank_count());
    c->setup(maxed, app.plan, "");
    EXPECT_EQ(c->selected_id, "N1_1");
    // The selection framing pulls the node into the safe box, unlimited.
    c->setup(app.profile, app.plan, "", "W1_1", false);
    const Vec2 at = c->_world_to_canvas(c->node_positions.at("W1_1"));
    EXPECT_GE(at.x, 30 - 1e-9);
    EXPECT_LE(at.x, 318 - 30 + 1e-9);
}

TEST(AstrolabeSetup, UnsealFramingAndFocusOperations) {
    ChartApp app;
    app.profile.unlocked_ring = 7;
    Astrolabe* c = app.open();
    c->setup(app.profile, app.plan, "", c->selected_id, c->selected_is_gate, Vec2{0, 0}, -1, 7);
    EXPECT_DOUBLE_EQ(c->cam_zoom, 0.58);
    EXPECT_NEAR(c->cam_offset.x, 0, 1e-9);
    EXPECT_NEAR(c->cam_offset.y, -196.12, 1e-9);
    EXPECT_NEAR(c->_world_to_canvas({0, 414}).y, 144, 1e-9);
    EXPECT_EQ(c->pulse_ring, 7);
    EXPECT_EQ(c->burst_particles.size(), 46u);

    // focus_gate at 1.65 on ring 7's seal: unlimited, and inside the grown pan limit.
    app.profile.unlocked_ring = 6;
    c->setup(app.profile, app.plan, "", "N1_1", false, Vec2{0, 0}, 1.65);
    c->focus_gate();
    EXPECT_NEAR(c->cam_offset.y, -683.1, 1e-9);
    EXPECT_EQ(c->selected_id, "G7");
    EXPECT_EQ(c->_clamp_pan(c->cam_offset), c->cam_offset);
    // With no next seal focus_gate only recenters.
    app.profile.unlocked_ring = 7;
    c->setup(app.profile, app.plan, "", "N1_1", false, Vec2{30, 30}, 1.2);
    c->focus_gate();
    EXPECT_EQ(c->cam_offset, Vec2(0, 0));
    EXPECT_DOUBLE_EQ(c->cam_zoom, 0.58);
    EXPECT_EQ(c->selected_id, "N1_1");

    // focus_next_affordable: none, then one already selected.
    Progression poor;
    c->setup(poor, app.plan, "");
    EXPECT_FALSE(c->focus_next_affordable());
    poor.coins = 1000;
    c->setup(poor, app.plan, "", "N1_1", false, std::nullopt, -1, 0, "tip");
    const auto ids = c->affordable_node_ids();
    ASSERT_FALSE(ids.empty());
    if (ids.size() == 1) {
        EXPECT_TRUE(c->focus_next_affordable());
        EXPECT_EQ(c->selected_id, ids[0]);
    } else {
        EXPECT_TRUE(c->focus_next_affordable());
    }
    EXPECT_TRUE(c->guide_text.empty()) << "the tip is dismissed";
    EXPECT_GE(c->cam_zoom, 0.82);
}

TEST(AstrolabeSetup, NextAffordableOnRingSevenIsCentredAtFullZoom) {
    ChartApp app;
    app.profile.unlocked_ring = 7;
    app.profile.coins = 1'000'000'000'000;
    app.profile.stars = 1'000'000;
    app.profile.plumes = 1'000'000;
    for (const CatalogNode& n : app.profile.definitions)
        if (n.ring < 7) app.profile.levels.set(n.id, n.rank_count());
    Astrolabe* c = app.open();
    c->setup(app.profile, app.plan, "", "N1_1", false, Vec2{0, 0}, 1.65);
    ASSERT_TRUE(c->focus_next_affordable());
    const Vec2 at = c->_world_to_canvas(c->node_positions.at(c->selected_id));
    EXPECT_NEAR(at.x, 159, 1e-6) << c->selected_id;
    EXPECT_NEAR(at.y, 100, 1e-6) << c->selected_id;
}

TEST(AstrolabeBursts, SeedsCountsAndAgeing) {
    ChartApp app;
    app.profile.levels.set("N1_1", 1);
    Astrolabe* c = app.open();
    c->setup(app.profile, app.plan, "", "N1_1", false, std::nullopt, -1, 0, {}, "N1_1", false);
    ASSERT_EQ(c->upgrade_fx.size(), 1u);
    ASSERT_EQ(c->burst_particles.size(), 10u);
    const Vec2 v0 = c->burst_particles[0].vel;
    // The same purchase gives the same pattern.
    Astrolabe other;
    other.setup(app.profile, app.plan, "", {}, false, std::nullopt, -1, 0, {}, "N1_1", false);
    EXPECT_EQ(other.burst_particles[0].vel, v0);
    // A re-setup keeps the burst flying; a node without a position starts nothing.
    app.frame(3);
    c->setup(app.profile, app.plan, "", "N1_1", false, std::nullopt, -1, 0, {}, "NOPE", false);
    EXPECT_EQ(c->upgrade_fx.size(), 1u);
    EXPECT_GT(c->upgrade_fx[0].age, 0.04);
    EXPECT_EQ(c->burst_particles.size(), 10u);
    // Ageing: velocity under drag, removal at life, waiting particles only lose delay.
    Astrolabe fresh;
    fresh.burst_particles.push_back({{0, 0}, {10, 0}, 0, 1, engine::Color::white(), 2, 2, 0});
    fresh.burst_particles.push_back({{0, 0}, {10, 0}, 0, 2, engine::Color::white(), 2, 0, 0.05});
    fresh._age(0.1);
    EXPECT_NEAR(fresh.burst_particles[0].vel.x, 10 * std::exp(-0.2), 1e-9);
    EXPECT_NEAR(fresh.burst_particles[0].pos.x, 10 * std::exp(-0.2) * 0.1, 1e-9);
    EXPECT_EQ(fresh.burst_particles[1].pos, Vec2(0, 0));
    EXPECT_DOUBLE_EQ(fresh.burst_particles[1].age, 0);
    fresh._age(1.0);
    EXPECT_EQ(fresh.burst_particles.size(), 1u);
    // The ages grow only below their limits.
    fresh.pulse_age = 1.19;
    fresh.seal_shake_age = 0.29;
    fresh._age(0.5);
    EXPECT_DOUBLE_EQ(fresh.pulse_age, 1.69);
    fresh._age(0.5);
    EXPECT_DOUBLE_EQ(fresh.pulse_age, 1.69);
    EXPECT_DOUBLE_EQ(fresh.seal_shake_age, 0.79);
    EXPECT_DOUBLE_EQ(fresh.unseal_fx_age, 99);
}

}  // namespace
}  // namespace wendleby::testing
