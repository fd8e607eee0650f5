// The landscape's buildings, manor facilities and yard props: walls, roofs, doors and windows built from
// shapes, lit from the top left, with planks, shingles and stone blocks pressed in as clusters.
#include <cmath>
#include <functional>

#include "painters.hpp"
#include "rig.hpp"
#include "scenery_pixels.hpp"

namespace wendleby::assetgen {

namespace {

// A picture on whole art pixels of n sheet pixels, placed the way the asset table's grid reads it: centred
// across, and standing on the sheet's bottom edge (or centred down, for a picture without a foot line).
Image on_sheet(ArtCanvas& c, int sheet_w, int sheet_h, int n, bool stands = true) {
    c.finish();
    Image out(sheet_w, sheet_h);
    const int ox = (sheet_w - c.width() * n) / 2;
    const int oy = stands ? sheet_h - c.height() * n : (sheet_h - c.height() * n) / 2;
    place(out, c.image(), ox, oy, n);
    return out;
}

// A picture drawn pixel by pixel: each character of `rows` names a colour in `keys`, '.' is clear.
struct Ink {
    char c;
    Rgba color;
};
Image pixel_rows(std::initializer_list<std::string_view> rows, std::initializer_list<Ink> keys) {
    int w = 0;
    for (std::string_view r : rows) w = std::max(w, static_cast<int>(r.size()));
    Image out(w, static_cast<int>(rows.size()));
    int y = 0;
    for (std::string_view r : rows) {
        for (int x = 0; x < static_cast<int>(r.size()); ++x)
            for (const Ink& k : keys)
                if (k.c == r[static_cast<size_t>(x)]) out.set(x, y, k.color);
        ++y;
    }
    return out;
}

// The colours the hand-drawn props share: outline, wood, straw, stone, red, leaves.
#define WENDLEBY_PROP_INKS                                                                                     \
    Ink{'o', pal::kBrownBlack}, Ink{'0', pal::kEarth0}, Ink{'1', pal::kEarth1}, Ink{'2', pal::kEarth2},       \
        Ink{'3', pal::kEarth3}, Ink{'4', pal::kEarth4}, Ink{'k', pal::kGrey0}, Ink{'g', pal::kGrey1},         \
        Ink{'G', pal::kGrey2}, Ink{'W', pal::kGrey3}, Ink{'d', pal::kRed0}, Ink{'r', pal::kRed1},             \
        Ink{'R', pal::kRed2}, Ink{'p', pal::kRed3}, Ink{'y', pal::kWheat0}, Ink{'h', pal::kWheat1},           \
        Ink{'H', pal::kWheat2}, Ink{'Y', pal::kWheat3}, Ink{'c', pal::kCream0}, Ink{'C', pal::kCream1},       \
        Ink{'m', pal::kCream2}, Ink{'M', pal::kCream3}, Ink{'b', pal::kBlue0}, Ink{'B', pal::kBlue1},         \
        Ink{'s', pal::kBlue2}, Ink{'S', pal::kBlue3}, Ink{'v', pal::kGrass1}, Ink{'V', pal::kGrass2},         \
        Ink{'l', pal::kGrass3}, Ink{'L', pal::kGrass4}, Ink{'x', pal::kGreenBlack}

// A house seen from the front: walls under a gable or shed roof, a door and windows; sizes in art pixels.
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
    bool barn_door = false;     // a wide double door with its cross brace, in light trim
    int windows = 2;
    int window_w = 3, window_h = 3;
    int chimney_x = -1;         // art column of the chimney's centre (-1: none)
    bool loft = false;          // a loft door in the gable
    bool awning = false;        // the roof striped in cream, as a market awning
    Mat trim = Mat::Earth;      // window frames (and the loft door)
    int trim_tone = -1;
};

void house(ArtCanvas& c, const House& s) {
    const int left = 2, right = s.w - 3;  // wall columns (inclusive), under a roof 1 px wider each side
    const int eave = s.roof_h + 1;        // first wall row
    const int ground = s.h - 2;           // last wall row
    // A paint recolours whatever part holds a pixel when the canvas is finished, so the textures of the
    // chimney, walls and roof are pressed in last, once the door, windows and loft are in front of them.
    struct Paint {
        int id;
        Mat mat;
        int x, y, w, h, tone;
    };
    std::vector<Paint> textures;
    auto press = [&](int id, Mat m, int x, int y, int w, int h, int tone) { textures.push_back({id, m, x, y, w, h, tone}); };
    // The chimney stands behind the roof.
    if (s.chimney_x >= 0) {
        const int ch = c.part(fur(Mat::Grey, 0));
        c.rect(s.chimney_x - 1, 1, 3, s.roof_h);
        press(ch, Mat::Grey, s.chimney_x + 1, 1, 1, s.roof_h, -1);
    }
    // Walls: lit from the left, a shadow under the eaves.
    Part wall = fur(s.wall, s.wall_tone);
    wall.hi = 0;
    wall.lo_right = 1;
    const int wid = c.part(wall);
    c.rect(left, eave, right - left + 1, ground - eave + 1);
    if (s.planks)
        for (int x = left + 2; x < right; x += 3) press(wid, s.wall, x, eave + 1, 1, ground - eave - 1, s.wall_tone - 1);
    if (s.stone)
        for (int y = eave + 3, row = 0; y <= ground; y += 3, ++row) {
            press(wid, s.wall, left, y, right - left + 1, 1, s.wall_tone - 1);
            for (int x = left + 2 + (row % 2) * 2; x < right; x += 4) press(wid, s.wall, x, y - 2, 1, 2, s.wall_tone - 1);
        }
    if (s.timber) {
        const int mid_row = (eave + ground) / 2;
        press(wid, Mat::Earth, left, mid_row, right - left + 1, 1, -1);
        for (int x = left; x <= right; x += 4) press(wid, Mat::Earth, x, eave, 1, ground - eave + 1, -1);
    }
    press(wid, s.wall, left, eave, right - left + 1, 1, s.wall_tone - 1);
    // Roof, overhanging the walls by a pixel, with staggered rows of shingles.
    Part roof = fur(s.roof, s.roof_tone);
    roof.lo = 1;
    const int rid = c.part(roof);
    const double mid = s.w / 2.0;
    const double base_y = eave;
    if (s.gable)
        c.poly({1.0, base_y, mid - 1.0, 1.0, mid + 1.0, 1.0, s.w - 1.0, base_y});
    else
        c.poly({1.0, base_y, 1.0, 4.0, s.w - 1.0, 1.0, s.w - 1.0, base_y});
    for (int y = 4, row = 0; y < eave - 1; y += 3, ++row)
        for (int x = 1 + (row % 2) * 2; x < s.w - 1; x += 4) press(rid, s.roof, x, y, 3, 1, s.roof_tone - 1);
    if (s.awning)
        for (int x = 2; x < s.w - 1; x += 4) press(rid, Mat::Cream, x, 0, 2, eave, 0);
    if (s.loft && s.gable) {
        // A loft door under the ridge: trim on three sides round a dark opening.
        const int lx = static_cast<int>(mid) - 2, ly = std::max(3, s.roof_h - 6);
        const int lid = c.part(flat(s.trim, s.trim_tone + 1));
        c.rect(lx, ly, 4, 5);
        c.paint_rect(lid, Mat::Earth, lx + 1, ly + 1, 2, 4, -2);
        c.paint_rect(lid, Mat::Earth, lx + 1, ly + 1, 2, 1, -1);
    }
    // Door.
    const int door_w = s.door_w;
    const int dx = left + static_cast<int>(std::round((right - left + 1) * s.door_at)) - door_w / 2;
    const int dy = ground - s.door_h + 1;
    if (s.barn_door) {
        // Light trim round the door, a cross brace over its planks, the right leaf in shade.
        const int tid = c.part(flat(Mat::Cream, 0));
        c.rect(dx, dy, door_w, s.door_h);
        const int iw = door_w - 2, ih = s.door_h - 1;
        c.paint_rect(tid, Mat::Earth, dx + 1, dy + 1, iw / 2, ih, 0);
        c.paint_rect(tid, Mat::Earth, dx + 1 + iw / 2, dy + 1, iw - iw / 2, ih, -1);
        for (int i = 0; i < ih; ++i) {
            const int off = (i * (iw - 1) + (ih - 1) / 2) / std::max(1, ih - 1);
            c.paint_pixel(tid, Mat::Cream, dx + 1 + off, dy + 1 + i, 0);
            c.paint_pixel(tid, Mat::Cream, dx + iw - off, dy + 1 + i, 0);
        }
    } else {
        const int did = c.part(fur(Mat::Earth, -1));
        c.rect(dx, dy, door_w, s.door_h);
        c.paint_rect(did, Mat::Earth, dx + door_w - 1, dy, 1, s.door_h, -1);
        c.stamp(dx + door_w - 2, dy + s.door_h / 2, pal::kWheat2);
    }
    // Windows in the free wall on either side of the door, centred in it; the wider side takes the odd one.
    std::vector<int> xs;
    const int ww = s.window_w, wh = s.window_h;
    {
        struct Span {
            int a, b;  // free columns a..b-1
        };
        Span sides[2] = {{left + 1, dx - 1}, {dx + door_w + 1, right}};
        auto fits = [&](const Span& sp, int k) { return k == 0 || (sp.b - sp.a) >= k * (ww + 2); };
        const int wide = (sides[1].b - sides[1].a) > (sides[0].b - sides[0].a) ? 1 : 0;
        int count[2] = {s.windows / 2, s.windows / 2};
        count[wide] += s.windows % 2;
        for (int k = 0; k < 2; ++k)
            while (!fits(sides[k], count[k]) && count[k] > 0) {
                --count[k];
                if (fits(sides[1 - k], count[1 - k] + 1)) ++count[1 - k];
            }
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < count[k]; ++i) {
                const double step = (sides[k].b - sides[k].a) / static_cast<double>(count[k]);
                xs.push_back(sides[k].a + static_cast<int>(step * (i + 0.5) - ww / 2.0 + 0.5));
            }
    }
    const int wy = eave + std::max(2, (dy - eave - wh) / 2 + 1);
    for (int x : xs) {
        // A wooden frame, then the glass: a glint in its top-left corner, its bottom-right corner in shade.
        c.part(flat(s.trim, s.trim_tone, Line::None));
        c.rect(x - 1, wy - 1, ww + 2, wh + 2);
        c.part(flat(Mat::Blue, -1, Line::None));
        c.rect(x, wy, ww, wh);
        c.stamp(x, wy, pal::kBlue3);
        if (ww > 2) c.stamp(x + 1, wy, pal::kBlue2);
        c.stamp(x, wy + 1, pal::kBlue2);
        c.stamp(x + ww - 1, wy + wh - 1, pal::kBlue0);
    }
    for (const Paint& p : textures) c.paint_rect(p.id, p.mat, p.x, p.y, p.w, p.h, p.tone);
}

