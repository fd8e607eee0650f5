/*
 * Builds the workday land once, then swaps everything that depends on the theme or the built
 * facilities as one subtree. The ground, the fence and the two live layers outlive such a swap,
 * while the props, the windmill blades and the villager are made anew. Each rebuild gathers anchor
 * points from the placed pictures and hands them to the live scenery at the end. The season tint
 * is remembered and laid over whatever theme is current, so a theme change has to apply it again.
 */
#include "scenery/landscape.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "data/seasons.hpp"
#include "engine/platform.hpp"
#include "scenery/layouts.hpp"
#include "scenery/live_scenery.hpp"
#include "scenery/road_life.hpp"
#include "scenery/scenery_geometry.hpp"

namespace wendleby {

using engine::Color;
using engine::TextureRef;
using engine::Vec2;

Landscape::Landscape() = default;
Landscape::~Landscape() = default;

bool Landscape::offers(std::string_view operation) const {
    return operation == "step_live" || operation == "apply_theme_and_manor" || operation == "apply_season_tint";
}

void Landscape::_ready() {
    // A repeated call would otherwise add a second ground, fence and pair of live layers.
    if (built_) return;
    built_ = true;
    Layouts::preload();
    // 1. The ground, 2. the fence, 3. the two live layers (the ground layer first), 4. "qinghe" with nothing
    // built but its previews.
    ground_layer = make_ground(this, WORKDAY_MAP, WORKDAY_MEADOWS);
    // The builder returns only the ground layer, so its sibling is fetched by name. If the lookup
    // fails the pointer is null, which the loops over both layers skip.
    details_layer = dynamic_cast<engine::TileLayer*>(find_child("MeadowDetails", false));
    enclosure = add_enclosure(this, WORKDAY_FIELD, WORKDAY_GATE_X, WORKDAY_GATE_X, true);
    live_scenery_ground = make_child<LiveSceneryGroundNode>();
    live_scenery_ground->set_z_index(-1);
    live_scenery = make_child<LiveSceneryNode>();
    live_scenery->set_z_index(3);
    // The two layers are linked before the first theme is applied, because that call already
    // configures the live scenery.
    live_scenery->ground_node = live_scenery_ground;
    live_scenery_ground->owner_live = live_scenery;
    // The theme and flags equal the members' defaults here, but the early return does not fire
    // because no props layer exists yet.
    apply_theme_and_manor("qinghe", ManorFlags{});
}

void Landscape::step_live(double delta, bool is_fever) {
    // A step of no time (or of a time that is no number) changes nothing, the villager included.
    if (!(delta > 0.0)) return;
    if (live_scenery) live_scenery->step_live(delta, is_fever);
    if (road_life) road_life->step(delta);
}

void Landscape::begin_road_day() {
    if (road_life) road_life->start_workday();
}

void Landscape::_set_ground_material(const std::optional<FoliageMaterial>& material) {
    ground_material = material;
    // The order must match the Source values, since the loop index is used as the tile source: 0
    // grass, 1 path, 2 trail. Baking starts from the plain atlas each time, so recolours never
    // stack.
    const std::string_view paths[3] = {GRASS, PATH, TRAIL};
    for (engine::TileLayer* layer : {ground_layer, details_layer}) {
        if (!layer) continue;
        for (int s = 0; s < 3; ++s) layer->set_source_texture(s, Themes::bake_foliage(texture(paths[s]), material));
    }
}

void Landscape::apply_theme_and_manor(std::string_view theme_id, const ManorFlags& manor_flags) {
    // An unknown id becomes "qinghe", so current_theme names a known layout by the time the
    // rebuild dereferences it unchecked.
    const std::string_view theme = Layouts::layout(theme_id) ? theme_id : std::string_view("qinghe");
    if (theme_props_layer && theme == current_theme && manor_flags == current_manor_flags) return;
    // A change of manor flags alone leaves the ground pictures as they are; only a new theme, or
    // the first call, bakes them.
    if (!theme_props_layer || theme != current_theme) _set_ground_material(Themes::make_theme_ground_material(theme));
    current_theme = std::string(theme);
    current_manor_flags = manor_flags;
    _rebuild_theme_and_manor_props();
    // The tint's strength depends on the theme, so an active season is worked out again for the
    // new one.
    if (_season_active) apply_season_tint(_season_index, true);
}

std::optional<uint64_t> Landscape::_road_seed() {
    const std::string text = engine::user_arg_value("--seed");
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12x" stops early and counts as no seed, as does a value
    // too large for 64 bits.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Each new villager node of a run with a fixed seed gets a seed of its own.
    return value * 131u + 4113u + static_cast<uint64_t>(rebuild_count);
}

void Landscape::_rebuild_theme_and_manor_props() {
    const LayoutRecord& layout = *Layouts::layout(current_theme);
    ++rebuild_count;
    // 1. The previous props go at once, the old villager with them.
    if (theme_props_layer) theme_props_layer->queue_free();
    // These point into the old props and do not own them; they are cleared here and set again
    // further down.
    road_life = nullptr;
    manor_props_layer = nullptr;
    // 2. A new ThemeProps; the live layers move to the end.
    theme_props_layer = make_child<engine::Node2D>("ThemeProps");
    // Moving the ground layer first and the other second leaves the child order as props, live
    // ground, live scenery.
    if (live_scenery_ground) move_child(live_scenery_ground, static_cast<int>(child_count()) - 1);
    if (live_scenery) move_child(live_scenery, static_cast<int>(child_count()) - 1);

    // 3. The planes.
    auto plane = [this](const char* name, const TextureRef& tex, Vec2 origin, int depth) {
        auto* s = theme_props_layer->make_child<engine::Sprite>(name);
        s->set_texture(tex);
        // Uncentred, so the origin is the picture's top left corner.
        s->set_centered(false);
        s->set_position(origin);
        s->set_z_index(depth);
        return s;
    };
    plane("Road", texture(layout.road), Layouts::PLANE_ORIGIN, -3);
    if (current_theme == "creek_valley")
        plane("Creek", texture(Layouts::CREEK),
              {scenery_geometry::CREEK_ORIGIN.x, scenery_geometry::CREEK_ORIGIN.y}, -2);
    if (layout.wheat_origin) plane("WheatField", texture(Layouts::WHEAT), *layout.wheat_origin, -1);
    const TextureRef leaf = Layouts::sprite("verge_leaf");
    for (const engine::Rect2& r : layout.leaves) {
        engine::Sprite* s = plane("Leaves", leaf, r.position, -1);
        // Stretches the picture to fill its rectangle; the size check avoids dividing by zero when
        // the picture is missing or empty.
        if (leaf && leaf->width() > 0 && leaf->height() > 0)
            s->set_scale({r.size.x / leaf->width(), r.size.y / leaf->height()});
    }

    // 4. The field grass, mirrored on even places.
    const TextureRef tufts = texture(GRASS_TUFTS);
    for (const auto& group : FIELD_GRASS)
        for (size_t i = 0; i < group.size(); ++i) {
            // Sizes cycle through 0.25, 0.295 and 0.34; index 4 gets 0.295 again and, being even,
            // a negative x scale.
            const double s = 0.25 + static_cast<double>(i % 3) * 0.045;
            engine::Sprite* t = place(theme_props_layer, tufts, group[i], s, -1);
            t->set_name("FieldGrass");
            t->set_modulate(FIELD_GRASS_TINT);
            if (i % 2 == 0) t->set_scale({-s, s});
        }

    // 5. The y-sorted scenery with the manor props sorted among it.
    auto* scenery = theme_props_layer->make_child<engine::Node2D>("Scenery");
    scenery->set_y_sort_enabled(true);
    manor_props_layer = scenery->make_child<engine::Node2D>("ManorProps");
    manor_props_layer->set_y_sort_enabled(true);

    // 6. Groves: a tree's place in its grove sets its shade; maples keep their own colours.
    for (const auto& grove : layout.groves)
        for (size_t i = 0; i < grove.size(); ++i) {
            const Placement& p = grove[i];
            engine::Sprite* tree = place(scenery, Layouts::sprite(p.key), p.foot, p.scale, 0);
            tree->set_name(pascal_case(p.key));
            if (p.key != "maple") {
                // Four brightness steps, 0.89, 0.93, 0.97 and 1.01, repeat along the grove, with
                // blue held 3% lower.
                const float v = static_cast<float>(0.89 + static_cast<double>(i % 4) * 0.04);
                tree->set_modulate({v, v, 0.97f * v, 1.0f});
            }
        }

    // 7. Props; the cottage's chimney and the lantern points come from the pictures' own size.
    std::optional<Vec2> chimney;
    std::vector<Vec2> lanterns;
    for (const Placement& p : layout.props) {
        const TextureRef tex = Layouts::sprite(p.key);
        engine::Sprite* prop = place(scenery, tex, p.foot, p.scale, 0);
        prop->set_name(pascal_case(p.key));
        const double w = tex ? tex->width() : 0, h = tex ? tex->height() : 0;
        // Offsets are fractions of the displayed size measured from the foot. A 100 x 80 lamp at
        // scale 0.5 gets its light 12.5 to the right and 31.2 up. Without a picture the point
        // falls on the foot itself, and a later cottage replaces an earlier one's chimney.
        if (p.key == "cottage") chimney = p.foot + Vec2(0.28 * w * p.scale, -0.99 * h * p.scale);
        if (p.key == "lamp") lanterns.push_back(p.foot + Vec2(0.25 * w * p.scale, -0.78 * h * p.scale));
    }

    // 8. The creek bridge.
    if (current_theme == "creek_valley") place(scenery, Layouts::sprite("bridge"), {240, 73}, 0.29, 0)->set_name("ThemeCreekBridge");

    // 9. Facilities: built ones under ManorProps, previews greyed among the scenery.
    std::optional<Vec2> hub;
    engine::Sprite* blades = nullptr;
    for (const FacilityPlacements& f : layout.facilities) {
        // The creek valley's windmill stands whatever the flags say. A facility that is both built
        // and listed as a preview is shown as built.
        const bool built = current_manor_flags.get(f.facility_id) ||
                           (current_theme == "creek_valley" && f.facility_id == "grand_windmill");
        const bool preview = std::find(layout.preview_facilities.begin(), layout.preview_facilities.end(),
                                       f.facility_id) != layout.preview_facilities.end();
        if (!built && !preview) continue;
        for (const Placement& p : f.placements) {
            const TextureRef tex = Layouts::sprite(p.key);
            if (built) {
                engine::Sprite* s = place(manor_props_layer, tex, p.foot, p.scale, 0);
                s->set_name("Manor_" + std::string(f.facility_id));
                if (f.facility_id == "grand_windmill") {
                    const double h = tex ? tex->height() : 0;
                    // The layout's own hub wins; otherwise it sits 0.618 of the displayed height
                    // above the foot.
                    hub = layout.mill_hub ? *layout.mill_hub : p.foot - Vec2(0, 0.618 * h * p.scale);
                }
            } else {
                engine::Sprite* s = place(scenery, tex, p.foot, p.scale, 0);
                s->set_name(pascal_case(p.key));
                s->set_modulate(PREVIEW_TINT);
            }
        }
    }
    // Only a built windmill sets the hub, so a greyed preview gets no blades. They are a separate
    // sprite, one depth above the tower, so the live scenery can be handed them on their own.
    if (hub) {
        blades = manor_props_layer->make_child<engine::Sprite>("WindmillBlades");
        blades->set_texture(Layouts::sprite("blades"));
        blades->set_centered(true);
        blades->set_position(*hub);
        const double bs = layout.blade_scale.value_or(0.2);
        blades->set_scale({bs, bs});
        blades->set_z_index(1);
    }

    // 10. A new villager on the theme's road, hidden until the next road day.
    road_life = scenery->add_child(std::make_unique<RoadLife>(_road_seed()));
    std::vector<Vec2> route;
    for (const scenery_geometry::Point& pt : scenery_geometry::workday_road(current_theme)) route.emplace_back(pt.x, pt.y);
    road_life->configure(route);

    // 11. The live scenery follows the new props.
    if (live_scenery) live_scenery->configure(current_theme, chimney, lanterns, hub, blades);
}

Landscape::SeasonTint Landscape::season_tint(std::string_view theme_id, int season_index, bool active) {
    SeasonTint out;
    if (!active) return out;
    const Color raw = Seasons::season_def(season_index).tint;
    // Wraps negative indices too: -1 gives -1 + 4 = 3.
    const int s = ((season_index % 4) + 4) % 4;
    const bool maple = theme_id == "maple_wheat";
    double weight = 0.5;
    if (maple && s == 2) weight = 0.34;
    if (maple && s == 3) weight = 0.42;
    // Draws each channel toward white by the weight: 0.8 becomes 0.9 at weight 0.5 and 0.932 at
    // 0.34.
    double r = 1 + (raw.r - 1) * weight, g = 1 + (raw.g - 1) * weight, b = 1 + (raw.b - 1) * weight;
    if (maple && s == 3) {
        r = std::max(r, 0.95);
        g = std::max(g, 0.97);
    }
    out.landscape = Color(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f);
    // The top layer is a child and inherits the landscape's tint, so it carries the inverse to
    // keep its own colours. The 0.75 floor limits the brightening to about 1.33, so a channel at
    // 0.6 comes back only to 0.8.
    if (s == 3)
        out.top_layer = Color(static_cast<float>(1.0 / std::max(r, 0.75)), static_cast<float>(1.0 / std::max(g, 0.75)),
                              static_cast<float>(1.0 / std::max(b, 0.75)), 1.0f);
    return out;
}

void Landscape::apply_season_tint(int season_index, bool active) {
    _season_index = season_index;
    _season_active = active;
    // An inactive season yields white for both layers, so the same steps below also take a tint
    // off again.
    const SeasonTint t = season_tint(current_theme, season_index, active);
    set_modulate(t.landscape);
    if (live_scenery) live_scenery->set_modulate(t.top_layer);
    // The ground's composed pictures carry the tint themselves and cancel the inherited one, so the 1,624
    // cells draw in one plain pass even when a channel brightens.
    const Color inverse(1.0f / t.landscape.r, 1.0f / t.landscape.g, 1.0f / t.landscape.b, 1.0f);
    for (engine::TileLayer* layer : {ground_layer, details_layer}) {
        if (!layer) continue;
        layer->set_baked_tint(t.landscape);
        layer->set_modulate(inverse);
    }
}

}  // namespace wendleby
