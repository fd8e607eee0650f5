// Trees, bushes and the small plants of the verges, drawn as leaf clumps with a lit and a shaded side.
// Leaves stay inside the green band of the theme recolour; bark, berries, flowers and stone stay outside.
#include <cmath>

#include "painters.hpp"
#include "rig.hpp"
#include "scenery_pixels.hpp"

namespace wendleby::assetgen {

namespace {

// A clump of leaves: lit band on top, shade below, a soft line where it overlaps the clumps behind it.
Part leaves(int tone = 0) {
    Part p = fur(Mat::Grass, tone, Line::Soft);
    p.lo = 2;
    p.hi = 1;
    p.hi_left = 1;
    p.dither = true;
    return p;
}

void trunk(ArtCanvas& c, double cx, int top, int bottom, int w) {
    Part bark = fur(Mat::Earth, -1);
    bark.lo_right = 1;
    c.part(bark);
    c.rect(static_cast<int>(std::round(cx - w / 2.0)), top, w, bottom - top + 1);
    c.rect(static_cast<int>(std::round(cx - w / 2.0)) - 1, bottom, w + 2, 1);
}

// A broad-leaved tree: clumps around a crown centre, lowest and darkest first.
struct Crown {
    double cx, cy, rx, ry;
};
void canopy(ArtCanvas& c, const Crown& k, int clumps, uint32_t seed, int tone) {
    uint32_t s = seed;
    auto rnd = [&s] {
        s = s * 1664525u + 1013904223u;
        return ((s >> 8) & 0xffff) / 65535.0;
    };
    c.part(leaves(tone - 1));
    c.ellipse(k.cx, k.cy, k.rx, k.ry);
    for (int i = 0; i < clumps; ++i) {
        const double a = 6.2831853 * (i + rnd() * 0.5) / clumps;
        const double d = 0.45 + 0.25 * rnd();
        const double x = k.cx + std::cos(a) * k.rx * d, y = k.cy + std::sin(a) * k.ry * d - 0.8;
        c.part(leaves(tone + (std::sin(a) < 0 ? 1 : 0)));
        c.ellipse(x, y, k.rx * (0.42 + 0.1 * rnd()), k.ry * (0.42 + 0.1 * rnd()));
    }
    c.part(leaves(tone + 1));
    c.ellipse(k.cx - k.rx * 0.25, k.cy - k.ry * 0.35, k.rx * 0.38, k.ry * 0.34);
}

Image broadleaf(int w, int h, double crown_ry, int clumps, uint32_t seed, bool apples) {
    ArtCanvas c(w, h);
    const double cx = w / 2.0;
    trunk(c, cx, static_cast<int>(h * 0.55), h - 2, std::max(2, w / 10));
    const Crown k{cx, crown_ry + 1.5, w / 2.0 - 2, crown_ry};
    canopy(c, k, clumps, seed, 0);
    if (apples) {
        const int dots[][2] = {{-6, -2}, {4, -4}, {-2, 3}, {7, 2}, {-8, 5}, {1, -7}, {5, 6}};
        for (auto& d : dots) {
            const int x = static_cast<int>(cx) + d[0], y = static_cast<int>(k.cy) + d[1];
            c.stamp(x, y, pal::kRed1);
            c.stamp(x + 1, y, pal::kRed2);
            c.stamp(x, y + 1, pal::kRed0);
            c.stamp(x + 1, y + 1, pal::kRed1);
        }
    }
    c.finish();
    return c.image().upscaled(3);
}

// The maple: an autumn crown of red and gold clumps (outside the green band: it keeps its colours).
Image maple() {
    const int w = 20, h = 25;
    ArtCanvas c(w, h);
    trunk(c, 10, 14, h - 2, 2);
    uint32_t s = 77;
    auto rnd = [&s] {
        s = s * 1664525u + 1013904223u;
        return ((s >> 8) & 0xffff) / 65535.0;
    };
    Part base = fur(Mat::Red, 0, Line::Soft);
    base.lo = 2;
    c.part(base);
    c.ellipse(10, 9, 8, 7.5);
    for (int i = 0; i < 9; ++i) {
        const double a = 6.2831853 * (i + rnd() * 0.5) / 9;
        Part p = fur(i % 3 == 0 ? Mat::Wheat : Mat::Red, i % 3 == 0 ? 0 : 1, Line::Soft);
        p.lo = 1;
        c.part(p);
        c.ellipse(10 + std::cos(a) * 4.5, 8.5 + std::sin(a) * 4, 3.4, 3.0);
    }
    Part top = fur(Mat::Wheat, 1, Line::Soft);
    c.part(top);
    c.ellipse(8, 5.5, 2.8, 2.3);
    c.finish();
    return c.image().upscaled(3);
}

// Pines: stacked tiers, each a little darker toward the bottom.
void pine(ArtCanvas& c, double cx, int top, int bottom, double half) {
    trunk(c, cx, bottom - 3, bottom, 2);
    const int tiers = 4;
    const double tier_h = (bottom - 3 - top) / static_cast<double>(tiers);
    for (int t = tiers - 1; t >= 0; --t) {
        const double y0 = top + t * tier_h * 0.85, y1 = top + (t + 1) * tier_h + 1.5;
        const double hw = half * (0.35 + 0.65 * (t + 1) / tiers);
        Part p = leaves(-1 + (t == 0 ? 1 : 0));
        p.lo = 1;
        c.part(p);
        c.poly({cx - hw, y1, cx - 0.6, y0, cx + 0.6, y0, cx + hw, y1});
    }
}

Image pine_cluster() {
    const int w = 22, h = 28;
    ArtCanvas c(w, h);
    pine(c, 6, 7, h - 2, 5.5);
    pine(c, 16, 5, h - 3, 5.5);
    pine(c, 11, 1, h - 2, 7.5);
    c.finish();
    return c.image().upscaled(3);
}

Image pine_small() {
    const int w = 12, h = 20;
    ArtCanvas c(w, h);
    pine(c, 6, 1, h - 2, 5);
    c.finish();
    return c.image().upscaled(3);
}

// --- the small verge plants and stones: hand-placed art pixels of 4 x 4 sheet pixels (5 x 5 for the grass
// tufts), so at their placement scale of about 0.4 one art pixel shows as one stage pixel or a little more.

constexpr int kVergePx = 4;

// A bush: three leaf lumps lit from the top left with soft shade lines between them, on a green-black outline.
// The berry bushes are a little flatter and carry four berries, each a lit pixel over a darker one.
Image bush(bool berries, Rgba berry, Rgba berry_lit, int sheet_h) {
    Image art = berries ? scenery_px::from_rows({"...KKKK.KK..",
                                                 "..KLHHLKLLK.",
                                                 ".KLLLLmGLmmK",
                                                 "KmLLmmGmmmGK",
                                                 "KmmmGGmmmGGK",
                                                 "KGmGgGGmGGgK",
                                                 "KgGGggGGgggK",
                                                 ".KggggggggK.",
                                                 "..KKKKKKKK.."})
                        : scenery_px::from_rows({"....KKKK....",
                                                 "..KKLHHLKK..",
                                                 ".KLLHLLmLmK.",
                                                 ".KLLLLmmGmGK",
                                                 "KmLLmmGmmmGK",
                                                 "KmmmGGmmGGgK",
                                                 "KGmGgGGGGggK",
                                                 ".KGgggggggK.",
                                                 "..KKKKKKKK.."});
    if (berries) {
        const int pts[][2] = {{3, 3}, {7, 2}, {5, 5}, {9, 5}};
        for (auto& p : pts) {
            art.set(p[0], p[1], berry_lit);
            art.set(p[0], p[1] + 1, berry);
        }
    }
    return scenery_px::on_sheet(art, 48, sheet_h, kVergePx, true);
}

// A fern: five fronds fanning up from one root, lit on the upper side of each.
Image fern() {
    const Image art = scenery_px::from_rows({"....K....",
                                             ".K.KLK.K.",
                                             "KLKKLGKLK",
                                             "KGLKLGLGK",
                                             ".KGLGLGK.",
                                             "..KGgGK..",
                                             "...KgK..."});
    return scenery_px::on_sheet(art, 36, 30, kVergePx, true);
}

// Two tufts of grass blades, the left one taller, lit at the tips.
Image grass_tufts() {
    const Image art = scenery_px::from_rows({".L......",
                                             "LGL...L.",
                                             "GLGL.LGL",
                                             "gGGg.gGg"});
    return scenery_px::on_sheet(art, 40, 24, 5, true);
}

// Meadow flowers: three blooms (pink, lilac, gold, each with a light centre) over a low clump of leaves.
Image flowers() {
    const Image art = scenery_px::from_rows({".PP....OO.",
                                             "PcP.II.OYO",
                                             ".PG.IcI.G.",
                                             ".LG..G.LG.",
                                             "KLGLLGLGGK",
                                             ".KKKKKKKK."});
    return scenery_px::on_sheet(art, 42, 24, kVergePx, true);
}

// A short log lying on its side: bark lit along the top with one dark seam, and its cut end to the right
// showing the pale wood round a darker heart.
Image log_picture() {
    const Image art = scenery_px::from_rows({".BBBBBBBBBB.",
                                             "BWWyWWWWByyB",
                                             "BwwwwwWwBywB",
                                             "BweewwwwBWwB",
                                             "BeeeeeeeBWWB",
                                             ".BBBBBBBBBB."});
    return scenery_px::on_sheet(art, 48, 24, kVergePx, true);
}

// A stone and a pebble: lit on the top left, the outline only along the shaded bottom and right.
Image rock() {
    const Image art = scenery_px::from_rows({"..uvu.", ".uvuut", "uuuttB", "BtttsB"});
    return scenery_px::on_sheet(art, 24, 18, kVergePx, true);
}

Image pebble() {
    const Image art = scenery_px::from_rows({".vu.", "uuts", ".sB."});
    return scenery_px::on_sheet(art, 18, 12, kVergePx, true);
}

}  // namespace

void add_scenery_plants(Painters& p) {
    p.add("assets/qinghe/foliage/tree_apple_medium.png", [] { return broadleaf(20, 22, 7, 6, 11, true); });
    p.add("assets/qinghe/foliage/tree_oak_medium.png", [] { return broadleaf(22, 24, 8, 6, 23, false); });
    p.add("assets/qinghe/foliage/tree_oak_large.png", [] { return broadleaf(24, 28, 9, 7, 37, false); });
    p.add("assets/qinghe/foliage/tree_pine_cluster.png", pine_cluster);
    p.add("assets/qinghe/foliage/tree_pine_small_01.png", pine_small);
    p.add("assets/manor/theme_maple_tree.png", maple);
    p.add("assets/qinghe/foliage/bush_round_01.png", [] { return bush(false, kClear, kClear, 39); });
    p.add("assets/qinghe/foliage/bush_berry_red_02.png", [] { return bush(true, pal::kRed0, pal::kRed1, 36); });
    p.add("assets/qinghe/foliage/bush_berry_red_03.png", [] { return bush(true, pal::kRed1, pal::kRed2, 36); });
    p.add("assets/qinghe/foliage/bush_berry_purple_01.png",
          [] { return bush(true, pal::kLilac0, pal::kLilac1, 36); });
    p.add("assets/qinghe/foliage/prop_fern_01.png", fern);
    p.add("assets/qinghe/foliage/grass_tufts_pair.png", grass_tufts);
    p.add("assets/wendleby_layout/flowers.png", flowers);
    p.add("assets/qinghe/foliage/prop_log_short_01.png", log_picture);
    p.add("assets/qinghe/foliage/prop_rock_small_01.png", rock);
    p.add("assets/qinghe/foliage/prop_rock_small_02.png", pebble);
}

}  // namespace wendleby::assetgen
