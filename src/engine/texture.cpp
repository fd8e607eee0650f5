/*
 * Keeps pictures as RGBA32 surfaces in main memory, uploads them to a renderer on demand and
 * derives recoloured copies from them. File loads go through one process-wide cache:
 * prefetch_textures hands the decoding to workers, load_texture_file collects that result or
 * decodes on the spot, and the Texture object is built on the calling thread. The split matters
 * because making or destroying a Texture edits an unlocked global list, the one
 * drop_all_gpu_textures walks. Writes to the CPU pixels must be followed by mark_changed, which
 * makes the next gpu() call upload again and drops the bounds and tints taken from the old pixels.
 */
#include "engine/texture.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/files.hpp"
#include "engine/worker_pool.hpp"

namespace wendleby::engine {

namespace {

// Head of the doubly linked list of live textures. The links sit inside the textures and own
// nothing; there is no lock, so textures must be made and destroyed on one thread.
Texture* g_live_head = nullptr;

// Does no bounds check, so callers must clamp first. Rows are stepped by pitch, which may be
// larger than w * 4, and the row offset is widened before multiplying so a large surface cannot
// overflow int.
uint8_t* texel_at(SDL_Surface* s, int x, int y) {
    return static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + x * 4;
}

// Writes byte by byte, so the memory order is R, G, B, A whatever the machine's endianness:
// 0x11223344 is stored as 11 22 33 44.
void put_rgba8(uint8_t* p, uint32_t rgba) {
    p[0] = static_cast<uint8_t>(rgba >> 24);
    p[1] = static_cast<uint8_t>(rgba >> 16);
    p[2] = static_cast<uint8_t>(rgba >> 8);
    p[3] = static_cast<uint8_t>(rgba);
}

SDL_Surface* new_rgba32(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}

// Cuts a rectangle to a w by h picture. {-3, 0, 10, 5} in a picture 8 wide gives x0 = 0 and x1 =
// 7, hence width 7. The lower limit of each end edge is the start edge, so a negative size or a
// rectangle wholly outside yields size 0, not a negative one.
Rect2i clamp_to(Rect2i r, int w, int h) {
    const int x0 = clamp(r.x, 0, w), y0 = clamp(r.y, 0, h);
    // Widened so a huge rectangle cannot overflow its end edge.
    const int x1 = static_cast<int>(clamp<int64_t>(int64_t(r.x) + r.w, x0, w));
    const int y1 = static_cast<int>(clamp<int64_t>(int64_t(r.y) + r.h, y0, h));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Takes ownership of the surface, which must be non-null and already RGBA32, since the other
// methods read four bytes per texel unchecked. The new texture is put at the front of the live
// list.
Texture::Texture(SDL_Surface* owned_rgba32) : surface_(owned_rgba32) {
    next_live_ = g_live_head;
    if (g_live_head) g_live_head->prev_live_ = this;
    g_live_head = this;
}

// Unlinks this texture so that drop_all_gpu_textures cannot reach it afterwards. The head moves on
// when this was the first entry; the neighbours' links are patched whether or not they exist.
Texture::~Texture() {
    drop_gpu();
    if (prev_live_) prev_live_->next_live_ = next_live_;
    if (next_live_) next_live_->prev_live_ = prev_live_;
    if (g_live_head == this) g_live_head = next_live_;
    SDL_FreeSurface(surface_);
}

TextureRef Texture::from_pixels(int w, int h, const std::vector<uint32_t>& rgba) {
    // The product is formed in size_t, because w * h in int could overflow and match a wrong
    // count.
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return nullptr;
    SDL_Surface* s = new_rgba32(w, h);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) put_rgba8(texel_at(s, x, y), rgba[static_cast<size_t>(y) * w + x]);
    return TextureRef(new Texture(s));
}

TextureRef Texture::from_surface(const SDL_Surface* src) {
    if (!src || src->w <= 0 || src->h <= 0) return nullptr;
    // SDL_ConvertSurfaceFormat only reads the source, but its signature is not const.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(src), SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    return TextureRef(new Texture(s));
}

TextureRef Texture::make_blank(int w, int h) {
    SDL_Surface* s = new_rgba32(w, h);  // SDL clears a new surface to zero: transparent black
    if (!s) return nullptr;
    return TextureRef(new Texture(s));
}

uint8_t* Texture::writable_pixels(int* pitch) {
    if (pitch) *pitch = surface_->pitch;
    return static_cast<uint8_t*>(surface_->pixels);
}

// Setting the flag is harmless when there is no GPU copy yet: gpu() uploads everything on creation
// and clears it. Tinted copies already handed out stay alive with their holders, showing the old
// pixels.
void Texture::mark_changed() {
    changed_ = true;
    used_rect_.reset();
    tinted_.clear();  // made from the old pixels
}

uint32_t Texture::pixel_rgba8(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    const uint8_t* p = texel_at(surface_, x, y);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return Color::transparent();
    const uint8_t* p = texel_at(surface_, x, y);
    return Color::rgba8(p[0], p[1], p[2], p[3]);
}

// Expects an area already inside the picture.
Rect2i Texture::scan_used(Rect2i area) const {
    // The bounds start inverted, so the first visible texel sets all four. For {2, 3, 4, 5} they
    // begin at x0 = 6, x1 = 1; a lone texel at (4, 5) ends as {4, 5, 1, 1}, while with none x1
    // stays below x0 and the result is empty.
    int x0 = area.x + area.w, y0 = area.y + area.h, x1 = area.x - 1, y1 = area.y - 1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (texel_at(surface_, x, y)[3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Rect2i Texture::used_rect() const {
    if (!used_rect_) used_rect_ = scan_used({0, 0, width(), height()});
    return *used_rect_;
}

Rect2i Texture::used_rect_in(Rect2i region) const {
    // Clamped because scan_used reads texels unchecked. Unlike used_rect, the result is not kept,
    // so each call scans again.
    const Rect2i area = clamp_to(region, width(), height());
    return area.empty() ? Rect2i{} : scan_used(area);
}

SDL_Texture* Texture::gpu(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    if (gpu_ && gpu_renderer_ == renderer) {
        if (changed_) {
            SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch);
            changed_ = false;
            ++gpu_uploads_;
        }
        return gpu_;
    }
    // The old copy goes before the new one is tried, so a failure below leaves no copy at all and
    // the next call starts afresh.
    drop_gpu();
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width(), height());
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, surface_->pixels, surface_->pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    changed_ = false;
    ++gpu_uploads_;
    gpu_ = t;
    gpu_renderer_ = renderer;
    return gpu_;
}

// Clears both pointers, so calling it twice is harmless. The changed flag can stay as it is, since
// the next gpu() call builds a full new copy.
void Texture::drop_gpu() {
    if (gpu_) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpu_renderer_ = nullptr;
}

void drop_all_gpu_textures() {
    for (Texture* t = g_live_head; t; t = t->next_live_) t->drop_gpu();
}

TextureRef Texture::baked(const std::string& key,
                          const std::function<Color(Color src, int x, int y)>& fn) const {
    // A known key is answered before fn is looked at, so an empty fn is accepted for a copy that
    // already exists. Failures are not stored and will be tried again.
    if (auto it = baked_.find(key); it != baked_.end()) return it->second;
    if (!fn) return nullptr;
    SDL_Surface* s = new_rgba32(width(), height());
    if (!s) return nullptr;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) put_rgba8(texel_at(s, x, y), fn(pixel(x, y), x, y).to_rgba8888());
    TextureRef out(new Texture(s));
    baked_.emplace(key, out);
    return out;
}

TextureRef Texture::white_silhouette() const {
    if (silhouette_) return silhouette_;
    SDL_Surface* s = new_rgba32(width(), height());
    if (!s) return nullptr;
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            const uint8_t a = texel_at(surface_, x, y)[3];
            // Fully transparent texels stay (0, 0, 0, 0) so nothing white can creep in at the edges.
            put_rgba8(texel_at(s, x, y), a > 0 ? 0xffffff00u | a : 0u);
        }
    }
    silhouette_ = TextureRef(new Texture(s));
    return silhouette_;
}

