// The review sheet: every picture at its in-game display size on grass, named, clips frame by frame.
#pragma once

#include <string>

#include "image.hpp"

namespace wendleby::assetgen {

// The game's dog coat recolour, applied to a whole dog sheet (texel positions matter).
Image dog_coat(const Image& sheet);

// Renders the sheet; `zoom` enlarges everything by a whole factor (the desktop render density).
Image render_contact_sheet(int zoom = 3);
bool write_contact_sheet(const std::string& path, int zoom = 3);

}  // namespace wendleby::assetgen
