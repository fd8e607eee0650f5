/*
 * Turns a clip, a place and a normalised time into one textured draw from a shared atlas. The
 * painters keep no state of their own; the sheet is the only thing shared, and the segment painter
 * sets up a rotated transform before going through the centred one.
 */
#include "scenery/fx.hpp"

#include <cmath>

namespace wendleby {

using engine::Rect2;
using engine::Vec2;

namespace {

struct SheetSlot {
    engine::TextureRef texture;
    bool loaded = false;
};

SheetSlot& slot() {
    static SheetSlot s;
    return s;
}

}  // namespace

const engine::TextureRef& Fx::sheet() {
    SheetSlot& s = slot();
    if (!s.loaded) {
        s.texture = engine::load_texture(SHEET);
        // Set even when the load yields nothing, so a missing picture is not looked for again on
        // every draw.
        s.loaded = true;
    }
    return s.texture;
}

void Fx::set_sheet(engine::TextureRef sheet) {
    SheetSlot& s = slot();
    s.texture = std::move(sheet);
    s.loaded = true;
}

int Fx::frame_at(double time) {
    const double f = std::floor(time * FRAMES);
    // Must precede the cast: converting NaN to int is undefined, and clamping first as a double
    // keeps huge times in range too.
    if (std::isnan(f)) return 0;
    return static_cast<int>(engine::clamp(f, 0.0, double(FRAMES - 1)));
}

Rect2 Fx::dest_rect(Vec2 point, Vec2 size) {
    return {engine::round_half_away(point - size * 0.5), size};
}

void Fx::paint(engine::Canvas& canvas, int clip, Vec2 point, Vec2 size, double time, engine::Color tint) {
    canvas.draw_texture_rect_region(sheet(), dest_rect(point, size), source_rect(clip, frame_at(time)), tint);
}

void Fx::paint_segment(engine::Canvas& canvas, int clip, Vec2 from, Vec2 to, double width, double time,
                       engine::Color tint) {
    const Vec2 d = to - from;
    // Written as a negation so that NaN lengths are rejected as well.
    if (!(d.length_squared() >= 1.0)) return;
    const Vec2 mid = engine::round_half_away((from + to) * 0.5);
    canvas.set_transform(engine::Transform2D::from_prs(mid, d.angle(), {1.0, 1.0}));
    // A 27 pixel segment gives a 32 pixel wide cell, whose middle 54 of 64 columns cover exactly
    // 27.
    paint(canvas, clip, {0.0, 0.0}, {d.length() * FRAME / 54.0, width}, time, tint);
    canvas.reset_transform();
}

}  // namespace wendleby
