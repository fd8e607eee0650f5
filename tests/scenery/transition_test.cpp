// The transition layer: its nodes, the boot splash's frames, skipping and fade, the iris wipe and the warm
// fade with their timing, dropped requests, instant mode, input blocking and the iris mask's cells.
#include "scenery/transition.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/files.hpp"
#include "engine/input.hpp"
#include "scenery/transition_rig.hpp"

namespace wendleby {
namespace {

using engine::Control;
using engine::InputEvent;
using engine::MouseFilter;
using engine::Vec2;
using testing::Calls;
using testing::FRAME;
using testing::TransitionRig;

// Frames until a condition holds (at most `limit`); the number of frames stepped.
template <class F>
int frames_until(TransitionRig& rig, F done, int limit = 1000) {
    // The condition is tested before each step, so one that already holds gives 0. When it never
    // comes true the result is `limit`, which the caller's check on the count then shows as a
    // failure.
    int n = 0;
    while (!done() && n < limit) {
        rig.frame();
        ++n;
    }
    return n;
}

TEST(TransitionLayer, SetupBuildsTheLayerItsNodesAndClips) {
    TransitionRig rig;
    Transition& t = *rig.layer;
    EXPECT_EQ(t.name(), "WendlebyTransition");
    EXPECT_EQ(t.layer(), 20);
    EXPECT_FALSE(t.instant_mode());
    EXPECT_FALSE(t.is_busy());
    ASSERT_NE(t.root(), nullptr);
    EXPECT_EQ(t.root()->name(), "TransitionRoot");
    EXPECT_EQ(t.root()->mouse_filter(), MouseFilter::IGNORE);
    EXPECT_EQ(t.root()->size(), (Vec2{480, 270}));
    // Just the two masks exist after setup. The splash is built by its own request and then
    // becomes child 2.
    ASSERT_EQ(t.root()->child_count(), 2u);
    EXPECT_EQ(t.root()->child(0), t.iris());
    EXPECT_EQ(t.root()->child(1), t.warm_fade());
    EXPECT_EQ(t.iris()->name(), "IrisWipe");
    EXPECT_EQ(t.warm_fade()->name(), "WarmFade");
    // The cast gives both entries the type Control*, since a braced list in a range-for needs one
    // element type.
    for (Control* c : {static_cast<Control*>(t.iris()), t.warm_fade()}) {
        EXPECT_FALSE(c->visible()) << c->name();
        EXPECT_EQ(c->mouse_filter(), MouseFilter::STOP) << c->name();
        EXPECT_EQ(c->size(), (Vec2{480, 270})) << c->name();
    }
    // The resting value before any request. A wipe replaces it with a radius worked out from the
    // root's proportions.
    EXPECT_DOUBLE_EQ(t.iris()->params().radius, 1.3);
    EXPECT_FLOAT_EQ(t.warm_fade_alpha(), 0.0f);

    // The clips, each frame its own cell.
    const engine::SpriteFrames& clips = *t.clips();
    const engine::SpriteFrames::Clip* run = clips.clip("run");
    const engine::SpriteFrames::Clip* poof = clips.clip("poof");
    const engine::SpriteFrames::Clip* burst = clips.clip("burst");
    // Stops here if a clip is missing, because the lines below dereference all three.
    ASSERT_TRUE(run && poof && burst);
    ASSERT_EQ(run->frames.size(), 4u);
    // The run cells are 32 pixels square in the row at y 96, so frame 3 starts at x 96.
    EXPECT_EQ(run->frames[0].src, (engine::Rect2i{0, 96, 32, 32}));
    EXPECT_EQ(run->frames[3].src, (engine::Rect2i{96, 96, 32, 32}));
    EXPECT_DOUBLE_EQ(run->fps, 13.0);
    EXPECT_TRUE(run->loop);
    ASSERT_EQ(poof->frames.size(), 36u);
    // The cells run along rows of seven: frame 8 is row 1, column 1, hence (112, 92), and frame 35
    // is row 5, column 0, hence (0, 460).
    EXPECT_EQ(poof->frames[8].src, (engine::Rect2i{112, 92, 112, 92}));
    EXPECT_EQ(poof->frames[35].src, (engine::Rect2i{0, 460, 112, 92}));
    EXPECT_DOUBLE_EQ(poof->fps, 24.0);
    EXPECT_FALSE(poof->loop);
    ASSERT_EQ(burst->frames.size(), 32u);
    // Seven to a row again: 31 = 4 * 7 + 3, so the cell is at x 3 * 112 = 336 and y 4 * 108 = 432.
    EXPECT_EQ(burst->frames[31].src, (engine::Rect2i{336, 432, 112, 108}));
    EXPECT_DOUBLE_EQ(burst->fps, 21.0);
    EXPECT_FALSE(burst->loop);
}

TEST(BootSplash, BuildsTheSplashAboveTheMasksWithItsTextsAndBoxes) {
    TransitionRig rig;
    Transition& t = *rig.layer;
    t.play_boot_splash({});
    EXPECT_TRUE(t.is_busy());
    EXPECT_TRUE(t.boot_active());
    // The splash exists as soon as the request returns, with no frame stepped.
    ASSERT_NE(t.splash(), nullptr);
    EXPECT_EQ(t.root()->child(2), t.splash());
    EXPECT_EQ(t.splash()->name(), "BootSplash");
    EXPECT_EQ(t.splash()->mouse_filter(), MouseFilter::STOP);
    EXPECT_EQ(t.splash()->size(), (Vec2{480, 270}));

    struct Box {
        const char* path;
        engine::Rect2 rect;
    };
    // Paths start at the layer and each rectangle is relative to its parent. The track's inset of
    // 3 on every side turns the 210 by 14 bar into 204 by 8, and the fill starts 2 wide rather
    // than empty.
    const Box boxes[] = {
        {"TransitionRoot/BootSplash/BootStage", {0, 0, 480, 270}},
        {"TransitionRoot/BootSplash/BootStage/BootIcon", {228, 66, 24, 24}},
        {"TransitionRoot/BootSplash/BootStage/BootTitle", {140, 94, 200, 38}},
        {"TransitionRoot/BootSplash/BootStage/BootSubtitle", {160, 134, 160, 18}},
        {"TransitionRoot/BootSplash/BootStage/BootBar", {135, 186, 210, 14}},
        {"TransitionRoot/BootSplash/BootStage/BootBar/BootTrack", {3, 3, 204, 8}},
        {"TransitionRoot/BootSplash/BootStage/BootBar/BootFill", {3, 3, 2, 8}},
        {"TransitionRoot/BootSplash/BootStage/BootTip", {110, 208, 260, 16}},
    };
    for (const Box& b : boxes) {
        Control* c = rig.node(b.path);
        ASSERT_NE(c, nullptr) << b.path;
        EXPECT_EQ(c->rect(), b.rect) << b.path;
        // The boxes let the pointer through, so a press anywhere on the picture lands on the
        // splash itself, which has the STOP filter.
        EXPECT_EQ(c->mouse_filter(), MouseFilter::IGNORE) << b.path;
    }
    // Drawing order on the stage: icon, title, subtitle, bar, dust, chick, tip.
    const engine::Node* stage = t.boot_stage();
    // Later children are drawn over earlier ones: the chick covers its dust, and both cover the
    // bar.
    const char* order[] = {"BootIcon", "BootTitle", "BootSubtitle", "BootBar", "BootDust", "BootChick", "BootTip"};
    ASSERT_EQ(stage->child_count(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(stage->child(i)->name(), order[i]);
    // The chick's x is 138, the track's left edge on the stage, plus the fill's width: 138 + 2 =
    // 140 at the start.
    EXPECT_EQ(t.boot_chick()->position(), (Vec2{140, 176}));
    EXPECT_EQ(t.boot_chick()->scale(), (Vec2{0.95, 0.95}));
    EXPECT_EQ(t.boot_chick()->animation(), "run");
    EXPECT_TRUE(t.boot_chick()->is_playing());

    // The texts as drawn, byte for byte, with their sizes, colours and the title's outline.
    rig.tree.build_draw_list();
    struct Text {
        const char* path;
        const char* text;
        int size;
        const char* color;
    };
    const Text texts[] = {
        {"TransitionRoot/BootSplash/BootStage/BootTitle", "Tumblefold", 32, "fff1ce"},
        {"TransitionRoot/BootSplash/BootStage/BootSubtitle", "Q u i l l s o n g", 12, "ffe59c"},
        {"TransitionRoot/BootSplash/BootStage/BootTip", "清晨露水收集中 · 唤醒牧场小动物...", 10, "b8ccb9"},
    };
    for (const Text& x : texts) {
        const auto& cmds = rig.node(x.path)->drawing().commands();
        ASSERT_FALSE(cmds.empty()) << x.path;
        // The last command is the letters' fill. An outline comes before it, as it would otherwise
        // be painted over the letters.
        const engine::DrawCommand& fill = cmds.back();
        EXPECT_EQ(fill.text, x.text);
        EXPECT_EQ(fill.font_size, x.size);
        EXPECT_EQ(fill.color, engine::Color::hex(x.color));
        EXPECT_EQ(fill.outline, 0);
    }
    const auto& title = rig.node(texts[0].path)->drawing().commands();
    // The title alone is checked for two commands: the outline of 4 in the dark colour, then the
    // fill.
    ASSERT_EQ(title.size(), 2u);
    EXPECT_EQ(title[0].outline, 4);
    EXPECT_EQ(title[0].color, engine::Color::hex("0b1915"));
    // The background and the bar's colours.
    const auto& bg = t.splash()->drawing().commands();
    ASSERT_EQ(bg.size(), 1u);
    EXPECT_EQ(bg[0].color, engine::Color::hex("142b24"));
    EXPECT_EQ(rig.node("TransitionRoot/BootSplash/BootStage/BootBar/BootTrack")->drawing().commands()[0].color,
              engine::Color::hex("0f201b"));
    EXPECT_EQ(t.boot_fill()->drawing().commands()[0].color, engine::Color::hex("f4c95d"));
    const auto& bar = rig.node("TransitionRoot/BootSplash/BootStage/BootBar")->drawing().commands();
    ASSERT_EQ(bar.size(), 9u);  // the nine pieces of the wooden panel
    EXPECT_EQ(bar[0].color, engine::Color::hex("2d4e40"));
    // The wheat icon fitted into its box, proportions kept.
    const auto& icon = rig.node("TransitionRoot/BootSplash/BootStage/BootIcon")->drawing().commands();
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].rect, (engine::Rect2{0, 0, 24, 24}));
}

TEST(BootSplash, FramesDriveTheBarTheChickAndTheDustUntilDone) {
    TransitionRig rig;
    Transition& t = *rig.layer;
    Calls calls;
    t.play_boot_splash(calls.add("done"));
    std::vector<double> puff_times;
    int done_frame = 0;
    // 118 frames make 1.84375 s, short of the splash's 1.85 s, so frame 119 at 1.859375 s is the
    // first that can finish it.
    for (int f = 1; f <= 119; ++f) {
        rig.frame();
        // A puff spawned this frame has not played yet.
        for (const auto& c : t.boot_dust()->children()) {
            auto* s = dynamic_cast<engine::AnimatedSprite*>(c.get());
            ASSERT_NE(s, nullptr);
            // A puff is counted once: after one more frame at 24 fps its progress is already 24 /
            // 64 = 0.375, so it no longer looks new.
            if (s->frame() == 0 && s->frame_progress() == 0.0) puff_times.push_back(f * FRAME);
        }
        if (f == 59) {
            // Exact comparison works because sums of 1/64 have no rounding error in a double.
            EXPECT_DOUBLE_EQ(t.boot_elapsed(), 0.921875);
            // About half the time has gone but the bar stands at 153 of 204, three quarters of its
            // length, so its progress is eased, not linear. The chick is at 138 + 153 = 291.
            EXPECT_DOUBLE_EQ(t.boot_fill()->size().x, 153);
            EXPECT_DOUBLE_EQ(t.boot_chick()->position().x, 291);
            // Twelve radians per second give sin(11.0625), about -0.998; the absolute value times
            // 2.6 is a hop of about 2.59, so y is 172.41 rounded to 172.
            const double hop = std::fabs(std::sin(12 * 0.921875)) * 2.6;
            EXPECT_DOUBLE_EQ(t.boot_chick()->position().y, std::round(175 - hop));
        }
        // Keeps the first frame on which the callback has run; later frames leave it alone.
        if (!calls.log.empty() && done_frame == 0) done_frame = f;
    }
    EXPECT_EQ(done_frame, 119);  // 1.859375 s, the first frame past 1.85 s
    EXPECT_EQ(calls.log, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(t.boot_active());
    // The callback runs at the end of the loading part, but the layer stays busy until the splash
    // has faded out.
    EXPECT_TRUE(t.is_busy());
    EXPECT_DOUBLE_EQ(t.boot_fill()->size().x, 204);
    EXPECT_DOUBLE_EQ(t.boot_chick()->position().x, 342);
    // Nine puffs from frame 1 to frame 105 are 13 frames apart on average. Another at that pace
    // would come at 1.84375 s, beyond the bound of 1.776 s.
    ASSERT_EQ(puff_times.size(), 9u);
    EXPECT_DOUBLE_EQ(puff_times.front(), FRAME);
    EXPECT_DOUBLE_EQ(puff_times.back(), 1.640625);
    for (double at : puff_times) EXPECT_LT(at, 1.776);
    // The latest puffs are still playing: they fade with the splash and go with it.
    EXPECT_GT(t.boot_dust()->child_count(), 0u);
    const int to_idle = frames_until(rig, [&] { return !t.is_busy(); });
    // The fade lasts 0.42 s but can be seen to end only on a whole frame, so the tolerance is one
    // frame.
    EXPECT_NEAR(to_idle * FRAME, 0.42, FRAME);
    EXPECT_EQ(t.splash(), nullptr);
    EXPECT_EQ(t.root()->child_count(), 2u);
    // The end of the fade does not run the callback a second time.
    EXPECT_EQ(calls.log.size(), 1u);
}

TEST(BootSplash, FadeTakesTheOpacityOfEverythingItHoldsDown) {
    TransitionRig rig;
    Transition& t = *rig.layer;
    t.play_boot_splash({});
    // Frame 119 is where the splash finishes and its fade starts.
    rig.frames(119);
    Control* splash = t.splash();
    ASSERT_NE(splash, nullptr);
    // The filter changes from STOP at the start of the fade, so presses go through while the
    // splash is still partly visible.
    EXPECT_EQ(splash->mouse_filter(), MouseFilter::IGNORE);
    // 13 frames are 0.203 s of the 0.42 s. With sine ease-out that is sin(0.48 * pi / 2), about
    // 0.69 of the way, leaving an opacity near 0.31, inside the bounds below.
    rig.frames(13);  // about half way: sine ease-out is past half its way
    const float a = splash->modulate().a;
    EXPECT_GT(a, 0.1f);
    EXPECT_LT(a, 0.5f);
    // The chick's modulation down the tree follows.
    bool found = false;
    // Only the splash's own modulate is animated; the draw list holds the product down the tree,
    // so the chick must show the same opacity as the splash.
    for (const engine::DrawItem& d : rig.tree.build_draw_list()) {
        if (d.item == t.boot_chick()) {
            EXPECT_FLOAT_EQ(d.modulate.a, a);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST(BootSplash, SkipsOnAnyPressAfterHalfASecondOnlyOnce) {
    struct Case {
        const char* what;
        double at;
        InputEvent event;
        bool skips;
    };
    const Vec2 p{300, 100};
    InputEvent emulated = InputEvent::mouse_button(p, engine::MOUSE_LEFT, true);
    emulated.emulated_from_touch = true;
    // The first two cases sit one frame either side of the limit: 31 frames are 0.484375 s and do
    // not skip, 32 frames are exactly 0.5 s and do. The rest vary the kind of event well after it.
    const Case cases[] = {
        {"mouse press at 0.484 s", 31 * FRAME, InputEvent::mouse_button(p, engine::MOUSE_LEFT, true), false},
        {"touch press at 0.5 s", 32 * FRAME, InputEvent::touch(p, 0, true), true},
        {"left click at 0.5 s", 32 * FRAME, InputEvent::mouse_button(p, engine::MOUSE_LEFT, true), true},
        {"emulated press at 0.6 s", 0.609375, emulated, true},
        {"wheel notch at 0.6 s", 0.609375, InputEvent::mouse_button(p, engine::WHEEL_DOWN, true), true},
        {"right click at 0.6 s", 0.609375, InputEvent::mouse_button(p, engine::MOUSE_RIGHT, true), true},
        {"key at 0.6 s", 0.609375, InputEvent::key(32, true), false},
        {"release at 0.6 s", 0.609375, InputEvent::mouse_button(p, engine::MOUSE_LEFT, false), false},
        {"touch release at 0.6 s", 0.609375, InputEvent::touch(p, 0, false), false},
        {"touch motion at 0.6 s", 0.609375, InputEvent::drag(p, {4, 0}, 0), false},
        {"mouse motion at 0.6 s", 0.609375, InputEvent::mouse_motion(p, {4, 0}), false},
    };
    for (const Case& c : cases) {
        // Each case gets its own layer, because a skip ends the active part of the splash for
        // good.
        TransitionRig rig;
        Transition& t = *rig.layer;
        Calls calls;
        t.play_boot_splash(calls.add("done"));
        // The times are whole multiples of a frame, 0.609375 s being 39 frames; lround keeps the
        // division from being cut down to one less.
        rig.frames(int(std::lround(c.at / FRAME)));
        // Taken before the event, so the check after a skip can show that the bar and the chick
        // stopped where they stood.
        const double fill = t.boot_fill()->size().x;
        const Vec2 chick = t.boot_chick()->position();
        rig.push(c.event);
        EXPECT_EQ(calls.count("done"), c.skips ? 1 : 0) << c.what;
        EXPECT_EQ(t.boot_active(), !c.skips) << c.what;
        // Busy in both outcomes: a skip moves the splash on to its fade, and otherwise the splash
        // is still running.
        EXPECT_TRUE(t.is_busy()) << c.what;
        EXPECT_EQ(rig.button->presses, 0) << c.what << ": nothing beneath sees the event";
        if (c.skips) {
            // Left where they were, and a second press (the touch's emulated twin) does nothing more.
            rig.frame();
            EXPECT_EQ(t.boot_fill()->size().x, fill) << c.what;
            EXPECT_EQ(t.boot_chick()->position(), chick) << c.what;
            InputEvent twin = InputEvent::mouse_button(p, engine::MOUSE_LEFT, true);
            twin.emulated_from_touch = true;
            // Called directly, past the tree's hit testing, which would pass over the splash now
            // that it ignores the pointer. This checks that the splash itself ends just once.
            t.splash()->_gui_input(twin);  // even if it reached the splash itself
            EXPECT_EQ(calls.count("done"), 1) << c.what;
        }
    }
}

TEST(BootSplash, APressDuringTheFadeReachesTheScreenBeneath) {
    TransitionRig rig;
    Transition& t = *rig.layer;
    t.play_boot_splash({});
    // 40 frames are 0.625 s, past the half second before which a press does not skip.
    rig.frames(40);
    rig.push(InputEvent::touch({200, 100}, 0, true));
    rig.push(InputEvent::touch({200, 100}, 0, false));
    EXPECT_FALSE(t.boot_active());
    // The touch that skipped is used up by the splash, although the splash lets later presses
    // through.
    EXPECT_EQ(rig.button->presses, 0);
    rig.frame();
    // A click is a press and a release, and PressCounter counts the press alone, so one click
    // gives 1.
    rig.click();
    EXPECT_EQ(rig.button->presses, 1);
    EXPECT_TRUE(t.is_busy());
    // Keys are never caught, not even while the splash shows.
    TransitionRig other;
    other.layer->play_boot_splash({});
    // Keys go to the focused control, not to the one under the pointer, so the STOP filter of the
    // splash does not hold them back.
    other.tree.set_focus(other.button);
    other.push(InputEvent::key(32, true));
    EXPECT_EQ(other.button->presses, 1);
}

TEST(BootSplash, StageScalesDownToSmallRootsAndIsPlacedAgainOnResize) {
    struct Case {
        Vec2 root;
        double scale;
        Vec2 at;
    };
    // The stage shrinks to fit but does not grow, and is centred: (960 - 480) / 2 = 240. Halves
    // round away from zero: (585 - 480) / 2 = 52.5 gives 53. At 400 by 300 the scale 0.833 makes
    // it 225 high, and 37.5 gives 38. A root 5 wide is too small and counts as 480 by 270.
    const Case cases[] = {
        {{960, 540}, 1.0, {240, 135}}, {{240, 135}, 0.5, {0, 0}},        {{585, 270}, 1.0, {53, 0}},
        {{400, 300}, 400.0 / 480.0, {0, 38}}, {{5, 300}, 1.0, {0, 0}},   {{480, 270}, 1.0, {0, 0}},
    };
    for (const Case& c : cases) {
        // A static function of the root's size alone, so the table needs no tree.
        const Transition::StagePlacement got = Transition::stage_placement(c.root);
        EXPECT_DOUBLE_EQ(got.scale, c.scale) << c.root.x << "x" << c.root.y;
        EXPECT_EQ(got.position, c.at) << c.root.x << "x" << c.root.y;
    }
    // A stage of 960 × 540 from the start.
    TransitionRig big(false, {960, 540});
    big.layer->play_boot_splash({});
    EXPECT_EQ(big.layer->boot_stage()->position(), (Vec2{240, 135}));
    EXPECT_EQ(big.layer->splash()->size(), (Vec2{960, 540}));
    // The root changes size during the splash: placed again on that frame.
    TransitionRig rig;
    Transition& t = *rig.layer;
    t.play_boot_splash({});
    rig.frames(10);
    // The root is resized by hand while the tree's stage stays at 480 by 270, which tests the
    // splash following the root and not the stage.
    t.root()->set_size({240, 135});
    rig.frame();
    EXPECT_EQ(t.boot_stage()->scale(), (Vec2{0.5, 0.5}));
    EXPECT_EQ(t.boot_stage()->position(), (Vec2{0, 0}));
    EXPECT_EQ(t.splash()->size(), (Vec2{240, 135}));
    // The stage widens (a handheld turned): the root follows, and the splash with it.
    rig.tree.set_stage_size({585, 270});
    rig.frame();
    EXPECT_EQ(t.root()->size(), (Vec2{585, 270}));
    EXPECT_EQ(t.iris()->size(), (Vec2{585, 270}));
    EXPECT_EQ(t.boot_stage()->position(), (Vec2{53, 0}));
}

TEST(TransitionLayer, InstantModeRunsEveryCallbackAtOnceAndShowsNothing) {
    TransitionRig rig(true);
    Transition& t = *rig.layer;
    EXPECT_TRUE(t.instant_mode());
    Calls calls;
    t.play_boot_splash(calls.add("splash"));
    // The callback has run before the request returned; no frame has been stepped.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"splash"}));
    EXPECT_EQ(t.splash(), nullptr);
    t.play_iris_transition(calls.add("mid"), calls.add("done"));
    // A second request from inside a midpoint still runs at once: nothing is ever busy.
    t.play_warm_fade([&] { t.play_iris_transition(calls.add("mid2"), calls.add("done2")); }, calls.add("fade_done"));
    // Either callback may be empty: here the wipe has no done callback, and the fade after it has
    // no midpoint.
    t.play_iris_transition(calls.add("mid3"), {});
    t.play_warm_fade({}, calls.add("done4"));
    // The wipe asked for inside the fade's midpoint runs to its end first, so mid2 and done2 come
    // before fade_done.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"splash", "mid", "done", "mid2", "done2", "fade_done", "mid3",
                                                    "done4"}));
    EXPECT_FALSE(t.is_busy());
    rig.frames(5);
    for (const engine::DrawItem& d : rig.tree.build_draw_list()) {
        // The draw list also holds the rig's button, so the items are narrowed down to those of
        // this layer.
        if (d.item->canvas_layer() == &t) {
            EXPECT_TRUE(d.item->drawing().commands().empty()) << d.item->name();
        }
    }
}

TEST(IrisWipe, ClosesCallsBackBurstsTheSparkleAndOpens) {
    TransitionRig rig;
    Transition& t = *rig.layer;
    Calls calls;
    t.play_iris_transition(calls.add("mid"), calls.add("done"));
    EXPECT_TRUE(t.is_busy());
    EXPECT_TRUE(t.iris()->visible());
    // The formula gives a hole that clears every corner. Measured in stage heights, the farthest
    // corner is sqrt(0.889 * 0.889 + 0.55 * 0.55), about 1.05, from the centre, well inside 1.326.
    const double full = 0.65 * std::sqrt((480.0 / 270) * (480.0 / 270) + 1);
    EXPECT_NEAR(full, 1.326, 0.001);
    EXPECT_DOUBLE_EQ(t.iris()->params().radius, full);
    EXPECT_DOUBLE_EQ(t.iris()->params().aspect, 480.0 / 270.0);
    EXPECT_EQ(t.iris()->params().center_uv, (Vec2{0.5, 0.55}));

    const int to_mid = frames_until(rig, [&] { return calls.count("mid") == 1; });
    // 24 frames are 0.375 s, still before the midpoint at 0.38 s.
    EXPECT_EQ(to_mid, 25);  // 0.390625 s, the first frame at or past 0.38 s
    // The midpoint runs with the iris fully closed, so a scene changed in that callback is hidden.
    EXPECT_DOUBLE_EQ(t.iris()->params().radius, 0.0);
    EXPECT_EQ(t.root()->find_child("IrisSparkle", false), nullptr);
    // Frame 28 has no sparkle and frame 29 has it: it comes a little after the midpoint, while the
    // iris is held shut.
    rig.frames(3);  // 0.4375 s
    EXPECT_EQ(t.root()->find_child("IrisSparkle", false), nullptr);
    EXPECT_DOUBLE_EQ(t.iris()->params().radius, 0.0);
    rig.frame();  // 0.453125 s
    auto* sparkle = dynamic_cast<engine::AnimatedSprite*>(t.root()->find_child("IrisSparkle", false));
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->position(), (Vec2{240, 149}));  // 148.5 rounded away from zero
    EXPECT_EQ(sparkle->blend_mode(), engine::BlendMode::ADD);
    EXPECT_EQ(sparkle->scale(), (Vec2{1.65, 1.65}));
    EXPECT_EQ(sparkle->z_index(), 5);
    EXPECT_EQ(sparkle->modulate(), engine::Color::hex("fffae0"));
    EXPECT_EQ(sparkle->animation(), "burst");
    rig.frames(6);  // 0.546875 s: still held closed
    EXPECT_DOUBLE_EQ(t.iris()->params().radius, 0.0);
    rig.frame();  // 0.5625 s: opening
    EXPECT_GT(t.iris()->params().radius, 0.0);
    const int to_done = frames_until(rig, [&] { return calls.count("done") == 1; });
    // The clock counts from the request: 65 frames are 1.015625 s, just short of 1.02 s, and 66
    // are 1.03125 s.
    EXPECT_DOUBLE_EQ(rig.clock, 1.03125);  // the first frame at or past 1.02 s
    EXPECT_GT(to_done, 0);
    EXPECT_FALSE(t.is_busy());
    EXPECT_FALSE(t.iris()->visible());
    // The mask is hidden and left fully open, not closed.
    EXPECT_DOUBLE_EQ(t.iris()->params().radius, full);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"mid", "done"}));
    // The sparkle plays on over the new scene (about 1.52 s) and then leaves.
    EXPECT_NE(t.root()->find_child("IrisSparkle", false), nullptr);
    // The burst has 32 frames at 21 fps, about 1.52 s. Born near 0.45 s it ends near 1.98 s, and
    // these 64 frames bring the clock to 2.03125 s.
    rig.frames(64);
    EXPECT_EQ(t.root()->find_child("IrisSparkle", false), nullptr);
}

