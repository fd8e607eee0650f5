// The partner animals: the orange tabby (two sheets: the partner cat and the smaller title cat) and the
// little blue bird with a yellow breast.
#include <cmath>

#include "painters.hpp"
#include "rig.hpp"
#include "sheet.hpp"

namespace wendleby::assetgen {

namespace {

enum class CatAct { Idle, Walk, Pounce };

// The orange coat comes from the earth ramp (#d29f62 lit to #ecc890, shaded #a8703e), which no theme
// recolours; the stripes are its #7a4a2c.
Part ginger(int tone = 0, Line line = Line::Hard) {
    Part p = fur(Mat::Earth, tone + 1, line);
    p.lo = 1;
    return p;
}

void bands(ArtCanvas& c, int id, int x0, int x1, int y0, int y1, int step) {
    for (int y = y0; y <= y1; y += step)
        for (int x = x0; x <= x1; ++x) c.paint_pixel(id, Mat::Earth, x, y + ((x - x0) % 4 == 0 ? 1 : 0), -1);
}

void stripes(ArtCanvas& c, int id, int x0, int x1, int y0, int y1, int step) {
    for (int x = x0; x <= x1; x += step)
        for (int y = y0; y <= y1; ++y)
            c.paint_pixel(id, Mat::Earth, x + ((y - y0) >= (y1 - y0) / 2 ? 1 : 0), y, -1);
}

// The cat: `small` draws it two pixels shorter for the 32-px title sheet.
Image cat_frame(CatAct act, int facing, int frame, int frames, bool small, const CellFit& fit) {
    ArtCanvas c(fit.cols, fit.rows);
    const int g = fit.ground;
    const int cx = fit.cols / 2;
    const int sh = small ? 1 : 0;
    // Amber eyes with a dark pupil below the catch of light, outside the recolour's green band.
    const Rgba eye = pal::kWheat3;
    if (facing == 1 || facing == 3) {
        c.set_mirror(facing == 1);
        const double ph = 6.283185307 * frame / frames;
        int bob = 0, crouch = 0, reach = 0, hind_up = 0, tail_up = 0;
        if (act == CatAct::Walk) bob = std::cos(2 * ph) > 0 ? 0 : 1;
        if (act == CatAct::Idle) tail_up = frame % 2;
        if (act == CatAct::Pounce) {
            // Crouch, spring, stretch, land, settle.
            static constexpr int kCrouch[5] = {3, 1, 0, 1, 2};
            static constexpr int kReach[5] = {0, 3, 5, 3, 1};
            static constexpr int kHind[5] = {0, 0, 1, 0, 0};
            crouch = kCrouch[frame % 5];
            reach = kReach[frame % 5];
            hind_up = kHind[frame % 5];
        }
        const int by = g - 7 + sh + crouch - bob;
        auto leg = [&](int x, double phase, bool front) {
            int dx = 0, lift = 0;
            if (act == CatAct::Walk) {
                dx = static_cast<int>(std::lround(std::sin(ph + phase) * 1.2));
                lift = std::cos(ph + phase) > 0.6 ? 1 : 0;
            }
            if (act == CatAct::Pounce) {
                if (front)
                    dx = reach, lift = reach >= 3 ? 1 : 0;
                else
                    dx = -reach / 2, lift = hind_up;
            }
            side_leg(c, x, by + 2, g, 2, dx, lift);
        };
        c.part(ginger(-1));
        leg(cx - 5, 3.14159, false);
        leg(cx + 4, 0.0, true);
        // Tail curving up behind.
        const int tail = c.part(ginger(0, Line::Hard));
        if (act == CatAct::Pounce && reach > 0) {
            c.line(cx - 8, by - 1, cx - 14, by - 3, 2.0);
        } else {
            c.line(cx - 8, by, cx - 11, by - 4, 2.0);
            c.line(cx - 11, by - 4, cx - 10 + tail_up, by - 9 + sh, 2.0);
        }
        stripes(c, tail, cx - 13, cx - 9, by - 8, by - 1, 3);
        const int body = c.part(ginger());
        c.ellipse(cx - 1 + reach * 0.5, by, 7.0 + reach * 0.4, 3.4);
        stripes(c, body, cx - 5, cx + 2 + reach, by - 3, by - 1, 3);
        c.paint_ellipse(body, Mat::Cream, cx + 2 + reach * 0.5, by + 2.5, 3.5, 1.4, 1);
        c.part(ginger());
        leg(cx - 7, 0.0, false);
        leg(cx + 2, 3.14159, true);
        // Head with ears, cream muzzle, amber eyes.
        const int hx = cx + 6 + reach, hy = by - 4 + (crouch > 1 ? 1 : 0) + (act == CatAct::Pounce ? 1 : 0);
        c.part(ginger(0, Line::Soft));
        c.poly({hx - 3.0, hy - 2.0, hx - 2.5, hy - 6.0, hx + 0.0, hy - 3.0});
        c.poly({hx + 1.0, hy - 3.0, hx + 3.0, hy - 6.5, hx + 4.0, hy - 2.0});
        const int head = c.part(ginger());
        c.ellipse(hx + 0.5, hy + 0.5, 3.8, 3.0);
        c.paint_rect(head, Mat::Earth, hx - 1, hy - 2, 1, 2, -1);
        c.paint_rect(head, Mat::Earth, hx + 1, hy - 2, 1, 1, -1);
        c.paint_ellipse(head, Mat::Cream, hx + 2.5, hy + 2.0, 1.8, 1.2, 1);
        const bool blink = act == CatAct::Idle && frame == 3;
        c.stamp(hx + 2, hy, blink ? pal::kEarth1 : eye);
        if (!blink) c.stamp(hx + 2, hy + 1, pal::kBrownBlack);
        c.stamp(hx + 4, hy + 1, pal::kRed2);
        c.finish();
        return c.image();
    }
    const bool down = facing == 2;
    const int step = act == CatAct::Walk ? frame % 2 : 0;
    const int crouch = act == CatAct::Pounce ? (frame == 0 ? 2 : frame == 4 ? 1 : 0) : 0;
    // Seen end on the pounce crouches (frame 0), springs with the paws just off the ground (1), is highest at
    // the top of the leap (2), lands (3) and settles (4).
    const int up = act == CatAct::Pounce ? (frame == 1 ? 1 : frame == 2 ? 2 : 0) : 0;
    // Crouching presses the body down and flatter, never below the feet.
    const int by = g - 6 + sh + crouch;
    if (down) {
        const int tail = c.part(ginger());
        c.line(cx + 5, by + 3, cx + 9, by - 3 - (act == CatAct::Idle ? frame % 2 : 0), 2.0);
        stripes(c, tail, cx + 6, cx + 9, by - 3, by + 2, 2);
        const int body = c.part(ginger());
        c.ellipse(cx, by + 1, 5.5, 4.6 - 0.5 * crouch);
        c.paint_ellipse(body, Mat::Cream, cx, by + 1, 2.5, 3.5, 1);
        c.part(ginger(0, Line::Soft));
        c.rect(cx - 4, g - 1 - step - up, 2, 2);
        c.rect(cx + 2, g - 1 - (1 - step) * (act == CatAct::Walk ? 1 : 0) - up, 2, 2);
        const int hy = by - 6 + up;
        c.part(ginger(0, Line::Soft));
        c.poly({cx - 5.0, hy - 1.0, cx - 4.5, hy - 6.0, cx - 1.0, hy - 3.0});
        c.poly({cx + 5.0, hy - 1.0, cx + 4.5, hy - 6.0, cx + 1.0, hy - 3.0});
        const int head = c.part(ginger());
        c.ellipse(cx, hy + 0.5, 4.8, 3.8);
        c.paint_rect(head, Mat::Earth, cx - 1, hy - 3, 1, 2, -1);
        c.paint_rect(head, Mat::Earth, cx + 1, hy - 3, 1, 2, -1);
        c.paint_ellipse(head, Mat::Cream, cx, hy + 2.5, 2.4, 1.4, 1);
        const bool blink = act == CatAct::Idle && frame == 3;
        c.stamp(cx - 2, hy, blink ? pal::kEarth1 : eye);
        c.stamp(cx + 2, hy, blink ? pal::kEarth1 : eye);
        if (!blink) {
            c.stamp(cx - 2, hy + 1, pal::kBrownBlack);
            c.stamp(cx + 2, hy + 1, pal::kBrownBlack);
        }
        c.stamp(cx, hy + 2, pal::kRed2);
    } else {
        const int hy = by - 6 + up;
        c.part(ginger(0, Line::Soft));
        c.poly({cx - 5.0, hy - 1.0, cx - 4.5, hy - 6.0, cx - 1.0, hy - 3.0});
        c.poly({cx + 5.0, hy - 1.0, cx + 4.5, hy - 6.0, cx + 1.0, hy - 3.0});
        const int head = c.part(ginger());
        c.ellipse(cx, hy + 0.5, 4.6, 3.6);
        bands(c, head, cx - 3, cx + 3, hy - 2, hy + 1, 3);
        const int body = c.part(ginger());
        c.ellipse(cx, by + 1, 5.5, 4.6 - 0.5 * crouch);
        bands(c, body, cx - 5, cx + 5, by - 2, by + 4, 3);
        c.part(ginger(0, Line::Soft));
        c.rect(cx - 4, g - 1 - step - up, 2, 2);
        c.rect(cx + 2, g - 1 - (1 - step) * (act == CatAct::Walk ? 1 : 0) - up, 2, 2);
        const int tail = c.part(ginger());
        const int sw = act == CatAct::Idle ? (frame % 3) - 1 : 0;
        c.line(cx + 2, by + 2, cx + 5 + sw, by - 4, 2.0);
        c.line(cx + 5 + sw, by - 4, cx + 4 + sw, by - 8, 2.0);
        bands(c, tail, cx + 2, cx + 7, by - 7, by, 3);
    }
    c.finish();
    return c.image();
}

// The bird, hovering at the cell centre: blue back and wings, yellow breast, wheat beak.
Image bird_frame(int facing, int frame, const CellFit& fit) {
    ArtCanvas c(fit.cols, fit.rows);
    const int cx = fit.cols / 2, cy = fit.rows / 2;
    Part blue = fur(Mat::Blue, -1, Line::Hard);
    Part wing = fur(Mat::Blue, 0, Line::Hard);
    wing.lo = 1;
    static constexpr int kWing[3] = {-4, 0, 3};  // wing tip height: up, level, down
    const int wy = kWing[frame % 3];
    const int bob = frame == 2 ? 1 : 0;
    if (facing == 1 || facing == 3) {
        c.set_mirror(facing == 1);
        const int by = cy + bob;
        // Far wing behind the body.
        c.part(fur(Mat::Blue, -2, Line::Hard));
        c.poly({cx - 1.0, by - 1.0, cx + 2.0, by - 1.0, cx + 0.0, by - 1.0 + wy * 1.2 - 1, cx - 4.0,
                by - 1.0 + wy - 1});
        c.part(blue);
        c.poly({cx - 4.0, by + 0.0, cx - 9.0, by + 2.0, cx - 8.0, by + 3.0, cx - 3.0, by + 2.0});
        const int body = c.part(blue);
        c.ellipse(cx - 0.5, by + 0.5, 4.5, 3.0);
        c.ellipse(cx + 3.5, by - 1.5, 2.6, 2.4);
        c.paint_ellipse(body, Mat::Wheat, cx + 1.5, by + 2.0, 3.0, 1.8, 0);
        c.part(flat(Mat::Wheat, 0, Line::Hard));
        c.rect(cx + 6, by - 2, 2, 1);
        c.stamp(cx + 4, by - 2, pal::kBrownBlack);
        c.part(wing);
        c.poly({cx - 3.0, by - 1.0, cx + 2.0, by - 1.0, cx + 0.0, by + wy * 1.5 + 0.0, cx - 6.0,
                by + wy * 1.3 + 1});
        c.finish();
        return c.image();
    }
    const bool down = facing == 2;
    const int by = cy + bob;
    c.part(wing);
    c.poly({cx - 2.0, by - 2.0, cx - 10.0, by + wy - 2.0, cx - 9.0, by + wy + 1.0, cx - 2.0, by + 2.0});
    c.poly({cx + 2.0, by - 2.0, cx + 10.0, by + wy - 2.0, cx + 9.0, by + wy + 1.0, cx + 2.0, by + 2.0});
    if (!down) {
        c.part(blue);
        c.poly({cx - 1.0, by + 3.0, cx - 2.0, by + 7.0, cx + 2.0, by + 7.0, cx + 1.0, by + 3.0});
    }
    const int body = c.part(blue);
    c.ellipse(cx, by + 1.0, 3.4, 3.6);
    c.ellipse(cx, by - 2.5, 2.8, 2.4);
    if (down) {
        c.paint_ellipse(body, Mat::Wheat, cx, by + 2.0, 2.4, 2.8, 0);
        c.part(flat(Mat::Wheat, 0, Line::Hard));
        c.rect(cx - 1, by - 2, 2, 1);
        c.stamp(cx - 2, by - 3, pal::kBrownBlack);
        c.stamp(cx + 1, by - 3, pal::kBrownBlack);
    }
    c.finish();
    return c.image();
}

Image cat_sheet(std::string_view path, bool tabby) {
    const AssetSpec& spec = spec_of(path);
    return build_sheet(spec, [&](int clip, int frame, const CellFit& fit) {
        const ClipSpec& cs = spec.clips[static_cast<size_t>(clip)];
        const std::string_view n = cs.name;
        const CatAct act = n.substr(0, 4) == "idle"   ? CatAct::Idle
                           : n.substr(0, 4) == "walk" ? CatAct::Walk
                                                      : CatAct::Pounce;
        return cat_frame(act, facing_of(cs), frame, cs.frames == 3 ? 4 : cs.frames, !tabby, fit);
    });
}

}  // namespace

void add_partners(Painters& p) {
    p.add("assets/wendleby_animals/partner_tabby.png",
          [] { return cat_sheet("assets/wendleby_animals/partner_tabby.png", true); });
    p.add("assets/wendleby_animals/partner_cat.png",
          [] { return cat_sheet("assets/wendleby_animals/partner_cat.png", false); });
    p.add("assets/wendleby_animals/partner_bird.png", [] {
        const AssetSpec& spec = spec_of("assets/wendleby_animals/partner_bird.png");
        return build_sheet(spec, [&](int clip, int frame, const CellFit& fit) {
            return bird_frame(facing_of(spec.clips[static_cast<size_t>(clip)]), frame, fit);
        });
    });
}

}  // namespace wendleby::assetgen
