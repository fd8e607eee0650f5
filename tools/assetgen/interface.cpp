// The interface textures: nine-patch faces (their drawing stays inside the cut margins, the middle is one
// flat colour so stretching never smears it), the beat gems, the medal frame and the mouse cursor.
#include <cmath>

#include "painters.hpp"
#include "rig.hpp"
#include "sheet.hpp"

namespace wendleby::assetgen {

namespace {

// A bevelled face: outline, a lit top row, a shaded bottom band, corners rounded by one pixel.
Image face(int w, int h, Rgba outline, Rgba top, Rgba fill, Rgba right, Rgba bottom, int bottom_rows) {
    Image img(w, h);
    img.fill_rect(1, 1, w - 2, h - 2, fill);
    img.fill_rect(1, 1, w - 2, 1, top);
    img.fill_rect(w - 2, 2, 1, h - 3, right);
    img.fill_rect(1, h - 1 - bottom_rows, w - 2, bottom_rows, bottom);
    img.fill_rect(1, 0, w - 2, 1, outline);
    img.fill_rect(1, h - 1, w - 2, 1, outline);
    img.fill_rect(0, 1, 1, h - 2, outline);
    img.fill_rect(w - 1, 1, 1, h - 2, outline);
    img.set(1, 1, outline);
    img.set(w - 2, 1, outline);
    img.set(1, h - 2, outline);
    img.set(w - 2, h - 2, outline);
    return img;
}

Image panel_paper() {
    using namespace pal;
    return face(24, 24, kGrey0, kCream3, kCream3, kCream2, kCream1, 2);
}

// The wood face (pressed buttons, the boot bar): a sunk board framed by four planks, mitred at the corners,
// with grain dashes along each plank. The planks lie inside the 4-px cut, so the centre stays one flat tone;
// a stretched edge only draws its grain out longer. Shaded as a well: the top and left planks face away from
// the light, the bottom and right ones towards it. Grey, so the game's tint gives the wood its colour.
Image panel_wood() {
    using namespace pal;
    const int s = 24;
    Image img = face(s, s, kGrey0, kGrey3, kGrey3, kGrey3, kGrey3, 1);
    // Plank tones from the outline inwards, the grain tone, and where along the plank its dashes run.
    struct Plank {
        Rgba tone[3];
        Rgba grain;
    };
    const Plank shaded{{kGrey1, kGrey2, kGrey2}, kGrey1};
    const Plank lit{{kGrey2, kGrey3, kCream3}, kGrey2};
    auto dash = [](int depth, int along) {
        return (depth == 1 && along >= 6 && along <= 10) || (depth == 2 && along >= 13 && along <= 17);
    };
    for (int y = 1; y < s - 1; ++y)
        for (int x = 1; x < s - 1; ++x) {
            const int d[4] = {y - 1, s - 2 - y, x - 1, s - 2 - x};  // top, bottom, left, right
            int side = 0;
            for (int k = 1; k < 4; ++k)
                if (d[k] < d[side]) side = k;
            const int depth = d[side];
            if (depth > 2) continue;
            int ties = 0;
            for (int k = 0; k < 4; ++k) ties += d[k] == depth;
            if (ties > 1) {  // the mitre where two planks meet
                img.set(x, y, kGrey0);
                continue;
            }
            const Plank& pl = side == 0 || side == 2 ? shaded : lit;
            const int along = side < 2 ? x : y;
            img.set(x, y, dash(depth, along) ? pl.grain : pl.tone[depth]);
        }
    for (auto [x, y] : {std::pair{1, 1}, {s - 2, 1}, {1, s - 2}, {s - 2, s - 2}}) img.set(x, y, kGrey0);
    return img;
}

// The light button is raised: a lit top row and left column, a shaded right column and a 2-px bottom edge.
Image btn_light() {
    using namespace pal;
    Image img = face(24, 24, kGrey0, kCream3, kGrey3, kGrey2, kGrey2, 2);
    img.fill_rect(2, 22, 20, 1, kGrey1);
    img.fill_rect(1, 2, 1, 18, kCream3);
    return img;
}

// The dark button is pressed in: a 2-px shadow under its top edge and down its left side, a lit lip at the
// bottom.
Image btn_dark() {
    using namespace pal;
    Image img = face(24, 24, kBrownBlack, kGrey0, kGrey2, kGrey2, kGrey3, 1);
    img.fill_rect(1, 2, 22, 1, kGrey1);
    img.fill_rect(1, 2, 1, 20, kGrey1);
    img.set(1, 1, kBrownBlack);
    img.set(22, 1, kBrownBlack);
    img.set(1, 22, kBrownBlack);
    img.set(22, 22, kBrownBlack);
    return img;
}

// The modal panel: paper inside a forest-green frame with a gold line and gold corner studs.
Image panel_modal() {
    using namespace pal;
    const int s = 48;
    Image img(s, s);
    auto band = [&](int inset, Rgba c) { img.fill_rect(inset, inset, s - 2 * inset, s - 2 * inset, c); };
    band(0, kInk);
    band(1, kForestDark);
    band(2, kGrass1);
    band(3, kForestDark);
    band(4, kGold);
    band(5, kInk);
    band(6, kPaperDim);
    band(7, kPaper);
    // Lit top rows of the frame, rounded outer corners.
    img.fill_rect(2, 2, s - 4, 1, kGrass2);
    for (auto [x, y] : {std::pair{0, 0},
                        {1, 0},
                        {0, 1},
                        {s - 1, 0},
                        {s - 2, 0},
                        {s - 1, 1},
                        {0, s - 1},
                        {1, s - 1},
                        {0, s - 2},
                        {s - 1, s - 1},
                        {s - 2, s - 1},
                        {s - 1, s - 2}})
        img.set(x, y, kClear);
    img.set(1, 1, kInk);
    img.set(s - 2, 1, kInk);
    img.set(1, s - 2, kInk);
    img.set(s - 2, s - 2, kInk);
    // Gold studs in the corners of the frame.
    for (auto [x, y] : {std::pair{2, 2}, {s - 5, 2}, {2, s - 5}, {s - 5, s - 5}}) {
        img.fill_rect(x, y, 3, 3, kWheat1);
        img.set(x, y, kGoldBright);
        img.set(x + 2, y + 2, kWheat0);
    }
    return img;
}

// The ribbon: a dark red band in front, a swallow-tailed end behind it at each side, hanging two pixels
// lower, with a fold wedge where it tucks under the band's corner. Both ends lie wholly inside the 16-px side
// slices; the ribbon is always shown at its own height, so they are never stretched, and the middle slice
// that stretches across is one flat band.
Image banner_ribbon() {
    using namespace pal;
    const int w = 64, h = 24;
    Image img(w, h);
    auto both = [&](int x, int y, Rgba c) {
        img.set(x, y, c);
        img.set(w - 1 - x, y, c);
    };
    // The band: outline, a lit top row, flat red, outline.
    for (int x = 8; x < w / 2; ++x) {
        both(x, 0, kBrownBlack);
        both(x, 1, kRed1);
        for (int y = 2; y < 21; ++y) both(x, y, kRed0);
        both(x, 21, kBrownBlack);
    }
    for (int y = 0; y < 22; ++y) both(8, y, kBrownBlack);
    // The tails: rows 3 to 23, the notch deepest (4 px) at their middle row.
    for (int y = 3; y < h; ++y) {
        const int notch =
            (y == 3 || y == h - 1) ? 0 : static_cast<int>(std::lround(4 - std::abs(y - 13) * 0.45));
        for (int x = std::max(notch, 0); x < 8; ++x) {
            Rgba c = kRed1;
            if (y == 3 || y == h - 1 || x == notch)
                c = kBrownBlack;
            else if (y == 4)
                c = kRed2;
            else if (y == h - 2 || x == 7)
                c = kRed0;
            both(x, y, c);
        }
    }
    // The fold under the band's corner, and the tail's bottom edge running under it.
    both(8, 22, kRed0);
    both(9, 22, kRed0);
    both(10, 22, kBrownBlack);
    for (int x = 8; x <= 10; ++x) both(x, 23, kBrownBlack);
    return img;
}

Image gem(bool on) {
    using namespace pal;
    Image img(9, 9);
    static constexpr const char* kShape[9] = {"..xxxxx..", ".xxxxxxx.", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                              "xxxxxxxxx", "xxxxxxxxx", ".xxxxxxx.", "..xxxxx.."};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            if (kShape[y][x] != 'x') continue;
            const bool edge = x == 0 || y == 0 || x == 8 || y == 8 || kShape[y][x - 1] != 'x' ||
                              kShape[y][x + 1] != 'x' || kShape[y - 1][x] != 'x' || kShape[y + 1][x] != 'x';
            Rgba c;
            if (edge)
                c = kGrey0;
            else if (on)
                c = (x + y <= 5) ? kCream3 : (x + y >= 10 ? kGrey2 : kGrey3);
            else
                c = (x + y <= 5) ? kGrey2 : (x + y >= 10 ? kGrey0 : kGrey1);
            img.set(x, y, c);
        }
    if (on) {
        img.set(2, 2, kCream3);
        img.set(3, 2, kCream3);
        img.set(2, 3, kCream3);
    }
    return img;
}

// A gold ring round a dark green well that holds the star, `n` pixels across (20, and 18 for the places that
// show it smaller). The ring is shaded in clean arcs by the light from the top left, never speckled: bright
// gold on the lit side, the deep tone on the far side; a rim line round the well sinks it.
Image medal_frame(int n) {
    using namespace pal;
    Image img(n, n);
    const double c0 = n / 2.0, k = n / 20.0, ro = 10.0 * k, ri = 6.8 * k;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double dx = x + 0.5 - c0, dy = y + 0.5 - c0, d = std::sqrt(dx * dx + dy * dy);
            // How squarely the ring faces the light, from 1 (top left) to -1 (bottom right).
            const double lit = d > 0 ? -(dx + dy) / (d * std::sqrt(2.0)) : 0;
            Rgba c = kClear;
            if (d <= ro) c = kBrownBlack;
            if (d <= ro - 1) {
                // A rounded rim: a bright arc along its crest on the lit side, the deep tone along its outer
                // edge on the far side, the two middle golds between.
                const double crest = (d - ri) / (ro - 1 - ri);  // 0 at the well, 1 at the outer edge
                if (lit > 0.25)
                    c = crest < 0.8 ? kGoldBright : kWheat2;
                else if (lit > -0.35)
                    c = kWheat2;
                else
                    c = crest > 0.45 ? kWheat0 : kWheat1;
            }
            if (d <= ri) c = lit > 0.2 ? kWheat0 : kWheat1;
            if (d <= ri - 0.8) c = dy > 3 * k ? kInk : kForestDark;
            img.set(x, y, c);
        }
    return img;
}

