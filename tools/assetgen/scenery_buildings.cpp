// The landscape's buildings, manor facilities and yard props: walls, roofs, doors and windows built from
// shapes, lit from the top left, with planks, shingles and stone blocks pressed in as clusters.
#include <cmath>
#include <functional>

#include "painters.hpp"
#include "rig.hpp"

namespace wendleby::assetgen {

namespace {

// A house: walls under a gable or shed roof, a door and windows; sizes in art pixels.
struct House {
    int w = 30, h = 28;         // art canvas
    Mat wall = Mat::Cream;      // wall material
    int wall_tone = 0;
    Mat roof = Mat::Red;
    int roof_tone = 0;
    int roof_h = 12;            // rows from the peak to the eaves
    bool gable = true;          // a triangle; otherwise a low shed roof
    bool planks = false;        // vertical planks on the walls
    bool stone = false;         // stone blocks on the walls
    bool timber = false;        // dark timber frame on light plaster
    int door_w = 4, door_h = 7;
    double door_at = 0.5;       // door centre across the wall (0 to 1)
    bool barn_door = false;     // a wide double door with its cross brace
    int windows = 2;
    int chimney_x = -1;         // art column of the chimney's centre (-1: none)
    bool loft = false;          // a round loft window in the gable
};

void house(ArtCanvas& c, const House& s) {
    const int left = 2, right = s.w - 3;  // wall columns (inclusive)
    const int eave = s.roof_h + 1;        // first wall row
    const int ground = s.h - 2;           // last wall row
    // The chimney stands behind the roof.
    if (s.chimney_x >= 0) {
        c.part(fur(Mat::Grey, 0));
        c.rect(s.chimney_x - 1, 1, 3, s.roof_h);
        c.stamp(s.chimney_x - 1, 1, pal::kGrey3);
    }
    // Walls.
    Part wall = fur(s.wall, s.wall_tone);
    wall.lo_right = 1;
    const int wid = c.part(wall);
    c.rect(left, eave - 1, right - left + 1, ground - eave + 2);
    if (s.planks)
        for (int x = left + 2; x < right; x += 3) c.paint_rect(wid, s.wall, x, eave, 1, ground - eave, s.wall_tone - 1);
    if (s.stone)
        for (int y = eave + 1, row = 0; y < ground; y += 3, ++row) {
            c.paint_rect(wid, s.wall, left + 1, y, right - left - 1, 1, s.wall_tone - 1);
            for (int x = left + 2 + (row % 2) * 2; x < right; x += 4) c.paint_rect(wid, s.wall, x, y - 2, 1, 2, s.wall_tone - 1);
        }
    if (s.timber) {
        c.paint_rect(wid, Mat::Earth, left, eave, right - left + 1, 1, -1);
        c.paint_rect(wid, Mat::Earth, left, (eave + ground) / 2, right - left + 1, 1, -1);
        for (int x = left; x <= right; x += 5) c.paint_rect(wid, Mat::Earth, x, eave, 1, ground - eave + 1, -1);
    }
    // Roof, overhanging the walls by a pixel, with rows of shingles.
    Part roof = fur(s.roof, s.roof_tone);
    roof.lo = 1;
    const int rid = c.part(roof);
    const double mid = s.w / 2.0;
    if (s.gable) {
        c.poly({0.5, static_cast<double>(eave), mid - 1.5, 1.0, mid + 1.5, 1.0, s.w - 0.5, static_cast<double>(eave)});
    } else {
        c.poly({0.5, static_cast<double>(eave), 2.0, 3.0, s.w - 2.0, 1.0, s.w - 0.5, static_cast<double>(eave)});
    }
    for (int y = 4, row = 0; y < eave - 1; y += 3, ++row)
        for (int x = 1 + (row % 2) * 2; x < s.w - 1; x += 4) c.paint_rect(rid, s.roof, x, y, 3, 1, s.roof_tone - 1);
    if (s.loft && s.gable) {
        c.part(flat(Mat::Dark, 0));
        c.ellipse(mid, eave * 0.55, 1.6, 1.6);
    }
    // Door.
    const int door_w = s.barn_door ? std::max(6, (right - left) / 3) : s.door_w;
    const int dx = left + static_cast<int>(std::round((right - left + 1) * s.door_at)) - door_w / 2;
    const int dy = ground - s.door_h + 1;
    const int did = c.part(fur(Mat::Earth, s.barn_door ? 0 : -1));
    c.rect(dx, dy, door_w, s.door_h);
    if (s.barn_door) {
        c.paint_rect(did, Mat::Earth, dx + door_w / 2, dy, 1, s.door_h, -2);
        for (int i = 0; i < std::min(door_w, s.door_h); ++i) {
            c.paint_pixel(did, Mat::Cream, dx + i * door_w / s.door_h, dy + i, -1);
        }
    } else {
        c.stamp(dx + door_w - 2, dy + s.door_h / 2, pal::kWheat2);
    }
    // Windows, placed evenly on both sides of the door.
    std::vector<int> xs;
    if (s.windows > 0) {
        const int span = right - left + 1;
        for (int i = 0; i < s.windows; ++i) {
            int x = left + static_cast<int>(span * (i + 0.5) / s.windows) - 2;
            if (x + 4 > dx - 1 && x < dx + door_w + 1) x = (x < dx) ? dx - 6 : dx + door_w + 2;
            if (x >= left + 1 && x + 4 <= right) xs.push_back(x);
        }
    }
    const int wy = eave + std::max(2, (dy - eave) / 2 - 1);
    for (int x : xs) {
        c.part(flat(Mat::Blue, 0, Line::Hard));
        c.rect(x, wy, 4, 3);
        c.stamp(x, wy, pal::kBlue3);
        c.stamp(x + 1, wy, pal::kBlue2);
        c.stamp(x + 2, wy + 1, pal::kCream2);
    }
}

Image house_picture(const House& s, int n) {
    ArtCanvas c(s.w, s.h);
    house(c, s);
    c.finish();
    return c.image().upscaled(n);
}

// Greenhouse: a glass house on a low wall.
Image greenhouse() {
    ArtCanvas c(32, 24);
    c.part(fur(Mat::Grey, 0));
    c.rect(2, 17, 28, 6);
    const int g = c.part(fur(Mat::Blue, 1));
    c.poly({2.0, 17.0, 2.0, 8.0, 16.0, 2.0, 30.0, 8.0, 30.0, 17.0});
    for (int x = 5; x < 30; x += 4) c.paint_rect(g, Mat::Earth, x, 3, 1, 14, 0);
    c.paint_rect(g, Mat::Earth, 2, 9, 28, 1, 0);
    c.stamp(6, 6, pal::kBlue3), c.stamp(7, 5, pal::kBlue3), c.stamp(10, 11, pal::kBlue3);
    c.part(fur(Mat::Earth, -1));
    c.rect(14, 12, 4, 11);
    c.finish();
    return c.image().upscaled(4);
}

// The windmill's tower: a tapering timber tower on a stone foot, the hub cap at 0.618 of its height.
Image windmill_tower() {
    const int w = 24, h = 33;
    ArtCanvas c(w, h);
    c.part(fur(Mat::Grey, 0));
    c.rect(4, 27, 16, 5);
    const int t = c.part(fur(Mat::Earth, 1));
    c.poly({5.0, 27.0, 8.0, 9.0, 16.0, 9.0, 19.0, 27.0});
    for (int y = 12; y < 27; y += 3) c.paint_rect(t, Mat::Earth, 6, y, 12, 1, -1);
    c.part(fur(Mat::Red, 0));
    c.poly({6.0, 10.0, 12.0, 3.0, 18.0, 10.0});
    c.part(fur(Mat::Earth, -1));
    c.rect(10, 24, 4, 6);
    c.part(flat(Mat::Blue, 0));
    c.rect(11, 17, 2, 3);
    // The hub: 0.618 of 33 art rows above the foot is row 12.6 from the top.
    c.part(fur(Mat::Grey, 1));
    c.ellipse(12.0, 12.6, 1.8, 1.8);
    c.finish();
    return c.image().upscaled(5);
}

// Four sails turning about the picture's centre.
Image windmill_blades() {
    const int s = 24;
    ArtCanvas c(s, s);
    const double cx = s / 2.0, cy = s / 2.0;
    for (int k = 0; k < 4; ++k) {
        const double a = k * 1.5707963 + 0.3;
        const double ux = std::cos(a), uy = std::sin(a);
        c.part(fur(Mat::Earth, 0));
        c.line(cx, cy, cx + ux * 10.5, cy + uy * 10.5, 1.2);
        c.part(fur(Mat::Cream, 0, Line::Soft));
        const double px = -uy, py = ux;
        c.poly({cx + ux * 3 + px * 0.5, cy + uy * 3 + py * 0.5, cx + ux * 10.5 + px * 0.5, cy + uy * 10.5 + py * 0.5,
                cx + ux * 10.5 + px * 3.5, cy + uy * 10.5 + py * 3.5, cx + ux * 3 + px * 2.5, cy + uy * 3 + py * 2.5});
    }
    c.part(fur(Mat::Grey, 0));
    c.ellipse(cx, cy, 1.6, 1.6);
    c.finish();
    return c.image().upscaled(6);
}

// The creek bridge: a plank deck on a stone arch with rails, seen from the south.
Image creek_bridge() {
    ArtCanvas c(44, 28);
    const int st = c.part(fur(Mat::Grey, 0));
    c.poly({3.0, 27.0, 6.0, 12.0, 38.0, 12.0, 41.0, 27.0});
    c.carve_ellipse(22.0, 28.0, 12.0, 9.5);
    for (int y = 15; y < 26; y += 3) c.paint_rect(st, Mat::Grey, 4, y, 36, 1, -1);
    const int deck = c.part(fur(Mat::Earth, 1));
    c.rect(2, 9, 40, 4);
    for (int x = 4; x < 42; x += 3) c.paint_rect(deck, Mat::Earth, x, 9, 1, 4, -1);
    c.part(fur(Mat::Earth, 0));
    c.rect(2, 3, 40, 2);
    for (int x = 2; x < 43; x += 8) c.rect(x, 3, 2, 7);
    c.finish();
    return c.image().upscaled(4);
}

// The festival arch over the north gate: two posts, a curved top and a banner.
Image festival_arch() {
    ArtCanvas c(40, 30);
    c.part(fur(Mat::Earth, 0));
    c.rect(3, 8, 4, 21);
    c.rect(33, 8, 4, 21);
    const int top = c.part(fur(Mat::Red, 1));
    c.poly({1.0, 10.0, 6.0, 4.0, 20.0, 1.0, 34.0, 4.0, 39.0, 10.0, 34.0, 8.0, 20.0, 5.0, 6.0, 8.0});
    c.paint_rect(top, Mat::Wheat, 6, 4, 28, 1, 0);
    c.part(fur(Mat::Cream, 1));
    c.rect(12, 9, 16, 5);
    for (int x = 14; x < 27; x += 3) c.stamp(x, 11, pal::kRed1);
    for (int i = 0; i < 5; ++i) {
        c.part(fur(i % 2 ? Mat::Wheat : Mat::Blue, 1));
        c.poly({8.0 + i * 6, 9.0, 11.0 + i * 6, 9.0, 9.5 + i * 6, 12.0});
    }
    c.finish();
    return c.image().upscaled(4);
}

// The festival lantern post: a tall post with an arm and a lantern at 75 % across, 78 % up.
Image lantern_post() {
    const int w = 12, h = 30;
    ArtCanvas c(w, h);
    c.part(fur(Mat::Earth, 0));
    c.rect(3, 4, 2, 25);
    c.rect(2, 27, 4, 2);
    c.rect(3, 4, 7, 1);
    c.part(fur(Mat::Wheat, 1));
    // 0.25 W right of centre is column 9, 0.78 H up is row 6.6.
    c.rect(8, 5, 3, 4);
    c.stamp(9, 6, pal::kWheat3);
    c.finish();
    return c.image().upscaled(5);
}

Image bunting() {
    ArtCanvas c(40, 12);
    c.part(fur(Mat::Earth, 0));
    c.rect(1, 1, 2, 10);
    c.rect(37, 1, 2, 10);
    c.part(flat(Mat::Earth, -1));
    for (int x = 3; x < 37; ++x) c.pixel(x, 2 + static_cast<int>(std::round(2.5 * std::sin((x - 3) * 3.14159 / 34))));
    static constexpr Mat kFlags[4] = {Mat::Red, Mat::Wheat, Mat::Blue, Mat::Cream};
    for (int i = 0; i < 8; ++i) {
        const double x = 5 + i * 4.2;
        const double y = 3 + 2.5 * std::sin((x - 3) * 3.14159 / 34);
        c.part(fur(kFlags[i % 4], 1, Line::Soft));
        c.poly({x - 1.5, y, x + 1.5, y, x, y + 4});
    }
    c.finish();
    return c.image().upscaled(3);
}

Image barrel() {
    ArtCanvas c(8, 10);
    const int b = c.part(fur(Mat::Earth, 1));
    c.ellipse(4.0, 5.0, 3.2, 4.2);
    c.rect(1, 2, 6, 6);
    c.paint_rect(b, Mat::Grey, 1, 3, 6, 1, 0);
    c.paint_rect(b, Mat::Grey, 1, 7, 6, 1, -1);
    c.finish();
    return c.image().upscaled(3);
}

Image crates() {
    ArtCanvas c(16, 12);
    for (int k = 0; k < 2; ++k) {
        const int x = k ? 8 : 1, y = k ? 3 : 4;
        const int id = c.part(fur(Mat::Earth, 1));
        c.rect(x, y, 7, 7);
        c.paint_rect(id, Mat::Earth, x, y + 3, 7, 1, -1);
        c.part(fur(Mat::Red, 1, Line::Soft));
        c.ellipse(x + 2.5, y - 0.2, 1.6, 1.4);
        c.part(fur(Mat::Red, 1, Line::Soft));
        c.ellipse(x + 5.0, y, 1.5, 1.3);
    }
    c.finish();
    return c.image().upscaled(3);
}

Image wheelbarrow() {
    ArtCanvas c(20, 14);
    c.part(fur(Mat::Earth, 0));
    c.line(9, 8, 18, 4, 1.2);
    const int tub = c.part(fur(Mat::Earth, 1));
    c.poly({2.0, 4.0, 13.0, 4.0, 11.0, 9.0, 4.0, 9.0});
    c.paint_rect(tub, Mat::Wheat, 3, 4, 9, 1, 0);
    c.part(fur(Mat::Grey, 0));
    c.ellipse(6.0, 10.5, 2.4, 2.4);
    c.finish();
    return c.image().upscaled(3);
}

Image signpost() {
    ArtCanvas c(12, 16);
    c.part(fur(Mat::Earth, 0));
    c.rect(5, 4, 2, 11);
    const int b = c.part(fur(Mat::Earth, 2));
    c.poly({1.0, 3.0, 9.0, 3.0, 11.0, 5.0, 9.0, 7.0, 1.0, 7.0});
    c.paint_rect(b, Mat::Earth, 3, 5, 5, 1, -1);
    c.finish();
    return c.image().upscaled(3);
}

Image water_well() {
    ArtCanvas c(16, 21);
    c.part(fur(Mat::Earth, 0));
    c.rect(2, 5, 2, 11);
    c.rect(12, 5, 2, 11);
    c.part(fur(Mat::Red, 0));
    c.poly({0.5, 7.0, 8.0, 1.0, 15.5, 7.0});
    const int st = c.part(fur(Mat::Grey, 1));
    c.rect(2, 13, 12, 7);
    for (int x = 3; x < 14; x += 3) c.paint_rect(st, Mat::Grey, x, 15 + (x % 2), 1, 2, -1);
    c.part(fur(Mat::Wheat, 0));
    c.rect(7, 9, 2, 3);
    c.finish();
    return c.image().upscaled(4);
}

Image table_picture() {
    ArtCanvas c(16, 10);
    c.part(fur(Mat::Earth, 0));
    c.rect(2, 4, 2, 5);
    c.rect(12, 4, 2, 5);
    const int top = c.part(fur(Mat::Earth, 2));
    c.rect(1, 2, 14, 3);
    c.paint_rect(top, Mat::Earth, 5, 2, 1, 3, 1);
    c.paint_rect(top, Mat::Earth, 10, 2, 1, 3, 1);
    c.finish();
    return c.image().upscaled(3);
}

Image rake_rack() {
    ArtCanvas c(18, 16);
    c.part(fur(Mat::Earth, 0));
    c.rect(2, 4, 2, 11);
    c.rect(14, 4, 2, 11);
    c.rect(2, 5, 14, 2);
    for (int i = 0; i < 3; ++i) {
        c.part(fur(Mat::Earth, 1, Line::Soft));
        c.rect(5 + i * 3, 2, 1, 12);
        c.part(fur(Mat::Grey, 1));
        c.rect(4 + i * 3, 1, 3, 1);
    }
    c.finish();
    return c.image().upscaled(3);
}

Image produce() {
    ArtCanvas c(20, 12);
    static constexpr Mat kFruit[5] = {Mat::Red, Mat::Wheat, Mat::Red, Mat::Wheat, Mat::Pink};
    for (int k = 0; k < 3; ++k) {
        const int x = 1 + k * 6;
        c.part(fur(Mat::Earth, 1));
        c.rect(x, 6, 6, 5);
        for (int f = 0; f < 2; ++f) {
            c.part(fur(kFruit[(k + f) % 5], 1, Line::Soft));
            c.ellipse(x + 1.8 + f * 2.4, 5.6, 1.4, 1.3);
        }
    }
    c.finish();
    return c.image().upscaled(3);
}

Image harvest_stand() {
    ArtCanvas c(24, 18);
    c.part(fur(Mat::Earth, 0));
    c.rect(2, 6, 2, 11);
    c.rect(20, 6, 2, 11);
    c.part(fur(Mat::Red, 1));
    c.poly({0.5, 7.0, 3.0, 2.0, 21.0, 2.0, 23.5, 7.0});
    c.part(fur(Mat::Earth, 1));
    c.rect(3, 12, 18, 4);
    for (int i = 0; i < 4; ++i) {
        c.part(fur(i % 2 ? Mat::Wheat : Mat::Red, 1, Line::Soft));
        c.ellipse(6 + i * 4, 11.0, 2.0, 1.6);
    }
    c.finish();
    return c.image().upscaled(3);
}

// The chicken coop: a small red house on stilts with a ramp.
Image chicken_coop() {
    ArtCanvas c(32, 30);
    c.part(fur(Mat::Earth, 0));
    c.rect(7, 22, 2, 7);
    c.rect(23, 22, 2, 7);
    House s;
    s.w = 32, s.h = 24, s.wall = Mat::Red, s.wall_tone = 1, s.roof = Mat::Earth, s.roof_tone = 0, s.roof_h = 9;
    s.planks = true, s.windows = 1, s.door_w = 4, s.door_h = 5, s.door_at = 0.7;
    house(c, s);
    c.part(fur(Mat::Earth, 1));
    c.line(22, 23, 29, 28, 1.5);
    c.finish();
    return c.image().upscaled(5);
}

// Hay bales and a wool basket.
Image hay_wool() {
    ArtCanvas c(25, 18);
    for (int k = 0; k < 3; ++k) {
        const int x = k == 2 ? 5 : 1 + k * 9, y = k == 2 ? 4 : 10;
        const int id = c.part(fur(Mat::Wheat, 1));
        c.rect(x, y, 9, 7);
        c.paint_rect(id, Mat::Earth, x + 2, y, 1, 7, 1);
        c.paint_rect(id, Mat::Earth, x + 6, y, 1, 7, 1);
    }
    c.part(fur(Mat::Earth, 0));
    c.rect(18, 11, 6, 6);
    c.part(wool());
    c.ellipse(21.0, 10.5, 3.2, 2.6);
    c.finish();
    return c.image().upscaled(6);
}

// The milk rack: a little open shed with churns.
Image milk_rack() {
    ArtCanvas c(24, 20);
    c.part(fur(Mat::Earth, 0));
    c.rect(2, 5, 2, 14);
    c.rect(20, 5, 2, 14);
    c.part(fur(Mat::Earth, 1));
    c.poly({0.5, 6.0, 2.0, 2.0, 22.0, 1.0, 23.5, 6.0});
    c.part(fur(Mat::Earth, 2));
    c.rect(3, 12, 18, 2);
    for (int k = 0; k < 3; ++k) {
        const int id = c.part(fur(Mat::Grey, 1));
        c.rect(5 + k * 5, 7, 4, 5);
        c.paint_rect(id, Mat::Grey, 5 + k * 5, 9, 4, 1, -1);
    }
    for (int k = 0; k < 2; ++k) {
        c.part(fur(Mat::Grey, 1));
        c.rect(7 + k * 6, 14, 4, 4);
    }
    c.finish();
    return c.image().upscaled(6);
}

// Two rows of carrot tops on dug earth.
Image carrot_patch() {
    ArtCanvas c(20, 12);
    const int e = c.part(fur(Mat::Earth, 0));
    c.rect(1, 4, 18, 7);
    c.paint_rect(e, Mat::Earth, 1, 7, 18, 1, -1);
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 4; ++k) {
            const double x = 3 + k * 4.3 + row * 1.5, y = 4.5 + row * 3;
            c.part(fur(Mat::Grass, 0, Line::Soft));
            c.poly({x - 1.2, y, x, y - 3, x + 1.2, y});
            c.stamp(static_cast<int>(x), static_cast<int>(y), pal::kRed1);
        }
    c.finish();
    return c.image().upscaled(7);
}

}  // namespace

