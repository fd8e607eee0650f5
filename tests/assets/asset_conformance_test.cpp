// Every picture the game loads exists under the build's assets/ folder with the size, grid, foot lines and
// margins of the asset table; the review sheet is written beside it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../../tools/assetgen/asset_table.hpp"
#include "../../tools/assetgen/palette.hpp"
#include "green_band.hpp"

namespace ag = wendleby::assetgen;

namespace {

// Decodes the pictures of the asset table into plain RGBA bytes once, then lets the fixture tests
// measure those pixels against the table. The vector is filled in table order, so an index into
// kAssets also finds its picture, and a failed load stays as an empty slot. Tests that skip an
// empty slot leave it to the file-existence test to report. Geometry runs from a clip through
// frame_at to ink_box in sheet pixels, while the speck check first reduces a frame to art pixels.
// The plain TEST cases need no fixture: one reads the table alone, the others run the generator
// and examine the files it writes.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Coordinates outside the picture read as clear, so a scan of a cell that runs off the sheet
    // stays inside the buffer.
    uint8_t alpha(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3];
    }
    // Unlike alpha, this has no bounds check, so x and y must lie inside the picture. The bytes
    // pack as 0xRRGGBB: r 255, g 128, b 0 gives 0xff8000.
    uint32_t rgb(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return (uint32_t{rgba[i]} << 16) | (uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
    }
};

std::string asset_file(std::string_view table_path) {
    return std::string(WENDLEBY_BUILD_DIR) + "/" + std::string(table_path);
}

// An empty result means that either the decoding or the conversion failed. Both surfaces are freed
// here, and the returned pixels own their own copy.
std::optional<Pixels> load(std::string_view table_path) {
    SDL_Surface* raw = IMG_Load(asset_file(table_path).c_str());
    if (!raw) return std::nullopt;
    // RGBA32 means r, g, b, a in memory order on either endianness. The byte offsets 0 to 3 used
    // by alpha and rgb depend on it.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return std::nullopt;
    Pixels p;
    p.w = s->w;
    p.h = s->h;
    p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
    // Rows are copied one by one because the surface's pitch may be wider than w * 4, while rgba
    // is packed without padding.
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.rgba[static_cast<size_t>(y) * p.w * 4],
                    static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(p.w) * 4);
    SDL_FreeSurface(s);
    return p;
}

// The visible box of one cell: x, y, w, h (w 0 when the cell is empty).
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
// The box is relative to the cell's corner, not to the sheet, and any nonzero alpha counts as ink.
// Ink in columns 3 to 10 gives x 3 and w 8, since both end columns are included.
Box ink_box(const Pixels& p, int cx, int cy, int cw, int ch) {
    // The limits start inside out, so the first ink pixel sets all four. If x1 is still -1 after
    // the scan, the cell was empty.
    int x0 = cw, y0 = ch, x1 = -1, y1 = -1;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            if (p.alpha(cx + x, cy + y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

struct Frame {
    int x, y;
};
// Frames run left to right, then down. With x 0, y 64, cells of 32 x 32 and per_row 4, frame 5 is
// column 1 of row 1, at (32, 96). per_row must not be zero.
Frame frame_at(const ag::ClipSpec& c, int i) {
    return {c.x + (i % c.per_row) * c.w, c.y + (i / c.per_row) * c.h};
}

// Loads every table entry once for the whole suite.
class AssetConformance : public ::testing::Test {
  protected:
    // A failed load is pushed too. Leaving it out would shift every later picture away from its
    // table index.
    static void SetUpTestSuite() {
        for (const ag::AssetSpec& a : ag::kAssets) loaded().push_back(load(a.path));
    }
    static std::vector<std::optional<Pixels>>& loaded() {
        static std::vector<std::optional<Pixels>> v;
        return v;
    }
    // Null means that the picture did not load. The pointer leads into the shared vector, so it
    // must not be kept across a push_back.
    static const Pixels* pixels(int i) {
        const auto& v = loaded()[static_cast<size_t>(i)];
        return v ? &*v : nullptr;
    }
};

TEST_F(AssetConformance, EveryFileExistsWithTheTableSize) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        const ag::AssetSpec& a = ag::kAssets[i];
        const Pixels* p = pixels(i);
        // This has to be an ASSERT because p is dereferenced just below. It ends the whole test at
        // the first picture that did not load.
        ASSERT_NE(p, nullptr) << a.path << " is missing or unreadable";
        EXPECT_EQ(p->w, a.width) << a.path;
        EXPECT_EQ(p->h, a.height) << a.path;
        for (const ag::ClipSpec& c : a.clips) {
            const Frame last = frame_at(c, c.frames - 1);
            // x + w is the edge just past the frame, so a frame that ends flush with the sheet
            // passes.
            EXPECT_LE(last.x + c.w, a.width) << a.path << " clip " << c.name << " runs off the sheet";
            EXPECT_LE(last.y + c.h, a.height) << a.path << " clip " << c.name << " runs off the sheet";
        }
    }
}

TEST_F(AssetConformance, EveryFrameHasInk) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        const Pixels* p = pixels(i);
        if (!p) continue;
        for (const ag::ClipSpec& c : ag::kAssets[i].clips) {
            // Without a blank-tail entry, every frame must hold ink. With 6 frames and first_blank
            // 4, frames 0 to 3 must hold ink and frames 4 and 5 must be fully clear, so a stale
            // entry fails as well.
            int blank_from = c.frames;
            for (const ag::BlankTail& b : ag::kBlankTails)
                if (b.path == ag::kAssets[i].path && b.clip == c.name) blank_from = b.first_blank;
            for (int f = 0; f < c.frames; ++f) {
                const Frame fr = frame_at(c, f);
                if (f < blank_from)
                    EXPECT_GT(ink_box(*p, fr.x, fr.y, c.w, c.h).w, 0)
                        << ag::kAssets[i].path << " " << c.name << " frame " << f << " is empty";
                else
                    EXPECT_EQ(ink_box(*p, fr.x, fr.y, c.w, c.h).w, 0)
                        << ag::kAssets[i].path << " " << c.name << " frame " << f << " should be blank";
            }
        }
    }
}