TEST(IrisWipe, SizesTheMaskToTheRoot) {
    struct Case {
        Vec2 stage;
        double full;
        int columns;
        Vec2 sparkle;
    };
    // The radius and the column count depend on proportions alone, so 960 by 540 gives the same
    // values as 480 by 270. The sparkle is placed in the root's own units: 0.55 * 540 = 297.
    const Case cases[] = {
        {{480, 270}, 1.326, 480, {240, 149}},
        {{600, 270}, 1.584, 600, {300, 149}},
        {{960, 540}, 1.326, 480, {480, 297}},
        {{5, 300}, 1.326, 480, {240, 149}},  // too small a root counts as 480 × 270
    };
    for (const Case& c : cases) {
        TransitionRig rig(false, c.stage);
        Transition& t = *rig.layer;
        t.play_iris_transition({});
        // Read before the first frame, while the radius is still the full one the request put in.
        EXPECT_NEAR(t.iris()->params().radius, c.full, 0.001) << c.stage.x;
        rig.frame();
        // The mask's picture is made when it is drawn, so the list is built before the texture is
        // read.
        rig.tree.build_draw_list();
        ASSERT_NE(t.iris()->texture(), nullptr);
        EXPECT_EQ(t.iris()->texture()->width(), c.columns) << c.stage.x;
        EXPECT_EQ(t.iris()->texture()->height(), 270);
        // With the frame above this makes 30, or 0.46875 s, one frame after the sparkle appears.
        rig.frames(29);
        auto* sparkle = dynamic_cast<engine::Node2D*>(t.root()->find_child("IrisSparkle", false));
        ASSERT_NE(sparkle, nullptr);
        EXPECT_EQ(sparkle->position(), c.sparkle) << c.stage.x;
    }
}

