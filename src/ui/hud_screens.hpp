// Small builders shared by the screens of hud_themes.cpp, hud_credits.cpp, hud_guidebook.cpp and
// hud_pilgrimage.cpp.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene_tree.hpp"
#include "ui/hud.hpp"

namespace wendleby::screens {

// The label cut with an ellipsis.
inline engine::Label* cut(engine::Label* label) {
    label->set_ellipsis(true);
    return label;
}

// One face for every state of a button (focus included: it is drawn over the state's face); a face left
// null keeps the skin's.
struct Faces {
    std::shared_ptr<const engine::StyleBox> normal, hover, pressed, disabled, focus;
};

inline void set_faces(engine::Button* b, const Faces& f) {
    if (f.normal) b->add_theme_stylebox_override("normal", f.normal);
    if (f.hover) b->add_theme_stylebox_override("hover", f.hover);
    if (f.pressed) b->add_theme_stylebox_override("pressed", f.pressed);
    if (f.disabled) b->add_theme_stylebox_override("disabled", f.disabled);
    if (f.focus) b->add_theme_stylebox_override("focus", f.focus);
}

// A disabled control takes neither the keyboard focus nor a key.
inline void disable(engine::Button* b) {
    b->set_disabled(true);
    b->set_focus_mode(engine::FocusMode::NONE);
    b->set_cursor_shape(engine::CursorShape::ARROW);
}

// The paper panel and the dark panel the screens lay their parts on.
inline std::shared_ptr<engine::StyleBoxTexture> paper_box() { return Hud::_nine(Hud::TEX_PANEL_PAPER, 6); }
inline std::shared_ptr<engine::StyleBoxFlat> dark_box() {
    return Hud::_flat(engine::Color::hex("24413a"), engine::Color::hex("527464"), 3);
}

// Takes the keyboard focus from whatever held it (nothing on the screen may have it).
inline void drop_focus(engine::Control* any) {
    if (engine::SceneTree* t = any ? any->tree() : nullptr) t->set_focus(nullptr);
}

}  // namespace wendleby::screens
