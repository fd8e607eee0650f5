// Replays the scene tree's draw list onto an SDL renderer at a whole-number render density k.
#pragma once

#include <vector>

#include "engine/scene_tree.hpp"

struct SDL_Renderer;
struct SDL_Vertex;

namespace wendleby::engine {

class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();

    // Clears to `clear_color` and draws every visible item; the current render target receives the stage
    // at `density` device pixels per stage pixel.
    void render(SceneTree& tree, int density);
    // Draws one list (already in draw order).
    void render_items(const std::vector<DrawItem>& items, int density);

    Color clear_color = Color::hex("203e31");
    SDL_Renderer* sdl() const { return sdl_; }
    // Draw calls issued in the last render (for benchmarks and tests).
    size_t last_call_count() const { return calls_; }

private:
    struct Clip {
        bool on = false;
        Rect2 rect;
    };
    void draw_command(const DrawCommand& c, const Transform2D& t, Color modulate, BlendMode blend,
                      const Clip& clip);
    void draw_texture(const DrawCommand& c, const Transform2D& t, Color m, BlendMode blend);
    void draw_text(const DrawCommand& c, const Transform2D& t, Color m, BlendMode blend);
    void draw_geometry(const std::vector<Vec2>& tri_points, Color color, BlendMode blend);
    // A filled axis-aligned rectangle from corner `a` to `b` (device pixels) as one fill, when both corners
    // lie on whole pixels; false (nothing drawn) otherwise.
    bool fill_whole_pixel_rect(Vec2 a, Vec2 b, Color color, BlendMode blend);
    void add_segment(std::vector<Vec2>& tris, Vec2 a, Vec2 b, double half_width) const;
    void apply_clip(const Clip& clip);

    SDL_Renderer* sdl_;
    size_t calls_ = 0;
    bool clip_on_ = false;
    Rect2 clip_rect_;
    // Kept across frames so a steady frame allocates nothing.
    std::vector<Vec2> tris_;
    std::vector<Clip> clip_stack_;
    std::vector<int> poly_idx_, poly_work_;
    std::vector<SDL_Vertex> poly_verts_, geometry_verts_;
};

}  // namespace wendleby::engine
