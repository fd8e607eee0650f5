// The effect atlas painters: which frame a time shows, where the frame lands, and the segment painter's
// transform.
#include "scenery/fx.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace wendleby {
namespace {

using engine::Canvas;
using engine::Color;
using engine::DrawKind;
using engine::Rect2;
using engine::Rect2i;
using engine::Transform2D;
using engine::Vec2;

// The painters need a picture to draw; without the generated atlas a blank sheet of its size stands in.
void ensure_sheet() {
    // Fx holds one static sheet, so the blank one is set only when none is there yet. 512 by 2432
    // makes 8 columns and 38 rows of 64-pixel cells, so each frame of each clip has a cell inside
    // it.
    if (!Fx::sheet())
        Fx::set_sheet(engine::Texture::from_pixels(512, 2432, std::vector<uint32_t>(512 * 2432, 0)));
}

TEST(FxAtlas, ClipsAreTheSheetRowsInOrder) {
    EXPECT_EQ(Fx::HAND, 0);
    EXPECT_EQ(Fx::HIT, 4);
    EXPECT_EQ(Fx::GLINT, 20);
    EXPECT_EQ(Fx::SLEEP, 30);
    EXPECT_EQ(Fx::SEAL_BREAK, 37);
    EXPECT_EQ(Fx::CLIP_COUNT, 38);
    // A clip is a row and a frame a column of 64-pixel cells: frame 3 of row 30 starts at 3 * 64 =
    // 192 and 30 * 64 = 1920.
    EXPECT_EQ(Fx::source_rect(Fx::SLEEP, 3), (Rect2i{192, 1920, 64, 64}));
    // The alias the landscape and the star chart use.
    EXPECT_EQ(FxFrames::Clip::GLINT, Fx::GLINT);
}

TEST(FxAtlas, GeneratedSheetHasTheGrid) {
    const engine::TextureRef& sheet = Fx::sheet();
    if (!sheet) GTEST_SKIP() << "the effect atlas has not been drawn in this build";
    EXPECT_EQ(sheet->width(), 8 * 64);
    EXPECT_EQ(sheet->height(), 38 * 64);
}

TEST(FxPaint, TimeSelectsTheFrame) {
    ensure_sheet();
    struct Case {
        double time;
        int frame;
    };
    // Eight frames share the time from 0 to 1, so the frame is the whole part of time * 8 held to
    // 0..7: 0.1249 gives 0.9992 and frame 0, 0.125 gives exactly 1. Times outside the range stay
    // on the nearest end, and NaN must still come out as frame 0.
    const Case cases[] = {{-0.3, 0},  {0.0, 0}, {0.1249, 0},
                          {0.125, 1}, {0.5, 4}, {0.999, 7},
                          {1.0, 7},   {5.0, 7}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Fx::frame_at(c.time), c.frame) << "time " << c.time;
        Canvas canvas;
        Fx::paint(canvas, Fx::GLINT, {20, 20}, {9, 9}, c.time);
        ASSERT_EQ(canvas.commands().size(), 1u);
        EXPECT_EQ(canvas.commands()[0].src, (Rect2i{64 * c.frame, 64 * Fx::GLINT, 64, 64}))
            << "time " << c.time;
    }
}

TEST(FxPaint, CornerRoundsHalfAwayFromZeroAndTheSizeStays) {
    ensure_sheet();
    struct Case {
        Vec2 point, size;
        Rect2 rect;
    };
    // The corner is point - size / 2, each coordinate rounded on its own. In the last row 100.2 -
    // 32 = 68.2 gives 68 and 50.7 - 16 = 34.7 gives 35.
    const Case cases[] = {
        {{10, 10}, {13, 13}, {4, 4, 13, 13}},     // 3.5 rounds up to 4
        {{-10, 0}, {13, 13}, {-17, -7, 13, 13}},  // -16.5 rounds away to -17, -6.5 to -7
        {{0, 0}, {9.5, 21}, {-5, -11, 9.5, 21}},  // -4.75 to -5; the size is not rounded
        {{100.2, 50.7}, {64, 32}, {68, 35, 64, 32}},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        const Color tint(1.0f, 0.5f, 0.25f, 0.8f);
        Fx::paint(canvas, Fx::DUST, c.point, c.size, 0.3, tint);
        ASSERT_EQ(canvas.commands().size(), 1u);
        const engine::DrawCommand& cmd = canvas.commands()[0];
        EXPECT_EQ(cmd.kind, DrawKind::TEXTURE);
        EXPECT_EQ(cmd.rect, c.rect) << c.point.x << "," << c.point.y;
        EXPECT_EQ(cmd.color, tint);
        EXPECT_EQ(cmd.texture, Fx::sheet());
    }
}