TEST(WarmFade, CoversCallsBackAndClears) {
    TransitionRig rig;
    Transition& t = *rig.layer;
    Calls calls;
    t.play_warm_fade(calls.add("mid"), calls.add("done"));
    EXPECT_TRUE(t.is_busy());
    EXPECT_TRUE(t.warm_fade()->visible());
    EXPECT_FLOAT_EQ(t.warm_fade_alpha(), 0.0f);
    // 14 frames are 0.21875 s and come too early; on the 15th the cover is opaque and the midpoint
    // runs.
    EXPECT_EQ(frames_until(rig, [&] { return calls.count("mid") == 1; }), 15);  // 0.234375 s
    EXPECT_FLOAT_EQ(t.warm_fade_alpha(), 1.0f);
    rig.frames(3);  // 0.28125 s: the fade-out has begun
    EXPECT_LT(t.warm_fade_alpha(), 1.0f);
    frames_until(rig, [&] { return calls.count("done") == 1; });
    // 35 frames in all; 34 would be 0.53125 s, short of the end at 0.54 s.
    EXPECT_DOUBLE_EQ(rig.clock, 0.546875);  // the first frame at or past 0.54 s
    EXPECT_FALSE(t.is_busy());
    EXPECT_FALSE(t.warm_fade()->visible());
    EXPECT_EQ(calls.log, (std::vector<std::string>{"mid", "done"}));
}

