/*
 * Builds a sprite from layered parts and renders it as an image. Shapes reduce to single pixel
 * writes that apply the mirror, clip to the canvas, mark the current part's mask and record which
 * part is visible there. Paint, exact colours and stamps are stored apart until the finishing pass
 * turns masks into tones, draws lines between parts, adds the outline and applies the exact
 * colours. The image step only reads that result and lays the stamps on top. A part must therefore
 * be started before its shapes, shapes drawn before paint that recolours them, and finishing done
 * before the image.
 */
#include "art.hpp"

#include <algorithm>
#include <cmath>

namespace wendleby::assetgen {

// Masking with 3 repeats the matrix every four pixels and copes with negative coordinates:
// bayer4(5, 2) reads row 2, column 1 and gives 11, while bayer4(-1, 0) reads column 3 and gives
// 10.
int bayer4(int x, int y) {
    static constexpr int kM[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return kM[y & 3][x & 3];
}

// The per-pixel arrays are row-major with w * h entries, so one index from idx serves them all. No
// part exists yet, so shapes drawn at this point are dropped.
ArtCanvas::ArtCanvas(int w, int h)
    : w_(w),
      h_(h),
      owner_(static_cast<size_t>(w) * h, 0),
      cells_(static_cast<size_t>(w) * h),
      paint_tone_(static_cast<size_t>(w) * h, 0),
      paint_mat_(static_cast<size_t>(w) * h, Mat::None) {}

// Ids start at 1, which leaves 0 in owner_ to mean empty and makes id - 1 the index into parts_
// and masks_. owner_ keeps ids in a uint8_t, which has room for 255 parts.
int ArtCanvas::part(const Part& style) {
    parts_.push_back(style);
    masks_.emplace_back(static_cast<size_t>(w_) * h_, 0);
    cur_ = static_cast<int>(parts_.size());
    return cur_;
}

// Shapes pass unmirrored, unclipped coordinates and rely on this for both. On a canvas 24 wide
// with the mirror on, x 2 becomes 24 - 1 - 2 = 21.
void ArtCanvas::fill(int x, int y) {
    if (mirror_) x = w_ - 1 - x;
    if (!inside(x, y) || cur_ <= 0) return;
    // Set even where a later part hides the pixel: finish measures light over the whole shape, and
    // carve_pixel searches the masks for what lies behind.
    masks_[cur_ - 1][idx(x, y)] = 1;
    // A part only covers the parts drawn before it.
    if (owner_[idx(x, y)] <= cur_) owner_[idx(x, y)] = static_cast<uint8_t>(cur_);
}

bool ArtCanvas::in_mask(int id, int x, int y) const {
    return id > 0 && inside(x, y) && masks_[id - 1][idx(x, y)] != 0;
}

void ArtCanvas::ellipse(double cx, double cy, double rx, double ry) {
    // Also keeps the divisions by rx and ry below away from zero.
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)) - 1; y <= static_cast<int>(std::ceil(cy + ry)) + 1;
         ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)) - 1; x <= static_cast<int>(std::ceil(cx + rx)) + 1;
             ++x) {
            // Tests the pixel's centre, not its corner. ellipse(2, 2, 2, 2) fills a 4 x 4 block
            // without its corners: pixel (0, 0) gives 0.5625 + 0.5625 = 1.125, outside, while (1,
            // 0) gives 0.625.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) fill(x, y);
        }
}

void ArtCanvas::rect(int x, int y, int w, int h) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) fill(xx, yy);
}

// Draws a capsule: a pixel is filled when its centre lies within half the width of the nearest
// point of the segment, so the ends are round.
void ArtCanvas::line(double x0, double y0, double x1, double y1, double width) {
    const double r = width * 0.5;
    const int minx = static_cast<int>(std::floor(std::min(x0, x1) - r)) - 1;
    const int maxx = static_cast<int>(std::ceil(std::max(x0, x1) + r)) + 1;
    const int miny = static_cast<int>(std::floor(std::min(y0, y1) - r)) - 1;
    const int maxy = static_cast<int>(std::ceil(std::max(y0, y1) + r)) + 1;
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // t is how far along the segment the nearest point lies, from 0 at the start to 1 at
            // the end. Equal end points give len2 0; t then stays 0 and the line becomes a round
            // dot.
            double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
            // The small tolerance keeps centres that lie exactly on the rim from dropping out
            // through rounding.
            if (ex * ex + ey * ey <= r * r + 1e-9) fill(x, y);
        }
}

