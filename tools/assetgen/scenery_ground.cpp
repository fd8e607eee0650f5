// The ground tile atlases, the fence pieces and the flat planes of the landscape (road planes, the creek,
// the wheat field, fallen leaves, the title backdrop's entrance road), drawn from the scenery geometry the
// game reads too, so roads and routes cannot drift apart.
#include <algorithm>
#include <cmath>
#include <span>

#include "../../src/scenery/scenery_geometry.hpp"
#include "painters.hpp"
#include "rig.hpp"

namespace wendleby::assetgen {

namespace geo = wendleby::scenery_geometry;

namespace {

uint32_t hash2(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// --- tiles (16 x 16 art pixels, shown at 16 stage-ish pixels) ---------------------------------------------

constexpr int kT = 16;

void tile_fill(Image& a, int tx, int ty, Rgba c) {
    a.fill_rect(tx * kT, ty * kT, kT, kT, c);
}

// A tuft: two or three blades with a lit tip, kept 2 px clear of the tile's edges.
void tuft(Image& a, int x, int y, Rgba dark, Rgba light) {
    a.set(x, y, dark), a.set(x + 2, y, dark);
    a.set(x, y - 1, light), a.set(x + 2, y - 1, light), a.set(x + 1, y - 1, dark);
}

void flower(Image& a, int x, int y, Rgba petal, Rgba centre) {
    a.set(x, y - 1, petal), a.set(x - 1, y, petal), a.set(x + 1, y, petal), a.set(x, y + 1, pal::kGrass2);
    a.set(x, y, centre);
}

// A grass tile with motifs at fixed spots (seeded per tile), never touching an edge.
void grass_tile(Image& a, int tx, int ty, Rgba base, Rgba dark, Rgba light, int tufts, uint32_t seed) {
    tile_fill(a, tx, ty, base);
    for (int i = 0; i < tufts; ++i) {
        const uint32_t h = hash2(tx * 7 + i, ty * 5 + i * 3, seed);
        const int x = tx * kT + 2 + static_cast<int>(h % 10), y = ty * kT + 4 + static_cast<int>((h >> 8) % 9);
        tuft(a, x, y, dark, light);
    }
}

Image grass_atlas() {
    Image a(6 * kT, 3 * kT);
    using namespace pal;
    // Base grass (3, 0), the band tone (2, 1) and the third tone (1, 1); unused cells repeat the base.
    for (int ty = 0; ty < 3; ++ty)
        for (int tx = 0; tx < 6; ++tx) grass_tile(a, tx, ty, kGrass3, kGrass2, kGrass4, 2, 11);
    grass_tile(a, 3, 0, kGrass3, kGrass2, kGrass4, 2, 1);
    grass_tile(a, 2, 1, kGrass3, kGrass4, kGrass5, 5, 2);
    grass_tile(a, 1, 1, kGrass3, kGrass2, kGrass2, 3, 3);
    // Flowers (4, 0), (3, 1), (3, 2), (4, 2).
    const int fl[4][2] = {{4, 0}, {3, 1}, {3, 2}, {4, 2}};
    const Rgba petals[4] = {kCream3, kRed3, kWheat2, kLilac2};
    for (int k = 0; k < 4; ++k) {
        grass_tile(a, fl[k][0], fl[k][1], kGrass3, kGrass2, kGrass4, 1, 20 + k);
        const int bx = fl[k][0] * kT, by = fl[k][1] * kT;
        flower(a, bx + 4, by + 5, petals[k], kWheat3);
        flower(a, bx + 11, by + 8, petals[(k + 1) % 4], kWheat2);
        flower(a, bx + 6, by + 12, petals[k], kWheat3);
    }
    // Tall grass (5, 0), (5, 1), (4, 1).
    const int tg[3][2] = {{5, 0}, {5, 1}, {4, 1}};
    for (int k = 0; k < 3; ++k) {
        grass_tile(a, tg[k][0], tg[k][1], kGrass3, kGrass2, kGrass4, 0, 30 + k);
        const int bx = tg[k][0] * kT, by = tg[k][1] * kT;
        for (int i = 0; i < 4; ++i) {
            const int x = bx + 2 + i * 3 + (k + i) % 2, y = by + 12 - (i % 2) * 2;
            for (int d = 0; d < 5; ++d) a.set(x, y - d, d < 2 ? kGrass2 : kGrass4);
            a.set(x + 1, y - 3, kGrass5);
            a.set(x + 1, y, kGrass1);
        }
    }
    // The meadow sprig (5, 2): a detail tile, clear around its motif.
    a.fill_rect(5 * kT, 2 * kT, kT, kT, kClear);
    const int sx = 5 * kT + 6, sy = 2 * kT + 10;
    tuft(a, sx, sy, kGrass1, kGrass4);
    tuft(a, sx + 3, sy - 2, kGrass2, kGrass5);
    return a.upscaled(2);
}

// An earth path cell: light earth with a few pebble clusters.
void earth_tile(Image& a, int tx, int ty, uint32_t seed) {
    tile_fill(a, tx, ty, pal::kEarth3);
    for (int i = 0; i < 3; ++i) {
        const uint32_t h = hash2(tx + i * 5, ty + i, seed);
        const int x = tx * kT + 2 + static_cast<int>(h % 11), y = ty * kT + 2 + static_cast<int>((h >> 8) % 11);
        a.set(x, y, pal::kEarth4), a.set(x + 1, y, pal::kEarth2), a.set(x, y + 1, pal::kEarth2);
    }
}

Image path_atlas() {
    Image a(2 * kT, 3 * kT);
    for (int ty = 0; ty < 3; ++ty) {
        earth_tile(a, 0, ty, 40 + ty);
        // The right verge: grass with the lane's edge along its left side.
        grass_tile(a, 1, ty, pal::kGrass3, pal::kGrass2, pal::kGrass4, 2, 50 + ty);
        for (int y = 0; y < kT; ++y) {
            a.set(kT, ty * kT + y, pal::kEarth2);
            if ((y / 3) % 2) a.set(kT + 1, ty * kT + y, pal::kGrass2);
        }
    }
    return a.upscaled(2);
}

Image trail_atlas() {
    Image a(8 * kT, 2 * kT);
    for (int ty = 0; ty < 2; ++ty)
        for (int tx = 0; tx < 8; ++tx) {
            earth_tile(a, tx, ty, 60 + tx + ty * 8);
            // The road's verges: its upper cell darkens at the top edge, the lower one at the bottom.
            for (int x = 0; x < kT; ++x) {
                if (ty == 0) a.set(tx * kT + x, 0, pal::kEarth2);
                if (ty == 1) a.set(tx * kT + x, 2 * kT - 1, pal::kEarth1);
            }
        }
    // The junction column 2: a crossing lane darkens the cell's middle.
    for (int ty = 0; ty < 2; ++ty)
        for (int y = 0; y < kT; y += 2) a.set(2 * kT + 7, ty * kT + y, pal::kEarth2);
    // The trail detail (7, 1): a clear tile with a patch of trodden earth and two stones.
    a.fill_rect(7 * kT, kT, kT, kT, kClear);
    const int bx = 7 * kT, by = kT;
    for (int x = 5; x < 11; ++x) a.set(bx + x, by + 8, pal::kEarth2);
    for (int x = 6; x < 10; ++x) a.set(bx + x, by + 7, pal::kEarth3);
    a.set(bx + 4, by + 10, pal::kGrey1), a.set(bx + 5, by + 10, pal::kGrey2);
    a.set(bx + 11, by + 9, pal::kGrey1);
    return a.upscaled(2);
}

// --- fence -------------------------------------------------------------------------------------------------

// A horizontal rail, 40 x 10 art pixels: two planks across the whole width (neighbours overlap by 5 px
// without a seam) and a post in the middle.
Image rail(bool second, bool vine) {
    ArtCanvas c(40, 10);
    const int top = c.part(fur(Mat::Earth, 1));
    c.rect(0, 2, 40, 2);
    c.rect(0, 6, 40, 2);
    c.paint_rect(top, Mat::Earth, second ? 9 : 27, 2, 2, 1, -1);
    c.part(fur(Mat::Earth, 0));
    c.rect(second ? 22 : 18, 1, 3, 8);
    c.finish();
    Image img = c.image();
    if (vine) {
        for (int x = 1; x < 39; ++x) {
            const int y = 3 + static_cast<int>(std::round(2 * std::sin(x * 0.5 + (second ? 1.3 : 0))));
            img.set(x, y, pal::kGrass2);
            if (x % 5 == 0) img.set(x, y - 1, pal::kGrass4), img.set(x + 1, y - 1, pal::kGrass3);
            if (x % 7 == 3) img.set(x, y + 1, pal::kRed3);
        }
    }
    return img.upscaled(2);
}

Image side_rail() {
    ArtCanvas c(5, 15);
    c.part(fur(Mat::Earth, 1));
    c.rect(1, 0, 3, 15);
    c.finish();
    return c.image().upscaled(2);
}

Image post() {
    ArtCanvas c(8, 14);
    c.part(fur(Mat::Earth, 0));
    c.rect(2, 2, 4, 11);
    c.part(fur(Mat::Earth, 2));
    c.rect(1, 1, 6, 2);
    c.finish();
    return c.image().upscaled(2);
}

Image gate() {
    ArtCanvas c(19, 14);
    const int f = c.part(fur(Mat::Earth, 1));
    c.rect(0, 2, 19, 11);
    for (int x = 3; x < 18; x += 3) c.paint_rect(f, Mat::Earth, x, 3, 1, 9, -1);
    c.part(fur(Mat::Earth, 0));
    c.line(1, 11.5, 17.5, 3, 1.3);
    c.finish();
    return c.image().upscaled(2);
}

// --- planes ------------------------------------------------------------------------------------------------

// The y of a polyline at x (the routes run left to right), clamped to its ends.
double route_y(std::span<const geo::Point> pts, double x) {
    if (x <= pts.front().x) return pts.front().y;
    for (size_t i = 1; i < pts.size(); ++i)
        if (x <= pts[i].x) {
            const double t = (x - pts[i - 1].x) / (pts[i].x - pts[i - 1].x);
            return pts[i - 1].y + (pts[i].y - pts[i - 1].y) * t;
        }
    return pts.back().y;
}

// A dirt road along a route over a clear plane: edges one tone darker, wheel ruts, pebble clusters.
void road_band(Image& art, std::span<const geo::Point> pts, double origin_x, double origin_y, double half,
               uint32_t seed) {
    for (int ax = 0; ax < art.width(); ++ax) {
        const double wx = origin_x + (ax + 0.5) * 2;
        const double cy = (route_y(pts, wx) - origin_y) / 2;
        const int y0 = static_cast<int>(std::floor(cy - half)), y1 = static_cast<int>(std::ceil(cy + half));
        for (int ay = y0; ay <= y1; ++ay) {
            Rgba c = pal::kEarth3;
            if (ay == y0) c = pal::kEarth4;
            if (ay == y1) c = pal::kEarth2;
            if (ay == static_cast<int>(std::round(cy)) - 1 && (ax / 3) % 3 != 0) c = pal::kEarth2;
            art.set(ax, ay, c);
        }
        art.set(ax, y1 + 1, pal::kEarth1);
        const uint32_t h = hash2(ax, 0, seed);
        if (h % 9 == 0) {
            const int py = static_cast<int>(std::round(cy)) + 1;
            art.set(ax, py, pal::kGrey2);
            art.set(ax + 1, py, pal::kGrey1);
        }
    }
}

// A short lane from a road down to a point (the north gate).
void lane(Image& art, double wx, double from_y, double to_y, double origin_x, double origin_y) {
    const int ax = static_cast<int>((wx - origin_x) / 2);
    for (int ay = static_cast<int>((from_y - origin_y) / 2); ay <= static_cast<int>((to_y - origin_y) / 2); ++ay)
        for (int dx = -4; dx <= 4; ++dx) {
            if (art.at(ax + dx, ay).a) continue;
            art.set(ax + dx, ay, std::abs(dx) == 4 ? pal::kEarth2 : (dx == -3 ? pal::kEarth4 : pal::kEarth3));
        }
}

Image road_plane(std::string_view theme) {
    Image art(geo::ROAD_PLANE_W / 2, geo::ROAD_PLANE_H / 2);
    const auto pts = geo::workday_road(theme);
    road_band(art, pts, geo::PLANE_ORIGIN.x, geo::PLANE_ORIGIN.y, theme == "creek_valley" ? 2.6 : 3.0,
              static_cast<uint32_t>(theme.size()));
    // The lane from the road to the field's north gate.
    if (theme != "creek_valley") lane(art, 240, route_y(pts, 240) + 4, 70, geo::PLANE_ORIGIN.x, geo::PLANE_ORIGIN.y);
    return art.upscaled(2);
}

Image creek() {
    Image art(geo::CREEK_PLANE_W / 2, geo::CREEK_PLANE_H / 2);
    for (int ax = 0; ax < art.width(); ++ax) {
        const double wx = geo::CREEK_ORIGIN.x + (ax + 0.5) * 2;
        const double cy = (geo::CREEK_WATER_ROW + geo::creek_bend(wx)) / 2;
        const int y0 = static_cast<int>(std::floor(cy - 2.6)), y1 = static_cast<int>(std::ceil(cy + 2.6));
        art.set(ax, y0 - 1, pal::kEarth2);
        for (int ay = y0; ay <= y1; ++ay) {
            Rgba c = pal::kBlue1;
            if (ay == y0) c = pal::kBlue0;
            if (ay == y1) c = pal::kBlue2;
            if (ay == y0 + 2 && (ax + ay) % 7 < 2) c = pal::kBlue2;
            if (ay == y0 + 1 && (ax * 3) % 11 == 0) c = pal::kBlue3;
            art.set(ax, ay, c);
        }
        art.set(ax, y1 + 1, pal::kEarth3);
    }
    return art.upscaled(2);
}

Image wheat() {
    Image art(geo::WHEAT_PLANE_W / 2, geo::WHEAT_PLANE_H / 2);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) {
            const int row = y % 6;
            Rgba c = row < 2 ? pal::kWheat2 : (row < 5 ? pal::kWheat1 : pal::kWheat0);
            if (row == 0 && (x + y / 6) % 3 == 0) c = pal::kWheat3;
            if (row == 3 && bayer4(x, y) < 5) c = pal::kWheat2;
            art.set(x, y, c);
        }
    // A clear rim with the ears poking over it.
    for (int x = 0; x < art.width(); ++x) {
        art.set(x, 0, x % 3 == 0 ? pal::kWheat3 : kClear);
        art.set(x, art.height() - 1, pal::kEarth1);
    }
    return art.upscaled(2);
}

Image leaves_patch() {
    Image a(10, 8);
    const int pts[][3] = {{1, 2, 0}, {4, 1, 1}, {7, 3, 2}, {2, 5, 1}, {6, 6, 0}, {8, 5, 1}};
    const Rgba cols[3] = {pal::kRed1, pal::kWheat1, pal::kEarth2};
    for (auto& p : pts) {
        a.set(p[0], p[1], cols[p[2]]);
        a.set(p[0] + 1, p[1], cols[p[2]]);
        a.set(p[0], p[1] + 1, pal::kRed0);
    }
    return a;
}

Image paddock_road() {
    Image art(geo::PADDOCK_ROAD_W / 2, geo::PADDOCK_ROAD_H / 2);
    road_band(art, geo::ENTRANCE_ROUTE, geo::PADDOCK_ROAD_ORIGIN.x, geo::PADDOCK_ROAD_ORIGIN.y, 3.2, 5);
    return art.upscaled(2);
}

}  // namespace

void add_scenery_ground(Painters& p) {
    p.add("assets/qinghe/terrain/terrain_grass_atlas_32x32.png", grass_atlas);
    p.add("assets/qinghe/terrain/terrain_path_right_atlas_32x32.png", path_atlas);
    p.add("assets/qinghe/terrain/terrain_path_bottom_atlas_32x32.png", trail_atlas);
    p.add("assets/qinghe/fences/fence_wood_h_01.png", [] { return rail(false, false); });
    p.add("assets/qinghe/fences/fence_wood_h_02.png", [] { return rail(true, false); });
    p.add("assets/qinghe/fences/fence_vine_h_01.png", [] { return rail(false, true); });
    p.add("assets/qinghe/fences/fence_vine_h_02.png", [] { return rail(true, true); });
    p.add("assets/qinghe/fences/fence_wood_v_mid.png", side_rail);
    p.add("assets/qinghe/fences/fence_wood_cross.png", post);
    p.add("assets/qinghe/fences/fence_gate_wood.png", gate);
    p.add("assets/wendleby_layout/qinghe_paths.png", [] { return road_plane("qinghe"); });
    p.add("assets/wendleby_layout/creek_valley_paths.png", [] { return road_plane("creek_valley"); });
    p.add("assets/wendleby_layout/maple_wheat_paths.png", [] { return road_plane("maple_wheat"); });
    p.add("assets/wendleby_layout/festival_manor_paths.png", [] { return road_plane("festival_manor"); });
    p.add("assets/wendleby_layout/creek_meander.png", creek);
    p.add("assets/wendleby_layout/continuous_wheat.png", wheat);
    p.add("assets/wendleby_layout/leaves.png", leaves_patch);
    p.add("assets/road_life/paddock_road.png", paddock_road);
}

}  // namespace wendleby::assetgen
