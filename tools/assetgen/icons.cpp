// The 16 x 16 icons: products, currencies, seasons, star cores, gift boxes and the star-chart families.
// Bold shapes with the 1-px outline, lit from the top left, so that they still read at 9 px.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "painters.hpp"
#include "rig.hpp"

namespace wendleby::assetgen {

namespace {

// One full turn in radians, so kTau / n is the step between n evenly spread spokes. Because y
// grows downwards on the canvas, an angle of -kTau / 4 points straight up, and growing angles run
// clockwise on screen.
constexpr double kTau = 6.283185307179586;

// The canvas the icons draw on. Coordinates are those of the 16-px picture; a smaller canvas scales every
// shape before it is filled, so a 14-px copy is drawn on its own grid: its shapes are rasterised at 14 and
// outlined there, one whole pixel all round, rather than shrunk from the finished 16-px picture.
class Canvas {
  public:
    // k_ is the number of canvas pixels per drawing unit: 1 at size 16, and 14 / 16 = 0.875 at
    // size 14. The drawing functions never see it, so the same function serves both sizes.
    explicit Canvas(int size) : c_(size, size), k_(size / 16.0) {}
    // A canvas whose coordinates are its own pixels (an icon's own drawing at a smaller size).
    static Canvas native(int size) {
        // The constructor sets k_ to size / 16, so it has to be put back to 1 here. With k_ at 1,
        // at(v) returns v itself, and a 14-px drawing addresses columns and rows 0 to 13 exactly
        // as its strings are written.
        Canvas c(size);
        c.k_ = 1.0;
        return c;
    }

    // Starts a part that takes the shapes drawn after it, until the next call to part. Keep the
    // returned id if the part needs markings, since the paint_ methods take it to say whose
    // surface they colour.
    int part(const Part& style) { return c_.part(style); }
    void ellipse(double cx, double cy, double rx, double ry) {
        c_.ellipse(cx * k_, cy * k_, rx * k_, ry * k_);
    }
    void rect(int x, int y, int w, int h) {
        // box returns edges rather than a size, so the width and height are differences of rounded
        // edges. Rectangles that touch at 16 therefore still touch at 14: the milk bottle's cap (y
        // 1 to 3) and neck (y 3 to 5) become 1 to 3 and 3 to 4, sharing edge 3.
        const auto [x0, y0, x1, y1] = box(x, y, w, h);
        c_.rect(x0, y0, x1 - x0, y1 - y0);
    }
    void line(double x0, double y0, double x1, double y1, double width) {
        // A width of 1 or less is passed on unscaled, and a wider one shrinks but stops at 1, so a
        // stalk or quill does not thin below a pixel on the small grid. At 14, 1.0 stays 1.0, 1.6
        // becomes 1.4 and 2.0 becomes 1.75.
        c_.line(x0 * k_, y0 * k_, x1 * k_, y1 * k_, width <= 1.0 ? width : std::max(1.0, width * k_));
    }
    void poly(std::initializer_list<double> xy) {
        // The list holds x and y in turn, as one flat run. Its elements are const, so they are
        // copied before being scaled; x and y share the factor, so the loop need not tell them
        // apart.
        std::vector<double> v(xy);
        for (double& d : v) d *= k_;
        poly_scaled(v);
    }
    void grid(int x, int y, std::initializer_list<std::string_view> rows) {
        int yy = y;
        for (std::string_view row : rows) {
            // Any character but '.' and ' ' fills its pixel in the current part, and which letter
            // it is makes no difference: the part's style supplies the colour. This is the
            // opposite of pixels() below, where the letter picks the colour and no part is
            // involved.
            for (int i = 0; i < static_cast<int>(row.size()); ++i)
                if (row[i] != '.' && row[i] != ' ') c_.pixel(at(x + i), at(yy));
            ++yy;
        }
    }
    void carve_pixel(int x, int y) { c_.carve_pixel(at(x), at(y)); }
    void carve_ellipse(double cx, double cy, double rx, double ry) {
        c_.carve_ellipse(cx * k_, cy * k_, rx * k_, ry * k_);
    }
    // The radii and centre scale like those of ellipse, so a marking keeps its place on the shape
    // beneath it at both sizes. The id comes from part() and may belong to an earlier part than
    // the current one.
    void paint_ellipse(int id, Mat m, double cx, double cy, double rx, double ry, int tone = 0) {
        c_.paint_ellipse(id, m, cx * k_, cy * k_, rx * k_, ry * k_, tone);
    }
    void paint_rect(int id, Mat m, int x, int y, int w, int h, int tone = 0) {
        const auto [x0, y0, x1, y1] = box(x, y, w, h);
        c_.paint_rect(id, m, x0, y0, x1 - x0, y1 - y0, tone);
    }
    void paint_pixel(int id, Mat m, int x, int y, int tone = 0) { c_.paint_pixel(id, m, at(x), at(y), tone); }
    // A detail pixel lands on the pixel of the smaller grid that holds its centre.
    void stamp(int x, int y, Rgba c) { c_.stamp(at(x), at(y), c); }

    Image finished() {
        // finish has to run before the image is read. The callers in add_icons do this once, after
        // the drawing function has returned, and then drop the canvas.
        c_.finish();
        return c_.image();
    }

  private:
    // Scales the centre of pixel v, not its corner, and takes the pixel that holds it. At 14 the
    // sixteen columns share fourteen: 3 and 4 both land on 3 (3.06 and 3.94), and 11 and 12 both
    // land on 10. Where two stamped details collide like this, they go to the same pixel, so
    // neighbouring stamps can fuse at that size.
    int at(int v) const { return static_cast<int>(std::floor((v + 0.5) * k_)); }
    std::array<int, 4> box(int x, int y, int w, int h) const {
        // Both edges are rounded on their own, and the far edge is kept at least one past the near
        // one so that a thin strip cannot vanish. The barrel's hoop at y 4, height 1, gives 3.5
        // and 4.375 at 14; both round to 4, and the far edge is pushed to 5.
        const int x0 = static_cast<int>(std::lround(x * k_)), y0 = static_cast<int>(std::lround(y * k_));
        return {x0, y0, std::max(x0 + 1, static_cast<int>(std::lround((x + w) * k_))),
                std::max(y0 + 1, static_cast<int>(std::lround((y + h) * k_)))};
    }
    void poly_scaled(const std::vector<double>& v);

