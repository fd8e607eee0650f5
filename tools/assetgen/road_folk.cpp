// The folk of the roads: the villager walking (rows east and west) and pushing, the rolling cart, the two
// courtyard workers, and the title backdrop's tabby (the partner tabby's side rows). Villagers are drawn
// at two sheet pixels per art pixel and the cart at three, so that one art pixel covers at least one stage
// pixel at their scales; feet on each cell's bottom row.
#include "painters.hpp"
#include "sheet.hpp"
#include "sketch.hpp"

namespace wendleby::assetgen {

namespace {

// What a villager wears: hat, shirt (its lit tone for the arm), trousers (near and far leg) and an apron.
struct Outfit {
    Rgba hat = pal::kWheat2, hat_band = pal::kWheat1;
    Rgba shirt = pal::kBlue1, arm = pal::kBlue2;
    Rgba near_leg = pal::kEarth2, far_leg = pal::kEarth1;
    bool apron = false;
};

// A person seen from the side facing east, 10 x 12 art pixels, feet on row 10 (their outline on the last
// row). `frame` 0-3 of a walk: strides on 0 and 2 with the body a pixel lower, passing frames 1 and 3
// with the legs straight and one foot lifted. `push` leans the head forward and holds both arms out to the
// handle, the hand at (7, 7) in every frame.
Image person(const Outfit& o, int frame, bool push) {
    const Ink inks[] = {{'h', o.hat},       {'H', o.hat_band},    {'u', o.shirt},
                        {'v', o.arm},       {'d', o.near_leg},    {'D', o.far_leg},
                        {'a', pal::kCream3}, {'l', pal::kEarth4}, {'s', pal::kEarth1},
                        {'k', pal::kBrownBlack}};
    Sketch s(10, 12, inks);
    const bool pass = frame % 2 == 1;
    const int y = pass ? 1 : 2;
    const int lean = push ? 1 : 0;
    // Legs: far leg darker; strides put the feet a pixel before and behind the hips.
    if (pass)
        s.put(3, 8, {"dD", "dD", frame == 1 ? ".D" : "d."});
    else
        s.put(2, 9, {frame == 0 ? ".dD." : ".Dd.", frame == 0 ? "d..D" : "D..d"});
    // Body and head, the head a pixel forward when pushing.
    s.put(3, y + 4, {"uuu", "uuu", "uuu"});
    if (o.apron) s.put(5, y + 5, {"a", "a"});
    s.put(3 + lean, y, {".HH.", "hhhhh", "slkl", "sll."});
    // Arm: swinging with the stride, or out to the handle.
    if (push)
        s.put(4, y + 5, y + 5 == 7 ? std::initializer_list<std::string_view>{"vvvl"}
                                   : std::initializer_list<std::string_view>{"vv..", "..vl"});
    else if (pass)
        s.put(4, y + 5, {"v", "v"});
    else
        s.put(frame == 0 ? 4 : 3, y + 5, {frame == 0 ? "v." : ".v", frame == 0 ? ".l" : "l."});
    return s.outlined(pal::kBrownBlack);
}

constexpr int kFolkPx = 2;

Image folk_sheet(const Outfit& o) {
    Image sheet(80, 48);
    for (int f = 0; f < 4; ++f) {
        const Image east = person(o, f, false);
        place(sheet, east, f * 20, 0, kFolkPx);
        place(sheet, east.mirrored(), f * 20, 24, kFolkPx);
    }
    return sheet;
}

// Stored facing west, hands at the cell's (4, 14); the game mirrors it for the eastward push.
Image push_sheet() {
    Image sheet(80, 24);
    const Outfit o;
    for (int f = 0; f < 4; ++f) place(sheet, person(o, f, true).mirrored(), f * 20, 0, kFolkPx);
    return sheet;
}

// The cart facing west at three sheet pixels per art pixel, 16 x 16: the wheel turning about the axle
// near the sheet's (12, 30), the tub above it with produce heaped in, the handle out to the pusher's hands
// at (44.5, 25.5). The wheel's four spokes turn an eighth of a turn each frame, so the spokes stand upright
// and crossed by turns (a turn and a half a second at the cart's twelve frames).
constexpr int kCartPx = 3;

Image cart(int frame) {
    static constexpr Ink kInks[] = {{'w', pal::kEarth4}, {'b', pal::kEarth3}, {'d', pal::kEarth2},
                                    {'s', pal::kEarth1}, {'r', pal::kRed1},   {'R', pal::kRed2},
                                    {'y', pal::kWheat2}, {'Y', pal::kWheat1}, {'g', pal::kGrey1},
                                    {'G', pal::kGrey0}};
    Sketch s(16, 16, kInks);
    // Produce, then the tub's planks and rim, then the handle.
    s.put(2, 3, {".RR.yy.RR.", "rrRyYYrrRy"});
    s.put(1, 5, {"wwwwwwwwww", ".bsbbsbbs.", ".dsddsdds.", "..dddddd.."});
    s.put(10, 8, {"dddd"});
    s.put(14, 8, {"s"});
    // The wheel: hub and spokes inside the tyre that the outline draws round it.
    if (frame % 2 == 0)
        s.put(3, 8, {"GgG", "ggg", "GgG"});
    else
        s.put(3, 8, {"gGg", "GgG", "gGg"});
    return s.outlined(pal::kBrownBlack);
}

Image cart_sheet() {
    Image sheet(12 * 48, 3 * 48);
    for (int f = 0; f < 12; ++f) {
        const Image img = cart(f);
        place(sheet, img, f * 48, 96, kCartPx);
        if (f == 0) {
            place(sheet, img, 0, 0, kCartPx);
            place(sheet, img.mirrored(), 0, 48, kCartPx);
        }
    }
    return sheet;
}

// The title tabby: the partner tabby's side rows, idle left, idle right, walk left, walk right.
Image reference_tabby() {
    Image out(180, 136);
    const Painter* p = all_painters().find("assets/wendleby_animals/partner_tabby.png");
    if (!p) return out;
    const Image tabby = (*p)();
    static constexpr int kRows[4] = {1, 3, 5, 7};
    for (int r = 0; r < 4; ++r) out.blit(tabby.crop(0, kRows[r] * 34, 180, 34), 0, r * 34);
    return out;
}

}  // namespace

void add_road_folk(Painters& p) {
    p.add("assets/road_life/wendleby_villager.png", [] { return folk_sheet({}); });
    p.add("assets/road_life/wendleby_push_pose.png", push_sheet);
    p.add("assets/road_life/rumbleton_cart.png", cart_sheet);
    p.add("assets/road_life/orchard_worker.png", [] {
        Outfit o;
        o.hat = pal::kCream2, o.hat_band = pal::kCream0;
        o.shirt = pal::kRed1, o.arm = pal::kRed2;
        o.apron = true;
        return folk_sheet(o);
    });
    p.add("assets/road_life/barn_worker.png", [] {
        Outfit o;
        o.hat = pal::kRed1, o.hat_band = pal::kRed0;
        o.shirt = pal::kEarth3, o.arm = pal::kEarth4;
        o.near_leg = pal::kBlue1, o.far_leg = pal::kBlue0;
        return folk_sheet(o);
    });
    p.add("assets/road_life/reference_tabby.png", reference_tabby);
}

}  // namespace wendleby::assetgen
