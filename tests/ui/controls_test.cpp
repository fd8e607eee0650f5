// The engine's interface controls: pointer filters, when a button fires, focus moves, containers, hover,
// tooltips, wrapped labels, theme fallback and the cancelled touches of a lost focus.
#include <SDL.h>

#include "engine/scroll.hpp"
#include "ui/ui_testing.hpp"

namespace wendleby::testing {
namespace {

using engine::Button;
using engine::Control;
using engine::MouseFilter;

// A control that counts the pointer events it receives and accepts none.
class Recorder : public Control {
  public:
    using Control::Control;
    int presses = 0;
    // Only the pressed half of a click is counted, so a full press and release adds at most one.
    // The event is left unaccepted, which leaves the mouse filter as the one thing deciding
    // whether the parent hears it too.
    void _gui_input(InputEvent& e) override {
        if (e.type == engine::InputType::MOUSE_BUTTON && e.pressed) ++presses;
    }
};

// The click at (15, 15) lies inside both rectangles, the child's running from 10 to 30 on each
// axis, so both controls are candidates for each press. Every case builds its own UiApp, so the
// counts start from zero.
TEST(Controls, MouseFilterDecidesWhetherTheParentHearsAPress) {
    const struct {
        MouseFilter filter;
        int child, parent;
    } cases[] = {{MouseFilter::STOP, 1, 0}, {MouseFilter::PASS, 1, 1}, {MouseFilter::IGNORE, 0, 1}};
    for (const auto& c : cases) {
        UiApp ui;
        auto* parent = ui.root()->make_child<Recorder>("Parent");
        parent->set_rect({{0, 0}, {100, 100}});
        auto* child = parent->make_child<Recorder>("Child");
        child->set_rect({{10, 10}, {20, 20}});
        child->set_mouse_filter(c.filter);
        ui.click({15, 15});
        EXPECT_EQ(child->presses, c.child) << int(c.filter);
        EXPECT_EQ(parent->presses, c.parent) << int(c.filter);
    }
}

// The connected lambda holds `this`, so a scene must stay where it was built: a copy would leave
// the signal counting into the first object. `b` is a plain pointer to a node of the `ui` tree and
// is valid only as long as that tree.
struct ButtonScene {
    UiApp ui;
    Button* b = nullptr;
    int fired = 0;
    ButtonScene() {
        b = ui.root()->make_child<Button>("B", "确定");
        b->set_rect({{100, 100}, {60, 20}});
        b->pressed.connect([this] { ++fired; });
    }
};

// Each case replays its steps on a fresh scene and compares the total number of fires at the end.
// The last two cases belong together: disabling in mid-press drops that press for good, so the
// first release gives 0, yet the button is not left stuck, and the next press and release inside
// bring the total to 1.
TEST(Controls, AButtonFiresOnlyWhenAPressEndsInsideIt) {
    const Vec2 in{120, 110}, out{300, 200};
    enum Step { DOWN_IN, UP_IN, UP_OUT, MOVE_OUT, MOVE_IN, DISABLE, ENABLE, CANCEL };
    const struct {
        const char* name;
        std::vector<Step> steps;
        int fires;
    } cases[] = {
        {"release inside", {DOWN_IN, UP_IN}, 1},
        {"release outside", {DOWN_IN, MOVE_OUT, UP_OUT}, 0},
        {"out and back in", {DOWN_IN, MOVE_OUT, MOVE_IN, UP_IN}, 1},
        {"disabled at the press", {DISABLE, DOWN_IN, ENABLE, UP_IN}, 0},
        {"cancel_press", {DOWN_IN, CANCEL, UP_IN}, 0},
        {"disabled mid-press", {DOWN_IN, DISABLE, ENABLE, UP_IN}, 0},
        {"disabled and enabled, then a new press", {DOWN_IN, DISABLE, ENABLE, UP_IN, DOWN_IN, UP_IN}, 1},
    };
    for (const auto& c : cases) {
        ButtonScene s;
        for (Step st : c.steps) {
            switch (st) {
                // The pointer is moved onto the button before the press, as a real mouse would be,
                // so hover and press agree on the position.
                case DOWN_IN: s.ui.move(in); s.ui.press(in, true); break;
                case UP_IN: s.ui.press(in, false); break;
                case UP_OUT: s.ui.press(out, false); break;
                case MOVE_OUT: s.ui.move(out); break;
                case MOVE_IN: s.ui.move(in); break;
                case DISABLE: s.b->set_disabled(true); break;
                case ENABLE: s.b->set_disabled(false); break;
                case CANCEL: s.b->cancel_press(); break;
            }
        }
        EXPECT_EQ(s.fired, c.fires) << c.name;
    }
}

TEST(Controls, AcceptFiresTheFocusedButtonAndATapFiresOnce) {
    ButtonScene s;
    s.b->grab_focus();
    s.ui.key(SDLK_RETURN);
    EXPECT_EQ(s.fired, 1);
    // The count is still 1 from the key before, so a repeat that fired would show as 2.
    s.ui.key(SDLK_RETURN, /*echo=*/true);
    EXPECT_EQ(s.fired, 1) << "a key repeat changes nothing";
    s.ui.tap({120, 110}, 0, false);
    EXPECT_EQ(s.fired, 2);
    s.ui.tap({120, 110}, 1, true);
    EXPECT_EQ(s.fired, 3);
    // A bare touch (no twin) presses nothing.
    s.ui.touch({120, 110}, 2, true);
    s.ui.touch({120, 110}, 2, false);
    EXPECT_EQ(s.fired, 3);
}

// The handler replaces the very button whose signal is being emitted, so the old one may only be
// queued for deletion, not destroyed on the spot. Old and new share the name "Again", and the
// lookup right after the click has to return the live one.
TEST(Controls, AHandlerThatRebuildsItsOwnScreenFindsTheNewNodeThatFrame) {
    UiApp ui;
    auto* screen = ui.root()->make_child<Control>("Screen");
    screen->set_mouse_filter(MouseFilter::IGNORE);
    int builds = 0;
    std::function<void()> build = [&] {
        ++builds;
        // Counting down with the test before the decrement visits the last child first and ends
        // cleanly when there are no children, where an unsigned index compared with >= 0 would
        // never end.
        for (size_t i = screen->child_count(); i-- > 0;) screen->child(i)->queue_free();
        auto* b = screen->make_child<Button>("Again", "再来");
        b->set_rect({{10, 10}, {60, 20}});
        b->pressed.connect([&] { build(); });
    };
    build();
    ui.click({20, 20});
    EXPECT_EQ(builds, 2);
    auto* found = dynamic_cast<Button*>(screen->find_child("Again"));
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(found->is_queued_for_deletion());
    ui.frame();
    ui.click({20, 20});
    EXPECT_EQ(builds, 3);
}

// One grid serves the whole test, so each step starts from the focus the step before left behind;
// inserting or reordering a key changes what the later lines expect.
TEST(Controls, FocusMovesOnAGridByNeighboursGeometryAndTabOrder) {
    UiApp ui;
    Button* grid[2][3];
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // Buttons are created row by row, which is also their tab order: grid[0][0] comes
            // first and grid[1][2] last.
            grid[r][c] = ui.root()->make_child<Button>("B" + std::to_string(r) + std::to_string(c));
            grid[r][c]->set_rect({{20.0 + c * 80, 20.0 + r * 40}, {60, 24}});
        }
    // Geometric: right, down, left, up from the top-left.
    grid[0][0]->grab_focus();
    ui.key(SDLK_RIGHT);
    EXPECT_EQ(ui.tree().focus_owner(), grid[0][1]);
    ui.key(SDLK_DOWN);
    EXPECT_EQ(ui.tree().focus_owner(), grid[1][1]);
    ui.key(SDLK_LEFT);
    EXPECT_EQ(ui.tree().focus_owner(), grid[1][0]);
    ui.key(SDLK_UP);
    EXPECT_EQ(ui.tree().focus_owner(), grid[0][0]);
    ui.key(SDLK_UP);
    EXPECT_EQ(ui.tree().focus_owner(), grid[0][0]) << "nothing above: the focus stays";
    // A set neighbour wins over geometry.
    grid[0][0]->set_focus_neighbor(engine::SIDE_RIGHT, grid[1][2]);
    // By geometry alone this key would go to grid[0][1], as it did at the start of the test.
    ui.key(SDLK_RIGHT);
    EXPECT_EQ(ui.tree().focus_owner(), grid[1][2]);
    // Tab follows the tree order and wraps; Shift+Tab goes back.
    ui.key(SDLK_TAB);
    // grid[1][2] is the last button in the tree, so Tab wraps round to the first.
    EXPECT_EQ(ui.tree().focus_owner(), grid[0][0]);
    ui.key(SDLK_TAB, false, KMOD_LSHIFT);
    EXPECT_EQ(ui.tree().focus_owner(), grid[1][2]);
    // An explicit next control beats the tree order, which would wrap to grid[0][0] again.
    grid[1][2]->set_focus_next(grid[0][2]);
    ui.key(SDLK_TAB);
    EXPECT_EQ(ui.tree().focus_owner(), grid[0][2]);
}

// A node that sees every key that no control took.
class Unhandled : public engine::Node {
  public:
    using Node::Node;
    int keys = 0;
    void _unhandled_input(InputEvent& e) override {
        if (e.type == engine::InputType::KEY && e.pressed) ++keys;
    }
};

TEST(Controls, HidingOrUnfocusingReleasesTheFocusAndKeysFallThrough) {
    UiApp ui;
    auto* sink = ui.root()->make_child<Unhandled>("Sink");
    auto* screen = ui.root()->make_child<Control>("Screen");
    auto* a = screen->make_child<Button>("A");
    a->set_rect({{0, 0}, {40, 20}});
    auto* b = ui.root()->make_child<Button>("B");
    b->set_rect({{100, 0}, {40, 20}});
    a->grab_focus();
    // Nothing lies below A, so the focus has nowhere to go, and still the key must not reach the
    // sink.
    ui.key(SDLK_DOWN);
    EXPECT_EQ(sink->keys, 0) << "a navigation key with a focus owner is handled";
    // The parent is hidden, not the focused button itself, so the release has to work through an
    // ancestor.
    screen->hide();
    EXPECT_EQ(ui.tree().focus_owner(), nullptr);
    ui.key(SDLK_RIGHT);
    EXPECT_EQ(sink->keys, 1) << "with no focus owner the keys reach the unhandled path";
    b->grab_focus();
    b->set_focus_mode(engine::FocusMode::NONE);
    EXPECT_EQ(ui.tree().focus_owner(), nullptr);
}

// No frame is stepped between the changes and the checks, so sizes and positions must be up to
// date as soon as they are read. The two gaps take 12 of the 180 pixels, leaving 168, or 56 for
// each button; the buttons then start at 0, 62 and 124.
TEST(Controls, ThreeExpandingButtonsShareARow) {
    UiApp ui;
    auto* row = ui.root()->make_child<engine::HBoxContainer>("Row");
    row->add_theme_constant_override("separation", 6);
    row->set_size({180, 24});
    Button* bs[3];
    // The reference to the pointer lets the loop fill the array itself rather than a copy of each
    // element.
    for (auto*& b : bs) {
        b = row->make_child<Button>("B", "好");
        b->set_size_flags_horizontal(engine::SIZE_EXPAND_FILL);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(bs[i]->size().x, 56) << i;
        EXPECT_DOUBLE_EQ(bs[i]->position().x, i * 62.0) << i;
        EXPECT_DOUBLE_EQ(bs[i]->size().y, 24) << i;
    }
    // A column sums its children and separations.
    auto* col = ui.root()->make_child<engine::VBoxContainer>("Col");
    col->add_theme_constant_override("separation", 2);
    for (int i = 0; i < 3; ++i) col->make_child<engine::Spacer>("S", Vec2{10, 10})->set_size_flags_vertical(0);
    // Three heights of 10 and two separations of 2 give 34; no separation follows the last child.
    EXPECT_DOUBLE_EQ(col->get_combined_minimum_size().y, 34);
}

TEST(Controls, AWrappedLabelsHeightFollowsItsWidth) {
    UiApp ui;
    // Replacing the character at index 20 leaves two words, of 20 and 19 letters.
    auto* l = ui.root()->make_child<engine::Label>("L", std::string(40, 'x').replace(20, 1, " "));
    l->set_autowrap(true);
    l->set_size({1000, 0});
    const double one = l->get_combined_minimum_size().y;
    l->set_size({60, 0});
    // A break at the single space would give just two lines, about twice the height, so the narrow
    // width must also split the long words.
    EXPECT_GT(l->get_combined_minimum_size().y, one * 2);
    EXPECT_EQ(l->mouse_filter(), MouseFilter::IGNORE);
    auto* plain = ui.root()->make_child<engine::Label>("P", "牧场");
    EXPECT_GT(plain->get_combined_minimum_size().x, 0);
}

TEST(Controls, HoverEntersAndExitsAndATooltipFollowsTheMouseOnly) {
    UiApp ui;
    auto* a = ui.root()->make_child<Button>("A", "甲");
    // The button sits near the bottom right of the 480 by 270 stage on purpose: the pointer's y of
    // 260 plus the offset of 14 is 274, already past the edge, so the tooltip has to be clamped.
    a->set_rect({{440, 240}, {40, 30}});
    a->set_tooltip("提示");
    int entered = 0, exited = 0;
    a->mouse_entered.connect([&] { ++entered; });
    a->mouse_exited.connect([&] { ++exited; });
    ui.move({460, 260});
    EXPECT_TRUE(a->is_hovered());
    EXPECT_EQ(entered, 1);
    ui.frame(29);
    // Before the delay has passed the popup may be absent or merely hidden; both are accepted.
    EXPECT_TRUE(!ui.tree().tooltip_popup() || !ui.tree().tooltip_popup()->visible()) << "before 0.5 s";
    ui.frame(1);
    Control* tip = ui.tree().tooltip_popup();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->visible());
    // At the pointer + (8, 14), clamped into the stage.
    EXPECT_LE(tip->position().x + tip->size().x, 480);
    EXPECT_LE(tip->position().y + tip->size().y, 270);
    ui.press({460, 260}, true);
    EXPECT_FALSE(tip->visible()) << "hidden on press";
    ui.press({460, 260}, false);
    ui.move({10, 10});
    EXPECT_EQ(exited, 1);
    // Near the top left the offset shows unclamped.
    auto* b = ui.root()->make_child<Button>("B", "乙");
    b->set_rect({{0, 0}, {40, 30}});
    b->set_tooltip("提示");
    ui.move({20, 20});
    ui.frame(31);
    // The offset is added to the pointer: 20 + 8 = 28 and 20 + 14 = 34. `tip` is still the pointer
    // fetched for the first button, so one popup node must serve both.
    EXPECT_EQ(tip->position(), (Vec2{28, 34}));
    // Emulated motion (a finger) never shows one.
    ui.move({300, 200});
    ui.frame();
    ui.move({20, 20}, /*emulated=*/true);
    // Forty frames are well past the wait that brought the tooltip up for the mouse, so a hidden
    // popup here is not just a late one.
    ui.frame(40);
    EXPECT_FALSE(tip->visible());
}

