/*
 * Records draw calls as a list of commands instead of drawing them. Each draw method checks its
 * input, takes a blank command from `push` and fills in the fields its kind needs; input that
 * would draw nothing is dropped before `push`, so it leaves no command behind. `clear` starts the
 * next recording and moves the old commands to `spare_`, from where `push` takes them again, so a
 * steady redraw can reuse their buffers.
 */
#include "engine/canvas.hpp"

#include <algorithm>

#include "engine/text.hpp"
#include "engine/texture.hpp"

namespace wendleby::engine {

void Canvas::clear() {
    // The commands go to the spares in reverse, so the next redraw takes them back in the same order;
    // their textures are let go at once.
    const size_t needed = spare_.size() + commands_.size();
    // An exact reserve would reallocate each time the total crept up. With capacity 8 and 9
    // needed, this reserves 16.
    if (needed > spare_.capacity()) spare_.reserve(std::max(needed, 2 * spare_.capacity()));  // grows by doubling
    // The index is unsigned, so the test comes before the decrement and the loop ends after
    // element 0. Commands A, B, C are stored as C, B, A, and `push` takes A from the back first.
    for (size_t i = commands_.size(); i-- > 0;) {
        commands_[i].texture.reset();
        spare_.push_back(std::move(commands_[i]));
    }
    commands_.clear();
    xform_ = {};
    blend_ = BlendMode::MIX;
}

// Appends a command with default fields plus the current transform and blend mode, and returns it
// for the caller to fill in. The reference is meant for use before the next `push`, which may move
// the stored commands.
DrawCommand& Canvas::push(DrawKind kind, Color color) {
    if (spare_.empty()) {
        commands_.emplace_back();
    } else {
        commands_.push_back(std::move(spare_.back()));
        spare_.pop_back();
    }
    DrawCommand& c = commands_.back();
    // Every field back to its default, the vectors and strings emptied but not released.
    c.width = 1.0;
    c.filled = true;
    c.closed = false;
    c.flip_h = false;
    c.flip_v = false;
    c.position = {};
    c.radius = 0.0;
    c.rect = {};
    c.src = {};
    c.points.clear();
    c.colors.clear();
    c.texture.reset();
    c.text.clear();
    c.font_size = 12;
    c.outline = 0;
    c.tag.clear();
    c.kind = kind;
    // Copied now, so a later change of transform or blend mode affects only the commands that
    // follow.
    c.xform = xform_;
    c.color = color;
    c.blend = blend_;
    return c;
}

void Canvas::draw_line(Vec2 from, Vec2 to, Color color, double width) {
    DrawCommand& c = push(DrawKind::LINE, color);
    c.points.push_back(from);
    c.points.push_back(to);
    c.width = width;
}

void Canvas::draw_polyline(const std::vector<Vec2>& points, Color color, double width, bool closed) {
    if (points.size() < 2) return;
    DrawCommand& c = push(DrawKind::POLYLINE, color);
    c.points.assign(points.begin(), points.end());
    c.width = width;
    c.closed = closed;
}

void Canvas::draw_arc(Vec2 center, double radius, double start, double end, int point_count, Color color,
                      double width) {
    // Two points are the least that make a line, and this also keeps the division by `point_count
    // - 1` below from being by zero.
    if (point_count < 2) return;
    DrawCommand& c = push(DrawKind::POLYLINE, color);
    c.points.reserve(static_cast<size_t>(point_count));
    for (int i = 0; i < point_count; ++i) {
        // Both ends are included: 5 points from 0 to TAU lie TAU / 4 apart, and the last falls on
        // the first. That is how a ring closes without setting `closed`.
        const double a = start + (end - start) * i / (point_count - 1);
        c.points.push_back(center + Vec2::from_angle(a) * radius);
    }
    c.width = width;
    c.position = center;
    c.radius = radius;
    c.tag = "arc";
}

void Canvas::draw_ring(Vec2 center, double radius, int point_count, Color color, double width) {
    draw_arc(center, radius, 0.0, TAU, point_count, color, width);
    // `draw_arc` records nothing for fewer than two points; without the same test here, the tag
    // would land on whatever command came before.
    if (!commands_.empty() && point_count >= 2) commands_.back().tag = "ring";
}

void Canvas::draw_circle(Vec2 center, double radius, Color color) {
    DrawCommand& c = push(DrawKind::CIRCLE, color);
    c.position = center;
    c.radius = radius;
}

void Canvas::draw_rect(const Rect2& rect, Color color, bool filled, double width) {
    DrawCommand& c = push(DrawKind::RECT, color);
    c.rect = rect;
    c.filled = filled;
    c.width = width;
}

void Canvas::draw_polygon(const std::vector<Vec2>& points, const std::vector<Color>& colors) {
    // `colors` must hold at least one entry because its first also becomes the command's own
    // color.
    if (points.size() < 3 || colors.empty()) return;
    DrawCommand& c = push(DrawKind::POLYGON, colors.front());
    c.points.assign(points.begin(), points.end());
    c.colors.assign(colors.begin(), colors.end());
}

void Canvas::draw_colored_polygon(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    DrawCommand& c = push(DrawKind::POLYGON, color);
    c.points.assign(points.begin(), points.end());
    c.colors.push_back(color);
}

void Canvas::draw_texture(const TextureRef& texture, Vec2 position, Color modulate) {
    if (!texture) return;
    // Drawn at the texture's own size, one unit per pixel before the transform, with the whole
    // texture as the source.
    draw_texture_rect_region(texture, Rect2(position.x, position.y, texture->width(), texture->height()),
                             Rect2i{0, 0, texture->width(), texture->height()}, modulate);
}

void Canvas::draw_texture_rect(const TextureRef& texture, const Rect2& dest, Color modulate, bool flip_h,
                               bool flip_v) {
    if (!texture) return;
    draw_texture_rect_region(texture, dest, Rect2i{0, 0, texture->width(), texture->height()}, modulate,
                             flip_h, flip_v);
}

void Canvas::draw_texture_rect_region(const TextureRef& texture, const Rect2& dest, const Rect2i& src,
                                      Color modulate, bool flip_h, bool flip_v) {
    if (!texture || src.empty()) return;
    DrawCommand& c = push(DrawKind::TEXTURE, modulate);
    c.texture = texture;
    c.rect = dest;
    c.src = src;
    c.flip_h = flip_h;
    c.flip_v = flip_v;
}

void Canvas::draw_string(Vec2 baseline, const std::string& text, int font_size, Color color) {
    if (text.empty()) return;
    DrawCommand& c = push(DrawKind::TEXT, color);
    c.position = baseline;
    c.text.assign(text);
    c.font_size = font_size;
}

void Canvas::draw_string_outline(Vec2 baseline, const std::string& text, int font_size, int outline,
                                 Color color) {
    if (text.empty() || outline <= 0) return;
    DrawCommand& c = push(DrawKind::TEXT, color);
    c.position = baseline;
    c.text.assign(text);
    c.font_size = font_size;
    // Widths above 5 are cut to 5, so 8 is recorded as 5; zero and below never get here.
    c.outline = clamp(outline, 1, 5);
}

void Canvas::draw_text_outlined(Vec2 baseline, const std::string& text, int font_size, Color color,
                                int outline, Color outline_color) {
    // The outline goes into the list before the fill, so that the fill can lie over it. With
    // `outline` 0 only the fill is recorded.
    draw_string_outline(baseline, text, font_size, outline, outline_color);
    draw_string(baseline, text, font_size, color);
}

void Canvas::push_clip(const Rect2& rect) {
    // Clips are commands in the same list, so they keep their place among the draws around them.
    // The color is only there because `push` takes one.
    DrawCommand& c = push(DrawKind::CLIP_PUSH, Color::white());
    c.rect = rect;
}

void Canvas::pop_clip() { push(DrawKind::CLIP_POP, Color::white()); }

double Canvas::text_width(const std::string& text, int font_size) {
    return text_engine().text_width(text, font_size);
}

}  // namespace wendleby::engine
