// The land of the workday under and around the fenced field: a seeded tile ground with meadow flowers, the
// fence with its two gate gaps, and the current theme's road plane, groves, props and manor facilities from
// the layout table. It owns the two live-scenery layers and one villager on the road, and carries the
// season tint. The controller places it as its node `Landscape` at the world origin.
//
// The static builders (make_ground, paint_road, paint_lane, place, add_enclosure) and the texture constants
// also serve the title backdrop, which builds its own yard with them.
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/themes.hpp"
#include "engine/math.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"
#include "harvest/gifts.hpp"  // the interface records of the services header
#include "workday/services.hpp"

namespace wendleby {

class LiveSceneryNode;
class LiveSceneryGroundNode;
class RoadLife;

class Landscape final : public LandscapeService {
  public:
    // Texture constants (loaded with the module and shared).
    static constexpr std::string_view GRASS = "assets/qinghe/terrain/terrain_grass_atlas_32x32.png";
    static constexpr std::string_view PATH = "assets/qinghe/terrain/terrain_path_right_atlas_32x32.png";
    static constexpr std::string_view TRAIL = "assets/qinghe/terrain/terrain_path_bottom_atlas_32x32.png";
    static constexpr std::array<std::string_view, 2> RAILS{"assets/qinghe/fences/fence_wood_h_01.png",
                                                           "assets/qinghe/fences/fence_wood_h_02.png"};
    static constexpr std::array<std::string_view, 2> VINE_RAILS{"assets/qinghe/fences/fence_vine_h_01.png",
                                                                "assets/qinghe/fences/fence_vine_h_02.png"};
    static constexpr std::string_view SIDE = "assets/qinghe/fences/fence_wood_v_mid.png";
    static constexpr std::string_view POST = "assets/qinghe/fences/fence_wood_cross.png";
    static constexpr std::string_view GATE = "assets/qinghe/fences/fence_gate_wood.png";
    static constexpr std::string_view BARN = "assets/qinghe/buildings/building_barn.png";
    static constexpr std::string_view COTTAGE = "assets/qinghe/buildings/building_cottage.png";
    static constexpr std::string_view APPLE = "assets/qinghe/foliage/tree_apple_medium.png";
    static constexpr std::string_view OAK = "assets/qinghe/foliage/tree_oak_medium.png";
    static constexpr std::string_view OLD_OAK = "assets/qinghe/foliage/tree_oak_large.png";
    static constexpr std::string_view PINES = "assets/qinghe/foliage/tree_pine_cluster.png";
    static constexpr std::string_view BERRIES = "assets/qinghe/foliage/bush_berry_red_02.png";
    static constexpr std::string_view GRASS_TUFTS = "assets/qinghe/foliage/grass_tufts_pair.png";
    static constexpr std::string_view PURPLE_BERRIES = "assets/qinghe/foliage/bush_berry_purple_01.png";
    static constexpr std::string_view RED_BERRIES = "assets/qinghe/foliage/bush_berry_red_03.png";
    static constexpr std::string_view SMALL_PINE = "assets/qinghe/foliage/tree_pine_small_01.png";
    // The picture of a texture constant or of any scenery path, loaded once and shared (nullptr if missing).
    static engine::TextureRef texture(std::string_view path);

    // The ground's atlas sources and tiles.
    static constexpr int TILE = 32;
    enum Source : int { GRASS_SOURCE = 0, PATH_SOURCE = 1, TRAIL_SOURCE = 2 };
    struct Tile {
        int source = 0, x = 0, y = 0;
        bool operator==(const Tile&) const = default;
    };
    static constexpr std::array<Tile, 3> BASE_GRASS{{{0, 3, 0}, {0, 2, 1}, {0, 1, 1}}};
    static constexpr std::array<Tile, 4> FLOWER_TILES{{{0, 4, 0}, {0, 3, 1}, {0, 3, 2}, {0, 4, 2}}};
    static constexpr std::array<Tile, 3> TALL_GRASS_TILES{{{0, 5, 0}, {0, 5, 1}, {0, 4, 1}}};
    static constexpr Tile DETAIL_SPRIG{0, 5, 2};
    static constexpr Tile DETAIL_TRAIL{2, 7, 1};
    static constexpr int GROUND_SEED = 1861;

    struct Meadow {
        double x = 0, y = 0, r = 0;  // cell x, cell y, radius in cells
    };

