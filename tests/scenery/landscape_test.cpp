// The field landscape on the node tree: the seeded ground and its cell rule, roads painted over meadows,
// the fence arithmetic, the theme rebuilds with their early return, and the season tint.
#include "scenery/landscape.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene_tree.hpp"
#include "scenery/layouts.hpp"
#include "scenery/live_scenery.hpp"
#include "scenery/road_life.hpp"

namespace wendleby {
namespace {

using engine::Color;
using engine::Node;
using engine::Sprite;
using engine::TileLayer;
using engine::Vec2;

// Tints are products of floats, so each channel is compared within 1e-4 and not exactly. The text
// names the failing case, since many cases share this helper.
void expect_color(Color got, Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-4) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4) << what;
}

// Looks at direct children only and keeps their order, which callers rely on when they index the
// result. A node that has the name but is no Sprite is passed over. The pointers are borrowed from
// the parent and last only as long as its children do.
std::vector<Sprite*> sprites_named(Node* parent, std::string_view name) {
    std::vector<Sprite*> out;
    for (const auto& c : parent->children())
        if (c->name() == name)
            if (auto* s = dynamic_cast<Sprite*>(c.get())) out.push_back(s);
    return out;
}

// A landscape in a bare scene tree, built by entering it.
struct Stage {
    // The tree owns the landscape; land is a borrowed pointer. Adding it to the root already
    // builds the default theme, so a test starts from a finished "qinghe" landscape.
    engine::SceneTree tree;
    Landscape* land = nullptr;
    Stage() { land = tree.root()->add_child(std::make_unique<Landscape>()); }
    // Looked up afresh on each call, because a rebuild replaces theme_props_layer and the Scenery
    // node under it.
    Node* scenery() const { return land->theme_props_layer->find_child("Scenery", false); }
};

// --- ground ---

TEST(LandscapeGround, CellRuleTakesTheFirstMatchingRow) {
    using T = Landscape::Tile;
    struct Case {
        double c, p;
        const char* want;  // "flower", "tall", or a tile
        T tile;
        std::optional<T> detail;
    };
    const T base{0, 3, 0};
    // c is the cell's draw and p the meadow strength there. The same draw reads differently by
    // strength: at p 1 a c of 0.3 is a flower, while at p 0 the middle draw 0.5 leaves the plain
    // base tile. A detail lies over the base tile and does not replace it.
    const Case cases[] = {
        {0.3, 1, "flower", {}, std::nullopt},          {0.6, 1, "tall", {}, std::nullopt},
        {0.8, 1, "", base, T{2, 7, 1}},                {0.55, 0.7, "", base, T{2, 7, 1}},
        {0.06, 0, "", base, T{0, 5, 2}},               {0.93, 0, "", T{0, 1, 1}, std::nullopt},
        {0.5, 0, "", base, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "c " << c.c << " p " << c.p);
        // Cell (0, 0) keeps the diagonal band out of these cases, as the sine there is 0.
        const Landscape::CellPick pick = Landscape::_cell_rule(0, 0, c.c, c.p);
        const std::string want = c.want;
        // Flowers and tall grass need a further draw to choose among several tiles, so for them
        // the test accepts any tile of the right list; the other rows must give one exact tile.
        EXPECT_EQ(pick.needs_second_draw, !want.empty());
        if (want == "flower")
            EXPECT_NE(std::find(Landscape::FLOWER_TILES.begin(), Landscape::FLOWER_TILES.end(), pick.tile),
                      Landscape::FLOWER_TILES.end());
        else if (want == "tall")
            EXPECT_NE(std::find(Landscape::TALL_GRASS_TILES.begin(), Landscape::TALL_GRASS_TILES.end(), pick.tile),
                      Landscape::TALL_GRASS_TILES.end());
        else
            EXPECT_EQ(pick.tile, c.tile);
        EXPECT_EQ(pick.detail, c.detail);
    }
    // The diagonal band of the second tone: sin(0.43 * 2) > 0.52.
    EXPECT_EQ(Landscape::_cell_rule(2, 0, 0.5, 0).tile, (T{0, 2, 1}));
    // A draw of 0.06 left the base tile at cell (0, 0); inside the band, where sin(0.86) is about
    // 0.76, the second tone takes its place.
    EXPECT_EQ(Landscape::_cell_rule(2, 0, 0.06, 0).tile, (T{0, 2, 1}));
}

