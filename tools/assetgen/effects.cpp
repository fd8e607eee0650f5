// The effect atlas (38 clips of 8 frames), the boot dust puff and the iris sparkle. Effects are chunky and
// short: they grow, peak by frame 2 or 3 and fade by breaking up into fragments, never by transparency.
// Clips that the game tints are drawn near-white in the cream and grey ramps.
#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>

#include "art.hpp"
#include "painters.hpp"
#include "sheet.hpp"

namespace wendleby::assetgen {

namespace {

constexpr double kTau = 6.283185307179586;

// An art-pixel drawing surface for effects: plain colours, with a break-up threshold applied to every
// pixel drawn (0 draws everything, 1 nothing).
struct Fx {
    Image img;
    double breakup = 0.0;
    explicit Fx(int w, int h) : img(w, h) {}
    int w() const { return img.width(); }
    int h() const { return img.height(); }
    // A fading shape crumbles: whole 2 x 2 clusters drop out in a scattered order as `breakup` rises, so
    // it breaks into fragments instead of turning into a checkerboard.
    bool keep(int x, int y) const {
        if (breakup <= 0) return true;
        uint32_t h = static_cast<uint32_t>(x >> 1) * 0x9e3779b1u ^ static_cast<uint32_t>(y >> 1) * 0x85ebca77u;
        h ^= h >> 15;
        h *= 0x2c1b3c6du;
        h ^= h >> 12;
        return static_cast<int>(h & 15u) >= static_cast<int>(breakup * 16.0 + 0.0001);
    }
    void dot(int x, int y, Rgba c) {
        if (keep(x, y)) img.set(x, y, c);
    }
    void disc(double cx, double cy, double r, Rgba c) {
        for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
            for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy <= r * r) dot(x, y, c);
            }
    }
    void ellipse(double cx, double cy, double rx, double ry, Rgba c) {
        for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
            for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1) dot(x, y, c);
            }
    }
    // A fading ring (breakup above 0) parts into three to five arcs that shorten, thin and drift outward,
    // down to short fragments, instead of crumbling at random.
    void ring(double cx, double cy, double r, double width, Rgba c, double ry_scale = 1.0) {
        const double b = std::clamp(breakup, 0.0, 1.0);
        const int arcs = r < 6 ? 3 : (r < 10 ? 4 : 5);
        const double kept = 1.0 - b * 0.8;  // the part of each arc's span still drawn
        const double rr = std::min(r + b * 2.5, std::max(r, std::min(w(), h()) / 2.0 - 0.5)), wd = b > 0 ? std::max(1.0, width * (1.0 - b * 0.5)) : width;
        const double turn = 0.37 + r * 0.11;  // rings of different sizes part at different places
        for (int y = static_cast<int>(cy - rr) - 3; y <= static_cast<int>(cy + rr) + 3; ++y)
            for (int x = static_cast<int>(cx - rr) - 3; x <= static_cast<int>(cx + rr) + 3; ++x) {
                const double dx = x + 0.5 - cx, dy = (y + 0.5 - cy) / ry_scale;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d > rr || d <= rr - wd) continue;
                if (b > 0) {
                    double u = (std::atan2(dy, dx) + turn) / kTau * arcs;
                    u -= std::floor(u);
                    if (std::fabs(u - 0.5) > kept * 0.5) continue;
                }
                img.set(x, y, c);
            }
    }
    void line(double x0, double y0, double x1, double y1, double width, Rgba c) {
        const double r = width * 0.5, dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
        for (int y = static_cast<int>(std::min(y0, y1) - r) - 1;
             y <= static_cast<int>(std::max(y0, y1) + r) + 1; ++y)
            for (int x = static_cast<int>(std::min(x0, x1) - r) - 1;
                 x <= static_cast<int>(std::max(x0, x1) + r) + 1; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double t = l2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / l2, 0.0, 1.0) : 0.0;
                const double ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
                if (ex * ex + ey * ey <= r * r + 1e-9) dot(x, y, c);
            }
    }
    // A four-point twinkle: a cross of two tapered beams with a bright core.
    void twinkle(double cx, double cy, double r, Rgba arm, Rgba core) {
        for (int k = 0; k < 4; ++k) {
            const double a = kTau * k / 4;
            for (double d = 0; d <= r; d += 0.5) {
                const double wdt = std::max(0.0, (1 - d / r) * 1.6);
                line(cx, cy, cx + std::cos(a) * d, cy + std::sin(a) * d, wdt + 1.0, arm);
            }
        }
        disc(cx, cy, std::max(1.0, r * 0.28), core);
    }
    // An outline in `c` around everything drawn so far (for the few effects that need a hard edge).
    void outline(Rgba c) {
        Image out = img;
        for (int y = 0; y < h(); ++y)
            for (int x = 0; x < w(); ++x) {
                if (img.at(x, y).a) continue;
                if (img.at(x - 1, y).a || img.at(x + 1, y).a || img.at(x, y - 1).a || img.at(x, y + 1).a)
                    out.set(x, y, c);
            }
        img = out;
    }
};

// Time shape shared by the bursts: size rises to its peak at frame 2 and eases on; clusters start to crumble
// away at frame 3, so no two frames are alike, leaving a fifth of them in the last frame.
double grow(int f) {
    return 1.0 - std::pow(1.0 - std::min(1.0, (f + 1) / 3.0), 2.0) * 0.85;
}
double fade(int f) {
    return f < 3 ? 0.0 : (f - 2) * 0.16;
}

namespace p = pal;

using ClipFn = std::function<void(Fx&, int f)>;

// The colour of a letter in the hand-drawn frames ('.' and ' ' leave the pixel clear).
Rgba ink(char ch) {
    switch (ch) {
        case 'W': return p::kCream3;
        case 'c': return p::kCream2;
        case 'd': return p::kCream1;
        case 'e': return p::kCream0;
        case 'y': return p::kWheat3;
        case 'g': return p::kWheat2;
        case 'O': return p::kBlue0;
        case '1': return p::kBlue1;
        case '2': return p::kBlue2;
        case '3': return p::kBlue3;
        default: return kClear;
    }
}