// Both arrays must hold three bytes. The copies form a short list ordered by last use, searched
// from the front.
TextureRef Texture::tinted(const uint8_t mod[3], const uint8_t add[3]) const {
    // Packs six bytes into one number: mod {255, 128, 0} with add {16, 0, 0} gives 0xff8000100000.
    // Different multipliers therefore cannot share a key.
    uint64_t key = 0;
    for (int c = 0; c < 3; ++c) key = (key << 8) | mod[c];
    for (int c = 0; c < 3; ++c) key = (key << 8) | add[c];
    for (size_t i = 0; i < tinted_.size(); ++i) {
        if (tinted_[i].key != key) continue;
        // Moves the hit to the back and keeps the others in order: using A in [A, B, C] gives [B,
        // C, A].
        std::rotate(tinted_.begin() + long(i), tinted_.begin() + long(i) + 1, tinted_.end());
        return tinted_.back().copy;
    }
    SDL_Surface* s = new_rgba32(width(), height());
    if (!s) return nullptr;
    // One table per channel replaces two divisions per texel channel. With mod 255 and add 128, v
    // = 100 gives 100 + 50 = 150, and v = 200 gives 200 + 100, held at 255.
    uint8_t lut[3][256];
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v) lut[c][v] = static_cast<uint8_t>(std::min(255, v * mod[c] / 255 + v * add[c] / 255));
    for (int y = 0; y < height(); ++y) {
        const uint8_t* in = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
        uint8_t* out = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < width(); ++x, in += 4, out += 4) {
            out[0] = lut[0][in[0]];
            out[1] = lut[1][in[1]];
            out[2] = lut[2][in[2]];
            out[3] = in[3];
        }
    }
    // The front entry is the one unused for longest. Dropping it before the push keeps the list
    // within MAX_TINTED; a copy still held elsewhere survives.
    if (tinted_.size() >= MAX_TINTED) tinted_.erase(tinted_.begin());
    tinted_.push_back({key, TextureRef(new Texture(s))});
    return tinted_.back().copy;
}