TEST(LandscapeGround, MeadowStrengthIsAnEllipseWiderThanHigh) {
    // A meadow is its centre cell and a radius. Strength falls from 1 at the centre to 0 at the
    // edge, with the sideways distance first multiplied by 0.78: 5 cells to the side count as 3.9,
    // which is the whole radius here.
    const Landscape::Meadow wide[] = {{0, 0, 3.9}};
    const Landscape::Meadow tall[] = {{0, 0, 4}};
    EXPECT_DOUBLE_EQ(Landscape::_meadow_strength(0, 0, wide), 1.0);
    EXPECT_NEAR(Landscape::_meadow_strength(5, 0, wide), 0.0, 1e-12);   // r / 0.78 cells to the side
    EXPECT_NEAR(Landscape::_meadow_strength(-5, 0, wide), 0.0, 1e-12);
    EXPECT_NEAR(Landscape::_meadow_strength(0, -4, tall), 0.0, 1e-12);  // r cells above
    EXPECT_EQ(Landscape::_meadow_strength(20, 20, tall), 0.0);          // never negative
    // Halfway up, 1 - 2 / 4 = 0.5, so the fall is linear.
    EXPECT_NEAR(Landscape::_meadow_strength(0, 2, tall), 0.5, 1e-12);
}

TEST(LandscapeGround, TwoBuildsOfTheWorkdayMapAreIdentical) {
    engine::SceneTree tree;
    // Each ground gets its own parent, so that both details layers can be found under the same
    // name.
    auto* a = tree.root()->make_child<engine::Node2D>("A");
    auto* b = tree.root()->make_child<engine::Node2D>("B");
    TileLayer* ga = Landscape::make_ground(a, Landscape::WORKDAY_MAP, Landscape::WORKDAY_MEADOWS);
    TileLayer* gb = Landscape::make_ground(b, Landscape::WORKDAY_MAP, Landscape::WORKDAY_MEADOWS);
    ASSERT_EQ(ga->cell_count(), 1624u);
    // The ground looks random but must come out the same on every build; otherwise the field would
    // change its face with each theme or facility rebuild.
    EXPECT_EQ(ga->cells(), gb->cells());
    auto* da = dynamic_cast<TileLayer*>(a->find_child("MeadowDetails", false));
    auto* db = dynamic_cast<TileLayer*>(b->find_child("MeadowDetails", false));
    ASSERT_TRUE(da && db);
    EXPECT_EQ(da->cells(), db->cells());
    EXPECT_GT(da->cell_count(), 0u);
    EXPECT_EQ(ga->z_index(), -5);
    // The details lie one step above the ground, so their tiles cover it, and both stay below the
    // things that stand at depth 0.
    EXPECT_EQ(da->z_index(), -4);
    EXPECT_DOUBLE_EQ(ga->tile_scale(), 0.5);
    // Cell (x, y) covers (16x, 16y) to (16x + 16, 16y + 16).
    EXPECT_EQ(ga->map_to_local(-14, -6), Vec2(-224, -96));
    // The layers share the one tile set.
    EXPECT_EQ(ga->source_texture(0), gb->source_texture(0));
    // Flowers and tall grass grow in the meadows: some of each.
    int flowers = 0, tall = 0;
    for (const auto& [at, cell] : ga->cells()) {
        const Landscape::Tile t{cell.source, cell.atlas_x, cell.atlas_y};
        // The count is compared with 0 before it is added, so a cell adds at most 1 even if its
        // tile were listed twice.
        flowers += std::count(Landscape::FLOWER_TILES.begin(), Landscape::FLOWER_TILES.end(), t) > 0;
        tall += std::count(Landscape::TALL_GRASS_TILES.begin(), Landscape::TALL_GRASS_TILES.end(), t) > 0;
    }
    EXPECT_GT(flowers, 20);
    EXPECT_GT(tall, 20);
}

