// Small rigs shared by the animals: walk poses and leg strips.
#pragma once

#include "art.hpp"

namespace wendleby::assetgen {

// Wool: a soft cloud lit from above, with a few curls pressed into it.
inline Part wool() {
    Part p;
    p.mat = Mat::Cream;
    p.hi = 1;
    p.hi_left = 1;
    p.lo = 2;
    p.deep = 1;
    p.dither = true;
    p.lit_outline = true;
    return p;
}

inline Part fur(Mat m, int tone = 0, Line line = Line::Hard) {
    Part p;
    p.mat = m;
    p.tone = tone;
    p.line = line;
    p.lo = 1;
    p.hi = 1;
    p.hi_left = 1;
    return p;
}

inline Part flat(Mat m, int tone = 0, Line line = Line::Hard) {
    Part p;
    p.mat = m;
    p.tone = tone;
    p.line = line;
    p.hi = 0;
    p.hi_left = 0;
    p.lo = 0;
    return p;
}

// One frame of a four-frame walk. Contact frames (0, 2) spread the legs; passing frames (1, 3) lift the body
// by one pixel and raise the pair of legs that swings through.
struct WalkPose {
    int bob = 0;      // body lift in art pixels
    int swing_a = 0;  // foot offset of pair A (near front + far back), + is forward
    int swing_b = 0;  // pair B (far front + near back)
    int lift_a = 0;   // foot lift of pair A
    int lift_b = 0;
};

inline WalkPose walk_pose(int frame, int stride = 1) {
    switch (frame & 3) {
        case 0:
            return {0, stride, -stride, 0, 0};
        case 1:
            return {1, 0, 0, 0, 1};
        case 2:
            return {0, -stride, stride, 0, 0};
        default:
            return {1, 0, 0, 1, 0};
    }
}

// A side-view leg: a strip `w` wide from the hip row down to the ground row, its lower half shifted by `dx`
// and its foot lifted by `lift`. The hoof or paw (the lowest `foot` rows) may be recoloured by the caller.
inline void side_leg(ArtCanvas& c, int x, int hip, int ground, int w, int dx, int lift) {
    const int bottom = ground - lift;
    const int len = bottom - hip + 1;
    if (len <= 0) return;
    const int upper = len / 2;
    c.rect(x, hip, w, upper);
    c.rect(x + dx, hip + upper, w, len - upper);
    // A slanted leg keeps one pixel of overlap at the knee so it never breaks.
    if (dx > 0) c.rect(x + w - 1 + dx, hip + upper - 1, 1, 1);
    if (dx < 0) c.rect(x + dx, hip + upper - 1, 1, 1);
}

// A straight leg seen from the front or back.
inline void front_leg(ArtCanvas& c, int x, int hip, int ground, int w, int lift) {
    c.rect(x, hip, w, ground - lift - hip + 1);
}

}  // namespace wendleby::assetgen
