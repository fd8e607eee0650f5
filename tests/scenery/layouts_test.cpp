// The scenery layout table against its own invariants and the placements other parts of the game rely on:
// the sprite keys, the grove sizes and tree keys, the prop key lists, the facility records and the routes.
#include "scenery/layouts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/curve.hpp"
#include "scenery/scenery_geometry.hpp"

namespace wendleby {
namespace {

using engine::Vec2;

// Compares by content over the whole table, so it does not depend on the key order that the first
// test checks.
bool has_key(std::string_view key) {
    return std::any_of(Layouts::SPRITES.begin(), Layouts::SPRITES.end(),
                       [&](const Layouts::SpriteEntry& e) { return e.key == key; });
}

// A prop list written as runs of (key, count).
struct Run {
    const char* key;
    int count;
};
// Repeats each key and keeps the runs in order, so {"crates", 2}, {"verge_grass", 4} becomes six
// strings with both crates first. A count of zero adds nothing.
std::vector<std::string> expand(std::initializer_list<Run> runs) {
    std::vector<std::string> out;
    for (const Run& r : runs)
        for (int i = 0; i < r.count; ++i) out.emplace_back(r.key);
    return out;
}

TEST(Layouts, SpriteTableHas47SortedUniqueKeysAndEveryPlacementUsesOne) {
    ASSERT_EQ(Layouts::SPRITES.size(), 47u);
    // A strict less-than between neighbours proves order and uniqueness together, since equal keys
    // in a sorted table would sit side by side and fail.
    for (size_t i = 1; i < Layouts::SPRITES.size(); ++i)
        EXPECT_LT(Layouts::SPRITES[i - 1].key, Layouts::SPRITES[i].key) << "keys in order, once each";
    const auto& records = Layouts::LAYOUTS();
    // These stand in record order, one per record, because r indexes both lists. The road table in
    // the last test follows the same order.
    const char* ids[] = {"qinghe", "creek_valley", "maple_wheat", "festival_manor"};
    for (size_t r = 0; r < records.size(); ++r) {
        const LayoutRecord& rec = records[r];
        EXPECT_EQ(rec.theme_id, ids[r]);
        // Compares addresses: layout() has to return the table's own record, not an equal copy.
        // GivenPlacementsAndExtraFields relies on this when it tells records apart by address.
        EXPECT_EQ(Layouts::layout(ids[r]), &rec);
        for (const auto& grove : rec.groves)
            for (const Placement& p : grove) EXPECT_TRUE(has_key(p.key)) << rec.theme_id << " tree " << p.key;
        for (const Placement& p : rec.props) EXPECT_TRUE(has_key(p.key)) << rec.theme_id << " prop " << p.key;
        // Six facilities each, the previews among them.
        ASSERT_EQ(rec.facilities.size(), 6u) << rec.theme_id;
        std::vector<std::string_view> fac;
        for (const FacilityPlacements& f : rec.facilities) {
            fac.push_back(f.facility_id);
            for (const Placement& p : f.placements) EXPECT_TRUE(has_key(p.key));
        }
        // With the size fixed at six, finding six different names leaves no room for a duplicate
        // or a foreign id. The order of the facilities is pinned in a later test.
        for (const char* id : {"chicken_coop", "carrot_patch", "goose_pond", "hay_wool", "milk_rack", "grand_windmill"})
            EXPECT_NE(std::find(fac.begin(), fac.end(), id), fac.end()) << rec.theme_id << " " << id;
        for (std::string_view id : rec.preview_facilities)
            EXPECT_NE(std::find(fac.begin(), fac.end(), id), fac.end()) << rec.theme_id << " preview " << id;
    }
    // An unknown id gives null here, whereas workday_road() falls back to a default route, so
    // callers cannot treat the two lookups alike.
    EXPECT_EQ(Layouts::layout("no_such_theme"), nullptr);
}

TEST(Layouts, GrovesKeepTheirSizesKeysAndPlacementZones) {
    struct Case {
        const char* theme;
        // Sizes go by grove index, while the key counts below run over the whole theme. Both must
        // give the same total: for "maple_wheat" the keys add up to 38 + 15 + 14 + 7 = 74 and so
        // do the ten sizes. Adding or removing a tree therefore means changing a size, a key count
        // and the expected total.
        std::vector<int> sizes;
        std::map<std::string, int> keys;
    };
    const Case cases[] = {
        {"qinghe", {10, 9, 8, 7, 5, 6, 6, 6, 5, 5, 15}, {{"pine", 40}, {"oak", 26}, {"pine_small", 16}}},
        {"creek_valley", {10, 9, 8, 7, 5, 6, 6, 6, 5, 5, 15}, {{"pine", 40}, {"oak", 26}, {"pine_small", 16}}},
        {"maple_wheat", {10, 8, 5, 6, 7, 5, 8, 5, 5, 15}, {{"maple", 38}, {"pine", 15}, {"pine_small", 14}, {"oak", 7}}},
        {"festival_manor", {8, 9, 7, 6, 5, 6, 5, 6, 5, 5, 15}, {{"pine", 32}, {"oak", 31}, {"pine_small", 14}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        const LayoutRecord& rec = *Layouts::layout(c.theme);
        // This has to be fatal, because the loop below indexes c.sizes by grove number.
        ASSERT_EQ(rec.groves.size(), c.sizes.size());
        std::map<std::string, int> keys;
        int total = 0;
        for (size_t g = 0; g < rec.groves.size(); ++g) {
            EXPECT_EQ(static_cast<int>(rec.groves[g].size()), c.sizes[g]) << "grove " << g;
            for (const Placement& p : rec.groves[g]) {
                ++keys[std::string(p.key)];
                ++total;
                // The slack of 1e-9 lets a scale that was computed to land on a limit pass despite
                // rounding.
                EXPECT_GE(p.scale, 0.36 - 1e-9);
                EXPECT_LE(p.scale, 0.972 + 1e-9);
                // Outside the fenced field (x 47..433, y 72..237).
                const bool inside = p.foot.x > 47 && p.foot.x < 433 && p.foot.y > 72 && p.foot.y < 237;
                // The comparisons are strict, so a foot exactly on the boundary, say at x 47,
                // counts as outside. The foot point alone is tested, not the area the sprite
                // covers.
                EXPECT_FALSE(inside) << p.key << " at " << p.foot.x << ", " << p.foot.y;
            }
        }
        // Map equality also catches a tree kind that is missing from the expected list or new to
        // the theme, not just a wrong count.
        EXPECT_EQ(keys, c.keys);
        // The theme is a plain char pointer, so it is wrapped in a string_view to compare text
        // instead of addresses.
        EXPECT_EQ(total, std::string_view(c.theme) == "maple_wheat" ? 74 : std::string_view(c.theme) == "festival_manor" ? 77 : 82);
        // The two small groves along the bottom edge sit before the mixed last one.
        const size_t n = rec.groves.size();
        // Counted from the end because the themes differ in length: groves 7 and 8 of ten in
        // "maple_wheat", 8 and 9 of eleven elsewhere. The unsigned subtraction needs at least
        // three groves, which the size check above guarantees.
        for (size_t g : {n - 3, n - 2})
            for (const Placement& p : rec.groves[g]) {
                EXPECT_GE(p.foot.y, 244);  // "about" 250 to 284
                EXPECT_LE(p.foot.y, 290);
                EXPECT_GE(p.scale, 0.376 - 1e-9);
                EXPECT_LE(p.scale, 0.596 + 1e-9);
            }
    }
    // "creek_valley" keeps "qinghe"'s trees key for key.
    const LayoutRecord& q = *Layouts::layout("qinghe");
    const LayoutRecord& cv = *Layouts::layout("creek_valley");
    int moved = 0;
    // Walks both records with the bounds of "qinghe", which relies on the two themes having the
    // identical size lists given in the cases.
    for (size_t g = 0; g < q.groves.size(); ++g)
        for (size_t i = 0; i < q.groves[g].size(); ++i) {
            EXPECT_EQ(q.groves[g][i].key, cv.groves[g][i].key);
            // The comparison adds 0 or 1, so the sum is the number of trees whose foot differs, 37
            // of 82. Moving a tree in just one of the two themes can change it.
            moved += q.groves[g][i].foot != cv.groves[g][i].foot;
        }
    EXPECT_EQ(moved, 37);
}

TEST(Layouts, PropsFollowTheKeyListsOfEachTheme) {
    struct Case {
        const char* theme;
        // The order counts as well as the content. Each key forms a single run, so a new prop
        // belongs next to the others of its kind.
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"qinghe", expand({{"road_house", 1}, {"cottage", 1}, {"timber_home", 1}, {"barn", 1}, {"tool_shed", 1},
                           {"granary", 1}, {"well", 1}, {"table", 2}, {"flowers", 6}, {"apple_tree", 6},
                           {"crates", 2}, {"verge_grass", 4}, {"sign", 1}, {"fern", 1}, {"barrel", 1},
                           {"rake_rack", 1}, {"cart", 1}, {"berries", 2}, {"fence_rail", 1}, {"bush", 3},
                           {"pebble", 2}})},
        {"creek_valley", expand({{"cottage", 1}, {"well", 1}, {"sign", 1}, {"barn", 1}, {"barrel", 2}, {"cart", 2},
                                 {"bush", 8}, {"fern", 13}, {"log", 1}, {"berries", 2}, {"verge_grass", 9},
                                 {"pebble", 5}, {"rock", 1}, {"workshop", 1}, {"timber_home", 1}, {"pump_house", 1},
                                 {"road_house", 1}, {"stone_shed", 1}, {"crates", 1}, {"rake_rack", 1},
                                 {"flowers", 2}})},
        {"maple_wheat", expand({{"cottage", 1}, {"well", 1}, {"sign", 1}, {"barn", 1}, {"barrel", 2}, {"cart", 2},
                                {"crates", 2}, {"log", 1}, {"berries", 1}, {"fern", 6}, {"bush", 3},
                                {"verge_leaf", 9}, {"verge_grass", 7}, {"pebble", 2}, {"greenhouse", 1},
                                {"tool_shed", 1}, {"hay_barn", 1}, {"granary", 1}, {"stone_shed", 1},
                                {"harvest", 1}, {"flowers", 1}, {"rake_rack", 1}})},
        {"festival_manor", expand({{"cottage", 1}, {"well", 1}, {"sign", 1}, {"arch", 1}, {"lamp", 4}, {"barn", 1},
                                   {"barrel", 1}, {"crates", 2}, {"cart", 1}, {"bush", 8}, {"fern", 7}, {"log", 1},
                                   {"berries", 5}, {"verge_grass", 7}, {"pebble", 1}, {"timber_home", 1},
                                   {"market_shed", 1}, {"road_house", 1}, {"pump_house", 1}, {"red_barn", 1},
                                   {"bunting", 3}, {"table", 3}, {"flowers", 4}, {"produce", 1}})},
    };
    // A separate tally of each list guards against a slip in the runs themselves, before the list
    // is used to judge the table.
    const size_t counts[] = {40, 56, 47, 58};
    for (size_t k = 0; k < 4; ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.theme);
        ASSERT_EQ(c.keys.size(), counts[k]);
        const LayoutRecord& rec = *Layouts::layout(c.theme);
        std::vector<std::string> got;
        for (const Placement& p : rec.props) got.emplace_back(p.key);
        EXPECT_EQ(got, c.keys);
    }
}

TEST(Layouts, GivenPlacementsAndExtraFields) {
    // The && lets nth drop only on a matching key, so it counts matches and not props. For "lamp"
    // with nth 2, the first two lamps lower it to 0 and the third is returned. Too few matches
    // give null.
    auto find_prop = [](const LayoutRecord& rec, std::string_view key, int nth = 0) -> const Placement* {
        for (const Placement& p : rec.props)
            if (p.key == key && nth-- == 0) return &p;
        return nullptr;
    };
    struct Given {
        const char* theme;
        const char* key;
        int nth;
        Vec2 foot;
        // A negative scale means that the case pins the position alone.
        double scale;
    };
    const Given given[] = {
        {"qinghe", "cottage", 0, {151, 17}, 0.31},        {"creek_valley", "cottage", 0, {154, 13}, 0.27},
        {"maple_wheat", "cottage", 0, {155, 38}, 0.3132}, {"festival_manor", "cottage", 0, {146, 29}, 0.27},
        {"festival_manor", "lamp", 0, {192, 41}, 0.24},   {"festival_manor", "lamp", 1, {288, 41}, 0.24},
        {"festival_manor", "lamp", 2, {35, 36}, 0.2},     {"festival_manor", "lamp", 3, {498, 35}, 0.2},
        {"festival_manor", "arch", 0, {240, 73}, 0.324},  {"qinghe", "granary", 0, {32, 170}, -1},
        {"maple_wheat", "tool_shed", 0, {502, 216}, -1},
    };
    for (const Given& g : given) {
        SCOPED_TRACE(std::string(g.theme) + " " + g.key);
        const Placement* p = find_prop(*Layouts::layout(g.theme), g.key, g.nth);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->foot, g.foot);
        if (g.scale > 0) {
            EXPECT_DOUBLE_EQ(p->scale, g.scale);
        }
    }