// Frames in which an animal leaves the ground: its feet may rise above the foot line, never sink below it.
struct Leap {
    std::string_view path;
    std::string_view clip;
    unsigned frames;  // bit i: frame i is in the air
};
// Bits count from the right: 0b00110 marks frames 1 and 2, 0b00100 marks frame 2 alone.
constexpr Leap kLeaps[] = {
    {"assets/wendleby_animals/partner_tabby.png", "pounce_up", 0b00110},
    {"assets/wendleby_animals/partner_tabby.png", "pounce_down", 0b00110},
    {"assets/wendleby_animals/partner_tabby.png", "pounce_left", 0b00100},
    {"assets/wendleby_animals/partner_tabby.png", "pounce_right", 0b00100},
};

// The first entry that matches both path and clip decides. A clip with no entry is treated as
// grounded in all its frames.
bool leaps(std::string_view path, const ag::ClipSpec& c, int frame) {
    for (const Leap& l : kLeaps)
        if (l.path == path && l.clip == c.name) return (l.frames >> frame) & 1u;
    return false;
}

// The game puts the foot line on the ground point, so the lowest drawn row must end exactly on it: one
// row lower and the animal sinks into the grass, one higher and it floats over its shadow.
TEST_F(AssetConformance, FeetStandOnTheFootLine) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        const Pixels* p = pixels(i);
        if (!p) continue;
        const std::string_view path = ag::kAssets[i].path;
        for (const ag::ClipSpec& c : ag::kAssets[i].clips) {
            // A negative foot marks a clip without a foot line, so there is nothing to measure.
            if (c.foot < 0) continue;
            for (int f = 0; f < c.frames; ++f) {
                const Frame fr = frame_at(c, f);
                const Box b = ink_box(*p, fr.x, fr.y, c.w, c.h);
                // An empty frame has no lowest row. Whether it may be empty is decided by
                // EveryFrameHasInk.
                if (b.w == 0) continue;
                const int bottom = b.y + b.h;  // the edge below the lowest drawn row
                // y grows downward, so aloft means a smaller bottom. With foot 30, a leap frame
                // passes at 29 or less and fails at 30, while a grounded frame passes at 30 alone.
                if (leaps(path, c, f)) {
                    EXPECT_LT(bottom, c.foot)
                        << path << " " << c.name << " frame " << f << " should be aloft";
                } else {
                    EXPECT_EQ(bottom, c.foot) << path << " " << c.name << " frame " << f;
                }
            }
        }
    }
}

