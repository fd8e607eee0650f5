// The interface controls: label, buttons, pictures, colour rectangles, panels, containers, spacers, the
// tooltip popup and a clipping drawing surface. Scrolling controls are in scroll.hpp. Every control takes
// its look from the theme (theme.hpp) by item name; the items each control reads are listed at its class.
//
// Presses: controls take presses from mouse events, emulated ones included; buttons ignore touch events,
// so a tap (a touch and its emulated mouse twin) fires a button once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/signal.hpp"
#include "engine/texture.hpp"
#include "engine/theme.hpp"

namespace wendleby::engine {

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };

// A text. Items (type "Label"): font_color, font_size, font_outline_color, outline_size (constant),
// font_shadow_color, shadow_offset_x, shadow_offset_y (constants). Ignores the pointer by default.
// Without wrapping the minimum size is the text's; a wrapped label asks only for the height of its lines
// at its width (or its custom minimum width, whichever is larger); an ellipsized one for one line.
class Label : public Control {
  public:
    explicit Label(std::string name = "Label", std::string text = {});
    const std::string& text() const { return text_; }
    void set_text(std::string_view text);
    HAlign horizontal_alignment() const { return h_align_; }
    void set_horizontal_alignment(HAlign a);
    VAlign vertical_alignment() const { return v_align_; }
    void set_vertical_alignment(VAlign a);
    bool autowrap() const { return autowrap_; }
    void set_autowrap(bool on);
    // Too long a line ends in "…" instead of running past the rectangle.
    bool ellipsis() const { return ellipsis_; }
    void set_ellipsis(bool on);

    int font_size() const { return get_theme_font_size("font_size", 12); }
    // The lines as drawn at the present width (wrapped or ellipsized).
    const std::vector<std::string>& lines() const;
    int line_height() const;

    Vec2 get_minimum_size() const override;
    std::string_view theme_class() const override { return "Label"; }
    void _draw(Canvas& canvas) override;

  private:
    double wrap_width() const;
    std::string text_;
    HAlign h_align_ = HAlign::LEFT;
    VAlign v_align_ = VAlign::TOP;
    bool autowrap_ = false;
    bool ellipsis_ = false;
    mutable std::vector<std::string> lines_;
    mutable double lines_width_ = -1;
    mutable int lines_size_ = -1;
    mutable bool lines_dirty_ = true;
};

// A push button, or a toggle button with `set_toggle_mode(true)`. Items (type "Button"): styles normal,
// hover, pressed, disabled and focus (drawn over the state's face while focused); colours font_color,
// font_hover_color, font_pressed_color, font_focus_color, font_disabled_color, icon_disabled_color;
// font_size; constant h_separation (between icon and text).
//
// It fires when a press of the left button that began on it ends inside it; the press captures the
// pointer, so a release outside does not fire and coming back inside before it does. A press begun while
// disabled, dropped by `cancel_press()`, or during which the button was disabled never fires. `ui_accept`
// fires the focused button. A toggled-on button shows its pressed face.
class Button : public Control {
  public:
    enum class DrawMode { NORMAL, HOVER, PRESSED, DISABLED };

    explicit Button(std::string name = "Button", std::string text = {});
    Signal<> pressed;
    Signal<bool> toggled;
    Signal<> button_down;
    Signal<> button_up;

    const std::string& text() const { return text_; }
    void set_text(std::string_view text);
    // A picture (or a region of one) before the caption; `expand_icon` fits it to the content height.
    void set_icon(TextureRef texture, Rect2i region = {});
    const TextureRef& icon() const { return icon_; }
    void set_expand_icon(bool on);
    bool disabled() const { return disabled_; }
    void set_disabled(bool on);
    bool toggle_mode() const { return toggle_mode_; }
    void set_toggle_mode(bool on) { toggle_mode_ = on; }
    bool is_pressed() const { return button_pressed_; }
    // Sets the toggle state, emitting `toggled` when it changes.
    void set_pressed(bool on);
    void set_pressed_no_signal(bool on);
    // Drops a press in progress: its release will not fire.
    void cancel_press();
    bool is_pressing() const { return pressing_; }
    DrawMode draw_mode() const;
    // The face for the present state, and the content rectangle inside it (local coordinates).
    std::shared_ptr<const StyleBox> state_style() const;
    Rect2 content_rect() const;
    Color font_color() const;
    int font_size() const { return get_theme_font_size("font_size", 12); }
    // Where the caption's baseline starts (local coordinates), as drawn.
    Vec2 text_baseline() const;