    // Facilities in each record's own order.
    struct Fac {
        const char* theme;
        std::vector<std::string> order;
    };
    const Fac facs[] = {
        {"qinghe", {"chicken_coop", "milk_rack", "carrot_patch", "goose_pond", "hay_wool", "grand_windmill"}},
        {"creek_valley", {"chicken_coop", "grand_windmill", "hay_wool", "carrot_patch", "goose_pond", "milk_rack"}},
        {"maple_wheat", {"chicken_coop", "hay_wool", "carrot_patch", "goose_pond", "milk_rack", "grand_windmill"}},
        {"festival_manor", {"hay_wool", "chicken_coop", "carrot_patch", "goose_pond", "milk_rack", "grand_windmill"}},
    };
    for (const Fac& f : facs) {
        std::vector<std::string> got;
        for (const FacilityPlacements& fp : Layouts::layout(f.theme)->facilities) got.emplace_back(fp.facility_id);
        EXPECT_EQ(got, f.order) << f.theme;
    }
    const LayoutRecord& q = *Layouts::layout("qinghe");
    // The indexes 2 and 5 used here depend on the order checked just above, where they are
    // "carrot_patch" and "grand_windmill". Reordering the facilities of "qinghe" means updating
    // them.
    ASSERT_EQ(q.facilities[2].placements.size(), 2u);  // both carrot beds
    EXPECT_EQ(q.facilities[2].placements[1].foot, Vec2(-13, 148));
    EXPECT_EQ(q.facilities[5].placements[0].foot, Vec2(397, 13));
    EXPECT_DOUBLE_EQ(q.facilities[5].placements[0].scale, 0.23);

