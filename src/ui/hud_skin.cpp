// The skin: the one theme of every control under the HUD. Faces come from the kit's box builders; the
// seven button variations fall back to the plain button item by item; one focus frame is shared by all.
#include <initializer_list>

#include "ui/hud.hpp"

namespace wendleby {

using engine::Color;
using engine::StyleBoxRef;
using engine::Theme;

namespace {

// Focus is left out on purpose of these four: a single frame is shared by all buttons and set
// apart from the faces.
struct Face {
    StyleBoxRef normal, hover, pressed, disabled;
};

// Takes an image and a colour per state in the order normal, hover, pressed, disabled. The pressed
// state goes through its own builder, and the padding is the same for all four.
Face nine_face(std::string_view n_img, Color n, std::string_view h_img, Color h, std::string_view p_img, Color p,
               std::string_view d_img, Color d, double pad) {
    return {Hud::_nine(n_img, 4, n, pad), Hud::_nine(h_img, 4, h, pad), Hud::_nine_pressed(p_img, 4, p, pad),
            Hud::_nine(d_img, 4, d, pad)};
}

// Colours come as fill and border pairs in the order normal, hover, pressed, disabled. All eight
// have the same type, so the compiler will not notice a swapped pair.
Face flat_face(const char* n_fill, const char* n_border, const char* h_fill, const char* h_border,
               const char* p_fill, const char* p_border, const char* d_fill, const char* d_border, double pad) {
    return {Hud::_flat(Color::hex(n_fill), Color::hex(n_border), 2, 1, pad),
            Hud::_flat(Color::hex(h_fill), Color::hex(h_border), 2, 1, pad),
            Hud::_flat_pressed(Color::hex(p_fill), Color::hex(p_border), 2, 1, pad),
            Hud::_flat(Color::hex(d_fill), Color::hex(d_border), 2, 1, pad)};
}

// Overwrites these four items for one type name and leaves its others alone. The boxes are stored
// as shared references, so one box may serve several types.
void set_face(Theme& t, std::string_view type, const Face& f) {
    t.set_stylebox("normal", type, f.normal);
    t.set_stylebox("hover", type, f.hover);
    t.set_stylebox("pressed", type, f.pressed);
    t.set_stylebox("disabled", type, f.disabled);
}

// Normal, hover, pressed and focus in one colour (or two), disabled in another.
void set_text(Theme& t, std::string_view type, Color main, Color disabled, int size,
              std::optional<Color> hover_pressed = std::nullopt) {
    // Without `hover_pressed` the text keeps `main` in every state but disabled. It is given where
    // the face changes from light to dark under the pointer and the resting ink would be hard to
    // read.
    t.set_color("font_color", type, main);
    t.set_color("font_focus_color", type, main);
    t.set_color("font_hover_color", type, hover_pressed.value_or(main));
    t.set_color("font_pressed_color", type, hover_pressed.value_or(main));
    t.set_color("font_disabled_color", type, disabled);
    t.set_font_size("font_size", type, size);
}

}  // namespace

// Builds a new theme on each call. To add a button variation, list its name in the loop below,
// which ties it to "Button" and gives it the focus frame, then set only the items that differ;
// what is not set comes from the plain button.
engine::ThemeRef Hud::_build_unified_theme() {
    auto theme = std::make_shared<Theme>();
    Theme& t = *theme;
    const Color white = Color::white();
    // Labels: the default ink and size.
    t.set_color("font_color", "Label", INK);
    t.set_font_size("font_size", "Label", 12);
    // The plain button.
    set_face(t, "Button",
             nine_face(TEX_PANEL_PAPER, white, TEX_PANEL_PAPER, Color::hex("fffbe8"), TEX_PANEL_WOOD,
                       Color::hex("e8c98e"), TEX_PANEL_PAPER, Color::hex("ccc4ae"), 2));
    set_text(t, "Button", INK, Color::hex("5c6352"), 12);
    // Variations inherit this faded icon unless they set their own, as the tool slots do.
    t.set_color("icon_disabled_color", "Button", Color{1, 1, 1, 0.4});
    // One focus frame over whichever face applies, for the plain button and every variation.
    auto focus = _flat(Color{0, 0, 0, 0}, Color::hex("f8e39a"), 2, 2);
    // The fill is fully transparent because the frame is drawn over the state's face; an opaque
    // one would hide the button.
    t.set_stylebox("focus", "Button", focus);
    for (std::string_view v : {"PrimaryButton", "SecondaryButton", "GhostButton", "LightGhostButton", "DangerButton",
                               "DangerGhostButton", "ToolSlotButton"}) {
        t.set_type_variation(v, "Button");
        t.set_stylebox("focus", v, focus);
    }
    // Only the three live states are gold. The disabled face has the plain button's image and
    // tint, and the disabled text matches too, so the two kinds look alike once disabled, apart
    // from the padding of 3 against 2.
    set_face(t, "PrimaryButton",
             nine_face(TEX_PANEL_PAPER, Color::hex("f4c95d"), TEX_PANEL_PAPER, Color::hex("ffe592"), TEX_PANEL_WOOD,
                       Color::hex("d8a846"), TEX_PANEL_PAPER, Color::hex("ccc4ae"), 3));
    set_text(t, "PrimaryButton", INK, Color::hex("5c6352"), 12);
    // The light image serves normal and hover, the dark one pressed and disabled, so a press
    // changes the relief as well as the tint. The tints are dark green, hence the light text.
    set_face(t, "SecondaryButton",
             nine_face(TEX_BTN_LIGHT, Color::hex("3f6b57"), TEX_BTN_LIGHT, Color::hex("558c72"), TEX_BTN_DARK,
                       Color::hex("29473a"), TEX_BTN_DARK, Color::hex("6b786d"), 3));
    set_text(t, "SecondaryButton", PAPER, Color::hex("c6c4b3"), 12);
    // The fills have two more hex digits than the borders, for opacity: cc is 204 / 255, or 0.8.
    // What lies behind shows through the button, and hover makes it denser. The light variant
    // below has opaque fills and dark ink.
    set_face(t, "GhostButton",
             flat_face("193228cc", "567c69", "274d3de6", "94be9f", "142921f0", "436355", "19322888", "3e594d", 3));
    set_text(t, "GhostButton", PAPER, Color::hex("9ca69a"), 12);
    set_face(t, "LightGhostButton",
             flat_face("f4e8c6", "b3a17a", "fff8e3", "7c6a47", "e4d4aa", "8c7a56", "e2d7b9", "beb499", 3));
    set_text(t, "LightGhostButton", INK, Color::hex("7b7968"), 12);
    set_face(t, "DangerButton",
             nine_face(TEX_BTN_LIGHT, Color::hex("c76254"), TEX_BTN_LIGHT, Color::hex("de7466"), TEX_BTN_DARK,
                       Color::hex("994338"), TEX_BTN_LIGHT, Color::hex("cfc7b0"), 3));
    // The disabled face turns from red to a pale grey, so its text has to be dark while the live
    // states use the light paper colour.
    set_text(t, "DangerButton", PAPER, Color::hex("7d6b62"), 12);
    set_face(t, "DangerGhostButton",
             flat_face("f6e8cc", "c78274", "c95d50", "8c3329", "963d33", "6d261e", "e8dcc2", "c4b4a2", 2));
    // The one variation that passes a separate hover colour: at rest it is red ink on cream, but
    // hover and pressed fill it with red, where the text changes to paper. Its size of 10 suits
    // small buttons such as the 20 high delete button on the save cards.
    set_text(t, "DangerGhostButton", DANGER_INK, Color::hex("8d7c74"), 10, PAPER);
    // Tool slots set only their faces and the disabled icon; the text comes from the plain button.
    set_face(t, "ToolSlotButton",
             nine_face(TEX_BTN_DARK, Color::hex("2a4a3d"), TEX_BTN_LIGHT, Color::hex("4e7f68"), TEX_PANEL_PAPER,
                       Color::hex("f7d474"), TEX_BTN_DARK, Color::hex("1b2d26"), 2));
    // The disabled slot is nearly black, so its icon is greyed as well as faded instead of using
    // the plain button's white at 0.4.
    t.set_color("icon_disabled_color", "ToolSlotButton", Color{0.55, 0.58, 0.55, 0.45});
    // Tooltips.
    t.set_stylebox("panel", "TooltipPanel", _flat(Color::hex("182f27f5"), Color::hex("f2cf7c"), 2, 1, 5));
    t.set_color("font_color", "TooltipLabel", PAPER);
    t.set_font_size("font_size", "TooltipLabel", 10);
    // The shadow needs the two offsets below to show: at 0 it would lie exactly behind the
    // letters.
    t.set_color("font_shadow_color", "TooltipLabel", Color{0.05, 0.1, 0.08, 0.85});
    t.set_constant("shadow_offset_x", "TooltipLabel", 1);
    t.set_constant("shadow_offset_y", "TooltipLabel", 1);
    // Vertical scroll bars.
    t.set_stylebox("scroll", "VScrollBar", _flat(Color::hex("24423730"), Color{0, 0, 0, 0}, 1, 0, 2));
    t.set_stylebox("grabber", "VScrollBar", _flat(Color::hex("4c7a64d0"), INK, 1, 1, 2));
    // The handle keeps its shape and border in all three states and changes only its fill: green
    // at rest, bright gold under the pointer, darker gold while dragged.
    t.set_stylebox("grabber_highlight", "VScrollBar", _flat(Color::hex("f2cf7c"), INK, 1, 1, 2));
    t.set_stylebox("grabber_pressed", "VScrollBar", _flat(Color::hex("d8a846"), INK, 1, 1, 2));
    // Text bodies read like labels.
    t.set_color("default_color", "TextBody", INK);
    // Text bodies read their size under a different item name from labels, so a screen that wants
    // another size has to override "normal_font_size", as the refund dialog does with 10.
    t.set_font_size("normal_font_size", "TextBody", 12);
    return theme;
}

}  // namespace wendleby