// "Big" defines a size but no colour, so the size 20 is its own while the colour comes from
// "Button". The theme is set on the holder, so the button finds it through its parent, and a local
// override then beats both.
TEST(Controls, AVariationFallsBackToItsBaseItemByItem) {
    UiApp ui;
    auto theme = std::make_shared<engine::Theme>();
    theme->set_type_variation("Big", "Button");
    theme->set_font_size("font_size", "Button", 12);
    theme->set_color("font_color", "Button", engine::Color::hex("112233"));
    theme->set_font_size("font_size", "Big", 20);
    auto* holder = ui.root()->make_child<Control>("Holder");
    holder->set_theme(theme);
    auto* b = holder->make_child<Button>("B");
    b->set_theme_type_variation("Big");
    EXPECT_EQ(b->font_size(), 20);
    EXPECT_EQ(b->get_theme_color("font_color").to_hex(), "112233");
    b->add_theme_font_size_override("font_size", 9);
    EXPECT_EQ(b->font_size(), 9);
}

TEST(Controls, AScrollAreaReportsItsRangeAndClampsItsOffset) {
    UiApp ui;
    auto* area = ui.root()->make_child<engine::ScrollArea>("Area");
    area->set_size({100, 50});
    auto* content = area->make_child<engine::Spacer>("Content", Vec2{10, 200});
    // The maximum is the full content height, not the furthest offset. That offset is the maximum
    // less the page, 200 - 50 = 150, which is where the request for 400 ends up.
    EXPECT_DOUBLE_EQ(area->v_scroll_bar()->max_value(), 200);
    EXPECT_DOUBLE_EQ(area->v_scroll_bar()->page(), 50);
    EXPECT_TRUE(area->v_scroll_bar()->visible());
    area->set_scroll_vertical(400);
    EXPECT_DOUBLE_EQ(area->scroll_vertical(), 150);
    EXPECT_DOUBLE_EQ(content->position().y, -150);
    area->set_scroll_vertical(10.4);
    // Offsets are kept on whole pixels, so 10.4 becomes 10.
    EXPECT_DOUBLE_EQ(area->scroll_vertical(), 10);
    // Content of 20 fits the view of 50, so the bar goes and the offset of 10 must return to 0.
    content->set_custom_minimum_size({10, 20});
    EXPECT_FALSE(area->v_scroll_bar()->visible());
    EXPECT_DOUBLE_EQ(area->scroll_vertical(), 0);
}

