// Ranch themes and manor facilities: the four looks of the field (a recolour of green foliage plus a
// tint), the six manor facilities, the foliage recolour itself and the cache of manor prop sprites.
// A constant module: all static.
//
// The recolour is a plain function of one pixel (FoliageMaterial::apply); whoever draws foliage bakes it
// into a recoloured copy of the texture once per (texture, recolour) with bake_foliage.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math.hpp"

namespace wendleby {

namespace engine {
class Texture;
}

struct RanchTheme {
    std::string_view id;
    std::string_view name;
    std::string_view subtitle;
    std::string_view unlock_desc;
    std::array<engine::Color, 3> swatch;
    double hue_shift = 0.0;  // fraction of a full turn
    double sat_mult = 1.0;
    double val_mult = 1.0;
    engine::Color tint{1, 1, 1};  // factors, may exceed 1
};

struct ManorFacility {
    std::string_view id;
    std::string_view name;
    std::string_view unlock_desc;
};

// Which facilities are built; follows the profile's state and is never stored.
struct ManorFlags {
    bool chicken_coop = false;
    bool carrot_patch = false;
    bool goose_pond = false;
    bool hay_wool = false;
    bool milk_rack = false;
    bool grand_windmill = false;

    // The flag of a facility id; false for an id that names no facility.
    bool get(std::string_view facility_id) const;
    int built_count() const;
    bool operator==(const ManorFlags&) const = default;
};

// The foliage recolour: per pixel, the green share of the colour is hue-shifted and scaled in saturation and
// value, then every pixel is pulled 45 % of the way towards itself times the tint.
struct FoliageMaterial {
    double hue_shift = 0.0;
    double sat_mult = 1.0;
    double val_mult = 1.0;
    engine::Color tint_color{1, 1, 1};

    engine::Color apply(engine::Color c) const;
    // Names the recolour for a texture's cache of baked copies.
    std::string bake_key() const;
    bool operator==(const FoliageMaterial&) const = default;
};

class Themes {
  public:
    Themes() = delete;

    // In this order; the first is the default and the fallback.
    static constexpr std::array<RanchTheme, 4> THEMES{{
        {"qinghe",
         "青禾晨院",
         "青草木屋，微风拂面的清晨牧场",
         "初始开放",
         {engine::Color::rgba8(0x5c, 0x8c, 0x38), engine::Color::rgba8(0xd8, 0xb5, 0x66),
          engine::Color::rgba8(0x78, 0x4c, 0x2e)},
         0.0,
         1.0,
         1.0,
         {1, 1, 1}},
        {"creek_valley",
         "溪畔风车谷",
         "碧水拱桥、北岸清溪与慢转风车",
         "解封第 Ⅲ 环 · 飞鹅溪谷",
         {engine::Color::rgba8(0x54, 0xb3, 0x78), engine::Color::rgba8(0x72, 0xc8, 0xe8),
          engine::Color::rgba8(0xe4, 0xd4, 0xa8)},
         0.045,
         0.96,
         1.15,
         {1.01f, 1.07f, 1.07f}},
        {"maple_wheat",
         "枫叶金麦原",
         "霜红秋枫与随风起伏的金麦田",
         "解封第 Ⅴ 环 · 驼绒高地",
         {engine::Color::rgba8(0xcf, 0xa6, 0x46), engine::Color::rgba8(0xdf, 0x67, 0x38),
          engine::Color::rgba8(0xf2, 0xd0, 0x6b)},
         -0.1,
         0.92,
         1.24,
         {1.12f, 1.05f, 0.92f}},
        {"festival_manor",
         "盛典灯火庄园",
         "彩旗拱门与四隅暖光灯柱",
         "解封第 Ⅶ 环或解锁大丰收庆典",
         {engine::Color::rgba8(0x4a, 0x8a, 0x62), engine::Color::rgba8(0xff, 0xd4, 0x5c),
          engine::Color::rgba8(0xdf, 0x5e, 0x4b)},
         0.015,
         0.96,
         1.1,
         {1.06f, 1.05f, 0.98f}},
    }};

    static constexpr std::array<ManorFacility, 6> MANOR_FACILITIES{{
        {"chicken_coop", "小鸡舍", "完成第 1 个工作日"},
        {"carrot_patch", "胡萝卜菜畦", "解锁兔子"},
        {"goose_pond", "林边鹅棚", "解锁鹅"},
        {"hay_wool", "干草垛与羊毛筐", "解锁羊或羊驼"},
        {"milk_rack", "木棚牛奶桶架", "解锁猪或奶牛"},
        {"grand_windmill", "高地木风车", "解封第 Ⅴ 环或启用盛典风貌"},
    }};

    // Manor prop sprites: key -> resource path.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> SPRITE_PATHS{{
        {"theme_maple_tree", "assets/manor/theme_maple_tree.png"},
        {"prop_water_well", "assets/manor/prop_water_well.png"},
        {"prop_apple_crates", "assets/manor/prop_apple_crates.png"},
    }};

    // The autumn-red recolour of deciduous trees under "maple_wheat".
    static constexpr FoliageMaterial MAPLE_CANOPY{-0.225, 1.16, 1.14, {1.1f, 0.98f, 0.86f}};

    // The four theme ids in table order.
    static const std::array<std::string_view, 4>& theme_ids();
    // The theme with that id, or the first ("qinghe") for any other text; compare the returned id with the
    // one asked to tell an unknown id.
    static const RanchTheme& theme_def(std::string_view theme_id);

    // The recolour with these parameters, or none when they change nothing (each within 0.00001, relative
    // above 1): the caller then draws the item as it is.
    static std::optional<FoliageMaterial> make_foliage_shader_material(double hue_shift, double sat_mult,
                                                                       double val_mult, engine::Color tint);
    // The theme's ground recolour; none for "qinghe" (and so for an unknown id).
    static std::optional<FoliageMaterial> make_theme_ground_material(std::string_view theme_id);
    // MAPLE_CANOPY for a deciduous tree under "maple_wheat", otherwise the theme's ground recolour.
    static std::optional<FoliageMaterial> make_canopy_material(std::string_view theme_id, bool is_deciduous);
    // The recolour of one pixel; alpha is kept.
    static engine::Color foliage_recolor(engine::Color c, double hue_shift, double sat_mult, double val_mult,
                                         engine::Color tint);

    // The prop texture of a SPRITE_PATHS key, or nullptr. Each key is looked up once per run: the texture or
    // the miss is kept (themes_sprites.cpp).
    static std::shared_ptr<engine::Texture> load_sprite(std::string_view slot_key);
    // Forgets the kept props and misses (tests, or after the resource root changes).
    static void clear_sprite_cache();
    // A copy of texture recoloured by material, baked once per (texture, recolour) and kept on the texture;
    // the texture itself when there is no material; nullptr for a null texture.
    static std::shared_ptr<engine::Texture> bake_foliage(const std::shared_ptr<engine::Texture>& texture,
                                                         const std::optional<FoliageMaterial>& material);
    // bake_foliage with the theme's ground recolour.
    static std::shared_ptr<engine::Texture> themed_texture(const std::shared_ptr<engine::Texture>& texture,
                                                           std::string_view theme_id);
};

}  // namespace wendleby
