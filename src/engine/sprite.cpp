#include "engine/sprite.hpp"

#include <algorithm>
#include <cmath>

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

Rect2i Sprite::region() const {
    if (!region_.empty() || !texture_) return region_;
    return {0, 0, texture_->width(), texture_->height()};
}

Rect2 Sprite::rect() const {
    const Rect2i r = region();
    Vec2 pos = offset_;
    if (centered_) pos -= Vec2{std::floor(r.w / 2.0), std::floor(r.h / 2.0)};
    return {pos, {double(r.w), double(r.h)}};
}

void Sprite::_draw(Canvas& canvas) {
    if (!texture_) return;
    canvas.draw_texture_rect_region(texture_, rect(), region(), Color::white(), flip_h_, flip_v_);
}

// --- SpriteFrames ---

void SpriteFrames::add_clip(const std::string& name, double fps, bool loop) {
    Clip& c = clips_[name];
    c.fps = fps;
    c.loop = loop;
}

void SpriteFrames::add_frame(const std::string& clip, TextureRegion frame, double duration) {
    Clip& c = clips_[clip];
    c.frames.push_back(std::move(frame));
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

void SpriteFrames::set_fps(const std::string& clip, double fps) { clips_[clip].fps = fps; }
void SpriteFrames::set_loop(const std::string& clip, bool loop) { clips_[clip].loop = loop; }

// --- AnimatedSprite ---

void AnimatedSprite::set_frames(SpriteFramesRef frames) {
    frames_ = std::move(frames);
    frame_ = 0;
    progress_ = 0;
    queue_redraw();
}

void AnimatedSprite::play(const std::string& clip, double custom_speed, bool from_end) {
    const std::string name = clip.empty() ? animation_ : clip;
    custom_speed_ = custom_speed;
    if (name != animation_) {
        animation_ = name;
        frame_ = 0;
        progress_ = 0;
        if (from_end && frames_) {
            frame_ = std::max(0, frames_->frame_count(name) - 1);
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
    const double speed = c->fps * speed_scale_ * custom_speed_;
    if (speed == 0.0) return;
    const int n = int(c->frames.size());
    double remaining = delta;
    // Walk frame boundaries exactly, so a long delta crosses several frames.
    for (int guard = 0; remaining > 0.0 && guard < 10000; ++guard) {
        const double dur = c->durations[size_t(frame_)];
        const double rate = std::fabs(speed) / dur;  // progress per second in this frame
        if (speed > 0) {
            const double need = (1.0 - progress_) / rate;
            if (remaining < need - TIME_EPSILON) {
                progress_ += remaining * rate;
                break;
            }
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
                progress_ = 1.0;
                playing_ = false;
                queue_redraw();
                animation_finished.emit();
                return;
            }
        } else {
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
    if (static_cast<size_t>(id) >= sources_.size()) sources_.resize(static_cast<size_t>(id) + 1);
    sources_[static_cast<size_t>(id)] = {std::move(atlas), std::max(1, cell_w), std::max(1, cell_h)};
    queue_redraw();
}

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
    cells_[{y, x}] = {source, atlas_x, atlas_y};
    queue_redraw();
}

void TileLayer::erase_cell(int x, int y) {
    if (cells_.erase({y, x})) queue_redraw();
}

void TileLayer::clear() {
    cells_.clear();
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

Vec2 TileLayer::map_to_local(int x, int y) const {
    const int w = sources_.empty() ? 16 : sources_[0].cell_w, h = sources_.empty() ? 16 : sources_[0].cell_h;
    return {x * w * tile_scale_, y * h * tile_scale_};
}

void TileLayer::_draw(Canvas& canvas) {
    if (sources_.empty()) return;
    // Map cells are laid out by source 0's cell size; every source is drawn into that grid.
    const double w = sources_[0].cell_w * tile_scale_, h = sources_[0].cell_h * tile_scale_;
    for (const auto& [pos, c] : cells_) {
        if (c.source < 0 || static_cast<size_t>(c.source) >= sources_.size()) continue;
        const Source& s = sources_[static_cast<size_t>(c.source)];
        if (!s.atlas) continue;
        const Rect2i src{c.atlas_x * s.cell_w, c.atlas_y * s.cell_h, s.cell_w, s.cell_h};
        canvas.draw_texture_rect_region(s.atlas, Rect2(pos.second * w, pos.first * h, w, h), src);
    }
}

}  // namespace wendleby::engine
