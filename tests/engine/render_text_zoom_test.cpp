// Text under a zoomed camera is rasterised at the size it shows on the stage: the same pixels as the text
// drawn at that size without the zoom, so nearest sampling drops no glyph row.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app.hpp"

using namespace wendleby::engine;

namespace {

std::vector<uint8_t> render_text(double zoom, int size, Vec2 at, int outline = 2) {
    App app;
    AppConfig config;
    config.headless = true;
    config.density = 1;
    EXPECT_TRUE(app.init(config));
    app.use_manual_clock();
    Node* root = app.tree().root();
    auto* camera = root->make_child<Camera2D>("Camera");
    camera->set_zoom({zoom, zoom});
    camera->set_position(app.stage_size() * (0.5 / zoom));
    camera->make_current();
    auto* item = root->make_child<Node2D>("Text");
    item->set_draw_callback([size, at, outline](Canvas& c) {
        c.draw_text_outlined(at, "21 丰收", size, Color::white(), outline, Color(0, 0, 0, 1));
    });
    app.render_now();
    return app.read_stage_rgba();
}

TEST(RenderTextZoom, ZoomedTextMatchesTextDrawnAtItsStageSize) {
    // Size 10 under a zoom of 0.8 shows at 8 px, at the stage point (40, 40).
    const std::vector<uint8_t> zoomed = render_text(0.8, 10, {50, 50});
    const std::vector<uint8_t> plain = render_text(1.0, 8, {40, 40});
    ASSERT_EQ(zoomed.size(), plain.size());
    EXPECT_TRUE(zoomed == plain);
    size_t inked = 0;
    for (size_t i = 0; i + 3 < plain.size(); i += 4) inked += plain[i] > 128;
    EXPECT_GT(inked, 20u);
    // The outline grows with the text: size 8 with a 2 px outline under a zoom of 2 is size 16 with 4 px.
    EXPECT_TRUE(render_text(2.0, 8, {20, 20}) == render_text(1.0, 16, {40, 40}, 4));
}

}  // namespace