// The game draws bars, numbers and crowns at a body height above the feet (in world pixels); every frame
// stays under it, so nothing covers them. The limit in sheet pixels is the body height over the sprite scale.
struct BodyHeight {
    std::string_view path;
    double height;
};
constexpr BodyHeight kBodyHeights[] = {
    {"assets/wendleby_animals/chicken_walk.png", 23},
    {"assets/wendleby_animals/chicken_eat.png", 23},
    {"assets/wendleby_animals/sheep_walk.png", 27},
    {"assets/wendleby_animals/sheep_eat.png", 27},
    {"assets/wendleby_animals/cow_walk.png", 37},
    {"assets/wendleby_animals/cow_eat.png", 37},
    {"assets/wendleby_animals/pig_walk.png", 26},
    {"assets/wendleby_animals/pig_eat.png", 26},
    {"assets/wendleby_animals/llama_walk_0.png", 37},
    {"assets/wendleby_animals/llama_eat_0.png", 37},
    {"assets/wendleby_animals/goose_walk.png", 27},
    {"assets/wendleby_animals/goose_idle.png", 27},
    {"assets/wendleby_animals/goose_run.png", 27},
    {"assets/wendleby_animals/goose_flap.png", 27},
    {"assets/wendleby_animals/rabbit.png", 24},
    {"assets/wendleby_animals/leader_tier1_walk.png", 38},
    {"assets/wendleby_animals/leader_tier2_walk.png", 42},
    {"assets/wendleby_animals/leader_tier3_walk.png", 46},
};

TEST_F(AssetConformance, DrawingsStayUnderTheirBodyHeight) {
    // Counts the heights that met a loaded picture. Without it, a mistyped path in kBodyHeights
    // would match nothing and its check would silently vanish; the comparison at the end turns
    // that into a failure.
    int checked = 0;
    for (int i = 0; i < ag::asset_count(); ++i) {
        const ag::AssetSpec& a = ag::kAssets[i];
        const Pixels* p = pixels(i);
        if (!p) continue;
        for (const BodyHeight& bh : kBodyHeights) {
            if (bh.path != a.path) continue;
            ++checked;
            const double sprite_scale = a.scale / ag::kWorkdayZoom;
            // The small addition keeps a quotient that should be whole from being floored one too
            // low by rounding. Height 27 at sprite scale 0.75 gives 36; height 23 gives 30.67 and
            // so a limit of 30.
            const int limit = static_cast<int>(std::floor(bh.height / sprite_scale + 1e-6));
            for (const ag::ClipSpec& c : a.clips)
                for (int f = 0; f < c.frames; ++f) {
                    const Frame fr = frame_at(c, f);
                    const Box b = ink_box(*p, fr.x, fr.y, c.w, c.h);
                    if (b.w == 0) continue;
                    // Counts the rows from the top of the drawing down to the foot line: foot 40
                    // with the first ink in row 6 is 34 px tall.
                    EXPECT_LE(c.foot - b.y, limit) << a.path << " " << c.name << " frame " << f
                                                   << " is drawn " << c.foot - b.y << " px above its feet";
                }
        }
    }
    EXPECT_EQ(checked, static_cast<int>(std::size(kBodyHeights))) << "a body height names no table entry";
}

TEST_F(AssetConformance, PortraitFramesStandClearOfTheirCell) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        const ag::AssetSpec& a = ag::kAssets[i];
        const Pixels* p = pixels(i);
        // portrait_clip is an index into clips, and a negative value means the picture has no
        // portrait. The box below is taken at the clip's own corner, which is its frame 0.
        if (!p || a.portrait_clip < 0) continue;
        const ag::ClipSpec& c = a.clips[static_cast<size_t>(a.portrait_clip)];
        const Box b = ink_box(*p, c.x, c.y, c.w, c.h);
        ASSERT_GT(b.w, 0) << a.path;
        // The guidebook crops around the drawing: nothing touches the cell's left, right or top edge.
        EXPECT_GT(b.x, 0) << a.path;
        EXPECT_GT(b.y, 0) << a.path;
        // b.x + b.w is the edge just past the ink, so a strict less-than leaves at least one clear
        // column on the right.
        EXPECT_LT(b.x + b.w, c.w) << a.path;
    }
}

