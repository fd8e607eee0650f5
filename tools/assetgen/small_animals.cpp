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
    c.ellipse(cx - 0.5, g - 4.0 - b, 6.6, 2.4);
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
    // The head is a column wider than the eye needs, so white shows on both sides of the eye.
    c.ellipse(hx + 0.5, hy + 0.5, 2.2, 1.5);
    // The bill is the feet's orange; its soft line keeps the eye clear of dark pixels.
    c.part(flat(Mat::Red, 1, Line::Soft));
    c.rect(hx + 3, hy, 2, 1);
    c.rect(hx + 3, hy + 1, 3, 1);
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
        // The face has no shade band along its chin, so nothing dark frames the nose into a grin.
        Part face = brown(0);
        face.lo = 0;
        c.part(face);
        c.ellipse(cx, g - 7.0 - rise, 3.8, 3.0);
        c.part(brown(1, Line::Soft));
        c.rect(cx - 3, g - 2 - rise, 2, 2);
        c.rect(cx + 1, g - 2 - rise, 2, 2);
        // Two eyes with a catch-light, a small pink nose and the white muzzle under it.
        c.stamp(cx - 2, g - 8 - rise, kEye);
        c.stamp(cx + 1, g - 8 - rise, kEye);
        c.stamp(cx - 1, g - 7 - rise, nose);
        c.stamp(cx, g - 7 - rise, nose);
        c.stamp(cx - 2, g - 6 - rise, pal::kCream2);
        c.stamp(cx - 1, g - 6 - rise, pal::kCream3);
        c.stamp(cx, g - 6 - rise, pal::kCream3);
        c.stamp(cx + 1, g - 6 - rise, pal::kCream2);
        c.stamp(cx - 1, g - 5 - rise, pal::kCream2);
        c.stamp(cx, g - 5 - rise, pal::kCream2);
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

// The sheepdog is drawn in 21 x 10 art pixels facing right (the "look" cells give it three rows more above
// for the raised head), its coat in the grey ramp and its markings in cream: the game's coat recolour turns
// the greys into a charcoal coat that keeps its light (lit back, base, shaded belly and far legs) and leaves
// the cream blaze, chest, socks and tail tip, the outline and the eye as drawn. Design rows: the feet stand
// on row 8, the back on rows 4 to 6, the head on rows 1 to 5.
class DogPainter {
  public:
    explicit DogPainter(const CellFit& fit) : c_(fit.cols, fit.rows), dy_(fit.ground - 8) {}

    // Fills a new part from a character grid with its top left at design (x, y): '#' is coat, 'w' a cream
    // marking, 'e' the eye, 'n' the nose, 'z' a shut eye.
    int shape(const Part& style, int x, int y, std::initializer_list<std::string_view> rows) {
        const int id = c_.part(style);
        int r = 0;
        for (std::string_view row : rows) {
            for (int i = 0; i < static_cast<int>(row.size()); ++i) {
                const char ch = row[static_cast<size_t>(i)];
                if (ch == '.' || ch == ' ') continue;
                const int px = x + i, py = y + r + dy_;
                c_.pixel(px, py);
                if (ch == 'w') c_.paint_pixel(id, Mat::Cream, px, py, 1);
                if (ch == 'e' || ch == 'n') c_.stamp(px, py, pal::kBrownBlack);
                if (ch == 'z') c_.stamp(px, py, pal::kGrey0);
            }
            ++r;
        }
        return id;
    }

    // A leg from design row `top` down to the ground: the foot swings by dx (a stride of 2 slants the leg
    // over both rows); a lifted foot leaves the ground row empty and tucks forward by dx. The foot is a
    // white sock.
    void leg(int x, int top, int dx, bool lift, bool near) {
        const int id = c_.part(near ? flat(Mat::Grey, 0, Line::None) : flat(Mat::Grey, -1, Line::None));
        constexpr int kFoot = 8;
        const int last = lift ? kFoot - 1 : kFoot;
        for (int r = top; r <= last; ++r) {
            const int shift = r == last ? dx : (r == last - 1 && (dx > 1 || dx < -1) ? dx / 2 : 0);
            c_.pixel(x + shift, r + dy_);
            if (r == last && !lift) c_.paint_pixel(id, Mat::Cream, x + shift, r + dy_, near ? 1 : 0);
        }
    }

    Image finish() {
        c_.finish();
        return c_.image();
    }

    static Part coat() {
        Part p = fur(Mat::Grey, 0, Line::None);
        p.hi_left = 0;
        return p;
    }
    static Part head() {
        Part p = fur(Mat::Grey, 0, Line::Soft);
        p.hi_left = 0;
        p.lo = 0;
        return p;
    }

