// The folk of the roads: the villager walking (rows east and west) and pushing, the rolling cart, the two
// courtyard workers, and the title backdrop's tabby (the partner tabby's side rows). One art pixel per sheet
// pixel; feet on each cell's bottom row.
#include <cmath>

#include "painters.hpp"
#include "rig.hpp"

namespace wendleby::assetgen {

namespace {

struct Outfit {
    Mat shirt = Mat::Blue;
    int shirt_tone = 0;
    Mat legs = Mat::Earth;
    Mat hat = Mat::Wheat;
    bool apron = false;
};

// A person seen from the side, facing east, 20 x 24, feet on row 23. `frame` 0-3 of a walk; `push` leans
// forward with both arms out (hands at the cell's (15, 14) facing east, the mirror of (4, 14)).
Image person(const Outfit& o, int frame, bool push) {
    ArtCanvas c(20, 24);
    const WalkPose pose = walk_pose(frame, 2);
    const int bob = pose.bob;
    const int lean = push ? 1 : 0;
    // Legs: far leg first, darker.
    c.part(fur(o.legs, -1));
    side_leg(c, 8, 16 - bob, 22 - pose.lift_b, 2, pose.swing_b, 0);
    c.part(fur(o.legs, 0, Line::Soft));
    side_leg(c, 10, 16 - bob, 22 - pose.lift_a, 2, pose.swing_a, 0);
    // Body.
    const int body = c.part(fur(o.shirt, o.shirt_tone));
    c.rect(7 + lean, 9 - bob, 6, 8);
    if (o.apron) c.paint_rect(body, Mat::Cream, 10 + lean, 11 - bob, 3, 6, 0);
    // Head with hair and hat.
    c.part(fur(Mat::Earth, 2, Line::Hard));
    c.rect(8 + lean * 2, 3 - bob, 5, 5);
    c.part(fur(Mat::Earth, -1, Line::Soft));
    c.rect(8 + lean * 2, 4 - bob, 2, 3);
    c.part(fur(o.hat, 0));
    c.rect(7 + lean * 2, 2 - bob, 7, 2);
    c.rect(9 + lean * 2, 1 - bob, 4, 1);
    // Arm: swinging when walking, held out at the handle when pushing.
    c.part(fur(o.shirt, o.shirt_tone + 1, Line::Soft));
    if (push) {
        c.line(11 + lean, 10.5 - bob, 15.5, 14.5, 1.4);
    } else {
        const double swing = frame == 0 ? 1.5 : (frame == 2 ? -1.5 : 0);
        c.line(10, 10.5 - bob, 10 + swing, 15.5 - bob, 1.4);
    }
    c.finish();
    Image img = c.image();
    // The eye, stamped last with skin around it.
    img.set(12 + lean * 2, 5 - bob, pal::kBrownBlack);
    if (push) img.set(15, 14, pal::kEarth3);
    return img;
}

Image folk_sheet(const Outfit& o) {
    Image sheet(80, 48);
    for (int f = 0; f < 4; ++f) {
        const Image east = person(o, f, false);
        sheet.blit(east, f * 20, 0);
        sheet.blit(east.mirrored(), f * 20, 24);
    }
    return sheet;
}

Image push_sheet() {
    Image sheet(80, 24);
    const Outfit o;
    for (int f = 0; f < 4; ++f) sheet.blit(person(o, f, true).mirrored(), f * 20, 0);
    return sheet;
}

// The cart facing west: wheel at the axle (12, 30), tub above it, handle out to (44.5, 25.5). `frame` turns
// the wheel's spokes a twelfth of a quarter turn each.
Image cart(int frame) {
    ArtCanvas c(48, 48);
    c.part(fur(Mat::Earth, 0));
    c.line(26, 24.5, 44.5, 25.5, 1.6);
    const int tub = c.part(fur(Mat::Earth, 1));
    c.poly({4.0, 16.0, 30.0, 16.0, 28.0, 26.0, 7.0, 26.0});
    for (int x = 8; x < 29; x += 4) c.paint_rect(tub, Mat::Earth, x, 17, 1, 8, -1);
    c.paint_rect(tub, Mat::Earth, 5, 16, 25, 1, 1);
    // Produce heaped in the tub.
    for (int i = 0; i < 4; ++i) {
        c.part(fur(i % 2 ? Mat::Wheat : Mat::Red, 1, Line::Soft));
        c.ellipse(9 + i * 5.2, 15.0, 2.6, 2.0);
    }
    c.part(fur(Mat::Grey, 0));
    c.ellipse(12.0, 30.0, 5.5, 5.5);
    c.finish();
    Image img = c.image();
    const double a = frame * (1.5707963 / 12);
    for (int k = 0; k < 4; ++k) {
        const double ang = a + k * 1.5707963;
        for (double r = 1; r < 4.6; r += 0.5)
            img.set(static_cast<int>(std::floor(12 + std::cos(ang) * r)), static_cast<int>(std::floor(30 + std::sin(ang) * r)),
                    pal::kGrey0);
    }
    img.set(11, 29, pal::kGrey3), img.set(12, 29, pal::kGrey2), img.set(11, 30, pal::kGrey2), img.set(12, 30, pal::kGrey1);
    return img;
}

Image cart_sheet() {
    Image sheet(12 * 48, 3 * 48);
    for (int f = 0; f < 12; ++f) {
        const Image img = cart(f);
        sheet.blit(img, f * 48, 96);
        if (f == 0) {
            sheet.blit(img, 0, 0);
            sheet.blit(img.mirrored(), 0, 48);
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
        o.shirt = Mat::Red, o.shirt_tone = 1, o.hat = Mat::Cream, o.apron = true;
        return folk_sheet(o);
    });
    p.add("assets/road_life/barn_worker.png", [] {
        Outfit o;
        o.shirt = Mat::Earth, o.shirt_tone = 2, o.legs = Mat::Blue, o.hat = Mat::Red;
        return folk_sheet(o);
    });
    p.add("assets/road_life/reference_tabby.png", reference_tabby);
}

}  // namespace wendleby::assetgen
