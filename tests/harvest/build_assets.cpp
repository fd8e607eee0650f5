// The tests of this folder make animals, which read the pictures the build drew into its assets/ folder.
// The resource root is set before the first test runs.
#include <gtest/gtest.h>

#include "engine/files.hpp"

namespace {

class BuildAssets : public ::testing::Environment {
  public:
    void SetUp() override { wendleby::engine::set_resource_root(WENDLEBY_BUILD_DIR); }
};

[[maybe_unused]] ::testing::Environment* const kBuildAssets =
    ::testing::AddGlobalTestEnvironment(new BuildAssets);

}  // namespace