  private:
    ArtCanvas c_;
    int dy_;
};

// The head in profile, its top left at design (x, y): a pricked ear, the eye in the dark of the skull, the
// white blaze down the face and the white jaw. `turned` looks half toward the viewer (both ears, a shorter
// muzzle); `shut` closes the eye.
void dog_head(DogPainter& d, int x, int y, bool turned = false, bool shut = false) {
    if (turned) {
        d.shape(DogPainter::head(), x, y,
                {".#.#.",  //
                 "#ew##",  //
                 "##wwn",  //
                 ".#ww."});
        return;
    }
    d.shape(DogPainter::head(), x, y,
            {".##....",  //
             "##" "e" "w...",
             "w##wwwn",  //
             ".w#ww.."});
    if (shut) d.shape(DogPainter::head(), x + 2, y + 1, {"z"});
}

Image dog_frame(DogAct act, int frame, const CellFit& fit) {
    DogPainter d(fit);
    if (act == DogAct::Walk || act == DogAct::Run) {
        // Five frames, the feet swinging from the hip as a trot: each near leg moves with the far leg of the
        // other end. The body bobs; the head holds its height.
        const bool run = act == DogAct::Run;
        const double ph = 6.283185307 * frame / 5.0;
        const int bob = run ? (std::cos(2 * ph) > 0 ? 1 : 0) : (std::cos(2 * ph) > 0 ? 0 : 1);
        const int stride = run ? 2 : 1;
        auto leg = [&](int x, double phase, bool near) {
            const int dx = static_cast<int>(std::lround(std::sin(ph + phase) * stride));
            const bool lift = std::cos(ph + phase) > 0.55;
            d.leg(x, 6 - bob, dx, lift, near);
        };
        leg(5, 3.14159, false);
        leg(12, 0.0, false);
        if (run)
            d.shape(DogPainter::coat(), 0, 3 - bob, {"ww###"});
        else
            d.shape(DogPainter::coat(), 2, 3 - bob,
                    {".###",  //
                     "##..",  //
                     "w..."});
        d.shape(DogPainter::coat(), 4, 3 - bob,
                {".#######www",  //
                 "#######wwww",  //
                 ".##.....ww."});
        leg(6, 0.0, true);
        leg(13, 3.14159, true);
        dog_head(d, 13 + (run ? 1 : 0), run ? 1 : 0);
        return d.finish();
    }
    // The standing or crouching body (sunk by `sink` rows) for the first frames of look and rest.
    auto stand = [&](int sink) {
        d.leg(5, 6 + sink, 0, false, false);
        d.leg(12, 6 + sink, 0, false, false);
        d.shape(DogPainter::coat(), 2, 3 + sink,
                {".###",  //
                 "##..",  //
                 "w..."});
        d.shape(DogPainter::coat(), 4, 3 + sink,
                {".#######www",  //
                 "#######wwww",  //
                 ".##.....ww."});
        d.leg(6, 6 + sink, 0, false, true);
        d.leg(13, 6 + sink, 0, false, true);
        dog_head(d, 13, sink);
    };
    if (act == DogAct::Look) {
        // Stands, sits down, lifts its head and turns it about (the taller cells hold the raised head).
        if (frame == 0) {
            stand(0);
            return d.finish();
        }
        const int up = frame >= 2 ? 1 : 0;
        d.leg(12, 5, 0, false, false);
        d.shape(DogPainter::coat(), 0, 8, {"w###"});
        d.shape(DogPainter::coat(), 5, 1 - up,
                {"......#ww",  //
                 "......#ww",  //
                 "....###ww",  //
                 "...####ww",  //
                 "..######w",  //
                 ".#######.",  //
                 ".#######.",  //
                 "######ww."});
        d.leg(13, 5, 0, false, true);
        dog_head(d, frame == 3 ? 13 : 12, -2 - up, frame == 3);
        return d.finish();
    }
    // Rest: crouches, lies down, and puts its head on its paws and shuts its eyes.
    if (frame == 0) {
        stand(1);
        return d.finish();
    }
    d.shape(DogPainter::coat(), 0, 8, {"w###"});
    d.shape(DogPainter::coat(), 4, 5,
            {".#####........",  //
             "#########ww...",  //
             "#########ww...",  //
             "#########wwwww"});
    if (frame == 1)
        dog_head(d, 13, 3);
    else
        dog_head(d, 14, 4, false, frame == 3);
    return d.finish();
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
