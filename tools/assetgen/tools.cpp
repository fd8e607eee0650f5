// The four tool strips (24 x 24 frames: rest, light strike, wind-up, heavy strike) and the gift pictures
// that sit on the field (the scarecrow lure and a honey patch).
#include <utility>
#include <cmath>

#include "painters.hpp"
#include "rig.hpp"
#include "sheet.hpp"
#include "sketch.hpp"

namespace wendleby::assetgen {

namespace {

Part skin(int tone = 1) {
    Part p = fur(Mat::Earth, tone, Line::Soft);
    p.lo = 1;
    return p;
}

// An open hand, fingers up. `tilt` leans the fingers, `squash` flattens it into a slap, `curl` bends the
// fingers back for the wind-up. Kept inside x 3-21, y 1-19 at rest.
void hand(ArtCanvas& c, double x, double y, double tilt, double squash, double curl) {
    const double px = x, py = y;
    Part sleeve = fur(Mat::Blue, 0, Line::Hard);
    c.part(sleeve);
    c.rect(static_cast<int>(px - 4), static_cast<int>(py + 5 - squash), 8, 2);
    c.part(skin());
    c.ellipse(px, py, 5.2 + squash * 0.6, 5.0 - squash);
    c.select(c.current());
    static constexpr double kFx[4] = {-3.6, -1.2, 1.2, 3.6};
    static constexpr double kLen[4] = {5.5, 7.0, 6.6, 5.0};
    for (int i = 0; i < 4; ++i) {
        c.part(skin());
        const double fx = px + kFx[i] * (1 + squash * 0.15), fy = py - 2;
        const double len = (kLen[i] - curl) * (1 - squash * 0.12);
        c.line(fx, fy, fx + tilt * len, fy - len, 2.4);
    }
    c.part(skin());
    c.line(px - 4.5, py + 1, px - 8 + tilt * 2, py - 3 + squash, 2.6);
}

Image hand_frame(int f) {
    ArtCanvas c(24, 24);
    switch (f) {
        case 0:
            hand(c, 13.5, 12.0, 0.0, 0.0, 0.0);
            break;
        case 1:
            hand(c, 13.0, 12.0, 0.35, 0.8, 0.0);
            break;
        case 2:
            hand(c, 12.5, 10.0, -0.3, 0.0, 1.6);
            break;
        default:
            hand(c, 12.0, 13.0, 0.1, 2.2, 0.0);
            break;
    }
    c.finish();
    return c.image();
}

// A coiled rope with its loop. `phase` turns the loop; `pull` stretches it taut.
Image lasso_frame(int f) {
    ArtCanvas c(24, 24);
    Part rope = fur(Mat::Wheat, 0, Line::Hard);
    rope.lo = 1;
    const int id = c.part(rope);
    auto ring = [&](double cx, double cy, double rx, double ry, double w) {
        for (int i = 0; i < 48; ++i) {
            const double a0 = 6.283185307 * i / 48, a1 = 6.283185307 * (i + 1) / 48;
            c.line(cx + std::cos(a0) * rx, cy + std::sin(a0) * ry, cx + std::cos(a1) * rx,
                   cy + std::sin(a1) * ry, w);
        }
    };
    if (f == 1) {
        ring(12, 10, 9.5, 5.5, 2.0);
        c.line(18, 14, 21, 21, 2.0);
    } else if (f == 2) {
        ring(8, 12, 5.5, 7.5, 2.0);
        c.line(13, 12, 22, 11, 2.0);
    } else {
        ring(12, 13, 9.0, 7.5, 2.0);
        ring(12, 13, 6.0, 4.8, 1.6);
        c.line(17, 18, 21, 22, 2.0);
    }
    // The twist: a regular diagonal tick every third pixel along the rope.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if ((x + y) % 3 == 0) c.paint_pixel(id, Mat::Wheat, x, y, -1);
    // The knot.
    c.part(fur(Mat::Earth, 1, Line::Hard));
    if (f == 2)
        c.ellipse(13.5, 12.0, 1.6, 1.6);
    else if (f == 1)
        c.ellipse(18.5, 14.5, 1.6, 1.6);
    else
        c.ellipse(17.5, 18.5, 1.7, 1.7);
    c.finish();
    return c.image();
}

// Sheep shears: two long steel blades pointing up and right from a spring bow with red grips. `open`
// spreads the blades apart.
Image shears_frame(int f) {
    ArtCanvas c(24, 24);
    static constexpr double kOpen[4] = {0.22, 0.0, 0.5, 0.05};
    const double open = kOpen[f & 3];
    const double reach = f == 3 ? 1.5 : 0.0;
    Part steel = fur(Mat::Grey, 1, Line::Hard);
    steel.lo = 1;
    const Part grip = fur(Mat::Red, 1, Line::Hard);
    // The bow joins the two grips at the bottom left.
    c.part(fur(Mat::Grey, 0, Line::Hard));
    c.line(3.5, 17.5, 3.5, 21.0, 1.4);
    c.line(3.5, 21.0, 7.0, 21.0, 1.4);
    auto blade = [&](double angle, bool upper) {
        const double px = 8.0, py = 15.0;  // pivot
        const double dx = std::cos(angle), dy = std::sin(angle);
        const double nx = -dy, ny = dx;
        const double len = 13.5 + reach;
        c.part(grip);
        c.line(px - dx * 2, py - dy * 2, upper ? 3.5 : 7.0, upper ? 17.5 : 21.0, 2.6);
        c.part(steel);
        // Broad at the pivot and still two pixels wide near the tip, so the blade never thins to nothing.
        c.poly({px + nx * 2.0, py + ny * 2.0, px + dx * len + nx * 0.8, py + dy * len + ny * 0.8,
                px + dx * len - nx * 0.4, py + dy * len - ny * 0.4, px - nx * 1.6, py - ny * 1.6});
    };
    blade(-0.785 - open, true);
    blade(-0.785 + open, false);
    c.stamp(8, 15, pal::kGrey0);
    c.finish();
    return c.image();
}

// The right palm of the twin palms: a leather work glove with parted fingers and a cream cuff.
Image gloves_frame(int f) {
    ArtCanvas c(24, 24);
    static constexpr double kTilt[4] = {0.0, 0.4, -0.35, 0.0};
    static constexpr double kSquash[4] = {0.0, 0.6, 0.0, 1.8};
    const double t = kTilt[f & 3], q = kSquash[f & 3];
    const double x = 12, y = f == 2 ? 9.5 : 11.0;
    Part mitt = fur(Mat::Earth, 0, Line::Hard);
    mitt.lo = 2;
    Part cuff = fur(Mat::Cream, 0, Line::Hard);
    c.part(cuff);
    c.rect(static_cast<int>(x - 4 + t * 3), static_cast<int>(y + 6 - q), 9, 3);
    const int m = c.part(mitt);
    c.ellipse(x + t * 2, y - 1 + q * 0.5, 5.5 + q * 0.5, 6.5 - q);
    c.line(x - 5 + t, y + 1, x - 8 + t * 2, y - 3 + q, 3.0);
    // Three notches part the four fingers at the top of the glove.
    const int top = static_cast<int>(std::floor(y - 1 + q * 0.5 - (6.5 - q) + 0.5));
    for (int i = -1; i <= 1; ++i) c.carve_rect(static_cast<int>(x + t * 2) + i * 2, top, 1, 3 - (q > 1 ? 1 : 0));
    c.paint_ellipse(m, Mat::Earth, x + 1 + t * 2, y + 0.5 + q * 0.5, 2.2, 2.0 - q * 0.3, 1);
    c.finish();
    return c.image();
}

Image tool_sheet(std::string_view path, Image (*frame)(int)) {
    const AssetSpec& spec = spec_of(path);
    return build_sheet(spec, [&](int, int f, const CellFit&) { return frame(f); });
}

// The gift pictures are drawn at two sheet pixels per art pixel (the game shows them at the workday zoom,
// so one art pixel covers at least one stage pixel), by hand like the partners.
constexpr int kGiftPx = 2;

// The scarecrow lure, 10 x 12 art pixels: a brimmed hat, a sack face with two button eyes, the patched
// shirt stretched along the cross-bar with straw at the cuffs and the hem, on its post.
Image scarecrow() {
    static constexpr Ink kInks[] = {{'s', pal::kEarth1}, {'d', pal::kEarth2}, {'c', pal::kCream1},
                                    {'k', pal::kBrownBlack}, {'u', pal::kBlue1}, {'r', pal::kRed1},
                                    {'e', pal::kWheat2}, {'Y', pal::kWheat1}};
    Sketch s(10, 12, kInks);
    s.put(1, 1,
          {"..ssss..",  //
           "dddddddd",  //
           ".cccccc.",  //
           ".ckcckc.",  //
           "euuuuuue",  //
           ".euruue.",  //
           "..uuuu..",  //
           "..eYYe..",  //
           "...ds...",  //
           "...ds..."});
    return s.outlined(pal::kBrownBlack).upscaled(kGiftPx);
}

// A honey patch, 12 x 12 art pixels: a flat golden puddle with a lobed rim, a bead of honey beside it and
// a curved shine on the lit side (the game shows it faint). A clean shade along the lower rim, no dither.
Image honey() {
    static constexpr Ink kInks[] = {{'y', pal::kWheat3}, {'e', pal::kWheat2}, {'Y', pal::kWheat1}};
    Sketch s(12, 12, kInks);
    s.put(0, 4,
          {"...eeeee....",  //
           ".eyyeeeeeY..",  //
           "eyeeeeeeeeY.",  //
           ".eeeeeeeeYY.",  //
           "..YYeeeYYY..",  //
           "....YYYY.ee.",  //
           ".........YY."});
    return s.outlined(pal::kWheat0).upscaled(kGiftPx);
}

}  // namespace

void add_tools(Painters& p) {
    p.add("assets/tools/tool_hand_sheet.png",
          [] { return tool_sheet("assets/tools/tool_hand_sheet.png", hand_frame); });
    p.add("assets/tools/tool_lasso_sheet.png",
          [] { return tool_sheet("assets/tools/tool_lasso_sheet.png", lasso_frame); });
    p.add("assets/tools/tool_shears_sheet.png",
          [] { return tool_sheet("assets/tools/tool_shears_sheet.png", shears_frame); });
    p.add("assets/tools/tool_gloves_sheet.png",
          [] { return tool_sheet("assets/tools/tool_gloves_sheet.png", gloves_frame); });
    p.add("assets/vfx/gift_scarecrow.png", scarecrow);
    p.add("assets/vfx/gift_honey.png", honey);
}

}  // namespace wendleby::assetgen
