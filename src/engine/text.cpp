/*
 * Turns UTF-8 text into positioned glyph rectangles on shared white atlas pages, and measures,
 * wraps, shortens and draws lines from the same glyph records. A code point goes from the font
 * chain through 1-bit rasterising, whole-number scaling and shelf packing into a cached Glyph, and
 * shaped lines are cached on top of that. The atlas is built in SDL surfaces; page_texture copies
 * it to a renderer on request, so it has to be asked for after the text of a frame is shaped.
 * Public calls clamp size and outline before they reach Impl, which indexes its tables with them
 * directly. Font lookups start SDL_ttf themselves, and after shutdown() the next lookup starts it
 * again from an empty state.
 */
#include "engine/text.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <initializer_list>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/files.hpp"
#include "engine/utf8.hpp"

namespace wendleby::engine {

namespace {

constexpr char kDesignedFontResource[] =
    "assets/fonts/fusion_pixel/fusion-pixel-12px-proportional-zh_hans.otf.woff2";
constexpr char kSystemFonts[] = "/usr/share/fonts/";
// The ideograph whose advance tells a bitmap strike's pixel size.
constexpr char32_t kStrikeProbe = 0x4E00;  // 一
constexpr char32_t kEllipsis = 0x2026;     // …
// Has to be a power of two: the index has twice as many slots (1024 for 512 entries) and wraps its
// probes with a bit mask.
constexpr size_t kShapeCacheCapacity = 512;
// Each shaped-line entry keeps room for a line this long (glyphs, and bytes of its text: 32 ideographs), so
// the evicted entry a miss reuses holds any line of the game's interface without growing.
constexpr size_t kShapeKeptGlyphs = 32;
constexpr size_t kShapeKeptBytes = 96;

// Code points that never draw and take no room.
bool is_invisible(char32_t cp) {
    // Control characters, zero-width and direction marks, line separators, variation selectors and
    // the byte order mark. Without this test they would go to the font chain and could end as a
    // hollow box; with it a tab or a stray newline measures 0.
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) || cp == 0x2028 ||
           cp == 0x2029 || (cp >= 0x2060 && cp <= 0x2064) || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF ||
           (cp >= 0xE0100 && cp <= 0xE01EF);
}

// Closing punctuation a line must not start with, and opening punctuation a line must not end with.
constexpr std::u32string_view kNoLineStart = U"，。、！？）」』》〉】〕：；”’…．・·］｝,.!?;:)]}";
constexpr std::u32string_view kNoLineEnd = U"（「『《〈【〔“‘［｛([{";

bool is_no_line_start(char32_t cp) {
    return kNoLineStart.find(cp) != std::u32string_view::npos;
}
bool is_no_line_end(char32_t cp) {
    return kNoLineEnd.find(cp) != std::u32string_view::npos;
}

// A break between two non-space characters.
bool can_break_between(char32_t before, char32_t after) {
    // The punctuation rule comes first and wins: a break before ， is refused whatever character
    // stands ahead of it. Two characters that is_cjk_breakable both rejects never part here, so
    // such a word is split only by wrap_text's last resort.
    if (is_no_line_start(after) || is_no_line_end(before)) return false;
    return is_cjk_breakable(before) || is_cjk_breakable(after);
}

// 1-bit glyph image, row-major.
struct Bitmap {
    // One byte per pixel, 0 or 1, at index y * w + x: in a bitmap 5 wide, (2, 1) is ink[7]. at()
    // and set() do not check their arguments, so callers stay inside w and h.
    int w = 0, h = 0;
    std::vector<uint8_t> ink;

    bool empty() const { return w <= 0 || h <= 0; }
    bool at(int x, int y) const { return ink[static_cast<size_t>(y) * static_cast<size_t>(w) + x] != 0; }
    void set(int x, int y) { ink[static_cast<size_t>(y) * static_cast<size_t>(w) + x] = 1; }
    void resize(int nw, int nh) {
        w = nw;
        h = nh;
        ink.assign(static_cast<size_t>(nw) * static_cast<size_t>(nh), 0);
    }
};

// Each source pixel becomes a k x k block, since output pixel x reads source pixel x / k: with k =
// 2, columns 0 and 1 both read column 0. This keeps an enlarged pixel font's edges hard.
Bitmap scale_nearest(const Bitmap& src, int k) {
    if (k <= 1) return src;
    Bitmap out;
    out.resize(src.w * k, src.h * k);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            if (src.at(x / k, y / k)) out.set(x, y);
    return out;
}

// Dilates by `r` pixels with a rounded square: every offset with dx² + dy² <= r² + r. For r = 1 that is the
// full 3×3 square (diagonal steps close, so 1-px strokes get a solid ring); from r = 2 on the corners are
// cut, which keeps wide outlines from looking boxy while every straight edge still grows by exactly r.
Bitmap dilate(const Bitmap& src, int r) {
    // The result is r pixels larger on all four sides, so offsets from -r to r around any source
    // pixel stay inside it. The caller has to move the glyph's origin by -r to match.
    Bitmap out;
    out.resize(src.w + 2 * r, src.h + 2 * r);
    std::vector<std::pair<int, int>> offsets;
    // For r = 2 the limit is 6: offset (2, 1) gives 5 and is kept, (2, 2) gives 8 and is dropped,
    // which leaves 21 of the 25 offsets.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r * r + r) offsets.emplace_back(dx, dy);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            if (!src.at(x, y)) continue;
            for (const auto& [dx, dy] : offsets) out.set(x + r + dx, y + r + dy);
        }
    return out;
}