TEST(TransitionLayer, RequestsWhileBusyAreDroppedWithBothCallbacks) {
    // Declared before the rigs so that it outlives them: the callbacks from add() keep a pointer
    // to it. One log serves all the cases, since nothing may ever be added to it there.
    Calls calls;
    const std::function<void(Transition&)> request_wipe = [&](Transition& t) { t.play_iris_transition(calls.add("dropped"), calls.add("dropped")); };
    const std::function<void(Transition&)> request_fade = [&](Transition& t) { t.play_warm_fade(calls.add("dropped"), calls.add("dropped")); };
    struct Case {
        const char* what;
        std::function<void(TransitionRig&)> start;  // leaves the layer busy
    };
    const Case cases[] = {
        {"during the splash", [](TransitionRig& r) { r.layer->play_boot_splash({}); }},
        {"during the splash's fade",
         [](TransitionRig& r) {
             r.layer->play_boot_splash({});
             // One frame past the end of the loading part, so the layer is busy with the fade
             // alone.
             r.frames(120);
         }},
        {"during a wipe",
         [](TransitionRig& r) {
             r.layer->play_iris_transition({});
             r.frames(10);
         }},
        {"during a fade",
         [](TransitionRig& r) {
             r.layer->play_warm_fade({});
             r.frames(20);
         }},
    };
    for (const Case& c : cases) {
        for (const auto* request : {&request_wipe, &request_fade}) {
            TransitionRig rig;
            c.start(rig);
            ASSERT_TRUE(rig.layer->is_busy()) << c.what;
            (*request)(*rig.layer);
            // 3.125 s is long enough to tell dropped from queued: the splash and its fade take
            // about 2.27 s, and a wipe started then would reach its midpoint 0.38 s later and be
            // logged.
            rig.frames(200);
            EXPECT_FALSE(rig.layer->is_busy()) << c.what;
            EXPECT_EQ(calls.count("dropped"), 0) << c.what;
        }
    }
    // From a midpoint: the layer is still busy, so it is dropped too.
    TransitionRig rig;
    rig.layer->play_iris_transition([&] { request_fade(*rig.layer); }, calls.add("first done"));
    rig.frames(200);
    // The fade's callbacks are missing, and the wipe whose midpoint asked for it still finishes
    // normally.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"first done"}));
}

