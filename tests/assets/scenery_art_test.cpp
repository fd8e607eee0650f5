// The scenery pictures against the geometry the game reads: every route on opaque road in its plane, the
// creek's water under its bend, the windmill hub where the landscape puts the blades, the gate's width, and
// the recoloured pictures kept clearly inside or outside the foliage recolour's green band.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "green_band.hpp"
#include "../../tools/assetgen/asset_table.hpp"
#include "engine/curve.hpp"
#include "scenery/layouts.hpp"
#include "scenery/scenery_geometry.hpp"

namespace {

namespace geo = wendleby::scenery_geometry;
using wendleby::engine::Vec2;

// Pixels are packed four bytes each with no padding between rows, so pixel (x, y) starts at byte
// (y * w + x) * 4; in a picture 10 wide, (3, 2) starts at 92.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Anything outside the picture counts as transparent, so a route point beyond a plane's edge
    // is reported as a miss instead of reading past the buffer.
    uint8_t alpha(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3];
    }
    // Unlike alpha(), this checks no bounds; the caller keeps x and y inside the picture.
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

std::optional<Picture> load(std::string_view path) {
    SDL_Surface* raw = IMG_Load((std::string(WENDLEBY_BUILD_DIR) + "/" + std::string(path)).c_str());
    if (!raw) return std::nullopt;
    // RGBA32 names a byte order rather than a packed integer, so alpha is the fourth byte on any
    // platform, as alpha() expects.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return std::nullopt;
    Picture p;
    p.w = s->w;
    p.h = s->h;
    p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
    // SDL may pad its rows, so pitch can exceed w * 4 and a single copy of the whole surface could
    // skew the picture.
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.rgba[static_cast<size_t>(y) * p.w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(p.w) * 4);
    SDL_FreeSurface(s);
    return p;
}

// Every 4 px along a route, the plane placed at `origin` is opaque under the point.
void expect_route_on_road(std::string_view plane, geo::Point origin, std::span<const geo::Point> pts) {
    const std::optional<Picture> p = load(plane);
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(p) << plane;
    std::vector<Vec2> v;
    for (const geo::Point& q : pts) v.emplace_back(q.x, q.y);
    const wendleby::engine::PolylineCurve route(v);
    int misses = 0;
    for (double d = 0; d <= route.length(); d += 4) {
        const Vec2 s = route.sample(d);
        // floor keeps a point just left of or above the plane outside it: -0.5 becomes -1, which
        // is transparent, where a plain cast would give 0 and test the edge pixel.
        const int x = static_cast<int>(std::floor(s.x - origin.x)), y = static_cast<int>(std::floor(s.y - origin.y));
        if (p->alpha(x, y) == 0) {
            ++misses;
            ADD_FAILURE() << plane << ": no road under (" << s.x << ", " << s.y << ")";
            // The sixth miss ends the walk, so a misplaced plane does not flood the log.
            if (misses > 5) return;
        }
    }
}

TEST(SceneryArt, EveryRouteRunsOnOpaqueRoadInItsPlane) {
    for (const geo::Road& road : geo::WORKDAY_ROADS) {
        const wendleby::LayoutRecord* rec = wendleby::Layouts::layout(road.theme_id);
        ASSERT_NE(rec, nullptr);
        expect_route_on_road(rec->road, geo::PLANE_ORIGIN, road.points);
        const std::optional<Picture> p = load(rec->road);
        // The helper's own check cannot stop this test, so the picture is checked again before
        // p->w is read.
        ASSERT_TRUE(p);
        EXPECT_GE(p->w, 760) << rec->road;
    }
    expect_route_on_road("assets/road_life/paddock_road.png", geo::PADDOCK_ROAD_ORIGIN, geo::ENTRANCE_ROUTE);
}

TEST(SceneryArt, CreekWaterFollowsTheBend) {
    const std::optional<Picture> p = load(wendleby::Layouts::CREEK);
    ASSERT_TRUE(p);
    EXPECT_GE(p->w, 664);
    for (int x = 0; x < p->w; ++x) {
        const double world_x = x + geo::CREEK_ORIGIN.x;
        // The bend is taken at the column's centre in world x, while the resulting row is used
        // directly as a row of the picture.
        const int y = static_cast<int>(std::floor(geo::CREEK_WATER_ROW + geo::creek_bend(world_x + 0.5)));
        EXPECT_GT(p->alpha(x, y), 0) << "no water at x " << world_x;
    }
}

TEST(SceneryArt, WindmillHubGateAndLantern) {
    const std::optional<Picture> tower = load("assets/manor/windmill_tower.png");
    ASSERT_TRUE(tower);
    EXPECT_NEAR(tower->h, 165, 8);
    // The hub: drawn at 0.618 of the height above the foot, in the middle column; creek_valley's fixed hub
    // (365, -14.84) over its foot (365, 10) at 0.243 agrees with it.
    const int hub_y = static_cast<int>(std::lround(tower->h * (1 - 0.618)));
    EXPECT_GT(tower->alpha(tower->w / 2, hub_y), 0);
    // With a height of 165 this is 10 - 24.78 = -14.78, within 0.06 of the hub. The tolerance of
    // 0.6 allows about 4 px of height either way, tighter than the 8 above.
    EXPECT_NEAR(10 - 0.618 * tower->h * 0.243, -14.84, 0.6);
    // The tower stands centred across.
    int x0 = tower->w, x1 = -1;
    for (int y = 0; y < tower->h; ++y)
        for (int x = 0; x < tower->w; ++x)
            if (tower->alpha(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x);
    // The sum is the left margin minus the right one: opaque columns 10 to 89 in a width of 100
    // give 10 + 89 + 1 - 100 = 0.
    EXPECT_LE(std::abs((x0 + x1 + 1) - tower->w), 2);

    const std::optional<Picture> gate = load("assets/qinghe/fences/fence_gate_wood.png");
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->w, 38);

    const std::optional<Picture> lamp = load("assets/manor/theme_lantern_post.png");
    ASSERT_TRUE(lamp);
    // The sampled point lies three quarters across and 0.78 of the height above the foot, again
    // converted to a row from the top.
    EXPECT_GT(lamp->alpha(static_cast<int>(lamp->w * 0.75), static_cast<int>(lamp->h * (1 - 0.78))), 0);
}

using wendleby::test::greenness;

TEST(SceneryArt, RecolouredPicturesAreClearlyInOrOutOfTheGreenBand) {
    for (const wendleby::assetgen::AssetSpec& a : wendleby::assetgen::kAssets) {
        const std::string_view path = a.path;
        if (!path.starts_with("assets/qinghe/terrain/") && !path.starts_with("assets/qinghe/foliage/")) continue;
        const std::optional<Picture> p = load(path);
        ASSERT_TRUE(p) << path;
        int bad = 0;
        // Both loops test the count, so the third bad pixel ends the whole picture and the next
        // asset still gets its turn.
        for (int y = 0; y < p->h && bad < 3; ++y)
            for (int x = 0; x < p->w && bad < 3; ++x) {
                // The colour stored under a fully transparent pixel is never seen, so it is not
                // judged.
                if (!p->alpha(x, y)) continue;
                const double w = greenness(p->at(x, y));
                // Both limits are exclusive: 0.05 still counts as outside the band and 0.75 as
                // inside, while 0.4 fails.
                if (w > 0.05 && w < 0.75) {
                    ++bad;
                    ADD_FAILURE() << path << " at " << x << "," << y << " is half green (" << w << ")";
                }
            }
    }
}

}  // namespace
