/*
 * Checks textures held as pixels: loading them from PNG files, reading texels, deriving variants,
 * cutting regions, copying them to a renderer and filling them with a gradient. File loads go
 * through a process-wide cache that also remembers failures, so the cache tests clear it first and
 * compare differences in a running count of attempts. Expected colours are written as packed
 * texels and compared exactly, on the surface or after drawing with a software renderer. GPU
 * copies belong to a renderer, so they are dropped before it is destroyed.
 */
#include "engine/texture.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/files.hpp"

namespace wendleby::engine {
namespace {

namespace fs = std::filesystem;

// Texels are packed as 0xRRGGBBAA, the form pixel_rgba8 and SoftTarget::at return: kRed has ff in
// the top byte for red and ff in the lowest for full alpha.
constexpr uint32_t kMagenta = 0xff00ffffu;
constexpr uint32_t kRed = 0xff0000ffu, kGreen = 0x00ff00ffu, kBlue = 0x0000ffffu, kYellow = 0xffff00ffu;

// The directory is not emptied between runs, so files from an earlier run may still be there; that
// is why the copies into it ask to overwrite.
fs::path scratch_dir() {
    const fs::path dir = fs::path(WENDLEBY_TEST_OUTPUT) / "texture";
    fs::create_directories(dir);
    return dir;
}

// A 16x16 transparent PNG with an opaque 3x2 block at (5, 9), saved from an ARGB8888 surface so loading
// has to convert it. Block pixel (i, j) is rgb(40 * i, 60 * j, 200).
fs::path write_block_png() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 3; ++i) {
            SDL_Rect px{5 + i, 9 + j, 1, 1};
            SDL_FillRect(s, &px, SDL_MapRGBA(s->format, Uint8(40 * i), Uint8(60 * j), 200, 255));
        }
    }
    const fs::path path = scratch_dir() / "block.png";
    // ASSERT cannot be used in a function that returns a value, so a failed save is recorded and
    // the path is returned all the same.
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return path;
}

TEST(TextureTest, LoadedPngReadsPixelsAndFindsItsUsedRect) {
    // Other tests load the same path, so the cache is emptied to make this a real read from disk.
    clear_texture_cache();
    TextureRef tex = load_texture_file(write_block_png().string());
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 16);
    EXPECT_EQ(tex->height(), 16);
    EXPECT_EQ(tex->surface()->format->format, SDL_PIXELFORMAT_RGBA32);

    // (7, 10) is block pixel i = 2, j = 1, so its colour is rgb(80, 60, 200), or 50 3c c8 in hex,
    // with alpha ff.
    EXPECT_EQ(tex->pixel_rgba8(7, 10), 0x503cc8ffu);
    EXPECT_EQ(tex->pixel(7, 10), Color::rgba8(80, 60, 200));
    EXPECT_EQ(tex->pixel(0, 0), Color::transparent());
    // Reading outside the picture gives transparent instead of failing; column 16 is the first one
    // past the right edge.
    EXPECT_EQ(tex->pixel(-1, 3), Color::transparent());
    EXPECT_EQ(tex->pixel_rgba8(16, 3), 0u);

    EXPECT_EQ(tex->used_rect(), (Rect2i{5, 9, 3, 2}));

    struct Case {
        Rect2i region, used;
    };
    // Results are in image coordinates, not relative to the region. Region {6, 0, 10, 10} covers
    // columns 6 to 15 and rows 0 to 9; the block covers columns 5 to 7 and rows 9 and 10, so
    // columns 6 and 7 of row 9 remain: {6, 9, 2, 1}. A region with nothing in it gives all zeros,
    // not its own corner.
    const Case cases[] = {
        {{0, 0, 16, 16}, {5, 9, 3, 2}},    // the whole image
        {{6, 0, 10, 10}, {6, 9, 2, 1}},    // cuts off the block's left column and lower row
        {{-4, -4, 10, 14}, {5, 9, 1, 1}},  // hangs off the top left of the image
        {{0, 0, 5, 16}, {0, 0, 0, 0}},     // a transparent cell
        {{20, 20, 4, 4}, {0, 0, 0, 0}},    // outside the image
    };
    for (const Case& c : cases) {
        const Rect2i got = tex->used_rect_in(c.region);
        EXPECT_EQ(got, c.used) << "region " << c.region.x << "," << c.region.y << " " << c.region.w << "x"
                               << c.region.h << " gave " << got.x << "," << got.y << " " << got.w << "x"
                               << got.h;
    }

    TextureRef clear = Texture::from_pixels(4, 4, std::vector<uint32_t>(16, 0u));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->used_rect(), (Rect2i{0, 0, 0, 0}));
}

