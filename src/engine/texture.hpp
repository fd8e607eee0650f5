// Textures: a CPU copy of an image's pixels plus a lazily made GPU copy for the current renderer, the
// run-wide texture cache, and sprite-sheet regions.
//
// Pixel art is always sampled nearest. Whoever draws a TextureRegion must use its exact integer source
// rectangle (SDL_RenderCopy / SDL_RenderCopyF with `src` as is), or, when drawing geometry, the UVs from
// region_uvs(), which are pulled inward by a hair of a texel so nearest sampling never picks a texel of the
// neighbouring cell. Never widen a source rectangle or round UVs outward.
//
// Everything here is for the main thread only (prefetch_textures hands the decoding itself to workers).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace wendleby::engine {

class Texture;
using TextureRef = std::shared_ptr<Texture>;

class Texture {
  public:
    // `rgba` holds w*h pixels, row by row from the top left, each packed 0xRRGGBBAA (the packing of
    // Color::to_rgba8888). Gives nullptr for a non-positive size or a pixel count that does not match.
    static TextureRef from_pixels(int w, int h, const std::vector<uint32_t>& rgba);
    // Copies any surface, converting it to RGBA32; the caller keeps (and frees) `src`. nullptr on failure.
    static TextureRef from_surface(const SDL_Surface* src);
    // A transparent picture of w*h texels meant to be redrawn by the CPU (see writable_pixels). nullptr
    // for a non-positive size.
    static TextureRef make_blank(int w, int h);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // Transparent (0, 0, 0, 0) outside the image.
    Color pixel(int x, int y) const;
    // 0xRRGGBBAA, 0 outside the image.
    uint32_t pixel_rgba8(int x, int y) const;
    // The CPU pixels, SDL_PIXELFORMAT_RGBA32 (bytes R, G, B, A in memory).
    const SDL_Surface* surface() const { return surface_; }

    // Bounding rectangle of the pixels with alpha > 0, or {0, 0, 0, 0} when there are none. Computed once.
    Rect2i used_rect() const;
    // The same, limited to `region` (clamped to the image); absolute image coordinates.
    Rect2i used_rect_in(Rect2i region) const;

    // The GPU copy for `renderer`, made on first use (static, alpha blended, nearest scaling) and kept;
    // asking with another renderer replaces it. nullptr if SDL cannot make it.
    SDL_Texture* gpu(SDL_Renderer* renderer);
    void drop_gpu();
    bool has_gpu() const { return gpu_ != nullptr; }

    // The CPU pixels for writing: bytes R, G, B, A per texel, rows `*pitch` bytes apart. After writing, call
    // mark_changed(); the GPU copy is refreshed the next time gpu() is asked, and only when marked. Do not
    // bake or silhouette a texture that is rewritten: those copies are not redone.
    uint8_t* writable_pixels(int* pitch);
    void mark_changed();
    // How many times the GPU copy was made or refreshed from the CPU pixels.
    size_t gpu_uploads() const { return gpu_uploads_; }

    // A recoloured copy: each texel becomes fn(texel, x, y). Kept on this texture under `key`; asking again
    // with the same key gives the same object back without calling fn (so the key must name the recolour,
    // e.g. "hue:0.35").
    TextureRef baked(const std::string& key, const std::function<Color(Color src, int x, int y)>& fn) const;
    // Every pixel with alpha > 0 turned white, alpha kept (hit flashes drawn over a sprite). Kept.
    TextureRef white_silhouette() const;

    bool save_png(const std::string& path) const;

    // Drawing under a colour multiplier above 1 takes the renderer a second, additive pass, and any
    // multiplier the software blit's slower modulating path. A texture that keeps tinted copies is drawn
    // under an over-bright multiplier from a copy with the whole colour folded in, in one plain pass; the
    // last few copies are kept. Meant for pictures drawn under a steady tint (the landscape's season),
    // not under one that changes every frame.
    void set_keeps_tinted_copies(bool on) { keeps_tinted_copies_ = on; }
    bool keeps_tinted_copies() const { return keeps_tinted_copies_; }
    // The copy for a colour multiplier given as its clamped part `mod` and its excess over 1 `add` (bytes
    // out of 255, channels R, G, B): each channel v becomes min(255, v * mod / 255 + v * add / 255), each
    // product truncated, which is what the two passes leave over an opaque texel (a translucent texel or
    // alpha multiplier may come out one step apart). Alpha is kept. Kept by multiplier.
    TextureRef tinted(const uint8_t mod[3], const uint8_t add[3]) const;

