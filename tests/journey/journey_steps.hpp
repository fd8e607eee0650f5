// The steps both journeys take: steering a day by mouse or by touch towards the nearest animal, and the
// checks made after every step (the expected state and sub-modal, one screen holding the focus, a slot
// file that restores to the live profile).
#pragma once

#include <algorithm>
#include <cmath>

#include "journey/journey_rig.hpp"

namespace wendleby::testing {

// The stage point of a steering circle round the field's middle, `i` frames along.
inline Vec2 steer_point(int i) {
    const double a = i * 0.05;
    return {240.0 + 90.0 * std::cos(a), 150.0 + 45.0 * std::sin(a * 1.3)};
}

// Where a player would steer: the stage point of the live animal nearest the circle (the loop when none).
inline Vec2 chase_point(WholeGame& g, int i) {
    const engine::Transform2D to_stage = g.game->_world_to_stage();
    const Animal* best = nullptr;
    double best_d = 1e18;
    for (const Animal* a : g.game->animals) {
        if (!a || !a->alive()) continue;
        const double d = a->position().distance_to(g.game->tool);
        if (d < best_d) best_d = d, best = a;
    }
    return best ? to_stage.xform(best->position()) : steer_point(i);
}

// Plays the running day to its results with the mouse, chasing the nearest animal every frame.
inline void steer_day_by_mouse(WholeGame& g) {
    for (int i = 0; i < 6000 && g.game->state != Game::State::RESULTS; ++i) {
        g.move(chase_point(g, i));
        g.frames();
    }
}

// Plays the running day to its results by touch: one finger down on the field, dragged towards the nearest
// animal a few pixels a frame.
inline void steer_day_by_touch(WholeGame& g) {
    Vec2 at = steer_point(0);
    g.app.inject(InputEvent::touch(at, 0, true));
    for (int i = 1; i < 6000 && g.game->state != Game::State::RESULTS; ++i) {
        const Vec2 tool = g.game->_world_to_stage().xform(g.game->tool);
        Vec2 step = chase_point(g, i) - tool;
        if (step.length() > 4.0) step = step.normalized() * 4.0;
        Vec2 next = at + step;
        next = {std::clamp(next.x, 4.0, 476.0), std::clamp(next.y, 44.0, 246.0)};
        g.app.inject(InputEvent::drag(next, next - at, 0));
        at = next;
        g.frames();
    }
    g.app.inject(InputEvent::touch(at, 0, false));
    g.frames();
}

inline bool day_begun(WholeGame& g) {
    return (g.game->state == Game::State::ARMED || g.game->state == Game::State::DAY) && g.transition_idle();
}

// The checks after every step: the expected state and sub-modal, one screen with the focus inside it, and
// between days a slot file that restores to the live profile.
inline void expect_step(WholeGame& g, Game::State state, Game::SubModal sub, const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(g.game->state, state);
    EXPECT_EQ(g.game->sub_modal, sub);
    if (state == Game::State::MENU || state == Game::State::RESULTS || state == Game::State::SHOP) {
        EXPECT_TRUE(g.disk_matches_live());
    }
    if (g.hud->panel) {
        EXPECT_TRUE(g.hud->overlay->visible());
        engine::Control* f = g.focused();
        ASSERT_NE(f, nullptr) << "a screen without focus";
        EXPECT_TRUE(g.hud->panel->is_ancestor_of(f)) << "focus on " << f->name() << " outside the screen";
    } else if (g.on_title()) {
        engine::Control* f = g.focused();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(g.hud->title_column->is_ancestor_of(f)) << f->name();
    }
}

}  // namespace wendleby::testing