void ArtCanvas::poly(std::initializer_list<double> xy) {
    poly(std::span<const double>(xy.begin(), xy.size()));
}

// Takes x, y pairs, ignores an odd number left at the end, and draws nothing with fewer than three
// points. The last point joins the first, so callers need not repeat it.
void ArtCanvas::poly(std::span<const double> p) {
    const size_t n = p.size() / 2;
    if (n < 3) return;
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    for (size_t i = 0; i < n; ++i) {
        minx = std::min(minx, p[2 * i]);
        maxx = std::max(maxx, p[2 * i]);
        miny = std::min(miny, p[2 * i + 1]);
        maxy = std::max(maxy, p[2 * i + 1]);
    }
    for (int y = static_cast<int>(std::floor(miny)); y <= static_cast<int>(std::ceil(maxy)); ++y)
        for (int x = static_cast<int>(std::floor(minx)); x <= static_cast<int>(std::ceil(maxx)); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            bool in = false;
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const double xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
                // Even-odd rule: each edge crossed to the right of the centre flips the state. The
                // first test passes only when the edge's ends lie on different sides of py, so yj
                // - yi cannot be zero in the division.
                if (((yi > py) != (yj > py)) && (px < (xj - xi) * (py - yi) / (yj - yi) + xi)) in = !in;
            }
            if (in) fill(x, y);
        }
}

void ArtCanvas::pixel(int x, int y) {
    fill(x, y);
}

// The mirror argument flips each row within its own length: "AB." at x 10 puts A at 12 and B at
// 11. Rows of unequal length thus flip about different centres. The canvas mirror still applies
// afterwards in fill.
void ArtCanvas::grid(int x, int y, std::initializer_list<std::string_view> rows, bool mirror) {
    int r = 0;
    for (std::string_view row : rows) {
        const int n = static_cast<int>(row.size());
        for (int i = 0; i < n; ++i) {
            const char c = row[static_cast<size_t>(i)];
            if (c == '.' || c == ' ') continue;
            fill(mirror ? x + n - 1 - i : x + i, y + r);
        }
        ++r;
    }
}

void ArtCanvas::grid_keys(int x, int y, std::initializer_list<std::string_view> rows,
                          std::initializer_list<GridKey> keys, bool mirror) {
    int r = 0;
    for (std::string_view row : rows) {
        const int n = static_cast<int>(row.size());
        for (int i = 0; i < n; ++i) {
            const char c = row[static_cast<size_t>(i)];
            if (c == '.' || c == ' ') continue;
            const int px = mirror ? x + n - 1 - i : x + i, py = y + r;
            // The first key with a matching character wins, and characters without a key draw
            // nothing. Coordinates go on unmirrored by the canvas setting because the called
            // methods apply it themselves.
            for (const GridKey& k : keys) {
                if (k.c != c) continue;
                if (k.kind == GridKey::Fill) {
                    fill(px, py);
                } else if (k.kind == GridKey::Paint) {
                    // Mat::None in paint_mat_ means unpainted, so it cannot serve as a paint; here
                    // it selects the exact colour instead.
                    if (k.mat == Mat::None)
                        tint_pixel(px, py, k.color);
                    else
                        paint_pixel(0, k.mat, px, py, k.tone);
                } else {
                    stamp(px, py, k.color);
                }
                break;
            }
        }
        ++r;
    }
}

void ArtCanvas::carve_pixel(int x, int y) {
    if (mirror_) x = w_ - 1 - x;
    if (!inside(x, y) || cur_ <= 0) return;
    masks_[cur_ - 1][idx(x, y)] = 0;
    // If a later part owns the pixel, only the mask changes, which still moves the edges that
    // finish lights from. Otherwise the pixel passes back: carving part 3 where 1 and 2 both cover
    // gives it to part 2.
    if (owner_[idx(x, y)] == cur_) {
        // Falls back to the frontmost earlier part that still covers the pixel.
        uint8_t o = 0;
        for (int id = cur_ - 1; id >= 1; --id)
            if (masks_[id - 1][idx(x, y)]) {
                o = static_cast<uint8_t>(id);
                break;
            }
        owner_[idx(x, y)] = o;
    }
}

void ArtCanvas::carve_rect(int x, int y, int w, int h) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) carve_pixel(xx, yy);
}

void ArtCanvas::carve_ellipse(double cx, double cy, double rx, double ry) {
    for (int y = static_cast<int>(std::floor(cy - ry)) - 1; y <= static_cast<int>(std::ceil(cy + ry)) + 1;
         ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)) - 1; x <= static_cast<int>(std::ceil(cx + rx)) + 1;
             ++x) {
            // Same centre test as ellipse, so with equal positive radii it removes exactly the
            // pixels that ellipse would fill.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) carve_pixel(x, y);
        }
}

