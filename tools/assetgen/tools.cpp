#include "painters.hpp"

namespace wendleby::assetgen {

void add_tools(Painters&) {}

}  // namespace wendleby::assetgen
