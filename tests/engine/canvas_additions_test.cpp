// Pictures the CPU rewrites (uploaded again only when marked changed) and the nine-patch draw.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/nine_patch_draw.hpp"
#include "engine/texture.hpp"

namespace wendleby::engine {
namespace {

TEST(WritableTexture, IsUploadedAgainOnlyWhenMarkedChanged) {
    EXPECT_EQ(Texture::make_blank(0, 4), nullptr);
    TextureRef tex = Texture::make_blank(4, 2);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->pixel_rgba8(3, 1), 0u);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    ASSERT_NE(tex->gpu(sdl), nullptr);
    EXPECT_EQ(tex->gpu_uploads(), 1u);
    tex->gpu(sdl);
    EXPECT_EQ(tex->gpu_uploads(), 1u);

    int pitch = 0;
    uint8_t* px = tex->writable_pixels(&pitch);
    ASSERT_GE(pitch, 16);
    const uint8_t red[4] = {0xff, 0, 0, 0xff};
    for (int i = 0; i < 4; ++i) px[pitch + 3 * 4 + i] = red[i];
    EXPECT_EQ(tex->pixel_rgba8(3, 1), 0xff0000ffu);  // the CPU copy at once
    EXPECT_EQ(tex->used_rect(), (Rect2i{3, 1, 1, 1}));
    tex->mark_changed();
    SDL_Texture* gpu = tex->gpu(sdl);
    EXPECT_EQ(tex->gpu_uploads(), 2u);
    tex->gpu(sdl);
    EXPECT_EQ(tex->gpu_uploads(), 2u);
    // The GPU copy carries the new texel.
    SDL_RenderCopy(sdl, gpu, nullptr, nullptr);
    const auto* out = static_cast<const uint8_t*>(target->pixels) + target->pitch + 12;
    EXPECT_EQ(out[0], 0xff);
    EXPECT_EQ(out[1], 0);
    // A later change moves the visible rectangle too.
    px[0] = 1;
    px[3] = 0xff;
    tex->mark_changed();
    EXPECT_EQ(tex->used_rect(), (Rect2i{0, 0, 4, 2}));
    tex->drop_gpu();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

TEST(NinePatch, CornersKeepTheirSizeEdgesAndCentreStretch) {
    TextureRef panel = Texture::from_pixels(24, 24, std::vector<uint32_t>(24 * 24, 0xffffffffu));
    struct Case {
        Rect2 dest;
        NinePatchMargins margins;
        bool center;
        std::vector<Rect2> rects;  // destination pieces in drawing order
        std::vector<Rect2i> srcs;
    };
    const Case cases[] = {
        {{135, 186, 210, 14},
         {4, 4, 4, 4},
         true,
         {{135, 186, 4, 4}, {139, 186, 202, 4}, {341, 186, 4, 4}, {135, 190, 4, 6}, {139, 190, 202, 6},
          {341, 190, 4, 6}, {135, 196, 4, 4}, {139, 196, 202, 4}, {341, 196, 4, 4}},
         {{0, 0, 4, 4}, {4, 0, 16, 4}, {20, 0, 4, 4}, {0, 4, 4, 16}, {4, 4, 16, 16}, {20, 4, 4, 16}, {0, 20, 4, 4},
          {4, 20, 16, 4}, {20, 20, 4, 4}}},
        // Narrower than its two margins: the corners shrink in proportion and meet; no middle is left.
        {{0, 0, 6, 30},
         {4, 4, 4, 4},
         false,
         {{0, 0, 3, 4}, {3, 0, 3, 4}, {0, 4, 3, 22}, {3, 4, 3, 22}, {0, 26, 3, 4}, {3, 26, 3, 4}},
         {{0, 0, 4, 4}, {20, 0, 4, 4}, {0, 4, 4, 16}, {20, 4, 4, 16}, {0, 20, 4, 4}, {20, 20, 4, 4}}},
        // Margins wider than the picture are clamped to it; pieces without texels are skipped.
        {{0, 0, 40, 40}, {30, 0, 30, 0}, true, {{0, 0, 24, 40}}, {{0, 0, 24, 24}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Canvas canvas;
        draw_nine_patch_rect(canvas, panel, c.dest, {}, c.margins, Color::hex("2d4e40"), c.center);
        std::vector<Rect2> rects;
        std::vector<Rect2i> srcs;
        for (const DrawCommand& cmd : canvas.commands()) {
            rects.push_back(cmd.rect);
            srcs.push_back(cmd.src);
            EXPECT_EQ(cmd.color, Color::hex("2d4e40"));
        }
        EXPECT_EQ(rects, c.rects) << "case " << i;
        EXPECT_EQ(srcs, c.srcs) << "case " << i;
    }
    Canvas none;
    draw_nine_patch_rect(none, nullptr, {0, 0, 10, 10}, {}, {4, 4, 4, 4});
    draw_nine_patch_rect(none, panel, {0, 0, 0, 10}, {}, {4, 4, 4, 4});
    EXPECT_TRUE(none.commands().empty());
}

}  // namespace
}  // namespace wendleby::engine
