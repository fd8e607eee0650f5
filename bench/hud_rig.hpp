// The benchmarks' headless interface stage: an app at density 1 on the software renderer with a manual
// clock, and a HUD on its "Overlay" canvas layer.
#pragma once

#include <memory>

#include "bench_main.hpp"
#include "engine/app.hpp"
#include "ui/hud.hpp"

namespace bench_hud {

// Starts `app` and adds the HUD (with `instant_ui_anim` as given); null when the renderer did not start.
// The caller steps the first frames.
inline wendleby::Hud* start(wendleby::engine::App& app, bool instant_ui_anim = true) {
    if (!init_headless(app)) return nullptr;
    app.use_manual_clock();
    auto* layer = app.tree().root()->make_child<wendleby::engine::CanvasLayer>("Overlay");
    auto h = std::make_unique<wendleby::Hud>();
    h->instant_ui_anim = instant_ui_anim;
    return layer->add_child(std::move(h));
}

}  // namespace bench_hud