    Vec2 get_minimum_size() const override;
    std::string_view theme_class() const override { return "Button"; }
    void _draw(Canvas& canvas) override;
    void _gui_input(InputEvent& event) override;
    void _capture_lost() override { cancel_press(); }

  private:
    void fire();
    Vec2 icon_size(const Rect2& content) const;
    std::string text_;
    TextureRef icon_;
    Rect2i icon_region_;
    bool expand_icon_ = false;
    bool disabled_ = false;
    bool toggle_mode_ = false;
    bool button_pressed_ = false;
    bool pressing_ = false;
    bool inside_ = false;
};

// A picture, by default scaled to fit keeping its aspect and centred; always sampled nearest. Ignores the
// pointer by default. A missing picture draws nothing.
class TextureRect : public Control {
  public:
    enum class Stretch { SCALE, KEEP, KEEP_CENTERED, KEEP_ASPECT_CENTERED };
    explicit TextureRect(std::string name = "TextureRect");
    void set_texture(TextureRef t, Rect2i region = {});
    const TextureRef& texture() const { return texture_; }
    Rect2i region() const { return region_; }
    void set_stretch(Stretch s);
    Stretch stretch() const { return stretch_; }
    // Where the picture lands (local coordinates).
    Rect2 picture_rect() const;
    std::string_view theme_class() const override { return "TextureRect"; }
    void _draw(Canvas& canvas) override;

  private:
    TextureRef texture_;
    Rect2i region_;
    Stretch stretch_ = Stretch::KEEP_ASPECT_CENTERED;
};

// A filled rectangle.
class ColorRect : public Control {
  public:
    explicit ColorRect(std::string name = "ColorRect", Color color = Color::white());
    Color color() const { return color_; }
    void set_color(Color c) {
        color_ = c;
        queue_redraw();
    }
    std::string_view theme_class() const override { return "ColorRect"; }
    void _draw(Canvas& canvas) override;

  private:
    Color color_;
};

// A box drawn with the style "panel" (type "Panel").
class Panel : public Control {
  public:
    explicit Panel(std::string name = "Panel");
    std::string_view theme_class() const override { return "Panel"; }
    void _draw(Canvas& canvas) override;
};

// A control that places its child controls; it lays them out again whenever its size, a child's minimum
// size, visibility or size flags, or its children change.
class Container : public Control {
  public:
    using Control::Control;
    // Lays the children out now.
    void queue_sort();
    // Places a child in `rect` by its size flags (fill, or its minimum size begun or centred).
    static void fit_child_in_rect(Control* child, const Rect2& rect);

    void _child_layout_changed() override;
    void _resized() override { queue_sort(); }

  protected:
    // A visible child control and the room a layout gives it.
    struct LayoutSlot {
        Control* control = nullptr;
        double min = 0, len = 0;
        bool expand = false;
    };
    // The visible child controls in order, gathered into the container's kept list: the list is lent out
    // for the scope and given back after, so a layout allocates nothing once the list has grown (a layout
    // of the same container nested inside gathers into a list of its own).
    class LayoutChildren {
      public:
        explicit LayoutChildren(const Container& owner);
        ~LayoutChildren() { owner_.kept_slots_ = std::move(slots_); }
        LayoutChildren(const LayoutChildren&) = delete;
        LayoutChildren& operator=(const LayoutChildren&) = delete;
        std::vector<LayoutSlot>::iterator begin() { return slots_.begin(); }
        std::vector<LayoutSlot>::iterator end() { return slots_.end(); }
        size_t size() const { return slots_.size(); }
        bool empty() const { return slots_.empty(); }
        LayoutSlot& operator[](size_t i) { return slots_[i]; }