TEST(TransitionLayer, ARequestFromADoneCallbackStartsAtOnce) {
    TransitionRig rig;
    Transition& t = *rig.layer;
    Calls calls;
    // Starts as true so that the check at the end also fails if the done callback does not run.
    bool busy_in_done = true;
    t.play_warm_fade(calls.add("fade mid"), [&] {
        // Read first, because the request a few lines down makes the layer busy again.
        busy_in_done = t.is_busy();
        calls.log.push_back("fade done");
        t.play_iris_transition(calls.add("iris mid"), [&] {
            calls.log.push_back("iris done");
            t.play_warm_fade({}, calls.add("last done"));
        });
        // Still inside the fade's done callback: the new wipe has started at once, and the end of
        // the fade must not clear its busy state or hide its mask afterwards.
        EXPECT_TRUE(t.is_busy());
        EXPECT_TRUE(t.iris()->visible());
    });
    // 4.6875 s covers the whole chain of about 0.54 + 1.02 + 0.54 = 2.1 s.
    rig.frames(300);
    EXPECT_FALSE(busy_in_done);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"fade mid", "fade done", "iris mid", "iris done", "last done"}));
    EXPECT_FALSE(t.is_busy());
    EXPECT_FALSE(t.iris()->visible());
    EXPECT_FALSE(t.warm_fade()->visible());
}

