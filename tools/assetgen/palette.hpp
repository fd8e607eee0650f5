// The one palette every picture is drawn from, grouped into shading ramps (dark to light).
#pragma once

#include <array>
#include <cstdint>

namespace wendleby::assetgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

constexpr Rgba hex(uint32_t rgb, uint8_t a = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), a};
}

constexpr Rgba kClear{0, 0, 0, 0};

namespace pal {
// Outlines and deep shade.
constexpr Rgba kGreenBlack = hex(0x1f2e24);
constexpr Rgba kBrownBlack = hex(0x3b2a22);
constexpr Rgba kBlueBlack = hex(0x2a2e3f);
// Interface colours fixed by the game.
constexpr Rgba kInk = hex(0x203e31);
constexpr Rgba kMuted = hex(0x4e6150);
constexpr Rgba kPaper = hex(0xfff1ce);
constexpr Rgba kPaperDim = hex(0xe5d7b0);
constexpr Rgba kGold = hex(0xf2cf7c);
constexpr Rgba kGoldBright = hex(0xffe59c);
constexpr Rgba kForestDark = hex(0x213d32);
constexpr Rgba kDangerInk = hex(0x8d352c);
// Grass and leaves.
constexpr Rgba kGrass0 = hex(0x193228), kGrass1 = hex(0x285c42), kGrass2 = hex(0x3f7a4a),
               kGrass3 = hex(0x5c9e4f), kGrass4 = hex(0x8cc265), kGrass5 = hex(0xc2df8a);
// Earth and wood.
constexpr Rgba kEarth0 = hex(0x4a2f22), kEarth1 = hex(0x7a4a2c), kEarth2 = hex(0xa8703e),
               kEarth3 = hex(0xd29f62), kEarth4 = hex(0xecc890);
// Wheat and gold.
constexpr Rgba kWheat0 = hex(0x9b5808), kWheat1 = hex(0xd8a846), kWheat2 = hex(0xf4c95d),
               kWheat3 = hex(0xffe59c);
// Cream, wool, plaster.
constexpr Rgba kCream0 = hex(0xd4c094), kCream1 = hex(0xe5d7b0), kCream2 = hex(0xf0e4c6),
               kCream3 = hex(0xfff7e6);
// Warm greys.
constexpr Rgba kGrey0 = hex(0x5e5a55), kGrey1 = hex(0x8f8a84), kGrey2 = hex(0xbbb6ae), kGrey3 = hex(0xe0dcd4);
// Red and pink.
constexpr Rgba kRed0 = hex(0x8d352c), kRed1 = hex(0xc85a3b), kRed2 = hex(0xe07d62), kRed3 = hex(0xf2a99a),
               kRed4 = hex(0xffd5cc);
// Blue.
constexpr Rgba kBlue0 = hex(0x2d4f6e), kBlue1 = hex(0x4f86a8), kBlue2 = hex(0x8fc5e0), kBlue3 = hex(0xd2ecf5);
// Lilac.
constexpr Rgba kLilac0 = hex(0x6c4a8c), kLilac1 = hex(0xb08fd8), kLilac2 = hex(0xe2d4f5);
// "No light": only where a sheet is drawn additively.
constexpr Rgba kNoLight = hex(0x000000);
}  // namespace pal

// A shading ramp: up to six tones from dark to light and the outline drawn around it.
enum class Mat : uint8_t {
    None,
    Cream,  // wool, feathers, plaster
    Earth,  // wood, brown fur
    Wheat,  // straw, gold, beaks
    Grey,   // stone, goose shade, the dog
    Red,    // barn red, combs
    Pink,   // the pig: the light end of the red ramp
    Blue,   // water, sky, tier 1
    Lilac,  // tier 2, magic
    Grass,  // leaves
    Dark,   // near-black fur and patches
    Count,
};

struct Ramp {
    std::array<Rgba, 6> tone{};
    int count = 0;
    Rgba outline{};
    int base = 0;  // the tone a flat area takes before the light is applied
};

constexpr Ramp ramp_of(Mat m) {
    using namespace pal;
    switch (m) {
        case Mat::Cream:
            return {{kCream0, kCream1, kCream2, kCream3}, 4, kBrownBlack, 2};
        case Mat::Earth:
            return {{kEarth0, kEarth1, kEarth2, kEarth3, kEarth4}, 5, kBrownBlack, 2};
        case Mat::Wheat:
            return {{kWheat0, kWheat1, kWheat2, kWheat3}, 4, kBrownBlack, 2};
        case Mat::Grey:
            return {{kGrey0, kGrey1, kGrey2, kGrey3}, 4, kBrownBlack, 2};
        case Mat::Red:
            return {{kRed0, kRed1, kRed2, kRed3, kRed4}, 5, kBrownBlack, 1};
        case Mat::Pink:
            return {{kRed1, kRed2, kRed3, kRed4}, 4, kBrownBlack, 2};
        case Mat::Blue:
            return {{kBlue0, kBlue1, kBlue2, kBlue3}, 4, kBlueBlack, 2};
        case Mat::Lilac:
            return {{kLilac0, kLilac1, kLilac2}, 3, kBlueBlack, 1};
        case Mat::Grass:
            return {{kGrass0, kGrass1, kGrass2, kGrass3, kGrass4, kGrass5}, 6, kGreenBlack, 3};
        case Mat::Dark:
            return {{kBrownBlack, kEarth0, kEarth1}, 3, kBrownBlack, 1};
        default:
            return {};
    }
}

// Every colour the pictures may use (the palette check compares against this list).
inline constexpr Rgba kPalette[] = {
    pal::kGreenBlack, pal::kBrownBlack, pal::kBlueBlack,  pal::kInk,        pal::kMuted,     pal::kPaper,
    pal::kPaperDim,   pal::kGold,       pal::kGoldBright, pal::kForestDark, pal::kDangerInk, pal::kGrass0,
    pal::kGrass1,     pal::kGrass2,     pal::kGrass3,     pal::kGrass4,     pal::kGrass5,    pal::kEarth0,
    pal::kEarth1,     pal::kEarth2,     pal::kEarth3,     pal::kEarth4,     pal::kWheat0,    pal::kWheat1,
    pal::kWheat2,     pal::kWheat3,     pal::kCream0,     pal::kCream1,     pal::kCream2,    pal::kCream3,
    pal::kGrey0,      pal::kGrey1,      pal::kGrey2,      pal::kGrey3,      pal::kRed0,      pal::kRed1,
    pal::kRed2,       pal::kRed3,       pal::kRed4,       pal::kBlue0,      pal::kBlue1,     pal::kBlue2,
    pal::kBlue3,      pal::kLilac0,     pal::kLilac1,     pal::kLilac2,     pal::kNoLight,
};

}  // namespace wendleby::assetgen
