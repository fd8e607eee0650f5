/*
 * Draws textures as single sprites, as frame animations and as grids of tiles. An animated sprite
 * plays clips from a SpriteFrames object: advance() moves the frame and its progress from 0 to 1,
 * and _draw() looks up the region for that frame. A tile layer holds its cells under row and
 * column and draws them one by one or, when baked, as one picture that baked_texture() composes
 * when it is first needed. The pictures are cached by atlases and tint, so a change to either
 * picks or makes another picture, while changes to cells, cell sizes or resolution must throw them
 * all away.
 */
#include "engine/sprite.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wendleby::engine {

namespace {
// Frame lengths like 1/60 s do not add up exactly: a frame boundary this close counts as reached.
constexpr double TIME_EPSILON = 1e-9;
}  // namespace

// --- Sprite ---

void Sprite::set_texture(TextureRef t) {
    texture_ = std::move(t);
    queue_redraw();
}

// An empty region_ stands for the whole texture. With no texture either, the empty region is
// returned.
Rect2i Sprite::region() const {
    if (!region_.empty() || !texture_) return region_;
    return {0, 0, texture_->width(), texture_->height()};
}

Rect2 Sprite::rect() const {
    const Rect2i r = region();
    Vec2 pos = offset_;
    // Half the size is rounded down, so a region 15 wide moves left by 7 and a whole offset stays
    // whole.
    if (centered_) pos -= Vec2{std::floor(r.w / 2.0), std::floor(r.h / 2.0)};
    return {pos, {double(r.w), double(r.h)}};
}

void Sprite::_draw(Canvas& canvas) {
    if (!texture_) return;
    canvas.draw_texture_rect_region(texture_, rect(), region(), Color::white(), flip_h_, flip_v_);
}

// --- SpriteFrames ---

void SpriteFrames::add_clip(const std::string& name, double fps, bool loop) {
    // A name already in use keeps its frames and only gets the new speed and loop setting.
    Clip& c = clips_[name];
    c.fps = fps;
    c.loop = loop;
}

void SpriteFrames::add_frame(const std::string& clip, TextureRegion frame, double duration) {
    Clip& c = clips_[clip];
    c.frames.push_back(std::move(frame));
    // advance() divides by the duration, so zero and negative ones become 1. It is a multiple of
    // the clip's frame time: 2 at 10 fps lasts 0.2 s.
    c.durations.push_back(duration > 0 ? duration : 1.0);
}

const SpriteFrames::Clip* SpriteFrames::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

int SpriteFrames::frame_count(const std::string& name) const {
    const Clip* c = clip(name);
    return c ? static_cast<int>(c->frames.size()) : 0;
}

std::vector<std::string> SpriteFrames::clip_names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : clips_) out.push_back(k);
    return out;
}

// An unknown name creates an empty clip, which clip() then finds with no frames in it.
void SpriteFrames::set_fps(const std::string& clip, double fps) { clips_[clip].fps = fps; }
void SpriteFrames::set_loop(const std::string& clip, bool loop) { clips_[clip].loop = loop; }

// --- AnimatedSprite ---

void AnimatedSprite::set_frames(SpriteFramesRef frames) {
    frames_ = std::move(frames);
    frame_ = 0;
    progress_ = 0;
    queue_redraw();
}

// An empty name means the current clip. If the clip does not change, the frame and progress stay
// where they are and from_end has no effect; only the speed is set and playing goes on.
void AnimatedSprite::play(const std::string& clip, double custom_speed, bool from_end) {
    const std::string name = clip.empty() ? animation_ : clip;
    custom_speed_ = custom_speed;
    if (name != animation_) {
        animation_ = name;
        frame_ = 0;
        progress_ = 0;
        if (from_end && frames_) {
            frame_ = std::max(0, frames_->frame_count(name) - 1);
            // Backward play runs progress down to 0, so starting at 1 gives the last frame its
            // full time.
            progress_ = 1.0;
        }
        frame_changed.emit();
        queue_redraw();
    }
    playing_ = true;
}

void AnimatedSprite::stop() {
    playing_ = false;
    frame_ = 0;
    progress_ = 0;
    queue_redraw();
}

// Unlike play(), this leaves playing_ as it was and emits no frame_changed.
void AnimatedSprite::set_animation(const std::string& clip) {
    if (clip == animation_) return;
    animation_ = clip;
    frame_ = 0;
    progress_ = 0;
    queue_redraw();
}

void AnimatedSprite::set_frame(int f) { set_frame_and_progress(f, 0.0); }

