// Pictures of the interface at k = 1 on the software renderer, kept in build/debug/tests/output/ui/ for
// review: the eight button types in their five states, a modal over a run layer and one from the title, a
// narrow and a scrollable popover, a tooltip and a scroll list showing both arrows. The fixture screens
// are driven by mouse, keys and touch before they are taken, and a few pixels are checked.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "ui/ui_testing.hpp"

namespace wendleby::testing {
namespace {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Rect2;

struct Shot : HudApp {
    Shot() {
        app.set_render_enabled(true);
        frame();
    }
    std::vector<uint8_t> pixels() {
        app.render_now();
        return app.read_stage_rgba();
    }
    std::array<uint8_t, 4> at(const std::vector<uint8_t>& px, int x, int y) {
        const size_t i = (size_t(y) * 480 + size_t(x)) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    void save(const std::string& name) {
        app.render_now();
        EXPECT_TRUE(app.save_stage_png(output_path(name)));
    }
};

// A plain field under the run display.
void fixture_run_layer(Hud& hud) {
    Control* run = hud.run_hud.get();
    auto* field = run->make_child<engine::ColorRect>("Field", Color::hex("5c9e4f"));
    field->set_rect({{0, 34}, {480, 236}});
    field->set_mouse_filter(engine::MouseFilter::IGNORE);
    run->move_child(field, 0);
}

constexpr std::array<const char*, 8> VARIATIONS = {"",           "PrimaryButton",     "SecondaryButton",
                                                   "GhostButton", "LightGhostButton",  "DangerButton",
                                                   "DangerGhostButton", "ToolSlotButton"};

TEST(Screenshots, EightButtonTypesInFiveStates) {
    // Columns: normal, hovered, pressed (a toggle held on), disabled, focused. One picture per row with
    // that row's hover and focus, stitched together band by band.
    std::vector<uint8_t> sheet;
    Shot s;
    auto* bg = s.hud->run_hud->make_child<engine::ColorRect>("Paper", Color::hex("cdbf98"));
    bg->set_size({480, 270});
    std::array<std::array<Button*, 5>, 8> grid{};
    for (size_t r = 0; r < VARIATIONS.size(); ++r) {
        const double y = 6 + double(r) * 32;
        s.hud->_label(s.hud->run_hud.get(), r == 0 ? "Button" : VARIATIONS[r], {{4, y}, {110, 26}}, 10, Hud::INK);
        for (int c = 0; c < 5; ++c) {
            Button* b = s.hud->_button(s.hud->run_hud.get(), r == 7 ? "" : "确定", {{116 + c * 72.0, y}, {64, 26}},
                                       nullptr, VARIATIONS[r]);
            if (r == 7) {
                b->set_icon(Hud::tool_icon(1).texture, Hud::tool_icon(1).src);
                b->set_expand_icon(true);
            }
            if (c == 2) {
                b->set_toggle_mode(true);
                b->set_pressed_no_signal(true);
            }
            if (c == 3) b->set_disabled(true);
            grid[r][size_t(c)] = b;
        }
    }
    s.frame();
    for (size_t r = 0; r < grid.size(); ++r) {
        s.move(grid[r][1]->position() + Vec2{10, 10});
        grid[r][4]->grab_focus();
        s.frame();
        EXPECT_EQ(grid[r][1]->draw_mode(), Button::DrawMode::HOVER);
        EXPECT_EQ(grid[r][2]->draw_mode(), Button::DrawMode::PRESSED);
        const std::vector<uint8_t> px = s.pixels();
        if (sheet.empty()) sheet = px;
        const size_t y0 = size_t(4 + r * 32), y1 = std::min<size_t>(270, y0 + 32);
        std::copy(px.begin() + long(y0 * 480 * 4), px.begin() + long(y1 * 480 * 4), sheet.begin() + long(y0 * 480 * 4));
        // The pressed caption sits one pixel lower than the normal one.
        if (r < 7) {
            EXPECT_EQ(grid[r][2]->text_baseline().y, grid[r][0]->text_baseline().y + 1) << VARIATIONS[r];
        }
    }
    std::vector<uint32_t> rgba;
    for (size_t i = 0; i < sheet.size(); i += 4)
        rgba.push_back(uint32_t(sheet[i]) << 24 | uint32_t(sheet[i + 1]) << 16 | uint32_t(sheet[i + 2]) << 8 | 0xffu);
    const engine::TextureRef picture = engine::Texture::from_pixels(480, 270, rgba);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->save_png(output_path("buttons.png")));
    // The focus frame's gold lies on the focused button's edge.
    const size_t fx = size_t(grid[0][4]->position().x + 20), fy = size_t(grid[0][4]->position().y);
    const size_t i = (fy * 480 + fx) * 4;
    EXPECT_EQ(sheet[i], 0xf8);
    EXPECT_EQ(sheet[i + 1], 0xe3);
}

TEST(Screenshots, AModalOverTheRunLayerDrivenByMouseKeysAndTouch) {
    Shot s;
    fixture_run_layer(*s.hud);
    Control* p = s.hud->_modal({{120, 50}, {240, 170}}, "游戏已暂停", false, "pause");
    s.hud->_center("休息一下，牧场等你回来。", 24, 12, Hud::INK);
    engine::Label* said = s.hud->_center("", 48, 10, Hud::MUTED);
    int resumed = 0, quit = 0;
    Button* go = s.hud->_button(p, "继续", {{30, 80}, {180, 28}}, [&] { ++resumed; said->set_text("继续营业"); },
                                "PrimaryButton");
    Button* out = s.hud->_button(p, "返回标题", {{30, 116}, {180, 28}}, [&] { ++quit; }, "SecondaryButton");
    go->set_focus_neighbor(engine::SIDE_BOTTOM, out);
    s.frame();
    // Keys: the first button takes the focus, down moves it, accept fires it.
    go->grab_focus();
    s.key(SDLK_DOWN);
    EXPECT_TRUE(out->has_focus());
    s.key(SDLK_RETURN);
    EXPECT_EQ(quit, 1);
    // Mouse and touch on the primary button.
    s.click(go->screen_transform().xform(Vec2{90, 14}));
    s.tap(go->screen_transform().xform(Vec2{60, 14}));
    EXPECT_EQ(resumed, 2);
    // A click on the field through the open screen reaches nothing beneath it.
    s.click({20, 250});
    s.move(out->screen_transform().xform(Vec2{40, 10}));
    s.frame();
    s.save("modal_over_run.png");
    const auto px = s.pixels();
    const auto dimmed = s.at(px, 20, 250);
    EXPECT_LT(dimmed[1], 0x9e) << "the field lies under the dimmer";
    EXPECT_TRUE(s.hud->run_hud->visible());
}

TEST(Screenshots, AModalFromTheTitle) {
    Shot s;
    fixture_run_layer(*s.hud);
    Control* p = s.hud->_modal({{90, 40}, {300, 200}}, "牧场设置", true, "settings");
    s.hud->_center("音量与画面", 26, 12, Hud::INK);
    Button* back = s.hud->_button(p, "返回", {{100, 150}, {100, 28}}, [] {}, "GhostButton");
    int asked = 0;
    Button* del = s.hud->_button(p, "删除存档", {{100, 110}, {100, 28}}, [&] { ++asked; }, "DangerGhostButton");
    s.frame();
    // A tap fires the danger button once and gives it the focus; the down key moves on to the one below.
    s.tap(del->screen_transform().xform(Vec2{50, 14}));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(del->has_focus());
    s.key(SDLK_DOWN);
    EXPECT_TRUE(back->has_focus());
    s.frame();
    s.save("modal_from_title.png");
    EXPECT_FALSE(s.hud->run_hud->visible());
    const auto px = s.pixels();
    // The corner shows the dark green under the dimmer, no field.
    const auto c = s.at(px, 4, 260);
    EXPECT_LT(c[1], 0x40);
}

TEST(Screenshots, ANarrowAndAScrollablePopover) {
    {
        Shot s;
        fixture_run_layer(*s.hud);
        s.tap({60, 17});
        s.hud->show_info_popover("金币", "本局收获的金币，结算时存入钱包。", {60, 20});
        s.frame();
        s.save("popover_narrow.png");
    }
    Shot s;
    fixture_run_layer(*s.hud);
    std::string body;
    for (int i = 0; i < 12; ++i) body += "第" + std::to_string(i + 1) + "条：牧场的动物在收工前需要被全部赶回围栏。\n";
    s.hud->show_info_popover("说明", body, {240, 30});
    ASSERT_TRUE(s.hud->popover_scrollable());
    // A finger drags the body a little; a click on the bubble keeps it.
    Control* bubble = s.hud->popover_panel.get();
    const Vec2 at = bubble->position() + Vec2{60, 90};
    s.touch(at, 0, true);
    for (int i = 1; i <= 4; ++i) {
        s.drag(at - Vec2{0, 6.0 * i}, {0, -6}, 0);
        s.frame();
    }
    s.app.step_frames(1, 0.2);
    s.touch(at - Vec2{0, 24}, 0, false);
    s.frame();
    s.click(at);
    ASSERT_NE(s.hud->popover_panel.get(), nullptr);
    s.save("popover_scrollable.png");
}

TEST(Screenshots, ATooltipAfterHalfASecondOfHover) {
    Shot s;
    fixture_run_layer(*s.hud);
    Control* p = s.hud->_modal({{120, 60}, {240, 150}}, "", false, "tips");
    Button* b = s.hud->_button(p, "暂停", {{80, 60}, {80, 28}}, [] {}, "SecondaryButton");
    b->set_tooltip("暂停本局（Esc）");
    s.frame();
    s.move(b->screen_transform().xform(Vec2{70, 20}));
    s.app.step_frames(40, FRAME);
    s.save("tooltip.png");
    EXPECT_NE(s.tree().tooltip_popup(), nullptr);
}

TEST(Screenshots, AScrollListWithBothArrows) {
    Shot s;
    fixture_run_layer(*s.hud);
    Control* p = s.hud->_modal({{110, 30}, {260, 220}}, "图鉴", false, "guidebook");
    auto* area = p->make_child<engine::ScrollArea>("List");
    area->set_rect({{14, 22}, {232, 180}});
    auto* list = area->make_child<engine::VBoxContainer>("Entries");
    list->add_theme_constant_override("separation", 4);
    std::vector<Button*> entries;
    for (int i = 0; i < 14; ++i) {
        Button* b = s.hud->_button(list, "条目 " + std::to_string(i + 1), {{0, 0}, {218, 24}}, [] {}, "LightGhostButton");
        b->set_custom_minimum_size({218, 24});
        entries.push_back(b);
    }
    s.hud->_bind_touch_scroll(area, entries, p);
    s.frame();
    // Scrolled by a finger and by the wheel to somewhere in the middle.
    const Vec2 at = area->screen_transform().xform(Vec2{100, 150});
    s.touch(at, 0, true);
    for (int i = 1; i <= 5; ++i) s.drag(at - Vec2{0, 12.0 * i}, {0, -12}, 0);
    s.app.step_frames(1, 0.2);
    s.touch(at - Vec2{0, 60}, 0, false);
    s.move(at);
    s.press(at, true, engine::WHEEL_DOWN);
    s.press(at, false, engine::WHEEL_DOWN);
    s.frame(3);
    const double off = area->scroll_vertical();
    EXPECT_GT(off, 30);
    EXPECT_LT(off, area->v_scroll_bar()->max_value() - area->v_scroll_bar()->page() - 3);
    const Hud::TouchScroller& rec = s.hud->_touch_scrollers.back();
    EXPECT_TRUE(rec.up_ind->visible());
    EXPECT_TRUE(rec.down_ind->visible());
    s.save("scroll_list.png");
}

}  // namespace
}  // namespace wendleby::testing