// Renders one glyph 1-bit and crops it to its ink. (ox, oy) is the cropped bitmap's top-left relative to the
// pen on the baseline. False when the font cannot give metrics for the code point.
bool rasterise(TTF_Font* font, char32_t cp, Bitmap& bmp, int& ox, int& oy, int& advance) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    // A false result makes glyph() draw the box instead. The later early exits return true with an
    // empty bitmap, so a space keeps its advance and takes no atlas room.
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return false;
    advance = std::max(0, adv);
    bmp = {};
    ox = oy = 0;
    SDL_Surface* rendered = TTF_RenderGlyph32_Solid(font, cp, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return true;  // zero-width or blank glyph
    SDL_Surface* s = rendered;
    // A solid render is normally 8-bit indexed. Another depth is converted to ARGB so that has_ink
    // can judge it by alpha, with 128 as the threshold. The first surface is freed at once, which
    // leaves s as the single one to release.
    if (s->format->BytesPerPixel != 1) {
        s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        rendered = nullptr;
        if (s == nullptr) return true;
    }
    const bool indexed = s->format->BytesPerPixel == 1;
    const bool locked = SDL_MUSTLOCK(s);
    if (locked && SDL_LockSurface(s) != 0) {
        SDL_FreeSurface(s);
        return true;
    }
    auto has_ink = [&](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        if (indexed) return row[x] != 0;  // index 0 is the background of a solid render
        uint32_t px;
        SDL_memcpy(&px, row + static_cast<ptrdiff_t>(x) * 4, 4);
        return (px >> 24) >= 128;
    };
    // The box starts inside out, so the first ink pixel sets all four sides. If right is still -1
    // after the scan there was no ink, and the bitmap stays empty.
    int left = s->w, top = s->h, right = -1, bottom = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (has_ink(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right >= 0) {
        bmp.resize(right - left + 1, bottom - top + 1);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (has_ink(x, y)) bmp.set(x - left, y - top);
        // SDL_ttf puts the pen at x = max(0, -minx) and the baseline at row ascent + max(0, maxy - ascent).
        const int ascent = TTF_FontAscent(font);
        // A glyph with minx = -2 has its pen at column 2, so ink starting in column 0 gives ox =
        // -2. Likewise ascent 10 with maxy 12 puts the baseline at row 12, and ink from row 0
        // gives oy = -12. y grows downwards, so ink above the baseline has a negative oy.
        const int pen_x = std::max(0, -minx);
        const int baseline = ascent + std::max(0, maxy - ascent);
        ox = left - pen_x;
        oy = top - baseline;
    }
    if (locked) SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

// A font with the whole factor its bitmaps and metrics are multiplied by. The pointer is borrowed
// from Impl::fonts, and null means no font was found.
struct FontRef {
    TTF_Font* font = nullptr;
    int scale = 1;
    FontSource source = FontSource::NONE;
};

// Indexes into SizeFonts, with SLOT_COUNT as the array size. The search order is set by the chains
// in font_for and metrics_font, not by these values. SLOT_PRIMARY is a bitmap strike when one
// suits the size and the outline font otherwise.
enum Slot { SLOT_DESIGNED, SLOT_PRIMARY, SLOT_UNIFONT, SLOT_UPPER, SLOT_OUTLINE, SLOT_COUNT };

// x and y lead from the pen on the baseline to the picture's top-left corner, so y is negative for
// ink above the baseline. advance counts even when page is -1: blank glyphs still move the pen.
struct Glyph {
    int page = -1;  // -1: nothing to draw
    Rect2i src;
    int x = 0, y = 0;
    int advance = 0;
    FontSource source = FontSource::NONE;
};

// A row of glyphs on a page: y is its top, h its height with the gap included, and x the next free
// column.
struct Shelf {
    int y = 0, h = 0, x = 0;
};

// The surface is the master copy and the texture a copy of it for one renderer, which can be
// thrown away and made again. next_y is the first row below the last shelf.
struct Page {
    SDL_Surface* surface = nullptr;
    std::vector<Shelf> shelves;
    int next_y = 0;
    SDL_Texture* texture = nullptr;
    bool dirty = false;  // glyphs added since the last upload, inside dirty_rect
    Rect2i dirty_rect;
};

// The smallest rectangle around both, with the space between them: (0, 0, 10, 10) and (20, 5, 5,
// 5) give (0, 0, 25, 10).
Rect2i union_rect(const Rect2i& a, const Rect2i& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A Unicode code point needs at most 21 bits, so it stays below the size at bit 24, and the size
// has 16 bits before the outline at bit 40. With clamped, non-negative values two different glyphs
// cannot share a key.
uint64_t glyph_key(char32_t cp, int size, int outline) {
    return static_cast<uint64_t>(cp) | (static_cast<uint64_t>(size) << 24) |
           (static_cast<uint64_t>(outline) << 40);
}

// Source-over for ARGB pixels whose colour is not premultiplied by alpha. The early return for sa
// == 0 also keeps out_a above zero for the division. White at alpha 128 over opaque black gives
// 0xFF808080.
uint32_t blend_over(uint32_t dst, uint32_t src) {
    const uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    const double a = sa / 255.0, da = (dst >> 24) / 255.0;
    const double out_a = a + da * (1.0 - a);
    auto channel = [&](int shift) {
        const double s = ((src >> shift) & 0xFF), d = ((dst >> shift) & 0xFF);
        return static_cast<uint32_t>(std::lround((s * a + d * da * (1.0 - a)) / out_a)) & 0xFF;
    };
    return (static_cast<uint32_t>(std::lround(out_a * 255.0)) << 24) | (channel(16) << 16) |
           (channel(8) << 8) | channel(0);
}

}  // namespace

FontFiles FontFiles::game_defaults() {
    FontFiles f;
    f.designed = resource_path(kDesignedFontResource);
    f.designed_pixel_size = 12;
    const std::string misc = std::string(kSystemFonts) + "X11/misc/";
    // The number is the ideograph advance in pixels that open_strike demands of the file. A file
    // whose probe disagrees is dropped, and that size falls back to a multiple of another strike
    // or to the outline font.
    f.strikes = {{12, misc + "wenquanyi_9pt.pcf"},
                 {13, misc + "wenquanyi_10pt.pcf"},
                 {14, misc + "wenquanyi_13px.pcf"},
                 {15, misc + "wenquanyi_11pt.pcf"},
                 {16, misc + "wenquanyi_12pt.pcf"}};
    f.outline = std::string(kSystemFonts) + "truetype/wqy/wqy-zenhei.ttc";
    f.unifont = std::string(kSystemFonts) + "opentype/unifont/unifont.otf";
    f.unifont_upper = std::string(kSystemFonts) + "opentype/unifont/unifont_upper.otf";
    return f;
}

// All state behind TextEngine. No lock guards it, so calls belong on one thread at a time; the
// read-ahead thread gets a copy of the path and hands its result back through the future. Sizes
// passed in must lie within 0 to kMaxSize.
struct TextEngine::Impl {
    bool use_game_defaults = false;
    // Set once the paths in `files` are final. With game defaults release() clears it, so the next
    // start() works the paths out again; files given by the caller stay as they are.
    bool files_ready = false;
    FontFiles files;
    bool ttf_started = false;

    // Opened fonts by (path, TTF size); failures are kept as nullptr so a missing file is tried once.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::map<TTF_Font*, std::string> family_names;

    // `resolved` is kept apart from `ref` so that the answer "no font" is remembered too and is
    // not searched for again with each glyph.
    struct SizeFonts {
        std::array<FontRef, SLOT_COUNT> ref{};
        std::array<bool, SLOT_COUNT> resolved{};
    };
    std::vector<SizeFonts> sizes = std::vector<SizeFonts>(kMaxSize + 1);

    // Entries stay until release(). An unordered_map keeps references to its elements valid when
    // it grows, and the reference glyph() returns relies on that.
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::vector<Page> pages;
    SDL_Renderer* renderer = nullptr;
    size_t textures_created = 0;

    // The shaped-line cache: a fixed table of entries in least-recently-used order, found through an
    // open-addressing index of their hashes. The whole table, each entry with its kept room, is made on
    // first use, and a miss reuses the evicted entry's string and quads, so neither a hit nor a miss
    // allocates (a line longer than the kept room grows its entry once).
    struct ShapeEntry {
        uint64_t hash = 0;
        int size = 0;
        int outline = 0;
        std::string text;
        ShapedLine line;
        // Neighbours are entry numbers, with -1 at either end of the list.
        int32_t newer = -1, older = -1;  // the recency list
    };
    static constexpr size_t kShapeSlots = 2 * kShapeCacheCapacity;  // a power of two, at most half full
    std::vector<ShapeEntry> shape_entries;                          // made whole on first use
    size_t shape_used = 0;                                          // entries holding a line
    std::vector<int32_t> shape_slots;                               // entry index or -1
    int32_t shape_newest = -1, shape_oldest = -1;

    using FileBytes = std::pair<void*, size_t>;  // SDL_LoadFile's block (nullptr when unreadable) and size
    std::map<std::string, FileBytes> file_bytes;  // font files in memory, by path
    // The outline font is many megabytes and the first text of a start needs it: start() has it read on a
    // thread of its own, and open_file takes the bytes from there instead of reading the file again.
    std::string outline_ahead_path;
    std::future<FileBytes> outline_ahead;

    static FileBytes read_file(const std::string& path) {
        size_t size = 0;
        void* data = SDL_LoadFile(path.c_str(), &size);
        return {data, size};
    }

    ~Impl() { release(false); }

    bool start() {
        if (!files_ready && use_game_defaults) files = FontFiles::game_defaults();
        files_ready = true;
        // start() runs on every font lookup, so this test must hold just once: while the read is
        // pending the future is valid, and once open_file has taken the bytes the path is in
        // file_bytes. A failed read is stored there as a null block, so it is not repeated either.
        if (!files.outline.empty() && !outline_ahead.valid() && file_bytes.count(files.outline) == 0) {
            outline_ahead_path = files.outline;
            outline_ahead = std::async(std::launch::async, [path = outline_ahead_path] {
                const FileBytes bytes = read_file(path);
                SDL_TLSCleanup();  // a missing file's error text: SDL frees it only on threads it made itself
                return bytes;
            });
        }
        if (!ttf_started) {
            // On failure ttf_started stays false, so the next lookup tries again; until then
            // font_for finds nothing and characters have no picture.
            if (TTF_Init() != 0) return false;
            ttf_started = true;
        }
        return true;
    }

    // Frees everything. Textures are destroyed only when asked: after their renderer is gone they are
    // already freed.
    void release(bool destroy_textures) {
        for (Page& p : pages) {
            if (destroy_textures && p.texture != nullptr) SDL_DestroyTexture(p.texture);
            SDL_FreeSurface(p.surface);
        }
        pages.clear();
        renderer = nullptr;
        glyphs.clear();
        shape_entries.clear();
        shape_used = 0;
        shape_slots.clear();
        shape_newest = shape_oldest = -1;
        // Fonts belong to SDL_ttf's FreeType library; after a TTF_Quit elsewhere they are gone already.
        const bool ttf_alive = TTF_WasInit() > 0;
        // Fonts are closed before their bytes are freed further down, because SDL_RWFromConstMem
        // copies nothing and an open face reads straight from the block.
        for (auto& [key, font] : fonts)
            if (font != nullptr && ttf_alive) TTF_CloseFont(font);
        fonts.clear();
        // get() waits for a read still running and takes over its block, which no file_bytes entry
        // owns yet. Once open_file has consumed the future it is no longer valid, so the block is
        // not freed twice.
        if (outline_ahead.valid()) SDL_free(outline_ahead.get().first);
        for (auto& [path, bytes] : file_bytes) SDL_free(bytes.first);
        file_bytes.clear();
        family_names.clear();
        // The resolved slots point at the fonts just closed, so they have to go as well.
        sizes.assign(kMaxSize + 1, SizeFonts{});
        // SDL_ttf counts its TTF_Init calls, so only the one made by start() is given back.
        if (ttf_started && ttf_alive) TTF_Quit();
        ttf_started = false;
        if (use_game_defaults) files_ready = false;
    }

    TTF_Font* open(const std::string& path, int ptsize) {
        if (path.empty() || ptsize <= 0) return nullptr;
        const auto key = std::make_pair(path, ptsize);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        return remember(key, open_file(path, ptsize, 0));
    }

    // Font files are read into memory once and every face and size opens from there: FreeType reading
    // through a file stream seeks so often that opening the bitmap strikes took most of the start-up.
    TTF_Font* open_file(const std::string& path, int ptsize, long index) {
        auto it = file_bytes.find(path);
        if (it == file_bytes.end()) {
            // get() can be called once and may wait for the thread. Storing the bytes at once,
            // even a null block, is what tells start() that this path needs no second read.
            const bool ahead = outline_ahead.valid() && path == outline_ahead_path;
            it = file_bytes.emplace(path, ahead ? outline_ahead.get() : read_file(path)).first;
        }
        if (it->second.first == nullptr) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(it->second.first, static_cast<int>(it->second.second));
        // The 1 gives the stream to SDL_ttf, which closes it with the font or when opening fails.
        // The bytes beneath it still belong to file_bytes and must outlive the font.
        return rw != nullptr ? TTF_OpenFontIndexRW(rw, 1, ptsize, index) : nullptr;
    }

    // Caches an opened font (or the failure to open it) with the settings every face gets.
    TTF_Font* remember(const std::pair<std::string, int>& key, TTF_Font* font) {
        if (font != nullptr) {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            TTF_SetFontKerning(font, 0);
            const char* family = TTF_FontFaceFamilyName(font);
            family_names[font] = family != nullptr ? family : "";
        }
        fonts[key] = font;
        return font;
    }

    // Zen Hei's collection holds a "Sharp" face with hand-tuned bitmaps at some sizes; it is preferred when
    // present and the first face is used otherwise.
    TTF_Font* open_outline(int size) {
        const std::string& path = files.outline;
        if (path.empty()) return nullptr;
        const auto key = std::make_pair(path, size);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = open_file(path, size, 0);
        // Index 2 exists only in a collection of three faces or more, and the family name decides
        // whether it is the wanted one. The face not chosen is closed here, since one font is
        // remembered per path and size.
        if (font != nullptr && TTF_FontFaces(font) >= 3) {
            if (TTF_Font* sharp = open_file(path, size, 2)) {
                const char* family = TTF_FontFaceFamilyName(sharp);
                if (family != nullptr && SDL_strstr(family, "Sharp") != nullptr) {
                    TTF_CloseFont(font);
                    font = sharp;
                } else {
                    TTF_CloseFont(sharp);
                }
            }
        }
        return remember(key, font);
    }

    // A bitmap strike is only used when its ideograph advance is the pixel size it is listed for; every
    // WenQuanYi PCF holds a single strike, which SDL_ttf selects whatever TTF size is asked for.
    TTF_Font* open_strike(const StrikeFile& strike) {
        const auto key = std::make_pair(strike.path, strike.pixel_size);
        // Has to be read before open(), which adds the key itself. The probe below then runs only
        // on the first opening; later calls return the remembered font or the remembered refusal.
        const bool known = fonts.count(key) != 0;
        TTF_Font* font = open(strike.path, strike.pixel_size);
        if (font == nullptr || known) return font;
        int minx, maxx, miny, maxy, adv = 0;
        const bool has_probe = TTF_GlyphIsProvided32(font, kStrikeProbe) != 0 &&
                               TTF_GlyphMetrics32(font, kStrikeProbe, &minx, &maxx, &miny, &maxy, &adv) == 0;
        // TTF_FontDescent is negative below the baseline, so the subtraction gives the height: 10
        // - (-2) = 12. A strike listed as 12 is refused if its ideograph advances 13 or its height
        // is under 12.
        if (!has_probe || adv != strike.pixel_size ||
            TTF_FontAscent(font) - TTF_FontDescent(font) < strike.pixel_size) {
            // The name entry goes too, because a font opened later may get the same address. The
            // null left in `fonts` stops the file from being opened and probed again.
            TTF_CloseFont(font);
            family_names.erase(font);
            fonts[key] = nullptr;
            return nullptr;
        }
        return font;
    }

    // An exact strike wins, then a whole multiple. With the default list size 28 uses the 14-pixel
    // strike doubled, and size 48 tries 16 x 3 before 12 x 4, because a larger strike carries more
    // detail. An empty result sends SLOT_PRIMARY to the outline font.
    FontRef resolve_strike(int size) {
        for (const StrikeFile& s : files.strikes)
            if (s.pixel_size == size)
                if (TTF_Font* f = open_strike(s)) return {f, 1, FontSource::STRIKE};
        // Whole multiples of a strike, the largest dividing strike first.
        std::vector<const StrikeFile*> dividing;
        for (const StrikeFile& s : files.strikes)
            if (s.pixel_size > 0 && size % s.pixel_size == 0 && size / s.pixel_size >= 2)
                dividing.push_back(&s);
        std::sort(dividing.begin(), dividing.end(),
                  [](const StrikeFile* a, const StrikeFile* b) { return a->pixel_size > b->pixel_size; });
        for (const StrikeFile* s : dividing)
            if (TTF_Font* f = open_strike(*s)) return {f, size / s->pixel_size, FontSource::STRIKE};
        return {};
    }

    // Finds the font of one slot for a size and remembers the result. Fonts are opened here on
    // first need, so a slot the chain never reaches costs nothing.
    FontRef slot(int size, Slot which) {
        SizeFonts& sf = sizes[static_cast<size_t>(size)];
        if (sf.resolved[which]) return sf.ref[which];
        FontRef ref;
        switch (which) {
            case SLOT_DESIGNED: {
                const int native = files.designed_pixel_size;
                // With a native size of 12, size 24 opens the font at 12 and doubles its pixels,
                // while size 18 opens it at 18 unscaled. Testing native > 0 first keeps the
                // remainder from dividing by zero.
                if (native > 0 && size % native == 0)
                    ref = {open(files.designed, native), size / native, FontSource::DESIGNED};
                else
                    ref = {open(files.designed, size), 1, FontSource::DESIGNED};
                break;
            }
            case SLOT_PRIMARY:
                ref = resolve_strike(size);
                // Going through slot() shares the outline font with SLOT_OUTLINE, and the
                // reference carries OUTLINE as its source, so callers see what was really used.
                if (ref.font == nullptr) ref = slot(size, SLOT_OUTLINE);
                break;
            case SLOT_UNIFONT:
                ref = {open(files.unifont, size), 1, FontSource::UNIFONT};
                break;
            case SLOT_UPPER:
                ref = {open(files.unifont_upper, size), 1, FontSource::UNIFONT_UPPER};
                break;
            case SLOT_OUTLINE:
                ref = {open_outline(size), 1, FontSource::OUTLINE};
                break;
            case SLOT_COUNT:
                break;
        }
        // The cases above fill in a source even when opening failed; this resets it to NONE.
        if (ref.font == nullptr) ref = {};
        sf.ref[which] = ref;
        sf.resolved[which] = true;
        return ref;
    }

    // The first font of the chain that has the code point.
    FontRef font_for(char32_t cp, int size) {
        if (!start()) return {};
        const bool astral = cp > 0xFFFF;
        // Code points above 0xFFFF try the upper Unifont file first and the others the basic one,
        // but both stay in the chain. A slot without a font is passed over, and an empty result
        // makes glyph() draw a box.
        const Slot chain[] = {SLOT_DESIGNED, SLOT_PRIMARY, astral ? SLOT_UPPER : SLOT_UNIFONT,
                              astral ? SLOT_UNIFONT : SLOT_UPPER, SLOT_OUTLINE};
        for (Slot s : chain) {
            const FontRef ref = slot(size, s);
            if (ref.font != nullptr && TTF_GlyphIsProvided32(ref.font, cp) != 0) return ref;
        }
        return {};
    }

    // The font whose vertical metrics describe the size.
    FontRef metrics_font(int size) {
        if (!start()) return {};
        // No code point is asked for here: a line's ascent and height come from the first font
        // that opens, even if its characters are drawn from others. Lines of one size therefore
        // keep the same height whatever they contain.
        for (Slot s : {SLOT_DESIGNED, SLOT_PRIMARY, SLOT_UNIFONT, SLOT_UPPER, SLOT_OUTLINE}) {
            const FontRef ref = slot(size, s);
            if (ref.font != nullptr) return ref;
        }
        return {};
    }

    bool add_page() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_RGBA32);
        if (s == nullptr) return false;
        // Transparent white, not transparent black: all texels share one colour and differ in
        // alpha alone, so the text colour can come entirely from the draw.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
        Page p;
        p.surface = s;
        pages.push_back(std::move(p));
        return true;
    }

    // Shelf packing with one pixel of gap right of and below every glyph.
    bool place(int w, int h, int& page, Rect2i& where) {
        // An 11 x 12 glyph asks for 12 x 13 and accepts shelves from 13 to 21 high (13 + 6 + 2).
        // `where` leaves the gap out. A glyph too large for a page is refused, and place() then
        // changes nothing.
        const int pw = w + 1, ph = h + 1;
        if (pw > kPageSize || ph > kPageSize) return false;
        for (size_t i = 0; i < pages.size(); ++i) {
            Page& p = pages[i];
            for (Shelf& s : p.shelves) {
                // Shelves much taller than the glyph are left to taller glyphs.
                if (s.h >= ph && s.h <= ph + ph / 2 + 2 && s.x + pw <= kPageSize) {
                    where = {s.x, s.y, w, h};
                    s.x += pw;
                    page = static_cast<int>(i);
                    return true;
                }
            }
            // Before a later page is looked at, this page opens a new shelf if it has the height
            // left, so pages fill in order and a new one is added when none has room.
            if (p.next_y + ph <= kPageSize) {
                p.shelves.push_back({p.next_y, ph, pw});
                where = {0, p.next_y, w, h};
                p.next_y += ph;
                page = static_cast<int>(i);
                return true;
            }
        }
        if (!add_page()) return false;
        Page& p = pages.back();
        p.shelves.push_back({0, ph, pw});
        p.next_y = ph;
        where = {0, 0, w, h};
        page = static_cast<int>(pages.size()) - 1;
        return true;
    }

    bool store(const Bitmap& bmp, Glyph& g) {
        // On a refusal g.page stays -1, so the glyph is not drawn but keeps the advance the caller
        // gave it.
        if (bmp.empty()) return false;
        int page = 0;
        Rect2i r;
        if (!place(bmp.w, bmp.h, page, r)) return false;
        Page& p = pages[static_cast<size_t>(page)];
        SDL_Surface* s = p.surface;
        const uint32_t ink = SDL_MapRGBA(s->format, 255, 255, 255, 255);
        for (int y = 0; y < bmp.h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                    static_cast<ptrdiff_t>(r.y + y) * s->pitch);
            for (int x = 0; x < bmp.w; ++x)
                if (bmp.at(x, y)) row[r.x + x] = ink;
        }
        // With no upload pending the old rectangle is out of date, so it starts afresh from r;
        // otherwise it grows to cover both glyphs until page_texture uploads it.
        p.dirty_rect = p.dirty ? union_rect(p.dirty_rect, r) : r;
        p.dirty = true;
        g.page = page;
        g.src = r;
        return true;
    }

    // Rebuilds a glyph's bitmap from its page, because bitmaps are not kept after store(). The
    // glyph must have a page. store() writes alpha 255 and leaves the rest at 0, so the threshold
    // loses nothing.
    Bitmap read_back(const Glyph& g) const {
        Bitmap bmp;
        bmp.resize(g.src.w, g.src.h);
        const SDL_Surface* s = pages[static_cast<size_t>(g.page)].surface;
        for (int y = 0; y < g.src.h; ++y)
            for (int x = 0; x < g.src.w; ++x) {
                uint32_t px;
                SDL_memcpy(&px,
                           static_cast<const uint8_t*>(s->pixels) +
                               static_cast<ptrdiff_t>(g.src.y + y) * s->pitch +
                               static_cast<ptrdiff_t>(g.src.x + x) * 4,
                           4);
                Uint8 r, gg, b, a;
                SDL_GetRGBA(px, s->format, &r, &gg, &b, &a);
                if (a >= 128) bmp.set(x, y);
            }
        return bmp;
    }

    // A hollow box standing on the baseline, for code points no font has.
    bool make_box(int size, Glyph& g) {
        const FontRef m = metrics_font(size);
        if (m.font == nullptr) return false;
        const int ascent = TTF_FontAscent(m.font) * m.scale;
        if (ascent <= 0) return false;
        // At size 12 with an ascent of 10 the box is 5 wide and 7 high, with a margin of 1 and an
        // advance of 7. The lower limits of 3 and 4 keep it hollow at tiny sizes.
        const int margin = std::max(1, size / 12);
        const int w = std::max(3, (size * 5 + 6) / 12), h = std::max(4, (ascent * 2 + 1) / 3);
        Bitmap box;
        box.resize(w, h);
        for (int x = 0; x < w; ++x) box.set(x, 0), box.set(x, h - 1);
        for (int y = 0; y < h; ++y) box.set(0, y), box.set(w - 1, y);
        g.x = margin;
        g.y = -h;
        g.advance = w + 2 * margin;
        g.source = FontSource::BOX;
        store(box, g);
        return true;
    }

    // Returns the cached glyph or makes it, and fills the atlas on the way, so merely measuring
    // text can add glyphs to a page. Invisible characters are cached too, as an empty glyph with
    // advance 0.
    const Glyph& glyph(char32_t cp, int size, int outline) {
        const uint64_t key = glyph_key(cp, size, outline);
        if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
        Glyph g;
        // An outline glyph is the fill glyph dilated, with the same advance, so both lines keep
        // step. A fill at (1, -10) with outline 2 gives a picture at (-1, -12) that is 4 pixels
        // wider and higher. If the fill has no picture, neither has the outline.
        if (outline > 0) {
            const Glyph fill = glyph(cp, size, 0);
            g = fill;
            g.page = -1;
            g.src = {};
            if (fill.page >= 0) {
                g.x = fill.x - outline;
                g.y = fill.y - outline;
                store(dilate(read_back(fill), outline), g);
            }
        } else if (!is_invisible(cp)) {
            const FontRef f = font_for(cp, size);
            Bitmap bmp;
            int ox = 0, oy = 0, adv = 0;
            if (f.font != nullptr && rasterise(f.font, cp, bmp, ox, oy, adv)) {
                // Offsets and advance grow with the picture: at scale 2, ox 1, oy -9 and advance
                // 12 become 2, -18 and 24.
                g.x = ox * f.scale;
                g.y = oy * f.scale;
                g.advance = adv * f.scale;
                g.source = f.source;
                store(scale_nearest(bmp, f.scale), g);
            } else {
                make_box(size, g);
            }
        }
        return glyphs.emplace(key, g).first->second;
    }

    void shape_into(std::string_view text, int size, int outline, ShapedLine& line) {
        // clear() keeps the vector's capacity, which is what lets a reused cache entry be filled
        // without allocating.
        line.quads.clear();
        double pen = 0.0;
        for (size_t pos = 0; pos < text.size();) {
            const char32_t cp = utf8_decode(text, pos);
            const Glyph& g = glyph(cp, size, outline);
            if (g.page >= 0) line.quads.push_back({g.page, g.src, pen + g.x, static_cast<double>(g.y)});
            pen += g.advance;
        }
        line.advance = pen;
    }

    // The hash covers the whole key, but equal hashes prove nothing: shape_cached still compares
    // size, outline and text.
    static uint64_t shape_hash(std::string_view text, int size, int outline) {
        uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bits
        auto mix = [&h](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
        mix(uint8_t(size & 0xFF));
        mix(uint8_t(size >> 8));
        mix(uint8_t(outline));
        for (const char c : text) mix(uint8_t(c));
        return h;
    }

    // Joins the two neighbours. An entry without a newer neighbour was shape_newest, and one
    // without an older neighbour was shape_oldest, so in those cases the list's ends are moved
    // instead.
    void unlink_entry(int32_t i) {
        ShapeEntry& e = shape_entries[size_t(i)];
        (e.newer >= 0 ? shape_entries[size_t(e.newer)].older : shape_newest) = e.older;
        (e.older >= 0 ? shape_entries[size_t(e.older)].newer : shape_oldest) = e.newer;
        e.newer = e.older = -1;
    }

    // The entry must be out of the list already. In an empty list it becomes both the newest and
    // the oldest.
    void link_newest(int32_t i) {
        ShapeEntry& e = shape_entries[size_t(i)];
        e.newer = -1;
        e.older = shape_newest;
        if (shape_newest >= 0) shape_entries[size_t(shape_newest)].newer = i;
        shape_newest = i;
        if (shape_oldest < 0) shape_oldest = i;
    }

    // Takes the entry out of the index, moving later entries of its probe run back (no tombstones).
    void unindex_entry(int32_t i) {
        // A lookup stops at the first empty slot, so a bare gap would hide entries that had probed
        // past it. Entry i must be in the index with its old hash still stored, or the search for
        // its slot would not end.
        const size_t mask = kShapeSlots - 1;
        size_t hole = size_t(shape_entries[size_t(i)].hash) & mask;
        while (shape_slots[hole] != i) hole = (hole + 1) & mask;
        shape_slots[hole] = -1;
        for (size_t j = (hole + 1) & mask; shape_slots[j] >= 0; j = (j + 1) & mask) {
            const size_t home = size_t(shape_entries[size_t(shape_slots[j])].hash) & mask;
            // The entry at j may fill the hole unless its home lies cyclically in (hole, j].
            const bool stays = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
            // With the hole at 5, an entry at 6 whose home is 6 stays, but one whose home is 5
            // moves back and the hole becomes 6. Around the end, with the hole at 1022 and j = 1,
            // home 1023 stays and home 1022 moves.
            if (stays) continue;
            shape_slots[hole] = shape_slots[j];
            shape_slots[j] = -1;
            hole = j;
        }
    }

    // The reference holds until its entry is reused or release() runs. Once the table is full a
    // later miss may overwrite it, so a caller that needs two lines together copies them. Atlas
    // rectangles are never moved, so a cached line stays correct as pages fill.
    const ShapedLine& shape_cached(std::string_view text, int size, int outline) {
        if (shape_slots.empty()) {
            shape_slots.assign(kShapeSlots, -1);
            shape_entries.resize(kShapeCacheCapacity);
            for (ShapeEntry& e : shape_entries) {
                e.text.reserve(kShapeKeptBytes);
                e.line.quads.reserve(kShapeKeptGlyphs);
            }
            shape_used = 0;
        }
        const uint64_t h = shape_hash(text, size, outline);
        const size_t mask = kShapeSlots - 1;
        size_t slot = size_t(h) & mask;
        for (; shape_slots[slot] >= 0; slot = (slot + 1) & mask) {
            const int32_t i = shape_slots[slot];
            ShapeEntry& e = shape_entries[size_t(i)];
            if (e.hash == h && e.size == size && e.outline == outline && e.text == text) {
                // A hit becomes the newest entry, so lines drawn each frame stay while those
                // unused longest are evicted.
                if (shape_newest != i) {
                    unlink_entry(i);
                    link_newest(i);
                }
                return e.line;
            }
        }
        int32_t i;
        if (shape_used < kShapeCacheCapacity) {
            i = int32_t(shape_used++);
        } else {
            // The evicted entry leaves the list and the index before its hash is overwritten
            // below, because unindex_entry starts from the old hash to find the slot.
            i = shape_oldest;
            unlink_entry(i);
            unindex_entry(i);
            // The free slot found above may have moved: look for one again.
            slot = size_t(h) & mask;
            while (shape_slots[slot] >= 0) slot = (slot + 1) & mask;
        }
        ShapeEntry& e = shape_entries[size_t(i)];
        e.hash = h;
        e.size = size;
        e.outline = outline;
        e.text.assign(text);
        // Shaping may add glyphs and pages but never comes back into this cache, so the slot found
        // above is still free afterwards.
        shape_into(text, size, outline, e.line);
        shape_slots[slot] = i;
        link_newest(i);
        return e.line;
    }

    std::string font_name(const FontRef& ref) const {
        auto it = family_names.find(ref.font);
        return it != family_names.end() ? it->second : std::string();
    }
};