TEST(TransitionLayer, NothingBeneathIsPressedFromTheRequestToTheLastStep) {
    for (bool wipe : {true, false}) {
        TransitionRig rig;
        Transition& t = *rig.layer;
        bool done = false;
        if (wipe)
            t.play_iris_transition({}, [&] { done = true; });
        else
            t.play_warm_fade({}, [&] { done = true; });
        int frames = 0;
        // The limit ends the loop if the done callback does not come; the check on `done` then
        // fails.
        while (!done && frames < 200) {
            // The first click comes before any frame, so blocking must begin with the request
            // itself. Mouse and touch are both tried, at opposite sides of the stage.
            rig.click({20, 20});
            rig.push(InputEvent::touch({400, 250}, 1, true));
            rig.push(InputEvent::touch({400, 250}, 1, false));
            rig.frame();
            ++frames;
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(rig.button->presses, 0) << (wipe ? "wipe" : "fade");
        // The same click now arrives, which shows that the zero above came from the layer blocking
        // and not from a click that misses the button.
        rig.click({20, 20});
        EXPECT_EQ(rig.button->presses, 1) << (wipe ? "wipe" : "fade");
    }
}

TEST(IrisWipe, ALongFrameAtTheMidpointCarriesTheSequenceOnInOrder) {
    TransitionRig rig;
    Transition& t = *rig.layer;
    Calls calls;
    t.play_iris_transition(
        [&] {
            calls.log.push_back("mid");
            // Looked up inside the callback, since by the time the long frame returns the sparkle
            // is already there.
            EXPECT_EQ(t.root()->find_child("IrisSparkle", false), nullptr);
        },
        calls.add("done"));
    rig.frames(24);  // 0.375 s: just before the midpoint
    EXPECT_TRUE(calls.log.empty());
    // One step from 0.375 s to 0.875 s passes the midpoint, the sparkle's start and the start of
    // the opening. All must happen in that order, with the leftover time carried on.
    rig.frame(0.5);  // the midpoint prepares a day: a long frame
    EXPECT_EQ(calls.log, (std::vector<std::string>{"mid"}));
    EXPECT_NE(t.root()->find_child("IrisSparkle", false), nullptr);
    EXPECT_GT(t.iris()->params().radius, 0.0);  // the opening has begun (0.875 s)
    // Reaches 1.375 s, past the end at 1.02 s.
    rig.frame(0.5);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"mid", "done"}));
    EXPECT_FALSE(t.is_busy());
}