      private:
        const Container& owner_;
        std::vector<LayoutSlot> slots_;
    };
    virtual void _sort_children() {}
    void _tree_changed_hook() override { queue_sort(); }
    LayoutChildren layout_children() const { return LayoutChildren(*this); }

  private:
    bool sorting_ = false;
    mutable std::vector<LayoutSlot> kept_slots_;
};

// Children in a row (HBoxContainer) or a column (VBoxContainer), `separation` (constant, type
// "BoxContainer") apart; children with SIZE_EXPAND share the spare room by their stretch ratio.
class BoxContainer : public Container {
  public:
    BoxContainer(std::string name, bool vertical);
    bool vertical() const { return vertical_; }
    Vec2 get_minimum_size() const override;
    std::string_view theme_class() const override { return "BoxContainer"; }

  protected:
    void _sort_children() override;

  private:
    bool vertical_;
};
class HBoxContainer : public BoxContainer {
  public:
    explicit HBoxContainer(std::string name = "HBoxContainer") : BoxContainer(std::move(name), false) {}
};
class VBoxContainer : public BoxContainer {
  public:
    explicit VBoxContainer(std::string name = "VBoxContainer") : BoxContainer(std::move(name), true) {}
};

// Children left to right at their minimum sizes, wrapping onto new rows; constants h_separation and
// v_separation (type "FlowContainer"). Its minimum height is that of its rows at its present width.
class FlowContainer : public Container {
  public:
    explicit FlowContainer(std::string name = "FlowContainer");
    Vec2 get_minimum_size() const override;
    std::string_view theme_class() const override { return "FlowContainer"; }

  protected:
    void _sort_children() override;

  private:
    double layout(bool apply) const;
};

// Every child fills the rectangle inside the constants margin_left, margin_top, margin_right,
// margin_bottom (type "MarginContainer").
class MarginContainer : public Container {
  public:
    explicit MarginContainer(std::string name = "MarginContainer");
    Vec2 get_minimum_size() const override;
    std::string_view theme_class() const override { return "MarginContainer"; }

  protected:
    void _sort_children() override;
};

// A box with the style "panel" (type "PanelContainer") whose children fill its content rectangle.
class PanelContainer : public Container {
  public:
    explicit PanelContainer(std::string name = "PanelContainer");
    Vec2 get_minimum_size() const override;
    std::string_view theme_class() const override { return "PanelContainer"; }
    void _draw(Canvas& canvas) override;

  protected:
    void _sort_children() override;
};

// Empty room in a container: ignores the pointer, expands both ways unless told otherwise.
class Spacer : public Control {
  public:
    explicit Spacer(std::string name = "Spacer", Vec2 min_size = {});
    std::string_view theme_class() const override { return "Spacer"; }
};

// A drawing callback clipped to the control's rectangle, children clipped too.
class DrawSurface : public Control {
  public:
    explicit DrawSurface(std::string name = "DrawSurface");
    void set_painter(std::function<void(Canvas&)> fn) {
        painter_ = std::move(fn);
        queue_redraw();
    }
    std::string_view theme_class() const override { return "DrawSurface"; }
    void _draw(Canvas& canvas) override;

  private:
    std::function<void(Canvas&)> painter_;
};

// The tree's tooltip: the style "panel" of type "TooltipPanel" and the text items of type "TooltipLabel"
// (font_color, font_size, font_shadow_color, shadow_offset_x, shadow_offset_y). Ignores the pointer.
class TooltipPopup : public Control {
  public:
    explicit TooltipPopup(std::string name = "Tooltip");
    const std::string& text() const { return text_; }
    void set_text(std::string_view t);
    Vec2 get_minimum_size() const override;
    std::string_view theme_class() const override { return "TooltipPanel"; }
    void _draw(Canvas& canvas) override;

  private:
    std::string text_;
};

// Draws one line of text at `baseline` with the optional shadow and outline, as labels and buttons do.
void draw_label_text(Canvas& canvas, Vec2 baseline, const std::string& text, int size, Color color,
                     int outline, Color outline_color, Color shadow, Vec2 shadow_offset);

}  // namespace wendleby::engine