TEST(TextureTest, FromPixelsRejectsAMismatchedPixelCount) {
    EXPECT_EQ(Texture::from_pixels(2, 2, {kRed, kRed, kRed}), nullptr);
    // The count does match here (0 x 2 = 0 pixels), so the zero width is what gets it refused.
    EXPECT_EQ(Texture::from_pixels(0, 2, {}), nullptr);
}

TEST(TextureTest, BakedVariantAppliesTheFunctionPerTexelAndIsKeptByKey) {
    TextureRef src = Texture::from_pixels(3, 2, {kRed, kGreen, kBlue, 0x11223380u, 0u, kYellow});
    ASSERT_NE(src, nullptr);
    int calls = 0;
    // Swaps red and blue and stamps the texel's position into green, so a texel can only come out right
    // if fn saw that texel's own colour and coordinates.
    auto swap = [&calls](Color c, int x, int y) {
        ++calls;
        // Green is divided by 255 because Color holds fractions; the largest stamp, 20 + 100 =
        // 120, still fits in a byte.
        return Color(c.b, (x * 10 + y * 100) / 255.0f, c.r, c.a);
    };
    TextureRef a = src->baked("swap", swap);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(calls, 6);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const uint32_t in = src->pixel_rgba8(x, y);
            // Builds the same swap on packed bytes. At (2, 1) the source is kYellow, 0xffff00ff:
            // its blue 00 goes to red, 120 (0x78) goes to green and its red ff goes to blue,
            // giving 0x0078ffff. Texels with zero alpha keep their swapped colour too.
            const uint32_t want = ((in >> 8) & 0xffu) << 24 | uint32_t(x * 10 + y * 100) << 16 |
                                  ((in >> 24) & 0xffu) << 8 | (in & 0xffu);
            EXPECT_EQ(a->pixel_rgba8(x, y), want) << "texel " << x << "," << y;
        }
    }

    // Asking again under the same key returns the same texture without running the function: the
    // count stays at 6. The same function under another key is baked anew, for six more calls.
    EXPECT_EQ(src->baked("swap", swap), a);
    EXPECT_EQ(calls, 6);
    TextureRef other = src->baked("swap2", swap);
    EXPECT_NE(other, a);
    EXPECT_EQ(calls, 12);
}

TEST(TextureTest, WhiteSilhouetteIsWhiteWithTheSourceAlpha) {
    TextureRef src = Texture::from_pixels(4, 1, {0x12345600u, 0x20406001u, 0x80402080u, kBlue});
    ASSERT_NE(src, nullptr);
    TextureRef white = src->white_silhouette();
    ASSERT_NE(white, nullptr);
    // A fully transparent texel becomes plain 0, not white with zero alpha.
    EXPECT_EQ(white->pixel_rgba8(0, 0), 0u);
    EXPECT_EQ(white->pixel_rgba8(1, 0), 0xffffff01u);
    EXPECT_EQ(white->pixel_rgba8(2, 0), 0xffffff80u);
    EXPECT_EQ(white->pixel_rgba8(3, 0), 0xffffffffu);
    EXPECT_EQ(src->white_silhouette(), white);
}