// A house on the sheet: the canvas is the sheet's size over the art pixel n.
Image house_picture(House s, int sheet_w, int sheet_h, int n) {
    s.w = sheet_w / n, s.h = sheet_h / n;
    ArtCanvas c(s.w, s.h);
    house(c, s);
    return on_sheet(c, sheet_w, sheet_h, n);
}

// Greenhouse: a glass house on a low stone wall, wooden glazing bars, seedlings behind the glass.
Image greenhouse() {
    const int n = 5, w = 128 / n, h = 96 / n;  // 25 x 19
    ArtCanvas c(w, h);
    const int st = c.part(fur(Mat::Grey, 0));
    c.rect(1, 14, w - 2, 4);
    Part glass = fur(Mat::Blue, 0);
    glass.lo = 0;
    const int g = c.part(glass);
    c.poly({1.0, 14.0, 1.0, 7.0, w / 2.0, 1.0, w - 1.0, 7.0, w - 1.0, 14.0});
    // The door goes in before the glass is painted: a paint recolours whatever part holds the pixel.
    const int d = c.part(fur(Mat::Earth, 0));
    c.rect(w / 2 - 1, 9, 3, 9);
    c.paint_rect(d, Mat::Earth, w / 2 + 1, 9, 1, 9, -1);
    // Seedlings in rows behind the glass, then the bars over them.
    for (int x = 2; x < w - 2; x += 4) c.paint_rect(g, Mat::Grass, x, 12, 3, 2, 0);
    for (int x = 3; x < w - 2; x += 8) c.paint_rect(g, Mat::Grass, x, 11, 2, 1, 1);
    for (int x = 4; x < w - 1; x += 4) c.paint_rect(g, Mat::Earth, x, 1, 1, 13, 0);
    c.paint_rect(g, Mat::Earth, 1, 7, w - 2, 1, 0);
    for (int y = 2; y < 7; ++y) {
        // The rafters follow the pitch: glazing bars run up to the ridge.
        c.paint_pixel(g, Mat::Earth, w / 2, y, 0);
    }
    for (int x = 4; x < w - 2; x += 5) c.paint_rect(st, Mat::Grey, x, 15, 1, 2, -1);
    c.paint_rect(st, Mat::Grey, 1, 14, w - 2, 1, 1);
    // Glints on two panes.
    c.stamp(6, 9, pal::kBlue3), c.stamp(7, 8, pal::kBlue3), c.stamp(18, 9, pal::kBlue3), c.stamp(19, 8, pal::kBlue3);
    return on_sheet(c, 128, 96, n);
}