TEST(LandscapeGround, PaintRoadReplacesTheMeadowUnderItAndClearsOnlyItsDetails) {
    engine::SceneTree tree;
    auto* parent = tree.root()->make_child<engine::Node2D>("Yard");
    // A meadow of radius 6 around cell (10, 6) reaches well across rows 5 and 6, so the road has
    // meadow to replace.
    const Landscape::Meadow meadows[] = {{10, 6, 6}};
    TileLayer* ground = Landscape::make_ground(parent, {0, 0, 20, 12}, meadows);
    auto* details = dynamic_cast<TileLayer*>(parent->find_child("MeadowDetails", false));
    // Copies, taken before painting: the layers are changed in place, and the cells off the road
    // are compared with these.
    const auto before_ground = ground->cells();
    const auto before_details = details->cells();
    const int junctions[] = {4};
    // The road starts at row 5 and is two rows high; it runs from column 2 up to but not including
    // 18. Only the ground is passed, yet the details beside it must be cleared too, or tufts would
    // stand on the road.
    Landscape::paint_road(ground, 5, 2, 18, junctions);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 12; ++y) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const bool road = x >= 2 && x < 18 && (y == 5 || y == 6);
            if (road) {
                // Column 3 of the trail atlas is the plain road and column 2 the junction; y - 5
                // picks the upper or the lower half.
                EXPECT_EQ(ground->cell_at(x, y), (TileLayer::Cell{2, x == 4 ? 2 : 3, y - 5}));
                // A source of -1 marks an empty cell.
                EXPECT_EQ(details->cell_at(x, y).source, -1);
            } else {
                // The cell map is keyed row first, {y, x}, while cell_at takes x first.
                EXPECT_EQ(ground->cell_at(x, y), before_ground.at({y, x}));
                const auto it = before_details.find({y, x});
                // A cell that had no detail before is not in the map, and cell_at reports it as a
                // default Cell, so the two are compared in that form.
                EXPECT_EQ(details->cell_at(x, y), it == before_details.end() ? TileLayer::Cell{} : it->second);
            }
        }
    // The meadow had flowers and details under the road's rows before.
    int flowers_before = 0;
    for (int x = 2; x < 18; ++x)
        for (int y = 5; y <= 6; ++y) flowers_before += before_ground.at({y, x}).atlas_x >= 3 && before_ground.at({y, x}).atlas_y != 1;
    EXPECT_GT(flowers_before, 0);

    // A lane runs downwards and is two columns wide, here 12 and 13. It uses the left and right
    // halves of its own atlas and clears the details as the road does.
    Landscape::paint_lane(ground, 12, 0, 4);
    EXPECT_EQ(ground->cell_at(12, 3), (TileLayer::Cell{1, 0, 0}));
    EXPECT_EQ(ground->cell_at(13, 3), (TileLayer::Cell{1, 1, 0}));
    EXPECT_EQ(details->cell_at(13, 0).source, -1);
}

// --- fence ---

