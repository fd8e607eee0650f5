// The partner animals: the orange tabby (two sheets, the partner tabby and the title cat, one drawing in
// cells of two sizes) and the little blue bird with a yellow breast. Both are drawn at two sheet pixels per art pixel, so that one art pixel
// covers at least one stage pixel at their scales; at 12 to 16 art pixels every pixel is placed by hand.
#include "painters.hpp"
#include "sheet.hpp"
#include "sketch.hpp"

namespace wendleby::assetgen {

namespace {

enum class CatAct { Idle, Walk, Pounce };

// The coat is the earth ramp (lit #ecc890, base #d29f62, shade #a8703e, stripes #7a4a2c), which no theme
// recolours; the eyes are amber with a dark pupil below, both outside the theme's green band.
constexpr Ink kCatInk[] = {{'l', pal::kEarth4}, {'b', pal::kEarth3}, {'d', pal::kEarth2}, {'s', pal::kEarth1},
                           {'c', pal::kCream2}, {'e', pal::kWheat2}, {'k', pal::kBrownBlack},
                           {'n', pal::kRed2}};

// ----- Seen from the side, facing east: tail at x 0, nose at x 13, ears on the top row. -----

// Head, back and belly, without the tail and the legs (8 rows; the legs hang from the row below).
void cat_side_upper(Sketch& s, int x, int y, bool blink) {
    s.put(x, y,
          {"........b..b..",  //
           "........bb.bb.",  //
           "........lbbbb.",  //
           "........lbbeb.",  //
           "...lsbsbbbbkcn",  //
           ".bbbsbbsbbccc.",  //
           ".bbbbbbbbbcc..",  //
           ".ddddddddd...."});
    if (blink) {
        s.dot(x + 11, y + 3, 'b');
        s.dot(x + 11, y + 4, 's');
    }
}

// The tail rising from the rump; `swish` hooks its tip forward.
void cat_side_tail(Sketch& s, int x, int y, bool swish) {
    s.put(x, y + 1, {swish ? "bb" : "b.", "b", "s", "b"});
}

enum class SideLegs { Stand, StrideA, StrideB, PassA, PassB };

// The legs under the belly row (`y` is the upper part's top): near legs in the base tone, far legs in the
// shade. Strides put the feet a pixel before and behind the hips; passing frames (the body one pixel
// higher) lift one foot of each pair.
void cat_side_legs(Sketch& s, int x, int y, SideLegs legs) {
    switch (legs) {
        case SideLegs::Stand:
            s.put(x, y + 8, {"..bd...bd", "..bd...bd"});
            break;
        case SideLegs::StrideA:
            s.put(x, y + 8, {"..bd...db.", ".b..d.d..b"});
            break;
        case SideLegs::StrideB:
            s.put(x, y + 8, {"..db...bd.", ".d..b.b..d"});
            break;
        case SideLegs::PassA:
            s.put(x, y + 8, {"..bd...bd", "..bd...bd", "...d...b."});
            break;
        case SideLegs::PassB:
            s.put(x, y + 8, {"..bd...bd", "..bd...bd", "..b.....d"});
            break;
    }
}

// The tabby's leap, 18 art pixels wide: crouch, spring off the hind legs, stretch in the air, land on the
// front paws with the rump still up, and settle low before standing again.
void cat_side_pounce(Sketch& s, int frame) {
    switch (frame) {
        case 0:
            s.put(0, 6,
                  {"...........b..b...",  //
                   "...........bb.bb..",  //
                   "...........lbbbb..",  //
                   "...........lbbeb..",  //
                   "......lsbsbbbbkcn.",  //
                   "bsbbbbbsbbsbbccc..",  //
                   "....bbbbbbbbbcc...",  //
                   "...bdddddddbd....."});
            break;
        case 1:
            s.put(0, 3,
                  {".............b..b.",  //
                   ".............bb.b.",  //
                   ".............lbbb.",  //
                   ".........lsbslbbe.",  //
                   "......bbbbsbbbbbkn",  //
                   "..bbbbbbbsbbbbccc.",  //
                   "sbbb.ddddddddcc...",  //
                   "....bd......bc....",  //
                   "...bd.............",  //
                   "..bd..............",  //
                   "..b..............."});
            break;
        case 2:
            s.put(0, 3,
                  {".............b..b.",  //
                   ".............bb.bb",  //
                   ".............lbbbb",  //
                   "......lsbsbsblbbeb",  //
                   "ssbbbbbsbbsbbbbkcn",  //
                   "....bbbbbbbbbbccc.",  //
                   "....ddddddddddcc..",  //
                   "...bd.........bcb.",  //
                   "..bd...........b.."});
            break;
        case 3:
            s.put(0, 4,
                  {"sb................",  //
                   "..bb..............",  //
                   "...lsbsb..........",  //
                   "...bbsbbsbb.b..b..",  //
                   "....bbbbbbbbbb.bb.",  //
                   "....ddddbbblbbbb..",  //
                   "....bd...bblbbeb..",  //
                   ".........bbbbbkcn.",  //
                   ".........bdcccc...",  //
                   ".........bd.bc...."});
            break;
        default:
            s.put(0, 5,
                  {"..........b..b....",  //
                   "..........bb.bb...",  //
                   "..........lbbbb...",  //
                   "..........lbbeb...",  //
                   ".b...lsbsbbbbkcn..",  //
                   ".bbbbsbbsbbbccc...",  //
                   "...bbbbbbbbbcc....",  //
                   "...ddddddddd......",  //
                   "...bd...bd........"});
            break;
    }
}

// ----- Seen from the front (down) or from behind (up): 9 art pixels across the head, tail on the right. -----

void cat_end_head(Sketch& s, int x, int y, bool front, bool blink, bool twitch) {
    if (front)
        s.put(x, y,
              {"b.......b",  //
               "bb.....bb",  //
               "lbbbsbbbb",  //
               "lbebbbebb",  //
               "bbkbcbkbb",  //
               ".bbcncbb."});
    else
        s.put(x, y,
              {"b.......b",  //
               "bb.....bb",  //
               "lbbbbbbbb",  //
               "lbbbsbbbb",  //
               "bbbbsbbbb",  //
               ".bbbbbbb."});
    if (front && blink) {
        s.put(x + 2, y + 3, {"b...b"});
        s.put(x + 2, y + 4, {"s...s"});
    }
    if (twitch) s.put(x, y, {"-"});
}

// Neck, body and the tail curling up on the right; `squat` presses the body one row flatter.
void cat_end_body(Sketch& s, int x, int y, bool front, bool squat, bool swish) {
    static constexpr std::string_view kFront[5] = {"..bcccb....", ".lbcccbb...", ".bbcccbd...", ".bbcccbd...",
                                                   ".dbcccbddbb"};
    static constexpr std::string_view kBack[5] = {"..bbbbb....", ".lbsssbb...", ".bbbbbbd...", ".bbsssbd...",
                                                  ".dbbbbbddbb"};
    int ry = y;
    for (int r = 0; r < 5; ++r) {
        if (squat && r == 2) continue;
        s.put(x, ry++, {front ? kFront[r] : kBack[r]});
    }
    // The tail: up the right side from the rump, its tip leaning out when it swishes.
    const int ty = ry - 5;
    s.put(x + 10, ty + 1, {"b", "b", "d"});
    s.put(x + 10, ty, {swish ? "bb" : "b"});
}

Image cat_frame(CatAct act, int facing, int frame, int frames, const CellFit& fit) {
    Sketch s(fit.cols, fit.rows, kCatInk);
    const int g = fit.ground;  // the feet's row
    if (facing == 1 || facing == 3) {
        const int x = (fit.cols - 14) / 2;
        if (act == CatAct::Pounce) {
            cat_side_pounce(s, frame);
        } else {
            bool lifted = false, swish = false, blink = false;
            SideLegs legs = SideLegs::Stand;
            if (act == CatAct::Walk) {
                // Three frames: stride, stand (the title shows it as the cat's rest), the other stride. Five:
                // stride, pass with the body a pixel higher, the other stride, the other pass, stand.
                static constexpr SideLegs kWalk3[3] = {SideLegs::StrideA, SideLegs::Stand, SideLegs::StrideB};
                static constexpr SideLegs kWalk5[5] = {SideLegs::StrideA, SideLegs::PassA, SideLegs::StrideB,
                                                       SideLegs::PassB, SideLegs::Stand};
                legs = frames == 3 ? kWalk3[frame % 3] : kWalk5[frame % 5];
                lifted = legs == SideLegs::PassA || legs == SideLegs::PassB;
                swish = frames == 5 && frame == 4;
            } else {
                // Breathing stillness: the tail tip sways and the eye blinks once.
                swish = frame % 2 == 1;
                blink = frame == 3;
            }
            const int y = g - 9 - (lifted ? 1 : 0);
            cat_side_legs(s, x, y, legs);
            cat_side_upper(s, x, y, blink);
            cat_side_tail(s, x, y, swish);
        }
        Image img = s.outlined(pal::kBrownBlack);
        return facing == 1 ? img.mirrored() : img;
    }
    const bool front = facing == 2;
    const int x = (fit.cols - 12) / 2;
    // Rows from the ground: paws on g, body above them, the head on top sitting one row into the body
    // (lower pressed into it, higher stretched off it).
    int lift = 0, drop = 1;
    bool squat = false, tucked = false, swish = false, blink = false, twitch = false;
    int paw_up = -1;  // 0 left, 1 right
    if (act == CatAct::Walk) {
        static constexpr int kPaw[5] = {0, -1, 1, -1, -1};
        paw_up = kPaw[frame % 5];
        swish = frames == 5 && frame == 4;
    } else if (act == CatAct::Idle) {
        swish = frame % 2 == 1;
        blink = front && frame == 3;
        twitch = !front && frame == 3;
    } else {
        // Crouch (pressed flat, head low), spring (stretched a row taller, off the paws), the top of the
        // leap (paws tucked), landing (pressed flat again) and settling.
        static constexpr int kLift[5] = {0, 1, 2, 0, 0};
        static constexpr int kDrop[5] = {3, 0, 1, 2, 1};
        lift = kLift[frame % 5];
        drop = kDrop[frame % 5];
        squat = frame == 0 || frame == 3;
        tucked = frame == 2;
    }
    const int body_y = g - 5 - lift + (squat ? 1 : 0);
    const int head_y = body_y - 6 + drop;
    if (!tucked) {
        // Paws: two front legs under the chest, just off the ground as the spring leaves it.
        for (int k = 0; k < 2; ++k)
            if (paw_up != k) s.put(x + (k == 0 ? 2 : 5), g - lift, {k == 0 ? "bd" : "db"});
    }
    cat_end_body(s, x, body_y, front, squat, swish);
    cat_end_head(s, x, head_y, front, blink, twitch);
    return s.outlined(pal::kBrownBlack);
}

Image cat_sheet(std::string_view path) {
    const AssetSpec& spec = spec_of(path);
    return build_sheet(spec, [&](int clip, int frame, const CellFit& fit) {
        const ClipSpec& cs = spec.clips[static_cast<size_t>(clip)];
        const std::string_view n = cs.name;
        const CatAct act = n.substr(0, 4) == "idle"   ? CatAct::Idle
                           : n.substr(0, 4) == "walk" ? CatAct::Walk
                                                      : CatAct::Pounce;
        return cat_frame(act, facing_of(cs), frame, cs.frames, fit);
    });
}

// ----- The bird: blue back and wings (#4f86a8 lit #8fc5e0, shade #2d4f6e), yellow breast, a wheat beak. -----

constexpr Ink kBirdInk[] = {{'v', pal::kBlue2}, {'u', pal::kBlue1}, {'B', pal::kBlue0}, {'e', pal::kWheat2},
                            {'Y', pal::kWheat1}, {'k', pal::kBlueBlack}};

// Wings up, level, down.
Image bird_frame(int facing, int frame, const CellFit& fit) {
    Sketch s(fit.cols, fit.rows, kBirdInk);
    const int x = (fit.cols - 16) / 2, y = (fit.rows - 16) / 2;
    const int wing = frame % 3;
    if (facing == 1 || facing == 3) {
        // Facing east: tail at the left, beak at x 14.
        s.put(x, y + 5,
              {"..........vvv...",  //
               ".........vuuuu..",  //
               ".BB.....vuuukuY.",  //
               "..BBuuuuuuuuuYY.",  //
               "....uuuuueee....",  //
               ".....eeeeeee....",  //
               "......eeeee....."});
        if (wing == 0)
            s.put(x + 3, y + 2, {"vvv", "uvvv", ".uuvv", "..uuuv", "....uu"});
        else if (wing == 1)
            s.put(x + 4, y + 8, {"vvvvv", ".BBBBB"});
        else
            s.put(x + 4, y + 9, {".vvvvv", "..uBBBB", "....BBB", ".....BB"});
        Image img = s.outlined(pal::kBlueBlack);
        return facing == 1 ? img.mirrored() : img;
    }
    const bool front = facing == 2;
    // Seen end on: the wings spread to both sides, raised, level or lowered.
    static constexpr int kWingY[3] = {-3, 0, 2};
    const int wy = y + 7 + kWingY[wing];
    if (wing == 0) {
        s.put(x, wy, {"..vv........vv..", "..uvv......vvu..", "...uvv....vvu...", "....uuv..vuu...."});
    } else if (wing == 1) {
        s.put(x, wy, {".vvvvvv..vvvvvv.", "..uuuuu..uuuuu.."});
    } else {
        s.put(x, wy, {"....vvv..vvv....", "..vvuuu..uuuvv..", ".uuu........uuu.", ".u............u."});
    }
    if (front)
        s.put(x + 6, y + 5,
              {".vv.",  //
               "vuuv",  //
               "ukku",  //
               "eYYe",  //
               "eeee",  //
               ".ee.",  //
               ".BB."});
    else
        s.put(x + 6, y + 5,
              {".vv.",  //
               "vuuv",  //
               "uuuu",  //
               "uuuu",  //
               "uuuu",  //
               ".uu.",  //
               "BuuB",  //
               "B..B"});
    return s.outlined(pal::kBlueBlack);
}

}  // namespace

void add_partners(Painters& p) {
    p.add("assets/wendleby_animals/partner_tabby.png",
          [] { return cat_sheet("assets/wendleby_animals/partner_tabby.png"); });
    p.add("assets/wendleby_animals/partner_cat.png",
          [] { return cat_sheet("assets/wendleby_animals/partner_cat.png"); });
    p.add("assets/wendleby_animals/partner_bird.png", [] {
        const AssetSpec& spec = spec_of("assets/wendleby_animals/partner_bird.png");
        return build_sheet(spec, [&](int clip, int frame, const CellFit& fit) {
            return bird_frame(facing_of(spec.clips[static_cast<size_t>(clip)]), frame, fit);
        });
    });
}

}  // namespace wendleby::assetgen