TEST(TextureCacheTest, UnreadableFileIsAMissKeptForTheRun) {
    clear_texture_cache();
    const fs::path dir = scratch_dir();

    std::vector<char> noise(300);
    // The fixed seed gives the same bytes on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    for (char& ch : noise) ch = static_cast<char>(rng() & 0xffu);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "noise.png", std::ios::binary).write(noise.data(), std::streamsize(noise.size()));

    const fs::path whole = write_block_png();
    const fs::path truncated = dir / "truncated.png";
    fs::copy_file(whole, truncated, fs::copy_options::overwrite_existing);
    // Half the file keeps a valid PNG start but loses the end, so the failure comes during
    // decoding rather than at the signature.
    fs::resize_file(truncated, fs::file_size(whole) / 2);

    const fs::path cases[] = {dir / "does_not_exist.png", dir / "noise.png", truncated};
    for (const fs::path& path : cases) {
        // The count of attempts keeps running when the cache is cleared, so a difference is what
        // matters.
        const size_t before = texture_load_attempts();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(load_texture_file(path.string()), nullptr) << path;
        EXPECT_EQ(texture_load_attempts() - before, 1u) << path;
    }
    // Failures take up cache entries like pictures do, which is how the second and third calls
    // avoid another read.
    EXPECT_EQ(texture_cache_size(), 3u);
}

