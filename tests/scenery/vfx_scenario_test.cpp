// The real controller with the real effect drawer, headless on the software renderer at k = 1 under the
// test profile: days started by mouse and by touch, the touch hint, the pause, the day's end, and the
// review pictures saved under the test output folder (scenery/).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/app.hpp"
#include "engine/input.hpp"
#include "harvest/combat.hpp"
#include "scenery/vfx.hpp"
#include "workday/fakes.hpp"
#include "workday/input_ctrl.hpp"
#include "workday/spawner.hpp"

namespace wendleby {
namespace {

using engine::DrawCommand;
using engine::DrawKind;
using engine::Vec2;

// Frame counts in the tests below turn into seconds through this step: 30 frames are 0.5 s, 100
// frames about 1.67 s.
constexpr double FRAME = 1.0 / 60.0;

// Makes the output folder on each call, which does nothing when it already exists, so no test
// depends on another having run first.
std::string out_path(const std::string& name) {
    std::filesystem::create_directories(WENDLEBY_TEST_OUTPUT);
    return std::string(WENDLEBY_TEST_OUTPUT) + "/" + name;
}

// One running game for a test. The member order matters: the data folder and the arguments are in
// place before the app is built, and outlive it, as members are destroyed in reverse. The two
// pointers own nothing; the game is handed to the app's tree and the effect drawer to the game.
struct Scene {
    testing::TempDataDir dir;
    testing::ScopedArgs args;
    engine::App app;
    Game* g = nullptr;
    Vfx* v = nullptr;