namespace {

// Impl::sizes has kMaxSize + 1 elements and is indexed without a check, so each public call that
// takes a size passes it through here.
int clamp_size(int size) {
    return clamp(size, TextEngine::kMinSize, TextEngine::kMaxSize);
}
int clamp_outline(int outline) {
    return clamp(outline, 0, TextEngine::kMaxOutline);
}

// One decoded character of a paragraph: offset is its first byte within the paragraph, so wrapped
// lines can be cut from the original bytes.
struct MeasuredChar {
    char32_t cp;
    size_t offset;
    int advance;
};

}  // namespace

TextEngine::TextEngine() : impl_(std::make_unique<Impl>()) {
    impl_->use_game_defaults = true;
}

// Marking the files ready keeps start() from replacing them with the game's defaults.
TextEngine::TextEngine(FontFiles files) : impl_(std::make_unique<Impl>()) {
    impl_->files = std::move(files);
    impl_->files_ready = true;
}

TextEngine::~TextEngine() = default;

bool TextEngine::init() {
    return impl_->start();
}

// Destroys the textures too, so it has to run while the renderer last given to page_texture still
// exists. The destructor leaves textures alone.
void TextEngine::shutdown() {
    impl_->release(true);
}

int TextEngine::ascent(int size) {
    const FontRef m = impl_->metrics_font(clamp_size(size));
    return m.font != nullptr ? TTF_FontAscent(m.font) * m.scale : 0;
}