void ArtCanvas::paint_pixel(int id, Mat m, int x, int y, int tone) {
    if (mirror_) x = w_ - 1 - x;
    // Ownership is checked at the time of the call, so paint on a pixel not yet filled is lost. An
    // id of 0 accepts any part. The paint belongs to the pixel, so a part drawn over it later is
    // recoloured there as well.
    if (!inside(x, y) || owner_[idx(x, y)] == 0 || (id > 0 && owner_[idx(x, y)] != id)) return;
    paint_mat_[idx(x, y)] = m;
    paint_tone_[idx(x, y)] = static_cast<int8_t>(tone);
}

void ArtCanvas::paint_ellipse(int id, Mat m, double cx, double cy, double rx, double ry, int tone) {
    for (int y = static_cast<int>(std::floor(cy - ry)) - 1; y <= static_cast<int>(std::ceil(cy + ry)) + 1;
         ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)) - 1; x <= static_cast<int>(std::ceil(cx + rx)) + 1;
             ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) paint_pixel(id, m, x, y, tone);
        }
}

void ArtCanvas::paint_rect(int id, Mat m, int x, int y, int w, int h, int tone) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) paint_pixel(id, m, xx, yy, tone);
}

// Only recorded here; finish decides whether the pixel is filled. A call after finish therefore
// has no effect.
void ArtCanvas::tint_pixel(int x, int y, Rgba c) {
    if (mirror_) x = w_ - 1 - x;
    if (inside(x, y)) exact_.push_back({idx(x, y), c});
}

// Needs neither a part nor a filled pixel, and later stamps win over earlier ones at the same
// place.
void ArtCanvas::stamp(int x, int y, Rgba c) {
    if (mirror_) x = w_ - 1 - x;
    if (inside(x, y)) stamps_.push_back({idx(x, y), c});
}