void AnimatedSprite::set_frame_and_progress(int f, double progress) {
    const int n = frames_ ? frames_->frame_count(animation_) : 0;
    frame_ = n > 0 ? clamp(f, 0, n - 1) : 0;
    progress_ = clamp(progress, 0.0, 1.0);
    queue_redraw();
}

const TextureRegion* AnimatedSprite::current_region() const {
    if (!frames_) return nullptr;
    const SpriteFrames::Clip* c = frames_->clip(animation_);
    if (!c || c->frames.empty()) return nullptr;
    return &c->frames[size_t(clamp(frame_, 0, int(c->frames.size()) - 1))];
}

void AnimatedSprite::advance(double delta) {
    if (!playing_ || !frames_) return;
    const SpriteFrames::Clip* c = frames_->clip(animation_);
    if (!c || c->frames.empty()) return;
    // The sign of the product picks the direction: 10 fps with a scale of 1 and a custom speed of
    // -1 gives -10, which plays backward at 0.1 s a frame.
    const double speed = c->fps * speed_scale_ * custom_speed_;
    if (speed == 0.0) return;
    const int n = int(c->frames.size());
    // At 10 fps with durations of 1, a delta of 0.25 from the start of frame 0 uses 0.1 on each of
    // frames 0 and 1 and leaves frame 2 at progress 0.5. The guard ends the walk after 10000
    // boundaries in one call.
    double remaining = delta;
    // Walk frame boundaries exactly, so a long delta crosses several frames.
    for (int guard = 0; remaining > 0.0 && guard < 10000; ++guard) {
        const double dur = c->durations[size_t(frame_)];
        const double rate = std::fabs(speed) / dur;  // progress per second in this frame
        if (speed > 0) {
            const double need = (1.0 - progress_) / rate;
            if (remaining < need - TIME_EPSILON) {
                progress_ += remaining * rate;
                // Skips the redraw at the end of the loop, since progress within a frame does not
                // change the picture.
                break;
            }
            // This can come out a hair below zero when the boundary was reached within
            // TIME_EPSILON; the loop condition then ends the walk.
            remaining -= need;
            if (frame_ + 1 < n) {
                ++frame_;
                progress_ = 0.0;
                frame_changed.emit();
            } else if (c->loop) {
                frame_ = 0;
                progress_ = 0.0;
                animation_looped.emit();
                frame_changed.emit();
            } else {
                // The last frame stays on show. The state is settled before the signal goes out,
                // so a handler can start another clip, and returning at once keeps the rest of the
                // delta from being spent on it.
                progress_ = 1.0;
                playing_ = false;
                queue_redraw();
                animation_finished.emit();
                return;
            }
        } else {
            // Mirrors the forward case: progress counts down to 0, and the frame before is entered
            // at 1.
            const double need = progress_ / rate;
            if (remaining < need - TIME_EPSILON) {
                progress_ -= remaining * rate;
                break;
            }
            remaining -= need;
            if (frame_ > 0) {
                --frame_;
                progress_ = 1.0;
                frame_changed.emit();
            } else if (c->loop) {
                frame_ = n - 1;
                progress_ = 1.0;
                animation_looped.emit();
                frame_changed.emit();
            } else {
                progress_ = 0.0;
                playing_ = false;
                queue_redraw();
                animation_finished.emit();
                return;
            }
        }
        queue_redraw();
    }
}

void AnimatedSprite::_draw(Canvas& canvas) {
    const TextureRegion* r = current_region();
    if (!r || !r->texture) return;
    Vec2 pos = offset_;
    if (centered_) pos -= Vec2{std::floor(r->src.w / 2.0), std::floor(r->src.h / 2.0)};
    canvas.draw_texture_rect_region(r->texture, Rect2(pos, {double(r->src.w), double(r->src.h)}), r->src,
                                    Color::white(), flip_h_, flip_v_);
}

// --- TileLayer ---

void TileLayer::set_source(int id, TextureRef atlas, int cell_w, int cell_h) {
    if (id < 0) return;
    // The table grows up to the id: setting id 3 in an empty layer makes four entries, with 0 to 2
    // left at their defaults.
    if (static_cast<size_t>(id) >= sources_.size()) sources_.resize(static_cast<size_t>(id) + 1);
    sources_[static_cast<size_t>(id)] = {std::move(atlas), std::max(1, cell_w), std::max(1, cell_h)};
    // find_composed() compares atlases and tint but not cell sizes, so it could not tell that the
    // old pictures no longer match.
    drop_composed();
    queue_redraw();
}

