#include "painters.hpp"

namespace wendleby::assetgen {

void add_effects(Painters&) {}

}  // namespace wendleby::assetgen