    // Workday constants.
    static constexpr engine::Rect2 WORKDAY_FIELD{47, 72, 386, 165};
    static constexpr double WORKDAY_GATE_X = 240.0;
    static constexpr engine::Rect2i WORKDAY_MAP{-14, -6, 58, 28};
    static constexpr std::array<Meadow, 13> WORKDAY_MEADOWS{{{-10, 6, 4.5},
                                                             {-6, 13, 4.5},
                                                             {-1, 5, 4.5},
                                                             {4, 7, 3.5},
                                                             {10, 8, 3.5},
                                                             {23, 6, 4},
                                                             {1, 12, 4.5},
                                                             {25.5, 12, 4},
                                                             {9, 16, 5},
                                                             {21, 15, 4.3},
                                                             {31, 13, 5},
                                                             {37, 7, 4.5},
                                                             {40, 14, 4.5}}};
    static constexpr std::array<engine::Vec2, 5> FIELD_GRASS_0{{{71, 91}, {85, 94}, {98, 98}, {114, 110}, {85, 114}}};
    static constexpr std::array<engine::Vec2, 5> FIELD_GRASS_1{
        {{355, 111}, {369, 106}, {375, 115}, {390, 108}, {403, 111}}};
    static constexpr std::array<engine::Vec2, 4> FIELD_GRASS_2{{{96, 204}, {107, 209}, {119, 202}, {132, 214}}};
    static constexpr std::array<engine::Vec2, 4> FIELD_GRASS_3{{{354, 205}, {369, 210}, {381, 202}, {397, 214}}};
    static constexpr std::array<std::span<const engine::Vec2>, 4> FIELD_GRASS{FIELD_GRASS_0, FIELD_GRASS_1,
                                                                             FIELD_GRASS_2, FIELD_GRASS_3};
    static constexpr engine::Color FIELD_GRASS_TINT{0.89f, 0.97f, 0.79f, 0.73f};
    static constexpr engine::Color PREVIEW_TINT{0.86f, 0.87f, 0.83f, 1.0f};

    // --- static builders ---
    // Two tile layers `Ground` (depth -5) and `MeadowDetails` (-4) at half scale, filled over `bounds`
    // (cells) with the meadows; returns the ground layer.
    static engine::TileLayer* make_ground(engine::Node* parent, engine::Rect2i bounds, std::span<const Meadow> meadows);
    // The ground tile and detail of one cell for the draw c and meadow strength p (a second draw picks a
    // flower or tall-grass tile); detail source -1 for none.
    struct CellPick {
        Tile tile;
        std::optional<Tile> detail;
        bool needs_second_draw = false;
    };
    static CellPick _cell_rule(int x, int y, double c, double p);
    static double _meadow_strength(int x, int y, std::span<const Meadow> meadows);
    static void paint_road(engine::TileLayer* ground, int row, int left, int right, std::span<const int> junctions);
    static void paint_lane(engine::TileLayer* ground, int column, int top, int bottom);
    static engine::Sprite* place(engine::Node* parent, const engine::TextureRef& texture, engine::Vec2 foot,
                                 double display_scale = 0.5, int depth = 0);
    static engine::Node2D* add_enclosure(engine::Node* parent, engine::Rect2 bounds, double north_gate_x,
                                         double south_gate_x = std::numeric_limits<double>::infinity(),
                                         bool north_gate_open = false);

    // The key in PascalCase ("pine_small" -> "PineSmall").
    static std::string pascal_case(std::string_view key);

    Landscape();
    ~Landscape() override;

    void _ready() override;

    bool offers(std::string_view operation) const override;
    void step_live(double delta, bool is_fever) override;
    void begin_road_day() override;
    void apply_theme_and_manor(std::string_view theme_id, const ManorFlags& manor_flags) override;
    void apply_season_tint(int season_index, bool active) override;

    // The multiplier apply_season_tint gives the landscape for a theme and season (inactive: white), and
    // the top layer's own (the winter inverse, else white).
    struct SeasonTint {
        engine::Color landscape{1, 1, 1, 1};
        engine::Color top_layer{1, 1, 1, 1};
    };
    static SeasonTint season_tint(std::string_view theme_id, int season_index, bool active);

    engine::TileLayer* ground_layer = nullptr;
    engine::TileLayer* details_layer = nullptr;
    engine::Node2D* enclosure = nullptr;
    engine::Node2D* theme_props_layer = nullptr;
    engine::Node2D* manor_props_layer = nullptr;
    LiveSceneryGroundNode* live_scenery_ground = nullptr;
    LiveSceneryNode* live_scenery = nullptr;
    RoadLife* road_life = nullptr;
    std::string current_theme = "qinghe";
    ManorFlags current_manor_flags;
    int _season_index = 0;
    bool _season_active = false;
    // The ground recolour in use (none: the plain atlases).
    std::optional<FoliageMaterial> ground_material;
    // How many times the props were rebuilt (tests and the benchmark read it).
    int rebuild_count = 0;

  private:
    void _rebuild_theme_and_manor_props();
    void _set_ground_material(const std::optional<FoliageMaterial>& material);
    std::optional<uint64_t> _road_seed();
    bool built_ = false;
    int road_days_ = 0;
};

}  // namespace wendleby
