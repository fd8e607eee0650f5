/*
 * Cuts a source region into a 3×3 grid and records up to nine textured rectangles on the canvas.
 * The margins are clamped against the region, then scaled for the destination, and the two sets
 * give four cut positions per axis on both sides. The loop pairs source and destination pieces by
 * row and column.
 */
#include "engine/nine_patch_draw.hpp"

#include <algorithm>

namespace wendleby::engine {

void draw_nine_patch_rect(Canvas& canvas, const TextureRef& texture, const Rect2& dest, Rect2i src,
                          NinePatchMargins m, Color modulate, bool draw_center) {
    if (!texture || dest.size.x <= 0.0 || dest.size.y <= 0.0) return;
    if (src.empty()) src = {0, 0, texture->width(), texture->height()};
    src = region(texture, src).src;
    if (src.empty()) return;
    // Source margins: each at least 0, and the two of an axis together no wider than the region.
    const int l = std::clamp(m.left, 0, src.w), r = std::clamp(m.right, 0, src.w - l);
    const int t = std::clamp(m.top, 0, src.h), b = std::clamp(m.bottom, 0, src.h - t);
    // Destination margins: the same, shrunk in proportion when the box is narrower than both together.
    const double fx = l + r > dest.size.x ? dest.size.x / (l + r) : 1.0;
    const double fy = t + b > dest.size.y ? dest.size.y / (t + b) : 1.0;
    // With t = 30, b = 10 and a box 20 high, fy is 20 / 40 = 0.5, so dt is 15 and db is 5: the
    // borders fill the box and the middle row gets no height.
    const double dl = l * fx, dr = r * fx, dt = t * fy, db = b * fy;
    const double sxs[4] = {double(src.x), double(src.x + l), double(src.x + src.w - r), double(src.x + src.w)};
    const double sys[4] = {double(src.y), double(src.y + t), double(src.y + src.h - b), double(src.y + src.h)};
    const double dxs[4] = {dest.position.x, dest.position.x + dl, dest.end().x - dr, dest.end().x};
    const double dys[4] = {dest.position.y, dest.position.y + dt, dest.end().y - db, dest.end().y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !draw_center) continue;
            const Rect2i s{int(sxs[col]), int(sys[row]), int(sxs[col + 1] - sxs[col]), int(sys[row + 1] - sys[row])};
            const Rect2 d(dxs[col], dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row]);
            // A zero margin gives a piece with no width or height, which is skipped here.
            if (s.empty() || d.size.x <= 0.0 || d.size.y <= 0.0) continue;
            canvas.draw_texture_rect_region(texture, d, s, modulate);
        }
    }
}

}  // namespace wendleby::engine