// The windmill's tower: a tapering timber tower on a stone foot under a red cap, the hub at 0.618 of its
// height above the foot (the blades turn there).
Image windmill_tower() {
    const int n = 6, w = 120 / n, h = 165 / n;  // 20 x 27, standing on the sheet's bottom edge
    ArtCanvas c(w, h);
    const int t = c.part(fur(Mat::Earth, 1));
    c.poly({4.0, 22.0, 7.0, 8.0, 13.0, 8.0, 16.0, 22.0});
    const int cap = c.part(fur(Mat::Red, 0));
    c.poly({5.0, 9.0, 10.0, 2.0, 15.0, 9.0});
    // The door, and the stone plinth in front of the tower's foot.
    const int d = c.part(fur(Mat::Earth, -1));
    c.rect(8, 16, 4, 6);
    const int st = c.part(fur(Mat::Grey, 0));
    c.rect(3, 22, 14, 4);
    // The hub: the blades' centre sits at sheet row 165 - 0.618 x 165, art row 10 on this grid.
    c.part(fur(Mat::Grey, 1));
    c.rect(9, 9, 2, 2);
    // Textures last, once every part is in place (a paint recolours whatever part holds the pixel).
    for (int y = 11; y < 22; y += 3) c.paint_rect(t, Mat::Earth, 4, y, 12, 1, -1);
    c.paint_rect(t, Mat::Earth, 12, 8, 4, 14, 0);  // the shaded side, one tone down
    c.paint_rect(cap, Mat::Red, 10, 2, 5, 7, -1);
    c.paint_rect(d, Mat::Earth, 11, 16, 1, 6, -2);
    c.paint_rect(st, Mat::Grey, 3, 24, 14, 1, -1);
    for (int x = 6; x < 16; x += 4) c.paint_rect(st, Mat::Grey, x, 23, 1, 1, -1);
    for (int x = 4; x < 16; x += 4) c.paint_rect(st, Mat::Grey, x, 25, 1, 1, -1);
    return on_sheet(c, 120, 165, n);
}

