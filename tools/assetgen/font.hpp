// A tiny 3 x 5 pixel font (ASCII letters, digits and a few marks) for labels on the contact sheet.
#pragma once

#include <string_view>

#include "image.hpp"

namespace wendleby::assetgen {

// Draws `text` with its top-left at (x, y), each font pixel `scale` x `scale`; returns the width drawn.
int draw_text(Image& img, int x, int y, std::string_view text, Rgba color, int scale = 1);
int text_width(std::string_view text, int scale = 1);

}  // namespace wendleby::assetgen