  private:
    explicit Texture(SDL_Surface* owned_rgba32);
    Rect2i scan_used(Rect2i area) const;

    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpu_renderer_ = nullptr;
    bool changed_ = false;
    size_t gpu_uploads_ = 0;
    mutable std::optional<Rect2i> used_rect_;
    mutable std::map<std::string, TextureRef, std::less<>> baked_;
    mutable TextureRef silhouette_;
    struct Tinted {
        uint64_t key = 0;  // the mod bytes then the add bytes
        TextureRef copy;
    };
    static constexpr size_t MAX_TINTED = 6;
    bool keeps_tinted_copies_ = false;
    mutable std::vector<Tinted> tinted_;  // the most recently used last

    // Links of the list of live textures, walked by drop_all_gpu_textures().
    Texture* prev_live_ = nullptr;
    Texture* next_live_ = nullptr;
    friend void drop_all_gpu_textures();
    friend TextureRef load_texture_file(std::string_view file_path);
};

// Releases the GPU copy of every live texture. Call before destroying a renderer: SDL frees a renderer's
// textures with it, and a texture still holding one would later free it a second time.
void drop_all_gpu_textures();

// A linear two-colour gradient image: each pixel (at its centre, in coordinates normalised to 0..1) is
// projected onto the line from `from_uv` to `to_uv`; 0 gives `from`, 1 gives `to`, clamped beyond.
TextureRef make_gradient_texture(int width, int height, Color from, Color to, Vec2 from_uv = {0, 0},
                                 Vec2 to_uv = {1, 0});

// The run-wide texture cache. `path` is a resource path ("assets/ui/cursor_pixel.png"), resolved through
// resource_path(). Loads and misses alike are kept for the run: a missing or unreadable file gives nullptr
// every time without going back to the disk.
TextureRef load_texture(std::string_view path);
// The same cache, for a path already on the file system (tools and tests).
TextureRef load_texture_file(std::string_view file_path);
// Starts reading and decoding these resource paths on worker threads and returns at once, so that pictures
// a start needs are ready by the time they are asked for. load_texture() then waits for the file's decode
// (if it is still running) and gives the same texture, or the same kept miss, as reading it there would.
// Paths already cached or already prefetched are skipped. The texture itself is still made on the calling
// thread, when first asked for; a prefetched file never asked for is freed by clear_texture_cache().
void prefetch_textures(const std::vector<std::string_view>& paths);
// True when `path` loads as a texture (loading it into the cache if it was not there).
bool texture_exists(std::string_view path);
// Forgets every cached texture and miss; textures still held elsewhere stay alive.
void clear_texture_cache();
// Entries in the cache, misses included (a prefetched file counts once it has been asked for).
size_t texture_cache_size();
// How many times the cache has read a file since the program started (not reset by clear_texture_cache).
size_t texture_load_attempts();

// A rectangle of a texture, in texels.
struct TextureRegion {
    TextureRef texture;
    Rect2i src;
};

// `rect` clamped to the texture (an empty rectangle when they do not overlap or the texture is null).
TextureRegion region(TextureRef texture, Rect2i rect);
// `count` cells of a sheet of cell_w x cell_h cells, starting at (first_col, row) and read left to right,
// carrying on at the start of the next row after the last whole column. Stops early at the end of the sheet;
// empty for a null texture, a non-positive cell size or a start cell outside the sheet.
std::vector<TextureRegion> grid_regions(TextureRef texture, int cell_w, int cell_h, int row, int first_col,
                                        int count);
// u0, v0, u1, v1 of the region in 0..1, each edge pulled inward by 1/512 of a texel. All zero for an empty
// region or a null texture.
void region_uvs(const TextureRegion& region, float out[4]);

}  // namespace wendleby::engine
