// Test entry point: every test runs headless, with SDL's dummy video and audio drivers, and reads the
// pictures the build drew into its assets/ folder (the resource root is set before the first test runs,
// so no cache ever records a miss for a picture that exists).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/files.hpp"
#include "engine/platform.hpp"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    wendleby::engine::set_resource_root(WENDLEBY_BUILD_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    // What gtest left over (such as the soak's --soak-days=N) is the tests' own arguments.
    wendleby::engine::set_user_args(argc, argv);
    return RUN_ALL_TESTS();
}