// Draws a frame drawn by hand, one string a row, with its top-left at (x0, y0).
template <size_t N>
void stamp(Fx& fx, int x0, int y0, const std::array<std::string_view, N>& rows) {
    for (size_t y = 0; y < N; ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const Rgba c = ink(rows[y][x]);
            if (c.a) fx.dot(x0 + static_cast<int>(x), y0 + static_cast<int>(y), c);
        }
}

// Rays from r0 to r1 around a centre; as the effect fades (breakup above 0) they shorten from the tips
// instead of crumbling.
void radial_rays(Fx& fx, double cx, double cy, int n, double r0, double r1, double width, Rgba c,
                 double rot = 0) {
    const double b = std::clamp(fx.breakup, 0.0, 1.0), saved = fx.breakup;
    const double tip = r0 + std::max(0.6, (r1 - r0) * (1.0 - b));
    fx.breakup = 0;
    for (int i = 0; i < n; ++i) {
        const double a = rot + kTau * i / n;
        fx.line(cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * tip, cy + std::sin(a) * tip,
                width, c);
    }
    fx.breakup = saved;
}

std::vector<ClipFn> clips() {
    std::vector<ClipFn> v(38);
    // 0 HAND: a slam: ring shock and a flash of speed lines.
    v[0] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f);
        fx.breakup = fade(f);
        // The flash fills the ring up to its bright inner band, leaving no one-pixel sliver between them.
        if (f < 2) fx.disc(c, c, 2.3 + 9 * s, p::kCream2);
        fx.ring(c, c, 5 + 9 * s, 4.5, p::kWheat2);
        fx.ring(c, c, 4 + 9 * s, 2, p::kCream3);
        // The rays stop a pixel short of the cell edge so their ends stay round.
        radial_rays(fx, c, c, 8, 7 + 7 * s, std::min(c - 1.5, 10 + 5 * s + (f < 3 ? 4 : 0)), 3, p::kCream3, 0.39);
        if (f < 3) fx.twinkle(c, c, 7 - f, p::kWheat3, p::kCream3);
    };
    // 1 LASSO: a rope ring that whips round. As it fades, its seven rope pieces shorten and fly outward
    // and the knot shrinks, instead of crumbling.
    v[1] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f);
        const double b = fade(f);
        const double r = 6 + 8 * s, out = std::min(r + b * 2.5, c - 2.0), span = 0.35 * (1.0 - b * 0.7);
        for (int i = 0; i < 14; ++i) {
            const double a = f * 0.7 + kTau * i / 14;
            if (i % 2) continue;
            fx.line(c + std::cos(a) * out, c + std::sin(a) * out, c + std::cos(a + span) * out,
                    c + std::sin(a + span) * out, b > 0 ? 3.0 : 3.6, p::kWheat2);
        }
        fx.breakup = b;
        fx.ring(c, c, r - 2.5, 2, p::kCream3);
        fx.breakup = 0;
        // The knot rides the rope but stays whole inside the cell.
        const double knot = 2.6 * (1.0 - b * 0.6), at = std::min(out, c - 1.0 - knot);
        fx.disc(c + std::cos(f * 0.7) * at, c + std::sin(f * 0.7) * at, knot, p::kEarth3);
    };
    // 2 SHEARS: two crossing cuts and flying snips. As it fades, the cuts part at the crossing into four
    // pieces that thin, shorten and slide outward, and the snips fly further.
    v[2] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f), b = fade(f);
        const double l = 4 + 8 * s;  // the tips stay two pixels inside the cell
        const double from = l * b * 0.8, to = l * (1.0 - b * 0.2), wd = 4.0 * (1.0 - b * 0.5);
        for (int k = 0; k < 4; ++k) {
            const double dx = k % 2 ? 1.0 : -1.0, dy = k / 2 ? 1.0 : -1.0;
            fx.line(c + dx * from, c + dy * from, c + dx * to, c + dy * to, wd, p::kCream3);
        }
        // The steel glint along one cut.
        const double g0 = std::max(from, 1.0), g1 = l * 0.7 * (1.0 - b * 0.2);
        if (g1 > g0) {
            fx.line(c + g0, c + g0, c + g1, c + g1, 1.0, p::kBlue2);
            fx.line(c - g0, c - g0, c - g1, c - g1, 1.0, p::kBlue2);
        }
        for (int i = 0; i < 6; ++i) {
            const double a = kTau * i / 6 + 0.5, r = std::min(c - 2.0, 4 + 11 * s + b * 3);
            fx.disc(c + std::cos(a) * r, c + std::sin(a) * r, 1.2, p::kCream2);
        }
    };
    // 3 GLOVES: two arcs clap together and burst. As it fades, the two arcs spring apart again and come
    // undone into shrinking beads while the ring parts and the rays shorten.
    v[3] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f), b = fade(f);
        fx.breakup = b;
        const double gap = 10 * (1 - s) + 2 + b * 4;
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 9; ++i) {
                if (b > 0.3 && i % 2) continue;
                const double a = (side < 0 ? kTau / 2 : 0) + (i - 4) * 0.22;
                const double r = 7;
                const double x = c + side * gap + std::cos(a) * r * 0.6, y = c + std::sin(a) * r;
                const double bead = 2.2 * (1.0 - b * 0.6);
                if (x - bead < 0.5 || x + bead > fx.w() - 0.5) continue;
                const double keep = fx.breakup;
                fx.breakup = 0;
                fx.disc(x, y, bead, p::kRed3);
                fx.breakup = keep;
            }
        fx.ring(c, c, 3 + 11 * s, 3.5, p::kCream3);
        radial_rays(fx, c, c, 6, 4 + 6 * s, 7 + 8 * s, 1.6, p::kWheat3, 0.2);
    };
    // 4 HIT: a small eight-point spark on a 9 x 9 grid: it flashes open to full length by frame 2, then its
    // rays shorten from the tips and the last of them fly apart as four fragments.
    v[4] = [](Fx& fx, int f) {
        using Rows = std::array<std::string_view, 9>;
        static constexpr std::array<Rows, 8> kFrames = {{
            {".........", ".........", ".........", "....y....", "...yWy...", "....y....", ".........",
             ".........", "........."},
            {".........", "....y....", "..g.y.g..", "...yWy...", ".yyWWWyy.", "...yWy...", "..g.y.g..",
             "....y....", "........."},
            {"....y....", ".g..y..g.", "..g.y.g..", "...yWy...", "yyyWWWyyy", "...yWy...", "..g.y.g..",
             ".g..y..g.", "....y...."},
            {".........", ".g..y..g.", "....y....", "...yWy...", ".yyWWWyy.", "...yWy...", "....y....",
             ".g..y..g.", "........."},
            {"g.......g", ".........", "....y....", "....y....", "..yyWyy..", "....y....", "....y....",
             ".........", "g.......g"},
            {".........", ".........", "....y....", ".........", "..y.W.y..", ".........", "....y....",
             ".........", "........."},
            {".........", "....y....", ".........", ".........", ".y.....y.", ".........", ".........",
             "....y....", "........."},
            {"....g....", ".........", ".........", ".........", "g.......g", ".........", ".........",
             ".........", "....g...."},
        }};
        stamp(fx, 0, 0, kFrames[static_cast<size_t>(f)]);
    };
    // 5 CRIT: a red-gold star burst with a ring.
    v[5] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f);
        fx.breakup = fade(f);
        for (int i = 0; i < 8; ++i) {
            const double a = kTau * i / 8 + 0.2, r = (i % 2 ? 4.5 : 7.5) * s;
            fx.line(c, c, c + std::cos(a) * r, c + std::sin(a) * r, 2.4, p::kRed2);
        }
        fx.disc(c, c, 3.2 * s, p::kWheat2);
        fx.disc(c, c, 1.6 * s, p::kCream3);
        if (f >= 1) fx.ring(c, c, 3 + 5 * s, 1, p::kWheat3);
    };
    // 6 FINISH: a gold burst with a double ring and sparks thrown out.
    v[6] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f);
        fx.breakup = fade(f);
        fx.ring(c, c, 2 + 6 * s, 2, p::kWheat2);
        fx.ring(c, c, 7.5 * s, 1, p::kCream3);
        for (int i = 0; i < 6; ++i) {
            const double a = kTau * i / 6;
            fx.disc(c + std::cos(a) * (3 + 5 * s), c + std::sin(a) * (3 + 5 * s), 1.0, p::kWheat3);
        }
        fx.twinkle(c, c, 3.5 * (f < 4 ? 1.0 : 0.6), p::kWheat3, p::kCream3);
    };
    // 7 ARC: a jagged electric bolt along +x over the middle 54 columns, on a 16 x 16 grid: the game squeezes
    // the cell to a bolt about 17 px thick, where a finer grid would drop rows. A blue bolt with a pale
    // core in five zigzag strokes that jump every frame; it fades by losing strokes, down to a few sparks.
    v[7] = [](Fx& fx, int f) {
        const int w = fx.w();
        const double x0 = w * 5.0 / 64, x1 = w * 59.0 / 64, cy = fx.h() / 2.0;
        const int segs = 5;
        auto at = [&](int i) {
            const double x = x0 + (x1 - x0) * i / segs;
            const double y = i == 0 || i == segs ? cy : cy + (((i * 3 + f * 2) % 5) - 2) * 1.3;
            return std::pair<double, double>{x, y};
        };
        // From frame 5 on, strokes go out one by one; the last frame keeps only their pale cores.
        auto gone = [&](int i) { return (f >= 5 && (i + f) % 3 == 0) || (f >= 6 && (i + f) % 3 == 1); };
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 1; i <= segs; ++i) {
                if (gone(i) || (pass == 0 && f >= 7)) continue;
                const auto [ax, ay] = at(i - 1);
                const auto [bx, by] = at(i);
                fx.line(ax, ay, bx, by, pass == 0 ? 2.6 : 1.0, pass == 0 ? p::kBlue2 : p::kCream3);
            }
    };
    // 8 DOG: a bite: two rows of fangs snap shut, then the marks scatter.
    v[8] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0;
        static constexpr double kGap[8] = {5, 3, 1, 1, 1.5, 2, 2.5, 3};
        const double gap = kGap[f];
        fx.breakup = fade(f);
        for (int i = -1; i <= 1; ++i) {
            const double x = c + i * 4.0;
            fx.ellipse(x, c - gap - 2.0, 1.6, 2.2, p::kCream3);
            fx.dot(static_cast<int>(x), static_cast<int>(c - gap), p::kCream3);
            fx.ellipse(x + 2.0, c + gap + 2.0, 1.6, 2.2, p::kCream3);
            fx.dot(static_cast<int>(x + 2.0), static_cast<int>(c + gap - 0.5), p::kCream3);
        }
        if (f >= 2 && f <= 5) radial_rays(fx, c + 1, c, 6, 7, 9 + f * 0.5, 1.4, p::kGrey3, 0.3);
    };
    // 9 CAT: three claw scratches swiped down across a 16 x 16 grid, 4 px apart so they never merge. Each
    // stroke tapers 1-2-2-1: a pixel wide at both ends, two in the middle. The swipe draws them from the top
    // (frames 0 to 2); then they wear away from where they began, down to a few specks.
    v[9] = [](Fx& fx, int f) {
        static constexpr int kShown[8][2] = {{2, 5}, {2, 9}, {2, 13}, {3, 13}, {6, 13}, {8, 13}, {10, 13}, {12, 13}};
        const int from = kShown[f][0], to = kShown[f][1];
        for (int i = 0; i < 3; ++i) {
            const int y0 = i == 1 ? 2 : 3, y1 = i == 1 ? 13 : 12;  // the middle claw reaches furthest
            for (int y = std::max(y0, from); y <= std::min(y1, to); ++y) {
                // From frame 5 on, what is left breaks up: every third row is gone.
                if (f >= 5 && (y + i) % 3 == 0) continue;
                const int x = 2 + 4 * i + (y - 2) / 2;
                const bool end = y - y0 < 2 || y1 - y < 2;
                fx.dot(x, y, p::kCream3);
                if (!end && f < 7) fx.dot(x + 1, y, p::kCream3);
            }
        }
    };
    // 10 BIRD: a dive streak along +x over the middle 54 columns, feathers shed behind, on a 16 x 16 grid
    // (the game squeezes the cell to a streak 20 px thick). The streak widens toward its bright head; as it
    // fades its tail draws in toward the head and the feathers drift out.
    v[10] = [](Fx& fx, int f) {
        const int w = fx.w();
        const double x0 = w * 5.0 / 64, x1 = w * 59.0 / 64, cy = fx.h() / 2.0;
        const double head = x0 + (x1 - x0) * std::min(1.0, (f + 1) / 4.0);
        const double tail = f < 4 ? x0 : x0 + (head - x0) * (f - 3) * 0.2;
        for (double x = tail; x <= head; x += 0.5) {
            const double t = (x - x0) / std::max(1.0, head - x0);
            fx.line(x, cy, x + 0.5, cy, 1.0 + t * 2.6, t > 0.7 ? p::kCream3 : p::kGrey3);
        }
        fx.disc(head, cy, f < 6 ? 1.8 : 1.2, p::kCream3);
        const double drift = f < 4 ? 0.0 : (f - 3) * 0.5;
        for (int i = 0; i < 3; ++i) {
            const double x = x0 + (head - x0) * (0.2 + i * 0.25) - drift;
            // Half-pixel rows, so each feather is one pixel tall.
            const double y = std::floor(cy + ((i & 1) ? 1.0 : -1.0) * (3.0 + drift)) + 0.5;
            fx.line(x - (f < 6 ? 1.0 : 0.0), y, x, y, 1.0, p::kCream2);
        }
    };
    // 11 BIRD_SPLASH: a ring of droplets thrown out, on a 12 x 12 grid (the smaller of its two splashes is
    // 15 px across in the game). The droplets stay a pixel inside the cell.
    v[11] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f);
        fx.breakup = fade(f);
        fx.ring(c, c, 1.5 + 2.2 * s, 1.2, p::kCream3);
        for (int i = 0; i < 6; ++i) {
            const double a = kTau * i / 6 + 0.5, r = std::min(c - 1.3, 2.5 + 3 * s);
            fx.disc(c + std::cos(a) * r, c + std::sin(a) * r - s * 0.5, 0.9, p::kCream2);
        }
    };
    // 12 BOX: the opening roll: a turning ring of sparkles around a flash.
    v[12] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f);
        fx.breakup = fade(f);
        for (int i = 0; i < 8; ++i) {
            const double a = f * 0.4 + kTau * i / 8;
            if (i % 2)
                fx.disc(c + std::cos(a) * (5 + 8 * s), c + std::sin(a) * (5 + 8 * s), 1.3, p::kCream2);
            else
                fx.twinkle(c + std::cos(a) * (5 + 8 * s), c + std::sin(a) * (5 + 8 * s), 2.5, p::kCream3,
                           p::kCream3);
        }
        if (f < 4) fx.disc(c, c, 4 - f, p::kCream3);
    };
    // 13 METEOR_TAIL: a flame trail running up and left from the head at the bottom, on a 16 x 16 grid: a
    // tapered body in bands (dark red rim, red, gold, a pale core) whose width ripples back along it from
    // frame to frame; in the last two frames its far end has burnt off into two embers.
    v[13] = [](Fx& fx, int f) {
        const double hx = fx.w() * 0.62, hy = fx.h() * 0.78, tx = fx.w() * 0.12, ty = fx.h() * 0.04;
        const double ax = tx - hx, ay = ty - hy, len = std::hypot(ax, ay);
        const double cut = f < 6 ? 1.0 : 1.0 - (f - 5) * 0.2;  // the part of the trail still burning
        for (int y = 0; y < fx.h(); ++y)
            for (int x = 0; x < fx.w(); ++x) {
                const double px = x + 0.5 - hx, py = y + 0.5 - hy;
                const double t = (px * ax + py * ay) / (len * len);
                const double d = std::fabs(px * ay - py * ax) / len;
                if (t > cut) continue;
                // The head is round; behind it the flame tapers, rippling.
                const double ripple = 0.35 * std::sin(t * 11.0 - f * 2.2) * std::min(1.0, t * 4.0);
                const double r = t < 0 ? 3.0 : 3.0 * std::pow(1.0 - t, 0.9) + 0.45 + ripple;
                const double dist = t < 0 ? std::hypot(px, py) : d;
                if (dist > r) continue;
                Rgba c = p::kRed1;
                if (dist <= r - 1.0) c = p::kRed2;
                if (dist <= r - 1.7 && t < 0.6) c = p::kWheat2;
                if (dist <= r - 2.4 && t < 0.3) c = p::kWheat3;
                fx.dot(x, y, c);
            }
        fx.dot(static_cast<int>(hx), static_cast<int>(hy), p::kCream3);
        fx.dot(static_cast<int>(hx) - 1, static_cast<int>(hy), p::kCream3);
        fx.dot(static_cast<int>(hx), static_cast<int>(hy) - 1, p::kCream3);
        if (f >= 6)
            for (int e = 0; e < 2; ++e) {
                const double t = cut + 0.1 + e * 0.12 + (f - 6) * 0.04;
                const int ex = static_cast<int>(hx + ax * t + (e ? 1.5 : -1.0)), ey = static_cast<int>(hy + ay * t);
                fx.dot(ex, ey, p::kRed2);
            }
    };
    // 14 METEOR_IMPACT: a ground ring with debris thrown up.
    v[14] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f);
        fx.breakup = fade(f);
        fx.ring(c, c, 4 + 10 * s, 2.5, p::kCream3, 0.7);
        fx.ring(c, c, 2 + 7 * s, 1, p::kGrey3, 0.7);
        for (int i = 0; i < 7; ++i) {
            const double a = -kTau / 2 + kTau * (i + 0.5) / 14;
            fx.disc(c + std::cos(a) * (4 + 10 * s), c + std::sin(a) * (5 + 9 * s) + f * 0.6, 1.4, p::kCream2);
        }
    };
    // 15 FIREWORK: a burst of dots with trails.
    v[15] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f);
        fx.breakup = fade(f);
        for (int i = 0; i < 12; ++i) {
            const double a = kTau * i / 12, r = 3 + 11 * s, sag = f * 0.35;
            fx.line(c + std::cos(a) * r * 0.6, c + std::sin(a) * r * 0.6 + sag * 0.5, c + std::cos(a) * r,
                    c + std::sin(a) * r + sag, 1.0, p::kGrey3);
            fx.disc(c + std::cos(a) * r, c + std::sin(a) * r + sag, 1.4, p::kCream3);
        }
        if (f < 2) fx.disc(c, c, 3, p::kCream3);
    };
    // 16 SOUND_WAVE: three rings rolling outward.
    v[16] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0;
        fx.breakup = fade(f);
        for (int k = 0; k < 3; ++k) {
            const double r = 3 + (f + k * 2.5) * 1.7;
            if (r < 16) fx.ring(c, c, r, k == 0 ? 2 : 1.3, k == 0 ? p::kCream3 : p::kGrey3);
        }
    };
    // 17 RESONANCE: a double ring with four notes on it.
    v[17] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f);
        fx.breakup = fade(f);
        fx.ring(c, c, 5 + 9 * s, 1.5, p::kCream3);
        fx.ring(c, c, 3 + 7 * s, 1, p::kGrey3);
        for (int i = 0; i < 4; ++i) {
            const double a = kTau * i / 4 + f * 0.3, r = 5 + 9 * s;
            const double x = c + std::cos(a) * r, y = c + std::sin(a) * r;
            fx.disc(x, y + 1, 1.4, p::kCream3);
            fx.line(x + 1, y + 1, x + 1, y - 2.5, 1, p::kCream3);
        }
    };
    // 18 LURE: a pulsing ring of scattered grain on the ground (loops).
    v[18] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0;
        const double r = 6 + 4 * (0.5 + 0.5 * std::sin(kTau * f / 8));
        fx.ring(c, c + 2, r + 3, 1.5, p::kWheat2, 0.55);
        fx.ring(c, c + 2, r, 1, p::kCream3, 0.55);
        for (int i = 0; i < 8; ++i) {
            const double a = kTau * i / 8 + f * kTau / 16;
            fx.disc(c + std::cos(a) * (r + 5), c + 2 + std::sin(a) * (r + 5) * 0.55, 0.9, p::kWheat3);
        }
        fx.twinkle(c, c - 4 - (f % 4 == 0 ? 1 : 0), 2.5, p::kWheat3, p::kCream3);
    };
    // 19 FEVER: a flame ring with rays bursting out.
    v[19] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f);
        fx.breakup = fade(f);
        for (int i = 0; i < 16; ++i) {
            const double a = kTau * i / 16 + f * 0.1, r = 5 + 10 * s;
            fx.ellipse(c + std::cos(a) * r, c + std::sin(a) * r * 0.75, 2.4, 2.4,
                       i % 2 ? p::kRed2 : p::kWheat2);
        }
        fx.ring(c, c, 4 + 9 * s, 1.5, p::kWheat3, 0.75);
        radial_rays(fx, c, c, 8, 7 + 8 * s, 10 + 9 * s, 1.6, p::kCream3, 0.2);
        if (f < 3) fx.twinkle(c, c, 6, p::kWheat3, p::kCream3);
    };
    // 20 GLINT: a twinkle that opens and closes on a 7 x 7 grid, so it keeps whole pixels where it is drawn
    // smallest (the glints circling golden animals and boxes): a spark, a plus, longer arms, the full
    // star with a fat core, then back.
    v[20] = [](Fx& fx, int f) {
        using Rows = std::array<std::string_view, 7>;
        static constexpr Rows kDot = {".......", ".......", ".......", "...W...", ".......", ".......", "......."};
        static constexpr Rows kPlus = {".......", ".......", "...c...", "..cWc..", "...c...", ".......", "......."};
        static constexpr Rows kLong = {".......", "...c...", "...W...", ".cWWWc.", "...W...", "...c...", "......."};
        static constexpr Rows kFat = {".......", "...c...", "..dWd..", ".cWWWc.", "..dWd..", "...c...", "......."};
        static constexpr Rows kFull = {"...c...", "...c...", "..dWd..", "ccWWWcc", "..dWd..", "...c...", "...c..."};
        static constexpr std::array<const Rows*, 8> kFrames = {&kDot, &kPlus, &kLong, &kFull,
                                                               &kFat, &kLong, &kPlus, &kDot};
        stamp(fx, 0, 0, *kFrames[static_cast<size_t>(f)]);
    };
    // 21 PETAL: a blossom petal turning as it falls, on an 8 x 8 grid (loops): notched at its round end,
    // narrowing to the base, a midrib in the shade tone; it narrows to edge on and shows its paler back.
    v[21] = [](Fx& fx, int f) {
        using Rows = std::array<std::string_view, 7>;
        static constexpr std::array<Rows, 8> kFrames = {{
            {".WW.WW.", ".WWWWW.", ".WWdWW.", "..WdW..", "..WdW..", "...d...", "......."},
            {"..W.WW.", "..WWWW.", "..WWdW.", "..WWd..", "..Wd...", "..d....", "......."},
            {"...WW..", "...Wd..", "...Wd..", "...Wd..", "...Wd..", "...d...", "......."},
            {".WW.W..", ".WWWW..", ".WdWW..", "..dWW..", "...dW..", "....d..", "......."},
            {".cc.cc.", ".ccccc.", ".ccdcc.", "..cdc..", "..cdc..", "...d...", "......."},
            {"..c.cc.", "..cccc.", "..ccdc.", "..ccd..", "..cd...", "..d....", "......."},
            {"..cc...", "..dc...", "..dc...", "..dc...", "..dc...", "...d...", "......."},
            {".cc.c..", ".cccc..", ".cdcc..", "..dcc..", "...dc..", "....d..", "......."},
        }};
        stamp(fx, 0, 1, kFrames[static_cast<size_t>(f)]);
    };
    // 22 FIREFLY: a pulse on a 5 x 5 grid (loops): a spark, a plus, a lit square, the glow with its outer
    // band, the glow at its brightest, then it sinks back dimmer to a faint spark.
    v[22] = [](Fx& fx, int f) {
        using Rows = std::array<std::string_view, 5>;
        static constexpr std::array<Rows, 8> kFrames = {{
            {".....", ".....", "..W..", ".....", "....."},
            {".....", "..c..", ".cWc.", "..c..", "....."},
            {".....", ".dcd.", ".cWc.", ".dcd.", "....."},
            {".eee.", "edcde", "ecWce", "edcde", ".eee."},
            {".eee.", "eccce", "ecWce", "eccce", ".eee."},
            {".....", ".ddd.", ".dcd.", ".ddd.", "....."},
            {".....", "..d..", ".dcd.", "..d..", "....."},
            {".....", ".....", "..e..", ".....", "....."},
        }};
        stamp(fx, 0, 0, kFrames[static_cast<size_t>(f)]);
    };
    // 23 LEAF: a leaf tumbling (loops).
    v[23] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, a = kTau * f / 8;
        const double ca = std::cos(a), sa = std::sin(a);
        for (double t = -3; t <= 3; t += 0.5) {
            const double r =
                std::sqrt(std::max(0.0, 9 - t * t)) * 0.45 * (0.9 + 0.25 * std::fabs(std::cos(a * 0.5)));
            fx.line(c + ca * t - sa * r, c + sa * t + ca * r, c + ca * t + sa * r, c + sa * t - ca * r, 1,
                    p::kCream3);
        }
        // The midrib runs down the leaf in the shade tone, out to the stalk.
        for (double t = -2; t <= 3.5; t += 0.5)
            fx.dot(static_cast<int>(c + ca * t), static_cast<int>(c + sa * t), p::kCream1);
    };
    // 24 SNOW: a six-armed flake on a 5 x 5 grid turning a twelfth of a turn every other frame, its heart
    // glinting in between (loops).
    v[24] = [](Fx& fx, int f) {
        using Rows = std::array<std::string_view, 5>;
        static constexpr Rows kFlat = {".W.W.", "..W..", "WWWWW", "..W..", ".W.W."};
        static constexpr Rows kTurned = {"..W..", "W.W.W", ".WWW.", "W.W.W", "..W.."};
        stamp(fx, 0, 0, (f / 2) % 2 ? kTurned : kFlat);
        if (f % 2) fx.dot(2, 2, p::kCream1);
    };
    // 25 DUST: a small puff that swells and crumbles.
    v[25] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f) - (f > 3 ? 0.1 * (f - 3) : 0.0);
        fx.breakup = fade(f);
        fx.disc(c - 1, c + 0.5, 1.5 + 1.4 * s, p::kCream2);
        fx.disc(c + 1.2, c, 1.2 + 1.2 * s, p::kCream3);
        fx.disc(c, c - 1.2 * s, 1.0 + s, p::kCream3);
    };
    // 26 PAW: a paw print pressed (the pad spreads as the weight comes on), then wearing away piece by piece:
    // four toe dots with a pixel between each, over a bean-shaped pad.
    v[26] = [](Fx& fx, int f) {
        const int ic = static_cast<int>(fx.w() / 2.0);
        // Drawn in a warm mid tone, not near-white: under the game's olive tint the print comes out a dark
        // earthy brown that shows on the grass instead of melting into it.
        const Rgba tone = p::kEarth3;
        // Frame from which each piece is gone: outer toes, then inner toes, the pad's upper row last.
        static constexpr int kToeGone[4] = {2, 4, 6, 3};
        static constexpr int kToeX[4] = {-3, -1, 1, 3}, kToeY[4] = {-1, -2, -2, -1};
        for (int t = 0; t < 4; ++t)
            if (f < kToeGone[t]) fx.dot(ic + kToeX[t], ic + kToeY[t], tone);
        const int half = f == 0 ? 1 : 2;  // the pad's half width
        // The pad's upper row is parted in the middle, which makes it a pad and not a block.
        if (f < 5)
            for (int x = -half; x <= half; ++x)
                if (x != 0 || half < 2) fx.dot(ic + x, ic + 1, tone);
        for (int x = -half; x <= half - (f >= 7 ? 2 : 0); ++x) fx.dot(ic + x, ic + 2, tone);
        if (f < 6)
            for (int x = -1; x <= 1; ++x) fx.dot(ic + x, ic + 3, tone);
    };
    // 27 FEATHER: a small feather rocking as it drifts.
    v[27] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, a = 0.6 * std::sin(kTau * f / 8) + 0.8;
        const double dx = std::cos(a) * 3, dy = -std::sin(a) * 3;
        fx.line(c - dx, c - dy, c + dx, c + dy, 2.2, p::kCream3);
        fx.line(c - dx * 1.3, c - dy * 1.3, c + dx * 0.5, c + dy * 0.5, 0.8, p::kGrey2);
    };
    // 28 MUD: a splat with two flecks.
    v[28] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f) - (f > 3 ? 0.16 * (f - 3) : 0.0);
        fx.breakup = fade(f);
        fx.ellipse(c, c + 0.5, 1.5 + 1.5 * s, 1.2 + 1.0 * s, p::kGrey3);
        fx.dot(static_cast<int>(c - 3 * s), static_cast<int>(c - 1.5 * s), p::kGrey3);
        fx.dot(static_cast<int>(c + 3 * s), static_cast<int>(c - 2 * s), p::kGrey3);
    };
    // 29 PAPER: a confetti square flipping over on a 6 x 6 grid (loops): face on, leaning, edge on, leaning
    // the other way, then its back (a tone darker) the same way round.
    v[29] = [](Fx& fx, int f) {
        using Rows = std::array<std::string_view, 4>;
        static constexpr std::array<Rows, 8> kFrames = {{
            {"WWWW", "WWWW", "WWWW", "WWWW"},
            {".WWW", ".WWW", "WWW.", "WWW."},
            {".Wd.", ".Wd.", ".Wd.", ".Wd."},
            {"eee.", "eee.", ".eee", ".eee"},
            {"eeee", "eeee", "eeee", "eeee"},
            {".eee", ".eee", "eee.", "eee."},
            {".dW.", ".dW.", ".dW.", ".dW."},
            {"WWW.", "WWW.", ".WWW", ".WWW"},
        }};
        stamp(fx, 1, 1, kFrames[static_cast<size_t>(f)]);
    };
    // 30 SLEEP: three letter Zs rising and drifting (loops).
    v[30] = [](Fx& fx, int f) {
        auto z = [&](double x, double y, int s, Rgba col) {
            fx.line(x, y, x + s, y, 1, col);
            fx.line(x + s, y, x, y + s, 1, col);
            fx.line(x, y + s, x + s, y + s, 1, col);
        };
        for (int k = 0; k < 3; ++k) {
            const double t = std::fmod(f / 8.0 + k / 3.0, 1.0);
            z(3 + t * 6 + k, 11 - t * 9, 2 + static_cast<int>(t * 2.5), p::kCream3);
        }
        fx.outline(p::kBlueBlack);
    };
    // 31 TIME_ORB: a blue orb on a 9 x 9 grid: a solid rim band one tone down inside its outline, a lit
    // top left, and a glint that runs round the rim like a clock hand, one eighth a frame.
    v[31] = [](Fx& fx, int f) {
        static constexpr std::array<std::string_view, 9> kOrb = {
            "...OOO...", "..O111O..", ".O12321O.", "O1233221O", "O1232221O",
            "O1222221O", ".O12221O.", "..O111O..", "...OOO...",
        };
        stamp(fx, 0, 0, kOrb);
        static constexpr int kX[8] = {0, 2, 3, 2, 0, -2, -3, -2}, kY[8] = {-3, -2, 0, 2, 3, 2, 0, -2};
        fx.dot(4 + kX[f], 4 + kY[f], p::kCream3);
        fx.dot(3, 3, p::kCream3);
    };
    // 32 SMOKE_PUFF: a round puff of three lumps that grows and thins (loops with the chimney's puffs), on
    // an 8 x 8 grid: the game draws it only 4 to 15 px across. It thins by its lumps drifting apart and
    // shrinking, never by holes.
    v[32] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = 0.5 + 0.5 * f / 7.0;
        const double apart = f < 3 ? 0.0 : (f - 2) * 0.35, shrink = f < 3 ? 1.0 : 1.0 - (f - 2) * 0.12;
        fx.disc(c - s - apart, c + 0.5 + apart * 0.5, (1.75 * s + 0.5) * shrink, p::kGrey3);
        fx.disc(c + s + apart, c + apart * 0.3, (1.6 * s + 0.5) * shrink, p::kCream2);
        fx.disc(c, c - s - apart, (1.75 * s + 0.5) * shrink, p::kCream3);
    };
    // 33 WATER_RIPPLE: glints on running water (loops), on an 8 x 8 grid: the game squeezes the cell to a
    // glint 10 px tall, and a finer grid would lose whole rows there. Three short dashes on three rows,
    // stepping right, each stretching and shrinking and sliding a pixel as the water runs.
    v[33] = [](Fx& fx, int f) {
        const double ph = kTau * f / 8;
        for (int k = 0; k < 3; ++k) {
            const int len = 1 + static_cast<int>(std::lround(2.0 * std::fabs(std::sin(ph + k * 1.7))));
            const int x0 = static_cast<int>(std::lround(1.5 + 2.5 * k + std::sin(ph + k) * 0.8 - len / 2.0));
            for (int x = x0; x < x0 + len; ++x) fx.dot(x, 3 + k, k == 1 ? p::kCream3 : p::kGrey3);
        }
    };
    // 34 CLOUD_WISP: a soft cloud shape with a dithered rim (loops).
    v[34] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, d = std::sin(kTau * f / 8) * 0.8;
        // The wisp's soft edge is one solid band of the next tone, not a dither.
        fx.ellipse(c + d, c, 13, 6.5, p::kGrey3);
        fx.ellipse(c - 5 + d, c + 1, 7, 4.5, p::kCream3);
        fx.ellipse(c + 4 + d, c - 1, 8, 5, p::kCream3);
        fx.ellipse(c + d, c + 2, 10, 3.5, p::kCream3);
    };
    // 35 LANTERN_GLOW: a glow that breathes (loops), on a 9 x 9 grid so the small fever lamps keep whole
    // pixels too: four solid bands, brightest at the flame. The band radii are picked from sizes whose edge
    // on the grid is a smooth round, never a lone pixel sticking out at the four points.
    v[35] = [](Fx& fx, int f) {
        static constexpr double kSize[8] = {0.8, 1.2, 2.3, 2.5, 3.3, 3.8, 4.3, 4.6};
        static constexpr int kStep[8] = {5, 6, 7, 6, 5, 4, 3, 4};
        const double c = fx.w() / 2.0;
        const int i = kStep[f];
        fx.disc(c, c, kSize[i], p::kCream0);
        fx.disc(c, c, kSize[std::max(0, i - 2)], p::kCream1);
        fx.disc(c, c, kSize[std::max(0, i - 4)], p::kCream2);
        fx.disc(c, c, kSize[std::max(0, i - 6)], p::kCream3);
    };
    // 36 NODE_UPGRADE: rays and a ring bursting from a node.
    v[36] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0, s = grow(f);
        fx.breakup = fade(f);
        fx.ring(c, c, 4 + 10 * s, 2, p::kCream3);
        radial_rays(fx, c, c, 8, 3 + 6 * s, 6 + 10 * s, 1.8, p::kCream2, kTau / 16);
        for (int i = 0; i < 4; ++i) {
            const double a = kTau * i / 4 + kTau / 8 + f * 0.15;
            fx.twinkle(c + std::cos(a) * (6 + 8 * s), c + std::sin(a) * (6 + 8 * s), 2, p::kCream3,
                       p::kCream3);
        }
    };
    // 37 SEAL_BREAK: a red wax seal cracks and its shards fly out with gold sparks.
    v[37] = [](Fx& fx, int f) {
        const double c = fx.w() / 2.0;
        fx.breakup = f < 5 ? 0 : (f - 4) * 0.2;
        if (f == 0) {
            fx.disc(c, c, 7, p::kRed1);
            fx.disc(c, c, 4.5, p::kRed0);
            fx.line(c - 1, c - 7, c + 1, c + 7, 1, p::kBrownBlack);
        } else {
            const double out = 1.5 + f * 2.2;
            for (int i = 0; i < 5; ++i) {
                const double a = kTau * i / 5 + 0.3;
                const double x = c + std::cos(a) * out, y = c + std::sin(a) * out + f * 0.4;
                fx.ellipse(x, y, 2.6, 2.0, p::kRed1);
                fx.dot(static_cast<int>(x), static_cast<int>(y), p::kRed0);
            }
            radial_rays(fx, c, c, 8, out + 2, out + 4, 1, p::kWheat3, 0.2);
        }
        fx.outline(p::kBrownBlack);
        if (f < 4) fx.twinkle(c, c, 3.0 + f, p::kWheat3, p::kCream3);
    };
    return v;
}

