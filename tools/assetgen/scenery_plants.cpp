// Trees, bushes and the small plants of the verges, drawn as leaf clumps with a lit and a shaded side.
// Leaves stay inside the green band of the theme recolour; bark, berries, flowers and stone stay outside.
#include <cmath>

#include "painters.hpp"
#include "rig.hpp"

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

Image bush(int w, int h, Mat berry, int berry_tone) {
    ArtCanvas c(w, h);
    const Crown k{w / 2.0, h / 2.0 + 0.5, w / 2.0 - 1.5, h / 2.0 - 1.5};
    canopy(c, k, 5, static_cast<uint32_t>(w * 31 + h), 0);
    if (berry != Mat::None) {
        const Ramp r = ramp_of(berry);
        const int pts[][2] = {{-4, -1}, {2, -3}, {4, 1}, {-1, 2}, {-6, 2}, {6, -1}};
        for (auto& p : pts) {
            const int x = w / 2 + p[0], y = h / 2 + p[1];
            c.stamp(x, y, r.tone[static_cast<size_t>(std::min(r.count - 1, berry_tone + 1))]);
            c.stamp(x, y + 1, r.tone[static_cast<size_t>(berry_tone)]);
        }
    }
    c.finish();
    return c.image().upscaled(3);
}

Image fern() {
    ArtCanvas c(12, 10);
    for (int i = 0; i < 5; ++i) {
        const double a = -2.6 + i * 0.55;
        Part p = leaves(i % 2);
        p.lo = 0;
        c.part(p);
        c.line(6, 8.5, 6 + std::cos(a) * 5, 8.5 + std::sin(a) * 6.5, 1.6);
    }
    c.finish();
    return c.image().upscaled(3);
}

Image grass_tufts() {
    ArtCanvas c(10, 6);
    for (int k = 0; k < 2; ++k) {
        const double x = k ? 7 : 3;
        for (int i = 0; i < 3; ++i) {
            Part p = leaves(k);
            p.lo = 0, p.hi = 0, p.hi_left = 0;
            c.part(p);
            c.line(x, 4.5, x - 1.5 + i * 1.5, 1.0 + (i == 1 ? 0 : 1), 1.0);
        }
    }
    c.finish();
    return c.image().upscaled(4);
}

Image flowers() {
    ArtCanvas c(14, 8);
    Part g = leaves(0);
    g.lo = 0;
    c.part(g);
    c.rect(1, 5, 12, 2);
    static const Rgba kPetals[4] = {pal::kRed2, pal::kCream3, pal::kWheat2, pal::kLilac1};
    for (int i = 0; i < 5; ++i) {
        const int x = 2 + i * 2 + (i % 2), y = 2 + (i % 3);
        c.part(leaves(0));
        c.rect(x, y + 1, 1, 5 - y);
        c.stamp(x, y, kPetals[i % 4]);
        c.stamp(x - 1, y, kPetals[i % 4]);
        c.stamp(x + 1, y, kPetals[i % 4]);
        c.stamp(x, y - 1, kPetals[i % 4]);
        c.stamp(x, y, pal::kWheat3);
    }
    c.finish();
    return c.image().upscaled(3);
}

Image log_picture() {
    ArtCanvas c(16, 8);
    const int b = c.part(fur(Mat::Earth, 0));
    c.rect(1, 2, 13, 5);
    c.paint_rect(b, Mat::Earth, 2, 4, 10, 1, -1);
    c.part(fur(Mat::Earth, 2, Line::Hard));
    c.ellipse(13.5, 4.5, 1.8, 2.6);
    c.stamp(13, 4, pal::kEarth1);
    c.finish();
    return c.image().upscaled(3);
}

Image rock(int w, int h) {
    ArtCanvas c(w, h);
    Part p = fur(Mat::Grey, 0);
    p.lo = 1;
    p.lo_right = 1;
    c.part(p);
    c.ellipse(w / 2.0, h / 2.0 + 0.5, w / 2.0 - 1, h / 2.0 - 1);
    c.finish();
    return c.image().upscaled(3);
}

}  // namespace

void add_scenery_plants(Painters& p) {
    p.add("assets/qinghe/foliage/tree_apple_medium.png", [] { return broadleaf(20, 22, 7, 6, 11, true); });
    p.add("assets/qinghe/foliage/tree_oak_medium.png", [] { return broadleaf(22, 24, 8, 6, 23, false); });
    p.add("assets/qinghe/foliage/tree_oak_large.png", [] { return broadleaf(24, 28, 9, 7, 37, false); });
    p.add("assets/qinghe/foliage/tree_pine_cluster.png", pine_cluster);
    p.add("assets/qinghe/foliage/tree_pine_small_01.png", pine_small);
    p.add("assets/manor/theme_maple_tree.png", maple);
    p.add("assets/qinghe/foliage/bush_round_01.png", [] { return bush(16, 13, Mat::None, 0); });
    p.add("assets/qinghe/foliage/bush_berry_red_02.png", [] { return bush(16, 12, Mat::Red, 0); });
    p.add("assets/qinghe/foliage/bush_berry_red_03.png", [] { return bush(16, 12, Mat::Red, 1); });
    p.add("assets/qinghe/foliage/bush_berry_purple_01.png", [] { return bush(16, 12, Mat::Lilac, 0); });
    p.add("assets/qinghe/foliage/prop_fern_01.png", fern);
    p.add("assets/qinghe/foliage/grass_tufts_pair.png", grass_tufts);
    p.add("assets/wendleby_layout/flowers.png", flowers);
    p.add("assets/qinghe/foliage/prop_log_short_01.png", log_picture);
    p.add("assets/qinghe/foliage/prop_rock_small_01.png", [] { return rock(8, 6); });
    p.add("assets/qinghe/foliage/prop_rock_small_02.png", [] { return rock(6, 4); });
}

}  // namespace wendleby::assetgen
