// A controller with the real effect drawer and recording fakes for the other neighbours, and loose
// animals to hit, for the effect tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scenery/vfx.hpp"
#include "workday/fakes.hpp"

namespace wendleby::testing {

inline RigConfig vfx_rig_config() {
    RigConfig c;
    c.real_vfx = true;
    c.hud_ops.insert("clock_target_pos");
    return c;
}

class VfxRig : public ::testing::Test {
  protected:
    VfxRig() : rig(vfx_rig_config()) {}
    explicit VfxRig(RigConfig config) : rig(std::move(config)) {}

    Game& g() { return rig.game(); }
    Vfx& v() { return *rig.real_vfx; }

    // An animal outside the field list (the test keeps it).
    Animal& animal(int kind, engine::Vec2 at, int tier = 0) {
        auto a = std::make_unique<Animal>();
        a->setup(kind, int(loose_.size()) + 100, at, 0.5, false, tier);
        a->set_position(at);
        loose_.push_back(std::move(a));
        return *loose_.back();
    }
    // The commands of one pass over a fresh canvas.
    const engine::Canvas& pass() {
        canvas.clear();
        v().draw(canvas);
        return canvas;
    }

    GameRig rig;
    engine::Canvas canvas;

  private:
    std::vector<std::unique_ptr<Animal>> loose_;
};

// The texture commands that paint frames of one atlas clip.
inline std::vector<const engine::DrawCommand*> clip_paints(const engine::Canvas& canvas, int clip) {
    std::vector<const engine::DrawCommand*> out;
    for (const engine::DrawCommand& c : canvas.commands())
        if (c.kind == engine::DrawKind::TEXTURE && c.texture == Fx::sheet() && c.src.y == Fx::FRAME * clip)
            out.push_back(&c);
    return out;
}

// The commands of one kind with one colour (alpha included).
inline std::vector<const engine::DrawCommand*> of_color(const engine::Canvas& canvas, engine::DrawKind kind,
                                                        engine::Color color) {
    std::vector<const engine::DrawCommand*> out;
    for (const engine::DrawCommand& c : canvas.commands()) {
        const bool near = std::abs(c.color.r - color.r) < 1e-3 && std::abs(c.color.g - color.g) < 1e-3 &&
                          std::abs(c.color.b - color.b) < 1e-3 && std::abs(c.color.a - color.a) < 1e-3;
        if (c.kind == kind && near) out.push_back(&c);
    }
    return out;
}

inline std::vector<const engine::DrawCommand*> texts(const engine::Canvas& canvas, std::string_view text) {
    std::vector<const engine::DrawCommand*> out;
    for (const engine::DrawCommand& c : canvas.commands())
        if (c.kind == engine::DrawKind::TEXT && c.text == text) out.push_back(&c);
    return out;
}

}  // namespace wendleby::testing