TEST(TransitionLayer, MissingPicturesDrawNothingButEverythingStillEnds) {
    // The resource root is shared by the whole process, so it is kept and put back at the end. The
    // block uses EXPECT checks only: a failing ASSERT would return early and leave the wrong root
    // for later tests.
    const std::string root = engine::resource_root();
    engine::set_resource_root("/nonexistent/transition_pictures");
    {
        // Built after the root has changed, because the clips are set up in the rig's constructor.
        TransitionRig rig;
        Transition& t = *rig.layer;
        EXPECT_EQ(t.clips()->frame_count("poof"), 0);
        Calls calls;
        t.play_boot_splash(calls.add("done"));
        // The first puff is due on frame 1, so by now it has had time to come and go.
        rig.frames(3);
        EXPECT_EQ(t.boot_dust()->child_count(), 0u);  // the puff without frames ended and went
        EXPECT_TRUE(rig.node("TransitionRoot/BootSplash/BootStage/BootIcon")->drawing().commands().empty());
        rig.frames(200);
        EXPECT_EQ(calls.log, (std::vector<std::string>{"done"}));
        EXPECT_FALSE(t.is_busy());
        t.play_iris_transition(calls.add("mid"), calls.add("iris done"));
        // With pictures the sparkle would be there from frame 29 on.
        rig.frames(30);
        EXPECT_EQ(t.root()->find_child("IrisSparkle", false), nullptr);
        rig.frames(60);
        EXPECT_EQ(calls.log, (std::vector<std::string>{"done", "mid", "iris done"}));
    }
    engine::set_resource_root(root);
}