TEST(LandscapeFence, WorkdayFenceHasTheOpenNorthGapAndTheClosedSouthGate) {
    engine::SceneTree tree;
    Node* fence = Landscape::add_enclosure(tree.root(), Landscape::WORKDAY_FIELD, 240, 240, true);
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->name(), "Enclosure");
    std::vector<Sprite*> top, bottom, gates, sides, posts;
    for (const auto& c : fence->children()) {
        auto* s = dynamic_cast<Sprite*>(c.get());
        ASSERT_NE(s, nullptr);
        // The top frontage stands at y 72; a rail at any other height is counted to the bottom
        // one.
        if (s->name() == "Rail" || s->name() == "VineRail") (s->position().y == 72 ? top : bottom).push_back(s);
        if (s->name() == "ClosedGate") gates.push_back(s);
        if (s->name() == "SideRail") sides.push_back(s);
        if (s->name() == "Post") posts.push_back(s);
    }
    for (auto* rows : {&top, &bottom}) {
        ASSERT_EQ(rows->size(), 10u);
        // The top rails stand at depth 0 with the scenery, the bottom ones at 2, in front of
        // whatever is drawn at 0 inside the field.
        const int depth = rows == &top ? 0 : 2;
        for (size_t i = 0; i < rows->size(); ++i) {
            Sprite* s = (*rows)[i];
            // Each row is read as the five rails left of the gate and then the five to the right,
            // so the order of building matters here.
            const int k = static_cast<int>(i % 5);
            const double a = i < 5 ? 47 : 253;
            // Each side is 5 * 36 = 180 wide: 47 to 227 on the left and 253 to 433 on the right,
            // which leaves a 26-pixel opening around 240. The first rail's middle is at 47 + 18 =
            // 65.
            EXPECT_DOUBLE_EQ(s->position().x, a + (k + 0.5) * 36) << i;
            ASSERT_TRUE(s->texture());
            // Drawn 41 wide at a spacing of 36, neighbouring rails overlap by 5 pixels, so no seam
            // shows between them.
            EXPECT_NEAR(s->scale().x * s->texture()->width(), 41, 1e-9) << i;  // 36 shown 41 wide
            EXPECT_EQ(s->name(), (k == 1 || k == 4) ? "VineRail" : "Rail") << i;
            EXPECT_EQ(s->z_index(), depth);
        }
    }
    // The top gap 227..253 is open: nothing of the fence stands in it.
    for (Sprite* s : top) EXPECT_TRUE(std::abs(s->position().x - 240) > 13);
    // The open north gate puts up no sprite at all; the one found is the south gate.
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_EQ(gates[0]->position(), Vec2(240, 237));
    // The 38-pixel picture is shown 28 wide, one pixel past the 26-pixel opening on either side,
    // while its height has a scale of its own.
    EXPECT_NEAR(gates[0]->scale().x, 28.0 / 38.0, 1e-12);
    EXPECT_DOUBLE_EQ(gates[0]->scale().y, 0.5);
    EXPECT_EQ(gates[0]->z_index(), 2);
    ASSERT_TRUE(gates[0]->texture());
    EXPECT_EQ(gates[0]->texture()->width(), 38);
    // Eleven rails a side, one side after the other, hence the i % 11. They stand at y 87, 102 and
    // so on to 72 + 11 * 15 = 237, the gate's line, and at 16 high each overlaps the next by a
    // pixel.
    ASSERT_EQ(sides.size(), 22u);
    for (size_t i = 0; i < sides.size(); ++i) {
        EXPECT_DOUBLE_EQ(sides[i]->position().y, 72 + (i % 11 + 1) * 15.0);
        EXPECT_NEAR(sides[i]->scale().y * sides[i]->texture()->height(), 16, 1e-9);
    }
    ASSERT_EQ(posts.size(), 4u);
    for (Sprite* p : posts) EXPECT_EQ(p->z_index(), p->position().y == 72 ? 0 : 2);

    // Without gates a frontage is one span; a closed north gate shows a sprite.
    engine::SceneTree other;
    // Only a north gate is given. With the later arguments left out it is closed and the south
    // side has none, so exactly one gate sprite is expected.
    Node* plain = Landscape::add_enclosure(other.root(), {0, 0, 74, 30}, 37);
    EXPECT_EQ(sprites_named(plain, "ClosedGate").size(), 1u);
}

// --- themes ---