Image atlas() {
    const AssetSpec& spec = spec_of("assets/vfx/fx_wendleby_atlas.png");
    const std::vector<ClipFn> fns = clips();
    return build_sheet(spec, [&](int clip, int frame, const CellFit& fit) {
        Fx fx(fit.cols, fit.rows);
        fns[static_cast<size_t>(clip)](fx, frame);
        return fx.img;
    });
}

// The boot dust: 36 frames of 22 x 18 art pixels, of which only the first ten are drawn: the puff grows
// (frames 0 to 2), holds (3 and 4), breaks into its five lumps that drift apart and shrink (5 to 8) and
// leaves a few fragments (9); the rest stay blank, so the boot splash and the in-day dust (which reads
// frames 0 to 13) both end on nothing. Each lump has a lit top left and a shaded bottom right. The art pixel
// is 5 sheet pixels because the in-day dust shows the cell at a quarter of its size at the workday zoom,
// where 5 is the least that keeps one art pixel a whole stage pixel (the splash shows it at 0.34).
Image boot_dust() {
    const AssetSpec& spec = spec_of("assets/vfx/fx_boot_dust.png");
    return build_sheet(spec, [&](int, int f, const CellFit& fit) {
        Fx fx(fit.cols, fit.rows);
        if (f > 9) return fx.img;
        // Drawn for a 28-column grid and scaled to the cell's.
        const double q = fit.cols / 28.0;
        const double cx = fit.cols / 2.0, base = fit.rows * 0.7 - f * 0.35 * q;
        static constexpr double kGrow[5] = {0.4, 0.7, 0.92, 1.0, 1.04};
        static constexpr double kX[5] = {-6, -2.5, 1.5, 5.5, 0};
        static constexpr double kY[5] = {1, -1.5, -2, 0.5, -4};
        static constexpr double kR[5] = {3.2, 4.0, 3.8, 3.0, 3.2};
        const double s = f < 5 ? kGrow[f] : 1.0;
        const int k = std::max(0, f - 4);  // frames since the puff broke up
        for (int pass = 0; pass < 3; ++pass)
            for (int i = 0; i < 5; ++i) {
                const double len = std::hypot(kX[i], kY[i]);
                const double ux = kX[i] / len, uy = kY[i] / len;
                const double x = cx + (kX[i] * s + ux * k * 1.5) * q;
                const double y = base + (kY[i] * s + uy * k * 1.2 - k * 0.3) * q;
                const double r = kR[i] * s * (1.0 - k * 0.13) * q;
                if (f == 9) {  // the last frame keeps three two-pixel fragments
                    if (pass != 1 || i % 2) continue;
                    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
                    fx.dot(ix, iy, p::kCream2);
                    fx.dot(ix + 1, iy, p::kCream2);
                    fx.dot(ix, iy + 1, p::kCream1);
                    fx.dot(ix + 1, iy + 1, p::kCream1);
                    continue;
                }
                if (pass == 0 && r > 1.4) fx.disc(x + 0.6, y + 0.6, r, p::kCream1);
                if (pass == 1) fx.disc(x, y, std::max(0.8, r - 0.4), p::kCream2);
                if (pass == 2 && r > 1.6) fx.disc(x - r * 0.3, y - r * 0.3, r * 0.5, p::kCream3);
            }
        return fx.img;
    });
}

