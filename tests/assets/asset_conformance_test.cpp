// Every picture the game loads exists under the build's assets/ folder with the size, grid, foot lines and
// margins of the asset table; the review sheet is written beside it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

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

namespace ag = wendleby::assetgen;

namespace {

struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    uint8_t alpha(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3];
    }
    uint32_t rgb(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return (uint32_t{rgba[i]} << 16) | (uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
    }
};

std::string asset_file(std::string_view table_path) {
    return std::string(WENDLEBY_BUILD_DIR) + "/" + std::string(table_path);
}

std::optional<Pixels> load(std::string_view table_path) {
    SDL_Surface* raw = IMG_Load(asset_file(table_path).c_str());
    if (!raw) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return std::nullopt;
    Pixels p;
    p.w = s->w;
    p.h = s->h;
    p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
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
Box ink_box(const Pixels& p, int cx, int cy, int cw, int ch) {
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
Frame frame_at(const ag::ClipSpec& c, int i) {
    return {c.x + (i % c.per_row) * c.w, c.y + (i / c.per_row) * c.h};
}

// Loads every table entry once for the whole suite.
class AssetConformance : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const ag::AssetSpec& a : ag::kAssets) loaded().push_back(load(a.path));
    }
    static std::vector<std::optional<Pixels>>& loaded() {
        static std::vector<std::optional<Pixels>> v;
        return v;
    }
    static const Pixels* pixels(int i) {
        const auto& v = loaded()[static_cast<size_t>(i)];
        return v ? &*v : nullptr;
    }
};

TEST_F(AssetConformance, EveryFileExistsWithTheTableSize) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        const ag::AssetSpec& a = ag::kAssets[i];
        const Pixels* p = pixels(i);
        ASSERT_NE(p, nullptr) << a.path << " is missing or unreadable";
        EXPECT_EQ(p->w, a.width) << a.path;
        EXPECT_EQ(p->h, a.height) << a.path;
        for (const ag::ClipSpec& c : a.clips) {
            const Frame last = frame_at(c, c.frames - 1);
            EXPECT_LE(last.x + c.w, a.width) << a.path << " clip " << c.name << " runs off the sheet";
            EXPECT_LE(last.y + c.h, a.height) << a.path << " clip " << c.name << " runs off the sheet";
        }
    }
}

TEST_F(AssetConformance, EveryFrameHasInk) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        const Pixels* p = pixels(i);
        if (!p) continue;
        for (const ag::ClipSpec& c : ag::kAssets[i].clips)
            for (int f = 0; f < c.frames; ++f) {
                const Frame fr = frame_at(c, f);
                EXPECT_GT(ink_box(*p, fr.x, fr.y, c.w, c.h).w, 0)
                    << ag::kAssets[i].path << " " << c.name << " frame " << f << " is empty";
            }
    }
}

// Frames in which an animal leaves the ground: its feet may rise above the foot line, never sink below it.
struct Leap {
    std::string_view path;
    std::string_view clip;
    unsigned frames;  // bit i: frame i is in the air
};
constexpr Leap kLeaps[] = {
    {"assets/wendleby_animals/partner_tabby.png", "pounce_up", 0b00110},
    {"assets/wendleby_animals/partner_tabby.png", "pounce_down", 0b00110},
    {"assets/wendleby_animals/partner_tabby.png", "pounce_left", 0b00100},
    {"assets/wendleby_animals/partner_tabby.png", "pounce_right", 0b00100},
};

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
            if (c.foot < 0) continue;
            for (int f = 0; f < c.frames; ++f) {
                const Frame fr = frame_at(c, f);
                const Box b = ink_box(*p, fr.x, fr.y, c.w, c.h);
                if (b.w == 0) continue;
                const int bottom = b.y + b.h;  // the edge below the lowest drawn row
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
    int checked = 0;
    for (int i = 0; i < ag::asset_count(); ++i) {
        const ag::AssetSpec& a = ag::kAssets[i];
        const Pixels* p = pixels(i);
        if (!p) continue;
        for (const BodyHeight& bh : kBodyHeights) {
            if (bh.path != a.path) continue;
            ++checked;
            const double sprite_scale = a.scale / ag::kWorkdayZoom;
            const int limit = static_cast<int>(std::floor(bh.height / sprite_scale + 1e-6));
            for (const ag::ClipSpec& c : a.clips)
                for (int f = 0; f < c.frames; ++f) {
                    const Frame fr = frame_at(c, f);
                    const Box b = ink_box(*p, fr.x, fr.y, c.w, c.h);
                    if (b.w == 0) continue;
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
        if (!p || a.portrait_clip < 0) continue;
        const ag::ClipSpec& c = a.clips[static_cast<size_t>(a.portrait_clip)];
        const Box b = ink_box(*p, c.x, c.y, c.w, c.h);
        ASSERT_GT(b.w, 0) << a.path;
        // The guidebook crops around the drawing: nothing touches the cell's left, right or top edge.
        EXPECT_GT(b.x, 0) << a.path;
        EXPECT_GT(b.y, 0) << a.path;
        EXPECT_LT(b.x + b.w, c.w) << a.path;
    }
}

TEST_F(AssetConformance, ToolIconRegionsHoldTheRestFrame) {
    for (int i = 0; i < ag::asset_count(); ++i) {
        const ag::AssetSpec& a = ag::kAssets[i];
        const Pixels* p = pixels(i);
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
        if (!p || (a.cut[0] | a.cut[1] | a.cut[2] | a.cut[3]) == 0) continue;
        // Inside the margins the face is one flat colour, so stretching never smears a border.
        const int l = a.border ? a.border : a.cut[0], t = a.border ? a.border : a.cut[1];
        const int r = a.border ? a.border : a.cut[2], btm = a.border ? a.border : a.cut[3];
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
                if (p->alpha(x, y) == 0) continue;
                const uint32_t c = p->rgb(x, y);
                bool found = false;
                for (const ag::Rgba& k : ag::kPalette)
                    if (((uint32_t{k.r} << 16) | (uint32_t{k.g} << 8) | k.b) == c) found = true;
                ASSERT_TRUE(found) << ag::kAssets[i].path << " at " << x << "," << y << " has #" << std::hex
                                   << c;
            }
    }
}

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
    std::filesystem::remove_all(dir);
    const std::string cmd = "\"" + build + "/tools/assetgen/assetgen\" \"" + dir + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const ag::AssetSpec& a : ag::kAssets) {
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
    std::filesystem::remove(file);
    const std::string cmd = "\"" + std::string(WENDLEBY_BUILD_DIR) +
                            "/tools/assetgen/assetgen\" --contact-sheet \"" + file + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->w, 0);
    EXPECT_GT(s->h, 0);
    SDL_FreeSurface(s);
}

}  // namespace