TEST_F(AssetConformance, ToolIconRegionsHoldTheRestFrame) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        const ag::AssetSpec& a = ag::kAssets[i];
        const Pixels* p = pixels(i);
        // icon holds x, y, width and height, and a width of zero marks a picture without an icon
        // region. The whole drawing of clip 0's first frame must fit in the region; touching its
        // edges is allowed.
        if (!p || a.icon[2] == 0) continue;
        const ag::ClipSpec& c = a.clips[0];
        const Box b = ink_box(*p, c.x, c.y, c.w, c.h);
        ASSERT_GT(b.w, 0) << a.path;
        EXPECT_GE(b.x, a.icon[0]) << a.path;
        EXPECT_GE(b.y, a.icon[1]) << a.path;
        EXPECT_LE(b.x + b.w, a.icon[0] + a.icon[2]) << a.path;
        EXPECT_LE(b.y + b.h, a.icon[1] + a.icon[3]) << a.path;
    }
}

TEST_F(AssetConformance, NinePatchBordersLieInsideTheirMargins) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        const ag::AssetSpec& a = ag::kAssets[i];
        const Pixels* p = pixels(i);
        // The OR is zero only when all four cuts are zero, which marks a picture that is not cut
        // into nine patches.
        if (!p || (a.cut[0] | a.cut[1] | a.cut[2] | a.cut[3]) == 0) continue;
        // Inside the margins the face is one flat colour, so stretching never smears a border.
        const int l = a.border ? a.border : a.cut[0], t = a.border ? a.border : a.cut[1];
        // A nonzero border replaces all four cuts, which are ordered left, top, right, bottom.
        // With border 0 and cuts 6, 8, 6, 8 on a 48 x 32 picture, the tested face is x 6 to 41 and
        // y 8 to 23.
        const int r = a.border ? a.border : a.cut[2], btm = a.border ? a.border : a.cut[3];
        // The face's top left pixel serves as the reference. Any other pixel of the face would do,
        // since all must match.
        const uint32_t middle = p->rgb(l, t);
        for (int y = t; y < a.height - btm; ++y)
            for (int x = l; x < a.width - r; ++x) {
                ASSERT_EQ(p->alpha(x, y), 255) << a.path << " at " << x << "," << y;
                ASSERT_EQ(p->rgb(x, y), middle) << a.path << " at " << x << "," << y;
            }
    }
}

TEST_F(AssetConformance, CursorTipIsTheHotSpot) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        if (ag::kAssets[i].path != "assets/ui/cursor_pixel.png") continue;
        const Pixels* p = pixels(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->alpha(ag::kCursorHotX, ag::kCursorHotY), 255);
        for (int y = 0; y < p->h; ++y)
            for (int x = 0; x < p->w; ++x) {
                // Nothing may be drawn left of or above the hot spot. With a hot spot at (2, 3),
                // pixels (1, 10) and (10, 2) must be clear, while (2, 4) is free to hold ink.
                if (x < ag::kCursorHotX || y < ag::kCursorHotY) {
                    EXPECT_EQ(p->alpha(x, y), 0) << x << "," << y;
                }
            }
    }
}

TEST_F(AssetConformance, PicturesUseOnlyThePalette) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        const Pixels* p = pixels(i);
        if (!p) continue;
        for (int y = 0; y < p->h; ++y)
            for (int x = 0; x < p->w; ++x) {
                // Colour stored under fully clear pixels is never seen, so it is not checked. A
                // partly clear pixel is still held to the palette by its rgb.
                if (p->alpha(x, y) == 0) continue;
                const uint32_t c = p->rgb(x, y);
                bool found = false;
                for (const ag::Rgba& k : ag::kPalette)
                    if (((uint32_t{k.r} << 16) | (uint32_t{k.g} << 8) | k.b) == c) found = true;
                // Stopping at the first stray colour keeps one wrong picture from printing a
                // failure for each of its pixels.
                ASSERT_TRUE(found) << ag::kAssets[i].path << " at " << x << "," << y << " has #" << std::hex
                                   << c;
            }
    }
}

// ----- Checks that keep the drawing clean: lone pixels, whole pixels on screen, motion, theme safety -----

