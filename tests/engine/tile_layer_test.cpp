// Tile layers with numbered atlas sources: cells name their source, a source's texture can be swapped
// without touching the cells, and a baked layer draws one composed picture equal to its cells.
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"

namespace {

using namespace wendleby::engine;

// A 2 x 1 atlas of 4-px cells, each cell one colour.
TextureRef atlas(uint32_t left, uint32_t right) {
    std::vector<uint32_t> px(8 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) px[static_cast<size_t>(y * 8 + x)] = x < 4 ? left : right;
    return Texture::from_pixels(8, 4, px);
}

TEST(TileLayer, SourcesAreNumberedAndSwappedWithoutTouchingCells) {
    TileLayer layer;
    const TextureRef a = atlas(0xff0000ff, 0x00ff00ff), b = atlas(0x0000ffff, 0xffffffff);
    layer.set_source(0, a, 4, 4);
    layer.set_source(2, b, 4, 4);
    layer.set_cell(0, 0, 2, 1, 0);
    layer.set_cell(1, 0, 0, 0);  // the single-atlas form is source 0
    EXPECT_EQ(layer.cell_at(0, 0), (TileLayer::Cell{2, 1, 0}));
    EXPECT_EQ(layer.cell_at(1, 0), (TileLayer::Cell{0, 0, 0}));
    EXPECT_EQ(layer.cell_at(5, 5).source, -1);
    EXPECT_EQ(layer.source_count(), 3);
    layer.set_source_texture(2, a);
    EXPECT_EQ(layer.source_texture(2), a);
    EXPECT_EQ(layer.cell_at(0, 0), (TileLayer::Cell{2, 1, 0}));
    layer.set_source_texture(7, a);  // no such source: nothing happens
    EXPECT_EQ(layer.source_count(), 3);
    // Unbaked, one draw per cell; a cell of a missing source draws nothing.
    layer.set_cell(2, 0, 1, 0, 0);
    EXPECT_EQ(layer.update_drawing().commands().size(), 2u);
}

TEST(TileLayer, BakedLayerDrawsOneComposedPictureAndKeepsItPerSourceSet) {
    TileLayer layer;
    const TextureRef plain = atlas(0xff0000ff, 0x00ff00ff), tinted = atlas(0x0000ffff, 0xffffffff);
    layer.set_source(0, plain, 4, 4);
    layer.set_tile_scale(0.5);
    layer.set_cell(-1, 0, 0, 0, 0);
    layer.set_cell(0, 1, 0, 1, 0);
    layer.set_baked(true, 0.5);
    const auto& cmds = layer.update_drawing().commands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].rect, Rect2(-2, 0, 4, 4));  // cells (-1, 0) to (0, 1), 2 px each
    const TextureRef first = layer.baked_texture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 4);  // 2 cells of 2 px
    EXPECT_EQ(first->pixel_rgba8(0, 0), 0xff0000ffu);
    EXPECT_EQ(first->pixel_rgba8(3, 3), 0x00ff00ffu);
    EXPECT_EQ(first->pixel_rgba8(3, 0), 0u);  // no cell there
    // Another texture for the source: another picture; back again: the first one, not composed anew.
    layer.set_source_texture(0, tinted);
    const TextureRef second = layer.baked_texture();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->pixel_rgba8(0, 0), 0x0000ffffu);
    layer.set_source_texture(0, plain);
    EXPECT_EQ(layer.baked_texture(), first);
    // A tint folded in: channels multiplied and clamped, a picture of its own.
    layer.set_baked_tint({0.5f, 2.0f, 1.0f, 1.0f});
    const TextureRef tinted_pic = layer.baked_texture();
    EXPECT_NE(tinted_pic, first);
    EXPECT_EQ(tinted_pic->pixel_rgba8(0, 0), 0x800000ffu);  // red 255 x 0.5, rounded
    EXPECT_EQ(tinted_pic->pixel_rgba8(3, 3), 0x00ff00ffu);  // green 255 x 2, clamped
    layer.set_baked_tint(Color::white());
    EXPECT_EQ(layer.baked_texture(), first);
    // A changed cell composes again.
    layer.erase_cell(0, 1);
    const TextureRef third = layer.baked_texture();
    EXPECT_NE(third, first);
    EXPECT_EQ(third->width(), 2);
    layer.clear();
    EXPECT_EQ(layer.baked_texture(), nullptr);
}

}  // namespace