// Four sails turning about the picture's centre.
Image windmill_blades() {
    const int n = 7, s = 144 / n;  // 20 x 20, centred on the sheet
    ArtCanvas c(s, s);
    const double cx = s / 2.0, cy = s / 2.0;
    for (int k = 0; k < 4; ++k) {
        const double a = k * 1.5707963 + 0.7853982;  // on the diagonals: clean stair-step edges
        const double ux = std::cos(a), uy = std::sin(a);
        c.part(fur(Mat::Earth, 0));
        c.line(cx, cy, cx + ux * 9.0, cy + uy * 9.0, 1.2);
        c.part(fur(Mat::Cream, 0, Line::Soft));
        const double px = -uy, py = ux;
        c.poly({cx + ux * 2.5 + px * 0.6, cy + uy * 2.5 + py * 0.6, cx + ux * 9.0 + px * 0.6, cy + uy * 9.0 + py * 0.6,
                cx + ux * 9.0 + px * 3.2, cy + uy * 9.0 + py * 3.2, cx + ux * 2.5 + px * 2.4, cy + uy * 2.5 + py * 2.4});
    }
    c.part(fur(Mat::Grey, 0));
    c.rect(9, 9, 2, 2);
    return on_sheet(c, 144, 144, n, false);
}

// The creek bridge: a plank deck with a rail on a stone arch, seen from the south.
Image creek_bridge() {
    const int n = 5, w = 176 / n, h = 112 / n;  // 35 x 22
    ArtCanvas c(w, h);
    const int st = c.part(fur(Mat::Grey, 0));
    c.poly({2.0, 21.0, 5.0, 9.0, w - 5.0, 9.0, w - 2.0, 21.0});
    c.carve_ellipse(w / 2.0, 22.0, 9.5, 7.5);
    // Stone courses with staggered joints: blocks, lit on top.
    for (int y = 12, row = 0; y < 21; y += 3, ++row) {
        c.paint_rect(st, Mat::Grey, 2, y, w - 4, 1, -1);
        for (int x = 4 + (row % 2) * 3; x < w - 3; x += 6) c.paint_rect(st, Mat::Grey, x, y + 1, 1, 2, -1);
    }
    const int deck = c.part(fur(Mat::Earth, 1));
    c.rect(1, 7, w - 2, 3);
    for (int x = 3; x < w - 1; x += 3) c.paint_rect(deck, Mat::Earth, x, 7, 1, 3, -1);
    c.part(fur(Mat::Earth, 0));
    c.rect(1, 3, w - 2, 1);
    for (int x = 1; x < w - 1; x += 8) c.rect(x, 2, 2, 5);
    c.rect(w - 3, 2, 2, 5);
    return on_sheet(c, 176, 112, n);
}

// The festival arch over the north gate: two posts under a curved beam, a banner hung from the beam on two
// cords with a rosette at its centre, and a string of pennants sagging from post to post below it.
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
    c.finish();
    Image a = c.image();
    // The cords from the beam's underside down to the banner's top corners.
    for (int x : {14, 25})
        for (int y = 5; y < 9; ++y)
            if (!a.at(x, y).a) a.set(x, y, pal::kEarth1);
    // The rosette: a gold heart in four red petals, lit on the top left.
    a.set(20, 10, pal::kRed2), a.set(19, 11, pal::kRed2), a.set(21, 11, pal::kRed1), a.set(20, 12, pal::kRed0);
    a.set(20, 11, pal::kWheat2);
    // The pennant string, sagging two pixels between the posts, with a pennant hanging every four pixels.
    const Rgba lit[3] = {pal::kRed2, pal::kWheat3, pal::kBlue2}, base[3] = {pal::kRed1, pal::kWheat2, pal::kBlue1};
    for (int x = 7; x <= 32; ++x) {
        const double t = (x - 7) / 25.0;
        const int y = 16 + static_cast<int>(std::round(2.0 * 4.0 * t * (1 - t)));
        a.set(x, y, pal::kEarth1);
        if ((x - 9) % 4 == 0 && x + 2 <= 31) {
            const int k = ((x - 9) / 4) % 3;
            a.set(x, y + 1, lit[k]), a.set(x + 1, y + 1, base[k]), a.set(x + 2, y + 1, base[k]);
            a.set(x + 1, y + 2, base[k]);
        }
    }
    return a.upscaled(4);
}

