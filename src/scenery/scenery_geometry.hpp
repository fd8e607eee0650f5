// The scenery geometry that the game and the picture generator both read, so the roads, the creek and the
// villagers' routes can never drift apart from the pictures drawn along them. Plain constants and one
// function, with no dependency beyond the standard library.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

namespace wendleby::scenery_geometry {

struct Point {
    double x = 0, y = 0;
};

// Top-left corner of every theme's road plane; the creek plane shares its x.
inline constexpr Point PLANE_ORIGIN{-144, -88};
// Top-left corner of the creek plane of "creek_valley".
inline constexpr Point CREEK_ORIGIN{-144, 35};
// Size of the road planes and of the creek plane.
inline constexpr int ROAD_PLANE_W = 784, ROAD_PLANE_H = 200;
inline constexpr int CREEK_PLANE_W = 784, CREEK_PLANE_H = 48;
// The creek's water line inside its plane lies at this row plus the bend.
inline constexpr double CREEK_WATER_ROW = 24;
// Top-left corner of the wheat plane of "maple_wheat" and its size.
inline constexpr Point WHEAT_ORIGIN{446, 74};
inline constexpr int WHEAT_PLANE_W = 152, WHEAT_PLANE_H = 160;
// Top-left corner of the title backdrop's entrance road picture.
inline constexpr Point PADDOCK_ROAD_ORIGIN{-132, 0};
inline constexpr int PADDOCK_ROAD_W = 840, PADDOCK_ROAD_H = 150;

// The creek's meander at world x: its own bend, flattened toward the bridge at x 240 and kept within
// 2 px of its line across the field (x 55 to 425), the cap rising one pixel per 4 px beyond a 3-px margin.
inline double creek_bend(double x) {
    double bend = 6.0 * std::sin(x / 55.0) + 4.0 * std::sin(x / 101.0 + 0.4);
    bend *= std::min(1.0, std::abs(x - 240.0) / 108.0);
    const double cap = 2.0 + std::max(0.0, (std::max(55.0 - x, x - 425.0) - 3.0) / 4.0);
    return std::min(bend, cap);
}

// The workday routes along each theme's road above the field, from the left end to the right end.
inline constexpr std::array<Point, 15> QINGHE_ROAD{{
        {-144.0, 41.0}, {-54.0, 38.0}, {8.0, 45.0}, {64.0, 49.0}, {103.0, 43.0}, {150.0, 39.0}, {197.0, 45.0},
        {240.0, 48.0}, {278.0, 46.0}, {325.0, 50.0}, {371.0, 45.0}, {419.0, 46.0}, {466.0, 40.0},
        {523.0, 41.0}, {615.0, 37.0}
}};
inline constexpr std::array<Point, 15> CREEK_VALLEY_ROAD{{
        {-140.0, 30.0}, {-70.0, 19.0}, {-10.0, 32.0}, {45.0, 38.0}, {95.0, 25.0}, {150.0, 16.0}, {200.0, 25.0},
        {240.0, 30.0}, {285.0, 22.0}, {335.0, 16.0}, {385.0, 28.0}, {435.0, 36.0}, {490.0, 25.0},
        {545.0, 17.0}, {614.0, 28.0}
}};
inline constexpr std::array<Point, 14> MAPLE_WHEAT_ROAD{{
        {-132.0, 50.0}, {-62.0, 47.0}, {0.0, 52.0}, {60.0, 55.0}, {110.0, 49.0}, {160.0, 45.0}, {205.0, 50.0},
        {240.0, 52.0}, {280.0, 50.0}, {330.0, 53.0}, {380.0, 48.0}, {430.0, 51.0}, {480.0, 46.0},
        {598.0, 48.0}
}};
inline constexpr std::array<Point, 15> FESTIVAL_MANOR_ROAD{{
        {-136.0, 44.0}, {-60.0, 40.0}, {0.0, 47.0}, {58.0, 50.0}, {100.0, 46.0}, {146.0, 42.0}, {194.0, 48.0},
        {240.0, 52.0}, {284.0, 48.0}, {330.0, 53.0}, {378.0, 47.0}, {424.0, 49.0}, {474.0, 43.0},
        {530.0, 44.0}, {610.0, 40.0}
}};

struct Road {
    std::string_view theme_id;
    std::span<const Point> points;
};
inline constexpr std::array<Road, 4> WORKDAY_ROADS{{
    {"qinghe", QINGHE_ROAD},
    {"creek_valley", CREEK_VALLEY_ROAD},
    {"maple_wheat", MAPLE_WHEAT_ROAD},
    {"festival_manor", FESTIVAL_MANOR_ROAD},
}};

// The route of a theme id; the "qinghe" route for any other id.
inline std::span<const Point> workday_road(std::string_view theme_id) {
    for (const Road& r : WORKDAY_ROADS)
        if (r.theme_id == theme_id) return r.points;
    return WORKDAY_ROADS[0].points;
}

// The villagers' path along the title backdrop's entrance road, west to east, in yard units.
inline constexpr std::array<Point, 44> ENTRANCE_ROUTE{{
        {-123.0, 132.0}, {-104.0, 132.7}, {-84.9, 133.4}, {-65.9, 133.9}, {-46.8, 134.3}, {-27.8, 134.5},
        {-8.7, 134.5}, {10.3, 134.2}, {29.4, 133.8}, {48.4, 133.2}, {67.5, 132.5}, {86.5, 131.8},
        {105.6, 131.1}, {124.6, 130.5}, {143.7, 130.0}, {162.7, 129.6}, {181.7, 129.5}, {200.8, 129.6},
        {219.8, 129.9}, {238.9, 130.4}, {257.9, 131.0}, {277.0, 131.7}, {296.0, 128.5}, {315.1, 125.3},
        {334.1, 122.2}, {353.2, 120.9}, {372.2, 119.7}, {391.3, 118.4}, {410.3, 116.9}, {429.3, 115.4},
        {448.4, 113.8}, {467.4, 112.2}, {486.5, 110.5}, {505.5, 108.8}, {524.6, 107.0}, {543.6, 105.2},
        {562.7, 103.4}, {581.7, 101.8}, {600.8, 103.2}, {619.8, 104.6}, {638.9, 105.9}, {657.9, 107.3},
        {677.0, 108.6}, {696.0, 110.0}
}};

}  // namespace wendleby::scenery_geometry