// A node that records the touches reaching the tree.
class TouchLog : public engine::Node {
  public:
    using Node::Node;
    std::vector<InputEvent> events;
    void _input(InputEvent& e) override {
        // The event is stored by value, so the checks see it as it was on arrival.
        if (e.type == engine::InputType::TOUCH) events.push_back(e);
    }
};

// The window event carries no finger data, so the index and position of the release must come from
// what was remembered at the press.
TEST(Controls, LosingFocusLiftsEveryHeldFingerAsACancelledRelease) {
    UiApp ui;
    auto* log = ui.root()->make_child<TouchLog>("Log");
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    ui.app.handle_sdl_event(e);
    ASSERT_EQ(log->events.size(), 1u);
    SDL_Event f{};
    f.type = SDL_WINDOWEVENT;
    f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ui.app.handle_sdl_event(f);
    ASSERT_EQ(log->events.size(), 2u);
    EXPECT_FALSE(log->events[1].pressed);
    EXPECT_TRUE(log->events[1].canceled);
    EXPECT_EQ(log->events[1].index, log->events[0].index);
    EXPECT_EQ(log->events[1].position, log->events[0].position);
    // Forgotten: a second loss sends nothing more.
    ui.app.handle_sdl_event(f);
    EXPECT_EQ(log->events.size(), 2u);
}