// The festival lantern post: a post with an arm, the lantern hanging 0.25 of the width right of the centre
// and 0.78 of the height up (the game lights its glow there).
Image lantern_post() {
    const int n = 7, w = 60 / n, h = 150 / n;  // 8 x 21: sheet column 45 is art column 6, row 33 art row 4
    ArtCanvas c(w, h);
    const int post = c.part(fur(Mat::Earth, 0));
    c.rect(1, 2, 2, 18);
    c.rect(1, 2, 5, 1);
    c.paint_rect(post, Mat::Earth, 2, 3, 1, 17, -1);
    c.part(fur(Mat::Earth, -1));
    c.rect(1, 18, 3, 2);
    const int lamp = c.part(fur(Mat::Wheat, 1));
    c.rect(5, 3, 2, 4);
    c.paint_rect(lamp, Mat::Dark, 5, 3, 2, 1, -1);
    c.paint_rect(lamp, Mat::Dark, 5, 6, 2, 1, -1);
    c.stamp(5, 4, pal::kWheat3);
    return on_sheet(c, 60, 150, n);
}

Image bunting() {
    const int n = 4, w = 120 / n, h = 36 / n;  // 30 x 9
    ArtCanvas c(w, h);
    c.part(fur(Mat::Earth, 0));
    c.rect(1, 1, 2, 7);
    c.rect(w - 3, 1, 2, 7);
    c.part(flat(Mat::Earth, -1));
    auto sag = [&](int x) { return 2 + static_cast<int>(std::round(1.6 * std::sin((x - 3) * 3.14159 / (w - 6)))); };
    for (int x = 3; x < w - 3; ++x) c.pixel(x, sag(x));
    static constexpr Mat kFlags[4] = {Mat::Red, Mat::Wheat, Mat::Blue, Mat::Cream};
    for (int i = 0; i < 6; ++i) {
        const int x = 5 + i * 4;
        const int y = sag(x) + 1;
        c.part(flat(kFlags[i % 4], 1, Line::Soft));
        c.rect(x - 1, y, 3, 2);
        c.pixel(x, y + 2);
    }
    return on_sheet(c, 120, 36, n);
}

// A barrel: staves lit from the left between two iron hoops.
Image barrel() {
    return scenery_px::on_sheet(pixel_rows({".oooo.",
                                             "o4433o",
                                             "oGGggo",
                                             "o3321o",
                                             "o3321o",
                                             "oGGggo",
                                             ".oooo."},
                                            {WENDLEBY_PROP_INKS}),
                                 24, 30, 4, true);
}

// Two slatted crates heaped with apples.
Image crates() {
    return scenery_px::on_sheet(pixel_rows({".oooo.oooo.",
                                             "opRpRopRpRo",
                                             "ordrdordrdo",
                                             "ooooooooooo",
                                             "o3332o3332o",
                                             "o0000o0000o",
                                             "o3332o3332o",
                                             "o2221o2221o",
                                             "ooooooooooo"},
                                            {WENDLEBY_PROP_INKS}),
                                 48, 36, 4, true);
}

// A wheelbarrow: the wheel in front, the tub, a leg and the handles rising to the right.
Image wheelbarrow() {
    const int n = 4;
    ArtCanvas c(60 / n, 42 / n);  // 15 x 10
    c.part(fur(Mat::Earth, 0));
    c.line(9.5, 5.5, 14.0, 3.0, 1.0);
    c.rect(9, 6, 1, 3);
    const int tub = c.part(fur(Mat::Earth, 1));
    c.poly({1.0, 3.0, 11.0, 3.0, 9.5, 7.0, 2.5, 7.0});
    c.paint_rect(tub, Mat::Earth, 1, 3, 10, 1, 1);
    c.part(fur(Mat::Grey, 0));
    c.rect(3, 6, 3, 3);
    c.stamp(4, 7, pal::kGrey0);
    return on_sheet(c, 60, 42, n);
}