TEST(IrisMaskCells, ClearRimAndCover) {
    using engine::Color;
    const Color mask = Color::hex("122620"), rim = Color::hex("f7d474");
    IrisMaskParams p;
    p.aspect = 480.0 / 270.0;
    p.center_uv = {0.5, 0.55};
    // One column per row height: 270 rows times the aspect, so 480 / 270 gives 480. An aspect of 0
    // still gives one column, not an empty picture.
    const int cols = iris_columns(p.aspect);
    EXPECT_EQ(cols, 480);
    EXPECT_EQ(iris_columns(585.0 / 270.0), 585);
    EXPECT_EQ(iris_columns(0.0), 1);
    // Closed: one flat colour, no rim.
    p.radius = 0.0;
    // A set gathers the kinds of cell found in the whole picture, so one comparison shows both
    // what occurs and what does not.
    std::set<IrisCell> seen;
    for (int r = 0; r < IRIS_ROWS; ++r)
        for (int c = 0; c < cols; ++c) seen.insert(iris_cell(p, c, r, cols));
    EXPECT_EQ(seen, std::set<IrisCell>{IrisCell::MASK});
    EXPECT_EQ(iris_cell_color(p, 240, 148, cols), mask);
    // Nearly closed: a clear hole and still no rim anywhere.
    p.radius = 0.008;
    seen.clear();
    for (int r = 0; r < IRIS_ROWS; ++r)
        for (int c = 0; c < cols; ++c) seen.insert(iris_cell(p, c, r, cols));
    EXPECT_EQ(seen, (std::set<IrisCell>{IrisCell::CLEAR, IrisCell::MASK}));
    // Half open, row 148 (v = 0.55).
    p.radius = 0.5;
    struct Probe {
        int column;
        Color color;
    };
    // Column c lies |c + 0.5 - 240| / 270 from the centre: 374 gives 0.498 and is clear, 376 gives
    // 0.506 and is rim, 380 gives 0.520 and is covered.
    const Probe probes[] = {{240, Color::transparent()}, {374, Color::transparent()}, {376, rim}, {103, rim},
                            {380, mask},                 {99, mask}};
    for (const Probe& pr : probes) EXPECT_EQ(iris_cell_color(p, pr.column, 148, cols), pr.color) << pr.column;
}

TEST(IrisMaskCells, ThePictureHoldsEveryCellsColour) {
    struct Case {
        double radius, aspect;
        Vec2 centre;
    };
    // Besides the wipe's usual centre, the cases put it at a corner, near an edge and outside the
    // picture altogether, at (1.2, -0.3), where the hole may touch few cells or none.
    const Case cases[] = {
        {0.5, 480.0 / 270, {0.5, 0.55}}, {1.326, 480.0 / 270, {0.5, 0.55}}, {0.0, 480.0 / 270, {0.5, 0.55}},
        {0.008, 480.0 / 270, {0.5, 0.55}}, {0.02, 480.0 / 270, {0.5, 0.55}}, {0.7, 585.0 / 270, {0.1, 0.9}},
        {0.3, 2.4, {1.2, -0.3}},          {0.4, 1.0, {0.0, 0.0}},            {0.25, 480.0 / 270, {0.73, 0.21}},
    };
    for (const Case& c : cases) {
        IrisMask mask;
        mask.set_aspect(c.aspect);
        mask.set_center_uv(c.centre);
        mask.set_radius(c.radius);
        // Fills the picture directly, so the mask needs neither a tree nor a size here.
        mask.refresh();
        IrisMaskParams p;
        p.radius = c.radius;
        p.aspect = c.aspect;
        p.center_uv = c.centre;
        const int cols = iris_columns(c.aspect);
        ASSERT_EQ(mask.texture()->width(), cols);
        int wrong = 0;
        // Every cell is compared with iris_cell_color, the rule the probes above pin to known
        // colours; the comparison adds 1 for each mismatch.
        for (int r = 0; r < IRIS_ROWS; ++r)
            for (int col = 0; col < cols; ++col)
                wrong += mask.texture()->pixel_rgba8(col, r) != iris_cell_color(p, col, r, cols).to_rgba8888();
        EXPECT_EQ(wrong, 0) << "radius " << c.radius << " centre " << c.centre.x << "," << c.centre.y;
    }
}

TEST(IrisMaskCells, ThePictureIsRefilledOnlyWhenAParameterChanges) {
    IrisMask mask;
    mask.set_size({480, 270});
    mask.set_aspect(480.0 / 270.0);
    mask.set_center_uv({0.5, 0.55});
    mask.set_radius(0.5);
    mask.update_drawing();
    // Three parameters were set, but the picture was filled once, when it was drawn.
    EXPECT_EQ(mask.refill_count(), 1u);
    ASSERT_NE(mask.texture(), nullptr);
    const engine::TextureRef first = mask.texture();
    EXPECT_EQ(first->pixel_rgba8(376, 148), 0xf7d474ffu);
    EXPECT_EQ(first->pixel_rgba8(380, 148), 0x122620ffu);
    // A clear cell is zero in all four channels, colour included, not just in alpha.
    EXPECT_EQ(first->pixel_rgba8(240, 148), 0u);
    mask.set_radius(0.5);  // unchanged
    // Asks for a redraw by hand, to show that drawing again does not by itself refill the picture.
    mask.queue_redraw();
    mask.update_drawing();
    EXPECT_EQ(mask.refill_count(), 1u);
    mask.set_radius(0.25);
    mask.update_drawing();
    EXPECT_EQ(mask.refill_count(), 2u);
    EXPECT_EQ(mask.texture(), first);  // the same picture, rewritten
    // The radius is now 0.25 * 270 = 67.5 cells, so column 376, 136.5 from the centre, has gone
    // from rim to cover.
    EXPECT_EQ(first->pixel_rgba8(376, 148), 0x122620ffu);
    mask.set_aspect(600.0 / 270.0);  // a new column count: a new picture
    mask.update_drawing();
    EXPECT_EQ(mask.texture()->width(), 600);
    const auto& cmds = mask.drawing().commands();
    ASSERT_EQ(cmds.size(), 1u);
    // The 600 columns are drawn as one command over the control's own 480 by 270: the column count
    // sets the detail, not the size on the stage.
    EXPECT_EQ(cmds[0].rect, (engine::Rect2{0, 0, 480, 270}));
}

}  // namespace
}  // namespace wendleby