TEST(TextureCacheTest, LoadedTextureIsSharedUntilTheCacheIsCleared) {
    clear_texture_cache();
    const std::string path = write_block_png().string();
    const size_t before = texture_load_attempts();
    TextureRef first = load_texture_file(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(load_texture_file(path), first);
    EXPECT_EQ(texture_load_attempts() - before, 1u);
    EXPECT_EQ(texture_cache_size(), 1u);

    clear_texture_cache();
    EXPECT_EQ(texture_cache_size(), 0u);
    TextureRef again = load_texture_file(path);
    ASSERT_NE(again, nullptr);
    // The first handle is still held, so the reload can be told apart from the old texture.
    EXPECT_NE(again, first);
    EXPECT_EQ(texture_load_attempts() - before, 2u);
}

// Rows of the picture's pixels, compared byte by byte.
std::vector<uint8_t> texels_of(const TextureRef& tex) {
    std::vector<uint8_t> out;
    const SDL_Surface* s = tex->surface();
    for (int y = 0; y < s->h; ++y) {
        // Rows are pitch bytes apart and may end in padding with no defined content, so just the
        // first w * 4 bytes of each are copied and compared.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch;
        out.insert(out.end(), row, row + ptrdiff_t(s->w) * 4);
    }
    return out;
}

TEST(TextureCacheTest, PrefetchedPicturesLoadAsTheyWouldHaveBeenReadThere) {
    const fs::path dir = scratch_dir();
    fs::copy_file(write_block_png(), dir / "prefetch_block.png", fs::copy_options::overwrite_existing);
    // A larger picture in another pixel format, so its decode is still running when it is asked for.
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 512, 384, 32, SDL_PIXELFORMAT_BGRA8888);
    std::mt19937 rng(11);
    // Random pixels barely compress, which keeps the file large and its decoding slow.
    for (int y = 0; y < big->h; ++y)
        for (int x = 0; x < big->w; ++x)
            static_cast<uint32_t*>(big->pixels)[ptrdiff_t(y) * big->pitch / 4 + x] = uint32_t(rng());
    ASSERT_EQ(IMG_SavePNG(big, (dir / "prefetch_big.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(big);
    std::ofstream(dir / "prefetch_noise.png", std::ios::binary).write("not a picture", 13);

    // The resource root is shared by the whole process, so it is saved here and put back at the
    // end.
    const std::string old_root = resource_root();
    set_resource_root(dir.string());
    const std::vector<std::string_view> names = {"prefetch_big.png", "prefetch_block.png", "prefetch_noise.png",
                                                 "prefetch_missing.png"};
    clear_texture_cache();
    // First a plain load of each name, without prefetching, records what the prefetched loads must
    // reproduce; a failed load is stored as an empty list.
    std::vector<std::vector<uint8_t>> read_there;
    for (std::string_view name : names) {
        const TextureRef tex = load_texture(name);
        read_there.push_back(tex ? texels_of(tex) : std::vector<uint8_t>{});
    }
    // If the two good pictures had failed here, empty lists would match empty lists below and
    // prove nothing.
    ASSERT_FALSE(read_there[0].empty());
    ASSERT_FALSE(read_there[1].empty());

    clear_texture_cache();
    size_t before = texture_load_attempts();
    prefetch_textures({names[0], names[1], names[0], names[2], names[3]});  // a repeat is read once
    // Five names with one repeat make four attempts. They count when the prefetch is asked for,
    // and unreadable and missing files count as well.
    EXPECT_EQ(texture_load_attempts() - before, 4u);
    // A prefetched picture enters the cache only when load_texture asks for it.
    EXPECT_EQ(texture_cache_size(), 0u);
    for (size_t i = 0; i < names.size(); ++i) {
        const TextureRef tex = load_texture(names[i]);
        EXPECT_EQ(tex ? texels_of(tex) : std::vector<uint8_t>{}, read_there[i]) << names[i];
        if (tex) {
            EXPECT_EQ(tex->surface()->format->format, SDL_PIXELFORMAT_RGBA32);
        }
        EXPECT_EQ(load_texture(names[i]), tex) << names[i];  // then cached like any other, misses included
    }
    // The loads used the prefetched results, so the count has not moved from four.
    EXPECT_EQ(texture_load_attempts() - before, 4u);
    EXPECT_EQ(texture_cache_size(), 4u);

    // Cached pictures are not read again; a prefetched one never asked for is dropped with the cache.
    before = texture_load_attempts();
    prefetch_textures({names[1]});
    EXPECT_EQ(texture_load_attempts(), before);
    clear_texture_cache();
    prefetch_textures({names[0]});
    clear_texture_cache();
    EXPECT_NE(load_texture(names[0]), nullptr);
    // The prefetch was one attempt; clearing the cache dropped it, so the load after that had to
    // read the file again.
    EXPECT_EQ(texture_load_attempts() - before, 2u);

    clear_texture_cache();
    set_resource_root(old_root);
}

TEST(TextureRegionTest, RegionIsClampedToTheTexture) {
    TextureRef tex = Texture::from_pixels(8, 4, std::vector<uint32_t>(32, kRed));
    struct Case {
        Rect2i asked, got;
    };
    // Clamping cuts off what lies outside rather than moving the rectangle: {-2, -1, 5, 3} covers
    // columns -2 to 2 and rows -1 to 1, leaving {0, 0, 3, 2}. One wholly to the right collapses
    // onto the edge at x = 8 with width 0 but keeps its height, so callers should test empty().
    const Case cases[] = {
        {{2, 1, 3, 2}, {2, 1, 3, 2}},    // inside
        {{-2, -1, 5, 3}, {0, 0, 3, 2}},  // hangs off the top left
        {{6, 3, 5, 5}, {6, 3, 2, 1}},    // hangs off the bottom right
        {{9, 0, 2, 2}, {8, 0, 0, 2}},    // wholly to the right: empty
    };
    for (const Case& c : cases) {
        const TextureRegion r = region(tex, c.asked);
        EXPECT_EQ(r.texture, tex);
        EXPECT_EQ(r.src, c.got) << c.asked.x << "," << c.asked.y << " " << c.asked.w << "x" << c.asked.h;
        EXPECT_EQ(r.src.empty(), c.got.empty());
    }
    EXPECT_EQ(region(nullptr, {0, 0, 2, 2}).src, (Rect2i{}));
}

TEST(TextureRegionTest, GridReadsCellsLeftToRightAndWrapsRows) {
    // 4 columns by 2 rows of 2x3 cells, plus a 1-texel sliver on the right that is not a whole cell.
    TextureRef sheet = Texture::from_pixels(9, 6, std::vector<uint32_t>(54, kRed));
    std::vector<Rect2i> got;
    // The arguments after the cell size are start row, start column and count. Starting at row 0,
    // column 2, the run takes the last two cells of that row and goes on at the left of the next
    // one.
    for (const TextureRegion& r : grid_regions(sheet, 2, 3, 0, 2, 4)) got.push_back(r.src);
    EXPECT_EQ(got, (std::vector<Rect2i>{{4, 0, 2, 3}, {6, 0, 2, 3}, {0, 3, 2, 3}, {2, 3, 2, 3}}));

    // From row 1, column 2 only two cells are left, so a request for ten returns two.
    EXPECT_EQ(grid_regions(sheet, 2, 3, 1, 2, 10).size(), 2u);  // stops at the end of the sheet
    EXPECT_TRUE(grid_regions(sheet, 2, 3, 0, 4, 1).empty());    // the sliver is not a cell
    EXPECT_TRUE(grid_regions(sheet, 0, 3, 0, 0, 1).empty());
}

TEST(TextureRegionTest, UvsAreInsetByAHairOfATexel) {
    TextureRef sheet = Texture::from_pixels(8, 4, std::vector<uint32_t>(32, kRed));
    float uv[4];
    region_uvs({sheet, {2, 1, 2, 2}}, uv);
    // The order is left, top, right, bottom. The region spans x 2 to 4, so with 1/512 of a texel
    // taken off each side its left edge is 2.00195 / 8, about 0.25024. An edge exactly on a texel
    // boundary could sample the neighbouring cell.
    const float hair = 1.0f / 512.0f;
    EXPECT_FLOAT_EQ(uv[0], (2 + hair) / 8);
    EXPECT_FLOAT_EQ(uv[1], (1 + hair) / 4);
    EXPECT_FLOAT_EQ(uv[2], (4 - hair) / 8);
    EXPECT_FLOAT_EQ(uv[3], (3 - hair) / 4);
    // Still strictly inside the cell's texels 2..3 and 1..2.
    EXPECT_GT(uv[0] * 8, 2.0f);
    EXPECT_LT(uv[2] * 8, 4.0f);
}

// A software renderer drawing into an RGBA32 surface, so a test can read back exactly what was drawn.
struct SoftTarget {
    // Members are initialised in the order they are declared, so the surface has to stay above the
    // renderer built on it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~SoftTarget() {
        // The copies go before the renderer that owns them, and the surface is freed after the
        // renderer that draws into it. The drop reaches textures made for other renderers too, so
        // those must be fetched again through gpu().
        drop_all_gpu_textures();
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t at(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, so joining them one
        // by one gives 0xRRGGBBAA whatever the byte order.
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
};

TEST(TextureGpuTest, GpuCopyIsKeptPerRendererAndDroppedForAll) {
    SoftTarget one, two;
    ASSERT_NE(one.renderer, nullptr) << SDL_GetError();
    ASSERT_NE(two.renderer, nullptr) << SDL_GetError();
    TextureRef a = Texture::from_pixels(2, 1, {kRed, kBlue});
    TextureRef b = Texture::from_pixels(1, 1, {kGreen});

    SDL_Texture* first = a->gpu(one.renderer);
    ASSERT_NE(first, nullptr) << SDL_GetError();
    EXPECT_EQ(a->gpu(one.renderer), first);
    SDL_BlendMode blend{};
    SDL_ScaleMode scale{};
    EXPECT_EQ(SDL_GetTextureBlendMode(first, &blend), 0);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(SDL_GetTextureScaleMode(first, &scale), 0);
    // Nearest scaling keeps texels sharp when enlarged; smoothing would mix neighbouring colours.
    EXPECT_EQ(scale, SDL_ScaleModeNearest);

    // SDL refuses to draw a texture made for another renderer, so this only passes if it was remade.
    SDL_Texture* second = a->gpu(two.renderer);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(SDL_RenderCopy(two.renderer, second, nullptr, nullptr), 0) << SDL_GetError();

    ASSERT_NE(b->gpu(one.renderer), nullptr);
    // At this point a was last made for the second renderer and b for the first, so the drop is
    // shown not to depend on the renderer.
    drop_all_gpu_textures();
    EXPECT_FALSE(a->has_gpu());
    EXPECT_FALSE(b->has_gpu());
}

TEST(TextureGpuTest, RegionScaledFourTimesShowsOnlyItsOwnTexels) {
    // A 6x6 sheet of 2x2 cells: the middle cell holds four colours, every other texel is magenta.
    std::vector<uint32_t> px(36, kMagenta);
    // The index is row * 6 + column, so this is row 2, column 2, the top left texel of the middle
    // cell.
    px[2 * 6 + 2] = kRed;
    px[2 * 6 + 3] = kGreen;
    px[3 * 6 + 2] = kBlue;
    px[3 * 6 + 3] = kYellow;
    TextureRef sheet = Texture::from_pixels(6, 6, px);
    const std::vector<TextureRegion> cells = grid_regions(sheet, 2, 2, 1, 1, 1);
    ASSERT_EQ(cells.size(), 1u);
    ASSERT_EQ(cells[0].src, (Rect2i{2, 2, 2, 2}));

    SoftTarget target;
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
    SDL_RenderClear(target.renderer);
    const SDL_Rect src{cells[0].src.x, cells[0].src.y, cells[0].src.w, cells[0].src.h};
    const SDL_Rect dst{4, 4, 8, 8};
    ASSERT_EQ(SDL_RenderCopy(target.renderer, sheet->gpu(target.renderer), &src, &dst), 0) << SDL_GetError();
    // Runs the queued draw commands so the surface holds the result before it is read.
    SDL_RenderFlush(target.renderer);

    const uint32_t quadrant[2][2] = {{kRed, kGreen}, {kBlue, kYellow}};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
            // Each texel covers 4 x 4 pixels: x = 7 gives (7 - 4) / 4 = 0 and is still red on the
            // top row, while x = 8 gives 1 and is green. Any magenta would mean a neighbouring
            // cell had leaked in.
            const uint32_t want = inside ? quadrant[(y - 4) / 4][(x - 4) / 4] : 0x000000ffu;
            ASSERT_EQ(target.at(x, y), want) << "at " << x << "," << y;
        }
    }
}

}  // namespace
TEST(GradientTexture, RunsFromOneColourToTheOtherAlongTheAxis) {
    // A diagonal shade like the title's: darkest top left, gone past the end point.
    const Color a = Color::hex("142b24d8"), b = Color::hex("142b2400");
    // The two points are fractions of the picture's size. Read as pixels, the gradient would be
    // over within the first pixel, and the two samples compared below would have equal alpha.
    TextureRef g = make_gradient_texture(320, 144, a, b, {0, 0}, {0.65, 0.34});
    ASSERT_TRUE(g);
    // d8 is 216 of 255, an alpha of about 0.847. The tolerance leaves room for rounding at the
    // first pixel, while past the end point the colour must be exactly the second one.
    EXPECT_NEAR(g->pixel(0, 0).a, a.a, 0.01);
    EXPECT_EQ(g->pixel(319, 143).a, 0.0f);
    EXPECT_GT(g->pixel(40, 10).a, g->pixel(120, 40).a);
    EXPECT_FALSE(make_gradient_texture(0, 4, a, b));
}

}  // namespace wendleby::engine