// SDL_ttf reports the descent as a negative number; the sign is turned so that callers get a
// distance: -2 at scale 2 becomes 4. Without a font it is 0, as are the ascent and line height.
int TextEngine::descent(int size) {
    const FontRef m = impl_->metrics_font(clamp_size(size));
    return m.font != nullptr ? -TTF_FontDescent(m.font) * m.scale : 0;
}

int TextEngine::line_height(int size) {
    const FontRef m = impl_->metrics_font(clamp_size(size));
    return m.font != nullptr ? TTF_FontLineSkip(m.font) * m.scale : 0;
}

// Adds up advances exactly as shape_into does, so the width agrees with the shaped line. A newline
// counts 0 and starts no new line; splitting is left to wrap_text.
double TextEngine::text_width(std::string_view utf8, int size) {
    size = clamp_size(size);
    double w = 0.0;
    for (size_t pos = 0; pos < utf8.size();) w += impl_->glyph(utf8_decode(utf8, pos), size, 0).advance;
    return w;
}

const ShapedLine& TextEngine::shape(std::string_view utf8, int size, int outline) {
    return impl_->shape_cached(utf8, clamp_size(size), clamp_outline(outline));
}

// Copies the quads, so unlike the reference from shape() the result outlives later calls.
std::vector<GlyphQuad> TextEngine::shape_line(std::string_view utf8, int size, int outline) {
    return shape(utf8, size, outline).quads;
}

