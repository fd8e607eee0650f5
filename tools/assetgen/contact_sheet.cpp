/*
 * Paints the assets listed in kAssets and arranges them on one labelled image.
 * render_contact_sheet first builds one picture per table entry, in table order, with the dog coat
 * and the asset's tint already applied. lay_out then runs twice over those pictures, once on a
 * one-row image to learn the height and once on an image of that height to draw. Both runs must
 * place boxes alike, so positions may depend on the pictures, the table, the zoom and the sheet
 * width, but not on the image height.
 */
#include "contact_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "asset_table.hpp"
#include "font.hpp"
#include "painters.hpp"

namespace wendleby::assetgen {

namespace {

constexpr Rgba kGround = pal::kGrass3;
constexpr Rgba kLabel = pal::kGreenBlack;
constexpr int kSheetWidth = 1800;

// The tint is 0xRRGGBB and the division truncates: a channel of 200 under a tint byte of 128 gives
// 100, while 255 leaves it exact. Alpha is kept.
Rgba multiply(Rgba c, uint32_t tint) {
    return {static_cast<uint8_t>(c.r * ((tint >> 16) & 255) / 255),
            static_cast<uint8_t>(c.g * ((tint >> 8) & 255) / 255),
            static_cast<uint8_t>(c.b * (tint & 255) / 255), c.a};
}

Image tinted(const Image& src, uint32_t tint) {
    if (tint == 0xffffff) return src;
    Image out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) out.set(x, y, multiply(src.at(x, y), tint));
    return out;
}

// A flow layout that places boxes left to right and wraps.
struct Flow {
    Image& img;
    // x, y is the corner of the next box; row_h is the tallest box in the current row so far.
    int x = 8, y = 8, row_h = 0;
    int margin = 8;
    // On an empty row this still moves y down by 10, because row_h is 0.
    void newline() {
        x = margin;
        y += row_h + 10;
        row_h = 0;
    }
    // Reserves a w x h box and returns its top-left corner.
    std::pair<int, int> take(int w, int h) {
        // The second test keeps a box wider than the sheet at the row start, where wrapping would
        // gain no room and just add a gap.
        if (x + w > img.width() - margin && x > margin) newline();
        const std::pair<int, int> at{x, y};
        x += w + 14;
        row_h = std::max(row_h, h);
        return at;
    }
};

// Nine-slice stretch: corners keep their size times zoom, while edges and centre fill the rest. w
// and h are unzoomed and must be at least l + r and tp + b, or the middle slices get negative
// sizes. With side cuts of 6 and w = 90, the middle column is 78 * zoom wide.
void draw_nine(Image& dst, const Image& src, const std::array<int, 4>& cut, int x, int y, int w, int h,
               uint32_t tint, int zoom) {
    const Image t = tinted(src, tint);
    const int sw = src.width(), sh = src.height();
    const int l = cut[0], tp = cut[1], r = cut[2], b = cut[3];
    const int sx[4] = {0, l, sw - r, sw}, sy[4] = {0, tp, sh - b, sh};
    const int dx[4] = {0, l, w - r, w}, dy[4] = {0, tp, h - b, h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            dst.blit_scaled(t, sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j], x + dx[i] * zoom,
                            y + dy[j] * zoom, (dx[i + 1] - dx[i]) * zoom, (dy[j + 1] - dy[j]) * zoom);
}

std::string short_name(std::string_view path) {
    const size_t s = path.rfind('/');
    return std::string(s == std::string_view::npos ? path : path.substr(s + 1));
}

// Lays the sheet out into `img`; with a 1-pixel-high `img` it only measures (every draw is clipped away).
int lay_out(Image& img, const std::vector<Image>& pics, int zoom) {
    Flow flow{img};
    Group last = Group::Animal;
    bool first = true;
    for (size_t ai = 0; ai < std::size(kAssets); ++ai) {
        const AssetSpec& spec = kAssets[ai];
        const Image& pic = pics[ai];
        // Skipped before the heading test, so a group with no pictures gets no heading.
        if (pic.empty()) continue;
        // A heading follows each change of group, so a group split up in kAssets would be headed
        // more than once. `first` is needed because `last` starts out as a real group.
        if (first || spec.group != last) {
            if (!first) flow.newline();
            static constexpr const char* kGroupName[] = {"ANIMALS",   "PARTNERS", "TOOLS",  "ICONS",
                                                         "INTERFACE", "EFFECTS",  "SCENERY"};
            flow.take(400, 16);
            draw_text(img, flow.margin, flow.y, kGroupName[static_cast<int>(spec.group)], pal::kCream3, 3);
            flow.newline();
            first = false;
            last = spec.group;
        }
        const std::string name = short_name(spec.path);
        if (spec.group == Group::Icon) {
            // Icons at their HUD size and at the 10-px size of the product markers.
            const int big = 16 * zoom, small = 10 * zoom;
            const int w = std::max(big + 4 + small, text_width(name) + 2);
            auto [x, y] = flow.take(w, big + 10);
            img.blit_scaled(pic, 0, 0, 16, 16, x, y, big, big);
            img.blit_scaled(pic, 0, 0, 16, 16, x + big + 4, y + big - small, small, small);
            draw_text(img, x, y + big + 3, name, kLabel);
            continue;
        }
        if (spec.group == Group::Ui) {
            const int w1 = spec.width * zoom, h1 = spec.height * zoom;
            const bool nine = spec.cut[0] + spec.cut[1] > 0;
            int w = w1, h = h1;
            // Room for the two 90 x 40 samples: at zoom 3 this adds 14 + 2 * 278 = 570 pixels.
            if (nine) w += 14 + 2 * (90 * zoom + 8), h = std::max(h, 40 * zoom);
            auto [x, y] = flow.take(std::max(w, text_width(name, 2)), h + 14);
            draw_text(img, x, y, name, kLabel, 2);
            img.blit_scaled(pic, 0, 0, spec.width, spec.height, x, y + 14, w1, h1);
            if (nine) {
                // Stretched as the interface stretches it, untinted and with a typical skin tint.
                uint32_t skin = 0xffffff;
                // Matched on the bare file name; any other name keeps white, so its two samples
                // look the same.
                if (name == "btn_light.png") skin = 0x3f6b57;
                if (name == "btn_dark.png") skin = 0x2a4a3d;
                if (name == "panel_wood.png") skin = 0xe8c98e;
                if (name == "panel_paper.png") skin = 0xf4c95d;
                const int bx = x + w1 + 14;
                draw_nine(img, pic, spec.cut, bx, y + 14, 90, 40, 0xffffff, zoom);
                draw_nine(img, pic, spec.cut, bx + 90 * zoom + 8, y + 14, 90, 40, skin, zoom);
            }
            continue;
        }
        // Sheets: one strip per clip, frames at their displayed size.
        flow.newline();
        draw_text(img, flow.x, flow.y, name, kLabel, 2);
        // The name was drawn without take(), so y is moved by hand to keep the clips off it.
        flow.y += 14;
        for (const ClipSpec& clip : spec.clips) {
            // Animal cells are shown cropped to what their frames draw, at their in-game scale.
            int bx0 = clip.w, by0 = clip.h, bx1 = -1, by1 = -1;
            // One box is gathered over all frames, so a shared crop keeps the motion between them.
            // bx1 stays -1 if nothing is drawn.
            for (int f = 0; f < clip.frames; ++f) {
                const int fx = clip.x + (f % clip.per_row) * clip.w,
                          fy = clip.y + (f / clip.per_row) * clip.h;
                for (int y = 0; y < clip.h; ++y)
                    for (int x = 0; x < clip.w; ++x)
                        if (pic.at(fx + x, fy + y).a) {
                            bx0 = std::min(bx0, x), by0 = std::min(by0, y);
                            bx1 = std::max(bx1, x), by1 = std::max(by1, y);
                        }
            }
            // Additive clips are drawn from the full cell below, so their size must not be cropped
            // either.
            const bool crop = clip.show_w <= 0 && bx1 >= 0 && spec.look != Look::Additive;
            const int cx0 = crop ? bx0 : 0, cy0 = crop ? by0 : 0;
            const int cw = crop ? bx1 - bx0 + 1 : clip.w, ch = crop ? by1 - by0 + 1 : clip.h;
            double sw = clip.show_w > 0 ? clip.show_w : cw * spec.scale;
            double sh = clip.show_h > 0 ? clip.show_h : ch * spec.scale;
            // Long clips (the splash sheets) are shown at one screen pixel per stage pixel to stay compact.
            const int z = clip.frames > 8 ? 1 : zoom;
            const int dw = std::max(1, static_cast<int>(std::lround(sw * z)));
            const int dh = std::max(1, static_cast<int>(std::lround(sh * z)));
            const int frames_w = clip.frames * (dw + 2);
            const bool many = clip.frames > 8;
            // With 36 frames and dw = 100, 1760 / 102 gives 17 columns and so 3 rows. Clips of up
            // to 8 frames stay on one row.
            const int cols =
                many ? std::min(clip.frames, std::max(1, (kSheetWidth - 40) / (dw + 2))) : clip.frames;
            const int rows = (clip.frames + cols - 1) / cols;
            const int w = std::max(many ? cols * (dw + 2) : frames_w, text_width(clip.name) + 2);
            auto [x, y] = flow.take(w, rows * (dh + 2) + 8);
            draw_text(img, x, y, clip.name, kLabel);
            const Rgba tint{static_cast<uint8_t>(clip.tint >> 16), static_cast<uint8_t>(clip.tint >> 8),
                            static_cast<uint8_t>(clip.tint), 255};
            const Image& src = pic;
            for (int f = 0; f < clip.frames; ++f) {
                const int fx = clip.x + (f % clip.per_row) * clip.w,
                          fy = clip.y + (f / clip.per_row) * clip.h;
                const int ox = x + (f % cols) * (dw + 2), oy = y + 7 + (f / cols) * (dh + 2);
                if (spec.look == Look::Additive) {
                    // Covers the ground colour, so the frame's light is added to kNoLight instead
                    // of to grass.
                    img.fill_rect(ox, oy, dw, dh, pal::kNoLight);
                    img.blit_scaled(src, fx, fy, clip.w, clip.h, ox, oy, dw, dh, tint, true);
                } else {
                    img.blit_scaled(src, fx + cx0, fy + cy0, cw, ch, ox, oy, dw, dh, tint);
                }
            }
        }
        flow.newline();
    }
    // Brings the last row's height into flow.y; without it the returned height would cut that row
    // off.
    flow.newline();
    return flow.y + 8;
}

}  // namespace