// One clip's frame seen at art-pixel resolution: the centre sample of every n x n block.
struct ArtGrid {
    int cols = 0, rows = 0;
    // The set high byte keeps black ink (0xff000000) distinct from a clear cell (0).
    std::vector<uint32_t> px;  // 0: clear, else 0xff000000 | rgb
    // Beyond the edge reads as clear, so a pixel on the rim of the grid can never have eight
    // opaque neighbours.
    uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= cols || y >= rows) return 0;
        return px[static_cast<size_t>(y) * cols + x];
    }
};

// A positive value on the clip overrides the one of the whole sheet.
int art_px_of(const ag::AssetSpec& a, const ag::ClipSpec& c) {
    return c.art_px > 0 ? c.art_px : a.art_px;
}

// The canvas offset the generator uses: whole art pixels centred across, shifted down onto the foot line.
ArtGrid art_grid(const Pixels& p, const ag::ClipSpec& c, int n, int frame) {
    ArtGrid g;
    g.cols = c.w / n;
    // Columns that do not fill a block are split between both sides: a cell 34 wide with n 4 has 8
    // columns and starts at 1.
    const int ox = (c.w - g.cols * n) / 2;
    int oy;
    if (c.foot >= 0) {
        // The remainder puts a block border exactly on the foot line. With foot 30, n 4 and a
        // height of 34, oy is 2, so borders fall at 2, 6 and so on through 30 to 34, giving 8
        // rows.
        oy = c.foot % n;
        g.rows = (c.h - oy) / n;
    } else {
        g.rows = c.h / n;
        oy = (c.h - g.rows * n) / 2;
    }
    const Frame fr = frame_at(c, frame);
    g.px.assign(static_cast<size_t>(g.cols) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.cols; ++x) {
            // n / 2 moves from the block's corner to its centre: with n 4, block 3 is sampled at
            // offset 14 from the grid's start.
            const int sx = fr.x + ox + x * n + n / 2, sy = fr.y + oy + y * n + n / 2;
            if (sx >= p.w || sy >= p.h || !p.alpha(sx, sy)) continue;
            g.px[static_cast<size_t>(y) * g.cols + x] = 0xff000000u | p.rgb(sx, sy);
        }
    return g;
}

// Index of a colour within its shading ramp and the ramp, or {-1, -1}.
std::pair<int, int> ramp_place(uint32_t argb) {
    const uint32_t rgb = argb & 0xffffffu;
    for (int m = 1; m < static_cast<int>(ag::Mat::Count); ++m) {
        const ag::Ramp r = ag::ramp_of(static_cast<ag::Mat>(m));
        for (int t = 0; t < r.count; ++t) {
            const ag::Rgba& k = r.tone[static_cast<size_t>(t)];
            if (((uint32_t{k.r} << 16) | (uint32_t{k.g} << 8) | k.b) == rgb) return {m, t};
        }
    }
    return {-1, -1};
}

// A lone pixel: opaque with no opaque neighbour, or a speck of one tone inside a patch of a neighbouring
// tone of the same ramp (texture noise). Eyes, glints and other marks of a different colour are not specks.
struct Speck {
    int x, y;
    bool island;
};
// Scans row by row and stops at the first hit. It looks at the eight surrounding pixels, diagonals
// included, so a diagonal line does not count as lone pixels.
std::optional<Speck> first_speck(const ArtGrid& g) {
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.cols; ++x) {
            const uint32_t c = g.at(x, y);
            if (!c) continue;
            int opaque = 0;
            // Holds the first opaque neighbour's colour. Zero can mean "none yet" because opaque
            // values have their high byte set.
            uint32_t other = 0;
            bool uniform = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!dx && !dy) continue;
                    const uint32_t n = g.at(x + dx, y + dy);
                    if (!n) {
                        uniform = false;
                        continue;
                    }
                    ++opaque;
                    if (!other) other = n;
                    // uniform survives only if the neighbours share one colour and the centre
                    // differs from it.
                    if (n != other || n == c) uniform = false;
                }
            if (opaque == 0) return Speck{x, y, false};
            if (uniform && opaque == 8) {
                const auto a = ramp_place(c), b = ramp_place(other);
                // Only neighbouring tones count as noise: {3, 1} inside {3, 2} is a speck, {3, 0}
                // inside {3, 2} is a deliberate mark. A colour in no ramp has first -1 and is not
                // flagged.
                if (a.first >= 0 && a.first == b.first && std::abs(a.second - b.second) == 1)
                    return Speck{x, y, true};
            }
        }
    return std::nullopt;
}