std::vector<std::string> TextEngine::wrap_text(std::string_view text, int size, double max_width) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size = clamp_size(size);
    if (std::isnan(max_width)) max_width = INF;

    std::vector<MeasuredChar> cs;
    auto wrap_paragraph = [&](std::string_view para) {
        cs.clear();
        for (size_t pos = 0; pos < para.size();) {
            const size_t at = pos;
            const char32_t cp = utf8_decode(para, pos);
            cs.push_back({cp, at, impl_->glyph(cp, size, 0).advance});
        }
        const size_t n = cs.size();
        const size_t lines_before = lines.size();
        // Turns a character index into a byte offset; n, one past the last character, stands for
        // the paragraph's end.
        auto bytes_at = [&](size_t i) { return i < n ? cs[i].offset : para.size(); };
        size_t i = 0;
        while (i < n) {
            double w = 0.0;
            size_t end = n, resume = n;
            size_t brk_end = 0, brk_resume = 0;  // last break opportunity; brk_end == 0 means none
            bool skip_leading = false;
            for (size_t j = i; j < n;) {
                const MeasuredChar& c = cs[j];
                if (c.cp == U' ') {
                    size_t k = j;
                    double run = 0.0;
                    while (k < n && cs[k].cp == U' ') run += cs[k++].advance;
                    // Spaces at a break belong to neither line. With advances of 6 and a width of
                    // 15, "ab cd" reaches 12 after "ab" and 18 with the space, so the line ends
                    // before the space and the next starts at "c". Spaces at the end of a
                    // paragraph that still fit are kept.
                    if (j > i) {
                        brk_end = j;
                        brk_resume = k;
                        if (w + run > max_width) {
                            end = j;
                            resume = k;
                            break;
                        }
                    } else if (run > max_width) {
                        // Indentation that does not fit is dropped.
                        skip_leading = true;
                        resume = k;
                        break;
                    }
                    w += run;
                    j = k;
                    continue;
                }
                // Noted before the width test, so the break just ahead of an overflowing character
                // can be used: with ideographs of 12 and a width of 24, the third one overflows
                // and the line ends after two.
                if (j > i && can_break_between(cs[j - 1].cp, c.cp)) {
                    brk_end = j;
                    brk_resume = j;
                }
                // The first character of a line is taken whatever its width, so each pass moves on
                // even when max_width is 0 or negative; "abc" then gives three lines.
                if (j > i && w + c.advance > max_width) {
                    if (brk_end > i) {
                        end = brk_end;
                        resume = brk_resume;
                    } else {
                        end = j;  // one word wider than the line: split it here
                        resume = j;
                    }
                    break;
                }
                w += c.advance;
                ++j;
            }
            if (!skip_leading) lines.emplace_back(para.substr(bytes_at(i), bytes_at(end) - bytes_at(i)));
            i = resume;
        }
        // A paragraph that produced nothing, such as an empty one, still gives one empty line, so
        // blank lines in the text survive.
        if (lines.size() == lines_before) lines.emplace_back();
    };

    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Drops the carriage return of a CR LF ending. The loop also runs for what follows the
        // last newline, so "a\n" gives "a" and an empty line.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        wrap_paragraph(para);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::string TextEngine::ellipsize(std::string_view text, int size, double max_width) {
    std::string out(text);
    ellipsize_in_place(out, size, max_width);
    return out;
}

