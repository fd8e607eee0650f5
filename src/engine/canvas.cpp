#include "engine/canvas.hpp"

#include "engine/text.hpp"
#include "engine/texture.hpp"

namespace wendleby::engine {

void Canvas::clear() {
    // A kept slot holds no texture: a picture no longer drawn is freed as before.
    for (size_t i = 0; i < used_; ++i) commands_[i].texture.reset();
    used_ = 0;
    xform_ = {};
    blend_ = BlendMode::MIX;
}

DrawCommand& Canvas::push(DrawKind kind, Color color) {
    if (used_ == commands_.size()) commands_.emplace_back();
    DrawCommand& c = commands_[used_++];
    // A fresh command, with the slot's list and string storage carried over.
    std::vector<Vec2> points = std::move(c.points);
    std::vector<Color> colors = std::move(c.colors);
    std::string text = std::move(c.text), tag = std::move(c.tag);
    c = DrawCommand{};
    points.clear();
    colors.clear();
    text.clear();
    tag.clear();
    c.points = std::move(points);
    c.colors = std::move(colors);
    c.text = std::move(text);
    c.tag = std::move(tag);
    c.kind = kind;
    c.xform = xform_;
    c.color = color;
    c.blend = blend_;
    return c;
}

void Canvas::draw_line(Vec2 from, Vec2 to, Color color, double width) {
    DrawCommand& c = push(DrawKind::LINE, color);
    c.points.assign({from, to});
    c.width = width;
}

void Canvas::draw_polyline(const std::vector<Vec2>& points, Color color, double width, bool closed) {
    if (points.size() < 2) return;
    DrawCommand& c = push(DrawKind::POLYLINE, color);
    c.points = points;
    c.width = width;
    c.closed = closed;
}

void Canvas::draw_arc(Vec2 center, double radius, double start, double end, int point_count, Color color,
                      double width) {
    if (point_count < 2) return;
    DrawCommand& c = push(DrawKind::POLYLINE, color);
    c.points.reserve(static_cast<size_t>(point_count));
    for (int i = 0; i < point_count; ++i) {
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
    if (used_ > 0 && point_count >= 2) commands_[used_ - 1].tag = "ring";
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
    if (points.size() < 3 || colors.empty()) return;
    DrawCommand& c = push(DrawKind::POLYGON, colors.front());
    c.points = points;
    c.colors = colors;
}

void Canvas::draw_colored_polygon(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    DrawCommand& c = push(DrawKind::POLYGON, color);
    c.points = points;
    c.colors.assign(1, color);
}

void Canvas::draw_texture(const TextureRef& texture, Vec2 position, Color modulate) {
    if (!texture) return;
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
    c.text = text;
    c.font_size = font_size;
}

void Canvas::draw_string_outline(Vec2 baseline, const std::string& text, int font_size, int outline,
                                 Color color) {
    if (text.empty() || outline <= 0) return;
    DrawCommand& c = push(DrawKind::TEXT, color);
    c.position = baseline;
    c.text = text;
    c.font_size = font_size;
    c.outline = clamp(outline, 1, 5);
}

void Canvas::draw_text_outlined(Vec2 baseline, const std::string& text, int font_size, Color color,
                                int outline, Color outline_color) {
    draw_string_outline(baseline, text, font_size, outline, outline_color);
    draw_string(baseline, text, font_size, color);
}

void Canvas::push_clip(const Rect2& rect) {
    DrawCommand& c = push(DrawKind::CLIP_PUSH, Color::white());
    c.rect = rect;
}

void Canvas::pop_clip() { push(DrawKind::CLIP_POP, Color::white()); }

double Canvas::text_width(const std::string& text, int font_size) {
    return text_engine().text_width(text, font_size);
}

}  // namespace wendleby::engine
