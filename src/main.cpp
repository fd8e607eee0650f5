// Start-up only: opens the window, places the controller at the root of the scene and runs the loop.
// The landscape is the real one; the effect drawer, transition layer, audio manager and interface are not
// wired yet, so the controller runs with its do-nothing stand-ins for them.
#include <memory>

#include "engine/app.hpp"
#include "engine/platform.hpp"
#include "scenery/landscape.hpp"
#include "workday/game.hpp"

int main(int argc, char** argv) {
    using namespace wendleby;
    engine::set_user_args(argc, argv);
    engine::AppConfig config;
    config.title = "Wendleby";
    config.headless = engine::has_user_arg("--headless");
    config.mobile = engine::has_build_feature("mobile");
    engine::App app;
    if (!app.init(config)) return 1;
    Game::Options options;
    options.app = &app;
    options.services.landscape = [] { return std::make_unique<Landscape>(); };
    app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
    return app.run();
}
