// Immediate-mode drawing: a canvas item's draw callback calls these operations, which record draw commands.
// The renderer replays the recorded commands every frame (until the item asks for a redraw); tests read the
// same commands to check what was drawn without pixels.
#pragma once

#include <memory>
#include <string>
#include <span>
#include <vector>

#include "engine/math.hpp"

namespace wendleby::engine {

class Texture;
using TextureRef = std::shared_ptr<Texture>;

enum class BlendMode { MIX, ADD };

enum class DrawKind {
    LINE,          // points[0] to points[1], width
    POLYLINE,      // points, width; `closed` joins the last point to the first
    RECT,          // rect, filled or outlined with width
    CIRCLE,        // centre, radius, filled disc
    POLYGON,       // points (convex or simple), colors (one per point or one for all)
    TEXTURE,       // texture, src (pixels), rect (destination), color (modulate), flip
    TEXT,          // text, font_size, position = baseline start, color; outline > 0 draws the outline only
    CLIP_PUSH,     // rect in the item's local coordinates (after the drawing transform)
    CLIP_POP,
};

struct DrawCommand {
    DrawKind kind = DrawKind::LINE;
    Transform2D xform;  // the drawing transform in force when the command was recorded
    Color color;
    BlendMode blend = BlendMode::MIX;
    double width = 1.0;
    bool filled = true;
    bool closed = false;
    bool flip_h = false;
    bool flip_v = false;
    Vec2 position;  // circle centre / text baseline start
    double radius = 0.0;
    Rect2 rect;
    Rect2i src;
    std::vector<Vec2> points;
    std::vector<Color> colors;
    TextureRef texture;
    std::string text;
    int font_size = 12;
    int outline = 0;
    std::string tag;  // what the caller called ("arc", "ring", ...), for tests and debugging
};

class Canvas {
public:
    // Draw transform applied to the commands that follow (local to the item).
    void set_transform(const Transform2D& t) { xform_ = t; }
    void set_transform(Vec2 position, double rotation = 0.0, Vec2 scale = {1, 1}) {
        xform_ = Transform2D::from_prs(position, rotation, scale);
    }
    void reset_transform() { xform_ = {}; }
    const Transform2D& transform() const { return xform_; }
    // Blend mode of the commands that follow (MIX by default).
    void set_blend(BlendMode b) { blend_ = b; }

    void draw_line(Vec2 from, Vec2 to, Color color, double width = 1.0);
    void draw_polyline(const std::vector<Vec2>& points, Color color, double width = 1.0, bool closed = false);
    // An arc through `point_count` points spaced evenly from `start` to `end` (radians).
    void draw_arc(Vec2 center, double radius, double start, double end, int point_count, Color color,
                  double width = 1.0);
    // A full ring: a closed polyline through `point_count` points; the last point meets the first.
    void draw_ring(Vec2 center, double radius, int point_count, Color color, double width = 1.0);
    void draw_circle(Vec2 center, double radius, Color color);
    void draw_rect(const Rect2& rect, Color color, bool filled = true, double width = 1.0);
    void draw_polygon(const std::vector<Vec2>& points, const std::vector<Color>& colors);
    void draw_colored_polygon(const std::vector<Vec2>& points, Color color);
    // The whole texture into `dest` (or at its own size at `position`).
    void draw_texture(const TextureRef& texture, Vec2 position, Color modulate = Color::white());
    void draw_texture_rect(const TextureRef& texture, const Rect2& dest, Color modulate = Color::white(),
                           bool flip_h = false, bool flip_v = false);
    // A source region of the texture (pixels) into a float destination rectangle.
    void draw_texture_rect_region(const TextureRef& texture, const Rect2& dest, const Rect2i& src,
                                  Color modulate = Color::white(), bool flip_h = false, bool flip_v = false);
    // Text left-aligned from a baseline point.
    void draw_string(Vec2 baseline, const std::string& text, int font_size, Color color);
    // Only the outline of the text (width 1 to 5), to be followed by draw_string for the fill.
    void draw_string_outline(Vec2 baseline, const std::string& text, int font_size, int outline, Color color);
    // Outline first, then the fill: how the game's texts are drawn.
    void draw_text_outlined(Vec2 baseline, const std::string& text, int font_size, Color color, int outline,
                            Color outline_color);
    void push_clip(const Rect2& rect);
    void pop_clip();

    // Width of a text at a font size, as it will be drawn.
    static double text_width(const std::string& text, int font_size);

    // Forgets the recorded commands but keeps their storage: the next redraw writes its points, colours and
    // texts into the buffers of the commands before it, so a redraw of the same shape allocates nothing.
    void clear();
    void reserve(size_t n) {
        commands_.reserve(n);
        spare_.reserve(n);
    }
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    DrawCommand& push(DrawKind kind, Color color);

    std::vector<DrawCommand> commands_;
    // Commands of earlier redraws with their buffers, the next one to reuse last.
    std::vector<DrawCommand> spare_;
    Transform2D xform_;
    BlendMode blend_ = BlendMode::MIX;
};

}  // namespace wendleby::engine