// Drops no composed pictures: they are matched by atlas, so going back to an earlier atlas can
// find its picture still there.
void TileLayer::set_source_texture(int id, TextureRef atlas) {
    if (id < 0 || static_cast<size_t>(id) >= sources_.size()) return;
    sources_[static_cast<size_t>(id)].atlas = std::move(atlas);
    queue_redraw();
}

const TextureRef& TileLayer::source_texture(int id) const {
    static const TextureRef none;
    if (id < 0 || static_cast<size_t>(id) >= sources_.size()) return none;
    return sources_[static_cast<size_t>(id)].atlas;
}

void TileLayer::set_cell(int x, int y, int source, int atlas_x, int atlas_y) {
    // The key is row first, then column, so loops over the cells read x from pos.second and y from
    // pos.first.
    cells_[{y, x}] = {source, atlas_x, atlas_y};
    drop_composed();
    queue_redraw();
}

void TileLayer::erase_cell(int x, int y) {
    if (cells_.erase({y, x})) {
        drop_composed();
        queue_redraw();
    }
}

void TileLayer::clear() {
    cells_.clear();
    drop_composed();
    queue_redraw();
}

TileLayer::Cell TileLayer::cell_at(int x, int y) const {
    auto it = cells_.find({y, x});
    return it == cells_.end() ? Cell{} : it->second;
}

std::pair<int, int> TileLayer::cell(int x, int y) const {
    const Cell c = cell_at(x, y);
    return {c.atlas_x, c.atlas_y};
}

// Source 0 alone sets the grid. With cells of 16 and a tile_scale_ of 2, cell (3, 1) starts at
// (96, 32); with no sources, cells count as 16 by 16.
Vec2 TileLayer::map_to_local(int x, int y) const {
    const int w = sources_.empty() ? 16 : sources_[0].cell_w, h = sources_.empty() ? 16 : sources_[0].cell_h;
    return {x * w * tile_scale_, y * h * tile_scale_};
}

void TileLayer::set_baked(bool on, double resolution) {
    // Written as a negation so that NaN falls back to 1 along with zero and negative values.
    if (!(resolution > 0.0)) resolution = 1.0;
    if (baked_ == on && baked_resolution_ == resolution) return;
    baked_ = on;
    baked_resolution_ = resolution;
    drop_composed();
    queue_redraw();
}

// The tint is part of the cache match, so no picture is dropped. It only affects baked drawing.
void TileLayer::set_baked_tint(Color tint) {
    if (tint == baked_tint_) return;
    baked_tint_ = tint;
    queue_redraw();
}

void TileLayer::drop_composed() {
    composed_.clear();
}

const TileLayer::Composed* TileLayer::find_composed() const {
    for (const Composed& c : composed_) {
        if (c.sources.size() != sources_.size() || !(c.tint == baked_tint_)) continue;
        bool same = true;
        for (size_t i = 0; i < sources_.size() && same; ++i) same = c.sources[i] == sources_[i].atlas;
        if (same) return &c;
    }
    return nullptr;
}

