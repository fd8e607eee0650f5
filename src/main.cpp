// Start-up only: opens the window and runs the loop.
#include "engine/app.hpp"
#include "engine/platform.hpp"

int main(int argc, char** argv) {
    using namespace wendleby::engine;
    set_user_args(argc, argv);
    AppConfig config;
    config.title = "Wendleby";
    config.headless = has_user_arg("--headless");
    config.mobile = has_build_feature("mobile");
    App app;
    if (!app.init(config)) return 1;
    return app.run();
}