// The game's coat recolour of the dog: the neutral greys darken into the charcoal coat, keeping their light
// order; the markings, outline and eyes (any other colour) stay as drawn.
Image dog_coat(const Image& sheet) {
    Image out(sheet.width(), sheet.height());
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const Rgba c = sheet.at(x, y);
            if (c.a == 0) continue;
            const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            // The limit is 19.125 levels: a spread of 19 counts as grey fur, 20 as a marking.
            if ((hi - lo) / 255.0 > 0.075) {
                out.set(x, y, c);
                continue;
            }
            // White gives about 0.397 and ends as (104, 101, 97); a brightest channel of 90 or
            // less lands on the 0.165 floor.
            const double fur = std::clamp(0.17 + 0.36 * (hi / 255.0 - 0.369), 0.165, 0.45);
            auto ch = [](double v) {
                return static_cast<uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
            };
            out.set(x, y, {ch(fur * 1.025), ch(fur), ch(fur * 0.96), c.a});
        }
    return out;
}

Image render_contact_sheet(int zoom) {
    const Painters& painters = all_painters();
    std::vector<Image> pics;
    for (const AssetSpec& spec : kAssets) {
        const Painter* p = painters.find(spec.path);
        if (!p) {
            // An empty picture holds the slot, since lay_out pairs pics with kAssets by index.
            pics.emplace_back();
            continue;
        }
        Image pic = (*p)();
        // The coat goes on before the tint, because a tint could change the channel spread that
        // tells fur from markings.
        if (spec.look == Look::DogCoat) pic = dog_coat(pic);
        pics.push_back(tinted(pic, spec.tint));
    }
    Image measure(kSheetWidth, 1);
    const int h = lay_out(measure, pics, zoom);
    Image img(kSheetWidth, h, kGround);
    lay_out(img, pics, zoom);
    return img;
}

bool write_contact_sheet(const std::string& path, int zoom) {
    return render_contact_sheet(zoom).save_png(path);
}

}  // namespace wendleby::assetgen