// Gives null when the layer is not baked, has no sources or has no cells. Otherwise it returns a
// matching cached picture or composes one.
TextureRef TileLayer::baked_texture() {
    if (!baked_ || sources_.empty() || cells_.empty()) return nullptr;
    if (const Composed* c = find_composed()) return c->picture;
    // The cell rectangle, in the grid of source 0's cell size.
    int x0 = std::numeric_limits<int>::max(), y0 = x0, x1 = std::numeric_limits<int>::min(), y1 = x1;
    for (const auto& [pos, c] : cells_) {
        x0 = std::min(x0, pos.second), x1 = std::max(x1, pos.second);
        y0 = std::min(y0, pos.first), y1 = std::max(y1, pos.first);
    }
    const int cw = std::max(1, static_cast<int>(std::lround(sources_[0].cell_w * baked_resolution_)));
    const int ch = std::max(1, static_cast<int>(std::lround(sources_[0].cell_h * baked_resolution_)));
    // Both ends of the range count, hence the + 1: columns -2 to 5 make 8 cells, or 64 pixels at 8
    // a cell.
    const int W = (x1 - x0 + 1) * cw, H = (y1 - y0 + 1) * ch;
    // Drawn straight into the picture's own pixels (a new picture is cleared to transparent): no copy of
    // the whole field is made on the way.
    TextureRef picture = Texture::make_blank(W, H);
    if (!picture) return nullptr;
    int pitch = 0;
    uint8_t* pixels = picture->writable_pixels(&pitch);
    // The tint as one table per channel.
    uint8_t lut[3][256];
    // Each table maps a channel value to its tinted one: a tint of 0.5 turns 200 into 100, and
    // results above 255 are capped.
    const float tint[3] = {baked_tint_.r, baked_tint_.g, baked_tint_.b};
    for (int ch3 = 0; ch3 < 3; ++ch3)
        for (int v = 0; v < 256; ++v)
            lut[ch3][v] = static_cast<uint8_t>(std::clamp(std::lround(v * static_cast<double>(tint[ch3])), 0L, 255L));
    for (const auto& [pos, c] : cells_) {
        // Such a cell still counted towards the picture's bounds; its place just stays
        // transparent.
        if (c.source < 0 || static_cast<size_t>(c.source) >= sources_.size()) continue;
        const Source& s = sources_[static_cast<size_t>(c.source)];
        if (!s.atlas) continue;
        const SDL_Surface* surf = s.atlas->surface();
        const int ox = (pos.second - x0) * cw, oy = (pos.first - y0) * ch;
        // Each cell drawn into the grid cell, stretched like the per-cell draw when the sizes differ.
        for (int y = 0; y < ch; ++y) {
            // Picks the nearest source row in whole numbers: a cell 16 high drawn into 8 rows
            // takes source row 6 for row 3. Rows outside the atlas are skipped and stay
            // transparent.
            const int sy = c.atlas_y * s.cell_h + y * s.cell_h / ch;
            if (sy < 0 || sy >= surf->h) continue;
            const uint8_t* row = static_cast<const uint8_t*>(surf->pixels) + static_cast<size_t>(sy) * surf->pitch;
            uint8_t* out = pixels + static_cast<ptrdiff_t>(oy + y) * pitch + static_cast<ptrdiff_t>(ox) * 4;
            for (int x = 0; x < cw; ++x) {
                const int sx = c.atlas_x * s.cell_w + x * s.cell_w / cw;
                if (sx < 0 || sx >= surf->w) continue;
                const uint8_t* p = row + static_cast<size_t>(sx) * 4;
                uint8_t* o = out + static_cast<ptrdiff_t>(x) * 4;
                o[0] = lut[0][p[0]];
                o[1] = lut[1][p[1]];
                o[2] = lut[2][p[2]];
                // Alpha is copied as it is; the tint changes colour only.
                o[3] = p[3];
            }
        }
    }
    // New pictures go in at the back, so the one at the front is the oldest made, even if it was
    // used recently.
    if (composed_.size() >= MAX_COMPOSED) composed_.erase(composed_.begin());
    Composed made;
    for (const Source& s : sources_) made.sources.push_back(s.atlas);
    made.tint = baked_tint_;
    picture->mark_changed();
    made.picture = std::move(picture);
    // One rectangle serves all cached pictures, because every change to the cells empties the
    // cache.
    composed_cells_ = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    composed_.push_back(std::move(made));
    return composed_.back().picture;
}

void TileLayer::_draw(Canvas& canvas) {
    if (sources_.empty()) return;
    // Map cells are laid out by source 0's cell size; every source is drawn into that grid.
    const double w = sources_[0].cell_w * tile_scale_, h = sources_[0].cell_h * tile_scale_;
    if (baked_) {
        const TextureRef picture = baked_texture();
        if (picture) {
            const Rect2i& r = composed_cells_;
            // The picture is stretched over the cells' full area, so the baking resolution changes
            // its detail but not its size on the layer.
            canvas.draw_texture_rect_region(picture, Rect2(r.x * w, r.y * h, r.w * w, r.h * h),
                                            {0, 0, picture->width(), picture->height()});
        }
        return;
    }
    for (const auto& [pos, c] : cells_) {
        if (c.source < 0 || static_cast<size_t>(c.source) >= sources_.size()) continue;
        const Source& s = sources_[static_cast<size_t>(c.source)];
        if (!s.atlas) continue;
        // The source rectangle uses the source's own cell size and the target uses source 0's, so
        // a 32-unit cell is shrunk to fit a 16-unit grid.
        const Rect2i src{c.atlas_x * s.cell_w, c.atlas_y * s.cell_h, s.cell_w, s.cell_h};
        canvas.draw_texture_rect_region(s.atlas, Rect2(pos.second * w, pos.first * h, w, h), src);
    }
}

}  // namespace wendleby::engine
