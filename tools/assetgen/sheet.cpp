#include "sheet.hpp"

#include <cstdio>
#include <cstdlib>

namespace wendleby::assetgen {

CellFit fit_cell(const ClipSpec& clip, int n) {
    CellFit f;
    f.cols = clip.w / n;
    f.ox = (clip.w - f.cols * n) / 2;
    if (clip.foot >= 0) {
        f.oy = clip.foot % n;
        f.rows = (clip.h - f.oy) / n;
        // The outline under the feet is the last art row above the foot line, so the drawing's lowest
        // pixel row ends exactly on it; the feet stand on the row above.
        f.ground = (clip.foot - f.oy) / n - 2;
    } else {
        f.rows = clip.h / n;
        f.oy = (clip.h - f.rows * n) / 2;
    }
    return f;
}

int facing_of(const ClipSpec& clip) {
    const std::string_view n = clip.name;
    auto ends = [&](std::string_view s) {
        return n.size() >= s.size() && n.substr(n.size() - s.size()) == s;
    };
    if (ends("_up")) return 0;
    if (ends("_left")) return 1;
    if (ends("_down")) return 2;
    if (ends("_right")) return 3;
    return -1;
}

Image build_sheet(const AssetSpec& spec, const FramePainter& paint) {
    Image sheet(spec.width, spec.height);
    for (int c = 0; c < static_cast<int>(spec.clips.size()); ++c) {
        const ClipSpec& clip = spec.clips[static_cast<size_t>(c)];
        const int n = clip.art_px > 0 ? clip.art_px : spec.art_px;
        const CellFit fit = fit_cell(clip, n);
        for (int f = 0; f < clip.frames; ++f) {
            const Image art = paint(c, f, fit);
            const int cx = clip.x + (f % clip.per_row) * clip.w, cy = clip.y + (f / clip.per_row) * clip.h;
            // Nothing of a frame may leak into a neighbouring cell.
            Image cell(clip.w, clip.h);
            place(cell, art, fit.ox, fit.oy, n);
            sheet.blit(cell.crop(0, 0, clip.w, clip.h), cx, cy);
        }
    }
    return sheet;
}

const AssetSpec& spec_of(std::string_view path) {
    for (const AssetSpec& s : kAssets)
        if (s.path == path) return s;
    std::fprintf(stderr, "assetgen: no table entry for %.*s\n", static_cast<int>(path.size()), path.data());
    std::abort();
}

}  // namespace wendleby::assetgen
