// The effect atlas: every small animated effect of the game is one clip of eight 64 x 64 frames on one
// sheet, one row per clip. Two stateless painters draw a frame of a clip: `paint` centred on a point at
// any size, `paint_segment` rotated and stretched along a segment. Callers keep their own effect clocks
// and pass a normalised time (0 the first frame, 7/8 and later the last).
#pragma once

#include <string_view>

#include "engine/canvas.hpp"
#include "engine/math.hpp"
#include "engine/texture.hpp"

namespace wendleby {

class Fx {
  public:
    Fx() = delete;

    // The clips; a clip's value is its row on the sheet, so this order is the sheet's and never changes.
    enum Clip : int {
        HAND,
        LASSO,
        SHEARS,
        GLOVES,
        HIT,
        CRIT,
        FINISH,
        ARC,
        DOG,
        CAT,
        BIRD,
        BIRD_SPLASH,
        BOX,
        METEOR_TAIL,
        METEOR_IMPACT,
        FIREWORK,
        SOUND_WAVE,
        RESONANCE,
        LURE,
        FEVER,
        GLINT,
        PETAL,
        FIREFLY,
        LEAF,
        SNOW,
        DUST,
        PAW,
        FEATHER,
        MUD,
        PAPER,
        SLEEP,
        TIME_ORB,
        SMOKE_PUFF,
        WATER_RIPPLE,
        CLOUD_WISP,
        LANTERN_GLOW,
        NODE_UPGRADE,
        SEAL_BREAK,
    };
    static constexpr int CLIP_COUNT = SEAL_BREAK + 1;

    static constexpr std::string_view SHEET = "assets/vfx/fx_wendleby_atlas.png";
    static constexpr int FRAME = 64;  // side of one cell
    static constexpr int FRAMES = 8;  // frames per clip

    // Draws frame `frame_at(time)` of the clip stretched into the rectangle of `size` centred on `point`
    // (its corner on whole pixels, halves away from zero; the size as given), multiplied by `tint`.
    static void paint(engine::Canvas& canvas, int clip, engine::Vec2 point, engine::Vec2 size, double time,
                      engine::Color tint = engine::Color::white());
    // Draws the clip rotated into the direction from `from` to `to` and stretched over the segment: the
    // middle 54 of the cell's 64 columns span it, `width` pixels thick. Points less than a pixel apart
    // draw nothing. Leaves the canvas's drawing transform at the identity.
    static void paint_segment(engine::Canvas& canvas, int clip, engine::Vec2 from, engine::Vec2 to,
                              double width, double time, engine::Color tint = engine::Color::white());

    // floor(time x 8) clamped to 0..7 (a time that is not a number shows the first frame).
    static int frame_at(double time);
    // The drawn rectangle of `paint`.
    static engine::Rect2 dest_rect(engine::Vec2 point, engine::Vec2 size);
    // The cell of a frame of a clip on the sheet.
    static engine::Rect2i source_rect(int clip, int frame) {
        return {FRAME * frame, FRAME * clip, FRAME, FRAME};
    }

    // The sheet, loaded on first use and kept for the run (nullptr when the file is missing).
    static const engine::TextureRef& sheet();
    // Puts another picture in the sheet's place (tools and tests).
    static void set_sheet(engine::TextureRef sheet);
};

using FxFrames = Fx;

}  // namespace wendleby
