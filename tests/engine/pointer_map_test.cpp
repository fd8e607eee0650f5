// Platform pointer reports as the engine sees them: finger ids to touch indices, HiDPI motion, the mask of
// held buttons. Driven through the app's SDL translation where a window is not needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/app.hpp"
#include "engine/pointer_map.hpp"

using namespace wendleby::engine;

namespace {

// Steers with the first finger down until that finger lifts, as the workday's touch steering does.
class Steering : public Node {
public:
    Steering() : Node("Steering") {}
    void _unhandled_input(InputEvent& e) override {
        if (e.type == InputType::TOUCH) {
            events.push_back(e);
            if (e.pressed && steering < 0) steering = e.index;
            if (!e.pressed && e.index == steering) steering = -1;
        }
        if (e.type == InputType::DRAG) drags.push_back(e);
        if (e.type == InputType::MOUSE_MOTION) motions.push_back(e);
    }
    int steering = -1;
    std::vector<InputEvent> events, drags, motions;
};

SDL_Event finger(Uint32 type, SDL_FingerID id, float x = 0.5f, float y = 0.5f) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

struct HeadlessApp {
    HeadlessApp() {
        AppConfig c;
        c.headless = true;
        EXPECT_TRUE(app.init(c));
        probe = app.tree().root()->make_child<Steering>();
    }
    void send(const SDL_Event& e) { app.handle_sdl_event(e); }
    App app;
    Steering* probe = nullptr;
};

}  // namespace

TEST(PointerFingers, GrowingFingerIdsGetDistinctIndicesLowestFirst) {
    HeadlessApp h;
    h.send(finger(SDL_FINGERDOWN, 3));
    h.send(finger(SDL_FINGERDOWN, 19));  // 19 & 15 is 3: it used to share finger 3's index
    ASSERT_EQ(h.probe->events.size(), 2u);
    const int i3 = h.probe->events[0].index, i19 = h.probe->events[1].index;
    EXPECT_EQ(i3, 0);
    EXPECT_EQ(i19, 1);
    EXPECT_EQ(h.probe->steering, i3);
    h.send(finger(SDL_FINGERUP, 19));
    EXPECT_EQ(h.probe->events.back().index, i19);
    EXPECT_EQ(h.probe->steering, i3);  // finger 3 still steers
    h.send(finger(SDL_FINGERMOTION, 3));
    ASSERT_EQ(h.probe->drags.size(), 1u);
    EXPECT_EQ(h.probe->drags[0].index, i3);
    // A new finger takes the lowest free index again.
    h.send(finger(SDL_FINGERDOWN, 40));
    EXPECT_EQ(h.probe->events.back().index, 1);
    h.send(finger(SDL_FINGERUP, 3));
    h.send(finger(SDL_FINGERUP, 40));
    EXPECT_EQ(h.app.fingers().held_count(), 0);
}

TEST(PointerFingers, FingersBeyondTheTableAreDroppedFromPressToLift) {
    HeadlessApp h;
    for (int id = 100; id < 117; ++id) h.send(finger(SDL_FINGERDOWN, id));  // 17 fingers
    ASSERT_EQ(h.probe->events.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(h.probe->events[size_t(i)].index, i);
    h.send(finger(SDL_FINGERMOTION, 116));
    h.send(finger(SDL_FINGERUP, 116));
    EXPECT_EQ(h.probe->events.size(), 16u);
    EXPECT_TRUE(h.probe->drags.empty());
    // Lifting one frees its index for the next finger; the dropped one stays unknown.
    h.send(finger(SDL_FINGERUP, 105));
    h.send(finger(SDL_FINGERDOWN, 117));
    EXPECT_EQ(h.probe->events.back().index, 5);

    FingerTable t;
    EXPECT_EQ(t.press(1, 7), 0);
    EXPECT_EQ(t.press(2, 7), 1);  // the same id on another touch device is another finger
    EXPECT_EQ(t.press(1, 7), 0);  // pressed again: the same index
    EXPECT_EQ(t.lift(1, 8), -1);
    EXPECT_EQ(t.lift(1, 7), 0);
    EXPECT_EQ(t.find(2, 7), 1);
}

TEST(PointerMapping, HiDpiMotionMovesLikePositions) {
    StageMapping m;
    m.window_size = {960, 540};   // points
    m.output_size = {1920, 1080};  // pixels: a 2x display
    m.viewport = Rect2(0, 0, 1920, 1080);
    m.stage_size = {480, 270};
    const Vec2 a = m.position({100, 100}), b = m.position({110, 100});
    EXPECT_NEAR(b.x - a.x, 5.0, 1e-9);
    EXPECT_NEAR(m.relative({10, 0}).x, b.x - a.x, 1e-9);
    EXPECT_NEAR(m.relative({0, 10}).y, m.position({100, 110}).y - a.y, 1e-9);
    // Letterboxed on a wider window: the bars move positions, never motion.
    m.window_size = {1200, 540};
    m.output_size = {2400, 1080};
    m.viewport = Rect2(240, 0, 1920, 1080);
    EXPECT_NEAR(m.position({120, 0}).x, 0.0, 1e-9);
    EXPECT_NEAR(m.relative({10, 10}).x, m.position({130, 0}).x - m.position({120, 0}).x, 1e-9);
    EXPECT_NEAR(m.relative({10, 10}).y, 5.0, 1e-9);
}

TEST(PointerMapping, HeldButtonsUseTheEngineBits) {
    struct Case {
        Uint32 sdl;
        int mask;
    };
    const Case cases[] = {
        {SDL_BUTTON_LMASK, 1 << (MOUSE_LEFT - 1)},
        {SDL_BUTTON_RMASK, 1 << 1},
        {SDL_BUTTON_MMASK, 1 << 2},
        {SDL_BUTTON_LMASK | SDL_BUTTON_RMASK | SDL_BUTTON_MMASK, 7},
        {SDL_BUTTON_X1MASK, 0},
    };
    HeadlessApp h;
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = c.sdl;
        e.motion.x = 10;
        e.motion.xrel = 2;
        h.send(e);
        ASSERT_FALSE(h.probe->motions.empty());
        EXPECT_EQ(h.probe->motions.back().button_mask, c.mask) << c.sdl;
        EXPECT_EQ(h.probe->motions.back().relative.x, 2.0);
    }
}