TEST(LandscapeThemes, BuildsOnEnteringTheTreeInTheGivenChildOrder) {
    Landscape detached;
    EXPECT_EQ(detached.theme_props_layer, nullptr);  // nothing before it enters
    Stage s;
    Landscape& l = *s.land;
    ASSERT_NE(l.theme_props_layer, nullptr);
    // offers answers by method name, so a name the landscape does not have must give false and not
    // pass quietly.
    EXPECT_TRUE(l.offers("step_live") && l.offers("apply_theme_and_manor") && l.offers("apply_season_tint"));
    EXPECT_FALSE(l.offers("begin_road_day_twice"));
    const char* order[] = {"Ground", "MeadowDetails", "Enclosure", "ThemeProps", "LiveSceneryGround", "LiveScenery"};
    // Depth and child order differ: LiveSceneryGround comes after ThemeProps but is drawn under it
    // at -1, while LiveScenery at 3 covers even the front fence.
    const int depths[] = {-5, -4, 0, 0, -1, 3};
    ASSERT_EQ(l.child_count(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(l.child(i)->name(), order[i]);
        EXPECT_EQ(dynamic_cast<engine::CanvasItem*>(l.child(i))->z_index(), depths[i]) << order[i];
    }
    EXPECT_EQ(l.current_theme, "qinghe");
    EXPECT_FALSE(l.ground_material);
    // The ThemeProps contents: planes, 18 field tufts, then Scenery with ManorProps first.
    Node* props = l.theme_props_layer;
    // The road plane lies above the ground and its details (-5 and -4) and below everything from
    // -1 up.
    EXPECT_EQ(dynamic_cast<Sprite*>(props->find_child("Road", false))->z_index(), -3);
    const auto tufts = sprites_named(props, "FieldGrass");
    ASSERT_EQ(tufts.size(), 18u);
    for (size_t i = 0; i < 5; ++i) {
        expect_color(tufts[i]->modulate(), {0.89f, 0.97f, 0.79f, 0.73f}, "tuft");
        // The sizes go round in threes, 0.25, 0.295 and 0.34, and each tuft with an even index is
        // mirrored by a negative x scale; that is why the size is compared without its sign.
        EXPECT_NEAR(std::abs(tufts[i]->scale().x), 0.25 + (i % 3) * 0.045, 1e-12);
        EXPECT_EQ(tufts[i]->scale().x < 0, i % 2 == 0);
    }
    Node* scenery = s.scenery();
    ASSERT_NE(scenery, nullptr);
    // ManorProps takes place 0, so the layout's own props start at child 1, which the loop below
    // counts on.
    EXPECT_EQ(scenery->child(0), l.manor_props_layer);
    // Tree shades cycle (v, v, 0.97 v) through a grove.
    const auto& grove = Layouts::layout("qinghe")->groves[0];
    for (size_t i = 0; i < 4; ++i) {
        auto* tree = dynamic_cast<Sprite*>(scenery->child(1 + i));
        // The first four shades are 0.89, 0.93, 0.97 and 1.01; the last shows that a shade above 1
        // is kept and not cut off.
        const float v = static_cast<float>(0.89 + i * 0.04);
        EXPECT_EQ(tree->name(), Landscape::pascal_case(grove[i].key));
        expect_color(tree->modulate(), {v, v, 0.97f * v, 1}, "shade");
    }
}

TEST(LandscapeThemes, RebuildsOnlyWhenThemeOrFlagsChange) {
    Stage s;
    Landscape& l = *s.land;
    l.apply_theme_and_manor("maple_wheat", ManorFlags{});
    ASSERT_TRUE(l.ground_material);
    const engine::TextureRef recoloured = l.ground_layer->source_texture(0);
    // The theme's material yields a recoloured picture of its own; the shared grass picture must
    // stay as it is for themes without one.
    EXPECT_NE(recoloured, Landscape::texture(Landscape::GRASS));
    EXPECT_EQ(l.details_layer->source_texture(0), recoloured);
    // Two seconds in steps of 1/30 s, enough for the chimney to have let out some smoke that a
    // rebuild could lose.
    for (int i = 0; i < 60; ++i) l.step_live(1.0 / 30, false);
    const size_t puffs = l.live_scenery->puff_count();
    ASSERT_GT(puffs, 0u);
    const int builds = l.rebuild_count;

    // Equal flags in another copy: no rebuild, and the tint is not applied again.
    l.apply_season_tint(2, true);
    // The grey serves as a marker: applying the tint would overwrite it, so finding it unchanged
    // proves that the call returned early.
    l.set_modulate({0.5f, 0.5f, 0.5f, 1});
    ManorFlags copy;
    l.apply_theme_and_manor("maple_wheat", copy);
    EXPECT_EQ(l.rebuild_count, builds);
    expect_color(l.modulate(), {0.5f, 0.5f, 0.5f, 1}, "untouched");

    // A changed flag: rebuilt, the same material, the puffs kept, the tint re-applied.
    Node* old_props = l.theme_props_layer;
    // One flag is enough to make the stored flags differ, though the theme stays the same.
    copy.chicken_coop = true;
    l.apply_theme_and_manor("maple_wheat", copy);
    EXPECT_EQ(l.rebuild_count, builds + 1);
    EXPECT_NE(l.theme_props_layer, old_props);
    EXPECT_EQ(l.theme_props_layer->parent(), &l);
    EXPECT_EQ(l.child_count(), 6u);  // the old props detached at once
    // The live layers must be back at their old places after the new props went in, or the drawing
    // order of equal depths would change.
    EXPECT_EQ(l.child(4), l.live_scenery_ground);
    EXPECT_EQ(l.child(5), l.live_scenery);
    // The same texture handle as before: the recoloured picture is reused and not made again for
    // each rebuild.
    EXPECT_EQ(l.ground_layer->source_texture(0), recoloured);
    EXPECT_EQ(l.live_scenery->puff_count(), puffs);
    // The autumn tint stored earlier has replaced the grey marker, without a new call to
    // apply_season_tint.
    expect_color(l.modulate(), {1.0272f, 0.9796f, 0.9252f, 1}, "re-applied");
    EXPECT_EQ(sprites_named(l.manor_props_layer, "Manor_chicken_coop").size(), 1u);

    // An unknown id is "qinghe", which has no material: the plain atlases.
    l.apply_theme_and_manor("moon_base", copy);
    // The fallback id is what gets stored, not the unknown one.
    EXPECT_EQ(l.current_theme, "qinghe");
    EXPECT_FALSE(l.ground_material);
    EXPECT_EQ(l.ground_layer->source_texture(0), Landscape::texture(Landscape::GRASS));
    EXPECT_EQ(l.details_layer->source_texture(2), Landscape::texture(Landscape::TRAIL));
    // A theme change moves the chimney: the smoke starts over.
    EXPECT_EQ(l.live_scenery->puff_count(), 0u);
}

TEST(LandscapeThemes, ThemeContentsTable) {
    struct Case {
        const char* theme;
        bool all_built;
    };
    const Case cases[] = {{"qinghe", false},      {"qinghe", true},      {"creek_valley", false},
                          {"creek_valley", true}, {"maple_wheat", false}, {"festival_manor", true}};
    // One true for each of the six facilities, in the order of the struct's fields.
    ManorFlags all{true, true, true, true, true, true};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.theme << (c.all_built ? " built" : " bare"));
        // A fresh landscape for each case, so nothing built for one theme can pass a check meant
        // for the next.
        Stage s;
        Landscape& l = *s.land;
        l.apply_theme_and_manor(c.theme, c.all_built ? all : ManorFlags{});
        const LayoutRecord& rec = *Layouts::layout(c.theme);
        Node* scenery = s.scenery();
        Node* props = l.theme_props_layer;
        const std::string theme = c.theme;
        // Planes by theme.
        EXPECT_EQ(props->find_child("Creek", false) != nullptr, theme == "creek_valley");
        EXPECT_EQ(props->find_child("WheatField", false) != nullptr, theme == "maple_wheat");
        EXPECT_EQ(sprites_named(props, "Leaves").size(), theme == "maple_wheat" ? 4u : 0u);
        EXPECT_EQ(sprites_named(scenery, "ThemeCreekBridge").size(), theme == "creek_valley" ? 1u : 0u);
        if (theme == "creek_valley") {
            // The expected places below are written out for creek_valley, while most other checks
            // read them from the layout record.
            EXPECT_EQ(dynamic_cast<Sprite*>(props->find_child("Creek", false))->position(), Vec2(-144, 35));
            Sprite* bridge = sprites_named(scenery, "ThemeCreekBridge")[0];
            EXPECT_EQ(bridge->position(), Vec2(240, 73));
            EXPECT_DOUBLE_EQ(bridge->scale().x, 0.29);
        }
        if (theme == "maple_wheat") {
            const Sprite* leaf = sprites_named(props, "Leaves")[0];
            ASSERT_TRUE(leaf->texture());
            // The leaf is fitted to 10 by 8 pixels whatever the size of its picture, so the two
            // scales may differ.
            EXPECT_NEAR(leaf->scale().x * leaf->texture()->width(), 10, 1e-9);
            EXPECT_NEAR(leaf->scale().y * leaf->texture()->height(), 8, 1e-9);
        }
        // Facilities: built under ManorProps, previews greyed among the scenery, the rest absent.
        for (const FacilityPlacements& f : rec.facilities) {
            // creek_valley has its windmill from the start, even with no flag set; every other
            // facility needs its flag.
            const bool built = c.all_built || (theme == "creek_valley" && f.facility_id == "grand_windmill");
            const bool preview = std::find(rec.preview_facilities.begin(), rec.preview_facilities.end(),
                                           f.facility_id) != rec.preview_facilities.end();
            const auto manor = sprites_named(l.manor_props_layer, "Manor_" + std::string(f.facility_id));
            EXPECT_EQ(manor.size(), built ? f.placements.size() : 0u) << f.facility_id;
            // An ordinary prop may share a preview's picture and so its name. Only a sprite
            // standing exactly on the facility's foot point is counted and checked for the grey
            // tint.
            size_t greyed = 0;
            for (const Placement& p : f.placements)
                for (Sprite* sp : sprites_named(scenery, Landscape::pascal_case(p.key)))
                    if (sp->position() == p.foot) {
                        ++greyed;
                        expect_color(sp->modulate(), Landscape::PREVIEW_TINT, "preview");
                    }
            // A preview gives way once its facility is built, and a facility that is neither built
            // nor previewed must leave no sprite at its places.
            EXPECT_EQ(greyed, !built && preview ? f.placements.size() : 0u) << f.facility_id;
        }
        // The blades: creek_valley's own hub and scale; elsewhere derived from the tower.
        auto* blades = dynamic_cast<Sprite*>(l.manor_props_layer->find_child("WindmillBlades", false));
        const bool mill = c.all_built || theme == "creek_valley";
        ASSERT_EQ(blades != nullptr, mill);
        if (blades) {
            EXPECT_EQ(blades->z_index(), 1);
            if (theme == "creek_valley") {
                EXPECT_EQ(blades->position(), Vec2(365, -14.84));
                EXPECT_DOUBLE_EQ(blades->scale().x, 0.1944);
            } else {
                // The layouts list the windmill as the last facility, with the tower as its first
                // placement; another order would break this lookup.
                const Placement& tower = rec.facilities.back().placements[0];
                const engine::TextureRef tex = Layouts::sprite("windmill");
                ASSERT_TRUE(tex);
                // The hub sits 0.618 of the tower's drawn height above its foot. A picture 100
                // pixels high at scale 0.5 would put it 30.9 pixels up.
                EXPECT_NEAR(blades->position().y, tower.foot.y - 0.618 * tex->height() * tower.scale, 1e-9);
                EXPECT_DOUBLE_EQ(blades->position().x, tower.foot.x);
                EXPECT_DOUBLE_EQ(blades->scale().x, 0.2);
            }
            // The live scenery turns the blades around this hub, so the two must agree; without a
            // mill it stays empty.
            EXPECT_EQ(l.live_scenery->windmill_hub, blades->position());
        } else {
            EXPECT_FALSE(l.live_scenery->windmill_hub);
        }
        // The chimney from the cottage picture's own size.
        const engine::TextureRef cottage = Layouts::sprite("cottage");
        ASSERT_TRUE(cottage);
        for (const Placement& p : rec.props)
            if (p.key == "cottage") {
                // The smoke leaves 0.28 of the drawn width to the right of the cottage's foot and
                // 0.99 of its height above it, so it follows a change of picture or scale.
                const Vec2 want = p.foot + Vec2(0.28 * cottage->width() * p.scale, -0.99 * cottage->height() * p.scale);
                ASSERT_TRUE(l.live_scenery->chimney);
                EXPECT_NEAR(l.live_scenery->chimney->x, want.x, 1e-9);
                EXPECT_NEAR(l.live_scenery->chimney->y, want.y, 1e-9);
            }
        EXPECT_EQ(l.live_scenery->lanterns.size(), theme == "festival_manor" ? 4u : 0u);
        // Maples keep their own colours.
        for (Sprite* m : sprites_named(scenery, "Maple")) expect_color(m->modulate(), Color::white(), "maple");
        // The villager is y-sorted among the scenery, on the theme's road, hidden.
        ASSERT_NE(l.road_life, nullptr);
        EXPECT_EQ(l.road_life->parent(), scenery);
        EXPECT_FALSE(l.road_life->visible());
        // The villager's route must begin where this theme's road begins, not on the road of the
        // theme built before.
        EXPECT_EQ(l.road_life->route.points().front().x, scenery_geometry::workday_road(theme).front().x);
    }
}