TEST(FxPaintSegment, DrawsAlongTheSegmentAndResetsTheTransform) {
    ensure_sheet();
    struct Case {
        const char* what;
        Vec2 from, to;
        bool draws;
        Vec2 centre;
        double length;
    };
    // The limit is inclusive: under 1 px nothing is drawn, at exactly 1 px a frame is. Its length
    // is the distance times 64 / 54.
    const Case cases[] = {
        {"the same point", {5, 5}, {5, 5}, false, {}, 0},
        {"0.9 px apart", {5, 5}, {5.9, 5}, false, {}, 0},
        {"exactly 1 px apart", {5, 5}, {6, 5}, true, {6, 5}, 64.0 / 54.0},  // the midpoint 5.5 rounds to 6
        {"a diagonal", {0, 0}, {30, 40}, true, {15, 20}, 50.0 * 64.0 / 54.0},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        // An odd transform goes in first, so that a canvas left alone can be told from one reset
        // to the identity.
        canvas.set_transform({3, 4}, 0.7, {2, 2});
        Fx::paint_segment(canvas, Fx::ARC, c.from, c.to, 17.0, 0.5, Color::white());
        if (!c.draws) {
            EXPECT_TRUE(canvas.commands().empty()) << c.what;
            // Nothing drawn, and the canvas is left untouched.
            EXPECT_EQ(canvas.transform(), Transform2D::from_prs({3, 4}, 0.7, {2, 2})) << c.what;
            continue;
        }
        ASSERT_EQ(canvas.commands().size(), 1u) << c.what;
        const engine::DrawCommand& cmd = canvas.commands()[0];
        const Vec2 d = c.to - c.from;
        const double angle = std::atan2(d.y, d.x);
        EXPECT_NEAR(cmd.xform.tx, c.centre.x, 1e-12) << c.what;
        EXPECT_NEAR(cmd.xform.ty, c.centre.y, 1e-12) << c.what;
        // For the diagonal the cosine is 0.6 and the sine 0.8. Matching them directly also shows
        // that the transform carries no scale along the segment; the stretch is in the rect.
        EXPECT_NEAR(cmd.xform.a, std::cos(angle), 1e-12) << c.what;
        EXPECT_NEAR(cmd.xform.b, std::sin(angle), 1e-12) << c.what;
        EXPECT_NEAR(cmd.rect.size.x, c.length, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(cmd.rect.size.y, 17.0) << c.what;
        EXPECT_EQ(cmd.src, (Rect2i{256, 64 * Fx::ARC, 64, 64})) << c.what;
        // After drawing, the canvas holds the identity and not the transform it had before, so a
        // caller that needs its own must set it again.
        EXPECT_EQ(canvas.transform(), Transform2D{}) << c.what;
    }
}

TEST(FxPaintSegment, DiagonalFrameIsAbout59PixelsLong) {
    ensure_sheet();
    Canvas canvas;
    Fx::paint_segment(canvas, Fx::BIRD, {0, 0}, {30, 40}, 16.0, 0.0);
    ASSERT_EQ(canvas.commands().size(), 1u);
    EXPECT_NEAR(canvas.commands()[0].rect.size.x, 59.26, 0.005);
    // The frame's centre lands on the segment's midpoint, within the rounding of its corner.
    const engine::DrawCommand& cmd = canvas.commands()[0];
    // The local corner -59.26 / 2 = -29.63 rounds to -30, which puts the centre 0.37 px back along
    // the segment, at about (14.78, 19.70).
    const Vec2 centre = cmd.xform.xform(cmd.rect.center());
    EXPECT_NEAR(centre.x, 15.0, 0.5);
    EXPECT_NEAR(centre.y, 20.0, 0.5);
}

}  // namespace
}  // namespace wendleby