// The iris sparkle: 32 frames of 28 x 27 art pixels on black ("no light", drawn additively): a star opens,
// throws a ring of sparkles and breaks up.
Image iris_sparkle() {
    const AssetSpec& spec = spec_of("assets/vfx/fx_iris_sparkle.png");
    Image sheet = build_sheet(spec, [&](int, int f, const CellFit& fit) {
        Fx fx(fit.cols, fit.rows);
        fx.img.fill_rect(0, 0, fit.cols, fit.rows, p::kNoLight);
        const double cx = fit.cols / 2.0, cy = fit.rows / 2.0;
        const double t = f / 31.0;
        const double s = std::min(1.0, f / 6.0);
        fx.breakup = t < 0.35 ? 0.0 : (t - 0.35) * 1.3;
        for (int i = 0; i < 10; ++i) {
            const double a = kTau * i / 10 + t * 1.2;
            const double r = 3 + 6.5 * s + t * 1.5;
            fx.twinkle(cx + std::cos(a) * r, cy + std::sin(a) * r, i % 2 ? 1.5 : 2.5, p::kWheat3, p::kCream3);
        }
        const double core = f < 6 ? 2 + f * 1.0 : std::max(1.0, 7 - (f - 6) * 0.3);
        fx.twinkle(cx, cy, core, p::kWheat2, p::kCream3);
        return fx.img;
    });
    // Cells are black edge to edge, so the whole sheet is filled.
    Image out(sheet.width(), sheet.height(), p::kNoLight);
    out.blit(sheet, 0, 0);
    return out;
}

}  // namespace

void add_effects(Painters& reg) {
    reg.add("assets/vfx/fx_wendleby_atlas.png", atlas);
    reg.add("assets/vfx/fx_boot_dust.png", boot_dust);
    reg.add("assets/vfx/fx_iris_sparkle.png", iris_sparkle);
}

}  // namespace wendleby::assetgen