void add_scenery_buildings(Painters& p) {
    p.add("assets/qinghe/buildings/building_cottage.png", [] {
        House s;
        s.w = 31, s.h = 28, s.wall = Mat::Cream, s.roof = Mat::Red, s.roof_h = 12, s.windows = 2;
        s.chimney_x = 24;  // the chimney's top at 78 % across
        s.door_at = 0.45;
        return house_picture(s, 4);
    });
    p.add("assets/qinghe/buildings/building_barn.png", [] {
        House s;
        s.w = 40, s.h = 34, s.wall = Mat::Red, s.wall_tone = 0, s.roof = Mat::Grey, s.roof_tone = -1, s.roof_h = 14;
        s.planks = true, s.barn_door = true, s.door_h = 11, s.windows = 2, s.loft = true;
        return house_picture(s, 4);
    });
    p.add("assets/wendleby_layout/road_house.png", [] {
        House s;
        s.w = 34, s.h = 28, s.wall = Mat::Cream, s.wall_tone = -1, s.roof = Mat::Blue, s.roof_h = 11, s.windows = 3;
        s.door_at = 0.3;
        return house_picture(s, 4);
    });
    p.add("assets/wendleby_layout/timber_home.png", [] {
        House s;
        s.w = 32, s.h = 30, s.wall = Mat::Cream, s.wall_tone = 1, s.roof = Mat::Earth, s.roof_h = 13, s.timber = true;
        s.windows = 2;
        return house_picture(s, 4);
    });
    p.add("assets/wendleby_layout/tool_shed.png", [] {
        House s;
        s.w = 24, s.h = 22, s.wall = Mat::Earth, s.wall_tone = 1, s.roof = Mat::Grey, s.roof_h = 7, s.gable = false;
        s.planks = true, s.windows = 1, s.door_at = 0.65, s.door_h = 8;
        return house_picture(s, 4);
    });
    p.add("assets/wendleby_layout/granary.png", [] {
        House s;
        s.w = 24, s.h = 30, s.wall = Mat::Wheat, s.wall_tone = 0, s.roof = Mat::Red, s.roof_h = 11, s.planks = true;
        s.windows = 0, s.loft = true, s.door_h = 9;
        return house_picture(s, 4);
    });
    p.add("assets/wendleby_layout/workshop.png", [] {
        House s;
        s.w = 32, s.h = 26, s.wall = Mat::Earth, s.wall_tone = 2, s.roof = Mat::Red, s.roof_tone = -1, s.roof_h = 9;
        s.gable = false, s.planks = true, s.windows = 2, s.barn_door = true, s.door_h = 9;
        s.chimney_x = 6;
        return house_picture(s, 4);
    });
    p.add("assets/wendleby_layout/pump_house.png", [] {
        House s;
        s.w = 22, s.h = 26, s.wall = Mat::Grey, s.wall_tone = 1, s.roof = Mat::Blue, s.roof_tone = -1, s.roof_h = 10;
        s.stone = true, s.windows = 1, s.door_h = 7;
        return house_picture(s, 4);
    });
    p.add("assets/wendleby_layout/stone_shed.png", [] {
        House s;
        s.w = 40, s.h = 32, s.wall = Mat::Grey, s.wall_tone = 0, s.roof = Mat::Earth, s.roof_h = 12, s.stone = true;
        s.windows = 2, s.door_h = 9, s.door_w = 6;
        return house_picture(s, 2);
    });
    p.add("assets/wendleby_layout/hay_barn.png", [] {
        House s;
        s.w = 36, s.h = 32, s.wall = Mat::Earth, s.wall_tone = 1, s.roof = Mat::Red, s.roof_h = 13, s.planks = true;
        s.barn_door = true, s.door_h = 12, s.windows = 0, s.loft = true;
        return house_picture(s, 4);
    });
    p.add("assets/wendleby_layout/red_barn.png", [] {
        House s;
        s.w = 40, s.h = 34, s.wall = Mat::Red, s.wall_tone = 1, s.roof = Mat::Earth, s.roof_tone = -1, s.roof_h = 15;
        s.planks = true, s.barn_door = true, s.door_h = 12, s.windows = 2, s.loft = true;
        return house_picture(s, 4);
    });
    p.add("assets/wendleby_layout/market_shed.png", [] {
        House s;
        s.w = 32, s.h = 24, s.wall = Mat::Cream, s.wall_tone = 0, s.roof = Mat::Red, s.roof_tone = 1, s.roof_h = 8;
        s.gable = false, s.windows = 2, s.door_w = 8, s.door_h = 6, s.door_at = 0.5;
        return house_picture(s, 4);
    });
    p.add("assets/wendleby_layout/greenhouse.png", greenhouse);
    p.add("assets/manor/windmill_tower.png", windmill_tower);
    p.add("assets/manor/windmill_blades.png", windmill_blades);
    p.add("assets/manor/creek_bridge.png", creek_bridge);
    p.add("assets/manor/theme_festival_arch.png", festival_arch);
    p.add("assets/manor/theme_lantern_post.png", lantern_post);
    p.add("assets/wendleby_layout/bunting.png", bunting);
    p.add("assets/manor/prop_barrel.png", barrel);
    p.add("assets/manor/prop_apple_crates.png", crates);
    p.add("assets/manor/prop_wheelbarrow.png", wheelbarrow);
    p.add("assets/manor/prop_signpost.png", signpost);
    p.add("assets/manor/prop_water_well.png", water_well);
    p.add("assets/wendleby_layout/table.png", table_picture);
    p.add("assets/wendleby_layout/rake_rack.png", rake_rack);
    p.add("assets/wendleby_layout/produce.png", produce);
    p.add("assets/wendleby_layout/harvest.png", harvest_stand);
    p.add("assets/manor/manor_chicken_coop.png", chicken_coop);
    p.add("assets/manor/manor_hay_wool.png", hay_wool);
    p.add("assets/manor/manor_milk_rack.png", milk_rack);
    p.add("assets/manor/manor_carrot_patch.png", carrot_patch);
}

}  // namespace wendleby::assetgen
