#include "painters.hpp"

namespace wendleby::assetgen {

void add_icons(Painters&) {}

}  // namespace wendleby::assetgen
