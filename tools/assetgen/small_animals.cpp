// The goose and the dog (side-only species: drawn facing right, mirrored by the game) and the rabbit.
#include <cmath>

#include "painters.hpp"
#include "rig.hpp"
#include "sheet.hpp"

namespace wendleby::assetgen {

namespace {

constexpr Rgba kEye = pal::kBrownBlack;

// ---------------------------------------------------------------- goose

enum class GooseAct { Walk, Idle, Run, Flap };

// The goose in 32 x 32 art pixels, at most 15 rows tall: white body, long neck, orange bill and feet, a
// grey wing.
Image goose_frame(GooseAct act, int frame, const CellFit& fit) {
    ArtCanvas c(fit.cols, fit.rows);
    const int g = fit.ground;
    const int cx = fit.cols / 2;
    WalkPose w = (act == GooseAct::Walk || act == GooseAct::Run)
                     ? walk_pose(frame, act == GooseAct::Run ? 2 : 1)
                     : WalkPose{};
    if (act == GooseAct::Idle) w.bob = frame & 1;
    const int b = w.bob;
    const bool run = act == GooseAct::Run, flap = act == GooseAct::Flap;
    // White on top: the lit back's outline steps up into the cream ramp, and the wing below it draws only a
    // soft line, so no band of outline colour runs along the back.
    Part body = fur(Mat::Cream, 0);
    body.lo = 2;
    body.dither = true;
    body.lit_outline = true;
    // Legs and webbed feet.
    c.part(flat(Mat::Red, 1, Line::Hard));
    c.rect(cx - 2 + w.swing_b, g - 1, 1, 2 - w.lift_b);
    c.rect(cx - 2 + w.swing_b, g - w.lift_b, 3, 1);
    c.rect(cx + 1 + w.swing_a, g - 1, 1, 2 - w.lift_a);
    c.rect(cx + 1 + w.swing_a, g - w.lift_a, 3, 1);
    // Body: a plump oval with the tail pointing up behind.
    c.part(body);
    c.ellipse(cx - 0.5, g - 4.5 - b, 6.6, 2.9);
    c.poly({cx - 5.0, g - 5.0 - b, cx - 9.0, g - 8.0 - b - (run ? 1 : 0), cx - 6.0, g - 7.5 - b, cx - 3.0,
            g - 6.0 - b});
    // Neck: an S up from the breast; stretched forward when running, up when flapping. The head holds its
    // height while the body bobs under it.
    c.part(fur(Mat::Cream, 0, Line::Soft));
    int hx, hy;
    if (run) {
        c.poly({cx + 3.0, g - 6.0 - b, cx + 9.0, g - 8.0 - b, cx + 9.0, g - 6.0 - b, cx + 5.0, g - 4.0 - b});
        hx = cx + 9;
        hy = g - 8 - b;
    } else if (flap) {
        c.rect(cx + 4, g - 10, 2, 5 - b);
        hx = cx + 5;
        hy = g - 11;
    } else {
        const int sway = (act == GooseAct::Walk && (frame & 1)) ? 1 : 0;
        c.rect(cx + 4, g - 7 - b, 2, 2);
        c.rect(cx + 3 + sway, g - 9, 2, 2);
        c.rect(cx + 4 + sway, g - 10, 2, 1);
        hx = cx + 5 + sway;
        hy = g - 11;
    }
    c.part(fur(Mat::Cream, 0, Line::None));
    c.ellipse(hx + 0.5, hy + 0.5, 1.9, 1.5);
    // The bill is the feet's orange; its soft line keeps the eye clear of dark pixels.
    c.part(flat(Mat::Red, 1, Line::Soft));
    c.rect(hx + 2, hy, 2, 1);
    c.rect(hx + 2, hy + 1, 3, 1);
    c.stamp(hx, hy, kEye);
    // Wing: folded grey on the flank, or opened wide over the back.
    Part wing = fur(Mat::Grey, 1, Line::Soft);
    wing.lo = 1;
    wing.hi = 0;
    c.part(wing);
    if (flap) {
        // The wing opens into a fan of feathers; the far wing shows behind it when raised.
        const double y = g - b;
        auto fan = [&](std::initializer_list<double> pts, int tip_row_from, int tip_row_to) {
            const int id = c.current();
            c.poly(pts);
            for (int yy = tip_row_from; yy <= tip_row_to; ++yy)
                for (int xx = 0; xx < fit.cols; ++xx) c.paint_pixel(id, Mat::Grey, xx, yy, -1);
        };
        switch (frame & 3) {
            case 0:  // rising
                fan({cx - 4.0, y - 5, cx + 2.0, y - 6, cx - 1.0, y - 11, cx - 6.0, y - 12.5, cx - 10.0,
                     y - 10},
                    0, 0);
                c.carve_pixel(cx - 8, static_cast<int>(y) - 9);
                break;
            case 1: {  // wide open, tips high
                Part back = fur(Mat::Grey, 0, Line::Hard);
                back.lo = 0;
                const int far = c.part(back);
                c.poly({cx + 0.0, y - 7, cx + 3.0, y - 8, cx + 4.0, y - 11, cx + 1.0, y - 12});
                (void)far;
                c.part(wing);
                // Spread high over the back: three primaries fan out as separate finger tips.
                fan({cx - 3.0, y - 5, cx + 1.0, y - 6, cx + 0.5, y - 9.5, cx - 0.5, y - 12.5, cx - 2.5, y - 9.5,
                     cx - 4.5, y - 12.5, cx - 6.0, y - 9.5, cx - 8.5, y - 11.5, cx - 11.0, y - 8.5, cx - 7.0,
                     y - 7},
                    static_cast<int>(y) - 12, static_cast<int>(y) - 11);
                break;
            }
            case 2:  // the down stroke, tips low and back
                fan({cx - 5.0, y - 6, cx + 2.0, y - 6, cx - 1.0, y - 2, cx - 7.0, y - 0, cx - 11.0, y - 2},
                    static_cast<int>(y) - 1, static_cast<int>(y));
                c.carve_pixel(cx - 9, static_cast<int>(y) - 1);
                break;
            default:  // folding back
                fan({cx - 5.0, y - 5, cx + 2.0, y - 6, cx - 3.0, y - 8, cx - 9.0, y - 8}, 0, 0);
                break;
        }
    } else {
        const double open = run ? 1.0 : 0.0;
        c.ellipse(cx - 1.5, g - 5.0 - b - open, 3.9, 1.6 + open * 0.4);
        c.poly({cx - 4.0, g - 6.0 - b - open, cx - 7.5, g - 7.0 - b - open, cx - 3.0, g - 4.0 - b});
    }
    c.finish();
    return c.image();
}

Image goose_sheet(std::string_view path, GooseAct act) {
    const AssetSpec& spec = spec_of(path);
    return build_sheet(spec,
                       [&](int, int frame, const CellFit& fit) { return goose_frame(act, frame, fit); });
}

// ---------------------------------------------------------------- rabbit

Part brown(int tone = 0, Line line = Line::Hard) {
    Part p = fur(Mat::Earth, tone, line);
    p.lo = 1;
    p.hi = 1;
    return p;
}

// The rabbit in 36 x 36 art pixels: warm brown, long ears, a white tail puff. Its walk is a hop that keeps
// a foot on the ground: gather, stretch, land, gather.
Image rabbit_frame(int facing, bool walk, int frame, const CellFit& fit) {
    ArtCanvas c(fit.cols, fit.rows);
    const int g = fit.ground;
    const int cx = fit.cols / 2;
    const Part puff = [] {
        Part p = fur(Mat::Cream, 1, Line::Hard);
        p.lo = 0;
        return p;
    }();
    if (facing == 1 || facing == 3) {
        c.set_mirror(facing == 1);
        // Hop phases: 0 gather, 1 stretch, 2 land, 3 gather high.
        const int ph = walk ? (frame & 3) : 0;
        const int stretch = ph == 1 ? 2 : (ph == 2 ? 1 : 0);
        const int rise = ph == 1 || ph == 2 ? 1 : 0;
        const int ear_flick = !walk && frame == 2 ? 1 : 0;
        // Hind foot flat on the ground, then the haunch, body and head.
        c.part(brown(-1));
        c.rect(cx - 5 - stretch, g - (ph == 2 ? 1 : 0), 5, 1);
        c.part(brown(0));
        c.ellipse(cx - 3.5 - stretch * 0.5, g - 4.0 - rise, 3.8, 3.6);
        c.ellipse(cx + 0.0 + stretch * 0.5, g - 4.5 - rise, 4.2, 3.0);
        c.part(puff);
        // Centred on a pixel corner in every frame, so the puff stays round instead of turning square.
        c.ellipse(std::floor(cx - 7.0 - stretch * 0.5), g - 5.5 - rise, 1.6, 1.6);
        // Front paws.
        c.part(brown(1, Line::Soft));
        const int paw = cx + 2 + stretch;
        c.rect(paw, g - 2 - (ph == 1 ? 1 : 0), 2, 2 + (ph == 1 ? 0 : 1));
        // Head and ears.
        // The ear tips keep their height through the hop while the head rises under them.
        const int hx = cx + 4 + stretch, hy = g - 7 - rise;
        const double tip = g - 12.5;
        c.part(brown(-1, Line::Soft));
        c.poly({hx - 2.0, hy - 1.0, hx - 5.0 - ear_flick, tip + 0.5, hx - 3.0 - ear_flick, tip, hx + 0.0,
                hy - 1.0});
        c.part(brown(0));
        c.ellipse(hx + 0.5, hy + 0.5, 2.8, 2.3);
        c.rect(hx + 1, hy, 2, 2);
        c.part(brown(1, Line::Soft));
        c.poly({hx - 1.0, hy - 1.0, hx - 3.0, tip - 0.5, hx - 1.0, tip - 0.5, hx + 1.0, hy - 1.0});
        c.paint_pixel(0, Mat::Pink, hx - 2, g - 10, 0);
        c.paint_pixel(0, Mat::Pink, hx - 2, g - 9, 0);
        c.stamp(hx + 1, hy - 1 + 1, kEye);
        c.stamp(hx + 3, hy + 1, !walk && frame == 1 ? pal::kRed2 : pal::kRed3);
        c.finish();
        return c.image();
    }
    const bool down = facing == 2;
    const int ph = walk ? (frame & 3) : 0;
    const int rise = ph == 1 || ph == 3 ? 1 : 0;
    const int ear_flick = !walk && frame == 2 ? 1 : 0;
    if (down) {
        const Rgba nose = !walk && frame == 1 ? pal::kRed2 : pal::kRed3;
        c.part(brown(0));
        c.ellipse(cx, g - 3.5 - rise * 0.5, 5.0, 4.0);
        c.rect(cx - 4, g - (ph == 1 ? 1 : 0), 3, 1);
        c.rect(cx + 1, g - (ph == 3 ? 1 : 0), 3, 1);
        c.part(brown(0, Line::Soft));
        c.rect(cx - 4, g - 13, 2, 5);
        c.rect(cx + 2 + ear_flick, g - 13 + ear_flick, 2, 5);
        c.paint_rect(0, Mat::Pink, cx - 3, g - 12, 1, 3, 0);
        c.paint_rect(0, Mat::Pink, cx + 2 + ear_flick, g - 12 + ear_flick, 1, 3, 0);
        c.part(brown(0));
        c.ellipse(cx, g - 7.0 - rise, 3.8, 2.5);
        c.part(brown(1, Line::Soft));
        c.rect(cx - 3, g - 2 - rise, 2, 2);
        c.rect(cx + 1, g - 2 - rise, 2, 2);
        // A small pink nose on the brown face with the white muzzle below it, not a bar across the mouth.
        c.paint_rect(0, Mat::Cream, cx - 2, g - 5 - rise, 4, 1, 1);
        c.stamp(cx - 2, g - 8 - rise, kEye);
        c.stamp(cx + 1, g - 8 - rise, kEye);
        c.stamp(cx - 1, g - 6 - rise, nose);
        c.stamp(cx, g - 6 - rise, nose);
    } else {
        c.part(brown(0, Line::Soft));
        c.rect(cx - 4, g - 13, 2, 6);
        c.rect(cx + 2 + ear_flick, g - 13 + ear_flick, 2, 6);
        c.part(brown(0));
        c.ellipse(cx, g - 7.0 - rise, 3.4, 2.4);
        c.part(brown(-1));
        c.rect(cx - 4, g - (ph == 1 ? 1 : 0), 3, 1);
        c.rect(cx + 1, g - (ph == 3 ? 1 : 0), 3, 1);
        c.part(brown(0));
        c.ellipse(cx, g - 4.0 - rise, 4.8, 3.9);
        c.part(puff);
        // Idling, the tail puff twitches up once before the ear flicks.
        c.ellipse(cx, g - 3.5 - rise - (!walk && frame == 1 ? 1 : 0), 1.8, 1.6);
    }
    c.finish();
    return c.image();
}

// ---------------------------------------------------------------- dog

enum class DogAct { Rest, Look, Walk, Run };

// The sheepdog in 32 x 16 art pixels facing right, drawn in greys: the game's coat recolour turns it
// near-black and keeps it light where its markings lie (face blaze at x >= 26 on rows 4-7, the chest
// wedge at x 20-26 and the socks on the lowest rows), so the head and chest are drawn in those places.
Image dog_frame(DogAct act, int frame, const CellFit& fit) {
    ArtCanvas c(fit.cols, fit.rows);
    // The dog fills the lower 16 rows of its cell (the "look" cells are 4 rows taller), its feet on the last
    // row above the foot line: their outline would fall below the cell, so it is left out.
    const int top = fit.ground + 1 - 15;
    auto Y = [&](double y) { return top + y; };
    const Part coat = [] {
        Part p = fur(Mat::Grey, 0, Line::Hard);
        p.lo = 1;
        return p;
    }();
    const Part light_coat = [] {
        Part p = fur(Mat::Grey, 1, Line::Hard);
        p.lo = 1;
        return p;
    }();
    // Gait: 5 frames for walk and run, feet swinging from the hip.
    const double ph = 6.283185307 * frame / 5.0;
    int bob = 0;
    auto leg = [&](int x, double phase, int stride, int hip, bool near) {
        const double s = std::sin(ph + phase);
        const int dx = static_cast<int>(std::lround(s * stride));
        const int lift = std::cos(ph + phase) > 0.55 ? 1 : 0;
        c.part(near ? light_coat : coat);
        side_leg(c, x, static_cast<int>(Y(hip)), static_cast<int>(Y(15)), 2, dx, lift);
    };
    if (act == DogAct::Walk || act == DogAct::Run) {
        const bool run = act == DogAct::Run;
        bob = run ? (std::cos(2 * ph) > 0 ? 1 : 0) : (std::cos(2 * ph) > 0 ? 0 : 1);
        const int stride = run ? 2 : 1;
        leg(8, 3.14159, stride, 10, false);
        leg(21, 0.0, stride, 10, false);
        c.part(coat);
        // Tail: a plume out behind, higher when running.
        c.poly({9.0, Y(6 - bob), 4.0, Y(run ? 5 : 8), 2.0, Y(run ? 6 : 10), 6.0, Y(9 - bob)});
        c.part(coat);
        c.ellipse(14.5, Y(8.0 - bob), 8.5, 3.4);
        c.ellipse(21.5, Y(8.5 - bob), 4.0, 4.2);
        leg(10, 0.0, stride, 10, true);
        leg(23, 3.14159, stride, 10, true);
        const int hy = run ? 1 : 0;
        c.part(coat);
        c.poly({23.0, Y(5 - bob), 27.0, Y(3 - bob + hy), 28.0, Y(8 - bob + hy), 24.0, Y(10 - bob)});
        c.part(light_coat);
        c.ellipse(27.0, Y(5.0 - bob + hy), 2.6, 2.4);
        c.rect(27, static_cast<int>(Y(5 - bob + hy)), 3, 2);
        c.part(coat);
        c.rect(25, static_cast<int>(Y(2 - bob + hy)), 1, 1);
        c.rect(26, static_cast<int>(Y(2 - bob + hy)), 1, 1);
        c.stamp(27, static_cast<int>(Y(4 - bob + hy)), kEye);
        c.stamp(30, static_cast<int>(Y(5 - bob + hy)), kEye);
        c.finish();
        return c.image();
    }
    if (act == DogAct::Look) {
        // Sits, then lifts its head and looks about.
        const int sit = frame >= 1 ? 1 : 0;
        static constexpr int kHeadUp[4] = {0, 0, 1, 1};
        static constexpr int kTurn[4] = {0, 0, 0, 1};
        const int up = kHeadUp[frame & 3], turn = kTurn[frame & 3];
        c.part(coat);
        if (sit) {
            c.ellipse(10.0, Y(12.0), 5.0, 3.4);
            c.rect(6, static_cast<int>(Y(14)), 8, 2);
        } else {
            side_leg(c, 8, static_cast<int>(Y(10)), static_cast<int>(Y(15)), 2, 0, 0);
        }
        c.part(coat);
        c.poly({6.0, Y(10), 1.0, Y(13), 1.0, Y(15), 7.0, Y(14)});
        c.part(coat);
        if (sit)
            c.poly({8.0, Y(9), 20.0, Y(5), 24.0, Y(9), 22.0, Y(14), 10.0, Y(15)});
        else
            c.ellipse(14.5, Y(8.0), 8.5, 3.4);
        c.ellipse(21.5, Y(8.5), 4.0, 4.2);
        c.part(light_coat);
        side_leg(c, 21, static_cast<int>(Y(10)), static_cast<int>(Y(15)), 2, 0, 0);
        side_leg(c, 23, static_cast<int>(Y(10)), static_cast<int>(Y(15)), 2, 0, 0);
        c.part(coat);
        c.poly({22.0, Y(6 - up), 27.0, Y(3 - up), 28.0, Y(8 - up), 24.0, Y(10)});
        c.part(light_coat);
        c.ellipse(27.5 - turn, Y(5.0 - up), 2.6, 2.4);
        c.rect(28 - turn, static_cast<int>(Y(5 - up)), 3 - turn, 2);
        c.part(coat);
        c.rect(26 - turn, static_cast<int>(Y(1 - up)), 1, 2);
        c.rect(27 - turn, static_cast<int>(Y(2 - up)), 1, 1);
        c.stamp(28 - turn, static_cast<int>(Y(4 - up)), kEye);
        c.stamp(30, static_cast<int>(Y(5 - up)), kEye);
        c.finish();
        return c.image();
    }
    // Rest: lies down over four frames and puts its head on its paws.
    static constexpr int kDrop[4] = {1, 3, 4, 4};
    static constexpr int kHead[4] = {0, 1, 2, 4};
    const int d = kDrop[frame & 3], hd = kHead[frame & 3];
    c.part(coat);
    c.poly({8.0, Y(9 + d * 0.5), 2.0, Y(13), 2.0, Y(15), 9.0, Y(15)});
    c.part(coat);
    c.ellipse(14.5, Y(7.5 + d), 8.5, 3.2 + (d > 2 ? 0.0 : 0.4));
    c.rect(7, static_cast<int>(Y(12)), 15, 4);
    c.part(light_coat);
    c.rect(21, static_cast<int>(Y(14)), 8, 2);
    c.part(coat);
    c.ellipse(21.5, Y(9.0 + d * 0.5), 3.8, 3.8);
    c.part(coat);
    c.poly({22.0, Y(6 + hd * 0.5), 27.0, Y(3 + hd), 28.0, Y(8 + hd), 23.0, Y(11)});
    c.part(light_coat);
    c.ellipse(27.5, Y(5.0 + hd), 2.6, 2.3);
    c.rect(28, static_cast<int>(Y(5 + hd)), 3, 2);
    c.part(coat);
    c.rect(26, static_cast<int>(Y(1 + hd)), 1, 2);
    c.rect(27, static_cast<int>(Y(2 + hd)), 1, 1);
    c.stamp(28, static_cast<int>(Y(4 + hd)), frame == 3 ? pal::kGrey0 : kEye);
    c.stamp(31, static_cast<int>(Y(5 + hd)), kEye);
    c.finish();
    return c.image();
}

Image dog_sheet() {
    const AssetSpec& spec = spec_of("assets/wendleby_animals/wolfsheet5.png");
    return build_sheet(spec, [&](int clip, int frame, const CellFit& fit) {
        static constexpr DogAct kActs[4] = {DogAct::Rest, DogAct::Look, DogAct::Walk, DogAct::Run};
        return dog_frame(kActs[clip], frame, fit);
    });
}

}  // namespace

void add_small_animals(Painters& p) {
    p.add("assets/wendleby_animals/goose_walk.png",
          [] { return goose_sheet("assets/wendleby_animals/goose_walk.png", GooseAct::Walk); });
    p.add("assets/wendleby_animals/goose_idle.png",
          [] { return goose_sheet("assets/wendleby_animals/goose_idle.png", GooseAct::Idle); });
    p.add("assets/wendleby_animals/goose_run.png",
          [] { return goose_sheet("assets/wendleby_animals/goose_run.png", GooseAct::Run); });
    p.add("assets/wendleby_animals/goose_flap.png",
          [] { return goose_sheet("assets/wendleby_animals/goose_flap.png", GooseAct::Flap); });
    p.add("assets/wendleby_animals/rabbit.png", [] {
        const AssetSpec& spec = spec_of("assets/wendleby_animals/rabbit.png");
        return build_sheet(spec, [&](int clip, int frame, const CellFit& fit) {
            return rabbit_frame(facing_of(spec.clips[static_cast<size_t>(clip)]), clip < 4, frame, fit);
        });
    });
    p.add("assets/wendleby_animals/wolfsheet5.png", dog_sheet);
}

}  // namespace wendleby::assetgen