    explicit Scene(int seed, int density = 1) : args({"--demo-test", "--seed=" + std::to_string(seed)}) {
        engine::AppConfig config;
        config.headless = true;
        config.density = density;
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(app.init(config));
        app.use_manual_clock();
        Game::Options options;
        options.app = &app;
        // The factory notes the raw pointer before it gives the drawer away, so v stays null until
        // the game calls it. It captures this, so a Scene must stay where it was built.
        options.services.vfx = [this](Game& game) {
            auto made = std::make_unique<Vfx>(game);
            v = made.get();
            return made;
        };
        g = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
    }
    // Input events are injected in stage coordinates while the tests think in world positions, so
    // each pointer or finger position goes through this transform first.
    Vec2 stage(Vec2 world) const { return g->_world_to_stage().xform(world); }
    // The feedback's commands as drawn now.
    const engine::Canvas& feedback() {
        // The redraw is queued first so that fields a test has just set by hand show in the
        // commands without a step, which would move the clocks on.
        g->feedback->queue_redraw();
        return g->feedback->update_drawing();
    }
    // Matches the whole text of a command, not a part of it.
    bool has_text(std::string_view text) {
        for (const DrawCommand& c : feedback().commands())
            if (c.kind == DrawKind::TEXT && c.text == text) return true;
        return false;
    }
    // The number of points tells the touch hint's rings apart: 16 for the small trackpad ring, 14
    // for the one in direct mode.
    size_t rings_of(int points) {
        size_t n = 0;
        for (const DrawCommand& c : feedback().commands()) n += c.tag == "ring" && int(c.points.size()) == points;
        return n;
    }
    // Renders without stepping, so a beat set up by hand is saved exactly as it was set.
    void shoot(const std::string& name) {
        g->feedback->queue_redraw();
        app.render_now();
        EXPECT_TRUE(app.save_stage_png(out_path(name))) << name;
    }
    // Moves every animal but the first `keep` off to the field's far corner.
    void clear_circle(size_t keep = 0) {
        // The animals stay in the list and only change place, so those spawned inside the circle
        // must come after this call or they would be moved too.
        for (size_t i = keep; i < g->animals.size(); ++i) g->animals[i]->set_position({70, 90});
    }
};

TEST(VfxScenario, ADayStartedByMouseShowsThePromptThenStrikes) {
    Scene s(11);
    s.app.step_frames(30, FRAME);
    s.g->_command("start");
    ASSERT_EQ(s.g->state, Game::State::ARMED);
    s.app.step_frames(20, FRAME);
    EXPECT_TRUE(s.has_text(Vfx::ARMED_LABEL_MOUSE));
    // The 20 armed frames alone make 0.333 s, so this holds only if the clock of the periodic
    // motions runs while the day waits to start.
    EXPECT_GT(s.v->anim_time, 0.3);
    s.app.inject(engine::InputEvent::mouse_motion(s.stage({250, 160}), {5, 2}));
    s.app.step_frames(1, FRAME);
    ASSERT_EQ(s.g->state, Game::State::DAY);
    EXPECT_FALSE(s.has_text(Vfx::ARMED_LABEL_MOUSE));
    // The pointer sweeps over the flock until beats strike animals.
    bool swept = false, hit = false;
    // At most 360 frames, or 6 s; the loop ends at the first hit.
    for (int f = 0; f < 60 * 6 && !hit; ++f) {
        // Every third of a second the pointer goes to the next animal. The index wraps at the
        // flock's present size, and the empty check keeps the modulo from dividing by zero.
        if (f % 20 == 0 && !s.g->animals.empty()) {
            const Animal* a = s.g->animals[size_t(f / 20) % s.g->animals.size()];
            s.app.inject(engine::InputEvent::mouse_motion(s.stage(a->position()), {3, 3}));
        }
        s.app.step_frame(FRAME);
        // Both signs are short-lived, so they are looked at after every frame and remembered.
        swept = swept || s.g->sweep_remaining > 0.0;
        hit = hit || !s.g->effects.empty();
    }
    EXPECT_TRUE(swept);
    EXPECT_TRUE(hit);
    EXPECT_FALSE(s.v->numbers.empty());
}

TEST(VfxScenario, ADayStartedByTouchAndTheHintInBothModes) {
    Scene s(12);
    s.app.step_frames(10, FRAME);
    s.g->_command("start");
    ASSERT_EQ(s.g->state, Game::State::ARMED);
    s.app.step_frames(5, FRAME);
    EXPECT_TRUE(s.has_text(Vfx::ARMED_LABEL_MOUSE));
    // A press switches the wording; a 6 px drag starts the day.
    const Vec2 at = s.stage({200, 160});
    // The press alone must leave the day armed. The first drag puts the finger 3 px from the
    // press, still too little; the second makes it 6.
    s.app.inject(engine::InputEvent::touch(at, 0, true));
    s.app.step_frames(1, FRAME);
    EXPECT_EQ(s.g->state, Game::State::ARMED);
    EXPECT_TRUE(s.has_text(Vfx::ARMED_LABEL_TOUCH));
    s.app.inject(engine::InputEvent::drag(at + Vec2(3, 0), {3, 0}, 0));
    s.app.step_frames(1, FRAME);
    EXPECT_EQ(s.g->state, Game::State::ARMED);
    s.app.inject(engine::InputEvent::drag(at + Vec2(6, 0), {3, 0}, 0));
    s.app.step_frames(1, FRAME);
    ASSERT_EQ(s.g->state, Game::State::DAY);
    // Trackpad mode: the small ring at the finger while it is down.
    ASSERT_TRUE(s.g->input_ctrl->is_touch_holding());
    EXPECT_EQ(s.rings_of(16), 1u);
    s.app.inject(engine::InputEvent::touch(at + Vec2(6, 0), 0, false));
    s.app.step_frames(1, FRAME);
    EXPECT_EQ(s.rings_of(16), 0u);
    // Direct mode: the dotted line and the ring under the finger.
    s.g->hud->setting_changed.emit("touch_mode", 1);
    // The setting travels as a signal from the HUD, so this checks that the value 1 reached the
    // input controller before the direct hint is looked for.
    ASSERT_EQ(s.g->input_ctrl->touch_mode, InputCtrl::DIRECT_OFFSET);
    const Vec2 finger = s.stage({300, 200});
    s.app.inject(engine::InputEvent::touch(finger, 1, true));
    s.app.step_frames(1, FRAME);
    s.app.inject(engine::InputEvent::drag(finger + Vec2(2, 1), {2, 1}, 1));
    s.app.step_frames(1, FRAME);
    ASSERT_TRUE(s.g->input_ctrl->is_touch_holding());
    EXPECT_EQ(s.rings_of(14), 1u);
}

TEST(VfxScenario, ThePauseFreezesEveryEffectAndHidesTheDusk) {
    Scene s(13);
    s.g->_command("start");
    s.app.inject(engine::InputEvent::mouse_motion(s.stage({260, 150}), {9, 0}));
    s.app.step_frames(2, FRAME);
    ASSERT_EQ(s.g->state, Game::State::DAY);
    // About 24 s of play are some 1440 frames, run here without drawing. The loop also stops if
    // the day ends early, and the ASSERT after it catches that case.
    s.app.set_render_enabled(false);
    while (s.g->elapsed < 24.0 && s.g->state == Game::State::DAY) s.app.step_frame(FRAME);
    s.app.set_render_enabled(true);
    ASSERT_EQ(s.g->state, Game::State::DAY);
    // Added only after the long wait, as records made before it would have run out by now.
    s.v->burst_confetti({240, 150}, 30);
    s.v->add_number({240, 140}, "42", color_rgb(0xffe280), "heavy");
    s.app.step_frames(3, FRAME);
    // The dusk is recognised by its exact rectangle, from (-120, -80) to (600, 360); a change to
    // that size must be made here too.
    auto dusk = [&] {
        for (const DrawCommand& c : s.feedback().commands())
            if (c.kind == DrawKind::RECT && c.rect == engine::Rect2(-120, -80, 720, 440)) return true;
        return false;
    };
    EXPECT_TRUE(dusk());
    s.shoot("vfx_dusk_day.png");
    // The cancel key reaches the workday as this command through the system keys, which this tree does
    // not dispatch yet; the command stands in for the key.
    s.g->_command("pause");
    ASSERT_EQ(s.g->state, Game::State::PAUSED);
    // The values are taken after the pause and compared exactly one second of frames later, so
    // even the smallest movement fails the test.
    const double t = s.v->anim_time;
    const Vec2 piece = s.v->confetti[0].at;
    const double number_age = s.v->numbers[0].age;
    s.app.step_frames(60, FRAME);
    EXPECT_EQ(s.v->anim_time, t);
    EXPECT_EQ(s.v->confetti[0].at, piece);
    EXPECT_EQ(s.v->numbers[0].age, number_age);
    EXPECT_FALSE(dusk());
    // The pause takes away the dusk but not the rest of the drawing.
    EXPECT_FALSE(s.feedback().commands().empty());
    s.g->_command("resume");
    ASSERT_EQ(s.g->state, Game::State::DAY);
    s.app.step_frames(2, FRAME);
    EXPECT_TRUE(dusk());
    EXPECT_GT(s.v->anim_time, t);

    // The day's end: nothing of the effects shows on the results screen.
    s.app.set_render_enabled(false);
    while (s.g->state == Game::State::DAY) s.app.step_frame(FRAME);
    s.app.set_render_enabled(true);
    s.app.step_frames(2, FRAME);
    EXPECT_EQ(s.g->state, Game::State::RESULTS);
    // Fresh pieces are put in on purpose: the empty canvas then shows that drawing is off, not
    // merely that the lists had run out.
    s.v->burst_confetti({240, 150}, 10);
    EXPECT_TRUE(s.feedback().commands().empty());
}

// --- review pictures ---

// At k = 1 and, for the badge and the texts to be read, at k = 3.
TEST(VfxScenario, PictureAConnectedHeavyLassoBeatAmongFourSpecies) {
    // A new scene for each k, since the density is fixed when the app starts.
    for (const int k : {1, 3}) {
        SCOPED_TRACE(k);
        Scene s(21, k);
        s.g->profile->set_stat_level("C3", 1);
        s.g->profile->set_stat_level("N3", 6);  // a wide circle, so the four inside stand apart
        s.g->profile->tool_index = 1;
        s.g->_command("start");
        s.app.inject(engine::InputEvent::mouse_motion(s.stage({250, 150}), {9, 0}));
        s.app.step_frames(2, FRAME);
        ASSERT_EQ(s.g->state, Game::State::DAY);
        s.clear_circle();
        const Vec2 c = s.g->drawn_tool;
        const int kinds[] = {SpriteArt::CHICKEN, SpriteArt::SHEEP, SpriteArt::PIG, SpriteArt::GOOSE};
        const double rad = s.g->_radius();
        for (int i = 0; i < 4; ++i) {
            // The angles 0.4, 1.97, 3.54 and 5.11 are about a quarter turn apart, and 0.62 of the
            // radius keeps each animal inside the circle.
            const Vec2 at = c + Vec2::from_angle(0.4 + 1.57 * i) * (0.62 * rad);
            ASSERT_NE(s.g->spawner->spawn(kinds[i], at, 5.0), nullptr);
        }
        // The beat is written by hand instead of waited for: the fourth, heavy and connected, with
        // its sweep half over. The next beat is put 1 s away so that no lean or wind-up mixes into
        // the picture.
        s.g->is_heavy_beat = true;
        s.g->sweep_connected = true;
        s.g->sweep_remaining = Vfx::SWEEP_TIME / 2;
        s.g->impact_center = c;
        s.g->impact_radius = rad;
        s.g->impact_inner = s.g->combat->staff_inner_radius();
        s.g->pulse_count = 4;
        s.g->next_pulse = s.g->elapsed + 1.0;
        EXPECT_TRUE(s.has_text("混群×4"));
        s.shoot(k == 1 ? "vfx_lasso_heavy_four_species.png" : "vfx_lasso_heavy_four_species_k3.png");
    }
}

TEST(VfxScenario, PictureTheFeverFrameAndDusk) {
    Scene s(22);
    s.g->_command("start");
    s.app.inject(engine::InputEvent::mouse_motion(s.stage({240, 160}), {9, 0}));
    s.app.step_frames(2, FRAME);
    s.g->fever_until = s.g->elapsed + 6.0;
    s.app.step_frames(8, FRAME);  // the fever burst is under way
    // The day jumps to 2 s before its limit. The fever's end is an absolute time on the same
    // clock, so it has to be set again after the jump or the fever could already be over.
    s.g->elapsed = s.g->total_day_limit() - 2.0;
    s.g->fever_until = s.g->elapsed + 6.0;
    s.shoot("vfx_fever_dusk.png");
}

TEST(VfxScenario, PictureTrailsConfettiCalloutsAndNumbers) {
    Scene s(23);
    s.g->profile->set_stat_level("E4", 1);
    s.g->_command("start");
    s.app.inject(engine::InputEvent::mouse_motion(s.stage({240, 150}), {9, 0}));
    s.app.step_frames(2, FRAME);
    // Every kind of trail, emitted by hand where the flock stands.
    const Vec2 row{120, 120};
    const int kinds[] = {SpriteArt::RABBIT, SpriteArt::GOOSE, SpriteArt::PIG, SpriteArt::CHICKEN, SpriteArt::LEADER};
    std::vector<Animal*> emitters;
    for (int i = 0; i < 5; ++i) {
        Animal* a = s.g->spawner->spawn(kinds[i], row + Vec2(30.0 * i, 0), 5.0, kinds[i] == SpriteArt::LEADER ? 2 : 0);
        // A spawn that yields nothing is left out, and the remaining animals still make their
        // trails.
        if (a) {
            a->behavior_dir = {1, 0};
            emitters.push_back(a);
        }
    }
    for (int f = 0; f < 24; ++f) {
        // Trails start at frames 0, 5, 10, 15 and 20, so the picture can show them at several
        // ages.
        if (f % 5 == 0)
            for (Animal* a : emitters) s.v->emit_animal_trail(*a);
        s.app.step_frame(FRAME);
    }
    s.v->burst_confetti({330, 160}, 24);
    s.v->add_callout({300, 120}, "暴击", color_rgb(0xffd166));
    s.v->add_callout({350, 110}, "处决", color_rgb(0xff7e70));
    const char* styles[] = {"normal", "partner", "heavy", "crit", "exec", "gold"};
    for (int i = 0; i < 6; ++i)
        s.v->add_number({110.0 + 45.0 * i, 190}, i == 5 ? "+12金" : std::to_string(7 * (i + 1)),
                        color_rgb(i == 5 ? 0xaef2b4 : 0xffe280), styles[i]);
    // These 0.2 s let the texts get under way, yet stay below the 0.42 s that a "normal" number
    // lives.
    s.app.step_frames(12, FRAME);
    s.shoot("vfx_trails_confetti_texts.png");
}

TEST(VfxScenario, PictureTwinPalmsPatWithSwarmAndDirectTouchHint) {
    Scene s(24);
    s.g->profile->set_stat_level("C4", 1);
    s.g->profile->set_stat_level("N3", 6);
    s.g->profile->tool_index = 3;
    s.g->_command("start");
    s.app.inject(engine::InputEvent::mouse_motion(s.stage({240, 150}), {9, 0}));
    s.app.step_frames(2, FRAME);
    s.clear_circle();
    const Vec2 c = s.g->drawn_tool;
    const double rad = s.g->_radius();
    // Six chickens about 60 degrees apart, at two thirds of the radius.
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(s.g->spawner->spawn(SpriteArt::CHICKEN, c + Vec2::from_angle(0.5 + 1.05 * i) * (0.66 * rad), 5.0), nullptr);
    }
    s.g->wrist_until = s.g->elapsed + 2.0;
    // One beat struck means the left palm pats, and a sweep 0.06 s old catches it just before its
    // lowest point at 0.075 s. The running wrist time adds the ghost.
    s.g->pulse_count = 1;
    s.g->is_heavy_beat = false;
    s.g->sweep_connected = true;
    s.g->sweep_remaining = Vfx::SWEEP_TIME - 0.06;
    s.g->impact_center = c;
    s.g->impact_radius = s.g->_radius();
    // The finger is set directly in the controller, with no event sent, so the tool stays where
    // the mouse left it.
    s.g->input_ctrl->active_touch_id = 0;
    s.g->input_ctrl->touch_mode = InputCtrl::DIRECT_OFFSET;
    s.g->input_ctrl->touch_current_world = c + Vec2(6, 34);
    EXPECT_TRUE(s.has_text("群收"));
    s.shoot("vfx_palms_swarm_touch.png");
    s.g->input_ctrl->active_touch_id = -1;
}

TEST(VfxScenario, PictureAnArmedFestivalDay) {
    Scene s(25);
    s.g->_command("start");
    ASSERT_EQ(s.g->state, Game::State::ARMED);
    s.g->festival_day = true;
    // With no pointer movement the day stays armed for these 1.67 s. At one piece every 0.24 s
    // that is time for about six pieces of confetti.
    s.app.step_frames(100, FRAME);
    EXPECT_FALSE(s.v->confetti.empty());
    EXPECT_TRUE(s.has_text(Vfx::ARMED_LABEL_MOUSE));
    s.shoot("vfx_armed_festival.png");
}

// Draws the current tool in three poses side by side, each tool on its own row.
TEST(VfxScenario, PictureEveryToolIdleWindingUpAndStriking) {
    Scene s(26);
    s.g->_command("start");
    s.app.inject(engine::InputEvent::mouse_motion(s.stage({240, 150}), {9, 0}));
    s.app.step_frames(2, FRAME);
    s.clear_circle(0);
    for (Animal* a : s.g->animals) a->set_visible(false);
    Game& g = *s.g;
    Vfx& v = *s.v;
    auto* sheet = g.make_child<engine::Node2D>("ToolSheet");
    sheet->set_z_index(3);
    sheet->set_draw_callback([&g, &v](engine::Canvas& canvas) {
        for (int tool = 0; tool < 4; ++tool) {
            for (int pose = 0; pose < 3; ++pose) {
                // The tool drawer reads its place and beat from the game, so the fields are
                // rewritten before each of the twelve drawings. Columns stand at x 140, 230 and
                // 320, rows at y 95 to 209.
                g.drawn_tool = {140.0 + 90.0 * pose, 95.0 + 38.0 * tool};
                g.impact_center = g.drawn_tool;
                g.impact_radius = 14.0;
                g.sweep_connected = true;
                // The wind-up comes only before every fourth beat, so its column has three beats
                // struck and the next 0.04 s away. The strike column is 0.05 s after heavy beat 4;
                // the idle one has no sweep and a full second to wait.
                g.pulse_count = pose == 1 ? 3 : 4;
                g.is_heavy_beat = pose == 2;
                g.sweep_remaining = pose == 2 ? Vfx::SWEEP_TIME - 0.05 : 0.0;
                g.next_pulse = g.elapsed + (pose == 1 ? 0.04 : 1.0);
                v._draw_tool(canvas, tool);
            }
        }
    });
    // The usual feedback is hidden so that it does not draw its own tool and marks among the
    // twelve.
    g.feedback->set_visible(false);
    s.app.render_now();
    EXPECT_TRUE(s.app.save_stage_png(out_path("vfx_tools_idle_windup_strike.png")));
    g.feedback->set_visible(true);
}

}  // namespace
}  // namespace wendleby
