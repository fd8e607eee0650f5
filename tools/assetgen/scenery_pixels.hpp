// Hand-placed art pixels for the small scenery pictures (ground tiles, fence pieces, verge plants): rows of
// characters, one palette colour each, and the placement of such a picture on its sheet at the offset the
// conformance test reads it back (whole art pixels centred across, the bottom row on the foot line).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "art.hpp"
#include "palette.hpp"

namespace wendleby::assetgen::scenery_px {

// The colour of one character; '.' and ' ' are clear. Letters follow the ramps dark to light:
//   grass  k g G m L H   (#193228 .. #c2df8a), K the green-black outline
//   earth  d e w W y     (#4a2f22 .. #ecc890), B the brown-black outline
//   grey   s t u v       wheat  o h O Y       red  r R p P       lilac  l i I       cream  c
inline Rgba colour(char ch) {
    using namespace pal;
    switch (ch) {
        case 'K': return kGreenBlack;
        case 'k': return kGrass0;
        case 'g': return kGrass1;
        case 'G': return kGrass2;
        case 'm': return kGrass3;
        case 'L': return kGrass4;
        case 'H': return kGrass5;
        case 'B': return kBrownBlack;
        case 'd': return kEarth0;
        case 'e': return kEarth1;
        case 'w': return kEarth2;
        case 'W': return kEarth3;
        case 'y': return kEarth4;
        case 's': return kGrey0;
        case 't': return kGrey1;
        case 'u': return kGrey2;
        case 'v': return kGrey3;
        case 'o': return kWheat0;
        case 'h': return kWheat1;
        case 'O': return kWheat2;
        case 'Y': return kWheat3;
        case 'r': return kRed0;
        case 'R': return kRed1;
        case 'p': return kRed2;
        case 'P': return kRed3;
        case 'l': return kLilac0;
        case 'i': return kLilac1;
        case 'I': return kLilac2;
        case 'c': return kCream3;
        default: return kClear;
    }
}

// Draws rows of characters into `img` with their top-left at (x, y); clear characters leave it alone.
inline void draw_rows(Image& img, int x, int y, std::initializer_list<std::string_view> rows) {
    int yy = y;
    for (std::string_view r : rows) {
        for (size_t i = 0; i < r.size(); ++i) {
            const Rgba c = colour(r[i]);
            if (c.a) img.set(x + static_cast<int>(i), yy, c);
        }
        ++yy;
    }
}

// A picture of art pixels from rows of characters (the widest row sets the width).
inline Image from_rows(std::initializer_list<std::string_view> rows) {
    size_t w = 0;
    for (std::string_view r : rows) w = std::max(w, r.size());
    Image img(static_cast<int>(w), static_cast<int>(rows.size()));
    draw_rows(img, 0, 0, rows);
    return img;
}

// A sheet of `w` x `h` holding `art` in n x n blocks: centred across on whole art pixels, and either resting on
// the bottom edge (the foot line) or centred down.
inline Image on_sheet(const Image& art, int w, int h, int n, bool foot) {
    Image sheet(w, h);
    const int ox = (w - (w / n) * n) / 2;
    const int oy = foot ? h - art.height() * n : (h - (h / n) * n) / 2;
    place(sheet, art, ox + ((w / n) - art.width()) / 2 * n, oy, n);
    return sheet;
}

}  // namespace wendleby::assetgen::scenery_px
