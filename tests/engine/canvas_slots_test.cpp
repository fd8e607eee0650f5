// A canvas keeps its command slots across recordings: what a reused slot reads must be what a fresh
// canvas records, and a slot no longer recorded must not keep its picture alive.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/texture.hpp"

using namespace wendleby::engine;

namespace {

// Compares field by field, so a failure names the field that leaked from an earlier recording. A
// field added to DrawCommand is covered only once it gets a line here.
void expect_same(const DrawCommand& a, const DrawCommand& b, size_t i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.blend, b.blend);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.filled, b.filled);
    EXPECT_EQ(a.closed, b.closed);
    EXPECT_EQ(a.flip_h, b.flip_h);
    EXPECT_EQ(a.flip_v, b.flip_v);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.radius, b.radius);
    EXPECT_EQ(a.rect, b.rect);
    EXPECT_EQ(a.src, b.src);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.colors, b.colors);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.font_size, b.font_size);
    EXPECT_EQ(a.outline, b.outline);
    EXPECT_EQ(a.tag, b.tag);
    EXPECT_EQ(a.xform, b.xform);
}

}  // namespace

TEST(CanvasSlots, ReusedSlotsRecordWhatAFreshCanvasRecords) {
    const TextureRef tex = Texture::from_pixels(2, 2, std::vector<uint32_t>(4, 0xff0000ffu));
    ASSERT_NE(tex, nullptr);
    // Every field set by the first recording, in the slots the second one lands in.
    const std::function<void(Canvas&)> busy = [&](Canvas& c) {
        // Blend and transform are canvas state that the following draws pick up. The plain
        // recording sets neither, so a clear that left them in place would show up as a difference
        // in blend or xform.
        c.set_blend(BlendMode::ADD);
        c.set_transform(Vec2{5, 6}, 0.5);
        c.draw_texture_rect(tex, Rect2(1, 2, 3, 4), Color::hex("ff8800"), true, true);
        c.draw_text_outlined({3, 4}, "金币收入 一千二百 以及更多的字", 16, Color::hex("ffe59c"), 3,
                             Color::hex("1f2e24"));
        c.draw_ring({9, 9}, 7.0, 24, Color::hex("44aa66"), 2.0);
        c.draw_polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {Color::hex("112233"), Color::hex("445566")});
        c.draw_rect(Rect2(0, 0, 8, 8), Color::hex("abcdef"), false, 3.0);
    };
    // Other draw kinds in the same slots, each touching few fields: slot 0 goes from a flipped,
    // tinted texture to a line, so a texture, source or flip left behind is caught.
    const std::function<void(Canvas&)> plain = [](Canvas& c) {
        c.draw_line({0, 0}, {3, 3}, Color::hex("ffffff"));
        c.draw_circle({2, 2}, 1.5, Color::hex("000000"));
        c.draw_string({1, 1}, "牧", 12, Color::hex("f4ecd8"));
        c.draw_arc({0, 0}, 4.0, 0.0, 1.0, 5, Color::hex("ff0000"));
        c.draw_colored_polygon({{0, 0}, {2, 0}, {0, 2}}, Color::hex("00ff00"));
        c.push_clip(Rect2(0, 0, 4, 4));
        c.pop_clip();
    };
    Canvas reused, fresh;
    busy(reused);
    reused.clear();
    plain(reused);
    plain(fresh);
    // Stops here on a count mismatch, because the loop indexes both lists by the fresh canvas's
    // size.
    ASSERT_EQ(reused.commands().size(), fresh.commands().size());
    for (size_t i = 0; i < fresh.commands().size(); ++i) expect_same(reused.commands()[i], fresh.commands()[i], i);

    // Back to the longer recording: the same as it was the first time.
    Canvas again;
    // The reference comes from a canvas with no history, while the reused one has by now held a
    // long and then a different recording.
    busy(again);
    reused.clear();
    busy(reused);
    ASSERT_EQ(reused.commands().size(), again.commands().size());
    for (size_t i = 0; i < again.commands().size(); ++i) expect_same(reused.commands()[i], again.commands()[i], i);
}

TEST(CanvasSlots, ClearLetsGoOfTheTexturesItDrew) {
    TextureRef tex = Texture::from_pixels(2, 2, std::vector<uint32_t>(4, 0xffffffffu));
    ASSERT_NE(tex, nullptr);
    // A weak pointer does not own the texture. Once the local reference is reset, the recorded
    // command is the last owner, so expiry tells exactly when the canvas lets go.
    const std::weak_ptr<Texture> watch = tex;
    Canvas c;
    c.draw_texture(tex, {0, 0});
    tex.reset();
    EXPECT_FALSE(watch.expired());
    c.clear();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(c.commands().empty());
}