    ArtCanvas c_;
    double k_;
};

// The values already carry k_ when they arrive from poly, so they go on to the ArtCanvas as they
// are; scaling them here would shrink a polygon twice.
void Canvas::poly_scaled(const std::vector<double>& p) {
    c_.poly(std::span<const double>(p));
}

// Takes everything from fur and then sets lo and hi both to 1. The alpaca fleece calls fur
// directly instead and so keeps the lo and hi that fur chooses.
Part solid(Mat m, int tone = 0, Line line = Line::Hard) {
    Part p = fur(m, tone, line);
    p.lo = 1;
    p.hi = 1;
    return p;
}

// ---- hand-placed pixels

// One character per pixel, each a palette colour; '.' and ' ' leave the pixel alone. Icons drawn this way
// place every outline and highlight pixel themselves, which shapes cannot do at 14 and 16 pixels.
Rgba key_colour(char k) {
    using namespace pal;
    // Keys are case-sensitive: 'r' is kRed1 but 'R' is kRed0. The search stops at the first match,
    // so every key must appear once only; a repeated one would never be reached.
    static constexpr std::pair<char, Rgba> kKeys[] = {
        {'o', kBrownBlack}, {'R', kRed0},   {'r', kRed1},   {'p', kRed2},   {'q', kRed3},   {'Q', kRed4},
        {'W', kWheat0},     {'w', kWheat1}, {'y', kWheat2}, {'Y', kWheat3}, {'c', kCream0}, {'C', kCream1},
        {'k', kCream2},     {'K', kCream3}, {'g', kGrey0},  {'h', kGrey1},  {'i', kGrey2},  {'j', kGrey3},
        {'e', kEarth0},     {'E', kEarth1}, {'f', kEarth2}, {'F', kEarth3}, {'G', kEarth4}, {'b', kBlue0},
        {'B', kBlue1},      {'l', kBlue2},  {'L', kBlue3},  {'v', kLilac0}, {'V', kLilac1}, {'u', kLilac2},
        {'n', kBlueBlack}};
    for (const auto& [key, colour] : kKeys)
        if (key == k) return colour;
    // An unlisted letter is not reported as an error: it yields kClear, which pixels() still hands
    // to stamp. A new letter therefore needs its entry in the table before a drawing uses it.
    return kClear;
}

// Stamps finished colours with no part begun, so outline and shading come entirely from the
// strings. Positions still pass through at(), so a drawing shown at its exact pixels needs a
// canvas with k_ at 1, meaning size 16 or native. Rows may differ in length, and a later call
// overwrites only where its own characters are not '.' or ' '.
void pixels(Canvas& c, int x, int y, std::initializer_list<std::string_view> rows) {
    int yy = y;
    for (std::string_view row : rows) {
        for (int i = 0; i < static_cast<int>(row.size()); ++i)
            if (row[i] != '.' && row[i] != ' ') c.stamp(x + i, yy, key_colour(row[i]));
        ++yy;
    }
}

// ---- shared motifs

void coin(Canvas& c, double cx, double cy, double r) {
    const int id = c.part(solid(Mat::Wheat, 0));
    c.ellipse(cx, cy, r, r);
    // Two discs painted into the rim's part make the relief. The inner one is 1.2 smaller and
    // shifted half a pixel right and down, so the lighter ring left around it is wide on the upper
    // left and narrow on the lower right: for r = 6.6, about 1.7 pixels against 0.7. The last
    // radius is r - 3.2, so r must be larger than that; the smallest coin here uses 3.8.
    c.paint_ellipse(id, Mat::Wheat, cx, cy, r - 2.0, r - 2.0, 1);
    c.paint_ellipse(id, Mat::Wheat, cx + 0.5, cy + 0.5, r - 3.2, r - 3.2, 0);
}

void star(Canvas& c, double cx, double cy, double ro, double ri, Mat m = Mat::Wheat, int tone = 1,
          double rot = 0) {
    c.part(solid(m, tone));
    std::vector<double> p;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between ro at even i and ri at odd i. The first
        // is at -90 degrees plus rot, so an unrotated star stands on two points with one pointing
        // up.
        const double a = -kTau / 4 + rot + kTau * i / 10;
        const double r = (i & 1) ? ri : ro;
        // Each step fills the triangle from the centre to corner i and corner i + 1, so the
        // concave outline is built from convex pieces. The next corner takes the other radius,
        // hence the swapped ro and ri. All ten triangles belong to one part, which lets them join
        // into a single shape.
        c.poly({cx, cy, cx + std::cos(a) * r, cy + std::sin(a) * r,
                cx + std::cos(a + kTau / 10) * ((i & 1) ? ro : ri),
                cy + std::sin(a + kTau / 10) * ((i & 1) ? ro : ri)});
    }
}

// A plus of five pixels. The centre must be at least one pixel in from the picture's edge for all
// four arms to fall inside, as every centre used below is.
void sparkle(Canvas& c, int x, int y, Rgba col = pal::kCream3) {
    c.stamp(x, y, col);
    c.stamp(x - 1, y, col);
    c.stamp(x + 1, y, col);
    c.stamp(x, y - 1, col);
    c.stamp(x, y + 1, col);
}

void heart(Canvas& c, double cx, double cy, double s, Mat m = Mat::Red, int tone = 1) {
    c.part(solid(m, tone));
    // Each lobe reaches 0.5 + 0.55 = 1.05 times s from the middle, which is exactly the half-width
    // of the triangle below, so the sides run on without a step. With s = 5.2 at (8, 8), the lobes
    // centre on x 5.4 and 10.6 and the tip falls at y 13.2.
    c.ellipse(cx - s * 0.5, cy - s * 0.25, s * 0.55, s * 0.55);
    c.ellipse(cx + s * 0.5, cy - s * 0.25, s * 0.55, s * 0.55);
    c.poly({cx - s * 1.05, cy - s * 0.1, cx + s * 1.05, cy - s * 0.1, cx, cy + s * 1.0});
}

void gift(Canvas& c, Mat box, int box_tone, Mat ribbon, int ribbon_tone) {
    const int lid_y = 5;
    // The box and lid are separate parts, the lid one tone higher, so a seam shows between them
    // and the ribbon has to be painted twice, once for each id. The layout is fixed: the lid
    // covers rows 5 to 7 and the box rows 8 to 14. Callers that add marks place them on the box
    // front by those numbers.
    const int b = c.part(solid(box, box_tone));
    c.rect(2, lid_y + 3, 12, 7);
    const int l = c.part(solid(box, box_tone + 1));
    c.rect(1, lid_y, 14, 3);
    c.paint_rect(b, ribbon, 7, lid_y + 3, 2, 7, ribbon_tone);
    c.paint_rect(l, ribbon, 7, lid_y, 2, 3, ribbon_tone);
    c.part(solid(ribbon, ribbon_tone, Line::Hard));
    // The two halves of the bow are triangles that meet at (8, 5), the middle of the lid's top
    // edge, directly above the ribbon strip in columns 7 and 8.
    c.poly({8.0, 5.0, 3.5, 1.5, 4.0, 5.0});
    c.poly({8.0, 5.0, 12.5, 1.5, 12.0, 5.0});
}

void clock(Canvas& c, double cx, double cy, double r, Mat face = Mat::Cream, Mat rim = Mat::Blue) {
    c.part(solid(rim, 0));
    c.ellipse(cx, cy, r, r);
    c.part(solid(face, 1, Line::Soft));
    c.ellipse(cx, cy, r - 1.6, r - 1.6);
    // The hands are whole pixels from the truncated centre, so a cy of 8.5 places them from row 8.
    // They reach two pixels up and two right whatever r is, which suits the radii used here: the
    // smallest face has radius 6.0 - 1.6 = 4.4.
    const int x = static_cast<int>(cx), y = static_cast<int>(cy);
    c.stamp(x, y, pal::kBrownBlack);
    c.stamp(x, y - 1, pal::kBrownBlack);
    c.stamp(x, y - 2, pal::kBrownBlack);
    c.stamp(x + 1, y, pal::kBrownBlack);
    c.stamp(x + 2, y, pal::kBrownBlack);
}

void hourglass(Canvas& c) {
    c.part(solid(Mat::Earth, 1));
    c.rect(3, 1, 10, 2);
    c.rect(3, 13, 10, 2);
    c.part(solid(Mat::Blue, 2, Line::Hard));
    // One polygon forms both bulbs by narrowing to a single pixel, x 7.5 to 8.5, at y 8. The sand
    // follows the same shape: an upper triangle ending at y 7, a heap starting at y 10, and one
    // stamped grain at row 9 falling between them.
    c.poly({4.0, 3.0, 12.0, 3.0, 8.5, 8.0, 12.0, 13.0, 4.0, 13.0, 7.5, 8.0});
    const int sand = c.part(solid(Mat::Wheat, 1, Line::None));
    c.poly({5.5, 4.5, 10.5, 4.5, 8.0, 7.0});
    c.poly({5.0, 12.5, 11.0, 12.5, 8.0, 10.0});
    (void)sand;
    c.stamp(8, 9, pal::kWheat2);
}

void flame(Canvas& c, double cx, double cy, double s) {
    c.part(solid(Mat::Red, 1));
    c.ellipse(cx, cy + s * 0.25, s * 0.62, s * 0.55);
    // The ragged top stands on the round base: its lower corners use the same half-width, 0.62 s,
    // as the ellipse. The inner flame repeats the build at about half the width and stops higher
    // at the foot, leaving red all round. For cy = 9 and s = 7 the outer flame runs from y 2 to
    // 14.6 and the inner one from about 6.6 to 13.7.
    c.poly({cx - s * 0.62, cy + s * 0.2, cx - s * 0.3, cy - s * 0.55, cx - s * 0.05, cy - s * 0.2,
            cx + s * 0.1, cy - s * 1.0, cx + s * 0.62, cy + s * 0.2});
    c.part(solid(Mat::Wheat, 2, Line::None));
    c.ellipse(cx, cy + s * 0.35, s * 0.32, s * 0.32);
    c.poly({cx - s * 0.32, cy + s * 0.3, cx + s * 0.05, cy - s * 0.35, cx + s * 0.32, cy + s * 0.3});
}

void feather(Canvas& c, Mat vane, int tone, Mat quill) {
    // A broad vane along the diagonal quill, notched once on each side.
    c.part(solid(vane, tone));
    c.poly({14.0, 1.0, 15.0, 4.0, 12.0, 9.0, 7.0, 13.0, 3.5, 13.0, 4.0, 9.0, 8.0, 4.0});
    c.carve_pixel(13, 7);
    c.carve_pixel(5, 8);
    c.part(solid(quill, 0, Line::Hard));
    // Both ends satisfy x + y = 16, so the quill is an exact diagonal. It is begun after the vane
    // so that it lies over it, and it runs past the vane's lower corner to leave a bare tip.
    c.line(13.0, 3.0, 1.5, 14.5, 1.0);
}

void bolt(Canvas& c, Mat m = Mat::Wheat, int tone = 1) {
    c.part(solid(m, tone));
    c.poly({9.0, 1.0, 3.0, 9.0, 7.5, 9.0, 6.0, 15.0, 13.0, 6.0, 8.5, 6.0, 10.5, 1.0});
}

// Three bold red claw strokes in the top right corner, apart from the partner's head below them: the mark of
// a partner's attack. Each is two pixels wide in its middle and tapers at both ends, a pixel of clear ground
// between neighbours, so the strokes never merge into hatching.
void strike(Canvas& c) {
    // t is the rightmost column of a stroke and the offsets lean it left as it descends. Strokes
    // are three columns apart and at most two wide in a row, which leaves the clear column: in row
    // 2 they take columns 8-9, 11-12 and 14-15. The first entry spells out std::tuple because the
    // bare braces after it take their type from it.
    for (int t : {9, 12, 15})
        for (auto [dx, dy, col] : {std::tuple{0, 0, pal::kRed2},
                                   {-1, 1, pal::kRed1},
                                   {0, 1, pal::kRed2},
                                   {-1, 2, pal::kRed1},
                                   {0, 2, pal::kRed1},
                                   {-2, 3, pal::kRed0},
                                   {-1, 3, pal::kRed1},
                                   {-2, 4, pal::kRed0}})
            c.stamp(t + dx, dy, col);
}

// The formation icons' heads, 7 x 8 pixels placed by hand at their top left.
void formation_sheep(Canvas& c, int x, int y) {
    pixels(c, x, y,
           {".ooooo.", "oKKkkCo", "okkkkCo", "oCEEECo", "oEKEKEo", "oEEEEEo", ".oeqeo.", "..ooo.."});
}

void formation_pig(Canvas& c, int x, int y) {
    pixels(c, x, y,
           {"oo...oo", "oqoooqo", "oQQQQQo", "oQoQoQo", "oQQQQQo", "oQqqqQo", ".oRqRo.", "..ooo.."});
}

void dog_head(Canvas& c, double cx, double cy) {
    // The ears come first so that the skull covers their roots. The muzzle follows as a part of
    // its own, over the foot of the cream blaze painted down the skull.
    c.part(solid(Mat::Dark, 0, Line::Soft));
    c.poly({cx - 5.0, cy - 4.0, cx - 3.0, cy - 6.0, cx - 2.0, cy - 2.0, cx - 5.5, cy + 1.0});
    c.poly({cx + 5.0, cy - 4.0, cx + 3.0, cy - 6.0, cx + 2.0, cy - 2.0, cx + 5.5, cy + 1.0});
    const int h = c.part(solid(Mat::Dark, 0));
    c.ellipse(cx, cy, 4.4, 4.2);
    c.paint_rect(h, Mat::Cream, static_cast<int>(cx) - 1, static_cast<int>(cy) - 4, 2, 9, 1);
    c.part(solid(Mat::Cream, 1));
    c.ellipse(cx, cy + 2.4, 2.6, 2.0);
    // Pixel details are placed evenly about the line x = cx, not about a pixel: with cx = 8 the
    // eyes are columns 5 and 10, whose centres are both 2.5 away, and the nose takes columns 7 and
    // 8. Fractions are cut off, so a cy of 10.5 counts as 10 here while the curves keep the half.
    c.stamp(static_cast<int>(cx) - 3, static_cast<int>(cy) - 1, pal::kCream3);
    c.stamp(static_cast<int>(cx) + 2, static_cast<int>(cy) - 1, pal::kCream3);
    c.stamp(static_cast<int>(cx) - 1, static_cast<int>(cy) + 1, pal::kBrownBlack);
    c.stamp(static_cast<int>(cx), static_cast<int>(cy) + 1, pal::kBrownBlack);
}

void cat_head(Canvas& c, double cx, double cy) {
    c.part(solid(Mat::Earth, 1, Line::Soft));
    c.poly({cx - 5.0, cy - 1.0, cx - 4.5, cy - 6.5, cx - 1.0, cy - 3.0});
    c.poly({cx + 5.0, cy - 1.0, cx + 4.5, cy - 6.5, cx + 1.0, cy - 3.0});
    const int h = c.part(solid(Mat::Earth, 1));
    c.ellipse(cx, cy + 0.5, 5.0, 4.2);
    // Unlike the dog's, these details are centred on the pixel column cx: with cx = 8 the stripes
    // are columns 7 and 9, the eyes 6 and 10 and the nose 8. Shifting only some of them would make
    // the face lopsided.
    c.paint_rect(h, Mat::Earth, static_cast<int>(cx) - 1, static_cast<int>(cy) - 3, 1, 2, -1);
    c.paint_rect(h, Mat::Earth, static_cast<int>(cx) + 1, static_cast<int>(cy) - 3, 1, 2, -1);
    c.paint_ellipse(h, Mat::Cream, cx, cy + 2.5, 2.4, 1.5, 1);
    // The partner cat's colours: an earth-ramp coat and amber eyes with dark pupils, none of them green.
    for (int side : {-2, 2}) {
        c.stamp(static_cast<int>(cx) + side, static_cast<int>(cy) - 1, pal::kWheat3);
        c.stamp(static_cast<int>(cx) + side, static_cast<int>(cy), pal::kBrownBlack);
    }
    c.stamp(static_cast<int>(cx), static_cast<int>(cy) + 2, pal::kRed2);
}

void bird(Canvas& c, double cx, double cy) {
    c.part(solid(Mat::Blue, 0));
    c.poly({cx - 1.0, cy - 1.0, cx - 6.5, cy - 5.0, cx - 5.0, cy + 0.5});
    const int b = c.part(solid(Mat::Blue, -1));
    // Body and head are two ellipses in one part, so they join without a line between them. The
    // near wing is drawn last and crosses the body, while the first polygon stays behind it.
    c.ellipse(cx, cy + 1.0, 4.2, 3.4);
    c.ellipse(cx + 3.0, cy - 2.0, 2.6, 2.4);
    c.paint_ellipse(b, Mat::Wheat, cx + 1.5, cy + 2.5, 3.0, 1.8, 0);
    c.part(solid(Mat::Wheat, 0));
    c.rect(static_cast<int>(cx) + 5, static_cast<int>(cy) - 2, 2, 1);
    c.stamp(static_cast<int>(cx) + 3, static_cast<int>(cy) - 3, pal::kBrownBlack);
    c.part(solid(Mat::Blue, 0));
    c.poly({cx - 3.0, cy + 0.0, cx + 1.0, cy - 1.0, cx - 2.0, cy + 3.0, cx - 6.0, cy + 3.0});
}

void chicken_icon(Canvas& c) {
    c.part(solid(Mat::Wheat, 0));
    c.rect(6, 13, 1, 2);
    c.rect(9, 13, 1, 2);
    c.part(solid(Mat::Cream, 0));
    // The letters only mark which pixels are filled; 't' and 'b' keep the tail and body apart for
    // the reader. The grid covers rows 4 to 12, directly above the legs that start at row 13, and
    // the head is a separate part with Line::None so that no line is asked for where it meets the
    // body.
    c.grid(1, 4,
           {"t.........", "tt........", "ttt..bbb..", "tttbbbbbbb", "bbbbbbbbbb", "bbbbbbbbbb", ".bbbbbbbbb",
            "..bbbbbbb.", "...bbbbb.."});
    c.part(solid(Mat::Cream, 0, Line::None));
    c.grid(8, 3, {".hhh.", "hhhhh", "hhhhh", "hhhh."});
    c.part(flat(Mat::Red, 1));
    c.grid(9, 1, {".c.", "ccc"});
    c.part(flat(Mat::Wheat, 1));
    c.grid(13, 4, {"kk", "k."});
    c.part(flat(Mat::Red, 1, Line::Soft));
    c.grid(12, 6, {"w"});
    c.stamp(11, 4, pal::kBrownBlack);
}

void bell(Canvas& c, Mat m = Mat::Wheat) {
    c.part(solid(m, 0));
    c.poly({8.0, 2.0, 12.0, 5.0, 13.0, 11.0, 15.0, 12.5, 1.0, 12.5, 3.0, 11.0, 4.0, 5.0});
    // Rounds the shoulders within the same part: the ellipse spans x 4 to 12 at y 5, exactly where
    // the polygon has its upper corners, and its top at y 2 meets the polygon's top point.
    c.ellipse(8, 5, 4, 3);
    c.part(solid(Mat::Earth, 0));
    c.ellipse(8, 14, 1.6, 1.4);
    c.part(solid(m, 1));
    c.rect(7, 0, 2, 2);
}

// ---- the icons

using IconFn = std::function<void(Canvas&)>;

// One icon and the way its 14-px copy is made. path must end in a four-character extension such as
// .png, because add_icons cuts four characters to build the other names. draw_14, when set, takes
// precedence over redraw_14.
struct IconDef {
    const char* path;
    IconFn draw;
    bool redraw_14 = true;  // false: the 14-px copy is shrunk from the 16-px picture
    IconFn draw_14{};       // the 14-px copy's own pixels, where neither redraw nor shrink keeps it readable
};

// Builds a fresh list on each call, in the order in which the icons are then registered. The add
// helpers differ only in the 14-px fields: add leaves redraw_14 true and draw_14 empty.
std::vector<IconDef> icon_defs() {
    std::vector<IconDef> d;
    auto add = [&](const char* p, IconFn f) { d.push_back({p, std::move(f)}); };
    // Icons whose 14-px copy reads better shrunk: those placed pixel by pixel, and the fleece and wheat,
    // whose small lumps merge when drawn again at 14.
    auto add_shrinking = [&](const char* p, IconFn f) { d.push_back({p, std::move(f), false}); };
    // Icons placed pixel by pixel at 16 and again at 14.
    auto add_both = [&](const char* p, IconFn f, IconFn f14) {
        // The false has no effect while draw_14 is set, since add_icons tests draw_14 first. The
        // 13, 12 and 9-px copies still come from the 16-px drawing f, not from f14.
        d.push_back({p, std::move(f), false, std::move(f14)});
    };
    // Products and currencies.
    add("assets/icons/egg.png", [](Canvas& c) {
        const int e = c.part(solid(Mat::Cream, 0));
        // Two ellipses in one part give the egg its shape: a broad one centred at y 9 and a
        // narrower one at y 6 whose top, at y 1.8, rises a pixel above the first.
        c.ellipse(8, 9, 5.2, 6.2);
        c.ellipse(8, 6, 4.0, 4.2);
        c.paint_ellipse(e, Mat::Cream, 6, 6, 1.2, 1.8, 2);
    });
    add("assets/icons/milk.png", [](Canvas& c) {
        c.part(solid(Mat::Blue, 0));
        c.rect(6, 1, 4, 2);
        const int g = c.part(solid(Mat::Cream, 1));
        c.rect(6, 3, 4, 2);
        c.poly({6.0, 5.0, 10.0, 5.0, 13.0, 8.0, 13.0, 15.0, 3.0, 15.0, 3.0, 8.0});
        c.paint_rect(g, Mat::Blue, 3, 10, 10, 3, 0);
        c.stamp(5, 7, pal::kCream3);
        c.stamp(5, 8, pal::kCream3);
    });
    add("assets/icons/coin.png", [](Canvas& c) {
        coin(c, 8, 8, 6.6);
        c.stamp(7, 5, pal::kWheat3);
        c.stamp(7, 6, pal::kWheat0);
        c.stamp(7, 7, pal::kWheat0);
        c.stamp(7, 8, pal::kWheat0);
        c.stamp(7, 9, pal::kWheat0);
        c.stamp(8, 10, pal::kWheat0);
        c.stamp(9, 6, pal::kWheat0);
    });
    add("assets/icons/chicken.png", chicken_icon);
    add("assets/icons/spark.png", [](Canvas& c) {
        c.part(solid(Mat::Wheat, 1));
        c.poly({8.0, 0.5, 10.0, 6.0, 15.5, 8.0, 10.0, 10.0, 8.0, 15.5, 6.0, 10.0, 0.5, 8.0, 6.0, 6.0});
        c.part(solid(Mat::Wheat, 2, Line::None));
        c.ellipse(8, 8, 1.8, 1.8);
    });
    // A ball of yarn: three strands wound across it, curving round a centre far off its lower left (not
    // radiating like a shell), and the loose end trailing away low right.
    add("assets/pixel_search/wool-skein.png", [](Canvas& c) {
        c.part(solid(Mat::Cream, 0));
        c.line(10.5, 12.0, 14.5, 11.5, 1.0);
        c.line(14.5, 11.5, 13.5, 14.5, 1.0);
        const int w = c.part(wool());
        c.ellipse(7.0, 7.0, 6.2, 6.2);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Distance from the pixel's centre to the point (-5.5, 18.5). A pixel lies on a
                // strand when that is within 0.55 of one of the radii, which makes each strand
                // roughly a pixel wide. Pixel (7, 7) is 17.03 away, 0.53 from 16.5, so it is
                // painted. Passing w addresses the strands to the ball and not to the loose end.
                const double d = std::hypot(x + 0.5 + 5.5, y + 0.5 - 18.5);
                for (double r : {13.5, 16.5, 19.5})
                    if (std::fabs(d - r) < 0.55) c.paint_pixel(w, Mat::Cream, x, y, -2);
            }
    });
    add("assets/pixel_search/pork-chop.png", [](Canvas& c) {
        const int m = c.part(solid(Mat::Pink, 0));
        c.ellipse(7, 9, 6.0, 5.2);
        // The cream ellipse is a little larger than the meat so that it colours the whole of it;
        // the smaller pink one then restores the middle and leaves a rim of fat about 1.4 wide. In
        // the other order the cream would hide the pink.
        c.paint_ellipse(m, Mat::Cream, 7, 9, 6.2, 5.4, 1);
        c.paint_ellipse(m, Mat::Pink, 7, 9, 4.6, 3.8, 0);
        c.part(solid(Mat::Cream, 1));
        c.rect(11, 4, 3, 2);
        c.ellipse(14, 3.5, 1.6, 1.6);
        c.ellipse(14.5, 5.5, 1.4, 1.4);
    });
    // A shorn fleece: a fluffy pad of locks, each lock its own round with a soft line where it overlaps the
    // next, so the edge is scalloped all round and the locks read as curls.
    add_shrinking("assets/pixel_search/alpaca-fleece.png", [](Canvas& c) {
        for (auto [x, y, r] : {std::tuple{3.5, 11.0, 2.6},
                               {8.0, 11.8, 2.8},
                               {12.5, 11.0, 2.6},
                               {2.8, 7.2, 2.6},
                               {13.2, 7.2, 2.6},
                               {6.0, 5.0, 3.0},
                               {10.4, 5.0, 3.0},
                               {8.0, 8.6, 3.2}}) {
            c.part(fur(Mat::Cream, 1, Line::Soft));
            c.ellipse(x, y, r, r);
        }
    });
    add("assets/pixel_search/goose-feather.png", [](Canvas& c) { feather(c, Mat::Cream, 1, Mat::Grey); });
    add("assets/pixel_search/leader-crown.png", [](Canvas& c) {
        c.part(solid(Mat::Wheat, 1));
        c.poly({1.5, 5.0, 5.0, 8.0, 8.0, 2.5, 11.0, 8.0, 14.5, 5.0, 13.5, 12.0, 2.5, 12.0});
        const int b = c.part(solid(Mat::Wheat, 0));
        c.rect(2, 12, 12, 2);
        c.paint_pixel(b, Mat::Red, 8, 12, 1);
        c.paint_pixel(b, Mat::Blue, 4, 13, 1);
        c.paint_pixel(b, Mat::Blue, 11, 13, 1);
        c.stamp(8, 7, pal::kRed1);
        c.stamp(1, 4, pal::kWheat3);
        c.stamp(8, 1, pal::kWheat3);
        c.stamp(14, 4, pal::kWheat3);
    });
    // Two long ears leaning apart, pink inside, standing on the arch of a red headband.
    add_both(
        "assets/pixel_search/bunny-ears.png",
        [](Canvas& c) {
            // Adjacent string literals with no comma between them form one row, so the three
            // pieces of 4, 8 and 4 characters further down are a single 16-character row. A comma
            // added there would split it and push everything below it down.
            pixels(c, 0, 0,
                   {".oo..........oo.", ".oFo........oFo.", ".oFfo......oFfo.", ".oFqfo....oFqfo.",
                    "..oFqfo..oFqfo..", "..oFqfo..oFqfo..", "...oFqfooFqfo...", "...oFqfooFqfo...",
                    "....oFfooFfo....", "....oooooooo....", "...oppppppppo...", "..oprrrrrrrrro..",
                    ".opr"
                    "oooooooo"
                    "rRo.",
                    "opro........orRo", "oooo........oooo"});
        },
        [](Canvas& c) {
            pixels(c, 0, 0,
                   {".oo........oo.", ".oFo......oFo.", ".oFqo....oqfo.", "..oFqo..oqfo..", "..oFqo..oqfo..",
                    "...oFqooqfo...", "...oFqooqfo...", "....oFooEo....", "...oooooooo...", "..oppppppppo..",
                    ".oprrrrrrrrro.",
                    "opr"
                    "oooooooo"
                    "rRo",
                    "oro........oRo", "ooo........ooo"});
        });
    add("assets/pixel_search/gold-star.png", [](Canvas& c) {
        // The centre lies below the middle of the picture because a star reaches ro upwards but
        // only about 0.81 ro downwards. With ro = 7.4 at y 8.6 it spans roughly 1.2 to 14.6.
        star(c, 8, 8.6, 7.4, 3.2);
        c.stamp(6, 6, pal::kWheat3);
    });
    add("assets/pixel_search/crown-feather.png", [](Canvas& c) {
        feather(c, Mat::Red, 1, Mat::Wheat);
        c.stamp(12, 3, pal::kRed4);
    });
    add_shrinking("assets/pixel_search/wheat.png", [](Canvas& c) {
        c.part(solid(Mat::Wheat, 0));
        c.line(8, 15, 8, 5, 1.0);
        c.line(8, 12, 11.5, 8, 1.0);
        // Each grain is a part of its own so that it gets its own edge. Grains on a side are 2.3
        // apart and 2.8 tall, so they overlap slightly, and the right column sits half a pixel
        // lower for a staggered ear. The stalk is drawn before them and is covered where they
        // cross it.
        for (int i = 0; i < 4; ++i) {
            c.part(solid(Mat::Wheat, 1));
            c.ellipse(6.6, 3.0 + i * 2.3, 1.5, 1.4);
            c.part(solid(Mat::Wheat, 1));
            c.ellipse(9.4, 3.5 + i * 2.3, 1.5, 1.4);
        }
        c.part(solid(Mat::Wheat, 1));
        c.ellipse(8, 1.8, 1.2, 1.4);
        c.part(solid(Mat::Wheat, 1));
        c.ellipse(12.5, 7.0, 1.6, 1.3);
    });
    add("assets/pixel_search/harvest-seal.png", [](Canvas& c) {
        c.part(solid(Mat::Red, 0));
        c.poly({4.0, 10.0, 7.0, 10.0, 5.0, 15.5, 3.5, 14.0});
        c.poly({9.0, 10.0, 12.0, 10.0, 12.5, 14.0, 11.0, 15.5});
        const int s = c.part(solid(Mat::Red, 1));
        for (int i = 0; i < 10; ++i) {
            const double a = kTau * i / 10;
            // The ten rounds and the disc after them share one part, so their union becomes a
            // single scalloped seal. The rounds reach 5.0 + 1.6 = 6.6 from the centre, 1.2 beyond
            // the disc. The ribbon tails are drawn earlier and hang from behind.
            c.ellipse(8 + std::cos(a) * 5.0, 7 + std::sin(a) * 5.0, 1.6, 1.6);
        }
        c.ellipse(8, 7, 5.4, 5.4);
        c.paint_ellipse(s, Mat::Red, 8, 7, 3.4, 3.4, 0);
        c.stamp(8, 5, pal::kWheat2);
        c.stamp(8, 6, pal::kWheat2);
        c.stamp(8, 7, pal::kWheat2);
        c.stamp(8, 8, pal::kWheat2);
        c.stamp(7, 6, pal::kWheat2);
        c.stamp(9, 6, pal::kWheat2);
        c.stamp(7, 8, pal::kWheat2);
        c.stamp(9, 8, pal::kWheat2);
    });
    add("assets/pixel_search/gift-box-normal.png", [](Canvas& c) { gift(c, Mat::Red, 1, Mat::Cream, 1); });
    add("assets/pixel_search/gift-box-golden.png", [](Canvas& c) {
        gift(c, Mat::Wheat, 1, Mat::Red, 1);
        sparkle(c, 3, 10, pal::kWheat3);
        c.stamp(12, 11, pal::kWheat3);
    });
    add("assets/pixel_search/gift-box-cursed.png", [](Canvas& c) {
        gift(c, Mat::Lilac, 0, Mat::Dark, 1);
        c.stamp(4, 10, pal::kLilac2);
        c.stamp(5, 11, pal::kLilac2);
        c.stamp(4, 12, pal::kLilac2);
        c.stamp(11, 10, pal::kRed2);
        c.stamp(12, 11, pal::kRed2);
    });
    // Seasons.
    add("assets/pixel_search/season-spring.png", [](Canvas& c) {
        c.part(solid(Mat::Grass, 0));
        c.line(8, 15, 8, 9, 1.0);
        c.part(solid(Mat::Grass, 1));
        c.ellipse(5, 12.5, 2.6, 1.5);
        for (int i = 0; i < 5; ++i) {
            // Petals start at the top and step by 72 degrees. Neighbouring centres are about 3.8
            // apart and each petal is 4.6 across, so they overlap, and separate parts keep the
            // edges between them. The centre comes last to cover the inner ends.
            const double a = -kTau / 4 + kTau * i / 5;
            c.part(solid(Mat::Pink, 1));
            c.ellipse(8 + std::cos(a) * 3.2, 6 + std::sin(a) * 3.2, 2.3, 2.3);
        }
        c.part(solid(Mat::Wheat, 2, Line::Soft));
        c.ellipse(8, 6, 1.6, 1.6);
    });
    add("assets/pixel_search/season-summer.png", [](Canvas& c) {
        for (int i = 0; i < 8; ++i) {
            const double a = kTau * i / 8;
            c.part(solid(Mat::Wheat, 1));
            c.line(8 + std::cos(a) * 5, 8 + std::sin(a) * 5, 8 + std::cos(a) * 6.8, 8 + std::sin(a) * 6.8,
                   2.0);
        }
        c.part(solid(Mat::Wheat, 1));
        c.ellipse(8, 8, 4.4, 4.4);
        c.stamp(6, 6, pal::kWheat3);
    });
    add("assets/pixel_search/season-autumn.png", [](Canvas& c) {
        const int l = c.part(solid(Mat::Red, 1));
        c.poly({8.0, 1.0,  10.0, 5.0,  14.5, 4.0,  12.0, 8.5, 15.0, 10.0, 10.0, 11.0,
                8.0, 13.0, 6.0,  11.0, 1.0,  10.0, 4.0,  8.5, 1.5,  4.0,  6.0,  5.0});
        c.paint_rect(l, Mat::Wheat, 8, 4, 1, 8, 0);
        c.part(solid(Mat::Earth, 0));
        c.line(8, 12, 7, 15, 1.0);
    });
    add("assets/pixel_search/season-winter.png", [](Canvas& c) {
        for (int i = 0; i < 3; ++i) {
            // Each line passes right through the centre and makes two opposite arms, so three
            // lines at 60-degree steps give six. The loop below takes six steps because its flecks
            // sit on one arm at a time.
            const double a = kTau * i / 6 + kTau / 4;
            c.part(solid(Mat::Blue, 2));
            c.line(8 - std::cos(a) * 6.5, 8 - std::sin(a) * 6.5, 8 + std::cos(a) * 6.5, 8 + std::sin(a) * 6.5,
                   1.6);
        }
        for (int i = 0; i < 6; ++i) {
            const double a = kTau * i / 6 + kTau / 4;
            const double x = 8 + std::cos(a) * 4.2, y = 8 + std::sin(a) * 4.2;
            // A fleck is placed 1.4 pixels from a point 4.2 along the arm, turned 1.2 radians on
            // from the arm's own direction. For i = 0 the arm points down, the point is (8, 12.2)
            // and the fleck falls at about (6.7, 12.7), which is cut to pixel (6, 12).
            c.stamp(static_cast<int>(x + std::cos(a + 1.2) * 1.4),
                    static_cast<int>(y + std::sin(a + 1.2) * 1.4), pal::kBlue3);
        }
        c.stamp(8, 8, pal::kBlue3);
    });
    // Star cores.
    add("assets/pixel_search/core-sc1-seal.png", [](Canvas& c) {
        const int s = c.part(solid(Mat::Red, 1));
        c.ellipse(8, 8, 6.5, 6.5);
        c.paint_ellipse(s, Mat::Red, 8, 8, 4.2, 4.2, 0);
        c.part(solid(Mat::Red, 1));
        c.carve_pixel(8, 2);
        // A zigzag crack: y / 2 changes every second row, so its low bit moves the column between
        // 8 and 9, and below row 8 the whole line shifts one left. Rows 2-3 give column 9, rows
        // 4-5 column 8, row 9 column 7 and rows 10-11 column 8.
        for (int y = 1; y < 15; ++y) c.stamp(8 + ((y / 2) & 1) - (y > 8 ? 1 : 0), y, pal::kBrownBlack);
        c.stamp(5, 6, pal::kWheat2);
        c.stamp(11, 10, pal::kWheat2);
    });
    // Capital: a tied money sack with a gold coin leaning on it.
    add_both(
        "assets/pixel_search/core-sc2-capital.png",
        [](Canvas& c) {
            pixels(c, 0, 0,
                   {"...oo...oo......", "...oFo.oFo......", "....oFoFo.......", "....orpro.......",
                    "....oFffo.......", "...oFfffEo......", "..oFffffffo.....", ".oFFfffffffo....",
                    ".oFffffffffo....", "oFfffffffffEo...", "oFffffffffEEo...", "offffffffEEEo...",
                    "offfffffEEEEo...", ".oEfffEEEEEo....", "..oEEEEEEEo.....", "...ooooooo......"});
            // The 7 x 7 coin is stamped after the sack and overwrites it in columns and rows 9 to
            // 15. Its '.' corners leave the sack's pixels showing, so the order of the two calls
            // matters.
            pixels(c, 9, 9, {".ooooo.", "oYYyyyo", "oYyWywo", "oyyWywo", "oyyWwwo", "oywwwWo", ".ooooo."});
        },
        [](Canvas& c) {
            // Here sack and coin are one drawing. The rows split into two literals are single
            // 14-character rows, joined where no comma stands between the pieces.
            pixels(c, 0, 0,
                   {"..oo..oo......", "..oFooFo......", "...oFFo.......", "...orro.......", "..oFffEo......",
                    ".oFfffffo.....", "oFFffffffo....", "oFffffffffo...",
                    "oFffffffE"
                    "oooo.",
                    "offfffEE"
                    "oYyywo",
                    "offffEEE"
                    "oyWywo",
                    ".oEffEEE"
                    "oyWwwo",
                    "..oEEEEE"
                    "owwwWo",
                    "...ooooo"
                    ".oooo."});
        });
    add("assets/pixel_search/core-sc3-legacy.png", [](Canvas& c) {
        const int s = c.part(solid(Mat::Cream, 1));
        c.rect(3, 3, 10, 10);
        c.part(solid(Mat::Cream, 0));
        c.ellipse(3, 8, 1.8, 5.5);
        c.part(solid(Mat::Cream, 0));
        c.ellipse(13, 8, 1.8, 5.5);
        // Four lines of writing at rows 5, 7, 9 and 11. They go to the sheet through s although
        // the rolls were begun since, and at columns 5 to 10 they stay clear of the rolls, which
        // reach x 4.8 from the left and 11.2 from the right.
        for (int y = 5; y <= 11; y += 2) c.paint_rect(s, Mat::Earth, 5, y, 6, 1, 0);
        c.part(solid(Mat::Red, 1));
        c.ellipse(11, 12, 2, 2);
    });
    add("assets/pixel_search/core-sc4-hourglass.png", hourglass);
    // Starlight: a gold star with two twinkles shining beside it.
    add("assets/pixel_search/core-sc5-starlight.png", [](Canvas& c) {
        star(c, 7.5, 9.0, 6.4, 2.8, Mat::Wheat, 1);
        c.stamp(6, 7, pal::kWheat3);
        c.stamp(6, 8, pal::kWheat3);
        sparkle(c, 13, 2, pal::kWheat3);
        sparkle(c, 2, 2, pal::kCream3);
    });
    add("assets/pixel_search/core-sc6-starrain.png", [](Canvas& c) {
        star(c, 5.5, 10.5, 5.4, 2.3, Mat::Wheat, 1);
        star(c, 12.5, 12.0, 3.3, 1.5, Mat::Wheat, 1);
        // The trail climbs to the upper right, two pixels wide: (9, 6) and (10, 6) at t = 0, (14,
        // 1) and (15, 1) at t = 5. The colours change with t so that it is brightest next to the
        // star.
        for (int t = 0; t < 6; ++t) {
            c.stamp(9 + t, 6 - t, t < 2 ? pal::kWheat3 : pal::kCream2);
            c.stamp(10 + t, 6 - t, t < 3 ? pal::kCream3 : pal::kCream1);
        }
        for (int t = 0; t < 2; ++t) {
            c.stamp(14 + t, 8 - t, pal::kWheat3);
            c.stamp(15, 9 - t, pal::kCream2);
        }
    });
    add("assets/pixel_search/core-sc7-plume.png", [](Canvas& c) {
        feather(c, Mat::Lilac, 1, Mat::Wheat);
        c.stamp(12, 3, pal::kLilac2);
    });
    add("assets/pixel_search/core-sc8-blessing.png", [](Canvas& c) {
        heart(c, 8, 8, 5.2, Mat::Pink, 1);
        c.part(solid(Mat::Wheat, 1, Line::Hard));
        c.line(8, 14, 8, 6, 1.0);
        c.part(solid(Mat::Wheat, 2));
        c.ellipse(8, 5, 1.5, 2.0);
        sparkle(c, 13, 2, pal::kWheat3);
    });
    add("assets/pixel_search/core-sc9-rhythm.png", [](Canvas& c) {
        const int d = c.part(solid(Mat::Red, 1));
        c.ellipse(8, 11, 6.5, 3.8);
        c.rect(2, 8, 13, 4);
        c.paint_rect(d, Mat::Cream, 2, 8, 13, 1, 1);
        for (int x = 3; x < 15; x += 3) c.paint_pixel(d, Mat::Wheat, x, 10, 1);
        c.part(solid(Mat::Cream, 1));
        c.ellipse(8, 7.5, 6.0, 1.8);
        c.part(solid(Mat::Earth, 1));
        c.line(4, 1, 7, 6, 1.4);
        c.part(solid(Mat::Earth, 1));
        c.line(13, 1, 10, 6, 1.4);
    });
    add("assets/pixel_search/core-sc10-ember.png", [](Canvas& c) { flame(c, 8, 9, 7.0); });
    // Bond: a paw print, four round toes apart from the pad, and a small heart above it.
    add_both(
        "assets/pixel_search/core-sc11-bond.png",
        [](Canvas& c) {
            pixels(c, 0, 0,
                   {"...........o.o..", "..........oqopo.", "..........oppro.", "...oo..oo..oro..",
                    "..oFfooFfo..o...", "..offooffo......", "...oo..oo.......", ".oo........oo...",
                    "oFfo......oFfo..", "offo.oooo.offo..", ".oo.oFFffo.oo...", "...oFfffffo.....",
                    "...offfffEo.....", "...offffEEo.....", "....oEEEEo......", ".....oooo......."});
        },
        // At 14 the heart moves onto the pad, where it has room.
        [](Canvas& c) {
            pixels(c, 0, 0,
                   {"..............", "....oo..oo....", "...oFfooFfo...", "...offooffo...", ".oo.oo..oo.oo.",
                    "oFfo......oFfo", "offo......offo", ".oo..oooo..oo.", "...oFFffffo...", "..oFqqfppffo..",
                    "..ofqppprffo..", "..offpprfEEo..", "...offrEEEo...", "....oooooo...."});
        });
    add("assets/pixel_search/core-sc12-fortune.png", [](Canvas& c) {
        for (int i = 0; i < 4; ++i) {
            // The extra kTau / 8 turns the four leaves onto the diagonals, 2.1 pixels from the
            // centre in x and y. Neighbouring centres are about 4.2 apart and the leaves 5.4
            // across, so they overlap at the middle.
            const double a = kTau * i / 4 + kTau / 8;
            c.part(solid(Mat::Grass, 2));
            c.ellipse(8 + std::cos(a) * 3.0, 7 + std::sin(a) * 3.0, 2.7, 2.7);
        }
        c.part(solid(Mat::Grass, 0));
        c.line(8, 8, 10, 15, 1.0);
        c.stamp(8, 7, pal::kGrass5);
    });
    // Star-chart families.
    add("assets/pixel_search/wendleby-horn.png", [](Canvas& c) {
        // A curved herding horn: narrow mouthpiece low left, wide bell high right, with brass bands.
        const int h = c.part(solid(Mat::Cream, 0));
        c.poly({1.0,  14.0, 3.0,  12.0, 7.0,  10.0, 10.0, 7.0,  11.0, 3.0,
                15.0, 2.0,  15.0, 7.0,  12.0, 11.0, 7.0,  13.5, 2.0,  15.5});
        // The bands are asked for over the full height of columns 5 and 10, which saves working
        // out where the slanted horn begins and ends there. It relies on paint_pixel keeping to
        // the part that h names.
        for (int y = 0; y < 16; ++y) {
            c.paint_pixel(h, Mat::Wheat, 5, y, 1);
            c.paint_pixel(h, Mat::Wheat, 10, y, 1);
        }
        c.part(solid(Mat::Earth, 0));
        c.ellipse(13.5, 4.5, 1.4, 2.0);
    });
    add("assets/pixel_search/tech-n4-crit.png", [](Canvas& c) {
        const int t = c.part(solid(Mat::Cream, 1));
        c.ellipse(8, 8, 6.6, 6.6);
        // The rings are painted from the largest to the smallest, each covering the middle of the
        // one before. Reversing the order would leave only the outermost ring to be seen.
        c.paint_ellipse(t, Mat::Red, 8, 8, 5.0, 5.0, 1);
        c.paint_ellipse(t, Mat::Cream, 8, 8, 3.2, 3.2, 1);
        c.paint_ellipse(t, Mat::Red, 8, 8, 1.6, 1.6, 0);
        c.stamp(13, 2, pal::kWheat3);
    });
    // A critical blow: a hit burst, red rays round a gold core lit on its upper left, a bold red "!" in it.
    add("assets/pixel_search/tech-n5-critdmg.png", [](Canvas& c) {
        pixels(c, 0, 0,
               {".......oo.......", "..oo..oppo..oo..", ".oppo.oppo.orro.", "..oppooppoorro..",
                "...ooYYrRyyoo...", "...oYYYrRyyyo...", ".oooYYYrRyyyooo.", "opppYYyrRyyyRRRo",
                "opppYyyrRyywRRRo", ".oooyyyyyywwooo.", "...oyyyrRwwwo...", "...ooyyrRwwoo...",
                "..orrooRRooRRo..", ".orro.oRRo.oRRo.", "..oo..oRRo..oo..", ".......oo......."});
    });
    add("assets/pixel_search/tech-n6-chase.png", [](Canvas& c) {
        c.part(solid(Mat::Wheat, 1));
        c.poly({2.0, 6.0, 9.0, 6.0, 9.0, 3.0, 15.0, 8.0, 9.0, 13.0, 9.0, 10.0, 2.0, 10.0});
        c.part(solid(Mat::Cream, 1));
        c.rect(0, 3, 3, 1);
        c.rect(0, 12, 3, 1);
        star(c, 5, 8.2, 2.2, 1.0, Mat::Red, 1);
    });
    add("assets/pixel_search/tech-n7-breaker.png", [](Canvas& c) {
        const int s = c.part(solid(Mat::Blue, 0));
        c.poly({2.0, 2.0, 14.0, 2.0, 14.0, 8.0, 8.0, 15.0, 2.0, 8.0});
        c.paint_rect(s, Mat::Grey, 2, 2, 12, 2, 1);
        // Like the seal's crack but swinging two columns: 9 on rows 2-3, 7 on rows 4-5, 9 again on
        // rows 6-7. From row 10 it shifts one left to follow the shield's narrowing point, giving
        // 8 and then 6. The stamp after it starts a side branch next to column 9 on row 6.
        for (int y = 2; y < 15; ++y) c.stamp(7 + ((y / 2) % 2) * 2 - (y > 9 ? 1 : 0), y, pal::kBrownBlack);
        c.stamp(10, 6, pal::kBrownBlack);
    });
    add("assets/pixel_search/tech-c1-lone.png", [](Canvas& c) {
        c.part(solid(Mat::Grey, 0, Line::Soft));
        c.ellipse(3, 12, 1.8, 1.8);
        c.part(solid(Mat::Grey, 0, Line::Soft));
        c.ellipse(13, 12, 1.8, 1.8);
        const int s = c.part(wool());
        c.ellipse(8, 7.5, 5.2, 4.5);
        c.part(solid(Mat::Dark, 1));
        c.ellipse(11.5, 6.5, 2.0, 2.4);
        (void)s;
        star(c, 8, 14, 2.0, 0.9, Mat::Red, 1);
    });
    // Formations: two heads at most, so each still reads at 1x. Pure is a pair of the same kind, diverse a
    // pair of different kinds.
    // The heads stand side by side with a pixel of clear ground between them, each with its own outline,
    // a brown sheep's face framed by its fleece and a pink pig's face with a snout, so they never merge.
    add("assets/pixel_search/tech-c2-pure.png", [](Canvas& c) {
        // The heads are 7 wide, so one at x 0 fills columns 0 to 6 and one at x 9 fills 9 to 15,
        // the right edge of the picture. The second sits two rows higher. The diverse icon uses
        // the same two positions, so a change to one pair should be matched in the other.
        formation_sheep(c, 0, 5);
        formation_sheep(c, 9, 3);
    });
    add("assets/pixel_search/tech-c3-diverse.png", [](Canvas& c) {
        formation_sheep(c, 0, 5);
        formation_pig(c, 9, 3);
    });
    add("assets/pixel_search/tech-c4-chain.png", [](Canvas& c) {
        for (int i = 0; i < 3; ++i) {
            const int l = c.part(solid(Mat::Grey, 1));
            c.ellipse(3.5 + i * 4.5, 11.5 - i * 3.5, 3.0, 2.2);
            // The hole is cut before the next link is begun; carved after all three were drawn, it
            // could also cut into a neighbour, as links are 6 wide but only 4.5 apart.
            c.carve_ellipse(3.5 + i * 4.5, 11.5 - i * 3.5, 1.4, 0.8);
            (void)l;
        }
        c.stamp(14, 2, pal::kWheat3);
    });
    add("assets/pixel_search/tech-k1-execute.png", [](Canvas& c) {
        c.part(solid(Mat::Earth, 1));
        c.line(4, 15, 10, 5, 1.8);
        c.part(solid(Mat::Grey, 2));
        for (int i = 0; i < 8; ++i) {
            // The blade is an arc made of eight short chords, each starting at the angle where the
            // previous one ended. It runs from -2.6 to -0.36 radians, which is over the top from
            // upper left to right, on an ellipse 6 wide and 5 high about (8, 6).
            const double a0 = -2.6 + i * 0.28, a1 = a0 + 0.28;
            c.line(8 + std::cos(a0) * 6, 6 + std::sin(a0) * 5, 8 + std::cos(a1) * 6, 6 + std::sin(a1) * 5,
                   2.0);
        }
        c.stamp(6, 2, pal::kGrey3);
    });
    add("assets/pixel_search/tech-k2-combo.png", [](Canvas& c) {
        for (int i = 0; i < 3; ++i) {
            c.part(solid(i == 2 ? Mat::Red : Mat::Wheat, 1));
            const double x = 2 + i * 4.0;
            // A chevron 2.5 thick, repeated every 4 pixels, which leaves 1.5 between neighbours.
            // Each is its own part so that the third can be red.
            c.poly({x, 2.0, x + 4.0, 8.0, x, 14.0, x + 2.5, 14.0, x + 6.5, 8.0, x + 2.5, 2.0});
        }
    });
    add("assets/pixel_search/tech-k3-intercept.png", [](Canvas& c) {
        c.part(solid(Mat::Earth, 1));
        c.rect(11, 1, 3, 14);
        c.part(solid(Mat::Grey, 2));
        c.poly({1.0, 7.0, 8.0, 7.0, 8.0, 4.5, 11.5, 8.0, 8.0, 11.5, 8.0, 9.0, 1.0, 9.0});
        c.stamp(13, 5, pal::kWheat3);
        c.stamp(12, 10, pal::kWheat3);
    });
    add("assets/pixel_search/tech-e2-arrival.png", [](Canvas& c) {
        clock(c, 8, 8.5, 6.5, Mat::Cream, Mat::Blue);
        c.part(solid(Mat::Wheat, 1));
        c.poly({12.0, 0.5, 15.5, 3.5, 12.0, 6.5});
    });
    // A crate of eggs: two lit eggs over a plank front with one seam, so it reads as goods in a box.
    add("assets/pixel_search/tech-e3-batch.png", [](Canvas& c) {
        // The eggs are drawn before the crate, which starts at y 9 and hides their lower ends at y
        // 10.4. Their shine is stamped at columns 4 and 9, five apart like the centres, so moving
        // an egg means moving its two stamps too.
        for (const double x : {5.5, 10.5}) {
            c.part(solid(Mat::Cream, 1));
            c.ellipse(x, 7.0, 2.7, 3.4);
        }
        c.stamp(4, 5, pal::kCream3);
        c.stamp(4, 6, pal::kCream3);
        c.stamp(9, 5, pal::kCream3);
        c.stamp(9, 6, pal::kCream3);
        const int crate = c.part(solid(Mat::Earth, 1));
        c.rect(1, 9, 14, 6);
        c.paint_rect(crate, Mat::Earth, 2, 12, 12, 1, -1);
    });
    // Replenish: a new egg inside a round arrow that runs on round to its head at the top.
    add_shrinking("assets/pixel_search/tech-e8-replenish.png", [](Canvas& c) {
        pixels(c, 0, 0,
               {"......o.........", "......oo........", "....oooBo.......", "..ooBlBBBo......",
                ".olBBBBBBBo.....", ".olBoooBBo......", "olBo..oBo...oo..", "olBo...o...oBBo.",
                "olBo.......oBBo.", "olBo.......oBbo.", ".oBBo.....oBbbo.", ".oBBBoooooBbbo..",
                "..oBBBBBBBbbo...", "...ooBbbbbbo....", ".....ooooo......"});
        // Placed after the arrow, inside its ring. The egg's top outline and the arrow's tip share
        // the pixel (7, 7), so shifting either drawing by itself would pull them apart or make
        // them collide.
        pixels(c, 5, 7, {".oo.", "oKko", "oKCo", "okCo"});
    });
    // A gold egg, not a lemon: the egg's narrow top and broad base, a long shine down its lit side, a
    // twinkle.
    add_shrinking("assets/pixel_search/golden-egg.png", [](Canvas& c) {
        pixels(c, 0, 0,
               {".............Y..", "......ooo...YKY.", ".....oYYyo...Y..", "....oYKYyyo.....",
                "...oYKYyyyyo....", "...oYKyyyyyo....", "..oYYKyyyyyyo...", "..oYYyyyyyyyo...",
                "..oYyyyyyyywo...", "..oyyyyyyyywo...", "..oyyyyyyywwo...", "..oyyyyyywwWo...",
                "..owyyywwwWWo...", "...owwwwwWWo....", "....oWWWWWo.....", ".....ooooo......"});
    });
    // A haystack: a straw dome with upright strands, lit on its upper left, on a darker skirt of straw.
    add_shrinking("assets/pixel_search/haystack.png", [](Canvas& c) {
        pixels(c, 0, 0,
               {"................", "......oooo......", "....ooYYyyoo....", "...oYYYyywyyo...",
                "..oYYyyyywyyyo..", "..oYYwyyyyywyo..", ".oYYywyyyyywyyo.", ".oYyywywyyywywo.",
                ".oYwyyywyyyyywo.", ".oywyyywyywyywo.", "oyywyyyyywyywwwo", "oywyywyyywywwWwo",
                "oywyywyywwywWWwo", "owwwwwwwwwwwWWWo", "oWWWWWWWWWWWWWWo", ".oooooooooooooo."});
    });
    add("assets/pixel_search/barrel.png", [](Canvas& c) {
        const int b = c.part(solid(Mat::Earth, 1));
        c.ellipse(8, 8, 6.0, 7.0);
        c.rect(3, 2, 10, 12);
        // The hoops are painted first and the two staves after them, so the dark stave lines run
        // across the hoops. All four use the id of the one body part, which joins an ellipse and a
        // rectangle to get bulging sides.
        c.paint_rect(b, Mat::Grey, 2, 4, 12, 1, 0);
        c.paint_rect(b, Mat::Grey, 2, 11, 12, 1, 0);
        c.paint_rect(b, Mat::Earth, 6, 1, 1, 14, -1);
        c.paint_rect(b, Mat::Earth, 10, 1, 1, 14, -1);
    });
    add("assets/pixel_search/tech-s2-dog.png", [](Canvas& c) { dog_head(c, 8, 9); });
    add("assets/pixel_search/tech-s9-cat.png", [](Canvas& c) { cat_head(c, 8, 9); });
    add("assets/pixel_search/tech-s10-bird.png", [](Canvas& c) { bird(c, 8, 9); });
    // The partners' attacks: the partner's head low left, three claw strokes high right.
    add("assets/pixel_search/tech-p1-dog-atk.png", [](Canvas& c) {
        dog_head(c, 6, 10.5);
        strike(c);
    });
    add("assets/pixel_search/tech-p2-cat-atk.png", [](Canvas& c) {
        cat_head(c, 6, 10.5);
        strike(c);
    });
    add("assets/pixel_search/tech-p3-bird-atk.png", [](Canvas& c) {
        bird(c, 7, 10);
        strike(c);
    });
    add("assets/pixel_search/tech-s4-fever.png", [](Canvas& c) {
        flame(c, 8, 9, 7.0);
        sparkle(c, 13, 3, pal::kWheat3);
    });
    add("assets/pixel_search/tech-s6-slow.png", [](Canvas& c) {
        c.part(solid(Mat::Cream, 0));
        c.poly({1.0, 14.0, 15.0, 14.0, 14.0, 12.0, 3.0, 12.0});
        c.part(solid(Mat::Cream, 0));
        c.rect(12, 7, 2, 6);
        c.part(solid(Mat::Cream, 0));
        c.rect(12, 4, 1, 3);
        c.rect(14, 5, 1, 2);
        const int s = c.part(solid(Mat::Earth, 1));
        c.ellipse(6.5, 8.5, 5.0, 4.8);
        c.paint_ellipse(s, Mat::Earth, 6.5, 8.5, 2.6, 2.4, 0);
        c.paint_ellipse(s, Mat::Earth, 6.5, 8.5, 1.0, 1.0, 1);
    });
    add("assets/pixel_search/tech-s7-cooldown.png", [](Canvas& c) {
        clock(c, 8, 8.5, 6.5, Mat::Cream, Mat::Blue);
        c.part(solid(Mat::Blue, 2));
        c.poly({1.0, 0.5, 5.0, 0.5, 1.0, 4.5});
    });
    add("assets/pixel_search/tech-s8-charge.png", [](Canvas& c) { bolt(c); });
    add("assets/pixel_search/tech-l1-gift.png", [](Canvas& c) { gift(c, Mat::Red, 1, Mat::Wheat, 1); });
    add("assets/pixel_search/tech-l2-pool.png", [](Canvas& c) {
        c.part(solid(Mat::Cream, 1));
        c.rect(2, 2, 12, 12);
        // The square covers columns and rows 2 to 13, so these are its four corner pixels;
        // removing them rounds the die. They must move with the rectangle if it is resized.
        c.carve_pixel(2, 2);
        c.carve_pixel(13, 2);
        c.carve_pixel(2, 13);
        c.carve_pixel(13, 13);
        for (auto [x, y] : {std::pair{4, 4}, {11, 4}, {7, 7}, {4, 11}, {11, 11}}) {
            c.stamp(x, y, pal::kRed1);
            c.stamp(x + 1, y, pal::kRed1);
            c.stamp(x, y + 1, pal::kRed1);
            c.stamp(x + 1, y + 1, pal::kRed0);
        }
    });
    add("assets/pixel_search/tech-l3-boost.png", [](Canvas& c) {
        const int w = c.part(solid(Mat::Dark, 1));
        c.line(2, 14, 9, 7, 2.0);
        c.paint_pixel(w, Mat::Cream, 8, 8, 1);
        star(c, 11, 5, 4.6, 2.0, Mat::Wheat, 1);
        sparkle(c, 3, 3, pal::kWheat3);
    });
    add("assets/pixel_search/tech-w2-duration.png",
        [](Canvas& c) { clock(c, 8, 8, 6.8, Mat::Cream, Mat::Wheat); });
    add("assets/pixel_search/tech-w4-group.png", [](Canvas& c) {
        coin(c, 5, 10, 3.8);
        coin(c, 11, 10, 3.8);
        coin(c, 8, 5, 3.8);
    });
    add("assets/pixel_search/tech-w6-welcome.png", [](Canvas& c) {
        const int t = c.part(solid(Mat::Red, 1));
        c.poly({1.0, 8.0, 5.0, 3.0, 15.0, 3.0, 15.0, 13.0, 5.0, 13.0});
        c.paint_pixel(t, Mat::Cream, 4, 8, 1);
        star(c, 10, 8.4, 4.2, 1.8, Mat::Wheat, 2);
    });
    add("assets/pixel_search/tech-w7-extend.png", [](Canvas& c) {
        clock(c, 7, 9, 6.0, Mat::Cream, Mat::Wheat);
        c.part(solid(Mat::Grass, 2));
        // Both bars belong to one part and cross at columns 12-13 and rows 2-3, so they join as
        // one plus sign rather than showing one bar laid over the other.
        c.rect(12, 0, 2, 6);
        c.rect(10, 2, 6, 2);
    });
    add("assets/pixel_search/harvest-bell.png", [](Canvas& c) { bell(c); });
    add("assets/pixel_search/tech-x3-festival.png", [](Canvas& c) {
        c.part(solid(Mat::Earth, 0));
        c.rect(7, 0, 2, 2);
        const int l = c.part(solid(Mat::Red, 1));
        c.ellipse(8, 8, 5.5, 5.5);
        c.paint_rect(l, Mat::Red, 5, 3, 1, 11, 0);
        c.paint_rect(l, Mat::Red, 10, 3, 1, 11, 0);
        c.part(solid(Mat::Wheat, 1));
        c.rect(5, 2, 6, 2);
        c.part(solid(Mat::Wheat, 1));
        c.rect(5, 13, 6, 2);
        c.stamp(8, 8, pal::kWheat3);
        c.stamp(7, 7, pal::kWheat2);
    });
    return d;
}

}  // namespace

