// The real controller with the real HUD on a headless app, as the interface's scenario tests start it.
#pragma once

#include <memory>

#include "engine/app.hpp"
#include "ui/hud.hpp"
#include "workday/game.hpp"

namespace wendleby::testing {

// Starts `app` headless with a manual clock; `density` 0 keeps the app's own choice (1 when headless).
inline bool init_headless(engine::App& app, int density = 0) {
    engine::AppConfig config;
    config.headless = true;
    config.density = density;
    const bool ok = app.init(config);
    app.use_manual_clock();
    return ok;
}

// Adds the real controller to the app's tree, its HUD made by the factory as a real `Hud` (`instant` skips
// the interface's animations). The HUD in use is `dynamic_cast<Hud*>(game->hud)`.
inline Game* add_game_with_hud(engine::App& app, bool instant = false) {
    Game::Options options;
    options.app = &app;
    options.services.hud = [instant] {
        auto h = std::make_unique<Hud>();
        h->instant_ui_anim = instant;
        return h;
    };
    return app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
}

}  // namespace wendleby::testing
