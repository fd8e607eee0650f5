// A nine-patch drawn on a canvas: a framed picture stretched to any box without stretching its corners.
#pragma once

#include "engine/canvas.hpp"
#include "engine/math.hpp"
#include "engine/texture.hpp"

namespace wendleby::engine {

struct NinePatchMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Draws the region `src` of `texture` (the whole texture when `src` is empty) into `dest` as nine pieces:
// the corners at their own size, the edges stretched along their side, the centre both ways. Margins are
// clamped to the region; when two opposite margins are wider than the destination they are shrunk in
// proportion, so corners never overlap. Nothing is drawn for a null texture or an empty destination.
void draw_nine_patch_rect(Canvas& canvas, const TextureRef& texture, const Rect2& dest, Rect2i src,
                          NinePatchMargins margins, Color modulate = Color::white(), bool draw_center = true);

}  // namespace wendleby::engine
