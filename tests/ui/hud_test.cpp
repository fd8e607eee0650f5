// The HUD frame and its kit: the safe layout, the skin's faces, the box builders, ribbons, the modal frame
// (refresh or full build, background, dimmer, pop-in, draw order over the backdrop), `hide_modal`, the
// short number format and the tool icons.
#include <algorithm>

#include "data/short_number.hpp"
#include "engine/text.hpp"
#include "harvest/combat.hpp"
#include "ui/fake_backdrop.hpp"
#include "ui/ui_testing.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby::testing {
namespace {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Rect2;

// The scale is the smaller of width / 480 and height / 270 of the space inside the insets, but at
// most 1. The origin centres the stage in the whole window, is rounded to whole pixels and is then
// moved clear of the insets.
TEST(HudLayout, TheStageFitsTheWindowAndTheSafeArea) {
    const struct {
        Vec2 window;
        // In the order left, top, right, bottom.
        std::array<double, 4> insets;
        // In the third row 270 - 30 = 240 is left in height, hence 240 / 270. In the fourth the
        // width decides: 300 / 480 = 0.625.
        double scale;
        // In the second row centring gives (600 - 480) / 2 = 60, which the left inset pushes to
        // 90. In the fourth, y is (200 - 168.75) / 2 = 15.625, rounded to 16.
        Vec2 origin;
    } cases[] = {
        {{960, 540}, {0, 0, 0, 0}, 1.0, {240, 135}},
        {{600, 270}, {90, 0, 0, 0}, 1.0, {90, 0}},
        {{480, 270}, {0, 30, 0, 0}, 240.0 / 270.0, {27, 30}},
        {{300, 200}, {0, 0, 0, 0}, 0.625, {0, 16}},
        {{480, 270}, {0, 0, 400, 0}, 0.25, {0, 101}},          // the available size never drops below 120
    };
    for (const auto& c : cases) {
        HudApp h;
        h.hud->apply_safe_layout(c.insets, c.window);
        EXPECT_NEAR(h.hud->stage_scale, c.scale, 1e-9) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(h.hud->stage_origin, c.origin) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(h.hud->run_hud->position(), c.origin);
        // The toast stage has to carry the same scale as the rest of the layout.
        EXPECT_EQ(h.hud->toast_stage->scale(), (Vec2{c.scale, c.scale}));
    }
    // A window reported as 0 by 0 is laid out as 480 by 270.
    HudApp h;
    h.hud->set_size({0, 0});
    h.hud->apply_safe_layout();
    EXPECT_EQ(h.hud->stage_scale, 1.0);
    EXPECT_EQ(h.hud->stage_origin, (Vec2{0, 0}));
}

TEST(HudLayout, DeviceInsetsApplyOnlyOnAHandheldWithASafeArea) {
    HudApp h;
    Hud::DeviceScreen screen{true, false, {1920, 1080}, {{180, 0}, {1740, 1080}}};
    // Captures by reference, so the changes made to `screen` below reach the next layout without
    // setting the function again.
    h.hud->device_screen = [&] { return screen; };
    // Without explicit insets the layout asks the device for them; the window size is still given
    // by hand.
    h.hud->apply_safe_layout(std::nullopt, Vec2{600, 270});
    EXPECT_EQ(h.hud->safe_insets, (std::array<double, 4>{0, 0, 0, 0})) << "a desktop applies no insets";
    EXPECT_EQ(h.hud->stage_origin, (Vec2{60, 0}));
    screen.handheld = true;
    h.hud->apply_safe_layout(std::nullopt, Vec2{600, 270});
    // The safe area starts 180 pixels into a screen 1920 wide; in window units that is 180 * 600 /
    // 1920 = 56.25.
    EXPECT_NEAR(h.hud->safe_insets[0], 56.25, 1e-9);
    // Unchanged, because the centred origin of 60 already clears an inset of 56.25.
    EXPECT_EQ(h.hud->stage_origin, (Vec2{60, 0}));
    screen.has_display = false;
    h.hud->apply_safe_layout(std::nullopt, Vec2{600, 270});
    EXPECT_EQ(h.hud->safe_insets[0], 0.0);
    // The platform's own answer here: no safe area, so no insets.
    HudApp plain;
    EXPECT_EQ(plain.hud->_device_insets({600, 270}), (std::array<double, 4>{0, 0, 0, 0}));
}

// The modal is opened before the size changes, so this covers moving existing nodes. The stage is
// centred again, while the background and its dimmer stretch over the whole window.
TEST(HudLayout, AStageSizeChangeMovesAnOpenScreen) {
    HudApp h;
    h.hud->_modal({{90, 40}, {300, 190}}, "游戏已暂停", false, "pause");
    h.tree().set_stage_size({960, 540});
    h.frame();
    EXPECT_EQ(h.hud->size(), (Vec2{960, 540}));
    EXPECT_EQ(h.hud->overlay_stage->position(), (Vec2{240, 135}));
    EXPECT_EQ(h.hud->overlay_bg->size(), (Vec2{960, 540}));
    EXPECT_EQ(h.hud->overlay_bg->find_child("Dimmer")->as_canvas_item() != nullptr, true);
    EXPECT_EQ(static_cast<Control*>(h.hud->overlay_bg->find_child("Dimmer"))->size(), (Vec2{960, 540}));
}

// A pad sets the left and right margins, and half of it the top and bottom. A pressed box moves
// one pixel from the bottom margin to the top, never going below 0. Without a pad the box keeps
// its own margins.
TEST(HudKit, PadAndSinkGiveTheInnerMargins) {
    auto m = [](const engine::StyleBox& s) {
        return std::array<double, 4>{s.margin_left(), s.margin_top(), s.margin_right(), s.margin_bottom()};
    };
    // A pad of 2 gives 1 above and below; pressed, that becomes 2 above and 0 below.
    EXPECT_EQ(m(*Hud::_nine_pressed(Hud::TEX_PANEL_WOOD, 4, Color::white(), 2)), (std::array<double, 4>{2, 2, 2, 0}));
    EXPECT_EQ(m(*Hud::_nine_pressed(Hud::TEX_PANEL_WOOD, 4, Color::white(), 3)),
              (std::array<double, 4>{3, 2.5, 3, 0.5}));
    EXPECT_EQ(m(*Hud::_nine(Hud::TEX_PANEL_PAPER, 4, Color::white(), 3)), (std::array<double, 4>{3, 1.5, 3, 1.5}));
    EXPECT_EQ(m(*Hud::_flat(Color::white(), Color::white(), 2, 1, 0)), (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(m(*Hud::_flat(Color::white(), Color::white(), 2, 1)), (std::array<double, 4>{1, 1, 1, 1}));
    EXPECT_EQ(m(*Hud::_nine(Hud::TEX_PANEL_MODAL, 9)), (std::array<double, 4>{9, 9, 9, 9}));
    // The bottom margin would be 0 - 1 here and stays at 0, while the top still gets its pixel.
    EXPECT_EQ(m(*Hud::_flat_pressed(Color::white(), Color::white(), 2, 1, 0)), (std::array<double, 4>{0, 1, 0, 0}));
    // A missing picture draws nothing and still lays out by its cut margins.
    auto missing = Hud::_nine("assets/ui/no_such_picture.png", 5);
    engine::Canvas canvas;
    missing->draw(canvas, {{0, 0}, {40, 20}});
    EXPECT_TRUE(canvas.commands().empty());
    EXPECT_EQ(missing->margin_top(), 5);
}

// A picture shown at a size that is no whole multiple of its own uses a copy drawn for that size,
// if there is one. The texture's width tells which file was taken.
TEST(HudKit, PicturesShownBetweenWholeMultiplesUseTheirSizedCopies) {
    HudApp h;
    Control* at = h.hud->toast_stage.get();
    const struct {
        std::string_view image;
        double shown;
        int width;
        bool copy;
    } cases[] = {
        {Hud::COIN, 14, 14, true},          {Hud::COIN, 16, 16, false},  {Hud::COIN, 32, 16, false},
        {Hud::CORE_ICONS[11], 14, 14, true}, {Hud::TEX_MEDAL_FRAME, 18, 18, true},
        {Hud::WHEAT_ICON, 12, 16, false},  // no copy drawn for 12: the original, scaled
    };
    for (const auto& c : cases) {
        engine::TextureRect* t = h.hud->_icon(at, c.image, {{0, 0}, {c.shown, c.shown}});
        ASSERT_NE(t->texture(), nullptr) << c.image;
        EXPECT_EQ(t->texture()->width(), c.width) << c.image << " at " << c.shown;
        // A copy already has the shown size and is placed unscaled; an original is stretched to
        // the rectangle.
        EXPECT_EQ(t->stretch() == engine::TextureRect::Stretch::KEEP_CENTERED, c.copy) << c.image << " at " << c.shown;
    }
    // The size shown goes into the file name before the extension; where no such file exists, the
    // path comes back unchanged.
    EXPECT_EQ(Hud::_sized_variant(Hud::TEX_MEDAL_FRAME, 20, 18), "assets/ui/medal_frame_18.png");
    EXPECT_EQ(Hud::_sized_variant(Hud::COIN, 16, 15), Hud::COIN) << "no such copy";
    // A missing picture lays out as its rectangle and draws nothing.
    engine::TextureRect* none = h.hud->_icon(at, "assets/icons/no_such_icon.png", {{0, 0}, {14, 14}});
    EXPECT_EQ(none->texture(), nullptr);
    EXPECT_EQ(none->size(), (Vec2{14, 14}));
}

// One button of a given variation, covering x 100 to 180 and y 100 to 122, so the tests' pointer
// position of 120, 110 lies on it. `b` belongs to the tree of `h` and lives no longer than that.
struct SkinButton {
    HudApp h;
    Button* b;
    explicit SkinButton(std::string_view variation) {
        b = h.hud->_button(h.hud->toast_stage.get(), "按钮", {{100, 100}, {80, 22}}, nullptr, variation);
    }
    // Brings the drawing up to date first, as the commands could otherwise still show the state
    // before the last move or press. It then looks for the colour in all of them.
    bool draws_colour(const char* hex) {
        b->update_drawing();
        for (const auto& c : b->drawing().commands())
            if (c.color.to_hex() == hex) return true;
        return false;
    }
    // The tint of the button's face, taken as the first picture or rectangle drawn; a focus frame
    // comes later in the list. With neither present it returns a default colour.
    Color first_tint() {
        b->update_drawing();
        for (const auto& c : b->drawing().commands())
            if (c.kind == engine::DrawKind::TEXTURE || c.kind == engine::DrawKind::RECT) return c.color;
        return {};
    }
};

TEST(HudSkin, ButtonFacesAndCaptionsFollowTheVariations) {
    {
        SkinButton s("ToolSlotButton");
        EXPECT_EQ(s.b->font_color().to_hex(), Hud::INK.to_hex());
        EXPECT_EQ(s.b->font_size(), 12);
        // Compared with the alpha included, since the disabled icon is meant to be partly
        // transparent.
        EXPECT_EQ(s.b->get_theme_color("icon_disabled_color").to_rgba8888(), Color::hex("8c948c73").to_rgba8888());
    }
    {
        // Focused and hovered: the hover face with the gold frame drawn over it.
        SkinButton s("SecondaryButton");
        s.b->grab_focus();
        s.h.move({120, 110});
        EXPECT_EQ(s.b->draw_mode(), Button::DrawMode::HOVER);
        EXPECT_EQ(s.first_tint().to_hex(), "558c72");
        const auto& cmds = s.b->drawing().commands();
        ASSERT_FALSE(cmds.empty());
        // The last command drawn is the focus frame, so it lies over the hover face.
        EXPECT_EQ(cmds.back().kind, engine::DrawKind::RECT);
        EXPECT_EQ(cmds.back().color.to_hex(), "f8e39a");
        // The pointer is still on the button, so this shows that the disabled state wins over
        // hovering.
        s.b->set_disabled(true);
        EXPECT_EQ(s.b->draw_mode(), Button::DrawMode::DISABLED) << "disabled never hovers";
        EXPECT_EQ(s.first_tint().to_hex(), "6b786d");
    }
    {
        SkinButton s("DangerGhostButton");
        EXPECT_EQ(s.b->font_size(), 10);
        EXPECT_EQ(s.b->font_color().to_hex(), Hud::DANGER_INK.to_hex());
        s.h.move({120, 110});
        EXPECT_EQ(s.b->font_color().to_hex(), Hud::PAPER.to_hex());
        s.h.press({120, 110}, true);
        EXPECT_EQ(s.b->draw_mode(), Button::DrawMode::PRESSED);
        EXPECT_EQ(s.b->font_color().to_hex(), Hud::PAPER.to_hex());
        EXPECT_TRUE(s.draws_colour("963d33"));
    }
    {
        // The pressed caption sits one pixel lower; plain button and a pad-3 variation alike.
        for (std::string_view v : {"", "PrimaryButton"}) {
            SkinButton s(v);
            const double up = s.b->text_baseline().y;
            s.h.move({120, 110});
            s.h.press({120, 110}, true);
            // Follows from the pressed box's margins: one more above and one less below move the
            // centred caption down by one.
            EXPECT_EQ(s.b->text_baseline().y, up + 1) << v;
        }
    }
    {
        // A toggled-on tool slot shows its pressed face (gold paper).
        SkinButton s("ToolSlotButton");
        s.b->set_toggle_mode(true);
        // Sets the state without the signal, so the face changes although nothing was clicked.
        s.b->set_pressed_no_signal(true);
        EXPECT_EQ(s.first_tint().to_hex(), "f7d474");
    }
}

TEST(HudSkin, TextAtTwelveHasHardPixels) {
    engine::TextEngine& te = engine::text_engine();
    const engine::ShapedLine line = te.shape("牧场设置 Ranch", 12);
    ASSERT_FALSE(line.quads.empty());
    int ink = 0;
    for (const auto& q : line.quads)
        for (int y = q.src.y; y < q.src.y + q.src.h; ++y)
            for (int x = q.src.x; x < q.src.x + q.src.w; ++x) {
                const int a = te.atlas_alpha(q.page, x, y);
                // Each atlas pixel must be fully clear or fully inked; a value in between would
                // mean smoothed edges.
                EXPECT_TRUE(a == 0 || a == 255) << a;
                ink += a == 255;
            }
    // Guards against an empty pass: glyphs that were all clear would satisfy the check above.
    EXPECT_GT(ink, 40);
}

// The width is 48 plus 16 per character, at least 118 and at most the bounds less 40. Characters
// are counted, not bytes: a Chinese character takes three bytes in UTF-8 and still adds 16.
TEST(HudKit, RibbonWidthsCountCharacters) {
    const struct {
        const char* title;
        double bounds, width;
    } cases[] = {{"游戏已暂停", 360, 128},
                 {"牧场设置", 360, 118},
                 {"删除存档 2？", 360, 160},
                 {"TapTap 游玩认证", 400, 224},
                 {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十", 304, 264},
                 {"牧场设置", 100, 60}};
    // Four characters give 112 and are raised to 118; forty give 688 and are cut to 304 - 40 =
    // 264. In bounds of 100 the upper limit of 60 wins over the minimum.
    for (const auto& c : cases) EXPECT_EQ(Hud::_ribbon_width(c.title, c.bounds), c.width) << c.title;
    HudApp h;
    Control* p = h.hud->_modal({{88, 40}, {304, 180}}, "游戏已暂停");
    Control* ribbon = static_cast<Control*>(p->find_child("Ribbon"));
    ASSERT_NE(ribbon, nullptr);
    // Centred on the panel, (304 - 128) / 2 = 88, and reaching 10 above its top edge.
    EXPECT_EQ(ribbon->position(), (Vec2{88, -10}));
    EXPECT_EQ(ribbon->size(), (Vec2{128, 24}));
    // An empty title adds no ribbon.
    p = h.hud->_modal({{88, 40}, {304, 180}});
    EXPECT_EQ(p->find_child("Ribbon"), nullptr);
}

// A HUD whose backdrops are fakes that record how they were made. `open` keeps the rectangle and
// title fixed, so that only the key and the origin vary between calls. With `instant` false the
// pop-in runs over frames and can be seen in progress.
struct ModalScene : HudApp {
    std::vector<FakeBackdrop::Made> log;
    explicit ModalScene(bool instant = true) : HudApp(instant) {
        hud->backdrop_factory = FakeBackdrop::factory(log);
    }
    Control* open(std::string_view key, bool from_title) {
        return hud->_modal({{90, 40}, {300, 190}}, "游戏已暂停", from_title, key);
    }
    Control* dimmer() const { return static_cast<Control*>(hud->overlay_bg->find_child("Dimmer")); }
};

// A modal is refreshed in place only if its key is not empty, key and origin match the open one,
// and the overlay stage is still there. Each other row breaks one of these conditions and must get
// a full build.
TEST(HudModal, RefreshOrFullBuild) {
    enum Before { SAME, OTHER_ORIGIN, EMPTY_KEY, HIDDEN, NO_STAGE };
    const struct {
        const char* name;
        Before before;
        bool refresh;
    } cases[] = {{"same key and origin", SAME, true},
                 {"the other origin", OTHER_ORIGIN, false},
                 {"an empty key", EMPTY_KEY, false},
                 {"cleared by hide_modal", HIDDEN, false},
                 {"no OverlayStage", NO_STAGE, false}};
    for (const auto& c : cases) {
        ModalScene s(false);
        s.open(c.before == EMPTY_KEY ? "" : "settings", false);
        // Finishes the first pop-in, so that a scale of 0.93 later can only come from a new one.
        s.frame(30);
        // Taken before the second open; the addresses tell a kept node from a rebuilt one.
        Control* bg = s.hud->overlay_bg.get();
        Control* dim = s.dimmer();
        const bool run_visible = s.hud->run_hud->visible();
        bool from_title = false;
        if (c.before == OTHER_ORIGIN) from_title = true;
        if (c.before == HIDDEN) s.hud->hide_modal();
        if (c.before == NO_STAGE) s.hud->overlay_stage->queue_free();
        Control* p = s.open(c.before == EMPTY_KEY ? "" : "settings", from_title);
        EXPECT_EQ(s.hud->_last_modal_was_refresh, c.refresh) << c.name;
        if (c.refresh) {
            EXPECT_EQ(s.hud->overlay_bg.get(), bg) << c.name;
            EXPECT_EQ(s.dimmer(), dim) << c.name;
            EXPECT_EQ(s.hud->run_hud->visible(), run_visible) << c.name;
            EXPECT_EQ(p->scale(), (Vec2{1, 1})) << "no pop-in: " << c.name;
        } else {
            EXPECT_NE(s.hud->overlay_bg.get(), bg) << c.name;
            ASSERT_NE(s.dimmer(), nullptr) << "a full build has its dimmer: " << c.name;
            EXPECT_EQ(s.dimmer()->modulate().a, 0.0f) << "pop-in starts: " << c.name;
            // A pop-in begins at 0.93 of the size, with the dimmer fully clear.
            EXPECT_NEAR(p->scale().x, 0.93, 1e-9) << c.name;
        }
    }
}

TEST(HudModal, BackgroundDimmerAndPopIn) {
    {
        ModalScene s;
        // Chosen before opening, because the backdrop is given its theme when it is made.
        s.hud->set_active_theme("maple_wheat");
        s.open("saves", true);
        EXPECT_FALSE(s.hud->run_hud->visible());
        EXPECT_NEAR(s.dimmer()->modulate().a, 0.62, 1e-6);
        ASSERT_EQ(s.log.size(), 1u);
        EXPECT_EQ(s.log[0].name, "ModalTitleBg");
        EXPECT_EQ(s.log[0].theme_id, "maple_wheat");
        EXPECT_TRUE(s.log[0].modal_mode);
        auto* bd = dynamic_cast<FakeBackdrop*>(s.hud->overlay_bg->find_child("ModalTitleBg"));
        ASSERT_NE(bd, nullptr);
        EXPECT_EQ(bd->z_index(), -4);
        // The backdrop must not take the pointer from the screen in front of it.
        EXPECT_EQ(bd->mouse_filter(), engine::MouseFilter::IGNORE);
        EXPECT_EQ(bd->size(), s.hud->overlay_bg->size());
        int poked = -1;
        // The HUD passes the backdrop's signal on, argument included, so listeners need not know
        // the backdrop.
        s.hud->critter_poked.connect([&](int k) { poked = k; });
        bd->critter_poked.emit(3);
        EXPECT_EQ(poked, 3);
        // Instant: final opacity, scale and place at once.
        Control* p = s.hud->panel.get();
        EXPECT_EQ(p->scale(), (Vec2{1, 1}));
        EXPECT_EQ(p->position(), (Vec2{90, 40}));
        EXPECT_EQ(p->modulate().a, 1.0f);
    }
    {
        ModalScene s(false);
        s.open("pause", false);
        EXPECT_TRUE(s.hud->run_hud->visible());
        EXPECT_TRUE(s.log.empty()) << "no backdrop outside the title";
        Control* p = s.hud->panel.get();
        // The panel starts 8 below its final y of 40 and rises into place.
        EXPECT_EQ(p->position(), (Vec2{90, 48}));
        // Half of 300 by 190, so the panel grows from its centre.
        EXPECT_EQ(p->pivot_offset(), (Vec2{150, 95}));
        // One step of 0.24 seconds is enough to complete the whole pop-in.
        s.app.step_frames(1, 0.24);
        EXPECT_NEAR(p->scale().x, 1.0, 1e-9);
        EXPECT_NEAR(p->position().y, 40.0, 1e-9);
        EXPECT_NEAR(p->modulate().a, 1.0, 1e-6);
        EXPECT_NEAR(s.dimmer()->modulate().a, 0.54, 1e-6);
    }
}

// Compares places in the finished draw list, where a later entry covers an earlier one. The same
// panel is tried at order 0, under the animal, and at 5, over it.
TEST(HudModal, PanelsDrawOverOrUnderTheBackdropsAnimalsByTheirOrder) {
    for (int z : {0, 5}) {
        ModalScene s;
        Control* p = s.open("saves", true);
        p->set_z_index(z);
        const auto& list = s.tree().build_draw_list();
        // The index of an item in the list; an item that is not drawn gives the list's length.
        auto at = [&](const engine::CanvasItem* item) {
            return std::find_if(list.begin(), list.end(), [&](const engine::DrawItem& d) { return d.item == item; }) -
                   list.begin();
        };
        auto* bd = static_cast<FakeBackdrop*>(s.hud->overlay_bg->find_child("ModalTitleBg"));
        // Checks both directions in one line: over the animal at 5, and not over it at 0.
        EXPECT_EQ(at(p) > at(bd->animal), z == 5) << z;
        EXPECT_LT(at(bd), at(s.dimmer()));
    }
}

// Hiding keeps the nodes but clears the active key, gives the run display its pause button back
// and drops the focus and the popover. Since the key is gone, opening the same screen again is a
// full build.
TEST(HudModal, HideModalReturnsToTheRunDisplay) {
    ModalScene s(false);
    auto* pause = s.hud->run_hud->make_child<Button>("PauseButton", "Ⅱ");
    pause->set_focus_mode(engine::FocusMode::ALL);
    // The HUD switches this button's focus mode, so the test has to hand it over before a modal
    // opens.
    s.hud->pause_button = pause;
    Control* p = s.open("results", true);
    // While a modal is open, the keys must not reach the button behind it.
    EXPECT_EQ(pause->focus_mode(), engine::FocusMode::NONE);
    auto* screen_button = s.hud->_button(p, "继续", {{20, 20}, {60, 22}}, nullptr);
    screen_button->grab_focus();
    s.hud->show_info_popover("金币", "说明", {100, 100});
    s.hud->hide_modal();
    EXPECT_FALSE(s.hud->overlay->visible());
    EXPECT_TRUE(s.hud->run_hud->visible());
    EXPECT_EQ(pause->focus_mode(), engine::FocusMode::ALL);
    EXPECT_FALSE(pause->has_focus()) << "focusable again, not focused";
    EXPECT_EQ(s.tree().focus_owner(), nullptr) << "the hidden screen's button lets go of the keys";
    EXPECT_FALSE(s.hud->popover_backdrop);
    EXPECT_TRUE(s.hud->_active_modal_key.empty());
    EXPECT_NE(s.hud->panel.get(), nullptr) << "nothing destroyed";
    s.open("results", true);
    EXPECT_FALSE(s.hud->_last_modal_was_refresh);
    EXPECT_NEAR(s.hud->panel->scale().x, 0.93, 1e-9) << "the next modal pops in";
}

TEST(HudHelpers, ShortNumbersAndToolIcons) {
    const struct {
        int64_t n;
        const char* text;
    } cases[] = {{0, "0"}, {9999, "9999"}, {10000, "1.0万"}, {123456, "12.3万"}, {250000000, "2.5亿"}};
    // One string reused for all rows, so the overload that fills it has to replace the old text
    // and not append to it.
    std::string out;
    for (const auto& c : cases) {
        EXPECT_EQ(Hud::_short_num(c.n), c.text);
        EXPECT_EQ(Combat::_short_gold(c.n), c.text) << "one rule for both";
        Hud::_short_num(out, c.n);
        EXPECT_EQ(out, c.text);
    }
    const engine::TextureRegion seven = Hud::tool_icon(7), three = SpriteArt::tool_icon(3);
    // Indexes outside the icons go to the nearest end: 7 shows icon 3 and -2 shows icon 0. The
    // source position is compared as well, since icons may share one texture.
    EXPECT_EQ(seven.texture, three.texture);
    EXPECT_EQ(seven.src.x, three.src.x);
    EXPECT_EQ(Hud::tool_icon(-2).texture, SpriteArt::tool_icon(0).texture);
}

}  // namespace
}  // namespace wendleby::testing
