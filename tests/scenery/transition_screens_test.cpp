// The transition layer as pictures: the software renderer at k = 1 draws the splash, the iris and the warm
// fade over a flat field, and the pictures are probed and kept under tests/output/scenery/.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer.hpp"
#include "engine/text.hpp"
#include "engine/texture.hpp"
#include "scenery/transition_rig.hpp"

namespace wendleby {
namespace {

using engine::Vec2;
using testing::TransitionRig;

// The same colour is written as hex text in add_field's draw callback; the pixel checks match only
// while the two agree.
constexpr uint32_t FIELD = 0x6fae5a;  // the flat fixture under the layer

// A stage of any size drawn by the software renderer into memory.
class Offscreen {
  public:
    Offscreen(int w, int h) : w_(w), h_(h) {
        // RGBA32 fixes the order of the bytes in memory, so red, green and blue are the first
        // three bytes of a pixel on any machine. rgb() relies on that.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (sdl_) renderer_ = std::make_unique<engine::Renderer>(sdl_);
    }
    // The order matters. SDL textures belong to the renderer that made them, so the cached ones go
    // first; the engine's wrapper is reset by hand because a member would otherwise outlive
    // SDL_DestroyRenderer; the surface goes last, since the software renderer draws into it.
    ~Offscreen() {
        engine::drop_all_gpu_textures();
        engine::text_engine().drop_textures();
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // False when SDL gave no surface or no renderer. render() and rgb() use both without checking.
    bool ok() const { return renderer_ != nullptr; }
    void render(engine::SceneTree& tree) { renderer_->render(tree, 1); }
    // 0xRRGGBB of a pixel.
    uint32_t rgb(int x, int y) const {
        // Rows are stepped by pitch, not by w * 4, because SDL may pad the end of a row.
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    int width() const { return w_; }
    int height() const { return h_; }
    // Every pixel of a rectangle has this colour.
    bool all(uint32_t color, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const {
        // A negative x1 or y1 means the far edge of the picture. The end column and row are
        // exclusive, and an empty rectangle counts as true.
        if (x1 < 0) x1 = w_;
        if (y1 < 0) y1 = h_;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (rgb(x, y) != color) return false;
        return true;
    }
    // One exact match is enough, which suits text: the probe need not know which pixels the glyphs
    // cover.
    bool any(uint32_t color, int x0, int y0, int x1, int y1) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (rgb(x, y) == color) return true;
        return false;
    }
    void save(const std::string& name) const {
        std::filesystem::create_directories(WENDLEBY_TEST_OUTPUT);
        IMG_SavePNG(surface_, (std::string(WENDLEBY_TEST_OUTPUT) + "/" + name).c_str());
    }

  private:
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

// The flat field beneath the layer.
void add_field(TransitionRig& rig) {
    auto* field = rig.tree.root()->make_child<engine::Node2D>("Field");
    // The rig's constructor has already added the button and the layer, so the field is moved in
    // front of them in child order.
    rig.tree.root()->move_child(field, 0);
    const Vec2 size = rig.tree.stage_size();
    // The size is captured by value because the callback runs at render time, after add_field has
    // returned.
    field->set_draw_callback([size](engine::Canvas& c) {
        c.draw_rect({{0, 0}, size}, engine::Color::hex("6fae5a"));
    });
}

TEST(TransitionScreens, BootSplashHalfWay) {
    TransitionRig rig;
    add_field(rig);
    Offscreen screen(480, 270);
    ASSERT_TRUE(screen.ok());
    rig.layer->play_boot_splash({});
    rig.frames(59);  // 0.921875 s
    screen.render(rig.tree);
    screen.save("boot_splash.png");
    EXPECT_EQ(screen.rgb(2, 2), 0x142b24u);
    EXPECT_TRUE(screen.any(0xfff1ce, 140, 94, 340, 132)) << "the title's fill";
    EXPECT_TRUE(screen.any(0x0b1915, 140, 94, 340, 132)) << "the title's outline";
    // The track spans x 138 to 342 (bar at 135, inset 3, 204 wide). At this moment the fill is 153
    // wide and ends at 291, so x 335 is still empty and x 200 is filled.
    EXPECT_EQ(screen.rgb(335, 192), 0x0f201bu) << "the empty track";
    EXPECT_EQ(screen.rgb(200, 192), 0xf4c95du) << "the fill";
    EXPECT_TRUE(screen.any(0xb8ccb9, 110, 208, 370, 224)) << "the tip";
    EXPECT_TRUE(screen.any(0xffe59c, 160, 134, 320, 152)) << "the subtitle";
    // The chick stands on the bar around x 291.
    EXPECT_FALSE(screen.all(0x142b24, 280, 160, 302, 186)) << "the chick";
}

TEST(TransitionScreens, BootSplashInASmallRoot) {
    TransitionRig rig(false, {240, 135});
    add_field(rig);
    Offscreen screen(240, 135);
    ASSERT_TRUE(screen.ok());
    rig.layer->play_boot_splash({});
    rig.frames(59);
    screen.render(rig.tree);
    screen.save("boot_splash_small.png");
    EXPECT_EQ(rig.layer->boot_stage()->scale(), (Vec2{0.5, 0.5}));
    EXPECT_EQ(screen.rgb(2, 2), 0x142b24u);
    // Half of (334, 192) on the full stage, beyond the end of the fill. The title's box below is
    // halved in the same way, from 140, 94, 340, 132.
    EXPECT_EQ(screen.rgb(167, 96), 0x0f201bu) << "the track at half size";
    EXPECT_TRUE(screen.any(0xfff1ce, 70, 47, 170, 66)) << "the title at half size";
}

// The iris at radius 0.5 over the field, probed on row 148.
void check_half_iris(Vec2 stage, const char* file) {
    TransitionRig rig(false, stage);
    add_field(rig);
    Offscreen screen(int(stage.x), int(stage.y));
    ASSERT_TRUE(screen.ok());
    rig.layer->play_iris_transition({});
    // Set after the request, which puts in its own starting radius, and with no frame stepped
    // afterwards, so nothing animates it away from 0.5.
    rig.layer->iris()->set_radius(0.5);
    screen.render(rig.tree);
    screen.save(file);
    const double aspect = stage.x / stage.y;
    const int cols = iris_columns(aspect);
    // The loop below passes pixel coordinates as cell coordinates, which holds only with one
    // column per pixel.
    ASSERT_EQ(cols, int(stage.x));
    IrisMaskParams p;
    p.radius = 0.5;
    p.center_uv = {0.5, 0.55};
    p.aspect = aspect;
    // Every pixel is its cell's colour (one cell per pixel at these sizes).
    int wrong = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const IrisCell cell = iris_cell(p, x, y, cols);
            const uint32_t want = cell == IrisCell::CLEAR ? FIELD : cell == IrisCell::RIM ? 0xf7d474u : 0x122620u;
            wrong += screen.rgb(x, y) != want;
        }
    }
    EXPECT_EQ(wrong, 0) << file;
    if (stage.x == 480) {
        // The radius counts in stage heights: 0.5 * 270 = 135 pixels from the centre at x 240. The
        // middle of pixel 374 is 134.5 away and clear, 376 is 136.5 away and on the rim, 380 is
        // 140.5 away and covered. Pixels 103 and 99 mirror the last two.
        EXPECT_EQ(screen.rgb(374, 148), FIELD);
        EXPECT_EQ(screen.rgb(376, 148), 0xf7d474u);
        EXPECT_EQ(screen.rgb(103, 148), 0xf7d474u);
        EXPECT_EQ(screen.rgb(380, 148), 0x122620u);
        EXPECT_EQ(screen.rgb(99, 148), 0x122620u);
    }
}

TEST(TransitionScreens, IrisHalfOpen) {
    check_half_iris({480, 270}, "iris_half.png");
    check_half_iris({585, 270}, "iris_wide.png");
}

TEST(TransitionScreens, IrisClosedAndWarmFadeCoverEverything) {
    {
        TransitionRig rig;
        add_field(rig);
        Offscreen screen(480, 270);
        rig.layer->play_iris_transition({});
        // Past the midpoint at 0.38 s, yet before the sparkle, which would add light to the flat
        // cover, and before the opening.
        rig.frames(26);  // 0.40625 s
        screen.render(rig.tree);
        screen.save("iris_closed.png");
        EXPECT_TRUE(screen.all(0x122620));
    }
    {
        TransitionRig rig;
        add_field(rig);
        Offscreen screen(480, 270);
        rig.layer->play_warm_fade({});
        // Between the midpoint, reached at 0.234375 s, and the fade-out, so the cover is opaque
        // and no field shows through.
        rig.frames(16);  // 0.25 s
        screen.render(rig.tree);
        screen.save("warm_fade.png");
        EXPECT_TRUE(screen.all(0x132720));
    }
}

TEST(TransitionScreens, TheSparkleOnlyBrightens) {
    TransitionRig rig;
    add_field(rig);
    Offscreen screen(480, 270);
    rig.layer->play_iris_transition({});
    rig.frames(38);  // 0.59375 s: opening, the sparkle at its height
    auto* sparkle = dynamic_cast<engine::CanvasItem*>(rig.layer->root()->find_child("IrisSparkle", false));
    ASSERT_NE(sparkle, nullptr);
    // The same moment is drawn twice with no frame stepped between, so the sparkle is the one
    // thing that differs.
    sparkle->hide();
    screen.render(rig.tree);
    std::vector<uint32_t> without(size_t(480) * 270);
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 480; ++x) without[size_t(y) * 480 + x] = screen.rgb(x, y);
    sparkle->show();
    screen.render(rig.tree);
    screen.save("iris_sparkle.png");
    int darker = 0, brighter_near = 0;
    for (int y = 0; y < 270; ++y) {
        for (int x = 0; x < 480; ++x) {
            const uint32_t a = without[size_t(y) * 480 + x], b = screen.rgb(x, y);
            // Each channel is compared by itself: a packed value could grow through red while
            // green or blue fell.
            for (int shift : {16, 8, 0}) darker += ((b >> shift) & 0xff) < ((a >> shift) & 0xff);
            // Counts changed pixels in an 81 by 81 square around the sparkle's position (240,
            // 149), so a sparkle that draws nothing fails the test.
            if (std::abs(x - 240) <= 40 && std::abs(y - 149) <= 40 && b != a) ++brighter_near;
        }
    }
    EXPECT_EQ(darker, 0);
    EXPECT_GT(brighter_near, 200);
}

}  // namespace
}  // namespace wendleby
