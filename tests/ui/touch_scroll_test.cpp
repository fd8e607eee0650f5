// Touch scrolling: taps against drags, the click suppression, glides and their ends, scaled stages, what
// is consumed, one finger per scroller, and the arrow marks.
#include <cmath>

#include "ui/ui_testing.hpp"

namespace wendleby::testing {
namespace {

using engine::Button;
using engine::Control;

// A list of 20 entries (20 high, 4 apart: 476 in all) in a 150-high area at stage (100, 50).
struct ListScene : HudApp {
    engine::ScrollArea* area = nullptr;
    std::vector<Button*> entries;
    int fired = 0;
    explicit ListScene(bool tall = true) {
        Control* p = hud->_modal({{90, 40}, {300, 190}}, "", false, "guidebook");
        area = p->make_child<engine::ScrollArea>("List");
        area->set_rect({{10, 10}, {120, 150}});
        auto* list = area->make_child<engine::VBoxContainer>("Entries");
        for (int i = 0; i < (tall ? 20 : 3); ++i) {
            Button* b = hud->_button(list, "条目", {{0, 0}, {100, 20}}, [this] { ++fired; });
            b->set_custom_minimum_size({100, 20});
            entries.push_back(b);
        }
        hud->_bind_touch_scroll(area, entries, p);
        frame();
    }
    Hud::TouchScroller& rec() { return hud->_touch_scrollers.back(); }
    // Sends an event straight to the scroll engine and reports whether it was consumed.
    bool feed(const InputEvent& e) {
        InputEvent g = e;
        g.global_position = e.position;
        return hud->_handle_touch_scroll_input(g);
    }
    engine::Label* up() { return rec().up_ind.get(); }
    engine::Label* down() { return rec().down_ind.get(); }
};

TEST(TouchScroll, ATapPressesTheEntryAndADragDoesNot) {
    ListScene s;
    const Vec2 at{150, 60};
    // Less than 6 units: nothing consumed, the entry fires.
    EXPECT_FALSE(s.feed(InputEvent::touch(at, 0, true)));
    EXPECT_FALSE(s.feed(InputEvent::drag(at + Vec2{0, 5}, {0, 5}, 0)));
    EXPECT_FALSE(s.feed(InputEvent::touch(at + Vec2{0, 5}, 0, false)));
    s.tap(at);
    EXPECT_EQ(s.fired, 1);
    // A mouse drag of 6 units on an entry: consumed from then on, the entry's press dropped.
    s.move(at);
    s.press(at, true);
    EXPECT_TRUE(s.entries[0]->is_pressing());
    s.move(at + Vec2{0, -6});
    EXPECT_FALSE(s.entries[0]->is_pressing());
    EXPECT_TRUE(s.hud->_should_suppress_scroll_click(s.area));
    EXPECT_EQ(s.area->scroll_vertical(), 6);
    s.press(at + Vec2{0, -6}, false);
    EXPECT_EQ(s.fired, 1);
    EXPECT_EQ(s.entries[0]->mouse_filter(), engine::MouseFilter::PASS) << "the entries take presses again";
    // The suppression lasts until 180 ms after the release.
    s.app.step_frames(1, 0.18);
    EXPECT_TRUE(s.hud->_should_suppress_scroll_click(s.area));
    s.app.step_frames(1, 0.002);
    EXPECT_FALSE(s.hud->_should_suppress_scroll_click(s.area));
    EXPECT_FALSE(s.hud->_should_suppress_scroll_click(s.entries[0])) << "no record: false";
}

TEST(TouchScroll, SidewaysDragsAndFittingContentConsumeNothing) {
    {
        ListScene s;
        const Vec2 at{150, 60};
        s.feed(InputEvent::touch(at, 0, true));
        EXPECT_FALSE(s.feed(InputEvent::drag(at + Vec2{40, 3}, {40, 3}, 0)));
        EXPECT_FALSE(s.rec().dragging);
        EXPECT_EQ(s.area->scroll_vertical(), 0);
    }
    {
        ListScene s(false);
        const Vec2 at{150, 60};
        s.feed(InputEvent::touch(at, 0, true));
        EXPECT_FALSE(s.feed(InputEvent::drag(at + Vec2{0, 30}, {0, 30}, 0)));
        EXPECT_FALSE(s.feed(InputEvent::drag(at + Vec2{0, 60}, {0, 30}, 0)));
        EXPECT_FALSE(s.up()->visible());
        EXPECT_FALSE(s.down()->visible());
    }
}

TEST(TouchScroll, AQuickReleaseGlidesAndAPauseStopsDead) {
    for (const double pause : {0.09, 0.091}) {
        ListScene s;
        Vec2 at{150, 150};
        s.feed(InputEvent::touch(at, 0, true));
        for (int i = 0; i < 4; ++i) {
            s.app.step_frames(1, 0.016);
            at.y -= 8;
            s.feed(InputEvent::drag(at, {0, -8}, 0));
        }
        s.app.step_frames(1, pause);
        const double before = s.area->scroll_vertical();
        EXPECT_TRUE(s.feed(InputEvent::touch(at, 0, false))) << "a touch release after a drag is consumed";
        s.frame(5);
        if (pause <= 0.09)
            EXPECT_GT(s.area->scroll_vertical(), before + 5) << pause;
        else
            EXPECT_EQ(s.area->scroll_vertical(), before) << pause;
    }
    // A mouse release after a drag goes on to the controls.
    ListScene s;
    s.feed(InputEvent::mouse_button({150, 150}, engine::MOUSE_LEFT, true));
    s.feed(InputEvent::mouse_motion({150, 130}));
    EXPECT_FALSE(s.feed(InputEvent::mouse_button({150, 130}, engine::MOUSE_LEFT, false)));
    // Mouse events emulated from touches are not the scroller's.
    InputEvent e = InputEvent::mouse_button({150, 150}, engine::MOUSE_LEFT, true);
    e.emulated_from_touch = true;
    s.feed(e);
    EXPECT_EQ(s.rec().active_id, -2);
}

TEST(TouchScroll, GlidesFromTheSpeedCap) {
    // A scroll area moves by whole units, which ends its glide after 22 frames; a text body's offset is
    // unrounded and glides the full 30 frames, about 101 units.
    {
        ListScene s;
        s.rec().vel = 900;
        int frames = 0;
        for (int i = 0; i < 100; ++i) {
            const double before = s.area->scroll_vertical();
            s.frame();
            frames += s.area->scroll_vertical() != before;
        }
        EXPECT_EQ(frames, 22);
    }
    {
        HudApp h;
        Control* p = h.hud->_modal({{90, 40}, {300, 190}}, "", false, "tech_refund");
        auto* body = p->make_child<engine::TextBody>("Detail");
        body->set_rect({{10, 10}, {200, 100}});
        std::string text;
        for (int i = 0; i < 60; ++i) text += "第" + std::to_string(i) + "行\n";
        body->set_text(text);
        h.hud->_bind_touch_scroll(body);
        h.frame();
        h.hud->_touch_scrollers[0].vel = 900;
        int frames = 0;
        for (int i = 0; i < 100; ++i) {
            const double before = body->v_scroll_bar()->value();
            h.frame();
            frames += body->v_scroll_bar()->value() != before;
        }
        EXPECT_EQ(frames, 30);
        EXPECT_NEAR(body->v_scroll_bar()->value(), 101, 1.5);
    }
    // Reaching an end stops at once.
    ListScene s;
    s.area->set_scroll_vertical(320);
    s.rec().vel = 900;
    s.frame();
    s.frame();
    EXPECT_EQ(s.area->scroll_vertical(), 326);
    EXPECT_EQ(s.rec().vel, 0);
}

TEST(TouchScroll, OnAHalfScaleStageFingersTravelInScreenUnits) {
    ListScene s;
    s.hud->overlay_stage->set_scale({0.5, 0.5});
    // The area now stands at (50, 25), 60 by 75 on screen.
    Vec2 at{70, 40};
    s.feed(InputEvent::touch(at, 0, true));
    EXPECT_FALSE(s.feed(InputEvent::drag(at + Vec2{0, -2.9}, {0, -2.9}, 0)));
    EXPECT_TRUE(s.feed(InputEvent::drag(at + Vec2{0, -3}, {0, -0.1}, 0)));
    EXPECT_TRUE(s.rec().dragging);
    const double off = s.area->scroll_vertical();
    EXPECT_TRUE(s.feed(InputEvent::drag(at + Vec2{0, -4}, {0, -1}, 0)));
    EXPECT_EQ(s.area->scroll_vertical(), off + 2);
}

TEST(TouchScroll, ASecondFingerCannotTakeAHeldScroller) {
    ListScene s;
    const Vec2 at{150, 150};
    s.feed(InputEvent::touch(at, 0, true));
    s.feed(InputEvent::touch(at, 1, true));
    EXPECT_EQ(s.rec().active_id, 0);
    EXPECT_FALSE(s.feed(InputEvent::drag(at + Vec2{0, -30}, {0, -30}, 1)));
    EXPECT_EQ(s.area->scroll_vertical(), 0);
    // Lifts and drags of fingers never pressed change nothing.
    EXPECT_FALSE(s.feed(InputEvent::touch(at, 5, false)));
    EXPECT_EQ(s.rec().active_id, 0);
}

TEST(TouchScroll, ArrowsShowWhichWayThereIsMore) {
    ListScene s;
    s.frame();
    const struct {
        double offset;
        bool up, down;
    } cases[] = {{0, false, true}, {2, false, true}, {3, true, true}, {200, true, true}, {324, true, false},
                 {326, true, false}, {323, true, true}};
    for (const auto& c : cases) {
        s.area->set_scroll_vertical(c.offset);
        s.frame();
        EXPECT_EQ(s.up()->visible(), c.up) << c.offset;
        EXPECT_EQ(s.down()->visible(), c.down) << c.offset;
    }
    EXPECT_EQ(s.up()->text(), "▲");
    EXPECT_EQ(s.down()->position(), (Vec2{130 - 16, 160 - 11})) << "the host is the area's parent";
}

}  // namespace
}  // namespace wendleby::testing