TEST(LandscapeThemes, RebuildingLoadsNoPicture) {
    Stage s;
    s.land->apply_theme_and_manor("festival_manor", ManorFlags{true, true, true, true, true, true});
    // Counted after one full build, so that first loads do not matter. The four rebuilds,
    // creek_valley and maple_wheat among them for the first time here, must then find their
    // pictures in memory.
    const size_t loads = engine::texture_load_attempts();
    for (const char* theme : {"qinghe", "creek_valley", "maple_wheat", "festival_manor"})
        s.land->apply_theme_and_manor(theme, ManorFlags{true, false, true, false, true, true});
    EXPECT_EQ(engine::texture_load_attempts(), loads);
}

// --- season tint ---

TEST(LandscapeSeasonTint, MultipliersByThemeAndSeason) {
    struct Case {
        const char* theme;
        int season;
        Color landscape, top;
    };
    const Color w = Color::white();
    // Seasons wrap round in fours, so 6 is 2 and -1 is 3. maple_wheat takes only 0.68 of the
    // autumn shift: 1 + 0.04 * 0.68 = 1.0272. The top layer is changed in winter only, to the
    // reciprocal of the landscape's tint: 1 / 0.94 = 1.0638, so the two multiply to white.
    const Case cases[] = {
        {"qinghe", 0, w, w},
        {"qinghe", 1, {1.02f, 1.005f, 0.95f, 1}, w},
        {"festival_manor", 2, {1.04f, 0.97f, 0.89f, 1}, w},
        {"creek_valley", 3, {0.94f, 0.975f, 1.025f, 1}, {1.0638f, 1.0256f, 0.9756f, 1}},
        {"maple_wheat", 0, w, w},
        {"maple_wheat", 1, {1.02f, 1.005f, 0.95f, 1}, w},
        {"maple_wheat", 2, {1.0272f, 0.9796f, 0.9252f, 1}, w},
        {"maple_wheat", 3, {0.95f, 0.979f, 1.021f, 1}, {1.0526f, 1.0215f, 0.9794f, 1}},
        {"qinghe", -1, {0.94f, 0.975f, 1.025f, 1}, {1.0638f, 1.0256f, 0.9756f, 1}},  // -1 is winter
        {"qinghe", 6, {1.04f, 0.97f, 0.89f, 1}, w},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.theme) + " " + std::to_string(c.season);
        const Landscape::SeasonTint t = Landscape::season_tint(c.theme, c.season, true);
        expect_color(t.landscape, c.landscape, what);
        expect_color(t.top_layer, c.top, what + " top");
        // Inactive gives white for both parts, whatever the theme and season.
        const Landscape::SeasonTint off = Landscape::season_tint(c.theme, c.season, false);
        expect_color(off.landscape, w, what + " inactive");
        expect_color(off.top_layer, w, what + " inactive top");
    }
}