// A signpost: an arrow board pointing along the road on a post.
Image signpost() {
    const int n = 4;
    ArtCanvas c(36 / n, 48 / n);  // 9 x 12
    const int post = c.part(fur(Mat::Earth, 0));
    c.rect(3, 4, 2, 7);
    c.paint_rect(post, Mat::Earth, 4, 4, 1, 7, -1);
    const int b = c.part(fur(Mat::Earth, 2));
    c.rect(1, 1, 5, 3);
    c.rect(6, 2, 1, 1);
    c.paint_rect(b, Mat::Earth, 2, 2, 3, 1, -2);
    return on_sheet(c, 36, 48, n);
}

// A well: a stone ring under a little red roof, the bucket hanging from the axle.
Image water_well() {
    const int n = 5;
    ArtCanvas c(64 / n, 84 / n);  // 12 x 16
    c.part(fur(Mat::Earth, 0));
    c.rect(2, 4, 1, 7);
    c.rect(9, 4, 1, 7);
    c.rect(2, 5, 8, 1);
    const int roof = c.part(fur(Mat::Red, 0));
    c.poly({0.5, 5.0, 5.0, 0.5, 7.0, 0.5, 11.5, 5.0});
    c.paint_rect(roof, Mat::Red, 6, 0, 6, 5, -1);
    c.part(fur(Mat::Wheat, 0));
    c.rect(5, 7, 2, 2);
    c.stamp(5, 6, pal::kEarth1);
    const int st = c.part(fur(Mat::Grey, 1));
    c.rect(1, 10, 10, 5);
    c.paint_rect(st, Mat::Grey, 1, 12, 10, 1, -1);
    c.paint_rect(st, Mat::Grey, 4, 11, 1, 1, -1), c.paint_rect(st, Mat::Grey, 8, 11, 1, 1, -1);
    c.paint_rect(st, Mat::Grey, 2, 13, 1, 1, -1), c.paint_rect(st, Mat::Grey, 6, 13, 1, 1, -1);
    return on_sheet(c, 64, 84, n);
}

// A trestle table: a light plank top on two legs.
Image table_picture() {
    const int n = 4;
    ArtCanvas c(48 / n, 30 / n);  // 12 x 7
    c.part(fur(Mat::Earth, 0));
    c.rect(2, 3, 1, 3);
    c.rect(9, 3, 1, 3);
    const int top = c.part(fur(Mat::Earth, 2));
    c.rect(1, 1, 10, 2);
    c.paint_rect(top, Mat::Earth, 5, 1, 1, 2, 1);
    return on_sheet(c, 48, 30, n);
}

// A rack of garden tools: a rake and a spade leaning on a rail between two posts. Neighbouring shapes sit
// one pixel apart, so they share a single outline.
Image rake_rack() {
    const int n = 4;
    ArtCanvas c(54 / n, 48 / n);  // 13 x 12
    c.part(fur(Mat::Earth, -1));
    c.rect(1, 5, 1, 6);
    c.rect(10, 5, 1, 6);
    c.rect(1, 5, 10, 1);
    for (int x : {3, 8}) {
        c.part(fur(Mat::Earth, 1, Line::Soft));
        c.rect(x, 2, 1, 9);
    }
    c.part(fur(Mat::Grey, 1));
    c.rect(1, 1, 5, 1);  // the rake's head and its outer teeth
    c.rect(1, 2, 1, 1), c.rect(5, 2, 1, 1);
    c.part(fur(Mat::Grey, 1));
    c.rect(7, 1, 3, 3);  // the spade's rounded blade
    c.carve_pixel(7, 1), c.carve_pixel(9, 1);
    return on_sheet(c, 54, 48, n);
}

// Three crates of produce: tomatoes, squash and radishes.
Image produce() {
    return scenery_px::on_sheet(pixel_rows({".ooo.ooo.ooo.",
                                             "opRroYHhoRpRo",
                                             "orrdoHhyorRro",
                                             "ooooooooooooo",
                                             "o332o332o332o",
                                             "o000o000o000o",
                                             "o221o221o221o",
                                             "ooooooooooooo"},
                                            {WENDLEBY_PROP_INKS}),
                                 60, 36, 4, true);
}

// The harvest stall: a striped awning on two posts over a counter of produce.
Image harvest_stand() {
    const int n = 4;
    ArtCanvas c(72 / n, 54 / n);  // 18 x 13
    c.part(fur(Mat::Earth, 0));
    c.rect(2, 4, 1, 8);
    c.rect(15, 4, 1, 8);
    const int top = c.part(fur(Mat::Red, 0));
    c.poly({0.5, 4.0, 2.0, 1.0, 16.0, 1.0, 17.5, 4.0});
    for (int x = 3; x < 17; x += 4) c.paint_rect(top, Mat::Cream, x, 0, 2, 4, 0);
    for (int k = 0; k < 3; ++k) {
        c.part(fur(k == 1 ? Mat::Wheat : Mat::Red, 0, Line::Soft));
        c.rect(4 + k * 4, 7, 3, 2);
    }
    const int counter = c.part(fur(Mat::Earth, 1));
    c.rect(1, 9, 16, 3);
    c.paint_rect(counter, Mat::Earth, 1, 10, 16, 1, -1);
    return on_sheet(c, 72, 54, n);
}

