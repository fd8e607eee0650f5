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

// Pressed faces: sunk, so the dark band is at the top.
Image panel_wood() {
    using namespace pal;
    Image img = face(24, 24, kGrey0, kGrey1, kGrey3, kGrey3, kGrey3, 1);
    img.fill_rect(2, 2, 20, 1, kGrey2);
    img.fill_rect(1, 22, 22, 1, kCream3);
    img.set(1, 22, kGrey0);
    img.set(22, 22, kGrey0);
    return img;
}

Image btn_light() {
    using namespace pal;
    return face(24, 24, kGrey0, kCream3, kGrey3, kGrey3, kGrey2, 2);
}

Image btn_dark() {
    using namespace pal;
    return face(24, 24, kBrownBlack, kGrey3, kGrey2, kGrey2, kGrey1, 2);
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

// The ribbon: dark red, swallow-tailed ends folded back inside the 16-px side margins.
Image banner_ribbon() {
    using namespace pal;
    const int w = 64, h = 24;
    Image img(w, h);
    // Middle band (stretched both ways): flat.
    img.fill_rect(8, 0, w - 16, h, kRed0);
    img.fill_rect(8, 0, w - 16, 1, kBrownBlack);
    img.fill_rect(8, 1, w - 16, 1, kRed1);
    img.fill_rect(8, h - 2, w - 16, 1, kBrownBlack);
    img.fill_rect(8, h - 1, w - 16, 1, kClear);
    // The tails: each a notched end behind a fold.
    for (int side = 0; side < 2; ++side) {
        for (int y = 2; y < h - 2; ++y) {
            const int notch = 4 - std::abs(y - h / 2) / 2;
            for (int x = 0; x < 10; ++x) {
                const int xx = side ? w - 1 - x : x;
                if (x < notch) continue;
                Rgba c = x == notch ? kBrownBlack : (x < 8 ? kRed1 : kBrownBlack);
                if (y == 2 || y == h - 3) c = kBrownBlack;
                if (x > notch && x < 8 && y == 3) c = kRed2;
                img.set(xx, y, c);
            }
        }
        // Fold shadow where the tail tucks behind the band.
        for (int y = 1; y < h - 2; ++y) img.set(side ? w - 9 : 8, y, kBrownBlack);
        for (int y = 2; y < h - 3; ++y) img.set(side ? w - 10 : 9, y, kDangerInk);
    }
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

// A gold ring with laurel notches around a dark green well that holds the star, `n` pixels across (20,
// and 18 for the places that show it smaller).
Image medal_frame(int n) {
    using namespace pal;
    Image img(n, n);
    const double c0 = n / 2.0, k = n / 20.0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double dx = x + 0.5 - c0, dy = y + 0.5 - c0, d = std::sqrt(dx * dx + dy * dy);
            Rgba c = kClear;
            if (d <= 10.0 * k) c = kBrownBlack;
            if (d <= 10.0 * k - 1) c = (dx + dy < -3 * k) ? kGoldBright : (dx + dy > 4 * k ? kWheat1 : kWheat2);
            if (d <= 6.8 * k) c = kWheat0;
            if (d <= 6.8 * k - 0.8) c = kForestDark;
            if (d <= 6.8 * k - 0.8 && dy > 3 * k) c = kInk;
            img.set(x, y, c);
        }
    for (int i = 0; i < 12; ++i) {
        const double a = 6.283185307 * i / 12;
        img.set(static_cast<int>(c0 + std::cos(a) * 8.0 * k), static_cast<int>(c0 + std::sin(a) * 8.0 * k), kWheat0);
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