TEST(LandscapeSeasonTint, ARebuildReappliesTheStoredTintForTheNewTheme) {
    Stage s;
    Landscape& l = *s.land;
    l.apply_season_tint(2, true);
    expect_color(l.modulate(), {1.04f, 0.97f, 0.89f, 1}, "qinghe autumn");
    // No new tint request is made here: the stored season 2 must be worked out again for the new
    // theme, whose autumn is weaker.
    l.apply_theme_and_manor("maple_wheat", ManorFlags{});
    expect_color(l.modulate(), {1.0272f, 0.9796f, 0.9252f, 1}, "maple_wheat autumn");
    l.apply_season_tint(3, true);
    // The live scenery is a child and inherits the landscape's winter tint; this multiplier
    // cancels it, so the smoke and clouds keep their own colours.
    expect_color(l.live_scenery->modulate(), {1.0526f, 1.0215f, 0.9794f, 1}, "winter top");
    // The ground carries the tint in its composed pictures and cancels the inherited one.
    for (TileLayer* layer : {l.ground_layer, l.details_layer}) {
        expect_color(layer->baked_tint(), l.modulate(), "baked");
        // The tint must reach the ground once only. With it already in the pictures, the layer's
        // own modulate has to be the inverse of the inherited one, so that their product is white.
        expect_color(layer->modulate() * l.modulate(), Color::white(), "cancelled");
    }
    l.apply_season_tint(3, false);
    expect_color(l.modulate(), Color::white(), "inactive");
    // Switching the tint off must also clear it from the composed pictures, not only from the
    // landscape's modulate.
    expect_color(l.ground_layer->baked_tint(), Color::white(), "inactive ground");
    expect_color(l.live_scenery->modulate(), Color::white(), "inactive top");
    // An inactive request is stored too: a rebuild keeps the white.
    l.apply_theme_and_manor("qinghe", ManorFlags{});
    expect_color(l.modulate(), Color::white(), "still white");
}

}  // namespace
}  // namespace wendleby
