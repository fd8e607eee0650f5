// The scenery layout table: the scenery sprite keys with their pictures, and one layout record per ranch
// theme (road plane, tree groves, props, manor facilities built or previewed, and the extra planes). A
// constant module; its pictures are loaded once, on first use, and shared by every sprite that shows them.
//
// Points are in the field's world space (y down); a placement's foot is where the bottom centre of its
// picture stands.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "engine/math.hpp"
#include "engine/texture.hpp"
#include "scenery/scenery_geometry.hpp"

namespace wendleby {

struct Placement {
    std::string_view key;  // a SPRITES key
    engine::Vec2 foot;
    double scale = 1.0;
};

struct FacilityPlacements {
    std::string_view facility_id;
    std::span<const Placement> placements;
};

struct LayoutRecord {
    std::string_view theme_id;
    std::string_view road;  // picture of the road plane, drawn unscaled at PLANE_ORIGIN
    std::span<const std::span<const Placement>> groves;
    std::span<const Placement> props;
    std::span<const FacilityPlacements> facilities;  // all six ids, in the order they are visited
    std::span<const std::string_view> preview_facilities;
    std::optional<engine::Vec2> mill_hub;
    std::optional<double> blade_scale;
    std::span<const engine::Rect2> leaves;
    std::optional<engine::Vec2> wheat_origin;
};

class Layouts {
  public:
    Layouts() = delete;

    static constexpr engine::Vec2 PLANE_ORIGIN{scenery_geometry::PLANE_ORIGIN.x, scenery_geometry::PLANE_ORIGIN.y};
    static constexpr std::string_view CREEK = "assets/wendleby_layout/creek_meander.png";
    static constexpr std::string_view WHEAT = "assets/wendleby_layout/continuous_wheat.png";

    struct SpriteEntry {
        std::string_view key;
        std::string_view path;
    };
    static constexpr int SPRITE_COUNT = 47;
    static const std::array<SpriteEntry, SPRITE_COUNT> SPRITES;

    // The four records, "qinghe" first.
    static const std::array<LayoutRecord, 4>& LAYOUTS();
    // The record of a theme id, or nullptr for an id that has none.
    static const LayoutRecord* layout(std::string_view theme_id);

    // The picture of a SPRITES key (nullptr for an unknown key or a missing file). The first call loads
    // every picture of the module, the planes included.
    static engine::TextureRef sprite(std::string_view key);
    // Any picture of the module by path (nullptr when missing), loaded on first use like the sprites.
    static engine::TextureRef picture(std::string_view path);
    // Loads every picture of the module now (the first use of any does).
    static void preload();
};

}  // namespace wendleby
