// Trees, bushes and the small plants of the verges, drawn as leaf clumps with a lit and a shaded side.
// Leaves stay inside the green band of the theme recolour; bark, berries, flowers and stone stay outside.
#include <cmath>
#include <vector>

#include "painters.hpp"
#include "rig.hpp"
#include "scenery_pixels.hpp"

namespace wendleby::assetgen {

namespace {

// --- trees: whole art pixels of 4 x 4 sheet pixels (5 x 5 for the apple tree, the one shown smallest), so at
// their placement scales one art pixel shows as about two stage pixels. A broad crown is a stack of leaf
// clumps from the back to the front: each is lit on its top left, the clump in front shades the one behind
// a tone darker along its lower and right edge, the whole crown darkens toward its lower right, and the
// silhouette alone carries the darkest tone. Pines are drawn row by row (below).

struct Tones {
    Rgba outline, line, shade, base, lit, hi;
};
constexpr Tones kLeafTones{pal::kGreenBlack, pal::kGrass1, pal::kGrass2, pal::kGrass3, pal::kGrass4, pal::kGrass5};
constexpr Tones kMapleTones{pal::kBrownBlack, pal::kRed0, pal::kRed0, pal::kRed1, pal::kWheat1, pal::kWheat2};

// One leaf clump: a slightly flattened disc.
struct Clump {
    double cx, cy, r;
    bool inside(double x, double y) const { return (x - cx) * (x - cx) + (y - cy) * (y - cy) * 1.15 <= r * r; }
    // How much of the light from the top left falls at (x, y): -1 to 1.
    double light(double x, double y) const { return -(0.5 * (x - cx) + 0.85 * (y - cy)) / r; }
};

// Paints the clumps onto `a` over whatever is there (the trunk), darkening the crown toward the bottom of the
// box top..bottom and a little toward its right.
void crown(Image& a, const std::vector<Clump>& shapes, const Tones& t, double top, double bottom, double left,
           double right) {
    const int w = a.width(), h = a.height();
    std::vector<int> own(static_cast<size_t>(w) * h, -1);
    auto owner = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? -1 : own[static_cast<size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (size_t i = 0; i < shapes.size(); ++i)
                if (shapes[i].inside(x + 0.5, y + 0.5)) own[static_cast<size_t>(y) * w + x] = static_cast<int>(i);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = owner(x, y);
            if (i < 0) continue;
            const Clump& s = shapes[static_cast<size_t>(i)];
            if (owner(x - 1, y) < 0 || owner(x + 1, y) < 0 || owner(x, y - 1) < 0 || owner(x, y + 1) < 0) {
                a.set(x, y, t.outline);
                continue;
            }
            const double gy = (y + 0.5 - top) / (bottom - top), gx = (x + 0.5 - left) / (right - left);
            const double v = 1.0 * s.light(x + 0.5, y + 0.5) + 0.7 * (0.45 - gy) + 0.3 * (0.5 - gx);
            int tone = v > 0.9 ? 3 : v > 0.3 ? 2 : v > -0.35 ? 1 : 0;
            // Under the lower or right edge of a shape in front: one tone darker, the soft line below shade.
            const bool under = owner(x, y - 1) > i || owner(x - 1, y) > i;
            if (under) tone = std::min(tone, 2) - 1;
            const Rgba ramp[] = {t.line, t.shade, t.base, t.lit, t.hi};
            a.set(x, y, ramp[tone + 1]);
        }
    // A pixel that shares its tone with none of its four neighbours reads as noise: it takes the tone most of
    // them have (the outline stays as it is).
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 1; x + 1 < w; ++x) {
                const Rgba c = a.at(x, y);
                if (owner(x, y) < 0 || c == t.outline) continue;
                const Rgba n4[4] = {a.at(x, y - 1), a.at(x - 1, y), a.at(x + 1, y), a.at(x, y + 1)};
                bool alone = true;
                for (const Rgba& q : n4) alone = alone && !(q == c);
                if (!alone) continue;
                Rgba best = c;
                int most = 0;
                for (const Rgba& q : n4) {
                    if (q == t.outline || !q.a) continue;
                    int k = 0;
                    for (const Rgba& r : n4) k += r == q ? 1 : 0;
                    if (k > most) most = k, best = q;
                }
                a.set(x, y, best);
            }
}

// A trunk of `inner` columns between outline columns, from `top` to the bottom row: a shadow under the crown,
// the lit left column, roots that flare a pixel each side, and a contact shadow on the ground to the right.
void trunk(Image& a, int x0, int inner, int top, int shade_to) {
    const int h = a.height();
    for (int y = top; y < h; ++y) {
        a.set(x0, y, pal::kBrownBlack);
        a.set(x0 + inner + 1, y, pal::kBrownBlack);
        for (int i = 0; i < inner; ++i)
            a.set(x0 + 1 + i, y, y < shade_to ? pal::kEarth0 : (i == 0 && inner > 1 ? pal::kEarth2 : pal::kEarth1));
    }
    a.set(x0 - 1, h - 1, pal::kBrownBlack);
    a.set(x0 + inner + 2, h - 1, pal::kBrownBlack);
    for (int x = x0 + inner + 3; x <= x0 + inner + 4; ++x) a.set(x, h - 1, pal::kGrass1);
}

// Fruit: a lit pixel over a darker one, set where the crown's base or lit tone surrounds it.
void fruit(Image& a, std::initializer_list<std::pair<int, int>> at, Rgba lit, Rgba dark) {
    for (auto [x, y] : at) {
        a.set(x, y, lit);
        a.set(x, y + 1, dark);
    }
}

constexpr int kTreePx = 4;

Image tree_on_sheet(const Image& art, int sheet_w, int sheet_h, int n = kTreePx) {
    return scenery_px::on_sheet(art, sheet_w, sheet_h, n, true);
}

// A broad-leaved crown of `cols` art pixels over a trunk: eight clumps in three rows, placed on the crown's
// ellipse so that each one breaks the outline with a lump; the top row is in front.
Image broadleaf(int cols, int rows, int crown_h, int trunk_inner, const Tones& t) {
    Image a(cols, rows);
    const double cx = cols / 2.0, rx = cols / 2.0, ry = crown_h / 2.0, cy = ry;
    trunk(a, static_cast<int>(std::round(cx - trunk_inner / 2.0)) - 1, trunk_inner, crown_h - 2, crown_h + 1);
    struct Lump {
        double u, v, r;
    };
    constexpr Lump lumps[] = {{-0.4, 0.52, 0.42},  {0.42, 0.5, 0.42},  {0.0, 0.6, 0.42},   {-0.6, 0.02, 0.42},
                              {0.62, -0.04, 0.42}, {0.02, 0.05, 0.46}, {0.38, -0.52, 0.42}, {-0.32, -0.58, 0.44}};
    std::vector<Clump> s;
    for (const Lump& l : lumps) s.push_back({cx + l.u * rx, cy + l.v * ry, l.r * rx});
    crown(a, s, t, 0, crown_h, 0, cols);
    return a;
}

Image apple_tree() {
    Image a = broadleaf(12, 13, 9, 2, kLeafTones);
    fruit(a, {{3, 4}, {7, 2}, {8, 5}, {5, 6}}, pal::kRed2, pal::kRed0);
    return tree_on_sheet(a, 60, 66, 5);
}

// The maple: the broad crown in autumn red, lit in gold (outside the green band: it keeps its colours).
Image maple() {
    return tree_on_sheet(broadleaf(15, 18, 13, 2, kMapleTones), 60, 75);
}

// A pine, row by row from its tip: tiers of rows that widen by two pixels, each tier's first row in the
// shadow of the skirt above it, the skirts lit at their left tip and shaded on the right half, and a row of
// outline under the last tier. `cx` is the middle column; the rows are odd widths centred on it.
struct PineTones {
    Rgba tip, lit, base, shade, under;
};
constexpr PineTones kNearPine{pal::kGrass4, pal::kGrass3, pal::kGrass2, pal::kGrass1, pal::kGrass0};
constexpr PineTones kFarPine{pal::kGrass3, pal::kGrass2, pal::kGrass1, pal::kGrass1, pal::kGrass0};

void pine(Image& a, int cx, int top, std::initializer_list<std::initializer_list<int>> tiers, const PineTones& t) {
    int y = top;
    int last = 1;
    bool first_tier = true;
    for (const auto& widths : tiers) {
        bool first_row = true;
        for (int w : widths) {
            const int half = w / 2;
            for (int x = cx - half; x <= cx + half; ++x) {
                Rgba c = t.base;
                if (x == cx - half || x == cx + half)
                    c = pal::kGreenBlack;
                else if (w == 3 && first_tier)
                    c = t.tip;
                else if (first_row && !first_tier)
                    c = x >= cx + half - 1 ? t.shade : t.under;
                else if (x == cx - half + 1)
                    c = t.lit;
                else if (x > cx)
                    c = t.shade;
                a.set(x, y, c);
            }
            if (w == 1) a.set(cx, y, pal::kGreenBlack);
            last = w;
            first_row = false;
            ++y;
        }
        first_tier = false;
    }
    for (int x = cx - last / 2; x <= cx + last / 2; ++x) a.set(x, y, pal::kGreenBlack);
}

Image pine_cluster() {
    const int cols = 16, rows = 21;
    Image a(cols, rows);
    trunk(a, 2, 1, rows - 4, rows - 3);
    trunk(a, 11, 1, rows - 4, rows - 3);
    pine(a, 3, 4, {{1, 3, 5}, {3, 5, 7}, {5, 7, 7}, {5, 7, 7}}, kFarPine);
    pine(a, 12, 2, {{1, 3, 5}, {3, 5, 7}, {5, 7, 7}, {5, 7, 7, 7}}, kFarPine);
    trunk(a, 7, 1, rows - 4, rows - 3);
    pine(a, 8, 0, {{1, 3, 5, 7}, {5, 7, 9, 9}, {7, 9, 11, 11}, {9, 11, 11, 11}}, kNearPine);
    return tree_on_sheet(a, 66, 84);
}

Image pine_small() {
    const int cols = 9, rows = 15;
    Image a(cols, rows);
    trunk(a, 3, 1, rows - 4, rows - 3);
    pine(a, 4, 0, {{1, 3, 5}, {3, 5, 7}, {5, 7, 9, 9}}, kNearPine);
    return tree_on_sheet(a, 36, 60);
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
    p.add("assets/qinghe/foliage/tree_apple_medium.png", apple_tree);
    p.add("assets/qinghe/foliage/tree_oak_medium.png",
          [] { return tree_on_sheet(broadleaf(16, 18, 13, 2, kLeafTones), 66, 72); });
    p.add("assets/qinghe/foliage/tree_oak_large.png",
          [] { return tree_on_sheet(broadleaf(18, 21, 15, 2, kLeafTones), 72, 84); });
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
