// The recording canvas keeps its commands' storage across redraws.
#include <gtest/gtest.h>

#include "engine/canvas.hpp"
#include "engine/texture.hpp"

using namespace wendleby::engine;

namespace {

void draw_frame(Canvas& c, int n) {
    c.set_transform(Vec2{3, 4});
    c.draw_ring({10, 10}, 5, 9, Color::white());
    c.draw_text_outlined({0, 12}, "丰收牧场 +" + std::to_string(n), 12, Color::white(), 1, Color::hex("1f2e24"));
    c.draw_line({0, 0}, {1, 1}, Color::white(), 2);
    c.draw_rect(Rect2(0, 0, 4, 4), Color::white(), false, 1);
}

}  // namespace

TEST(Canvas, ARedrawReusesTheBuffersAndLeavesNothingBehind) {
    Canvas c;
    draw_frame(c, 123456);  // a text longer than a string's inline buffer
    c.draw_texture(Texture::from_pixels(1, 1, {0xffffffffu}), {0, 0});
    ASSERT_EQ(c.commands().size(), 6u);
    const Vec2* ring_points = c.commands()[0].points.data();
    const char* text = c.commands()[1].text.data();
    std::weak_ptr<Texture> tex = c.commands()[5].texture;

    c.clear();
    EXPECT_TRUE(c.commands().empty());
    EXPECT_TRUE(tex.expired());  // a cleared canvas holds no texture
    EXPECT_EQ(c.transform().tx, 0.0);

    draw_frame(c, 7);
    ASSERT_EQ(c.commands().size(), 5u);
    // The same shape writes into the same storage.
    EXPECT_EQ(c.commands()[0].points.data(), ring_points);
    EXPECT_EQ(c.commands()[1].text.data(), text);
    // Nothing of the earlier frame leaks into a reused command.
    const DrawCommand& ring = c.commands()[0];
    EXPECT_EQ(ring.points.size(), 9u);
    EXPECT_EQ(ring.tag, "ring");
    EXPECT_EQ(c.commands()[1].text, "丰收牧场 +7");
    EXPECT_EQ(c.commands()[1].outline, 1);
    EXPECT_EQ(c.commands()[2].text, "丰收牧场 +7");
    EXPECT_EQ(c.commands()[2].outline, 0);
    EXPECT_TRUE(c.commands()[3].tag.empty());
    EXPECT_EQ(c.commands()[3].points.size(), 2u);
    EXPECT_FALSE(c.commands()[4].filled);
    EXPECT_TRUE(c.commands()[4].points.empty());

    // A shorter redraw then a longer one: the command at a reused slot starts from its defaults.
    c.clear();
    c.draw_circle({1, 1}, 2, Color::white());
    c.clear();
    for (int i = 0; i < 7; ++i) c.draw_rect(Rect2(0, 0, 1, 1), Color::white());
    ASSERT_EQ(c.commands().size(), 7u);
    for (const DrawCommand& cmd : c.commands()) {
        EXPECT_EQ(cmd.kind, DrawKind::RECT);
        EXPECT_TRUE(cmd.text.empty());
        EXPECT_TRUE(cmd.points.empty());
        EXPECT_EQ(cmd.radius, 0.0);
        EXPECT_EQ(cmd.outline, 0);
        EXPECT_TRUE(cmd.filled);
    }
}