void TextEngine::ellipsize_in_place(std::string& text, int size, double max_width) {
    size = clamp_size(size);
    if (std::isnan(max_width) || text_width(text, size) <= max_width) return;
    const double ellipsis = impl_->glyph(kEllipsis, size, 0).advance;
    // If even the ellipsis does not fit, the text becomes empty, so the result never exceeds the
    // width.
    if (!(ellipsis <= max_width)) {
        text.clear();
        return;
    }
    // The ellipsis is paid for first. With letters of 6, an ellipsis of 12 and a width of 30,
    // "abcdef" keeps three letters (12 + 18 = 30) and becomes "abc…". cut moves only past whole
    // code points, so no UTF-8 sequence is split.
    double w = ellipsis;
    size_t cut = 0;
    for (size_t pos = 0; pos < text.size();) {
        const char32_t cp = utf8_decode(text, pos);
        w += impl_->glyph(cp, size, 0).advance;
        if (w > max_width) break;
        cut = pos;
    }
    while (cut > 0 && text[cut - 1] == ' ') --cut;
    text.resize(cut);
    utf8_append(text, kEllipsis);
}

// Asks the finished glyph, not the font chain, so it gives BOX when no font could draw the
// character and NONE for invisible ones.
FontSource TextEngine::font_source_for(char32_t cp, int size) {
    return impl_->glyph(cp, clamp_size(size), 0).source;
}

