// The ground tile atlases, the fence pieces and the flat planes of the landscape (road planes, the creek,
// the wheat field, fallen leaves, the title backdrop's entrance road), drawn from the scenery geometry the
// game reads too, so roads and routes cannot drift apart.
#include <algorithm>
#include <cmath>
#include <span>

#include "../../src/scenery/scenery_geometry.hpp"
#include "painters.hpp"
#include "rig.hpp"
#include "scenery_pixels.hpp"

namespace wendleby::assetgen {

namespace geo = wendleby::scenery_geometry;

namespace {

uint32_t hash2(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// --- tiles (8 x 8 art pixels of 4 x 4 sheet pixels: 32-px cells) ------------------------------------------

// The ground is a tile layer: a motif that sat in every cell would draw a grid across the field, so the base
// grass is plain and the motifs (tufts, flowers, blades) stay a pixel clear of every edge, where the plain
// grass of the neighbours meets them.
constexpr int kT = 8;
constexpr int kTilePx = 4;

using Rows = std::initializer_list<std::string_view>;

void tile(Image& a, int tx, int ty, Rows rows) {
    scenery_px::draw_rows(a, tx * kT, ty * kT, rows);
}

void grass_cell(Image& a, int tx, int ty) {
    a.fill_rect(tx * kT, ty * kT, kT, kT, pal::kGrass3);
}

Image grass_atlas() {
    Image a(6 * kT, 3 * kT);
    for (int ty = 0; ty < 3; ++ty)
        for (int tx = 0; tx < 6; ++tx) grass_cell(a, tx, ty);
    // The base grass (3, 0) and the band tone (2, 1) stay plain: the band fills whole diagonal stripes of
    // cells, where any motif would repeat in a lattice. The third tone (1, 1), scattered one cell in twelve,
    // carries a shaded tuft beside a lit blade pair.
    tile(a, 1, 1, {"........", "........", ".....L..", "..G..L..", "...G....", "........", "........", "........"});
    // Flowers (4, 0), (3, 1), (3, 2), (4, 2): two blooms with a leaf under each, placed differently in each.
    tile(a, 4, 0, {"........", ".cc.....", "..G.....", "........", "........", "....PP..", ".....G..", "........"});
    tile(a, 3, 1, {"........", "........", "....PP..", "....G...", ".OO.....", "..G.....", "........", "........"});
    tile(a, 3, 2, {"........", "...OO...", "....G...", "........", "........", ".II.....", ".G......", "........"});
    tile(a, 4, 2, {"........", ".II.....", "..G.....", ".....cc.", ".....G..", "........", "........", "........"});
    // Tall grass (5, 0), (5, 1), (4, 1): three blades each, lit at the tip and dark at the root.
    tile(a, 5, 0, {"........", "..H.....", "..L..H..", ".LL..L..", ".GL.LL..", ".GG.GG..", "........", "........"});
    tile(a, 5, 1, {"........", "........", "....H...", "..L.L...", "..LLL.H.", "..GGG.L.", "......G.", "........"});
    tile(a, 4, 1, {"........", "...H....", "...L.H..", ".H.LLL..", ".L.GLG..", ".G.GG...", "........", "........"});
    // The meadow sprig (5, 2): a detail tile, clear around a small tuft.
    a.fill_rect(5 * kT, 2 * kT, kT, kT, kClear);
    tile(a, 5, 2, {"........", "........", "...L.L..", "..LGLG..", "...GG...", "........", "........", "........"});
    return a.upscaled(kTilePx);
}

// The lane's earth and the road's are plain between their edges: the lane repeats one cell down its length
// and the road one cell along it, so a pebble in the cell would line up in a dotted row.
void earth_cell(Image& a, int tx, int ty) {
    // The lane's left edge: a shaded line and a lit one inside it (as the road plane's lanes have).
    tile(a, tx, ty, {"wyWWWWWW", "wyWWWWWW", "wyWWWWWW", "wyWWWWWW", "wyWWWWWW", "wyWWWWWW", "wyWWWWWW",
                     "wyWWWWWW"});
}

Image path_atlas() {
    Image a(2 * kT, 3 * kT);
    for (int ty = 0; ty < 3; ++ty) {
        earth_cell(a, 0, ty);
        // The right verge: grass with the lane's shaded edge along its left side.
        grass_cell(a, 1, ty);
        for (int y = 0; y < kT; ++y) a.set(kT, ty * kT + y, pal::kEarth2);
    }
    return a.upscaled(kTilePx);
}

Image trail_atlas() {
    Image a(8 * kT, 2 * kT);
    for (int tx = 0; tx < 8; ++tx) {
        // The road's upper cell: a shaded verge and a lit line under it; the lower one shades to its edge.
        tile(a, tx, 0, {"wwwwwwww", "yyyyyyyy", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW",
                        "WWWWWWWW"});
        tile(a, tx, 1, {"WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "wwwwwwww",
                        "eeeeeeee"});
    }
    // The junction column 2: the lane crosses the road, so neither verge runs across it.
    tile(a, 2, 0, {"wyWWWWWW", "wyWWWWWW", "WWWWWWWW"});
    tile(a, 2, 1, {"", "", "", "", "", "WWWWWWWW", "wyWWWWWW", "wyWWWWWW"});
    // The trail detail (7, 1): a clear tile with a patch of trodden earth and a stone at its end.
    a.fill_rect(7 * kT, kT, kT, kT, kClear);
    tile(a, 7, 1, {"........", "........", "........", "...WW...", "..wwwwu.", "......t.", "........", "........"});
    return a.upscaled(kTilePx);
}

// --- fence -------------------------------------------------------------------------------------------------

// The fence pieces are drawn in 5-px art pixels: the rails stretch to about half scale, so one art pixel
// shows as two stage pixels, and 80 x 20 and 10 x 30 hold whole art pixels where the pieces join.
constexpr int kFencePx = 5;

// A horizontal rail, 16 x 4 art pixels: one plank across the whole width, lit on top and shaded under (the
// neighbours overlap without a seam, as both rows run to both edges), on a post that stands in front of it.
Image rail(bool second, bool vine) {
    Image art = second ? scenery_px::from_rows({"WWWWWWWWyWWWWWWW",
                                                "eeeeeeeeWeeeeeee",
                                                "........w.......",
                                                "........e......."})
                       : scenery_px::from_rows({"WWWWWWWyWWWWWWWW",
                                                "eeeeeeeWeeeeeeee",
                                                ".......w........",
                                                ".......e........"});
    // A knot on the plank: a shaded pair of pixels on its lit row.
    art.set(second ? 3 : 11, 0, pal::kEarth2), art.set(second ? 4 : 12, 0, pal::kEarth2);
    if (vine) {
        // Leaves hang from the plank in two clusters, with a berry in each.
        if (second)
            scenery_px::draw_rows(art, 0, 0, {"..L...........L.", ".LGR.........LGG", "..G...........R.",
                                              "................"});
        else
            scenery_px::draw_rows(art, 0, 0, {".L..........L...", "LGG........GLR..", ".R..........G...",
                                              "................"});
    }
    return scenery_px::on_sheet(art, 80, 20, kFencePx, true);
}

// The side rail seen from above: lit on its left, shaded on its right, the same in every row so the stacked
// pieces join.
Image side_rail() {
    const Image art = scenery_px::from_rows({"We", "We", "We", "We", "We", "We"});
    return scenery_px::on_sheet(art, 10, 30, kFencePx, true);
}

// The corner post: a squared post a row taller than the rails, lit on the left and on its cap.
Image post() {
    const Image art = scenery_px::from_rows({"yWw", "Wwe", "Wwe", "Wwe", "wee"});
    return scenery_px::on_sheet(art, 16, 28, kFencePx, true);
}

// The closed gate: a bar like the rails' plank over four pickets that stand on the ground.
Image gate() {
    const Image art = scenery_px::from_rows({"yWWWWWW",
                                             "eeeeeee",
                                             "W.W.W.W",
                                             "W.W.W.w",
                                             "e.e.e.e"});
    return scenery_px::on_sheet(art, 38, 28, kFencePx, true);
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

// Whether column x lies in one of the short runs (`len` pixels, one run in every 5 to 9 columns) of a
// pattern seeded by `seed`.
bool ripple(int x, uint32_t seed, int len) {
    int start = 0;
    for (int k = 0; start <= x; ++k) {
        if (x < start + len) return true;
        start += len + 3 + static_cast<int>(hash2(k, 0, seed) % 5);
    }
    return false;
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
            // Ripples: runs of two or three lit pixels, spaced unevenly; a glint pair on the surface above.
            if (ay == y0 + 2 && ripple(ax, 13, 3)) c = pal::kBlue2;
            if (ay == y0 + 1 && ripple(ax, 29, 2)) c = pal::kBlue3;
            art.set(ax, ay, c);
        }
        art.set(ax, y1 + 1, pal::kEarth3);
    }
    return art.upscaled(2);
}

// The wheat field: rows of ears, each a cluster of two by two pixels lit on its top left, spaced unevenly
// and staggered from row to row, over the stalks and a shaded furrow.
Image wheat() {
    Image art(geo::WHEAT_PLANE_W / 2, geo::WHEAT_PLANE_H / 2);
    for (int y = 0; y < art.height(); ++y) {
        const int row = y % 6, band = y / 6;
        for (int x = 0; x < art.width(); ++x) art.set(x, y, row < 5 ? pal::kWheat1 : pal::kWheat0);
        if (row > 1) continue;
        int x = static_cast<int>(hash2(band, 1, 41) % 3);
        for (int k = 0; x < art.width(); ++k) {
            art.set(x, y, row == 0 ? pal::kWheat3 : pal::kWheat2);
            art.set(x + 1, y, row == 0 ? pal::kWheat2 : pal::kWheat1);
            if (row == 1) art.set(x + 1, y, pal::kWheat2), art.set(x, y, pal::kWheat2);
            x += 3 + static_cast<int>(hash2(k, band, 17) % 3);
        }
    }
    // A clear rim with the ears poking over it.
    for (int x = 0; x < art.width(); ++x) {
        art.set(x, 0, art.at(x, 0) == pal::kWheat3 ? pal::kWheat3 : kClear);
        art.set(x, art.height() - 1, pal::kEarth1);
    }
    return art.upscaled(2);
}

// Fallen leaves by the verge, 5 x 4 art pixels of 2 px (the layout shows the patch at its own size or a
// little smaller): three leaves in red, gold and brown, each a lit pixel beside a darker one.
Image leaves_patch() {
    const Image art = scenery_px::from_rows({"Rr...", "...hO", "wR...", ".e..."});
    return scenery_px::on_sheet(art, 10, 8, 2, false);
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
