// Sprites: a still picture, an animated picture over a frame set of named clips, and tile layers.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/signal.hpp"
#include "engine/texture.hpp"

namespace wendleby::engine {

// A still picture: the whole texture or a region, centred on the node's origin unless told otherwise.
class Sprite : public Node2D {
public:
    using Node2D::Node2D;

    const TextureRef& texture() const { return texture_; }
    void set_texture(TextureRef t);
    // The source rectangle in the texture; an empty one means the whole texture.
    void set_region(Rect2i r) { region_ = r; queue_redraw(); }
    Rect2i region() const;
    bool centered() const { return centered_; }
    void set_centered(bool c) { centered_ = c; queue_redraw(); }
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o) { offset_ = o; queue_redraw(); }
    bool flip_h() const { return flip_h_; }
    void set_flip_h(bool f) { flip_h_ = f; queue_redraw(); }
    bool flip_v() const { return flip_v_; }
    void set_flip_v(bool f) { flip_v_ = f; queue_redraw(); }
    // The rectangle drawn, in local coordinates.
    Rect2 rect() const;

    void _draw(Canvas& canvas) override;

private:
    TextureRef texture_;
    Rect2i region_;
    Vec2 offset_;
    bool centered_ = true;
    bool flip_h_ = false;
    bool flip_v_ = false;
};

// Named clips of frames, each clip with its speed and loop flag.
class SpriteFrames {
public:
    struct Clip {
        std::vector<TextureRegion> frames;
        std::vector<double> durations;  // relative duration of each frame (1 by default)
        double fps = 5.0;
        bool loop = true;
    };

    void add_clip(const std::string& name, double fps = 5.0, bool loop = true);
    void add_frame(const std::string& clip, TextureRegion frame, double duration = 1.0);
    bool has_clip(const std::string& name) const { return clips_.count(name) != 0; }
    const Clip* clip(const std::string& name) const;
    int frame_count(const std::string& name) const;
    std::vector<std::string> clip_names() const;
    void set_fps(const std::string& clip, double fps);
    void set_loop(const std::string& clip, bool loop);

private:
    std::map<std::string, Clip> clips_;
};

using SpriteFramesRef = std::shared_ptr<const SpriteFrames>;

// Plays the clips of a frame set.
class AnimatedSprite : public Node2D {
public:
    using Node2D::Node2D;

    void set_frames(SpriteFramesRef frames);
    const SpriteFramesRef& frames() const { return frames_; }

    // Starts `clip` (the current one when empty); a clip already playing keeps its frame.
    void play(const std::string& clip = "", double custom_speed = 1.0, bool from_end = false);
    void pause() { playing_ = false; }
    // Stops and rewinds to frame 0.
    void stop();
    bool is_playing() const { return playing_; }
    const std::string& animation() const { return animation_; }
    // Changes the clip without starting it; resets frame and progress.
    void set_animation(const std::string& clip);
    int frame() const { return frame_; }
    void set_frame(int f);
    // Progress through the current frame, 0 to 1.
    double frame_progress() const { return progress_; }
    void set_frame_and_progress(int f, double progress);
    double speed_scale() const { return speed_scale_; }
    void set_speed_scale(double s) { speed_scale_ = s; }
    bool centered() const { return centered_; }
    void set_centered(bool c) { centered_ = c; queue_redraw(); }
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o) { offset_ = o; queue_redraw(); }
    bool flip_h() const { return flip_h_; }
    void set_flip_h(bool f) { flip_h_ = f; queue_redraw(); }
    bool flip_v() const { return flip_v_; }
    void set_flip_v(bool f) { flip_v_ = f; queue_redraw(); }
    // The picture of the current frame.
    const TextureRegion* current_region() const;

    // Advances the clip (called by the per-frame update).
    void advance(double delta);

    Signal<> animation_finished;  // a clip that does not loop reached its end
    Signal<> animation_looped;
    Signal<> frame_changed;

    void _process(double delta) override { advance(delta); }
    void _draw(Canvas& canvas) override;

