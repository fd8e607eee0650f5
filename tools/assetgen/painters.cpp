#include "painters.hpp"

namespace wendleby::assetgen {

const Painters& all_painters() {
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
        return p;
    }();
    return painters;
}

}  // namespace wendleby::assetgen