// The arrow cursor, 16 x 16 art pixels at 2 x 2; its tip is the art pixel (1, 1), sheet pixel (2, 2).
Image cursor() {
    ArtCanvas c(16, 16);
    Part p = fur(Mat::Cream, 1, Line::Hard);
    p.lo = 1;
    p.hi = 0;
    p.hi_left = 0;
    c.part(p);
    c.grid(2, 2,
           {
               "x.........",
               "xx........",
               "xxx.......",
               "xxxx......",
               "xxxxx.....",
               "xxxxxx....",
               "xxxxxxx...",
               "xxxx......",
               "xx.xx.....",
               "x..xx.....",
               "....xx....",
               "....xx....",
           });
    // The tip: the outline pixel at (1, 1) is the hot spot.
    c.stamp(1, 1, pal::kBrownBlack);
    c.finish();
    Image art = c.image();
    Image sheet(32, 32);
    place(sheet, art, 0, 0, 2);
    return sheet;
}

}  // namespace

void add_interface(Painters& p) {
    p.add("assets/ui/panel_paper.png", panel_paper);
    p.add("assets/ui/panel_wood.png", panel_wood);
    p.add("assets/ui/btn_light.png", btn_light);
    p.add("assets/ui/btn_dark.png", btn_dark);
    p.add("assets/ui/panel_modal.png", panel_modal);
    p.add("assets/ui/banner_ribbon.png", banner_ribbon);
    p.add("assets/ui/beat_gem_on.png", [] { return gem(true); });
    p.add("assets/ui/beat_gem_off.png", [] { return gem(false); });
    p.add("assets/ui/medal_frame.png", [] { return medal_frame(20); });
    p.add("assets/ui/medal_frame_18.png", [] { return medal_frame(18); });
    p.add("assets/ui/cursor_pixel.png", cursor);
}

}  // namespace wendleby::assetgen