// The chicken coop: a small red house on stilts, its ramp running down from the hatch to the ground.
Image chicken_coop() {
    const int n = 6, w = 160 / n, h = 150 / n;  // 26 x 25
    ArtCanvas c(w, h);
    c.part(fur(Mat::Earth, 0));
    c.rect(5, 19, 2, 5);
    c.rect(18, 19, 2, 5);
    House s;
    s.w = w, s.h = 21, s.wall = Mat::Red, s.wall_tone = 1, s.roof = Mat::Earth, s.roof_tone = 0, s.roof_h = 7;
    s.planks = true, s.windows = 1, s.door_w = 3, s.door_h = 4, s.door_at = 0.72;
    house(c, s);
    const int ramp = c.part(fur(Mat::Earth, 1));
    c.line(18.0, 19.5, 24.0, 23.5, 1.4);
    for (int k = 0; k < 3; ++k) c.paint_pixel(ramp, Mat::Earth, 19 + k * 2, 20 + k * 1, -1);
    return on_sheet(c, 160, 150, n);
}

// Hay bales, two below and one on top, and a basket of wool beside them.
Image hay_wool() {
    const int n = 8, w = 150 / n, h = 108 / n;  // 18 x 13
    ArtCanvas c(w, h);
    const int xs[3] = {1, 7, 4}, ys[3] = {8, 8, 4};
    for (int k = 0; k < 3; ++k) {
        const int id = c.part(fur(Mat::Wheat, 1));
        c.rect(xs[k], ys[k], 6, 4);
        c.paint_rect(id, Mat::Earth, xs[k] + 1, ys[k], 1, 4, 1);
        c.paint_rect(id, Mat::Earth, xs[k] + 4, ys[k], 1, 4, 1);
    }
    const int b = c.part(fur(Mat::Earth, 0));
    c.rect(13, 9, 4, 3);
    c.paint_rect(b, Mat::Earth, 13, 10, 4, 1, 1);
    c.part(wool());
    c.rect(13, 7, 4, 2);
    c.rect(14, 6, 2, 1);
    return on_sheet(c, 150, 108, n);
}

// The milk rack: a little open shed, churns on its shelf and two more on the ground.
Image milk_rack() {
    const int n = 7, w = 144 / n, h = 120 / n;  // 20 x 17
    ArtCanvas c(w, h);
    c.part(fur(Mat::Earth, 0));
    c.rect(2, 4, 1, 12);
    c.rect(17, 4, 1, 12);
    const int roof = c.part(fur(Mat::Earth, 1));
    c.poly({0.5, 4.0, 2.0, 1.0, 18.0, 1.0, 19.5, 4.0});
    c.paint_rect(roof, Mat::Earth, 1, 2, 18, 1, -1);
    c.part(fur(Mat::Earth, 2));
    c.rect(3, 9, 14, 1);
    auto churn = [&](int x, int y) {
        const int id = c.part(fur(Mat::Grey, 1));
        c.rect(x, y + 1, 3, 3);
        c.rect(x + 1, y, 1, 1);
        c.paint_rect(id, Mat::Grey, x, y + 2, 3, 1, -1);
    };
    for (int k = 0; k < 3; ++k) churn(4 + k * 4, 5);
    churn(6, 12);
    churn(11, 12);
    return on_sheet(c, 144, 120, n);
}

// Two rows of carrot tops on dug earth, their orange shoulders showing.
Image carrot_patch() {
    const int n = 8, w = 140 / n, h = 84 / n;  // 17 x 10
    ArtCanvas c(w, h);
    const int e = c.part(fur(Mat::Earth, 0));
    c.rect(1, 4, 15, 5);
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 4; ++k) {
            const int x = 1 + k * 4 + row * 2, y = 2 + row * 3;
            if (x + 3 > w - 1) continue;
            // A tuft of three leaves over the carrot's shoulder.
            const int leaf = c.part(fur(Mat::Grass, 0, Line::Soft));
            c.rect(x, y, 3, 1);
            c.rect(x + 1, y + 1, 1, 1);
            c.paint_pixel(leaf, Mat::Grass, x, y, 1);
            c.stamp(x + 1, y + 2, pal::kRed1);
        }
    c.paint_rect(e, Mat::Earth, 1, 6, 15, 1, -1);  // a furrow, pressed in after the leaves over it
    return on_sheet(c, 140, 84, n);
}

}  // namespace

