// Pixel text: font selection by size, a glyph atlas, metrics, line shaping, wrapping and ellipsizing.
//
// Text is rasterised at its logical size (one font pixel is one stage pixel) with 1-bit glyphs, never
// anti-aliased. Sources for a pixel size, in order:
//   1. the designed pixel font (when its file opens): its native size and whole multiples of it come from its
//      native bitmap scaled up by nearest neighbour, other sizes are rendered from it at that size;
//   2. the WenQuanYi bitmap strikes (12, 13, 14, 15 and 16 px), or a strike scaled up by a whole factor
//      of two or more when the size is a multiple of one (the largest dividing strike wins: 48 is 16 x 3);
//   3. otherwise WenQuanYi Zen Hei rendered at that size (light hinting, 1-bit);
// and a code point the chosen font lacks comes from Unifont (Unifont Upper first above U+FFFF), then from Zen
// Hei. A visible code point no font has is drawn as a hollow box. Missing font files are skipped; with none
// at all every width is 0 and nothing is drawn.
//
// The engine is not thread-safe: use it from the thread that renders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace wendleby::engine {

// One glyph bitmap to draw: `src` on atlas page `page`, with its top-left at pen origin + (x, y). The pen
// origin is on the baseline at the start of the line, so y is negative for ink above the baseline.
struct GlyphQuad {
    int page = 0;
    Rect2i src;
    double x = 0.0;
    double y = 0.0;
};

struct ShapedLine {
    std::vector<GlyphQuad> quads;
    double advance = 0.0;  // pen position after the last glyph; always equals text_width()
};

enum class FontSource {
    NONE,           // draws nothing: control characters, or no font available at all
    DESIGNED,       // the designed pixel font
    STRIKE,         // a WenQuanYi bitmap strike (possibly scaled up)
    OUTLINE,        // WenQuanYi Zen Hei
    UNIFONT,        // Unifont (basic multilingual plane)
    UNIFONT_UPPER,  // Unifont Upper (supplementary planes)
    BOX,            // no font has the code point: a hollow box
};

struct StrikeFile {
    int pixel_size = 0;  // the size it serves; the strike's ideograph advance must equal it
    std::string path;
};

// Where the fonts live. An empty or unopenable path is simply skipped.
struct FontFiles {
    std::string designed;
    int designed_pixel_size = 12;
    std::vector<StrikeFile> strikes;
    std::string outline;
    std::string unifont;
    std::string unifont_upper;

    // The game's fonts: the designed font from the resources, the rest from the system font directories.
    static FontFiles game_defaults();
};

class TextEngine {
  public:
    static constexpr int kPageSize = 512;
    // Sizes outside this range are clamped into it.
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 200;
    // Outline widths are clamped to 0..kMaxOutline.
    static constexpr int kMaxOutline = 5;

    TextEngine();  // FontFiles::game_defaults()
    explicit TextEngine(FontFiles files);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // Starts SDL_ttf if needed. Idempotent; false when SDL_ttf cannot start. Every other call initialises on
    // demand, so calling it first is only needed to see the failure.
    bool init();
    // Releases fonts, atlas pages and textures (call it while the renderer still lives). init() may follow.
    void shutdown();

    // Pixels above the baseline, pixels below it (positive), and the distance between baselines.
    int ascent(int size);
    int descent(int size);
    int line_height(int size);

    // Sum of the integer advances of the code points (no kerning). Control characters count 0.
    double text_width(std::string_view utf8, int size);

    // The glyph quads of one line. With outline > 0 the quads are the outline glyphs (the fill dilated by
    // `outline` pixels), drawn first in the outline colour, then the fill quads (outline 0) on top.
    // The line is the cache's own: it stays valid until the next call that shapes text.
    const ShapedLine& shape(std::string_view utf8, int size, int outline = 0);
    std::vector<GlyphQuad> shape_line(std::string_view utf8, int size, int outline = 0);

    // Breaks at '\n', at spaces (the spaces at a break are dropped) and around CJK characters, never putting
    // closing punctuation first on a line or opening punctuation last; a word wider than max_width is split
    // between characters. Each line fits max_width unless a single character is wider. "" gives no lines.
    std::vector<std::string> wrap_text(std::string_view text, int size, double max_width);
    // The text when it fits, else the longest prefix (trailing spaces trimmed) + "…" that fits, else "".
    std::string ellipsize(std::string_view text, int size, double max_width);
    // The same, into the string itself (its storage kept: a label redrawn every frame allocates nothing).
    void ellipsize_in_place(std::string& text, int size, double max_width);

    // Which font draws the code point at that size, and that font's family name ("" for NONE, "box" for BOX).
    FontSource font_source_for(char32_t cp, int size);
    std::string font_name_for(char32_t cp, int size);

    // Atlas pages: RGBA32 surfaces, opaque white where glyphs have ink, transparent white elsewhere.
    int page_count() const;
    const SDL_Surface* page_surface(int page) const;
    uint8_t atlas_alpha(int page, int x, int y) const;  // 0 outside the page

    // The page as a texture of `renderer` (blend mode BLEND, nearest scaling), created on first use and
    // updated only with glyphs added since. A different renderer than last time gets new textures; the old
    // ones are left to their renderer, which frees them when it is destroyed.
    SDL_Texture* page_texture(SDL_Renderer* renderer, int page);
    size_t texture_uploads_created() const;
    // The font files opened so far (each once, in path order); files that failed to open are left out.
    std::vector<std::string> opened_font_files() const;
    // Destroys the page textures; call before destroying the renderer they belong to.
    void drop_textures();

    // Draws one line onto an ARGB8888 surface, outline (when outline > 0) then fill, with the pen on the
    // baseline at (x, y_baseline). Colours are 0xAARRGGBB, blended over the surface. False when the surface
    // is null or not ARGB8888.
    bool render_line_to_surface(SDL_Surface* dst, int x, int y_baseline, std::string_view text, int size,
                                uint32_t argb, int outline = 0, uint32_t outline_argb = 0xFF000000u);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The process-wide engine with the game's fonts.
TextEngine& text_engine();

}  // namespace wendleby::engine