std::string TextEngine::font_name_for(char32_t cp, int size) {
    size = clamp_size(size);
    switch (impl_->glyph(cp, size, 0).source) {
        case FontSource::NONE:
            return {};
        case FontSource::BOX:
            return "box";
        default:
            return impl_->font_name(impl_->font_for(cp, size));
    }
}

int TextEngine::page_count() const {
    return static_cast<int>(impl_->pages.size());
}

// The surface stays the engine's property and is freed by shutdown(), so callers must not free or
// keep it beyond that.
const SDL_Surface* TextEngine::page_surface(int page) const {
    if (page < 0 || page >= page_count()) return nullptr;
    return impl_->pages[static_cast<size_t>(page)].surface;
}

uint8_t TextEngine::atlas_alpha(int page, int x, int y) const {
    const SDL_Surface* s = page_surface(page);
    if (s == nullptr || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    uint32_t px;
    SDL_memcpy(&px, static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return a;
}

// Brings the page's texture up to date and returns it. Glyphs shaped after the call reach the
// texture at the next call, so shape first and fetch the texture before drawing.
SDL_Texture* TextEngine::page_texture(SDL_Renderer* renderer, int page) {
    if (renderer == nullptr || page < 0 || page >= page_count()) return nullptr;
    if (renderer != impl_->renderer) {
        // The old textures stay with the old renderer, which may already have freed them.
        for (Page& p : impl_->pages) p.texture = nullptr;
        impl_->renderer = renderer;
    }
    Page& p = impl_->pages[static_cast<size_t>(page)];
    SDL_Surface* s = p.surface;
    if (p.texture == nullptr) {
        p.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        if (p.texture == nullptr) return nullptr;
        ++impl_->textures_created;
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeNearest);
        // A new texture takes the whole page, which includes any glyphs still waiting in
        // dirty_rect, so the flag is cleared as well.
        SDL_UpdateTexture(p.texture, nullptr, s->pixels, s->pitch);
        p.dirty = false;
    } else if (p.dirty) {
        const Rect2i& d = p.dirty_rect;
        const SDL_Rect rect{d.x, d.y, d.w, d.h};
        // The source pointer starts at the rectangle's first pixel, but the pitch remains that of
        // the whole page, since the rows are read out of the full surface.
        const auto* first = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(d.y) * s->pitch +
                            static_cast<ptrdiff_t>(d.x) * 4;
        SDL_UpdateTexture(p.texture, &rect, first, s->pitch);
        p.dirty = false;
    }
    return p.texture;
}

// Counts textures made over the engine's life; partial updates of an existing texture do not add
// to it, and release() does not reset it.
size_t TextEngine::texture_uploads_created() const {
    return impl_->textures_created;
}

std::vector<std::string> TextEngine::opened_font_files() const {
    std::vector<std::string> out;
    // The map is ordered by path and then by size, so the sizes of one file are neighbours and
    // comparing with the last path added is enough to list it once.
    for (const auto& [key, font] : impl_->fonts)
        if (font != nullptr && (out.empty() || out.back() != key.first)) out.push_back(key.first);
    return out;
}

// Glyphs and surfaces stay, so the next page_texture call uploads whole pages again without
// rasterising anything. It has to run while the textures' renderer still exists.
void TextEngine::drop_textures() {
    for (Page& p : impl_->pages) {
        if (p.texture != nullptr) SDL_DestroyTexture(p.texture);
        p.texture = nullptr;
    }
    impl_->renderer = nullptr;
}

bool TextEngine::render_line_to_surface(SDL_Surface* dst, int x, int y_baseline, std::string_view text,
                                        int size, uint32_t argb, int outline, uint32_t outline_argb) {
    // blend_over expects alpha in the top byte and the rows are written as 32-bit pixels, so other
    // formats are refused before anything is drawn.
    if (dst == nullptr || dst->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    size = clamp_size(size);
    outline = clamp_outline(outline);
    // Both lines are copied, because the second shape() call may reuse the cache entry the first
    // one returned.
    const ShapedLine outline_line = outline > 0 ? shape(text, size, outline) : ShapedLine{};
    const ShapedLine fill_line = shape(text, size, 0);
    if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) != 0) return false;
    // SDL keeps the clip rectangle inside the surface, so testing against it also keeps the writes
    // within the pixel buffer.
    const SDL_Rect clip = dst->clip_rect;
    auto draw = [&](const ShapedLine& line, uint32_t colour) {
        for (const GlyphQuad& q : line.quads) {
            const int qx = x + static_cast<int>(std::lround(q.x));
            const int qy = y_baseline + static_cast<int>(std::lround(q.y));
            for (int j = 0; j < q.src.h; ++j) {
                const int dy = qy + j;
                if (dy < clip.y || dy >= clip.y + clip.h) continue;
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) +
                                                        static_cast<ptrdiff_t>(dy) * dst->pitch);
                for (int i = 0; i < q.src.w; ++i) {
                    const int dx = qx + i;
                    if (dx < clip.x || dx >= clip.x + clip.w) continue;
                    if (atlas_alpha(q.page, q.src.x + i, q.src.y + j) < 128) continue;
                    row[dx] = blend_over(row[dx], colour);
                }
            }
        }
    };
    // The outline goes first: its glyphs are solid shapes that cover the fill's area too, so the
    // fill has to be drawn over them.
    draw(outline_line, outline_argb);
    draw(fill_line, argb);
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
    return true;
}

// Made on the first call and destroyed at program exit, possibly after SDL has gone, so shutdown()
// has to be called earlier for the textures to be destroyed by the engine.
TextEngine& text_engine() {
    static TextEngine engine;
    return engine;
}

}  // namespace wendleby::engine
