// The farm animals on 128-px cells (sheep, cow, pig, llama) and the chicken.
#include <algorithm>
#include <array>
#include <cmath>

#include "painters.hpp"
#include "rig.hpp"
#include "sheet.hpp"

namespace wendleby::assetgen {

namespace {

constexpr Rgba kEyeLight = pal::kCream3;
constexpr Rgba kEyeDark = pal::kBrownBlack;

// A curl of wool: a small round cluster lit on its top left and shaded on its lower right, so the fleece
// reads as curls rather than as sand.
void curl(ArtCanvas& c, int x, int y) {
    c.paint_pixel(0, Mat::Cream, x, y, 1);
    c.paint_pixel(0, Mat::Cream, x + 1, y, 1);
    c.paint_pixel(0, Mat::Cream, x + 2, y + 1, -2);
    c.paint_pixel(0, Mat::Cream, x + 1, y + 2, -2);
    c.paint_pixel(0, Mat::Cream, x + 2, y + 2, -2);
}

// The sheep's fleece: the wool ramp without the scattered dither specks; its curls give it the texture.
Part sheep_wool() {
    Part p = wool();
    p.dither = false;
    return p;
}

// ---------------------------------------------------------------- sheep

// A cloud of wool: a core with round bumps along its rim, so the outline is scalloped.
void cloud(ArtCanvas& c, double cx, double cy, double rx, double ry, int bumps, double r,
           double start = 0.0) {
    c.ellipse(cx, cy, rx - r * 0.7, ry - r * 0.7);
    for (int i = 0; i < bumps; ++i) {
        const double a = start + 6.283185307 * i / bumps;
        c.ellipse(cx + std::cos(a) * (rx - r), cy + std::sin(a) * (ry - r), r, r);
    }
}

Image sheep_frame(int facing, int frame, bool eat, const CellFit& fit) {
    ArtCanvas c(fit.cols, fit.rows);
    const int g = fit.ground;
    const double cx = fit.cols / 2.0;
    const WalkPose w = eat ? WalkPose{} : walk_pose(frame);
    const int chew = eat ? (frame & 1) : 0;
    if (facing == 1 || facing == 3) {
        c.set_mirror(facing == 1);
        const int b = w.bob;
        // Far legs, then near legs, all behind the wool. The far pair keeps the face's brown, not the
        // outline's, so the line between the legs still parts them where they pass each other.
        c.part(fur(Mat::Dark, 0));
        side_leg(c, static_cast<int>(cx) - 4, g - 5, g, 2, w.swing_b, w.lift_b);
        side_leg(c, static_cast<int>(cx) + 5, g - 5, g, 2, w.swing_b, w.lift_b);
        c.part(fur(Mat::Dark, 0));
        side_leg(c, static_cast<int>(cx) - 7, g - 5, g, 2, w.swing_a, w.lift_a);
        side_leg(c, static_cast<int>(cx) + 2, g - 5, g, 2, w.swing_a, w.lift_a);
        // Tail nub.
        c.part(sheep_wool());
        c.ellipse(cx - 9.5, g - 9.5 - b, 1.7, 1.7);
        // Body: a low, wide cloud.
        c.part(sheep_wool());
        cloud(c, cx - 1, g - 8.5 - b, 9.4, 5.9, 10, 2.5, 0.35);
        curl(c, static_cast<int>(cx) - 7, g - 9 - b);
        curl(c, static_cast<int>(cx) - 2, g - 11 - b);
        curl(c, static_cast<int>(cx) + 2, g - 7 - b);
        curl(c, static_cast<int>(cx) - 4, g - 6 - b);
        // Head: dark face held out in front, ear out to the back, a wool fringe on the forehead.
        const double hx = eat ? cx + 10 : cx + 9.5;
        const double hy = eat ? g - 3.5 : g - 8.5 - b;
        const int hb = eat ? -chew : 0;
        c.part(fur(Mat::Dark, 0));
        c.ellipse(hx, hy + hb, 2.6, 3.2);
        c.ellipse(hx + 1.2, hy + 1.5 + hb, 2.0, 2.2);
        // The ear: a small flap out and back from the top of the head, clear of the wool.
        c.part(fur(Mat::Dark, 0, Line::Soft));
        c.rect(static_cast<int>(hx) - 3, static_cast<int>(hy) - 2 + hb, 2, 1);
        c.pixel(static_cast<int>(hx) - 4, static_cast<int>(hy) - 1 + hb);
        // A small wool tuft on the crown, narrower than the face.
        c.part(sheep_wool());
        c.ellipse(hx - 0.2, hy - 3.0 + hb, 1.4, 1.0);
        c.stamp(static_cast<int>(hx) + 1, static_cast<int>(hy) - 1 + hb, kEyeLight);
        c.finish();
        return c.image();
    }
    const bool down = facing == 2;
    const int b = w.bob;
    const int ix = static_cast<int>(cx);
    // Legs: the pair nearest the viewer stands on the ground row, the far pair one row up.
    const int near_lift_l = (frame & 3) == 1 && !eat ? 1 : 0;
    const int near_lift_r = (frame & 3) == 3 && !eat ? 1 : 0;
    // The far pair stands a column wide of the near pair, so a line of outline parts each far leg from the
    // near one in front of it.
    c.part(fur(Mat::Dark, 0));
    front_leg(c, ix - 7, g - 6, g - 1, 2, near_lift_r);
    front_leg(c, ix + 5, g - 6, g - 1, 2, near_lift_l);
    c.part(fur(Mat::Dark, 0));
    front_leg(c, ix - 4, g - 6, g, 2, near_lift_l);
    front_leg(c, ix + 2, g - 6, g, 2, near_lift_r);
    if (down) {
        c.part(sheep_wool());
        // One bump sits on top, so no notch of outline runs down into the face.
        cloud(c, cx, g - 8.5 - b, 8.0, 6.0, 9, 2.5, 0.524);
        curl(c, ix - 6, g - 11 - b);
        curl(c, ix + 3, g - 12 - b);
        curl(c, ix - 6, g - 6 - b);
        curl(c, ix + 4, g - 6 - b);
        const int hd = eat ? 3 - chew : 0;
        // Ears out to the sides, the dark face low on the wool, a wool cap between the ears.
        c.part(fur(Mat::Dark, 0, Line::Soft));
        c.rect(ix - 6, g - 10 - b + hd, 3, 1);
        c.rect(ix + 3, g - 10 - b + hd, 3, 1);
        c.part(fur(Mat::Dark, 0));
        c.ellipse(cx, g - 7.5 - b + hd, 2.9, 3.4);
        // The forehead fringe is part of the fleece: no rim of its own.
        Part fringe = sheep_wool();
        fringe.line = Line::None;
        c.part(fringe);
        c.ellipse(cx, g - 11 - b + hd, 2.6, 1.6);
        c.stamp(ix - 2, g - 8 - b + hd, kEyeLight);
        c.stamp(ix + 1, g - 8 - b + hd, kEyeLight);
        c.stamp(ix - 1, g - 5 - b + hd, pal::kGrey0);
        c.stamp(ix, g - 5 - b + hd, pal::kGrey0);
    } else {
        // Grazing, the head dips and rises beyond the body and the tail flicks.
        const int hd = eat ? 2 + chew : 0;
        // Head beyond the body: its top, cap and ears show over the wool.
        c.part(fur(Mat::Dark, 0, Line::Soft));
        c.rect(ix - 6, g - 12 - b + hd, 3, 1);
        c.rect(ix + 3, g - 12 - b + hd, 3, 1);
        c.pixel(ix - 6, g - 11 - b + hd);
        c.pixel(ix + 5, g - 11 - b + hd);
        c.part(fur(Mat::Dark, 0));
        c.ellipse(cx, g - 12 - b + hd, 2.2, 2.2);
        c.part(sheep_wool());
        cloud(c, cx, g - 6.5 - b, 8.0, 4.7, 9, 2.4, 0.2);
        curl(c, ix - 6, g - 8 - b);
        curl(c, ix + 2, g - 9 - b);
        curl(c, ix - 3, g - 5 - b);
        Part tail = sheep_wool();
        tail.line = Line::Soft;
        c.part(tail);
        c.ellipse(cx + chew, g - 4 - b, 1.6, 1.4);
    }
    c.finish();
    return c.image();
}

// ---------------------------------------------------------------- cow

Part hide(Mat m = Mat::Cream, int tone = 0, Line line = Line::Hard) {
    Part p = fur(m, tone, line);
    p.lo = 2;
    p.deep = 0;
    p.dither = false;  // a clean shade edge on the belly, not a comb of ticks
    p.lit_outline = true;
    return p;
}

// A cow's leg: lit only along its top, so a narrow leg never carries a long streak of light down its side.
Part leg_hide(int tone) {
    Part p = hide(Mat::Cream, tone);
    p.hi_left = 0;
    p.lit_outline = false;
    return p;
}

// A cow's leg seen from the side (facing right), from the hip row down to its hoof, as spans of columns
// relative to `x`: a stout forearm or thigh that narrows to the cannon over the hoof; the hind leg slants
// back to the point of the hock and then drops straight. The lower leg swings by `dx`, and
// a lifted foot shortens the cannon rather than the hoof.
void cow_side_leg(ArtCanvas& c, int x, int hip, int ground, int dx, int lift, int hind) {
    struct Span {
        int x0, x1;
    };
    static constexpr Span kFore[] = {{0, 2}, {0, 2}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}};
    static constexpr Span kHind[] = {{0, 2}, {-1, 1}, {-2, 0}, {-2, -1}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};
    // The far hind leg, half hidden, only slants back to the hock, so the pair never tangles.
    static constexpr Span kFarHind[] = {{0, 2}, {-1, 1}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};
    const Span* spans = hind == 2 ? kHind : hind == 1 ? kFarHind : kFore;
    constexpr int kRows = 8;
    const int knee = hind == 2 ? 4 : 3;  // the first row that swings, below the knee or the hock
    const int len = ground - lift - hip + 1;
    int y = hip;
    for (int r = 0; r < kRows && y <= ground - lift; ++r) {
        if (r == 5 && len < kRows) continue;  // a lifted foot: one cannon row fewer
        const int s = r >= knee ? dx : 0;
        int x0 = spans[r].x0 + s, x1 = spans[r].x1 + s;
        // The row over a swung cannon reaches it, so the leg never parts at the knee or hock.
        if (r == knee - 1 && dx > 0) x1 = std::max(x1, spans[knee].x0 + dx);
        if (r == knee - 1 && dx < 0) x0 = std::min(x0, spans[knee].x1 + dx);
        c.rect(x + x0, y, x1 - x0 + 1, 1);
        ++y;
    }
}

void hooves(ArtCanvas& c, int id, int x0, int x1, int row) {
    for (int x = x0; x <= x1; ++x) c.paint_pixel(id, Mat::Dark, x, row, 0);
}

Image cow_frame(int facing, int frame, bool eat, const CellFit& fit) {
    ArtCanvas c(fit.cols, fit.rows);
    const int g = fit.ground;
    const double cx = fit.cols / 2.0;
    const int ix = static_cast<int>(cx);
    const WalkPose w = eat ? WalkPose{} : walk_pose(frame);
    const int chew = eat ? (frame & 1) : 0;
    // The tail swishes once a walk cycle, twice as often while grazing.
    const int swish = ((eat ? frame & 1 : frame & 2) != 0) ? 1 : 0;
    if (facing == 1 || facing == 3) {
        c.set_mirror(facing == 1);
        const int b = w.bob;
        const int far = c.part(leg_hide(-1));
        cow_side_leg(c, ix - 6, g - 7, g, w.swing_b, w.lift_b, 1);
        cow_side_leg(c, ix + 7, g - 7, g, w.swing_b, w.lift_b, 0);
        const int near = c.part(leg_hide(0));
        cow_side_leg(c, ix - 9, g - 7, g, w.swing_a, w.lift_a, 2);
        cow_side_leg(c, ix + 4, g - 7, g, w.swing_a, w.lift_a, 0);
        // Tail down the rump, its tuft dark.
        const int tail = c.part(fur(Mat::Cream, 0, Line::Soft));
        c.line(ix - 11.5, g - 15.5 - b, ix - 12.5 - swish, g - 8.5 - b, 1.0);
        c.rect(ix - 14 - swish, g - 8 - b, 2, 2);
        c.paint_rect(tail, Mat::Dark, ix - 14 - swish, g - 8 - b, 2, 2);
        // Body: the hip and the shoulders rise over a dip in the back, and the belly sags between the legs,
        // with the udder under it.
        c.part(flat(Mat::Pink, 0, Line::Soft));
        c.ellipse(ix - 5, g - 6.5 - b, 2.0, 1.5);
        const int body = c.part(hide());
        c.rect(ix - 10, g - 16 - b, 19, 8);
        c.ellipse(ix - 7, g - 13.5 - b, 4.0, 4.0);
        c.ellipse(ix + 5, g - 13.5 - b, 4.5, 3.9);
        c.ellipse(ix - 1, g - 9.5 - b, 7.0, 2.6);
        c.ellipse(ix - 10, g - 12 - b, 1.6, 4.0);
        c.ellipse(ix + 8.5, g - 12.5 - b, 2.4, 4.0);
        // Patches, not symmetric; the one on the back breaks the top line.
        c.paint_ellipse(body, Mat::Dark, ix - 2, g - 17 - b, 4.2, 3.0);
        // The rump patch sits clear of the belly line, so it never joins the outline into a dark mass.
        c.paint_ellipse(body, Mat::Dark, ix - 7.0, g - 13 - b, 2.2, 2.0);
        c.paint_ellipse(body, Mat::Dark, ix + 5, g - 9.5 - b, 2.0, 1.6);
        // Neck and head, lower than the back; a hard cheek line and a notch under the throat.
        const int hdy = eat ? 9 - chew : 0;
        const int hdx = eat ? 1 : 0;
        c.part(hide());
        c.poly({ix + 7.0, g - 17.0 - b, ix + 11.0, g - 16.0 - b + hdy * 0.5, ix + 12.0, g - 11.0 - b + hdy,
                ix + 8.0, g - 9.0 - b});
        c.part(hide());
        const double hx = ix + 13.5 + hdx, hy = g - 14.0 - b + hdy;
        c.ellipse(hx, hy, 2.8, 3.2);
        c.rect(static_cast<int>(hx) - 1, static_cast<int>(hy) - 1, 4, 4);
        // A white face: the eye sits on white with a row of it above the muzzle, so it can be found.
        c.part(flat(Mat::Pink, 0, Line::Soft));
        c.ellipse(hx + 1.5, hy + 2.5, 2.2, 1.7);
        c.stamp(static_cast<int>(hx) + 2, static_cast<int>(hy) + 2, pal::kRed1);
        // Horn and ear.
        c.part(fur(Mat::Cream, 1, Line::Soft));
        c.rect(static_cast<int>(hx) - 1, static_cast<int>(hy) - 4, 1, 1);
        c.rect(static_cast<int>(hx), static_cast<int>(hy) - 5, 1, 2);
        c.part(fur(Mat::Cream, 0, Line::Soft));
        c.rect(static_cast<int>(hx) - 4, static_cast<int>(hy) - 2, 2, 1);
        c.stamp(static_cast<int>(hx), static_cast<int>(hy) - 1, kEyeDark);
        hooves(c, far, 0, fit.cols, g);
        hooves(c, near, 0, fit.cols, g);
        for (int x = 0; x < fit.cols; ++x) c.paint_pixel(near, Mat::Dark, x, g - w.lift_a, 0);
        for (int x = 0; x < fit.cols; ++x) c.paint_pixel(far, Mat::Dark, x, g - w.lift_b, 0);
        c.finish();
        return c.image();
    }
    const bool down = facing == 2;
    const int b = w.bob;
    const int lift_l = (frame & 3) == 1 && !eat ? 1 : 0;
    const int lift_r = (frame & 3) == 3 && !eat ? 1 : 0;
    const int far = c.part(leg_hide(-1));
    front_leg(c, ix - 7, g - 8, g - 1, 2, lift_r);
    front_leg(c, ix + 5, g - 8, g - 1, 2, lift_l);
    const int near = c.part(leg_hide(0));
    front_leg(c, ix - 5, g - 8, g, 2, lift_l);
    front_leg(c, ix + 3, g - 8, g, 2, lift_r);
    for (int x = 0; x < fit.cols; ++x) {
        c.paint_pixel(far, Mat::Dark, x, g - 1 - lift_r, 0);
        c.paint_pixel(far, Mat::Dark, x, g - 1 - lift_l, 0);
        c.paint_pixel(near, Mat::Dark, x, g - lift_l, 0);
        c.paint_pixel(near, Mat::Dark, x, g - lift_r, 0);
    }
    if (down) {
        const int body = c.part(hide());
        c.ellipse(cx, g - 12.5 - b, 8.5, 5.6);
        c.rect(ix - 8, g - 13 - b, 16, 5);
        c.paint_ellipse(body, Mat::Dark, cx + 5.5, g - 14 - b, 3.0, 2.5);
        const int hd = eat ? 5 - chew : 0;
        // The head stands up in front of the chest, about half the body's width, so the shoulders show on
        // both sides; the ears stick out from its crown above the shoulder line, the horns over them.
        c.part(fur(Mat::Cream, 0, Line::Soft));
        c.rect(ix - 7, g - 17 - b + hd, 3, 2);
        c.rect(ix + 4, g - 17 - b + hd, 3, 2);
        c.part(fur(Mat::Cream, 1, Line::Soft));
        c.rect(ix - 4, g - 19 - b + hd, 1, 2);
        c.rect(ix - 5, g - 20 - b + hd, 1, 1);
        c.rect(ix + 3, g - 19 - b + hd, 1, 2);
        c.rect(ix + 4, g - 20 - b + hd, 1, 1);
        const int head = c.part(hide());
        c.ellipse(cx, g - 14 - b + hd, 3.8, 4.0);
        c.rect(ix - 3, g - 13 - b + hd, 6, 4);
        // The patch sits on the forehead, clear of the eyes, so both show with white round them.
        c.paint_ellipse(head, Mat::Dark, cx + 1.5, g - 17.5 - b + hd, 1.6, 1.0);
        // The muzzle is narrower than the head; its soft rim keeps a dark mouth line off its top.
        c.part(flat(Mat::Pink, 0, Line::Soft));
        c.ellipse(cx, g - 9.5 - b + hd, 2.6, 1.8);
        c.stamp(ix - 2, g - 14 - b + hd, kEyeDark);
        c.stamp(ix + 1, g - 14 - b + hd, kEyeDark);
        c.stamp(ix - 2, g - 10 - b + hd, pal::kRed1);
        c.stamp(ix + 1, g - 10 - b + hd, pal::kRed1);
    } else {
        const int hd = eat ? 5 + chew : 0;
        // The head beyond the back: horns and ears over the shoulders.
        c.part(fur(Mat::Cream, 0, Line::Soft));
        c.rect(ix - 7, g - 17 - b + hd, 3, 1);
        c.rect(ix + 4, g - 17 - b + hd, 3, 1);
        c.part(fur(Mat::Cream, 1, Line::Soft));
        c.rect(ix - 4, g - 20 - b + hd, 1, 2);
        c.rect(ix + 3, g - 20 - b + hd, 1, 2);
        c.part(hide());
        c.ellipse(cx, g - 17 - b + hd, 3.4, 2.6);
        c.part(flat(Mat::Pink, 0, Line::Soft));
        c.ellipse(cx, g - 6.5 - b, 2.2, 1.5);
        // The back seen end on: shoulders, then the broad rump nearest the viewer.
        const int body = c.part(hide());
        c.ellipse(cx, g - 13.5 - b, 7.0, 3.6);
        c.ellipse(cx, g - 11 - b, 8.0, 4.6);
        c.rect(ix - 8, g - 12 - b, 16, 4);
        c.paint_ellipse(body, Mat::Dark, cx - 4.5, g - 11 - b, 2.8, 3.0);
        c.paint_ellipse(body, Mat::Dark, cx + 3, g - 15.5 - b, 3.0, 1.8);
        // The tail hangs to one side of the udder, a thin brown rope with a dark tuft, so it reads as a
        // tail and not as a streak of light down the rump.
        const int tail = c.part(fur(Mat::Dark, 1, Line::None));
        c.line(cx + 3.5, g - 13 - b, cx + 3.5 + (swish ? 1 : 0), g - 8 - b, 1.0);
        c.rect(ix + 3 + swish, g - 8 - b, 2, 2);
        c.paint_rect(tail, Mat::Dark, ix + 3 + swish, g - 8 - b, 2, 2);
    }
    c.finish();
    return c.image();
}

// ---------------------------------------------------------------- pig

// The pig keeps to the light end of the pink ramp: skin #ffd5cc shaded with #f2a99a, so it reads pink under
// its warm coat tone rather than salmon.
constexpr int kPigSkin = 1;   // tone offset of the skin (the ramp's lightest pink)
constexpr int kPigShade = 0;  // ears, far legs, the tail's curl

Part pink() {
    Part p = fur(Mat::Pink, kPigSkin, Line::Hard);
    p.hi = 0;
    p.hi_left = 0;
    p.lo = 2;
    p.dither = false;  // a clean shade edge on the belly, not a comb of ticks
    return p;
}

// The snout disc: one tone darker than the face, with a hard rim.
Part snout() {
    Part p = fur(Mat::Pink, kPigShade, Line::Hard);
    p.hi = 1;
    p.lo = 0;
    return p;
}

void curly_tail(ArtCanvas& c, int x, int y, bool mirror_curl) {
    c.grid(x, y, {"xxx", "x.x", "..x"}, mirror_curl);
}

Image pig_frame(int facing, int frame, bool eat, const CellFit& fit) {
    ArtCanvas c(fit.cols, fit.rows);
    const int g = fit.ground;
    const double cx = fit.cols / 2.0;
    const int ix = static_cast<int>(cx);
    const WalkPose w = eat ? WalkPose{} : walk_pose(frame);
    const int root = eat ? (frame & 1) : 0;
    if (facing == 1 || facing == 3) {
        c.set_mirror(facing == 1);
        const int b = w.bob;
        c.part(fur(Mat::Pink, kPigShade));
        side_leg(c, ix - 5, g - 4, g, 2, w.swing_b, w.lift_b);
        side_leg(c, ix + 5, g - 4, g, 2, w.swing_b, w.lift_b);
        c.part(fur(Mat::Pink, kPigSkin));
        side_leg(c, ix - 8, g - 4, g, 2, w.swing_a, w.lift_a);
        side_leg(c, ix + 2, g - 4, g, 2, w.swing_a, w.lift_a);
        // The curl of the tail sticks out of a round rump, a tone darker than the skin.
        c.part(fur(Mat::Pink, -1, Line::Soft));
        curly_tail(c, ix - 14, g - 11 - b + ((frame & 2) ? 1 : 0), false);
        c.part(pink());
        c.ellipse(cx - 1.5, g - 7.5 - b, 9.2, 5.2);
        c.ellipse(cx - 7.0, g - 7.5 - b, 4.6, 4.9);
        // Head: nose down while rooting for food.
        const int hd = eat ? 3 + root : 0;
        c.part(pink());
        c.ellipse(cx + 7.5, g - 7.5 - b + hd, 4.0, 3.8);
        c.part(snout());
        c.rect(ix + 11, g - 9 - b + hd, 2, 4);
        c.stamp(ix + 12, g - 8 - b + hd, pal::kRed1);
        c.stamp(ix + 12, g - 6 - b + hd, pal::kRed1);
        // The ear flops forward in the darker pink; no line under it, so it never reads as a headband.
        c.part(fur(Mat::Pink, kPigShade, Line::None));
        c.poly({ix + 5.0, g - 10.0 - b + hd, ix + 8.0, g - 13.0 - b + hd, ix + 10.0, g - 9.5 - b + hd});
        c.stamp(ix + 9, g - 9 - b + hd, kEyeDark);
        c.finish();
        return c.image();
    }
    const bool down = facing == 2;
    const int b = w.bob;
    const int lift_l = (frame & 3) == 1 && !eat ? 1 : 0;
    const int lift_r = (frame & 3) == 3 && !eat ? 1 : 0;
    c.part(fur(Mat::Pink, kPigShade));
    front_leg(c, ix - 7, g - 4, g - 1, 2, lift_r);
    front_leg(c, ix + 5, g - 4, g - 1, 2, lift_l);
    c.part(fur(Mat::Pink, kPigSkin));
    front_leg(c, ix - 5, g - 4, g, 2, lift_l);
    front_leg(c, ix + 3, g - 4, g, 2, lift_r);
    // Small ears pricked up and out, their inner halves hidden by the head.
    auto ears = [&](int y) {
        c.part(fur(Mat::Pink, kPigShade, Line::Soft));
        c.grid(ix - 7, y - 1, {"x...", "xx..", "xxx.", ".xxx"});
        c.grid(ix + 3, y - 1, {"x...", "xx..", "xxx.", ".xxx"}, true);
    };
    if (down) {
        // The body's top stays under the crown, so no band of outline doubles along the head.
        c.part(pink());
        c.ellipse(cx, g - 6.5 - b, 8.2, 4.5);
        const int hd = eat ? 2 + root : 0;
        // The ears prick up from the crown, above the body's line, so they never read as arms.
        ears(g - 12 - b + hd);
        c.part(pink());
        c.ellipse(cx, g - 7.5 - b + hd, 4.8, 3.6);
        // The snout disc is a tone darker than the face with no line of its own, so nothing red runs
        // across it like a mouth or from it into the eyes; the eyes sit two rows above it with skin all
        // round, and the nostrils are two dots apart.
        Part disc = snout();
        disc.line = Line::None;
        disc.hi = 0;
        c.part(disc);
        c.ellipse(cx, g - 5.5 - b + hd, 2.7, 1.6);
        c.stamp(ix - 2, g - 6 - b + hd, pal::kRed0);
        c.stamp(ix + 1, g - 6 - b + hd, pal::kRed0);
        c.stamp(ix - 3, g - 9 - b + hd, kEyeDark);
        c.stamp(ix + 2, g - 9 - b + hd, kEyeDark);
    } else {
        const int hd = eat ? 1 + root : 0;
        ears(g - 12 - b + hd);
        c.part(pink());
        c.ellipse(cx, g - 7 - b, 8.2, 5.0);
        c.part(fur(Mat::Pink, kPigShade, Line::Hard));
        // The tail curls at the rump's lower edge, not in the middle of the back.
        curly_tail(c, ix - 1, g - 6 - b + ((frame & 2) ? 1 : 0), (frame & 1) != 0);
    }
    c.finish();
    return c.image();
}

// ---------------------------------------------------------------- llama

Part fleece(int tone = 0) {
    Part p = wool();
    p.tone = tone;
    p.lo = 1;
    p.deep = 0;
    return p;
}

// The body's fleece draws only a soft line where it overlaps the legs behind it, so the legs' tops never
// form a cage of dark strokes under the blanket.
Part fleece_body() {
    Part p = fleece();
    p.line = Line::Soft;
    return p;
}

// The saddle blanket: red with a wheat trim along its lower edge.
void blanket(ArtCanvas& c, int x, int y, int w, int h) {
    Part p = fur(Mat::Red, 1, Line::Hard);
    p.lo = 0;
    const int id = c.part(p);
    c.rect(x, y, w, h);
    for (int i = 0; i < w; ++i) c.paint_pixel(id, Mat::Wheat, x + i, y + h - 1, (i & 1) ? 0 : 1);
}

Image llama_frame(int facing, int frame, bool eat, const CellFit& fit) {
    ArtCanvas c(fit.cols, fit.rows);
    const int g = fit.ground;
    const double cx = fit.cols / 2.0;
    const int ix = static_cast<int>(cx);
    const WalkPose w = eat ? WalkPose{} : walk_pose(frame);
    const int chew = eat ? (frame & 1) : 0;
    if (facing == 1 || facing == 3) {
        c.set_mirror(facing == 1);
        const int b = w.bob;
        c.part(fleece(-1));
        side_leg(c, ix - 4, g - 6, g, 2, w.swing_b, w.lift_b);
        side_leg(c, ix + 5, g - 6, g, 2, w.swing_b, w.lift_b);
        c.part(fleece(0));
        side_leg(c, ix - 7, g - 6, g, 2, w.swing_a, w.lift_a);
        side_leg(c, ix + 2, g - 6, g, 2, w.swing_a, w.lift_a);
        c.part(fleece());
        c.ellipse(cx - 9.0, g - 10 - b, 1.5, 1.9);
        // A slim body on long legs, so the neck stands well above the back.
        c.part(fleece_body());
        cloud(c, cx - 1.5, g - 8.5 - b, 7.6, 3.4, 8, 1.8, 0.4);
        blanket(c, ix - 6, g - 12 - b, 8, 4);
        // Neck up from the chest; lowered to the grass when eating.
        Part neck = fleece();
        neck.line = Line::Hard;
        c.part(neck);
        if (eat) {
            c.poly({ix + 3.0, g - 11.0 - b, ix + 7.0, g - 10.0 - b, ix + 10.0, g - 4.0 + chew, ix + 7.0,
                    g - 3.0 + chew, ix + 3.0, g - 7.0 - b});
        } else {
            c.poly({ix + 3.0, g - 9.0 - b, ix + 5.0, g - 16.0 - b, ix + 8.0, g - 16.0 - b, ix + 7.0,
                    g - 7.0 - b});
        }
        const int hx = eat ? ix + 9 : ix + 6, hy = eat ? g - 4 + chew : g - 17 - b;
        // Ears first, so the head overlaps their roots.
        Part ear = fleece(1);
        ear.line = Line::Soft;
        c.part(ear);
        c.rect(hx - 1, hy - 3, 1, 3);
        c.rect(hx + 1, hy - 3, 1, 3);
        c.part(fleece(0));
        c.ellipse(hx + 0.5, hy + 0.5, 2.4, 1.8);
        c.rect(hx + 1, hy, 3, 2);
        c.stamp(hx + 1, hy, kEyeDark);
        c.stamp(hx + 3, hy + 1, pal::kEarth1);
        c.finish();
        return c.image();
    }
    const bool down = facing == 2;
    const int b = w.bob;
    const int lift_l = (frame & 3) == 1 && !eat ? 1 : 0;
    const int lift_r = (frame & 3) == 3 && !eat ? 1 : 0;
    if (down) {
        c.part(fleece(-1));
        front_leg(c, ix - 5, g - 7, g - 1, 2, lift_r);
        front_leg(c, ix + 3, g - 7, g - 1, 2, lift_l);
        c.part(fleece(0));
        front_leg(c, ix - 4, g - 7, g, 2, lift_l);
        front_leg(c, ix + 2, g - 7, g, 2, lift_r);
        c.part(fleece_body());
        cloud(c, cx, g - 9 - b, 6.0, 3.6, 7, 1.8, 0.3);
        // Seen end on, the blanket is one band across the chest, narrower than the fleece.
        blanket(c, ix - 4, g - 11 - b, 8, 2);
        const int hd = eat ? 9 - chew : 0;
        c.part(fleece());
        c.rect(ix - 2, g - 16 - b + hd, 4, eat ? 3 : 9);
        c.part(fleece(1));
        c.rect(ix - 3, g - 20 - b + hd, 1, 3);
        c.rect(ix + 2, g - 20 - b + hd, 1, 3);
        c.part(fleece());
        c.ellipse(cx, g - 16 - b + hd, 3.0, 2.2);
        c.part(fleece(1));
        c.ellipse(cx, g - 14 - b + hd, 1.8, 1.3);
        c.stamp(ix - 2, g - 17 - b + hd, kEyeDark);
        c.stamp(ix + 1, g - 17 - b + hd, kEyeDark);
        c.stamp(ix, g - 14 - b + hd, pal::kEarth1);
    } else {
        // Grazing, the head is down beyond the body and only the ears show over the back.
        const int hd = eat ? 5 + chew : 0;
        c.part(fleece(1));
        c.rect(ix - 3, g - 20 - b + hd, 1, 3);
        c.rect(ix + 2, g - 20 - b + hd, 1, 3);
        c.part(fleece());
        c.ellipse(cx, g - 16 - b + hd, 3.0, 2.2);
        c.rect(ix - 2, g - 16 - b + hd, 4, eat ? 3 : 8);
        // The rump and the hind legs are one shape, so no line runs where the fleece meets the legs: a round
        // rump that parts into two thighs under an arch, each narrowing to its leg. The fore legs stand
        // hidden behind them.
        const int rump = c.part(fleece());
        c.grid(ix - 6, g - 13 - b,
               {"..########..",  //
                ".##########.",  //
                "############",  //
                "############",  //
                "############",  //
                ".##########.",  //
                ".####..####.",  //
                "..###..###.."});
        c.rect(ix - 4, g - 5 - b, 2, 6 + b - lift_l);
        c.rect(ix + 2, g - 5 - b, 2, 6 + b - lift_r);
        // The blanket lies over the back as a band inside the silhouette, its wheat hem across the rump.
        for (int x = ix - 5; x <= ix + 4; ++x) {
            c.paint_pixel(rump, Mat::Red, x, g - 13 - b, 1);
            c.paint_pixel(rump, Mat::Red, x, g - 12 - b, 1);
            c.paint_pixel(rump, Mat::Wheat, x, g - 11 - b, (x & 1) ? 0 : 1);
        }
        // The tail: a short tuft hanging from under the hem, a tone darker and set off by a soft line.
        Part tail = fleece(-1);
        tail.line = Line::Soft;
        c.part(tail);
        c.rect(ix - 1, g - 10 - b, 2, 2);
        c.pixel(ix - 1 + chew, g - 8 - b);
    }
    c.finish();
    return c.image();
}

// ---------------------------------------------------------------- chicken

// The chicken, 16 x 16 art pixels: a round cream body, red comb and wattle, yellow beak and legs, and a
// tail tuft that rises behind a dip, so the side view reads at a glance.
Image chicken_frame(int facing, int frame, bool eat, const CellFit& fit) {
    ArtCanvas c(fit.cols, fit.rows);
    const int g = fit.ground;
    const WalkPose w = eat ? WalkPose{} : walk_pose(frame);
    const int b = w.bob;
    Part body = fur(Mat::Cream, 0);
    body.lo = 2;
    // A cream head with its lit rim in the cream ramp and soft lines under comb and beak, so it never
    // reads as a dark hood; the eye is stamped with cream all round it.
    Part head = fur(Mat::Cream, 0, Line::None);
    head.lo = 0;
    head.lit_outline = true;
    const Part comb = flat(Mat::Red, 1, Line::Soft);
    const Part beak = flat(Mat::Wheat, 1, Line::Soft);
    const Part legs = flat(Mat::Wheat, 0, Line::Hard);
    if (facing == 1 || facing == 3) {
        c.set_mirror(facing == 1);
        // Pecking: the head dips to the grass in front, twice per loop.
        const int peck = eat ? ((frame & 1) ? 3 : 5) : 0;
        const int reach = eat ? 1 : 0;
        c.part(legs);
        c.rect(6 + w.swing_b, g - 1, 1, 2 - w.lift_b);
        c.rect(8 + w.swing_a, g - 1, 1, 2 - w.lift_a);
        c.part(body);
        c.grid(1, g - 9 - b,
               {
                   "t..........",
                   "tt.........",
                   "ttt........",
                   "tttbbbbb...",
                   "bbbbbbbbbbb",
                   ".bbbbbbbbbb",
                   "..bbbbbbbb.",
                   "...bbbbbb..",
               });
        c.part(fur(Mat::Cream, -1, Line::Soft));
        c.grid(4, g - 5 - b, {".gggg", "ggggg", ".ggg."});
        const int hx = 7 + reach, hy = g - 9 - b + peck;
        c.part(head);
        c.grid(hx, hy, {".hhh.", "hhhhh", "hhhhh", "hhhh."});
        c.part(comb);
        c.grid(hx + 1, hy - 2, {".c.", "ccc"});
        c.part(beak);
        c.grid(hx + 5, hy + 1, {"kk", "k."});
        c.part(flat(Mat::Red, 1, Line::Soft));
        c.grid(hx + 4, hy + 3, {"w"});
        c.stamp(hx + 2, hy + 1, kEyeDark);
        c.finish();
        return c.image();
    }
    const bool down = facing == 2;
    const int lift_l = (frame & 3) == 1 && !eat ? 1 : 0;
    const int lift_r = (frame & 3) == 3 && !eat ? 1 : 0;
    c.part(legs);
    c.rect(5, g - 1, 1, 2 - lift_l);
    c.rect(9, g - 1, 1, 2 - lift_r);
    auto round_body = [&](int x, int y) {
        c.grid(x, y,
               {"..bbbbbbb..", ".bbbbbbbbb.", "bbbbbbbbbbb", "bbbbbbbbbbb", "bbbbbbbbbbb", ".bbbbbbbbb.",
                "..bbbbbbb.."});
    };
    if (down) {
        const int peck = eat ? ((frame & 1) ? 2 : 3) : 0;
        c.part(body);
        round_body(2, g - 8 - b);
        c.part(fur(Mat::Cream, -1, Line::Soft));
        c.grid(2, g - 6 - b, {"g.........g", "gg.......gg", ".g.......g."});
        const int hy = g - 9 - b + peck;
        c.part(head);
        c.grid(5, hy, {".hhh.", "hhhhh", "hhhhh", ".hhh."});
        c.part(comb);
        c.grid(6, hy - 2, {".c.", "ccc"});
        c.part(beak);
        c.grid(7, hy + 2, {"k"});
        c.part(flat(Mat::Red, 1, Line::Soft));
        c.grid(7, hy + 3, {"w"});
        c.stamp(6, hy + 1, kEyeDark);
        c.stamp(8, hy + 1, kEyeDark);
    } else {
        const int peck = eat ? ((frame & 1) ? 1 : 2) : 0;
        c.part(head);
        c.grid(5, g - 8 - b + peck, {".hhh.", "hhhhh", "hhhhh"});
        c.part(comb);
        c.grid(6, g - 10 - b + peck, {".c.", "ccc"});
        c.part(body);
        round_body(2, g - 8 - b);
        Part tail = fur(Mat::Cream, 1, Line::Soft);
        tail.lo = 0;
        c.part(tail);
        // The tail tuft wags while she pecks.
        c.grid(6 + (eat ? (frame & 1) : 0), g - 9 - b, {".t.", "ttt", "ttt", ".t."});
    }
    c.finish();
    return c.image();
}

using FrameFn = Image (*)(int facing, int frame, bool eat, const CellFit& fit);

Image facing_sheet(std::string_view path, FrameFn fn, bool eat) {
    const AssetSpec& spec = spec_of(path);
    return build_sheet(spec, [&](int clip, int frame, const CellFit& fit) {
        return fn(facing_of(spec.clips[static_cast<size_t>(clip)]), frame, eat, fit);
    });
}

}  // namespace

void add_farm_animals(Painters& p) {
    struct Species {
        const char* walk;
        const char* eat;
        FrameFn fn;
    };
    static constexpr Species kSpecies[] = {
        {"assets/wendleby_animals/chicken_walk.png", "assets/wendleby_animals/chicken_eat.png",
         chicken_frame},
        {"assets/wendleby_animals/sheep_walk.png", "assets/wendleby_animals/sheep_eat.png", sheep_frame},
        {"assets/wendleby_animals/cow_walk.png", "assets/wendleby_animals/cow_eat.png", cow_frame},
        {"assets/wendleby_animals/pig_walk.png", "assets/wendleby_animals/pig_eat.png", pig_frame},
        {"assets/wendleby_animals/llama_walk_0.png", "assets/wendleby_animals/llama_eat_0.png", llama_frame},
    };
    for (const Species& s : kSpecies) {
        p.add(s.walk, [s] { return facing_sheet(s.walk, s.fn, false); });
        p.add(s.eat, [s] { return facing_sheet(s.eat, s.fn, true); });
    }
}

}  // namespace wendleby::assetgen