    const LayoutRecord& cv = *Layouts::layout("creek_valley");
    const LayoutRecord& mw = *Layouts::layout("maple_wheat");
    for (const LayoutRecord& rec : Layouts::LAYOUTS()) {
        // Identity is decided by address, which works because cv and mw are references into the
        // same table the loop walks. Copies would never match.
        const bool is_cv = &rec == &cv, is_mw = &rec == &mw;
        // Checks both directions: the field must be present in the one theme and absent in the
        // other three.
        EXPECT_EQ(rec.mill_hub.has_value(), is_cv) << rec.theme_id;
        EXPECT_EQ(rec.blade_scale.has_value(), is_cv) << rec.theme_id;
        EXPECT_EQ(rec.wheat_origin.has_value(), is_mw) << rec.theme_id;
        EXPECT_EQ(rec.leaves.size(), is_mw ? 4u : 0u) << rec.theme_id;
    }
    // The optionals may be dereferenced here because the loop above has established which record
    // holds which.
    EXPECT_EQ(*cv.mill_hub, Vec2(365, -14.84));
    EXPECT_DOUBLE_EQ(*cv.blade_scale, 0.1944);
    EXPECT_EQ(*mw.wheat_origin, Vec2(446, 74));
    EXPECT_EQ(mw.leaves[3], engine::Rect2(29, 196, 8, 7));
}

TEST(SceneryGeometry, RoutesSpanTheRoadAboveTheField) {
    struct Case {
        const char* theme;
        double length;
    };
    const Case cases[] = {{"qinghe", 762}, {"creek_valley", 767}, {"maple_wheat", 731}, {"festival_manor", 749}};
    ASSERT_EQ(scenery_geometry::WORKDAY_ROADS.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.theme);
        EXPECT_EQ(scenery_geometry::WORKDAY_ROADS[i].theme_id, c.theme);
        EXPECT_EQ(Layouts::LAYOUTS()[i].theme_id, c.theme);
        const auto pts = scenery_geometry::workday_road(c.theme);
        EXPECT_TRUE(pts.size() == 14 || pts.size() == 15);
        // The points run from left to right, starting and ending beyond these limits, so a route
        // spans more than 596 + 129 = 725 px. The shortest expected length, 731, is therefore
        // nearly straight.
        EXPECT_LT(pts.front().x, -129);
        EXPECT_GT(pts.back().x, 596);
        std::vector<Vec2> v;
        for (const auto& p : pts) {
            EXPECT_GE(p.y, 16);
            EXPECT_LE(p.y, 58);
            v.emplace_back(p.x, p.y);
        }
        // The length is measured along the joined points, with 3 px of tolerance because the
        // expected values are rounded.
        EXPECT_NEAR(engine::PolylineCurve(v).length(), c.length, 3.0);
    }
    // Equal data pointers show that an unknown theme gets the very array of "qinghe", not a copy
    // of its points.
    EXPECT_EQ(scenery_geometry::workday_road("unknown").data(), scenery_geometry::QINGHE_ROAD.data());
    EXPECT_EQ(scenery_geometry::ENTRANCE_ROUTE.size(), 44u);
}

}  // namespace
}  // namespace wendleby
