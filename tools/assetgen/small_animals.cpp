#include "painters.hpp"

namespace wendleby::assetgen {

void add_small_animals(Painters&) {}

}  // namespace wendleby::assetgen
