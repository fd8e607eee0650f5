#include "painters.hpp"

namespace wendleby::assetgen {

void add_leaders(Painters&) {}

}  // namespace wendleby::assetgen
