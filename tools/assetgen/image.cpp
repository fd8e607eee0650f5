/*
 * Pixel work on a row-major RGBA buffer, where pixel (x, y) sits at y * width + x. Both blits pass
 * their pixels through the same blend, except in additive mode, which writes to the target itself.
 * Writes are clipped to the picture and reads outside it give clear, so callers may pass
 * rectangles that hang over an edge. Saving hands the buffer to SDL_image.
 */
#include "image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

namespace wendleby::assetgen {

void Image::put(int x, int y, Rgba c) {
    if (!contains(x, y) || c.a == 0) return;
    Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
    // A clear target has no colour worth mixing, so the source replaces it whole, alpha included.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    const int a = c.a, ia = 255 - a;
    // With a = 128, red 200 over red 100 gives (200 * 128 + 100 * 127) / 255 = 150.
    d.r = static_cast<uint8_t>((c.r * a + d.r * ia) / 255);
    d.g = static_cast<uint8_t>((c.g * a + d.g * ia) / 255);
    d.b = static_cast<uint8_t>((c.b * a + d.b * ia) / 255);
    d.a = static_cast<uint8_t>(std::min(255, a + d.a * ia / 255));
}

void Image::fill_rect(int x, int y, int w, int h, Rgba c) {
    // Overwrites without blending, so filling with a clear colour erases. Clipping the bounds
    // first keeps the unchecked index valid: x = -2, w = 5 fills columns 0 to 2.
    for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx)
            px_[static_cast<size_t>(yy) * w_ + xx] = c;
}

void Image::blit(const Image& src, int dx, int dy) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) {
            const Rgba c = src.px_[static_cast<size_t>(y) * src.w_ + x];
            if (c.a) put(dx + x, dy + y, c);
        }
}

void Image::blit_scaled(const Image& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
                        Rgba tint, bool additive) {
    // Also keeps the divisions by dw and dh below from dividing by zero.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    for (int y = 0; y < dh; ++y) {
        const int ty = dy + y;
        if (ty < 0 || ty >= h_) continue;
        const int syy = sy + (y * sh) / dh;
        for (int x = 0; x < dw; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= w_) continue;
            // Nearest sample, rounded down: with sw = 4 and dw = 8, x = 5 reads source column sx +
            // 2.
            Rgba c = src.at(sx + (x * sw) / dw, syy);
            if (c.a == 0) continue;
            c.r = static_cast<uint8_t>(c.r * tint.r / 255);
            c.g = static_cast<uint8_t>(c.g * tint.g / 255);
            c.b = static_cast<uint8_t>(c.b * tint.b / 255);
            c.a = static_cast<uint8_t>(c.a * tint.a / 255);
            if (additive) {
                // Adds light weighted by alpha and capped at 255; the target's own alpha stays as
                // it was.
                Rgba& d = px_[static_cast<size_t>(ty) * w_ + tx];
                d.r = static_cast<uint8_t>(std::min(255, d.r + c.r * c.a / 255));
                d.g = static_cast<uint8_t>(std::min(255, d.g + c.g * c.a / 255));
                d.b = static_cast<uint8_t>(std::min(255, d.b + c.b * c.a / 255));
            } else {
                put(tx, ty, c);
            }
        }
    }
}

Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    // Parts of the region outside the source come out clear.
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) out.set(xx, yy, at(x + xx, y + yy));
    return out;
}

Image Image::mirrored() const {
    Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.set(w_ - 1 - x, y, at(x, y));
    return out;
}

Image Image::upscaled(int n) const {
    if (n <= 1) return *this;
    Image out(w_ * n, h_ * n);
    // With n = 2, output columns 2 and 3 both read source column 1.
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) out.px_[static_cast<size_t>(y) * out.w_ + x] = at(x / n, y / n);
    return out;
}

bool Image::save_png(const std::string& path) const {
    if (empty()) return false;
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // An error here is not reported through ec; if the folder is missing, the save below fails and
    // returns false.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows our pixels; RGBA32 is byte order R, G, B, A on every platform.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(px_.data()), w_, h_, 32, w_ * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    // Frees only the surface; the pixels still belong to px_.
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace wendleby::assetgen
