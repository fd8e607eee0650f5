#include "painters.hpp"

namespace wendleby::assetgen {

void add_partners(Painters&) {}

}  // namespace wendleby::assetgen
