// The landscape's static builders, shared with the title backdrop: the seeded tile ground with its meadows,
// roads and lanes painted over it, foot-placed sprites and the fence.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "engine/rng.hpp"
#include "scenery/landscape.hpp"
#include "scenery/layouts.hpp"

namespace wendleby {

using engine::Rect2;
using engine::Rect2i;
using engine::TextureRef;
using engine::TileLayer;
using engine::Vec2;

namespace {

// The shared tile set: the three atlases, loaded on the first make_ground and used by every ground.
struct TileSet {
    TextureRef grass, path, trail;
};
const TileSet& tile_set() {
    static const TileSet set{Landscape::texture(Landscape::GRASS), Landscape::texture(Landscape::PATH),
                             Landscape::texture(Landscape::TRAIL)};
    return set;
}

// Both layers register all three atlases, so a Tile from any source can be put on the ground or on
// the details.
TileLayer* make_layer(engine::Node* parent, const char* name, int depth) {
    auto* layer = parent->make_child<TileLayer>(name);
    const TileSet& set = tile_set();
    layer->set_source(Landscape::GRASS_SOURCE, set.grass, Landscape::TILE, Landscape::TILE);
    layer->set_source(Landscape::PATH_SOURCE, set.path, Landscape::TILE, Landscape::TILE);
    layer->set_source(Landscape::TRAIL_SOURCE, set.trail, Landscape::TILE, Landscape::TILE);
    layer->set_tile_scale(0.5);
    layer->set_z_index(depth);
    // The ground never changes during play: one composed picture per material instead of a draw per cell,
    // kept at the shown cell size (the tiles are drawn in 2-px art pixels).
    layer->set_baked(true, 0.5);
    return layer;
}

void put(TileLayer* layer, int x, int y, Landscape::Tile t) {
    layer->set_cell(x, y, t.source, t.x, t.y);
}

// Finds the detail layer by the name make_ground gave it, so the two literals must stay equal.
// Null comes back for a ground with no parent, no such sibling or a node of another type; the
// painters then change the ground alone.
TileLayer* details_of(TileLayer* ground) {
    if (!ground || !ground->parent()) return nullptr;
    return dynamic_cast<TileLayer*>(ground->parent()->find_child("MeadowDetails", false));
}

}  // namespace

TextureRef Landscape::texture(std::string_view path) {
    return Layouts::picture(path);
}

// Drops each underscore and raises the character after it, so apple_tree becomes AppleTree. Other
// characters keep their case, a run of underscores acts as one, and an empty key gives an empty
// string.
std::string Landscape::pascal_case(std::string_view key) {
    std::string out;
    bool up = true;
    for (char ch : key) {
        if (ch == '_') {
            up = true;
            continue;
        }
        // toupper is undefined for negative char values, hence the cast to unsigned char first.
        out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
        up = false;
    }
    return out;
}

// Gives 1 at a meadow's centre, falling in a straight line to 0 at its edge. The 0.78 shortens
// sideways distance: with r = 7.8 a meadow reaches 10 cells left and right but 7.8 up and down.
double Landscape::_meadow_strength(int x, int y, std::span<const Meadow> meadows) {
    double p = 0.0;
    for (const Meadow& m : meadows) {
        const double dx = (x - m.x) * 0.78, dy = y - m.y;
        // Taking the maximum instead of a sum keeps overlapping meadows at 1 or below, which the
        // bands in _cell_rule count on. The radius divides, so it must be above zero.
        p = std::max(p, 1.0 - std::sqrt(dx * dx + dy * dy) / m.r);
    }
    return p;
}

// Cuts the range of c into bands that widen with p. At p = 1 flowers run to 0.47, tall grass to
// 0.77 and details to 0.84; at p = 0 the plant bands vanish and only c below 0.07 gives a sprig.
Landscape::CellPick Landscape::_cell_rule(int x, int y, double c, double p) {
    // The sine depends on the cell alone, so the two base tiles form slanting stripes and use no
    // random draw.
    const Tile base = std::sin(0.43 * x + 0.27 * y) > 0.52 ? BASE_GRASS[1] : BASE_GRASS[0];
    if (c < 0.47 * p) return {FLOWER_TILES[0], std::nullopt, true};
    if (c < 0.77 * p) return {TALL_GRASS_TILES[0], std::nullopt, true};
    // DETAIL_TRAIL needs c above 0.5, which this band reaches only where p exceeds about 0.56;
    // weaker spots get the sprig.
    if (c < 0.07 + 0.77 * p) return {base, c > 0.5 ? DETAIL_TRAIL : DETAIL_SPRIG, false};
    if (c > 0.92) return {BASE_GRASS[2], std::nullopt, false};
    return {base, std::nullopt, false};
}

TileLayer* Landscape::make_ground(engine::Node* parent, Rect2i bounds, std::span<const Meadow> meadows) {
    if (!parent) return nullptr;
    TileLayer* ground = make_layer(parent, "Ground", -5);
    TileLayer* details = make_layer(parent, "MeadowDetails", -4);
    // Each cell takes one draw, and flowers and tall grass take a second. Changing the loop order,
    // the bounds or a threshold shifts the draws of later cells, even with the same seed.
    engine::Rng rng(GROUND_SEED);
    for (int y = bounds.y; y < bounds.y + bounds.h; ++y)
        for (int x = bounds.x; x < bounds.x + bounds.w; ++x) {
            const double p = _meadow_strength(x, y, meadows);
            const double c = rng.randf();
            CellPick pick = _cell_rule(x, y, c, p);
            // _cell_rule returned just the first tile of the row. The 0.47 * p test below must
            // match the one there, or a flower cell would pick from the grass row.
            if (pick.needs_second_draw) {
                // A flower or a tall-grass tile, each of its row equally likely.
                if (c < 0.47 * p)
                    pick.tile = FLOWER_TILES[static_cast<size_t>(rng.randi_range(0, 3))];
                else
                    pick.tile = TALL_GRASS_TILES[static_cast<size_t>(rng.randi_range(0, 2))];
            }
            put(ground, x, y, pick.tile);
            if (pick.detail) put(details, x, y, *pick.detail);
        }
    return ground;
}

// Covers rows row and row + 1 for x from left up to but not including right. Details are erased
// because their layer lies above the ground and would show over the road.
void Landscape::paint_road(TileLayer* ground, int row, int left, int right, std::span<const int> junctions) {
    if (!ground) return;
    TileLayer* details = details_of(ground);
    for (int x = left; x < right; ++x) {
        const bool junction = std::find(junctions.begin(), junctions.end(), x) != junctions.end();
        const int column = junction ? 2 : 3;
        for (int r = 0; r < 2; ++r) {
            if (details) details->erase_cell(x, row + r);
            put(ground, x, row + r, {TRAIL_SOURCE, column, r});
        }
    }
}

void Landscape::paint_lane(TileLayer* ground, int column, int top, int bottom) {
    if (!ground) return;
    TileLayer* details = details_of(ground);
    for (int y = top; y < bottom; ++y) {
        if (details) {
            details->erase_cell(column, y);
            details->erase_cell(column + 1, y);
        }
        put(ground, column, y, {PATH_SOURCE, 0, 0});
        put(ground, column + 1, y, {PATH_SOURCE, 1, 0});
    }
}

engine::Sprite* Landscape::place(engine::Node* parent, const TextureRef& texture, Vec2 foot, double display_scale,
                                 int depth) {
    if (!parent) return nullptr;
    auto* sprite = parent->make_child<engine::Sprite>();
    sprite->set_texture(texture);
    // The offset below counts from the picture's top-left corner, so centring must be off.
    sprite->set_centered(false);
    const double w = texture ? texture->width() : 0, h = texture ? texture->height() : 0;
    // The bottom centre of the picture stands on the node's origin, so y-sorting sorts by the foot.
    sprite->set_offset({-w / 2, -h});
    sprite->set_position(foot);
    sprite->set_scale({display_scale, display_scale});
    sprite->set_z_index(depth);
    return sprite;
}

namespace {

void rail_span(engine::Node2D* fence, double a, double b, double y, int depth) {
    // Pieces are at most 37 px wide before the overlap: a 100 px span gives three of 33.3 px. The
    // minimum of 1 keeps an empty span from dividing by zero.
    const int n = std::max(1, static_cast<int>(std::ceil((b - a) / 37.0)));
    const double w = (b - a) / n;
    for (int k = 0; k < n; ++k) {
        const std::string_view path =
            k % 3 == 1 ? Landscape::VINE_RAILS[static_cast<size_t>(k % 2)] : Landscape::RAILS[static_cast<size_t>(k % 2)];
        const TextureRef tex = Landscape::texture(path);
        engine::Sprite* s = Landscape::place(fence, tex, {a + (k + 0.5) * w, y}, 0.5, depth);
        s->set_name(k % 3 == 1 ? "VineRail" : "Rail");
        // Stretched to show w + 5 px wide, so neighbours overlap by 5 px.
        if (tex && tex->width() > 0) s->set_scale({(w + 5) / tex->width(), 0.5});
    }
}

// A gate_x that is not finite means an unbroken front. Otherwise the rails stop 13 px on each side
// of it, and an open gate leaves that 26 px gap empty.
void frontage(engine::Node2D* fence, double left, double right, double y, double gate_x, int depth, bool open) {
    if (!std::isfinite(gate_x)) {
        rail_span(fence, left, right, y, depth);
        return;
    }
    rail_span(fence, left, gate_x - 13, y, depth);
    rail_span(fence, gate_x + 13, right, y, depth);
    if (open) return;
    engine::Sprite* gate = Landscape::place(fence, Landscape::texture(Landscape::GATE), {gate_x, y}, 0.5, depth);
    gate->set_name("ClosedGate");
    gate->set_scale({28.0 / 38.0, 0.5});
}

}  // namespace

engine::Node2D* Landscape::add_enclosure(engine::Node* parent, Rect2 bounds, double north_gate_x, double south_gate_x,
                                         bool north_gate_open) {
    if (!parent) return nullptr;
    auto* fence = parent->make_child<engine::Node2D>("Enclosure");
    const double left = bounds.position.x, top = bounds.position.y;
    const double right = bounds.end().x, bottom = bounds.end().y;
    frontage(fence, left, right, top, north_gate_x, 0, north_gate_open);
    frontage(fence, left, right, bottom, south_gate_x, 2, false);
    const TextureRef side = texture(SIDE);
    const TextureRef post = texture(POST);
    for (const double x : {left, right}) {
        const int n = std::max(1, static_cast<int>(std::ceil((bottom - top) / 15.0)));
        const double s = (bottom - top) / n;
        for (int k = 0; k < n; ++k) {
            // The foot is the lower end of a piece, hence k + 1: the last rail ends exactly at
            // bottom. A 200 px side gives 14 pieces of about 14.3 px, each stretched 1 px to
            // overlap the next.
            engine::Sprite* rail = place(fence, side, {x, top + (k + 1) * s}, 0.5, 0);
            rail->set_name("SideRail");
            if (side && side->height() > 0) rail->set_scale({0.5, (s + 1) / side->height()});
        }
        place(fence, post, {x, top}, 0.5, 0)->set_name("Post");
        // Bottom posts share depth 2 with the south front, while top posts, side rails and the
        // north front use 0.
        place(fence, post, {x, bottom}, 0.5, 2)->set_name("Post");
    }
    return fence;
}

}  // namespace wendleby