bool specks_meant(std::string_view path, std::string_view clip) {
    // An entry with an empty clip name excuses all clips of that picture.
    for (const ag::MeantSpecks& m : ag::kMeantSpecks)
        if (m.path == path && (m.clip.empty() || m.clip == clip)) return true;
    return false;
}

// Every picture the orphan check flags, as "path clip frame (x,y)" lines.
std::vector<std::string> speck_report(const ag::AssetSpec& a, const Pixels& p) {
    std::vector<std::string> out;
    for (const ag::ClipSpec& c : a.clips) {
        if (specks_meant(a.path, c.name)) continue;
        const int n = art_px_of(a, c);
        for (int f = 0; f < c.frames; ++f) {
            const std::optional<Speck> s = first_speck(art_grid(p, c, n, f));
            if (!s) continue;
            out.push_back(std::string(c.name) + " frame " + std::to_string(f) + " art pixel (" +
                          std::to_string(s->x) + "," + std::to_string(s->y) + ")" +
                          (s->island ? " is a one-tone speck" : " stands alone"));
            // One line per clip is enough to find the trouble; later frames often repeat the same
            // pixel.
            break;
        }
    }
    return out;
}

TEST_F(AssetConformance, NoPictureHasStrayPixels) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        const Pixels* p = pixels(i);
        if (!p) continue;
        for (const std::string& s : speck_report(ag::kAssets[i], *p))
            ADD_FAILURE() << ag::kAssets[i].path << " " << s;
    }
}

// On the field (animals, partners, effects, scenery) an art pixel must cover at least one stage pixel at
// the game's smallest zoom, so no row or column of it is ever dropped.
TEST(AssetScale, EveryFieldSheetShowsWholeArtPixels) {
    for (const ag::AssetSpec& a : ag::kAssets) {
        if (a.group != ag::Group::Animal && a.group != ag::Group::Partner && a.group != ag::Group::Scenery &&
            a.group != ag::Group::Vfx)
            continue;
        double smallest = 1e9;
        for (const ag::ClipSpec& c : a.clips) {
            // A clip with its own shown width is scaled by that width over its cell width,
            // otherwise by the sheet's scale. An art pixel of 2 at scale 0.5 covers exactly 1
            // stage pixel and passes.
            const double shown = c.show_w > 0 ? c.show_w / c.w : a.scale;
            smallest = std::min(smallest, art_px_of(a, c) * shown);
        }
        // The tolerance admits products that should be exactly 1 but come out a hair below it in
        // floating point.
        EXPECT_GE(smallest, 1.0 - 1e-9) << a.path << ": art pixel x scale is " << smallest;
    }
}

// A walk, an eat or a flap never holds a frame: two equal consecutive frames read as a stutter.
TEST_F(AssetConformance, ClipsMoveFromFrameToFrame) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        const ag::AssetSpec& a = ag::kAssets[i];
        const Pixels* p = pixels(i);
        if (!p) continue;
        for (const ag::ClipSpec& c : a.clips) {
            // Clips marked still may hold a frame, and a single frame has nothing to be compared
            // with.
            if (c.still || c.frames < 2) continue;
            for (int f = 1; f < c.frames; ++f) {
                const Frame f0 = frame_at(c, f - 1), f1 = frame_at(c, f);
                bool same = true;
                // A frame's rows are not adjacent in the sheet, so they are compared one at a time
                // until one differs. This reads the buffer directly, without alpha's bounds check,
                // so both frames must lie inside the picture.
                for (int y = 0; y < c.h && same; ++y)
                    same = std::memcmp(&p->rgba[(static_cast<size_t>(f0.y + y) * p->w + f0.x) * 4],
                                       &p->rgba[(static_cast<size_t>(f1.y + y) * p->w + f1.x) * 4],
                                       static_cast<size_t>(c.w) * 4) == 0;
                // Repeated blank frames are allowed, as in a blank tail. Testing the later frame
                // suffices, because same already says that the earlier one is equal.
                bool blank = ink_box(*p, f1.x, f1.y, c.w, c.h).w == 0;
                if (same && !blank) {
                    ADD_FAILURE() << a.path << " " << c.name << " frames " << f - 1 << " and " << f
                                  << " are identical";
                    break;
                }
            }
        }
    }
}

