#include "painters.hpp"

namespace wendleby::assetgen {

void add_interface(Painters&) {}

}  // namespace wendleby::assetgen