// The icon redrawn at `w` x `h`: each pixel takes the colour covering most of its share of the 16-px
// picture, an opaque colour winning a tie against the clear ground and the darker of two opaque ones
// (the outline) winning theirs, so edges stay closed where nearest sampling would drop whole rows.
Image shrunk(const Image& src, int w, int h) {
    Image out(w, h);
    // Source pixels covered by one output pixel, in each direction: 16 / 14 = 1.143, 16 / 9 =
    // 1.778. w and h must be positive, as they are divisors here.
    const double kx = double(src.width()) / w, ky = double(src.height()) / h;
    // The weights sum to 1000 and the result is only compared with another luma, so it is not
    // divided back.
    auto luma = [](Rgba c) { return c.r * 299 + c.g * 587 + c.b * 114; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::vector<std::pair<Rgba, double>> shares;
            // The output pixel's footprint in source coordinates, with fractions. At width 14,
            // column 1 covers 1.143 to 2.286, so the loops visit source columns 1 and 2, which
            // contribute 0.857 and 0.286 of a pixel across.
            const double x0 = x * kx, x1 = (x + 1) * kx, y0 = y * ky, y1 = (y + 1) * ky;
            for (int sy = int(y0); sy < int(std::ceil(y1)); ++sy)
                for (int sx = int(x0); sx < int(std::ceil(x1)); ++sx) {
                    const double a = (std::min(x1, sx + 1.0) - std::max(x0, double(sx))) *
                                     (std::min(y1, sy + 1.0) - std::max(y0, double(sy)));
                    // Rounding can leave x1 or y1 a hair above a whole number, and the ceiling
                    // then adds a column or row with almost no area. At the right and bottom edges
                    // that one would lie outside the source, so this test has to stay ahead of
                    // src.at.
                    if (a <= 1e-9) continue;
                    // Fully clear pixels may differ in their hidden red, green and blue. Folding
                    // them into kClear counts them as a single ground colour rather than several
                    // small shares.
                    const Rgba c = src.at(sx, sy).a == 0 ? kClear : src.at(sx, sy);
                    auto it = std::find_if(shares.begin(), shares.end(),
                                           [&](const auto& e) { return e.first == c; });
                    if (it == shares.end())
                        shares.emplace_back(c, a);
                    else
                        it->second += a;
                }
            Rgba best = kClear;
            double best_share = -1;
            for (const auto& [c, a] : shares) {
                // Areas within 1e-9 count as equal, so rounding noise cannot decide a tie. At
                // width 12, output column 1 takes 0.667 from each of source columns 1 and 2:
                // outline against ground keeps the outline, and outline against fill keeps the
                // darker. A clear colour never takes a tie from an opaque one, so the result does
                // not hang on which was met first.
                const bool wins =
                    a > best_share + 1e-9 ||
                    (a > best_share - 1e-9 &&
                     ((best.a == 0 && c.a != 0) || (c.a != 0 && best.a != 0 && luma(c) < luma(best))));
                if (wins) {
                    best = c;
                    best_share = a;
                }
            }
            out.set(x, y, best);
        }
    return out;
}