void add_scenery_buildings(Painters& p) {
    p.add("assets/qinghe/buildings/building_cottage.png", [] {
        House s;
        s.wall = Mat::Cream, s.roof = Mat::Red, s.roof_h = 12, s.windows = 2, s.door_h = 7;
        s.chimney_x = 24;  // the chimney's top at 78 % across
        s.door_at = 0.45;
        // The light comes from the top left: only the left slope's rim catches it, the right slope's rim
        // keeps the roof's base tone.
        Image out = house_picture(s, 124, 112, 4);
        const int n = 4, right_slope = 124 / n / 2 + 1;
        for (int y = 0; y < (s.roof_h + 1) * n; ++y)
            for (int x = right_slope * n; x < out.width(); ++x)
                if (out.at(x, y) == pal::kRed2) out.set(x, y, pal::kRed1);
        return out;
    });
    p.add("assets/qinghe/buildings/building_barn.png", [] {
        House s;
        s.wall = Mat::Red, s.wall_tone = 0, s.roof = Mat::Grey, s.roof_tone = -1, s.roof_h = 11;
        s.planks = true, s.barn_door = true, s.door_w = 9, s.door_h = 9, s.windows = 2, s.loft = true;
        s.trim = Mat::Cream, s.trim_tone = 0;
        return house_picture(s, 160, 136, 5);
    });
    p.add("assets/wendleby_layout/road_house.png", [] {
        House s;
        s.wall = Mat::Cream, s.wall_tone = -1, s.roof = Mat::Blue, s.roof_h = 9, s.windows = 2, s.door_h = 6;
        s.door_at = 0.3;
        return house_picture(s, 136, 112, 5);
    });
    p.add("assets/wendleby_layout/timber_home.png", [] {
        House s;
        s.wall = Mat::Cream, s.wall_tone = 1, s.roof = Mat::Earth, s.roof_h = 10, s.timber = true;
        s.windows = 2, s.door_h = 6;
        return house_picture(s, 128, 120, 5);
    });
    p.add("assets/wendleby_layout/tool_shed.png", [] {
        House s;
        s.wall = Mat::Earth, s.wall_tone = 1, s.roof = Mat::Grey, s.roof_h = 5, s.gable = false;
        s.planks = true, s.windows = 1, s.door_at = 0.7, s.door_h = 6;
        return house_picture(s, 96, 88, 5);
    });
    p.add("assets/wendleby_layout/granary.png", [] {
        House s;
        s.wall = Mat::Wheat, s.wall_tone = 0, s.roof = Mat::Red, s.roof_h = 10, s.planks = true;
        s.windows = 0, s.loft = true, s.door_h = 7;
        return house_picture(s, 96, 120, 5);
    });
    p.add("assets/wendleby_layout/workshop.png", [] {
        House s;
        s.wall = Mat::Earth, s.wall_tone = 2, s.roof = Mat::Red, s.roof_tone = -1, s.roof_h = 7;
        s.gable = false, s.planks = true, s.windows = 2, s.barn_door = true, s.door_w = 7, s.door_h = 7, s.door_at = 0.55;
        s.chimney_x = 5;
        return house_picture(s, 128, 104, 5);
    });
    p.add("assets/wendleby_layout/pump_house.png", [] {
        House s;
        s.wall = Mat::Grey, s.wall_tone = 1, s.roof = Mat::Blue, s.roof_tone = -1, s.roof_h = 8;
        s.stone = true, s.windows = 0, s.door_h = 6;
        return house_picture(s, 88, 104, 5);
    });
    p.add("assets/wendleby_layout/stone_shed.png", [] {
        House s;
        s.wall = Mat::Grey, s.wall_tone = 0, s.roof = Mat::Earth, s.roof_h = 8, s.stone = true;
        s.windows = 2, s.door_h = 7, s.door_w = 5;
        return house_picture(s, 80, 64, 3);
    });
    p.add("assets/wendleby_layout/hay_barn.png", [] {
        House s;
        s.wall = Mat::Earth, s.wall_tone = 1, s.roof = Mat::Red, s.roof_h = 10, s.planks = true;
        s.barn_door = true, s.door_w = 9, s.door_h = 9, s.windows = 0, s.loft = true;
        return house_picture(s, 144, 128, 5);
    });
    p.add("assets/wendleby_layout/red_barn.png", [] {
        House s;
        s.wall = Mat::Red, s.wall_tone = 1, s.roof = Mat::Earth, s.roof_tone = -1, s.roof_h = 12;
        s.planks = true, s.barn_door = true, s.door_w = 9, s.door_h = 9, s.windows = 2, s.loft = true;
        s.trim = Mat::Cream, s.trim_tone = 0;
        return house_picture(s, 160, 136, 5);
    });
    p.add("assets/wendleby_layout/market_shed.png", [] {
        House s;
        s.wall = Mat::Cream, s.wall_tone = 0, s.roof = Mat::Red, s.roof_tone = 1, s.roof_h = 6;
        s.gable = false, s.awning = true, s.windows = 2, s.door_w = 6, s.door_h = 5, s.door_at = 0.5;
        return house_picture(s, 128, 96, 5);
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