// The themes recolour green things on the field; an animal's, a partner's, a tool's or an icon's colours
// stay outside that band, so a theme never turns a cat's eyes or a product's colour.
TEST_F(AssetConformance, CharactersToolsAndIconsStayOutOfTheGreenBand) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        const ag::AssetSpec& a = ag::kAssets[i];
        if (a.group != ag::Group::Animal && a.group != ag::Group::Partner && a.group != ag::Group::Tool &&
            a.group != ag::Group::Icon)
            continue;
        const Pixels* p = pixels(i);
        if (!p) continue;
        bool meant = false;
        // The exemption is by path, so it covers the whole picture and not just one clip.
        for (const ag::MeantGreen& m : ag::kMeantGreen) meant = meant || m.path == a.path;
        if (meant) continue;
        // Also ends both loops, so a picture reports its first green pixel and no more.
        bool bad = false;
        for (int y = 0; y < p->h && !bad; ++y)
            for (int x = 0; x < p->w && !bad; ++x) {
                if (!p->alpha(x, y)) continue;
                const double w = wendleby::test::greenness(&p->rgba[(static_cast<size_t>(y) * p->w + x) * 4]);
                // The weight runs from 0 to 1, and 0.05 admits colours at the faint rim of the
                // band. r 100, g 160, b 60 has hue 0.27 and saturation 0.62, weighs 1 and fails; r
                // 200, g 120, b 40 has hue 0.08 and weighs 0.
                if (w > 0.05) {
                    bad = true;
                    ADD_FAILURE() << a.path << " at " << x << "," << y << " is in the green band (#" << std::hex
                                  << p->rgb(x, y) << ")";
                }
            }
    }
}

