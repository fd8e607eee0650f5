// The info popover: size classes by characters, scrolling, placement, closing by a press that does
// nothing else, and blocking the scrolling of what lies behind it.
#include "ui/ui_testing.hpp"

namespace wendleby::testing {
namespace {

using engine::Button;
using engine::Control;

// The character "字" takes three bytes in UTF-8, so chars(140) is 140 characters but 420 bytes. A
// size class worked out from bytes would put the first case far past the limit.
std::string chars(size_t n, const char* ch = "字") {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += ch;
    return s;
}

// `total` characters in all, `breaks` of them line breaks spread through the text.
std::string with_breaks(size_t total, size_t breaks) {
    std::string s;
    const size_t step = total / (breaks + 1);
    size_t done = 0;
    for (size_t i = 0; i < total; ++i) {
        // total must be greater than breaks, which keeps step at 1 or more for the modulo. Because
        // step is rounded down, done has to cap the count: with_breaks(30, 10) has step 2 and
        // breaks at 2, 4 and so on up to 20, where the multiples of 2 alone would give 14.
        const bool brk = done < breaks && i > 0 && i % step == 0;
        s += brk ? "\n" : "字";
        done += brk;
    }
    return s;
}

// Null when no popover is open. The tests fetch the pointer again at each use, since a new popover
// or a closing press changes it.
Control* bubble(HudApp& h) { return h.hud->popover_panel.get(); }
std::string hint(HudApp& h) { return static_cast<engine::Label*>(bubble(h)->find_child("Hint"))->text(); }

TEST(Popover, SizeClassAndScrollingCountCharacters) {
    // The width class changes between 140 and 141 characters, and line breaks count as well: 30
    // characters over 11 lines are wide and scroll, while 100 over 7 lines are wide without
    // scrolling.
    const struct {
        std::string body;
        // least is content plus 16 for the bubble's own frame: 182 gives 198 and 248 gives 264.
        double content, least;
        bool scrollable;
    } cases[] = {
        {chars(140), 182, 198, false},
        {chars(141), 248, 264, false},
        {chars(300), 248, 264, true},
        {with_breaks(30, 10), 248, 264, true},
        {with_breaks(100, 6), 248, 264, false},
    };
    for (const auto& c : cases) {
        HudApp h;
        h.hud->show_info_popover("金币", c.body, {240, 48});
        ASSERT_NE(bubble(h), nullptr);
        EXPECT_EQ(static_cast<Control*>(bubble(h)->find_child("Content"))->get_combined_minimum_size().x, c.content)
            << c.body.size();
        EXPECT_GE(bubble(h)->size().x, c.least);
        EXPECT_EQ(h.hud->popover_scrollable(), c.scrollable) << c.body.size();
        EXPECT_EQ(hint(h), c.scrollable ? "点击弹窗外关闭 · 可上下滑动" : "点击任意处关闭");
        EXPECT_GE(bubble(h)->size().y, 46);
        EXPECT_LE(bubble(h)->size().y, 224);
        EXPECT_EQ(bubble(h)->find_child("BodyScroll") != nullptr, c.scrollable);
    }
}

TEST(Popover, PlacedBesideTheAnchorWithinTheStage) {
    HudApp h;
    h.hud->show_info_popover("金币", "本局收获的金币。", {360, 48});
    // With room below, the top sits 18 under the anchor: 48 + 18 = 66.
    EXPECT_EQ(bubble(h)->position().y, 66);
    EXPECT_EQ(bubble(h)->position().x, std::round(360 - bubble(h)->size().x / 2));
    h.hud->show_info_popover("金币", "本局收获的金币。", {18, 240});
    // Centred on x 18, a bubble 198 wide would begin at -81, so it is held at 6. This low on the
    // stage it opens above the anchor instead, with a gap of 6.
    EXPECT_EQ(bubble(h)->position().x, 6);
    EXPECT_EQ(bubble(h)->position().y, 240 - bubble(h)->size().y - 6);
    h.hud->show_info_popover("金币", "本局收获的金币。", {470, 10});
    EXPECT_EQ(bubble(h)->position().x + bubble(h)->size().x, 474);
    // Both texts empty: the open popover closes and none opens.
    h.hud->show_info_popover("", "", {100, 100});
    EXPECT_EQ(bubble(h), nullptr);
    EXPECT_FALSE(h.hud->popover_backdrop);
}

// A screen with a button under where the popover opens.
struct Covered : HudApp {
    Button* b = nullptr;
    int fired = 0;
    Covered() {
        Control* p = hud->_modal({{40, 30}, {400, 210}}, "", false, "results");
        // With the panel's corner at {40, 30}, the button covers x 140 to 260 and y 90 to 130, so
        // {200, 110} in the tests is its centre. The handler captures this, so a Covered has to
        // stay where it was built.
        b = hud->_button(p, "开始", {{100, 60}, {120, 40}}, [this] { ++fired; });
        frame();
    }
    void open(const std::string& body = "本局收获的金币。") { hud->show_info_popover("金币", body, {200, 60}); }
};

TEST(Popover, AClosingPressDoesNothingElse) {
    const Vec2 on_button{200, 110};
    for (int order = 0; order < 4; ++order) {
        Covered s;
        s.open();
        switch (order) {
            case 0: s.tap(on_button, 0, false); break;
            case 1: s.tap(on_button, 0, true); break;
            case 2: s.click(on_button); break;
            case 3:
                // A wheel notch arrives as a press and release of a wheel button, so it too closes
                // the popover.
                s.press(on_button, true, engine::WHEEL_DOWN);
                s.press(on_button, false, engine::WHEEL_DOWN);
                break;
        }
        EXPECT_EQ(bubble(s), nullptr) << order;
        EXPECT_EQ(s.fired, 0) << order;
        s.frame();
        s.tap(on_button, 0, order % 2 == 1);
        EXPECT_EQ(s.fired, 1) << "the next tap is the button's: " << order;
    }
    // A press on a narrow bubble closes it too; a press on a scrollable one keeps it.
    Covered s;
    s.open();
    s.click(bubble(s)->position() + Vec2{40, 10});
    EXPECT_EQ(bubble(s), nullptr);
    s.open(chars(300));
    s.tap(bubble(s)->position() + Vec2{40, 30});
    EXPECT_NE(bubble(s), nullptr);
    // The point lies beyond both the bubble and the panel, which ends at {440, 240}.
    s.tap({470, 260});
    EXPECT_EQ(bubble(s), nullptr);
    EXPECT_EQ(s.fired, 0);
}

TEST(Popover, APressBesideALetterboxedStageKeepsIt) {
    Covered s;
    s.tree().set_stage_size({960, 540});
    s.frame();
    s.open();
    s.click({10, 10});
    EXPECT_NE(bubble(s), nullptr);
    s.click({250, 140});
    EXPECT_EQ(bubble(s), nullptr);
}

TEST(Popover, AScreenBuildAndHideModalCloseIt) {
    Covered s;
    s.open();
    // The arguments are those of the constructor, so even a rebuild of the same screen closes the
    // popover.
    s.hud->_modal({{40, 30}, {400, 210}}, "", false, "results");
    EXPECT_EQ(bubble(s), nullptr);
    s.open();
    s.hud->hide_modal();
    EXPECT_EQ(bubble(s), nullptr);
}

TEST(Popover, BlocksTheScrollingOfWhatLiesBehind) {
    HudApp h;
    Control* p = h.hud->_modal({{40, 30}, {400, 210}}, "", false, "guidebook");
    auto* list = p->make_child<engine::ScrollArea>("List");
    list->set_rect({{10, 10}, {380, 190}});
    // 600 of content in a list 190 high leaves 410 to scroll, so an offset of 0 below means the
    // drag was blocked and not that there was no room.
    list->make_child<engine::Spacer>("Tall", Vec2{10, 600});
    h.hud->_bind_touch_scroll(list);
    h.frame();
    // A finger already held on the list when the popover opens cannot scroll it.
    h.hud->hide_info_popover();
    const Vec2 beside{60, 250};
    h.touch(beside, 2, true);
    h.hud->show_info_popover("说明", chars(700), {240, 30});
    auto* own = static_cast<engine::ScrollArea*>(bubble(h)->find_child("BodyScroll"));
    ASSERT_NE(own, nullptr);
    h.drag(beside + Vec2{0, -20}, {0, -20}, 2);
    h.drag(beside + Vec2{0, -40}, {0, -20}, 2);
    EXPECT_EQ(list->scroll_vertical(), 0);
    h.touch(beside + Vec2{0, -40}, 2, false);
    // Over its own area, which lies over the list too, only the popover scrolls.
    const engine::Rect2 r = own->screen_transform().xform_aabb({{0, 0}, own->size()});
    // Finger 3 is a new one and finger 2 has been lifted, so the second gesture does not depend on
    // the first.
    const Vec2 at = r.position + Vec2{20, 100};
    h.touch(at, 3, true);
    h.drag(at + Vec2{0, -10}, {0, -10}, 3);
    h.drag(at + Vec2{0, -30}, {0, -20}, 3);
    EXPECT_GT(own->scroll_vertical(), 0);
    EXPECT_EQ(list->scroll_vertical(), 0);
    EXPECT_NE(bubble(h), nullptr);
}

}  // namespace
}  // namespace wendleby::testing
