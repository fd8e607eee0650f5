/*
 * Looks up themes and facility flags by id and computes the foliage recolour. A theme id is
 * resolved to its table row, the row's parameters become a FoliageMaterial, or none when they
 * would change nothing, and the material's apply runs foliage_recolor on one pixel. That function
 * goes to HSV, shifts the colour, returns to RGB and mixes the result in by how green the pixel
 * was. Nothing here keeps mutable state, so calls may come in any order.
 */
#include "data/themes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/utf8.hpp"

namespace wendleby {

namespace {

using engine::Color;

// Equal within 0.00001, relative for magnitudes above 1.
bool near(double a, double b) {
    // The 1.0 in the max keeps the tolerance absolute near zero; a purely relative one would
    // hardly ever accept a hue shift close to 0.
    return std::abs(a - b) <= 0.00001 * std::max({1.0, std::abs(a), std::abs(b)});
}

double smoothstep(double a, double b, double x) {
    // Needs a < b, since equal edges would divide by zero. Outside the edges the result is exactly
    // 0 or 1.
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double fract(double x) {
    // floor rounds down, so negative input wraps as well: -0.1 gives 0.9.
    return x - std::floor(x);
}

struct Hsv {
    double h, s, v;
};

// Hue as a fraction of a turn (0 red, 1/3 green, 2/3 blue). The small terms in the divisors let grey and
// black through without a special case: their hue and saturation come out 0.
Hsv to_hsv(double r, double g, double b) {
    const double v = std::max({r, g, b});
    const double d = v - std::min({r, g, b});
    const double s = d / (v + 0.00001);
    const double div = 6.0 * d + 0.00001;
    double h;
    if (v == r) {
        // Only this branch can go below zero, when blue exceeds green, so only it wraps: (1, 0,
        // 0.5) gives about -0.083, stored as 0.917.
        h = fract((g - b) / div);
    } else if (v == g) {
        h = (b - r) / div + 1.0 / 3.0;
    } else {
        h = (r - g) / div + 2.0 / 3.0;
    }
    return {h, s, v};
}

void to_rgb(const Hsv& c, double out[3]) {
    const double h6 = fract(c.h) * 6.0;
    // fract can round up to 1.0 for a tiny negative hue, making h6 equal 6. The cap keeps that in
    // the last sector with f at 1, which is still red.
    const int sector = std::min(int(h6), 5);
    const double f = h6 - sector;
    const double p = c.v * (1.0 - c.s);
    const double q = c.v * (1.0 - c.s * f);
    const double t = c.v * (1.0 - c.s * (1.0 - f));
    double r = c.v, g = t, b = p;
    switch (sector) {
        case 0:
            r = c.v, g = t, b = p;
            break;
        case 1:
            r = q, g = c.v, b = p;
            break;
        case 2:
            r = p, g = c.v, b = t;
            break;
        case 3:
            r = p, g = q, b = c.v;
            break;
        case 4:
            r = t, g = p, b = c.v;
            break;
        default:
            r = c.v, g = p, b = q;
            break;
    }
    out[0] = r;
    out[1] = g;
    out[2] = b;
}

}  // namespace

// The ids are matched by hand here and the flags summed by hand in built_count, so a new facility
// has to be added to both as well as to MANOR_FACILITIES.
bool ManorFlags::get(std::string_view facility_id) const {
    if (facility_id == "chicken_coop") return chicken_coop;
    if (facility_id == "carrot_patch") return carrot_patch;
    if (facility_id == "goose_pond") return goose_pond;
    if (facility_id == "hay_wool") return hay_wool;
    if (facility_id == "milk_rack") return milk_rack;
    if (facility_id == "grand_windmill") return grand_windmill;
    return false;
}

int ManorFlags::built_count() const {
    return int(chicken_coop) + int(carrot_patch) + int(goose_pond) + int(hay_wool) + int(milk_rack) +
           int(grand_windmill);
}

Color FoliageMaterial::apply(Color c) const {
    return Themes::foliage_recolor(c, hue_shift, sat_mult, val_mult, tint_color);
}

std::string FoliageMaterial::bake_key() const {
    // Six decimals go into the key, so two materials that differ only beyond them share one key.
    return engine::format("foliage:%.6f:%.6f:%.6f:%.6f,%.6f,%.6f", hue_shift, sat_mult, val_mult,
                          double(tint_color.r), double(tint_color.g), double(tint_color.b));
}

const std::array<std::string_view, 4>& Themes::theme_ids() {
    static constexpr std::array<std::string_view, 4> ids{THEMES[0].id, THEMES[1].id, THEMES[2].id,
                                                         THEMES[3].id};
    return ids;
}

const RanchTheme& Themes::theme_def(std::string_view theme_id) {
    for (const RanchTheme& theme : THEMES) {
        if (theme.id == theme_id) return theme;
    }
    // An unknown id gets the first theme, whose neutral parameters then yield no material in
    // make_theme_ground_material.
    return THEMES[0];
}

std::optional<FoliageMaterial> Themes::make_foliage_shader_material(double hue_shift, double sat_mult,
                                                                    double val_mult, Color tint) {
    if (near(hue_shift, 0.0) && near(sat_mult, 1.0) && near(val_mult, 1.0) && near(tint.r, 1.0) &&
        near(tint.g, 1.0) && near(tint.b, 1.0)) {
        return std::nullopt;
    }
    return FoliageMaterial{hue_shift, sat_mult, val_mult, tint};
}

std::optional<FoliageMaterial> Themes::make_theme_ground_material(std::string_view theme_id) {
    const RanchTheme& theme = theme_def(theme_id);
    return make_foliage_shader_material(theme.hue_shift, theme.sat_mult, theme.val_mult, theme.tint);
}

std::optional<FoliageMaterial> Themes::make_canopy_material(std::string_view theme_id, bool is_deciduous) {
    // Evergreens under this theme, and all trees under the others, take the ground recolour below.
    if (theme_id == "maple_wheat" && is_deciduous) return MAPLE_CANOPY;
    return make_theme_ground_material(theme_id);
}

Color Themes::foliage_recolor(Color c, double hue_shift, double sat_mult, double val_mult, Color tint) {
    const double in[3] = {c.r, c.g, c.b};
    const Hsv hsv = to_hsv(in[0], in[1], in[2]);
    // How green the pixel is: yellow-green to green-cyan hues, faded in over low saturations.
    const double w =
        smoothstep(0.14, 0.21, hsv.h) * (1.0 - smoothstep(0.41, 0.49, hsv.h)) * smoothstep(0.10, 0.20, hsv.s);
    // A leaf green of (92, 140, 56) out of 255 has hue 0.262 and saturation 0.6, so w is 1 and a
    // shift of -0.1 moves it fully to 0.162. Grey has saturation 0, so w is 0.
    double shifted[3];
    to_rgb({fract(hsv.h + hue_shift), std::clamp(hsv.s * sat_mult, 0.0, 1.0),
            std::clamp(hsv.v * val_mult, 0.0, 1.0)},
           shifted);
    const double factor[3] = {tint.r, tint.g, tint.b};
    float out[3];
    for (int i = 0; i < 3; ++i) {
        // Blending starts from the input rather than from a converted copy, so a pixel with w at 0
        // picks up no HSV rounding error.
        const double blended = in[i] + w * (shifted[i] - in[i]);
        // The tint reaches every pixel, green or not: a factor of 1.12 multiplies the channel by
        // 1.054. Factors above 1 can overshoot, hence the clamp.
        out[i] = float(std::clamp(blended + 0.45 * (blended * factor[i] - blended), 0.0, 1.0));
    }
    return {out[0], out[1], out[2], c.a};
}

}  // namespace wendleby