bool Texture::save_png(const std::string& path) const {
    return IMG_SavePNG(surface_, path.c_str()) == 0;
}

// ---------------------------------------------------------------------------------------------------------
// The texture cache.

namespace {

// Reads a picture file and converts it to RGBA32; nullptr when it is missing or unreadable. Any thread may
// call it: SDL_image decodes into a surface of its own, and converting one surface into another touches
// nothing shared.
SDL_Surface* decode_rgba32(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* s = loaded->w > 0 && loaded->h > 0
                         ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)
                         : nullptr;
    // The conversion yields a separate surface, so the loaded one is freed whether or not it
    // succeeded.
    SDL_FreeSurface(loaded);
    return s;
}

// A decode running ahead on a worker: `surface` is written by the task and read only after waiting on it.
struct Prefetch {
    WorkerPool::TaskId task = 0;
    // The slot is shared by the task and the map entry, so it exists for as long as either may
    // touch it.
    std::shared_ptr<SDL_Surface*> surface;
};

struct CacheState {
    std::unordered_map<std::string, TextureRef> entries;  // nullptr marks a file that would not load
    std::unordered_map<std::string, Prefetch> prefetched;  // decoding or decoded, not yet asked for
    std::unique_ptr<WorkerPool> decoders;                  // made by the first prefetch
    size_t attempts = 0;

    // The decoded surface of a prefetched file, waiting for its task first; the entry is gone after.
    SDL_Surface* take(std::unordered_map<std::string, Prefetch>::iterator it) {
        // Waiting first is what makes the read of the slot valid: the worker may still be writing
        // it. The exchange then hands the surface to the caller, who must free it or give it to a
        // Texture, and erasing comes last because it invalidates `it`.
        decoders->wait(it->second.task);
        SDL_Surface* s = std::exchange(*it->second.surface, nullptr);
        prefetched.erase(it);
        return s;
    }
    void drop_prefetched() {
        while (!prefetched.empty()) SDL_FreeSurface(take(prefetched.begin()));
    }
    // Drains while the pool still exists, since take() waits on it; decoded surfaces nobody asked
    // for are freed here.
    ~CacheState() { drop_prefetched(); }
};

CacheState& cache() {
    static CacheState state;
    return state;
}

}  // namespace

void prefetch_textures(const std::vector<std::string_view>& paths) {
    CacheState& c = cache();
    IMG_Init(IMG_INIT_PNG);  // once, here, rather than racing inside the first decodes
    for (std::string_view path : paths) {
        // The resolved path is the key, as in load_texture, so a later load finds this entry. A
        // path listed twice is skipped the second time.
        std::string file = resource_path(path);
        if (c.entries.count(file) != 0 || c.prefetched.count(file) != 0) continue;
        if (!c.decoders) {
            const unsigned cores = std::thread::hardware_concurrency();
            // Leaves one core for the calling thread and stays within 1 to 4 workers: 8 cores give
            // 4, 2 give 1, and an unknown count of 0 also gives 1.
            c.decoders = std::make_unique<WorkerPool>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u));
        }
        // Counted here, when the read is queued; load_texture_file does not count it again on
        // collecting it.
        ++c.attempts;
        auto surface = std::make_shared<SDL_Surface*>(nullptr);
        const WorkerPool::TaskId task = c.decoders->submit([surface, file] {
            *surface = decode_rgba32(file);
            SDL_TLSCleanup();  // the error text of a failed decode: SDL frees it only on threads it made itself
        });
        // The task captured its own copy of `file`, so the string can be moved into the map now.
        c.prefetched.emplace(std::move(file), Prefetch{task, std::move(surface)});
    }
}

