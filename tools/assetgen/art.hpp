// The drawing kit for sprites: an art-pixel canvas made of parts (body, head, legs...), each filled with a
// material, then lit from the top left, lined where a front part overlaps a part behind it, and outlined in
// the material's darkest tone. Shapes rough in the masses; stamped pixels add the details.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "image.hpp"
#include "palette.hpp"

namespace wendleby::assetgen {

// The 4 x 4 ordered-dither threshold (0 to 15) of a pixel.
int bayer4(int x, int y);

enum class Line : uint8_t { None, Soft, Hard };

struct Part {
    Mat mat = Mat::Cream;
    int tone = 0;              // offset of the flat tone from the ramp's base tone
    Line line = Line::Hard;    // line drawn on the parts behind it, where it overlaps them
    int hi = 1;                // depth of the lit band along the top edge (0: none)
    int hi_left = 1;           // depth of the lit band along the left edge, upper half only (0: none)
    int lo = 1;                // depth of the shade band along the bottom edge (0: none)
    int lo_right = 0;          // depth of the shade band along the right edge (0: none)
    int deep = 0;              // depth of a second, darker band along the bottom (0: none)
    bool dither = false;       // soften the shade band's top with a checker row
    bool lit_outline = false;  // break the outline into the ramp's darkest tone along the lit top edge
};

struct GridKey {
    char c;
    enum Kind { Fill, Paint, Stamp } kind;
    Mat mat = Mat::None;  // Paint: recolour to this material (keeps the light)
    int tone = 0;         // Paint: tone offset; Fill: ignored
    Rgba color{};         // Stamp: exact colour, or Paint with mat None: exact colour
};

class ArtCanvas {
  public:
    ArtCanvas(int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }

    // Starts a new part in front of every part so far; later shapes fill it. Returns its id.
    int part(const Part& style);
    int current() const { return cur_; }
    // Mirrors every later drawing call left to right (the light stays on the top left).
    void set_mirror(bool m) { mirror_ = m; }
    bool mirrored() const { return mirror_; }
    void select(int id) { cur_ = id; }

    // Shapes fill the current part (coordinates in art pixels, pixel centres at +0.5).
    void ellipse(double cx, double cy, double rx, double ry);
    void rect(int x, int y, int w, int h);
    void line(double x0, double y0, double x1, double y1, double width);
    void poly(std::initializer_list<double> xy);
    void poly(std::span<const double> xy);  // x0, y0, x1, y1, ...
    void pixel(int x, int y);
    // Rows of characters; any character other than '.' and ' ' fills the current part.
    void grid(int x, int y, std::initializer_list<std::string_view> rows, bool mirror = false);
    // Rows of characters resolved through `keys`: fills, recolours or stamps pixel by pixel.
    void grid_keys(int x, int y, std::initializer_list<std::string_view> rows,
                   std::initializer_list<GridKey> keys, bool mirror = false);
    // Removes pixels of the current part.
    void carve_rect(int x, int y, int w, int h);
    void carve_pixel(int x, int y);
    void carve_ellipse(double cx, double cy, double rx, double ry);

    // Recolours the visible pixels of part `id` inside a shape (the light stays as computed).
    void paint_ellipse(int id, Mat m, double cx, double cy, double rx, double ry, int tone = 0);
    void paint_rect(int id, Mat m, int x, int y, int w, int h, int tone = 0);
    void paint_pixel(int id, Mat m, int x, int y, int tone = 0);
    // Sets a filled pixel (of any part) to an exact colour; it keeps its outline.
    void tint_pixel(int x, int y, Rgba c);
    // Draws an exact colour over everything after the outline pass (eyes, glints, tiny details).
    void stamp(int x, int y, Rgba c);

    // Light, inner lines and outline; call once, after every part and before `image`.
    void finish();
    Image image() const;

    bool filled(int x, int y) const { return inside(x, y) && owner_[idx(x, y)] != 0; }
    int owner(int x, int y) const { return inside(x, y) ? owner_[idx(x, y)] : 0; }

  private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    size_t idx(int x, int y) const { return static_cast<size_t>(y) * w_ + x; }
    void fill(int x, int y);
    bool in_mask(int id, int x, int y) const;

    struct Cell {
        Mat mat = Mat::None;
        int8_t tone = 0;  // absolute tone index once lit
        bool exact = false;
        bool line = false;
        bool outline = false;
        Rgba color{};
    };

    int w_, h_;
    int cur_ = 0;
    std::vector<Part> parts_;                  // index id - 1
    std::vector<std::vector<uint8_t>> masks_;  // full mask of every part, hidden pixels too
    std::vector<uint8_t> owner_;               // visible part per pixel (0: empty)
    std::vector<Cell> cells_;
    std::vector<int8_t> paint_tone_;
    std::vector<Mat> paint_mat_;
    std::vector<std::pair<size_t, Rgba>> exact_;
    std::vector<std::pair<size_t, Rgba>> stamps_;
    bool finished_ = false;
    bool mirror_ = false;
};

// Blits an art-pixel picture into a sheet at (x, y), each art pixel an n x n block.
void place(Image& sheet, const Image& art, int x, int y, int n);

}  // namespace wendleby::assetgen
