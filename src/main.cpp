// Start-up only: opens the window, places the controller at the root of the scene and runs the loop.
// Each service the controller reaches is made by a factory below; a service with none runs as the
// controller's do-nothing stand-in.
#include <memory>

#include "audio/audio_mgr.hpp"
#include "engine/app.hpp"
#include "engine/platform.hpp"
#include "engine/texture.hpp"
#include "scenery/landscape.hpp"
#include "scenery/title_art.hpp"
#include "scenery/transition.hpp"
#include "scenery/vfx.hpp"
#include "ui/hud.hpp"
#include "workday/game.hpp"

int main(int argc, char** argv) {
    using namespace wendleby;
    engine::set_user_args(argc, argv);
    engine::AppConfig config;
    config.title = "Wendleby";
    config.headless = engine::has_user_arg("--headless");
    config.mobile = engine::has_build_feature("mobile");
    // The first frames' pictures decode on worker threads while the window and the fonts open.
    engine::prefetch_textures(TitleArt::start_up_pictures());
    engine::App app;
    if (!app.init(config)) return 1;
    Game::Options options;
    options.app = &app;
    options.services.transition = [] { return std::make_unique<Transition>(); };
    options.services.hud = [] {
        auto hud = std::make_unique<Hud>();
        // The living ranch behind the title and the screens opened from it.
        hud->backdrop_factory = TitleArt::factory(TitleArt::seed_from_args());
        return hud;
    };
    options.services.audio = [] { return std::make_unique<AudioMgr>(); };
    options.services.vfx = [](Game& g) { return std::make_unique<Vfx>(g); };
    options.services.landscape = [] { return std::make_unique<Landscape>(); };
    app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
    return app.run();
}
