// A plain RGBA picture with the few operations the generator needs, and PNG output.
#pragma once

#include <string>
#include <vector>

#include "palette.hpp"

namespace wendleby::assetgen {

class Image {
  public:
    Image() = default;
    Image(int w, int h, Rgba fill = kClear) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ <= 0 || h_ <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    Rgba at(int x, int y) const { return contains(x, y) ? px_[static_cast<size_t>(y) * w_ + x] : kClear; }
    void set(int x, int y, Rgba c) {
        if (contains(x, y)) px_[static_cast<size_t>(y) * w_ + x] = c;
    }
    // Source-over for opaque or clear colours; a half-transparent colour is mixed in.
    void put(int x, int y, Rgba c);
    void fill_rect(int x, int y, int w, int h, Rgba c);

    // Copies `src` with its top-left at (dx, dy); clear source pixels leave the target alone.
    void blit(const Image& src, int dx, int dy);
    // Copies a region of `src` scaled to `dw` x `dh` (nearest), source-over, each pixel multiplied by `tint`.
    void blit_scaled(const Image& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
                     Rgba tint = {255, 255, 255, 255}, bool additive = false);
    Image crop(int x, int y, int w, int h) const;
    Image mirrored() const;
    // Every pixel becomes an n x n block.
    Image upscaled(int n) const;

    const std::vector<Rgba>& pixels() const { return px_; }

    // Writes the picture as an RGBA PNG; false when the file cannot be written.
    bool save_png(const std::string& path) const;

  private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

}  // namespace wendleby::assetgen
