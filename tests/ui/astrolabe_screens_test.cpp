// Pictures of the star chart at k = 1 on the software renderer, kept in build/debug/tests/output/astrolabe/
// for review: a fresh profile's first visit, a rich profile with a burst in flight, ring 7 at full zoom and
// the refund dialog.
#include <filesystem>

#include "data/testing_profiles.hpp"
#include "ui/astrolabe_testing.hpp"

namespace wendleby::testing {
namespace {

std::string astrolabe_output(const std::string& name) {
    const std::string dir = std::string(WENDLEBY_BUILD_DIR) + "/tests/output/astrolabe";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

struct ShotApp : ChartApp {
    ShotApp() {
        app.set_render_enabled(true);
        frame();
    }
    void save(const std::string& name) {
        app.render_now();
        EXPECT_TRUE(app.save_stage_png(astrolabe_output(name)));
    }
};

TEST(AstrolabeScreens, FirstVisit) {
    ShotApp s;
    s.open({}, "点发光节点升级 · 双指缩放 · 再点快升");
    s.frame(3);
    s.save("first_visit.png");
}

TEST(AstrolabeScreens, RichProfileWithABurst) {
    ShotApp s;
    s.profile = testing_profiles::rich();
    s.profile.unlocked_ring = 4;
    s.profile.coins = 90'000'000;
    s.profile.stars = 4000;
    s.profile.plumes = 300;
    s.open();
    Astrolabe* c = s.chart();
    c->setup(s.profile, s.plan, "采集强度 Ⅱ已升级", "N1_2", false, std::nullopt, 0.9, 0, {}, "N1_2", false);
    s.frame(8);
    s.save("rich_burst.png");
}

TEST(AstrolabeScreens, RingSevenAtFullZoom) {
    ShotApp s;
    s.profile = testing_profiles::rich();
    s.profile.coins = 4'500'000'000;
    s.open();
    Astrolabe* c = s.chart();
    c->setup(s.profile, s.plan, "", "X3", false, Vec2{0, 0}, 1.65);
    // Dragged out to the west by the mouse.
    const Vec2 from = s.canvas_to_stage({159, 100});
    const Vec2 want = c->node_positions.at("X3") * -1.65;
    s.move(from);
    s.press(from, true);
    s.move(from + want);
    s.press(from + want, false);
    s.frame(2);
    s.save("ring7_zoom165.png");
}

TEST(AstrolabeScreens, RefundDialog) {
    ShotApp s;
    s.profile = testing_profiles::rich();
    s.open();
    s.hud->show_tech_refund(s.profile, "N1_1", s.profile.preview_tech_refund("N1_1"));
    s.frame(3);
    s.save("refund_dialog.png");
}

}  // namespace
}  // namespace wendleby::testing
