// The herd leaders: horse-like mounts in 64 x 64 art pixels, finer with each tier (the game draws each tier
// larger).
// Tier 1 is a bay with a light-blue mane and trim, tier 2 a dapple grey in lilac, tier 3 a white horse in
// gold with a red plume. The game draws a crown over them.
#include <cmath>

#include "painters.hpp"
#include "rig.hpp"
#include "sheet.hpp"

namespace wendleby::assetgen {

namespace {

struct Tier {
    Mat coat;
    Mat mane;
    Mat trim;
    int legs;      // leg length in art pixels
    double girth;  // width of the barrel
};

// The game draws each tier larger, so on the sheet every tier keeps to the same height: at most 35 art rows
// with the walk's bob (34 for tier 3, whose scale is largest), which keeps the head under the bar and the
// crown.
constexpr Tier kTiers[3] = {
    {Mat::Earth, Mat::Blue, Mat::Blue, 11, 1.0},
    {Mat::Grey, Mat::Lilac, Mat::Lilac, 11, 1.03},
    {Mat::Cream, Mat::Wheat, Mat::Wheat, 10, 1.06},
};

Part coat_part(const Tier& t, int tone = 0, Line line = Line::Hard) {
    Part p = fur(t.coat, tone, line);
    p.lo = 2;
    p.dither = true;
    // The white horse keeps its outline all round: broken into its lightest shade, its lit back would melt
    // into the gold mane.
    p.lit_outline = t.coat != Mat::Cream;
    return p;
}

Part mane_part(const Tier& t, int tone = 0) {
    Part p = fur(t.mane, tone, Line::Hard);
    p.lo = 1;
    return p;
}

void hoof_row(ArtCanvas& c, int id, int row, int w) {
    for (int x = 0; x < w; ++x) c.paint_pixel(id, Mat::Dark, x, row, 0);
}

Image leader_frame(int tier, int facing, int frame, const CellFit& fit) {
    const Tier& t = kTiers[tier - 1];
    ArtCanvas c(fit.cols, fit.rows);
    const int g = fit.ground;
    const int cx = fit.cols / 2;
    const WalkPose w = walk_pose(frame, 2);
    const int b = w.bob;
    const int hip = g - t.legs;
    const double k = t.girth;
    const int wave = (frame & 1) ? 1 : 0;
    if (facing == 1 || facing == 3) {
        c.set_mirror(facing == 1);
        const int far = c.part(coat_part(t, -1));
        side_leg(c, cx - 7, hip, g, 2, w.swing_b, w.lift_b);
        side_leg(c, cx + 8, hip, g, 2, w.swing_b, w.lift_b);
        // Tail: a long plume in the mane's colour, swinging with the stride.
        c.part(mane_part(t, -1));
        c.poly({cx - 11.0 * k, hip - 8.0 - b, cx - 13.0 * k, hip - 9.0 - b, cx - 16.0 * k - wave, hip + 2.0,
                cx - 15.0 * k - wave, hip + 7.0, cx - 12.0 * k, hip + 1.0});
        const int body = c.part(coat_part(t));
        c.ellipse(cx - 2, hip - 5.0 - b, 11.0 * k, 5.6);
        c.ellipse(cx + 5.5 * k, hip - 5.5 - b, 4.6 * k, 5.2);
        c.ellipse(cx - 9.0 * k, hip - 6.0 - b, 4.2 * k, 5.0);
        if (tier == 2) {
            // Dapples.
            for (int i = 0; i < 7; ++i)
                c.paint_pixel(body, Mat::Grey, cx - 10 + i * 3 + (i & 1), hip - 4 - b + (i % 3) - 1, 1);
        }
        const int near = c.part(coat_part(t));
        side_leg(c, cx - 10, hip, g, 2, w.swing_a, w.lift_a);
        side_leg(c, cx + 5, hip, g, 2, w.swing_a, w.lift_a);
        // Neck and head.
        c.part(coat_part(t));
        c.poly({cx + 3.0, hip - 9.0 - b, cx + 8.0, hip - 2.0 - b, cx + 12.5, hip - 13.0 - b, cx + 9.0,
                hip - 17.0 - b});
        c.part(coat_part(t));
        const double hx = cx + 11.0, hy = hip - 15.5 - b;
        c.ellipse(hx, hy, 2.6, 2.3);
        c.line(hx + 0.5, hy, hx + 5.0, hy + 5.5, 3.4);
        c.ellipse(hx + 5.0, hy + 5.8, 2.0, 1.6);
        c.part(coat_part(t, 0, Line::Soft));
        c.poly({hx - 1.5, hy - 1.5, hx - 1.0, hy - 5.0, hx + 1.0, hy - 2.0});
        // Mane: a thin root along the crest with four tufts falling over the neck from it, each with a jagged lower
        // tip, so it reads as hair rather than a plank. The tufts lift a pixel on the passing frames.
        c.part(mane_part(t));
        c.poly({cx + 3.0, hip - 9.0 - b, cx + 8.5, hip - 18.5 - b, cx + 10.0, hip - 17.5 - b, cx + 5.0,
                hip - 8.0 - b});
        for (int i = 0; i < 4; ++i) {
            const double px = cx + 3.5 + i * 1.7, py = hip - 9.5 - i * 2.7 - b;
            c.poly({px - 0.5, py + 1.0, px + 1.5, py - 2.0, px + 3.5, py + 0.5 - wave * (i & 1)});
        }
        // Trim: a saddle cloth and a bridle.
        Part cloth = fur(t.trim, 0, Line::Hard);
        cloth.lo = 1;
        const int cl = c.part(cloth);
        c.rect(cx - 6, hip - 10 - b, 9, 6);
        for (int x = cx - 6; x < cx + 3; ++x)
            c.paint_pixel(cl, tier == 3 ? Mat::Red : Mat::Cream, x, hip - 5 - b, 1);
        c.stamp(static_cast<int>(hx) + 2, static_cast<int>(hy) + 2,
                tier == 3 ? pal::kWheat1 : pal::kBrownBlack);
        c.stamp(static_cast<int>(hx) + 3, static_cast<int>(hy) + 3,
                tier == 3 ? pal::kWheat1 : pal::kBrownBlack);
        if (tier == 3) {
            // A gold breastplate held by a strap running back to the saddle cloth, and a red plume streaming
            // back from the poll, no taller than the ears.
            c.part(flat(Mat::Wheat, 1, Line::Hard));
            c.rect(cx + 3, hip - 9 - b, 5, 1);
            c.part(fur(Mat::Wheat, 1, Line::Hard));
            c.ellipse(cx + 8.5, hip - 6.5 - b, 1.7, 2.4);
            // It rises from the poll behind the ears and ends short of the brow, so its outline never reaches
            // the eye.
            c.part(fur(Mat::Red, 1, Line::Hard));
            c.poly({hx - 1.0, hy - 2.0, hx - 3.0, hy - 4.5, hx - 6.0 - wave, hy - 3.0, hx - 6.0 - wave,
                    hy - 1.5, hx - 1.5, hy - 1.5});
        }
        // The eye, with coat all round it, clear of the outline, the plume and the bridle; tier 3's sits a
        // pixel lower and forward, under a lit brow, where its white face leaves room.
        const int ex = static_cast<int>(hx) + (tier == 3 ? 1 : 0);
        const int ey = static_cast<int>(hy) + (tier == 3 ? 1 : 0);
        if (tier == 3) c.stamp(ex, ey - 1, pal::kCream3);
        c.stamp(ex, ey, pal::kBrownBlack);
        c.stamp(static_cast<int>(hx + 6), static_cast<int>(hy + 6), pal::kBrownBlack);
        hoof_row(c, far, g - w.lift_b, fit.cols);
        hoof_row(c, near, g - w.lift_a, fit.cols);
        c.finish();
        return c.image();
    }
    const bool down = facing == 2;
    const int lift_l = (frame & 3) == 1 ? 1 : 0;
    const int lift_r = (frame & 3) == 3 ? 1 : 0;
    const int far = c.part(coat_part(t, -1));
    front_leg(c, cx - 6, hip, g - 1, 2, lift_r);
    front_leg(c, cx + 4, hip, g - 1, 2, lift_l);
    hoof_row(c, far, g - 1 - lift_r, cx);
    if (down) {
        // The saddle cloth's edges show on the flanks, inside the body's outline.
        const int chest = c.part(coat_part(t));
        c.ellipse(cx, hip - 5.0 - b, 9.0 * k, 6.5);
        c.paint_rect(chest, t.trim, cx - static_cast<int>(9 * k), hip - 9 - b, 2, 5);
        c.paint_rect(chest, t.trim, cx + static_cast<int>(9 * k) - 2, hip - 9 - b, 2, 5);
        const int near = c.part(coat_part(t));
        front_leg(c, cx - 5, hip, g, 3, lift_l);
        front_leg(c, cx + 2, hip, g, 3, lift_r);
        hoof_row(c, near, g - lift_l, cx);
        for (int x = cx; x < fit.cols; ++x) c.paint_pixel(near, Mat::Dark, x, g - lift_r, 0);
        // Mane on both sides of the neck, then the long face held low over the chest.
        c.part(mane_part(t, -1));
        // Slim locks close to the face, so they read as hair and not as pads on the shoulders.
        c.rect(cx - 5, hip - 16 - b, 2, 8 + wave);
        c.rect(cx + 3, hip - 16 - b, 2, 8 + (1 - wave));
        c.part(coat_part(t, 0, Line::Soft));
        c.poly({cx - 3.0, hip - 16.0 - b, cx - 5.0, hip - 20.0 - b, cx - 1.0, hip - 17.0 - b});
        c.poly({cx + 3.0, hip - 16.0 - b, cx + 5.0, hip - 20.0 - b, cx + 1.0, hip - 17.0 - b});
        c.part(coat_part(t));
        c.ellipse(cx, hip - 13.0 - b, 4.0, 4.2);
        c.rect(cx - 3, hip - 13 - b, 6, 8);
        c.ellipse(cx, hip - 5.0 - b, 3.4, 2.6);
        c.part(mane_part(t));
        c.rect(cx - 1, hip - 18 - b, 2, 4);
        c.stamp(cx - 3, hip - 13 - b, pal::kBrownBlack);
        c.stamp(cx + 2, hip - 13 - b, pal::kBrownBlack);
        c.stamp(cx - 2, hip - 4 - b, pal::kBrownBlack);
        c.stamp(cx + 1, hip - 4 - b, pal::kBrownBlack);
        if (tier == 3) {
            // The breast strap crosses the chest on both sides of the face, a gold stud at each end.
            for (int x = cx - 8; x < cx + 8; ++x) c.paint_pixel(chest, Mat::Wheat, x, hip - 7 - b, 1);
            c.stamp(cx - 7, hip - 7 - b, pal::kWheat3);
            c.stamp(cx + 6, hip - 7 - b, pal::kWheat3);
            c.part(fur(Mat::Red, 1, Line::Hard));
            c.rect(cx - 1 - wave, hip - 20 - b, 2, 3);
        }
    } else {
        // Seen from behind: the rump and the long tail, the head and ears beyond.
        c.part(coat_part(t, 0, Line::Soft));
        c.poly({cx - 3.0, hip - 17.0 - b, cx - 4.0, hip - 20.0 - b, cx - 1.0, hip - 18.0 - b});
        c.poly({cx + 3.0, hip - 17.0 - b, cx + 4.0, hip - 20.0 - b, cx + 1.0, hip - 18.0 - b});
        c.part(coat_part(t));
        c.ellipse(cx, hip - 15.0 - b, 3.2, 2.8);
        c.rect(cx - 2, hip - 15 - b, 4, 6);
        c.part(mane_part(t));
        c.rect(cx - 1, hip - 18 - b, 2, 9);
        if (tier == 3) {
            c.part(fur(Mat::Red, 1, Line::Hard));
            c.rect(cx - 1 - wave, hip - 20 - b, 2, 3);
        }
        const int near = c.part(coat_part(t));
        front_leg(c, cx - 6, hip, g, 3, lift_l);
        front_leg(c, cx + 3, hip, g, 3, lift_r);
        hoof_row(c, near, g - lift_l, cx);
        for (int x = cx; x < fit.cols; ++x) c.paint_pixel(near, Mat::Dark, x, g - lift_r, 0);
        const int back = c.part(coat_part(t));
        c.ellipse(cx, hip - 5.0 - b, 9.0 * k, 6.5);
        c.ellipse(cx, hip - 9.0 - b, 7.0 * k, 4.2);
        // The saddle cloth is a band across the back, inside its outline; the tail hangs slim and tapering,
        // a little to one side, well clear of the ground.
        c.paint_rect(back, t.trim, cx - 7, hip - 12 - b, 14, 3);
        c.part(mane_part(t, -1));
        c.poly({cx - 1.0, hip - 8.0 - b, cx + 2.0, hip - 8.0 - b, cx + 2.0 + wave, hip + 3.0, cx + 0.0 + wave,
                hip + 4.0});
    }
    c.finish();
    return c.image();
}

// Tiers 1 and 2 are drawn at a coarser art pixel (their scales would drop rows of a finer one): the same
// horse in 42 x 42 art pixels, at most 23 rows tall with the bob. Simpler forms: a barrel with chest and
// rump, legs that narrow to the cannon over a dark hoof, a mane of three tufts and a forelock.
// The coarse tiers' far legs: one tone down and flat but for a shaded foot, so they sit behind without
// turning into dark bars.
Part far_legs(const Tier& t) {
    Part p = fur(t.coat, -1, Line::Hard);
    p.hi = 0;
    p.hi_left = 0;
    return p;
}

// Mane over the head or neck: a soft line where it lies on the coat, the mane's outline only at the edge.
Part soft_mane(const Tier& t) {
    Part p = mane_part(t);
    p.line = Line::Soft;
    return p;
}

Image coarse_leader_frame(int tier, int facing, int frame, const CellFit& fit) {
    const Tier& t = kTiers[tier - 1];
    ArtCanvas c(fit.cols, fit.rows);
    const int g = fit.ground;
    const int cx = fit.cols / 2;
    const WalkPose w = walk_pose(frame, 1);
    const int b = w.bob;
    const int hip = g - 7;
    const int wave = (frame & 1) ? 1 : 0;
    // A leg: two columns down to the knee, one for the cannon, and a two-column hoof.
    auto leg = [&](int id, int x, int top, int bottom, int dx, bool outer_left) {
        const int knee = top + (bottom - top) / 2;
        c.select(id);
        c.rect(x, top, 2, knee - top + 1);
        const int cannon = outer_left ? x + dx : x + 1 + dx;
        c.rect(cannon, knee + 1, 1, bottom - knee - 1);
        c.rect(x + dx, bottom, 2, 1);
        for (int xx = x + dx; xx < x + dx + 2; ++xx) c.paint_pixel(id, Mat::Dark, xx, bottom, 0);
    };
    Part cloth = fur(t.trim, 0, Line::Hard);
    cloth.lo = 1;
    cloth.hi_left = 0;
    if (facing == 1 || facing == 3) {
        c.set_mirror(facing == 1);
        const int far = c.part(far_legs(t));
        leg(far, cx - 5, hip, g - w.lift_b, w.swing_b, false);
        leg(far, cx + 4, hip, g - w.lift_b, w.swing_b, false);
        // Tail: a plume in the mane's colour falling from the croup, swinging with the stride.
        c.part(mane_part(t, -1));
        c.poly({cx - 8.0, hip - 6.0 - b, cx - 9.5, hip - 6.5 - b, cx - 11.0 - wave, hip + 0.0, cx - 10.5 - wave,
                hip + 4.0, cx - 8.5, hip - 1.0});
        const int body = c.part(coat_part(t));
        c.ellipse(cx - 1.0, hip - 3.5 - b, 7.6, 3.7);
        c.ellipse(cx + 3.5, hip - 4.0 - b, 3.2, 3.6);
        c.ellipse(cx - 6.0, hip - 4.2 - b, 3.0, 3.4);
        if (tier == 2) {
            // Dapples: small rings of the light tone on the barrel.
            for (int i = 0; i < 4; ++i)
                c.paint_pixel(body, Mat::Grey, cx - 6 + i * 3, hip - 3 - b + (i & 1), 1);
        }
        const int near = c.part(coat_part(t));
        leg(near, cx - 7, hip, g - w.lift_a, w.swing_a, false);
        leg(near, cx + 2, hip, g - w.lift_a, w.swing_a, false);
        // Neck, mane and head, drawn by hand: the neck rises forward from the withers, the mane falls from
        // the crest in three tufts (coat between their points), the long head angles down to the muzzle
        // with the eye in the coat of the skull.
        static constexpr std::string_view kHead[] = {
            "........h....",  //
            ".......hh....",  //
            "......mhhh...",  //
            ".....mmhehh..",  //
            "....mmmhhhhh.",  //
            "...mmcchh.hhh",  //
            "..mmmcc...hhh",  //
            ".mmccc.....h.",  //
            "mmmccc.......",  //
            "mcccc........",  //
            "cccc.........",  //
        };
        const int ax = cx, ay = hip - 12 - b;
        auto fill = [&](std::string_view keys) {
            for (int y = 0; y < static_cast<int>(std::size(kHead)); ++y)
                for (int x = 0; x < static_cast<int>(kHead[y].size()); ++x)
                    if (keys.find(kHead[y][static_cast<size_t>(x)]) != std::string_view::npos)
                        c.pixel(ax + x, ay + y);
        };
        c.part(coat_part(t, 0, Line::Soft));
        fill("c");
        Part hair = mane_part(t);
        hair.line = Line::Soft;
        c.part(hair);
        fill("m");
        Part face = coat_part(t, 0, Line::Soft);
        face.lo = 1;
        face.dither = false;
        c.part(face);
        fill("he");
        // The saddle cloth sits on the back, its hem in cream.
        const int cl = c.part(cloth);
        c.rect(cx - 5, hip - 7 - b, 6, 4);
        for (int x = cx - 5; x < cx + 1; ++x) c.paint_pixel(cl, Mat::Cream, x, hip - 4 - b, 1);
        // The eye with coat all round it under a lit brow; a nostril at the muzzle.
        c.stamp(ax + 8, ay + 2, tier == 1 ? pal::kEarth3 : pal::kGrey3);
        c.stamp(ax + 8, ay + 3, pal::kBrownBlack);
        c.stamp(ax + 12, ay + 5, pal::kBrownBlack);
        c.finish();
        return c.image();
    }
    const bool down = facing == 2;
    const int lift_l = (frame & 3) == 1 ? 1 : 0;
    const int lift_r = (frame & 3) == 3 ? 1 : 0;
    if (down) {
        // From the front: the hind legs show short and dark between the fore legs, the chest above them and
        // the long face held low over it. The saddle cloth is hidden behind the shoulders; a breast strap in
        // the trim colour crosses the chest inside its outline.
        const int far = c.part(far_legs(t));
        leg(far, cx - 3, hip, g - 1 - lift_r, 0, true);
        leg(far, cx + 1, hip, g - 1 - lift_l, 0, false);
        const int chest = c.part(coat_part(t));
        c.ellipse(cx, hip - 3.0 - b, 5.2, 3.7);
        for (int x = cx - 4; x < cx + 4; ++x) c.paint_pixel(chest, t.trim, x, hip - 3 - b, 0);
        const int near = c.part(coat_part(t));
        leg(near, cx - 5, hip, g - lift_l, 0, true);
        leg(near, cx + 3, hip, g - lift_r, 0, false);
        c.part(coat_part(t, 0, Line::Soft));
        c.poly({cx - 1.5, hip - 9.5 - b, cx - 3.5, hip - 12.5 - b, cx - 0.5, hip - 10.5 - b});
        c.poly({cx + 1.5, hip - 9.5 - b, cx + 3.5, hip - 12.5 - b, cx + 0.5, hip - 10.5 - b});
        // The long face over the chest: a broad brow with an eye on each side, a pale blaze down the
        // middle, the muzzle with its nostrils.
        Part face = coat_part(t);
        face.lo = 1;
        face.dither = false;
        const int id = c.part(face);
        c.ellipse(cx, hip - 8.0 - b, 2.9, 2.3);
        c.rect(cx - 2, hip - 8 - b, 4, 4);
        c.ellipse(cx, hip - 3.6 - b, 2.1, 1.7);
        for (int y = hip - 8 - b; y <= hip - 5 - b; ++y)
            for (int x = cx - 1; x <= cx; ++x) c.paint_pixel(id, Mat::Cream, x, y, 0);
        c.part(soft_mane(t));
        c.rect(cx - 1, hip - 11 - b, 2, 2);
        c.pixel(cx - 1 + wave, hip - 9 - b);
        c.stamp(cx - 2, hip - 8 - b, pal::kBrownBlack);
        c.stamp(cx + 1, hip - 8 - b, pal::kBrownBlack);
        c.stamp(cx - 1, hip - 3 - b, pal::kBrownBlack);
        c.stamp(cx, hip - 3 - b, pal::kBrownBlack);
    } else {
        // From behind: the fore legs short and dark between the hind legs, the round rump, the saddle cloth
        // as a band across the back above it and a slim tapering tail a little to one side, well clear of
        // the ground; the head and ears beyond.
        const int far = c.part(far_legs(t));
        leg(far, cx - 3, hip, g - 1 - lift_r, 0, true);
        leg(far, cx + 1, hip, g - 1 - lift_l, 0, false);
        c.part(coat_part(t, 0, Line::Soft));
        c.poly({cx - 1.0, hip - 9.5 - b, cx - 3.0, hip - 12.5 - b, cx - 0.0, hip - 10.5 - b});
        c.poly({cx + 1.0, hip - 9.5 - b, cx + 3.0, hip - 12.5 - b, cx + 0.0, hip - 10.5 - b});
        c.part(coat_part(t));
        c.ellipse(cx, hip - 9.0 - b, 2.6, 2.2);
        c.part(soft_mane(t));
        c.rect(cx - 1, hip - 11 - b, 2, 2);
        const int near = c.part(coat_part(t));
        leg(near, cx - 5, hip, g - lift_l, 0, true);
        leg(near, cx + 3, hip, g - lift_r, 0, false);
        const int back = c.part(coat_part(t));
        c.ellipse(cx, hip - 3.5 - b, 5.8, 4.3);
        c.ellipse(cx, hip - 6.0 - b, 4.6, 2.4);
        // The cloth drapes over the top of the back; below it the croup, then the tail.
        for (int y = hip - 9 - b; y <= hip - 7 - b; ++y)
            for (int x = cx - 5; x < cx + 5; ++x) c.paint_pixel(back, t.trim, x, y, 0);
        c.part(mane_part(t, -1));
        c.poly({cx - 0.5, hip - 5.0 - b, cx + 1.5, hip - 5.0 - b, cx + 1.5 + wave, hip + 1.0, cx + 0.5 + wave,
                hip + 2.0});
    }
    c.finish();
    return c.image();
}

Image leader_sheet(int tier) {
    static constexpr const char* kPaths[3] = {"assets/wendleby_animals/leader_tier1_walk.png",
                                              "assets/wendleby_animals/leader_tier2_walk.png",
                                              "assets/wendleby_animals/leader_tier3_walk.png"};
    const AssetSpec& spec = spec_of(kPaths[tier - 1]);
    return build_sheet(spec, [&](int clip, int frame, const CellFit& fit) {
        const int facing = facing_of(spec.clips[static_cast<size_t>(clip)]);
        return tier < 3 ? coarse_leader_frame(tier, facing, frame, fit) : leader_frame(tier, facing, frame, fit);
    });
}

}  // namespace

void add_leaders(Painters& p) {
    p.add("assets/wendleby_animals/leader_tier1_walk.png", [] { return leader_sheet(1); });
    p.add("assets/wendleby_animals/leader_tier2_walk.png", [] { return leader_sheet(2); });
    p.add("assets/wendleby_animals/leader_tier3_walk.png", [] { return leader_sheet(3); });
}

}  // namespace wendleby::assetgen
