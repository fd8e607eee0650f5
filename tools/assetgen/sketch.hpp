// Hand-drawn small subjects (partners, road folk, gift pictures): fills written as rows of characters, one
// art pixel each, laid over one another, then outlined all round in one colour. At eight to sixteen art
// pixels a face is placed pixel by pixel, so these pictures are drawn rather than built from shapes.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "image.hpp"

namespace wendleby::assetgen {

// One character of a sketch and the colour it stands for.
struct Ink {
    char c;
    Rgba rgba;
};

class Sketch {
  public:
    Sketch(int w, int h, std::span<const Ink> inks) : img_(w, h), inks_(inks.begin(), inks.end()) {}

    int width() const { return img_.width(); }
    int height() const { return img_.height(); }

    // Lays rows over the picture with their top-left at (x, y); '.' and ' ' leave it as it is, and a
    // character of no ink clears the pixel (a gap cut into what lies below).
    void put(int x, int y, std::initializer_list<std::string_view> rows) {
        int ry = y;
        for (std::string_view r : rows) {
            for (int i = 0; i < static_cast<int>(r.size()); ++i) {
                const char ch = r[static_cast<size_t>(i)];
                if (ch == '.' || ch == ' ') continue;
                img_.set(x + i, ry, ink(ch));
            }
            ++ry;
        }
    }
    void dot(int x, int y, char ch) { img_.set(x, y, ink(ch)); }
    bool filled(int x, int y) const { return img_.at(x, y).a != 0; }

    // The picture with every clear pixel beside a filled one (not diagonally) in `outline`: the corners of
    // the silhouette stay round.
    Image outlined(Rgba outline) const {
        Image out = img_;
        for (int y = 0; y < img_.height(); ++y)
            for (int x = 0; x < img_.width(); ++x)
                if (!filled(x, y) &&
                    (filled(x - 1, y) || filled(x + 1, y) || filled(x, y - 1) || filled(x, y + 1)))
                    out.set(x, y, outline);
        return out;
    }

  private:
    Rgba ink(char ch) const {
        for (const Ink& k : inks_)
            if (k.c == ch) return k.rgba;
        return kClear;
    }

    Image img_;
    std::vector<Ink> inks_;
};

}  // namespace wendleby::assetgen
