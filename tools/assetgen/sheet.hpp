// Helpers that turn art-pixel frames into sheets laid out as the asset table says.
#pragma once

#include <functional>

#include "art.hpp"
#include "asset_table.hpp"

namespace wendleby::assetgen {

// Where a frame's art canvas sits inside its cell: the canvas is as many whole art pixels as fit, centred
// across, and shifted down so that the clip's foot line falls on an art-pixel boundary.
struct CellFit {
    int cols = 0, rows = 0;  // canvas size in art pixels
    int ox = 0, oy = 0;      // canvas offset inside the cell, in sheet pixels
    int ground = -1;         // canvas row of the feet (their outline is the row below, the last one
                             // above the foot line), or -1
};
CellFit fit_cell(const ClipSpec& clip, int n);

// Facing index of a clip name ending in _up, _left, _down or _right (0 to 3), or -1.
int facing_of(const ClipSpec& clip);

// Frame painter: (clip index, frame index, the cell fit) to an art-pixel picture of fit.cols x fit.rows.
using FramePainter = std::function<Image(int clip, int frame, const CellFit& fit)>;

// Paints every frame of every clip of the table entry and scales each art pixel up by the entry's n.
Image build_sheet(const AssetSpec& spec, const FramePainter& paint);

const AssetSpec& spec_of(std::string_view path);

}  // namespace wendleby::assetgen
