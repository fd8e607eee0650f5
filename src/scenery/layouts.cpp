// The layout table: the scenery sprites and the four theme records. The groves and props not fixed by
// other parts of the game are our own arrangement: groves ring the field outside the fence (along the top
// on both sides of the gate, down both sides, two small groves under the bottom edge and a mixed ring last),
// the buildings stand in a row along the road above the field, and the small verge details line the road
// and the strips beside the field.
#include "scenery/layouts.hpp"

#include <map>
#include <string>

namespace wendleby {

// Placement tables below name pictures by these keys, and Layouts::sprite takes the first entry
// that matches, so a repeated key would hide the later one. PictureStore loads every path listed
// here. SPRITE_COUNT must equal the number of rows: one row too many does not compile, while one
// too few leaves an entry with an empty key and path that the store would still try to load.
const std::array<Layouts::SpriteEntry, Layouts::SPRITE_COUNT> Layouts::SPRITES{{
    {"apple_tree", "assets/qinghe/foliage/tree_apple_medium.png"},
    {"arch", "assets/manor/theme_festival_arch.png"},
    {"barn", "assets/qinghe/buildings/building_barn.png"},
    {"barrel", "assets/manor/prop_barrel.png"},
    {"berries", "assets/qinghe/foliage/bush_berry_red_03.png"},
    {"blades", "assets/manor/windmill_blades.png"},
    {"bridge", "assets/manor/creek_bridge.png"},
    {"bunting", "assets/wendleby_layout/bunting.png"},
    {"bush", "assets/qinghe/foliage/bush_round_01.png"},
    {"carrot_bed", "assets/manor/manor_carrot_patch.png"},
    {"cart", "assets/manor/prop_wheelbarrow.png"},
    {"coop", "assets/manor/manor_chicken_coop.png"},
    {"cottage", "assets/qinghe/buildings/building_cottage.png"},
    {"crates", "assets/manor/prop_apple_crates.png"},
    {"fence_rail", "assets/qinghe/fences/fence_wood_h_01.png"},
    {"fern", "assets/qinghe/foliage/prop_fern_01.png"},
    {"flowers", "assets/wendleby_layout/flowers.png"},
    {"granary", "assets/wendleby_layout/granary.png"},
    {"greenhouse", "assets/wendleby_layout/greenhouse.png"},
    {"harvest", "assets/wendleby_layout/harvest.png"},
    {"hay", "assets/manor/manor_hay_wool.png"},
    {"hay_barn", "assets/wendleby_layout/hay_barn.png"},
    {"lamp", "assets/manor/theme_lantern_post.png"},
    {"log", "assets/qinghe/foliage/prop_log_short_01.png"},
    {"maple", "assets/manor/theme_maple_tree.png"},
    {"market_shed", "assets/wendleby_layout/market_shed.png"},
    {"milk_rack", "assets/manor/manor_milk_rack.png"},
    {"oak", "assets/qinghe/foliage/tree_oak_large.png"},
    {"pebble", "assets/qinghe/foliage/prop_rock_small_02.png"},
    {"pine", "assets/qinghe/foliage/tree_pine_cluster.png"},
    {"pine_small", "assets/qinghe/foliage/tree_pine_small_01.png"},
    {"produce", "assets/wendleby_layout/produce.png"},
    {"pump_house", "assets/wendleby_layout/pump_house.png"},
    {"rake_rack", "assets/wendleby_layout/rake_rack.png"},
    {"red_barn", "assets/wendleby_layout/red_barn.png"},
    {"road_house", "assets/wendleby_layout/road_house.png"},
    {"rock", "assets/qinghe/foliage/prop_rock_small_01.png"},
    {"sign", "assets/manor/prop_signpost.png"},
    {"stone_shed", "assets/wendleby_layout/stone_shed.png"},
    {"table", "assets/wendleby_layout/table.png"},
    {"timber_home", "assets/wendleby_layout/timber_home.png"},
    {"tool_shed", "assets/wendleby_layout/tool_shed.png"},
    {"verge_grass", "assets/qinghe/foliage/grass_tufts_pair.png"},
    {"verge_leaf", "assets/wendleby_layout/leaves.png"},
    {"well", "assets/manor/prop_water_well.png"},
    {"windmill", "assets/manor/windmill_tower.png"},
    {"workshop", "assets/wendleby_layout/workshop.png"},
}};

namespace {

// clang-format off
inline constexpr Placement QINGHE_GROVE_0[] = {
        {"oak", {-87.9, -9.3}, 0.551}, {"pine", {47.8, 2.8}, 0.499}, {"oak", {-38.0, -16.0}, 0.427},
        {"pine", {5.9, -3.0}, 0.775}, {"pine_small", {36.3, -21.4}, 0.794}, {"oak", {-36.5, -0.7}, 0.505},
        {"pine_small", {-16.3, -17.5}, 0.563}, {"pine", {-68.1, -7.2}, 0.674}, {"pine", {6.3, -7.3}, 0.705},
        {"pine", {-46.9, -8.3}, 0.439}
};
// Top right, from x 424.4 to 587.8. No tree of this theme's top edge stands between x 311.2, where
// grove 7 ends, and 424.4, which leaves open sky behind the windmill at x 397.
inline constexpr Placement QINGHE_GROVE_1[] = {
        {"pine", {443.6, -4.9}, 0.727}, {"oak", {554.6, 13.0}, 0.863}, {"oak", {493.3, -9.2}, 0.766},
        {"pine", {458.3, 11.9}, 0.703}, {"pine", {587.8, -22.0}, 0.481}, {"pine", {539.9, 17.3}, 0.639},
        {"pine", {454.1, 19.7}, 0.919}, {"pine_small", {587.5, -2.5}, 0.8}, {"pine", {424.4, 14.7}, 0.402}
};
// Left side, with feet from y 82.8 to 144.2. Rows are not sorted by y: the oak at 144.2 comes
// before the pine at 97.3, so the list order says nothing about which tree is nearer.
inline constexpr Placement QINGHE_GROVE_2[] = {
        {"pine", {-29.9, 92.5}, 0.789}, {"pine", {15.7, 87.7}, 0.556}, {"pine", {-73.9, 107.3}, 0.448},
        {"pine", {-17.9, 82.8}, 0.586}, {"oak", {-35.9, 144.2}, 0.887}, {"pine", {-32.4, 97.3}, 0.89},
        {"pine", {-57.4, 141.4}, 0.58}, {"pine", {-68.2, 114.7}, 0.618}
};
// Right side, the counterpart of grove 2, with feet from y 44.7 to 121.5.
inline constexpr Placement QINGHE_GROVE_3[] = {
        {"pine", {540.8, 66.3}, 0.894}, {"pine", {506.5, 84.7}, 0.804}, {"oak", {541.9, 60.3}, 0.887},
        {"pine_small", {573.7, 44.7}, 0.561}, {"pine_small", {465.5, 82.8}, 0.707},
        {"pine", {546.4, 116.8}, 0.91}, {"oak", {461.4, 121.5}, 0.846}
};
// Upper left, between grove 0 and grove 2, with feet from y 7.7 to 35.6. It reaches down into the
// row of buildings, where road_house stands at x -34, y 30, so moving either can make them
// overlap.
inline constexpr Placement QINGHE_GROVE_4[] = {
        {"pine", {-7.5, 15.8}, 0.504}, {"oak", {-69.8, 7.7}, 0.548}, {"oak", {-40.0, 14.0}, 0.508},
        {"pine", {-51.4, 15.7}, 0.741}, {"pine", {9.4, 35.6}, 0.96}
};
// Lower left, continuing grove 2 downwards from y 170.1 to 238.1.
inline constexpr Placement QINGHE_GROVE_5[] = {
        {"pine", {-67.2, 229.4}, 0.488}, {"pine", {-54.4, 222.5}, 0.558}, {"pine_small", {11.4, 238.1}, 0.532},
        {"oak", {-74.5, 170.1}, 0.58}, {"oak", {-4.8, 235.0}, 0.763}, {"pine_small", {-72.3, 227.7}, 0.565}
};
// Lower right, continuing grove 3 downwards from y 174.5 to 239.6. The goose pond's stone_shed at
// x 487, y 153 stands just above its upper trees.
inline constexpr Placement QINGHE_GROVE_6[] = {
        {"oak", {571.5, 233.7}, 0.434}, {"pine", {531.4, 237.7}, 0.863}, {"oak", {513.7, 174.5}, 0.491},
        {"pine", {509.8, 239.6}, 0.682}, {"pine_small", {490.6, 178.5}, 0.553},
        {"pine_small", {519.9, 184.6}, 0.693}
};
// Middle of the top edge, from x 185 to 311.2. Every foot has a negative y, which puts these trees
// behind the cottage and timber_home when sprites are sorted by the foot.
inline constexpr Placement QINGHE_GROVE_7[] = {
        {"oak", {214.9, -14.8}, 0.604}, {"pine_small", {311.2, -6.0}, 0.8}, {"pine", {185.0, -20.6}, 0.518},
        {"pine", {214.6, -22.2}, 0.51}, {"oak", {259.6, -20.3}, 0.598}, {"pine", {250.0, -3.5}, 0.778}
};
// Bottom left, ending at x 158.4. With grove 9 starting at x 280.4, about 122 px of the bottom
// edge stay free of trees.
inline constexpr Placement QINGHE_GROVE_8[] = {
        {"oak", {151.3, 271.0}, 0.381}, {"pine", {121.0, 278.1}, 0.384}, {"oak", {158.4, 255.5}, 0.552},
        {"oak", {73.6, 281.7}, 0.433}, {"pine", {73.1, 268.5}, 0.589}
};
// Bottom right, closing the other side of that gap.
inline constexpr Placement QINGHE_GROVE_9[] = {
        {"oak", {323.9, 256.9}, 0.486}, {"oak", {280.4, 267.0}, 0.384}, {"pine_small", {354.9, 276.7}, 0.447},
        {"pine", {311.8, 283.3}, 0.4}, {"oak", {379.5, 282.4}, 0.473}
};
// The mixed ring: fifteen trees spread over the top, both sides and the bottom corners, filling
// spaces between the other groves. A tree here can stand close to one of theirs, as the pine at
// 488.7, 265.1 does to its neighbour at 488.4, 276.8 in this same list.
inline constexpr Placement QINGHE_GROVE_10[] = {
        {"pine", {-50.7, 162.7}, 0.824}, {"pine_small", {564.3, 177.2}, 0.8}, {"pine", {520.0, -5.3}, 0.673},
        {"pine", {488.4, 276.8}, 0.516}, {"pine_small", {-57.9, 61.0}, 0.584},
        {"pine_small", {523.3, 86.1}, 0.411}, {"pine_small", {92.7, -5.0}, 0.56},
        {"oak", {27.7, 268.5}, 0.597}, {"pine_small", {-70.8, 184.4}, 0.8}, {"pine", {507.5, 232.4}, 0.918},
        {"oak", {50.3, -8.1}, 0.719}, {"pine", {488.7, 265.1}, 0.441}, {"pine", {-71.4, 63.5}, 0.563},
        {"oak", {530.8, 108.4}, 0.491}, {"oak", {284.3, -7.4}, 0.749}
};
// Facility pictures are not in this list; they come from QINGHE_FACILITIES, and the row leaves
// room for them. The coop at x 103 fits between the barrel at 72 and the crates at 123, and the
// hay at 316 between the cart at 300 and the crates at 352. Check both lists before moving a prop.
inline constexpr Placement QINGHE_PROPS[] = {
        {"road_house", {-34, 30}, 0.3}, {"cottage", {151, 17}, 0.31}, {"timber_home", {203, 22}, 0.28},
        {"barn", {468, 26}, 0.3}, {"tool_shed", {40, 31}, 0.3}, {"granary", {32, 170}, 0.3},
        {"well", {178, 33}, 0.28}, {"table", {262, 36}, 0.4}, {"table", {278, 38}, 0.38},
        {"flowers", {24.7, 183.5}, 0.395}, {"flowers", {484.5, 64.5}, 0.43}, {"flowers", {409.6, 57.8}, 0.418},
        {"flowers", {103.7, 60.9}, 0.368}, {"flowers", {454.2, 212.4}, 0.425},
        {"flowers", {362.7, 255.0}, 0.408}, {"apple_tree", {-70, 58}, 0.46}, {"apple_tree", {-40, 66}, 0.5},
        {"apple_tree", {8, 60}, 0.44}, {"apple_tree", {505, 58}, 0.48}, {"apple_tree", {530, 66}, 0.5},
        {"apple_tree", {556, 56}, 0.45}, {"crates", {123, 38}, 0.4}, {"crates", {352, 38}, 0.38},
        {"verge_grass", {330.2, 57.1}, 0.283}, {"verge_grass", {436.5, 195.2}, 0.329},
        {"verge_grass", {53.9, 66.0}, 0.316}, {"verge_grass", {245.2, 62.8}, 0.327}, {"sign", {218, 56}, 0.4},
        {"fern", {394.7, 60.9}, 0.414}, {"barrel", {72, 36}, 0.4}, {"rake_rack", {430, 34}, 0.4},
        {"cart", {300, 40}, 0.4}, {"berries", {496.3, 225.8}, 0.429}, {"berries", {468.6, 63.2}, 0.378},
        {"fence_rail", {-80, 40}, 0.5}, {"bush", {-19.4, 235.5}, 0.394}, {"bush", {466.6, 254.0}, 0.418},
        {"bush", {-33.3, 244.9}, 0.39}, {"pebble", {24.6, 57.2}, 0.361}, {"pebble", {436.4, 80.1}, 0.387}
};

// This theme's groves 0 to 10 hold the same trees in the same order as the Qinghe groves, with
// some points or factors changed. They are separate arrays, so an edit to one theme does not reach
// the other. Here, for example, the first pine moves from x 47.8 to 63.0, while the first
// pine_small keeps its point and drops from 0.794 to 0.734.
inline constexpr Placement CREEK_VALLEY_GROVE_0[] = {
        {"oak", {-87.9, -9.3}, 0.551}, {"pine", {63.0, 0.5}, 0.499}, {"oak", {-38.0, -16.0}, 0.427},
        {"pine", {13.7, -10.0}, 0.775}, {"pine_small", {36.3, -21.4}, 0.734}, {"oak", {-36.5, -0.7}, 0.505},
        {"pine_small", {-16.3, -17.5}, 0.623}, {"pine", {-59.1, 0.1}, 0.674}, {"pine", {19.8, -3.3}, 0.705},
        {"pine", {-33.2, -3.1}, 0.439}
};
// Five of the nine trees differ in position from QINGHE_GROVE_1; the factors are equal. The last
// pine moves left to x 407.8, still clear of the windmill at x 365.
inline constexpr Placement CREEK_VALLEY_GROVE_1[] = {
        {"pine", {443.6, -4.9}, 0.727}, {"oak", {564.8, 18.2}, 0.863}, {"oak", {484.3, -16.9}, 0.766},
        {"pine", {458.3, 11.9}, 0.703}, {"pine", {604.2, -14.8}, 0.481}, {"pine", {555.1, 9.8}, 0.639},
        {"pine", {454.1, 19.7}, 0.919}, {"pine_small", {587.5, -2.5}, 0.8}, {"pine", {407.8, 21.2}, 0.402}
};
// Three of the eight trees are moved, the largest shift being the first pine, from x -29.9 to
// -44.4.
inline constexpr Placement CREEK_VALLEY_GROVE_2[] = {
        {"pine", {-44.4, 88.1}, 0.789}, {"pine", {7.1, 93.5}, 0.556}, {"pine", {-73.9, 107.3}, 0.448},
        {"pine", {-17.9, 82.8}, 0.586}, {"oak", {-35.9, 144.2}, 0.887}, {"pine", {-32.4, 97.3}, 0.89},
        {"pine", {-48.8, 144.4}, 0.58}, {"pine", {-68.2, 114.7}, 0.618}
};
// Two rows differ from the Qinghe grove: the first pine moves left from x 540.8 to 526.6, and the
// first pine_small grows from 0.561 to 0.621.
inline constexpr Placement CREEK_VALLEY_GROVE_3[] = {
        {"pine", {526.6, 70.4}, 0.894}, {"pine", {506.5, 84.7}, 0.804}, {"oak", {541.9, 60.3}, 0.887},
        {"pine_small", {573.7, 44.7}, 0.621}, {"pine_small", {465.5, 82.8}, 0.707},
        {"pine", {546.4, 116.8}, 0.91}, {"oak", {461.4, 121.5}, 0.846}
};
// The second pine moves right from x -51.4 to -33.9, close to the timber_home that this theme has
// at x -40, y 26. Its foot at y 17.3 is higher, so sorting by the foot puts the tree behind the
// house.
inline constexpr Placement CREEK_VALLEY_GROVE_4[] = {
        {"pine", {-21.0, 12.6}, 0.504}, {"oak", {-69.8, 7.7}, 0.548}, {"oak", {-40.0, 14.0}, 0.568},
        {"pine", {-33.9, 17.3}, 0.741}, {"pine", {9.4, 35.6}, 0.96}
};
// Three trees are moved. The pine_small at the end goes outwards to x -81.2, the others inwards
// towards the field.
inline constexpr Placement CREEK_VALLEY_GROVE_5[] = {
        {"pine", {-67.2, 229.4}, 0.488}, {"pine", {-39.6, 220.6}, 0.558}, {"pine_small", {11.4, 238.1}, 0.532},
        {"oak", {-60.8, 165.1}, 0.58}, {"oak", {-4.8, 235.0}, 0.763}, {"pine_small", {-81.2, 233.8}, 0.565}
};
// The three moved trees all go left, towards the field. The pine_small at x 479.2, y 182.5 ends up
// beside the goose pond's stone_shed at x 493, y 185, and its smaller y places it just behind.
inline constexpr Placement CREEK_VALLEY_GROVE_6[] = {
        {"oak", {571.5, 233.7}, 0.494}, {"pine", {516.2, 237.6}, 0.863}, {"oak", {505.1, 179.0}, 0.491},
        {"pine", {509.8, 239.6}, 0.682}, {"pine_small", {479.2, 182.5}, 0.553},
        {"pine_small", {519.9, 184.6}, 0.693}
};
// Ends at x 303.8, and grove 1 starts at 407.8. The record's extra point at x 365, y -14.84 and
// the windmill at x 365, y 10 both lie in the space between, so a tree added there would crowd
// them.
inline constexpr Placement CREEK_VALLEY_GROVE_7[] = {
        {"oak", {227.1, -22.7}, 0.604}, {"pine_small", {303.8, -2.3}, 0.8}, {"pine", {170.9, -27.6}, 0.518},
        {"pine", {214.6, -22.2}, 0.51}, {"oak", {259.6, -20.3}, 0.598}, {"pine", {250.0, -3.5}, 0.778}
};
// Two trees move towards the middle; the grove now ends at x 158.6, almost where the Qinghe one
// does.
inline constexpr Placement CREEK_VALLEY_GROVE_8[] = {
        {"oak", {158.6, 267.4}, 0.381}, {"pine", {130.3, 273.3}, 0.384}, {"oak", {158.4, 255.5}, 0.552},
        {"oak", {73.6, 281.7}, 0.433}, {"pine", {73.1, 268.5}, 0.589}
};
// Four of the five trees are moved left or right, which puts the start at x 294.8 and widens the
// free stretch of the bottom edge to about 136 px.
inline constexpr Placement CREEK_VALLEY_GROVE_9[] = {
        {"oak", {323.9, 256.9}, 0.486}, {"oak", {294.8, 266.2}, 0.384}, {"pine_small", {347.6, 280.4}, 0.447},
        {"pine", {297.3, 279.4}, 0.4}, {"oak", {365.7, 288.3}, 0.473}
};
// Six of the fifteen trees of this ring differ in position from the Qinghe ring; keys and factors
// are the same throughout.
inline constexpr Placement CREEK_VALLEY_GROVE_10[] = {
        {"pine", {-50.7, 162.7}, 0.824}, {"pine_small", {564.3, 177.2}, 0.8}, {"pine", {536.4, -4.9}, 0.673},
        {"pine", {478.3, 272.1}, 0.516}, {"pine_small", {-44.4, 60.7}, 0.584},
        {"pine_small", {523.3, 86.1}, 0.411}, {"pine_small", {92.7, -5.0}, 0.56},
        {"oak", {43.5, 262.9}, 0.597}, {"pine_small", {-53.7, 177.7}, 0.8}, {"pine", {507.5, 232.4}, 0.918},
        {"oak", {50.3, -8.1}, 0.719}, {"pine", {488.7, 265.1}, 0.441}, {"pine", {-71.4, 63.5}, 0.563},
        {"oak", {519.1, 101.3}, 0.491}, {"oak", {284.3, -7.4}, 0.749}
};
// The row above the field sits higher than in the other themes: small verge details run from y
// 40.4 to 49.7, against roughly 57 to 67 elsewhere, and the sign is at y 40. Points copied from
// another theme therefore need a smaller y. Many ferns and bushes cluster at the lower left,
// around the carrot bed at x 28, y 230.
inline constexpr Placement CREEK_VALLEY_PROPS[] = {
        {"cottage", {154, 13}, 0.27}, {"well", {182, 22}, 0.27}, {"sign", {222, 40}, 0.4},
        {"barn", {470, 14}, 0.3}, {"barrel", {100, 40}, 0.38}, {"barrel", {412, 36}, 0.4},
        {"cart", {282, 30}, 0.4}, {"cart", {520, 40}, 0.38}, {"bush", {452.0, 260.6}, 0.369},
        {"bush", {-39.8, 255.3}, 0.428}, {"bush", {17.8, 226.5}, 0.398}, {"bush", {473.6, 261.9}, 0.384},
        {"bush", {3.7, 252.9}, 0.39}, {"bush", {-12.3, 238.0}, 0.37}, {"bush", {24.3, 172.8}, 0.426},
        {"bush", {13.5, 228.0}, 0.439}, {"fern", {30.5, 252.8}, 0.43}, {"fern", {38.7, 255.4}, 0.371},
        {"fern", {5.9, 45.5}, 0.41}, {"fern", {-20.1, 248.8}, 0.396}, {"fern", {482.3, 49.7}, 0.408},
        {"fern", {5.0, 244.2}, 0.436}, {"fern", {26.5, 237.6}, 0.411}, {"fern", {335.0, 40.9}, 0.419},
        {"fern", {-30.5, 246.8}, 0.417}, {"fern", {496.0, 257.9}, 0.414}, {"fern", {28.0, 174.0}, 0.375},
        {"fern", {258.9, 40.4}, 0.382}, {"fern", {475.8, 238.9}, 0.42}, {"log", {-23.1, 252.4}, 0.381},
        {"berries", {-1.9, 243.9}, 0.42}, {"berries", {-1.4, 248.5}, 0.42},
        {"verge_grass", {35.4, 139.2}, 0.278}, {"verge_grass", {12.0, 243.8}, 0.279},
        {"verge_grass", {472.6, 41.2}, 0.307}, {"verge_grass", {321.1, 47.5}, 0.31},
        {"verge_grass", {402.7, 46.9}, 0.291}, {"verge_grass", {449.4, 194.5}, 0.284},
        {"verge_grass", {508.8, 257.8}, 0.304}, {"verge_grass", {512.7, 261.5}, 0.302},
        {"verge_grass", {38.6, 144.3}, 0.305}, {"pebble", {471.5, 238.7}, 0.411},
        {"pebble", {105.1, 40.5}, 0.378}, {"pebble", {270.6, 255.8}, 0.429}, {"pebble", {444.4, 206.3}, 0.373},
        {"pebble", {469.5, 156.0}, 0.383}, {"rock", {122.4, 44.9}, 0.378}, {"workshop", {30, 22}, 0.3},
        {"timber_home", {-40, 26}, 0.28}, {"pump_house", {205, 14}, 0.28}, {"road_house", {290, 12}, 0.28},
        {"stone_shed", {545, 30}, 0.5}, {"crates", {138, 30}, 0.38}, {"rake_rack", {420, 36}, 0.4},
        {"flowers", {12.4, 89.1}, 0.365}, {"flowers", {-10.8, 256.0}, 0.418}
};

// Only this theme uses the maple key, and seven of the ten trees here are maples. The grove
// reaches farther out than in the first two themes, to x -108.3.
inline constexpr Placement MAPLE_WHEAT_GROVE_0[] = {
        {"maple", {-47.1, -11.8}, 0.481}, {"maple", {-63.9, -20.2}, 0.604}, {"maple", {-43.4, 2.8}, 0.463},
        {"maple", {33.4, -18.3}, 0.632}, {"pine_small", {-69.0, -0.3}, 0.75}, {"maple", {-108.3, -7.2}, 0.828},
        {"pine", {45.1, -9.5}, 0.955}, {"maple", {-74.6, -11.9}, 0.642}, {"maple", {-26.5, -17.5}, 0.707},
        {"oak", {-29.5, -10.3}, 0.428}
};
// Top right, from x 422.4 to 566.9. The two maples at 566.9 and 556.4 have nearly equal factors
// but feet about 29 px apart in y, so one stands clearly behind the other.
inline constexpr Placement MAPLE_WHEAT_GROVE_1[] = {
        {"pine", {468.0, -7.9}, 0.87}, {"oak", {564.7, -11.5}, 0.612}, {"pine_small", {547.7, -21.6}, 0.472},
        {"pine", {551.6, 19.2}, 0.564}, {"maple", {566.9, 10.6}, 0.888}, {"maple", {556.4, -18.8}, 0.895},
        {"pine_small", {554.9, -1.7}, 0.589}, {"pine_small", {422.4, 7.8}, 0.509}
};
// Left side, shorter than in the other themes: its lowest foot is at y 114.7, and grove 5 takes
// over from y 151.2.
inline constexpr Placement MAPLE_WHEAT_GROVE_2[] = {
        {"maple", {-21.4, 84.5}, 0.408}, {"pine_small", {-58.3, 92.0}, 0.8}, {"maple", {23.0, 101.6}, 0.671},
        {"maple", {9.6, 114.7}, 0.709}, {"pine_small", {-35.2, 82.9}, 0.662}
};
// A narrow column on the right, only about 21 px wide, from x 548.1 to 569.2. Depth comes from y
// here, which runs from 61.8 to 116.8.
inline constexpr Placement MAPLE_WHEAT_GROVE_3[] = {
        {"maple", {569.2, 116.8}, 0.433}, {"oak", {558.7, 81.2}, 0.632}, {"pine", {548.8, 61.8}, 0.861},
        {"maple", {558.6, 92.9}, 0.824}, {"maple", {548.1, 94.9}, 0.885}, {"maple", {565.2, 65.1}, 0.838}
};
// The maple at -93.1, 27.1 and the pine_small at -91.9, 26.4 almost share a spot. Under sorting by
// the foot, 0.7 px of y decides that the maple is in front, so even a small change can swap them.
inline constexpr Placement MAPLE_WHEAT_GROVE_4[] = {
        {"maple", {17.9, 29.5}, 0.704}, {"maple", {-93.1, 27.1}, 0.896}, {"maple", {-48.8, 9.1}, 0.421},
        {"pine", {-42.7, 18.0}, 0.587}, {"pine_small", {-91.9, 26.4}, 0.523},
        {"pine_small", {-6.3, 18.8}, 0.676}, {"maple", {-70.3, 10.5}, 0.486}
};
// Lower left, with a maple at x 5.1 whose factor of 0.964 is the largest in this theme's groves.
inline constexpr Placement MAPLE_WHEAT_GROVE_5[] = {
        {"pine", {-15.0, 188.1}, 0.701}, {"pine", {-70.7, 153.6}, 0.903}, {"maple", {-57.3, 209.7}, 0.878},
        {"maple", {5.1, 151.2}, 0.964}, {"pine_small", {-8.0, 173.4}, 0.736}
};
// Lower right, starting at x 538.2. It stays outside the small yard of tool_shed, cart and crates
// that the props place between x 484 and 522.
inline constexpr Placement MAPLE_WHEAT_GROVE_6[] = {
        {"maple", {556.4, 164.0}, 0.639}, {"pine", {538.2, 166.2}, 0.474}, {"maple", {560.9, 237.0}, 0.692},
        {"oak", {558.2, 178.7}, 0.577}, {"maple", {568.0, 239.0}, 0.669}, {"pine", {554.7, 201.3}, 0.481},
        {"maple", {542.1, 221.0}, 0.612}, {"pine", {541.5, 226.1}, 0.894}
};
// Bottom left. This theme has no grove for the middle of the top edge, so its numbers run one
// behind the others from here: grove 7 matches grove 8 of the other themes. Do not match groves
// across themes by number.
inline constexpr Placement MAPLE_WHEAT_GROVE_7[] = {
        {"pine_small", {99.6, 264.9}, 0.483}, {"pine", {165.8, 266.4}, 0.537}, {"maple", {99.8, 282.4}, 0.454},
        {"maple", {185.4, 270.5}, 0.389}, {"maple", {161.8, 258.1}, 0.563}
};
// Bottom right, starting at x 351.9. Grove 7 ends at 185.4, so about 166 px between them stay
// free, the widest such gap of the four themes.
inline constexpr Placement MAPLE_WHEAT_GROVE_8[] = {
        {"maple", {351.9, 254.5}, 0.519}, {"pine_small", {374.7, 260.0}, 0.593},
        {"oak", {376.3, 267.3}, 0.578}, {"pine", {382.7, 253.5}, 0.398}, {"oak", {381.2, 273.4}, 0.435}
};
// The mixed ring, numbered 9 here. Its trees at x 80.4 and 154.7 are the only ones along the top
// edge between grove 0, ending at 45.1, and grove 1, starting at 422.4.
inline constexpr Placement MAPLE_WHEAT_GROVE_9[] = {
        {"pine_small", {-51.0, 76.7}, 0.429}, {"pine", {462.9, 98.8}, 0.542}, {"pine", {80.4, -14.9}, 0.819},
        {"maple", {461.0, 257.3}, 0.78}, {"maple", {-66.2, 18.0}, 0.923}, {"maple", {542.7, 198.1}, 0.702},
        {"maple", {-45.1, -7.0}, 0.418}, {"maple", {456.4, 262.9}, 0.441}, {"maple", {12.8, 49.0}, 0.494},
        {"oak", {479.5, 183.6}, 0.682}, {"maple", {154.7, -10.5}, 0.768}, {"pine", {-10.4, 250.6}, 0.465},
        {"pine_small", {-51.4, 184.6}, 0.51}, {"maple", {520.5, -10.6}, 0.557},
        {"pine_small", {-27.8, -5.5}, 0.52}
};
// The leaf sprites, verge_leaf, appear only in this theme. The stone_shed at x 560, y 60 is plain
// scenery, while the goose pond facility draws the same picture at x 449, y 227: a key names a
// picture and not a role, so replacing that picture changes both.
inline constexpr Placement MAPLE_WHEAT_PROPS[] = {
        {"cottage", {155, 38}, 0.3132}, {"well", {184, 42}, 0.28}, {"sign", {222, 62}, 0.4},
        {"barn", {470, 40}, 0.3}, {"barrel", {106, 44}, 0.38}, {"barrel", {300, 44}, 0.4},
        {"cart", {522, 226}, 0.4}, {"cart", {280, 46}, 0.38}, {"crates", {484, 230}, 0.38},
        {"crates", {420, 46}, 0.4}, {"log", {-13.8, 232.2}, 0.375}, {"berries", {30.6, 113.3}, 0.401},
        {"fern", {441.7, 174.1}, 0.404}, {"fern", {137.0, 64.6}, 0.402}, {"fern", {145.7, 65.8}, 0.439},
        {"fern", {-28.5, 259.2}, 0.397}, {"fern", {440.2, 199.1}, 0.398}, {"fern", {36.7, 252.9}, 0.417},
        {"bush", {37.8, 225.2}, 0.401}, {"bush", {279.0, 67.0}, 0.408}, {"bush", {522.4, 261.9}, 0.411},
        {"verge_leaf", {439.9, 189.8}, 0.512}, {"verge_leaf", {460.3, 140.5}, 0.488},
        {"verge_leaf", {465.9, 90.8}, 0.492}, {"verge_leaf", {166.2, 247.7}, 0.514},
        {"verge_leaf", {-47.7, 60.5}, 0.502}, {"verge_leaf", {372.2, 64.4}, 0.495},
        {"verge_leaf", {16.6, 187.8}, 0.549}, {"verge_leaf", {-18.1, 66.0}, 0.479},
        {"verge_leaf", {37.6, 238.6}, 0.49}, {"verge_grass", {447.6, 129.6}, 0.313},
        {"verge_grass", {331.9, 243.5}, 0.301}, {"verge_grass", {460.6, 81.4}, 0.326},
        {"verge_grass", {466.5, 85.5}, 0.324}, {"verge_grass", {218.8, 243.1}, 0.273},
        {"verge_grass", {-21.6, 260.4}, 0.322}, {"verge_grass", {-22.6, 63.4}, 0.29},
        {"pebble", {169.0, 247.2}, 0.371}, {"pebble", {127.3, 67.2}, 0.436}, {"greenhouse", {40, 40}, 0.3},
        {"tool_shed", {502, 216}, 0.3}, {"hay_barn", {-30, 40}, 0.3}, {"granary", {206, 36}, 0.28},
        {"stone_shed", {560, 60}, 0.5}, {"harvest", {260, 46}, 0.4}, {"flowers", {312.9, 62.6}, 0.416},
        {"rake_rack", {410, 46}, 0.4}
};

// Top left. Grove and ring overlap on purpose of layout only at the edge: the ring's pine at x
// 18.6 stands beside the oak at 18.2, with a foot about 3 px higher.
inline constexpr Placement FESTIVAL_MANOR_GROVE_0[] = {
        {"pine_small", {48.9, -8.9}, 0.551}, {"pine", {-6.3, 4.4}, 0.855}, {"oak", {20.2, -9.2}, 0.558},
        {"pine_small", {-102.7, -11.7}, 0.432}, {"oak", {44.5, -2.1}, 0.501}, {"oak", {18.2, -14.7}, 0.592},
        {"pine", {50.6, -5.4}, 0.408}, {"pine_small", {-94.2, -3.0}, 0.712}
};
// Top right, starting at x 475.4, farther right than in the other themes. The barn at x 455
// therefore has no tree of this grove directly behind it.
inline constexpr Placement FESTIVAL_MANOR_GROVE_1[] = {
        {"pine", {535.3, -2.3}, 0.515}, {"pine_small", {524.1, 7.5}, 0.49}, {"oak", {475.4, -14.8}, 0.832},
        {"pine", {537.3, 9.5}, 0.7}, {"pine", {479.4, -8.1}, 0.787}, {"oak", {496.3, -12.9}, 0.681},
        {"pine_small", {593.6, -0.4}, 0.563}, {"pine", {582.4, -21.9}, 0.538},
        {"pine_small", {590.3, 4.8}, 0.655}
};
// Left side, from y 60 to 134.8, with oaks and pines both near the field and far out.
inline constexpr Placement FESTIVAL_MANOR_GROVE_2[] = {
        {"oak", {-32.9, 72.7}, 0.658}, {"pine", {-22.1, 134.8}, 0.869}, {"pine_small", {-50.5, 108.3}, 0.753},
        {"oak", {-82.3, 82.4}, 0.765}, {"oak", {21.6, 108.4}, 0.404}, {"oak", {-84.1, 60.0}, 0.434},
        {"pine", {15.1, 73.4}, 0.703}
};
// Right side, starting at y 42.8, level with the row of buildings. The pump_house at x 535, y 40
// is close to the oak at x 553.2, y 54.8, which sorting by the foot puts in front.
inline constexpr Placement FESTIVAL_MANOR_GROVE_3[] = {
        {"pine", {511.4, 84.9}, 0.581}, {"pine_small", {475.8, 42.8}, 0.436}, {"pine", {460.1, 76.3}, 0.664},
        {"oak", {483.2, 127.7}, 0.797}, {"pine", {519.1, 87.1}, 0.656}, {"oak", {553.2, 54.8}, 0.857}
};
// Three of the five trees form one clump within about 4 px of x, with feet at y 21.1, 23.6 and
// 27.1. Those small steps alone fix their order in depth.
inline constexpr Placement FESTIVAL_MANOR_GROVE_4[] = {
        {"pine_small", {-39.2, 23.6}, 0.548}, {"oak", {18.6, 36.9}, 0.451}, {"pine", {7.7, 22.3}, 0.531},
        {"pine", {-38.8, 21.1}, 0.433}, {"pine", {-42.5, 27.1}, 0.586}
};
// Lower left, five oaks and one pine, from y 165.9 to 239.4.
inline constexpr Placement FESTIVAL_MANOR_GROVE_5[] = {
        {"oak", {-11.9, 239.4}, 0.519}, {"pine", {-43.1, 229.8}, 0.798}, {"oak", {9.1, 200.5}, 0.936},
        {"oak", {1.7, 205.2}, 0.615}, {"oak", {-44.1, 165.9}, 0.678}, {"oak", {-65.6, 230.7}, 0.603}
};
// Lower right, in two steps: two pines near y 150 and three trees near y 202.
inline constexpr Placement FESTIVAL_MANOR_GROVE_6[] = {
        {"pine", {532.7, 203.0}, 0.862}, {"pine", {544.3, 149.9}, 0.832}, {"oak", {485.1, 201.3}, 0.785},
        {"pine", {571.8, 203.2}, 0.573}, {"pine", {547.4, 150.5}, 0.71}
};
// Middle of the top edge, ending at x 304.9, close to the windmill at x 313. Its foot at y 22 is
// lower than these trees, so it stands in front of them.
inline constexpr Placement FESTIVAL_MANOR_GROVE_7[] = {
        {"oak", {304.9, -22.5}, 0.535}, {"pine", {262.3, -11.9}, 0.464}, {"pine", {188.4, -17.0}, 0.548},
        {"pine", {281.7, -14.2}, 0.468}, {"pine", {239.5, -5.8}, 0.891}, {"pine_small", {208.3, -9.6}, 0.785}
};
// Bottom left, ending at x 183.7.
inline constexpr Placement FESTIVAL_MANOR_GROVE_8[] = {
        {"oak", {81.4, 278.0}, 0.42}, {"pine_small", {125.1, 281.6}, 0.546}, {"oak", {181.8, 280.5}, 0.59},
        {"oak", {86.0, 252.4}, 0.564}, {"oak", {183.7, 250.7}, 0.505}
};
// Bottom right, starting at x 281.6, so about 98 px of the bottom edge are free, the narrowest gap
// of the four themes.
inline constexpr Placement FESTIVAL_MANOR_GROVE_9[] = {
        {"pine", {281.6, 271.4}, 0.578}, {"oak", {387.0, 252.2}, 0.424}, {"pine_small", {410.1, 252.8}, 0.377},
        {"oak", {352.5, 265.2}, 0.522}, {"pine", {411.6, 283.6}, 0.444}
};
// The mixed ring, again fifteen trees. The oak at x 315.5, y -21.8 extends the top edge a little
// past grove 7.
inline constexpr Placement FESTIVAL_MANOR_GROVE_10[] = {
        {"oak", {-57.1, 147.9}, 0.532}, {"pine", {534.8, 90.6}, 0.605}, {"oak", {315.5, -21.8}, 0.56},
        {"oak", {443.7, 262.2}, 0.639}, {"pine_small", {-78.3, 245.5}, 0.619}, {"oak", {469.3, 0.9}, 0.665},
        {"oak", {-38.5, -17.4}, 0.59}, {"oak", {-38.4, 272.4}, 0.963}, {"pine", {-13.8, 125.1}, 0.741},
        {"pine", {487.6, 141.0}, 0.728}, {"pine", {265.0, -9.5}, 0.626}, {"pine_small", {472.5, 280.7}, 0.778},
        {"pine", {-71.2, 17.8}, 0.53}, {"pine", {512.8, 26.6}, 0.6}, {"pine", {18.6, -17.6}, 0.421}
};
// The lamps at x 192 and 288 are mirrored about x 240, where the arch stands: (192 + 288) / 2 =
// 240. Move the three together to keep the entrance symmetrical. The other two lamps, near the
// ends of the row at x 35 and 498, are smaller, and the coop belongs left of the first of them, at
// x 5.
inline constexpr Placement FESTIVAL_MANOR_PROPS[] = {
        {"cottage", {146, 29}, 0.27}, {"well", {172, 38}, 0.27}, {"sign", {218, 60}, 0.4},
        {"arch", {240, 73}, 0.324}, {"lamp", {192, 41}, 0.24}, {"lamp", {288, 41}, 0.24},
        {"lamp", {35, 36}, 0.2}, {"lamp", {498, 35}, 0.2}, {"barn", {455, 30}, 0.3},
        {"barrel", {60, 38}, 0.38}, {"crates", {120, 36}, 0.38}, {"crates", {340, 38}, 0.4},
        {"cart", {400, 40}, 0.4}, {"bush", {-13.8, 227.0}, 0.414}, {"bush", {453.2, 135.3}, 0.38},
        {"bush", {521.6, 236.8}, 0.426}, {"bush", {466.1, 101.4}, 0.37}, {"bush", {8.8, 82.3}, 0.429},
        {"bush", {442.1, 183.9}, 0.394}, {"bush", {459.5, 261.0}, 0.433}, {"bush", {455.0, 240.2}, 0.391},
        {"fern", {369.0, 248.2}, 0.408}, {"fern", {271.2, 62.2}, 0.43}, {"fern", {435.8, 64.7}, 0.429},
        {"fern", {7.5, 89.9}, 0.436}, {"fern", {19.9, 247.2}, 0.427}, {"fern", {400.1, 246.4}, 0.431},
        {"fern", {494.5, 63.4}, 0.402}, {"log", {21.5, 181.8}, 0.407}, {"berries", {245.7, 57.3}, 0.41},
        {"berries", {441.2, 108.8}, 0.37}, {"berries", {18.5, 235.4}, 0.422},
        {"berries", {18.7, 167.2}, 0.437}, {"berries", {-30.1, 259.8}, 0.361},
        {"verge_grass", {392.9, 246.4}, 0.306}, {"verge_grass", {7.6, 226.1}, 0.309},
        {"verge_grass", {466.5, 181.4}, 0.284}, {"verge_grass", {448.5, 120.6}, 0.311},
        {"verge_grass", {346.7, 249.6}, 0.282}, {"verge_grass", {471.7, 259.0}, 0.288},
        {"verge_grass", {384.1, 64.7}, 0.327}, {"pebble", {508.4, 260.9}, 0.376},
        {"timber_home", {-50, 30}, 0.28}, {"market_shed", {268, 24}, 0.3}, {"road_house", {95, 22}, 0.28},
        {"pump_house", {535, 40}, 0.28}, {"red_barn", {-110, 36}, 0.3}, {"bunting", {150, 52}, 0.4},
        {"bunting", {330, 52}, 0.4}, {"bunting", {70, 52}, 0.38}, {"table", {230, 30}, 0.38},
        {"table", {306, 34}, 0.4}, {"table", {360, 30}, 0.38}, {"flowers", {9.0, 228.6}, 0.393},
        {"flowers", {10.8, 182.7}, 0.427}, {"flowers", {152.4, 256.6}, 0.36},
        {"flowers", {-14.8, 250.9}, 0.429}, {"produce", {252, 38}, 0.4}
};

// Each element is a view of a grove array, so trees can be added to a grove without changing a
// count here. A new grove array must be added to this list, because the layout record sees nothing
// else; the mixed ring stays last.
inline constexpr std::span<const Placement> QINGHE_GROVES[] = {QINGHE_GROVE_0, QINGHE_GROVE_1, QINGHE_GROVE_2, QINGHE_GROVE_3, QINGHE_GROVE_4, QINGHE_GROVE_5, QINGHE_GROVE_6, QINGHE_GROVE_7, QINGHE_GROVE_8, QINGHE_GROVE_9, QINGHE_GROVE_10};
inline constexpr Placement QINGHE_CHICKEN_COOP[] = {{"coop", {103, 34}, 0.24}};
inline constexpr Placement QINGHE_MILK_RACK[] = {{"milk_rack", {382, 31}, 0.18}};
// The only facility in the four themes made of two pictures. The beds stand 16 px apart in y, the
// lower one slightly smaller at 0.17.
inline constexpr Placement QINGHE_CARROT_PATCH[] = {{"carrot_bed", {-12, 132}, 0.18}, {"carrot_bed", {-13, 148}, 0.17}};
// The pond facility is represented by the stone_shed picture in every theme; the id and the sprite
// key are separate names.
inline constexpr Placement QINGHE_GOOSE_POND[] = {{"stone_shed", {487, 153}, 0.56}};
inline constexpr Placement QINGHE_HAY_WOOL[] = {{"hay", {316, 27}, 0.16}};
inline constexpr Placement QINGHE_GRAND_WINDMILL[] = {{"windmill", {397, 13}, 0.23}};
// All four themes list the same six ids, in an order of their own. The id must be spelled the same
// in each theme, since a misspelt one still compiles and simply fails to match.
inline constexpr FacilityPlacements QINGHE_FACILITIES[] = {
    {"chicken_coop", QINGHE_CHICKEN_COOP},
    {"milk_rack", QINGHE_MILK_RACK},
    {"carrot_patch", QINGHE_CARROT_PATCH},
    {"goose_pond", QINGHE_GOOSE_POND},
    {"hay_wool", QINGHE_HAY_WOOL},
    {"grand_windmill", QINGHE_GRAND_WINDMILL},
};
// Each id here also has a row in the facility list above. Renaming a facility means changing both,
// as nothing in this file checks that they agree.
inline constexpr std::string_view QINGHE_PREVIEWS[] = {"chicken_coop", "milk_rack", "carrot_patch"};
inline constexpr std::span<const Placement> CREEK_VALLEY_GROVES[] = {CREEK_VALLEY_GROVE_0, CREEK_VALLEY_GROVE_1, CREEK_VALLEY_GROVE_2, CREEK_VALLEY_GROVE_3, CREEK_VALLEY_GROVE_4, CREEK_VALLEY_GROVE_5, CREEK_VALLEY_GROVE_6, CREEK_VALLEY_GROVE_7, CREEK_VALLEY_GROVE_8, CREEK_VALLEY_GROVE_9, CREEK_VALLEY_GROVE_10};
inline constexpr Placement CREEK_VALLEY_CHICKEN_COOP[] = {{"coop", {124, 31}, 0.216}};
// Shares x 365 with the point in the creek_valley record, so the tower and that point stay lined
// up only if both are moved.
inline constexpr Placement CREEK_VALLEY_GRAND_WINDMILL[] = {{"windmill", {365, 10}, 0.243}};
inline constexpr Placement CREEK_VALLEY_HAY_WOOL[] = {{"hay", {326, 28}, 0.18}};
// Stands among the clustered ferns and bushes at the lower left; the fern at 26.5, 237.6 has a
// lower foot and so comes in front of the bed.
inline constexpr Placement CREEK_VALLEY_CARROT_PATCH[] = {{"carrot_bed", {28, 230}, 0.16}};
inline constexpr Placement CREEK_VALLEY_GOOSE_POND[] = {{"stone_shed", {493, 185}, 0.53}};
// Far from the building row, at the lower right of the field, unlike the Qinghe rack at y 31.
inline constexpr Placement CREEK_VALLEY_MILK_RACK[] = {{"milk_rack", {465, 222}, 0.24}};
inline constexpr FacilityPlacements CREEK_VALLEY_FACILITIES[] = {
    {"chicken_coop", CREEK_VALLEY_CHICKEN_COOP},
    {"grand_windmill", CREEK_VALLEY_GRAND_WINDMILL},
    {"hay_wool", CREEK_VALLEY_HAY_WOOL},
    {"carrot_patch", CREEK_VALLEY_CARROT_PATCH},
    {"goose_pond", CREEK_VALLEY_GOOSE_POND},
    {"milk_rack", CREEK_VALLEY_MILK_RACK},
};
inline constexpr std::string_view CREEK_VALLEY_PREVIEWS[] = {"chicken_coop", "grand_windmill", "hay_wool"};
// Ten views, not eleven as in the other themes, so code that walks the groves must use the size of
// the list and not a fixed count.
inline constexpr std::span<const Placement> MAPLE_WHEAT_GROVES[] = {MAPLE_WHEAT_GROVE_0, MAPLE_WHEAT_GROVE_1, MAPLE_WHEAT_GROVE_2, MAPLE_WHEAT_GROVE_3, MAPLE_WHEAT_GROVE_4, MAPLE_WHEAT_GROVE_5, MAPLE_WHEAT_GROVE_6, MAPLE_WHEAT_GROVE_7, MAPLE_WHEAT_GROVE_8, MAPLE_WHEAT_GROVE_9};
inline constexpr Placement MAPLE_WHEAT_CHICKEN_COOP[] = {{"coop", {126, 41}, 0.2268}};
inline constexpr Placement MAPLE_WHEAT_HAY_WOOL[] = {{"hay", {331, 42}, 0.2}};
inline constexpr Placement MAPLE_WHEAT_CARROT_PATCH[] = {{"carrot_bed", {22, 113}, 0.16}};
// Together with the milk rack at x 473, y 234 this continues the yard of crates, tool_shed and
// cart to the left along nearly the same y.
inline constexpr Placement MAPLE_WHEAT_GOOSE_POND[] = {{"stone_shed", {449, 227}, 0.53}};
inline constexpr Placement MAPLE_WHEAT_MILK_RACK[] = {{"milk_rack", {473, 234}, 0.24}};
// The top edge is bare of trees from x 154.7 to 422.4, so this tower stands against open ground.
inline constexpr Placement MAPLE_WHEAT_GRAND_WINDMILL[] = {{"windmill", {350, 14}, 0.23}};
inline constexpr FacilityPlacements MAPLE_WHEAT_FACILITIES[] = {
    {"chicken_coop", MAPLE_WHEAT_CHICKEN_COOP},
    {"hay_wool", MAPLE_WHEAT_HAY_WOOL},
    {"carrot_patch", MAPLE_WHEAT_CARROT_PATCH},
    {"goose_pond", MAPLE_WHEAT_GOOSE_POND},
    {"milk_rack", MAPLE_WHEAT_MILK_RACK},
    {"grand_windmill", MAPLE_WHEAT_GRAND_WINDMILL},
};
// Two previews here, three in the first two themes and one in the last: the length varies by theme
// and comes from the view in the record.
inline constexpr std::string_view MAPLE_WHEAT_PREVIEWS[] = {"chicken_coop", "hay_wool"};
inline constexpr std::span<const Placement> FESTIVAL_MANOR_GROVES[] = {FESTIVAL_MANOR_GROVE_0, FESTIVAL_MANOR_GROVE_1, FESTIVAL_MANOR_GROVE_2, FESTIVAL_MANOR_GROVE_3, FESTIVAL_MANOR_GROVE_4, FESTIVAL_MANOR_GROVE_5, FESTIVAL_MANOR_GROVE_6, FESTIVAL_MANOR_GROVE_7, FESTIVAL_MANOR_GROVE_8, FESTIVAL_MANOR_GROVE_9, FESTIVAL_MANOR_GROVE_10};
inline constexpr Placement FESTIVAL_MANOR_HAY_WOOL[] = {{"hay", {374, 38}, 0.17}};
// At the far left of the row, where the other themes have the coop between x 103 and 126.
inline constexpr Placement FESTIVAL_MANOR_CHICKEN_COOP[] = {{"coop", {5, 32}, 0.23}};
inline constexpr Placement FESTIVAL_MANOR_CARROT_PATCH[] = {{"carrot_bed", {20, 151}, 0.16}};
inline constexpr Placement FESTIVAL_MANOR_GOOSE_POND[] = {{"stone_shed", {474, 163}, 0.55}};
inline constexpr Placement FESTIVAL_MANOR_MILK_RACK[] = {{"milk_rack", {453, 202}, 0.23}};
inline constexpr Placement FESTIVAL_MANOR_GRAND_WINDMILL[] = {{"windmill", {313, 22}, 0.23}};
inline constexpr FacilityPlacements FESTIVAL_MANOR_FACILITIES[] = {
    {"hay_wool", FESTIVAL_MANOR_HAY_WOOL},
    {"chicken_coop", FESTIVAL_MANOR_CHICKEN_COOP},
    {"carrot_patch", FESTIVAL_MANOR_CARROT_PATCH},
    {"goose_pond", FESTIVAL_MANOR_GOOSE_POND},
    {"milk_rack", FESTIVAL_MANOR_MILK_RACK},
    {"grand_windmill", FESTIVAL_MANOR_GRAND_WINDMILL},
};
inline constexpr std::string_view FESTIVAL_MANOR_PREVIEWS[] = {"hay_wool"};

// Small rectangles down the left of the field; read as position and size, the first covers x 28 to
// 38 and y 151 to 159. Only the maple_wheat record refers to them, and the other three give an
// empty list.
inline constexpr engine::Rect2 MAPLE_WHEAT_LEAVES[] = {
    {28, 151, 10, 8}, {29, 170, 9, 8}, {11, 182, 9, 8}, {29, 196, 8, 7},
};
// clang-format on

// The landscape draws these under the season tint, which brightens a channel in some seasons: each keeps
// tinted copies so that costs one plain pass, not two modulated ones.
engine::TextureRef keep_tinted(engine::TextureRef t) {
    // A texture that did not load is passed on as null. The flag is set on the texture object
    // itself, so every holder of the same reference shares it.
    if (t) t->set_keeps_tinted_copies(true);
    return t;
}

// Maps a path to its loaded picture. The constructor fills it with all sprites, the four road
// pictures, the creek and the wheat. std::less<> lets a string_view be looked up without building
// a std::string first.
struct PictureStore {
    std::map<std::string, engine::TextureRef, std::less<>> by_path;
    PictureStore() {
        // Checking before loading means a path named twice, for example by two sprite keys, is
        // loaded once.
        auto take = [this](std::string_view path) {
            if (by_path.count(path)) return;
            by_path.emplace(std::string(path), keep_tinted(engine::load_texture(path)));
        };
        for (const auto& s : Layouts::SPRITES) take(s.path);
        // Runs while the store itself is being built, so LAYOUTS must not fetch pictures: a call
        // back into store() during its own initialisation is undefined.
        for (const LayoutRecord& r : Layouts::LAYOUTS()) take(r.road);
        take(Layouts::CREEK);
        take(Layouts::WHEAT);
    }
};

// Built on first use, so the first caller pays for loading the whole list, unless preload ran
// earlier.
PictureStore& store() {
    static PictureStore s;
    return s;
}

}  // namespace

// The fields are positional, so a new one in LayoutRecord must be added to all four rows in the
// right place. The optional point and factor after the previews are filled only for creek_valley,
// the rectangles and the last point only for maple_wheat. The records view the constexpr arrays
// above, which last for the whole run.
const std::array<LayoutRecord, 4>& Layouts::LAYOUTS() {
    static const std::array<LayoutRecord, 4> records{{
        {"qinghe", "assets/wendleby_layout/qinghe_paths.png", QINGHE_GROVES, QINGHE_PROPS, QINGHE_FACILITIES,
         QINGHE_PREVIEWS, std::nullopt, std::nullopt, {}, std::nullopt},
        {"creek_valley", "assets/wendleby_layout/creek_valley_paths.png", CREEK_VALLEY_GROVES, CREEK_VALLEY_PROPS,
         CREEK_VALLEY_FACILITIES, CREEK_VALLEY_PREVIEWS, engine::Vec2{365, -14.84}, 0.1944, {}, std::nullopt},
        {"maple_wheat", "assets/wendleby_layout/maple_wheat_paths.png", MAPLE_WHEAT_GROVES, MAPLE_WHEAT_PROPS,
         MAPLE_WHEAT_FACILITIES, MAPLE_WHEAT_PREVIEWS, std::nullopt, std::nullopt, MAPLE_WHEAT_LEAVES,
         engine::Vec2{scenery_geometry::WHEAT_ORIGIN.x, scenery_geometry::WHEAT_ORIGIN.y}},
        {"festival_manor", "assets/wendleby_layout/festival_manor_paths.png", FESTIVAL_MANOR_GROVES,
         FESTIVAL_MANOR_PROPS, FESTIVAL_MANOR_FACILITIES, FESTIVAL_MANOR_PREVIEWS, std::nullopt, std::nullopt, {},
         std::nullopt},
    }};
    return records;
}

// Matches the id exactly, case included, and gives null for an unknown theme, so callers must test
// the result. The pointer goes into the static table and stays valid for the run.
const LayoutRecord* Layouts::layout(std::string_view theme_id) {
    for (const LayoutRecord& r : LAYOUTS())
        if (r.theme_id == theme_id) return &r;
    return nullptr;
}

// Goes through picture, which finds the path already stored because the store took every entry of
// SPRITES. An unknown key gives a null reference; Landscape::place accepts that and makes a sprite
// with a zero offset.
engine::TextureRef Layouts::sprite(std::string_view key) {
    for (const auto& s : SPRITES)
        if (s.key == key) return picture(s.path);
    return nullptr;
}

engine::TextureRef Layouts::picture(std::string_view path) {
    auto& m = store().by_path;
    // A null result of an earlier failed load is also found here and returned, so the load is not
    // tried again.
    if (const auto it = m.find(path); it != m.end()) return it->second;
    // A picture outside the module's own list: loaded through the run-wide cache and kept here too.
    return m.emplace(std::string(path), keep_tinted(engine::load_texture(path))).first->second;
}

// Building the store is the whole effect, so a second call costs nothing. Call it before the first
// scene to keep the loading out of play; pictures outside the store's list still load when first
// asked for.
void Layouts::preload() {
    (void)store();
}

}  // namespace wendleby
