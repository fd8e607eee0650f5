/*
 * Collects the painters of each picture family into one table keyed by output path, which callers
 * share read-only.
 */
#include "painters.hpp"

namespace wendleby::assetgen {

const Painters& all_painters() {
    // Filled once, on the first call, even if threads race; a path added twice keeps the later
    // painter.
    static const Painters painters = [] {
        Painters p;
        add_farm_animals(p);
        add_small_animals(p);
        add_leaders(p);
        add_partners(p);
        add_tools(p);
        add_icons(p);
        add_interface(p);
        add_effects(p);
        add_scenery_ground(p);
        add_scenery_plants(p);
        add_scenery_buildings(p);
        add_road_folk(p);
        return p;
    }();
    return painters;
}

}  // namespace wendleby::assetgen