private:
    SpriteFramesRef frames_;
    std::string animation_ = "default";
    int frame_ = 0;
    double progress_ = 0.0;
    double speed_scale_ = 1.0;
    double custom_speed_ = 1.0;
    bool playing_ = false;
    bool centered_ = true;
    bool flip_h_ = false;
    bool flip_v_ = false;
    Vec2 offset_;
};

// A grid of atlas cells drawn at a scale: (column, row) of the map to a cell of one of the layer's numbered
// atlas sources. A source's texture can be swapped (a recoloured copy) without touching the cells.
class TileLayer : public Node2D {
public:
    using Node2D::Node2D;

    // Source `id` (0 and up) is `atlas` cut into cell_w x cell_h cells.
    void set_source(int id, TextureRef atlas, int cell_w, int cell_h);
    // Replaces the texture of an existing source; its cells and cell size stay.
    void set_source_texture(int id, TextureRef atlas);
    const TextureRef& source_texture(int id) const;
    int source_count() const { return static_cast<int>(sources_.size()); }
    // Source 0 (the single-atlas form).
    void set_atlas(TextureRef atlas, int cell_w, int cell_h) { set_source(0, std::move(atlas), cell_w, cell_h); }
    // Size of one map cell on the layer (the cell drawn at `tile_scale`).
    void set_tile_scale(double s) { tile_scale_ = s; queue_redraw(); }
    double tile_scale() const { return tile_scale_; }
    void set_cell(int x, int y, int source, int atlas_x, int atlas_y);
    void set_cell(int x, int y, int atlas_x, int atlas_y) { set_cell(x, y, 0, atlas_x, atlas_y); }
    void erase_cell(int x, int y);
    void clear();
    struct Cell {
        int source = -1;
        int atlas_x = -1, atlas_y = -1;
        bool operator==(const Cell&) const = default;
    };
    // The cell at a map cell, or source -1 and (-1, -1).
    Cell cell_at(int x, int y) const;
    // The atlas cell at a map cell, or (-1, -1).
    std::pair<int, int> cell(int x, int y) const;
    size_t cell_count() const { return cells_.size(); }
    // The map cells row by row, each row left to right.
    const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }
    Vec2 map_to_local(int x, int y) const;

    // A static layer can be drawn as one picture composed from its cells instead of one draw per cell. The
    // picture is made at the first draw for the current source textures and kept (the last few sets, so
    // swapping a recoloured copy back and forth composes nothing again); any change of a cell drops them.
    // `resolution` scales the composed cells (0.5: a 32-px cell is kept 16 px, enough for art drawn in
    // 2-px art pixels).
    void set_baked(bool on, double resolution = 1.0);
    // A colour multiplier folded into the composed picture (channels above 1 brighten, clamped), so an
    // owner can cancel an inherited tint with the inverse modulate and the picture draws in one plain pass.
    void set_baked_tint(Color tint);
    Color baked_tint() const { return baked_tint_; }
    bool baked() const { return baked_; }
    // The composed picture for the current sources (made now if needed); nullptr when not baked or empty.
    TextureRef baked_texture();

    void _draw(Canvas& canvas) override;

private:
    struct Source {
        TextureRef atlas;
        int cell_w = 16, cell_h = 16;
    };
    struct Composed {
        std::vector<TextureRef> sources;  // the atlases it was composed from (kept alive: a stable key)
        Color tint;
        TextureRef picture;
    };
    static constexpr size_t MAX_COMPOSED = 4;
    void drop_composed();
    const Composed* find_composed() const;
    bool baked_ = false;
    double baked_resolution_ = 1.0;
    Color baked_tint_ = Color::white();
    std::vector<Composed> composed_;
    Rect2i composed_cells_;  // the cell rectangle the pictures cover
    std::vector<Source> sources_;
    double tile_scale_ = 1.0;
    std::map<std::pair<int, int>, Cell> cells_;  // keyed (row, column): ordered row by row for a stable draw
};

}  // namespace wendleby::engine