void ArtCanvas::finish() {
    if (finished_) return;
    finished_ = true;
    const size_t n = static_cast<size_t>(w_) * h_;
    // Run lengths inside each part's own mask, toward each edge.
    std::vector<int> du(n), dd(n), dl(n), dr(n);
    // Runs count from the edge inwards, starting at 1: a column four pixels tall has du 1, 2, 3, 4
    // and dd 4, 3, 2, 1. The four buffers are overwritten completely for each part.
    for (int id = 1; id <= static_cast<int>(parts_.size()); ++id) {
        const auto& m = masks_[id - 1];
        for (int x = 0; x < w_; ++x) {
            for (int y = 0; y < h_; ++y)
                du[idx(x, y)] = m[idx(x, y)] ? (y > 0 && m[idx(x, y - 1)] ? du[idx(x, y - 1)] + 1 : 1) : 0;
            for (int y = h_ - 1; y >= 0; --y)
                dd[idx(x, y)] =
                    m[idx(x, y)] ? (y + 1 < h_ && m[idx(x, y + 1)] ? dd[idx(x, y + 1)] + 1 : 1) : 0;
        }
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x)
                dl[idx(x, y)] = m[idx(x, y)] ? (x > 0 && m[idx(x - 1, y)] ? dl[idx(x - 1, y)] + 1 : 1) : 0;
            for (int x = w_ - 1; x >= 0; --x)
                dr[idx(x, y)] =
                    m[idx(x, y)] ? (x + 1 < w_ && m[idx(x + 1, y)] ? dr[idx(x + 1, y)] + 1 : 1) : 0;
        }
        const Part& p = parts_[id - 1];
        const Ramp rp = ramp_of(p.mat);
        const int base = rp.base + p.tone;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const size_t i = idx(x, y);
                if (owner_[i] != id) continue;
                int t = base;
                // The first matching band wins, and the bottom ones come first, so a part one
                // pixel tall is shaded, not lit. With deep 1 and lo 3 the lowest row gets base - 2
                // and the two above it base - 1.
                if (p.deep && dd[i] <= p.deep)
                    t = base - 2;
                else if (p.lo && dd[i] <= p.lo)
                    t = base - 1;
                else if (p.dither && p.lo && dd[i] == p.lo + 1 && ((x + y) & 1))
                    t = base - 1;
                else if (p.lo_right && dr[i] <= p.lo_right)
                    t = base - 1;
                else if (p.hi && du[i] <= p.hi)
                    t = base + 1;
                else if (p.hi_left && dl[i] <= p.hi_left && du[i] < dd[i])
                    t = base + 1;
                Mat mat = p.mat;
                if (paint_mat_[i] != Mat::None) {
                    mat = paint_mat_[i];
                    // Keeps the light step but moves it to the painted ramp; the part's own tone
                    // offset drops out. From base 3 lit to 4, a material with base 2 and paint
                    // tone -1 gives 2 - 1 + 1 = 2.
                    t = ramp_of(mat).base + paint_tone_[i] + (t - base);
                }
                const Ramp r = ramp_of(mat);
                cells_[i].mat = mat;
                cells_[i].tone = static_cast<int8_t>(std::clamp(t, 0, r.count - 1));
            }
    }
    // Inner lines: each part draws its line on the parts behind it where they touch.
    std::vector<Cell> lined = cells_;
    // Index 0 is up, 1 down, 2 left, 3 right; kOrder and the k == 1 test below depend on this
    // order.
    static constexpr int kDx[4] = {0, 0, -1, 1}, kDy[4] = {-1, 1, 0, 0};
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const size_t i = idx(x, y);
            const int b = owner_[i];
            if (!b) continue;
            for (int k = 0; k < 4; ++k) {
                const int nx = x + kDx[k], ny = y + kDy[k];
                if (!inside(nx, ny)) continue;
                const int a = owner_[idx(nx, ny)];
                // Higher ids are in front, so the line falls on the pixel behind and the front
                // part keeps its full shape.
                if (a <= b) continue;
                const Part& pa = parts_[a - 1];
                // A hard line beats a soft one in whichever order the neighbours come; between two
                // hard ones the later direction sets the colour.
                if (pa.line == Line::Hard) {
                    lined[i].line = true;
                    lined[i].color = ramp_of(cells_[idx(nx, ny)].mat).outline;
                } else if (pa.line == Line::Soft && !lined[i].line) {
                    lined[i].tone = 0;
                }
            }
        }
    cells_ = std::move(lined);
    // Outline: every empty pixel touching a filled one, in that material's outline colour.
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const size_t i = idx(x, y);
            if (owner_[i]) continue;
            static constexpr int kOrder[4] = {1, 2, 3, 0};  // below, left, right, above
            for (int kk = 0; kk < 4; ++kk) {
                const int k = kOrder[kk];
                const int nx = x + kDx[k], ny = y + kDy[k];
                // Parts that touch the canvas border get no outline there, so leave a free pixel
                // around the drawing.
                if (!inside(nx, ny) || !owner_[idx(nx, ny)]) continue;
                const Cell& c = cells_[idx(nx, ny)];
                const Part& pp = parts_[owner_[idx(nx, ny)] - 1];
                const Ramp r = ramp_of(c.mat);
                cells_[i].outline = true;
                cells_[i].color = r.outline;
                // With k 1 the filled pixel lies below, so this is a top edge; it lightens only
                // over a pixel brighter than its ramp's base.
                if (k == 1 && pp.lit_outline && c.tone > r.base && !c.line) cells_[i].color = r.tone[0];
                break;
            }
        }
    // Runs in call order, so the last tint of a pixel stays.
    for (auto& [i, c] : exact_)
        if (owner_[i]) {
            cells_[i].exact = true;
            cells_[i].color = c;
        }
}

Image ArtCanvas::image() const {
    Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const size_t i = idx(x, y);
            const Cell& c = cells_[i];
            if (owner_[i]) {
                if (c.exact)
                    out.set(x, y, c.color);
                else if (c.line)
                    out.set(x, y, c.color);
                else
                    out.set(x, y, ramp_of(c.mat).tone[static_cast<size_t>(c.tone)]);
            } else if (c.outline) {
                out.set(x, y, c.color);
            }
        }
    // Undoes idx: on a canvas 24 wide, index 50 is x 2, y 2.
    for (auto& [i, c] : stamps_) out.set(static_cast<int>(i % w_), static_cast<int>(i / w_), c);
    return out;
}

// Fully transparent art pixels are skipped, so what the sheet already holds shows through. Art
// pixel (3, 1) placed at (32, 0) with n 4 covers the 4 x 4 block at (44, 4).
void place(Image& sheet, const Image& art, int x, int y, int n) {
    for (int yy = 0; yy < art.height(); ++yy)
        for (int xx = 0; xx < art.width(); ++xx) {
            const Rgba c = art.at(xx, yy);
            if (c.a == 0) continue;
            sheet.fill_rect(x + xx * n, y + yy * n, n, n, c);
        }
}

}  // namespace wendleby::assetgen