// Registers five pictures for each icon: the 16-px one and copies at 14, 13, 12 and 9. Nothing is
// drawn here; every entry is a callable that starts from a fresh canvas when it is run.
void add_icons(Painters& p) {
    for (const IconDef& d : icon_defs()) {
        // The list returned by icon_defs lives only as long as this loop, while the registered
        // callables may run later. The function is therefore copied and each lambda captures by
        // value; a reference to d would dangle.
        IconFn f = d.draw;
        auto draw_at = [f](int size) {
            Canvas c(size);
            f(c);
            return c.finished();
        };
        // Fixes the size at 16 and is shared by the full picture and the shrunk copies. Nothing is
        // cached, so each copy draws the 16-px picture again before shrinking it.
        auto draw = [draw_at] { return draw_at(16); };
        p.add(d.path, draw);
        // The interface shows icons at 14, 13, 12 and 9 pixels too: a copy for each size, written when the
        // table lists it. At 14 the icons built from shapes are drawn again on the 14-px grid; the ones
        // placed pixel by pixel, and the smaller sizes, take the colour covering most of each pixel's share.
        const std::string_view path = d.path;
        // Drops the four characters of .png, so assets/icons/egg.png gives assets/icons/egg and
        // then egg_14.png, egg_13.png and so on beside it.
        const std::string stem(path.substr(0, path.size() - 4));
        // An icon's own 14-px drawing is tested first, because add_both also sets redraw_14 to
        // false and would otherwise fall through to the shrunk copy.
        if (d.draw_14) {
            IconFn f14 = d.draw_14;
            p.add(stem + "_14.png", [f14] {
                // These strings are already laid out for 14 pixels. A plain Canvas(14) would scale
                // them by 0.875 once more and squeeze them into the upper left.
                Canvas c = Canvas::native(14);
                f14(c);
                return c.finished();
            });
        } else if (d.redraw_14)
            p.add(stem + "_14.png", [draw_at] { return draw_at(14); });
        else
            p.add(stem + "_14.png", [draw] { return shrunk(draw(), 14, 14); });
        // These three sizes come from the 16-px picture for every icon, even one with its own
        // 14-px drawing, so a change to that drawing does not reach them.
        p.add(stem + "_13.png", [draw] { return shrunk(draw(), 13, 13); });
        p.add(stem + "_12.png", [draw] { return shrunk(draw(), 12, 12); });
        p.add(stem + "_9.png", [draw] { return shrunk(draw(), 9, 9); });
    }
}

}  // namespace wendleby::assetgen