// The mended pictures enlarged four times by nearest neighbour, for looking at them beside their 1x files.
TEST_F(AssetConformance, MendedPicturesAreWrittenEnlarged) {
    // Each path must match a table entry exactly. The output name keeps only the file's stem, so
    // two listed pictures with the same stem would overwrite each other.
    static constexpr std::string_view kMended[] = {
        "assets/wendleby_animals/pig_walk.png",       "assets/wendleby_animals/chicken_walk.png",
        "assets/wendleby_animals/chicken_eat.png",    "assets/wendleby_animals/goose_walk.png",
        "assets/wendleby_animals/goose_flap.png",     "assets/wendleby_animals/leader_tier1_walk.png",
        "assets/wendleby_animals/leader_tier3_walk.png", "assets/wendleby_animals/sheep_eat.png",
        "assets/wendleby_animals/cow_eat.png",        "assets/wendleby_animals/rabbit.png",
        "assets/wendleby_animals/partner_cat.png",        "assets/tools/tool_shears_sheet.png",         "assets/tools/tool_gloves_sheet.png",
        "assets/wendleby_animals/partner_tabby.png",  "assets/wendleby_animals/partner_bird.png",
        "assets/road_life/wendleby_villager.png",     "assets/road_life/rumbleton_cart.png",
        "assets/vfx/gift_honey.png",                      "assets/tools/tool_lasso_sheet.png",          "assets/tools/tool_hand_sheet.png",
        "assets/icons/spark.png",                     "assets/pixel_search/tech-l3-boost.png",
        "assets/pixel_search/wool-skein.png",         "assets/pixel_search/tech-s9-cat.png",
        "assets/pixel_search/tech-e8-replenish.png",  "assets/vfx/fx_wendleby_atlas.png",
        "assets/pixel_search/golden-egg.png",         "assets/pixel_search/tech-n5-critdmg.png",
        "assets/pixel_search/tech-p1-dog-atk.png",    "assets/pixel_search/tech-p2-cat-atk.png",
        "assets/pixel_search/tech-p3-bird-atk.png",   "assets/pixel_search/bunny-ears.png",
        "assets/pixel_search/bunny-ears_14.png",      "assets/pixel_search/alpaca-fleece.png",
        "assets/pixel_search/core-sc2-capital.png",   "assets/pixel_search/core-sc5-starlight.png",
        "assets/pixel_search/core-sc6-starrain.png",  "assets/pixel_search/core-sc11-bond.png",
        "assets/pixel_search/core-sc11-bond_14.png",  "assets/pixel_search/haystack.png",
        "assets/icons/coin_14.png",                   "assets/pixel_search/season-summer_14.png",
        "assets/ui/panel_wood.png",                   "assets/ui/btn_light.png",
        "assets/ui/btn_dark.png",                     "assets/ui/banner_ribbon.png",
        "assets/ui/medal_frame.png",
        "assets/qinghe/terrain/terrain_grass_atlas_32x32.png", "assets/qinghe/fences/fence_vine_h_01.png",
        "assets/qinghe/fences/fence_gate_wood.png",   "assets/qinghe/foliage/bush_berry_red_02.png",
        "assets/qinghe/foliage/prop_fern_01.png",     "assets/wendleby_layout/flowers.png",
        "assets/qinghe/foliage/prop_log_short_01.png", "assets/qinghe/foliage/prop_rock_small_01.png",
    };
    const std::string dir = std::string(WENDLEBY_BUILD_DIR) + "/tests/output/art";
    std::filesystem::create_directories(dir);
    constexpr int k = 4;
    for (std::string_view path : kMended) {
        int index = -1;
        for (int i = 0; i < ag::asset_count(); ++i)
            if (ag::kAssets[i].path == path) index = i;
        ASSERT_GE(index, 0) << path << " names no table entry";
        const Pixels* p = pixels(index);
        ASSERT_NE(p, nullptr) << path;
        // The surface has the same byte order as Pixels::rgba, which lets the loop copy four bytes
        // per pixel without conversion.
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, p->w * k, p->h * k, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(out, nullptr);
        // Integer division repeats each source pixel over a 4 x 4 block: output (7, 5) reads
        // source (1, 1).
        for (int y = 0; y < out->h; ++y) {
            uint8_t* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
            for (int x = 0; x < out->w; ++x)
                std::memcpy(row + x * 4, &p->rgba[(static_cast<size_t>(y / k) * p->w + x / k) * 4], 4);
        }
        const std::string name = std::filesystem::path(std::string(path)).stem().string() + "_4x.png";
        // An EXPECT lets a failed save still reach the free below and the remaining pictures.
        EXPECT_EQ(IMG_SavePNG(out, (dir + "/" + name).c_str()), 0) << name;
        SDL_FreeSurface(out);
    }
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string, just as an empty file does.
std::string read_bytes(const std::filesystem::path& p) {
    std::string out;
    if (FILE* f = std::fopen(p.string().c_str(), "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

// Two runs of the generator write the same bytes, and the same bytes the build wrote.
TEST(AssetGenerator, IsDeterministic) {
    const std::string build = WENDLEBY_BUILD_DIR;
    const std::string dir = build + "/assetgen_rerun";
    // Files left by an interrupted run would otherwise stand in for ones the generator no longer
    // writes.
    std::filesystem::remove_all(dir);
    // The quotes keep a build path with spaces together as one argument.
    const std::string cmd = "\"" + build + "/tools/assetgen/assetgen\" \"" + dir + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const ag::AssetSpec& a : ag::kAssets) {
        // The generator's output folder takes the place of assets/, so that prefix is cut off:
        // assets/ui/btn_dark.png is compared with ui/btn_dark.png in the rerun folder.
        const std::string rel = std::string(a.path).substr(std::string("assets/").size());
        EXPECT_EQ(read_bytes(dir + "/" + rel), read_bytes(asset_file(a.path)))
            << a.path << " differs between runs";
    }
    std::filesystem::remove_all(dir);
}

// The review sheet of every picture, written under the build tree by the test step.
TEST(AssetContactSheet, IsWrittenUnderTheBuildTree) {
    const std::string dir = std::string(WENDLEBY_BUILD_DIR) + "/contact_sheet";
    const std::string file = dir + "/contact_sheet.png";
    std::filesystem::create_directories(dir);
    // With the old sheet gone, the picture loaded below can only come from this run.
    std::filesystem::remove(file);
    const std::string cmd = "\"" + std::string(WENDLEBY_BUILD_DIR) +
                            "/tools/assetgen/assetgen\" --contact-sheet \"" + file + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Exit code 0 alone does not prove a usable sheet, so the file is decoded again and its size
    // checked.
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->w, 0);
    EXPECT_GT(s->h, 0);
    SDL_FreeSurface(s);
}

}  // namespace