TEST(Controls, FingersTakeTheLowestFreeIndexUntilTheyLift) {
    UiApp ui;
    auto* log = ui.root()->make_child<TouchLog>("Log");
    auto finger = [&](Uint32 type, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = 0.25f;
        e.tfinger.y = 0.5f;
        ui.app.handle_sdl_event(e);
    };
    // Ids 3 and 19 would share an index under a bit mask; here they take 0 and 1.
    finger(SDL_FINGERDOWN, 3);
    finger(SDL_FINGERDOWN, 19);
    finger(SDL_FINGERUP, 3);
    finger(SDL_FINGERDOWN, 40);  // the freed 0 again
    finger(SDL_FINGERUP, 77);    // never pressed: nothing
    finger(SDL_FINGERMOTION, 78);
    // Six calls leave four events, since fingers 77 and 78 were never down.
    ASSERT_EQ(log->events.size(), 4u);
    // Each pair is the index and whether it is a press. Finger 3 takes 0 and 19 takes 1; 3 lifts
    // from 0, and 40 takes 0 while 19 keeps 1.
    const int want[][2] = {{0, 1}, {1, 1}, {0, 0}, {0, 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log->events[i].index, want[i][0]) << i;
        EXPECT_EQ(log->events[i].pressed, want[i][1] == 1) << i;
    }
}

}  // namespace
}  // namespace wendleby::testing
