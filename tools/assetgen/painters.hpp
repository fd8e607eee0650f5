// The painters of every picture, registered by output path. Each family of pictures lives in its own
// file and adds its painters here; scenery, buildings and the road folk can join the same way.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "image.hpp"

namespace wendleby::assetgen {

using Painter = std::function<Image()>;

class Painters {
  public:
    void add(std::string_view path, Painter p) { map_[std::string(path)] = std::move(p); }
    const Painter* find(std::string_view path) const {
        auto it = map_.find(std::string(path));
        return it == map_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Painter> map_;
};

void add_farm_animals(Painters& p);   // chicken, sheep, cow, pig, llama
void add_small_animals(Painters& p);  // goose, rabbit, dog
void add_leaders(Painters& p);
void add_partners(Painters& p);
void add_tools(Painters& p);
void add_icons(Painters& p);
void add_interface(Painters& p);
void add_effects(Painters& p);
void add_scenery_ground(Painters& p);     // tiles, fence, road planes, creek, wheat
void add_scenery_plants(Painters& p);     // trees, bushes, verge plants
void add_scenery_buildings(Painters& p);  // buildings, facilities, yard props
void add_road_folk(Painters& p);          // villagers, cart, workers, title tabby

// All painters of the game's pictures.
const Painters& all_painters();

}  // namespace wendleby::assetgen