TextureRef load_texture_file(std::string_view file_path) {
    CacheState& c = cache();
    std::string key(file_path);
    if (auto it = c.entries.find(key); it != c.entries.end()) return it->second;
    SDL_Surface* decoded = nullptr;
    if (auto it = c.prefetched.find(key); it != c.prefetched.end()) {
        decoded = c.take(it);
    } else {
        ++c.attempts;
        decoded = decode_rgba32(key);
    }
    TextureRef tex = decoded ? TextureRef(new Texture(decoded)) : nullptr;
    // A null result is stored too, which is what stops a missing file from being read again.
    c.entries.emplace(std::move(key), tex);
    return tex;
}

TextureRef load_texture(std::string_view path) {
    return load_texture_file(resource_path(path));
}

bool texture_exists(std::string_view path) {
    return load_texture(path) != nullptr;
}

void clear_texture_cache() {
    // May block, since each decode still running is waited for before its surface is freed.
    cache().drop_prefetched();
    cache().entries.clear();
}

size_t texture_cache_size() {
    return cache().entries.size();
}

size_t texture_load_attempts() {
    return cache().attempts;
}

// ---------------------------------------------------------------------------------------------------------
// Regions.

TextureRegion region(TextureRef texture, Rect2i rect) {
    if (!texture) return {nullptr, {}};
    // Computed before `texture` is moved into the result, as its size is still needed.
    const Rect2i src = clamp_to(rect, texture->width(), texture->height());
    return {std::move(texture), src};
}

std::vector<TextureRegion> grid_regions(TextureRef texture, int cell_w, int cell_h, int row, int first_col,
                                        int count) {
    std::vector<TextureRegion> out;
    if (!texture || cell_w <= 0 || cell_h <= 0 || row < 0 || first_col < 0 || count <= 0) return out;
    // Whole cells only; a partial column or row at the edge is left out.
    const int cols = texture->width() / cell_w, rows = texture->height() / cell_h;
    if (first_col >= cols) return out;
    const int64_t total = int64_t(cols) * rows;
    // Cells are numbered row by row. A 64x32 sheet of 16x16 cells has 4 columns; from row 0,
    // column 3, a count of 3 covers numbers 3, 4, 5, at texels (48, 0), (0, 16), (16, 16). The
    // 64-bit numbers keep a huge row or count from overflowing, and a row past the end gives no
    // cells.
    const int64_t first = int64_t(row) * cols + first_col;
    for (int64_t i = first; i < first + count && i < total; ++i) {
        const int c = static_cast<int>(i % cols), r = static_cast<int>(i / cols);
        out.push_back({texture, {c * cell_w, r * cell_h, cell_w, cell_h}});
    }
    return out;
}

void region_uvs(const TextureRegion& region, float out[4]) {
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    if (!region.texture || region.src.empty()) return;
    constexpr double kInset = 1.0 / 512.0;
    const double w = region.texture->width(), h = region.texture->height();
    const Rect2i& s = region.src;
    // For s.x = 16 in a picture 64 wide, u0 is about 0.25003 rather than 0.25.
    out[0] = static_cast<float>((s.x + kInset) / w);
    out[1] = static_cast<float>((s.y + kInset) / h);
    out[2] = static_cast<float>((s.x + s.w - kInset) / w);
    out[3] = static_cast<float>((s.y + s.h - kInset) / h);
}

TextureRef make_gradient_texture(int width, int height, Color from, Color to, Vec2 from_uv, Vec2 to_uv) {
    if (width <= 0 || height <= 0) return nullptr;
    const Vec2 axis = to_uv - from_uv;
    const double len2 = axis.length_squared();
    // Drawn straight into the picture's own pixels: no copy of the whole picture on the way.
    TextureRef picture = Texture::make_blank(width, height);
    if (!picture) return nullptr;
    int pitch = 0;
    uint8_t* pixels = picture->writable_pixels(&pitch);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 uv{(x + 0.5) / width, (y + 0.5) / height};
            // Projects the pixel centre on the axis. Four pixels wide with the default axis gives
            // t = 0.125, 0.375, 0.625, 0.875, so the end colours are approached but not reached.
            // Equal end points give a zero-length axis, and the whole picture takes `from` instead
            // of dividing by zero.
            const double t = len2 > 0.0 ? clamp((uv - from_uv).dot(axis) / len2, 0.0, 1.0) : 0.0;
            put_rgba8(pixels + ptrdiff_t(y) * pitch + ptrdiff_t(x) * 4, lerp(from, to, float(t)).to_rgba8888());
        }
    }
    picture->mark_changed();
    return picture;
}

}  // namespace wendleby::engine
